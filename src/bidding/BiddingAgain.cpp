// The later calls of an auction: responder's second call, opener's third, and
// every call after partner has passed, rebid or made a second call. One
// handler is chosen by partner's last meaning; the sequences particular to
// this stage have handlers here, the rest go to the general raters.
#include <algorithm>
#include <cmath>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"
#include "deal/LogicError.h"

namespace tw::bidding {

void Bidder::Bid_Again() {
    switch (PartnerMeaning) {
    case 93: // partner passed
        At("Bid_Again", 93);
        if (OwnLastMeaning == 49) return AfterTakeoutDoublePassed();
        return ConstructiveSuitBid();
    case 94: return RespondersRebid();
    case 95:
    case 105:
    case 107:
    case 118:
    case 119: At("Bid_Again", 95); return ConstructiveSuitBid();
    case 96: return PreferenceOrNewSuit();
    case 97:
    case 98:
    case 100: return SecondRoundBid();
    case 99: return AnswerSplinterRelay();
    case 101: return UpTheLineSuit();
    case 102: return CompetitiveNewSuit();
    case 104: return ShowSuitPair();
    case 108: return NewSuitOrRaise();
    case 109: return RaiseAfterMeaning109();
    case 110: return ResponderAfterReverse();
    case 111: return AdvancerAfterNewSuit();
    case 112:
    case 113: return AfterAdvancerCueBid();
    case 114:
        // Partner's transfer of the second form: with slam values together
        // the call is constructive, else it completes the transfer.
        At("Bid_Again", 114);
        if (PairMinPoints >= 30) return ConstructiveSuitBid();
        return CompleteTransfer();
    case 115: return NTSlamBid();
    case 116:
    case 117: return AfterOpenerNTRebid();
    case 120: return StrongCueBid();
    case 121: return TrumpsAgreedBid();
    default: throw LogicError("Bid_Again");
    }
}

// Responder after opener's reverse or strong new suit: raises of either of
// opener's suits, the own suit again or a new suit, and notrump.
void Bidder::ResponderAfterReverse() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int jump = JumpLevel;
    const int game = GameLevelOfStrain;
    if (IsSuit(C) && (C == PartnerSuit || C == PartnerSecondSuit)) {
        At("ResponderAfterReverse", 1);
        Meaning(68);
        SetMinLen(C, FitTarget);
        Score(Len(C) + 10);
        int minPts = SuitLevelPoints[std::clamp(std::max(game, level), 1, 8)] - PartnerMin;
        if (level > game) minPts += 3;
        if (level < game) {
            if (jump == 1)
                S.MinPoints = InviteNeed + 2;
            else if (C != PartnerLastStrain)
                Points(0, InviteNeed + 1);
            else if (RhoHand().LastMeaning == 29)
                S.MinPoints = SlamTryNeed;
            else
                Points(InviteNeed - (IsBid(Me().RhoLastCall) ? 2 : 0), minPts - 1);
        } else {
            S.MinPoints = minPts;
            if (jump > 1) Score(10);
        }
        if (C == PartnerSuit) CallScore += 40;
        if (IsMajor(C)) CallScore += 70;
        return;
    }
    if ((jump == 1 && PartnerMin > 21) || (IsSuit(C) && jump >= 2)) return;
    if (IsSuit(C)) {
        At("ResponderAfterReverse", 2);
        Meaning(108);
        const bool own = C == S.FirstSuit;
        SetMinLen(C, own ? jump + 5 : 4);
        if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 3);
        if (jump == 0)
            Score(own ? Len(C) : 6);
        else
            Reject();
        if (jump == 1) S.MinPoints = 10;
        return;
    }
    At("ResponderAfterReverse", 3);
    if (deal.CandidateCall == MakeBid(4, 4)) {
        ScoreAceAsk();
        const int A = S.AgreedStrain;
        if (IsSuit(A))
            SetMinLen(A, 8 - PartnerMinLen(A));
        else
            Reject();
    } else if (jump == 0) {
        Meaning(116);
        S.MinPoints = 0;
    } else if (jump == 1) {
        Meaning(116);
        S.MinPoints = deal.GameNeed;
        ShowStoppersWherePartnerHasNone();
    }
}

