// Responses to partner's notrump opening: which rater each notrump meaning
// reaches, the card options that choose the two-spade and 2NT responses,
// Texas, the system over a double, and the minor-suit transfer.
#include "CompetitiveFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace bidtest;

const std::string Opener = "AQ4.KJ3.KQ52.J43";

// North opened 1NT, East passed, South to call.
void OverOneNotrump(CompetitiveTable& t, const std::string& south,
                    const std::vector<std::string>& calls = {"1N", "P"}) {
    t.Position({"", "", south, ""}, North, calls);
}

const std::set<std::string> NotrumpRaters{
    "RespondToNTOpening", "NTRaiseResponse",    "TwoLevelNTResponse",  "RespondToPrecisionNT",
    "Lebensohl",          "CompetitiveSuitBid", "ConstructiveSuitBid", "NewSuitOrRaise",
    "PlaceContract",      "NTSlamBid"};

TEST(NotrumpResponses, EveryNotrumpMeaningOfPartnerReachesTheResponses) {
    struct Case {
        int meaning;
        std::vector<std::string> calls;
        int dealer;
        std::string routedTo;
    } cases[] = {
        {41, {"1N", "P"}, North, "RespondToNTOpening"},
        {43, {"2N", "P"}, North, "RespondToNTOpening"},
        {44, {"3N", "P"}, North, "RespondToNTOpening"},
        // A natural notrump overcall is answered like an opening.
        {67, {"1C", "1N", "P"}, West, "Bid_AfterOverCall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        CompetitiveTable t;
        t.Position({Opener, "", "KJ65.Q942.A3.T82", ""}, c.dealer, c.calls);
        t.Shows(North, c.meaning);
        t.b.Tracing = true;
        t.b.ChooseBid();
        int bids = 0;
        for (const RuleTrace& r : t.b.Trace) {
            if (r.call < 3) continue;
            ++bids;
            EXPECT_EQ(r.routedTo, c.routedTo) << "call " << r.call;
            if (r.meaning != 28) {
                EXPECT_TRUE(NotrumpRaters.count(r.rater)) << r.rater << " call " << r.call;
            }
        }
        EXPECT_GT(bids, 0);
    }
    // Partner's 1NT rebid-style meaning 42 sends suit bids to the
    // competitive suit bid and notrump to the responses.
    CompetitiveTable t;
    t.Position({Opener, "", "KJ65.Q942.A3.T82", ""}, North, {"1N", "P"});
    t.Shows(North, 42);
    t.b.Tracing = true;
    t.b.ChooseBid();
    EXPECT_EQ(t.LastTrace(Bid("2H")).routedTo, "CompetitiveSuitBid");
    EXPECT_EQ(t.LastTrace(Bid("2N")).routedTo, "RespondToNTOpening");
}

TEST(NotrumpResponses, TheTwoSpadeAndTwoNotrumpResponsesFollowTheCard) {
    // A weak notrump opener: 12-14.
    struct Case {
        std::string scheme;
        const char* call;
        int meaning;
    } cases[] = {
        {"MINOR ", "2S", 21},  // minor-suit Stayman
        {"4-WAY ", "2S", 13},  // a transfer to clubs
        {"NATURA", "2S", 89},  // to play
        {"4-WAY ", "2N", 13},  // a transfer to diamonds
        {"MINOR ", "2N", 116}, // natural
        {"NATURA", "2N", 116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme + " " + c.call);
        CompetitiveTable t;
        t.Set("1NAL", "12");
        t.Set("1NAH", "14");
        t.Set("1N2S", c.scheme);
        OverOneNotrump(t, "K2.32.AQ65.KJ965");
        EXPECT_EQ(t.RateWith(Bid(c.call), &Bidder::RespondToNTOpening).meaning, c.meaning);
    }
}

TEST(NotrumpResponses, MinorSuitStaymanWantsBothMinors) {
    struct Case {
        std::string south;
        int score;
    } cases[] = {
        {"2.32.AQ6532.K965", 200},  // six diamonds, a weak pair
        {"2.32.AQ653.KJ965", 100},  // five-five in the minors
        {"K2.432.AQ6532.65", -100}, // fewer than four clubs
        {"2.K32.AQ65.KJ965", 200},  // nine minor cards opposite a weak notrump
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.south);
        CompetitiveTable t;
        t.Set("1NAL", "12");
        t.Set("1NAH", "14");
        t.Set("1N2S", "MINOR ");
        OverOneNotrump(t, c.south);
        const Rated r = t.RateWith(Bid("2S"), &Bidder::RespondToNTOpening);
        EXPECT_EQ(r.meaning, 21);
        EXPECT_EQ(r.alert, 10);
        EXPECT_EQ(r.score, c.score);
    }
}

TEST(NotrumpResponses, TexasWithBothMajorsScoresBelowAOneMajorHand) {
    struct Case {
        std::string south;
        const char* call;
        int score, transferSuit;
    } cases[] = {
        {"AKJ932.Q2.432.32", "4H", 225, Spades},
        {"AKJ93.QJ932.2.32", "4H", 115, Spades},
        {"Q2.AKJ932.432.32", "4D", 225, Hearts},
        {"QJ932.AKJ93.2.32", "4D", 115, Hearts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.south);
        CompetitiveTable t;
        t.Set("TeX1", "X");
        OverOneNotrump(t, c.south);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::RespondToNTOpening);
        EXPECT_EQ(r.meaning, 114);
        EXPECT_EQ(r.alert, 13);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.shown.MinLength[c.transferSuit], 6);
    }
    // Without Texas on the card a four-level major is natural.
    CompetitiveTable t;
    t.Set("TeX1", "O");
    OverOneNotrump(t, "AKJ932.Q2.432.32");
    const Rated r = t.RateWith(Bid("4S"), &Bidder::RespondToNTOpening);
    EXPECT_EQ(r.meaning, 89);
    EXPECT_EQ(r.score, 70);
}

