// Responder's and advancer's second and later calls after partner's rebid:
// notrump rebids, preference, the own suit again, fourth suit forcing, raises
// of partner's second suit, calls after a strong two, and new suits in a
// contested auction.
#include <algorithm>
#include <string>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// The tag is built from the opener's first shown suit. Without an opener (a seat above 3) or a
// first suit there is no tag to look up, and the answer is false.
bool Bidder::TwoLevelSoundTag() {
    if (deal.OpenerSeat > 3) return false;
    const int first = Hand(deal.OpenerSeat).Shown.FirstSuit;
    if (!IsSuit(first)) return false;
    return On("2" + std::string(SuitLetters[first]) + "SN");
}

// Fills ShownBlock, the meaning and the score for one candidate. The branches are tried in order
// and the first that fits returns: notrump, partner's second suit if a major, partner's first
// suit, the own suit again, the opponents' suit, the fourth suit, and last a plain new suit.
// Moving a branch changes which rule a strain gets when it fits several.
void Bidder::RespondersRebid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    if (call < 3) return;
    const int P = PartnerSuit, PSS = PartnerSecondSuit, PLS = PartnerLastStrain;
    const int OLS = OwnLastStrain;
    const int F1 = S.FirstSuit;
    const bool precision = SystemIsPrecision();
    // These limits are set ahead of the branches, so they hold for whichever one follows unless it
    // sets the same suit again. When partner's last strain was spades, four hearts are shown as
    // well.
    if (OwnLastMeaning == 2 && JumpLevel == 0) {
        At("RespondersRebid", 1);
        if (IsSuit(PLS)) SetMaxLen(PLS, 3);
        if (PLS == 3) SetMinLen(2, 4);
    }
    if (C == 4) {
        At("RespondersRebid", 2);
        if (level < 4 && precision) {
            Meaning(116);
            Score(3);
            for (int s = 0; s < 4; ++s)
                SetSuitRange(s, 2, level == 3 ? 4 : 5);
            // Denies an eight-card fit: opposite five shown cards at most two are held, otherwise
            // at most three, and 5 + 2 or 4 + 3 makes seven.
            if (IsSuit(P)) SetMaxLen(P, PartnerShown.MinLength[P] >= 5 ? 2 : 3);
            OpponentSuitsStopped();
            if (level == 1)
                SetPointRange(OwnLastMeaning == 140 ? 4 : 6, OwnLastMeaning == 140 ? 8 : 10);
            else if (level == 2)
                SetPointRange(11, 12);
            else
                S.MinPoints = 13;
        } else if (!SystemIsKaplan() || level > 3) {
            NaturalNTBid();
        } else {
            Meaning(116);
            if (level == 1) {
                Score(3);
                if (IsSuit(F1)) SetMaxLen(F1, 5);
                S.MaxPoints = 11;
            } else {
                Score(50);
                // SetSuitRange writes both ends, so this general range must come before the limits
                // for single suits below.
                for (int s = 0; s < 4; ++s)
                    SetSuitRange(s, 2, 4);
                if (IsSuit(PLS)) SetMaxLen(PLS, 3);
                if (level == 2) {
                    SetPointRange(12, 15);
                    if (IsSuit(F1)) SetMaxLen(F1, 5);
                } else {
                    SetPointRange(16, 17);
                    // Narrows the range to exactly 4-3-3-3 with four cards in the first suit: 4 +
                    // 3 + 3 + 3 = 13.
                    for (int s = 0; s < 4; ++s)
                        SetSuitRange(s, 3, 3);
                    if (IsSuit(F1)) SetSuitRange(F1, 4, 4);
                }
            }
        }
        return;
    }
    // A minor as partner's second suit is not handled here and goes on to the later branches.
    if (C == PSS && IsMajor(C)) {
        At("RespondersRebid", 3);
        RaisePartnersSuit();
        return;
    }
    const int L = Len(C);
    // A jump to the four level, or any higher bid, in partner's suit falls through to the branches
    // below.
    if (C == P && (level < 4 || (level == 4 && JumpLevel == 0))) {
        At("RespondersRebid", 4);
        Meaning(68);
        Score(10);
        SetMinLen(C, std::min(4, FitTarget));
        // Has to follow SetMinLen, because it compares the length just promised with the cards
        // held.
        CheckMinimumSuitBid();
        if (precision) {
            S.HcpOnly = true;
            if (level == 2)
                S.MaxPoints = 5;
            else
                S.MinPoints = 6;
        } else if (level == 2) {
            S.MaxPoints = 10;
        } else if (SystemIsTwoOverOne() && call == MakeBid(3, 0) && OLS == 1) {
            Alert(37);
            Score(60);
            S.MinPoints = 15;
        } else {
            const int ls = deal.LastStrain;
            // Going back to partner's suit without a jump, after a pass on the right, may only be
            // an escape from a poor fit. With two cards opposite four shown the total is 6, below
            // 7, so the 11 points are not promised.
            const bool shortFit = JumpLevel == 0 && IsSuit(ls) && deal.RhoPassed &&
                                  Len(ls) + PartnerShown.MinLength[ls] < 7;
            if (!shortFit) S.MinPoints = 11;
        }
        return;
    }
    if (C == OLS) {
        At("RespondersRebid", 5);
        Meaning(JumpLevel == 0 ? 97 : 98);
        if (IsSuit(P)) SetMaxLen(P, 4);
        if (IsSuit(PSS)) SetMaxLen(PSS, 3);
        bool tooHigh = false;
        if (precision) {
            SetMinLen(C, 5);
            if (IsSuit(P)) SetMaxLen(P, 2);
            if (JumpLevel == 1)
                S.MinPoints = 11;
            else if (JumpLevel > 1)
                tooHigh = true;
        } else {
            // Five cards to repeat the suit, six for a single jump.
            SetMinLen(C, 5 + JumpLevel);
            // A diamond repeat promises one card more than the general rule, but never asks for
            // more than six through this step.
            if (C == 1) SetMinLen(1, std::min(6, S.MinLength[1] + 1));
            if (level == 2 && SystemIsTwoOverOne()) {
                SetMinLen(C, 5);
                SetPointRange(6, 12);
            } else if (level == 2 && SystemIsKaplan()) {
                SetPointRange(6, 12);
            } else {
                SetMinPointsForLevel(level);
            }
            // A jump needs at least 13 points; the larger value is kept, so a higher need for the
            // level still stands.
            if (JumpLevel > 0) S.MinPoints = std::max(S.MinPoints, 13);
            if (JumpLevel > 1) tooHigh = true;
        }
        // Repeating a suit already shown with no more than five cards tells little new and scores
        // 40 instead of 70.
        Score(L <= 5 && deal.SeatShowedSuit(deal.CurrentSeat, C) ? 40 : 70);
        // Both system branches set tooHigh from a double jump on, so such a repeat is refused
        // whatever the hand.
        if (tooHigh) Reject();
        return;
    }
    At("RespondersRebid", 6);
    // Tested before the fourth suit, so that a bid in a suit the opponents showed is treated as a
    // cue bid.
    if (deal.OpponentsShowedSuit(C)) {
        CueBidTheirSuit();
        return;
    }
    // At the one level the fourth suit is natural with four cards. Higher up the strength follows
    // the agreement in force: 13 points for "4SFG", 10 for "4SF1", and 11 with the new-suit
    // meaning for the two systems named last. With none of these the meaning stays 87 and no
    // minimum is set here.
    if (FourthSuitApplies() && IsSuit(OLS)) {
        Meaning(87);
        SetMinLen(OLS, 5);
        if (IsSuit(PSS)) SetMaxLen(PSS, 3);
        if (IsSuit(P)) SetMaxLen(P, 4);
        if (level == 1) {
            SetMinLen(C, 4);
        } else if (On("4SFG")) {
            Alert(68);
            S.MinPoints = 13;
        } else if (On("4SF1")) {
            Alert(135);
            S.MinPoints = 10;
        } else if (SystemIsTwoOverOneOrKaplan()) {
            Meaning(108);
            S.MinPoints = 11;
        }
        Score(100);
        return;
    }
    if (OwnLastMeaning == 140) {
        Meaning(108);
        SetMinLen(C, 5);
        if (IsSuit(P)) SetMaxLen(P, 2);
        S.MinPoints = 4;
        if (JumpLevel > 0) Reject();
        return;
    }
    Meaning(108);
    if (IsSuit(P)) SetMaxLen(P, 2);
    SetMinLen(C, JumpLevel + 4);
    // Bidding a higher suit after a lower one promises a longer first suit: without a jump, hearts
    // and then spades show five hearts, while spades and then hearts show four spades.
    if (IsSuit(OLS)) SetMinLen(OLS, OLS < C ? JumpLevel + 5 : JumpLevel + 4);
    // After a higher second suit, partner must go up a level to return to the first, so the points
    // are those for one level more: hearts and then two spades need the points of the three level.
    SetMinPointsForLevel(IsSuit(OLS) && C > OLS ? level + 1 : level);
    if (JumpLevel > 0 || level > 3) Score(2);
    (void)me;
}