// After partner's relay over our Bergen splinter: the cheapest steps show
// where the singleton or void is.
void Bidder::AnswerSplinterRelay() {
    const int steps = CallDistance(PartnerLastCall, deal.CandidateCall);
    // The third step names the other major, which exists only when partner's
    // suit is a major.
    const bool shown = steps == 3 ? IsMajor(PartnerSuit) : steps >= 1 && steps <= 2;
    if (deal.RhoPassed && IsBid(PartnerLastCall) && shown) {
        At("AnswerSplinterRelay", 1);
        Meaning(152);
        Alert(121);
        Score(200);
        const int shortSuit = steps == 1 ? 0 : steps == 2 ? 1 : 5 - PartnerSuit;
        SetSuitRange(shortSuit, 0, 1);
        return;
    }
    At("AnswerSplinterRelay", 2);
    FindBid();
}

// After partner's shortness shown over the completed puppet: a raise,
// scored by the honours held in the suit.
void Bidder::RaiseAfterMeaning109() {
    const int C = deal.CandidateStrain;
    if (C == 4) {
        At("RaiseAfterMeaning109", 1);
        NaturalNTBid();
        return;
    }
    if (JumpLevel > 0) return;
    At("RaiseAfterMeaning109", 2);
    Meaning(68);
    SetMinLen(C, FitTarget);
    CheckMinimumSuitBid();
    TSuitData& sd = Me().Suits[CheckedSuit(C)];
    if (sd.Length >= 4)
        Score(sd.HCP() + (IsMajor(C) ? 10 : 0) + 110);
    else
        Score(static_cast<int>(std::nearbyint(sd.HCP() + 10 + 5 * sd.HonourCount())));
}

// The advancer after the overcaller's new suit: to game and beyond by the
// general rater, else a raise, notrump or a suit of our own.
void Bidder::AdvancerAfterNewSuit() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int jump = JumpLevel;
    if (OurSideNamedStrain() && level >= GameLevels[deal.LastStrain]) {
        At("AdvancerAfterNewSuit", 1);
        NewSuitOrRaise();
        if (Choosing && deal.CallToMake == MakeBid(3, 4) && (C == 0 || C == 1) && level < 5)
            Score(0);
        return;
    }
    if (jump > 1) return;
    Points(6 + 3 * jump, 8 + 3 * jump);
    if (IsSuit(C) && C == PartnerSuit) {
        At("AdvancerAfterNewSuit", 3);
        Meaning(68);
        SetMinLen(C, FitTarget);
        Score(50);
        return;
    }
    if (C == 4) {
        At("AdvancerAfterNewSuit", 4);
        Meaning(116);
        // A stopper in partner's previous strain only when it was a suit.
        const int previous = BidStrain(PartnerPreviousCall);
        if (IsBid(PartnerPreviousCall) && IsSuit(previous)) S.Stopper[previous] = 1;
        OpponentSuitsStopped();
        if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 2);
        S.MaxPoints = 40;
        if (jump == 0)
            Score(1);
        else
            Reject();
        return;
    }
    At("AdvancerAfterNewSuit", 5);
    Meaning(108);
    if (level > 3) {
        SetMinPointsForLevel(level);
        if (C > PartnerSuit) S.MinPoints += 2;
    }
    const int shown = MinLen(C);
    if (shown == 2) {
        SetMinLen(C, 2 * jump + 4);
        if (jump == 0 && Len(C) == 4)
            Score(0);
        else if (jump == 1 && level > GameLevelOfStrain)
            Reject();
        else
            Score(Len(C));
    } else if (shown < 3) {
        SetMinLen(C, 4);
        Score(20);
    } else {
        SetMinLen(C, std::min(6, shown + 1));
        Score(10);
    }
    if (deal.OpponentsShowedSuit(C)) {
        Meaning(113);
        S.MinPoints = deal.GameNeed;
        S.MaxPoints = 40;
        Score(Me().Suits[C].HonourCount() >= 2 ? 100 : -100);
    }
    if (jump > 0) Reject();
}

