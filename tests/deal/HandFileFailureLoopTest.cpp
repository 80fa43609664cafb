// The hand file under every single failure: each sequence of its file
// operations run with one call after another made to fail (or the run
// stopped there), and after each a new start that finds every board and
// file of the run, no board twice, and no message that said what is not so
// (tests/support/HandFileLoop.h). Here every third call of each sequence,
// the ways of failing taking the calls in turn, so that each call fails in
// two or three ways, one of them once; `trickworth-bench handfile-loop`
// runs them all.
#include "support/HandFileLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FailureLoop : ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(FailureLoop, LosesNoBoardNorFileAndSaysOnlyWhatIsTrue) {
    const auto& sequence = tw::test::LoopSequences()[std::get<0>(GetParam())];
    const std::size_t wayIndex = std::get<1>(GetParam());
    const auto& way = tw::test::LoopWays()[wayIndex];
    const tw::test::TempFolder temp(tw::test::FastTempBase());
    long calls = 0;
    const std::string clean = tw::test::RunLoopCase(temp.Path(), sequence, way, 0, &calls);
    ASSERT_EQ(clean, "") << sequence.Name << ", no failure";
    ASSERT_GT(calls, 0);
    int failures = 0;
    constexpr long Stride = 3;
    for (long call = 1 + static_cast<long>(wayIndex % Stride); call <= calls; call += Stride) {
        const std::string fault = tw::test::RunLoopCase(temp.Path(), sequence, way, call);
        EXPECT_EQ(fault, "") << sequence.Name << ", " << way.Name << " at call " << call << " of "
                             << calls << " (trickworth-bench handfile-loop --sequence \""
                             << sequence.Name << "\" --way \"" << way.Name << "\" --call " << call
                             << " shows every call)";
        if (!fault.empty() && ++failures == 3) break;
    }
}

std::string CaseName(const ::testing::TestParamInfo<FailureLoop::ParamType>& info) {
    std::string name = std::string(tw::test::LoopSequences()[std::get<0>(info.param)].Name) + " " +
                       tw::test::LoopWays()[std::get<1>(info.param)].Name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    EverySequenceEveryWay, FailureLoop,
    ::testing::Combine(::testing::Range<std::size_t>(0, tw::test::LoopSequences().size()),
                       ::testing::Range<std::size_t>(0, tw::test::LoopWays().size())),
    CaseName);

} // namespace
