// Building a side's convention values from its card: every value form, the
// circle groups, duplicate and malformed codes, and the second 1NT range.
#include "conventions/SideValues.h"
#include "CardFixtures.h"
#include "deal/DealState.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cctype>

namespace tw::conventions {
namespace {

using test::CardHead;
using test::CardLineText;
using test::ScriptedPrompts;

class SideValuesTest : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    TTheCC card{prompts};

    // The values of a card made of the head lines and `lines`.
    std::vector<std::string> Values(const std::vector<std::string>& lines,
                                    const std::string& name = "Test card") {
        std::string text = CardHead(name);
        for (const std::string& line : lines)
            text += line + "\r\n";
        card.LoadText(text, "Test.CC");
        return BuildConventionValues(card, "Test");
    }
    static std::string ValueOf(const std::vector<std::string>& values, const std::string& code) {
        for (const std::string& line : values)
            if (line.rfind(code + "=", 0) == 0) return line.substr(code.size() + 1);
        return "<none>";
    }
};

TEST_F(SideValuesTest, ValueFormsByKind) {
    struct Case {
        std::string line, code, value;
    } cases[] = {
        {CardLineText(30, 10, 'C', 'X', "Stay", "Stayman"), "STAY", "X"},
        {CardLineText(30, 10, 'C', 'O', "JACH", "Jacoby"), "JACH", "O"},
        {CardLineText(30, 10, 'C', ' ', "JACS", "blank mark"), "JACS", "."},
        {CardLineText(30, 10, 'Y', 'X', "Hide", ""), "HIDE", "X"},
        {CardLineText(30, 10, 'P', 'O', "SYON", "2All doubles|Penalty"), "SYON", "PENALT"},
        {CardLineText(30, 10, 'P', 'O', "GENS", "2Standard|Goren"), "GENS", "GOREN"},
        {CardLineText(30, 10, 'P', 'O', "ONTS", "xNatural|Astro"), "ONTS", "NATURA"},
        {CardLineText(30, 10, 'P', 'O', "2C2D", "22D neg|2N is strong"), "2C2D", "2N IS "},
        {CardLineText(30, 10, 'P', 'O', "WHEN", "3Non-vul|Vul|^"), "WHEN", "^"},
        {CardLineText(30, 10, 'P', 'O', "ONTW", "3Natural||Astro"), "ONTW", "."},
        {CardLineText(30, 10, 'P', 'O', "(Q", "0Western|Limit"), "(Q", "."},
        {CardLineText(30, 10, 'N', 'O', "1NAL", "15"), "1NAL", "15"},
        {CardLineText(30, 10, 'N', 'O', "(DRC", "Limit"), "(DRC", "Limit"},
        {CardLineText(30, 10, 'N', 'O', "1NBH", " 14"), "1NBH", "14"},
        {CardLineText(30, 10, 'N', 'O', "1NBL", "!x"), "1NBL", "."},
        {CardLineText(30, 10, 'N', 'O', "3NH", "#1"), "3NH", "#1"},
        {CardLineText(30, 10, 'L', 'X', "LABL", "a label gives nothing"), "LABL", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueOf(Values({c.line}), c.code), c.value) << c.line;
}

TEST_F(SideValuesTest, NameLineDoublesItsFirstAmpersand) {
    EXPECT_EQ(ValueOf(Values({}, "Bill & Ben & Co"), "NAME"), "Bill && Ben & Co");
}

TEST_F(SideValuesTest, CodesAreCutAndUpperCased) {
    auto values = Values({CardLineText(30, 10, 'C', 'X', "rkc", "RKC"),
                          CardLineText(40, 10, 'C', 'X', "", "no code")});
    EXPECT_EQ(ValueOf(values, "RKC"), "X");
    EXPECT_EQ(card.Items[2].Item.Code, "rkc");
    EXPECT_EQ(card.Items[3].Item.Code, "____");
    EXPECT_EQ(values.size(), 2u); // the name line and RKC; the item without code gives nothing
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(SideValuesTest, DuplicateCodeIsReportedAndTheLaterWins) {
    prompts.ExpectMessage("Duplicate CC code in Test is: STAYat 40010");
    auto values = Values({CardLineText(30, 10, 'C', 'X', "Stay", "Stayman"),
                          CardLineText(40, 10, 'C', 'O', "STAY", "Stayman again")});
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(ValueOf(values, "STAY"), "O");
}

// A code with "=" or a blank cannot stand in a code=value line: the item gives
// no value and is reported.
TEST_F(SideValuesTest, CodeOutsideTheVocabularyIsRefused) {
    prompts.ExpectMessage("Invalid CC code in Test is: A=B").ExpectMessage("is: A B");
    auto values = Values({CardLineText(30, 10, 'C', 'X', "A=B", "equals"),
                          CardLineText(40, 10, 'C', 'X', "A B", "blank")});
    EXPECT_TRUE(prompts.Done());
    for (const std::string& line : values)
        EXPECT_EQ(line.rfind("A", 0), std::string::npos) << line;
    EXPECT_TRUE(CodeCharactersValid("\\XM+"));
    EXPECT_TRUE(CodeCharactersValid("D.I."));
    EXPECT_TRUE(CodeCharactersValid("(DRC"));
    EXPECT_TRUE(CodeCharactersValid("2/1G"));
    EXPECT_TRUE(CodeCharactersValid("2ND-"));
}

TEST_F(SideValuesTest, CircleGroupsGiveMarkValues) {
    std::vector<std::string> lines;
    // Group 1: five circles, the fourth ticked.
    for (int i = 0; i < 5; ++i)
        lines.push_back(CardLineText(100, 10 + 20 * i, 'B', i == 3 ? 'X' : 'O', "", "1x"));
    // Group 2: eleven circles, the first ticked: ten marks kept.
    for (int i = 0; i < 11; ++i)
        lines.push_back(CardLineText(120, 10 + 20 * i, 'U', i == 0 ? 'X' : 'O', "", "2x"));
    // Group 3: no circle ticked, the second bold: it becomes the default.
    lines.push_back(CardLineText(140, 10, 'B', 'O', "", "3x"));
    lines.push_back(CardLineText(140, 30, 'B', 'O', "", "3x", '1'));
    lines.push_back(CardLineText(140, 50, 'B', 'O', "", "3x"));
    // Group 4 ticked and bold: stays ticked.
    lines.push_back(CardLineText(160, 10, 'B', 'X', "", "4x", '1'));
    // Group a in two runs, split by group b: the later run wins.
    lines.push_back(CardLineText(180, 10, 'B', 'X', "", "ax"));
    lines.push_back(CardLineText(180, 30, 'B', 'O', "", "bx"));
    lines.push_back(CardLineText(180, 50, 'B', 'O', "", "ax"));
    lines.push_back(CardLineText(180, 70, 'B', 'X', "", "ax"));
    auto values = Values(lines);
    EXPECT_EQ(ValueOf(values, "CLX1"), "OOOXO");
    EXPECT_EQ(ValueOf(values, "CLX2"), "XOOOOOOOOO");
    EXPECT_EQ(ValueOf(values, "CLX3"), "OBO");
    EXPECT_EQ(ValueOf(values, "CLX4"), "X");
    EXPECT_EQ(ValueOf(values, "CLXa"), "OX");
    EXPECT_EQ(ValueOf(values, "CLXb"), "O");
    // The default circle is marked in the card, so a save writes it.
    EXPECT_EQ(card.Items[2 + 5 + 11 + 1].Item.Mark, 'B');
}

TEST(SecondNotrumpRange, WhenValues) {
    struct Case {
        std::string when;
        int nbLow, calls;
        bool vul, expected;
    } cases[] = {
        {"NON-VU", 12, 0, false, true},  {"NON-VU", 12, 0, true, false},
        {"VUL", 12, 3, true, true},      {"VUL", 12, 3, false, false},
        {"1ST OR", 12, 1, true, true},   {"1ST OR", 12, 2, true, false},
        {"3RD OR", 12, 2, false, true},  {"3RD OR", 12, 1, false, false},
        {"IF VUL", 12, 0, true, true},   {"IF VUL", 12, 2, true, false},
        {"IF VUL", 12, 0, false, false}, {"IF NV ", 12, 1, false, true},
        {"IF NV ", 12, 1, true, false},  {"V, 3RD", 12, 2, true, true},
        {"V, 3RD", 12, 1, true, false},  {"NV, 3R", 12, 3, false, true},
        {"NV, 3R", 12, 3, true, false},  {"NON-VU", 0, 0, false, false},
        {"", 12, 0, false, false},       {".", 12, 0, true, false},
        {"IF NV", 12, 1, false, false},  {"VULNER", 12, 0, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecondNotrumpRangeApplies(c.when, c.nbLow, c.calls, c.vul), c.expected)
            << c.when << " " << c.nbLow << " " << c.calls << " " << c.vul;
}

// The number items reach the bidder's point arithmetic: each is held to its
// field's range as the side's values are built, so no card can make it
// overflow.
TEST_F(SideValuesTest, NumberItemsAreHeldToTheirRange) {
    struct Case {
        std::string code, text, value;
    } cases[] = {
        {"2NH", "2147483647", "40"},
        {"SOCL", "-2147483648", "0"},
        {"1NAL", "15", "15"},
        {"2SHH", "41", "40"},
        {"O2NL", "-1", "0"},
        {"CLu", "7", "3"},
        {"CLv", "0", "1"},
        {"2NH", "+up", "+up"},
        {"C2NL", "12-14", "12-14"},
        {"M3NH", "99999999999999", "99999999999999"}, // no number: read as 0
        {"JACH", "2147483647", "2147483647"},         // no number item
    };
    for (const Case& c : cases) {
        std::string code = c.code;
        for (char& ch : code)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(ValueOf(Values({CardLineText(30, 10, 'N', 'O', c.code, c.text)}), code), c.value)
            << c.code << " " << c.text;
    }
}

// A number typed with blanks around it is that number; a word keeps its
// blanks, and one that begins with a blank still gives ".".
TEST_F(SideValuesTest, NumbersAreReadWithoutTheirBlanks) {
    struct Case {
        std::string code, text, value;
        int number; // as the engines read it
    } cases[] = {
        {"1NBH", " 14", "14", 14}, {"1NAL", "15  ", "15", 15}, {"CLu", "  2 ", "2", 2},
        {"2NH", " 41", "40", 40},  {"SOCL", " -3", "0", 0},    {"Witt", " 1", "1", 1},
        {"2NL", " +5", "+5", 5},   {"(DRC", " Limit", ".", 0}, {"2NH", "+up ", "+up ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " '" + c.text + "'");
        std::string code = c.code;
        for (char& ch : code)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const auto values = Values({CardLineText(30, 10, 'N', 'O', c.code, c.text)});
        EXPECT_EQ(ValueOf(values, code), c.value);
        DealState state;
        state.SideConventions[NorthSouth] = ConventionList(values);
        state.ConventionSettings = NorthSouth;
        EXPECT_EQ(state.ConventionInt(c.code), c.number);
    }
}

// A card saved with a UTF-8 byte-order mark, or with CR CR LF line ends,
// reads as the same card.
TEST_F(SideValuesTest, AByteOrderMarkOrExtraCarriageReturnsChangeNothing) {
    const std::vector<std::string> lines = {CardLineText(30, 10, 'C', 'X', "Stay", "Stayman"),
                                            CardLineText(40, 10, 'N', 'O', "1NAL", "15")};
    const auto plain = Values(lines);
    std::string text = CardHead("Test card");
    for (const std::string& line : lines)
        text += line + "\r\r\n";
    card.LoadText("\xEF\xBB\xBF" + text, "Test.CC");
    EXPECT_EQ(BuildConventionValues(card, "Test"), plain);
}

} // namespace
} // namespace tw::conventions
