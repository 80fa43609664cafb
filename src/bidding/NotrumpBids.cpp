// Natural notrump bids in constructive auctions, with the stoppers, lengths
// and point ranges they show by who bids them, the check against a known
// suit fit, and the unusual notrump for two suits.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

namespace {

// True as soon as one of the listed meanings is present. NTVersusFit uses it on partner's hand to
// tell whether partner has already offered notrump.
bool ShowedNotrumpCall(const TMeaningSet& m) {
    for (int code : {41, 42, 43, 44, 67, 115, 116, 121})
        if (m.Contains(code)) return true;
    return false;
}

} // namespace

// Works in stages: levels five and up are placed as contracts and four is handled as an ace ask.
// Lower bids first get their suit lengths and stoppers, then a point range that depends on who is
// bidding, and at last the comparison with a suit fit. That comparison may shift the minimum
// points, so it has to come after the range.
void Bidder::NaturalNTBid() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    if (deal.CandidateCall < 3 || deal.CandidateStrain != 4) return;
    const int level = deal.CandidateLevel;
    const int A = S.AgreedStrain;
    const int F1 = S.FirstSuit;
    if (level >= 5) {
        At("NaturalNTBid", 1);
        PlaceContract();
        return;
    }
    if (level == 4) {
        At("NaturalNTBid", 2);
        if (OwnLastMeaning == 66 && PartnerMeaning == 93) {
            UnusualNTBid();
            return;
        }
        // Leaves without a meaning or a score: opposite meaning 93, four notrump is never treated
        // as an ace ask here.
        if (PartnerMeaning == 93) return;
        ScoreAceAsk();
        // With no agreed suit the ask is held to a score of 2. With one, the suit asked about is
        // recorded: partner's last strain after meaning 97, otherwise the agreed strain.
        if (A == 5)
            Score(std::min(CallScore, 2));
        else
            S.FocusSuit = static_cast<std::uint8_t>(PartnerMeaning == 97 ? PartnerLastStrain : A);
        return;
    }

    At("NaturalNTBid", 3);
    Meaning(116);
    bool minorFit = false;
    int extra = 0;
    // Each suit is handled by what is known of it: an opponents' suit needs a stopper and three
    // cards, a suit where partner has shown fewer than four gets a balanced range, and partner's
    // real suits get a range that denies a fit.
    for (int s = 0; s < 4; ++s) {
        const int p = PartnerShown.MinLength[s];
        const TSuitData& sd = me.Suits[s];
        if (deal.OpponentsShowedSuit(s)) {
            S.Stopper[s] = 1;
            SetMinLen(s, 3);
        } else if (p < 4) {
            // Lengths this hand has already shown are left alone: the balanced default is applied
            // only where fewer than three cards were promised.
            if (me.Shown.MinLength[s] < 3) SetSuitRange(s, 2, s <= 1 ? 6 : 5);
            if ((JumpLevel > 0 || PartnerMeaning == 82) && p < 2 && !sd.HasStopper()) Score(0);
        } else {
            // Keeps the two hands below eight cards: opposite four we show one to three, opposite
            // five one or two.
            SetSuitRange(s, 1, 7 - p);
            if (s <= 1) SetMaxLen(s, 4);
            // Good honours with three cards opposite a five-card or longer suit promise running
            // tricks, hence the high score. In a minor this also spares the usual point minimum
            // for three notrump further down.
            if (p > 4 && sd.HCP() >= 5 && sd.Length >= 3) {
                Score(50);
                if (s <= 1) minorFit = true;
            }
            // Counts the cards partner has beyond four where our own holding is weak: a six-card
            // suit adds 2. The sum goes into ExtraPoints at the very end.
            if (p > 4 && sd.Length >= 3 && sd.HCP() < 3) extra += p - 4;
            if (me.ShapeCode == 4441 || (sd.Length == 1 && level < 4 && JumpLevel == 0)) {
                // Records a suit where the hand is shorter than the bid suggests. If several suits
                // qualify, the last one in the loop stands.
                S.OverstatedSuit = static_cast<std::uint8_t>(s);
                Score(1);
            }
        }
    }

    At("NaturalNTBid", 4);
    const int need = deal.GameNeed;
    const bool partnerMinor = PartnerSuit == 0 || PartnerSuit == 1;
    const bool ownMinor = F1 == 0 || F1 == 1;
    if (deal.CurrentSeat == deal.ResponderSeat) {
        // The general ranges serve unless four things hold together: partner's minimum is 14 or
        // less, C2NL is at least 1, and both partner's suit and our first suit are minors. Only
        // then are the ranges read from the card.
        if (PartnerMin > 14 || Int("C2NL") < 1 || !partnerMinor || !ownMinor) {
            if (level == 1) {
                SetPointRange(6, 10);
            } else if (level == 2) {
                // Two notrump invites: the top is one point short of game, and the bottom is 11
                // after a jump and the usual invitational minimum without one.
                SetPointRange(JumpLevel > 0 ? 11 : InviteNeed, need - 1);
            } else {
                SetPointRange(need - 2, SlamTryNeed - 1);
                const bool secondFive =
                    IsSuit(PartnerSecondSuit) && PartnerShown.MinLength[PartnerSecondSuit] >= 5;
                if (JumpLevel == 0 && me.HCP + 1 == S.MinPoints &&
                    me.TotalPoints() + PartnerMax >= 27) {
                    if (secondFive) S.MinPoints = 27 - PartnerMin;
                } else if (JumpLevel == 0 && A == deal.LastStrain) {
                    S.MinPoints = std::max(S.MinPoints, need);
                } else if (JumpLevel > 0) {
                    S.MaxPoints = std::max(S.MaxPoints, need + 2);
                }
                S.MaxPoints += me.ExtraPoints;
            }
        } else if (level == 1) {
            SetPointRangeFromCard("C1N");
        } else if (level == 2) {
            if (OwnLastMeaning == 76) {
                SetPointRange(11, 12);
            } else {
                SetPointRangeFromCard("C2N");
                if (IsSuit(F1)) SetMaxLen(F1, 5);
                // The minimum is measured down from the card's maximum. With a maximum of 12 it is
                // 9 when the right-hand opponent passed and we did not jump, and 11 in the other
                // cases.
                S.MinPoints = S.MaxPoints - (deal.RhoPassed && JumpLevel == 0 ? 3 : 1);
            }
        } else {
            SetPointRange(need, SlamTryNeed - 2);
            if (JumpLevel >= 2) S.MinPoints += 2;
        }
    } else if (PartnerMeaning == 93) {
        if (level == 1)
            S.MinPoints = 18;
        else if (level == 3)
            S.MinPoints = 26;
        else if (deal.DoubledState == 1)
            S.MinPoints = deal.CurrentSeat == deal.OpenerSeat ? 20 : 0;
        else
            S.MinPoints = 26;
        Score(50);
    } else if (me.Shown.MinPoints < 21) {
        if (level == 1) {
            SetPointRange(12, InviteNeed);
        } else if (level == 2 && JumpLevel > 0) {
            SetPointRange(InviteNeed, need - 1);
        } else if (level == 2 && OwnLastMeaning == 122 && PartnerMeaning == 108) {
            S.MinPoints = 18;
        } else if (level == 2) {
            // If partner's minimum and our own shown maximum together stay below 24, the top is
            // one under game. Otherwise it is two under, as a better hand would do more than
            // invite.
            SetPointRange(InviteNeed, PartnerMin + me.Shown.MaxPoints < 24 ? need - 1 : need - 2);
        } else if (JumpLevel > 0) {
            SetPointRange(need - 1, SlamNeed - 1);
        } else if (NoPointFloorMeanings.Contains(PartnerMeaning)) {
            S.MinPoints = 0;
        } else if (PartnerMax - PartnerMin > 2) {
            // A partner whose range is wider than two points may well be above the minimum, so we
            // may be one point lighter than opposite a narrow range.
            S.MinPoints = need - 2;
        } else if (!minorFit) {
            S.MinPoints = need - 1;
        }
    } else if (JumpLevel > 0) {
        Reject();
    }

    if (ownMinor && S.MinPoints > 10 && (SystemIsKaplan() || SystemIsTwoOverOne()) &&
        OwnLastMeaning != 116 && me.ShapeCode != 4441 && PartnerMeaning != 93) {
        At("NaturalNTBid", 5);
        SetMinLen(F1, 5);
        CheckMinimumSuitBid();
    }
    // One notrump, or a side that has already shown meaning 41, ends here with a flat score. No
    // comparison with a fit is made, and ExtraPoints is not touched.
    if (level == 1 || deal.OurMeanings.Contains(41)) {
        At("NaturalNTBid", 6);
        Score(2);
        return;
    }
    At("NaturalNTBid", 7);
    NTVersusFit();
    if (JumpLevel > 0 && me.MeaningsShown.Contains(165))
        for (int s = 0; s < 4; ++s)
            RaiseSuitControl(s);
    if (level == 3) {
        if (StoppedSuitCount() == 4 && me.NoShortSuit) CallScore += 20;
        if (deal.LastLevel == 3 && deal.RhoPassed && !deal.IsDefender() &&
            me.TotalPoints() + PartnerMax > 25)
            S.MinPoints = std::min(S.MinPoints, need - 1);
    }
    // Weak support for partner's long suit is worth less in notrump; the
    // dispatch restores the extra points before the next candidate.
    me.ExtraPoints = extra;
}

