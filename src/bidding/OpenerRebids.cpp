// Opener's second call after partner has answered him: the case table on
// partner's answer, and the natural rebids (notrump, a raise of responder,
// the own suit again, a new suit below or above the first, the splinter).
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"
#include "deal/LogicError.h"

namespace tw::bidding {

using namespace contracts;

// Fills in what a candidate second call by this hand would show, and how well it scores, once
// partner has answered. The dispatch runs on the code of partner's answer; an answer without a
// case throws LogicError, so a new response code needs an entry here. The natural rebids go
// through RebidByStrain, which sets a default minimum, hands over to one handler chosen by strain,
// suit order and jump, and then adjusts the result for higher levels. The handlers communicate
// through ShownBlock and CallScore, so later settings refine or replace earlier ones and the order
// of steps matters.
void Bidder::ReBid() {
    switch (PartnerMeaning) {
    case 2:
    case 33:
    case 76:
    case 78:
    case 106: return RebidByStrain();
    case 3: return RebidAfterResponsiveDouble();
    case 4: return RebidAfterWesternCue();
    case 23:
    case 25: return RebidAfterDrury();
    case 24: return RebidAfterDruryFit();
    case 36: return RebidAfterEscapeRedouble();
    case 68:
    case 69:
    case 70:
    case 71:
    case 72:
    case 73:
    case 86:
    case 89: At("FindBid", 0); return FindBid();
    case 74: return OpenerAfterBergenSplinter();
    case 75: return RebidAfterTwoSuitedAdvance();
    case 77: return RebidAfterTwoOverOne();
    case 79: return RebidAfterMeaning79();
    case 80: return RebidAfterGameTry();
    case 81:
    case 82: At("NewSuitOrRaise", 0); return NewSuitOrRaise();
    case 83: return OpenerAfterSplinter();
    case 84: return OpenerAfterTransferNotrump();
    case 85: return RebidAfterJacoby2NT();
    case 87: return RebidAfterFourthSuit();
    case 88: return OpenerAfterSwiss();
    case 90: return AnswerLebensohlRelay();
    case 91: return RebidAfterStrongGameTry();
    case 92: return RebidAfterAdvance();
    default: throw LogicError("ReBid");
    }
}

// Shared test for three handlers. A call by the right-hand opponent makes it false, so the special
// lengths tied to answer 78 (six cards to rebid the own suit, three for a cheap minor) lapse in
// competition.
bool Bidder::UncontestedForcingNTResponse() {
    return deal.RhoPassed && PartnerMeaning == 78;
}

// Also reached when partner was the opener, which is why several branches here and in the handlers
// compare OpenerSeat. The default floor comes first so that a handler can raise or lower it.
void Bidder::RebidByStrain() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int call = deal.CandidateCall;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    const int own = me.Shown.FirstSuit;
    At("RebidByStrain", 1);
    if (deal.DoubledState == 0) S.MinPoints = 12;
    if (level > 4 && J >= 2) {
        At("RebidByStrain", 2);
        return;
    }
    // Without a short suit, going past partner's one notrump needs invitational values. With
    // hearts as the own suit, two clubs keeps the ordinary floor because it ranks below both
    // hearts and two spades, while two spades takes InviteNeed.
    if (me.NoShortSuit && !UncontestedForcingNTResponse() && PartnerLastCall == OneNotrump &&
        (call >= TwoSpades || own < C))
        S.MinPoints = InviteNeed;

    if (C == NoTrump) {
        NTRebid();
    } else if (C == PartnerSuit || PartnerMinLen(C) >= 4) {
        RaiseResponder();
    } else if (C == own) {
        // Two unusual jumps qualify as splinters. With diamonds as the own suit, three spades over
        // one heart skips two levels and ranks above diamonds; four clubs over one spade skips two
        // levels and ranks below. The test precedes the new-suit branches, which would otherwise
        // take both calls.
        RebidOwnSuit();
    } else if (deal.RhoPassed && C != deal.LastStrain && IsMajor(S.AgreedStrain) && J >= 2 &&
               On("MRSp") && PartnerMeaning != 2 &&
               ((level == 3 && own < C) || (level == 4 && C < own))) {
        SplinterRebid();
    } else if (!IsSuit(own) || own < C) {
        HigherNewSuitRebid();
    } else {
        LowerNewSuitRebid();
    }

