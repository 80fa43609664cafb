// Responses to partner's opening of one of a suit: raises, new suits, notrump.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::RespondToSuitOpening() { }
void Bidder::SuitResponse() { }
void Bidder::RaisePartner() { }
void Bidder::SingleRaise() { }
void Bidder::JumpRaise() { }
void Bidder::BergenRaises() { }
bool Bidder::DruryApplies() { return false; }
void Bidder::DruryResponse() { }
void Bidder::OneLevelNewSuit() { }
void Bidder::TwoLevelNewSuit() { }
void Bidder::TwoOverOneTest() { }
void Bidder::JumpShiftResponse() { }
void Bidder::DoubleJumpResponse() { }
void Bidder::OneNTResponse() { }
void Bidder::TwoNTResponse() { }
void Bidder::ThreeNTResponse() { }

} // namespace tw::bidding
