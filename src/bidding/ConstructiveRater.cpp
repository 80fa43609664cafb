// The constructive suit and notrump rater for auctions where the partnership
// has already exchanged information: continuations after the bidder's own
// two-suited or unusual call and after partner's pass, later new suits,
// fourth suit forcing, raises in the agreed suit and notrump bids.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Either convention flag is enough, but partner must be the opener with a second suit shown, and
// the bid a non-jump at the one or two level. The candidate's own suit is not examined:
// ConstructiveSuitBid asks only after dealing with the bidder's first suit and suits where partner
// has shown three cards.
bool Bidder::FourthSuitApplies() {
    const int level = deal.CandidateLevel;
    return (On("4SFG") || On("4SF1")) && (level == 1 || level == 2) &&
           deal.PartnerSeat == deal.OpenerSeat && IsSuit(PartnerSecondSuit) && JumpLevel == 0;
}

// Sifts the candidate by auction history. Most early blocks return; past them, points are set from
// the level, then length and score, and the steps from 20 on trim the points again. Handing over
// to TrumpSuitBid or NewSuitBid sets toTail, which skips the remaining length rules but not that
// trimming. Later assignments overwrite earlier ones, so the order of blocks matters.
void Bidder::ConstructiveSuitBid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    if (call < 3) return;
    const int A = S.AgreedStrain;
    const int P = PartnerSuit;
    const int distance = CallDistance(deal.LastContract, call);
    const bool declarer = deal.CurrentSeat == deal.DeclarerSeat;

    if (OwnLastMeaning == 34) return;
    if ((OwnLastMeaning == 53 || OwnLastMeaning == 54) && declarer && IsSuit(C)) {
        At("ConstructiveSuitBid", 2);
        Meaning(108);
        Score((IsMajor(C) ? 200 : 250) - distance);
        SetMinLen(C, 4);
        return;
    }
    if (OwnLastMeaning == 66 && declarer && IsSuit(C) &&
        (!IsSuit(deal.LastStrain) || Len(deal.LastStrain) <= 3)) {
        At("ConstructiveSuitBid", 3);
        Meaning(89);
        SetMinLen(C, 5);
        Score(JumpLevel == 0 ? 100 - distance : -100);
        return;
    }
    bool overTwoSuiter = false;
    if (RhoHand().LastMeaning == 66 && On("UnUn")) {
        At("ConstructiveSuitBid", 4);
        BidOverTwoSuiter();
        // There is no return here: the special histories below are skipped, and the general steps
        // still run over what BidOverTwoSuiter set. A notrump candidate then leaves at the IsSuit
        // test.
        overTwoSuiter = true;
    }
    if (!overTwoSuiter) {
        if (OwnLastMeaning == 29 && PairMinPoints < 22) return;
        // Partner's 118 is the slam-going minor that ResponderAfterStaymanAnswer shows.
        if (PartnerMeaning == 118) {
            At("ConstructiveSuitBid", 6);
            AfterStaymanFollowUp();
            return;
        }
        if (C == 4) {
            At("ConstructiveSuitBid", 7);
            if (OwnLastMeaning == 66 && call == MakeBid(4, 4)) {
                Meaning(66);
                S.MinPoints = 15 + 3 * (deal.BidderVulnerable ? 1 : 0);
                Score(50);
                return;
            }
            NaturalNTBid();
            // Adjusts what NaturalNTBid has set. A jump or a high bid also limits losers, to 3.5
            // at the four level. Otherwise, outside a game force and facing a partner who may have
            // under 5 points, 2NT needs 3 * 2 + 15 = 21.
            if (JumpLevel > 0 || level > 3) {
                S.MaxLosers = 7.5 - level;
                S.PointsAndLosers = true;
            } else if (S.GameForcing) {
                S.MinPoints = 0;
            } else if (PartnerMin < 5) {
                S.MinPoints = 3 * level + 15;
            }
            if (level == 3) ShowStoppersWherePartnerHasNone();
            return;
        }
        // With our side already in game, a hand that has shown 93 makes no natural suit bid:
        // doubled, it looks for another place to play, otherwise the candidate goes to
        // CueBidTheirSuit.
        if (!deal.IsDefender() && deal.LastLevel >= GameLevels[deal.LastStrain] &&
            me.MeaningsShown.Contains(93)) {
            At("ConstructiveSuitBid", 8);
            if (deal.DoubledState > 0)
                CompetitiveRebidToPlay();
            else
                CueBidTheirSuit();
            return;
        }
    }
    At("ConstructiveSuitBid", 9);
    if (PartnerSuitPreference()) return;
    if (!IsSuit(C)) return;

    const int L = Len(C);
    const int G = GameLevels[C];
    const int ownMin = me.Shown.MinLength[C];
    const int F1 = S.FirstSuit, F2 = S.SecondSuit;
    const bool ours = !deal.IsDefender();
    bool toTail = false;
    At("ConstructiveSuitBid", 11);
    if (deal.CurrentSeat == deal.ResponderSeat && deal.RhoPassed && me.Shown.MaxPoints <= 6 &&
        JumpLevel == 0 && PartnerMeaning == 93) {
        S.MinPoints = 0;
        Score(L);
    } else {
        At("ConstructiveSuitBid", 12);
        // Partner needs one level more to go back to his lower suit, so the strength for level + 1
        // is asked: over partner's diamonds, 2H forces a return to 3D. Repeating one's own last
        // suit at the two level is exempt.
        if (deal.CurrentSeat == deal.ResponderSeat && IsSuit(P) && C > P && level < GameLevels[P] &&
            OwnLastMeaning != 77) {
            if (!(C == OwnLastStrain && level == 2)) SetMinPointsForLevel(level + 1);
        } else if (deal.RhoPassed && PartnerMeaning == 93 && LhoHand().Shown.MaxPoints <= 15 &&
                   JumpLevel == 0 && PartnerMin < 10) {
            if (level == 3 && C == A) {
                S.MinPoints = 22 - PartnerMin;
            } else {
                SetMinPointsForLevel(level);
                S.MinPoints = std::max(S.MinPoints, 15);
            }
            if (level > 2) S.MaxLosers = VulMargin(deal.RelativeVul[deal.CurrentSide]) + 1.5;
        } else if (C == A) {
            Meaning(68);
            SetMinLen(C, FitTarget);
            if (PartnerMeaning == 93 && JumpLevel == 0)
                S.MinPoints = std::min(me.Shown.MaxPoints, SuitLevelPoints[level] - PartnerMin);
            else
                SetMinPointsForLevel(level);
        } else {
            SetMinPointsForLevel(level);
            if (PartnerMin == 0) S.MinPoints -= 3;
            Meaning(108);
            if (OpenerNegativeDoubleCase()) {
                // At the one level this asks 12 points, at the two level 15, and for a jump to the
                // two level 20.
                S.MinPoints = 5 * JumpLevel + 3 * level + 9;
                if (me.ShapeCode > 6500)
                    S.MaxLosers = VulMargin(deal.RelativeVul[deal.CurrentSide]) + 5.3 - level;
                SetMinLen(C, std::min(level + 2, FitTarget - 1));
                Score(20);
                return;
            }
            if (deal.DoubledState == 1 && ours) {
                SetMinLen(C, std::max(5, ownMin + 1));
                if (level < 3) S.MinPoints = 15;
                if (deal.TheirMeanings.Contains(29)) Score(-1);
            }
        }
    }
    {
        if (PartnerShown.MinLength[C] >= 3) {
            At("ConstructiveSuitBid", 13);
            TrumpSuitBid();
            toTail = true;
        }
        if (!toTail && C == PartnerSecondSuit && IsMajor(C)) {
            At("ConstructiveSuitBid", 14);
            SetMinLen(C, 4);
            if (PartnerShown.MinLength[C] == 4) S.AgreedStrain = static_cast<std::uint8_t>(C);
            if (level == 3 && me.Shown.MinPoints > 14) S.MinPoints = 0;
            if (PartnerMin > 6 && PartnerMax - PartnerMin > 2 && PartnerMeaning != 93)
                WideRangeAdjust();
        }
        if (!toTail && IsSuit(S.FocusSuit) && JumpLevel < 2) {
            At("ConstructiveSuitBid", 15);
            NewSuitBid();
            toTail = true;
        }
        if (!toTail) {
            At("ConstructiveSuitBid", 16);
            if (JumpLevel == 0)
                Meaning(108);
            else if (deal.SeatShowedSuit(deal.CurrentSeat, C) || !deal.RhoPassed)
                Meaning(108);
            else
                Undefined();
            if (deal.OpponentsShowedSuit(C)) {
                Undefined();
            } else if (CallScore >= 0) {
                // A negative score from an earlier step, such as the -1 above, is kept, because
                // only scores from 0 up get here. Ten points a card dominate the sum: five hearts
                // with 6 points in them at the two level give 6 + 50 - 40 + 10 + 6 = 32.
                if (level > G && StoppedSuitCount() < 3)
                    Veto();
                else if (C == A || level < 4)
                    Score(HcpIn(C) + 10 * L - 40 + (IsMajor(C) ? 10 : 0) + 3 * level);
                else
                    Score(L);
            }
            S.Stopper[C] = 1;
            if (me.MeaningsShown.Contains(93) && IsSuit(P)) {
                SetMinLen(C, C == P ? std::min(4, FitTarget - 1) : 6);
            } else if (IsSuit(F1)) {
                if (C == F1) {
                    // Rebidding the first suit takes six cards at the two level. Elsewhere it
                    // takes one more than already shown, or more for jumps: with five shown, a
                    // single jump needs six and a double jump seven.
                    SetMinLen(C, level == 2 ? 6 : std::max(ownMin + 1, std::min(7, JumpLevel + 5)));
                    // Going back to one's own suit denies eight cards together in partner's: if he
                    // has shown five, at most two are held.
                    if (IsSuit(P)) SetMaxLen(P, 7 - PartnerShown.MinLength[P]);
                    if (IsSuit(PartnerSecondSuit))
                        SetMaxLen(PartnerSecondSuit, 7 - PartnerShown.MinLength[PartnerSecondSuit]);
                    if (IsMajor(C) && level > 3 && deal.LastContract == MakeBid(3, 4))
                        SetMinLen(C, std::max(S.MinLength[C], 6));
                    if (S.GameForcing) {
                        if (S.MinLength[C] > 5) CallScore += 20;
                    } else if (level == 2 && level < G) {
                        S.MaxPoints = std::min(S.MaxPoints, deal.GameNeed - 1);
                    } else if (level < 6) {
                        S.MaxPoints = std::min(S.MaxPoints, SlamTryNeed - 1);
                    }
                } else if (S.GameForcing || !FourthSuitApplies()) {
                    SetMinLen(C, std::max(4, S.MinLength[C] + JumpLevel + 1));
                    if (C < F1) {
                        SetMinLen(F1, std::min(5, S.MinLength[F1] + 1));
                        CallScore += 40;
                        if (A <= 4 && level < G) {
                            S.MinPoints = InviteNeed;
                            S.MaxLosers = 8.0 - level;
                        }
                    } else {
                        // A suit above the first one pushes partner a level higher if he prefers
                        // the first, hence the strength for level + 1.
                        SetMinPointsForLevel(level + 1);
                    }
                    if (IsSuit(F2) && JumpLevel == 0 && C != F1 && C != F2) SetMinLen(C, 2);
                } else {
                    At("ConstructiveSuitBid", 17);
                    Meaning(87);
                    if (On("4SFG")) {
                        Alert(68);
                        S.MinPoints = deal.GameNeed - 2;
                    } else {
                        Alert(135);
                        S.MinPoints = 9;
                    }
                    if (IsSuit(OwnLastStrain)) SetMinLen(OwnLastStrain, 5);
                    // Replaces the stopper claimed above for the bid suit, since this call is
                    // artificial.
                    S.Stopper[C] = -1;
                    Score(65);
                }
            } else {
                if (!ours)
                    SetMinLen(C, std::min(4, FitTarget - 1));
                else
                    SetMinLen(C, level > 3 ? 6 : 4);
                if (PartnerMeaning == 93) {
                    SetMinLen(C, 5);
                    if (JumpLevel > 0) Reject();
                } else if (level > 4 && JumpLevel > 0) {
                    SetMinLen(C, FitTarget);
                }
                // A suit this short is a last resort: its score is held to 1, and the hand claims
                // at most six cards together in partner's suit, so one card if he has shown five.
                if (L < std::min(6, FitTarget)) {
                    Score(std::min(CallScore, 1));
                    if (IsSuit(P)) SetMaxLen(P, 6 - PartnerShown.MinLength[P]);
                }
            }
        }
    }

    At("ConstructiveSuitBid", 20);
    if (deal.CallMeaning == 108) {
        if (JumpLevel > 0 && S.GameForcing) {
            Reject();
        } else if (PartnerBidGame() && me.TotalPoints() + PartnerMax < 33) {
            // If even partner's maximum does not bring the two hands to 33, his game is left
            // alone: 14 facing at most 18 makes 32.
            Reject();
        } else if (PartnerMeaning == 154 && deal.RhoPassed) {
            if (IsSuit(deal.LastStrain) || ValuesForNoTrump() || JumpLevel > 0)
                S.MinPoints -= 2;
            else
                S.MinPoints = 0;
        } else {
            if ((A == 0 || A == 1) && A == deal.LastStrain &&
                Len(A) >= 8 - PartnerShown.MinLength[A] && A < C && PairMaxPoints < 28)
                Reject();
            if ((IsSuit(A) || A == 4) && deal.DoubledState == 1 && C != A)
                Score(std::min(CallScore, deal.LastLevel < 3 ? 10 : 1));
        }
    }
    if (PassIsBad && C == A && JumpLevel == 0)
        S.MinPoints = PassShownPoints;
    else if (PartnerMeaning == 105 && JumpLevel == 0)
        SetPointRange(0, 7);
    if (IsSuit(A) || A == 4) {
        At("ConstructiveSuitBid", 22);
        // Coming back to our agreed suit within four steps sets the minimum to 0, even over the
        // PassIsBad value just assigned. Otherwise, strength beyond game is capped so that the
        // pair stays under 33: a partner's maximum of 18 leaves at most 14.
        if (C != A || !ours || distance > 4) {
            if (PartnerMax < 35 && SuitLevelPoints[GameLevels[A]] < PartnerMin + S.MinPoints)
                S.MaxPoints = std::min(S.MaxPoints, 32 - PartnerMax);
            else if (JumpLevel == 0 && C == A && IsMajor(A) && level == 4 &&
                     PartnerMin < PartnerMax && PartnerMeaning != 93)
                S.MinPoints = std::min(S.MinPoints, 25 - PartnerMin);
        } else {
            S.MinPoints = 0;
        }
    }
    if (me.MeaningsShown.Contains(91) && JumpLevel == 0 && !deal.OpponentsShowedSuit(C)) {
        At("ConstructiveSuitBid", 23);
        SetPointRange(0, 40);
        return;
    }
    if (MajorRaiseForcing()) {
        At("ConstructiveSuitBid", 24);
        // The slower raise is the stronger one. With 12 points shown by partner, the three level
        // needs 16, while the jump to four shows 13 to 15.
        if (level == 3) {
            S.MinPoints = 28 - PartnerMin;
            SetMinLen(C, std::max({S.MinLength[C], 3, FitTarget}));
        } else if (level == 4 && JumpLevel == 1) {
            S.MinPoints = 25 - PartnerMin;
            S.MaxPoints = S.MinPoints + 2;
        }
    }
}

