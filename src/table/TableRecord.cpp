/*
 * Fills the hand file's record from the game state in order: card names and calls, then contract,
 * declarer and result, then the play as 13 rows of four cards. A passed-out deal leaves early with
 * an empty play list.
 */
#include "table/TableRecord.h"

#include "deal/GameState.h"

namespace tw::table {

void CopyTableRecord(const GameState& state, deal::TZKF& file) {
    file.BidSystem[NorthSouth] = state.Options.CardNames[NorthSouth];
    file.BidSystem[EastWest] = state.Options.CardNames[EastWest];

    // The remarks are this table's own: one per alerted call of its auction.
    file.Bids.clear();
    file.Remarks.clear();
    for (std::size_t i = 0; i < state.Auction.size(); ++i) {
        // The notes run parallel to the auction, "." standing for no alert; at() throws if a call
        // has no note.
        const std::string& note = state.AuctionNotes.at(i);
        const bool alerted = note != ".";
        file.Bids.push_back(BidShortText(std::stoi(state.Auction[i])) +
                            (alerted ? "(!) " : "    "));
        if (alerted) file.Remarks.push_back("Rem: " + note);
    }

    const bool passedOut = state.LastContract == CallPass;
    const Seat declarer = state.DeclarerSeat;
    const bool northSouthDeclares = (declarer & 1) == 0;
    if (passedOut)
        file.Contract = "P";
    else
        file.Contract = BidShortText(state.LastContract) + (state.DoubledState == Doubled     ? "X"
                                                            : state.DoubledState == Redoubled ? "XX"
                                                                                              : "");
    file.Declarer = declarer;
    // A passed-out table took no tricks, whatever the last deal left behind.
    file.TricksNS = passedOut            ? 0
                    : northSouthDeclares ? state.DeclarerTricks
                                         : 13 - state.DeclarerTricks;
    file.ScoreNS = state.HandScore;

    file.PlayTokens.clear();
    if (passedOut) return;
    // Cards never played, as after an early end, keep the "..".
    file.PlayTokens.assign(52, "..");
    for (int k = 0; k < state.CardsPlayed && k < 52; ++k) {
        const PlayRecord& play = state.Plays[k];
        const int row = k / 4;
        // Columns follow the seats from declarer's left, whoever led: with declarer 2, seat 3
        // gives (3 - 2 + 3) & 3 = 0 and declarer himself 3.
        const int column = (play.Seat - declarer + 3) & 3;
        // A trick's winner leads the next, so row 0 reads Plays[4]; the last row reads Plays[52],
        // which must hold the final winner's seat.
        const Seat winner = state.Plays[4 * (row + 1)].Seat;
        std::string entry = CardText(play.Card);
        if (play.Seat != winner)
            entry += "  ";
        else
            entry += ((play.Seat & 1) == (declarer & 1)) ? "+ " : "- ";
        file.PlayTokens[static_cast<std::size_t>(row * 4 + column)] = entry;
    }
}

} // namespace tw::table
