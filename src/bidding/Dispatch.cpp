// Candidate evaluation: the per-candidate values, the choice of one rater by
// partner's last meaning and the kind of call, the fixed rules applied to
// every rater's result, and the veto that compares what a call shows with
// the hand.
#include <algorithm>
#include <cmath>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

namespace {

bool In(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

} // namespace

void Bidder::DispatchBidEvaluation() {
    THands& me = Me();
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    JumpLevel = call >= 3 ? (CallDistance(deal.LastContract, call) - 1) / 5 : 0;
    CandidateIsMajor = strain == 2 || strain == 3;
    GameLevelOfStrain = call >= 3 ? GameLevels[strain] : 4;
    me.ExtraPoints = SavedExtraPoints;
    FitTarget = IsSuit(strain) && call >= 3 ? std::max(8 - PartnerShown.MinLength[strain], 0) : 7;
    deal.GameNeed = std::max(26 - PartnerMin, 0);
    InviteNeed = std::max(deal.GameNeed - 2, 0);

    const int P = PartnerMeaning;
    const int L = deal.LastContract;
    const int rhoMeaning = RhoHand().LastMeaning;
    const int lhoMeaning = LhoHand().LastMeaning;
    if (In(P, 5, 10) || P == 163) {
        Route("SlamDispatch");
        SlamDispatch();
    } else if (call == 2) {
        Route("EvaluatePass");
        EvaluatePass();
    } else if (L == 7 && (rhoMeaning == 41 || (lhoMeaning == 41 && (P == 27 || P == 93)))) {
        Route("DefendOneNotrump");
        DefendOneNotrump();
    } else if (call == 1) {
        Route("EvaluateDouble");
        EvaluateDouble();
    } else if (call == 0) {
        Route("EvaluateRedouble");
        EvaluateRedouble();
    } else if (ItalianJumpAllowed()) {
        Route("ItalianShapeJump");
        ItalianShapeJump();
    } else if (P == 32 || In(P, 122, 140)) {
        Route("BidPCDispatch");
        BidPCDispatch();
    } else if (In(P, 29, 31) || P == 34 || P == 35 || In(P, 45, 67) || P == 103) {
        Route("Bid_AfterOverCall");
        Bid_AfterOverCall();
    } else if (RebidMeanings.Contains(P)) {
        Route("ReBid");
        ReBid();
    } else if (In(P, 93, 121)) {
        Route("Bid_Again");
        Bid_Again();
    } else if (P == 1 || In(P, 11, 22) || In(P, 141, 166)) {
        Route("Bid_Special");
        Bid_Special();
    } else if (P == 42 && IsSuit(strain) && JumpLevel < 2) {
        Route("CompetitiveSuitBid");
        CompetitiveSuitBid();
    } else if (In(P, 41, 44)) {
        Route("RespondToNTOpening");
        RespondToNTOpening();
    } else if (In(P, 37, 40)) {
        Route("RespondToSuitOpening");
        RespondToSuitOpening();
    } else if (L == 2) {
        Route("OpeningBid");
        OpeningBid();
    } else {
        Route("Overcall");
        Overcall();
    }

    // Same-strain rule (pass, double and redouble count as strain 4).
    if (strain == deal.LastStrain) {
        bool rejected = false;
        if (OurSideNamedStrain()) {
            if (rhoMeaning == 29 ||
                (lhoMeaning == 29 && rhoMeaning == 93 && PartnerHand().LastMeaning == 93))
                rejected = true;
        }
        if (!rejected && !OurSideNamedStrain() && deal.CallMeaning == 108) rejected = true;
        if (!rejected && deal.DoubledState == 1 && deal.CandidateLevel > 1 &&
            strain == ShownBlock.AgreedStrain && rhoMeaning == 29)
            rejected = true;
        if (rejected) CallScore = -100;
    }

    // A call no rater explained is rejected, except a 4NT made alone, which
    // is taken as an ace ask.
    if (deal.CallMeaning == 28) {
        if (call == 22 && !Choosing)
            deal.CallMeaning = 5;
        else
            CallScore = -200;
    }

    // Partner's forcing call, or the side's game force, stands below game:
    // the pass is no call here, whatever the rater made of it.
    const bool mayNotPass = MayNotPass();
    if (call == 2 && mayNotPass) CallScore = std::min(CallScore, -100);
    // Over the opponents' bid in the side's game force (the double is rated
    // only over their contract undoubled) the double is a call the seat may
    // make in place of the pass, as a bid is.
    const bool forcedBid =
        Choosing && (call >= 3 || call == 1) && deal.CallMeaning != 28 && mayNotPass;
    // A call the seat may have to make for want of a better one keeps the
    // auction going below game, so it goes no higher than game in its
    // strain: never a slam, nor 4NT, and never a call the call made takes as
    // an ace or key-card ask (Gerber's 4C), at any level. Over their bid in
    // the side's game force a player doubles with something in their suit
    // (three cards or more with two high-card points), and with nothing
    // there makes the forcing pass, which partner may not pass; once
    // partner has passed their bid, a pass would end the auction, and the
    // seat bids. The cheapest one a rater explained is made when every such
    // call is vetoed.
    const bool fallbackCandidate =
        forcedBid && deal.CandidateLevel <= GameLevelOfStrain &&
        deal.CallMeaning != MeaningAceAsk &&
        (OurSideNamedStrain() ||
         (call == CallDouble ? TwoHcpHolding(deal.LastStrain) : deal.RhoPassed));
    // In the side's game force a hand with six cards or more in a suit shows
    // it before it bids notrump: a bid of its longest suit takes the place
    // of a notrump bid kept.
    const bool longSuitFirst = fallbackCandidate && strain == me.LongestSuit() &&
                               me.LongestLength() >= 6 &&
                               GameForceBinds(deal, DealDealer, deal.CurrentSeat);
    auto keepCheapest = [&](int& kept) {
        if (kept == 2 || (longSuitFirst && IsBid(kept) && BidStrain(kept) == NoTrump)) kept = call;
    };
    if (fallbackCandidate) keepCheapest(CheapestExplainedCall);

    // Direct slam bids from below the four level.
    if (CallScore >= 0 && deal.CandidateLevel > 5 && deal.LastLevel < 4) CallScore += 5;

    const int m = deal.CallMeaning;
    const bool vetoApplies = m != 8 && m != 9 && m != 10 && m != 107 && m != 136;
    // Over partner's forcing call a bid showing cards the bidder does not
    // hold does not stand, even where its points fell short first.
    auto checkLengths = [&] {
        if (!forcedBid || CallScore <= -100) return;
        for (int s = 0; s < 4; ++s)
            if (ShowsCardsNotHeld(s, me.Shown)) CallScore = -200;
    };
    if (vetoApplies && (!Choosing || CallScore >= BestScore) && (call == 2 || CallScore >= -2)) {
        CheckShownRanges();
        checkLengths();
    } else if (vetoApplies && forcedBid && CallScore > -100) {
        // A bid too poor to be chosen is still one partner's forcing call
        // may need: the veto tells whether it stands (its score no higher
        // than the rater's), with nothing else of the check kept.
        const TShownRanges shown = ShownBlock;
        const int score = CallScore, fallbackCall = FallbackCall, fallbackScore = FallbackScore,
                  fallbackMax = FallbackMax;
        CheckShownRanges();
        checkLengths();
        ShownBlock = shown;
        CallScore = std::min(score, CallScore);
        FallbackCall = fallbackCall;
        FallbackScore = fallbackScore;
        FallbackMax = fallbackMax;
    }
    // A bid (or the double over their bid) the computer makes only because
    // partner's forcing call, or the game force, leaves nothing better,
    // short of what it shows, records no more points than the bidder holds,
    // so that partner never counts on values not there.
    if ((call >= 3 || call == 1) && CallScore < -2 && !me.HumanControlled && mayNotPass) {
        const int held = ShownBlock.HcpOnly ? me.HCP : me.TotalPoints();
        ShownBlock.MinPoints = std::min(ShownBlock.MinPoints, std::max(held, 0));
        ShownBlock.MaxPoints = std::max(ShownBlock.MaxPoints, ShownBlock.MinPoints);
    }
    // The cheapest such call that stands (not vetoed).
    if (fallbackCandidate && CallScore > -100) keepCheapest(CheapestStandingCall);

    if (call == 2) {
        PassIsBad = CallScore < -1;
        PassShownPoints =
            me.TotalPoints() > ShownBlock.MaxPoints ? ShownBlock.MaxPoints : ShownBlock.MinPoints;
    }
}

bool Bidder::MayNotPass() {
    return PartnerBidForcesMe() || GameForceBinds(deal, DealDealer, deal.CurrentSeat);
}

bool Bidder::PartnerBidForcesMe() {
    if (!deal.RhoPassed || deal.LastContract < 3 || deal.LastLevel >= GameLevels[deal.LastStrain])
        return false;
    // A bid forces while it is the contract; a pass or redouble only while
    // the contract is ours.
    if (PartnerLastCall >= 3 ? PartnerLastCall != deal.LastContract : !OurSideNamedStrain())
        return false;
    return CallForcesPartner(PartnerLastCall, PartnerMeaning, LastCallAlert[deal.PartnerSeat],
                             PartnerShown, deal.OurMeanings,
                             PartnerMeaning == 108 &&
                                 ResponderNewSuit(deal, deal.PartnerSeat, deal.CallCount - 2));
}

bool Bidder::ShowsCardsNotHeld(int suit, const TShownRanges& before) {
    const TShownRanges& S = ShownBlock;
    return S.MinLength[suit] != before.MinLength[suit] &&
           S.MinLength[suit] > Me().Suits[suit].Length &&
           !(suit == S.OverstatedSuit && suit != before.OverstatedSuit);
}

bool Bidder::OurSideNamedStrain() {
    return ((deal.DeclarerSeat - deal.CurrentSeat) & 1) == 0;
}

bool Bidder::HoldsControl(int suit) {
    TSuitData& sd = Me().Suits[CheckedSuit(suit)];
    if (AceControlsOnly[deal.CurrentSide]) return sd.HasRank(14);
    return deal.ControlLevel(sd) > 0;
}

void Bidder::MergeShownRanges(int& points) {
    THands& me = Me();
    const TShownRanges& R = me.Shown;
    TShownRanges& S = ShownBlock;
    if (R.HcpOnly && !S.HcpOnly) AddLongSuitPoints();
    if (S.HcpOnly) {
        points = me.HCP;
    } else if (deal.CallMeaning == 116 && PartnerMeaning != 159 && me.ExtraPoints > 0 &&
               !me.MeaningsShown.Contains(49)) {
        points = me.TotalPoints() - me.ExtraPoints;
    } else {
        points = me.TotalPoints();
    }
    for (int s = 0; s < 4; ++s) {
        S.MinLength[s] = std::max(S.MinLength[s], R.MinLength[s]);
        S.MaxLength[s] = std::max(S.MinLength[s], std::min(S.MaxLength[s], R.MaxLength[s]));
    }
}

void Bidder::CheckShownRanges() {
    THands& me = Me();
    const TShownRanges R = me.Shown;
    TShownRanges& S = ShownBlock;
    const double L = me.AdjustedLosers();
    const int entryScore = CallScore;
    int pts = 0;
    MergeShownRanges(pts);
    const int e = std::min(-1, static_cast<int>(std::nearbyint(S.MaxLosers - L)));

    // Strength.
    if (S.PointsAndLosers) {
        if (S.MinPoints > pts || L > S.MaxLosers) CallScore = std::min(pts - S.MinPoints, e);
    } else if (S.MinPoints != R.MinPoints && S.MaxLosers != R.MaxLosers) {
        // Either requirement suffices. A call short of its points that its
        // losing tricks carry (met, or missed by less than the points) stands
        // on the losers alone and shows only the points the bidder holds, so
        // that partner never counts on values that are not there.
        if (S.MinPoints > pts) {
            if (L > S.MaxLosers) CallScore = std::max(pts - S.MinPoints, e);
            if (L <= S.MaxLosers || e >= pts - S.MinPoints) S.MinPoints = pts;
        }
    } else if (S.MinPoints > pts && (S.HcpOnly || S.MinPoints != R.MinPoints)) {
        CallScore = pts - S.MinPoints;
    }

    // Suits, clubs to spades, while the call is still possible.
    for (int s = 0; s < 4 && CallScore >= -2; ++s) {
        TSuitData& sd = me.Suits[s];
        const int n = sd.Length;
        if (deal.CallMeaning != 89 && S.Control[s] != R.Control[s]) {
            if (S.Control[s] < 0 ? HoldsControl(s) : deal.ControlLevel(sd) < S.Control[s]) {
                CallScore = -200;
                continue;
            }
        }
        if (S.Stopper[s] != R.Stopper[s]) {
            const int st = S.Stopper[s];
            if ((st == 0 && sd.HasStopper()) || (st == 1 && !sd.HasStopper()) ||
                (st == 2 && !deal.IsGoodSuit(sd))) {
                CallScore = deal.CandidateCall >= 3 && deal.CandidateStrain == 4 ? -5 : -1;
                continue;
            }
        }
        if (ShowsCardsNotHeld(s, R)) CallScore = -200;
        if (S.MaxLength[s] != R.MaxLength[s] && S.MaxLength[s] < n)
            CallScore = CallScore < 0 ? -200 : S.MaxLength[s] - n;
    }

    // Too much strength for what the call shows.
    if (((S.MinLosers != R.MinLosers && L < S.MinLosers) ||
         (S.MaxPoints != R.MaxPoints && S.MaxPoints < pts)) &&
        CallScore >= 0) {
        // The fallback is the call that understates the hand least: the
        // highest maximum shown, the best score among equal maximums, so a
        // hand too strong for every call is not made a preempt far below it.
        const int shownMax = std::min(S.MaxPoints, R.MaxPoints);
        if (shownMax > FallbackMax || (shownMax == FallbackMax && CallScore > FallbackScore)) {
            FallbackScore = CallScore;
            FallbackCall = deal.CandidateCall;
            FallbackMax = shownMax;
        }
        CallScore = -200;
        VetoedForStrength = true;
    }

    if (entryScore < 0 && CallScore < 0 && BestScore > -2) CallScore = -200;

    S.MinPoints = std::max(S.MinPoints, R.MinPoints);
    S.MaxPoints = std::max(S.MinPoints, std::min(S.MaxPoints, R.MaxPoints));
}

} // namespace tw::bidding
