// How hands are valued while the auction goes on: losing tricks with their
// controls correction, honours revalued once a suit is bid round them,
// support points for a fit, and the agreed, focus and natural suits of each
// player's record.
#include <algorithm>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

// Keeps the working value of a hand, and the suits recorded for it, in step with the auction. The
// losing trick count is set outright from the cards, while honour, support and length adjustments
// are added to running totals, so repeating those steps can count twice. After a call,
// RevalueAfterCall picks the newly shown suits with CallShowsSuit and has AdjustHonourValue
// reprice the honours in them. TrackIntendedSuit chooses a strain from the cards and hands it to
// AddSupportPoints, whereas TrackAgreedSuit works from what the call means and writes to BestShown
// and partner's record. Strain 4 is notrump and 5 means none recorded.
void Bidder::InitialHandValuation(int seat) {
    THands& h = Hand(seat);
    double losers = 0.0;
    for (int s = 0; s < 4; ++s) {
        TSuitData& sd = h.Suits[s];
        const bool a = sd.HasRank(14), k = sd.HasRank(13), q = sd.HasRank(12);
        const int n = sd.Length;
        if (n == 0) {
            continue;
        } else if (n == 1) {
            losers += a ? 0.0 : 1.0;
        } else if (n == 2) {
            if (a && k)
                losers += 0.0;
            else if (a || k)
                losers += 1.0; // A alone, K alone, A-Q or K-Q
            else
                losers += 2.0;
        } else {
            const int tops = (a ? 1 : 0) + (k ? 1 : 0) + (q ? 1 : 0);
            // A queen as the only top honour counts in full only with the jack or ten beside it:
            // Q-10-x is 2 losers, Q-x-x is 2.5. K-Q-x is 3 - 2 = 1.
            if (q && tops == 1)
                losers += sd.HasRank(11) || sd.HasRank(10) ? 2.0 : 2.5;
            else
                losers += 3.0 - tops;
        }
    }
    // Compares the hand's controls with its high cards. Three controls in 12 points give about -2
    // and add half a loser; five controls in 12 points give about 4.7 and take half a loser off.
    const double d = h.ControlCount * 3.333 - h.HCP;
    if (d <= -6)
        losers += 1.0;
    else if (d <= -2)
        losers += 0.5;
    else if (d < 2)
        losers += 0.0;
    else if (d < 6)
        losers -= 0.5;
    else if (d < 9)
        losers -= 1.0;
    else
        losers -= 1.5;
    h.LosingTricks = losers;
}

// Some meanings count as showing whichever suit is asked about. Otherwise the suit must be new: at
// least 3 cards in BestShown against at most 2 in the bidder's record. That comparison works only
// while Me().Shown still holds the state from before this call.
bool Bidder::CallShowsSuit(int suit) {
    const int s = CheckedSuit(suit);
    const int m = deal.CallMeaning;
    if (m == 67 || (m >= 41 && m <= 44)) return true;
    if (m == 49 && IsMajor(s) && BestShown.MinLength[s] >= 4) return true;
    return BestShown.MinLength[s] >= 3 && Me().Shown.MinLength[s] <= 2;
}

// The seat is judged relative to the player now calling, whose own hand is left unchanged.
// Holdings with no points, or with 9 or more such as A-K-Q, keep their value wherever they sit.
void Bidder::AdjustHonourValue(int seat, int suit) {
    THands& h = Hand(seat);
    TSuitData& sd = h.Suits[CheckedSuit(suit)];
    const int hcp = sd.HCP();
    if (hcp == 0 || hcp >= 9) return;
    const bool a = sd.HasRank(14), k = sd.HasRank(13), q = sd.HasRank(12), j = sd.HasRank(11);
    if (seat == deal.LhoSeat) {
        // Sitting over the suit: honours gain, except a holding of honours
        // only, which the bidder's length may crash.
        const int lowest = sd.LowestRank();
        if (lowest >= 11 && !a) {
            // The higher the lowest card, the larger the loss: Q-J costs 1, K-Q costs 2 and a bare
            // king costs 3.
            h.ExtraPoints -= lowest - 10;
        } else if (q) {
            h.ExtraPoints += 1;
            // LoserAdjust moves only from zero, so a queen in a second suit does not add another
            // half.
            if (h.LoserAdjust == 0.0 && sd.Length >= 2) h.LoserAdjust -= 0.5;
        } else if (j) {
            h.ExtraPoints += 1;
        } else if (k && !a) {
            h.ExtraPoints += 1;
        }
    } else if (seat == deal.RhoSeat || seat == deal.PartnerSeat) {
        // Sitting under the suit: the queen, jack and unsupported king lose.
        if (q) {
            h.ExtraPoints -= 1;
            if (h.LoserAdjust == 0.0 && sd.Length >= 2) h.LoserAdjust += 0.5;
        } else if (j) {
            h.ExtraPoints -= 1;
        }
        // Tested apart from the queen and jack, so K-Q or K-J without the ace loses 2 points in
        // all, while over the suit such a holding gains at most 1.
        if (k && !a) h.ExtraPoints -= 1;
    }
}

