// Opener's second call after partner's two-level new suit, after partner's
// game try (ordinary and strong), and after partner's fourth suit.
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

using namespace contracts;

namespace {

// The opponents' competitive calls: overcalls, their doubles and their
// two-suited calls.
constexpr TMeaningSet CompetitiveMeanings = TMeaningSet{29, 30, 31, 34, 35, 103}.AddRange(45, 67);

bool IsMinor(int s) {
    return s == Clubs || s == Diamonds;
}

} // namespace

// Sets a default score of 10 and a floor of 12 points, then lets the first matching branch
// describe the candidate, so the order of the tests matters: a strain that partner has shown is
// claimed as a raise before it can be read as a new suit. Suit bids that get past the early return
// also meet the level check at the end; notrump bids leave before it.
void Bidder::RebidAfterTwoOverOne() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int call = deal.CandidateCall;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    const int own = me.Shown.FirstSuit;
    At("RebidAfterTwoOverOne", 1);
    Score(10);
    S.MinPoints = std::max(S.MinPoints, 12);
    if (C == NoTrump) {
        NTRebidAfterTwoOverOne();
        return;
    }
    // A bid that skips two or more levels stops here with the default score and floor, so the
    // later J > 1 tests matter only when the right-hand opponent has acted.
    if (deal.RhoPassed && J > 1) return;

    if (PartnerMinLen(C) >= 7) {
        // Partner's long suit: a raise on a doubleton or less.
        At("RebidAfterTwoOverOne", 2);
        Meaning(68);
        SetMinLen(C, 1);
        // The quick tricks needed rise with the jump and fall with RelativeVul: with no jump and
        // RelativeVul 0 the hand needs more than 4, with RelativeVul 1 more than 3.
        Score(me.QuickTricks > J + 4 - deal.RelativeVul[deal.CurrentSide] ? 60 : -100);
    } else if (own == Diamonds && PartnerSuit == Clubs && !SystemIsKaplan() && IsMajor(C)) {
        // Stopper-showing major on the way to notrump.
        At("RebidAfterTwoOverOne", 3);
        Meaning(116);
        // Without a stopper, or on a single jump, the bid is refused. Otherwise a holding under
        // five cards scores 13 - C, which favours the lower strain, and five cards score 15.
        if (!me.Suits[C].HasStopper() || J == 1)
            Reject();
        else
            Score(Len(C) < 5 ? 13 - C : Len(C) + 10);
        SetMinLen(C, 4);
        if (!deal.RhoPassed) S.MinPoints = 15;
    } else if (C == PartnerLastStrain && !ArtificialMeanings.Contains(PartnerMeaning)) {
        At("RebidAfterTwoOverOne", 4);
        Meaning(68);
        Score(52);
        // A simple raise promises three cards and a single jump four, but the promise is capped at
        // FitTarget.
        SetMinLen(C, std::min(J + 3, FitTarget));
        if (IsMinor(C) && Len(C) == 3 && HcpIn(C) < 2) Score(1);
        if (SystemIsStandard() || SystemIsPrecision()) {
            if (J > 1 && level >= 5)
                Score(1);
            else if (J > 0 || PartnerMax < 13)
                S.MinPoints = InviteNeed + 1 + (C == Clubs ? 3 : 0);
        } else if (IsMajor(C)) {
            // Together with the floor of 12, a simple raise of a major shows 12 to 14. A single
            // jump shows 15 or more, limited to 17 when it lands on the four level.
            if (level == 4 && J == 1)
                Points(15, 17);
            else if (J == 1)
                S.MinPoints = 15;
            else
                S.MaxPoints = 14;
        } else {
            // A minor raise without a jump keeps the floor of 12, except that the Kaplan system
            // lifts it to 15.
            if (J == 1)
                S.MinPoints = 18;
            else if (SystemIsKaplan())
                S.MinPoints = 15;
        }
        // Weak three-card support for a minor pulls the score down from 52 to 1, whichever system
        // branch ran above.
        if (IsMinor(C) && Len(C) == 3 && HcpIn(C) < 3) Score(1);
    } else if (C == own && J < 2) {
        At("RebidAfterTwoOverOne", 5);
        Meaning(SystemIsKaplan() && PartnerSuit != Hearts ? 100 : 97);
        if (SystemIsKaplan()) {
            if (level == 2) {
                S.MaxPoints = 14;
            } else {
                for (int s = 0; s < 4; ++s)
                    if (s != C) SetMaxLen(s, 3);
                // Six cards are promised unless partner's call was artificial and this rebid is no
                // jump; then the length stays open.
                if (!(J == 0 && ArtificialMeanings.Contains(PartnerMeaning))) SetMinLen(C, 6);
                if (level == 3)
                    S.MinPoints = 15;
                else
                    SetMinPointsForLevel(level);
            }
        } else {
            SetMinLen(C, J + 5);
            // Five cards already shown mean that a rebid must promise a sixth. The suit is
            // recorded as overstated because the hand may hold just the five.
            if (me.Shown.MinLength[C] >= 5) {
                SetMinLen(C, std::max(MinLen(C), 6));
                S.OverstatedSuit = static_cast<std::uint8_t>(C);
            }
            // Denies an eight-card fit: if partner has shown four cards, this hand can hold at
            // most three.
            if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 7 - PartnerMinLen(PartnerSuit));
            if (J == 1) {
                // A jump adds 3 to the floor, so 12 becomes 15, or asks for more if the level
                // needs it opposite partner's minimum.
                S.MinPoints = std::max(
                    S.MinPoints + 3, SuitLevelPoints[static_cast<std::size_t>(level)] - PartnerMin);
            } else if (!deal.RhoPassed) {
                if (level > 2 && HcpIn(C) < 6) Reject();
                SetMinLen(C, 6);
            } else if (deal.CallCount > 5) {
                S.MinPoints = 12;
            }
            // Outside the weak notrump case, a five-card suit scores 5, and so does a longer one
            // when BetterCallKept() holds; otherwise six cards score 11.
            if (J == 0 && WeakNoTrump() && level == 2)
                Points(0, 14);
            else if (Len(C) == 5)
                Score(5);
            else if (BetterCallKept())
                Score(5);
            else
                Score(Len(C) + 5);
        }
    } else if (J > 1 && call >= ThreeSpades && call <= FourHearts && IsSuit(PartnerSuit) &&
               On("MRSp")) {
        SplinterRebid();
    } else if (deal.OpponentsShowedSuit(C)) {
        At("RebidAfterTwoOverOne", 7);
        CueBidTheirSuit();
    } else if (IsSuit(own) && own < C && BidLevel(PartnerLastCall) == 1 && level > 1) {
        // A reverse, such as 1D - 1S - 2H: the second suit ranks above the first and partner may
        // have to go a level higher to return to it, hence 15 points and a five-card first suit.
        At("RebidAfterTwoOverOne", 7);
        Meaning(110);
        S.MinPoints = 15;
        Score(70);
        SetMinLen(C, 4);
        SetMinLen(own, 5);
    } else {
        At("RebidAfterTwoOverOne", 7);
        Meaning(95);
        SetMinLen(C, J + 4);
        if (level > 2) {
            SetMinPointsForLevel(level);
            // Raises what SetMinPointsForLevel() asked for and never lowers it: at least 15, or 20
            // for a jump under two-over-one.
            S.MinPoints = std::max(S.MinPoints, SystemIsTwoOverOne() && J > 0 ? 20 : 15);
        }
        if (IsSuit(own)) {
            if (own < C || IsMajor(own)) {
                if (deal.RhoPassed && PartnerMeaning != 77) {
                    SetMinLen(own, 5);
                    if (J == 0) S.OverstatedSuit = static_cast<std::uint8_t>(own);
                }
            } else {
                SetMinLen(own, 4);
            }
        }
        // In the Kaplan system a new suit above the one level, or spades at the one level, shows
        // 15 points. Other one-level suits need five cards or 15 total points in the hand.
        if (SystemIsKaplan() && deal.RhoPassed && (IsMinor(C) || own < C)) {
            if (!IsSuit(PartnerSuit) || own >= PartnerSuit) {
                if (level > 1 || C == Spades)
                    S.MinPoints = 15;
                else if (Len(C) < 5 && me.TotalPoints() < 15)
                    Reject();
            }
        } else if (level > 3 || (level == 3 && C > own)) {
            SetMinPointsForLevel(level);
        }
        // A call already scored below zero keeps that score. Length dominates: five hearts score
        // 65, while four cards in a minor score 40 plus the strain, below the 55 of a four-card
        // major.
        if (CallScore >= 0) Score(IsMajor(C) ? Len(C) * 10 + 15 : Len(C) * 10 + C);
        // A four-card major falls from 55 to 35 when the left-hand opponent's last call is within
        // the NegX limit and does not carry meaning 27.
        if (IsMajor(C) && Len(C) == 4 && LhoHand().LastMeaning != 27 &&
            ConventionBid("NegX") >= LhoLastCall)
            CallScore -= 20;
        if (IsMajor(own) && Len(C) < 5 && C != Hearts) SetMinLen(own, 5);
    }

    // From the four level up, the two hands together must reach the points for the level, so
    // partner's minimum is subtracted. Kaplan bids below the five level are exempt.
    if (!(SystemIsKaplan() && level < 5) && level >= 4)
        S.MinPoints =
            std::max(S.MinPoints, SuitLevelPoints[static_cast<std::size_t>(level)] - PartnerMin);
}

