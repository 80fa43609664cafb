// Doubles and redoubles: which kind of double a double is (action,
// responsive, negative, support, takeout, maximal, Rosenkranz, unusual over
// unusual, lead-directing or penalty) and how good it is; the redouble
// (strength, escape, business, support, Rosenkranz).
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

using namespace contracts;

// Rates a double or a redouble by testing auction patterns in a fixed order; the first match fills
// the shown ranges in ShownBlock, sets meaning and alert, scores the call and returns. Partner's
// last meaning steers many of the tests, so moving a branch changes which rule claims an auction.
// The double starts from meaning 29 and score 100, and the helpers for takeout, penalty, negative
// and Rosenkranz doubles overwrite these. Many double branches leave through DoubleTail, which
// re-rates a call that still carries meaning 29. Support and Rosenkranz calls share one helper
// each between double and redouble.
bool Bidder::SupportLimitReached() {
    return deal.LastContract <= OneNotrump;
}

// Reserved for the opener with partner's suit known, while the contract is still 1NT or lower.
// Both evaluators ask this, so a change here moves the redouble as well as the double.
bool Bidder::SupportDoubleAllowed() {
    return deal.CurrentSeat == deal.OpenerSeat && On("SupD") && PartnerMeaning != 93 &&
           PartnerMeaning != 12 && IsSuit(PartnerSuit) && SupportLimitReached();
}

// Exactly three cards in partner's suit.
void Bidder::SupportDouble() {
    // The hand's own length is not looked at here; the condition lives in the range of 3 to 3, and
    // the score is the same for each hand.
    Meaning(69);
    Alert(61);
    SetSuitRange(PartnerSuit, 3, 3);
    Score(100);
}

// IsSuit comes first because callers pass strains that may not name a suit. Q-x-x qualifies with
// three cards and 2 points; J-x-x fails on points and K-x on length.
bool Bidder::TwoHcpHolding(int suit) {
    return IsSuit(suit) && Len(suit) >= 3 && HcpIn(suit) >= 2;
}

// A double that is still a plain penalty double is rated by the trick count.
void Bidder::DoubleTail() {
    // Branches that set another meaning pass through untouched, and so does a call scored zero or
    // less. With partner's meaning 35 the score given by the branch stands.
    if (deal.CallMeaning == 29 && CallScore > 0 && PartnerMeaning != 35) RatePenaltyDouble();
}