    if (level > 2) {
        // This replaces what the new-suit handler has just set, and the early return also bypasses
        // the rejection test at the end.
        if (SystemIsKaplan() && OwnLastStrain == Diamonds && call == ThreeClubs && deal.RhoPassed &&
            IsSuit(PartnerLastStrain)) {
            // Both minors, five and five, minimum.
            At("RebidByStrain", 5);
            Meaning(95);
            Alert(49);
            S.MaxPoints = 14;
            SetMinLen(Clubs, 5);
            SetMinLen(Diamonds, 5);
            Score(100);
            return;
        }
        // In competition a six-card suit makes up for two points, so the floor drops from 12 to 10
        // if the handler left it at the default.
        if (J == 0 && IsSuit(C) && MinLen(C) > 5 &&
            (!deal.RhoPassed || (deal.DoubledState == 1 && C != deal.LastStrain)))
            S.MinPoints -= 2;
        if (IsSuit(C) && MinLen(C) > 2 && deal.RhoPassed && FitTarget > 4 &&
            deal.OpenerSeat == deal.PartnerSeat)
            SetMinLen(C, 6);
    }
    // Code 95 is a new suit set by the handlers above. Facing a notrump answer, a hand with no
    // short suit, or one with four spades beside hearts, does not introduce it. The test reads
    // CallMeaning, so it has to follow the handlers.
    if (deal.CallMeaning == 95 && PartnerSuit == NoTrump &&
        (me.NoShortSuit || (own == Hearts && Len(Spades) == 4)))
        Reject();
}

// The lengths and stoppers are common to all levels; the point range then depends on level, on the
// card's one notrump range and on who opened.
void Bidder::NTRebid() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    const int own = me.Shown.FirstSuit;
    At("NTRebid", 1);
    SetAllSuitsRange(4);
    if (IsSuit(own)) SetMaxLen(own, 6);
    Score(level * 16);
    // A stopper is promised where partner has shown none, either because the opponents bid the
    // suit or because a jump beyond the one level suggests playing there whatever is led.
    for (int s = 0; s < 4; ++s)
        if (PartnerShown.Stopper[s] < 1 && (deal.OpponentsShowedSuit(s) || (J > 0 && level > 1)))
            S.Stopper[s] = 1;
    // Two or three cards in partner's major deny four-card support, which would have raised. The
    // Kaplan sequence after a heart opening narrows this to exactly two.
    if (IsMajor(PartnerSuit)) {
        if (SystemIsKaplan() && own == Hearts)
            SetSuitRange(PartnerSuit, 2, 2);
        else
            SetSuitRange(PartnerSuit, 2, 3);
        if (PartnerSuit == Hearts && !deal.OpponentsShowedSuit(Spades)) SetSuitRange(Spades, 2, 3);
    }
    const std::string tag = NoTrumpRangeTag();
    const int ntHigh = ConventionHigh(tag), ntLow = ConventionLow(tag);
    if (level == 1) {
        At("NTRebid", 4);
        Meaning(116);
        if (PartnerSuit != Diamonds || SystemIsStandard()) {
            CallScore -= 1;
        } else {
            CallScore += 4;
            Alert(71);
        }
        if (WeakNoTrump()) {
            CallScore += 30;
            if (own == Clubs || own == Diamonds) {
                // A balanced hand too strong for a weak notrump opens a minor and shows itself
                // now: a 12 to 14 notrump makes this rebid 15 to 17.
                Points(ntHigh + 1, ntHigh + 3);
            } else {
                S.MaxPoints = 14;
                SetSuitRange(Spades, 1, 3);
            }
        } else if (own == Hearts) {
            S.MaxPoints = 15;
        } else {
            // With a strong notrump, the rebid covers the hands just below it: a range starting at
            // 15 gives a maximum of 14.
            S.MaxPoints = ntLow - 1;
        }
    } else if (level == 2) {
        At("NTRebid", 5);
        Meaning(116);
        if (deal.OpenerSeat == deal.CurrentSeat) {
            if (WeakNoTrump())
                Points(ntHigh + 4, ConventionLow("2N") - 1);
            else if (OwnLastStrain == Clubs || OwnLastStrain == Diamonds)
                Points(ntHigh + 1, ConventionLow("2N") - 1);
            else
                Points(16, 19);
        } else if (deal.RhoPassed && PartnerMax < 20) {
            // When this hand did not open, it needs enough to reach 26 facing partner's maximum: a
            // maximum of 15 asks for 11.
            S.MinPoints = 26 - PartnerMax;
        }
        // A hand one point over the top is let in by stretching the range, so 20 points still fits
        // a range ending at 19.
        if (me.TotalPoints() == S.MaxPoints + 1) S.MaxPoints += 1;
    } else if (level == 3) {
        At("NTRebid", 6);
        Meaning(89);
        S.MaxLosers = 3.5;
        Points(26 - PartnerMin, SlamTryNeed);
        ShowStoppersWherePartnerHasNone();
        const int longest = me.LongestSuit();
        // Short of the points, the hand may still bid game on a six-card or longer minor, relying
        // on its tricks; a long major or a shorter suit is refused.
        if (me.TotalPoints() < S.MinPoints && (IsMajor(longest) || me.LongestLength() < 6))
            Reject();
    } else {
        At("NTRebid", 7);
    }
}

