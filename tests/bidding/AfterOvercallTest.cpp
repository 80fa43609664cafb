// Bidding after partner's overcall or double: the case table, the advance
// of a takeout double by strength, the cue-bid raise of an overcall,
// Lebensohl over a doubled weak two, and the advances of two-suited calls
// and of a Brozel double.
#include "CompetitiveFixture.h"
#include "ShippedTable.h"

#include "deal/DealState.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

const std::string OneClubOpener = "954.Q76.KJ4.AKJ3";
const std::string OneSpadeOpener = "AKJ76.K4.T54.Q98";

TEST(AfterOvercall, APartnerMeaningWithNoCaseStopsWithTheLogicError) {
    CompetitiveTable t;
    t.Position({OneClubOpener, "", "", ""}, North, {"1C", "1H", "P"});
    t.Shows(East, 65);
    try {
        t.Evaluate(Bid("2H"));
        FAIL() << "no logic error";
    } catch (const LogicError& e) {
        EXPECT_STREQ(e.what(), "Logic Error Bid_AfterOverCall");
    }
}

TEST(AfterOvercall, ATakeoutDoubleIsAdvancedAtTheCheapestLevelOrWithAJumpByStrength) {
    struct Case {
        std::string west;
        const char* expected;
    } cases[] = {
        {"432.KJ32.5432.Q2", "1H"}, // 6 points
        {"432.KJ32.532.AQ2", "2H"}, // 10 points
    };
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Position({"KJ.T976.AKQJ9.76", "AQ65.AQ54.6.K543", "", c.west}, North, {"1D", "X", "P"});
        ASSERT_EQ(t.deal.Hands[East].LastMeaning, 49);
        t.b.ChooseBid();
        EXPECT_EQ(static_cast<int>(t.deal.CallToMake), Bid(c.expected)) << c.west;
        ASSERT_TRUE(t.b.MakeCall());
        EXPECT_EQ(t.deal.Hands[West].LastMeaning, 92) << c.west;
    }
}

TEST(AfterOvercall, ACueBidAdvanceOfATakeoutDoubleIsASplinterOnlyWithRoomForGame) {
    // North opens, East doubles, West cue-bids North's suit.
    struct Case {
        std::string north;
        std::vector<std::string> calls;
        std::string cue;
        int meaning;
        int score;
    } cases[] = {
        {"KJ.T976.AKQJ9.76", {"1D", "X", "P"}, "2D", 91, 100},  // game forcing
        {"KJ.T976.AKQJ9.76", {"1D", "X", "P"}, "3D", 83, 100},  // a splinter
        {"A2.AKJ962.T54.Q9", {"1H", "X", "P"}, "3H", 83, 100},  // below four spades
        {"AKJ962.T54.Q9.A2", {"2S", "X", "P"}, "4S", 91, -100}, // four hearts is passed
        {"9.T54.Q92.AKJ962", {"3C", "X", "P"}, "5C", 91, -100}, // five clubs: no room
        {"KJ.T976.AKQJ9.76", {"1D", "X", "P"}, "4D", 91, -100}, // a double jump
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cue);
        CompetitiveTable t;
        t.Position({c.north, "", "", ""}, North, c.calls);
        ASSERT_EQ(t.deal.Hands[East].LastMeaning, 49);
        const Rated r = t.RateWith(Bid(c.cue), &Bidder::Bid_AfterOverCall);
        EXPECT_EQ(r.meaning, c.meaning);
        EXPECT_EQ(r.score, c.score);
    }
}

TEST(AfterOvercall, ATwoLevelCueOfPartnersOvercallIsAWeakRaiseOrBetterWithJRWK) {
    for (bool weakRaise : {true, false}) {
        CompetitiveTable t;
        if (weakRaise) t.Set("JRWK", "X");
        t.Position({OneClubOpener, "", "", "KQ2.T54.A532.T82"}, North, {"1C", "1H", "P"});
        t.Shows(East, 45, Hearts, 5);
        const Rated r = t.RateWith(Bid("2C"), &Bidder::Bid_AfterOverCall);
        EXPECT_EQ(r.meaning, 70);
        EXPECT_EQ(r.alert, 143);
        EXPECT_EQ(r.shown.FocusSuit, Hearts);
        EXPECT_EQ(r.shown.MinLength[Hearts], 3);
        EXPECT_EQ(r.score, weakRaise ? 100 : 40);
        EXPECT_EQ(r.shown.MaxLength[Hearts], weakRaise ? 3 : 99);
    }
}

