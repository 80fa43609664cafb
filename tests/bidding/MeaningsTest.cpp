// What a candidate shows: the setters, the stoppers and controls implied by
// shown lengths, the alert texts and the short explanations.
#include "BidFixture.h"
#include "deal/DealState.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

TEST(Alerts, FoundByTheirOwnNumberWithQuestionMarksForAMissingOne) {
    BidTable t;
    t.deal.Alerts = {{12, "Twelve"}, {2, "Negative double"}, {156, "Last"}};
    EXPECT_EQ(t.b.AlertText(2), "Negative double");
    EXPECT_EQ(t.b.AlertText(12), "Twelve");
    EXPECT_EQ(t.b.AlertText(156), "Last");
    EXPECT_EQ(t.b.AlertText(3), "???");
}

// The setters write into one shared ShownBlock, so each step starts from what the one before it
// left behind. Moving a step changes the ranges that the later checks see.
TEST(Setters, WriteTheCandidatesRanges) {
    BidTable t;
    t.Deal({"", "", "", ""});
    Bidder& b = t.b;
    b.ShownBlock = TShownRanges{};
    // The bounds are given the wrong way round. The minimum wins and the maximum is lifted to it,
    // so 15 and 12 become 15 to 15.
    b.SetPointRange(15, 12);
    EXPECT_EQ(b.ShownBlock.MinPoints, 15);
    EXPECT_EQ(b.ShownBlock.MaxPoints, 15);
    b.SetBalancedRanges();
    // Suits are indexed 0 to 3 from clubs to spades, so a balanced hand may hold five cards in a
    // minor but only four in a major.
    EXPECT_EQ(b.ShownBlock.MinLength, (SuitArray<std::int32_t>{{2, 2, 2, 2}}));
    EXPECT_EQ(b.ShownBlock.MaxLength, (SuitArray<std::int32_t>{{5, 5, 4, 4}}));
    b.SetAllSuitsRange(4);
    EXPECT_EQ(b.ShownBlock.MaxLength, (SuitArray<std::int32_t>{{4, 4, 4, 4}}));
    b.SetSuitRange(3, 5, 7);
    EXPECT_EQ(b.ShownBlock.MinLength[3], 5);
    EXPECT_EQ(b.ShownBlock.MaxLength[3], 7);
    // Index 4 is the notrump strain and not a suit, so a suit length cannot be stored for it.
    EXPECT_THROW(b.SetSuitRange(4, 1, 2), IndexError);

    b.SetPointRange(10, 12);
    b.SetSuitRange(1, 6, 6);
    b.SetSuitRange(3, 5, 7);
    // The points come from the minimum lengths, one for each card beyond four: 6 - 4 = 2 for
    // diamonds and 5 - 4 = 1 for spades. The range 10 to 12 therefore becomes 13 to 15; spades'
    // maximum of 7 adds nothing.
    b.AddLongSuitPoints(); // 6 diamonds and 5 spades: 3 more at both ends
    EXPECT_EQ(b.ShownBlock.MinPoints, 13);
    EXPECT_EQ(b.ShownBlock.MaxPoints, 15);
}

TEST(Setters, PointRangeForANotrumpLevel) {
    struct Case {
        int level, partnerMin, partnerMax, meaning;
        int min, max, meaningAfter;
    };
    // The minimum is the side's target less partner's minimum. Up to the four level the maximum is
    // the larger of minimum + 3 and 33 less partner's maximum. At level four, 31 - 15 = 16, and 16
    // + 3 = 19 beats 33 - 17 = 16. At level six, 33 - 20 = 13 and the maximum is 14; meaning 89
    // stays, since only 116 turns into 115.
    const std::vector<Case> cases{
        {2, 10, 12, 116, 13, 21, 116}, // 23 - 10; max(16, 33 - 12)
        {3, 15, 17, 116, 10, 16, 116}, // 25 - 15; max(13, 16)
        {4, 15, 17, 116, 16, 19, 115}, // above the three level: 115
        {5, 15, 17, 116, 20, 21, 115}, // five and up: min + 1
        {6, 20, 21, 89, 13, 14, 89},
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"", "", "", ""});
        Bidder& b = t.b;
        b.PartnerMin = c.partnerMin;
        b.PartnerMax = c.partnerMax;
        // The setter both reads and may rewrite this meaning, so it has to be in place before the
        // call.
        t.deal.CallMeaning = static_cast<MeaningCode>(c.meaning);
        b.SetPointRangeForLevel(c.level);
        EXPECT_EQ(b.ShownBlock.MinPoints, c.min) << c.level;
        EXPECT_EQ(b.ShownBlock.MaxPoints, c.max) << c.level;
        EXPECT_EQ(t.deal.CallMeaning, c.meaningAfter) << c.level;
    }
}

