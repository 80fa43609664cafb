// The general constructive rater: a candidate routed by its strain and the agreed suit.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::FindBid() { }
void Bidder::NTRangeBid() { }
void Bidder::NTAfterOurOpening() { }

} // namespace tw::bidding