// Decides between notrump and a suit by elimination: a known fit rejects the bid, then a void
// marks it down, and only after that does the number of stopped suits set the score. The order
// matters because four stoppers would otherwise earn 60 in spite of a fit.
void Bidder::NTVersusFit() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int A = S.AgreedStrain;
    const int level = deal.CandidateLevel;
    const int b = IsSuit(A) ? Len(A) : 0;
    const int together = IsSuit(A) ? b + PartnerShown.MinLength[A] : 0;
    At("NTVersusFit", 1);
    // For a major this needs exactly three-card support and eight cards together, such as three
    // opposite five. For a minor it applies only at the two level and needs nine.
    if ((IsMajor(A) && b == 3 && together > 7) ||
        ((A == 0 || A == 1) && level == 2 && together > 8)) {
        Reject();
        return;
    }
    if (HasVoid()) {
        At("NTVersusFit", 2);
        Score(-1);
        return;
    }
    const int stopped = StoppedSuitCount();
    if (stopped == 4 && (me.NoShortSuit || JumpLevel == 0)) {
        At("NTVersusFit", 3);
        Score(60);
        // A balanced hand with every suit stopped may bid on the level's total less partner's
        // minimum, if that is lower. The clamp keeps the table index between 1 and 8.
        if (me.NoShortSuit && JumpLevel == 0 && PartnerMeaning != 93)
            S.MinPoints =
                std::min(S.MinPoints, NotrumpLevelPoints[std::clamp(level, 1, 8)] - PartnerMin);
        return;
    }
    if (!OpponentSuitsStopped()) {
        At("NTVersusFit", 4);
        Reject();
        return;
    }
    // One suit is open, though not one the opponents hold. A jump is capped at 8, while a bid
    // without a jump keeps its score and shows one point less.
    if (stopped == 3) {
        At("NTVersusFit", 5);
        if (JumpLevel > 0)
            Score(std::min(CallScore, 8));
        else
            S.MinPoints -= 1;
        return;
    }
    // Reached with two or fewer stopped suits, or with all four when the hand has a short suit and
    // jumped. Without partner's notrump the last line then gives -1 for two stoppers and 1 for
    // four.
    At("NTVersusFit", 6);
    const bool partnerNotrump = ShowedNotrumpCall(PartnerHand().MeaningsShown);
    if (me.NoShortSuit && partnerNotrump)
        Score(10);
    else if ((level == 3 && !IsSuit(A)) || together < 8)
        Score(5);
    else
        Score(partnerNotrump ? 5 : stopped - 3);
}

