// The defences to an opening 1NT: the side's card names one defence against
// a weak and one against a strong notrump (Brozel, Astro, Cansino, DONT,
// Cappelletti, Landy, or penalty doubles and natural overcalls); each call
// of the chosen defence shows its suits and strength.
#include <algorithm>

#include "bidding/Bidder.h"
#include "bidding/Contracts.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

using namespace contracts;

// The shown minimum decides, so 12 to 14 is weak and 15 to 17 strong. A seat of 4 or more stands
// for no opener and gives false, which also protects the Hand lookup.
bool Bidder::WeakNotrumpOpener() {
    return deal.OpenerSeat < 4 && Hand(deal.OpenerSeat).Shown.MinPoints < 14;
}

// Picks the card entry by the opener's strength, so a side can play different defences against
// weak and strong notrumps.
std::string Bidder::NotrumpDefenceKey() {
    return WeakNotrumpOpener() ? "ONTW" : "ONTS";
}

// The strength a defensive call needs: less in the balancing seat.
int Bidder::DefenceMinPoints(int base) {
    // In the balancing seat the base is ignored. With a relative vulnerability of 1 and a base of
    // 12, that seat needs 9 and the direct seat 13.
    const int rv = deal.RelativeVul[deal.CurrentSide];
    return BalancingSeat() ? 3 * rv + 6 : rv + base;
}

// Accepts the two suits in either order, so five spades and six clubs pass just as six spades and
// five clubs do.
bool Bidder::LongestTwoAreSuitAndMinor(int suit) {
    const int a = Me().LongestSuit(), b = Me().SecondLongestSuit();
    return (a == suit && b <= 1) || (b == suit && a <= 1);
}

// Sets a default minimum, hands the call to the defence on the card and finally eases the minimum
// against a weak opener. Brozel is tested before the preempts because its three-level suit bids
// are conventional. The other defences therefore never see a bid above two notrump.
void Bidder::DefendOneNotrump() {
    TShownRanges& S = ShownBlock;
    const int rv = deal.RelativeVul[deal.CurrentSide];
    const int call = deal.CandidateCall;
    const int level = deal.CandidateLevel;
    const int strain = deal.CandidateStrain;
    const std::string key = NotrumpDefenceKey();
    S.MinPoints = rv + 11;
    if (Is(key, "BROZEL")) {
        At("DefendOneNotrump", 2);
        BrozelDefence();
    } else if (call >= 3 && level >= 3) {
        // Any call from the three level up is a preempt.
        At("DefendOneNotrump", 3);
        Meaning(48);
        if (strain == 4 || level > GameLevelOfStrain)
            Reject();
        else
            SetMinLen(strain, 7);
        // Each level higher allows one loser fewer: with a margin of 1, a three-level preempt has
        // 4.5 to 5.5 losers and a four-level one at most 4.5.
        S.MaxLosers = VulMargin(rv) + 7.5 - level;
        S.PointsAndLosers = true;
        if (level == 3) S.MinLosers = S.MaxLosers - 1;
        if (level > 4) Reject();
    } else if (Is(key, "ASTRO")) {
        At("DefendOneNotrump", 4);
        AstroDefence();
    } else if (Is(key, "CANSIN")) {
        At("DefendOneNotrump", 4);
        CansinoDefence();
    } else if (Is(key, "D.O.N.")) {
        At("DefendOneNotrump", 4);
        DontDefence();
    } else if (Is(key, "CAPP/H")) {
        At("DefendOneNotrump", 4);
        CappellettiDefence();
    } else if (Is(key, "LANDY")) {
        At("DefendOneNotrump", 4);
        LandyDefence();
    } else {
        At("DefendOneNotrump", 5);
        if (call == 1) {
            PenaltyDoubleOfNotrump();
        } else if (strain == 4) {
            NotrumpOvercall();
        } else if (IsSuit(strain) && call >= 3) {
            // A hand that has shown meaning 27 before records its overcall as 46, so the two cases
            // stay distinct later in the auction.
            Meaning(Me().MeaningsShown.Contains(27) ? 46 : 45);
            SetMinLen(strain, 5);
            // With a relative vulnerability of 1 this is 14, or 11 after the balancing reduction
            // below.
            S.MinPoints = 2 * rv + 12;
            S.MaxLosers = VulMargin(rv) + 5.8 - level;
            S.PointsAndLosers = false;
            const bool balancing = BalancingSeat();
            if (balancing) S.MinPoints -= 3;
            // A five-card suit needs three points more than the minimum in the direct seat. Six
            // cards or the balancing seat waive that.
            if (Len(strain) < 6 && Me().TotalPoints() < S.MinPoints + 3 && !balancing) {
                Reject();
            } else if (level != 2) {
                Reject();
            } else if (Len(strain) == 5 && Me().Suits[strain].HonourCount() < 3) {
                Score(1);
            } else {
                // Length ranks the remaining overcalls: a good five-card suit scores 11 and a
                // six-card suit 12.
                Score(Len(strain) + 6);
            }
        }
    }
    // Against a notrump opener who is a minimum, every defence needs less.
    if (deal.OpenerSeat < 4 && Hand(deal.OpenerSeat).Shown.MaxPoints <= 13)
        S.MinPoints = std::max(9, S.MinPoints - 3);
}

