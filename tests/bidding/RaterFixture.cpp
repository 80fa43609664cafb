#include "RaterFixture.h"

#include "deal/DealState.h"

#include <algorithm>

namespace bidtest {

Rated RateBy(BidTable& t, int call, void (Bidder::*rater)()) {
    Bidder& b = t.b;
    DealState& gs = t.gs;
    const int strain = BidStrain(call);
    gs.CandidateCall = static_cast<CallCode>(call);
    gs.CandidateStrain = static_cast<std::uint8_t>(strain);
    gs.CandidateLevel = static_cast<std::uint8_t>(BidLevel(call));
    b.ShownBlock = gs.MyHand().Shown;
    b.ShownBlock.HcpOnly = false;
    gs.CallMeaning = 28;
    gs.CallAlert = 0;
    b.CallScore = 0;
    // Pass and double (calls below 3) have no jump, level or fit of their own.
    const bool bid = call >= 3;
    b.JumpLevel = bid ? (call - gs.LastContract - 1) / 5 : 0;
    b.CandidateIsMajor = strain == 2 || strain == 3;
    b.GameLevelOfStrain = bid ? GameLevels[strain] : 4;
    b.FitTarget = strain < 4 && bid ? std::max(8 - b.PartnerShown.MinLength[strain], 0) : 7;
    gs.GameNeed = std::max(26 - b.PartnerMin, 0);
    b.InviteNeed = std::max(gs.GameNeed - 2, 0);
    (b.*rater)();
    return {gs.CallMeaning, gs.CallAlert, b.CallScore, b.ShownBlock};
}

} // namespace bidtest
