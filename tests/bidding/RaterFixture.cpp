/*
 * Rates a single call with a single rater, called through a member pointer in place of the
 * bidder's own choice among calls. The rater reads the auction and partner's shown ranges from the
 * table, so the position must be set up first.
 */
#include "RaterFixture.h"

#include "deal/DealState.h"

#include <algorithm>

namespace bidtest {

Rated RateBy(BidTable& t, int call, void (Bidder::*rater)()) {
    Bidder& b = t.b;
    DealState& deal = t.deal;
    const int strain = BidStrain(call);
    deal.CandidateCall = static_cast<CallCode>(call);
    deal.CandidateStrain = static_cast<std::uint8_t>(strain);
    deal.CandidateLevel = static_cast<std::uint8_t>(BidLevel(call));
    b.ShownBlock = deal.MyHand().Shown;
    b.ShownBlock.HcpOnly = false;
    deal.CallMeaning = 28;
    deal.CallAlert = 0;
    b.CallScore = 0;
    // Pass and double (calls below 3) have no jump, level or fit of their own.
    const bool bid = call >= 3;
    // Counts whole levels skipped: 3H (15) over 1H (5) gives 9 / 5 = 1, and 2H (10) gives 4 / 5 =
    // 0.
    b.JumpLevel = bid ? (call - deal.LastContract - 1) / 5 : 0;
    b.CandidateIsMajor = strain == 2 || strain == 3;
    b.GameLevelOfStrain = bid ? GameLevels[strain] : 4;
    b.FitTarget = strain < 4 && bid ? std::max(8 - b.PartnerShown.MinLength[strain], 0) : 7;
    deal.GameNeed = std::max(26 - b.PartnerMin, 0);
    b.InviteNeed = std::max(deal.GameNeed - 2, 0);
    (b.*rater)();
    return {deal.CallMeaning, deal.CallAlert, b.CallScore, b.ShownBlock};
}

} // namespace bidtest
