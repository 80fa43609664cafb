// Bidding after partner's defensive call: one handler per kind of call
// partner made (penalty, takeout or lead-directing double, redouble, value
// pass, natural or balancing overcall, strong cue bid, preempt, the
// two-suited calls, the calls of a notrump defence, a notrump overcall and
// CRASH).
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"
#include "deal/LogicError.h"

namespace tw::bidding {

using namespace contracts;

// Chooses a handler by what partner's call meant. The candidate call is read from deal, and the
// handler writes what it would show into ShownBlock and scores it. A meaning with no case throws
// LogicError, so a new defensive call needs its case here before partner can answer it.
void Bidder::Bid_AfterOverCall() {
    const int strain = deal.CandidateStrain;
    switch (PartnerMeaning) {
    case 29: return AfterPartnersPenaltyDouble();
    case 30: At("Bid_AfterOverCall", 30); return FindBid();
    case 31: return AfterPartnersStrengthCall();
    case 34:
    case 52:
        // After a lead-directing double: only the strain of their last bid.
        At("Bid_AfterOverCall", 34);
        // Agreeing the strain has to come before FindBid, which is called without arguments and
        // can learn of it only through the shared state. Any other strain leaves with nothing set.
        if (IsBid(LhoLastCall) && strain == BidStrain(LhoLastCall)) {
            ShownBlock.AgreedStrain = static_cast<std::uint8_t>(strain);
            FindBid();
        }
        return;
    case 35: return AfterPartnersValuePass();
    case 45: return AdvanceSimpleOvercall();
    case 46: return AdvanceBalancingOvercall();
    case 47: return StrongCueAdvance();
    case 48:
    case 160: return AdvancePreempt();
    case 49:
    case 50:
    case 51: return AdvanceTakeoutDouble();
    case 53:
    case 54: return AdvanceTwoSuitedCue();
    case 55: return AdvanceCappelletti();
    case 56: return AdvanceAstro();
    case 57: return AdvanceMajorsTwoSuiter();
    case 58: return AdvanceBrozel();
    case 59: return AdvanceCansino();
    case 60: return AdvanceDont();
    case 61: return AnswerAstroRelay();
    case 62: return RebidAfterDefenceAdvance();
    case 63: return AnswerDefenceRelay();
    case 64: return AnswerTwoNotrumpAsk();
    case 66: return AdvanceUnusualNT();
    case 67:
        // Partner's natural notrump overcall is answered like an opening.
        At("Bid_AfterOverCall", 67);
        return RespondToNTOpening();
    case 103: return AdvanceCrash();
    default: throw LogicError("Bid_AfterOverCall");
    }
}

// Length dominates and the steps above the last contract are a small cost: four cards three steps
// up score 160 - 80 - 3 = 77. Two cards bring 80 - 80, so such a bid ends below zero.
void Bidder::StrongCueAdvance() {
    const int strain = deal.CandidateStrain;
    At("StrongCueAdvance", 1);
    if (JumpLevel != 0 || !IsSuit(strain) || strain == PartnerLastStrain) return;
    Meaning(92);
    if (deal.OpponentsShowedSuit(strain))
        Reject();
    else
        Score(40 * Len(strain) - 80 - (deal.CandidateCall - deal.LastContract));
    if (deal.RhoPassed) {
        SetMinLen(strain, 2);
    } else {
        // Over action on the right the bid is a free one, so it needs five cards and the points
        // for game; after a pass two cards are all it promises.
        ShownBlock.MinPoints = deal.GameNeed;
        SetMinLen(strain, 5);
    }
}

void Bidder::AfterPartnersPenaltyDouble() {
    const int strain = deal.CandidateStrain;
    At("AfterPartnersPenaltyDouble", 1);
    if (JumpLevel != 0 || !IsSuit(strain) || strain != PartnerSuit ||
        deal.OpponentsShowedSuit(strain))
        return;
    Meaning(89);
    // Taking out partner's penalty double needs one card more than the usual fit, and above the
    // three level the points for that level as well. Only partner's own suit, without a jump and
    // not shown by them, gets this far.
    SetMinLen(strain, FitTarget + 1);
    if (deal.CandidateLevel > 3) SetMinPointsForLevel(deal.CandidateLevel);
}

// Three cases in order: partner has at least 9 points, our side is not defending, our side is
// defending. The last sets no meaning and only refuses jumps.
void Bidder::AfterPartnersStrengthCall() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int call = deal.CandidateCall;
    if (PartnerMin >= 9) {
        At("AfterPartnersStrengthCall", 1);
        if (IsSuit(strain) && strain == S.FirstSuit) {
            Meaning(108);
            SetMinLen(strain, 7);
            SetMinPointsForLevel(level);
        } else {
            RebidByStrain();
        }
        return;
    }
    if (!deal.IsDefender()) {
        At("AfterPartnersStrengthCall", 2);
        if (deal.LastContract == OneNotrump && PartnerShown.MinPoints <= 13 && JumpLevel == 0 &&
            IsSuit(strain)) {
            // Out of 1NT redoubled into a four-card suit.
            Meaning(101);
            // The upper limit falls as partner's minimum rises: opposite 10 points the runout
            // shows at most 11.
            S.MaxPoints = 21 - PartnerShown.MinPoints;
            // Four-card suits are bid from the bottom, so a cheaper suit is held to three cards
            // while a higher one may still have four. A heart bid denies four clubs and four
            // diamonds but allows four spades.
            for (int s = 0; s < 4; ++s)
                if (s != strain) SetMaxLen(s, s < strain ? 3 : 4);
            SetMinLen(strain, 4);
            // A hand with no short suit and 8 points or more has less reason to run and scores
            // just 1. Others score more the fewer steps they climb above partner's call.
            if (me.NoShortSuit && me.HCP > 7)
                Score(1);
            else
                Score(20 - (call - PartnerLastCall));
        } else if (IsSuit(strain) && strain == PartnerSuit) {
            FindBid();
        } else if (IsSuit(strain) && strain == S.FirstSuit) {
            Meaning(97);
            SetMinLen(strain, 7);
            Score(100);
        } else if (IsSuit(strain)) {
            Meaning(108);
            // Hearts after spades of our own can be a four-card second suit; other new suits need
            // five. FitTarget caps both, so a lower target lowers the length asked for.
            SetMinLen(strain, strain == 2 && S.FirstSuit == 3 ? std::min(4, FitTarget)
                                                              : std::min(5, FitTarget));
        }
        return;
    }
    At("AfterPartnersStrengthCall", 3);
    if (JumpLevel > 0) Reject();
}