// Reached from RespondersRebid for a major that is partner's second suit. The level sets the
// points, while the system and the own last suit decide which lengths are added; afterDiamonds is
// true when that suit was diamonds.
void Bidder::RaisePartnersSuit() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int OLS = OwnLastStrain;
    const bool twoOverOne = SystemIsTwoOverOne();
    const bool afterDiamonds = OLS == 1;
    At("RaisePartnersSuit", 1);
    Meaning(68);
    SetMinLen(C, FitTarget);
    if (level < 5) Score(Len(C) + 50);
    switch (level) {
    case 2:
        if (!twoOverOne) {
            if (IsSuit(OLS)) SetMinLen(OLS, 4);
            if (SystemIsKaplan())
                SetPointRange(9, 11);
            else
                SetPointRange(7, 10);
        } else if (afterDiamonds) {
            // Replaces the length from FitTarget with exactly three cards; the five diamonds are
            // the main feature of the hand.
            SetSuitRange(C, 3, 3);
            SetMinLen(1, 5);
            // Three cards headed by no more than a jack make a poor raise, so the score is only 2.
            if (HcpIn(C) < 2) Score(2);
            SetPointRange(10, 12);
        } else {
            SetMaxLen(2, 5);
            SetPointRange(8, 9);
        }
        break;
    case 3:
        if (twoOverOne && afterDiamonds) {
            S.MinPoints = 16;
            SetMinLen(1, 5);
        } else {
            SetPointRange(11, 12);
        }
        break;
    case 4:
        if (twoOverOne && afterDiamonds)
            SetMinLen(1, 5);
        else if (!twoOverOne && IsSuit(OLS))
            SetMinLen(OLS, 4);
        SetPointRange(13, 18);
        break;
    case 5: SetPointRange(SlamTryNeed, SlamTryNeed + 1); break;
    default:
        // Each level above five adds a point to the slam need: two more at the six level, three
        // more at the seven level.
        S.MinPoints = SlamTryNeed + level - 4;
        // A result of 4 is no suit; any suit found with an unguarded doubleton rules the slam out.
        if (FindUnguardedDoubleton() != 4) Reject();
        break;
    }
}

