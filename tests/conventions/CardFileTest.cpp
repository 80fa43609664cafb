// Reading and writing convention card lines: the fixed columns, the font
// table, pick lists, the bookkeeping lines and the defence-to-1NT texts.
#include "CardFixtures.h"
#include "conventions/ConventionCard.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace tw::conventions {
namespace {

using test::CardHead;
using test::CardLineText;
using test::ScriptedPrompts;

TEST(CardLine, FixedColumnsReadBack) {
    TCCR item = TCCR::Create("R 120 515 200  14C1230u2XStayStayman");
    EXPECT_EQ(item.Top, 120);
    EXPECT_EQ(item.Left, 515);
    EXPECT_EQ(item.Width, 200);
    EXPECT_EQ(item.Height, 14);
    EXPECT_EQ(item.Kind, 'C');
    EXPECT_EQ(item.FontSize, 12);
    EXPECT_EQ(item.Style, '3');
    EXPECT_EQ(item.FontSlot, 0);
    EXPECT_EQ(item.Colour, 'u');
    EXPECT_EQ(item.Decoration, '2');
    EXPECT_EQ(item.Mark, 'X');
    EXPECT_EQ(item.Code, "Stay");
    EXPECT_EQ(ColorOfLetter(item.Colour), CardColour::Blue);
}

TEST(CardLine, BadFieldsReadAsZeroAndBlack) {
    // Non-numeric positions and sizes, a slot that is not a digit, an unknown
    // colour letter; a line that ends before its text.
    TCCR item = TCCR::Create("Lab12  7x  10  1xT9x0q0O....");
    EXPECT_EQ(item.Top, 0);
    EXPECT_EQ(item.Left, 0);
    EXPECT_EQ(item.Width, 10);
    EXPECT_EQ(item.Height, 0);
    EXPECT_EQ(item.FontSize, 0);
    EXPECT_EQ(item.FontSlot, 0);
    EXPECT_EQ(ColorOfLetter(item.Colour), CardColour::Black);
}

TEST(CardLine, ColourLettersRoundTrip) {
    const std::string letters = "AFLMNOPRSTWYeuy";
    for (char letter : letters)
        EXPECT_EQ(LetterOfColor(ColorOfLetter(letter)), letter) << letter;
    EXPECT_EQ(LetterOfColor(CardColour::Black), 'a');
    EXPECT_EQ(ColorOfLetter('a'), CardColour::Black);
}

TEST(CardLine, StyleAndDecorationRoundTrip) {
    for (char style : std::string("0123"))
        for (char decoration : std::string("0123")) {
            CardFontStyle flags = FontStyleOf(style, decoration);
            EXPECT_EQ(StyleChar(flags), style);
            EXPECT_EQ(DecorationChar(flags), decoration);
        }
    EXPECT_EQ(FontStyleOf('3', '2'), (CardFontStyle{true, true, false, true}));
}

class CardTest : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    TTheCC card{prompts};
    void Load(const std::string& text) { card.LoadText(text, "Test.CC"); }
};

TEST_F(CardTest, ShortLineHasEmptyText) {
    Load(CardHead() + "L  40  10  30  12L 90000O....Hi\r\nL  50  10  30  12L 9000");
    EXPECT_EQ(card.Items[2].Text, "Hi");
    EXPECT_EQ(card.Items[3].Text, "");
}

TEST_F(CardTest, WritesFixedColumns) {
    struct Case {
        int top, left;
        char kind;
        std::string code, expected;
    } cases[] = {
        {12345, 10, 'T', "", "L1234  10  80  14T 901a0O...."},
        {30, 479, 'C', "Stay", "L  30 479  80  14C 901a0OStay"},
        {30, 480, 'C', "RKC", "R  30 480  80  14C 901a0ORKC_"},
        {30, 480, 'P', "", "R  30 480  80  14P 901a0O____"},
        {30, 10, 'L', "Stay", "L  30  10  80  14L 901a0O...."},
    };
    for (const Case& c : cases) {
        card.Items = {{"x", TCCR::Create(CardLineText(0, c.left, c.kind, 'O', c.code, "x"))}};
        card.Items[0].Item.Top = c.top;
        EXPECT_EQ(card.GetLine(0), c.expected + "x") << c.code;
        if (KindHasCode(c.kind)) {
            EXPECT_EQ(card.Items[0].Item.Code.size(), 4u);
        }
    }
    // The cut top reads back as its first four digits.
    EXPECT_EQ(TCCR::Create("L1234  10  80  14T 901a0O....").Top, 1234);
    // Reading ignores the half letter.
    EXPECT_EQ(TCCR::Create("R  30 479  80  14C 901a0OStay").Left, 479);
}

