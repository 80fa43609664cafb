#pragma once
// The rubber score sheet kept in the options record: posting a hand,
// settling a finished rubber, and the lines of the rubber score pad.
#include "scoring/ScoreContract.h"

#include <string>
#include <vector>

namespace tw::scoring {

// At the start of a hand: when a side has won two games, the rubber is
// settled (the net of the two totals goes to the winner's carried balance and
// everything else is cleared); otherwise the last hand's points above the
// line join those of the earlier hands.
void RollRubberScore(RubberRows& sheet);

// Posts a scored hand for declaring row `declarer` (0 N-S, 1 E-W): points
// above the line (to the defenders when negative), the trick score into the
// column of the current game (a game at 100, the rubber bonus with the second
// game), and the honours to the holder's side. Returns the column that
// received the trick score (`lastColumn` when there was none).
std::uint8_t PostHandToRubberSheet(RubberRows& sheet, int declarer, std::int32_t above,
                                   std::int32_t below, Honours honours, std::uint8_t lastColumn);

// What the rubber score pad shows besides the sheet.
struct RubberPadHand {
    bool HandOver = false;     // the hand is over: show its result and highlight its cells
    std::string ResultText;    // ContractResultText
    std::string HonoursHolder; // seat name of the honours holder, empty for none
    int DeclarerRow = 0;       // 0 N-S, 1 E-W
    int LastGameColumn = 4;
    int ItemHeight = 16; // the list's item height in pixels, for the ruled lines
};

// The lines of the rubber score pad, in the list markup. Stores each side's
// total (cell 7) as the sum of cells 1 to 6.
std::vector<std::string> FillRubberScorePad(RubberRows& sheet, const RubberPadHand& hand);

} // namespace tw::scoring
