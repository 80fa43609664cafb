// Slam zone bidding: placing the contract, slam tries, control bids, slam safety.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::PlaceContract() { }
void Bidder::NTSlamBid() { }
void Bidder::SlamTry() { }
void Bidder::ControlBid() { }
void Bidder::TrumpsAgreedBid() { }
bool Bidder::CheckSlamControls() { return false; }
bool Bidder::SlamIsSafe() { return false; }
int Bidder::KeyCardCount(int rank) { (void)rank; return 0; }
bool Bidder::OurSideAskedAces() { return false; }
void Bidder::MarkPartnerControls() { }
void Bidder::SetControlBidPoints() { }

} // namespace tw::bidding