void Bidder::PenaltyDoubleOfNotrump() {
    THands& me = Me();
    Meaning(49);
    // Call code 7 is one notrump, so the double applies to that contract alone. ShapeCode lists
    // the suit lengths from the longest down, and the limit admits 4333, 4432, 4441 and 5332 but
    // no 5-4 or six-card hand.
    if (deal.LastContract != 7 || me.ShapeCode >= 5401) {
        Reject();
    } else {
        const int H = Len(2), Sp = Len(3);
        // The double is best with support for both majors, in case the opponents run: four and
        // three score 10, while three and three score 1.
        if (H < 3 || Sp < 3)
            Score(1);
        else if (H + Sp >= 7)
            Score(10);
        else
            Score(1);
    }
    SetAllSuitsRange(5);
    // We need at least what the opener's side has promised, or three points less in the balancing
    // seat.
    ShownBlock.MinPoints = OpponentsMinPoints() - (BalancingSeat() ? 3 : 0);
}

// The calls Astro and Landy leave natural: the penalty double, the unusual
// notrump and a six-card suit.
void Bidder::NaturalDefenceCall() {
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    if (call == 1) {
        PenaltyDoubleOfNotrump();
    } else if (strain == 4) {
        UnusualNTBid();
    } else if (IsSuit(strain) && call >= 3) {
        Meaning(45);
        // A natural suit needs one point less in the direct seat than the two-suited calls of
        // Astro and Landy, which pass 12, but it promises six cards.
        ShownBlock.MinPoints = DefenceMinPoints(11);
        SetMinLen(strain, 6);
    }
}

void Bidder::AstroDefence() {
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    if (call != TwoClubs && call != TwoDiamonds) {
        NaturalDefenceCall();
        return;
    }
    // Astro: 2C hearts and another suit, 2D spades and another suit.
    Meaning(56);
    S.TwoSuited = true;
    if (call == TwoClubs) {
        Alert(123);
        SetMinLen(2, 5);
        // Denying five spades keeps the two bids apart: a hand with five cards in both majors
        // starts with two diamonds.
        SetMaxLen(3, 4);
    } else {
        Alert(124);
        SetMinLen(3, 5);
    }
    S.MinPoints = DefenceMinPoints(12);
    // The second suit must also have five cards, whichever suit it is, so 5-4 hands are refused.
    if (Me().SecondLength() < 5) Reject();
}

void Bidder::LandyDefence() {
    if (deal.CandidateCall != TwoClubs) {
        NaturalDefenceCall();
        return;
    }
    // Landy: both majors.
    Meaning(57);
    Alert(72);
    ShownBlock.MinPoints = DefenceMinPoints(12);
    SetSuitRange(3, 4, 6);
    SetSuitRange(2, 4, 6);
    // Each major may be a four-card suit, but nine cards are needed together: 5-4 passes and 4-4
    // does not.
    if (Len(2) + Len(3) < 9) Reject();
}

void Bidder::BrozelDefence() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int rv = deal.RelativeVul[deal.CurrentSide];
    Meaning(58);
    // A default that the two-suited bids from two clubs to two hearts keep, leaving the ranges
    // they show to test the hand. The other branches set their own score or reject.
    Score(100);
    S.MinPoints = DefenceMinPoints(11);
    if (call == 1) {
        // The double shows a single long suit.
        Alert(57);
        // Replaces the defensive minimum set above, because a double has to be measured against
        // what the opponents have shown.
        S.MinPoints = OpponentsMinPoints() + rv - 2;
        // The long suit needs six cards and at least five high-card points in it. Cappelletti and
        // DONT use the same test for their one-suited calls.
        if (me.LongestLength() >= 6 && HcpIn(me.LongestSuit()) >= 5)
            Score(100);
        else
            Reject();
    } else if (call == TwoClubs || call == TwoDiamonds || call == TwoHearts) {
        // Hearts and the suit bid (spades for 2H).
        Meaning(102);
        Alert(73);
        SetSuitRange(2, 5, 7);
        // Hearts cannot be the second suit beside themselves, so two hearts stands for hearts and
        // spades.
        SetSuitRange(call == TwoHearts ? 3 : strain, 5, 7);
    } else if (call == TwoSpades) {
        // Spades and a minor.
        Meaning(102);
        Alert(73);
        SetSuitRange(3, 5, 7);
        if (me.SecondLength() >= 5 && LongestTwoAreSuitAndMinor(3))
            Score(100);
        else
            Reject();
    } else if (call == TwoNotrump) {
        // Comes first because UnusualNTBid can return without scoring, and the rejection then
        // stands.
        Reject();
        UnusualNTBid();
    } else if (call >= ThreeClubs && call <= ThreeSpades) {
        // Three-suited, short in the suit bid.
        Alert(74);
        for (int s = 0; s < 4; ++s)
            SetSuitRange(s, 4, 5);
        // Must follow the loop, which gave the bid suit four or five cards like the others.
        SetSuitRange(strain, 0, 1);
        S.MinPoints = rv + 15;
    } else {
        Reject();
    }
}

