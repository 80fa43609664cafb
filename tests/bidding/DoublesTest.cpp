// Doubles and redoubles: which kind a double is and how it scores, the
// flag a strong balancing double leaves, the negative double over a major,
// support doubles, business redoubles and the re-rating of plain penalty
// doubles.
#include "CompetitiveFixture.h"
#include "ShippedTable.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

// North's openings of these positions.
const std::string OneClubOpener = "954.Q76.KJ4.AKJ3";
// Suits read spades, hearts, diamonds, clubs, so this is 2-5-3-3 with 13 high-card points.
// Changing a card moves the position in each test that names it and may clash with cards given to
// other seats.
const std::string OneHeartOpener = "K4.AKJ76.T54.Q98";

// The meaning and score are those expected of call 1, the double, for the seat to act once the
// calls, starting with North, are made.
struct DoubleCase {
    const char* what;
    std::string north, east;
    std::vector<std::string> calls;
    int meaning;
    int score;
};

TEST(Double, TakeoutDoublesScoreByTheMajors) {
    // Both hands get meaning 49, so the score alone tells them apart: 4-4 in the majors with 16
    // high-card points rates 100, 3-2-4-4 with 12 over 1H just 5.
    const std::vector<DoubleCase> cases{
        {"4-4 majors over a minor", OneClubOpener, "AKQ2.AJ32.Q53.T2", {"1C"}, 49, 100},
        {"three spades over a heart", "K4.AKJ76.T54.Q32", "Q32.54.AQ32.KJ54", {"1H"}, 49, 5},
    };
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Position({c.north, c.east, "", ""}, North, c.calls);
        const Rated r = t.Evaluate(1);
        EXPECT_EQ(r.meaning, c.meaning) << c.what;
        EXPECT_EQ(r.score, c.score) << c.what;
    }
}

// The order of the checks matters: the flag is false once the auction is set up, true after
// ChooseBid, and still true after call 2, the pass, is made instead of the double. So it is set
// while the call is being chosen, and making another call does not clear it.
TEST(Double, ABalancingTakeoutDoubleOfSixteenIsRememberedWhetherOrNotMade) {
    CompetitiveTable t;
    t.Position({OneHeartOpener, "", "", "AQ32.5.KQ32.AJ32"}, North, {"1H", "P", "P"});
    ASSERT_EQ(t.SeatToCall(), West);
    ASSERT_EQ(t.Hand(East).LastMeaning, 27);
    EXPECT_FALSE(t.b.StrongBalancingDouble);
    // Tracing goes on before the choice because LastTrace reads the double's score from what was
    // recorded during it.
    t.b.Tracing = true;
    t.b.ChooseBid();
    EXPECT_GE(t.LastTrace(1).score, 100);
    EXPECT_TRUE(t.b.StrongBalancingDouble);
    ASSERT_TRUE(t.Make(2));
    EXPECT_TRUE(t.b.StrongBalancingDouble);
}

TEST(Double, ANegativeDoubleOverOneSpadeShowsTheMinors) {
    struct Case {
        const char* what;
        std::string south;
        bool accepted;
    } cases[] = {
        {"five clubs, four diamonds", "32.32.QJ92.KJ432", true},
        {"three clubs, four diamonds", "T832.32.QJ92.KJ4", false},
    };
    // Both hands hold 7 high-card points and meet the lengths shown, three clubs and four
    // diamonds, and the explanation is the same for both. Only the score separates them: 2-2-4-5
    // gets 50, 4-2-4-3 a negative one, so meeting the shown lengths is not enough.
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Position({OneHeartOpener, "AQJ76.54.AK3.765", c.south, ""}, North, {"1H", "1S"});
        const Rated r = t.Evaluate(1);
        EXPECT_EQ(r.meaning, 2) << c.what;
        EXPECT_EQ(r.alert, 2) << c.what;
        EXPECT_EQ(r.shown.MinLength[Clubs], 3) << c.what;
        EXPECT_EQ(r.shown.MinLength[Diamonds], 4) << c.what;
        EXPECT_EQ(r.shown.MinPoints, 8) << c.what;
        EXPECT_EQ(r.shown.MaxLength[Hearts], 2) << c.what;
        if (c.accepted)
            EXPECT_EQ(r.score, 50) << c.what;
        else
            EXPECT_LT(r.score, 0) << c.what;
    }
}

TEST(Double, SupportDoublesStopAboveOneNotrump) {
    struct Case {
        const char* overcall;
        bool support;
    } cases[] = {{"1S", true}, {"2S", false}};
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Set("SupD", "X");
        t.Position({OneClubOpener, "", "", "AKJ32.2.Q9876.Q4"}, North,
                   {"1C", "P", "1H", c.overcall});
        // Partner's 1H is pinned to meaning 75 with four hearts, so the result does not hang on
        // the cards South is dealt.
        t.Shows(South, 75, Hearts, 4);
        ASSERT_EQ(t.SeatToCall(), North);
        const Rated r = t.RateWith(1, &Bidder::EvaluateDouble);
        if (c.support) {
            EXPECT_EQ(r.meaning, 69) << c.overcall;
            EXPECT_EQ(r.alert, 61) << c.overcall;
            EXPECT_EQ(r.score, 100) << c.overcall;
            EXPECT_EQ(r.shown.MinLength[Hearts], 3) << c.overcall;
            EXPECT_EQ(r.shown.MaxLength[Hearts], 3) << c.overcall;
        } else {
            EXPECT_NE(r.meaning, 69) << c.overcall;
        }
    }
}

