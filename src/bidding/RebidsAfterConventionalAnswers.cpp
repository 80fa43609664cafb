// Opener's second call after a special answer by partner: the responsive
// double, the Western cue, the Drury answers, the escape redouble, partner's
// advance of our overcall or two-suited call, the Lebensohl 2NT relay, the
// game-forcing 2NT raise, and partner's meaning 79.
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

using namespace contracts;

// A call below 3 names no strain and takes the notrump path, so it ends as Clubs just as a notrump
// bid does. The result can therefore index a four-suit array.
int Bidder::StrainOfCallOrClubs(int call) {
    const int strain = call >= 3 ? BidStrain(call) : NoTrump;
    return IsSuit(strain) ? strain : Clubs;
}

// The length shown depends on the first suit already shown: with none, four cards for a major and
// five for a minor; six to repeat it; three for another suit. Jumps and notrump leave before any
// meaning or score is set.
void Bidder::RebidAfterResponsiveDouble() {
    const int C = deal.CandidateStrain;
    const int own = Me().Shown.FirstSuit;
    At("RebidAfterResponsiveDouble", 1);
    if (JumpLevel > 0 || C == NoTrump) return;
    if (!IsSuit(own)) {
        Meaning(108);
        SetMinLen(C, IsMajor(C) ? 4 : 5);
    } else if (C == own) {
        Meaning(97);
        SetMinLen(C, 6);
    } else {
        Meaning(68);
        SetMinLen(C, 3);
    }
    // Adding both hands' lengths favours the best fit: three cards opposite a promised four score
    // 82.
    Score(PartnerMinLen(C) + Len(C) + 75);
}

void Bidder::RebidAfterWesternCue() {
    const int level = deal.CandidateLevel;
    if (deal.CandidateStrain == NoTrump && level < 4) {
        // The stopper partner asked for.
        At("RebidAfterWesternCue", 1);
        Meaning(116);
        Alert(25);
        ShownBlock.FocusSuit = NoTrump;
        PartnerShown.FocusSuit = NoTrump;
        SetPointRangeForLevel(level);
        // Partner's last call may name no suit, so the index goes through StrainOfCallOrClubs to
        // stay within the four suits.
        ShownBlock.Stopper[StrainOfCallOrClubs(PartnerLastCall)] = 1;
        Score(100);
        return;
    }
    RebidAfterTwoOverOne();
    At("RebidAfterWesternCue", 2);
    const int own = Me().Shown.FirstSuit;
    if (IsSuit(own)) SetMinLen(own, std::max(MinLen(own), 3));
    // A bid without a jump, made when passing is bad, shows PassShownPoints as its minimum,
    // whatever the general rebid asked for.
    if (PassIsBad && JumpLevel == 0) ShownBlock.MinPoints = PassShownPoints;
}

void Bidder::RebidAfterDrury() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    if (OwnLastMeaning != 23) {
        if ((call == TwoDiamonds && PartnerMeaning == 23) ||
            (deal.CandidateStrain == S.AgreedStrain && level == 2 && PartnerMeaning == 25)) {
            // The sign-off: a minimum opening.
            At("RebidAfterDrury", 1);
            Meaning(89);
            S.MaxPoints = 13;
            S.MinLosers = 6.4;
            Score(200);
            Alert(30);
            return;
        }
        FindBid();
        At("RebidAfterDrury", 2);
        if (level == 2) {
            Alert(111);
            S.MaxPoints = 13;
            Meaning(89);
        } else {
            Alert(31);
            // 4NT is a four-level call, so its test has to precede level == 4; otherwise it would
            // get a maximum of 20 instead of a minimum of 21.
            if (level == 3)
                S.MinPoints = 15;
            else if (call == FourNotrump)
                S.MinPoints = 21;
            else if (level == 4)
                S.MaxPoints = 20;
        }
        return;
    }
    At("RebidAfterDrury", 3);
    if (JumpLevel == 0 && deal.CandidateStrain == S.AgreedStrain) Meaning(89);
}

// Three outcomes separate the hands: 2D shows at most four cards in the own last suit and at most
// 13 points, two of that suit shows five cards with the same maximum, and any other call shows
// five cards and at least 14 points.
void Bidder::RebidAfterDruryFit() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int own = OwnLastStrain;
    At("RebidAfterDruryFit", 1);
    Alert(30);
    if (!IsSuit(own)) return;
    if (call == TwoDiamonds) {
        Meaning(68);
        S.AgreedStrain = static_cast<std::uint8_t>(own);
        S.MaxPoints = 13;
        SetMaxLen(own, 4);
    } else if (deal.CandidateStrain == own && level == 2) {
        Meaning(89);
        S.MaxPoints = 13;
        SetMinLen(own, 5);
    } else {
        FindBid();
        At("RebidAfterDruryFit", 3);
        Alert(31);
        SetMinLen(own, 5);
        S.MinPoints = std::max(S.MinPoints, 14);
        if (call == FourNotrump)
            S.MinPoints = 21;
        else if (level == 4)
            S.MaxPoints = 20;
    }
}