void Bidder::EvaluateDouble() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerMeaning;
    const int LS = deal.LastStrain;
    const int level = deal.LastLevel;
    const int L = deal.LastContract;
    const int rhoMeaning = RhoHand().LastMeaning;
    const int lhoMeaning = LhoHand().LastMeaning;
    const int H = Len(2), Sp = Len(3);
    // Starting values for every branch below. One that sets just ranges, such as branch 8, goes on
    // with meaning 29 and score 100 and is therefore re-rated in DoubleTail.
    Meaning(29);
    Score(100);
    // The bids rated after the double see the doubled suit as the
    // left-hand opponent's.
    if (P != 49) LhoSuit = LS;

    if (P == 126) {
        At("EvaluateDouble", 1);
        if (me.ShapeCode == 5440) {
            // Each suit is pinned to the exact length held, so the double describes the whole
            // shape: ranges of 5 to 5, twice 4 to 4, and 0 to 0.
            for (int s = 0; s < 4; ++s)
                SetSuitRange(s, Len(s), Len(s));
            Meaning(108);
            Alert(27);
            Score(250);
        } else {
            Undefined();
        }
        return DoubleTail();
    }
    if (lhoMeaning == 41 && P == 27 && RhoHand().Shown.MaxPoints <= 8) {
        At("EvaluateDouble", 2);
        BrozelDefence();
        return DoubleTail();
    }
    if (PartnerLastCall == 2 && deal.PartnerSeat == deal.OpenerSeat && OwnLastCall != 2 &&
        L <= ThreeHearts && deal.IsDefender() && deal.RhoPassed && On("ActX")) {
        // Action double: partner opened and passed, we bid, they compete.
        At("EvaluateDouble", 3);
        Meaning(51);
        Alert(90);
        // Order matters: a suit the opponents showed is capped at four even if it is also
        // partner's. Partner's major is capped at two, which denies support, and the remaining
        // suits promise three or four.
        for (int s = 0; s < 4; ++s) {
            if (deal.OpponentsShowedSuit(s))
                SetMaxLen(s, 4);
            else if (s == PartnerSuit && IsMajor(PartnerSuit))
                SetMaxLen(s, 2);
            else
                SetSuitRange(s, 3, 4);
        }
        SetPointRange(9, 12);
        // Has to follow SetPointRange, whose floor of 9 it may lift. A hand that has already shown
        // 8 must now hold max(9, 8 + 2) = 10.
        S.MinPoints = std::max(S.MinPoints, me.Shown.MinPoints + 2);
        Score(100);
        return DoubleTail();
    }
    if (P == 147) {
        At("EvaluateDouble", 4);
        Meaning(68);
        Alert(90);
        S.MinPoints = 14;
        Score(200);
        return DoubleTail();
    }
    // The overcaller's partner doubles here when the opponents have bid on, fewer than five call
    // codes above partner's bid and below the three level.
    if (P == 45 && On("RosX") && L != PartnerLastCall && L < PartnerLastCall + 5 &&
        IsSuit(PartnerLastStrain) && level < 3) {
        At("EvaluateDouble", 5);
        RosenkranzCall();
        return DoubleTail();
    }
    if (On("MaxX") && deal.IsDefender() && IsMajor(PartnerSuit) &&
        (S.MinLength[PartnerSuit] == 1 || S.MinLength[PartnerSuit] == 2) && IsSuit(LS) &&
        level == 3 && NextSuitUp(LS) == PartnerSuit) {
        // Maximal double: no room for a game try below three of partner's major.
        At("EvaluateDouble", 6);
        Meaning(68);
        Alert(91);
        // Completes an eight-card fit: partner's five need three here, partner's six need two. The
        // points run from an invitation to one short of game, so a hand worth game is outside the
        // range.
        SetMinLen(PartnerSuit, 8 - PartnerMinLen(PartnerSuit));
        SetPointRange(InviteNeed, deal.GameNeed - 1);
        Score(100);
        return DoubleTail();
    }
    if (P == 152 && IsSuit(LS)) {
        At("EvaluateDouble", 7);
        // Asks for the points of the level where our suit could still be played. With spades
        // agreed over their 4H that is level 4; with hearts agreed over their 4S it is level 5.
        SetMinPointsForLevel(LS < S.AgreedStrain ? level : level + 1);
        // A void or the ace in their suit turns the double into a control-showing call, which
        // returns with its own score. Without either, the double stays at meaning 29 and is rated
        // as a penalty double.
        if (Len(LS) == 0 || me.Suits[LS].HasRank(14)) {
            Meaning(152);
            RaiseSuitControl(LS);
            Score(200);
            return;
        }
        return DoubleTail();
    }
    if (P == 31) {
        At("EvaluateDouble", 8);
        // Against a suit the double needs four trumps; against notrump there is no trump length to
        // ask for, so a balanced hand of 14 or more points takes its place.
        if (IsSuit(LS)) {
            SetMinLen(LS, 4);
        } else {
            SetBalancedRanges();
            S.MinPoints = 14;
        }
        return DoubleTail();
    }
    if (P == 162) {
        At("EvaluateDouble", 9);
        Meaning(3);
        S.MinPoints = 8;
        return DoubleTail();
    }
    if (P == 33) {
        At("EvaluateDouble", 10);
        // Hands with a seven-card first suit or a second suit of five are too shapely for this
        // double. IsSuit guards the length lookup when no first suit is recorded.
        if (IsSuit(S.FirstSuit) && Len(S.FirstSuit) > 6)
            Reject();
        else if (me.SecondLength() > 4)
            Reject();
        else
            SetPointRange(12, 40);
        return DoubleTail();
    }
    // The convention entry works as a ceiling: the double is responsive up to and including that
    // contract. Beyond it the auction falls through to the later branches.
    if ((P == 49 || P == 45) && (rhoMeaning == 68 || L == OneNotrump) &&
        ConventionBid("ResX") >= L) {
        // Responsive double: partner doubled or overcalled, they raised.
        At("EvaluateDouble", 11);
        Meaning(3);
        Alert(62);
        Score(20);
        if (P == 49) {
            // The floor climbs with the level: 6 to 11 points at level one, 7 to 11 at two, 10 to
            // 13 at three, 13 to 16 at four.
            S.MinPoints = std::max(6, 3 * level + 1);
            S.MaxPoints = std::max(11, S.MinPoints + 3);
            // LhoSuit was left alone above when partner's meaning is 49, so it is still the suit
            // recorded earlier. Against a minor the majors must be equal, 4-4 or 3-3, and 3-3 also
            // needs three cards in their suit.
            if (LhoSuit == 0 || LhoSuit == 1) {
                SetSuitRange(2, 3, 4);
                SetSuitRange(3, 3, 4);
                if (Sp != H)
                    Reject();
                else if (Sp == 3 && Len(LhoSuit) != 3)
                    Reject();
            } else if (LhoSuit == 2) {
                SetSuitRange(3, 3, 4);
                if (Sp == 4 && HcpIn(3) >= 2) Reject();
            } else {
                SetSuitRange(2, 3, 3);
            }
            if (me.LongestLength() > 4) Reject();
        } else {
            // With both majors taken by partner and the opponents, the double points to the minors
            // and needs nine cards there, as in 5-4. It returns at once, before the ranges are
            // set.
            if (IsMajor(PartnerSuit) && IsMajor(LhoSuit) && Len(0) + Len(1) < 9) {
                Reject();
                return;
            }
            // Here LhoSuit is the doubled suit. Partner's suit is held to a doubleton and theirs
            // to three cards, while each suit not yet named promises four to six.
            for (int s = 0; s < 4; ++s) {
                if (s == PartnerSuit) {
                    SetSuitRange(s, 0, 2);
                } else if (s == LhoSuit) {
                    SetSuitRange(s, 0, 3);
                } else {
                    SetSuitRange(s, 4, 6);
                    if (Sp == 4 && HcpIn(s) < 2) Reject();
                }
            }
            S.MinPoints = 3 * level + 1;
        }
        return;
    }
    if (P == 49 && !deal.RhoPassed && L <= ThreeHearts) {
        At("EvaluateDouble", 12);
        Meaning(108);
        S.MinPoints = 10;
        SetAllSuitsRange(5);
        // With so low a score this double gives way to nearly any other call that rates well;
        // changing the meaning keeps DoubleTail from raising it.
        Score(1);
        return DoubleTail();
    }
    if (SupportDoubleAllowed()) {
        At("EvaluateDouble", 13);
        SupportDouble();
        return;
    }
    if (P == 35 && IsSuit(LS)) {
        At("EvaluateDouble", 14);
        SetMinLen(LS, 3);
        // Caps the two hands at 26 points together: opposite 12 shown, the doubler has at most 14.
        // Three trumps need at least 2 points among them, and partner must have shown 10.
        S.MaxPoints = 26 - PartnerMin;
        if (PartnerMin < 10)
            Reject();
        else if (Len(LS) == 3 && HcpIn(LS) <= 1)
            Reject();
        else
            Score(50);
        return DoubleTail();
    }
    if (L <= FourHearts &&
        (OpeningMeanings.Contains(rhoMeaning) || (deal.CallCount == 3 && PartnerLastCall == 2))) {
        At("EvaluateDouble", 15);
        TakeoutDouble();
        return DoubleTail();
    }
    // A bid that does not really show its suit, artificial or with fewer than three cards
    // promised, is doubled on trump length. For the second kind the opponents must also have shown
    // under 20 points together.
    if (IsSuit(LS) && level >= 2 && !deal.RhoPassed &&
        (ArtificialMeanings.Contains(rhoMeaning) ||
         (rhoMeaning != 164 && rhoMeaning != 68 && RhoHand().Shown.MinLength[LS] < 3 &&
          OpponentsMinPoints() < 20))) {
        At("EvaluateDouble", 16);
        PenaltyDoubleOfSuit();
        return DoubleTail();
    }
    // The tests below compare whole sets, so partner must have shown that one meaning and nothing
    // else; a partner who has called twice with different meanings does not match.
    const TMeaningSet& partnerMeanings = PartnerHand().MeaningsShown;
    if (L < ThreeHearts && IsSuit(LS) &&
        (partnerMeanings == TMeaningSet{27} || partnerMeanings == TMeaningSet{93})) {
        At("EvaluateDouble", 17);
        TakeoutDouble();
        return DoubleTail();
    }
    if (RhoHand().Shown.TwoSuited && deal.PartnerSeat == deal.OpenerSeat && On("UnUn")) {
        // Unusual over unusual: a double shows values in one of their suits.
        At("EvaluateDouble", 18);
        // Meaning 29 is kept on purpose for DoubleTail, which takes the 50 given below merely as
        // leave to apply the trick count.
        Meaning(29);
        S.MinPoints = 10;
        const TShownRanges& rho = RhoHand().Shown;
        if (me.HCP < 10)
            Reject();
        else if (TwoHcpHolding(rho.TwoSuitFirst) || TwoHcpHolding(rho.TwoSuitSecond))
            Score(50);
        else
            Reject();
        // Denies an eight-card fit: with five shown by partner the limit is two. Three cards with
        // a point in partner's major are turned down too, since such a hand has support to show.
        if (IsSuit(PartnerSuit) && PartnerMinLen(PartnerSuit) > 3) {
            SetMaxLen(PartnerSuit, 7 - PartnerMinLen(PartnerSuit));
            if (Len(PartnerSuit) == 3 && HcpIn(PartnerSuit) >= 1 && IsMajor(PartnerSuit)) Reject();
        }
        return DoubleTail();
    }
    const bool ourNotrump =
        deal.OurMeanings.Contains(29) || Intersects(deal.OurMeanings, NotrumpCallMeanings);
    if (LhoLastCall == L && L < TwoNotrump && !ourNotrump && !partnerMeanings.Contains(45)) {
        // Balancing takeout double after their bid and two passes.
        At("EvaluateDouble", 19);
        // TakeoutDouble must run first, because it writes its own meaning and floor, which the
        // next lines replace. Its score stays unless the shape test below rejects.
        TakeoutDouble();
        Meaning(51);
        if (me.MeaningsShown.Contains(49)) {
            S.MinPoints = 18;
        } else {
            // At level one the floor is 10 points, at level two 13. Vulnerable against two spades
            // it becomes 13 + 3 + 2 = 18.
            S.MinPoints = 3 * level + 7;
            if (deal.BidderVulnerable) S.MinPoints += 3;
            if (LS == 3 || LS == 4) S.MinPoints += 2;
        }
        if (me.LongestSuit() == LS || me.LongestLength() > 4) Reject();
        return DoubleTail();
    }
    if (OpeningMeanings.Contains(P)) {
        if (L == OneNotrump) {
            At("EvaluateDouble", 20);
            Meaning(33);
            SetPointRange(10, 40);
            Score(5);
            return DoubleTail();
        }
        if (PartnerLastStrain == 4) {
            const int rhoCall = me.RhoLastCall;
            if (IsBid(rhoCall) && IsSuit(BidStrain(rhoCall)) && IsSuit(LS)) {
                At("EvaluateDouble", 20);
                // Opposite partner's notrump the pair needs 23 points: a 15-point minimum asks for
                // 8 here.
                SetPointRange(23 - PartnerMin, deal.GameNeed);
                SetMinLen(LS, 3);
                // Three cards score 45 and four score 60, but three cards in a hand with a short
                // suit score 10. Returning directly keeps this score, as DoubleTail would re-rate
                // meaning 29.
                Score(me.NoShortSuit || Len(LS) > 3 ? 15 * Len(LS) : 10);
                return;
            }
            return DoubleTail();
        }
        if (NegativeDoubleApplies()) {
            At("EvaluateDouble", 20);
            NegativeDouble();
            return DoubleTail();
        }
        if (IsSuit(LS) && level < 3) {
            At("EvaluateDouble", 20);
            SetMinLen(LS, 4);
            if (IsSuit(PartnerSuit)) SetMaxLen(PartnerSuit, 2);
            // Quick tricks stand in for points in a low-level penalty double. At equal
            // vulnerability, taken as 0, level one needs 3 and level two needs 2; the need does
            // not drop below 2.
            const int t = std::max(2, 4 - level - deal.RelativeVul[deal.CurrentSide]);
            if (HcpIn(LS) < 2 && me.Suits[LS].HonourCount() < 1.4)
                Reject();
            else if (t > me.QuickTricks)
                Reject();
        }
        return DoubleTail();
    }
    // No pattern matched, so the defaults stand: meaning 29 and score 100, which sends the call to
    // the penalty rating unless partner's meaning is 35.
    At("EvaluateDouble", 21);
    DoubleTail();
}

