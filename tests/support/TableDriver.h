#pragma once
// The table driven as the window drives it: one run of the program with its
// own engines over a program folder, the commands the window offers at this
// moment (the buttons of the panels in view that are enabled, the menu items
// that can be chosen, the keys, a click on any card or on the table), and
// what must hold after every command.
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "scoring/Match.h"
#include "scoring/ScoreBook.h"
#include "support/AnsweringPrompts.h"
#include "support/FakeClock.h"
#include "support/RecordingTableView.h"
#include "table/EngineSet.h"
#include "table/TableController.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tw::test {

// One run of the program on a folder; its prompts answer as `prompts` does.
struct TableRun {
    TableRun(const deal::ProgramFolder& folder, AnsweringPrompts& prompts, const Clock& clock);

    const deal::ProgramFolder& folder;
    GameState state;
    RecordingTableView view;
    deal::TZKF handFile;
    table::EngineSet engines;
    table::TableController table;
};

// What sends a command: a group, for a player who presses some more often
// than others, and a name that says what was pressed.
enum class CommandGroup { Call, Card, Play, Panel, Menu, Key, Table };

struct WindowCommand {
    CommandGroup Group;
    std::string Name;
    std::function<void()> Send;
};

// The commands the window offers now. The preferences window, when chosen,
// stores what `preferences` makes of the choices it opens with.
std::vector<WindowCommand>
WindowCommands(TableRun& run, const std::function<void(table::PreferenceChoices&)>& preferences);

// What is wrong with the table now, or empty: the hands are the deal less
// the cards each seat has played, the cards on the table are the trick in
// play and no other, the panels in view offer nothing the table cannot do
// (no Hint once the last card is down), and no window lies over the Dealer
// Options panel (the match score pad).
std::string TableFault(const TableRun& run);

// What is wrong with what the table view lets the player see now, or empty.
// While the board at the table is in play (not yet over): no hand face up
// but those the player may see (the seats the preferences show, those the
// player plays, dummy once the lead is made, even if taken back since, and
// every hand in a replay of a board whose end showed all four), and no
// contract or trick count in the contract panel but this table's own (none
// before its auction is over).
// While the machine is handed over to a match's next player
// (`handingOver`): no hand face up and no contract panel at all.
std::string TableSightFault(const TableRun& run, bool handingOver = false);

// What may be seen of a board is judged for a player, `viewer`: the
// current player, or nobody (empty) while the machine is handed over to a
// match's next player and no other player has been chosen yet.
//
// A board the viewer has yet to play is the board at the table while it is
// not over (under its number, or a copy of it: the same cards under another
// number), unless the viewer played it before, and any board of a running
// match that the viewer has not played. Nothing of its tables may be seen
// (their contracts, calls, tricks, scores and players); of its cards, only
// the hands the table shows of the board at the table, and none of a board
// of the match. Of the board at the table no table's play may be seen until
// it is over, even once played before.

// What is wrong with the score book's page as it shows now, or empty: the
// deal it shows (Table Results, Hand Results), the boards it lists (Player
// Results) and the boards it counts (Total Scores), as above. It reads the
// hand file's deals and then puts back the deal and table it found.
std::string BookSightFault(const scoring::ScoreBook& book, TableRun& run,
                           const std::string& viewer);

// What is wrong with the match score pad as it shows now, or empty: while
// a match is played, no cell of a board the viewer has not played but its
// number.
std::string MatchPadSightFault(const scoring::MatchScorePad& pad, TableRun& run,
                               const std::string& viewer);

// The board at the table as the player sees it: being played or not, its
// cards as dealt and the hands the table shows face up.
struct TableSight {
    bool InPlay = false;
    SeatArray<SuitArray<Holding>> Dealt{};
    std::array<bool, 4> FaceUp{};
};
TableSight SightOf(const TableRun& run);

// What is wrong with the Custom Dealer as it opens (its hands are the game
// state's while it is open), `table` being the board at the table just
// before: while that board is in play no hand of the editor holds a card of
// a hand the table did not show.
std::string CustomDealerSightFault(const GameState& editor, const TableSight& table);

// The table view as TableSightFault wants it, a score book opened now (its
// Table Results of the board at the table, for each table of it) and, while
// a match is stored, a match score pad opened now, for the current player.
std::string SightFault(TableRun& run);

// Checks what the windows opened through `prompts` let be seen: as the
// machine is handed over to a match's next player (the message, the match
// player dialog: TableSightFault), every page of the score book looked at,
// the Custom Dealer as it opens and the match score pad the match player
// dialog opens, each for the viewer the prompts have followed. `run` gives
// the run of the moment (none: nothing is checked) and `fault` is told
// what is wrong.
void WatchWhatIsSeen(AnsweringPrompts& prompts, std::function<TableRun*()> run,
                     std::function<void(const std::string&)> fault);

// The prompt (as AnsweringPrompts::OnPrompt names it) comes up as the
// machine is handed over to a match's next player: the message that says
// so, or the match player dialog.
bool HandingOverAt(const std::string& prompt);

// A table of the hand file, as read back.
struct RecordedTable {
    int Board = 0;
    int Number = 0; // the table's number in its deal's block
    friend bool operator==(const RecordedTable&, const RecordedTable&) = default;
};

// Every table of every deal of the hand file's lines, in the file's order.
std::vector<RecordedTable> TablesOf(const deal::TZKF& file);

// What is wrong with table `number` of deal `board` of `file` (a copy of the
// table's hand file: reading a deal makes it current), or empty: its
// auction ends as the laws end one, every card was held by the seat that
// played it and follows suit, the tricks are those the cards took and the
// score is the law's duplicate score for its contract, tricks and
// vulnerability (which a table keeps whatever the scoring it was played
// under).
std::string RecordedTableFault(deal::TZKF& file, int board, int number);

} // namespace tw::test
