// The IMP scale at every boundary and the result records' number format.
#include "scoring/BoardResults.h"

#include <gtest/gtest.h>

namespace tw::scoring {
namespace {

TEST(ImpsFor, EveryBoundaryOfTheScale) {
    // Each boundary gives one IMP more than the difference just below it.
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(ImpsFor(ImpTable[i] - 1), i) << "difference " << ImpTable[i] - 1;
        EXPECT_EQ(ImpsFor(ImpTable[i]), i + 1) << "difference " << ImpTable[i];
        EXPECT_EQ(ImpsFor(-ImpTable[i]), -(i + 1)) << "difference " << -ImpTable[i];
    }
    struct Case {
        std::int32_t difference, imps;
    };
    for (Case c : {Case{0, 0}, Case{19, 0}, Case{20, 1}, Case{-50, -2}, Case{720, 12},
                   Case{3999, 23}, Case{4000, 24}, Case{9999, 24}, Case{12000, 24},
                   Case{-12000, -24}})
        EXPECT_EQ(ImpsFor(c.difference), c.imps) << "difference " << c.difference;
}

TEST(ResultValueText, TwoDecimalsRightAlignedInSix) {
    EXPECT_EQ(ResultValueText(3.5), "  3.50");
    EXPECT_EQ(ResultValueText(-12), "-12.00");
    EXPECT_EQ(ResultValueText(0), "  0.00");
    EXPECT_EQ(ResultValueText(1.5), "  1.50");
    EXPECT_EQ(ResultValueText(-3), " -3.00");
    EXPECT_EQ(ResultValueText(123.456), "123.46");
}

} // namespace
} // namespace tw::scoring
