// Answers to partner's ace and key-card asks: which step the answering
// hand's aces, trump king and trump queen call for, with and without
// interference.
#include "BidFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

// The calls for the seat to call that score 200 (the matching answer).
std::vector<int> MatchingAnswers(BidTable& t) {
    std::vector<int> out;
    t.b.Tracing = true;
    t.b.ChooseBid();
    for (int call = 0; call <= 37; ++call) {
        const RuleTrace tr = t.LastTrace(call);
        if (tr.call == call && tr.score == 200 && tr.meaning == 10) out.push_back(call);
    }
    return out;
}

struct AnswerCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> card;
    std::string north;
    std::vector<int> after; // calls after North's 1S opening, up to North's answer
    std::vector<int> answers;
};

TEST(SlamAsks, AnswersToAnAceAskAfterOneSpade) {
    const int P = 2, X = 1, S5C = 23, S5D = 24, S5H = 25, S5S = 26;
    const std::vector<std::pair<std::string, std::string>> rkc1{{"RKC1", "X"}};
    const std::vector<std::pair<std::string, std::string>> rkc{{"RKC", "X"}};
    const std::vector<AnswerCase> cases{
        {"plain Blackwood: two aces", {}, "KQ765.A32.A54.32", {P, 22, P}, {S5H}},
        {"plain Blackwood: one ace", {}, "Q8765.A32.KQ4.K2", {P, 22, P}, {S5D}},
        {"1430: three key cards take the second step", rkc1, "KQ765.A32.A54.32", {P, 22, P}, {S5D}},
        {"0314: three key cards take the first step", rkc, "KQ765.A32.A54.32", {P, 22, P}, {S5C}},
        {"1430: one key card takes the first step", rkc1, "Q8765.A32.KQ4.K2", {P, 22, P}, {S5C}},
        {"0314: one key card takes the second step", rkc, "Q8765.A32.KQ4.K2", {P, 22, P}, {S5D}},
        {"two key cards without the queen", rkc1, "AK765.K32.Q54.32", {P, 22, P}, {S5H}},
        {"two key cards with the queen", rkc1, "AKQ65.32.Q54.K32", {P, 22, P}, {S5S}},
        // Over their bid after the ask: pass shows one ace, double none.
        {"DOPI over a bid: one ace passes", {{"DOPI", "X"}}, "Q8765.A32.KQ4.K2", {P, 22, S5C}, {P}},
        {"DOPI over a bid: no ace doubles", {{"DOPI", "X"}}, "QJ765.K32.KQ4.K2", {P, 22, S5C}, {X}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        BidTable t;
        for (const auto& [code, value] : c.card)
            t.Set(code, value);
        t.Deal({c.north, "", "", ""}, North);
        ASSERT_TRUE(t.Make(6));
        for (int call : c.after)
            ASSERT_TRUE(t.Make(call));
        ASSERT_EQ(t.gs.CurrentSeat, North);
        ASSERT_EQ(t.b.PartnerMeaning, 5);
        EXPECT_EQ(MatchingAnswers(t), c.answers);
    }
}

} // namespace
