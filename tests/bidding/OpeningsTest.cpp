// Opening bids: which call the computer opens with a hand, by the card, the
// seat and the vulnerability, and what each opening shows.
#include "BidFixture.h"

#include "deal/DealState.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

struct OpeningCase {
    const char* hand;
    int vul; // of the deal; North deals
    std::vector<std::pair<std::string, std::string>> card;
    int call;
    int meaning;
};

TEST(Openings, FirstSeatOpensTheHandsTheRulesSay) {
    const std::vector<OpeningCase> cases{
        {"AKJ32.K32.Q32.32", 0, {}, 6, 40},   // five spades, 13 points: 1S
        {"K32.AQ32.K32.Q32", 0, {}, 3, 37},   // four hearts with five-card majors: 1C
        {"AQ2.KJ3.KQ32.A32", 0, {}, 4, 38},   // 19 with four diamonds: 1D
        {"K32.32.AQ32.KJ32", 0, {}, 4, 38},   // four-four in the minors: the tie goes to 1D
        {"KQ2.AJ3.KJ32.Q32", 0, {}, 7, 41},   // 16 balanced: 1NT
        {"AQ2.KJ3.AQ32.KQ2", 0, {}, 12, 43},  // 21 balanced: 2NT
        {"KQJ432.32.432.32", 0, {}, 11, 141}, // 6 points, six spades: weak 2S
        {"KQJ5432.32.32.32", 2, {}, 16, 160}, // seven spades at favourable: 3S
        {"AKQJ32.AKQ2.AK.2", 0, {}, 8, 162},  // strong 2C
        {"AQT8542.A..AKT32", 0, {}, 31, 160}, // 18 points, 1.5 losers: 6S, no point maximum
        {".KQT863.AK97532.", 0, {}, 29, 160}, // two voids, 1.5 losers: 6D, a preempt no higher
        {"AK432.QJ432.K2.2", 0, {}, 6, 40},   // two five-card suits: the higher
        {"AQ32.KJ32.KQ32.2",
         0,
         {{"ML15", "O"}, {"ML35", "O"}},
         5,
         39},                               // 4-4-4-1, club singleton: 1H
        {"5432.5432.J32.32", 0, {}, 2, 27}, // a pass
    };
    for (const OpeningCase& c : cases) {
        BidTable t;
        for (const auto& [code, value] : c.card)
            t.Set(code, value);
        t.Deal({c.hand, "", "", ""}, North, c.vul);
        t.b.ChooseBid();
        EXPECT_EQ(t.deal.CallToMake, c.call) << c.hand;
        ASSERT_TRUE(t.b.MakeCall());
        EXPECT_EQ(t.deal.Hands[North].LastMeaning, c.meaning) << c.hand;
    }
}

TEST(Openings, FourthSeatOpensOnPointsPlusSpades) {
    struct Case {
        const char* hand;
        bool opens;
    };
    const std::vector<Case> cases{
        {"K32.KQ.K65432.32", true},  // 11 + 2 points and three spades: 16
        {"A2.A32.Q65432.32", false}, // 12 points and two spades: 14
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({c.hand, "", "", ""}, East);
        for (auto& h : t.deal.Hands)
            h.HumanControlled = true;
        t.b.SetupBidContext();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(t.Make(2));
        ASSERT_EQ(t.deal.CurrentSeat, North);
        t.b.Tracing = true;
        t.b.EvaluateCandidateBid(4); // 1D
        const RuleTrace tr = t.LastTrace(4);
        if (c.opens) {
            EXPECT_GE(tr.score, 0) << c.hand;
        } else {
            EXPECT_EQ(tr.score, -100) << c.hand;
            EXPECT_EQ(tr.rater, "FourthSeatRule") << c.hand;
        }
    }
}

TEST(Openings, AStrongFourCardMajorMayBeOpenedAsFive) {
    for (bool fourCardAllowed : {true, false}) {
        BidTable t;
        t.Set("ML14", fourCardAllowed ? "X" : "O");
        t.Deal({"3.AK32.Q5432.K32", "", "", ""});
        t.b.Choosing = false;
        t.b.EvaluateCandidateBid(5); // 1H
        EXPECT_EQ(t.deal.CallMeaning, 39);
        if (fourCardAllowed) {
            EXPECT_EQ(t.b.ShownBlock.OverstatedSuit, 2);
            EXPECT_EQ(t.b.CallScore, 0);
        } else {
            EXPECT_EQ(t.b.CallScore, -200);
        }
    }
}