// One call can move ExtraPoints by at most 2 either way, however many suits it shows: from 1,
// gains in three suits still end at 3. LoserAdjust is not limited here.
void Bidder::RevalueAfterCall(int seat) {
    THands& h = Hand(seat);
    const int e0 = h.ExtraPoints;
    for (int s = 0; s < 4; ++s)
        if (CallShowsSuit(s)) AdjustHonourValue(seat, s);
    if (h.ExtraPoints > e0)
        h.ExtraPoints = std::min(e0 + 2, h.ExtraPoints);
    else
        h.ExtraPoints = std::max(e0 - 2, h.ExtraPoints);
}

void Bidder::AddSupportPoints(int seat, int t) {
    THands& h = Hand(seat);
    if (h.SupportCounted) return;
    h.SupportCounted = true;
    if (!IsSuit(t) || h.ExtraPoints > 0) return;
    const int p = PartnerShown.MinLength[t];
    const int own = std::max(h.Shown.MinLength[t], h.Suits[t].Length);
    int pts = 0;
    bool flag = false;
    // An eight-card fit counts only if each hand has at least three of the cards; our length is
    // the greater of shown and held.
    if (p + own >= 8 && p >= 3 && own >= 3) {
        const int agreed = h.Shown.AgreedStrain;
        for (int s = 0; s < 4; ++s) {
            const int n = h.Suits[s].Length;
            if (n <= 2 && IsSuit(agreed) && h.Suits[agreed].Length >= 4 && s != agreed &&
                (PartnerShown.MinLength[s] < 3 || n <= 1)) {
                // A void adds 3, a singleton 2 and a doubleton 1, provided the hand holds four or
                // more of the agreed suit. A doubleton adds nothing where partner has shown three
                // or more cards.
                pts += 3 - n;
                if (PartnerShown.MinLength[s] >= 4) flag = true;
            } else if (s != t && n + PartnerShown.MinLength[s] >= 8) {
                pts += 1; // a second fit
            }
        }
        // With three trumps or fewer, one point comes off, so a lone second fit is worth nothing.
        // A 4441 hand's singleton rises from 2 to 3 unless partner has shown four cards in that
        // suit.
        if (h.Suits[t].Length <= 3 && pts > 0)
            pts -= 1;
        else if (h.ShapeCode == 4441 && pts == 2 && !flag)
            pts = 3;
    } else if (p + own == 7 && p == 2 && deal.LastContract > 2 && deal.LastStrain == 4 &&
               deal.LastLevel < 3 && !deal.IsDefender()) {
        for (int s = 0; s < 4; ++s)
            if (h.Suits[s].Length < 2) pts += 2 - h.Suits[s].Length;
    }
    // Finding points keeps the mark, so support is not counted again. Finding none clears it, and
    // a later call can try once a fit appears.
    if (pts > 0)
        h.ExtraPoints += pts;
    else
        h.SupportCounted = false;
    // The shown maximum follows the new total so that the hand does not outgrow its own record. If
    // 3 support points bring the total to 14 against a maximum of 12, the maximum rises by 2.
    if (h.TotalPoints() > h.Shown.MaxPoints)
        h.Shown.MaxPoints += std::min(pts, h.TotalPoints() - h.Shown.MaxPoints);
    if (p + own >= 8) h.Shown.FocusSuit = static_cast<std::uint8_t>(t);
}

// Applies when losers exceed a third of partner's maximum less one by more than 1. With a maximum
// of 16 that third is 5, so 7 losers qualify, and 3 length points add 1. Raising both fields by
// the same amount keeps the total within the shown maximum.
void Bidder::AddLengthPointsOverNotrump() {
    THands& me = Me();
    if (me.LosingTricks - (PartnerShown.MaxPoints - 1) / 3.0 > 1.0) {
        const int d = std::max(me.LengthPoints - 2, 0);
        me.ExtraPoints += d;
        me.Shown.MaxPoints += d;
    }
}

