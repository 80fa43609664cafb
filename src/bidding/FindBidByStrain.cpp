// The general constructive rater: a candidate routed by its strain and by
// what the partnership has agreed (notrump by its range, raises of the agreed
// or partner's suit, cue bids of the opponents' suits, game tries in a new
// suit, slam tries higher up), followed by the point adjustments common to
// all of them.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Routes a bid to the rater for its kind by testing its strain against the agreed strain and
// partner's suit; the first match wins. The rater fills the ranges in ShownBlock and sets the
// score, and the adjustments at the end then work on those ranges, so they have to run last.
// Notrump goes to NTRangeBid, which passes the ace ask, 2NT opposite our opener and 5NT on to
// other methods. Calls coded below 3 are not bids and leave at once.
void Bidder::FindBid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (deal.CandidateCall < 3) return;
    const int A = S.AgreedStrain;
    const int P = PartnerSuit;
    // Both lengths are zero for notrump, because strain 4 may not index the suit arrays.
    const int L = IsSuit(C) ? Len(C) : 0;
    const int pml = IsSuit(C) ? PartnerShown.MinLength[C] : 0;

    if (C == 4) {
        At("FindBid", 1);
        if (S.FocusSuit == 5) S.FocusSuit = static_cast<std::uint8_t>(PartnerLastStrain);
        NTRangeBid();
    } else if (level >= 5 && IsSuit(A) && C != A && C != P) {
        At("FindBid", 2);
        SlamTry();
    } else if ((C == P && A == P) || (IsMajor(A) && C == A)) {
        At("FindBid", 3);
        // After either of these own meanings our trump suit was already the subject of the last
        // call, so the bid is rated as a trump bid and not as a raise.
        if (OwnLastMeaning == 77 || OwnLastMeaning == 82)
            TrumpSuitBid();
        else
            TrumpRaise();
    } else if (C == P && A == C) {
        At("FindBid", 4);
        TrumpSuitBid();
    } else if ((PartnerMeaning == 72 && pml >= 4) || C == A) {
        At("FindBid", 5);
        TrumpRaise();
    } else if (JumpLevel == 0 && (A == 0 || A == 1) && level < 4 &&
               deal.CurrentSeat == deal.OpenerSeat && On("(DRW") && LhoLastCall == me.RhoLastCall &&
               deal.LastLevel == 3) {
        At("FindBid", 6);
        Meaning(116);
        SetMinLen(C, std::max(3, S.MinLength[C] + 1));
        // A suit above the agreed minor forces the return one level higher. Over agreed diamonds,
        // 3H asks for the points of level four, while 3C asks for those of level three.
        SetMinPointsForLevel(C > A ? level + 1 : level);
        if (L >= 5) {
            Score(20);
        } else {
            OpponentSuitsStopped();
            // With four cards or fewer the bid needs a stopper and no short suit. Its score falls
            // by one for each step above the last contract, so the cheapest such bid wins.
            if (me.NoShortSuit && me.Suits[C].HasStopper())
                Score(10 - CallDistance(deal.LastContract, deal.CandidateCall));
            else
                Reject();
        }
    } else if (deal.DoubledState == 1 && pml >= 3 && JumpLevel == 0) {
        // Partner's suit as a way out after a double. Extra points are asked for when the bid
        // raises the level; at the same level it costs nothing more, and the score of 1 keeps it a
        // last resort.
        At("FindBid", 7);
        Meaning(89);
        S.FocusSuit = static_cast<std::uint8_t>(C);
        SetMinLen(C, PartnerMeaning == 69 ? FitTarget - 1 : FitTarget);
        if (level > deal.LastLevel) SetMinPointsForLevel(level);
        Score(1);
    } else if ((A == 5 && PartnerShown.FocusSuit == 5) || level <= 2 || (level == 3 && A >= C) ||
               C == PartnerShown.FocusSuit) {
        if (deal.OpponentsShowedSuit(C)) {
            At("FindBid", 8);
            if (!((C < A && level == 3) || (C > A && level == 2))) CueBidTheirSuit();
        } else {
            // A game try in a new suit.
            At("FindBid", 10);
            Meaning(80);
            SetMinLen(C, 3);
            // Promises what completes an eight-card fit, three opposite five, but no more than
            // five cards when partner has shown little.
            if (IsSuit(A)) SetMinLen(A, std::min(5, 8 - PartnerShown.MinLength[A]));
            At("FindBid", 11);
            if (PartnerMeaning == 89)
                Score(2);
            else if (L + pml > 7) {
                if (PartnerMeaning == 30)
                    Reject();
                else if (L >= 5)
                    Score(100 - 10 * level + L);
                else if (L == 4)
                    Score(100 - 10 * level - C);
                else
                    Score(HcpIn(C) + 40);
            } else {
                Score(2);
            }
            // Placed after the scoring so that a jump loses whatever score it was given.
            if (JumpLevel > 0) Reject();
            At("FindBid", 12);
            if (!(PartnerMeaning == 68 && deal.RhoPassed && deal.LastLevel == 2 && !IsMajor(A) &&
                  SRFOrODFApplies())) {
                if (PartnerMeaning == 30 && deal.LastLevel * 2 == GameLevelOfStrain)
                    S.MinPoints = SlamTryNeed;
                else if ((level == 2 && C > A) || (level == 3 && C < A))
                    S.MinPoints = InviteNeed - (PartnerMax > 10 ? 2 : 1);
                else
                    SetMinPointsForLevel(level);
            }
            // Returning to our own suit after interference or a double promises nothing extra, so
            // the floor is zero. Otherwise the floor also has to reach 26 opposite partner's
            // maximum: 14 shown gives 12. If that maximum is 26 or more, partner's minimum is used
            // with 23 instead.
            if (C == A && A != deal.LastStrain && (deal.DoubledState == 1 || !deal.RhoPassed))
                S.MinPoints = 0;
            else
                S.MinPoints =
                    std::max(S.MinPoints, PartnerMax >= 26 ? 23 - PartnerMin : 26 - PartnerMax);
            // Length beyond the promise replaces points: six cards where three are shown lower the
            // floor by 3.
            if (!BetterCallKept() && !deal.IsDefender() && IsSuit(deal.LastStrain) &&
                Len(deal.LastStrain) + PartnerShown.MinLength[deal.LastStrain] < 7)
                S.MinPoints = S.MinPoints - L + S.MinLength[C];
        }
    } else {
        At("FindBid", 9);
        SlamTry();
    }

    // Adjustments to every candidate routed here. They mark the trace only
    // where they decide the score, so that the trace keeps naming the rule
    // that rated the candidate.
    if (C == deal.LastStrain && deal.CallAlert != 77 && level == GameLevelOfStrain - 1)
        S.MinPoints = std::max(S.MinPoints, SuitLevelPoints[GameLevelOfStrain] - PartnerMax);
    // Two fits are worth one point, but the floor stays within 2 of what the level needs opposite
    // partner's minimum.
    if (HasTwoFits() && JumpLevel == 0)
        S.MinPoints = std::max(S.MinPoints - 1, SuitLevelPoints[level] - PartnerMin - 2);
    if (level >= 5 && me.TotalPoints() < S.MinPoints) {
        // Partner's shown aces, kings and controls make up for missing points.
        const double x = std::max(PartnerShown.Kings, 0) * 0.5 + std::max(PartnerShown.Aces, 0) +
                         std::max(PartnerShown.Controls, 0) * 0.75;
        // Counts below zero were taken as zero. One ace, two kings and one control add 1 + 1 +
        // 0.75 = 2.75 losers. A result of exactly 12 is replaced by a limit from the level, 2.5 at
        // level five.
        if (x > 0) S.MaxLosers += x;
        if (S.MaxLosers < 0) S.MaxLosers = 0;
        if (S.MaxLosers == 12.0) S.MaxLosers = 7.5 - level;
    }
    // Asks for one trump more than the usual fit when partner's last call had the penalty meaning.
    if (PartnerMeaning == 29 && IsSuit(C) && C == A) SetMinLen(C, FitTarget + 1);
    if (level > GameLevelOfStrain) {
        if (UnguardedSuitsAtLeast(2)) {
            At("FindBid", 20);
            Reject();
        } else if (PartnerMeaning == 89)
            S.MinPoints += 1;
    }
}

