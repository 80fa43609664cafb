// After 2C - 2D and the opener's suit rebid, the responder's second call:
// the second negative, notrump, support, a jump in a new suit or a natural
// new suit; and after the opener's jump rebid that sets the trumps, the
// raise, notrump or an ace-showing cue bid.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

void Bidder::SecondNegative() {
    At("SecondNegative", 0);
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (call < 3) return;

    // The cheapest step over the opener's rebid, played as the second
    // negative: 3C over a major, 3D over 3C, 3NT over 3D.
    int negative = NoSuit;
    if (OwnLastCall == MakeBid(2, Diamonds) && On("2ND-") &&
        deal.LastContract <= MakeBid(3, Diamonds)) {
        if (PartnerLastStrain == Clubs)
            negative = Diamonds;
        else if (PartnerLastStrain == Diamonds)
            negative = NoTrump;
        else
            negative = Clubs;
    }
    if (strain == negative && deal.RhoPassed && LhoLastCall == CallPass && JumpLevel == 0) {
        At("SecondNegative", 2);
        Meaning(106);
        Alert(14);
        Points(0, 4);
        Score(me.CountRank(Ace) > 0 ? -100 : 200);
        return;
    }
    if (call == MakeBid(4, NoTrump)) return;

    if (strain == NoTrump) {
        At("SecondNegative", 4);
        Meaning(116);
        Score(35);
        SetBalancedRanges();
        SetMinPointsForLevel(level);
        if (call == MakeBid(3, NoTrump))
            S.MaxPoints = 32 - PartnerMin;
        else if (JumpLevel > 0)
            Reject();
        if (me.ShapeCode == 4441 && IsSuit(PartnerSuit) && Len(PartnerSuit) == 1)
            S.OverstatedSuit = static_cast<std::uint8_t>(PartnerSuit);
        return;
    }

    const int len = Len(strain);
    if (strain == PartnerSuit || strain == PartnerSecondSuit) {
        At("SecondNegative", 5);
        Meaning(68);
        S.AgreedStrain = static_cast<std::uint8_t>(strain);
        SetMinLen(strain, FitTarget);
        S.MinPoints = JumpLevel == 0 ? 5 : me.Shown.MinPoints + 3;
        // A raise to slam shows the points for its level, not just a hand
        // better than the second negative.
        if (level >= 6) S.MinPoints = std::max(S.MinPoints, PointsNeededForLevel(level));
        if (JumpLevel > 1)
            Reject();
        else
            Score(len + 50 + (IsMajor(strain) ? 1 : 0));
        return;
    }

    if (JumpLevel == 1) {
        At("SecondNegative", 6);
        Meaning(108);
        const int least = std::max(4, me.Shown.MinLength[strain] + 1);
        SetMinLen(strain, least);
        Score(10 * (len - least) + 40 - 4 * CallDistance(deal.LastContract, call));
        SetMinPointsForLevel(level);
        return;
    }

    At("SecondNegative", 7);
    NewSuitOrRaise();
    if (CallScore > 1) {
        Score(10 * len + 20 - call);
        if (!IsMajor(strain) && len < 5 && level == 4) CallScore -= 10;
        if (me.Shown.MinLength[strain] >= 4 && me.SecondLength() >= 5)
            CallScore = std::min(CallScore, 40);
    }
    S.MinPoints = std::max(S.MinPoints, 5);
}

void Bidder::ResponderAfterTwoClubsSequence() {
    At("ResponderAfterTwoClubsSequence", 0);
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (call < 3) return;
    // The opener's jump rebid sets the trumps; with no suit agreed there is
    // nothing to raise or cue bid towards.
    const int A = IsSuit(S.AgreedStrain) ? S.AgreedStrain : PartnerShown.AgreedStrain;
    if (!IsSuit(A)) return;

    if (strain == A) {
        At("ResponderAfterTwoClubsSequence", 1);
        Meaning(68);
        if (level <= GameLevels[A] && deal.RhoPassed) {
            SetMinLen(A, 2);
            Score(10);
            CheckMinimumSuitBid();
        } else {
            SetMinLen(A, 3);
            Score(20);
            SetMinPointsForLevel(level);
        }
        return;
    }
    if (strain == NoTrump) {
        At("ResponderAfterTwoClubsSequence", 2);
        Meaning(68);
        if (me.CountRank(Ace) == 0 && me.CountRank(King) > 0) Score(25);
        SetMinLen(A, 2);
        SetMinPointsForLevel(level + 1);
        return;
    }
    // A cue bid showing the ace of the suit.
    At("ResponderAfterTwoClubsSequence", 3);
    SlamTry();
    S.MinPoints = 4;
    SetMinLen(A, 2);
    S.MaxLosers = 10.0;
    if (JumpLevel > 0 || !me.Suits[strain].HasRank(Ace))
        Reject();
    else
        ScoreIfStanding(100 - deal.LastContract);
}

} // namespace tw::bidding
