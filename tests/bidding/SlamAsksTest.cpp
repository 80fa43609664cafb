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

// North opens 1S, the calls after it are made, and North's answers to
// partner's ask are the calls that score as the matching answer.
void CheckAnswers(const std::vector<AnswerCase>& cases) {
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        BidTable t;
        for (const auto& [code, value] : c.card)
            t.Set(code, value);
        t.Deal({c.north, "", "", ""}, North);
        ASSERT_TRUE(t.Make(6));
        for (int call : c.after)
            ASSERT_TRUE(t.Make(call));
        ASSERT_EQ(t.SeatToCall(), North);
        ASSERT_EQ(t.b.PartnerMeaning, 5);
        EXPECT_EQ(MatchingAnswers(t), c.answers);
    }
}

const int P = 2, X = 1, S5C = 23, S5D = 24, S5H = 25, S5S = 26, S5N = 27;
const int S6C = 28, S6D = 29, S6H = 30;
const std::vector<std::pair<std::string, std::string>> rkc1{{"RKC1", "X"}};
const std::vector<std::pair<std::string, std::string>> rkc{{"RKC", "X"}};

TEST(SlamAsks, AnswersToAnAceAskAfterOneSpade) {
    const std::vector<AnswerCase> cases{
        // Every count has one step: four aces answer on the first step
        // only, never by a jump to seven notrump (board 391).
        {"plain Blackwood: no ace", {}, "KQJ65.KQ2.KQ4.K2", {P, 22, P}, {S5C}},
        {"plain Blackwood: three aces", {}, "AK765.A32.A54.32", {P, 22, P}, {S5S}},
        {"plain Blackwood: four aces", {}, "AK765.A32.A54.A2", {P, 22, P}, {S5C}},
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
    CheckAnswers(cases);
}

TEST(SlamAsks, AnswersToAKingAskAfterTheAceAnswer) {
    // South's 5NT after North's answer to 4NT asks for kings; the steps count
    // from 5NT. Under key cards the trump king was counted with the aces and
    // the third step shows two kings (the fourth tells nothing more).
    const std::vector<AnswerCase> cases{
        {"plain: one king", {}, "AKJ65.A32.Q54.Q2", {P, 22, P, S5H, P, S5N, P}, {S6D}},
        {"plain: four kings take the first step only",
         {},
         "AK765.K32.K54.K2",
         {P, 22, P, S5D, P, S5N, P},
         {S6C}},
        {"0314: two kings besides the trump king take the third step only",
         rkc,
         "AKQ65.K32.AK4.32",
         {P, 22, P, S5C, P, S5N, P},
         {S6H}},
        {"0314: one king besides the trump king",
         rkc,
         "AKQ65.K32.AQ4.32",
         {P, 22, P, S5C, P, S5N, P},
         {S6D}},
    };
    CheckAnswers(cases);
}

// The asker's call after the answer, North-South bidding by the standard
// card (plain Blackwood): North opens 1H, South asks at once.
struct AskerCase {
    std::string name;
    std::string south;
    int answer;
    int expected;
};

TEST(SlamAsks, TheAskerAfterTheAnswerByTheAcesMissing) {
    // North's 5H shows two aces. With one ace missing, on 31 points or less
    // between the hands the five-level contract is the sign-off and six
    // scores below it (board 419, Precision: 6H one down on 27 HCP); with 32
    // or more six is bid. Below five of the agreed suit the sign-off is the
    // cheapest bid in it. With no ace missing six is bid on low values too.
    const std::vector<AskerCase> cases{
        {"one missing, 28 points: pass the answer in the agreed suit", "K85.KQ65.A54.KJ2", S5H, P},
        {"one missing, 33 points: six", "KQJ.KQ65.AQ4.KJ2", S5H, S6H},
        {"one missing, 29 points, the answer below the agreed suit: five of it", "A85.KQ65.A54.KJ2",
         S5D, S5H},
        {"none missing, 29 points: six", "K85.KQ65.A54.AJ2", S5H, S6H},
    };
    for (const AskerCase& c : cases) {
        SCOPED_TRACE(c.name);
        BidTable t;
        const std::string north = c.answer == S5H ? "A72.AJ743.K2.Q93" : "Q72.AJ743.K2.Q93";
        t.Deal({north, "", c.south, ""}, North);
        for (int call : std::vector<int>{MakeBid(1, 2), P, MakeBid(4, 4), P, c.answer, P})
            ASSERT_TRUE(t.Make(call));
        ASSERT_EQ(t.SeatToCall(), South);
        ASSERT_EQ(t.b.PartnerMeaning, 10);
        t.b.ChooseBid();
        EXPECT_EQ(t.Chosen(), c.expected);
    }
}

} // namespace
