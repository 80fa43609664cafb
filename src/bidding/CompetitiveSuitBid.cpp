// A natural, non-forcing suit bid in competition, and Lebensohl: our call
// after they bid over partner's notrump (or over a weak two partner doubled),
// with 2NT as the relay to three clubs.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Leaves the ranges untouched for notrump and for calls below 3, which are not bids. Lebensohl
// reuses this for suits at the two level and then puts its own point range over the one set here.
void Bidder::CompetitiveSuitBid() {
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    if (!IsSuit(strain) || deal.CandidateCall < 3) return;
    At("CompetitiveSuitBid", 1);
    Meaning(89);
    SetMinLen(strain, 5);
    // Over 2NT (call 12) the suit shows InviteNeed or more; otherwise it is capped one point
    // lower, so the two meanings do not overlap. With InviteNeed 9 that is 9 and up against at
    // most 8.
    if (deal.LastContract == 12)
        S.MinPoints = InviteNeed;
    else
        S.MaxPoints = InviteNeed - 1;
    if (deal.OpponentsShowedSuit(strain)) {
        Reject();
    } else if (JumpLevel == 0) {
        Score(Len(strain));
    } else {
        SetMinLen(strain, 6);
        if (HcpIn(strain) < 5) Reject();
    }
}

void Bidder::Lebensohl() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int tp = me.TotalPoints();
    const int opp = OpponentSuit();
    // Partner's minimum is taken off the table value for the level, but the floor never drops
    // under InviteNeed: 23 less 15 gives 8, raised to 9 if InviteNeed is 9. The clamp keeps the
    // index between 1 and 8.
    if (!(PartnerMeaning == 49 && deal.RhoPassed && JumpLevel == 0))
        S.MinPoints = std::max(SuitLevelPoints[std::clamp(level, 1, 8)] - PartnerMin, InviteNeed);
    if (call == 12) {
        // The relay to three clubs.
        At("Lebensohl", 2);
        Meaning(90);
        Alert(38);
        // With GameNeed 10, a relay on 8 points or fewer counts as weak if the longest suit is not
        // theirs, and then no major is promised.
        const bool weakRelay =
            !deal.OpponentsShowedSuit(me.LongestSuit()) && tp < deal.GameNeed - 1;
        if (!weakRelay) {
            if (IsMajor(opp)) {
                SetSuitRange(OtherMajor(opp), 4, 4);
            } else if (IsSuit(opp)) {
                SetSuitRange(2, 4, 5);
                SetSuitRange(3, 4, 5);
            }
        }
        if (tp >= InviteNeed - 1) {
            // Slow shows the stopper, fast denies it (or the other way round).
            const bool stopped = IsSuit(opp) && me.Suits[opp].HasStopper();
            const bool slow = Is("LEBF", "SLOW");
            if ((slow && stopped) || (!slow && !stopped))
                Reject();
            else
                Score(100);
        } else {
            Score(100);
        }
        return;
    }
    if (call == 17) {
        At("Lebensohl", 3);
        Meaning(116);
        SetPointRange(deal.GameNeed, SlamTryNeed - 1);
        SetAllSuitsRange(5);
        for (int s = 0; s < 4; ++s)
            if (deal.OpponentsShowedSuit(s)) S.Stopper[s] = 0;
        Score(me.NoShortSuit ? 150 : 150 - me.LongestLength());
        return;
    }
    if (strain == 4) {
        At("Lebensohl", 3);
        if (level >= 4) PlaceContract();
        return;
    }
    if (strain == RhoSuit || strain == LhoSuit) {
        // The cue bid: game values, the unbid major(s), no stopper.
        At("Lebensohl", 4);
        Meaning(90);
        Alert(38);
        SetPointRange(InviteNeed - 1, deal.GameNeed - 1);
        Score(me.Suits[strain].HasStopper() ? -100 : 20);
        if (IsMajor(strain))
            SetMinLen(OtherMajor(strain), 4);
        else if (Len(2) < 4 && Len(3) < 4)
            Reject();
        if (level != 3) Reject();
        return;
    }
    At("Lebensohl", 5);
    if (level == 2) {
        // The helper must run first: it writes MinPoints or MaxPoints itself, and called
        // afterwards it would change this range.
        CompetitiveSuitBid();
        SetPointRange(InviteNeed - 3, InviteNeed);
    } else if (level == 3) {
        Meaning(95);
        SetMinLen(strain, 5);
        SetPointRange(deal.GameNeed, 40);
        // Five cards score 205, ahead of the 100 for the relay and at most 150 for 3NT.
        Score(Len(strain) + 200);
    }
}

} // namespace tw::bidding
