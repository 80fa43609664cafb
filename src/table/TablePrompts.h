#pragma once
// What the table asks of the person at it, beyond messages and questions:
// the modal dialogs by kind, the score book, and the welcome window that asks
// for the player's name.
#include "bidding/HintPadText.h"
#include "deal/Prompts.h"

#include <optional>
#include <string>

namespace tw::table {

// The dialogs that choose where deals come from, by number.
enum DialogKind : int {
    PracticeHandDialog = 1,
    CustomHandDialog = 2,
    TournamentDialog = 3,
    RandomSeedDialog = 4,
    SelectHandDialog = 5,
    NewMatchDialog = 6,
    MatchPlayerDialog = 7,
    SaveHandDialog = 8,
};

class TablePrompts : public Prompts {
public:
    // Runs one modal dialog; true when it was cancelled. A kind without a
    // dialog answers false.
    virtual bool ShowDialogKind(int kind) = 0;
    // The score book, shown modally.
    virtual void ShowScoreBook() = 0;
    // The welcome window with `defaultName` in its name box: the name when
    // it was closed with OK (possibly empty), nothing when closed any other way.
    virtual std::optional<std::string> AskPlayerName(const std::string& defaultName) = 0;
    // The hint pad, shown modally: true when it was closed with Accept.
    virtual bool ShowHintPad(const bidding::HintPadText& pad) = 0;
};

} // namespace tw::table
