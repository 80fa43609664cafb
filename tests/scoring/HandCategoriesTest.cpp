// The kind of hand by the auction's meanings and the contract.
#include "scoring/HandCategories.h"

#include <gtest/gtest.h>

namespace tw::scoring {
namespace {

// Codes rise by five per level, with strain 0 to 4 running clubs, diamonds, hearts, spades,
// notrump: 4S is 3 + 5 * 3 + 3 = 21.
constexpr int Bid(int level, int strain) {
    return 3 + 5 * (level - 1) + strain;
}

struct CategoryCase {
    const char* what;
    int declarer;
    int contract;
    // A seat left as {} has no meanings at all.
    TMeaningSet meanings[4]; // North, East, South, West
    int category;
};

class Categories : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(Categories, RowByFirstRuleThatApplies) {
    const CategoryCase& c = GetParam();
    const std::array<TMeaningSet, 4> meanings{c.meanings[0], c.meanings[1], c.meanings[2],
                                              c.meanings[3]};
    const HandKind kind = ClassifyHand(c.declarer, c.contract, meanings);
    // The suite has no name generator, so this text is what identifies a failing row.
    EXPECT_EQ(kind.Category, c.category) << c.what;
    // Seats count from North as 0, so the low bit gives 0 for North-South and 1 for East-West.
    EXPECT_EQ(kind.Side, c.declarer & 1) << c.what;
}

// These meanings do not contest: with Silent for both defenders 3NT stays in row 6, while {60} for
// West moves it to 7.
const TMeaningSet Silent{27, 29, 34};

// Several rows satisfy more than one rule, which pins the order. A preempt outranks a 1NT opening,
// and a North-South preempt gives 0 even when West preempts too and declares. The contract decides
// only when neither is present.
INSTANTIATE_TEST_SUITE_P(
    Rows, Categories,
    ::testing::Values(
        CategoryCase{"North's weak two, N-S play 4S", South, Bid(4, 3), {{141}, Silent, {}, {}}, 0},
        CategoryCase{
            "East preempts, then North opened 1NT", North, Bid(3, 4), {{41}, {48}, {}, {}}, 1},
        CategoryCase{"West's preempt (160), N-S preempt (81) wins",
                     West,
                     Bid(5, 1),
                     {{}, {}, {81}, {160}},
                     0},
        CategoryCase{"South opens 1NT", South, Bid(3, 4), {{}, {}, {41}, {}}, 2},
        CategoryCase{"East opens 1NT, N-S play 3C", North, Bid(3, 0), {{}, {41}, {}, {}}, 3},
        CategoryCase{"3NT uncontested", North, Bid(3, 4), {{1}, Silent, {5}, Silent}, 6},
        CategoryCase{"3NT contested by West", North, Bid(3, 4), {{1}, Silent, {5}, {60}}, 7},
        CategoryCase{"4C is a partial", North, Bid(4, 0), {}, 4},
        CategoryCase{"4D contested is a contested partial", East, Bid(4, 1), {{12}, {}, {}, {}}, 5},
        CategoryCase{"4H is a game", East, Bid(4, 2), {}, 6},
        CategoryCase{"5C contested", South, Bid(5, 0), {{}, {9}, {}, {}}, 7},
        CategoryCase{"6C is a slam, contested or not", South, Bid(6, 0), {{}, {9}, {}, {}}, 8},
        CategoryCase{"7NT", West, Bid(7, 4), {}, 8},
        CategoryCase{"Declarer's own side's calls do not contest",
                     North,
                     Bid(2, 3),
                     {{12}, Silent, {13}, Silent},
                     4}));

TEST(Categories, ContestingMeansAnyMeaningButTheSilentOnes) {
    EXPECT_FALSE(MadeContestingCall(TMeaningSet{}));
    EXPECT_FALSE(MadeContestingCall(TMeaningSet{27, 29, 34}));
    // One other meaning is enough, and 28 shows that the silent ones are separate values, not a
    // range.
    EXPECT_TRUE(MadeContestingCall(TMeaningSet{27, 28}));
    // Zero is a meaning like the others, not a mark for none.
    EXPECT_TRUE(MadeContestingCall(TMeaningSet{0}));
    EXPECT_TRUE(MadeContestingCall(TMeaningSet{167}));
}

} // namespace
} // namespace tw::scoring