TEST(AfterOvercall, LebensohlOverADoubledWeakTwoRelaysByTheStopperAndTheCard) {
    struct Case {
        const char* speed;
        std::string west;
        int score;
    } cases[] = {
        {"Slow", "AQ32.K83.KQ2.Q32", -100},
        {"Slow", "AQ32.832.KQ2.AQ2", 100},
        {"Fast", "AQ32.K83.KQ2.Q32", 100},
        {"Fast", "AQ32.832.KQ2.AQ2", -100},
    };
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Set("Wk2L", "X");
        t.Set("LEBF", c.speed == std::string("Slow") ? "SLOW" : "FAST");
        t.Position({"", "", "", c.west}, North, {"2H", "X", "P"});
        t.Shows(North, 141, Hearts, 6);
        t.deal.Hands[East].Shown.MinPoints = 12;
        t.Shows(East, 49);
        const Rated r = t.RateWith(Bid("2NT"), &Bidder::Bid_AfterOverCall);
        EXPECT_EQ(r.meaning, 90) << c.speed << " " << c.west;
        EXPECT_EQ(r.alert, 38);
        EXPECT_EQ(r.score, c.score) << c.speed << " " << c.west;
        EXPECT_EQ(r.shown.MinLength[Spades], 4);
    }
}

TEST(AfterOvercall, AJumpAdvanceOfTheUnusualNotrumpNeedsTenFromAcesHonoursAndLength) {
    struct Case {
        std::string west;
        int score;
    } cases[] = {
        {"Q532.A832.K32.32", 3 + 10 * 3 - Diamonds}, // ace 4, king 3, three trumps
        {"Q532.Q832.K32.32", -100},                  // king 3, three trumps
    };
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Position({OneSpadeOpener, "", "", c.west}, North, {"1S", "2NT", "P"});
        THands& east = t.deal.Hands[East];
        east.Shown.TwoSuitFirst = Clubs;
        east.Shown.TwoSuitSecond = Diamonds;
        east.Shown.MinLength[Clubs] = east.Shown.MinLength[Diamonds] = 5;
        t.Shows(East, 66);
        const Rated r = t.RateWith(Bid("4D"), &Bidder::Bid_AfterOverCall);
        EXPECT_EQ(r.meaning, 68) << c.west;
        EXPECT_EQ(r.score, c.score) << c.west;
    }
}

TEST(AfterOvercall, RatingARaiseOfMichaelsWithSixMajorCardsCountsFewerLosers) {
    CompetitiveTable t;
    t.Position({OneClubOpener, "", "", "K32.T54.A532.T82"}, North, {"1C", "2C", "P"});
    THands& east = t.deal.Hands[East];
    east.Shown.TwoSuitFirst = Hearts;
    east.Shown.TwoSuitSecond = Spades;
    east.Shown.MinLength[Hearts] = east.Shown.MinLength[Spades] = 5;
    t.Shows(East, 53);
    EXPECT_EQ(t.deal.Hands[West].LoserAdjust, 0.0);
    t.b.ChooseBid();
    EXPECT_EQ(t.deal.Hands[West].LoserAdjust, -2.0);
}

TEST(AfterOvercall, AJumpRaiseOfMichaelsNeedsThePointsOrTheLosersForItsLevel) {
    // 1C - 1H - 2H (Michaels: five spades and a minor, 8-12) - 2NT, West to
    // advance: the cheapest raise is 3S, 4S a single jump.
    struct Case {
        std::string name;
        std::string west;
        double partnerLosers; // 12: not shown
        int threeSpades, fourSpades;
    } cases[] = {
        // Game opposite at most 12 needs 14; on 10 (8 HCP) the jump loses
        // the tie to the cheapest raise.
        {"8 HCP", "Q872.Q986.KJT9.7", 12.0, 42, 41},
        {"15 HCP", "KQ72.AQ98.KJT9.7", 12.0, 45, 45},
        // Partner's losers shown: six losers meet the jump's limit of 7.75.
        {"8 HCP, six losers", "Q872.Q986.KJT9.7", 7.0, 42, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitiveTable t;
        t.Position({"5.T754.6.AKQJ965", "JT643.J2.Q85432.", "", c.west}, East,
                   {"P", "1C", "P", "1H", "2H", "2N"});
        THands& east = t.deal.Hands[East];
        east.Shown.TwoSuitFirst = NoSuit;
        east.Shown.TwoSuitSecond = Spades;
        east.Shown.MinLength[Spades] = 5;
        east.Shown.MinPoints = 8;
        east.Shown.MaxPoints = 12;
        east.Shown.MaxLosers = c.partnerLosers;
        t.Shows(East, 53);
        EXPECT_EQ(t.RateWith(Bid("3S"), &Bidder::Bid_AfterOverCall).score, c.threeSpades);
        EXPECT_EQ(t.RateWith(Bid("4S"), &Bidder::Bid_AfterOverCall).score, c.fourSpades);
    }
}

TEST(AfterOvercall, OverPartnersBrozelDoubleOnlyTheTwoClubRelayIsDefined) {
    CompetitiveTable t;
    t.Position({"AQ4.KJ6.KJ54.Q32", "", "", ""}, North, {"1NT", "X", "P"});
    t.Shows(East, 58);
    EXPECT_EQ(t.RateWith(Bid("2C"), &Bidder::Bid_AfterOverCall).meaning, 63);
    for (const char* other : {"2D", "2H", "2S", "2NT", "3C"})
        EXPECT_EQ(t.RateWith(Bid(other), &Bidder::Bid_AfterOverCall).meaning, 28) << other;
}

} // namespace

