// The raters' shared predicates and card readers, the slam point range and
// the ace-ask score, and the checked suit reads.
#include "BidFixture.h"
#include "deal/DealState.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

TEST(CardReaders, TheNotrumpRangeInForceBySeatAndVulnerability) {
    struct Case {
        const char* when;
        int rangeB;
        int callCount;
        bool vulnerable;
        const char* tag;
    };
    const std::vector<Case> cases{
        {"3RD OR", 12, 0, false, "1NAL"}, {"3RD OR", 12, 1, false, "1NAL"},
        {"3RD OR", 12, 2, false, "1NBL"}, {"3RD OR", 12, 3, true, "1NBL"},
        {"3RD OR", 0, 3, false, "1NAL"}, // no range B
        {"", 12, 3, false, "1NAL"},      // no choice made
        {"NON-VU", 12, 0, false, "1NBL"}, {"NON-VU", 12, 0, true, "1NAL"},
        {"IF VUL", 12, 1, true, "1NBL"},  {"IF VUL", 12, 2, true, "1NAL"},
        {"NV, 3R", 12, 2, false, "1NBL"},
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Set("WHEN", c.when);
        t.Set("1NBL", std::to_string(c.rangeB));
        t.Deal({"", "", "", ""});
        t.deal.CallCount = c.callCount;
        t.deal.BidderVulnerable = c.vulnerable;
        EXPECT_EQ(t.b.NoTrumpRangeTag(), c.tag) << c.when << " " << c.callCount;
    }
}

TEST(CardReaders, RangesAndCallsFromTheCard) {
    BidTable t;
    t.Set("2DHL", "5");
    t.Set("2DHH", "+up");
    t.Set("2HHH", "x1");
    t.Set("NegX", "->3S");
    t.Deal({"", "", "", ""});
    Bidder& b = t.b;
    EXPECT_EQ(b.ConventionHigh("2DH"), 40);
    EXPECT_EQ(b.ConventionLow("2DH"), 5);
    EXPECT_EQ(b.ConventionHigh("2HH"), 0);
    EXPECT_EQ(b.ConventionHigh("1NAL"), 17); // the stem is its first three characters
    EXPECT_EQ(b.ConventionBid("NegX"), 16);  // 3S
    EXPECT_EQ(b.ConventionBid("negx"), 16);
    b.SetPointRangeFromCard("1NAL");
    EXPECT_EQ(b.ShownBlock.MinPoints, 15);
    EXPECT_EQ(b.ShownBlock.MaxPoints, 17);
}

TEST(Predicates, PointsNeededForALevel) {
    BidTable t;
    t.Deal({"", "", "", ""});
    Bidder& b = t.b;
    b.PartnerMin = 12;
    b.CandidateIsMajor = true;
    EXPECT_EQ(b.PointsNeededForLevel(5), 18); // 29 - 12 + 1
    EXPECT_EQ(b.PointsNeededForLevel(4), 14);
    b.CandidateIsMajor = false;
    EXPECT_EQ(b.PointsNeededForLevel(5), 17);
    EXPECT_EQ(b.VulMargin(0), 4);
    EXPECT_EQ(b.VulMargin(2), 2);
    EXPECT_EQ(b.VulMargin(7), 0);
}

TEST(Predicates, ShapeStoppersAndDoubletons) {
    BidTable t;
    t.Deal({"AK32.Q2.K5432.32", "", "", ""});
    Bidder& b = t.b;
    EXPECT_EQ(b.FindUnguardedDoubleton(), 0); // 32 in clubs; Q2 is guarded
    EXPECT_FALSE(b.HasVoid());
    EXPECT_FALSE(b.HasSingleton());
    EXPECT_EQ(b.StoppedSuitCount(), 2); // spades, diamonds
    b.PartnerShown.Stopper[0] = 1;
    EXPECT_EQ(b.StoppedSuitCount(), 3);
    b.PartnerShown.MinLength[0] = 3;
    EXPECT_EQ(b.FindUnguardedDoubleton(), 4);
    EXPECT_TRUE(b.SuitFirstRoundControlled(3));
    EXPECT_FALSE(b.SuitFirstRoundControlled(1));
    EXPECT_TRUE(b.SuitSecondRoundControlled(1));
}