// Strength comes from the size of the jump and trump length from FitTarget; the later blocks then
// relax the length to three or demand four in competitive auctions.
void Bidder::RaiseResponder() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    At("RaiseResponder", 1);
    Meaning(68);
    if (J == 0 && level == 3) {
        S.MinPoints = 14;
    } else {
        switch (J) {
        case 0: S.MaxPoints = 15; break;
        case 1: Points(16, 18); break;
        case 2: Points(19, 21); break;
        case 3: S.MinPoints = 22; break;
        default: Undefined(); return;
        }
        // High raises replace the jump's floor with the one for the level. Bidding on without a
        // jump takes off three points, and a partner whose range spans more than three points
        // takes off two more, since he may well hold extras.
        if ((J == 0 && level > 3) || level > 4) {
            SetMinPointsForLevel(level);
            if (J == 0) S.MinPoints -= 3;
            if (PartnerMax - PartnerMin > 3) S.MinPoints -= 2;
        }
    }
    At("RaiseResponder", 2);
    SetMinLen(C, FitTarget);
    if (!deal.RhoPassed && !On("SupX")) CheckMinimumSuitBid();
    if (PartnerMeaning == 2 && deal.RhoPassed && J == 0) S.MinPoints = 0;
    // Major raises stand far above minor ones: four spades score 66, four diamonds 16.
    Score(Len(C) + 12 + (IsMajor(C) ? 50 : 0));
    // After an overcall, a low raise on three cards is capped at 2, so that almost any other
    // description of the hand is preferred.
    if ((LhoLastCall > OneClub || me.RhoLastCall > OneClub) && J == 0 && level <= 2 && Len(C) == 3)
        Score(std::min(2, CallScore));
    if (IsMajor(C) && J == 0) {
        if (deal.OpenerSeat == deal.CurrentSeat && On("SupX") && !deal.RhoPassed &&
            PartnerLastCall >= OneClub && PartnerLastCall <= MakeBid(1, Spades) && level == 2) {
            // With three trumps opener doubles; the raise promises four.
            At("RaiseResponder", 4);
            Alert(64);
            Score(100);
            SetMinLen(C, 4);
        } else if (PartnerShown.MaxLength[C] > 4 &&
                   (!deal.RhoPassed ||
                    (SystemIsKaplan() && C == Spades && OwnLastStrain == Hearts))) {
            At("RaiseResponder", 4);
            if (level < 3) SetMinLen(C, 3);
            if (me.TotalPoints() == S.MinPoints && deal.RhoPassed)
                Reject();
            else if (Len(C) == 3)
                Score(2);
        }
    }
    if (MinLen(C) < Len(C) || Len(C) == 4) CallScore += 25;
}

