// Convention lists and the queries the engines ask of the card in force.
#include "deal/ConventionQueries.h"
#include "deal/DealState.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

using namespace tw;

TEST(ConventionList, MatchesCodesWithoutCaseAndKeepsTheFirstLine) {
    ConventionList list({"STAY=X", "Jaco=O", "stay=O", "NTOL=15", "noeq", "LONGER=X", "E="});
    EXPECT_EQ(list.Value("STAY"), "X");
    EXPECT_EQ(list.Value("stay"), "X"); // the first line of a code wins
    EXPECT_EQ(list.Value("JACO"), "O");
    EXPECT_EQ(list.Value("NTOLxyz"), "15"); // only four characters of a query count
    EXPECT_FALSE(list.Find("LONG"));        // a longer code never matches
    EXPECT_FALSE(list.Find("noeq"));        // a line without "=" names no code
    ASSERT_TRUE(list.Find("E"));
    EXPECT_EQ(*list.Find("E"), "");
    EXPECT_FALSE(list.Find("MISS"));
    EXPECT_EQ(list.Value("MISS"), "");
    EXPECT_EQ(list.Count(), 7u);

    list.Add("MISS", "a=b");
    EXPECT_EQ(list.Value("Miss"), "a=b"); // the value is everything after the first "="
    EXPECT_EQ(list.Lines().back(), "MISS=a=b");
    list.Assign({"STAY=O"});
    EXPECT_EQ(list.Value("STAY"), "O");
    EXPECT_FALSE(list.Find("JACO"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(list.Find("STAY"));
}

DealState WithCard(std::vector<std::string> lines) {
    DealState g;
    g.SideConventions[EastWest].Assign(std::move(lines));
    g.ConventionSettings = EastWest;
    return g;
}

TEST(ConventionQueries, IsOnIntAndRange) {
    DealState g = WithCard({"CTL2=X", "OPEN=FIVECARD", "JUMP=WEAK", "NTOL=15", "NTOH=17", "TWOL=22",
                            "TWOH=12", "ONEL=13", "BAD=1x", "DOT=.", "SPAC=12 "});
    EXPECT_TRUE(g.ConventionOn("CTL2"));
    EXPECT_TRUE(g.ConventionOn("ctl2"));
    EXPECT_FALSE(g.ConventionOn("JUMP"));
    EXPECT_TRUE(g.ConventionIs("JUMP", "WEAK"));
    EXPECT_FALSE(g.ConventionIs("JUMP", "weak")); // values keep their case
    // Both sides are cut to six characters before they are compared.
    EXPECT_TRUE(g.ConventionIs("OPEN", "FIVECA"));
    EXPECT_TRUE(g.ConventionIs("OPEN", "FIVECARDS"));
    EXPECT_FALSE(g.ConventionIs("OPEN", "FIVEC"));

    EXPECT_EQ(g.ConventionInt("NTOL"), 15);
    EXPECT_EQ(g.ConventionInt("BAD"), 0);
    EXPECT_EQ(g.ConventionInt("DOT"), 0);
    EXPECT_EQ(g.ConventionInt("SPAC"), 0);
    EXPECT_EQ(g.ConventionInt("MISS"), 0);

    struct Case {
        const char* code;
        int low, high;
    };
    const Case ranges[] = {{"NTO", 15, 17}, {"TWO", 22, 22}, {"ONE", 13, 13}, {"ZZZ", 0, 0}};
    for (const auto& c : ranges) {
        int low = -1, high = -1;
        g.ConventionRange(c.code, low, high);
        EXPECT_EQ(low, c.low) << c.code;
        EXPECT_EQ(high, c.high) << c.code;
    }
}

// A number item reads as a number its item can mean, whatever list it comes
// from, so that no arithmetic on it overflows; other codes read as they are.
TEST(ConventionQueries, NumberItemsReadWithinTheirRange) {
    struct Case {
        const char* line;
        const char* code;
        std::int32_t read;
    };
    const Case cases[] = {
        {"SOCL=2147483647", "SOCL", 40},
        {"socH=2147483647", "Soch", 40},
        {"1NAL=-2147483648", "1NAL", 0},
        {"2SHH=41", "2SHH", 40},
        {"02NL=17", "02NL", 17},
        {"CLU=7", "CLu", 3},
        {"CLV=0", "CLv", 1},
        {"CLV=", "CLv", 0}, // missing reads as 0
        {"C2NL=12-14", "C2NL", 0},
        {"2NH=+up", "2NH", 0},
        {"JACH=2147483647", "JACH", 2147483647}, // no number item
        {"SOC=2147483647", "SOC", 2147483647},   // the stem itself is no item
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithCard({c.line}).ConventionInt(c.code), c.read) << c.line;

    DealState g = WithCard({"M2NL=2147483647", "M2NH=-3"});
    std::int32_t low = -1, high = -1;
    g.ConventionRange("M2N", low, high);
    EXPECT_EQ(low, 40);
    EXPECT_EQ(high, 40);
}

TEST(ConventionQueries, ReadTheListOfTheSideInForce) {
    DealState g;
    g.SideConventions[NorthSouth].Add("STAY", "X");
    g.SideConventions[EastWest].Add("STAY", "O");
    g.ConventionSettings = NorthSouth;
    EXPECT_TRUE(g.ConventionOn("STAY"));
    g.ConventionSettings = EastWest;
    EXPECT_FALSE(g.ConventionOn("STAY"));
}

TEST(ConventionQueries, MissingCodesAreSilentOutsideDeveloperMode) {
    test::ScriptedPrompts prompts; // expects nothing
    DealState g = WithCard({"EMPT="});
    g.Prompter = &prompts;
    EXPECT_FALSE(g.ConventionOn("MISS"));
    EXPECT_TRUE(g.ConventionIs("EMPT", ""));
    EXPECT_TRUE(prompts.Log().empty());
    EXPECT_EQ(g.LastMissingCode, "");
}

TEST(ConventionQueries, DeveloperModeReportsAMissingCodeOncePerRun) {
    test::ScriptedPrompts prompts;
    prompts.ExpectMessage("Convention MISS not found!")
        .ExpectMessage("Convention EMPT not found!") // present but empty counts as missing
        .ExpectMessage("Convention MISS not found!")
        .ExpectMessage("Convention EMPT not found!")
        .ExpectMessage("Convention LONG not found!");
    DealState g = WithCard({"EMPT=", "STAY=X"});
    g.Prompter = &prompts;
    g.DeveloperMode = true;

    EXPECT_FALSE(g.ConventionOn("MISS"));
    EXPECT_FALSE(g.ConventionOn("MISS")); // the same code again: no report
    EXPECT_EQ(g.LastMissingCode, "MISS");
    EXPECT_TRUE(g.ConventionIs("EMPT", ""));
    EXPECT_FALSE(g.ConventionOn("MISS"));
    EXPECT_FALSE(g.ConventionOn("EMPT"));
    EXPECT_TRUE(g.ConventionOn("STAY"));
    EXPECT_FALSE(g.ConventionOn("LONGER")); // reported by its first four characters
    EXPECT_EQ(g.LastMissingCode, "LONG");
    EXPECT_TRUE(prompts.Done());
    ASSERT_EQ(prompts.Log().size(), 5u);
    EXPECT_EQ(prompts.Log()[0], "message: Convention MISS not found!");
}

} // namespace
