#pragma once
// Matches: several people take turns at one machine, each playing the same
// range of boards of "New Hands.zkf" from the South seat at a table of their
// own. Here are the match's rules without a window: starting a match, making
// a chosen or typed name the current player, the match player dialog's OK
// and Delete Name, and the match score pad's grid, which compares the first
// player's result on each board with the current player's.
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class Prompts;
class GameState;
} // namespace tw

namespace tw::scoring {

// The match lengths offered, in boards.
inline constexpr std::array<int, 4> MatchLengths{4, 8, 16, 24};

// Starts a match of `length` boards after the last deal of "New Hands.zkf":
// the board number is left at that deal, so that the next board is the
// match's first; the user plays and sees South only.
void StartMatch(GameState& state, deal::TZKF& handFile, int length);

// Makes the chosen name (the box's selected item, else the typed text) the
// current player: the leaving player's statistics are saved and the new
// player's read. False after a failed start-up, and for an empty name, which
// gets a message (the box should then take the focus).
bool ChooseMatchPlayer(GameState& state, const deal::ProgramFolder& folder, Prompts& prompts,
                       const std::string& selected, const std::string& typed);

// OK in the match player dialog. A player who has already played the
// current board is refused with a message before anything changes; any
// other name is chosen as above. True when the dialog may close.
bool MatchPlayerOK(GameState& state, deal::TZKF& handFile, const deal::ProgramFolder& folder,
                   Prompts& prompts, const std::string& selected, const std::string& typed);

// Delete Name in the match player dialog: after the player's confirmation,
// the selected player's statistics file is removed and the first remaining
// known player becomes the current player. True when a file was deleted (the
// box is then refilled).
bool DeleteMatchPlayer(GameState& state, const deal::ProgramFolder& folder, Prompts& prompts,
                       const std::string& selected);

// Who a running match is shown to, in the score book and the match score
// pad: the current player; but while the machine is handed over, nobody
// (an empty name) as long as the current player is the one who has just
// finished the match, whose boards the next player is about to play.
std::string MatchViewer(const GameState& state);

// The first table of the hand file's current deal at which `player` sat at
// some seat (names compared without regard to case), 0 when none. Nobody
// (an empty name) sat at none.
int PlayersTable(deal::TZKF& handFile, std::string_view player);

// The hand file's current deal is a board of a running match (not one left)
// that `viewer` has not played: nothing of it is shown to that player, its
// cards and its tables alike, since they are still to play it.
bool UnplayedMatchBoard(const GameState& state, deal::TZKF& handFile, std::string_view viewer);

// The match score pad's grid: 11 columns, one row per board of the match and
// a totals row.
class MatchScorePad {
public:
    static constexpr int Columns = 11;
    using Row = std::array<std::string, Columns>;

    MatchScorePad(GameState& state, deal::TZKF& handFile) : state_(state), handFile_(handFile) {}

    // Fills the pad afresh as it opens, for the player looking
    // (MatchViewer): while the match is played, every board of it that
    // player has played, the first table against the player's own, and no
    // table of any other board; otherwise (a finished or left match) every
    // board of the match in the file, the first table against the second.
    void FormActivate();
    // Fills the current board's row, comparing table 1 with table t.
    void FormSetup(int t);
    // The contract, declarer, tricks and score of the current table into
    // columns c .. c + 3 of the current board's row.
    void FillCells(int c);

    const std::vector<Row>& Grid() const { return grid_; }
    std::string MatchTeamLabel1;
    std::string MatchTeamLabel2 = "Opponent";
    std::string Label1, Label2; // the units: "IMPs", "MPs" or "Tot Pts"

private:
    // The grid sized for the match, its board numbers and "Totals" written,
    // every other cell empty.
    void StartGrid();
    Row& BoardRow();
    std::string Value(double value) const;
    double TableValue() const;
    bool TotalPoints() const;

    GameState& state_;
    deal::TZKF& handFile_;
    std::vector<Row> grid_;
    std::int32_t lastBoard_ = 0; // the match's last board, positive
    std::int32_t openBoard_ = 0; // the board current when the pad opened
};

} // namespace tw::scoring