void Bidder::RebidAfterEscapeRedouble() {
    const int C = deal.CandidateStrain;
    At("RebidAfterEscapeRedouble", 1);
    if (JumpLevel > 0 || !deal.RhoPassed || C == NoTrump) return;
    if (On("XX2C")) {
        // Partner's redouble asks for clubs.
        Meaning(18);
        Score(C == Clubs ? 200 : -200);
        return;
    }
    Meaning(108);
    // Ten per card outweighs the rank term, which only breaks ties in favour of the cheaper suit:
    // four clubs score 40, four spades 37. Repeating the last suit costs as much as three cards,
    // so five diamonds bid again score 19.
    Score(Len(C) * 10 - C - (C == OwnLastStrain ? 30 : 0));
    SetMinLen(C, 3);
}

void Bidder::RebidAfterTwoSuitedAdvance() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    At("RebidAfterTwoSuitedAdvance", 1);
    if (C == NoTrump) return;
    Meaning(68);
    SetMinLen(C, 5);
    Score(PartnerMinLen(C) > 2 ? Len(C) + 70 - level : Len(C) - level);
    if (JumpLevel > 0 || deal.LastContract != PartnerLastCall) {
        // Each level higher allows one loser less: at the three level a major shows at most 6
        // losers and a minor at most 5.
        S.MaxLosers = (IsMajor(C) ? 9.0 : 8.0) - level;
        S.PointsAndLosers = true;
    }
}

// The candidate is sorted by strain in a fixed order: notrump, a suit the opponents showed,
// partner's suit, then a new suit. A suit shown by both sides is thus treated as a cue bid.
void Bidder::RebidAfterAdvance() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    if (J > 0 && OwnLastMeaning == 47) {
        At("RebidAfterAdvance", 1);
        return;
    }
    if (C == NoTrump) {
        if (level > 3) {
            At("RebidAfterAdvance", 2);
            TrumpsAgreedBid();
            return;
        }
        At("RebidAfterAdvance", 2);
        Meaning(116);
        SetBalancedRanges();
        SetMinPointsForLevel(level);
        if (!IsSuit(PartnerSuit)) {
            Score(1);
        } else {
            SetSuitRange(PartnerSuit, 2, 3);
            Score(0);
        }
        if (OwnLastMeaning == 51) {
            if (J >= 2)
                Score(-1);
            else if (J == 1)
                S.MinPoints = std::max(S.MinPoints, 19);
            else if (S.MinPoints < 16)
                Points(16, 18);
        } else {
            // The windows continue from the top of the convention's range: with a top of 15 the
            // cheapest notrump shows 16 to 18, and a single jump runs from 19 to one point below
            // GameNeed.
            const int high = ConventionHigh("o2N");
            if (J == 0)
                Points(high + 1, high + 3);
            else if (J == 1)
                Points(high + 4, deal.GameNeed - 1);
        }
        OpponentSuitsStopped();
        return;
    }
    if (deal.OpponentsShowedSuit(C)) {
        At("RebidAfterAdvance", 3);
        CueBidTheirSuit();
        return;
    }
    if (C == PartnerSuit) {
        At("RebidAfterAdvance", 4);
        Meaning(68);
        SetMinLen(C, level > 3 ? 4 : std::min(4, FitTarget));
        Score(Len(C) + 15);
        CheckMinimumSuitBid();
        // The first matching case decides, so a six-level or five-major raise never reaches the
        // point rules below, and a hand that has already shown 15 or more gets a minimum of 19
        // whether or not it jumps.
        if (level >= 6) {
            SetMinPointsForLevel(level);
            Score(CheckSlamControls() ? 10 : -10);
        } else if (level == 5 && IsMajor(C)) {
            S.MinPoints = SlamTryNeed;
            if (me.TotalPoints() < 32 - PartnerMax) Score(1);
        } else if (me.Shown.MinPoints > 14) {
            S.MinPoints = 19;
        } else if (J == 0 && level <= 4) {
            SetMinPointsForLevel(level);
            // With no points promised by partner the level's requirement drops by 3, but not below
            // 15: 20 becomes 17 and 16 becomes 15.
            if (PartnerMin != 0)
                S.MinPoints = std::max(S.MinPoints, 15);
            else
                S.MinPoints = std::max(15, S.MinPoints - 3);
        } else if (level == GameLevelOfStrain) {
            Points(deal.GameNeed - 1, SlamTryNeed);
        } else if (level > GameLevelOfStrain) {
            // Nothing more is shown above game.
        } else if (J == 1) {
            S.MinPoints = 18;
            S.MaxLosers = 4.0;
        } else {
            Points(InviteNeed, deal.GameNeed - 1);
        }
        return;
    }
    At("RebidAfterAdvance", 5);
    Meaning(111);
    // Opposite a weak partner a double in force lowers the length: DoubledState 1 asks for four
    // cards instead of five. Opposite a stronger one a jump to the three level needs six.
    if (PartnerMin < 9)
        SetMinLen(C, 5 - deal.DoubledState);
    else
        SetMinLen(C, J == 0 ? 5 : level + 3);
    // Opposite a partner who may hold under 9 points the call needs 18, and each jump adds 3, so
    // one jump needs 21. A strong balancing double starts from 16 instead, whatever partner has
    // shown.
    int minPts = StrongBalancingDouble ? 16 : PartnerMin < 9 ? 18 : 15;
    S.MinPoints = minPts + 3 * J;
    // Over partner's jump to game a new suit a level higher is a slam try:
    // it needs the values for one opposite the least the jump shows, else
    // the doubler passes the game.
    if (PartnerJumpedToGame() && level > BidLevel(PartnerLastCall))
        S.MinPoints = std::max(S.MinPoints, SlamTryNeed);
    S.MaxLosers = VulMargin(deal.RelativeVul[deal.CurrentSide]) + 4.5 - level;
    Score(J == 0 ? Len(C) + 10 : -100);
    if (level >= 6 && !CheckSlamControls()) Score(std::min(0, S.MinPoints));
}