// Handles notrump for RebidAfterTwoOverOne(), which has already set the default score and floor.
// Up to the three level the bid is natural and its point range depends on system, jump and
// partner's suit; at the four level it is scored as an ace ask.
void Bidder::NTRebidAfterTwoOverOne() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    const int own = me.Shown.FirstSuit;
    const int P = PartnerSuit;
    if (level <= 3) {
        At("NTRebidAfterTwoOverOne", 1);
        Meaning(116);
        SetAllSuitsRange(5);
        // Comes after the general suit limits so that partner's suit gets its own. Four hearts
        // shown by partner leave at most three here, which denies an eight-card fit; a minor may
        // still be four long.
        if (IsSuit(P)) SetSuitRange(P, 1, IsMinor(P) ? 4 : 7 - PartnerMinLen(P));
        OpponentSuitsStopped();
        // Four stopped suits score 51. With a gap the bid survives at 1 if the right-hand opponent
        // passed, and is refused otherwise.
        if (StoppedSuitCount() == 4)
            Score(51);
        else if (deal.RhoPassed)
            Score(1);
        else
            Reject();
        const std::string tag = NoTrumpRangeTag();
        if (J == 1 && deal.RhoPassed) {
            if (SystemIsKaplan()) {
                if (IsSuit(P)) SetSuitRange(P, 2, 2);
                if (P == Hearts)
                    Points(15, 17);
                else
                    Points(18, 19);
            } else {
                S.MinPoints = ConventionLow(tag) + 1;
            }
        } else if (J > 0) {
            Points(deal.GameNeed, SlamTryNeed);
        } else if (WeakNoTrump()) {
            if (!IsMinor(P)) {
                Points(12, 14);
            } else {
                const int high = ConventionHigh(tag);
                // The three-point band just above the notrump opening: if that range ends at 14,
                // this shows 15 to 17, or 14 to 17 once an opponent has made a competitive call.
                Points(high + 1, high + 3);
                if (CompetitiveMeanings.Contains(RhoHand().LastMeaning) ||
                    CompetitiveMeanings.Contains(LhoHand().LastMeaning))
                    S.MinPoints -= 1;
            }
        } else if (!IsMinor(own)) {
            Points(12, 16);
        } else {
            Points(12, ConventionLow(tag));
        }
        // Opposite a notrump response, 3NT is capped where the combined count reaches 28: a
        // partner minimum of 12 leaves a maximum of 16. Lower bids get the loose limit of 40.
        if (SystemIsTwoOverOneOrKaplan() && P == NoTrump)
            S.MaxPoints = call < ThreeNotrump ? 40 : 28 - PartnerMin;
        return;
    }
    if (level == 4) {
        At("NTRebidAfterTwoOverOne", 2);
        // Partner's suit as trumps, when partner has shown one.
        if (IsSuit(P)) SetMinLen(P, 8 - PartnerMinLen(P));
        ScoreAceAsk();
        // Must follow ScoreAceAsk(), since it trims the score that call produced.
        if (J > 1) Score(std::min(CallScore, 30));
    }
}

