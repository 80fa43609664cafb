// Partner's preempt, Namyats and gambling 3NT: the raise of the preempt by
// quick tricks, and the relay, ace ask or slam try over the long suit that a
// Namyats or gambling opening shows.
#include <algorithm>
#include <cmath>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

void Bidder::RespondToPreempt() {
    At("RespondToPreempt", 0);
    THands& me = Me();
    const int P = PartnerSuit;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (deal.CandidateCall < 3 || !IsSuit(P) || strain != P) return;
    At("RespondToPreempt", 1);
    Meaning(89);
    // The tricks the raise needs beyond partner's bid: the honours of
    // partner's suit count one trick each.
    const TSuitData& trumps = me.Suits[P];
    const double x = (4 - deal.RelativeVul[deal.CurrentSide] + level - BidLevel(PartnerLastCall)) -
                     me.QuickTricks + (trumps.QuickTricks() - trumps.TopHonourCount());
    if (x > 0.5)
        Reject();
    else if (level >= 6)
        Score(CheckSlamControls() ? 20 : -100);
    else if (level <= GameLevelOfStrain)
        Score(10);
    else
        Reject();
}

void Bidder::RespondToNamyats() {
    At("RespondToNamyats", 0);
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call < 3) return;
    const bool overThreeNT = PartnerLastCall == MakeBid(3, NoTrump);
    int a;
    if (overThreeNT) {
        // The long minor partner has shown.
        a = PartnerShown.MinLength[Diamonds] > PartnerShown.MinLength[Clubs] ? Diamonds : Clubs;
    } else if (PartnerLastCall == MakeBid(4, Clubs) || PartnerLastCall == MakeBid(4, Diamonds)) {
        a = PartnerLastStrain + 2;
    } else {
        return;
    }
    At("RespondToNamyats", 1);
    S.AgreedStrain = static_cast<std::uint8_t>(a);
    S.FocusSuit = static_cast<std::uint8_t>(a);

    // The tricks the bidder adds to partner's, and from them the level the
    // partnership can reach.
    const TSuitData& sd = me.Suits[a];
    const double c = me.QuickTricks - sd.QuickTricks() + sd.TopHonourCount() +
                     (deal.BidderVulnerable ? 0.5 : 0.0);
    const int f = static_cast<int>(std::nearbyint(PartnerLosers - c - 0.5));
    const int g = std::min(7, 7 - f);
    if (g > 5 && call == MakeBid(4, NoTrump)) {
        At("RespondToNamyats", 3);
        ScoreAceAsk();
        return;
    }
    const int completion = overThreeNT ? Clubs : a;
    if (strain == completion) {
        At("RespondToNamyats", 4);
        Meaning(164);
        const int wanted = BidLevel(PartnerLastCall) + (overThreeNT ? 1 : 0);
        Score(deal.CandidateLevel == wanted ? 20 : -100);
        return;
    }
    if (IsSuit(strain) && JumpLevel == 0) {
        At("RespondToNamyats", 5);
        SlamTry();
    }
}

} // namespace tw::bidding
