// Bids in a suit that is agreed, partner's, or the bidder's own: the rebid
// or preference in the trump suit after a new-suit response, the raise rated
// by its level on responder's second call, and the choice between partner's
// two suits.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Rates the candidate in steps that build on each other: points, length, score, then corrections
// that often overwrite earlier values, so their order matters. A bid without a jump, when a second
// suit is recorded, is finished in the first block and never reaches the later steps.
void Bidder::TrumpSuitBid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    if (!IsSuit(C) || deal.CandidateCall < 3) return;
    const int level = deal.CandidateLevel;
    const int L = Len(C);
    const int A = S.AgreedStrain;
    const int G = GameLevels[C];
    const int F1 = S.FirstSuit, F2 = S.SecondSuit;
    const bool ours = !deal.IsDefender();
    const bool lastIsSuit = IsSuit(deal.LastStrain);
    // Own cards plus the length partner has promised, or 0 for a strain that is no suit, so an
    // unset suit can be compared without indexing the array.
    auto pairLen = [&](int s) { return IsSuit(s) ? Len(s) + PartnerShown.MinLength[s] : 0; };
    Meaning(68);

    if (JumpLevel == 0 && IsSuit(F2)) {
        At("TrumpSuitBid", 1);
        if (!TwoOverOneGameForcing()) {
            SetMinPointsForLevel(level);
            S.MinPoints -= 1;
        }
        // Only ever lowers the score, so a refusal already made stays in force. Five cards cap it
        // at 30.
        Score(std::min(CallScore, L + 25));
        // The maximum stays at least two above the minimum and never below 10: a minimum of 6
        // gives 10, a minimum of 12 gives 14.
        if (!S.GameForcing && level < 4) S.MaxPoints = std::max(S.MinPoints + 2, 10);
        At("TrumpSuitBid", 2);
        if (ours && deal.LastContract == MakeBid(3, 4)) {
            if (me.NoShortSuit) Reject();
            SetMinLen(C, FitTarget);
        } else if (C <= 1 && me.MeaningsShown.Contains(82)) {
            SetMinLen(C, FitTarget);
        } else if (me.Shown.MinLength[C] >= 2) {
            // Bidding a suit again promises one card more than was shown before, but never more
            // than FitTarget.
            SetMinLen(C, std::min(FitTarget, me.Shown.MinLength[C] + 1));
        } else {
            SetMinLen(C, FitTarget - 1);
        }
        // Equal lengths favour the first suit: F1 gives way only to a strictly longer F2 total,
        // while partner's second suit is refused even when his first is just as long in this hand.
        if ((C == F1 && pairLen(F2) > pairLen(C)) ||
            (C == PartnerSecondSuit && IsSuit(PartnerSuit) && Len(PartnerSuit) >= L)) {
            At("TrumpSuitBid", 3);
            Reject();
        }
        At("TrumpSuitBid", 4);
        if (PartnerMax >= 31 && level < G) {
            S.MinPoints = 0;
        } else if (CallScore >= 0 && C == deal.LastStrain && !TwoOverOneGameForcing()) {
            SetMinPointsForLevel(level);
        } else if (C != deal.LastStrain && deal.LastLevel < G) {
            // Going back to another suit below game is mere preference and normally needs no
            // points. The exceptions keep the minimum, for example five over four when the F2
            // total is only one card longer than the F1 total.
            const bool exceptA = PartnerLastCall == 2 && level > 3;
            const bool exceptB = level == 5 && deal.LastLevel == 4 && pairLen(F2) - pairLen(F1) < 2;
            if (!exceptA && !exceptB) S.MinPoints = 0;
        }
        if (S.MinLength[C] < L) S.MinPoints -= 1;
        return;
    }

    // Case II.
    const bool partnerOpened = deal.PartnerSeat == deal.OpenerSeat;
    const bool iOpened = deal.CurrentSeat == deal.OpenerSeat;
    At("TrumpSuitBid", 11);
    // Three kinds of minimum: none extra when the hand has already shown more than 10, six for a
    // suit new to our side bid cheaply, and otherwise the requirement of the level.
    if (partnerOpened && me.Shown.MinPoints > 10 && JumpLevel == 0 && C == deal.LastStrain &&
        deal.RhoPassed && level < G) {
        S.MinPoints = 0;
    } else if (JumpLevel == 0 && !deal.OurSideShowedSuit(C) &&
               deal.LastLevel <= BidLevel(PartnerLastCall) + 1 &&
               (PartnerMin < 17 || !deal.RhoPassed)) {
        S.MinPoints = 6;
    } else {
        SetMinPointsForLevel(level);
        if (iOpened && level == G - 1) S.MinPoints = std::max(S.MinPoints, deal.GameNeed - 1);
        if (level == 3 && deal.CurrentSeat == deal.ResponderSeat) S.MaxPoints = 12;
        // Comes last so that it overrides the level and opener minimums: opposite 12 points a
        // four-level bid needs 13.
        if (level == 4) S.MinPoints = 25 - PartnerMin;
    }

    At("TrumpSuitBid", 12);
    if (level < 4 && PartnerMeaning == 93) {
        SetMinLen(C, std::min(4, FitTarget - 1));
    } else if (IsMajor(C) && level == 2) {
        // No length is promised here; the later step for two-level majors sets it.
        S.OverstatedSuit = static_cast<std::uint8_t>(C);
    } else if ((me.MeaningsShown.Contains(27) && A > 3) ||
               (IsMajor(C) && level == 4 && JumpLevel == 0)) {
        SetMinLen(C, FitTarget - 1);
    } else {
        SetMinLen(C, FitTarget);
    }
    if (JumpLevel > 0) SetMinLen(C, std::max({S.MinLength[C], 3, FitTarget}));
    if (IsSuit(PartnerSuit) && PartnerSuit != C) SetMaxLen(PartnerSuit, 2);

    At("TrumpSuitBid", 13);
    if (C == deal.LastStrain && deal.DoubledState > 0 && ours) {
        Reject();
    } else if ((A == 2 || A == 3 || A == 4) && A != C && ours &&
               deal.LastContract >= MakeBid(3, 4)) {
        // Once a major or notrump contract is agreed and three notrump or more is reached, another
        // suit can score no better than 0.
        Score(std::min(CallScore, 0));
    } else if (CallScore >= 0) {
        // In a major with one card above FitTarget this gives 10 + 48 + 2 = 60, then 70 with the
        // bonus. One card short gives 40, or 25 with fewer than two high-card points in the suit.
        Score((L - FitTarget) * 10 + 48 + (IsMajor(C) ? 2 : 0));
        if (IsMajor(C) && L >= FitTarget) CallScore += 10;
        if (L < FitTarget && HcpIn(C) < 2 &&
            !(C <= 1 && level == 4 && JumpLevel > 0 && me.NoShortSuit))
            CallScore -= 15;
    }

    const bool notrumpCheck =
        deal.CallToMake == MakeBid(3, 4) ||
        (deal.CallToMake == deal.CandidateCall && deal.GamePhase != PhaseTestPad) ||
        (ours && deal.LastContract == MakeBid(3, 4));
    if (notrumpCheck) {
        At("TrumpSuitBid", 14);
        if (C <= 1)
            Score(0);
        else if (ValuesForNoTrump())
            SetMinLen(C, FitTarget);
    }

    bool toPreference = false;
    // Correcting to a longer suit at the same level costs nothing, so six points are enough. The
    // flag keeps the next step from replacing this minimum.
    if (deal.RhoPassed && level == deal.LastLevel && ours && lastIsSuit &&
        L > Len(deal.LastStrain)) {
        At("TrumpSuitBid", 15);
        S.MinPoints = 6;
        S.OverstatedSuit = static_cast<std::uint8_t>(C);
        toPreference = true;
    } else if (IsMajor(C) && level == 5) {
        S.MinPoints = SlamTryNeed;
    } else if (!ours && deal.LastLevel < 4 && L >= level + 6 - PartnerShown.MinLength[C]) {
        if (PairMinPoints >= 20)
            S.MinPoints = 20 - PartnerMin;
        else if (L > FitTarget && !deal.BidderVulnerable)
            S.MinPoints = 18 - PartnerMin;
    }

    if (!toPreference) {
        At("TrumpSuitBid", 16);
        if (IsMajor(C) && level == 2) {
            if (deal.SeatShowedSuit(deal.CurrentSeat, C))
                SetMinLen(C, 3);
            else if (!ours && deal.BidderVulnerable)
                SetMinLen(C, 4);
            else if (deal.LastContract >= MakeBid(1, 4) && deal.RhoPassed)
                SetMinLen(C, 2);
            else
                SetMinLen(C, 3);
            S.MaxPoints = InviteNeed - 1;
            if (C == F1 && IsSuit(F2) && Len(F2) > L) {
                Score(30);
                toPreference = true;
            } else if (L >= 4) {
                // Trump length dominates: four cards with 5 high-card points give 85.
                Score(HcpIn(C) + 20 * L);
            }
        } else if (IsMajor(C) && CallScore >= 0 &&
                   (PartnerHand().MeaningsShown.Contains(39) ||
                    PartnerHand().MeaningsShown.Contains(40)) &&
                   level < 5) {
            // Four cards score at least 100 here, or 130 when the suit is not the one already
            // agreed.
            Score(std::max(CallScore, 20 * L + 20) + (C != A ? 30 : 0));
            if (On("MDRI") && JumpLevel == 0 && level == 3 && me.TotalPoints() < SlamTryNeed) {
                // Works on a copy, so the opponents' recorded meanings stay intact. If anything
                // beyond the three removed meanings remains, the raise gets a flat 50 and no new
                // range.
                TMeaningSet others = deal.TheirMeanings;
                others.Remove(27).Remove(35).Remove(93);
                if (!others.IsEmpty()) {
                    Score(50);
                } else {
                    if (C != S.OverstatedSuit && L < FitTarget) Score(2);
                    if (me.Shown.MinPoints < 10)
                        SetPointRange(std::max(S.MinPoints, deal.GameNeed - 3),
                                      std::max(S.MaxPoints, deal.GameNeed - 1));
                    else if (deal.OurMeanings.Contains(77) && JumpLevel == 0 && deal.RhoPassed)
                        S.MinPoints = 0;
                }
            } else if (level == 3) {
                // The two hands have already shown game values, so the invitational range would be
                // wrong; this return also skips all the later corrections.
                if (me.Shown.MinPoints + PartnerMin >= 26) return;
                SetPointRange(deal.GameNeed - 3, deal.GameNeed - 1);
            } else if (level == 4) {
                SetPointRange(deal.GameNeed, SlamTryNeed - 1);
            }
        } else if (C <= 1 && iOpened) {
            if (JumpLevel == 1)
                S.MinPoints = std::max(S.MinPoints, 16);
            else if (JumpLevel == 0)
                S.MaxPoints = std::max(15, S.MinPoints + 2);
        }
    }

    At("TrumpSuitBid", 17);
    // When this returns true it has set its own range, length and score, and the corrections below
    // must not touch them.
    if (PartnerSuitPreference()) return;

    if (deal.RhoPassed && PartnerLastCall == 2 && !deal.BidderVulnerable && JumpLevel == 0) {
        At("TrumpSuitBid", 18);
        Meaning(89);
        S.MinPoints -= 4;
        if (!lastIsSuit) {
            Reject();
        } else {
            // The shorter the hand is in the suit being left, the better the escape: a void gives
            // 30, a singleton 20, a doubleton 10.
            Score(30 - 10 * Len(deal.LastStrain));
            SetMaxLen(deal.LastStrain, 2);
        }
        if (PairMinPoints < PointsNeededForLevel(level) &&
            L < level + 6 - PartnerShown.MinLength[C])
            Score(-1);
    }
    if (IsMajor(C) && PartnerShown.MinLength[C] + L > 8) CallScore += 40;
    if (IsMajor(C) && level == 4 && JumpLevel == 0 && L == FitTarget - 1 && A == 5 &&
        !notrumpCheck) {
        At("TrumpSuitBid", 19);
        CheckMinimumSuitBid();
        if (HcpIn(C) < 2) Score(2);
    }

    At("TrumpSuitBid", 20);
    if (OwnLastMeaning == 82) {
        if (JumpLevel > 0)
            Reject();
        else
            S.MaxPoints = 40;
    } else if (JumpLevel > 0 && iOpened) {
        if (IsSuit(F1)) S.MinPoints = std::max(S.MinPoints, 16);
        if (level == 3) S.MaxPoints = 31 - PartnerMin;
        Score(std::max(CallScore, 55));
        // With 26 points already certain, a double jump only uses up bidding room, so its score
        // drops to 1.
        if (PairMinPoints >= 26 && JumpLevel >= 2) Score(1);
    } else if (JumpLevel > 0 && deal.CurrentSeat == deal.ResponderSeat && level > GameLevels[C] &&
               PartnerShown.FocusSuit != A) {
        if (!(PairMinPoints <= 31 && me.TotalPoints() - S.MinPoints >= 3)) CallScore -= 10;
    }

    At("TrumpSuitBid", 21);
    // Must be read before FocusSuit is overwritten with C. If the earlier focus suit offers a
    // longer combined holding, this bid can score no more than 0.
    const int F = S.FocusSuit;
    if (IsSuit(F) && L + PartnerShown.MinLength[C] < pairLen(F)) Score(std::min(CallScore, 0));
    S.FocusSuit = static_cast<std::uint8_t>(C);
    if (JumpLevel > 0 && C == A && level > GameLevels[C]) SetMinLen(C, FitTarget);
    if (MajorRaiseForcing() && C != PartnerSuit && C != PartnerSecondSuit) SetMinLen(C, 5);

    // A raise below game is pointless when game is out of reach: a combined maximum of 25 refuses
    // a major and 27 refuses a minor.
    if ((C == deal.LastStrain && level < G && PairMaxPoints < (C <= 1 ? 28 : 26)) ||
        (JumpLevel > 0 && OwnLastMeaning == 93)) {
        At("TrumpSuitBid", 22);
        Reject();
    }

    At("TrumpSuitBid", 23);
    if (level > 3) {
        if (IsMajor(C) || level > 4) S.MaxPoints = SlamNeed;
    } else {
        if ((iOpened || me.Shown.MaxPoints <= 13) && IsMajor(C) && L >= FitTarget)
            S.MaxPoints = std::min(S.MaxPoints, deal.GameNeed - 1);
        // The minimum has to make 26 possible opposite partner's best hand: if he is limited to
        // 17, it becomes at least 9.
        if (deal.CurrentSeat == deal.ResponderSeat && C == deal.LastStrain &&
            me.MeaningsShown.Contains(93))
            S.MinPoints = std::max({S.MinPoints, 5, 26 - PartnerMax});
    }

    if (JumpLevel > 0 && level == 5) {
        At("TrumpSuitBid", 24);
        for (int s = 0; s < 4; ++s)
            if (s != C) S.Control[s] = 0;
        return;
    }
    // A slam bid by the weaker hand with fewer than two aces gets no score.
    if ((level == 6 || level == 7) && me.TotalPoints() < PartnerMin && me.CountRank(14) < 2) {
        At("TrumpSuitBid", 24);
        Score(0);
    }
}

