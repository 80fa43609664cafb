// The continuations after partner's conventional call: the case table on
// partner's meaning and its fixed rows.
#include "CompetitiveFixture.h"

#include "deal/DealState.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace bidtest;

const std::string Opener = "AQ4.KJ3.KQ52.J43";
const std::string Responder = "KJ65.Q942.A3.T82";

// North opened 1NT and South is to call after East's pass; North's last call
// is then given the meaning under test.
void AfterPartnerShowed(CompetitiveTable& t, int meaning) {
    // Stayman is answered only up to the level of partner's 2C.
    t.Position({Opener, "", Responder, ""}, North, {meaning == 158 ? "2C" : "1N", "P"});
    THands& south = t.deal.Hands[South];
    // What the handlers read besides partner's meaning: partner's suit after
    // new minor forcing, our own transfer before its completion, our own
    // suit before partner's advance.
    if (meaning == 11) t.deal.Hands[North].Shown.FirstSuit = Hearts;
    if (meaning == 14) south.LastMeaning = 12;
    if (meaning == 15) south.Shown.FirstSuit = Spades;
    t.Shows(North, meaning);
    south.Shown.AgreedStrain = Hearts;
}

TEST(BidSpecial, EachPartnerMeaningReachesItsHandler) {
    const std::vector<std::pair<int, std::string>> rows{
        {1, "RespondToNamyats"},
        {141, "RespondToWeakTwo"},
        {142, "RespondToIntermediateTwo"},
        {143, "OpenerAfterWeakTwoResponse"},
        {144, "AnswerOgust"},
        {145, "AfterOgustAnswer"},
        {146, "RespondToFlannery"},
        {147, "AfterFlanneryResponse"},
        {148, "RespondToRomanTwoDiamonds"},
        {149, "AfterRomanRelay"},
        {153, "AfterIntermediateTwoResponse"},
        {156, "SecondNegative"},
        {157, "ResponderAfterTwoClubsSequence"},
        {160, "RespondToPreempt"},
        {16, "CompleteTransfer"},
        {19, "Bid_Special"},
        {150, "Bid_Special"},
        {161, "Bid_Special"},
        {151, "SlamTry"},
        {152, "SlamTry"},
        {154, "RebidAfterTwoClubs"},
        {155, "RebidAfterTwoClubs"},
        {162, "AnswerStrongTwoClubs"},
        {165, "ResponderAfterTwoClubsRebid"},
        {166, "AnswerGrandSlamForce"},
        {11, "AnswerNewMinorForcing"},
        {12, "AcceptTransfer"},
        {13, "CompleteFourWayTransfer"},
        {14, "RebidAfterTransferCompleted"},
        {15, "RebidAfterMeaning15"},
        {17, "AfterSmolen"},
        {18, "AfterEscapeRelay"},
        {20, "AfterPuppetCompletion"},
        {21, "AnswerMinorSuitStayman"},
        {22, "AfterMinorStaymanAnswer"},
        {158, "AnswerStayman"},
        {159, "ResponderAfterStaymanAnswer"},
        {164, "AfterNamyatsRelay"},
    };
    for (const auto& [meaning, handler] : rows) {
        SCOPED_TRACE(meaning);
        CompetitiveTable t;
        AfterPartnerShowed(t, meaning);
        ASSERT_EQ(t.b.PartnerMeaning, meaning);
        const auto raters = t.RatersReached("Bid_Special");
        EXPECT_TRUE(raters.count(handler)) << handler;
    }
}

TEST(BidSpecial, APartnerMeaningWithoutARowStopsWithTheLogicError) {
    for (int meaning : {163, 2, 10, 23, 140, 167}) {
        SCOPED_TRACE(meaning);
        CompetitiveTable t;
        AfterPartnerShowed(t, 42);
        t.b.PartnerMeaning = meaning;
        try {
            t.RateWith(Bid("2C"), &Bidder::Bid_Special);
            FAIL() << "no logic error";
        } catch (const LogicError& e) {
            EXPECT_EQ(e.Routine(), "Bid_Special");
        }
    }
}

