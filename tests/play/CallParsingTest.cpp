// The bid pad's call text turned into a call, and the exchange of the two
// sides' convention cards around the second room.
#include "play/CallParsing.h"
#include "deal/GameState.h"

#include <gtest/gtest.h>

namespace {

using namespace tw;
using namespace tw::play;

TEST(ParseCallText, CallsAndBids) {
    struct Case {
        const char* text;
        DoubledState doubled;
        int call, level;
    };
    const Case cases[] = {
        {"P", Undoubled, CallPass, 0},   {"X", Undoubled, CallDouble, 0},
        {"X", Doubled, CallRedouble, 0}, // one key serves both
        {"C1", Undoubled, 3, 1},         {"S4", Undoubled, 21, 4},
        {"N7", Undoubled, 37, 7},        {"h2", Undoubled, 10, 2}, // either case
        {"d3", Doubled, 14, 3},
    };
    for (const auto& c : cases) {
        GameState g;
        g.CallText = c.text;
        g.DoubledState = c.doubled;
        g.CandidateLevel = 0;
        ASSERT_TRUE(ParseCallText(g)) << c.text;
        EXPECT_EQ(g.CallToMake, c.call) << c.text;
        EXPECT_EQ(g.CandidateLevel, c.level) << c.text;
    }
}

TEST(ParseCallText, RefusesTextsThatNameNoCall) {
    // A level outside 1..7 or a strain letter outside CDHSN would otherwise
    // give a code beyond the bids or a bid of the wrong strain.
    for (const char* text : {"C8", "N0", "C9", "Z1", "X1", "1C", "", "C", "S44", "p", "XX"}) {
        GameState g;
        g.CallText = text;
        g.CallToMake = 38;
        g.CandidateLevel = 9;
        EXPECT_FALSE(ParseCallText(g)) << text;
        EXPECT_EQ(g.CallToMake, 38) << text;
        EXPECT_EQ(g.CandidateLevel, 9) << text;
    }
}

TEST(ParseCallText, RaiseOneLevel) {
    EXPECT_EQ(RaiseCallOneLevel(3), 8);
    EXPECT_EQ(RaiseCallOneLevel(32), 37);
}

TEST(SwapConventionCards, ExchangesListsAndNamesAndTwiceRestoresThem) {
    GameState g;
    g.SideConventions[NorthSouth].Add("FOSN", "X");
    g.SideConventions[NorthSouth].Add("LCOU", "O");
    g.SideConventions[EastWest].Add("UPAS", "X");
    g.Options.CardNames[NorthSouth] = "Std American";
    g.Options.CardNames[EastWest] = "Precision";
    g.ConventionSettings = NorthSouth;
    const GameState before = g;

    SwapConventionCards(g, g.Options.CardNames);
    EXPECT_EQ(g.SideConventions[NorthSouth], before.SideConventions[EastWest]);
    EXPECT_EQ(g.SideConventions[EastWest], before.SideConventions[NorthSouth]);
    EXPECT_EQ(g.Options.CardNames[NorthSouth], "Precision");
    EXPECT_EQ(g.Options.CardNames[EastWest], "Std American");
    // The list in force is the same list, now holding the other card.
    EXPECT_EQ(g.ConventionSettings, NorthSouth);
    EXPECT_TRUE(g.ConventionOn("UPAS"));
    EXPECT_FALSE(g.ConventionOn("FOSN"));

    SwapConventionCards(g, g.Options.CardNames);
    EXPECT_EQ(g.SideConventions[NorthSouth], before.SideConventions[NorthSouth]);
    EXPECT_EQ(g.SideConventions[EastWest], before.SideConventions[EastWest]);
    EXPECT_EQ(g.Options.CardNames[NorthSouth], "Std American");
    EXPECT_EQ(g.Options.CardNames[EastWest], "Precision");
    EXPECT_TRUE(g.ConventionOn("FOSN"));
}

} // namespace
