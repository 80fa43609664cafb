// A random player at the table: a few seeds of boards played by random
// commands and answers, checked after every command and every board (see
// support/RandomPlayer.h). The long runs are trickworth-bench random-player.
#include "support/RandomPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace tw::test {
namespace {

// Seeds 1 to 4 of 400 boards, each in a program folder of its own, in two
// tests of two seeds that run side by side. Between the two seeds of each
// they leave a board played to its last card, the last trick on the table,
// by every way of leaving one.
class RandomPlayer : public ::testing::TestWithParam<std::array<std::uint32_t, 2>> {};

TEST_P(RandomPlayer, PlaysBoardsWithoutAFault) {
    std::map<std::string, int> left;
    for (const std::uint32_t seed : GetParam()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomPlayerSettings settings;
        settings.Seed = seed;
        settings.Boards = 400;
        const RandomPlayerReport report = PlayAtRandom(settings);
        for (const std::string& fault : report.Faults)
            ADD_FAILURE() << fault;
        EXPECT_GE(report.Boards, settings.Boards);
        // The run reached the end of boards, and their records.
        EXPECT_GT(report.Finished, 0);
        EXPECT_GT(report.Recorded, 0);
        for (const auto& [way, times] : report.LeftAtLastCard)
            left[way] += times;
    }
    for (const char* way :
         {"next hand", "prior hand", "rebid hand", "quit", "program mode 0", "program mode 1",
          "program mode 2", "program mode 3", "program mode 4", "program mode 5", "program mode 6"})
        EXPECT_GT(left[way], 0) << "no board played to its last card was left by " << way;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayer,
                         ::testing::Values(std::array<std::uint32_t, 2>{1, 2},
                                           std::array<std::uint32_t, 2>{3, 4}),
                         [](const ::testing::TestParamInfo<std::array<std::uint32_t, 2>>& info) {
                             return "Seeds" + std::to_string(info.param[0]) + "And" +
                                    std::to_string(info.param[1]);
                         });

} // namespace
} // namespace tw::test
