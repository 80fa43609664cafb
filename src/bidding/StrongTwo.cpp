// Strong two-club and strong two openings: the answers and the rebids.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::AnswerStrongTwoClubs() { }
void Bidder::StepAnswerTwoClubs() { }
void Bidder::RebidAfterTwoClubs() { }
void Bidder::ResponderAfterTwoClubsRebid() { }

} // namespace tw::bidding
