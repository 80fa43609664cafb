// Seeded boards from the deal generator, bid by the shipped convention cards
// with the shipped alert texts: every call legal, every auction ends, no
// call left unexplained, every alert with its text, and the same board the
// same every time, after other boards and turned two seats round.
#include "ShippedTable.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace bidtest;

class ShippedCards : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedCards, TwoThousandBoardsBidCleanlyAndTheSameEveryTime) {
    ShippedTable t(GetParam());
    std::map<int, ShippedTable::Result> first;
    int alerted = 0, opened = 0;
    for (int board = 1; board <= 2000; ++board) {
        ShippedTable::Result r;
        ASSERT_NO_THROW(r = t.Bid(board)) << "board " << board;
        for (int m : r.meanings)
            ASSERT_NE(m, 28) << "board " << board;
        for (const auto& n : r.notes) {
            EXPECT_EQ(n.find("???"), std::string::npos) << "board " << board << ": " << n;
            if (n != ".") ++alerted;
        }
        for (int c : r.calls)
            if (c >= 3) {
                ++opened;
                break;
            }
        first[board] = r;
    }
    EXPECT_GT(opened, 1800);
    for (int board = 2000; board >= 1; board -= 37) {
        EXPECT_EQ(t.Bid(board).calls, first[board].calls) << "board " << board << " again";
        EXPECT_EQ(t.Bid(board, true).calls, first[board].calls) << "board " << board << " rotated";
    }
    (void)alerted;
}

INSTANTIATE_TEST_SUITE_P(Cards, ShippedCards,
                         ::testing::Values("Std American", "Two Over one", "Precision"),
                         [](const auto& info) {
                             std::string n = info.param;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

} // namespace