// Goes by the exact call first, since 4NT and 2NT opposite our opener have rules of their own.
// Levels up to three then share one rating, and a 4NT bid does not reach it.
void Bidder::NTRangeBid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int A = S.AgreedStrain;
    const int P = PartnerSuit;
    if (call == MakeBid(4, 4)) {
        At("NTRangeBid", 1);
        ScoreAceAsk();
        return;
    }
    if (call == MakeBid(2, 4) && JumpLevel <= 1 && deal.PartnerSeat == deal.OpenerSeat) {
        At("NTRangeBid", 2);
        NTAfterOurOpening();
        return;
    }
    if (level <= 3) {
        At("NTRangeBid", 3);
        Meaning(116);
        SetPointRangeForLevel(level);
        if (PartnerMeaning == 89 && deal.LastLevel > 2) {
            Reject();
            return;
        }
        const bool partnerMinor = P == 0 || P == 1;
        // The order sets the priority: unshown length in an agreed major comes before the 200 for
        // 3NT, which needs a pair total above 25 points at least and below 31 at most.
        if (IsMajor(A) && Len(A) > S.MinLength[A])
            Score(2);
        else if (level == 3 && PairMaxPoints < 31 && PairMinPoints > 25)
            Score(200);
        else if (!partnerMinor) {
            if (me.NoShortSuit && PairMinPoints < 30)
                Score(70);
            else if (JumpLevel == 0 && deal.CurrentSeat == deal.OpenerSeat)
                Score(10);
            else
                Score(2);
        } else {
            Score(PairMinPoints > 29 ? 16 : 25);
        }
        // Caps the scores above, even the 200 for 3NT, because an agreed major is the better place
        // to play. It must stay below that chain.
        if (IsMajor(A)) Score(std::min(CallScore, 1));
        SetBalancedRanges();
        if (level == 3 && IsSuit(P)) {
            // Opposite a five-card major the range is one to two cards, which denies an eight-card
            // fit. A minor has no upper limit, as notrump may be preferred even with a fit.
            if (IsMajor(P))
                SetSuitRange(P, 1, 7 - PartnerShown.MinLength[P]);
            else
                SetMinLen(P, 1);
        }
        if (A == 0 || A == 1) {
            for (int s = 0; s < 4; ++s) {
                if (!deal.OpponentsShowedSuit(s)) continue;
                S.Stopper[s] = 1;
                // This replaces the score from the chain above. A holding that is not good enough
                // gives 15 when the left-hand opponent has shown fewer than four cards there, and
                // 0 otherwise.
                if (!deal.IsGoodSuit(me.Suits[s])) Score(LhoHand().Shown.MinLength[s] < 4 ? 15 : 0);
            }
        } else {
            ShowStoppersWherePartnerHasNone();
        }
        if (level == 2 && WeakNoTrump() && PartnerMeaning == 77) {
            SetPointRangeFromCard(NoTrumpRangeTag());
            // The top is saved before the range is overwritten, since the invitation starts just
            // above it: a top of 14 gives 15 to 18.
            const int top = S.MaxPoints;
            SetPointRange(top + 1, top + 4);
            Score(80);
        } else if (level == 3 && JumpLevel == 0 && S.MinPoints - me.HCP == 1 &&
                   PartnerMax - PartnerMin > 2) {
            // Lets a hand exactly one point short bid 3NT when partner's range is wider than 2
            // points, so that partner may well hold the missing one.
            S.MinPoints -= 1;
        }
        return;
    }
    if (call == MakeBid(5, 4) && deal.LastLevel >= 4) {
        At("NTRangeBid", 4);
        NTSlamBid();
    }
}

void Bidder::NTAfterOurOpening() {
    TShownRanges& S = ShownBlock;
    const int P = PartnerSuit;
    At("NTAfterOurOpening", 1);
    S.AgreedStrain = static_cast<std::uint8_t>(P);
    if (IsSuit(P)) {
        // Leaves room for one more card in a minor: partner's four-card minor allows five here,
        // partner's five-card major three. IsSuit guards the lookup.
        SetMaxLen(P, 8 - PartnerShown.MinLength[P] + (P <= 1 ? 1 : 0));
        if (IsMajor(P)) S.HcpOnly = true;
    }
    Meaning(116);
    // If the pair cannot reach 25 points even at its maximum, the bid stays possible but barely
    // scores.
    Score(PairMaxPoints < 25 ? 1 : 20);
    SetPointRange(10, 12);
}

} // namespace tw::bidding