namespace {

using namespace bidtest;

TEST(CompetitiveSuitBid, OverPartnersBalancingNotrumpAJumpNeedsAGoodSuit) {
    struct Case {
        const char* bid;
        std::string east;
        int score;
    } cases[] = {
        {"2S", "T98765.2.A32.K32", 6},    // no jump: the length
        {"3S", "T98765.2.A32.K32", -100}, // a jump with fewer than five in the suit
        {"3S", "KQ9876.2.A32.T32", 0},    // a jump on a good suit
        {"2H", "2.KQ9876.A32.T32", -100}, // their suit
    };
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Position({"AJ4.AJT54.KQ4.54", c.east, "", ""}, North, {"1H", "P", "P", "1NT", "P"});
        t.Shows(West, 42);
        const Rated r = t.RateWith(Bid(c.bid), &Bidder::CompetitiveSuitBid);
        EXPECT_EQ(r.meaning, 89) << c.bid << " " << c.east;
        EXPECT_EQ(r.score, c.score) << c.bid << " " << c.east;
        EXPECT_EQ(r.shown.MinLength[BidStrain(Bid(c.bid))], std::string(c.bid) == "3S" ? 6 : 5);
    }
}

// A passed hand of 8 points with six clubs, after partner's balancing 1H is
// doubled: a new suit needs the values for its level, so the jump to a club
// slam (which the slam bonus would otherwise lift above 2C) is refused.
TEST(AfterOvercall, ANewSuitAfterABalancingOvercallNeedsTheValuesForItsLevel) {
    CompetitiveTable t;
    t.Position({"76.J.9543.AK9765", "", "", ""}, South, {"P", "1D", "P", "P", "1H", "X"}, 3);
    ASSERT_EQ(t.deal.CurrentSeat, North);
    t.Shows(South, 46, Hearts, 5);
    const struct {
        const char* bid;
        int minPoints;
    } cases[] = {{"2C", 10}, {"3C", 13}, {"5C", 19}, {"6C", 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bid);
        const Rated r = t.RateWith(Bid(c.bid), &Bidder::AdvanceBalancingOvercall);
        EXPECT_EQ(r.meaning, 108);
        EXPECT_EQ(r.shown.MinPoints, c.minPoints);
    }
    t.b.ChooseBid();
    EXPECT_EQ(t.deal.CallToMake, Bid("2C"));
}

TEST(AfterOvercall, ANewSuitOppositeAPreemptGoesNoHigherThanGame) {
    // 1S - 3C (a preempt) - P: West holds seven hearts and 8 points, and
    // partner's preempt shows no values for a slam.
    CompetitiveTable t;
    t.Position({"AK9654.J7.A932.3", "QT3.8.87.AJT9542", "J8.A63.QT54.Q876", "72.KQT9542.KJ6.K"},
               North, {"1S", "3C", "P"}, 3);
    ASSERT_EQ(t.deal.Hands[East].LastMeaning, 48);
    const struct {
        const char* bid;
        bool rejected;
    } cases[] = {{"3H", false}, {"4H", false}, {"5H", true}, {"6H", true}, {"7H", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bid);
        const Rated r = t.RateWith(Bid(c.bid), &Bidder::Bid_AfterOverCall);
        EXPECT_EQ(r.meaning, 108);
        EXPECT_EQ(r.score < 0, c.rejected);
    }
    t.b.ChooseBid();
    EXPECT_EQ(t.deal.CallToMake, Bid("4H"));
}

