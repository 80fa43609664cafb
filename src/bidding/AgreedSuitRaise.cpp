// The raise of a suit the partnership has agreed or partner has shown: single
// and jump raises, re-raises, competitive raises, and game and slam bids in
// the trump suit, with the points, lengths and losing tricks each shows.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Works out what a suit bid at the candidate level promises and how well the current hand fits it,
// writing the promise to ShownBlock and the verdict to the call's score. Control runs through
// numbered stages: meaning and trump length, a point floor by level, a ceiling, a score, slam
// controls, then allowances for competition and for partner's range. Later stages overwrite or
// shift what earlier ones set, so their order matters. Three branches return early to keep their
// values from the stages below. A, the agreed strain, may differ from C, the suit being bid, and
// aMinor describes A.
void Bidder::TrumpRaise() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    if (!IsSuit(C) || deal.CandidateCall < 3) return;
    const int level = deal.CandidateLevel;
    const int G = GameLevels[C];
    const int A = S.AgreedStrain;
    const int L = Len(C);
    const int ownMin = me.Shown.MinLength[C];
    const bool ours = !deal.IsDefender();
    const bool aMinor = A == 0 || A == 1;
    const int total = me.TotalPoints();
    const bool partnerOpened = deal.PartnerSeat == deal.OpenerSeat;
    // A game bid already allowed a point for partner's range.
    bool rangeAllowed = false;

    At("TrumpRaise", 1);
    Meaning(PartnerMeaning == 68 && level == G ? 89 : 68);

    At("TrumpRaise", 2);
    // Outside the agreed suit the full FitTarget is promised. In it, one card fewer will do,
    // unless the hand has already shown that many: with FitTarget 5, a hand that showed 4 now
    // promises 5, and one that showed 3 promises 4.
    if (C != A || PartnerMeaning == 69) {
        SetMinLen(C, FitTarget);
        S.OverstatedSuit = 4;
    } else {
        SetMinLen(C, ownMin == FitTarget - 1 ? FitTarget : std::min(7, FitTarget - 1));
    }
    if (JumpLevel == 0 && IsMajor(C) && HcpIn(C) > 2) SetMinLen(C, FitTarget - 1);
    // For a hand that has shown four cards or fewer, this lifts the promise to five but not past
    // FitTarget, so it can undo the reduction just made for a major with honours. A four-level bid
    // without a jump keeps the lower figure.
    if ((JumpLevel > 0 || level != 4) && ownMin <= 4)
        SetMinLen(C, std::min(FitTarget, std::max(5, S.MinLength[C])));
    S.FocusSuit = static_cast<std::uint8_t>(C);
    if (L < S.MinLength[C] && HcpIn(C) > 7 && IsSuit(deal.LastStrain))
        SetMinLen(C, std::min(5, S.MinLength[C]));

    if (BestScore < 0) CheckMinimumSuitBid();

    if (ours && level < G) {
        At("TrumpRaise", 4);
        if (deal.LastStrain == A) {
            // The return preserves the score of 100 and this split by strength: the four level
            // shows at most 14 points, a lower bid at least 15.
            if (me.MeaningsShown.Contains(77) && level < 5 && deal.LastLevel == 2) {
                Score(100);
                if (level == 4)
                    S.MaxPoints = 14;
                else
                    S.MinPoints = 15;
                return;
            }
            if (!(level <= 3 && deal.DoubledState == 2 && deal.RhoPassed)) {
                if (aMinor) {
                    SetMinPointsForLevel(level);
                    // A PartnerLosers of 12 or more is not used as a count; an estimate from
                    // partner's minimum points replaces it. A minimum of 14 gives 11 - 5 = 6
                    // losers, and with G at 5 our own ceiling becomes 18 - 5 - 6 = 7.
                    const double b =
                        PartnerLosers >= 12.0 ? 11.0 - PartnerShown.MinPoints / 2.8 : PartnerLosers;
                    S.MaxLosers = 18.0 - G - b;
                } else {
                    SetPointRange(InviteNeed, deal.GameNeed);
                    // The floor must let the pair reach 26 opposite partner's maximum: if that is
                    // 15, we need 11. At the three level the floor is then held to 17.
                    S.MinPoints = std::max(S.MinPoints, 26 - PartnerMax);
                    if (level == 3) S.MinPoints = std::min(S.MinPoints, 17);
                    S.MaxLosers = 9.0 - level;
                    S.PointsAndLosers = false;
                }
            }
        } else if (JumpLevel > 0 || !deal.RhoPassed ||
                   (C != A && (A != 5 || deal.LastStrain == C))) {
            SetMinPointsForLevel(level);
            if (JumpLevel > 0 && level < 4) S.MinPoints = std::max(S.MinPoints, 26 - PartnerMax);
        } else {
            SetPointRange(0, InviteNeed + 1);
        }
    } else {
        At("TrumpRaise", 5);
        if (!ours && deal.DoubledState == 1 && JumpLevel == 0 && level < 4) {
            // Over a double the raise is weak: the floor for the next level up, less one, becomes
            // the ceiling. If that floor is 10, the bid shows 0 to 9. MaxPoints must be taken from
            // MinPoints before MinPoints is cleared.
            SetMinPointsForLevel(level + 1);
            S.MaxPoints = S.MinPoints - 1;
            S.MinPoints = 0;
            SetMinLen(C, S.MinLength[C] - 1);
        } else if (level < G || !deal.RhoPassed || deal.LastStrain == A || !ours || JumpLevel > 0) {
            if (level == G) {
                if (level == 5)
                    SetPointRange(3 * level + 12 - PartnerMin,
                                  std::max(SlamNeed - 3, 33 - PartnerMax));
                else
                    S.MinPoints = 26 - PartnerMin;
                // The flag stops the leeway near the end of the function from taking off a second
                // point for the same range.
                if (PartnerMax - PartnerMin > 1 && JumpLevel == 0) {
                    S.MinPoints -= 1;
                    rangeAllowed = true;
                } else if (C <= 1)
                    S.MinPoints = std::max(S.MinPoints, 27 - PartnerMin);
                // A hand short of points but with full trump length may bid game on losers
                // instead. Opposite 7 losers at level 4 the ceiling is 18 - 4 - 7 = 7, or 6.5 when
                // fewer than nine trumps are known. The meaning goes back to 68, replacing the 89
                // that may have been set at the top.
                if (total < S.MinPoints && L >= FitTarget) {
                    S.MaxLosers = PartnerLosers >= 12.0 ? (partnerOpened ? 11.0 : 9.0) - level
                                                        : 18.0 - level - PartnerLosers;
                    if (PartnerShown.MinLength[C] + L < 9) S.MaxLosers -= 0.5;
                    Meaning(68);
                }
            } else if (level > G && level < 6) {
                S.MinPoints = 32 - PartnerMin;
            } else {
                SetMinPointsForLevel(level);
                if (JumpLevel > 0) S.MinPoints = std::max(S.MinPoints, 8);
                if (level < G && deal.RhoPassed)
                    S.MinPoints = std::max(S.MinPoints, 26 - PartnerMax);
            }
        } else {
            // Reached when our side, without a jump and after a pass on the right, bids at game
            // level or higher over a last bid in some strain other than A. Such a bid promises no
            // strength.
            S.MinPoints = 0;
        }
    }

    // A partner who has shown 0 to 7 would otherwise push the floor to 26 - 7 = 19.
    if (PartnerMin == 0 && PartnerMax > 6 && level == 3) S.MinPoints = std::min(S.MinPoints, 18);

    At("TrumpRaise", 7);
    if (level == G)
        S.MaxPoints = SlamNeed - 2;
    else if (!aMinor && level == G - 1)
        S.MaxPoints = std::min(S.MaxPoints, deal.GameNeed - 1);
    else if (!SystemIsTwoOverOneOrKaplan())
        S.MaxPoints = std::min(S.MaxPoints, deal.GameNeed + 1);

    // With more trumps than FitTarget, a competitive raise may be lighter by up to 4 points, or 2
    // when vulnerable, but never by more than the width of the pair's combined range.
    if (!ours && level > 2 && JumpLevel == 0 && PairMaxPoints > 24 && L > FitTarget)
        S.MinPoints -=
            std::min(4 - 2 * (deal.BidderVulnerable ? 1 : 0), PairMaxPoints - PairMinPoints);

    At("TrumpRaise", 9);
    if (!aMinor && level < G) {
        if (L >= FitTarget && PairMaxPoints > 25) Score(45);
        S.MaxPoints = std::min(S.MaxPoints, deal.GameNeed - 1);
    } else if (!aMinor && me.ExtraPoints > 0 && PartnerLosers < 11.9) {
        if ((level > G && JumpLevel > 0 && level < 6) || (JumpLevel >= 2 && PartnerMeaning == 89))
            Reject();
        else
            Score(level == 5 && level > G ? 1 : 120);
        if (level > 5 && S.MinPoints > total && S.MinPoints - total < 4)
            S.MaxLosers = 24.0 - (G + 6) - PartnerLosers;
    } else if (!aMinor) {
        if (!me.NoShortSuit && (L > 6 || L >= FitTarget))
            Score(level == 5 ? 105 : 110);
        else if (level > 5)
            Score(95);
        else if (level > G)
            Score(8);
        else
            Score(95);
    } else {
        if (SystemIsTwoOverOneOrKaplan() && JumpLevel > 0 && level >= G)
            Score(std::min(CallScore, 10));
        else
            Score(L - S.MinLength[C] + 15);
    }

    // The deck holds only 40 high-card points, so a sum above 45 means the shown minimums cannot
    // all be high cards. A new suit then needs 5 points more.
    if (LhoHand().Shown.MinPoints + me.HCP + RhoHand().Shown.MinPoints + PartnerMin > 45 &&
        deal.DoubledState == 0 && C != A) {
        At("TrumpRaise", 10);
        S.MinPoints += 5;
    }
    if (!aMinor && A != C) {
        At("TrumpRaise", 11);
        Score(2);
    }

    // Three-card support where four were promised is allowed for 2 extra points. Over our
    // undoubled notrump, a hand without a short suit gets the four-card promise back below the
    // three level, and a score of 2 if the notrump was at the three level.
    if (IsMajor(C) && L == 3 && S.MinLength[C] == 4 && A != OtherMajor(C)) {
        At("TrumpRaise", 12);
        SetMinLen(C, 3);
        S.MinPoints += 2;
        if (ours && deal.DoubledState == 0 && deal.LastStrain == 4 && me.NoShortSuit) {
            if (deal.LastLevel == 3) Score(2);
            if (level < 3) SetMinLen(C, 4);
        } else if (deal.LastContract == MakeBid(3, 4) || !ours || deal.DoubledState == 1 ||
                   !me.NoShortSuit) {
            if (HcpIn(me.ShortestSuit()) > 1) Score(2);
        } else {
            Score(2);
        }
    }

    // A return to the agreed suit above game, with no jump and no opposing call in between, shows
    // nothing extra. It skips the control checks of stage 13 and has its floor cleared.
    const bool quietSlam =
        level > G && JumpLevel == 0 && deal.RhoPassed && C == A && deal.LastStrain != C;
    if (!quietSlam) {
        At("TrumpRaise", 13);
        // The floor is computed afresh here, which discards the additions and deductions made
        // since stage 5.
        if (level > G && level < 6) {
            S.MinPoints = 32 - PartnerMin;
        } else if (level == 6 || level == 7) {
            if (JumpLevel > 0) S.MinPoints = std::max(S.MinPoints, 33 - PartnerMin);
            if (C != A) {
                Reject();
            } else if (me.MeaningsShown.Contains(10) && (KeyCardAskOn() || KeyCardsOn()) &&
                       PartnerShown.Aces > 2 && level == 6) {
                S.MinPoints = 0;
                return;
            } else if (me.MeaningsShown.Contains(5) && level == 7) {
                const bool keyCards = KeyCardAskOn() || KeyCardsOn();
                // When key cards are counted and this hand lacks the trump king, five must be
                // accounted for; otherwise four are enough. Two aces here and three shown by
                // partner meet the need of five.
                const int need = keyCards && !me.Suits[C].HasRank(13) ? 5 : 4;
                if (me.CountRank(14) + PartnerShown.Aces < need)
                    Reject();
                else
                    Score(40);
            } else if (!CheckSlamControls()) {
                if (JumpLevel == 0 && total > S.MinPoints) {
                    if (S.MinLength[C] >= L) Reject();
                } else {
                    Reject();
                }
            }
        }
    } else {
        S.MinPoints = 0;
    }

    At("TrumpRaise", 14);
    // With G at 4 the product test catches bids from the two level up, since 2 * 2 reaches 4; with
    // G at 5 it starts at the three level.
    if (deal.DoubledState > 0 && deal.LastStrain == C && 2 * level >= G) {
        Reject();
    } else if (deal.DoubledState == 1 && ours && C == A && deal.LastStrain != C && JumpLevel == 0) {
        S.MinPoints = 0;
        SetMinLen(C, 0);
        return;
    } else if (deal.RhoPassed || JumpLevel > 0 || PartnerLastCall < 3) {
        if (PartnerHand().MeaningsShown.Contains(93))
            S.MinPoints = SuitLevelPoints[level] - PartnerMin;
    } else {
        if (On("MAXX") && IsSuit(deal.LastStrain) && C == NextSuitUp(deal.LastStrain))
            S.MaxPoints = InviteNeed - 1;
        // These two allowances add up: a floor of 10 drops to 9 below the four level, and to 7
        // with a spare trump at RelativeVul 0.
        if (level < 4) S.MinPoints -= 1;
        if (L > S.MinLength[C] && deal.RelativeVul[deal.CurrentSide] == 0) S.MinPoints -= 2;
    }

    if (C == deal.LastStrain && level < G) {
        At("TrumpRaise", 15);
        S.MinPoints = std::max(S.MinPoints, SuitLevelPoints[G] - PartnerMax);
        // If even both maximums together fall short of game, inviting is pointless. Otherwise a
        // hand with too many losers, no slam controls and less than 2 points to spare scores only
        // its margin: 11 points against a floor of 10 scores 1.
        if (PairMaxPoints < SuitLevelPoints[G]) Reject();
        if (me.AdjustedLosers() > S.MaxLosers && total - S.MinPoints < 2 && !SlamControlsHeld())
            Score(total - S.MinPoints);
    } else if (level == G) {
        At("TrumpRaise", 16);
        if (PartnerMeaning == 72 || deal.OurMeanings.Contains(157)) S.MinPoints = 0;
        if ((deal.LastContract == MakeBid(3, 4) || deal.CallToMake == MakeBid(3, 4)) &&
            deal.RhoPassed) {
            const bool majorFit = IsMajor(A) && Len(A) + PartnerShown.MinLength[A] >= 8;
            // The choice here is between 3NT and game in the suit. A known eight-card major fit
            // leaves the score alone; otherwise a flat hand with fewer than four trumps and all
            // four suits stopped rejects the suit game.
            if (!majorFit) {
                if (me.NoShortSuit && L < 4 && StoppedSuitCount() == 4)
                    Reject();
                else if (L >= FitTarget)
                    Score(100);
                else if (me.NoShortSuit && total < PartnerMin)
                    Score(60);
                else
                    Score(40);
            }
        }
        // A hand short of game gets one point's leeway for partner's range,
        // once: accepting a 17-19 invitation still needs 8, not 7.
        const int range = PartnerMax - PartnerMin;
        if (total < S.MinPoints && range > 0 && range < 4 && JumpLevel == 0 && !rangeAllowed) {
            if (me.ExtraPoints + me.LengthPoints < 2 || SlamControlsHeld() ||
                (HcpIn(C) > 3 && L > S.MinLength[C] && level < 4))
                S.MinPoints -= 1;
        }
        if (me.Shown.MinPoints < 5 && JumpLevel == 0 && range > 2) S.MinPoints -= 2;
    }

    if ((CallScore == 1 && S.MinPoints != 0) ||
        (PartnerMin < 5 && level <= G && PartnerLosers < 12.0)) {
        At("TrumpRaise", 17);
        // The losing trick count takes 24 less both hands' losers as the tricks expected. For ten
        // tricks opposite 8 losers this hand may hold 24 - 10 - 8 = 6. It replaces any loser
        // ceiling set earlier.
        S.MaxLosers = 24.0 - (level + 6) - PartnerLosers;
    }

    if ((level == 6 || level == 7) && CallScore >= 1) {
        At("TrumpRaise", 18);
        // Over partner's raise a hand with extras bids the slam when the
        // side holds its aces, or over his five-level try the aces the try
        // lacks; a slam that fails the check scores below a pass.
        const bool acesHeld = SlamAcesHeld(level) ||
                              (level == 6 && PartnerTriedForSlamAtFive() && HoldsAcesTheTryLacks());
        if (PartnerMeaning == 68 && JumpLevel == 0 && total > S.MinPoints && acesHeld)
            Score(40);
        else
            Score(CheckSlamControls() ? 100 : -1);
    }
}

} // namespace tw::bidding