// The early returns leave the meaning and score as they were, so a caller that wants the bid
// refused must reject it beforehand. After them come the two suits, the strength for the level and
// the final score.
void Bidder::UnusualNTBid() {
    TShownRanges& S = ShownBlock;
    const int level = deal.CandidateLevel;
    if (deal.CandidateCall < 3 || deal.CandidateStrain != 4) return;
    if (JumpLevel >= 2 || level == 1 || level == 3) return;
    // Two notrump directly over one notrump skips the card settings and the auction tests below.
    const bool overOneNotrump =
        deal.CandidateCall == MakeBid(2, 4) && deal.LastContract == MakeBid(1, 4);
    if (!overOneNotrump) {
        if (!On("2NLo") && !On("2NMi")) return;
        if (deal.TheirMeanings.Contains(141)) return;
        if (level > 3 && JumpLevel > 0) return;
        const bool passedFirst = OwnLastMeaning == 27 && deal.CallCount >= 4;
        if (!passedFirst) {
            const THands& rho = RhoHand();
            if (deal.CallCount == 3 && rho.LastMeaning == 93) return;
            if (rho.Shown.MaxPoints <= 14 &&
                BidStrain(Me().RhoLastCall) != BidStrain(LhoLastCall) && deal.CallCount > 3)
                return;
        }
    }
    At("UnusualNTBid", 3);
    Meaning(66);
    // With this setting the suits are always the minors. Otherwise FindUnbidSuits must run before
    // TwoSuitFirst and TwoSuitSecond are read.
    if (On("2NMi")) {
        S.TwoSuitFirst = 0;
        S.TwoSuitSecond = 1;
    } else {
        FindUnbidSuits(0);
    }
    const int first = S.TwoSuitFirst, second = S.TwoSuitSecond;
    SetMinLen(first, 5);
    SetMinLen(second, 5);
    const int margin = VulMargin(deal.RelativeVul[deal.CurrentSide]);
    At("UnusualNTBid", 4);
    if (level == 2) {
        S.MinPoints = 14 - 2 * margin;
        S.PointsAndLosers = true;
        S.MinLosers = 4.3;
        S.MaxLosers = margin + 6;
        const int total = Me().TotalPoints();
        // The two-level bid is either weak or strong: hands of 13 to 16 points are refused, so
        // partner need not guess about the middle.
        if (total >= 13 && total <= 16) {
            Reject();
            return;
        }
    } else {
        // Higher levels allow fewer losers: with a margin of 1, a four-level bid shows 1.3 to 3.3.
        S.MaxLosers = margin + 6.3 - level;
        S.MinLosers = S.MaxLosers - 2;
        S.PointsAndLosers = true;
        S.MinPoints = 10;
    }
    At("UnusualNTBid", 5);
    // Two different suits are required, and neither may have been shown by the opponents.
    if (first != second && !deal.OpponentsShowedSuit(first) && !deal.OpponentsShowedSuit(second))
        Score(250);
    else
        Reject();
}

} // namespace tw::bidding
