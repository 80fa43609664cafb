// A random player at the table: a few seeds of boards played by random
// commands and answers, checked after every command and every board (see
// support/RandomPlayer.h). The long runs are trickworth-bench random-player.
#include "support/RandomPlayer.h"

#include <gtest/gtest.h>

namespace tw::test {
namespace {

class RandomPlayer : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomPlayer, PlaysBoardsWithoutAFault) {
    RandomPlayerSettings settings;
    settings.Seed = GetParam();
    settings.Boards = 400;
    const RandomPlayerReport report = PlayAtRandom(settings);
    for (const std::string& fault : report.Faults)
        ADD_FAILURE() << fault;
    EXPECT_GE(report.Boards, settings.Boards);
    // The run reached the end of boards, and their records.
    EXPECT_GT(report.Finished, 0);
    EXPECT_GT(report.Recorded, 0);
    RecordProperty("boards", report.Boards);
    RecordProperty("finished", report.Finished);
    RecordProperty("commands", report.Commands);
}

INSTANTIATE_TEST_SUITE_P(Table, RandomPlayer, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
} // namespace tw::test
