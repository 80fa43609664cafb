// The record of what a seat's calls have shown, and the meaning sets.
#include "bidding/ShownRanges.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

namespace {

using namespace tw;

// The starting values have to be limits that exclude no hand, since later calls narrow them.
TEST(ShownRanges, AFreshRecordShowsNothing) {
    const TShownRanges r;
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(r.MinLength[s], 0);
        // 99 is above the 13 cards a hand can hold, so it sets no limit.
        EXPECT_EQ(r.MaxLength[s], 99);
        EXPECT_EQ(r.Stopper[s], -1);
        EXPECT_EQ(r.Control[s], -1);
    }
    EXPECT_EQ(r.MinPoints, 0);
    EXPECT_EQ(r.MaxPoints, 40);
    EXPECT_EQ(r.MinLosers, 0.0);
    EXPECT_EQ(r.MaxLosers, 12.0);
    EXPECT_EQ(r.PartnershipKeyCards, 0);
    // Zero aces is a real holding, so a count not yet known has to be -1 and not 0.
    EXPECT_EQ(r.Aces, -1);
    EXPECT_EQ(r.Kings, -1);
    EXPECT_EQ(r.Controls, -1);
    EXPECT_EQ(r.TrumpQueen, 2);
    EXPECT_FALSE(r.GameForcing || r.TwoSuited || r.HcpOnly || r.PointsAndLosers);
    // 5 is the value of NoSuit. The last two suit fields start at 4 instead, so a test for an
    // unset suit must use the right value for its field; both lie outside the suits 0 to 3.
    EXPECT_EQ(r.FocusSuit, 5);
    EXPECT_EQ(r.AgreedStrain, 5);
    EXPECT_EQ(r.FirstSuit, 5);
    EXPECT_EQ(r.SecondSuit, 5);
    EXPECT_EQ(r.TwoSuitFirst, 5);
    EXPECT_EQ(r.TwoSuitSecond, 5);
    EXPECT_EQ(r.OverstatedSuit, 4);
    EXPECT_EQ(r.LeadSuit, 4);
}

TEST(ShownRanges, ASuitFieldReadWithNoSuitFailsLoudly) {
    TShownRanges r;
    // FocusSuit is still 5 here, while the next line tries 4, the first index past the four suits.
    EXPECT_THROW((void)r.MinLength[r.FocusSuit], IndexError);
    EXPECT_THROW((void)r.Stopper[4], IndexError);
}

TEST(MeaningSet, HoldsEveryCodeOnceAndRejectsOthers) {
    TMeaningSet set;
    EXPECT_TRUE(set.IsEmpty());
    // The lowest and highest codes, and both sides of 64 and 128, where a set kept in 64-bit words
    // would pass from one word to the next.
    for (int code : {0, 63, 64, 127, 128, 167}) {
        set.Add(code);
        EXPECT_TRUE(set.Contains(code)) << code;
    }
    TMeaningSet twice = set;
    twice.Add(64);
    EXPECT_EQ(twice, set);
    EXPECT_FALSE(set.Contains(1));
    // Asking about a code out of range answers false, whereas adding one throws.
    EXPECT_FALSE(set.Contains(168));
    EXPECT_THROW(set.Add(168), IndexError);
    EXPECT_THROW(set.Add(-1), IndexError);
    set.Remove(63);
    EXPECT_FALSE(set.Contains(63));
    set.Clear();
    EXPECT_TRUE(set.IsEmpty());
}

TEST(MeaningSet, FixedSetsHoldTheirMembers) {
    struct Case {
        const TMeaningSet* set;
        std::vector<int> members;
    };
    // Takes the list by value and appends a to b inclusive: range(68, 73, ...) adds six codes to
    // the seven given, making 13 members.
    auto range = [](int a, int b, std::vector<int> v) {
        for (int c = a; c <= b; ++c)
            v.push_back(c);
        return v;
    };
    const Case cases[] = {
        {&OpeningMeanings,
         range(37, 44, {1, 5, 122, 123, 124, 125, 141, 146, 148, 160, 162, 163, 165})},
        {&RebidMeanings, range(68, 92, {2, 3, 4, 23, 24, 25, 33, 36, 106})},
        {&ArtificialMeanings,
         {1,  4,  5,  8,   9,   10,  11,  12,  14,  16,  18,  23,  24,  25,  53,  70,  73,
          80, 90, 91, 107, 114, 119, 120, 122, 125, 132, 135, 136, 152, 154, 158, 159, 162}},
        {&RaiseMeanings, range(68, 73, {23, 24, 25, 83, 85, 86, 88})},
    };
    for (const auto& c : cases) {
        TMeaningSet expected;
        for (int m : c.members)
            expected.Add(m);
        EXPECT_EQ(*c.set, expected);
        // Equality alone would not notice a code listed twice, because a set holds it once. The
        // count would then fall short of the list's size.
        int count = 0;
        for (int m = 0; m < MeaningCount; ++m)
            count += c.set->Contains(m);
        EXPECT_EQ(count, static_cast<int>(c.members.size()));
    }
}

// The union is a new set: a must still lack 68 afterwards.
TEST(MeaningSet, UnionJoinsTwoPlayersSets) {
    TMeaningSet a{37}, b{68};
    TMeaningSet both = a | b;
    EXPECT_TRUE(both.Contains(37) && both.Contains(68));
    EXPECT_FALSE(a.Contains(68));
}

} // namespace