TEST(Setters, RaiseSuitControlByTheSidesControlBids) {
    BidTable t;
    t.Deal({"", "", "", ""});
    Bidder& b = t.b;
    b.ShownBlock = TShownRanges{};
    b.RaiseSuitControl(2);
    EXPECT_EQ(b.ShownBlock.Control[2], 1);
    b.RaiseSuitControl(2);
    EXPECT_EQ(b.ShownBlock.Control[2], 2);
    // With this flag set for the side, the result depends on partner: diamonds, where partner has
    // shown 1, get 1, while clubs, where partner has shown none, go straight to 2.
    b.AceControlsOnly[t.deal.CurrentSide] = true;
    b.PartnerShown.Control[1] = 1;
    b.RaiseSuitControl(1);
    b.RaiseSuitControl(0);
    EXPECT_EQ(b.ShownBlock.Control[1], 1);
    EXPECT_EQ(b.ShownBlock.Control[0], 2);
}

TEST(Setters, AMinimumSuitBidMayShowOneCardMoreThanHeld) {
    BidTable t;
    t.Deal({"AK32.432.432.432", "", "", ""});
    Bidder& b = t.b;
    t.deal.CandidateCall = 6; // 1S
    t.deal.CandidateStrain = 3;
    b.JumpLevel = 0;
    // An OverstatedSuit of 4 means none. With 4 from partner, the four-card spade suit may pass
    // for the five shown: suit 3 is recorded and the score drops from 7 to 1. When partner has
    // already overstated, nothing is recorded and the score stays 7.
    for (int partnerOverstated : {4, 3}) {
        b.ShownBlock = TShownRanges{};
        b.ShownBlock.MinLength[3] = 5;
        b.PartnerShown.OverstatedSuit = static_cast<std::uint8_t>(partnerOverstated);
        b.CallScore = 7;
        b.CheckMinimumSuitBid();
        EXPECT_EQ(b.ShownBlock.OverstatedSuit, partnerOverstated == 4 ? 3 : 4);
        EXPECT_EQ(b.CallScore, partnerOverstated == 4 ? 1 : 7);
    }
}

TEST(ShownStoppers, LengthsShownMarkStoppersAndShortnessControls) {
    // 1D showing three diamonds marks them stopped; 1H showing three hearts
    // does not; with second-round control bids a singleton shown is a control.
    struct Case {
        int meaning;
        int suit;
        int minLength;
        bool ctl2;
        int stopper;
        int control;
    };
    const std::vector<Case> cases{
        {38, 1, 3, false, 1, -1},
        {39, 2, 3, false, -1, -1},
        {39, 2, 4, false, 1, -1},
        {141, 1, 6, true, 1, -1},
    };
    for (const Case& c : cases) {
        BidTable t;
        if (c.ctl2) t.Set("CTL2", "X");
        t.Deal({"", "", "", ""});
        Bidder& b = t.b;
        b.BestShown = TShownRanges{};
        b.BestShown.MinLength[c.suit] = c.minLength;
        // Clubs are short in every row, but only the row with CTL2 set turns that into a control;
        // the others keep the unset value of -1.
        b.BestShown.MaxLength[0] = 1;
        t.deal.CallMeaning = static_cast<MeaningCode>(c.meaning);
        b.MarkShownStoppers();
        EXPECT_EQ(b.BestShown.Stopper[c.suit], c.stopper) << c.meaning;
        EXPECT_EQ(b.BestShown.Control[0], c.ctl2 ? 1 : -1) << c.meaning;
    }
}

TEST(Meanings, AMadeCallNoRaterExplainedIsRecordedAs108) {
    BidTable t;
    t.Deal({"", "", "", ""});
    for (auto& h : t.deal.Hands)
        h.HumanControlled = true;
    t.b.SetupBidContext();
    ASSERT_TRUE(t.Make(5));  // North 1H
    ASSERT_TRUE(t.Make(2));  // East
    // Bids count from 3, five strains to a level: 27 - 3 = 24 gives level five, strain 4.
    ASSERT_TRUE(t.Make(27)); // South 5NT: no response to a suit opening explains it
    EXPECT_EQ(t.deal.Hands[South].LastMeaning, 108);
    EXPECT_TRUE(t.deal.Hands[South].MeaningsShown.Contains(108));
    EXPECT_FALSE(t.deal.Hands[South].MeaningsShown.Contains(28));
}

TEST(Meanings, ShortExplanations) {
    struct Case {
        int meaning, call;
        const char* label;
    };
    // The label can depend on the call as well as the meaning. Meaning 5 is Blackwood on 22 (4NT)
    // but Gerber on 18 (4C), and 116 is quantitative on 4NT and 5NT, yet gives a single space on
    // 17 (3NT).
    const std::vector<Case> cases{
        {5, 22, "Blackwood"},      {5, 18, "Gerber"},           {6, 0, "Asks for King"},
        {28, 9, "Undefined Bid"},  {29, 1, "Penalty Double"},   {49, 1, "Take Out Double"},
        {66, 12, "Unusual NT"},    {80, 13, "Game Try"},        {91, 13, "Strong Game Try"},
        {152, 23, "Control Bid"},  {161, 27, "Transfer to NT"}, {166, 28, "Grand Slam Frc"},
        {116, 22, "Quantitative"}, {116, 27, "Quantitative"},   {116, 17, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeaningLabel(c.meaning, c.call), c.label) << c.meaning;
}

} // namespace
