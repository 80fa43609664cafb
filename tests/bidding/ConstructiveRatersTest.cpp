// The general raters other families hand their candidates to: the raise of
// the agreed suit, finding a bid by strain, the notrump range bids.
#include "CompetitiveFixture.h"
#include "RaterFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

const int P = 2;

TEST(TrumpRaise, TheOpenersInvitationAfterASingleRaise) {
    // 1H - 2H (6-10) - 3H: invitational values and at most six losers.
    BidTable t;
    t.Deal({"A2.AQJ32.K98.K32", "", "K43.K765.Q76.J65", ""}, North);
    for (int call : {5, P, 10, P})
        ASSERT_TRUE(t.Make(call));
    ASSERT_EQ(t.b.PartnerMin, 6);
    const Rated r = RateBy(t, 15, &Bidder::TrumpRaise);
    EXPECT_EQ(r.meaning, 68);
    EXPECT_DOUBLE_EQ(r.shown.MaxLosers, 6.0);
    EXPECT_EQ(r.shown.MinPoints, 17); // the invitation need of 18, at most 17 at the three level
    EXPECT_EQ(r.shown.MaxPoints, 19); // below game
}

TEST(TrumpRaise, GameAfterPartnersRaiseIsToPlay) {
    BidTable t;
    t.Deal({"AQ765.A2.AKJ.K32", "", "K43.K765.Q76.J65", ""}, North);
    for (int call : {6, P, 11, P})
        ASSERT_TRUE(t.Make(call));
    ASSERT_EQ(t.b.PartnerMeaning, 68);
    const Rated r = RateBy(t, 21, &Bidder::TrumpRaise);
    EXPECT_EQ(r.meaning, 89);
    EXPECT_EQ(r.shown.MinPoints, 26 - t.b.PartnerMin);
    EXPECT_EQ(r.shown.MaxPoints, t.b.SlamNeed - 2);
}

TEST(TrumpRaise, AGameRaiseOnThreeTrumpsWhereFourWereShownCostsTwoPoints) {
    // 1D - 1H (four hearts) - 4H by the opener.
    auto rate = [](const std::string& north) {
        BidTable t;
        t.Deal({north, "", "K43.KT65.Q76.J65", ""}, North);
        for (int call : {4, P, 5, P})
            EXPECT_TRUE(t.Make(call));
        return RateBy(t, 20, &Bidder::TrumpRaise);
    };
    const Rated three = rate("A92.AQ8.AK982.K2");
    const Rated four = rate("A9.AQ82.AK982.K2");
    EXPECT_EQ(four.shown.MinLength[Hearts], 4);
    EXPECT_EQ(three.shown.MinLength[Hearts], 3);
    EXPECT_EQ(three.shown.MinPoints, four.shown.MinPoints + 2);
}

TEST(FindBid, ThreeNotrumpWithCombinedValuesForGameOnly) {
    // 1NT (15-17) - 3NT with 11: 26 to 28 together.
    BidTable t;
    t.Deal({"AQ2.KJ3.K984.A32", "", "K54.Q765.A76.Q65", ""}, North);
    for (int call : {7, P})
        ASSERT_TRUE(t.Make(call));
    ASSERT_EQ(t.b.PairMinPoints, 26);
    const Rated r = RateBy(t, 17, &Bidder::FindBid);
    EXPECT_EQ(r.meaning, 116);
    EXPECT_EQ(r.score, 200);
}

TEST(FindBid, AGameTryInAFourCardSuitWithAnEightCardFit) {
    // 1H - 2H - 3D, partner known to hold four diamonds: 100 - 30 - 1.
    BidTable t;
    t.Deal({"A2.AQJ32.KJ98.32", "", "K43.K765.Q76.J65", ""}, North);
    for (int call : {5, P, 10, P})
        ASSERT_TRUE(t.Make(call));
    t.b.PartnerShown.MinLength[Diamonds] = 4;
    const Rated r = RateBy(t, 14, &Bidder::FindBid);
    EXPECT_EQ(r.meaning, 80);
    EXPECT_EQ(r.score, 69);
}

TEST(FindBid, AboveGameTwoUnguardedSuitsRefuseTheBid) {
    BidTable t;
    t.Deal({"A2.AQJ32.KJ98.32", "", "K43.K765.Q76.J65", ""}, North);
    for (int call : {5, P, 10, P})
        ASSERT_TRUE(t.Make(call));
    const Rated guarded = RateBy(t, 25, &Bidder::FindBid);
    t.b.PartnerShown.Control[Diamonds] = 0;
    t.b.PartnerShown.Control[Clubs] = 0;
    const Rated open = RateBy(t, 25, &Bidder::FindBid);
    EXPECT_NE(guarded.score, -100);
    EXPECT_EQ(open.score, -100);
}

TEST(FindBid, TheTraceNamesTheRuleThatRatedTheCandidate) {
    // 1H - 2H and the opener to call: every bid goes through the general
    // rater, whose closing adjustments leave the trace to the inner rule.
    struct Case {
        std::string call;
        std::string rater;
        bool minorsUnguarded = false;
    };
    const std::vector<Case> cases{
        {"3D", "FindBid"},    // its own game try
        {"4H", "TrumpRaise"}, // the raise of the agreed suit
        {"5D", "SlamTry"},    // a new suit in the slam zone
        {"3N", "NTRangeBid"},
        {"5H", "FindBid", true}, // refused above game by the adjustments themselves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        CompetitiveTable t;
        t.Position({"A2.AQJ32.KJ98.32", "", "K43.K765.Q76.J65", ""}, North, {"1H", "P", "2H", "P"});
        ASSERT_EQ(t.b.PartnerMeaning, 68);
        if (c.minorsUnguarded)
            t.b.PartnerShown.Control[Diamonds] = t.b.PartnerShown.Control[Clubs] = 0;
        t.b.Tracing = true;
        t.Evaluate(Bid(c.call));
        const RuleTrace r = t.LastTrace(Bid(c.call));
        EXPECT_EQ(r.routedTo, "ReBid");
        EXPECT_EQ(r.rater, c.rater);
    }
}

} // namespace