void Bidder::AfterPartnersValuePass() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int steps = deal.CandidateCall - PartnerLastCall;
    At("AfterPartnersValuePass", 1);
    // A bid shows the points for its level in competition, and a slam bid
    // always does.
    if (!deal.RhoPassed || level >= 6) SetMinPointsForLevel(level);
    // Jumps stop here and keep only the points that may have been set just above.
    if (JumpLevel > 0) return;
    if (strain == 4) {
        NaturalNTBid();
        return;
    }
    if (deal.LastStrain == 4) {
        Meaning(101);
        SetMinLen(strain, 5);
        if (deal.RhoPassed) Score(100);
        return;
    }
    Meaning(108);
    const int agreed = S.AgreedStrain;
    if (deal.OpponentsShowedSuit(strain)) {
        CueBidTheirSuit();
    } else if (!IsSuit(agreed)) {
        SetMinLen(strain, 4);
        Score(10 * Len(strain) - steps);
    } else if (strain == agreed) {
        SetMinLen(strain, FitTarget);
        // A raise of the agreed suit is allowed three points less than the minimum in force. Above
        // the two level it scores -1 when the trumps do not exceed FitTarget and the total points
        // are less than three above that lowered minimum.
        S.MinPoints -= 3;
        if (level > 2 && Len(strain) <= FitTarget && me.TotalPoints() < S.MinPoints + 3)
            Score(-1);
        else
            Score(50);
    } else {
        const int partnerLen = PartnerMinLen(agreed);
        // A new suit has to be as long as partner's promise in the agreed one. With five promised
        // there, the agreed suit is then limited to 7 - 5 = 2 cards, which denies an eight-card
        // fit.
        SetMinLen(strain, partnerLen);
        if (IsMajor(agreed) || agreed > deal.LastStrain) SetMaxLen(agreed, 7 - partnerLen);
        Score(10 * Len(strain) - steps);
    }
}