// Works in three stages that depend on each other: the point floor from the auction, the suit
// lengths, then the score from the majors held. Callers may replace meaning and floor afterwards.
void Bidder::TakeoutDouble() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int LS = deal.LastStrain;
    const int level = deal.LastLevel;
    const int L = deal.LastContract;
    const int P = PartnerMeaning;
    const int H = Len(2), Sp = Len(3);
    const int tp = me.TotalPoints();
    if (ArtificialMeanings.Contains(RhoHand().LastMeaning)) {
        PenaltyDoubleOfSuit();
        return;
    }
    Meaning(49);
    // Loaded for its upper end alone, the top of a simple overcall, which goes into A; the range
    // itself is overwritten below. A top of 5 or less counts as unset and gives 17. In the
    // balancing seat A drops by 3, to 14 in that case.
    SetPointRangeFromCard("SOC");
    int A = S.MaxPoints > 5 ? S.MaxPoints : 17;
    if (BalancingSeat()) A -= 3;

    S.MinPoints = std::max(12, me.Shown.MinPoints + 3);
    S.MaxPoints = 40;
    if (me.MeaningsShown.IsEmpty()) S.MaxLosers = 4.4;

    // Over spades partner has to answer a level higher, hence the extra point.
    if (LS == 3 && !BalancingSeat()) S.MinPoints += 1;
    if (deal.CallCount > 2 && OpponentsMinPoints() < 13 && deal.RhoPassed && !deal.BidderVulnerable)
        S.MinPoints -= 2;
    // One adjustment applies at most. Strong opponents lift a floor of 12 to 18, while a
    // non-vulnerable balancer goes from 12 to 10, since max(10, 9) stops the reduction there.
    if (deal.TheirMeanings.Contains(41)) {
        S.MinPoints += 2;
    } else if (OpponentsMinPoints() > 22) {
        S.MinPoints += 6;
    } else if (BalancingSeat() && !deal.BidderVulnerable) {
        S.MinPoints = std::max(10, S.MinPoints - 3);
        Meaning(51);
    }
    // These floors come after the deductions so that no discount can undercut them: 16 points
    // above 2S, 18 above 3S.
    if (L > ThreeSpades)
        S.MinPoints = std::max(S.MinPoints, 18);
    else if (L > TwoSpades)
        S.MinPoints = std::max(S.MinPoints, 16);

    if (OpenerNegativeDoubleCase()) {
        Meaning(50);
        // Gives 11 points at level one, 14 at level two and 17 at level three, unless the floor is
        // already higher.
        S.MinPoints = std::max(S.MinPoints, 3 * level + 8);
        for (int s = 0; s < 4; ++s) {
            if (deal.OpponentsShowedSuit(s))
                SetMaxLen(s, 5);
            else
                SetSuitRange(s, 3, 5);
        }
    } else if (me.MeaningsShown.Contains(27)) {
        for (int s = 0; s < 4; ++s) {
            if (deal.OpponentsShowedSuit(s))
                SetMaxLen(s, 3);
            else if (IsMajor(s))
                SetSuitRange(s, 4, 5);
            else
                SetSuitRange(s, 3, 5);
        }
    } else if (deal.RhoPassed && PartnerMin > 10) {
        S.MinPoints = std::max(S.MinPoints, 18 - PartnerMin);
    } else if (LhoHand().LastMeaning != 27 && LhoHand().LastMeaning != 26 && deal.CallCount == 4) {
        // Aims at 21 points for the pair: opposite a partner who has shown 6, the doubler needs
        // 15.
        S.MinPoints = std::max(S.MinPoints, 21 - PartnerMin);
    }

    // Hands within overcall strength are scored on major-suit support. Over a minor, 4-4 gives 100
    // and 4-3 gives 10, while a doubleton in either major gives -1. Over hearts the spade length
    // decides, over spades the heart length.
    if (A >= tp || deal.CallCount >= 4) {
        const int opp = OpponentSuit();
        if (std::min(H, Sp) > 3 && (opp == 0 || opp == 1))
            Score(100);
        else if (opp == 2)
            Score(Sp == 4 ? 100 : Sp == 3 ? 5 : 1);
        else if (opp == 3)
            Score(H == 4 ? 100 : H < 4 ? -1 : 4);
        else if ((std::max(H, Sp) != 4 && deal.CurrentSeat != deal.OpenerSeat) || Sp < 3 || H < 3)
            Score(-1);
        else
            Score(10);
    }

    const bool longestTheirs = deal.OpponentsShowedSuit(me.LongestSuit());
    if (longestTheirs && tp < 16) {
        Reject();
    } else if (OpponentsMinPoints() > 21) {
        // Each point they have shown beyond 21 pushes the ceiling lower: 22 caps the score at -1,
        // 24 at -3.
        Score(std::min(CallScore, 21 - OpponentsMinPoints()));
    } else if (P == 27 && deal.RhoPassed &&
               (tp > 15 ||
                (tp == 15 && me.NoShortSuit && IsSuit(LS) && me.Suits[LS].HasStopper()))) {
        Score(CallScore + 100);
        StrongBalancingDouble = true;
    }

    // The return in this block skips the support tests below, so a hand this strong may double
    // without length in the other suits. With a stopper and no short suit the score is capped at
    // 5, leaving room for notrump.
    if ((A < tp || me.AdjustedLosers() < S.MaxLosers) && !longestTheirs) {
        // Too strong for an overcall: double first.
        if (me.NoShortSuit && IsSuit(LS) && me.Suits[LS].HasStopper())
            Score(std::min(CallScore, 5));
        else if (me.MeaningsShown.IsEmpty())
            Score(CallScore + 90);
        return;
    }
    // Doubles marked 50 or 51 keep the score they have; the length tests that follow are for the
    // ordinary takeout double.
    if (deal.CallMeaning == 50 || deal.CallMeaning == 51) return;

    int theirSuits = 0;
    for (int s = 0; s < 4; ++s)
        if (deal.OpponentsShowedSuit(s)) ++theirSuits;
    if (theirSuits >= 3) {
        // The seat is compared with 4 before it is used as an index, because there may be no
        // opener yet.
        const bool strongOpener = deal.OpenerSeat < 4 && Hand(deal.OpenerSeat).Shown.MaxPoints > 16;
        if (strongOpener)
            Reject();
        else
            Score(std::min(CallScore, 1));
    }
    if (theirSuits >= 2) {
        // With two of their suits shown, both remaining suits must be at least four cards long, as
        // partner has nowhere else to go.
        for (int s = 0; s < 4; ++s)
            if (!deal.OpponentsShowedSuit(s) && Len(s) < 4) Reject();
    }

    if ((deal.CallMeaning == 51 && tp > 12) || LS >= 2) return;

    // Against a minor the double promises the majors.
    if (H + Sp >= 7 && !(H + Sp == 8 && H != Sp)) return;
    // Reached with six or fewer cards in the majors, or with eight split unevenly such as 5-3. At
    // level one that rules the double out; higher up a three-suiter or 2 points above the floor
    // saves it, at a score of 50 or less.
    if (level == 1)
        Reject();
    else if (me.ShapeCode == 4441 || me.ShapeCode == 5440)
        Score(std::min(CallScore, 50));
    else if (tp < S.MinPoints + 2)
        Reject();
    else
        Score(std::min(CallScore, 50));
}

