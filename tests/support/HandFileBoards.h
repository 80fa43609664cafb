#pragma once
// Boards written into a hand file object as the table writes them: a deal
// as the deal generator leaves it, a table as the end of a hand records it.
#include "deal/HandFile.h"

#include <string>

namespace tw::test {

// Deal n with its four hands, as the deal generator leaves it.
inline void AddDeal(deal::TZKF& file, int n) {
    file.DealNumber = n;
    file.Dealer = static_cast<Seat>((n - 1) & 3);
    file.Vulnerability = static_cast<std::uint8_t>(n & 3);
    file.HandSeed = std::to_string(1000 + n);
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) {
            Holding h = 0;
            for (int rank = 2; rank <= 14; ++rank)
                if ((rank + suit + n) % 4 == seat) h |= Holding{1} << rank;
            file.Holdings[seat][suit] = h;
        }
    file.WriteDeal();
}

// A table of the current deal with its cards, and the results of every
// table of the deal, as the end of a hand records them.
inline void AddTable(deal::TZKF& file, const std::string& player, int score) {
    const int table = file.TableCount() + 1;
    for (int seat = 0; seat < 4; ++seat)
        file.Players[seat] = seat % 2 == 0 ? player : "Vorn 3 " + std::to_string(seat);
    file.BidSystem = {"Std American", "Two Over one"};
    file.Bids = {"1N", "P", "3N", "P", "P", "P"};
    file.Remarks = {"Rem: 1N 15-17"};
    file.Contract = "3N    ";
    file.Declarer = North;
    file.TricksNS = 9;
    file.ScoreNS = score;
    file.PlayTokens.assign(52, "AS");
    file.WriteTable();
    for (int k = 1; k <= table && table > 1; ++k) {
        file.WriteImps(k, k == table ? -1.5 : 1.5);
        file.WriteMatchPoints(k, k == table ? 0 : 1);
    }
}

// An IMP board: its deal, the player's table and the second room.
inline void AddBoard(deal::TZKF& file, int n) {
    AddDeal(file, n);
    AddTable(file, "Tester", 400);
    AddTable(file, "Closed", 430);
}

} // namespace tw::test
