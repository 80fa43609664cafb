// Penalty doubles: the defensive tricks the bidder expects against what the
// contract needs, turned into a score; at the slam level a lead-directing
// double. Also rates a pass that leaves partner's double in.
#include <algorithm>
#include <bit>
#include <cmath>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Returns a surplus, not a trick count: expected defensive tricks less the 7 - level that declarer
// can afford to lose. With PartnerMin 12, three quick tricks and a contract at level 4 it gives 2
// + 3 - 7 + 4 = 2.
double Bidder::DefensiveTricks() {
    THands& me = Me();
    double tricks = PartnerMin / 6.0 + me.QuickTricks - 7 + deal.LastLevel;
    for (int s = 0; s < 4; ++s) {
        const double qt = me.Suits[s].QuickTricks();
        // A half trick in a suit the opponents have bid may not stand.
        if ((qt == 0.5 || qt == 1.5) &&
            (RhoHand().Shown.MinLength[s] >= 3 || LhoHand().Shown.MinLength[s] >= 3))
            tricks -= 0.5;
    }
    return tricks;
}

// Starts from the trumps beyond four, then walks down the holding for at most four rounds. A void
// returns 0, since neither branch applies.
int Bidder::TrumpTricks() {
    const TSuitData& trumps = Me().Suits[CheckedSuit(deal.LastStrain)];
    const int length = trumps.Length;
    int count = std::max(0, length - 4);
    Holding h = trumps.Cards;
    int r = 14;
    for (int round = 0; round < 4; ++round) {
        // The comparison is strict, so a holding of just that one bit does not count. A success
        // drops the highest card and lowers r by two.
        if (h > (Holding{1} << r)) {
            ++count;
            h &= ~HoldingHighestBit(h);
            r -= 2;
        } else if (length > 14 - r) {
            // Spends the lowest card as a guard and tries one rank further down. The length tested
            // is the original one, not what is left in h.
            h &= ~HoldingLowestBit(h);
            r -= 1;
        }
    }
    return count;
}

// Right-hand opponent's suits come first, then left-hand opponent's. The second suit is looked at
// only if the first is trumps; with nothing found, the doubler's own shortest suit serves.
int Bidder::LeadDirectingSuit() {
    const int trumps = deal.LastStrain;
    for (THands* opp : {&RhoHand(), &LhoHand()}) {
        int s = opp->Shown.FirstSuit;
        if (s == trumps) s = opp->Shown.SecondSuit;
        if (IsSuit(s)) return s;
    }
    return Me().ShortestSuit();
}

// Reads its margin from CallScore, so the caller must have scored the trick surplus just before. A
// margin of 2 becomes 85 and a margin of 3 becomes 150.
void Bidder::ScorePenaltyMargin(int x) {
    const int margin = CallScore;
    if (margin >= 3)
        Score(margin * 50);
    else if (margin >= 1)
        Score(margin * 20 + 45);
    else if (deal.LastLevel >= 4)
        Reject();
    else
        Score(NotrumpLevelPoints[std::max<int>(deal.LastLevel, 1)] + x - 46);
}

void Bidder::RatePenaltyDouble() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int level = deal.LastLevel;
    const int LS = deal.LastStrain;
    const int x = PartnerMin + me.HCP - 1;
    Meaning(29);
    if (LS == 4) {
        At("RatePenaltyDouble", 1);
        // Under the default rounding mode halves go to the even number: a surplus of 2 (1.5) and
        // one of 3 (2.5) both give 2.
        Score(static_cast<int>(std::nearbyint(DefensiveTricks() - 0.5)));
        ScorePenaltyMargin(x);
        return;
    }
    if (level >= 6) {
        At("RatePenaltyDouble", 2);
        Meaning(34);
        Score(static_cast<int>(std::nearbyint(DefensiveTricks() - 1.5)));
        if (CallScore > 0) {
            Score(CallScore + 45);
            return;
        }
        const int lead = LeadDirectingSuit();
        S.LeadSuit = static_cast<std::uint8_t>(lead);
        RaiseSuitControl(lead);
        const TSuitData& sd = me.Suits[lead];
        // When right-hand opponent is not declarer, partner is on lead, so a void works if there
        // is a trump left to ruff with.
        if (deal.DeclarerSeat != deal.RhoSeat && sd.Length == 0 && Len(LS) > 0)
            Score(100);
        else if (sd.HasRank(14) && sd.HCP() >= 6)
            Score(100);
        else
            Reject();
        return;
    }
    const int agreed = S.AgreedStrain;
    if (level >= 4) {
        At("RatePenaltyDouble", 3);
        const double m = DefensiveTricks() + TrumpTricks();
        // A thin surplus has to be backed by trump length: four cards against level 4, three
        // against level 5.
        if (m < 2.1) SetMinLen(LS, 8 - level);
        if (Len(LS) > level && PairMinPoints >= 20)
            Score(10);
        else
            Score(static_cast<int>(std::nearbyint(m - 1.5)));
        ScorePenaltyMargin(x);
        if (IsSuit(agreed)) {
            // The lowest level at which the agreed suit could still be bid: over 4H it is 4 for
            // spades and 5 for clubs. The length cap below keeps the pair under or at c + 6 cards,
            // the tricks that bid would need.
            const int c = level + (agreed > LS ? 0 : 1);
            if (CallScore < 100 && PairMinPoints < 26)
                S.MaxPoints = SuitLevelPoints[std::min(c, 8)] - PartnerMin;
            SetMaxLen(agreed, c + 6 - PartnerMinLen(agreed));
        }
        return;
    }
    At("RatePenaltyDouble", 4);
    const int t = TrumpTricks();
    // The lower the contract, the more trump tricks are demanded: three at level 1, one at level
    // 3.
    if (t < 4 - level || 7 - level >= DefensiveTricks() + t)
        Reject();
    else
        Score(100);
    if (IsSuit(agreed)) {
        const int most = std::max(7 - PartnerMinLen(agreed), 0);
        SetMaxLen(agreed, most);
        if (Len(agreed) >= most) Reject();
    }
    SetMinLen(LS, 6 - level);
    // A negative score gets a second chance on strength: six trumps and 22 points between the
    // hands. The minimum shown is then what partner has not promised, 10 opposite 12.
    if (CallScore < 0 && PairMinPoints > 21 && Len(LS) + PartnerMinLen(LS) >= 6) {
        Score(10);
        S.HcpOnly = true;
        S.MinPoints = 22 - PartnerMin;
    }
}

} // namespace tw::bidding