// Uses meaning 52, so DoubleTail leaves its score alone. The tests run from short trumps at a low
// level to the special cases, and whatever fits none of them is rejected.
void Bidder::PenaltyDoubleOfSuit() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int LS = deal.LastStrain;
    const int level = deal.LastLevel;
    if (!IsSuit(LS)) {
        Undefined();
        return;
    }
    Meaning(52);
    S.LeadSuit = static_cast<std::uint8_t>(LS);
    // Asks for 8 points, or less when partner is strong: opposite 15 shown, 5 are enough.
    S.MinPoints = std::min(8, 20 - PartnerMin);
    SetMinLen(LS, 4);
    const TSuitData& trumps = me.Suits[LS];
    if (level < 3 && Len(LS) < 5) {
        Reject();
    } else if (OpponentsMinPoints() <= SuitLevelPoints[std::clamp(level, 1, 8)] && HcpIn(LS) > 3 &&
               trumps.HonourCount() > 1.0) {
        Score(1);
    } else if (level > 4 && RhoHand().LastMeaning == 152 && trumps.HasRank(14)) {
        // Their control bid in our ace: ask for the lead.
        Score(100);
    } else if (me.MeaningsShown == TMeaningSet{55} && deal.LastContract == ThreeClubs &&
               !OurSideNamedStrain()) {
        // Against 3C five clubs replace the point requirement, so the floor set above is cleared.
        // No score is set here; the caller's value stands.
        SetMinLen(0, 5);
        S.MinPoints = 0;
    } else {
        Reject();
    }
}