// A focus suit already on record wins outright; only without one are the cards searched for a fit,
// then partner's focus suit considered, and last of all notrump.
void Bidder::TrackIntendedSuit() {
    THands& me = Me();
    TShownRanges& R = me.Shown;
    R.AgreedStrain = 5;
    if (deal.OurMeanings == TMeaningSet{27}) return;
    if (PartnerMeaning == 10 && R.FocusSuit == 5) {
        const int longest = me.LongestSuit();
        R.FocusSuit = static_cast<std::uint8_t>(
            me.Suits[longest].Length + PartnerShown.MinLength[longest] >= 8 ? longest : 4);
    }
    if (R.FocusSuit != 5) {
        R.AgreedStrain = R.FocusSuit;
        AddSupportPoints(deal.CurrentSeat, R.AgreedStrain);
        return;
    }
    int best = 7;
    bool taken = false;
    for (int s = 0; s < 4; ++s) {
        const int n = me.Suits[s].Length;
        const int total = n + PartnerShown.MinLength[s];
        bool take = false;
        // Minors come first in the loop, and an eight-card major fit replaces even a longer minor
        // one. Between the minors, diamonds win a tie. A seven-card major fit is taken only late
        // in the auction, with a short suit, and when nothing longer was found.
        if (IsMajor(s) && total >= 8)
            take = true;
        else if (!IsMajor(s) && total >= 8 && total >= best)
            take = true;
        else if (IsMajor(s) && total == 7 && total >= best && deal.CallCount > 9 &&
                 !me.NoShortSuit && n >= 2)
            take = true;
        if (take) {
            R.AgreedStrain = static_cast<std::uint8_t>(s);
            best = total;
            taken = true;
        }
    }
    THands& partner = PartnerHand();
    if (!taken && partner.Shown.FocusSuit <= 4 && (PartnerMeaning == 93 || PartnerMeaning == 89)) {
        R.AgreedStrain = partner.Shown.FocusSuit;
        return;
    }
    if (taken) AddSupportPoints(deal.CurrentSeat, R.AgreedStrain);
    // Shape codes list suit lengths from the longest down, so the limit keeps 6-5 and
    // longer-suited hands out of notrump. Partner's focus suit is filled in only if it was empty.
    if (R.AgreedStrain == 5 && me.ShapeCode < 6500 && PartnerMeaning == 5) {
        R.AgreedStrain = 4;
        R.FocusSuit = 4;
        if (partner.Shown.FocusSuit == 5) partner.Shown.FocusSuit = 4;
    }
}

// A raise stores the agreement in both BestShown and partner's focus suit, while a natural bid
// fills only the first or second suit. Several meanings return early so that neither happens.
void Bidder::TrackAgreedSuit() {
    TShownRanges& S = BestShown;
    TShownRanges& partner = PartnerHand().Shown;
    const int m = deal.CallMeaning;
    const int LS = deal.LastStrain;
    if (m == 5) {
        partner.FocusSuit = S.AgreedStrain;
        return;
    }
    // There is no return here, so the meaning still passes through the chain below.
    if (m == 157 || m == 89) {
        S.AgreedStrain = static_cast<std::uint8_t>(LS);
        partner.FocusSuit = static_cast<std::uint8_t>(LS);
    }
    bool natural = true;
    if (m == 2) {
        if (SystemIsPrecision()) return;
        if (LS == 2)
            S.FirstSuit = 3;
        else if (LS == 3)
            S.FirstSuit = 2;
        // Partner's own suit cannot be the one shown, so the entry is emptied again.
        if (S.FirstSuit == PartnerSuit) S.FirstSuit = 5;
        return;
    } else if (m == 12 || m == 114) {
        // The transfer shows the suit above the one bid.
        S.FirstSuit = static_cast<std::uint8_t>(NextSuitUp(deal.CandidateStrain));
    } else if (m == 57 || m == 146) {
        S.FirstSuit = 2;
        S.SecondSuit = 3;
    } else if (m == 17) {
        S.FirstSuit = static_cast<std::uint8_t>(OtherMajor(LS));
    } else if (m == 72 || m == 148) {
        return;
    } else if (RaiseMeanings.Contains(m)) {
        natural = false;
        // The first source that applies names the raised suit: partner's last strain, or the suit
        // above it after a transfer, for alert 61; then the recorded focus suit; then partner's
        // last suit if seven cards are known between the hands; then the last strain bid.
        // FocusSuit is overwritten only after this choice, which reads it.
        if (deal.CallAlert == 61) {
            S.AgreedStrain = static_cast<std::uint8_t>(PartnerMeaning == 12 || PartnerMeaning == 114
                                                           ? NextSuitUp(PartnerLastStrain)
                                                           : PartnerLastStrain);
        } else if (deal.CallAlert == 90) {
            return;
        } else if (S.FocusSuit != 5) {
            S.AgreedStrain = S.FocusSuit;
        } else if (PartnerLastCall >= 3 && IsSuit(PartnerLastStrain) &&
                   S.MinLength[PartnerLastStrain] + PartnerShown.MinLength[PartnerLastStrain] >=
                       7) {
            S.AgreedStrain = static_cast<std::uint8_t>(PartnerLastStrain);
        } else if (S.AgreedStrain == 5) {
            S.AgreedStrain = static_cast<std::uint8_t>(LS);
        }
        S.FocusSuit = S.AgreedStrain;
        if (S.FirstSuit == 5) S.FirstSuit = S.AgreedStrain;
        partner.FocusSuit = S.AgreedStrain;
        return;
    }
    if (!natural) return;
    const int call = deal.CallToMake;
    // The suit needs three promised cards, or a meaning from one of the two sets. Rebidding the
    // first suit leaves SecondSuit empty, and a third suit is not recorded.
    if (call >= 3 && IsSuit(LS) && !ArtificialMeanings.Contains(m) &&
        (S.MinLength[LS] >= 3 || RaiseMeanings.Contains(m) || OpeningMeanings.Contains(m))) {
        if (S.FirstSuit == 5)
            S.FirstSuit = static_cast<std::uint8_t>(LS);
        else if (LS != S.FirstSuit && S.SecondSuit == 5)
            S.SecondSuit = static_cast<std::uint8_t>(LS);
    }
}

} // namespace tw::bidding
