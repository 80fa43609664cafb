// Natural and unusual notrump bids.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::NaturalNTBid() { }
void Bidder::UnusualNTBid() { }
void Bidder::NTVersusFit() { }

} // namespace tw::bidding