// Lebensohl, notrump and their suit each return. Only the other suits run on to the end, where a
// bid without a jump over right-hand opponent's action has its minimums raised, so a branch that
// ought to skip that has to return itself.
void Bidder::AdvanceTakeoutDouble() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerMeaning;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int LS = deal.LastStrain;
    const int doubledLevel = BidLevel(DoubledContract);
    if (P == 49 && deal.TheirMeanings.Contains(141) && On("Wk2L")) {
        At("AdvanceTakeoutDouble", 1);
        Lebensohl();
        return;
    }
    if (strain == 4) {
        At("AdvanceTakeoutDouble", 2);
        if (level >= 4) return;
        Meaning(92);
        // The three ranges join without a gap, 7-10, 11-12 and 13-15, so the points pick the
        // level.
        if (level == 1)
            SetPointRange(7, 10);
        else if (level == 2)
            SetPointRange(11, 12);
        else
            SetPointRange(13, 15);
        SetSuitRange(3, 2, 3);
        SetSuitRange(2, 2, 3);
        SetSuitRange(1, 2, 4);
        SetSuitRange(0, 2, 4);
        // Where their length lies decides whether notrump plays well.
        THands& rho = RhoHand();
        const int own = S.FirstSuit;
        if ((IsSuit(own) && (own == rho.LongestSuit() || own == LhoHand().LongestSuit())) ||
            rho.LongestSuit() == OpponentSuit()) {
            Score(70);
        } else if (IsSuit(LhoSuit)) {
            const TSuitData& held = rho.Suits[LhoSuit];
            Score(held.Length >= 4 && held.HonourCount() >= 2 ? 48 : 3);
        }
        // At the three level two honours worth at least 4 points in their last suit are wanted: K
        // J will do, Q J with 3 points will not. The 48 replaces any score given above.
        if (level == 3 && IsSuit(LS) && me.Suits[LS].HonourCount() > 1 && HcpIn(LS) > 3) Score(48);
        // Has to come after the general ranges, as it replaces them in the suits they have shown
        // with three to five cards and a stopper.
        for (int s = 0; s < 4; ++s) {
            if (!deal.OpponentsShowedSuit(s)) continue;
            SetSuitRange(s, 3, 5);
            S.Stopper[s] = 1;
        }
        return;
    }
    if (deal.OpponentsShowedSuit(strain)) {
        At("AdvanceTakeoutDouble", 3);
        Meaning(91);
        S.MinPoints = SystemIsGoren() ? 12 : 11;
        Score(100);
        // Comes after the 100 so that it can take it away. Opposite meaning 51 the cue bid is
        // refused, and so is a jump of more than one step.
        if (P == 51 || JumpLevel > 1) Reject();
        if (JumpLevel == 1) {
            // A jump cue bid is a splinter while it leaves room for game in
            // the majors it shows (below four of the other major, or four
            // hearts over a minor); higher up it is refused like a longer jump.
            const int major = IsMajor(strain) ? OtherMajor(strain) : 2;
            if (deal.CandidateCall < GameCalls[major]) {
                Meaning(83);
                Alert(51);
                S.MinPoints = deal.GameNeed;
                SetSuitRange(strain, 0, 1);
            } else {
                Reject();
            }
        }
        if (IsMajor(strain)) {
            SetMinLen(OtherMajor(strain), 4);
        } else {
            SetMinLen(2, 4);
            SetMinLen(3, 4);
        }
        S.FocusSuit = 5;
        return;
    }
    if (P == 49 || P == 51) {
        At("AdvanceTakeoutDouble", 4);
        AdvanceTakeoutDoubleSuit();
    } else {
        At("AdvanceTakeoutDouble", 5);
        const int len = Len(strain);
        const int hcp = HcpIn(strain);
        const bool major = CandidateIsMajor;
        // The order of these cases matters: a redouble first, then a hand that has already shown
        // points, then a partner with a known suit, and last a partner with none. The first that
        // fits sets the lengths and the score.
        if (deal.DoubledState == 2) {
            if (JumpLevel > 0)
                Reject();
            else
                SetMinLen(strain, 4);
        } else if (me.Shown.MinPoints >= 1) {
            Meaning(89);
            SetMinLen(strain, 3);
            if (JumpLevel > 0)
                Reject();
            else
                Score(hcp + 20 * len + (major ? 10 : 0));
        } else if (IsSuit(PartnerSuit)) {
            if (strain == PartnerSuit) {
                Meaning(68);
                SetMinLen(strain, 2);
                // Short of a fit the score grows with length, 50 for three cards; from FitTarget
                // on it is a flat 100.
                Score(len < FitTarget ? 10 * len + 20 : 100);
            } else {
                Meaning(89);
                SetMinLen(strain, 5);
                Score(10 * len);
            }
            if (JumpLevel > 0) Reject();
            if (!deal.RhoPassed) SetMinPointsForLevel(level);
        } else {
            Meaning(92);
            SetMinLen(strain, 3 + JumpLevel);
            Score(hcp + 15 * len + (major ? 10 : 0));
            if (me.HCP < 9 && PartnerMin < 14) Reject();
            // A four-card major gains 20, except spades held with four hearts. With both, hearts
            // lead by those 20 if the honours are equal.
            if (major && len == 4 && !(strain == 3 && Len(2) == 4)) Score(CallScore + 20);
            if (JumpLevel > 0 || (P != 51 && deal.RhoPassed)) {
                if (major) {
                    // With a major, no jump shows at most 9 points, a jump up to the three level
                    // 10-14, and a higher jump 10 or more with no upper limit. The minors below
                    // divide at 10 and 11 instead.
                    if (JumpLevel == 0)
                        S.MaxPoints = 9;
                    else if (level > 3)
                        S.MinPoints = 10;
                    else
                        SetPointRange(10, 14);
                } else if (JumpLevel > 0) {
                    SetPointRange(11, 13);
                } else {
                    S.MaxPoints = 10;
                }
            } else {
                // Two points more for each level above the doubled contract: the three level over
                // a doubled two-bid needs 7. Over spades, where there is less room, that drops to
                // 5, and a five-card major at the four level takes off one more.
                S.MinPoints = 2 * (level - doubledLevel) + 5;
                if (LS == 3) S.MinPoints -= 2;
                if (major && len == 5 && level == 4) S.MinPoints -= 1;
                SetMinLen(strain, 4);
            }
        }
    }
    // Competing over their bid: a free bid shows values.
    if (JumpLevel > 0 || deal.RhoPassed || deal.DoubledState == 2) return;
    const bool major = CandidateIsMajor;
    // Raises a lower minimum to 5 points for a major and 6 for a minor, without lowering a higher
    // one.
    S.MinPoints = std::max(S.MinPoints, major ? 5 : 6);
    if (P != 49 && P != 51 && (level > doubledLevel || level >= 5))
        S.MinPoints += 2 * (level - doubledLevel - 1);
    // The larger of the two lengths is kept, so a longer promise made by a branch above is not
    // shortened to four or five cards.
    SetMinLen(strain, std::max(major ? 4 : 5, MinLen(strain)));
}

