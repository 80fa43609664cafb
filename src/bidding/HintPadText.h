#pragma once
// The hint pad's texts: one call and what it shows, for the computer's
// suggested call, a call tested on the test pad, or the last call of a seat
// the user asks about. The bidder fills them (HintBid.h); the table passes
// them to the window, which draws them.
#include "deal/Codes.h"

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

} // namespace tw::bidding
