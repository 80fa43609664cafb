// A new deal's play starts with nothing the rules remembered from the last
// one: the plan of the deal, the trick tables and the evaluation caches.
#include <gtest/gtest.h>

#include "RulePosition.h"

namespace tw::play::test {
namespace {

TEST(PlayRulesReset, ANewDealForgetsTheLastOnesPlan) {
    // A heart contract in which the defenders hold trumps.
    RulePosition p("AKQ.A2.-.-", "J32.K3.-.-", "T98.QJ.-.-", "765.54.-.-", "H", South, West);
    p.Rules.ScoreLeadSuits();
    ASSERT_GT(p.Rules.TheirLongestTrumps, 0);
    ASSERT_GT(p.Rules.LhoTrumpCount + p.Rules.RhoTrumpCount, 0);

    // Notrump, and the defenders hold no spade: North's spades run.
    p.Deal("AK.-.-.-", "-.QJ.-.-", "32.-.-.-", "-.54.-.-", "N", South, West);
    EXPECT_EQ(p.Rules.TheirLongestTrumps, 0);
    EXPECT_EQ(p.Rules.LhoTrumpCount, 0);
    EXPECT_EQ(p.Rules.RhoTrumpCount, 0);
    EXPECT_EQ(p.Rules.TrumpLengthLead, 0);
    for (const auto& seat : p.Rules.SeatSureTricks)
        for (int tricks : seat)
            EXPECT_EQ(tricks, 0);
    for (const auto& side : p.Rules.SuitTrickForecasts)
        for (const auto& trick : side)
            for (int tricks : trick)
                EXPECT_EQ(tricks, 0);
    // With the last deal's trumps forgotten, the spades are two sure tricks.
    p.Rules.EvaluateSuit(North, Spades);
    EXPECT_EQ(p.Rules.CurrentView->SureTricks, 2);
}

TEST(PlayRulesReset, TheSameCardsAreEvaluatedAfreshInANewDeal) {
    RulePosition p("AKQ.2.-.-", "765.3.-.-", "432.4.-.-", "T98.5.-.-", "N", South, West);
    p.Rules.EvaluateSuit(North, Spades);
    p.Rules.CurrentView->SureTricks = 99;
    p.Deal("AKQ.2.-.-", "765.3.-.-", "432.4.-.-", "T98.5.-.-", "N", South, West);
    p.Rules.EvaluateSuit(North, Spades);
    EXPECT_EQ(p.Rules.CurrentView->SureTricks, 3);
}

} // namespace
} // namespace tw::play::test
