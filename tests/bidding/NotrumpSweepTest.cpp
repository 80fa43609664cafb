// Seeded boards bid by the shipped cards, alike and mixed, watched where the
// responses to notrump openings and the continuations after conventional
// calls decide: no call left unexplained, no deciding pass from a seat whose
// every bid those raters left undefined, and every strong 2C answered.
#include "ShippedTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace bidtest;

// Partner meanings of the continuations whose raters live elsewhere, or
// that leave every candidate undefined on purpose.
const TMeaningSet NotOurRows = TMeaningSet{1, 150, 153, 156, 157, 160}.AddRange(141, 149);

struct CallWatch {
    bool ours = false;         // the bid candidates went to our raters
    bool allUndefined = false; // and none of them was explained
    int chosenMeaning = 28;
    int partnerMeaning = 26;
};

class NotrumpSweep : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(NotrumpSweep, TwoThousandBoardsLeaveNoNotrumpSequenceUnanswered) {
    ShippedTable t(GetParam().first, GetParam().second);
    t.b.Tracing = true;
    std::vector<CallWatch> watch;
    t.afterChoice = [&](int call) {
        CallWatch w;
        bool anyBid = false, anyExplained = false;
        for (const RuleTrace& r : t.b.Trace) {
            if (r.call == call) w.chosenMeaning = r.meaning;
            if (r.call < 3) continue;
            anyBid = true;
            const bool special =
                r.routedTo == "Bid_Special" && !NotOurRows.Contains(t.b.PartnerMeaning);
            const bool notrump = r.routedTo == "RespondToNTOpening" ||
                                 (r.routedTo == "Bid_AfterOverCall" && t.b.PartnerMeaning == 67);
            if (special || notrump) w.ours = true;
            if (r.meaning != 28) anyExplained = true;
        }
        w.allUndefined = anyBid && !anyExplained;
        w.partnerMeaning = t.b.PartnerMeaning;
        watch.push_back(w);
    };
    std::map<int, std::vector<int>> first;
    int ourCalls = 0, strongTwoClubs = 0;
    for (int board = 1; board <= 2000; ++board) {
        watch.clear();
        ShippedTable::Result r;
        ASSERT_NO_THROW(r = t.Bid(board)) << "board " << board;
        ASSERT_EQ(watch.size(), r.calls.size());
        for (std::size_t i = 0; i < r.calls.size(); ++i) {
            if (!watch[i].ours) continue;
            ++ourCalls;
            EXPECT_NE(watch[i].chosenMeaning, 28) << "board " << board << " call " << i;
        }
        // The deciding final pass: the last bidder's partner's pass.
        int lastBid = -1;
        for (std::size_t i = 0; i < r.calls.size(); ++i)
            if (r.calls[i] >= 3) lastBid = static_cast<int>(i);
        const std::size_t deciding = static_cast<std::size_t>(lastBid + 2);
        // Over a grand slam only 7NT is left to bid: passing it is no gap.
        if (lastBid >= 0 && deciding < r.calls.size() && BidLevel(r.calls[lastBid]) < 7) {
            // Partner's pass-or-correct relay is passed with the suit bid.
            const CallWatch& w = watch[deciding];
            if (w.partnerMeaning != 164) {
                EXPECT_FALSE(w.ours && w.allUndefined) << "board " << board;
            }
        }
        // A strong 2C with the next hand passing is answered.
        for (std::size_t i = 0; i + 2 < r.calls.size(); ++i)
            if (r.meanings[i] == 162 && r.calls[i + 1] == 2) {
                ++strongTwoClubs;
                EXPECT_NE(r.calls[i + 2], 2) << "board " << board;
            }
        if (board % 97 == 0) first[board] = r.calls;
    }
    EXPECT_GT(ourCalls, 400);
    if (GetParam().first != "Precision" || GetParam().second != "Precision") {
        EXPECT_GT(strongTwoClubs, 0);
    }
    for (const auto& [board, calls] : first)
        EXPECT_EQ(t.Bid(board).calls, calls) << "board " << board << " again";
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NotrumpSweep,
    ::testing::Values(std::pair<std::string, std::string>{"Std American", "Std American"},
                      std::pair<std::string, std::string>{"Two Over one", "Two Over one"},
                      std::pair<std::string, std::string>{"Precision", "Precision"},
                      std::pair<std::string, std::string>{"Std American", "Two Over one"},
                      std::pair<std::string, std::string>{"Two Over one", "Precision"},
                      std::pair<std::string, std::string>{"Precision", "Std American"}),
    [](const auto& info) {
        std::string n = info.param.first + "_" + info.param.second;
        std::erase(n, ' ');
        return n;
    });

} // namespace
