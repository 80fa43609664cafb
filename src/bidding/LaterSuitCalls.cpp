// Responder's and advancer's later suit calls.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::RespondersRebid() { }
void Bidder::RaisePartnersSuit() { }
void Bidder::SecondRoundBid() { }
void Bidder::PreferenceOrNewSuit() { }
void Bidder::CompetitiveNewSuit() { }
bool Bidder::TwoLevelSoundTag() { return false; }

} // namespace tw::bidding