// Works in layers: a base score, length, points by level and jump, then corrections for game
// jumps, redoubles and a partner who opened. Later steps replace what earlier ones set, so their
// order is part of the result.
void Bidder::AdvanceTakeoutDoubleSuit() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerMeaning;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int jump = JumpLevel;
    const int len = Len(strain);
    const bool major = CandidateIsMajor;
    const bool redoubled = deal.DoubledState == 2;
    Meaning(92);
    // Four spades bid as 1S (call 6) over 1H (call 5) score 40 - 1 = 39. The next test then adds
    // 40 + 30 for the other major, 109 in all, which puts the suit the double promised well ahead.
    Score(10 * len - (call - deal.LastContract) + 30 * jump);
    if (IsMajor(LhoSuit) && strain == OtherMajor(LhoSuit) && len >= 4)
        Score(CallScore + 10 * len + 30);
    if (PartnerMinLen(strain) < 3) {
        SetMinLen(strain, 4);
    } else {
        SetMinLen(strain, major ? 2 : 3);
        Score(CallScore + 20);
    }
    // After a pass on the right a minor denies four cards in a major they have not shown, so
    // partner need not look for that fit again.
    if (deal.RhoPassed && !major) {
        for (int s : {2, 3})
            if (!deal.OpponentsShowedSuit(s)) SetMaxLen(s, 3);
    }
    if (redoubled && !major) SetMinLen(strain, 5);
    if (len >= FitTarget) {
        // Replaces the sum built so far instead of adding to it, so the bonus for the other major
        // is gone once the length reaches FitTarget.
        Score(55);
        SetMinLen(strain, 3);
    }
    if (len > MinLen(strain)) Score(CallScore + 10);
    const THands& lho = LhoHand();
    // Over a notrump call with less than 15 points shown a minor needs five cards, and jumping in
    // it without a short suit is worth only 1. These bids skip the minimum check in the branch
    // below.
    if (Intersects(lho.MeaningsShown, NotrumpCallMeanings) && lho.Shown.MinPoints < 15 && !major) {
        SetMinLen(strain, 5);
        if (me.NoShortSuit && jump > 0) Score(1);
    } else if (deal.RhoPassed) {
        CheckMinimumSuitBid();
    }

    // Strength by the level and the jump.
    if (PartnerHand().MeaningsShown.Contains(27) || P == 51) {
        // Opposite this partner a jump is refused, and the ranges by level and jump in the other
        // branch are not set.
        if (jump > 0) Reject();
    } else if (!(redoubled && jump == 0)) {
        if (call < FourHearts) {
            if (jump > 1 || deal.RhoPassed) {
                // A major is valued one point lower than a minor: no jump shows 0-8 against 0-9, a
                // single jump 9-11 against 10-12.
                const int m = major ? 1 : 0;
                if (jump == 0) {
                    SetPointRange(0, 9 - m);
                } else if (jump == 1) {
                    SetPointRange(10 - m, 12 - m);
                } else {
                    // A longer jump is weak and rests on length: a double jump shows six cards in
                    // a major or seven in a minor with 3-6 high-card points, and is refused above
                    // the four level.
                    SetMinLen(strain, jump + 4 + (major ? 0 : 1));
                    SetPointRange(3, 6);
                    S.HcpOnly = true;
                    if (level > 4) Reject();
                }
                if (SystemIsGoren()) {
                    // Goren raises the upper limit by two for each kind of jump, but the lower one
                    // only for a single jump, where a major's 9-11 becomes 11-13.
                    S.MaxPoints += 2;
                    if (jump == 1) S.MinPoints += 2;
                }
            } else {
                // Without a pass on the right the bid is a free one: 7 points, or 10 with a single
                // jump, and no upper limit is set.
                S.MinPoints = 3 * jump + 7;
            }
        } else {
            // From 4H upward the level alone sets the minimum: 11 at the four level, 15 at the
            // five level.
            S.MinPoints = 4 * level - 5;
        }
    }
    // The double of their major promises the other major: a jump to game
    // there is the fit jump on four cards, and a jump past game shows no
    // more than the game itself.
    const bool promised = IsMajor(LhoSuit) && strain == OtherMajor(LhoSuit);
    // Brings the score down to 100, below the 120 a game jump at the four level gets, so bidding
    // past game does not win on the 30 points given for each jump step.
    if (jump > 0 && level > GameLevelOfStrain && promised && CallScore > 100) Score(100);
    if (jump > 0 && level == GameLevelOfStrain) {
        SetMinLen(strain, promised ? 4 : 6);
        // Opposite more than 11 points 9 are enough for a single jump to game; otherwise the usual
        // points for the level apply. A negative score is not lifted by the line after it.
        if (jump == 1 && PartnerMin > 11)
            S.MinPoints = 9;
        else
            SetMinPointsForLevel(level);
        if (CallScore >= 0) Score(level > 4 ? 100 : 120);
    }
    // Opposite meaning 51 a hand that has shown no points adds three to both limits, so a minimum
    // of 9 becomes 12. It works on the final limits, so it has to follow the steps that set them.
    if (P == 51 && S.MinPoints > 0 && me.Shown.MinPoints == 0) {
        S.MinPoints += 3;
        S.MaxPoints += 3;
    }
    if (!major && jump > 0) SetMinLen(strain, std::max(5, MinLen(strain)));
    // Over a redouble this replaces the earlier score, and length counts double: four spades at 1S
    // (call 6) give 74, five clubs at 2C (call 8) give 92.
    if (redoubled && !deal.OpponentsShowedSuit(strain) && jump == 0) Score(20 * len - call);
    // When the doubler also opened, suits are already known. Bidding one shows two cards in it;
    // bidding elsewhere denies an eight-card fit, so five cards with partner leave at most 2 here.
    if (deal.PartnerSeat == deal.OpenerSeat) {
        for (int s = 0; s < 4; ++s) {
            const int partnerLen = PartnerMinLen(s);
            if (partnerLen < 4) continue;
            if (s == strain)
                SetMinLen(s, 2);
            else
                SetMaxLen(s, 7 - partnerLen);
        }
    }
}