// The promised length depends on the auction, then the strength on the jump. All the code after
// the contested return assumes that the right-hand opponent passed.
void Bidder::RebidOwnSuit() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    const bool opener = deal.OpenerSeat == deal.CurrentSeat;
    At("RebidOwnSuit", 1);
    Meaning(97);
    // MajorSuitOpening flags a four-card major opened as five. Rebidding it would repeat a length
    // the hand does not have.
    if (S.OverstatedSuit == C && Len(C) < me.Shown.MinLength[C]) {
        Reject();
    } else {
        Score(J == 0 || HcpIn(C) > 4 ? Len(C) + 4 : Len(C));
        if (Len(C) > 5) CallScore += 2;
    }
    At("RebidOwnSuit", 2);
    if (UncontestedForcingNTResponse()) {
        SetMinLen(C, 6);
    } else if (!deal.RhoPassed) {
        SetMinLen(C, std::max(5, MinLen(C) + 1));
    } else if (PartnerMeaning == 2) {
        Score(4);
        SetMinLen(C, 4);
    } else {
        // Each level of jump promises one more card: five for a simple rebid, six for a single
        // jump.
        SetMinLen(C, J + 5);
    }
    if (opener && J == 0 && !deal.RhoPassed)
        S.MinPoints = 14;
    else if (J > 0 || !deal.RhoPassed)
        SetMinPointsForLevel(level);
    if (level == 2) S.MaxPoints = 17;
    if (C <= Diamonds && Len(C) < 6 && HcpIn(C) < 5) CallScore -= 1;
    if (!deal.RhoPassed && deal.LastStrain == NoTrump && J > 0) SetMinLen(C, 6);
    if (!deal.RhoPassed) return;
    if (J == 0 && opener && deal.CallCount != 6) {
        At("RebidOwnSuit", 5);
        if (deal.CandidateCall == TwoSpades) SetMinLen(C, 6);
        if (UncontestedForcingNTResponse() || Len(C) > 5) S.MinPoints = 0;
        if (level == 2) {
            S.MaxPoints = 15;
            if (Len(C) < 5) Reject();
            // With the maximum just set to 15, this floor leaves a single value: a hand without a
            // short suit takes out one notrump facing a limited partner on exactly 15.
            if (PartnerMax < InviteNeed && me.NoShortSuit && deal.LastContract == OneNotrump &&
                PartnerLastCall == OneNotrump)
                S.MinPoints = 15;
            // The loser limits divide the hands: at least 5.1 for the simple rebid at the two
            // level, at most 5.0 for the jump below.
            S.MinLosers = 5.1;
        }
    }
    if (J > 0) {
        At("RebidOwnSuit", 6);
        S.MaxLosers = 5.0;
        SetMinLen(C, 6);
        if (J > 1 && level != GameLevelOfStrain) Reject();
    }
}

// Handles a suit ranking below the first one, or the first suit itself when no earlier branch took
// it. Strength is set from level and jump, then the special auctions adjust length, and the limits
// on the two earlier suits come last.
void Bidder::LowerNewSuitRebid() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int call = deal.CandidateCall;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    const int own = me.Shown.FirstSuit;
    At("LowerNewSuitRebid", 1);
    if (J == 0 && level < 3) {
        if (SystemIsKaplan() && call == TwoClubs && OwnLastMeaning == 38 && PartnerMin >= 5)
            S.MinPoints = 15;
        else
            S.MaxPoints = deal.GameNeed + 2 * level - 8;
    }
    if (J == 0) {
        Meaning(95);
    } else if (J == 1) {
        Meaning(82);
        S.MinPoints = level < 4 ? 17 : 20;
    } else {
        return;
    }
    At("LowerNewSuitRebid", 3);
    // A three-card suit scores by rank, 12 for clubs and 11 for diamonds, so the cheaper one wins;
    // four cards score at least 16.
    if (Len(C) < 4)
        Score(14 - C - 2);
    else
        Score(Len(C) + 2 * J + 12);
    if (IsMajor(C) && Len(C) > 3)
        CallScore += 20;
    else if (me.NoShortSuit && C <= Diamonds)
        CallScore -= 2;

    // Facing the forcing notrump, a hand without a six-card suit may have to bid a three-card
    // minor, so the promise drops to three and the call is alerted.
    if (call <= TwoDiamonds && UncontestedForcingNTResponse() &&
        ((deal.DeclarerSeat + deal.PartnerSeat) & 1) == 0) {
        At("LowerNewSuitRebid", 4);
        SetMinLen(C, 3);
        Alert(126);
        if (IsSuit(own)) SetMinLen(own, own < C ? 4 : 3);
    } else if (level == 2 && PartnerLastCall == MakeBid(1, Spades) && OwnLastCall == OneHeart &&
               C <= Diamonds && SystemIsKaplan()) {
        At("LowerNewSuitRebid", 4);
        SetMinLen(C, 3);
        S.MinPoints = std::max(S.MinPoints, 11);
        if (Len(C) < 4 && me.TotalPoints() < 15) Score(1);
        S.MaxPoints = 40;
    } else if (call == ThreeClubs && SystemIsKaplan() && IsMajor(PartnerLastStrain)) {
        At("LowerNewSuitRebid", 4);
        SetMinLen(Clubs, 5);
        SetMinLen(Diamonds, 5);
        Points(0, 14);
        Alert(49);
    } else {
        // Bidding a suit again promises one card more than already shown, and at least four.
        SetMinLen(C, std::max(4, me.Shown.MinLength[C] + 1));
    }
    if (IsMajor(C) && PartnerLastCall == OneNotrump) SetMinLen(C, std::max(MinLen(C), 4));
    if (IsSuit(own)) {
        // The test comes before the minimum for the own suit is rewritten, since it compares the
        // real length with that minimum.
        if (S.OverstatedSuit == own && Len(own) < MinLen(own)) Score(std::min(CallScore, -1));
        SetMinLen(own, OwnLastMeaning == 45 ? 5 : J + 4);
    }
    // Leaves no room for an eight-card fit: if partner has shown four cards, this hand has at most
    // three.
    if (IsMajor(PartnerSuit)) SetMaxLen(PartnerSuit, 7 - PartnerMinLen(PartnerSuit));
}