TEST(BidSpecial, TheFixedRowsExplainOnlyTheirOwnCall) {
    struct Case {
        int meaning;
        const char* call;
        int expectedMeaning, score;
    } cases[] = {
        // After the relay to 3C only the completion is explained.
        {19, "3C", 20, 100},
        {19, "3D", 28, 0},
        {19, "3N", 28, 0},
        // After meaning 161 only a notrump without a jump, to play.
        {161, "2N", 89, 0},
        {161, "3N", 28, 0},
        {161, "2H", 28, 0},
        // After meaning 150 nothing is explained.
        {150, "2N", 28, 0},
        {150, "3C", 28, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.meaning) + " " + c.call);
        CompetitiveTable t;
        AfterPartnerShowed(t, c.meaning);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::Bid_Special);
        EXPECT_EQ(r.meaning, c.expectedMeaning);
        EXPECT_EQ(r.score, c.score);
    }
}

// North opened 1NT, South transferred with 2D, East and West pass.
void AfterTransfer(CompetitiveTable& t, const std::string& north, const std::string& south) {
    t.Position({north, "", south, ""}, North, {"1N", "P", "2D", "P"});
}

TEST(Continuations, TheTransferIsCompletedAndSuperAcceptedOnlyByTheCard) {
    struct Case {
        bool accp;
        const char* call;
        int meaning, score, alert;
    } cases[] = {
        {false, "2H", 14, 10, 0},
        {true, "2H", 14, 10, 0},
        {true, "3H", 14, 100, 142},
        {false, "3H", 14, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + (c.accp ? " ACCP" : ""));
        CompetitiveTable t;
        t.Set("ACCP", c.accp ? "X" : "O");
        AfterTransfer(t, "A4.KQ73.KQ52.A43", "Q62.J9652.73.T82");
        ASSERT_EQ(t.b.PartnerMeaning, 12);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::Bid_Special);
        EXPECT_EQ(r.meaning, c.meaning);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.alert, c.alert);
    }
    // The computer completes with a plain hand.
    CompetitiveTable t;
    AfterTransfer(t, "AQ4.K73.KQ52.J43", "962.J9652.73.T82");
    t.b.ChooseBid();
    EXPECT_EQ(static_cast<int>(t.deal.CallToMake), Bid("2H"));
}

