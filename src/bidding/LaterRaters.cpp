// The raters of the later families of calls: responses, rebids, overcalls,
// doubles and redoubles, the notrump defences, and slam sequences.
// Until a family is built its rater explains nothing, so its candidates keep
// meaning 28 and are rejected: the computer never makes a call it cannot
// explain (a call the user makes there is recorded as meaning 108).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::ReBid() {}
void Bidder::RebidByStrain() {}

} // namespace tw::bidding
