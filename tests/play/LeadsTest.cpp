// Leads during play and the opening lead: the suit scores, the card chosen
// in the suit, and the lead table of the leading side's card.
#include <set>

#include <gtest/gtest.h>

#include "RulePosition.h"

namespace tw::play::test {
namespace {

// A whole deal, 3NT by South, West on lead.
RulePosition FullDeal() {
    return RulePosition("AKQ2.AK2.AK2.432", "JT9.QJT9.QJT.QJT", "876.876.9876.987",
                        "543.543.543.AK65", "N", South, West, "", 3);
}

TEST(LeadScoring, AVoidSuitIsNeverLed) {
    RulePosition p("AK.32.-.-", "Q2.54.-.-", "J3.76.-.-", "-.AKQ.2.-", "S", South, West);
    p.Rules.ScoreLeadSuits();
    EXPECT_EQ(p.Rules.SuitViews[West][Spades].LeadScore, -1000);
    EXPECT_GT(p.Rules.SuitViews[West][Hearts].LeadScore, 0);
}

TEST(LeadScoring, AgainstNotrumpASuitThatRunsScoresNineHundred) {
    // Every spade of the defenders is a winner and they are as long as
    // declarer's side.
    RulePosition p("54.4.-.-", "2.32.-.-", "76.5.-.-", "AKQ.-.-.-", "N", South, West);
    p.Rules.ScoreLeadSuits();
    EXPECT_GE(p.Rules.SuitViews[West][Spades].LeadScore, 900);
}

TEST(LeadScoring, StartsWithNoTrumpFlag) {
    // The flag that a void seat holds trumps is worked out afresh at every
    // lead: a seat with cards in every suit leaves it unset.
    RulePosition p("AK.32.2.2", "Q2.54.3.3", "J3.76.4.4", "54.AK.5.5", "S", South, West);
    p.Rules.TrumpFlag = true;
    p.Rules.ScoreLeadSuits();
    EXPECT_FALSE(p.Rules.TrumpFlag);
}

TEST(LeadCards, ASingletonIsLedWithoutAnAlternative) {
    RulePosition p("AK.32.-.-", "Q2.54.-.-", "J3.76.-.-", "5.AKQ.-.-", "N", South, West);
    p.Rules.ScoreLeadSuits();
    int card = 0, alternative = 0;
    p.Rules.ChooseLeadCard(Spades, card, alternative);
    EXPECT_EQ(CardText(static_cast<CardCode>(card)), "5S");
    EXPECT_EQ(alternative, 0);
}

TEST(LeadCards, DefendersTryOneCardASuitEarlyInTheDeal) {
    RulePosition p = FullDeal();
    p.Rules.LeadCandidates();
    std::set<int> suits;
    int count = 0;
    for (auto c : p.Rules.PlayCandidates)
        if (c != 0) {
            suits.insert(CardSuit(c));
            ++count;
        }
    EXPECT_GE(count, 1);
    EXPECT_EQ(static_cast<int>(suits.size()), count);
    EXPECT_LE(count, p.Rules.MaxLeadCandidates);
}

TEST(LeadCards, ADefenderLeadsTheKingFromAceKing) {
    RulePosition p("QJT.2.-.-", "432.3.-.-", "987.4.-.-", "AK5.5.-.-", "N", South, West);
    p.Rules.ScoreLeadSuits();
    int card = 0, alternative = 0;
    p.Rules.ChooseLeadCard(Spades, card, alternative);
    EXPECT_EQ(CardText(static_cast<CardCode>(card)), "KS");
}

struct OpeningCase {
    const char* name;
    const char* north;
    const char* east;
    const char* south;
    const char* west;
    const char* strain;
    int level;
    const char* code; // a lead-table value of West's side, "" for none
    const char* value;
    const char* lead;
};

class OpeningLead : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningLead, ChoosesTheCard) {
    const OpeningCase& c = GetParam();
    RulePosition p(c.north, c.east, c.south, c.west, c.strain, South, West, "", c.level);
    if (*c.code != 0) p.SetConvention(c.code, c.value);
    p.Rules.ChooseOpeningLead();
    EXPECT_EQ(CardText(p.G.CurrentCard), c.lead);
}

INSTANTIATE_TEST_SUITE_P(Positions, OpeningLead,
                         ::testing::Values(
                             // Against a grand slam the ace of an ace-king suit is cashed.
                             OpeningCase{"GrandSlamAceKing", "QJ3.4.-.-", "T98.5.-.-", "765.6.-.-",
                                         "AK2.3.-.-", "N", 7, "", "", "AS"},
                             // Against a small slam the ace without the king is led, whatever
                             // card the suit's scoring chose.
                             OpeningCase{"SlamAceWithoutKing", "KQJT9.-.-.-", "876.32.-.-",
                                         "-.AKQJT.-.-", "A5432.-.-.-", "N", 6, "", "", "AS"},
                             // The row of king-queen-ten-nine against a suit contract decides.
                             OpeningCase{"KingQueenTenNine", "AJ8.2.-.-", "7654.-.-.-", "32.54.-.-",
                                         "KQT9.-.-.-", "H", 4, "CLXd", "OOXO", "TS"},
                             // Ace-king-small matches the ace-king row whatever follows.
                             OpeningCase{"AceKingRow", "QJ2.-.-.-", "T98.-.-.-", "764.-.-.-",
                                         "AK5.-.-.-", "H", 4, "CLX5", "OX", "KS"},
                             // Queen-jack-small does not match the four-card queen-jack row: the
                             // lowest of three is led.
                             OpeningCase{"QueenJackThree", "AK2.-.-.-", "T98.-.-.-", "764.-.-.-",
                                         "QJ5.-.-.-", "H", 4, "CLX9", "XOO", "5S"},
                             // A small doubleton by its row's mark...
                             OpeningCase{"DoubletonMark", "AK.-.-.-", "QJ.-.-.-", "T9.-.-.-",
                                         "32.-.-.-", "H", 4, "CLX1", "OX", "2S"},
                             // ...and a mark past the holding's length leads the suit's own card.
                             OpeningCase{"MarkPastTheLength", "AK.-.-.-", "QJ.-.-.-", "T9.-.-.-",
                                         "32.-.-.-", "H", 4, "CLX1", "OOOX", "3S"},
                             // Equal suit scores choose the higher-ranking suit.
                             OpeningCase{"TiesGoToTheHigherSuit", "AK.AK.-.-", "QJ.QJ.-.-",
                                         "T9.T9.-.-", "32.32.-.-", "N", 3, "", "", "3S"}),
                         [](const auto& info) { return info.param.name; });

TEST(OpeningLead, PartnersLeadDirectingCallChoosesTheSuit) {
    RulePosition p("AK.AK.-.-", "QJ.QJ.-.-", "T9.T9.-.-", "32.32.-.-", "N", South, West, "", 3);
    p.G.Hands[East].Shown.LeadSuit = Hearts;
    p.Rules.ChooseOpeningLead();
    EXPECT_EQ(CardSuit(p.G.CurrentCard), Hearts);
}

} // namespace
} // namespace tw::play::test

