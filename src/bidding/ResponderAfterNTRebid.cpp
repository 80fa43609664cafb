// The bidder's call after partner's natural notrump rebid or notrump call:
// sign-offs and invitations in notrump, Gerber, new minor forcing,
// preference, the own suit again, new suits and raises, each with the point
// window that partner's range leaves.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Meanings held in OurMeanings count; the direct comparisons cover partner's latest call only, and
// only 1NT to 3NT. The Gerber and 4NT branches of RateAfterNTRebid use the answer to tell what
// those calls mean.
bool Bidder::OurSideBidNotrump() {
    for (int m : {41, 43, 67, 78, 117})
        if (deal.OurMeanings.Contains(m)) return true;
    return PartnerLastCall == MakeBid(1, 4) || PartnerLastCall == MakeBid(2, 4) ||
           PartnerLastCall == MakeBid(3, 4);
}

// IsMajor(F1) comes before the MinLength lookup, so an unset first suit is not used as an index.
// The own-suit branch also calls this with 0 and 1 to ask about either minor, but the level and
// jump tests still look at the current candidate.
bool Bidder::NewMinorForcingApplies(int suit) {
    const int F1 = Me().Shown.FirstSuit;
    return On("NMF") && deal.OpenerSeat == deal.PartnerSeat && IsMajor(F1) &&
           Me().Shown.MinLength[F1] == 4 && deal.CandidateLevel < 4 && deal.CallCount < 10 &&
           JumpLevel == 0 && !Me().MeaningsShown.Contains(11) && (suit == 0 || suit == 1) &&
           suit != PartnerSuit && deal.RhoPassed;
}

// After a Precision negative: a new suit of four or more.
void Bidder::NewSuitAfterNTRebid() {
    const int C = deal.CandidateStrain;
    At("NewSuitAfterNTRebid", 1);
    Meaning(108);
    SetMinLen(C, JumpLevel + 4);
    // Four-card suits are taken cheapest first, from 40 for clubs to 37 for spades; a five-card
    // suit scores 50.
    Score(Len(C) == 4 ? 40 - C : 50);
    if (JumpLevel > 1) Reject();
}

// SetMinPointsForLevel gives a starting minimum that RateAfterNTRebid may replace or build on; its
// last branch derives a maximum from it. What follows the rating adjusts the finished result, and
// the test on meaning 162 comes last so that a jump is rejected whichever branch rated it.
void Bidder::AfterOpenerNTRebid() {
    SetMinPointsForLevel(deal.CandidateLevel);
    RateAfterNTRebid();
    TShownRanges& S = ShownBlock;
    if (deal.CandidateStrain == 4 && deal.CallMeaning == 116) {
        THands& me = Me();
        for (int s = 0; s < 4; ++s)
            if (me.Suits[s].Length == 1 && !deal.OpponentsShowedSuit(s)) {
                S.OverstatedSuit = static_cast<std::uint8_t>(s);
                Score(20);
            }
        if (PartnerMeaning != 116) ShowStoppersWherePartnerHasNone();
    }
    if (PartnerHand().MeaningsShown.Contains(162) && JumpLevel > 0) Reject();
}