// Rates a return from one of partner's two suits to the other. False means the auction does not
// fit, and the candidate's range and score are untouched; true means it has been rated, even if
// the result is a refusal.
bool Bidder::PartnerSuitPreference() {
    THands& me = Me();
    const int C = deal.CandidateStrain;
    if (!IsSuit(C) || deal.CandidateCall < 3) return false;
    if (deal.PartnerSeat == deal.OpenerSeat && me.Shown.MinPoints > 8) return false;
    if (deal.IsDefender() || JumpLevel > 0 || C == deal.LastStrain || deal.LastStrain == 4)
        return false;
    if (!IsSuit(PartnerSuit) || !IsSuit(PartnerSecondSuit)) return false;
    for (int m = 41; m <= 44; ++m)
        if (me.MeaningsShown.Contains(m)) return false;
    const bool toFirst = C == PartnerSuit && deal.LastStrain == PartnerSecondSuit;
    const bool toSecond = C == PartnerSecondSuit && deal.LastStrain == PartnerSuit;
    if (!toFirst && !toSecond) return false;
    At("PartnerSuitPreference", 1);
    TShownRanges& S = ShownBlock;
    const int level = deal.CandidateLevel;
    Meaning(68);
    if (level == 2)
        S.MaxPoints = 9;
    else if (level < GameLevels[C])
        S.MaxPoints = deal.GameNeed - 2;
    S.OverstatedSuit = static_cast<std::uint8_t>(C);
    SetMinLen(C, 2);
    // Choosing between partner's suits shows no strength, so there is only an upper limit.
    S.MinPoints = 0;
    const int L = Len(C);
    At("PartnerSuitPreference", 2);
    if (L == 0) {
        // No preference to a suit the bidder is void in.
        Reject();
    } else if (L >= FitTarget) {
        Score(L);
    } else {
        const int here = L + PartnerShown.MinLength[C];
        const int there = Len(deal.LastStrain) + PartnerShown.MinLength[deal.LastStrain];
        // On equal totals, such as 2 + 5 against 3 + 4, only partner's first suit is acceptable:
        // 50 at the same level, 4 if it costs a level.
        if (here == there) {
            if (C == PartnerSuit && level == deal.LastLevel)
                Score(50);
            else if (C == PartnerSuit && level > deal.LastLevel)
                Score(4);
            else
                Reject();
        } else {
            Score(L);
        }
    }
    return true;
}