namespace tw::play::test {
namespace {

TEST(DeclarerLeadScoring, TrumpsAreNotDrawnWhenTheDefendersHoldNone) {
    // Hearts are trumps and the defenders hold none: nothing to draw.
    RulePosition p("3.QJ.5.-", "AK.-.-.32", "9.AK.3.-", "QJ.-.-.54", "H", South, South);
    p.Rules.ScoreLeadSuits();
    EXPECT_EQ(p.Rules.SuitViews[South][Hearts].LeadScore, 2);
}

TEST(DeclarerLeadScoring, ASuitBothDefendersRuffScoresTen) {
    RulePosition p("3.Q.54.-", "KQ.-.-.32", "2.AK.3.-", "AJ.-.-.54", "S", South, South);
    p.Rules.ScoreLeadSuits();
    EXPECT_EQ(p.Rules.SuitViews[South][Hearts].LeadScore, 10);
}

} // namespace
} // namespace tw::play::test

namespace tw::play::test {
namespace {

struct StopCase {
    int n;
    int s;
    std::array<PlayRules::RankedSuit, 4> list;
    bool stop;
};

TEST(LeadCards, StopTryingFurtherSuits) {
    // Early in the deal at the default thinking level (three lead suits).
    const StopCase cases[] = {
        {4, 400, {{{3, 600}, {2, 400}, {1, 300}, {0, 200}}}, true}, // more candidates than allowed
        {1, 2, {{{3, 600}, {2, 2}, {1, 1}, {0, 1}}}, true},         // the next suit is not worth it
        {2,
         400,
         {{{3, 600}, {2, 400}, {1, 300}, {0, 200}}},
         true}, // a suit over 500 keeps others out...
        {2, 550, {{{3, 600}, {2, 550}, {1, 300}, {0, 200}}}, false}, // ...unless they score 500 too
        // The suit weighed is the n-th ranked one, not the next: after one
        // lead card of the best suit and no alternative, that is the best
        // suit itself, so the next suit is tried...
        {1, 400, {{{3, 600}, {2, 400}, {1, 300}, {0, 200}}}, false},
        // ...and after one card each of two suits over 500, the third is
        // tried below 500.
        {2, 300, {{{3, 600}, {2, 550}, {1, 300}, {0, 200}}}, false},
        {3, 70, {{{3, 300}, {2, 200}, {1, 70}, {0, 50}}}, true}, // a third suit needs 80
        {2, 150, {{{3, 300}, {2, 200}, {1, 150}, {0, 50}}}, false},
    };
    RulePosition p("AKQ2.AK2.AK2.432", "JT9.QJT9.QJT.QJT", "876.876.9876.987", "543.543.543.AK65",
                   "N", South, West, "", 3);
    for (const auto& c : cases)
        EXPECT_EQ(p.Rules.StopLeadCandidates(c.n, c.s, c.list), c.stop) << c.n << " " << c.s;
}

} // namespace
} // namespace tw::play::test
