// The card window's rules: where an item's parts are drawn, the hit test,
// clicks and exclusive circles, pick lists, the "~" suit codes, and the
// layout commands with the code editor.
#include "conventions/CardEditing.h"
#include "CardFixtures.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace tw::conventions {
namespace {

using test::CardHead;
using test::CardLineText;
using test::ScriptedPrompts;

// The arguments come in the order top, left, width, height, so the vertical position is first.
// Item(50, 100, 80, 20) covers x from 100 and y from 50. Fields not set here keep the defaults of
// TCCR.
TCCR Item(int top, int left, int width, int height, char kind = 'C', int size = 9) {
    TCCR item;
    item.Top = top;
    item.Left = left;
    item.Width = width;
    item.Height = height;
    item.Kind = kind;
    item.FontSize = size;
    return item;
}

// The box hangs from the item's lower right corner, 2 pixels in from the right and 1 up from the
// bottom. At size 12 the left edge is 100 + 80 - 14 - 2 = 164 and the top 50 + 20 - 14 - 1 = 55.
// Only the left and top edges depend on the font size.
TEST(CardDrawing, CheckBoxIsFourteenPixelsFromSizeTwelveAndTenBelow) {
    struct Case {
        int size;
        CardRect box;
    } cases[] = {
        {12, {100 + 80 - 14 - 2, 50 + 20 - 14 - 1, 100 + 80 - 2, 50 + 20 - 1}},
        {11, {100 + 80 - 10 - 2, 50 + 20 - 10 - 1, 100 + 80 - 2, 50 + 20 - 1}},
        {8, {168, 59, 178, 69}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckBoxRect(Item(50, 100, 80, 20, 'C', c.size)), c.box) << c.size;
}

// The path has four points and is left open along the bottom. For the check item it runs from x =
// 100 - 1 to 100 + 80 + 2, and from y = 50 + 20 - 1 up to 50 - 1.
TEST(CardDrawing, FrameRunsUpAcrossAndDownAndIsNarrowerForCircles) {
    auto frame = FramePath(Item(50, 100, 80, 20, 'C'));
    EXPECT_EQ(frame[0], (CardPoint{99, 69}));
    EXPECT_EQ(frame[1], (CardPoint{99, 49}));
    EXPECT_EQ(frame[2], (CardPoint{182, 49}));
    EXPECT_EQ(frame[3], (CardPoint{182, 69}));
    auto circle = FramePath(Item(50, 100, 80, 20, 'U'));
    EXPECT_EQ(circle[1], (CardPoint{98, 49}));
    // The circle's frame starts one pixel further left and is 82 wide instead of 83, so its right
    // side is at 98 + 82 = 180.
    EXPECT_EQ(circle[2].X - circle[1].X, frame[2].X - frame[1].X - 1);
    // Items 0 and 1 are the options line and the name line that open a card, and these take no
    // frame.
    EXPECT_FALSE(Frameable(0));
    EXPECT_FALSE(Frameable(1));
    EXPECT_TRUE(Frameable(2));
}

TEST(CardDrawing, UnderlinedTextIsPaddedToTheItemsWidth) {
    // Six pixels a character make the result exact: 33 characters measure 198 and 34 measure 204,
    // so "Notes" has to grow to 34. The two checks together reject both too little padding and one
    // blank too many.
    auto measure = [](const std::string& t) { return static_cast<int>(t.size()) * 6; };
    std::string padded = PadForUnderline("Notes", 200, measure);
    EXPECT_GE(measure(padded), 200);
    EXPECT_LT(measure(padded.substr(0, padded.size() - 1)), 200);
    EXPECT_EQ(padded.substr(0, 5), "Notes");
    EXPECT_EQ(PadForUnderline("A long text already", 60, measure), "A long text already");
    // A measure that gives blanks no width cannot make the loop run for ever.
    EXPECT_LE(PadForUnderline("x", 100, [](const std::string&) { return 0; }).size(), 2001u);
}

// The scroll position jumps from band to band and does not follow the item: every top from 350 to
// 699 gives 350, and from 700 on it is 1020. The rows stand on both sides of each limit to catch
// an off-by-one comparison.
TEST(CardDrawing, ScrollAfterARedrawShowsTheItemsPartOfThePage) {
    struct Case {
        int top, vertical;
    } tops[] = {{0, 0}, {349, 0}, {350, 350}, {699, 350}, {700, 1020}, {800, 1020}};
    for (const Case& c : tops)
        EXPECT_EQ(VerticalScrollFor(c.top), c.vertical) << c.top;
    EXPECT_EQ(HorizontalScrollFor(509), 0);
    EXPECT_EQ(HorizontalScrollFor(510), 515);
}

TEST(CardDrawing, ShownTextOfEachKind) {
    // A pick list keeps its choice as a leading digit, counted from one, in front of options
    // separated by bars. Any other leading character, as in the next row, falls back to the first
    // option. A circle's text also has one leading character that is not shown.
    EXPECT_EQ(ShownText({"2Weak|Strong|Flannery", Item(0, 0, 9, 9, 'P')}), "Strong");
    EXPECT_EQ(ShownText({"xWeak|Strong", Item(0, 0, 9, 9, 'P')}), "Weak");
    EXPECT_EQ(ShownText({"3Lead", Item(0, 0, 9, 9, 'U')}), "Lead");
    EXPECT_EQ(ShownText({"", Item(0, 0, 9, 9, 'B')}), "");
    EXPECT_EQ(ShownText({"Stayman", Item(0, 0, 9, 9, 'C')}), "Stayman");
}

// A small card: options line, name line, a label, a coded text, a shape,
// a check item and a pick list, the later ones over the earlier.
class CardEditingTest : public ::testing::Test {
protected:
    // The card is constructed from the prompts, so they must be declared first: members are built
    // in the order of declaration and destroyed in reverse.
    ScriptedPrompts prompts;
    TTheCC card{prompts};

    // The head supplies items 0 and 1, so the first line a test passes in becomes item 2. The
    // indices used throughout these tests depend on that.
    void Load(const std::string& lines) { card.LoadText(CardHead() + lines, "Test.CC"); }
    std::string Line(int top, int left, char kind, char mark, const std::string& code,
                     const std::string& text) {
        return CardLineText(top, left, kind, mark, code, text) + "\r\n";
    }
};

TEST_F(CardEditingTest, StandardModePassesOverLabelsCodedTextsAndShapes) {
    Load(Line(100, 10, 'C', 'O', "Stay", "Stayman") + Line(100, 10, 'L', 'O', "", "Label") +
         Line(200, 10, 'N', 'O', "1NAL", "15") + Line(300, 10, 'S', 'O', "", ""));
    // Items 2 and 3 lie on the same spot. In precision mode the later one, the label, wins;
    // standard mode skips it and finds the check item beneath. The far edges still count as
    // inside: x = 90 hits and x = 91 misses.
    struct Case {
        int x, y;
        bool standard;
        int found;
    } cases[] = {
        {20, 105, true, 2},  {20, 105, false, 3}, {20, 205, true, -1}, {20, 205, false, 4},
        {20, 305, true, -1}, {20, 305, false, 5}, {10, 100, true, 2},  {90, 114, true, 2},
        {91, 114, true, -1}, {15, 10, false, 1},  {0, 0, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindItem(card, c.x, c.y, c.standard), c.found)
            << c.x << "," << c.y << (c.standard ? " standard" : " precision");
}

// For check items the left button ticks and the right one edits the text. A circle also toggles on
// the right button, which the next test uses to tick one without clearing its group.
TEST_F(CardEditingTest, ClickActionsByKindAndButton) {
    struct Case {
        char kind;
        bool left;
        ClickAction action;
    } cases[] = {
        {'C', true, ClickAction::Toggle},   {'C', false, ClickAction::EditText},
        {'B', true, ClickAction::Toggle},   {'B', false, ClickAction::EditText},
        {'U', false, ClickAction::Toggle},  {'S', true, ClickAction::MarkShape},
        {'L', true, ClickAction::EditText}, {'P', true, ClickAction::EditText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNext(c.kind, c.left), c.action) << c.kind << c.left;
}

TEST_F(CardEditingTest, ExclusiveCircleClearsItsGroupWithinSixLines) {
    // Item 2 is ticked; the circle clicked is item 6 (four lines on); item 14
    // (eight lines on) is ticked too, and a circle of another group.
    std::string lines;
    // The lines are 16 pixels apart and line n becomes item n + 2. Item 6 is at 164, item 2 at 100
    // and item 14 at 292, so the distances are 64 and 128 pixels, one inside the six lines and one
    // outside.
    for (int n = 0; n < 13; ++n) {
        const char mark = (n == 0 || n == 12 || n == 5) ? 'X' : 'O';
        const std::string group = n == 5 ? "b" : "a";
        // The first character of a circle's text names its group; the number after it only keeps
        // the texts apart.
        lines += Line(100 + 16 * n, 10, 'U', mark, "", group + std::to_string(n));
    }
    Load(lines);
    // Without this check a mark lost in loading would let the later test for 'O' pass although
    // nothing had been cleared.
    ASSERT_EQ(card.Items[2].Item.Mark, 'X');
    std::vector<std::size_t> redraw = ChkButton(card, 6, true);
    EXPECT_EQ(card.Items[6].Item.Mark, 'X');
    EXPECT_EQ(card.Items[2].Item.Mark, 'O') << "four lines away";
    EXPECT_EQ(card.Items[14].Item.Mark, 'X') << "eight lines away";
    EXPECT_EQ(card.Items[7].Item.Mark, 'X') << "another group";
    // The caller gets back what it must repaint: the circle that was cleared as well as the one
    // clicked. Leaving out the first would keep an old tick on the screen.
    EXPECT_EQ(redraw, (std::vector<std::size_t>{2, 6}));
    EXPECT_TRUE(card.Modified);

    // The right button toggles without clearing the others.
    ChkButton(card, 8, false);
    EXPECT_EQ(card.Items[8].Item.Mark, 'X');
    EXPECT_EQ(card.Items[6].Item.Mark, 'X');
    // Toggling a ticked circle unticks it.
    ChkButton(card, 8, true);
    EXPECT_EQ(card.Items[8].Item.Mark, 'O');
}

TEST_F(CardEditingTest, PickListChoiceWritesTheChosenNumber) {
    Load(Line(100, 10, 'P', 'O', "GENS", "2Standard|^|Precision"));
    EXPECT_EQ(PickListShownOptions(card.Items[2].Text),
              (std::vector<std::string>{"Standard", "<blank line>", "Precision"}));
    // Rows count from zero while the stored digit counts from one, so digit 2 is row 1, and
    // choosing row 2 below writes a 3. A text without a digit selects row 0.
    EXPECT_EQ(PickListSelectedRow(card.Items[2].Text), 1);
    EXPECT_EQ(PickListSelectedRow("xA|B"), 0);
    ASSERT_TRUE(ChoosePickOption(card, 2, 2));
    EXPECT_EQ(card.Items[2].Text, "3Standard|^|Precision");
    EXPECT_EQ(ShownText(card.Items[2]), "Precision");
    EXPECT_TRUE(card.Modified);
    EXPECT_FALSE(ChoosePickOption(card, 2, 9));
}

// The caret ends up behind the last character replaced, not at the end of the text: "3~h~" gives
// 2, with the final tilde still waiting for its letter. Where nothing is replaced the caret is
// expected at -1.
TEST(CardText, TildeCodesBecomeCardFontCharacters) {
    struct Case {
        std::string typed, result;
        int caret;
        bool stopped;
    } cases[] = {
        {"1~s", "1\xC3", 2, false},
        {"~c~d~h~s", "\xC0\xC1\xC2\xC3", 4, false},
        {"~C~D~H~S~n~t", "\xC4\xC5\xC6\xC7\xC8\xC9", 6, false},
        {"~1~2~3~4", "\xA7\xA8\xA9\xAA", 4, false},
        {"2~", "2~", -1, false},              // the letter is still to come
        {"~x and ~s", "~x and ~s", -1, true}, // an unknown letter stops the replacing
        {"3~h~", "3\xC2~", 2, false},
    };
    for (const Case& c : cases) {
        // Both outputs are reset for each row, so a result left from the row before cannot satisfy
        // the checks.
        int caret = -1;
        bool stopped = false;
        EXPECT_EQ(SubstituteSuitCodes(c.typed, caret, stopped), c.result) << c.typed;
        EXPECT_EQ(caret, c.caret) << c.typed;
        EXPECT_EQ(stopped, c.stopped) << c.typed;
    }
}

TEST_F(CardEditingTest, NewItemIsAnUnderlinedTextAtTheClick) {
    Load("");
    // The click is given as x and then y, the reverse of the Item helper's top and left.
    const std::size_t i = AddItem(card, 300, 400);
    ASSERT_EQ(i, 2u);
    const TCCR& item = card.Items[i].Item;
    EXPECT_EQ(card.Items[i].Text, "text");
    EXPECT_EQ(item.Kind, 'T');
    EXPECT_EQ(item.Left, 300);
    EXPECT_EQ(item.Top, 400);
    EXPECT_EQ(item.Width, 40);
    EXPECT_EQ(item.Height, 13);
    EXPECT_EQ(item.FontSize, 9);
    EXPECT_EQ(item.FontSlot, 1);
    EXPECT_EQ(ColorOfLetter(item.Colour), CardColour::Black);
    EXPECT_TRUE(FontStyleOf(item.Style, item.Decoration).Underline);
    EXPECT_TRUE(card.Modified);
    // A click at the page's edge keeps the item on the page.
    const TCCR& edge = card.Items[AddItem(card, 1010, 1015)].Item;
    // The left edge is pulled back by the item's full width of 40 and the top by its height of 13,
    // so the whole item stays on the page and not just its corner.
    EXPECT_EQ(edge.Left, CardPageSize - 40);
    EXPECT_EQ(edge.Top, CardPageSize - 13);
}

TEST(CardLayout, PosAndSizeButtonsStepOnePixel) {
    struct Case {
        char button;
        int top, left, width, height;
    } cases[] = {
        {'U', 49, 100, 80, 20}, {'D', 51, 100, 80, 20}, {'L', 50, 99, 80, 20},
        {'R', 50, 101, 80, 20}, {'T', 50, 100, 80, 21}, {'S', 50, 100, 80, 19},
        {'W', 50, 100, 81, 20}, {'N', 50, 100, 79, 20},
    };
    for (const Case& c : cases) {
        TCCR item = Item(50, 100, 80, 20);
        ASSERT_TRUE(MoveBox(item, c.button));
        EXPECT_EQ((std::array{item.Top, item.Left, item.Width, item.Height}),
                  (std::array{c.top, c.left, c.width, c.height}))
            << c.button;
    }
    TCCR item = Item(0, 0, 80, 20);
    EXPECT_FALSE(MoveBox(item, 'X'));
    // The return value tells whether the button is known, not whether the item moved: 'U' at the
    // top edge succeeds and changes nothing, while 'X' fails.
    ASSERT_TRUE(MoveBox(item, 'U'));
    EXPECT_EQ(item.Top, 0) << "the item stays on the page";
}

// A held button: one step at once, three more over the next second (320 ms
// apart), then 50 a second.
TEST(CardLayout, HeldButtonRepeatTiming) {
    int elapsed = 0;
    int steps = 1; // the first step, at once
    std::vector<int> at{0};
    while (elapsed < 2000) {
        // The interval depends on the number of steps already made: 320 after each of the first
        // three, then 20. The loop runs to 2000 so that the window counted below, which ends at
        // 1960, is complete.
        elapsed += MoveRepeatInterval(steps);
        ++steps;
        at.push_back(elapsed);
    }
    EXPECT_EQ(at[1], 320);
    EXPECT_EQ(at[2], 640);
    EXPECT_EQ(at[3], 960);
    EXPECT_EQ(at[4], 980);
    int inFollowingSecond = 0;
    // The step at 960 is left out because it is the last slow one. From 980 to 1960 in twenties
    // makes 50 steps.
    for (int t : at)
        inFollowingSecond += (t > 960 && t <= 1960) ? 1 : 0;
    EXPECT_EQ(inFollowingSecond, 50);
}

TEST_F(CardEditingTest, DeletingRefusesTheNameLineAndCodedTexts) {
    EXPECT_EQ(DeleteItemRefusal('A'), "Sorry, you can't delete the Name Line");
    EXPECT_EQ(DeleteItemRefusal('N'), "Sorry, this line can't be deleted");
    for (char kind : {'L', 'C', 'P', 'B', 'U', 'S', 'T'})
        EXPECT_EQ(DeleteItemRefusal(kind), "") << kind;
    // From 740 on the view goes to a fixed 450. Above that it is placed 100 pixels over the
    // deleted item, 739 - 100 = 639, and stops at 0 when the result would be negative.
    EXPECT_EQ(DeleteScrollTop(740), 450);
    EXPECT_EQ(DeleteScrollTop(739), 639);
    EXPECT_EQ(DeleteScrollTop(50), 0);
}

TEST_F(CardEditingTest, DeletingAnItemDropsFontLinesNoLongerUsed) {
    // A font line for slot 5 used only by the item deleted.
    Load("L   0  12   0   0F 51011O....Nimbus Roman\r\n" +
         CardLineText(100, 10, 'C', 'O', "Stay", "Stayman") + "\r\n");
    // The font line loads as item 2 and the text as item 3. Pointing the text at slot 5 makes it
    // the only user of that font, so deleting it must remove both and leave the two head items.
    card.Items[3].Item.FontSlot = 5;
    // Cleared by hand so that the check after the deletion proves that DeleteItem itself sets the
    // flag.
    card.Modified = false;
    DeleteItem(card, 3);
    EXPECT_TRUE(card.Modified);
    ASSERT_EQ(card.Items.size(), 2u);
    EXPECT_EQ(card.Items[1].Item.Kind, 'A');
}

TEST_F(CardEditingTest, NewFontKeepsTheBaselineAndTakesASlot) {
    Load(Line(100, 10, 'L', 'O', "", "Heading"));
    TCCR& item = card.Items[2].Item;
    ASSERT_EQ(item.Height, 14);
    FontChoice font{"Nimbus Roman", 12, CardColour::Navy, {true, false, false, true}, 19};
    ApplyFontChoice(card, 2, font);
    // The item is looked up again because the new font has added a line to the card, and
    // references taken before a container grows may no longer be valid.
    const TCCR& changed = card.Items[2].Item;
    EXPECT_EQ(changed.Height, 20);
    // The item ended at 100 + 14 = 114 and must still end there, so with the new height of 20 its
    // top moves up to 94.
    EXPECT_EQ(changed.Top, 94);
    EXPECT_EQ(changed.FontSize, 12);
    EXPECT_EQ(changed.Colour, 'N');
    EXPECT_EQ(changed.Style, '1');
    EXPECT_EQ(changed.Decoration, '2');
    EXPECT_EQ(card.FontNameOf(changed.FontSlot), "Nimbus Roman");
    EXPECT_EQ(card.Items.back().Item.Kind, 'F');
    EXPECT_TRUE(card.Modified);
}

// A code is always four characters here: shorter ones are filled with underscores and "ontsx"
// loses its last letter. An empty entry becomes four underscores.
TEST(CodeEditor, CodeIsUpperCasedAndPadded) {
    struct Case {
        std::string typed, code;
    } cases[] = {
        {"rkc", "RKC_"}, {"stay", "STAY"}, {"", "____"}, {"ontsx", "ONTS"}, {"2/1g", "2/1G"}};
    for (const Case& c : cases)
        EXPECT_EQ(EditedCode(c.typed), c.code) << c.typed;
}

TEST_F(CardEditingTest, CodeEditorRewritesAPickListsOptions) {
    Load(Line(100, 10, 'P', 'O', "2CIS", "2Strong|Weak") +
         Line(120, 10, 'C', 'O', "Stay", "Stayman"));
    // The fields hold the options without the leading digit, and unused ones are empty. The digit
    // is not offered for editing, so ApplyCodeEdit has to carry it over from the old text.
    auto fields = CodeEditorFields('P', card.Items[2].Text);
    EXPECT_EQ(fields[0], "Strong");
    EXPECT_EQ(fields[1], "Weak");
    EXPECT_EQ(fields[2], "");
    // Clearing the chosen second option leaves number 2 with one option: the
    // item's value becomes empty.
    fields[1].clear();
    ApplyCodeEdit(card, 2, EditedCode("2cis"), fields);
    EXPECT_EQ(card.Items[2].Text, "2Strong");
    EXPECT_EQ(card.Items[2].Item.Code, "2CIS");
    // The digit 2 is kept although only one option is left. Such a number yields an empty value
    // and does not fall back to the first option.
    EXPECT_EQ(ChosenOption(card.Items[2].Text), "");

    auto checkFields = CodeEditorFields('C', card.Items[3].Text);
    EXPECT_EQ(checkFields[0], "Stayman");
    checkFields[0] = "Stayman asks";
    ApplyCodeEdit(card, 3, EditedCode("sta"), checkFields);
    EXPECT_EQ(card.Items[3].Text, "Stayman asks");
    EXPECT_EQ(card.Items[3].Item.Code, "STA_");
}

} // namespace
} // namespace tw::conventions
