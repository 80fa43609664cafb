#pragma once
// Boards written into a hand file object as the table writes them: a deal
// as the deal generator leaves it, a table as the end of a hand records it.
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <string>
#include <vector>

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

// The text of a hand file of IMP boards first..last whose own tables list
// `player` first, as the program writes it.
inline std::string BoardsText(int first, int last, const std::string& player = "Tester") {
    const deal::ProgramFolder nowhere("");
    ScriptedPrompts quiet;
    deal::TZKF file(nowhere, quiet);
    file.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
    for (int n = first; n <= last; ++n) {
        AddDeal(file, n);
        AddTable(file, player, 400);
        AddTable(file, "Closed", 430);
    }
    return file.Text();
}

// A hand file as a new reader of the folder sees it: its text, and the
// number of tables of each deal 1 .. its last that reads whole (-1 for one
// that is missing or does not); empty when it does not open.
struct SeenHandFile {
    bool Opened = false;
    std::string Text;
    std::vector<int> Tables;
};
inline SeenHandFile ReadBack(const deal::ProgramFolder& folder, Prompts& prompts,
                             const std::string& name) {
    deal::TZKF file(folder, prompts);
    SeenHandFile seen;
    seen.Opened = file.OpenZKF(name);
    if (!seen.Opened) return seen;
    seen.Text = file.Text();
    for (int n = 1; n <= file.TheLastHand(); ++n)
        seen.Tables.push_back(file.ReadDeal(n) ? file.TableCount() : -1);
    return seen;
}

} // namespace tw::test