TEST(Double, AfterPartnersFlanneryAnswerTheDoubleShowsFourteen) {
    CompetitiveTable t;
    t.Position({OneHeartOpener, "AQJ76.54.AK3.765", "", ""}, North, {"1H", "1S"});
    // This follows the calls so that partner's meaning is 147 when South's double is rated.
    t.Shows(North, 147);
    const Rated r = t.RateWith(1, &Bidder::EvaluateDouble);
    EXPECT_EQ(r.meaning, 68);
    EXPECT_EQ(r.score, 200);
    EXPECT_EQ(r.shown.MinPoints, 14);
}

TEST(Double, APlainDoubleIsRatedByTheTricksUnlessPartnerMadeAValuePass) {
    CompetitiveTable t;
    t.Position({OneHeartOpener, "", "", ""}, North, {"1H", "P", "4H", "P", "P"});
    t.b.Tracing = true;
    EXPECT_EQ(t.Evaluate(1).meaning, 29);
    // Meaning 29 comes back in both halves, so only the rater's name shows which path was taken.
    // East is to call, and giving his partner West meaning 35 moves the rating to EvaluateDouble.
    EXPECT_EQ(t.LastTrace(1).rater, "RatePenaltyDouble");

    t.Shows(West, 35);
    EXPECT_EQ(t.Evaluate(1).meaning, 29);
    EXPECT_EQ(t.LastTrace(1).rater, "EvaluateDouble");
}

// Waiting means a score of exactly 0. Made doubled, 2H (2 x 60) and 3C (3 x 40) are each worth 120
// trick points, past the 100 needed for game, though neither is game undoubled. 4H is game
// already, and there the score must differ from 0.
TEST(Redouble, ABusinessRedoubleWaitsWhenTwiceTheLevelReachesGame) {
    struct Case {
        std::string north;
        std::vector<std::string> calls;
        bool waits;
    } cases[] = {
        {OneHeartOpener, {"1H", "P", "2H", "X", "P", "P"}, true},
        {OneClubOpener, {"1C", "P", "3C", "X", "P", "P"}, true},
        {OneHeartOpener, {"1H", "P", "4H", "X", "P", "P"}, false},
    };
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Position({c.north, "", "", ""}, North, c.calls);
        ASSERT_TRUE(t.b.IsLegalCall(0)) << c.calls[2];
        const Rated r = t.RateWith(0, &Bidder::EvaluateRedouble);
        EXPECT_EQ(r.meaning, 30) << c.calls[2];
        if (c.waits)
            EXPECT_EQ(r.score, 0) << c.calls[2];
        else
            EXPECT_NE(r.score, 0) << c.calls[2];
    }
}

TEST(Redouble, NoRedoubleForStrengthAfterTheFallbackOrFromALimitedHand) {
    // The redouble for strength is the call of the hand whose strength
    // partner does not know. Board 41145, Precision at both sides: North
    // AJ843.KQ43.AJ3.7, after 1S P 2D P 2H P 4S P, passes short of his hand
    // and makes the five-level try in its place; over 5S doubled he passes,
    // no longer redoubles (two down). Board 21390: West has limited his hand
    // with the 1NT rebid, 12-13, and leaves 1NT doubled to partner.
    constexpr int P = CallPass, X = CallDouble, XX = CallRedouble;
    const std::array<std::string, 4> board41145{"AJ843.KQ43.AJ3.7", "QT972.J2.2.AQT95",
                                                "K65.A97.KQT754.8", "-.T865.986.KJ6432"};
    const std::vector<int> toFourSpades{MakeBid(1, Spades), P, MakeBid(2, Diamonds), P,
                                        MakeBid(2, Hearts), P, MakeBid(4, Spades),   P};
    {
        CardTable t(Position{"41145 at 4S", "Precision", "Precision", board41145, North, 2, {}});
        t.ChooseAfter(toFourSpades, true);
        // The pass scores above 0 and 5S stands at -200, yet 5S is chosen: the final call is not
        // simply the one with the best score.
        EXPECT_GT(t.LastTrace(P).score, 0);
        EXPECT_EQ(t.LastTrace(MakeBid(5, Spades)).score, -200);
        EXPECT_EQ(t.Chosen(), MakeBid(5, Spades));
    }
    std::vector<int> overFiveSpades = toFourSpades;
    overFiveSpades.insert(overFiveSpades.end(), {MakeBid(5, Spades), X, P, P});
    const std::vector<Position> cases{
        {"board 41145: North over 5S doubled", "Precision", "Precision", board41145, North, 2,
         overFiveSpades},
        {"board 21390: West, the 1NT rebid doubled",
         "Precision",
         "Precision",
         {"J9873.K97.8763.J", "A542.T54.K5.AT43", "KQ.J632.AQT.9876", "T6.AQ8.J942.KQ52"},
         East,
         0,
         {P, P, MakeBid(1, Diamonds), P, MakeBid(1, Spades), P, MakeBid(1, NoTrump), P, P, X}},
    };
    for (const Position& c : cases) {
        SCOPED_TRACE(c.why);
        CardTable t(c);
        t.ChooseAfter(c.calls, true);
        // Meaning 30 is also what the business redoubles above carry, so the call keeps that
        // explanation and is turned down by its score.
        EXPECT_EQ(t.LastTrace(XX).meaning, 30);
        EXPECT_LE(t.LastTrace(XX).score, -100);
        EXPECT_NE(t.Chosen(), XX);
    }
}

} // namespace
