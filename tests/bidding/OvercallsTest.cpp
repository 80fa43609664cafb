// Overcalls: majors preferred to minors at equal length, the two-suited
// jump to three clubs, preempts by level, CRASH over a strong club.
#include "CompetitiveFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

// Suits run spades, hearts, diamonds, clubs, split by dots; here 3-3-3-4 with 14 high-card points.
const std::string OneClubOpener = "954.Q76.KJ4.AKJ3";
const std::string OneSpadeOpener = "AKJ76.K4.T54.Q98";

TEST(Overcall, AtEqualLengthAMajorOutscoresAMinor) {
    CompetitiveTable t;
    // North deals and opens, so the second hand, East's, is the one whose calls are rated.
    t.Position({OneClubOpener, "2.AKJ32.Q9876.Q2", "", ""}, North, {"1C"});
    const Rated diamonds = t.Evaluate(Bid("1D"));
    const Rated hearts = t.Evaluate(Bid("1H"));
    EXPECT_EQ(diamonds.meaning, 45);
    EXPECT_EQ(hearts.meaning, 45);
    // Strains count up from clubs at 0, so 1D scores 5 - 1 + 2 = 6 and 1H 10 x 5 + 2 = 52.
    EXPECT_EQ(diamonds.score, 5 - Diamonds + 2);
    EXPECT_EQ(hearts.score, 10 * 5 + Hearts);
    EXPECT_EQ(hearts.shown.MinLength[Hearts], 5);
}

TEST(Overcall, TheJumpToThreeClubsShowsTheTwoLowestUnbidSuitsBeforeAStrongJump) {
    for (bool twoLowest : {true, false}) {
        CompetitiveTable t;
        // On in both passes, so that TOPB alone decides the meaning: with both ticked the
        // two-suited reading wins.
        t.Set("SJo", "X");
        if (twoLowest) t.Set("TOPB", "X");
        t.Position({OneSpadeOpener, "Q.2.AKJ3.AKJ7632", "", ""}, North, {"1S"});
        const Rated r = t.RateWith(Bid("3C"), &Bidder::Overcall);
        if (twoLowest) {
            EXPECT_EQ(r.meaning, 66);
            EXPECT_EQ(r.alert, 43);
            EXPECT_EQ(r.shown.TwoSuitFirst, Clubs);
            EXPECT_EQ(r.shown.TwoSuitSecond, Diamonds);
            // The length is what the call promises, not what is held: this hand has seven clubs
            // but only four diamonds.
            EXPECT_EQ(r.shown.MinLength[Diamonds], 5);
        } else {
            EXPECT_EQ(r.meaning, 45);
            EXPECT_EQ(r.shown.MinLength[Clubs], 6);
            EXPECT_EQ(r.shown.MinPoints, 18);
        }
    }
}

// A card's overcall range at the edge of int reads as 40 points, so that the
// raise of the minimum over a strong opening cannot overflow.
TEST(Overcall, ARangeAtTheEdgeOfIntReadsAsFortyPoints) {
    CompetitiveTable t;
    t.Set("SOCL", "2147483647");
    t.Set("SOCH", "2147483647");
    t.Position({OneClubOpener, "2.AKJ32.Q9876.Q2", "", ""}, North, {"1C"});
    t.Hand(North).Shown.MinPoints = 16;
    // North's minimum was changed after the auction was set up, so the context is built again
    // before the rating.
    t.b.SetupBidContext();
    const Rated r = t.RateWith(Bid("1H"), &Bidder::Overcall);
    EXPECT_EQ(r.meaning, 45);
    // The cap comes first and the 3 is added afterwards; the maximum gets no such raise.
    EXPECT_EQ(r.shown.MinPoints, 40 + 3);
    EXPECT_EQ(r.shown.MaxPoints, 40);
}

TEST(Overcall, PreemptsAboveFourSpadesScoreThreeHundred) {
    struct Case {
        const char* bid;
        std::string east;
        // In both rows this is the level plus four, and also the length held: 8 for 4H, 9 for 5D.
        int minLength;
        int score;
    } cases[] = {
        {"4H", "A.KJT98543.32.Q2", 8, 100},
        {"5D", "A.2.AQT987653.T2", 9, 300},
    };
    for (const auto& c : cases) {
        CompetitiveTable t;
        t.Position({OneClubOpener, c.east, "", ""}, North, {"1C"});
        const Rated r = t.Evaluate(Bid(c.bid));
        EXPECT_EQ(r.meaning, 48) << c.bid;
        EXPECT_EQ(r.score, c.score) << c.bid;
        EXPECT_EQ(r.shown.MinLength[BidStrain(Bid(c.bid))], c.minLength) << c.bid;
    }
}

TEST(Overcall, CrashOverAStrongClubIsTwoSuitedButOneSpadeIsNatural) {
    CompetitiveTable t;
    t.Set("CRAS", "X");
    t.Position({OneClubOpener, "AQJ76.AT98.2.765", "", ""}, North, {"1C"});
    // Marks North's 1C as the strong club, meaning 122, which the CRASH readings below depend on.
    t.Shows(North, 122);
    const Rated diamond = t.RateWith(Bid("1D"), &Bidder::Overcall);
    EXPECT_EQ(diamond.meaning, 103);
    EXPECT_EQ(diamond.alert, 131);
    EXPECT_EQ(diamond.score, -100); // neither hearts-diamonds nor spades-clubs
    const Rated heart = t.RateWith(Bid("1H"), &Bidder::Overcall);
    EXPECT_EQ(heart.meaning, 103);
    EXPECT_EQ(heart.score, 100); // hearts and spades
    // Same card and same hand, yet 1S keeps meaning 45, that of the plain suit overcalls above.
    const Rated spade = t.RateWith(Bid("1S"), &Bidder::Overcall);
    EXPECT_EQ(spade.meaning, 45);
}

} // namespace