TEST(Continuations, StaymanIsAnsweredInTheMajorOrDenied) {
    struct Case {
        std::string north;
        const char* answer;
    } cases[] = {
        {"AQ4.KJ73.KQ5.J43", "2H"},
        {"AQ74.KJ3.KQ5.J43", "2S"},
        {"AQ4.KJ3.KQ52.J43", "2D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.north);
        CompetitiveTable t;
        t.Set("Stay", "X");
        t.Position({c.north, "", "", ""}, North, {"1N", "P", "2C", "P"});
        t.Shows(South, 158);
        t.b.ChooseBid();
        EXPECT_EQ(static_cast<int>(t.deal.CallToMake), Bid(c.answer));
        ASSERT_TRUE(t.b.MakeCall());
        EXPECT_EQ(t.deal.Hands[North].LastMeaning, 159);
    }
}

TEST(Continuations, AfterTheHeartAnswerResponderRaisesOrBidsGameInNotrump) {
    struct Case {
        std::string north, south;
        std::vector<std::string> calls;
        const char* call;
        int meaning;
    } cases[] = {
        // 2H answer, four hearts opposite: a raise.
        {"AQ4.KJ73.KQ5.J43", "K2.AQ52.J643.T82", {"1N", "P", "2C", "P", "2H", "P"}, "4H", 68},
        // 2H answer, four spades opposite and game values: 3NT.
        {"AQ4.KJ73.KQ5.J43", "KJ52.Q2.A643.T82", {"1N", "P", "2C", "P", "2H", "P"}, "3N", 116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.south);
        CompetitiveTable t;
        t.Set("Stay", "X");
        t.Position({c.north, "", c.south, ""}, North, c.calls);
        ASSERT_EQ(t.b.PartnerMeaning, 159);
        t.b.ChooseBid();
        EXPECT_EQ(static_cast<int>(t.deal.CallToMake), Bid(c.call));
        ASSERT_TRUE(t.b.MakeCall());
        EXPECT_EQ(t.deal.Hands[South].LastMeaning, c.meaning);
    }
}

TEST(Continuations, WalshTwoSpadesIsASlamTryOnlyWithAGoodSixCardMinor) {
    struct Case {
        std::string south;
        int score;
    } cases[] = {
        {"2.K32.AKQT32.A32", 50},   // six good diamonds
        {"2.K2.KJ5432.AKQ2", 50},   // four points with the jack
        {"2.K2.K65432.AKQ2", -100}, // four points without jack or ten
        {"2.K2.KQ5432.AKJ2", -100}, // five points without the ten
        {"2.K2.KQT432.AKJ2", 50},   // five points with the ten
        {"2.32.AKQ43.AJ432", -100}, // a five-card second suit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.south);
        CompetitiveTable t;
        t.Set("WALS", "X");
        t.Position({"", "", c.south, ""}, North, {"1N", "P", "2D", "P", "2H", "P"});
        ASSERT_EQ(t.b.PartnerMeaning, 14);
        ASSERT_EQ(t.b.OwnLastMeaning, 12);
        const Rated r = t.RateWith(Bid("2S"), &Bidder::Bid_Special);
        EXPECT_EQ(r.meaning, 84);
        EXPECT_EQ(r.alert, 115);
        EXPECT_EQ(r.score, c.score);
    }
}

TEST(Continuations, AfterTheCompletedTransferResponderShowsHisHand) {
    struct Case {
        std::string south;
        const char* call;
        int meaning;
    } cases[] = {
        {"Q62.KJ965.A73.82", "2N", 84},  // five hearts, invitational
        {"Q6.KJ9652.A73.82", "3H", 68},  // six hearts, invitational
        {"Q6.KJ965.A73.K82", "3N", 84},  // five hearts, game
        {"62.KJ965.AQ73.82", "3D", 108}, // a second suit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.south);
        CompetitiveTable t;
        t.Position({"", "", c.south, ""}, North, {"1N", "P", "2D", "P", "2H", "P"});
        const Rated r = t.RateWith(Bid(c.call), &Bidder::Bid_Special);
        EXPECT_EQ(r.meaning, c.meaning);
    }
    // The raise shows the fit the completion needs.
    CompetitiveTable t;
    t.Position({"", "", "Q6.KJ9652.A73.82", ""}, North, {"1N", "P", "2D", "P", "2H", "P"});
    const Rated r = t.RateWith(Bid("3H"), &Bidder::RebidAfterTransferCompleted);
    EXPECT_EQ(r.shown.MinLength[Hearts], 8 - t.b.PartnerShown.MinLength[Hearts]);
    EXPECT_EQ(r.score, 45);
}

TEST(Continuations, SmolenAndTheOpenersAnswer) {
    CompetitiveTable t;
    t.Set("Stay", "X");
    t.Set("SMOL", "X");
    t.Position({"AQ4.KJ3.KQ52.J43", "", "KJ652.Q942.A3.T8", ""}, North,
               {"1N", "P", "2C", "P", "2D", "P"});
    const Rated smolen = t.RateWith(Bid("3H"), &Bidder::Bid_Special);
    EXPECT_EQ(smolen.meaning, 17);
    EXPECT_EQ(smolen.alert, 9);
    EXPECT_EQ(smolen.shown.MinLength[Hearts], 4);
    EXPECT_EQ(smolen.shown.MinLength[Spades], 5);
    ASSERT_TRUE(t.Make(Bid("3H")));
    ASSERT_TRUE(t.Make(2));
    ASSERT_EQ(t.b.PartnerMeaning, 17);
    const Rated raise = t.RateWith(Bid("4S"), &Bidder::Bid_Special);
    EXPECT_EQ(raise.meaning, 68);
    EXPECT_EQ(raise.score, 100);
    const Rated notrump = t.RateWith(Bid("3N"), &Bidder::Bid_Special);
    EXPECT_EQ(notrump.meaning, 116);
    EXPECT_EQ(notrump.shown.MaxLength[Spades], 2);
}

TEST(Continuations, MinorSuitStaymanIsAnsweredInTheLongerMinorOrNotrump) {
    struct Case {
        std::string north;
        const char* call;
        int score;
    } cases[] = {
        {"AQ4.KJ3.KQ52.J43", "3D", 2 * 4 + 100 - 1},
        {"AQ4.KJ3.K52.QJ43", "3C", 2 * 4 + 100},
        {"AQ4.KJ32.K52.J43", "2N", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.north);
        CompetitiveTable t;
        t.Position({c.north, "", "", ""}, North, {"1N", "P", "2S", "P"});
        t.Shows(South, 21);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::Bid_Special);
        EXPECT_EQ(r.meaning, 22);
        EXPECT_EQ(r.score, c.score);
    }
    // Majors and jumps stay unexplained.
    CompetitiveTable t;
    t.Position({"AQ4.KJ3.KQ52.J43", "", "", ""}, North, {"1N", "P", "2S", "P"});
    t.Shows(South, 21);
    EXPECT_EQ(t.RateWith(Bid("3H"), &Bidder::Bid_Special).meaning, 28);
    EXPECT_EQ(t.RateWith(Bid("4D"), &Bidder::Bid_Special).meaning, 28);
}

