// The general new-suit rater.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::NewSuitOrRaise() { }
void Bidder::StrongCueBid() { }
bool Bidder::CheaperControlAvailable() { return false; }
bool Bidder::PartnerLastSuitIsNew() { return false; }

} // namespace tw::bidding