// One particular sequence, partner having shown 165 and this hand 154, has rules of its own and
// returns early. Otherwise raises and notrump go to the shared raters, and a new suit is rated by
// NewSuitOrRaise and then corrected here.
void Bidder::SecondRoundBid() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    if (call < 3) return;
    const int P = PartnerSuit;
    if (PartnerHand().MeaningsShown.Contains(165) && Me().MeaningsShown.Contains(154)) {
        At("SecondRoundBid", 1);
        if (JumpLevel > 0) return;
        if (C == P) {
            Meaning(68);
            SetMinLen(C, FitTarget);
        } else {
            Meaning(108);
            if (IsSuit(P)) SetMaxLen(P, 1);
            if (IsSuit(C)) SetMinLen(C, 5);
            // The cheaper call is preferred: call 8 scores 19 and call 9 scores 18.
            Score(27 - call);
        }
        return;
    }
    At("SecondRoundBid", 2);
    if (C == P) {
        RaiseByLevel();
        if (HcpIn(C) >= 3) S.OverstatedSuit = static_cast<std::uint8_t>(C);
        return;
    }
    if (C == 4) {
        NaturalNTBid();
        return;
    }
    NewSuitOrRaise();
    const int ls = deal.LastStrain;
    // Partner already declares at game or higher in a suit shown with five cards, so taking the
    // contract out costs 10 points of score.
    if (IsSuit(ls) && deal.LastLevel >= GameLevels[ls] && deal.DeclarerSeat == deal.PartnerSeat &&
        PartnerShown.MinLength[ls] >= 5)
        CallScore -= 10;
    // This must follow NewSuitOrRaise, since it reads the meaning and, for the opener, tightens
    // the point range left there. The opener's jump shows six cards; another seat's shows four and
    // one more for each level jumped.
    if (deal.CallMeaning != 83 && JumpLevel > 0) {
        if (deal.CurrentSeat == deal.OpenerSeat) {
            SetMinLen(C, 6);
            S.MaxPoints = std::min(S.MaxPoints, deal.GameNeed);
            S.MinPoints = std::max(S.MinPoints, SlamTryNeed - 2);
        } else {
            SetMinLen(C, JumpLevel + 4);
            S.MinPoints = deal.GameNeed;
        }
    }
    (void)level;
}