TEST(Continuations, TheOpenerAnswersResponderNotrumpAfterTheTransfer) {
    struct Case {
        std::string north;
        const char* call;
        int score;
    } cases[] = {
        {"AQ4.K73.KQ52.J43", "3H", 70}, // three hearts: the fit
        {"AQ4.K7.KQ52.J543", "3N", 70}, // a doubleton: game in notrump
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.north);
        CompetitiveTable t;
        t.Position({c.north, "", "", ""}, North, {"1N", "P", "2D", "P", "2H", "P", "2N", "P"});
        t.Shows(South, 84);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::OpenerAfterTransferNotrump);
        EXPECT_EQ(r.meaning, 68);
        EXPECT_EQ(r.score, c.score);
    }
    CompetitiveTable t;
    t.Position({"AQ4.K73.KQ52.J43", "", "", ""}, North,
               {"1N", "P", "2D", "P", "2H", "P", "2N", "P"});
    t.Shows(South, 84);
    EXPECT_EQ(t.RateWith(Bid("3N"), &Bidder::OpenerAfterTransferNotrump).shown.MaxLength[Hearts],
              2);
    EXPECT_EQ(t.RateWith(Bid("3H"), &Bidder::OpenerAfterTransferNotrump).shown.MinLength[Hearts],
              3);
    // The opener's rebid table sends partner's meaning 84 here.
    t.b.Tracing = true;
    t.b.ChooseBid();
    EXPECT_EQ(t.LastTrace(Bid("3H")).routedTo, "ReBid");
    EXPECT_EQ(t.LastTrace(Bid("3H")).rater, "OpenerAfterTransferNotrump");
}

// North opened 1D and rebid 1NT over South's 1S; South's 2C is new minor
// forcing and North is to answer.
void AfterNewMinorForcing(CompetitiveTable& t, const std::string& north) {
    t.Position({north, "", "", ""}, North, {"1D", "P", "1S", "P", "1N", "P", "2C", "P"});
    t.Shows(South, 11, Spades, 4);
}

TEST(Continuations, NewMinorForcingIsAnsweredBySupportAndStoppers) {
    struct Case {
        std::string north;
        const char* call;
        int meaning, score;
    } cases[] = {
        // Three spades without a jump: the minimum.
        {"K64.KJ3.KQ52.J43", "2S", 68, 0},
        // Two spades: the diamonds again, five of them, with a stopper.
        {"K6.KJ3.KQ652.J43", "2D", 116, 5 + 10},
        // Two spades, four hearts: the hearts.
        {"K6.KJ32.KQ65.J43", "2H", 116, 4 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.north + " " + c.call);
        CompetitiveTable t;
        AfterNewMinorForcing(t, c.north);
        ASSERT_EQ(t.b.PartnerMeaning, 11);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::Bid_Special);
        EXPECT_EQ(r.meaning, c.meaning);
        EXPECT_EQ(r.score, c.score);
    }
    CompetitiveTable t;
    AfterNewMinorForcing(t, "K6.KJ3.KQ652.J43");
    EXPECT_EQ(t.RateWith(Bid("2D"), &Bidder::Bid_Special).shown.MinLength[Diamonds], 5);
    EXPECT_EQ(t.RateWith(Bid("2D"), &Bidder::Bid_Special).shown.MaxLength[Spades], 2);
    // Answers stop at the three level.
    EXPECT_EQ(t.RateWith(Bid("4S"), &Bidder::Bid_Special).meaning, 28);
}

TEST(Continuations, TheJumpRaiseAfterNewMinorForcingShowsTheTopOfTheRange) {
    // The jump takes the top of the range the notrump rebid showed: its
    // minimum stays below its maximum, so a maximum with three-card support
    // can make it.
    CompetitiveTable t;
    AfterNewMinorForcing(t, "KJ6.AJ3.KQ52.J43");
    const Rated r = t.RateWith(Bid("3S"), &Bidder::Bid_Special);
    EXPECT_EQ(r.meaning, 68);
    EXPECT_EQ(r.shown.MinPoints, r.shown.MaxPoints - 1);
    EXPECT_LE(r.shown.MinPoints, t.deal.Hands[North].TotalPoints());
    EXPECT_EQ(r.shown.Stopper[Spades], 1);
    EXPECT_GE(t.Evaluate(Bid("3S")).score, 0);
}

