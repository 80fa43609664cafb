// Ruffing and discarding: whether a seat void in the led suit ruffs, with
// which trump, and what it throws otherwise.
#include <gtest/gtest.h>

#include "RulePosition.h"

namespace tw::play::test {
namespace {

// The candidates of the seat to play, void in the led suit.
std::vector<std::string> Candidates(RulePosition& p) {
    PlayRules& r = p.Rules;
    for (auto& c : r.PlayCandidates)
        c = 0;
    r.TricksLeft = (55 - p.G.CardsPlayed) / 4;
    r.SetSuitView(p.G.CurrentSeat, p.G.LedSuit);
    if (r.CurrentView->ICanRuff)
        r.RuffOrDiscard();
    else
        r.ChooseDiscard();
    std::vector<std::string> cards;
    for (auto c : r.PlayCandidates)
        if (c != 0) cards.push_back(CardText(c));
    return cards;
}

struct RuffCase {
    const char* name;
    const char* north;
    const char* east;
    const char* south;
    const char* west;
    const char* strain;
    int leader;
    const char* played;
    const char* first;
};

class RuffingAndDiscarding : public ::testing::TestWithParam<RuffCase> {};

TEST_P(RuffingAndDiscarding, OffersTheRightFirstCard) {
    const RuffCase& c = GetParam();
    RulePosition p(c.north, c.east, c.south, c.west, c.strain, South, c.leader, c.played);
    const auto cards = Candidates(p);
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards[0], c.first);
}

INSTANTIATE_TEST_SUITE_P(Positions, RuffingAndDiscarding,
                         ::testing::Values(
                             // Every card left is of one suit: its lowest card, without scoring.
                             RuffCase{"OneSuitLeft", "-.-.K52.-", "2.-.-.43", "-.-.-.AK5",
                                      "543.-.-.-", "N", West, "S3", "2D"},
                             // Only trumps left: ruff with the lowest trump.
                             RuffCase{"OnlyTrumps", "-.K52.-.-", "2.-.-.43", "-.-.-.AK5",
                                      "543.-.-.-", "H", West, "S3", "2H"},
                             // Second hand does not ruff when partner's card beats the card led
                             // and LHO's cards, and LHO cannot ruff.
                             RuffCase{"PartnerWillWin", "-.Q2.-.32", "T9.-.-.54", "AK.-.-.76",
                                      "54.-.-.98", "H", West, "S4", "2C"},
                             // A seat that cannot overruff the trump now winning discards.
                             RuffCase{"CannotOverruff", "-.Q.2.-", "-.J.-.2", "-.-.3.3", "2.-.4.-",
                                      "H", West, "S2 HQ", "2C"}),
                         [](const auto& info) { return info.param.name; });

TEST(RuffingAndDiscarding, KeepsTheBestDiscardScoreOutOfTheCandidates) {
    // The score the ruffing rule weighs a ruff against is a number, not a
    // card: it stays out of the candidate slots.
    RulePosition p("-.Q2.-.32", "T9.-.-.54", "AK.-.-.76", "54.-.-.98", "H", South, West, "S4");
    const auto cards = Candidates(p);
    EXPECT_EQ(p.Rules.PlayCandidates[3], 0);
    EXPECT_GE(p.Rules.DiscardScore, 0);
    for (const auto& card : cards)
        EXPECT_NE(card.find_first_of("CDHS"), std::string::npos) << card;
}

} // namespace
} // namespace tw::play::test