TEST(NotrumpResponses, TheSystemStaysOnOverADoubleAsTheCardSays) {
    // East's double of the 1NT carried the given meaning: 49 and 29 are
    // penalty doubles, 58 and 60 show a suit.
    struct Case {
        std::string option;
        int doubleMeaning;
        bool on;
    } cases[] = {
        {"ALL DO", 58, true},  {"ALL DO", 49, true},  {"PENALT", 49, true}, {"PENALT", 29, true},
        {"PENALT", 58, false}, {"PENALT", 60, false}, {"ARTIFI", 58, true}, {"ARTIFI", 60, true},
        {"ARTIFI", 49, false}, {"ARTIFI", 29, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + std::to_string(c.doubleMeaning));
        CompetitiveTable t;
        t.Set("SYON", c.option);
        t.Set("Stay", "X");
        OverOneNotrump(t, "KJ65.Q942.A3.T82", {"1N", "X"});
        t.Hand(East).MeaningsShown = TMeaningSet{};
        t.Shows(East, c.doubleMeaning);
        EXPECT_EQ(t.b.NTSystemOn(), c.on);
        // With the system on, 2C stays Stayman; off, it is to play.
        const Rated r = t.RateWith(Bid("2C"), &Bidder::RespondToNTOpening);
        EXPECT_EQ(r.meaning == 158, c.on) << r.meaning;
    }
    // Undoubled the system is on whatever the option.
    CompetitiveTable t;
    t.Set("SYON", "PENALT");
    OverOneNotrump(t, "KJ65.Q942.A3.T82");
    EXPECT_TRUE(t.b.NTSystemOn());
}

TEST(NotrumpResponses, TheSystemOverAnOvercallOfOneNotrumpFollowsASG) {
    for (bool asg : {true, false}) {
        CompetitiveTable t;
        t.Set("ASG", asg ? "X" : "O");
        t.Position({Opener, "", "KJ65.Q962.A3.T82", "T9872.T54.J76.K5"}, West, {"1S", "1N", "P"});
        ASSERT_EQ(t.b.PartnerMeaning, 67);
        EXPECT_EQ(t.b.NTSystemOn(), asg);
    }
}

TEST(NotrumpResponses, TheMinorTransferIsOnlyReachedWithASlamTry) {
    // The sign-off branch would need a minor already shown six long, which
    // no earlier call has shown: only slam-going hands score.
    struct Case {
        std::string south;
        int score, agreed;
    } cases[] = {
        {"A2.K2.AQ5.KQJ652", 50, Clubs}, // 19 points: a slam try
        {"A2.K2.KQJ652.AQ5", 50, Diamonds},
        {"32.32.J65.QJ9652", -100, Clubs}, // weak with six clubs
        {"32.32.QJ9652.J65", -100, Diamonds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.south);
        CompetitiveTable t;
        t.Set("1N2S", "4-WAY ");
        OverOneNotrump(t, c.south);
        const Rated r = t.RateWith(Bid("2N"), &Bidder::RespondToNTOpening);
        EXPECT_EQ(r.meaning, 13);
        EXPECT_EQ(r.alert, 134);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.shown.AgreedStrain, c.agreed);
    }
}

TEST(NotrumpResponses, TheComputerChoosesTheUsualResponses) {
    struct Case {
        std::string south;
        const char* call;
    } cases[] = {
        {"KJ65.Q942.A3.T82", "2C"}, // Stayman with both majors
        {"KJ652.Q94.73.T82", "2H"}, // a transfer to spades
        {"Q94.KJ652.73.T82", "2D"}, // a transfer to hearts
        {"KJ6.Q94.A73.T982", "3N"}, // game values, balanced
        {"832.T94.7532.T82", "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.south);
        CompetitiveTable t;
        t.Set("Stay", "X");
        t.Set("JACS", "X");
        OverOneNotrump(t, c.south);
        t.b.ChooseBid();
        const int expected = std::string(c.call) == "P" ? 2 : Bid(c.call);
        EXPECT_EQ(static_cast<int>(t.Chosen()), expected);
    }
}

TEST(NotrumpResponses, TheTransferBidderMayPassItsCompletion) {
    // Partner completes the transfer, Jacoby or Texas; the weak responder
    // passes: the completion is the contract he chose, not a forcing call.
    struct Case {
        std::string south;
        std::vector<std::string> calls;
        int transferMeaning;
    } cases[] = {
        {"Q52.KJ976.862.62", {"1N", "P", "2D", "P", "2H", "P"}, 12},
        {"Q5.T9765432.Q6.6", {"1N", "P", "4D", "P", "4H", "P"}, 114},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.south);
        CompetitiveTable t;
        t.Set("TeX1", "X");
        t.Set("JACS", "X");
        OverOneNotrump(t, c.south, c.calls);
        ASSERT_EQ(t.Hand(South).LastMeaning, c.transferMeaning);
        ASSERT_EQ(t.Hand(North).LastMeaning, 14);
        EXPECT_GE(t.Evaluate(2).score, 0);
        t.b.ChooseBid();
        EXPECT_EQ(static_cast<int>(t.Chosen()), 2);
    }
}

} // namespace
