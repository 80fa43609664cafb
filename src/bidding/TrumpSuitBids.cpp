// Bids in the agreed or own suit, raises rated by level, preference between partner's suits.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::TrumpSuitBid() { }
void Bidder::RaiseByLevel() { }
bool Bidder::PartnerSuitPreference() { return false; }

} // namespace tw::bidding