void Bidder::RebidAfterJacoby2NT() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    auto atLeastTwoEverywhere = [&] {
        for (int s = 0; s < 4; ++s)
            S.MinLength[s] = 2;
    };
    At("RebidAfterJacoby2NT", 1);
    if (call == ThreeNotrump) {
        Meaning(151);
        Points(16, 17);
        atLeastTwoEverywhere();
        return;
    }
    if (call == FourNotrump) {
        ScoreAceAsk();
        return;
    }
    // Leaving here at five clubs and above keeps only levels three and four, so 4 - level below
    // gives one card or none and never a negative length.
    if (call >= MakeBid(5, Clubs) || !IsSuit(C)) return;
    if (C == Me().Shown.FirstSuit) {
        Meaning(68);
        if (level == 4)
            S.MaxPoints = 15;
        else
            S.MinPoints = 18;
        atLeastTwoEverywhere();
        return;
    }
    Meaning(151);
    if (On("BERG") && On("1M2N")) {
        SetSuitRange(C, 4 - level, 4 - level);
        S.Control[C] = level - 2;
    } else {
        // The short suit: a singleton or void at the three level, a second
        // five-card suit at the four level.
        Meaning(68);
        if (level == 3)
            SetSuitRange(C, 0, 1);
        else
            SetSuitRange(C, 5, 6);
    }
    Score(100);
}

void Bidder::RebidAfterMeaning79() {
    const int call = deal.CandidateCall;
    const int C = deal.CandidateStrain;
    At("RebidAfterMeaning79", 1);
    // Only suits through three spades are natural here; a notrump names no
    // suit whose length the call could show.
    if (call > ThreeSpades || !IsSuit(C)) return;
    Meaning(108);
    if (C == Me().Shown.FirstSuit) {
        SetMinLen(C, 6);
        Score(35);
        return;
    }
    SetMinLen(C, 3);
    for (int s = 0; s <= C; ++s)
        SetMaxLen(s, 3);
    SetMaxLen(C, 4);
    Score(Len(C) == 3 ? call - 12 : 40);
}

void Bidder::AnswerLebensohlRelay() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    const int theirs = OpponentSuit();
    // When RHO has acted and no double stands, the candidate gets the ordinary suit rating and
    // none of the relay answers below.
    if (!deal.RhoPassed && deal.DoubledState == 0) {
        At("AnswerLebensohlRelay", 1);
        NewSuitOrRaise();
        return;
    }
    if (C == theirs) {
        At("AnswerLebensohlRelay", 1);
        CueBidTheirSuit();
        return;
    }
    if (C == NoTrump) {
        At("AnswerLebensohlRelay", 2);
        Meaning(116);
        if (IsSuit(theirs)) S.Stopper[theirs] = 1;
        if (!deal.RhoPassed || level > 3)
            Reject();
        else if (IsSuit(theirs) && Me().Suits[theirs].QuickTricks() < 1.3)
            Score(1);
        return;
    }
    if (call == ThreeClubs) {
        // The forced answer to the relay.
        At("AnswerLebensohlRelay", 3);
        Meaning(14);
        Score(200);
        Alert(8);
        // A previous 1NT has already limited the hand, so only other last calls get this maximum.
        if (OwnLastCall != OneNotrump) S.MaxPoints = 16;
        return;
    }
    if (IsMajor(C)) {
        At("AnswerLebensohlRelay", 4);
        Meaning(108);
        SetMinLen(C, J + 4);
        S.MinPoints = 16 + 3 * J;
        Score(Len(C));
        // With three or more cards promised by partner, or when partner's last bid was in the
        // opponents' suit, the major gains 50 and loses its point requirement. The addition has to
        // follow Score, which supplies the base value.
        if (PartnerMinLen(C) > 2 || theirs == PartnerLastStrain) {
            CallScore += 50;
            S.MinPoints = 0;
        }
        if (level >= 5) Reject();
        return;
    }
    At("AnswerLebensohlRelay", 5);
    if (level == 4) {
        Meaning(108);
        SetMinLen(C, 4);
        Score(Len(C));
    }
}

} // namespace tw::bidding