TEST_F(CardTest, SavedCardReadsBackSortedWithPaddedCodes) {
    Load(CardHead() + CardLineText(300, 600, 'C', 'X', "RKC", "RKC 1430") + "\r\n" +
         CardLineText(300, 20, 'c', 'O', "Stay", "lower kind") + "\r\n" +
         CardLineText(20, 700, 'P', 'O', "GENS", "2Standard|Goren") + "\r\n" +
         CardLineText(300, 20, 'C', 'X', "Stay", "Stayman"));
    const std::string text = card.CardText();
    TTheCC again(prompts);
    again.LoadText(text, "Test.CC");
    std::vector<std::string> order;
    for (const CardLine& line : again.Items)
        order.push_back(line.Text);
    EXPECT_EQ(order, (std::vector<std::string>{"", "Test card", "lower kind", "Stayman",
                                               "2Standard|Goren", "RKC 1430"}));
    EXPECT_EQ(again.Items[5].Item.Code, "RKC_");
    EXPECT_EQ(again.CardText(), text);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(CardTest, FontLinesFillTheFontTable) {
    Load(CardHead() +
         "L   0  12   0   0F 11011O....Arial\r\nL   0  12   0   0F 01011O....Wrong\r\n" +
         CardLineText(30, 10, 'L', 'O', "", "label"));
    EXPECT_EQ(card.FontNames[1], "Arial");
    EXPECT_EQ(card.FontNameOf(0), "Cardloom");
    EXPECT_EQ(card.FontNameOf(1), "Arial");
    EXPECT_EQ(card.FontNameOf(2), "Cardloom"); // empty slot
}

TEST_F(CardTest, NewFontsTakeFreeSlotsUntilTheTableIsFull) {
    Load(CardHead());
    EXPECT_EQ(card.NameFrom("Cardloom"), 0);
    EXPECT_EQ(card.NameFrom("Arial"), 1);
    EXPECT_EQ(card.NameFrom("Arial"), 1);
    EXPECT_TRUE(card.Modified);
    const CardLine& font = card.Items.back();
    EXPECT_EQ(card.GetLine(card.Items.size() - 1), "L   0  12   0   0F 11011O....Arial");
    EXPECT_EQ(font.Item.FontSize, 1);
    for (int slot = 2; slot <= 9; ++slot)
        EXPECT_EQ(card.NameFrom("Font" + std::to_string(slot)), slot);
    // Every slot is taken: the font lines no item uses go (the name line uses
    // slot 1), the slot names stay, and the card font is used.
    prompts.ExpectMessage("Only 9 different Font Names are permintted in a CC");
    EXPECT_EQ(card.NameFrom("Courier"), 0);
    EXPECT_TRUE(prompts.Done());
    ASSERT_EQ(card.Items.size(), 3u);
    EXPECT_EQ(card.Items[2].Text, "Arial");
    EXPECT_EQ(card.FontNames[9], "Font9");
}

TEST_F(CardTest, StripKeepsFontLinesInUse) {
    Load(CardHead() +
         "L   0  12   0   0F 31011O....Arial\r\nL   0  12   0   0F 21011O....Courier\r\n" +
         "L  30  10  80  14L 902a0O....uses slot 2");
    card.StripExcessFonts();
    ASSERT_EQ(card.Items.size(), 4u);
    EXPECT_EQ(card.Items[2].Text, "Courier");
}

TEST_F(CardTest, ANewCardDoesNotKeepTheLastCardsFonts) {
    Load(CardHead() + "L   0  12   0   0F 31011O....Arial");
    Load(CardHead());
    EXPECT_EQ(card.FontNames[3], "");
    // So a new font name takes a slot that has a font line in this card.
    EXPECT_EQ(card.NameFrom("Times"), 1);
}

TEST(PickList, ChosenOptionAndOptions) {
    struct Case {
        std::string text, chosen;
    } cases[] = {
        {"1combo|box", "combo"}, {"2combo|box", "box"}, {"0combo|box", ""}, {"3combo|box", ""},
        {"2|box", ""},           {"x^|box", "^"},       {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChosenOption(c.text), c.chosen) << c.text;
    EXPECT_EQ(PickListOptions("1a|b||c"), (std::vector<std::string>{"a", "b"}));
}

// A pick list longer than one digit can choose offers its first nine options,
// and loading the card says so.
TEST_F(CardTest, LongPickListIsReportedAndCutToNine) {
    const std::string ten = "9o1|o2|o3|o4|o5|o6|o7|o8|o9|o10";
    prompts.ExpectMessage("more than 9 options");
    Load(CardHead() + CardLineText(30, 10, 'P', 'O', "LONG", ten));
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(PickListOptions(ten).size(), 9u);
    EXPECT_EQ(ChosenOption(ten), "o9");
    EXPECT_FALSE(PickListTooLong("9o1|o2|o3|o4|o5|o6|o7|o8|o9"));
}

// A font line for slot 12 names no slot of the table: it is reported and left
// out of the font table, and a slot outside the table reads as the card font.
TEST_F(CardTest, FontSlotOutsideTheTableIsIgnored) {
    prompts.ExpectMessage("slot 12");
    Load(CardHead() + "L   0  12   0   0F121011O....Arial");
    EXPECT_TRUE(prompts.Done());
    for (const std::string& name : card.FontNames)
        EXPECT_NE(name, "Arial");
    EXPECT_EQ(card.FontNameOf(12), "Cardloom");
    EXPECT_EQ(card.FontNameOf(-1), "Cardloom");
}

// The options line is found by its kind, wherever the sort puts it.
TEST_F(CardTest, OptionsLineFoundByKind) {
    Load(CardLineText(0, 0, 'A', 'O', "NAME", "First by position") + "\r\n" +
         "L   0   0   0   0O 200a0O....");
    ASSERT_EQ(card.Items[0].Item.Kind, 'A');
    EXPECT_EQ(card.CheckMarkStyle, 2);
    card.SetCheckMarkStyle(1);
    EXPECT_EQ(card.Items[1].Item.FontSize, 1);
    EXPECT_EQ(card.Items[0].Item.FontSize, 9);
    EXPECT_EQ(card.OptionsLineIndex(), 1u);
    EXPECT_EQ(card.NameLineIndex(), 0u);
}

TEST(CardPage, ClampKeepsItemsOnThePage) {
    struct Case {
        int top, left, width, height;
        int eTop, eLeft, eWidth, eHeight;
    } cases[] = {
        {-3, -1, 40, 13, 0, 0, 40, 13},
        {1015, 1000, 40, 13, 1007, 980, 40, 13},
        {10, 10, 2000, 13, 10, 0, 1020, 13},
        {500, 500, 40, 13, 500, 500, 40, 13},
    };
    for (const Case& c : cases) {
        TCCR item;
        item.Top = c.top, item.Left = c.left, item.Width = c.width, item.Height = c.height;
        TTheCC::ClampToPage(item);
        EXPECT_EQ((std::vector<int>{item.Top, item.Left, item.Width, item.Height}),
                  (std::vector<int>{c.eTop, c.eLeft, c.eWidth, c.eHeight}));
    }
}

// A card without an options line or a name line is loaded as it is, without
// a word: without the options line it keeps the check-mark style in use.
TEST_F(CardTest, CardWithoutBookkeepingLinesLoadsKeepingTheStyle) {
    struct Case {
        std::string text;
        std::size_t items;
        int style;
    } cases[] = {
        {CardLineText(4, 10, 'A', 'O', "NAME", "no options") + "\r\n" +
             CardLineText(30, 10, 'C', 'X', "Stay", "Stayman"),
         2, 2},
        {"L   0   0   0   0O 100a0O....\r\n" + CardLineText(30, 10, 'C', 'X', "Stay", "Stayman"), 2,
         1},
        {"", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Load(CardHead("Before"));
        card.CheckMarkStyle = 2;
        card.Modified = true;
        Load(c.text);
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(card.Items.size(), c.items);
        EXPECT_EQ(card.CheckMarkStyle, c.style);
        EXPECT_FALSE(card.Modified);
        if (c.items > 0) {
            EXPECT_EQ(card.Items.back().Text, "Stayman");
        }
    }
}

TEST(CardName, FitsTheOptionsRecord) {
    EXPECT_TRUE(CardNameAllowed("Std American"));
    EXPECT_TRUE(CardNameAllowed(std::string(30, 'a')));
    EXPECT_FALSE(CardNameAllowed(std::string(31, 'a')));
    EXPECT_FALSE(CardNameAllowed(""));
    EXPECT_FALSE(CardNameAllowed("../Std American"));
}

TEST_F(CardTest, DefenceTextsFollowTheChosenDefence) {
    std::string text =
        CardHead() + CardLineText(100, 10, 'P', 'O', "ONTW", "3Natural|Astro|Brozel");
    for (std::string code : {"OWNX", "OWNC", "OWND", "OWNH", "OWNS", "OSNX"})
        text += "\r\n" + CardLineText(200, 10, 'N', 'O', code, "old");
    Load(text);
    EXPECT_EQ(card.ShowNTSys("ONTW", 2).size(), 5u);
    EXPECT_TRUE(card.Modified);
    EXPECT_EQ(card.Items[3].Text, "1 long suit");
    EXPECT_EQ(card.Items[4].Text, "\xC0 + \xC2");
    EXPECT_EQ(card.Items[7].Text, "\xC3 + minor");
    EXPECT_EQ(card.Items[8].Text, "old"); // the strong-notrump lines are not touched

    // A card without the five strong-notrump lines changes only its pick list.
    Load(CardHead() + CardLineText(100, 10, 'P', 'O', "ONTS", "1Natural"));
    EXPECT_TRUE(card.ShowNTSys("ONTS", 0).empty());
    EXPECT_TRUE(card.ShowNTSys("ONTS", 7).empty());
    card.Modified = false;
    EXPECT_TRUE(card.ShowNTSys("GENS", 1).empty());
    EXPECT_FALSE(card.Modified);
}

TEST(DefenceTexts, EveryTextFitsItsLine) {
    for (const auto& row : NoTrumpDefenceTexts)
        for (const char* text : row)
            EXPECT_LE(std::string(text).size(), 26u) << text;
    EXPECT_STREQ(NoTrumpDefenceTexts[5][4], "Weak \xC3");
}

} // namespace
} // namespace tw::conventions
