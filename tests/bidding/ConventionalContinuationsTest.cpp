// The continuations after partner's conventional call: the case table on
// partner's meaning and its fixed rows.
#include "CompetitiveFixture.h"

#include "deal/LogicError.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace bidtest;

const std::string Opener = "AQ4.KJ3.KQ52.J43";
const std::string Responder = "KJ65.Q942.A3.T82";

// North opened 1NT and South is to call after East's pass; North's last call
// is then given the meaning under test.
void AfterPartnerShowed(CompetitiveTable& t, int meaning) {
    t.Position({Opener, "", Responder, ""}, North, {"1N", "P"});
    t.Shows(North, meaning);
    t.gs.Hands[South].Shown.AgreedStrain = Hearts;
}

// The raters whose rules decided any of South's candidates.
std::set<std::string> RatersReached(CompetitiveTable& t) {
    t.b.Tracing = true;
    t.b.Trace.clear();
    t.b.ChooseBid();
    std::set<std::string> raters;
    for (const RuleTrace& r : t.b.Trace)
        if (r.routedTo == "Bid_Special") raters.insert(r.rater);
    return raters;
}

TEST(BidSpecial, EachPartnerMeaningReachesItsHandler) {
    const std::vector<std::pair<int, std::string>> rows{
        {1, "RespondToNamyats"},              {141, "RespondToWeakTwo"},
        {142, "RespondToIntermediateTwo"},    {143, "OpenerAfterWeakTwoResponse"},
        {144, "AnswerOgust"},                 {145, "AfterOgustAnswer"},
        {146, "RespondToFlannery"},           {147, "AfterFlanneryResponse"},
        {148, "RespondToRomanTwoDiamonds"},   {149, "AfterRomanRelay"},
        {153, "AfterIntermediateTwoResponse"}, {156, "SecondNegative"},
        {157, "ResponderAfterTwoClubsSequence"}, {160, "RespondToPreempt"},
        {16, "CompleteTransfer"},             {19, "Bid_Special"},
        {150, "Bid_Special"},
        {161, "Bid_Special"},                 {151, "SlamTry"},
        {152, "SlamTry"},                     {154, "RebidAfterTwoClubs"},
        {155, "RebidAfterTwoClubs"},          {162, "AnswerStrongTwoClubs"},
        {165, "ResponderAfterTwoClubsRebid"}, {166, "AnswerGrandSlamForce"},
    };
    for (const auto& [meaning, handler] : rows) {
        SCOPED_TRACE(meaning);
        CompetitiveTable t;
        AfterPartnerShowed(t, meaning);
        ASSERT_EQ(t.b.PartnerMeaning, meaning);
        const auto raters = RatersReached(t);
        EXPECT_TRUE(raters.count(handler)) << handler;
    }
}

TEST(BidSpecial, APartnerMeaningWithoutARowStopsWithTheLogicError) {
    for (int meaning : {163, 2, 10, 23, 140, 167}) {
        SCOPED_TRACE(meaning);
        CompetitiveTable t;
        AfterPartnerShowed(t, 42);
        t.b.PartnerMeaning = meaning;
        try {
            t.RateWith(Bid("2C"), &Bidder::Bid_Special);
            FAIL() << "no logic error";
        } catch (const LogicError& e) {
            EXPECT_EQ(e.Routine(), "Bid_Special");
        }
    }
}

TEST(BidSpecial, TheFixedRowsExplainOnlyTheirOwnCall) {
    struct Case {
        int meaning;
        const char* call;
        int expectedMeaning, score;
    } cases[] = {
        // After the relay to 3C only the completion is explained.
        {19, "3C", 20, 100},
        {19, "3D", 28, 0},
        {19, "3N", 28, 0},
        // After meaning 161 only a notrump without a jump, to play.
        {161, "2N", 89, 0},
        {161, "3N", 28, 0},
        {161, "2H", 28, 0},
        // After meaning 150 nothing is explained.
        {150, "2N", 28, 0},
        {150, "3C", 28, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.meaning) + " " + c.call);
        CompetitiveTable t;
        AfterPartnerShowed(t, c.meaning);
        const Rated r = t.RateWith(Bid(c.call), &Bidder::Bid_Special);
        EXPECT_EQ(r.meaning, c.expectedMeaning);
        EXPECT_EQ(r.score, c.score);
    }
}

} // namespace