void Bidder::NegativeDouble() {
    TShownRanges& S = ShownBlock;
    const int LS = deal.LastStrain;
    const int level = deal.LastLevel;
    const int H = Len(2), Sp = Len(3);
    Meaning(2);
    Alert(2);
    Score(50);
    // Outside Forum the floor is 6 points at level one and over 2C or 2D, 8 over 2H or 2S, and 10
    // at level three.
    if (SystemIsForum())
        S.MinPoints = 8;
    else if (level == 1 || (level == 2 && (LS == 0 || LS == 1)))
        S.MinPoints = 6;
    else
        S.MinPoints = 2 * level + 4;

    if (IsMajor(PartnerSuit)) {
        SetMaxLen(PartnerSuit, 2);
        if (LS == OtherMajor(PartnerSuit)) {
            // Both majors are taken: the double shows the minors.
            S.MinPoints = 8;
            SetMinLen(0, 3);
            SetMinLen(1, 4);
            // Four clubs may go with four diamonds, but three clubs need five diamonds, so that
            // the minors hold at least eight cards together.
            if (Len(0) == 3 && Len(1) < 5) Reject();
        } else {
            SetMinLen(OtherMajor(PartnerSuit), 4);
        }
    } else if (SystemIsPrecision() && PartnerMeaning == 122) {
        S.HcpOnly = true;
        SetPointRange(5, 7);
    } else if (LS == 2) {
        // At level one the spades are exactly four, because a fifth would let the hand bid them.
        // Higher up that bid costs more room, so longer spades are allowed.
        if (level == 1)
            SetSuitRange(3, 4, 4);
        else
            SetMinLen(3, 4);
    } else if (LS == 3) {
        SetMinLen(2, 4);
    } else if (level == 1) {
        SetSuitRange(2, 4, 4);
        SetSuitRange(3, 4, 4);
    } else {
        SetMinLen(2, 4);
        SetMinLen(3, 4);
        // The double promises four cards in each major, so a three-card major is recorded as the
        // one overstated. Spades are checked first.
        if (Sp == 3)
            S.OverstatedSuit = 3;
        else if (H == 3)
            S.OverstatedSuit = 2;
    }

    THands& me = Me();
    const int longest = me.LongestSuit();
    // A hand of 11 or more points with its own five-card suit has a natural bid, so the score
    // given above is dropped to zero.
    if (me.TotalPoints() > 10 && me.LongestLength() >= 5 && !deal.OpponentsShowedSuit(longest) &&
        longest != PartnerSuit)
        Score(0);
}