void Bidder::PreferenceOrNewSuit() {
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (deal.CandidateCall < 3) return;
    At("PreferenceOrNewSuit", 1);
    // The points for the level are waived only under Forum, after a pass on the right, without a
    // jump and with the last contract no higher than one spade.
    if (!(SystemIsForum() && deal.RhoPassed && JumpLevel == 0 &&
          deal.LastContract <= MakeBid(1, 3)))
        SetMinPointsForLevel(level);
    if (C == 4) {
        NaturalNTBid();
        return;
    }
    if (deal.OpponentsShowedSuit(C)) {
        CueBidTheirSuit();
        return;
    }
    if (C == PartnerSuit) {
        FindBid();
        return;
    }
    const bool belowGame = level < GameLevels[deal.LastStrain];
    if (C == OwnLastStrain) {
        At("PreferenceOrNewSuit", 3);
        Meaning(97);
        SetMinLen(C, belowGame ? 6 : 7);
        // Limits the fit to seven cards: if partner has shown five, at most two are held.
        if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 7 - PartnerShown.MinLength[PartnerSuit]);
        Score(15);
        return;
    }
    At("PreferenceOrNewSuit", 4);
    Meaning(108);
    SetMinLen(C, belowGame ? 4 : 7);
    if (IsSuit(S.FirstSuit)) SetMaxLen(S.FirstSuit, 2);
    // A new suit may not be a jump here. Four cards score 16, just above the 15 given for
    // repeating the own suit.
    if (JumpLevel > 0)
        Reject();
    else
        Score(Len(C) + 12);
}

// Defenders and the opening side are judged differently after a common start: a defender by trumps
// for the level and vulnerability, the opening side by comparing this fit with the one in the last
// strain.
void Bidder::CompetitiveNewSuit() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (deal.CandidateCall < 3 || !IsSuit(C)) return;
    const int L = Len(C);
    const int pml = PartnerShown.MinLength[C];
    At("CompetitiveNewSuit", 1);
    Meaning(108);
    SetMinLen(C, C == deal.LastStrain ? FitTarget : FitTarget - 1);
    // Length counts for the call and distance from the last contract against it: five cards at a
    // distance of 2 give 5 - 2 + 5 = 8.
    Score(L - CallDistance(deal.LastContract, deal.CandidateCall) + 5);
    if (JumpLevel > 0) SetMinPointsForLevel(level);
    if (level > GameLevels[C] && level < 6) S.MinPoints += 3;
    if (deal.IsDefender()) {
        At("CompetitiveNewSuit", 2);
        // Together the side should hold as many trumps as the tricks bid: at the two level,
        // opposite three shown cards, 2 + 6 - 3 = 5 are needed.
        SetMinLen(C, std::max(level + 6 - pml, S.MinLength[C]));
        if (S.MinLength[C] == L && me.TotalPoints() < 9) Score(-1);
        // Replaces any minimum set above: 3 points at the two level, 7 when vulnerable.
        S.MinPoints = 3 * level - 3 + (deal.BidderVulnerable ? 4 : 0);
    } else {
        At("CompetitiveNewSuit", 3);
        const int ls = deal.LastStrain;
        const int there = IsSuit(ls) ? Len(ls) + PartnerShown.MinLength[ls] : 0;
        // The suit must offer at least as many combined cards as the last strain; an equal fit is
        // enough.
        Score(pml + L >= there ? L + 50 : -100);
        if (L >= 4 && level <= GameLevels[C]) {
            Score(100);
            S.MinPoints -= HasTwoFits() ? 2 : 1;
            if (JumpLevel >= 2) SetMinLen(C, FitTarget);
        }
    }
}

} // namespace tw::bidding