// Works out the trump strain first, then treats notrump, a return to trumps, a slam try and a
// return game try in that order. RebidAfterStrongGameTry() sends its notrump bids here as well.
void Bidder::RebidAfterGameTry() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    if (S.AgreedStrain == NoSuit) S.AgreedStrain = static_cast<std::uint8_t>(PartnerSuit);
    const int A = S.AgreedStrain;
    if (C == NoTrump) {
        if (level <= 3) {
            At("RebidAfterGameTry", 2);
            Meaning(116);
            OpponentSuitsStopped();
            SetAllSuitsRange(5);
            const int shortest = me.ShortestSuit();
            // A singleton in a suit where partner has four or more can still be bid as notrump,
            // but at a score of 2 and with the suit recorded as overstated.
            if (Len(shortest) == 1 && PartnerMinLen(shortest) >= 4) {
                S.OverstatedSuit = static_cast<std::uint8_t>(shortest);
                Score(2);
            } else if (ValuesForNoTrump()) {
                Score(10);
            } else if (deal.RhoPassed && IsMajor(A)) {
                S.Stopper[OtherMajor(A)] = 1;
            } else if (!BetterCallKept()) {
                Score(1);
            }
            // A jump or an opponent's action calls for real values: 3NT needs 26 combined, so 16
            // opposite a partner minimum of 10, and 2NT needs 24.
            if (J > 0 || !deal.RhoPassed) S.MinPoints = 20 + 2 * level - PartnerMin;
        } else if (level == 4) {
            At("RebidAfterGameTry", 3);
            ScoreAceAsk();
        } else {
            At("RebidAfterGameTry", 3);
            PlaceContract();
            ShowStoppersWherePartnerHasNone();
            Score(me.NoShortSuit ? 100 : level * 20);
        }
        return;
    }
    // Meaning 68 is what these methods give a raise, so partner's suit also counts as trumps once
    // this hand has raised it.
    if (C == A || (C == PartnerSuit && me.MeaningsShown.Contains(68))) {
        At("RebidAfterGameTry", 4);
        FindBid();
        SetMinLen(C, FitTarget - 1);
        const int t = PartnerLastStrain;
        // Three points in the try suit are help at any length, two points only with three cards:
        // Q-x-x qualifies, Q-x does not.
        const bool helpInTrySuit =
            J == 0 && IsSuit(t) && (HcpIn(t) > 2 || (HcpIn(t) == 2 && Len(t) >= 3));
        // Taking the maximum keeps the bonus at 2 when several candidates are examined in turn;
        // adding would let it pile up on the hand.
        if (helpInTrySuit || HasTwoFits()) me.ExtraPoints = std::max(me.ExtraPoints, 2);
        return;
    }
    At("RebidAfterGameTry", 5);
    // Without a known trump strain there is no game level to measure the
    // try against: the candidate stays unexplained.
    if (A > NoTrump) return;
    const int gameLevel = GameLevels[static_cast<std::size_t>(A)];
    // One level below game, a strain above trumps is a slam try too: with hearts agreed, 3S has
    // gone past 3H, so game can no longer be declined.
    if (level >= gameLevel || (A < C && gameLevel == level + 1)) {
        SlamTry();
        return;
    }
    // A return game try.
    Meaning(80);
    SetMinLen(C, std::max(4, me.Shown.MinLength[C] + 1));
    if (A == deal.LastStrain) SetMinPointsForLevel(deal.LastLevel + 1);
    // A return try must leave room to stop in three of the trump strain, which a four-level bid or
    // a higher strain at the three level does not. Among the rest, cheaper bids score more.
    if (level == 4 || (level == 3 && C > A) || deal.OpponentsShowedSuit(C))
        Reject();
    else
        Score(30 - 5 * level - C);
}