// Sets the length by the first rule that fits, then scores the cards beyond it: exactly the
// required length scores 1, two more score 3. The rejections come after the scoring, which would
// otherwise overwrite them.
void Bidder::NewSuitBid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (!IsSuit(C)) return;
    const int A = S.AgreedStrain;
    const int L = Len(C);
    At("NewSuitBid", 1);
    Meaning(108);
    SetMinPointsForLevel(level);
    S.MinPoints = std::max(S.MinPoints, 6);
    // With no strain agreed, the new suit must be at least as long as the pair's holding in the
    // suit last bid: three shown by partner and two held ask for five.
    if (PartnerHand().MeaningsShown.Contains(93) && deal.RhoPassed && A == 5 &&
        IsSuit(deal.LastStrain))
        SetMinLen(C, std::max(4, PartnerShown.MinLength[deal.LastStrain] + Len(deal.LastStrain)));
    else if (!deal.RhoPassed)
        SetMinLen(C, std::max(5, level + 1));
    else if (IsSuit(A))
        SetMinLen(C, 5);
    else if (SystemIsTwoOverOneOrKaplan())
        SetMinLen(C, std::min(FitTarget, std::max(5, S.MinLength[C] + 1)));
    else
        SetMinLen(C, std::min(FitTarget, std::max(4, S.MinLength[C] + 1)));
    Score(L - S.MinLength[C] + 1);
    At("NewSuitBid", 4);
    // Past our own game a new suit is rejected without slam values: after 4S it falls at a
    // combined minimum of 29 or less or a maximum under 33, after a five-level contract also at a
    // minimum under 32.
    const bool ours = !deal.IsDefender();
    const int lastGame = GameLevels[deal.LastStrain];
    if (deal.OpponentsShowedSuit(C)) {
        CueBidTheirSuit();
    } else if ((JumpLevel > 0 && PartnerMin + S.MinPoints > 25) ||
               (deal.PartnerSeat == deal.OpenerSeat && C != S.FirstSuit && JumpLevel > 0) ||
               (ours && deal.LastLevel >= lastGame &&
                ((deal.LastLevel <= 4 && PairMinPoints <= 29) || PairMaxPoints < 33 ||
                 (deal.LastLevel == 5 && PairMinPoints < 32)))) {
        Reject();
    }
    const int own = OwnLastStrain;
    if (C != own && IsSuit(own) && S.MinLength[own] >= 3) {
        At("NewSuitBid", 5);
        SetMinLen(own, 5);
        CallScore += L >= 5 ? 27 : 25;
    }
    (void)me;
}