TEST(SlamRange, FourLevelAskOppositeAPartnerOfSeventeen) {
    BidTable t;
    t.Deal({"AK32.KQ32.A32.32", "", "", ""});
    Bidder& b = t.b;
    b.ShownBlock = TShownRanges{};
    b.ShownBlock.AgreedStrain = 2;
    b.PartnerMin = 15;
    b.PartnerMax = 17;
    b.PartnerShown.MinLength[2] = 4;
    t.deal.CandidateCall = 18; // 4C
    t.deal.CandidateLevel = 4;
    t.deal.CandidateStrain = 0;
    b.CallScore = 0;
    b.SetSlamPointRange();
    // 29 - 15 = 14 for a suit below the agreed one; at least 33 - 17.
    EXPECT_EQ(b.ShownBlock.MinPoints, 16);
    EXPECT_EQ(b.ShownBlock.MinLength[2], 3);
}

TEST(AceAsk, AVoidAskerScoresByItsSparePoints) {
    // A void and 8 losing tricks against a loser maximum of 7.5.
    BidTable t;
    t.Deal({"AKJ32.KQ732.Q32.-", "", "", ""});
    Bidder& b = t.b;
    THands& n = t.deal.Hands[North];
    n.LosingTricks = 8.0;
    b.ShownBlock = TShownRanges{};
    b.ShownBlock.AgreedStrain = 3;
    b.ShownBlock.FocusSuit = 3;
    b.PartnerMin = 12;
    b.PartnerMax = 14;
    b.PartnerLosers = 2.75; // a loser maximum of 10.25 - 2.75
    b.PartnerShown.MinLength[3] = 4;
    t.deal.CandidateCall = 22; // 4NT
    t.deal.CandidateLevel = 4;
    t.deal.CandidateStrain = 4;
    b.ScoreAceAsk();
    EXPECT_EQ(t.deal.CallMeaning, 5);
    ASSERT_GT(b.ShownBlock.MaxLosers, 7.0);
    ASSERT_LT(b.ShownBlock.MaxLosers, 8.0);
    EXPECT_EQ(b.CallScore, (n.TotalPoints() - b.ShownBlock.MinPoints) * 10 + 5);
}

TEST(CheckedSuits, AReadWithNoSuitFailsLoudly) {
    BidTable t;
    t.Deal({"", "", "", ""});
    Bidder& b = t.b;
    for (int none : {4, 5, -1}) {
        EXPECT_THROW(b.MinLen(none), IndexError) << none;
        EXPECT_THROW(b.SetMinLen(none, 3), IndexError) << none;
        EXPECT_THROW(b.Len(none), IndexError) << none;
        EXPECT_THROW(b.PartnerMinLen(none), IndexError) << none;
        EXPECT_THROW(b.RaiseSuitControl(none), IndexError) << none;
    }
}

TEST(CheckedSuits, RulesOnANaturalSuitDoNotApplyWhenThereIsNone) {
    // A pass after partner's raise of a weak two reads the key of the
    // bidder's own first suit: with no first suit the rule does not apply.
    BidTable t;
    t.Deal({"", "", "", ""});
    Bidder& b = t.b;
    b.PartnerMeaning = 143;
    t.deal.LastContract = 10;
    t.deal.LastStrain = 2;
    t.deal.LastLevel = 2;
    b.ShownBlock = TShownRanges{};
    ASSERT_EQ(b.ShownBlock.FirstSuit, NoSuit);
    EXPECT_NO_THROW(b.EvaluatePass());
    EXPECT_EQ(b.CallScore, 0);
    // A pass after partner's two-suited call with no suits shown.
    b.PartnerMeaning = 66;
    b.PartnerShown = TShownRanges{};
    EXPECT_NO_THROW(b.EvaluatePass());
    EXPECT_EQ(b.CallScore, -100);
    // The slam range after partner's splinter in no suit.
    b.PartnerMeaning = 83;
    b.PartnerLastStrain = 4;
    EXPECT_NO_THROW(b.SetSlamPointRange());
}

} // namespace
