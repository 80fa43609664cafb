// Completing partner's transfer: only the call one step above partner's.
#include "RaterFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

TEST(CompleteTransfer, OnlyTheCallOneStepAbovePartnersCompletes) {
    // 1NT - 2H (transfer) by partner: 2S completes, nothing else does.
    BidTable t;
    t.Deal({"AQ2.KJ3.K984.A32", "", "K5.Q87654.76.QJ5", ""}, North);
    for (int call : {7, 2, 10, 2})
        ASSERT_TRUE(t.Make(call));
    ASSERT_EQ(t.b.PartnerLastCall, 10);
    struct Case {
        int call;
        int meaning;
        int score;
    };
    for (const Case& c : {Case{11, 14, 50}, Case{12, 28, 0}, Case{16, 28, 0}, Case{21, 28, 0}}) {
        const Rated r = RateBy(t, c.call, &Bidder::CompleteTransfer);
        EXPECT_EQ(r.meaning, c.meaning) << "call " << c.call;
        EXPECT_EQ(r.score, c.score) << "call " << c.call;
    }
}

} // namespace