// Notrump and a raise split on the third card in partner's suit: at most two for the first, three
// for the second. Other suits go through SlamTry with three-card support. Subtracting the call
// code favours the cheaper bid, so 4C (18) scores 32.
void Bidder::AfterStaymanFollowUp() {
    const int C = deal.CandidateStrain;
    const int call = deal.CandidateCall;
    const int P = PartnerSuit;
    At("AfterStaymanFollowUp", 1);
    if (JumpLevel > 0) {
        Reject();
        return;
    }
    if (C == 4) {
        Meaning(116);
        if (IsSuit(P)) SetMaxLen(P, 2);
        Score(1);
    } else if (C == P) {
        Meaning(68);
        Score(50 - call);
        SetMinLen(C, 3);
    } else {
        SlamTry();
        ScoreIfStanding(50 - call);
        if (IsSuit(P)) SetMinLen(P, 3);
    }
}

// Shifts the minimum when partner's range is wide. A quiet jump first adds 3, and the wide-range
// case may take the same 3 off again; it returns so that the last deduction is not stacked on it.
// Called from ConstructiveSuitBid, where the range exceeds 2, that last deduction is 2.
void Bidder::WideRangeAdjust() {
    TShownRanges& S = ShownBlock;
    const bool quiet = PartnerMeaning == 27 || PartnerMeaning == 35 || PartnerMeaning == 93;
    if (JumpLevel > 0 && quiet) S.MinPoints += 3;
    if (quiet && deal.RhoPassed && PartnerMax - PartnerMin >= 7 &&
        RhoHand().Shown.MinPoints + LhoHand().Shown.MinPoints < 18) {
        S.MinPoints -= 3;
        return;
    }
    if (PartnerMin >= 6 && JumpLevel == 0 && !deal.RhoPassed && LhoHand().Shown.MaxPoints <= 11)
        S.MinPoints -= std::min(2, PartnerMax - PartnerMin);
}

// Looks for another place to play, without jumping. The new suit needs one card more than already
// shown, the old one holds no more than shown. Where partner has shown at most three cards, a
// promise of fewer than four scores -100.
void Bidder::CompetitiveRebidToPlay() {
    THands& me = Me();
    const int C = deal.CandidateStrain;
    if (deal.CandidateCall < 3 || JumpLevel > 0 || C == deal.LastStrain) return;
    if (C == 4) {
        NaturalNTBid();
        return;
    }
    At("CompetitiveRebidToPlay", 1);
    Meaning(89);
    SetMinLen(C, me.Shown.MinLength[C] + 1);
    if (IsSuit(deal.LastStrain)) SetMaxLen(deal.LastStrain, me.Shown.MinLength[deal.LastStrain]);
    Score(PartnerShown.MinLength[C] <= 3 && ShownBlock.MinLength[C] < 4 ? -100 : 1);
}

} // namespace tw::bidding