TEST(AfterOvercall, ASlamAfterPartnersValuePassShowsThePointsForItsLevel) {
    // 1NT - P - P - X - P - 5S - P - P: partner's pass showed values, the
    // right-hand opponent passed, and a new suit at the six level is a slam.
    CompetitiveTable t;
    t.Position({"KQ96.5.KJT5.KQ72", "J42.J982.984.JT6", "T85.Q7643.A7.A43", "A73.AKT.Q632.985"},
               West, {"1N", "P", "P", "X", "P", "5S", "P", "P"}, 2);
    t.Shows(East, 35);
    for (const char* bid : {"6C", "6D", "6H"}) {
        SCOPED_TRACE(bid);
        const Rated r = t.RateWith(Bid(bid), &Bidder::Bid_AfterOverCall);
        EXPECT_EQ(r.meaning, 108);
        EXPECT_EQ(r.shown.MinPoints, 32 - t.b.PartnerMin);
    }
    t.b.ChooseBid();
    EXPECT_LT(t.deal.CallToMake, Bid("6C"));
}

TEST(AfterOvercall, OverTheirMajorDoubledTheJumpInTheOtherMajorIsToGame) {
    // The double of their major promises the other major: the advancer with
    // four of it and game values jumps to game there, and a jump past game
    // shows no more than the game itself.
    const std::vector<ExpectedCall> cases{
        {{"board 710: 2S doubled, passed: 15 HCP and four hearts, 4H rather than 5H",
          "Std American",
          "Two Over one",
          {"J.AT76.KT52.AK73", "Q98753.5.QJ86.J8", "K642.KJ843.A4.62", "AT.Q92.973.QT954"},
          East,
          2,
          {MakeBid(2, Spades), CallDouble, CallPass}},
         MakeBid(4, Hearts)},
        {{"board 1689: 2S doubled, redoubled: 14 HCP and four hearts, 4H rather than 5H, after "
          "which the doubler bid 6H off two aces",
          "Precision",
          "Precision",
          {"QJ8432.54.QJ6.T9", "6.AJT2.K987432.K", "AT97.963.AT.J762", "K5.KQ87.5.AQ8543"},
          North,
          2,
          {MakeBid(2, Spades), CallDouble, CallRedouble}},
         MakeBid(4, Hearts)},
    };
    ExpectCalls(cases);
}

TEST(AfterOvercall, OverTheAdvancersJumpToGameTheDoublersNewSuitHigherIsASlamTry) {
    // Over partner's jump to game, a new suit by the doubler a level higher
    // is a slam try: without the values for slam opposite the least the jump
    // shows he passes the game; with them he still makes the try.
    const std::string north = "93.QJ976.97.9642", east = "AKQJT2.53.T5.J85";
    const std::vector<int> to4S{MakeBid(2, Clubs), CallDouble, MakeBid(3, Clubs),
                                MakeBid(4, Spades), CallPass};
    const std::vector<ExpectedCall> cases{
        {{"board 13139: over South's Precision 2C doubled, North's 3C and East's 4S, West's 15 "
          "HCP pass, no longer 5D, which was passed",
          "Precision",
          "Precision",
          {north, east, "7.K42.K632.KQT73", "8654.AT8.AQJ84.A"},
          South,
          2,
          to4S},
         CallPass},
        {{"board 1689: 2S doubled, redoubled, 4H: the doubler's 11 HCP pass, no longer 5D",
          "Precision",
          "Precision",
          {"QJ8432.54.QJ6.T9", "6.AJT2.K987432.K", "AT97.963.AT.J762", "K5.KQ87.5.AQ8543"},
          North,
          2,
          {MakeBid(2, Spades), CallDouble, CallRedouble, MakeBid(4, Hearts), CallPass}},
         CallPass},
        {{"board 13139 with West holding a singleton spade and the kings of hearts and "
          "diamonds: 22 HCP, the slam try 5D",
          "Precision",
          "Precision",
          {"96543.QJ976.97.4", east, "7.T42.8632.KQT73", "8.AK8.AKQJ4.A962"},
          South,
          2,
          to4S},
         MakeBid(5, Diamonds)},
    };
    ExpectCalls(cases);
}

} // namespace
