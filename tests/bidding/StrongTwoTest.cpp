// The step answers to a strong two clubs that counts aces or controls.
#include "BidFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace bidtest;

// South's answer to North's 2C.
int StepAnswer(const std::string& style, const std::string& south) {
    BidTable t;
    t.Set("2C2D", style);
    t.Deal({"AKQ2.KQJ3.KQJ.K2", "", south, ""}, North);
    EXPECT_TRUE(t.Make(8));
    EXPECT_TRUE(t.Make(2));
    EXPECT_EQ(t.b.PartnerMeaning, 163);
    t.b.ChooseBid();
    return t.Chosen();
}

TEST(StrongTwoClubs, StepAnswersCountAcesOrControls) {
    struct Case {
        std::string style, south;
        int answer;
    };
    const std::vector<Case> cases{
        // Aces: 2D none, 2H one, 2S two.
        {"# OF A", "J543.T54.T543.43", 9},
        {"# OF A", "J543.T54.A543.43", 10},
        {"# OF A", "J543.A54.A543.43", 11},
        // Controls (ace 2, king 1): 2D none or one, 2H two, 2S three.
        {"# OF C", "J543.T54.T543.43", 9},
        {"# OF C", "J543.T54.A543.43", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style + " " + c.south);
        EXPECT_EQ(StepAnswer(c.style, c.south), c.answer);
    }
}

} // namespace
