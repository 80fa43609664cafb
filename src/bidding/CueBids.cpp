// Cue bids of the opponents' suit and our bids over their two-suited call.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::CueBidTheirSuit() { }
void Bidder::WesternCue() { }
void Bidder::SplinterBid() { }
void Bidder::BidOverTwoSuiter() { }

void Bidder::TheirTwoSuits(int& first, int& second, int& cue) {
    first = 4;
    second = 4;
    cue = 4;
}

} // namespace tw::bidding
