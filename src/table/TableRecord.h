#pragma once
// A table's record in the hand file, as the game state leaves it at the end
// of the play: both sides' card names, the calls with their alert marks and
// a remark per alerted call, the contract and declarer, North-South's tricks
// and score (HandScore), and every card played with the trick winners marked.
// The players' names are the caller's.
#include "deal/HandFile.h"

namespace tw {
class GameState;
} // namespace tw

namespace tw::table {

void CopyTableRecord(const GameState& state, deal::TZKF& file);

} // namespace tw::table
