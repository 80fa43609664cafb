// Opening bids: one-level suits with their length rules by seat, notrump by
// the card's ranges, the two-level openings the card describes, preempts by
// losing tricks and vulnerability, Namyats, and the Precision openings.
#include <algorithm>
#include <cmath>

#include "bidding/Bidder.h"
#include "deal/Codes.h"
#include "deal/DealState.h"
#include "deal/Hands.h"

namespace tw::bidding {

namespace {

// Works out what an opening bid would show and how well it fits the hand, with the agreements read
// from the convention card by short text keys. Notrump is separated first, then the Precision suit
// openings, and the remaining suit bids divide by level. Each routine writes ranges into
// ShownBlock and a score for the candidate; a negative score marks a refusal and ends further work
// on a one-level suit. Seats count from 0, so 2 and 3 are third and fourth hand, where many limits
// change. Strains run from 0 for clubs to 4 for notrump.
std::string Stem(int strain) {
    return "2" + std::string(SuitLetters[strain]);
}

} // namespace

// Notrump is tested before the system, so Precision shares the ordinary notrump openings and
// PrecisionOpening deals with suits alone.
void Bidder::OpeningBid() {
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    if (strain == 4) {
        NotrumpOpening();
    } else if (SystemIsPrecision()) {
        PrecisionOpening();
    } else if (level == 1) {
        OneLevelSuitOpening();
    } else if (level == 2) {
        TwoLevelOpening();
    } else {
        PreemptOpening();
    }
}

// General strength is settled here, suit length in the major or minor routine. The fourth-seat
// test has to come last, because its refusal would be overwritten by a later score.
void Bidder::OneLevelSuitOpening() {
    At("OneLevelSuitOpening", 1);
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    const int len = Len(strain);
    const int seat = SeatPosition();
    Meaning(37 + strain);
    Score(len);
    // With two five-card suits the higher one wins: hearts score 12 and spades 13. Hands whose
    // longest suit is clubs keep the plain length score.
    if (len >= 5 && me.TotalPoints() < 17 && me.LongestSuit() != 0) Score(10 + strain);
    Points(13, 22);
    if (On("VLOP")) ShownBlock.MinPoints = 12 + deal.RelativeVul[deal.CurrentSide];
    if (seat >= 2) {
        At("OneLevelSuitOpening", 4);
        ShownBlock.MinPoints = On("VL3R") ? 9 : 11;
        const double losers = me.AdjustedLosers();
        // Light openings in third or fourth seat still need 8 high-card points, and a short suit
        // does not excuse too many losers. Under 13 points, a four-card suit also needs three
        // cards in both majors, so that partner's major can be passed.
        if (me.HCP < 8 ||
            (!me.NoShortSuit && me.TotalPoints() < 13 && losers > ShownBlock.MaxLosers) ||
            (me.TotalPoints() < 13 && len < 5 && (Len(3) < 3 || Len(2) < 3)) ||
            (me.HCP == ShownBlock.MinPoints && losers >= 8.0)) {
            Reject();
            return;
        }
    }
    At("OneLevelSuitOpening", 5);
    if (IsMajor(strain))
        MajorSuitOpening();
    else
        MinorSuitOpening();
    if (CallScore < 0) return;
    // A five-card suit ranking above a longer one is opened first on a limited hand. With six
    // diamonds and five spades under 17 points, one spade scores 200, which avoids a reverse
    // later.
    if (me.SecondLongestSuit() == strain && len >= 5 && me.LongestSuit() < strain &&
        me.TotalPoints() < 17) {
        At("OneLevelSuitOpening", 6);
        Score(200);
    }
    FourthSeatRule();
    if (seat >= 2 && On("VL3R")) ShownBlock.MinPoints = std::min(ShownBlock.MinPoints, 11);
}

// The card chooses four- or five-card majors separately for the first two and the last two seats.
// The later blocks choose between two playable suits by overwriting the length score.
void Bidder::MajorSuitOpening() {
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    const int len = Len(strain);
    const int seat = SeatPosition();
    TSuitData& sd = me.Suits[strain];
    const bool fiveCard = seat < 2 ? On("ML15") : On("ML35");
    if (fiveCard) {
        SetMinLen(strain, 5);
        if (len == 4 && (sd.HonourCount() > 2.0 || sd.HCP() > 4) && FourCardMajorAllowed()) {
            // A strong four-card major may be opened as if it were five.
            At("MajorSuitOpening", 1);
            // The flag tells the rebid code that the promised fifth card is missing. The score of
            // 0 keeps the opening possible but behind other bids.
            ShownBlock.OverstatedSuit = static_cast<std::uint8_t>(strain);
            Score(0);
        }
    } else {
        SetMinLen(strain, 4);
        if (len == 4 && sd.HCP() < 4) {
            At("MajorSuitOpening", 2);
            Reject();
            return;
        }
    }
    // With a singleton club and three four-card suits, one heart scores 6 while spades and
    // diamonds keep lower scores, so partner can show spades cheaply.
    if (me.ShapeCode == 4441 && Len(0) == 1) {
        if (strain == 2) {
            At("MajorSuitOpening", 3);
            Score(6);
        }
    } else if (!fiveCard) {
        // In the later seats a four-card major is reserved for light hands: 13 points or more must
        // find another opening.
        if (len == 4 && me.TotalPoints() > 12 && seat >= 2) {
            At("MajorSuitOpening", 3);
            Reject();
            return;
        }
        if (seat == 3 && len < 5) {
            At("MajorSuitOpening", 3);
            Score(1);
        }
    }
    // Five clubs and five poor spades open one club while the hand is below 15 points, so that
    // spades can be bid next.
    if (Len(0) == 5 && Len(3) == 5 && me.TotalPoints() < 15 && HcpIn(3) < 5) {
        At("MajorSuitOpening", 4);
        Reject();
        return;
    }
    if (seat == 2 && Len(2) == 4 && Len(3) == 4 && me.TotalPoints() < 13) {
        if (strain == 2) {
            At("MajorSuitOpening", 5);
            Score(5);
        }
    } else if (strain == 3 && len == 4 && me.ShapeCode / 100 == 44) {
        At("MajorSuitOpening", 5);
        Score(3);
    }
}

// The refusals come first and the promised length last, so a rejected minor leaves without a
// minimum set here.
void Bidder::MinorSuitOpening() {
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    const int len = Len(strain);
    const int total = me.TotalPoints();
    // With five clubs and four diamonds below 17 points, one diamond is the opening, since
    // diamonds after clubs would be a reverse. The diamond test further down makes the matching
    // exception.
    if ((strain == 0 && Len(0) == 5 && Len(1) >= 4 && total < 17) ||
        (total < 13 && me.QuickTricks < 2.0)) {
        At("MinorSuitOpening", 1);
        Reject();
        return;
    }
    if ((strain == 1 && len == 3) || (me.HCP < 12 && me.Suits[strain].HonourCount() < 2.0)) {
        At("MinorSuitOpening", 2);
        Score(2);
    } else if (strain == 1 && Len(0) > Len(1) && !(total < 17 && Len(0) == 5 && Len(1) == 4)) {
        At("MinorSuitOpening", 2);
        Reject();
        return;
    }
    // Of the hands with few quick tricks and at most 13 points, Kaplan keeps those with exactly
    // 13, a four-card minor and four spades.
    if (SystemIsKaplan() && me.QuickTricks <= 2.5 && total <= 13 &&
        (len < 4 || total < 13 || (total == 13 && Len(3) < 4))) {
        At("MinorSuitOpening", 3);
        Reject();
        return;
    }
    const std::string prefix = strain == 1 ? "DML" : "CML";
    int shown = 0;
    // The longest agreed length wins because the search runs downward: if the entries for 4 and 3
    // are both on, the minimum is 4. With none on, it stays 0.
    for (int n : {4, 3, 2})
        if (On(prefix + std::to_string(n))) {
            shown = n;
            break;
        }
    SetMinLen(strain, shown);
}

// Spades decide whether a light hand can win the part-score battle. Twelve points with two spades
// make 14 and are passed out; a third spade makes 15 and may open.
void Bidder::FourthSeatRule() {
    THands& me = Me();
    if (SeatPosition() == 3 && me.TotalPoints() + Len(3) <= 14 && me.HCP < 13) {
        At("FourthSeatRule", 1);
        Reject();
    }
}

bool Bidder::FourCardMajorAllowed() {
    return On(SeatPosition() < 2 ? "ML14" : "ML34");
}

bool Bidder::NamyatsPlayed() {
    return deal.CandidateLevel == 4 && Is("NAMY", "NAMYAT") && deal.CandidateStrain <= 1;
}

// Conventional three notrump openings return before the natural ranges are read. A tie between the
// minors counts as clubs.
void Bidder::NotrumpOpening() {
    THands& me = Me();
    const int level = deal.CandidateLevel;
    const int seat = SeatPosition();
    const int minor = Len(1) > Len(0) ? 1 : 0;
    if (level == 3 && Is("NAMY", "NAMYAT")) {
        At("NotrumpOpening", 1);
        Meaning(1);
        Alert(1);
        SetMinLen(minor, 7);
        ShownBlock.MaxLosers = 5.0;
        const TSuitData& sd = me.Suits[minor];
        const bool solid = sd.HasRank(14) && sd.HasRank(13) && sd.HasRank(12);
        // The suit itself holds one ace and one king, so a count of two means exactly one more
        // outside. One such card is required, and fourth seat is excluded.
        if (solid && (me.CountRank(14) == 2 || me.CountRank(13) == 2) && seat != 3)
            Score(100);
        else
            Reject();
        return;
    }
    if (level == 3 && Is("NAMY", "GAMBLI")) {
        At("NotrumpOpening", 2);
        Meaning(1);
        Alert(1);
        SetMinLen(minor, 7);
        // The window is one loser wide: a margin of 1 gives 3.5 to 4.5, and third seat moves it
        // down to 3.0 to 4.0.
        ShownBlock.MaxLosers =
            3.5 + VulMargin(deal.RelativeVul[deal.CurrentSide]) - (seat == 2 ? 0.5 : 0.0);
        ShownBlock.MinLosers = ShownBlock.MaxLosers - 1.0;
        if (me.AdjustedLosers() < 5.4 || (BetterCallKept() && Len(minor) < 8))
            Score(1);
        else
            Score(100);
        return;
    }
    if (level <= 3) {
        At("NotrumpOpening", 3);
        Score(11);
        if (level == 1) {
            Meaning(41);
            SetPointRangeFromCard(NoTrumpRangeTag().substr(0, 3));
        } else if (level == 2) {
            Meaning(43);
            SetPointRangeFromCard("2N");
        } else {
            Meaning(44);
            SetPointRangeFromCard("3N");
            ShowStoppersWherePartnerHasNone();
        }
        SetBalancedRanges();
        // A 5422 hand passes as balanced if the doubleton search returns 4 and the four-card suit
        // is a minor; with a four-card major a suit opening finds the fit better.
        if (me.ShapeCode == 5422 &&
            (FindUnguardedDoubleton() != 4 || IsMajor(me.SecondLongestSuit()))) {
            Reject();
            return;
        }
        if (SystemIsPrecision()) {
            const int longest = me.LongestSuit();
            // In Precision a minimum hand whose five-card minor holds fewer than 3 points is not
            // worth the notrump.
            if (longest <= 1 && me.Suits[longest].Length == 5 && HcpIn(longest) < 3 &&
                me.TotalPoints() == ShownBlock.MinPoints) {
                Reject();
                return;
            }
        }
        FourthSeatRule();
        return;
    }
    if (level == 4) {
        At("NotrumpOpening", 4);
        Meaning(5);
        ShownBlock.MinPoints = 33;
        // The maximum is lifted together with the minimum so the range cannot turn upside down.
        ShownBlock.MaxPoints = std::max(ShownBlock.MaxPoints, 33);
        Score(100);
        return;
    }
    At("NotrumpOpening", 5);
    Meaning(89);
    // Each level allows one loser fewer: two at five notrump, one at six, none at seven.
    ShownBlock.MaxLosers = 7.0 - level;
    ShowStoppersWherePartnerHasNone();
    ShownBlock.MinPoints = 25;
    ShownBlock.MaxPoints = std::max(ShownBlock.MaxPoints, 25);
    Score(5);
}

// The order of tests matters: strong two clubs, then natural strong twos, then the weak,
// intermediate and special meanings. The description is cut to four letters, so longer card
// entries match by their beginning.
void Bidder::TwoLevelOpening() {
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    const std::string stem = Stem(strain);
    SetPointRangeFromCard(stem + "H");
    const std::string desc = Value(stem + "IS").substr(0, 4);
    if (strain == 0 && (desc == "STRO" || On("FO2C") || On("NAT2"))) {
        At("TwoLevelOpening", 1);
        Meaning(Is("2C2D", "# OF A") || Is("2C2D", "# OF C") ? 163 : 162);
        ShownBlock.MaxLosers = IsMajor(me.LongestSuit()) ? 4.2 : 3.1;
        // The strong opening starts just above two notrump: if that ends at 21 this starts at 22,
        // and 23 is the highest start.
        SetPointRange(std::min(23, ConventionHigh("2N") + 1), 40);
        // Two-suited hands up to 20 points score 1, since an opening at the one level leaves more
        // room to show both suits.
        Score(me.SecondLength() < 4 || me.TotalPoints() > 20 ? 200 : 1);
        return;
    }
    if (On("NAT2") || desc == "STRO") {
        At("TwoLevelOpening", 2);
        Meaning(165);
        ShownBlock.MaxLosers = 4.2;
        SetMinLen(strain, 5);
        // A card range starting below 15 cannot describe a strong two, so 23 takes its place.
        if (ShownBlock.MinPoints < 15) {
            ShownBlock.MinPoints = 23;
            ShownBlock.MaxPoints = std::max(ShownBlock.MaxPoints, 23);
        }
        const TSuitData& sd = me.Suits[strain];
        if (sd.TopHonourCount() < 2)
            Score(1);
        else if (std::nearbyint(me.TotalPoints() + sd.Length + me.QuickTricks) > 30)
            Score(sd.Length + 10);
        else
            Score(1);
        return;
    }
    if (desc == "WEAK" && ShownBlock.MaxPoints <= 13) {
        WeakTwoOpening();
    } else if (strain != 1) {
        IntermediateTwoOpening();
    } else if (desc == "FLAN") {
        FlanneryOpening();
    } else if (desc != "ROMA") {
        WeakTwoOpening();
    } else {
        RomanTwoDiamonds();
    }
}

// Serves standard and Precision auctions alike. The first two seats keep a disciplined six-card
// suit; the last two loosen or tighten it.
void Bidder::WeakTwoOpening() {
    At("WeakTwoOpening", 1);
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    const int seat = SeatPosition();
    TShownRanges& S = ShownBlock;
    Meaning(141);
    SetPointRangeFromCard(Stem(strain) + "H");
    // A missing range becomes 6 to 10. When the minimum is already 10 or more, the maximum is put
    // one point above it.
    if (S.MinPoints == 0) S.MinPoints = 6;
    if (S.MaxPoints < S.MinPoints) S.MaxPoints = std::max(10, S.MinPoints + 1);
    S.HcpOnly = true;
    // All four suits first get the limits for a side suit; the bid suit's own 6 to 7 must come
    // afterwards or it would be overwritten.
    SetSuitRange(3, 1, 3);
    SetSuitRange(2, 1, 3);
    SetSuitRange(1, 1, 4);
    SetSuitRange(0, 1, 4);
    SetSuitRange(strain, 6, 7);
    S.MinLosers = 6.6;
    if (seat < 2) {
        S.MaxLosers = 8.5;
    } else {
        // Third seat may open on five cards and with no promise about side suits. Fourth seat,
        // where passing ends the deal, asks for two more points and a six-card suit again.
        S.MaxLosers = Me().Shown.MaxLosers - 0.5;
        for (int s = 0; s < 4; ++s)
            S.MinLength[s] = 0;
        S.MinLength[strain] = 5;
        S.MinPoints = std::max(S.MinPoints, 6 + deal.RelativeVul[deal.CurrentSide]);
        if (seat == 3) {
            S.MinPoints += 2;
            S.MinLength[strain] = 6;
        }
        S.MaxPoints = 13;
    }
    const int len = Len(strain);
    // A shape ending in 11 has two singletons, such as 6511, and is too distributional for a weak
    // two. A five-card suit in third seat needs 5 of its own points.
    if (me.HCP < S.MinPoints || me.ShapeCode % 100 == 11 || HcpIn(strain) < 2 ||
        (seat == 2 && len == 5 && HcpIn(strain) < 5)) {
        At("WeakTwoOpening", 2);
        Reject();
        return;
    }
    Score(5);
    if (seat >= 2 && IsMajor(strain)) {
        // Four cards in the other major could lose a fit there, so the score drops to 1.
        if (Len(OtherMajor(strain)) == 4)
            Score(1);
        else if (len == 6 && me.TotalPoints() < 12)
            Score(15);
        else
            Score(5);
    }
}

void Bidder::FlanneryOpening() {
    At("FlanneryOpening", 1);
    THands& me = Me();
    Meaning(146);
    Alert(113);
    ShownBlock.HcpOnly = true;
    SetSuitRange(2, 5, 6);
    SetSuitRange(3, 4, 4);
    // More than two top honours in the minors means the strength lies outside the two suits being
    // shown, so the bid is refused.
    if (me.Suits[0].TopHonourCount() + me.Suits[1].TopHonourCount() > 2)
        Reject();
    else
        Score(100);
}

void Bidder::RomanTwoDiamonds() {
    At("RomanTwoDiamonds", 1);
    THands& me = Me();
    Meaning(148);
    Alert(136);
    ShownBlock.HcpOnly = true;
    SetSuitRange(3, 1, 4);
    SetSuitRange(2, 1, 4);
    // The ranges are wide because the short suit is unknown to partner. They still say that a void
    // or a five-card suit must be a minor; the shape test below does the actual selection.
    SetSuitRange(1, 0, 5);
    SetSuitRange(0, 0, 5);
    if (me.ShapeCode == 4441 || me.ShapeCode == 5440)
        Score(100);
    else
        Reject();
}

void Bidder::IntermediateTwoOpening() {
    At("IntermediateTwoOpening", 1);
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    const TSuitData& sd = me.Suits[strain];
    Meaning(142);
    SetMinLen(strain, 5);
    ShownBlock.HcpOnly = true;
    ShownBlock.MinLosers = 3.4;
    ShownBlock.MaxLosers = 5.25;
    const double h = sd.HonourCount() + (sd.HasRank(10) ? 0.5 : 0.0);
    // A ten counts half an honour. Five cards need a count of 4, while a longer suit is refused
    // just when it is below 3 and has at most one top honour.
    if ((sd.Length == 5 && h < 4) || (sd.Length >= 6 && h < 3 && sd.TopHonourCount() <= 1)) {
        Reject();
        return;
    }
    // With a four-card minor on the side, one-level openings that show both suits are given a
    // better chance.
    Score(me.SecondLength() == 4 && me.SecondLongestSuit() <= 1 ? 70 : 220);
}

// Losers rather than points carry the weight, with the allowance taken from the vulnerability
// margin and the level. Fourth seat is handled last so that its refusal replaces the score.
void Bidder::PreemptOpening() {
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int seat = SeatPosition();
    const double third = seat == 2 ? 0.5 : 0.0;
    const int margin = VulMargin(deal.RelativeVul[deal.CurrentSide]);
    TShownRanges& S = ShownBlock;
    if (NamyatsPlayed()) {
        At("PreemptOpening", 1);
        Meaning(1);
        Alert(strain == 0 ? 34 : 35);
        // Four clubs stands for hearts and four diamonds for spades, so all lengths are set on the
        // major and not on the suit bid.
        const int major = strain == 0 ? 2 : 3;
        SetMinLen(major, 7);
        SetMaxLen(OtherMajor(major), 2);
        S.MinPoints = 12;
        S.MaxPoints = std::max(S.MaxPoints, 12);
        S.PointsAndLosers = true;
        S.MaxLosers = 1.5 + margin - third;
        S.MinLosers = S.MaxLosers - 1.0;
        Score(250);
    } else {
        At("PreemptOpening", 2);
        Meaning(160);
        // Below the six level a preempt is a weak hand; a six-level opening
        // is a bid to play, limited by its losers rather than its points.
        S.MinPoints = 4;
        if (level < 6) S.MaxPoints = 11;
        S.PointsAndLosers = true;
        if (level > GameLevelOfStrain) {
            Score(250);
            // Above game the vulnerability margin is left out: five spades in first seat allows
            // 2.5 losers, in third seat 2.0.
            S.MaxLosers = 7.5 - level - third;
        } else {
            // With a margin of 2, a three-level preempt allows 5.8 losers. A vulnerable bidder
            // without the VLPR entry gives up a whole loser, and then the third-seat half is not
            // taken off as well.
            S.MaxLosers = margin + 6.8 - level;
            if (!On("VLPR") && deal.BidderVulnerable)
                S.MaxLosers -= 1.0;
            else
                S.MaxLosers -= third;
            // When Namyats is played, the stronger hands have their own openings, so the window
            // shrinks from two losers to one.
            S.MinLosers = S.MaxLosers - (Is("NAMY", "NAMYAT") ? 1.0 : 2.0);
        }
        SetMinLen(strain, level == 3 && seat == 2 ? 6 : 7);
        const int len = Len(strain);
        // Length in both majors makes a preempt likely to shut out partner's suit, so the score
        // goes below zero.
        if (Len(2) >= 4 && Len(3) >= 4) {
            Score(-1);
        } else if (level <= 5) {
            if (me.QuickTricks >= 2.5 && level < 4)
                Score(1);
            else if (len == 6)
                Score(1);
            else
                Score(len + 10);
        }
        // A preempt goes no higher than six: a grand is for the auction to
        // find, not for an opening that leaves partner no say.
        if (level == 7) Reject();
    }
    // After three passes there is nobody left to shut out, so a preempt below the four level is
    // pointless.
    if (seat == 3 && level < 4) {
        At("PreemptOpening", 3);
        Reject();
    }
}

// Calls are numbered five to a level from one club at 3, which makes 8 two clubs and 9 two
// diamonds. These three have their own meanings; the other suit bids fall to the one-level block,
// the weak two or the preempt.
void Bidder::PrecisionOpening() {
    THands& me = Me();
    const int strain = deal.CandidateStrain;
    const int level = deal.CandidateLevel;
    const int call = deal.CandidateCall;
    if (call == 3) {
        At("PrecisionOpening", 1);
        Meaning(122);
        Alert(21);
        ShownBlock.HcpOnly = true;
        Points(16, 40);
        Score(100);
        return;
    }
    if (level == 1) {
        At("PrecisionOpening", 2);
        ShownBlock.MinPoints = 12;
        ShownBlock.MaxPoints = std::max(ShownBlock.MaxPoints, 12);
        const int len = Len(strain);
        // With two five-card suits below 16 points the higher one wins, as in the standard
        // openings; stronger hands belong to one club.
        Score(me.SecondLength() >= 5 && me.HCP < 16 ? 10 + strain : len);
        if (strain == 1) {
            Meaning(123);
            Alert(20);
            ShownBlock.HcpOnly = true;
            SetMinLen(1, 2);
            // One diamond promises just two cards, but a hand below 13 points may not use it with
            // fewer than four.
            if (len < 4 && me.TotalPoints() < 13) {
                Reject();
                return;
            }
        } else {
            Meaning(37 + strain);
            SetMinLen(strain, 5);
        }
        FourthSeatRule();
        return;
    }
    if (call == 8) {
        At("PrecisionOpening", 3);
        Meaning(124);
        Alert(16);
        ShownBlock.HcpOnly = true;
        SetMinLen(0, 5);
        ShownBlock.MinPoints = 11;
        ShownBlock.MaxPoints = std::max(ShownBlock.MaxPoints, 11);
        const int clubs = Len(0);
        // A thin club suit must bring more length: five cards, or six with four diamonds, need two
        // top honours.
        if (me.Suits[0].TopHonourCount() <= 1 && ((clubs == 6 && Len(1) == 4) || clubs == 5)) {
            Reject();
            return;
        }
        // A five-card major beside the clubs cuts the score to 4, below the 5 or more that the
        // one-level opening in that major receives.
        Score(Len(2) == 5 || Len(3) == 5 ? 4 : clubs);
        return;
    }
    if (call == 9) {
        At("PrecisionOpening", 4);
        Meaning(125);
        Alert(17);
        ShownBlock.HcpOnly = true;
        Points(11, 15);
        SetSuitRange(3, 3, 4);
        SetSuitRange(2, 3, 4);
        SetSuitRange(1, 0, 1);
        SetSuitRange(0, 4, 5);
        // The majors must be 4-4 or 4-3; three cards in each make 6 and are refused, because
        // partner would have no sure four-card suit to choose.
        if (Len(2) + Len(3) > 6)
            Score(150);
        else
            Reject();
        return;
    }
    if (level == 2) {
        WeakTwoOpening();
        return;
    }
    PreemptOpening();
}

} // namespace tw::bidding
