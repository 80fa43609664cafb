// The constructive suit and notrump rater.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::ConstructiveSuitBid() { }
void Bidder::NewSuitBid() { }
void Bidder::AfterStaymanFollowUp() { }
void Bidder::CompetitiveRebidToPlay() { }
void Bidder::WideRangeAdjust() { }
bool Bidder::FourthSuitApplies() { return false; }

} // namespace tw::bidding
