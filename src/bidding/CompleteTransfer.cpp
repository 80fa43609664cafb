// The completion of partner's transfer: the call one step above partner's,
// accepting the suit partner has shown.
#include "bidding/Bidder.h"
#include "deal/DealState.h"

namespace tw::bidding {

void Bidder::CompleteTransfer() {
    if (deal.CandidateCall < 3 || CallDistance(PartnerLastCall, deal.CandidateCall) != 1) return;
    At("CompleteTransfer", 1);
    Meaning(14);
    Score(50);
}

} // namespace tw::bidding