// Calls outside these branches keep the minimum and score they came in with, as there is no
// closing reject.
void Bidder::CappellettiDefence() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int rv = deal.RelativeVul[deal.CurrentSide];
    if (call == 1) {
        PenaltyDoubleOfNotrump();
    } else if (call == TwoClubs) {
        // A single long suit.
        Meaning(55);
        Alert(56);
        // A narrow range with a fixed top of 15, where a larger vulnerability margin lowers the
        // bottom: a margin of 2 gives 13 to 15.
        SetPointRange(15 - VulMargin(rv), 15);
        if (me.LongestLength() >= 6 && HcpIn(me.LongestSuit()) >= 5)
            Score(0);
        else
            Reject();
    } else if (call == TwoDiamonds) {
        Meaning(57);
        Alert(75);
        SetSuitRange(2, 5, 7);
        SetSuitRange(3, 5, 7);
        S.MinPoints = 15 - VulMargin(rv);
        // The two-suited bids are also limited by losers, one fewer when the bidder is vulnerable.
        S.MaxLosers = deal.BidderVulnerable ? 5.0 : 6.0;
    } else if (call == TwoHearts || call == TwoSpades) {
        // The major and a minor.
        Meaning(55);
        Alert(75);
        SetSuitRange(strain, 5, 7);
        S.MinPoints = 15 - VulMargin(rv);
        S.MaxLosers = deal.BidderVulnerable ? 5.0 : 6.0;
        if (me.SecondLength() >= 5 && LongestTwoAreSuitAndMinor(strain))
            Score(0);
        else
            Reject();
    } else if (call == TwoNotrump) {
        UnusualNTBid();
    }
}

void Bidder::DontDefence() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    const int rv = deal.RelativeVul[deal.CurrentSide];
    Meaning(60);
    // The suit shown beside the one bid.
    const int other = me.LongestSuit() == strain ? me.SecondLongestSuit() : me.LongestSuit();
    if (call == 1) {
        // A single long suit.
        Alert(76);
        // Directly over meaning 41 the double needs rv + 13. In other positions 3 * rv + 4 will
        // do, which is 7 instead of 14 for a value of 1.
        S.MinPoints = RhoHand().LastMeaning == 41 ? rv + 13 : 3 * rv + 4;
        if (me.LongestLength() >= 6 && HcpIn(me.LongestSuit()) >= 5)
            Score(0);
        else
            Reject();
    } else if (call == TwoClubs || call == TwoDiamonds) {
        // The minor and a higher suit.
        Alert(59);
        SetSuitRange(strain, 5, 7);
        // The second suit must have five cards and rank above the one bid. A hand with clubs and
        // diamonds therefore bids two clubs, not two diamonds.
        if (Len(other) >= 5 && other >= strain)
            Score(0);
        else
            Reject();
    } else if (call == TwoHearts) {
        Alert(59);
        SetSuitRange(2, 4, 7);
        SetSuitRange(3, 4, 7);
        if (Len(2) + Len(3) >= 9)
            Score(0);
        else
            Reject();
    } else if (call == TwoSpades) {
        // Spades alone, to play.
        Meaning(89);
        SetMinLen(3, 6);
        // Works on the minimum that DefendOneNotrump set before calling, so this bid is two points
        // lighter than the default.
        S.MinPoints -= 2;
        // A second five-card suit would be shown by one of the two-suited calls, so spades are bid
        // alone only without it.
        if (Len(other) < 5)
            Score(0);
        else
            Reject();
    } else if (call == TwoNotrump) {
        NotrumpOvercall();
    } else {
        Undefined();
    }
}

void Bidder::CansinoDefence() {
    THands& me = Me();
    TShownRanges& S = ShownBlock;
    const int call = deal.CandidateCall;
    const int strain = deal.CandidateStrain;
    Meaning(59);
    // Every call starts out rejected, and the branches below raise the score when the call fits.
    // Two notrump relies on this when UnusualNTBid returns early.
    Reject();
    S.MinPoints = deal.RhoPassed ? 8 : 12;
    if (call == 1) {
        PenaltyDoubleOfNotrump();
    } else if (call == TwoClubs) {
        Alert(58);
        SetMinLen(0, 4);
        // Only three-suited shapes qualify, while the bid itself shows just four clubs.
        if (me.ShapeCode == 5440 || me.ShapeCode == 4441) Score(100);
    } else if (call == TwoDiamonds) {
        Meaning(57);
        Alert(156);
        SetSuitRange(2, 4, 6);
        SetSuitRange(3, 4, 6);
        Score(100);
    } else if (call == TwoHearts || call == TwoSpades) {
        Meaning(45);
        SetMinLen(strain, 6);
        Score(80);
    } else if (call == TwoNotrump) {
        UnusualNTBid();
    } else {
        Undefined();
    }
}

} // namespace tw::bidding
