// The list markup read into items, the suit-font codes and holding texts.
#include "deal/Markup.h"
#include "deal/LogicError.h"

#include <gtest/gtest.h>

using namespace tw::deal;

namespace {

// Sets one bit per rank character, so the order of the characters and any repeats are lost, and an
// empty string gives 0, the void holding.
tw::Holding Hold(std::string_view ranks) {
    tw::Holding h = 0;
    for (char c : ranks)
        h |= tw::Holding{1} << tw::RankOfChar(c);
    return h;
}

} // namespace

// Only the start of each text is parsed, and Used must stop where that item ends. In the first
// case that is 1 control byte, 3 digits of position, "WE " and the closing \x08, so 8, with "rest"
// left over.
TEST(Markup, EachItemUsesItsCharacters) {
    struct Case {
        std::string text;
        MarkupKind kind;
        int used;
        std::string itemText;
        // Stays 0 for items that carry no position; three characters that are not a number, as in
        // "5x8", give 999.
        int x;
    };
    // The literals are split after a control byte because a hex escape takes in every hex digit
    // that follows it: "\x07100" would be read as one oversized character.
    const Case cases[] = {
        {"\x07"
         "100WE \x08"
         "rest",
         MarkupKind::RightText, 8, "WE ", 100},
        {"\x07"
         "221-620\x08",
         MarkupKind::RightText, 9, "-620", 221},
        {"\x09"
         "058P",
         MarkupKind::SetX, 4, "", 58},
        {"\x09"
         "5x8",
         MarkupKind::SetX, 4, "", 999},
        {"\x01"
         "a",
         MarkupKind::UnderlineOn, 1, "", 0},
        {"\x02", MarkupKind::UnderlineOff, 1, "", 0},
        {"\x03"
         "Open",
         MarkupKind::BoldOn, 1, "", 0},
        {"\x04", MarkupKind::BoldOff, 1, "", 0},
        {"Pass", MarkupKind::Text, 1, "P", 0},
        {"~NT", MarkupKind::SuitSymbol, 3, "\xC8", 0},
        {"~NX", MarkupKind::SuitSymbol, 2, "\xC8", 0},
        {"~h", MarkupKind::SuitSymbol, 2, "\xA9", 0},
        {"~Q", MarkupKind::SuitSymbol, 2, "?", 0},
        {"\xC3"
         "x",
         MarkupKind::SuitSymbol, 1, "\xAA", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MarkupItem item = ParseMarkupItem(c.text);
        EXPECT_EQ(item.Kind, c.kind);
        EXPECT_EQ(item.Used, c.used);
        EXPECT_EQ(item.Text, c.itemText);
        EXPECT_EQ(item.X, c.x);
    }
}

TEST(Markup, LineItemGivesItsEndsAndPen) {
    // One control byte, four three-digit coordinates and a pen byte make 14. The pen width is the
    // raw value of its byte, so the \x02 here is a width and not the underline-off code.
    MarkupItem line = ParseMarkupItem(std::string("\x05"
                                                  "010020300040\x02",
                                                  14) +
                                      "after");
    EXPECT_EQ(line.Kind, MarkupKind::Line);
    EXPECT_EQ(line.Used, 14);
    EXPECT_EQ(line.X1, 10);
    EXPECT_EQ(line.Y1, 20);
    EXPECT_EQ(line.X2, 300);
    EXPECT_EQ(line.Y2, 40);
    EXPECT_EQ(line.PenWidth, 2);
}

TEST(Markup, SuitSymbolsAreRedForDiamondsAndHearts) {
    struct Case {
        const char* text;
        bool red;
        MarkupFont font;
    };
    for (const auto& c :
         {Case{"~C", false, MarkupFont::Symbol}, Case{"~d", true, MarkupFont::Symbol},
          Case{"~H", true, MarkupFont::Symbol}, Case{"~S", false, MarkupFont::Symbol},
          Case{"~N", false, MarkupFont::SuitFont}, Case{"\xC1", true, MarkupFont::Symbol}}) {
        SCOPED_TRACE(c.text);
        MarkupItem item = ParseMarkupItem(c.text);
        EXPECT_EQ(item.Red, c.red);
        EXPECT_EQ(item.Font, c.font);
    }
}

// ParseMarkupItem gives plain text one character at a time; ParseMarkupLine merges such a run into
// one item and adds up its Used, 5 for " by N".
TEST(Markup, WholeLineJoinsPlainTextBetweenItems) {
    // One heart's display form, then a bold right-aligned score.
    auto items = ParseMarkupLine("1~H by N\x03\x07"
                                 "221620\x08\x04");
    // Stops the test here on a wrong count, since the lines below index up to items[5].
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].Text, "1");
    EXPECT_EQ(items[1].Kind, MarkupKind::SuitSymbol);
    EXPECT_TRUE(items[1].Red);
    EXPECT_EQ(items[2].Text, " by N");
    EXPECT_EQ(items[2].Used, 5);
    EXPECT_EQ(items[3].Kind, MarkupKind::BoldOn);
    EXPECT_EQ(items[4].Text, "620");
    EXPECT_EQ(items[4].X, 221);
    EXPECT_EQ(items[5].Kind, MarkupKind::BoldOff);
    EXPECT_TRUE(ParseMarkupLine("").empty());
}

// With no closing \x08 the text runs to the end: 1 + 3 + 3 = 7. Used never passes the bytes given,
// nor falls to 0 for a lone "~".
TEST(Markup, ItemsThatAreCutShortUseWhatIsThere) {
    MarkupItem right = ParseMarkupItem("\x07"
                                       "100abc");
    EXPECT_EQ(right.Used, 7);
    EXPECT_EQ(right.Text, "abc");
    EXPECT_EQ(ParseMarkupItem("\x05"
                              "0100")
                  .Used,
              5);
    EXPECT_EQ(ParseMarkupItem("~").Used, 1);
}

TEST(Markup, SuitFontCodes) {
    // The cast is needed where char is signed, as code 192 would otherwise compare as -64.
    EXPECT_EQ(static_cast<unsigned char>(SuitGlyph("C")), 192);
    EXPECT_EQ(static_cast<unsigned char>(SuitGlyph("S")), 195);
    EXPECT_EQ(static_cast<unsigned char>(SuitGlyph("NT")), 200);
    EXPECT_EQ(SuitGlyph("X"), '?');
    EXPECT_EQ(SymbolSuitGlyph("D"), "\xA8");
    EXPECT_EQ(SymbolSuitGlyph("N"), "\xC8");
    EXPECT_EQ(SymbolSuitGlyph("Z"), "?");
}

TEST(Markup, HoldingTextPlainAndMarkedUp) {
    EXPECT_EQ(HoldingText(tw::Spades, Hold("AKJ52"), false), "S:AKJ52");
    EXPECT_EQ(HoldingText(tw::Spades, Hold("AKJ52"), true), "~S AKJ52");
    EXPECT_EQ(HoldingText(tw::Hearts, 0, false), "H:");
    // All thirteen clubs give only twelve ranks: the expected text ends at the 3, 15 characters
    // with the "~C " in front.
    EXPECT_EQ(HoldingText(tw::Clubs, Hold("AKQJT98765432"), true), "~C AKQJT9876543");
    // A suit number past the four suits throws, even with an empty holding.
    EXPECT_THROW(HoldingText(4, 0, false), tw::IndexError);
}
