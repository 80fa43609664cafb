#pragma once
// The hint pad's texts built from the bidder's state, so that they can be
// checked without the window: the computer's suggested call, a call tested
// on the test pad, or the last call of a seat the user asks about.
#include "bidding/HintPadText.h"
#include "deal/Codes.h"

#include <cstdint>
#include <string>

namespace tw {
class DealState;
} // namespace tw

namespace tw::bidding {

class Bidder;

// A range from n = low x 100 + high: empty for nothing known (0 to 40),
// "0-" high below that, low "-" high, or low "+" with no upper limit.
std::string PointStr(int n);
// One per-suit row: the label in 8 characters, then a 3-character column per
// suit from spades to clubs, blank for a value not shown (negative or 99).
std::string HintDataSTR(const std::string& label, const SuitArray<std::int32_t>& values);
// The short explanation of a meaning for the call on the pad.
std::string ExplainIt(int meaning, int call);
// The pad for the bidder's state: GamePhase (4 a seat's calls, 5 the
// suggested call, 6 a tested call), CallToMake, ExplainedSeat, CallMeaning,
// CallAlert and the bidder's BestShown. The convention list in force is
// pointed at the explained seat's side for the key-card question only and
// put back before it returns.
HintPadText FillHintPad(Bidder& bidder);

// The hint pad's content evaluated on a copy of the deal `live` and its
// bidder, at no table (it starts no auction and records no call), so that
// nothing of the live auction changes: the last call of `seat` and what
// its calls have shown; the call the computer would make for the seat to
// call; or `call` tested for the seat to call.
HintPadText ExplainSeatOnCopy(const Bidder& bidder, const DealState& live, Seat seat);
HintPadText HintCallOnCopy(const Bidder& bidder, const DealState& live);
HintPadText TestCallOnCopy(const Bidder& bidder, const DealState& live, int call);

} // namespace tw::bidding