// Tests the candidate in order: 4NT, other notrump, their suit, partner's suit, a new suit. 4NT
// has to come before the general notrump case, which would otherwise treat it as natural.
void Bidder::AdvanceSimpleOvercall() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const int L = deal.LastContract;
    const int PS = PartnerSuit;
    const int jump = JumpLevel;
    const int partnerLevel = BidLevel(PartnerLastCall);
    const int rv = deal.RelativeVul[deal.CurrentSide];
    const int tp = me.TotalPoints();
    if (call == FourNotrump) {
        // Ace ask for partner's suit.
        At("AdvanceSimpleOvercall", 1);
        Meaning(5);
        // The ask promises an eight-card fit and 33 points together: opposite five cards and 10
        // points it needs three trumps and 23 points.
        if (IsSuit(PS)) SetMinLen(PS, 8 - PartnerMinLen(PS));
        S.MinPoints = 33 - PartnerMin;
        if (jump == 0) Score(100);
        // Two or more cards without the ace in a suit left-hand opponent has shown may mean two
        // quick losers, and counting aces would not tell partner about them. The ask is then
        // refused.
        for (int s = 0; s < 4; ++s)
            if (s != PS && deal.SeatShowedSuit(deal.LhoSeat, s) && Len(s) >= 2 &&
                !me.Suits[s].HasRank(14))
                Reject();
        return;
    }
    if (strain == 4) {
        At("AdvanceSimpleOvercall", 2);
        Meaning(116);
        if (level < 5)
            Score(9 * level + 3);
        else
            Reject();
        if (level > 1) {
            for (int s = 0; s < 4; ++s) {
                if (deal.OpponentsShowedSuit(s)) {
                    // A stopper is promised only where partner has not shown one already.
                    if (PartnerShown.Stopper[s] <= 0) S.Stopper[s] = 1;
                } else {
                    SetSuitRange(s, 2, 5);
                }
            }
        }
        if (IsSuit(PS)) SetSuitRange(PS, 1, 2);
        // Opposite a one-level overcall the ranges follow on from each other, 8-11, 12-14 and 15
        // up. Opposite a higher one, two notrump invites and three shows game points.
        if (partnerLevel == 1) {
            if (level == 1) {
                SetPointRange(8, 11);
                Meaning(76);
            } else if (level == 2) {
                SetPointRange(12, 14);
            } else if (level == 3) {
                S.MinPoints = 15;
            }
        } else if (level == 2) {
            SetPointRange(InviteNeed, deal.GameNeed - 1);
        } else if (level == 3) {
            S.MinPoints = deal.GameNeed;
        }
        S.HcpOnly = true;
        return;
    }
    const bool passedPartner = PartnerHand().MeaningsShown.Contains(27);
    if (deal.OpponentsShowedSuit(strain)) {
        // A cue bid: a raise with values.
        At("AdvanceSimpleOvercall", 3);
        Meaning(91);
        if (!IsSuit(PS)) return;
        const int game = GameLevels[PS];
        // The cue bid has to leave room to stop below game. Over partner's hearts a 3S cue is
        // refused, because the cheapest heart bid left is 4H, while a lower suit at the same level
        // still leaves 3H.
        if (jump > 1 || level >= game || (level == game - 1 && PS < strain)) {
            Reject();
            return;
        }
        Score(60 - call - L);
        if (jump == 1) {
            if (On("JQLR")) {
                Meaning(70);
                Alert(65);
                Score(100 - (call - L));
                SetPointRange(10, 13);
                SetMinLen(PS, 3);
            } else {
                Undefined();
            }
        } else {
            Meaning(70);
            Alert(143);
            S.MinPoints = 10;
            S.FocusSuit = static_cast<std::uint8_t>(PS);
            // Three trumps for a major, four for a minor. With JRWK at the two level this is also
            // the upper limit, so the cue bid then shows exactly that many and a longer fit needs
            // another raise.
            const int trumps = IsMajor(PS) ? 3 : 4;
            const bool weakRaise = On("JRWK") && level == 2;
            SetMinLen(PS, trumps);
            if (weakRaise) SetMaxLen(PS, trumps);
            // High-card points decide the score: 8 or fewer keep it at 10, more make it 100 when
            // the length is exact and 40 when it is not.
            if (me.HCP <= 8)
                Score(10);
            else if (weakRaise)
                Score(100);
            else
                Score(40);
        }
    } else if (strain == PS) {
        // A raise of partner's suit.
        At("AdvanceSimpleOvercall", 4);
        Meaning(68);
        SetMinLen(PS, 3);
        if (level <= GameLevelOfStrain)
            Score(50);
        else if (jump > 0)
            Reject();
        if (level == 2) {
            SetPointRange(7, 11);
        } else if (On("JQLR") && jump == 1 && level == 3) {
            SetMinLen(PS, 4);
            SetPointRange(4, 6);
            Alert(66);
            Score(60);
        } else if (jump > 0) {
            // Without JQLR a single jump to the three level shows 12-14 and a double jump 7-11,
            // the same points as a raise to two. With JQLR the single jump was taken by the weak
            // raise above, four trumps and 4-6 points.
            if (level == 3) {
                if (jump == 1)
                    SetPointRange(12, 14);
                else
                    SetPointRange(7, 11);
            } else if (level == 4 && jump > 1) {
                SetMinLen(PS, 5);
                SetPointRange(5, 10);
                if (deal.PartnerSeat != deal.OpenerSeat && rv != 0) Score(-1);
            } else {
                SetMinPointsForLevel(level);
            }
        } else if (level >= 4) {
            // Leaves the method, so the minimum and high-card checks after the raises do not apply
            // to a contested raise at the four level or higher.
            FindBid();
            return;
        } else if (On("JQLR")) {
            S.MinPoints = 7;
        } else {
            // Three points for each level above the overcall: from one to three, vulnerable, needs
            // 6 + 1 + 4 = 11. The upper limit is what the next level would need less partner's
            // minimum, and the clamp keeps the table index within 1 to 8.
            S.MinPoints = 3 * (level - partnerLevel) + (deal.BidderVulnerable ? 1 : 0) + 4;
            S.MaxPoints = SuitLevelPoints[std::clamp(level + 1, 1, 8)] - PartnerMin;
        }
        if (tp >= deal.GameNeed - 1) CheckMinimumSuitBid();
        // Tests high-card points only, so a hand that reaches the minimum by counting shape is
        // refused. A single jump to the four level or higher is exempt.
        if ((level < 4 || jump > 1) && me.HCP < S.MinPoints) Reject();
    } else {
        // A new suit.
        At("AdvanceSimpleOvercall", 5);
        const int len = Len(strain);
        Meaning(96);
        Score(8 * level + len);
        // A new suit denies a fit for partner: at most two cards in a major, up to four in a
        // minor.
        if (IsSuit(PS)) SetMaxLen(PS, IsMajor(PS) ? 2 : 4);
        SetMinLen(strain, jump + 5);
        if (level > 2) {
            SetMinPointsForLevel(level);
            S.MinPoints = std::max(S.MinPoints, 3 * jump + 8);
            if (len >= 7) {
                Score(70);
                // When partner's losers are not known, shown by more than 11, nine are assumed: at
                // the four level the limit is 18 - 4 - 9 = 5.
                S.MaxLosers = 18 - level - (PartnerLosers > 11 ? 9 : PartnerLosers);
            }
        } else if (level == 2 && WeakJumpShiftApplies()) {
            SetPointRange(5, (deal.BidderVulnerable ? 1 : 0) + 8);
            Meaning(81);
            Alert(88);
        } else if (level == 2) {
            S.MinPoints = rv + 8 + 3 * jump;
        }
        // A five-card suit at the two level has to be worth bidding. With 2 honour points or fewer
        // it is refused, with 3 or 4 and no ace it scores 5, and a bare ace keeps its full score.
        if (level == 2 && len < 6) {
            const int hcp = HcpIn(strain);
            if (hcp <= 2)
                Reject();
            else if (hcp <= 4 && !me.Suits[strain].HasRank(14))
                Score(5);
        }
        // Above the four level even the 70 for a seven-card suit is cut to 50.
        if (level > 4) Score(std::min(CallScore, 50));
        if (level >= 6 && !CheckSlamControls()) Reject();
    }
    // Opposite a passed partner a bare minimum does not bid on.
    if (passedPartner && IsSuit(strain) && tp <= S.MinPoints &&
        Len(strain) <= S.MinLength[strain] + 1)
        Score(-1);
}