TEST(Continuations, TheFixedConventionalSequencesShowWhatTheyShould) {
    struct Case {
        std::string name;
        std::vector<std::string> calls;
        int seat, partnerMeaning;
        const char* call;
        int meaning, score;
    } cases[] = {
        // Four-way transfer: 2S asks for 3C.
        {"four-way 3C", {"1N", "P", "2S", "P"}, South, 13, "3C", 102, 100},
        {"four-way 3D", {"1N", "P", "2S", "P"}, South, 13, "3D", 102, -100},
        // The puppet to 3C after 2NT: the responder names his short suit.
        {"puppet 3D", {"1N", "P", "2N", "P", "3C", "P"}, North, 20, "3D", 109, 0},
        {"puppet jump", {"1N", "P", "2N", "P", "3C", "P"}, North, 20, "4D", 28, 0},
        // The escape after 1NT doubled and redoubled: 2D over partner's 2C.
        {"escape 2D", {"1N", "X", "XX", "P", "2C", "P"}, North, 18, "2D", 89, 0},
        {"escape 2H", {"1N", "X", "XX", "P", "2C", "P"}, North, 18, "2H", 108, 0},
        {"escape 2N", {"1N", "X", "XX", "P", "2C", "P"}, North, 18, "2N", 28, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitiveTable t;
        t.Set("1N2S", "4-WAY ");
        t.Position({"", "", "", ""}, South, c.calls);
        t.Shows((c.seat + 2) & 3, c.partnerMeaning);
        ASSERT_EQ(static_cast<int>(t.deal.CurrentSeat), c.seat);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::Bid_Special);
        EXPECT_EQ(r.meaning, c.meaning);
        EXPECT_EQ(r.score, c.score);
    }
}

TEST(Continuations, AfterTheMinorStaymanAnswerResponderFindsTheMinorOrShortness) {
    struct Case {
        const char* call;
        int meaning, score;
    } cases[] = {
        {"5D", 68, 5 + 4}, // game in the minor found
        {"3H", 152, 0},    // shortness and control in hearts
        {"4H", 102, -100}, // a jump in a major
        {"5H", 28, 0},     // the five level stays undefined
        {"3N", 102, 0},    // notrump at the three level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        CompetitiveTable t;
        t.Position({"", "", "A2.3.KQJ54.AQ653", ""}, North, {"1N", "P", "2S", "P", "3D", "P"});
        t.Shows(North, 22, Diamonds, 4);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::Bid_Special);
        EXPECT_EQ(r.meaning, c.meaning);
        if (c.meaning != 28) {
            EXPECT_EQ(r.score, c.score);
        }
    }
}

TEST(Continuations, AfterPartnersCompletionTheBiddersOwnCallChoosesTheHandler) {
    // North opened 1NT, East overcalled 2H, South bid 2NT and North completed
    // to 3C; what South's 2NT meant decides how South goes on.
    struct Case {
        int ownMeaning;
        const char* call;
        std::string rater;
        int meaning;
    } cases[] = {
        {90, "3S", "AfterLebensohlCompletion", 108}, // a suit above theirs: forcing
        {90, "3D", "AfterLebensohlCompletion", 89},  // below theirs: to play
        {90, "3H", "AfterLebensohlCompletion", 119}, // their suit: asks for a stopper
        {90, "4S", "", 28},                          // jumps stay undefined
        {41, "3S", "", 28},                          // any other own meaning: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ownMeaning) + " " + c.call);
        CompetitiveTable t;
        t.Position({"AQ4.KJ3.KQ52.J43", "", "KJ652.92.J76.K82", ""}, North,
                   {"1N", "2H", "2N", "P", "3C", "P"});
        t.deal.Hands[South].LastMeaning = static_cast<MeaningCode>(c.ownMeaning);
        t.deal.Hands[East].Shown.FirstSuit = Hearts;
        t.Shows(North, 14);
        ASSERT_EQ(t.b.OwnLastMeaning, c.ownMeaning);
        t.b.Tracing = true;
        t.b.Trace.clear();
        const Rated r = t.Evaluate(Bid(c.call));
        EXPECT_EQ(r.meaning, c.meaning);
        if (!c.rater.empty()) {
            EXPECT_EQ(t.LastTrace(Bid(c.call)).rater, c.rater);
        }
    }
}

} // namespace