void Bidder::RosenkranzCall() {
    Meaning(68);
    Alert(63);
    SetPointRange(6, 10);
    const int s = PartnerLastStrain;
    // The redouble calls this without having checked partner's strain, and the suit lookup below
    // needs a real suit.
    if (!IsSuit(s)) {
        Reject();
        return;
    }
    SetMinLen(s, 3);
    if (Me().Suits[s].TopHonourCount() >= 1)
        Score(100);
    else
        Reject();
}

// Unlike the double, no default meaning or score is set on entry. A branch that does not call
// Score, such as the escape or the doubled transfer, keeps the score the candidate came with.
void Bidder::EvaluateRedouble() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int P = PartnerMeaning;
    const int LS = deal.LastStrain;
    const int level = deal.LastLevel;
    const int L = deal.LastContract;
    const int rhoMeaning = RhoHand().LastMeaning;
    if (P == 35 && L == OneNotrump) {
        At("EvaluateRedouble", 1);
        Meaning(31);
        SetMaxLen(0, 4);
        SetMaxLen(1, 4);
        Score(200);
        return;
    }
    if (SystemIsPrecision() && OpeningMeanings.Contains(P)) {
        At("EvaluateRedouble", 2);
        Meaning(31);
        Score(50);
        // Overrides the meaning set just above for one type of opening, whose redouble is balanced
        // and limited to 13 points; the other openings leave the top open.
        if (P == 122) {
            Meaning(32);
            SetPointRange(8, 13);
            SetBalancedRanges();
        } else if (P == 125) {
            SetPointRange(11, 40);
        } else {
            SetPointRange(10, 40);
        }
        return;
    }
    if ((PartnerHand().MeaningsShown.Contains(41) || P == 67) && L == OneNotrump && On("XX2C")) {
        // Escape from 1NT doubled into a long minor.
        At("EvaluateRedouble", 3);
        Meaning(36);
        Alert(35);
        // Needs a five-card minor to run to. The points stay one below an invitation, as a
        // stronger hand has no reason to escape.
        if (Len(0) < 5 && Len(1) < 5) Reject();
        S.MaxPoints = InviteNeed - 1;
        return;
    }
    if (rhoMeaning == 49 && PartnerMin >= 12 && (OwnLastCall == 2 || deal.CallCount < 4)) {
        At("EvaluateRedouble", 4);
        Meaning(31);
        // Gives 9 points at level one and 11 at level two. With XXNo on, the redouble also denies
        // a fit: at most two cards in partner's major or four in a minor.
        S.MinPoints = 2 * level + 7;
        Score(45);
        if (IsSuit(PartnerSuit) && On("XXNo")) {
            SetMaxLen(PartnerSuit, IsMajor(PartnerSuit) ? 2 : 4);
            Alert(36);
        }
        return;
    }
    if (rhoMeaning == 2 && On("RosX")) {
        At("EvaluateRedouble", 5);
        RosenkranzCall();
        return;
    }
    // The second test makes sure that our own transfer is still the contract, with no bid over it.
    if (OwnLastMeaning == 12 && L == OwnLastCall) {
        // Our transfer was doubled: the redouble shows five of the suit above.
        At("EvaluateRedouble", 6);
        Meaning(14);
        Alert(60);
        SetSuitRange(NextSuitUp(LS), 5, 5);
        return;
    }
    if (SupportDoubleAllowed()) {
        At("EvaluateRedouble", 7);
        SupportDouble();
        return;
    }
    // The redouble for strength belongs to the hand whose strength partner
    // does not know. One whose last call showed less than it holds (the
    // call made in place of a pass vetoed for strength), or that has
    // limited its hand below the points the redouble shows, leaves the
    // decision to partner.
    auto limited = [&] {
        return LastCallUnderstated[deal.CurrentSeat] || S.MinPoints > me.Shown.MaxPoints;
    };
    if (IsSuit(LS)) {
        At("EvaluateRedouble", 8);
        Meaning(30);
        const int partnerLen = PartnerMinLen(LS);
        // Opposite five cards shown by partner, three are enough for an eight-card fit. If the two
        // hands have shown fewer than three between them, five are needed here.
        SetMinLen(LS, partnerLen + me.Shown.MinLength[LS] >= 3 ? 8 - partnerLen : 5);
        SetMinPointsForLevel(level);
        S.MinPoints += 3;
        // Must come after the floor is complete, since the check compares it with the maximum
        // already shown: a floor of 12 rejects a hand limited to 10.
        if (limited()) {
            Reject();
            return;
        }
        if (level >= 6) return;
        const int game = GameLevels[LS];
        // With game at level four, a doubled contract at level two or three already scores as game
        // if it makes. Passing is then good enough, so the redouble gets 0.
        if (deal.RhoPassed && level < game && 2 * level >= game)
            Score(0);
        else if (me.ExtraPoints > 1)
            Score(50);
        else
            Reject();
        return;
    }
    At("EvaluateRedouble", 9);
    Meaning(30);
    // In notrump the floor is that of the next level plus 3 points. A six-card suit lowers the
    // score from 50 to 10.
    SetMinPointsForLevel(level + 1);
    S.MinPoints += 3;
    ShowStoppersWherePartnerHasNone();
    if (limited())
        Reject();
    else
        Score(me.LongestLength() < 6 ? 50 : 10);
}

} // namespace tw::bidding