// Rates a raise in three stages: a point range from the level, adjustments for the auction, then
// the promised length and a score measured against it.
void Bidder::RaiseByLevel() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int C = deal.CandidateStrain;
    if (!IsSuit(C) || deal.CandidateCall < 3) return;
    const int level = deal.CandidateLevel;
    const int L = Len(C);
    const int A = S.AgreedStrain;
    const int G = GameLevels[C];
    const bool ours = !deal.IsDefender();
    At("RaiseByLevel", 1);
    Meaning(68);
    if (JumpLevel >= 2) S.PointsAndLosers = true;
    // A score given by the level or strength rules stands: the length rule
    // below scores only the raises they leave unscored.
    bool scored = false;
    switch (level) {
    case 2: SetPointRange(8, 9); break;
    case 3:
        // The three-level raise is rated as a bid in the trump suit.
        TrumpSuitBid();
        return;
    case 4:
        if (IsMajor(C) && JumpLevel == 0) {
            SetMinPointsForLevel(4);
            Score(45);
            scored = true;
            // At most one point comes off, whichever reason applies: a good fit picture, or a
            // partner whose range is still wide.
            if ((PairMaxPoints > 26 && me.LengthPoints == 0) || HasTwoFits())
                S.MinPoints -= 1;
            else if (PartnerMax - PartnerMin > 2)
                S.MinPoints -= 1;
            S.MaxPoints = SlamTryNeed - 1;
        } else {
            SetPointRange(InviteNeed + 1, SlamTryNeed - 2);
        }
        break;
    case 5:
        if (IsMajor(C))
            SetPointRange(SlamTryNeed, SlamTryNeed + 1);
        else
            SetPointRange(27 - PartnerMin, SlamTryNeed);
        break;
    case 6:
        SetPointRange(SlamTryNeed + 2, SlamTryNeed + 4);
        // Partner's losers and these may total 12 for a small slam and 11 for a grand slam:
        // opposite 7, that allows 5 or 4. The fixed limits avoid a zero or negative allowance.
        S.MaxLosers = PartnerLosers < 12.0 ? 12.0 - PartnerLosers : 2.5;
        // The value 4 means no such suit was found. Setting scored keeps the length rule below
        // from overwriting the refusal.
        if (FindUnguardedDoubleton() != 4) {
            Reject();
            scored = true;
        }
        break;
    case 7: S.MaxLosers = PartnerLosers < 12.0 ? 11.0 - PartnerLosers : 0.9; break;
    default: break;
    }

    At("RaiseByLevel", 2);
    if (deal.LastStrain != A && ours && C == A && JumpLevel == 0) S.MinPoints = 0;
    if (MajorRaiseForcing() || PartnerMeaning == 98) {
        S.MinPoints = 0;
    } else if (JumpLevel == 0 && level > 3) {
        // The maximum set by the level serves here as the test for being too strong; a hand that
        // passes it then gets the wider limit of SlamNeed - 1.
        if (me.TotalPoints() > S.MaxPoints) {
            // Too strong for the raise; an unguarded doubleton's refusal stands.
            if (CallScore >= 0) Score(30);
            scored = true;
        } else
            S.MaxPoints = SlamNeed - 1;
    }
    if (!deal.RhoPassed && JumpLevel == 0 && IsBid(PartnerLastCall)) {
        if (PartnerShown.MinLength[C] + L > 8 && PairMaxPoints - PairMinPoints > 2)
            S.MinPoints -= (deal.BidderVulnerable ? 1 : 0) + 1;
        else if (deal.DoubledState == 0 && level == 3)
            S.MinPoints -= 1;
        else if (IsMajor(C) && level == G)
            S.MinPoints = std::min(deal.GameNeed, std::max(deal.GameNeed - 1, 25 - PartnerMax));
    }

    At("RaiseByLevel", 4);
    const bool threeNT = deal.LastContract == MakeBid(3, 4) || deal.CallToMake == MakeBid(3, 4);
    if (OwnLastMeaning == 140) {
        SetMinLen(C, 3);
    } else if (level >= 4 && JumpLevel == 0 && C == A && L < FitTarget && !threeNT) {
        // A non-jump bid in the agreed suit at this height may be one card short, unless three
        // notrump is the contract or the intended call.
        SetMinLen(C, FitTarget - 1);
    } else if (level <= deal.LastLevel) {
        SetMinLen(C, C <= 1 && SystemIsTwoOverOne() ? 2 : FitTarget);
    } else if (C <= 1 && PartnerShown.MinLength[C] >= 5) {
        SetMinLen(C, 2);
    } else {
        SetMinLen(C, FitTarget);
    }
    if (JumpLevel > 0) SetMinLen(C, std::max(S.MinLength[C], 3));

    At("RaiseByLevel", 5);
    // If game in this suit is already the intended call, bidding past it is refused.
    if (level > G && IsBid(deal.CallToMake) && BidStrain(deal.CallToMake) == C &&
        BidLevel(deal.CallToMake) == G) {
        Reject();
    } else {
        if (!scored) {
            if (OwnLastMeaning == 82 && JumpLevel == 0 && BidStrain(PartnerPreviousCall) == C &&
                IsBid(PartnerPreviousCall))
                Score(150);
            else
                Score((L - S.MinLength[C]) * 10 + 50 + (IsMajor(C) ? 10 : 0));
            if (level == G) CallScore += 10;
        }
        if (level > 5 && C == deal.LastStrain) Reject();
    }
    // Moving out of partner's last suit while it is still the contract is a correction, so it
    // promises no points.
    if (PartnerHand().MeaningsShown.Contains(59) && JumpLevel == 0 && C != PartnerLastStrain &&
        IsBid(PartnerLastCall) && deal.LastContract == PartnerLastCall)
        S.MinPoints = 0;
}

} // namespace tw::bidding
