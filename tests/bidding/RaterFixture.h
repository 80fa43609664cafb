#pragma once
// Rating one candidate by one rater directly, with the per-candidate values
// the dispatch derives first, for the raters that other families reach.
#include "BidFixture.h"
#include "support/Rated.h"

namespace bidtest {

using tw::test::Rated;

Rated RateBy(BidTable& t, int call, void (Bidder::*rater)());

} // namespace bidtest
