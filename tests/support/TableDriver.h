#pragma once
// The table driven as the window drives it: one run of the program with its
// own engines over a program folder, the commands the window offers at this
// moment (the buttons of the panels in view that are enabled, the menu items
// that can be chosen, the keys, a click on any card or on the table), and
// what must hold after every command.
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "support/AnsweringPrompts.h"
#include "support/FakeClock.h"
#include "support/RecordingTableView.h"
#include "table/EngineSet.h"
#include "table/TableController.h"

#include <functional>
#include <string>
#include <vector>

namespace tw::test {

// One run of the program on a folder; its prompts answer as `prompts` does.
struct TableRun {
    TableRun(const deal::ProgramFolder& folder, AnsweringPrompts& prompts, const Clock& clock);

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
// play and no other, and the panels in view offer nothing the table cannot
// do (no Hint once the last card is down).
std::string TableFault(const TableRun& run);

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