void Bidder::AdvanceBalancingOvercall() {
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    At("AdvanceBalancingOvercall", 1);
    if (!IsSuit(strain)) return;
    if (strain == PartnerSuit) {
        Meaning(68);
        SetMinLen(strain, 3);
        // Partner may have overcalled on ten points less in the balancing seat, so that much is
        // taken off the usual need for the level. With a pass on the right the raise scores -1,
        // otherwise 10.
        S.MinPoints = SuitLevelPoints[std::clamp(level, 1, 8)] - 10;
        Score(deal.RhoPassed ? -1 : 10);
        return;
    }
    Meaning(108);
    SetMinLen(strain, 5);
    if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 2);
    // Ten points for a new suit at a low level; higher up, the values for
    // the level opposite a balancing overcall, as for a raise.
    S.MinPoints = std::max(10, SuitLevelPoints[std::clamp(level, 1, 8)] - 10);
    const int ds = deal.DoubledState;
    // With no double a new suit goes no higher than the two level. After a redouble it may be bid
    // at any level, after a double only if the declarer is another seat.
    if ((ds == 0 && level <= 2) || ds == 2 || (ds == 1 && deal.DeclarerSeat != deal.CurrentSeat))
        Score(Len(strain) - level);
    else
        Reject();
}

void Bidder::AdvancePreempt() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int PS = PartnerSuit;
    At("AdvancePreempt", 1);
    if (IsSuit(PS) && strain == PS) {
        Meaning(68);
        SetMinLen(PS, 2);
        const TSuitData& sd = me.Suits[PS];
        // Quick tricks outside trumps count as they are, while each top trump honour counts as a
        // full trick. At the four level opposite 6 losers, two outside tricks and two top trumps
        // give 7 - 6 - 4 + 2 + 2 = 1. At -0.6 or below the raise is refused.
        const double x =
            7 - PartnerLosers + me.QuickTricks - level - sd.QuickTricks() + sd.TopHonourCount();
        if (level > GameLevelOfStrain || x <= -0.6) {
            if (level > 5 && x >= 0)
                Score(10);
            else
                Reject();
        }
        return;
    }
    if (strain == 4) {
        Meaning(116);
        // Three notrump shows 17-19, three points more for each level. It is tried only without a
        // jump.
        SetPointRange(3 * level + 8, 3 * level + 10);
        if (JumpLevel == 0 && ValuesForNoTrump()) {
            Score(30);
            OpponentSuitsStopped();
        } else {
            Reject();
        }
        return;
    }
    Meaning(108);
    SetMinLen(strain, 6);
    if (HcpIn(strain) < 5) Reject();
    // A suit of our own opposite a preempt is played at game at most: the
    // points it shows are no slam values, and a slam in it has no test of
    // controls (the sacrifice is made in partner's suit).
    if (level > GameLevelOfStrain) Reject();
    if (deal.RhoPassed || PartnerMeaning == 48) {
        // After a pass, or opposite meaning 48, a flat 14 points is asked. In other contested
        // auctions it is the points for the level less six, which allows for partner's long suit.
        S.MinPoints = 14;
    } else {
        SetMinPointsForLevel(level);
        S.MinPoints -= 6;
    }
    // Two cards are enough to raise partner, so a suit of one's own shows at most one.
    if (IsSuit(PS)) SetMaxLen(PS, 1);
}

void Bidder::AdvanceCrash() {
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    At("AdvanceCrash", 1);
    if (JumpLevel != 0 || !IsSuit(strain) || !deal.RhoPassed) return;
    // Pass or correct: bid the cheapest suit of partner's pair we can stand.
    Meaning(104);
    SetMinLen(strain, 3);
    // Refused first and scored only if the call is within reach. When partner's call is not one of
    // the three below, highest stays 0 and the refusal stands, as the cheapest bid is call 3.
    Reject();
    int highest = 0;
    if (PartnerLastCall == 4)
        highest = 6; // 1D: up to 1S
    else if (PartnerLastCall == 5)
        highest = 8; // 1H: up to 2C
    else if (PartnerLastCall == 7)
        highest = 9; // 1NT: up to 2D
    // Length comes first and the lower call settles equal length: three spades at 1S (call 6) give
    // 24, three clubs at 2C (call 8) give 22.
    if (call <= highest) Score(10 * Len(strain) - call);
}

} // namespace tw::bidding
