// Suit evaluation: tricks each side takes in one suit, the position classes
// and the cache of the evaluation.
#include <gtest/gtest.h>

#include "RulePosition.h"

namespace tw::play::test {
namespace {

struct EvalCase {
    const char* name;
    const char* north;
    const char* east;
    const char* south;
    const char* west;
    const char* strain;
    int seat;
    int suit;
    int sure;
    bool runs;
};

class SuitEvaluation : public ::testing::TestWithParam<EvalCase> {};

TEST_P(SuitEvaluation, GivesTheSureTricksOfTheSuit) {
    const EvalCase& c = GetParam();
    RulePosition p(c.north, c.east, c.south, c.west, c.strain, South, West);
    p.Rules.EvaluateSuit(c.seat, c.suit);
    EXPECT_EQ(p.Rules.CurrentView->SureTricks, c.sure);
    EXPECT_EQ(p.Rules.CurrentView->SuitRuns, c.runs);
}

INSTANTIATE_TEST_SUITE_P(Positions, SuitEvaluation,
                         ::testing::Values(
                             // A-K-Q opposite small cards against a 3-3 split: three sure tricks.
                             EvalCase{"TopCardsRun", "AKQ.2.-.-", "765.3.-.-", "432.4.-.-",
                                      "T98.5.-.-", "N", North, Spades, 3, true},
                             // The opponents hold no card of the suit and cannot ruff: our length.
                             EvalCase{"OpponentsVoid", "AK.32.-.-", "-.7654.-.-", "Q2.54.-.-",
                                      "-.KQJT.-.-", "N", North, Spades, 2, true},
                             // Our side holds no card: every card of theirs wins.
                             EvalCase{"WeAreVoid", "-.AK2.-.-", "Q32.-.-.-", "-.543.-.-",
                                      "AKJ.-.-.-", "N", North, Spades, -3, false},
                             // An opponent who can ruff turns our winners into no sure trick.
                             EvalCase{"TheyRuff", "AKQ.2.-.-", "-.AKQJ.-.-", "432.3.-.-",
                                      "T98.4.-.-", "H", North, Spades, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST(SuitEvaluationCache, KeepsTheEvaluationUntilTheSuitChanges) {
    RulePosition p("AKQ.2.-.-", "765.3.-.-", "432.4.-.-", "T98.5.-.-", "N", South, West);
    p.Rules.EvaluateSuit(North, Spades);
    // A stored value survives a second evaluation with the same cards...
    p.Rules.CurrentView->SureTricks = 99;
    p.Rules.EvaluateSuit(North, Spades);
    EXPECT_EQ(p.Rules.CurrentView->SureTricks, 99);
    // ...and a card of another suit does not disturb it.
    p.Rules.PlayCard(ParseCard("H5"));
    p.Rules.EvaluateSuit(North, Spades);
    EXPECT_EQ(p.Rules.CurrentView->SureTricks, 99);
    // A card of the suit itself makes the evaluation afresh.
    p.Rules.PlayCard(ParseCard("SA"));
    p.Rules.EvaluateSuit(North, Spades);
    EXPECT_NE(p.Rules.CurrentView->SureTricks, 99);
}

TEST(SuitEvaluationCash, PartnerNeverCashesACardItHasAlreadyPlayed) {
    // West has led a heart. North cashes the spade ace, East plays low, West
    // throws the king under it and South drops the nine; South's queen then
    // wins a second round. Partner's second card, the nine, is gone by then:
    // the suit gives two tricks, not three.
    RulePosition p("A3.2.-.-", "J4.3.-.-", "Q9.4.-.-", "K5.5.-.-", "N", South, West, "H5");
    p.Rules.EvaluateSuit(North, Spades);
    EXPECT_EQ(p.Rules.CurrentView->HonourClass, 1);
    EXPECT_EQ(p.Rules.CurrentView->SureTricks, 2);
}

} // namespace
} // namespace tw::play::test
