#pragma once
// The hint pad's texts: one call and what it shows, for the computer's
// suggested call, a call tested on the test pad, or the last call of a seat
// the user asks about. The window draws them; they are built here from the
// bidder's state so that they can be checked without the window.
#include "bidding/Bidder.h"

#include <string>

namespace tw::bidding {

struct HintPadText {
    bool AcceptShown = false;         // the suggested and the tested call may be accepted
    std::string Caption;              // "Suggested Bid", "Test Bid" or "North Showed"
    int Call = CallNone;              // the call on the pad
    std::string CallText;             // its long form, undoubled on the hint and test pads
    DoubledState Doubled = Undoubled; // as the call picture shows it
    std::string Explanation;          // the alert text or the short explanation
    std::string Points;               // "Tot Pts 15-17", "HCP 12+"
    std::string Losers;               // "or 7-9 LTC", empty when nothing is known
    std::string MinLen, MaxLen, Controls, Stopper; // per-suit rows, spades first
    std::string Aces;                              // "Aces    2", "Key Cds 3, with Q", empty
    std::string Kings;                             // "Kings 1", "Ctls  5", empty
};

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

// The hint pad's content evaluated on a copy of `live` and its bidder, so
// that nothing of the live auction changes: the last call of `seat` and what
// its calls have shown; the call the computer would make for the seat to
// call; or `call` tested for the seat to call.
HintPadText ExplainSeatOnCopy(const Bidder& bidder, const GameState& live, Seat seat);
HintPadText HintCallOnCopy(const Bidder& bidder, const GameState& live);
HintPadText TestCallOnCopy(const Bidder& bidder, const GameState& live, int call);

} // namespace tw::bidding
