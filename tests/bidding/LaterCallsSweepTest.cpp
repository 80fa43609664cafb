// Seeded boards bid by each shipped card and by mixed pairs, watching the
// later calls and the continuations after partner's conventional call: no
// logic error or bad index, no call left unexplained, the same calls every
// time, and no auction left to die by a seat whose later or special-call
// bids were all left undefined, except where the auction is meant to stop.
#include "ShippedTable.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace bidtest;

struct Pairing {
    const char* ns;
    const char* ew;
    const char* name;
};

class LaterCalls : public ::testing::TestWithParam<Pairing> {};

// What the choice of one call saw: where its bids went and whether any of
// them was explained.
struct ChoiceSeen {
    bool again = false;
    bool special = false;
    bool allUndefined = true;
    int partnerMeaning = 26;
};

TEST_P(LaterCalls, TwoThousandBoardsEndCleanlyAndNoDecidingPassComesFromUndefinedLaterBids) {
    ShippedTable t(GetParam().ns, GetParam().ew);
    t.b.Tracing = true;
    std::vector<ChoiceSeen> seen;
    t.afterChoice = [&](int) {
        ChoiceSeen c;
        c.partnerMeaning = t.b.PartnerMeaning;
        for (const RuleTrace& r : t.b.Trace) {
            if (r.call < 3) continue;
            if (r.routedTo == "Bid_Again") c.again = true;
            if (r.routedTo == "Bid_Special") c.special = true;
            if (r.meaning != 28) c.allUndefined = false;
        }
        seen.push_back(c);
    };
    std::map<int, std::vector<int>> first;
    int againCalls = 0, supportPasses = 0;
    for (int board = 1; board <= 2000; ++board) {
        seen.clear();
        ShippedTable::Result r;
        ASSERT_NO_THROW(r = t.Bid(board)) << "board " << board;
        ASSERT_TRUE(t.b.AuctionOver()) << "board " << board;
        for (int m : r.meanings)
            ASSERT_NE(m, 28) << "board " << board;
        for (const ChoiceSeen& c : seen)
            againCalls += c.again ? 1 : 0;
        first[board] = r.calls;
        // The deciding final pass: the last bidder's partner letting the bid
        // stand.
        int lastBid = -1;
        for (std::size_t i = 0; i < r.calls.size(); ++i)
            if (r.calls[i] >= 3) lastBid = static_cast<int>(i);
        const std::size_t decider = static_cast<std::size_t>(lastBid + 2);
        if (lastBid < 0 || decider >= r.calls.size()) continue;
        const ChoiceSeen& c = seen[decider];
        const int seat = (r.dealer + static_cast<int>(decider)) & 3;
        const int strain = BidStrain(r.calls[static_cast<std::size_t>(lastBid)]);
        if (c.special && c.allUndefined) {
            // The passes the special-call table leaves on purpose with every
            // bid undefined: the weak-two opener after partner's raise or an
            // overcall, the opener of a long-suit 3NT or Namyats whose suit
            // partner's relay names already, and a seven-level bid with only
            // 7NT above it.
            const THands& passer = t.Hand(seat);
            const bool rhoBid = r.calls[decider - 1] != 2;
            const bool meant =
                BidLevel(r.calls[static_cast<std::size_t>(lastBid)]) == 7 ||
                (c.partnerMeaning == 143 && (rhoBid || passer.Shown.FirstSuit == strain)) ||
                (c.partnerMeaning == 164 && strain < 4 && passer.LongestSuit() == strain);
            EXPECT_TRUE(meant) << "board " << board
                               << ": the deciding pass after partner's conventional meaning "
                               << c.partnerMeaning << " had every bid undefined";
        }
        if (!c.again || !c.allUndefined) continue;
        // The one pass the later calls leave on purpose with every bid
        // undefined: three or more cards in the suit partner found up the
        // line is the fit, so the passer sits in it.
        const bool supportPass =
            c.partnerMeaning == 101 && strain < 4 && t.Hand(seat).Suits[strain].Length >= 3;
        EXPECT_TRUE(supportPass) << "board " << board
                                 << ": the deciding pass after partner's meaning "
                                 << c.partnerMeaning << " had every bid undefined";
        supportPasses += supportPass ? 1 : 0;
    }
    EXPECT_GT(againCalls, 1000);
    for (int board = 2000; board >= 1; board -= 37)
        EXPECT_EQ(t.Bid(board).calls, first[board]) << "board " << board << " again";
    (void)supportPasses;
}

INSTANTIATE_TEST_SUITE_P(
    Cards, LaterCalls,
    ::testing::Values(Pairing{"Std American", "Std American", "StdAmerican"},
                      Pairing{"Two Over one", "Two Over one", "TwoOverone"},
                      Pairing{"Precision", "Precision", "Precision"},
                      Pairing{"Std American", "Two Over one", "StdAmericanVTwoOverone"},
                      Pairing{"Two Over one", "Precision", "TwoOveroneVPrecision"},
                      Pairing{"Precision", "Std American", "PrecisionVStdAmerican"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