// After the advancer's cue bid: a raise, the own suit again, another suit or
// notrump with the opponents' suits held.
void Bidder::AfterAdvancerCueBid() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    if (JumpLevel > 0) return;
    const int F1 = S.FirstSuit;
    if (IsSuit(C) && C == PartnerSuit) {
        At("AfterAdvancerCueBid", 1);
        Meaning(68);
        SetMinLen(C, 3);
        Score(10);
        if (deal.RhoPassed) S.MinPoints = 6;
    } else if (IsSuit(C) && C == F1) {
        At("AfterAdvancerCueBid", 2);
        Meaning(97);
        SetMinLen(C, 5);
        S.MinPoints = 6;
    } else if (IsSuit(C)) {
        At("AfterAdvancerCueBid", 3);
        Meaning(95);
        SetMinLen(C, 4);
        if (IsSuit(F1)) SetMinLen(F1, 4);
        S.MinPoints = 6;
    } else {
        At("AfterAdvancerCueBid", 4);
        Meaning(116);
        for (int s : {RhoSuit, LhoSuit})
            if (IsSuit(s) && HcpIn(s) < 5) {
                SetMinLen(s, 4);
                Reject();
            }
    }
}

// The cheapest four-card suit up the line: every suit passed over on the way
// is denied four cards.
void Bidder::UpTheLineSuit() {
    const int C = deal.CandidateStrain;
    const int last = deal.LastStrain;
    if (JumpLevel > 0 || C == 4 || !OurSideNamedStrain()) return;
    if (IsSuit(last) && Len(last) >= 3) return;
    // Up the line shows a new four-card suit: a suit already shown is no
    // step up the line, and bidding it again would only climb with a misfit.
    if (MinLen(C) >= 4) return;
    At("UpTheLineSuit", 1);
    Meaning(101);
    // The suits between the last strain and this one in bidding order.
    for (int s = 0; s < 4; ++s) {
        const bool between = last < C ? s > last && s < C : s > last || s < C;
        if (between) SetMaxLen(s, 3);
    }
    if (IsSuit(last)) SetMaxLen(last, 2);
    SetMinLen(C, 4);
    Score(20 - CallDistance(PartnerLastCall, deal.CandidateCall));
}

// After partner passed our takeout double: a long suit of our own, or, when
// they redoubled, the cheapest four-card suit.
void Bidder::AfterTakeoutDoublePassed() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (C == 4) {
        At("AfterTakeoutDoublePassed", 1);
        NaturalNTBid();
        return;
    }
    if (JumpLevel > 0) return;
    At("AfterTakeoutDoublePassed", 2);
    Meaning(108);
    Score(Len(C));
    if (deal.DoubledState == 2) {
        SetMinLen(C, 4);
        if (Len(C) <= 4) CallScore -= deal.CandidateCall;
    } else {
        SetMinLen(C, 6 + std::max(0, level - 3));
        S.MinPoints = 17 + (level > 2 ? 3 * level - 6 : 0);
        S.MaxLosers = 8.4 - level;
    }
    if (deal.OpponentsShowedSuit(C)) Reject();
}

// After partner's pass or advance of our CRASH overcall: the suit that goes
// with the one partner chose, by the pairs our overcall showed.
void Bidder::ShowSuitPair() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int jump = JumpLevel;
    if (C == 4) return;
    At("ShowSuitPair", 1);
    Meaning(C == PartnerLastStrain ? 68 : 108);
    // Each suit's partner in the pairs of the bidder's last call.
    static constexpr int AfterDiamond[4] = {3, 2, 1, 0};
    static constexpr int AfterHeart[4] = {1, 0, 3, 2};
    static constexpr int Otherwise[4] = {2, 3, 0, 1};
    const int paired = OwnLastCall == MakeBid(1, 1)   ? AfterDiamond[C]
                       : OwnLastCall == MakeBid(1, 2) ? AfterHeart[C]
                                                      : Otherwise[C];
    if (C == PartnerSuit && jump == 0 && deal.RhoPassed)
        S.MinPoints = 15;
    else if (jump == 1 && level < 4)
        S.MinPoints = 18;
    else if (jump > 1 || level >= 4)
        SetMinPointsForLevel(level);
    Score(20 - deal.CandidateCall);
    if (C != PartnerSuit && IsBid(Me().RhoLastCall)) S.MinPoints = PointsNeededForLevel(level) - 5;
    if (paired == PartnerLastStrain) {
        SetMinLen(C, 6);
        S.MinPoints = std::max(S.MinPoints, 15);
    } else {
        SetMinLen(C, 5);
    }
    SetMinLen(paired, 5);
    for (int s = 0; s < 4; ++s) {
        if (MinLen(s) == 0)
            SetMaxLen(s, 3);
        else if (Len(s) == 4)
            S.OverstatedSuit = static_cast<std::uint8_t>(s);
    }
}

} // namespace tw::bidding
