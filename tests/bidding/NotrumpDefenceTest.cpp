// The defences to an opening 1NT: each card's calls with their meanings and
// alerts, natural two-level overcalls, three-level preempts, and the lower
// needs against a minimum notrump opener.
#include "CompetitiveFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

// Hands are written spades, hearts, diamonds, clubs. This one is balanced with 16 high-card
// points.
const std::string StrongNotrump = "AQ4.KJ6.KJ54.Q32";

// Meaning and alert are checked separately because defences can share one and differ in the other:
// LANDY 2C and CAPP/H 2D both carry meaning 57, with alerts 72 and 75. An alert of 0 means that
// the call has none.
TEST(NotrumpDefence, EachDefenceNamesItsCalls) {
    struct Case {
        const char* defence;
        const char* call;
        std::string east;
        int meaning;
        int alert;
    } cases[] = {
        {"LANDY", "2C", "KJ876.AT987.2.76", 57, 72},
        {"ASTRO", "2C", "76.AT987.2.KJ876", 56, 123},
        {"CAPP/H", "2D", "KJ876.AT987.2.76", 57, 75},
        {"CAPP/H", "2H", "7.AT987.2.KJ8765", 55, 75},
        {"D.O.N.T.", "X", "7.AT9875.2.K9876", 60, 76},
        {"D.O.N.T.", "2S", "KJT876.A98.2.976", 89, 0},
        {"CANSINO", "2C", "KJ87.AT98.2.K976", 59, 58},
        {"BROZEL", "2H", "KJ876.AT987.2.76", 102, 73},
        {"BROZEL", "3D", "KJ87.AT98.2.K976", 58, 74},
        {"LANDY", "3D", "7.2.AQT9876.9876", 48, 0},
    };
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Set("ONTS", c.defence);
        t.Position({StrongNotrump, c.east, "", ""}, North, {"1NT"});
        ASSERT_EQ(t.Hand(North).LastMeaning, 41);
        const int call = std::string(c.call) == "X" ? 1 : Bid(c.call);
        // The rater is named directly, so these rows test its answers and not how a call is routed
        // to it.
        const Rated r = t.RateWith(call, &Bidder::DefendOneNotrump);
        EXPECT_EQ(r.meaning, c.meaning) << c.defence << " " << c.call;
        EXPECT_EQ(r.alert, c.alert) << c.defence << " " << c.call;
    }
}

// Both heart suits are headed by the ace and ten alone, so the higher score comes with the sixth
// card and not with better honours.
TEST(NotrumpDefence, ANaturalTwoLevelOvercallScoresBySuitLength) {
    struct Case {
        std::string east;
        int score;
    } cases[] = {
        {"K82.AT832.AQ.K76", 1},  // five cards, fewer than three honours
        {"2.AT9832.AQ2.K76", 12}, // six cards
    };
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Position({StrongNotrump, c.east, "", ""}, North, {"1NT"});
        const Rated r = t.Evaluate(Bid("2H"));
        EXPECT_EQ(r.meaning, 45) << c.east;
        EXPECT_EQ(r.score, c.score) << c.east;
    }
}

TEST(NotrumpDefence, AThreeLevelCallIsAPreemptOnSevenCards) {
    CompetitiveTable t;
    t.Position({StrongNotrump, "7.2.T987632.A876", "", ""}, North, {"1NT"});
    const Rated r = t.RateWith(Bid("3D"), &Bidder::DefendOneNotrump);
    EXPECT_EQ(r.meaning, 48);
    EXPECT_EQ(r.shown.MinLength[Diamonds], 7);
    EXPECT_TRUE(r.shown.PointsAndLosers);
    // A preempt is also described by losers, in a range exactly one wide.
    EXPECT_DOUBLE_EQ(r.shown.MinLosers, r.shown.MaxLosers - 1);
    // The preempt rule does not stretch to notrump at the same level: 3NT is turned down with
    // -100.
    EXPECT_EQ(t.RateWith(Bid("3NT"), &Bidder::DefendOneNotrump).score, -100);
}

TEST(NotrumpDefence, AgainstAMinimumOpenerEveryDefenceNeedsThreeLessButNineAtLeast) {
    struct Case {
        bool balancing;
        int openerMax;
        int minPoints;
    } cases[] = {{false, 17, 14}, {false, 12, 11}, {true, 17, 11}, {true, 12, 9}};
    // The need is 14 points in the direct seat and 11 in the balancing seat, less three when the
    // opener's maximum is 12. That gives 14 - 3 = 11, while 11 - 3 = 8 is lifted to the floor of
    // 9.
    for (const auto& c : cases) {
        CompetitiveTable t;
        std::vector<std::string> calls{"1NT"};
        // Two passes after North's 1NT bring the auction round to West, whose pass would end it.
        if (c.balancing) calls.insert(calls.end(), {"P", "P"});
        t.Position({StrongNotrump, "", "", ""}, North, calls);
        t.Hand(North).Shown.MaxPoints = c.openerMax;
        // The opener's range was changed after the auction had been set up, so the context is
        // built again before the overcall is rated.
        t.b.SetupBidContext();
        const Rated r = t.RateWith(Bid("2H"), &Bidder::DefendOneNotrump);
        EXPECT_EQ(r.meaning, 45);
        EXPECT_EQ(r.shown.MinPoints, c.minPoints) << c.balancing << " " << c.openerMax;
    }
}

} // namespace