TEST(Openings, TheGamblingThreeNotrumpShowsTheLongerMinor) {
    struct Case {
        const char* hand;
        int minor;
    };
    const std::vector<Case> cases{
        {"2.2.AKQJ432.5432", 1},   // seven diamonds, four clubs
        {"-.-.AKQ432.AKQJ432", 0}, // seven clubs, six diamonds
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Set("NAMY", "GAMBLI");
        t.Deal({c.hand, "", "", ""});
        t.b.Choosing = false;
        t.b.EvaluateCandidateBid(17);
        EXPECT_EQ(t.deal.CallMeaning, 1);
        EXPECT_EQ(t.deal.CallAlert, 1);
        EXPECT_EQ(t.b.ShownBlock.MinLength[c.minor], 7) << c.hand;
        EXPECT_EQ(t.b.ShownBlock.MinLength[1 - c.minor], 0) << c.hand;
    }
}

TEST(Openings, AWeakTwoShowsItsRangesBySeat) {
    struct Case {
        int dealer; // North opens in first seat, or third when South deals
        double minLosers, maxLosers;
        int minPoints, maxPoints, minLength;
    };
    const std::vector<Case> cases{
        {North, 6.6, 8.5, 5, 11, 6},
        {South, 6.6, 11.5, 7, 13, 5}, // third seat at equal vulnerability
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Deal({"K2.Q2.Q765432.32", "", "", ""}, c.dealer);
        for (auto& h : t.deal.Hands)
            h.HumanControlled = true;
        t.b.SetupBidContext();
        while (t.deal.CurrentSeat != North)
            ASSERT_TRUE(t.Make(2));
        t.b.EvaluateCandidateBid(9); // 2D
        const TShownRanges& s = t.b.ShownBlock;
        EXPECT_EQ(t.deal.CallMeaning, 141);
        EXPECT_TRUE(s.HcpOnly);
        EXPECT_DOUBLE_EQ(s.MinLosers, c.minLosers);
        EXPECT_DOUBLE_EQ(s.MaxLosers, c.maxLosers);
        EXPECT_EQ(s.MinPoints, c.minPoints);
        EXPECT_EQ(s.MaxPoints, c.maxPoints);
        EXPECT_EQ(s.MinLength[1], c.minLength);
        EXPECT_EQ(s.MaxLength[1], 7);
    }
}

TEST(Openings, PrecisionOpenings) {
    struct Case {
        const char* hand;
        int call, meaning, alert;
    };
    const std::vector<Case> cases{
        {"AKQ2.AK2.KQ2.432", 3, 122, 21}, // 16+: the strong club
        {"KJ2.Q32.AQ32.K32", 7, 41, 0},   // a 1NT within its range
        {"KQ2.2.AQ432.Q432", 4, 123, 20}, // 13 with five diamonds
        {"AJ432.K32.Q2.K32", 6, 40, 0},   // five spades
        {"K32.2.Q32.AKJ432", 8, 124, 16}, // six clubs: 2C
        {"KJ32.AQ32.2.Q432", 9, 125, 17}, // three-suiter short in diamonds
    };
    for (const Case& c : cases) {
        BidTable t;
        t.Card(NorthSouth, {{"GENS", "PRECIS"},
                            {"1NAL", "13"},
                            {"1NAH", "15"},
                            {"2NL", "22"},
                            {"2NH", "24"},
                            {"2HHL", "6"},
                            {"2HHH", "10"},
                            {"2SHL", "6"},
                            {"2SHH", "10"},
                            {"DML2", "X"}});
        t.Deal({c.hand, "", "", ""});
        t.b.ChooseBid();
        EXPECT_EQ(t.deal.CallToMake, c.call) << c.hand;
        ASSERT_TRUE(t.b.MakeCall());
        EXPECT_EQ(t.deal.Hands[North].LastMeaning, c.meaning) << c.hand;
        EXPECT_EQ(t.deal.AuctionNotes[0], c.alert ? "(1) Alert " + std::to_string(c.alert) : ".")
            << c.hand;
    }
}

} // namespace