// Notrump and new suits are passed to other methods. What stays here is the opponents' suit and a
// rebid of the first suit, where no jump shows at most 13 points and a single jump at least 14.
void Bidder::RebidAfterStrongGameTry() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int J = JumpLevel;
    if (C == NoTrump) {
        RebidAfterGameTry();
        return;
    }
    At("RebidAfterStrongGameTry", 1);
    if (deal.OpponentsShowedSuit(C)) {
        Meaning(108);
        SetMinLen(C, 2 * J + 5);
        Score(J == 0 ? 5 : -100);
        return;
    }
    if (C != Me().Shown.FirstSuit) {
        RebidByStrain();
        return;
    }
    Meaning(108);
    if (deal.RhoPassed) {
        if (J == 0)
            S.MaxPoints = 13;
        else if (J == 1)
            S.MinPoints = 14;
        else
            Reject();
    } else {
        SetMinLen(C, 5);
        S.MinPoints = 13;
    }
}

// Mostly a ranking by score: length in the fourth suit or a rebid of the second suit comes first
// at about 80, then support for partner at 60, notrump at 45 or 50, and a rebid of another suit at
// 46.
void Bidder::RebidAfterFourthSuit() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int call = deal.CandidateCall;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    const int own = me.Shown.FirstSuit;
    const int fourth = PartnerLastStrain;
    if (C == PartnerSuit) {
        At("RebidAfterFourthSuit", 1);
        Meaning(68);
        SetMinLen(C, 3);
        Score(60);
        if (J == 1)
            S.MinPoints = 15;
        else if (J > 1)
            Reject();
        return;
    }
    if (C == NoTrump && level < 4) {
        At("RebidAfterFourthSuit", 2);
        NTVersusFit();
        if (J > 0 && level == 3) S.MaxPoints = 28 - PartnerMin;
        Meaning(116);
        if (IsSuit(fourth)) S.Stopper[fourth] = 1;
        OpponentSuitsStopped();
        SetBalancedRanges();
        // Narrows the balanced ranges just set, so it has to follow them: notrump denies three
        // cards in partner's suit.
        if (IsSuit(PartnerSuit)) SetSuitRange(PartnerSuit, 1, 2);
        if (IsMajor(own)) SetMaxLen(own, 5);
        // With a partner minimum of 10, 3NT shows at least 16; if it was a jump, the limit set
        // above makes that 16 to 18.
        if (level == 3) S.MinPoints = 26 - PartnerMin;
        Score(level == 2 ? 45 : 50);
        // A singleton or void overrides the score just given, leaving notrump as a last resort.
        if (HasSingleton() || HasVoid()) Score(1);
        return;
    }
    if (call == FourNotrump) {
        At("RebidAfterFourthSuit", 3);
        ScoreAceAsk();
        if (IsSuit(fourth)) SetMinLen(fourth, 8 - PartnerMinLen(fourth));
        return;
    }
    At("RebidAfterFourthSuit", 4);
    if (J > 0 || !IsSuit(C)) return;
    if (C == fourth) {
        // Four cards in the fourth suit: no extra length in the suits shown.
        Meaning(108);
        if (IsSuit(own)) {
            SetMaxLen(own, 2);
            SetMinLen(C, 4);
        } else {
            SetSuitRange(C, 3, 3);
        }
        Score(Len(C) + 80);
        return;
    }
    At("RebidAfterFourthSuit", 5);
    Meaning(97);
    Score(C == me.Shown.SecondSuit ? 80 : 46);
    if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 2);
    // Promises one card more than already shown, up to five. A suit that is really four long loses
    // 10 points below, so a second suit drops from 80 to 70.
    SetMinLen(C, std::min(5, me.Shown.MinLength[C] + 1));
    if (Len(C) == 4) CallScore -= 10;
}

} // namespace tw::bidding