void Bidder::HigherNewSuitRebid() {
    TShownRanges& S = ShownBlock;
    THands& me = Me();
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int J = JumpLevel;
    const int own = me.Shown.FirstSuit;
    if (level == 1) {
        At("HigherNewSuitRebid", 1);
        Meaning(94);
        // Unbalanced hands show the cheaper of two four-card suits, hearts scoring 27 and spades
        // 26. A balanced hand gets just 16 for four cards, against 45 for the one notrump rebid
        // when a weak notrump is played and partner has not bid diamonds.
        if (!me.NoShortSuit || PartnerSuit == Hearts)
            Score(Len(C) - C + 25);
        else if (PartnerMeaning == 2)
            Score(30);
        else
            Score(Len(C) + 12);
        SetMinLen(C, 4);
        if (PartnerSuit == Diamonds && On("Freq")) SetMinLen(Clubs, C == Hearts ? 4 : 5);
        if (!SystemIsTwoOverOneOrKaplan()) S.MaxPoints = 17;
        return;
    }
    if (level > GameLevels[C]) {
        At("HigherNewSuitRebid", 2);
        return;
    }
    // A bid in the opponents' suit shows a control and game values, not length. It scores 20 once
    // a suit is agreed and 1 otherwise; a jump there is refused.
    if (deal.OpponentsShowedSuit(C)) {
        At("HigherNewSuitRebid", 3);
        if (J > 0) {
            Reject();
            return;
        }
        S.Control[C] = 1;
        S.MinPoints = std::max(S.MinPoints, deal.GameNeed);
        Meaning(94);
        Score(S.AgreedStrain == NoSuit ? 1 : 20);
        return;
    }
    At("HigherNewSuitRebid", 4);
    // Four-card suits go up the line, diamonds 27, hearts 26 and spades 25, while a fifth card
    // lifts the score to 35.
    Score(Len(C) == 4 ? 28 - C : Len(C) + 30);
    SetMinLen(C, 4);
    if (BestScore < -1) CheckMinimumSuitBid();
    if (PartnerMeaning == 2) {
        At("HigherNewSuitRebid", 5);
        Meaning(95);
        if (level == 4) S.MinPoints = 20;
        if (J == 1 && level == 2) {
            Points(18, 19);
        } else if (J > 0) {
            SetMinLen(C, FitTarget);
            SetMinPointsForLevel(level);
        }
        return;
    }
    if (deal.OpenerSeat == deal.PartnerSeat) {
        At("HigherNewSuitRebid", 6);
        Meaning(89);
        if (J > 0) SetMinPointsForLevel(level);
        return;
    }
    At("HigherNewSuitRebid", 7);
    if (PartnerMeaning == 91) {
        Meaning(95);
    } else {
        // A reverse: forcing, with the values to play at the three level.
        Meaning(110);
        // Partner's minimum sets the need: facing 6 points the reverse takes 17.
        S.MinPoints = 23 - PartnerMin;
        S.MaxLosers = 5.5;
        S.PointsAndLosers = true;
    }
    if (IsSuit(own)) SetMinLen(own, 4);
    if (J > 0) Reject();
    // With just four cards in each long suit the reverse is a poor description, so its score falls
    // from 28 - C to 10 - C, or to at most 4 - C after a major.
    if (me.ShapeCode == 4441) {
        if (IsMajor(own))
            Score(std::min(CallScore, 4 - C));
        else
            Score(10 - C);
    }
}

// RebidByStrain has already checked the jump and the vacant suit. This shows four-card support and
// at most one card in the suit bid, with partner's suit stored as the focus for the rest of the
// auction.
void Bidder::SplinterRebid() {
    At("SplinterRebid", 1);
    if (!IsSuit(PartnerSuit)) return;
    TShownRanges& S = ShownBlock;
    Meaning(83);
    S.MinPoints = SystemIsKaplan() ? deal.GameNeed - 1 : deal.GameNeed;
    SetMinLen(PartnerSuit, 4);
    SetSuitRange(deal.CandidateStrain, 0, 1);
    Alert(51);
    S.FocusSuit = static_cast<std::uint8_t>(PartnerSuit);
}

} // namespace tw::bidding
