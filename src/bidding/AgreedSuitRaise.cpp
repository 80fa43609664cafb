// Raises of the agreed suit: raises, re-raises, competitive raises, game and slam bids in it.
// Until built, each rater leaves its candidate undefined (meaning 28).
#include "bidding/Bidder.h"

namespace tw::bidding {

void Bidder::TrumpRaise() { }

} // namespace tw::bidding