// The branches of the call after partner's notrump, the first that applies
// deciding.
void Bidder::RateAfterNTRebid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    // A branch that applies returns, so the later ones can count on its test having failed:
    // notrump, for one, has gone before C is used as a suit.
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int jump = JumpLevel;
    const int F1 = S.FirstSuit;
    const int A = S.AgreedStrain;
    const int game = GameLevelOfStrain;
    const bool shortSuit = !me.NoShortSuit;
    const bool after3NT = PartnerLastCall == MakeBid(3, 4);
    const bool after2NT = PartnerLastCall == MakeBid(2, 4);
    const bool minor = C == 0 || C == 1;

    // 1. After our Smolen-style call: the transfer into the agreed minor, and
    // nothing else. With no agreed suit there is no suit to transfer to.
    if (OwnLastMeaning == 17 && IsSuit(A)) {
        At("AfterOpenerNTRebid", 1);
        if (jump == 0 && C == A - 1) {
            Meaning(16);
            SetMinLen(A, 6);
            Alert(60);
            Score(70);
        }
        return;
    }
    // 2. After our Precision negative.
    if (OwnLastMeaning == 122 && IsSuit(C)) return NewSuitAfterNTRebid();
    // 3. Partner's notrump above game: slam only. The cheapest bid of the
    // agreed strain below the seven level is the place to play; a jump or a
    // grand there is a slam bid like any other and has to pass the slam
    // checks.
    if (BidStrain(PartnerLastCall) == 4 && BidLevel(PartnerLastCall) > 3) {
        At("AfterOpenerNTRebid", 3);
        if (C == 4) {
            NTSlamBid();
        } else if (C == A && (jump > 0 || level == 7)) {
            SlamTry();
        } else if (C == A) {
            FindBid();
            SetMinLen(C, FitTarget);
            Score(260);
        } else {
            // Anything else scores 0 where the slam try lets it stand.
            SlamTry();
            ScoreIfStanding(0);
        }
        return;
    }
    // 4. Notrump.
    if (C == 4) {
        At("AfterOpenerNTRebid", 4);
        PlaceContract();
        if (S.GameForcing && call == MakeBid(3, 4) && jump == 0 && A == 4) {
            S.MinPoints = std::min(deal.GameNeed, me.TotalPoints());
            S.HcpOnly = false;
            Score(1);
        }
        if (call == MakeBid(3, 4) && jump == 0 && PairMaxPoints > 27)
            S.MinPoints = std::max(S.MinPoints - 1, 24 - PartnerMin);
        bool unbalanced = me.LongestLength() >= 6 || me.SecondLength() >= 5;
        for (int s = 0; s < 4; ++s)
            if (me.Suits[s].Length <= 1 && PartnerMinLen(s) < 5) unbalanced = true;
        if (unbalanced) CallScore = std::min(CallScore, 30);
        OpponentSuitsStopped();
        // With no notrump from our side 4NT is an ace ask; otherwise it keeps the natural rating
        // above. Strain 5 is treated as nothing agreed, and partner's strain is filled in before
        // ScoreAceAsk runs.
        if (call == MakeBid(4, 4) && !OurSideBidNotrump()) {
            if (S.AgreedStrain == 5) S.AgreedStrain = static_cast<std::uint8_t>(PartnerLastStrain);
            ScoreAceAsk();
            // Partner's suit: the strain of the last call, or partner's first
            // suit after a notrump call; none when partner has shown none.
            const int suit = PartnerLastStrain == 4 ? PartnerSuit : PartnerLastStrain;
            if (IsSuit(suit)) SetMinLen(suit, 8 - PartnerMinLen(suit));
        }
        return;
    }
    // 5. Gerber.
    if (call == MakeBid(4, 0) && (jump > 0 || (after3NT && deal.OpenerSeat != deal.PartnerSeat)) &&
        On("Gerb") && OurSideBidNotrump()) {
        // Over 3NT four clubs is no jump, so that case is let in separately, though only when
        // partner did not open.
        At("AfterOpenerNTRebid", 5);
        Meaning(5);
        S.MinPoints = SlamTryNeed;
        Score(90);
        return;
    }
    // 6. The second suit of a two-suiter.
    const int longest = me.LongestSuit();
    if (level < 6 && me.SecondLength() >= 5 && C == me.SecondLongestSuit() &&
        me.Shown.MinLength[longest] >= 4) {
        At("AfterOpenerNTRebid", 6);
        Meaning(108);
        // When the second suit ranks above the longest one, the longest must be a card longer:
        // hearts then spades shows six and five, spades then hearts five and five. Only 2H after a
        // first suit of spades gets by with four.
        SetMinLen(longest, longest < C ? 6 : 5);
        SetMinLen(C, call == MakeBid(2, 2) && F1 == 3 ? 4 : 5);
        // Bids without a jump below the four level deny game values, a single jump short of game
        // promises them, game itself stops at SlamTryNeed and the five level goes beyond it.
        if (jump == 0 && level < 4)
            S.MaxPoints = deal.GameNeed - 1;
        else if (jump == 1 && level < game)
            S.MinPoints = deal.GameNeed;
        else if (level == game)
            S.MaxPoints = SlamTryNeed;
        else if (level == 5)
            S.MinPoints = SlamTryNeed + 1;
        else
            Reject();
        if (after3NT) {
            if (minor) Score((HasVoid() || HasSingleton()) && jump == 0 ? 100 : -100);
            // This replaces the minimum set above: opposite a promised 15, a four-level bid in a
            // suit other than F1 needs 10 points and other bids 13.
            S.MinPoints = (level == 4 && C != F1 ? 25 : 28) - PartnerMin;
        }
        return;
    }
    // 7. Partner's first suit with weak jump shifts in force.
    if (C == PartnerSuit && WeakJumpShiftApplies()) {
        At("AfterOpenerNTRebid", 7);
        Meaning(68);
        SetMinLen(C, OwnLastMeaning == 77 ? 3 : FitTarget + jump - 1);
        Score(minor && after3NT && deal.RhoPassed ? 10 : 40);
        if (jump == 1 && level == 3)
            Points(11, 12);
        else if (jump > 0 || level >= 4) {
            if (jump == 1 && level < 5)
                S.MinPoints = deal.GameNeed;
            else
                SetMinPointsForLevel(level);
        } else {
            S.MaxPoints = 10;
        }
        return;
    }
    // 8. The agreed strain.
    if (C == A && IsMajor(A)) {
        At("AfterOpenerNTRebid", 8);
        return FindBid();
    }
    if (level == 3 && jump == 0 && me.MeaningsShown.Contains(162)) {
        At("AfterOpenerNTRebid", 8);
        return NewSuitOrRaise();
    }
    // GameCalls needs an agreed strain from 0 to 4, which the first test ensures. One call short
    // of game still counts when C outranks A: with hearts agreed and 4D the last contract, any
    // spade bid is already past 4H.
    if ((IsSuit(A) || (A == 4 && me.NoShortSuit)) &&
        (deal.LastContract >= GameCalls[A] || (deal.LastContract == GameCalls[A] - 1 && A < C))) {
        At("AfterOpenerNTRebid", 8);
        return TrumpsAgreedBid();
    }
    // 9. Hearts after spades.
    if (call == MakeBid(2, 2) && F1 == 3 && Len(2) >= 4) {
        At("AfterOpenerNTRebid", 9);
        Meaning(95);
        SetMinLen(3, 5);
        SetMinLen(2, 4);
        return;
    }
    // 10. New minor forcing.
    if (NewMinorForcingApplies(C)) {
        At("AfterOpenerNTRebid", 10);
        Meaning(11);
        Alert(6);
        // Four hearts beside spades can be shown by 2H, which the branch before this one handles,
        // so the artificial minor is rejected.
        if (F1 == 3 && Len(2) >= 4)
            Reject();
        else
            Score(HcpIn(C) + 10 * Len(C) + 80 - call);
        SetMinLen(F1, 5);
        S.MinPoints = InviteNeed;
        // Partner's major is limited to a total of seven cards: if partner has shown four, this
        // hand holds at most three.
        if (IsMajor(PartnerSuit)) SetMaxLen(PartnerSuit, 7 - PartnerMinLen(PartnerSuit));
        return;
    }
    // 11. The own suit again.
    if (C == F1 || C == OwnLastStrain) {
        At("AfterOpenerNTRebid", 11);
        Meaning(97);
        const int shown = MinLen(C);
        // A bid at the two level or a double jump shows FitTarget cards. Otherwise it is one more
        // than already shown, with at least five, but capped one below FitTarget: five shown and
        // FitTarget 7 gives six.
        int minLen =
            jump > 1 || level == 2 ? FitTarget : std::min(FitTarget - 1, std::max(5, shown + 1));
        if (IsMajor(C) && (NewMinorForcingApplies(0) || NewMinorForcingApplies(1)))
            minLen = std::max(minLen, 6);
        SetMinLen(C, minLen);
        const bool openerOurs =
            deal.OpenerSeat == deal.CurrentSeat || deal.OpenerSeat == deal.PartnerSeat;
        if (me.NoShortSuit) {
            if (IsMajor(C) && openerOurs) {
                Score(45);
                SetMinLen(C, FitTarget);
            } else if (me.LengthPoints < 3 || (!after3NT && !after2NT)) {
                Reject();
            } else {
                Score(45);
                SetMinLen(C, FitTarget);
            }
        } else if (after3NT && minor) {
            const int shortest = me.ShortestSuit();
            // Leaving 3NT for a minor needs a reason: partner may be short in this hand's shortest
            // suit, there is a void, or the suit is seven long.
            if (PartnerMinLen(shortest) < 3 || HasVoid() || Len(C) >= 7)
                Score(10 * (Len(C) - MinLen(C)) + 20);
            else
                Reject();
        } else if (jump == 0 || me.Suits[C].HonourCount() >= 2.5) {
            Score(Len(C) - MinLen(C) + 46);
        } else {
            Score(10);
        }
        if (C == OwnLastStrain && IsSuit(F1)) {
            SetMinLen(F1, MinLen(C) + (F1 < OwnLastStrain ? 1 : 0));
            CallScore += 4;
            // The windows meet without a gap: opposite 15 to 17 they are 0 to 7 at the two level,
            // 8 to 9 at three and 10 to 15 at four.
            if (level == 2)
                Points(0, 24 - PartnerMax);
            else if (level == 3)
                Points(25 - PartnerMax, 24 - PartnerMin);
            else if (level == 4)
                Points(25 - PartnerMin, 32 - PartnerMax);
            else
                Undefined();
        }
        if (minor && after2NT && PairMaxPoints < 25) Reject();
        if (OwnLastMeaning == 87) {
            if (jump > 0)
                Reject();
            else
                Points(0, 40);
        }
        return;
    }
    // 12. Partner's suit.
    if (C == PartnerSuit) {
        At("AfterOpenerNTRebid", 12);
        if (level == 2) {
            Meaning(89);
            S.MaxPoints = 25 - PartnerMax;
            SetMinLen(C, IsMajor(C) ? 3 : 4);
            if (PartnerLastCall == MakeBid(1, 4) && me.NoShortSuit && Len(C) < 4)
                Reject();
            else
                Score(4);
        } else {
            TrumpSuitBid();
            if (after2NT && jump == 0 && me.NoShortSuit) Reject();
        }
        return;
    }
    // 13. A suit partner has denied.
    if (PartnerMinLen(C) < 3) {
        At("AfterOpenerNTRebid", 13);
        Meaning(108);
        int minLen;
        if (after3NT && IsMajor(C))
            minLen = FitTarget;
        else if (IsSuit(deal.LastStrain) || IsMajor(C))
            minLen = level > 3 ? 5 : std::max(4, MinLen(C) + jump + 1);
        else
            minLen = 4 + level / 4;
        SetMinLen(C, minLen);
        if (IsSuit(F1)) {
            SetMinLen(F1, minLen);
            // A new suit ranking above the first needs a longer first suit: hearts followed by
            // four spades shows five hearts. With four-card major openings that extra card is not
            // promised, and only spades are set to five.
            if (F1 >= C || FourCardMajorOpening()) {
                if (F1 == 3) SetMinLen(3, 5);
            } else {
                SetMinLen(F1, MinLen(F1) + 1);
            }
        }
        const bool fitting =
            PartnerShown.MaxLength[C] + Len(C) > 7 && !(OwnLastMeaning == 116 && after3NT);
        if ((IsSuit(deal.LastStrain) || deal.IsDefender() || deal.LastLevel > 2 || shortSuit ||
             PairMinPoints > 23) &&
            fitting)
            Score(10 * Len(C) - 30 * jump);
        else
            Reject();
        if (shortSuit) CallScore += 5;
        if (Len(C) >= 5) CallScore += 5;
        // Going back to a lower-ranking first suit costs another level, so the opener's call must
        // be worth the level above.
        if (IsSuit(F1) && C > F1) {
            if (deal.OpenerSeat == deal.CurrentSeat)
                S.MinPoints = PointsNeededForLevel(level + 1);
            else
                S.MinPoints = InviteNeed;
        } else if (level == 2) {
            // The scheme matches the own-suit windows with the limits between levels one point
            // higher: opposite 15 to 17 it gives 0 to 8, 9 to 10 and 11 to 15.
            Points(0, 25 - PartnerMax);
        } else if (level == 3) {
            Points(26 - PartnerMax, 25 - PartnerMin);
        } else if (level == 4) {
            Points(26 - PartnerMin, 32 - PartnerMax);
        } else {
            Undefined();
        }
        if (minor && level == 4 && after3NT && OurSideNamedStrain()) S.MinPoints = 5;
        if (after2NT && PairMinPoints < 25) Reject();
        // A hand without a short suit, or with all four suits stopped, has no reason to leave 3NT.
        if (after3NT && (me.NoShortSuit || StoppedSuitCount() == 4)) Reject();
        return;
    }
    // 14. A raise of a suit partner has shown three or more of.
    At("AfterOpenerNTRebid", 14);
    // The minimum here still comes from SetMinPointsForLevel in AfterOpenerNTRebid. A bid of game
    // allows just one point more, so a minimum of 12 gives a window of 12 to 13.
    Meaning(68);
    SetMinLen(C, FitTarget);
    if (IsMajor(C)) Score(50);
    if (level == game - 1)
        S.MinPoints = PointsNeededForLevel(game) + 2;
    else if (level == game)
        S.MaxPoints = S.MinPoints + 1;
    if (jump == 1) S.MinPoints = std::max(S.MinPoints, InviteNeed);
}

} // namespace tw::bidding
