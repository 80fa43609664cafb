/*
 * Works out where the parts of a card item are drawn and carries out the edits made to a card,
 * leaving the drawing to the caller. A click can be taken through FindItem for the item's index,
 * GetNext for the action and, for a toggle, ChkButton, which returns the indexes to redraw. The
 * commands that take a card and an index do nothing for an index past the end and set
 * card.Modified when they act, except that UnCheck leaves the flag to ChkButton. Items are
 * addressed by their position in card.Items, so an index kept across DeleteItem may name another
 * item.
 */
#include "conventions/CardEditing.h"

#include <algorithm>

namespace tw::conventions {

namespace {

bool IsCircle(char kind) {
    return kind == 'B' || kind == 'U';
}

// Exclusive circles are expected to lie within this many lines of the other
// circles of their group.
constexpr int ExclusiveReach = 6;

} // namespace

// ---------------------------------------------------------------------------
// Drawing geometry

CardRect CheckBoxRect(const TCCR& item) {
    // The box hangs from the item's bottom right corner, so a taller item keeps it at the foot.
    // With Left 100, Width 40 and font size 10 it runs from x 128 to 138.
    const int g = item.FontSize < 12 ? 10 : 14;
    const int right = item.Left + item.Width;
    const int bottom = item.Top + item.Height;
    return {right - g - 2, bottom - g - 1, right - 2, bottom - 1};
}

CardPoint TickPosition(const TCCR& item, int style) {
    const int right = item.Left + item.Width;
    const int bottom = item.Top + item.Height;
    return {right - (style == 1 ? 11 : 12), bottom - 13};
}

bool Frameable(int index) {
    return index >= 2;
}

std::array<CardPoint, 4> FramePath(const TCCR& item) {
    int left = item.Left - 1;
    int right = item.Left + item.Width + 2;
    if (IsCircle(item.Kind)) {
        // Left goes out by one and right comes in by two, so an item 40 wide gets a frame 42
        // across instead of 43.
        left -= 1;
        right -= 2;
    }
    const int top = item.Top - 1;
    const int bottom = item.Top + item.Height - 1;
    return {{{left, bottom}, {left, top}, {right, top}, {right, bottom}}};
}

// At most 2000 blanks are added, so the result can still be narrower than `width`; a text already
// wide enough comes back unchanged.
std::string PadForUnderline(std::string text, int width,
                            const std::function<int(const std::string&)>& measure) {
    // Each blank adds width, so the loop ends; the bound guards a measure that
    // gives blanks no width.
    for (int guard = 0; measure(text) < width && guard < 2000; ++guard)
        text += ' ';
    return text;
}

std::string ShownText(const CardLine& line) {
    switch (line.Item.Kind) {
    case 'P': return ChosenOption(line.Text);
    case 'B':
    // The empty test must come first: substr(1) on an empty string throws.
    case 'U': return line.Text.empty() ? std::string() : line.Text.substr(1);
    default: return line.Text;
    }
}

int VerticalScrollFor(int top) {
    // Tops of 350 to 699 share one position, so an item at 349 gives 0 and one at 699 gives 350.
    if (top < 350) return 0;
    if (top >= 700) return CardPageSize;
    return 350;
}

int HorizontalScrollFor(int left) {
    return left >= 510 ? 515 : 0;
}

// ---------------------------------------------------------------------------
// Hit test and clicks

int FindItem(const TTheCC& card, int x, int y, bool standardMode) {
    // The test runs before the decrement, so the body sees the last index down to 1, and a card
    // with no items or one is not searched. Going backwards lets the later of two overlapping
    // items win.
    for (std::size_t i = card.Items.size(); i-- > 1;) {
        const TCCR& item = card.Items[i].Item;
        if (standardMode && (item.Kind == 'L' || item.Kind == 'N' || item.Kind == 'S')) continue;
        // Both edges count: Left 10 with Width 40 answers for x 10 to 50, so items that touch
        // share an edge and the later one takes it.
        if (item.Left <= x && x <= item.Left + item.Width && item.Top <= y &&
            y <= item.Top + item.Height)
            return static_cast<int>(i);
    }
    return -1;
}

ClickAction GetNext(char kind, bool leftButton) {
    switch (kind) {
    case 'U': return ClickAction::Toggle;
    case 'B':
    case 'C': return leftButton ? ClickAction::Toggle : ClickAction::EditText;
    case 'S': return ClickAction::MarkShape;
    default: return ClickAction::EditText;
    }
}

// Item i only supplies the group, the first character of its text; its own mark is left for
// ChkButton to flip. An item without text has no group and clears nothing.
std::vector<std::size_t> UnCheck(TTheCC& card, std::size_t i) {
    std::vector<std::size_t> changed;
    if (i >= card.Items.size() || card.Items[i].Text.empty()) return changed;
    const char group = card.Items[i].Text[0];
    // The indexes are unsigned, so the subtraction is made only when it cannot wrap; item 0 stays
    // out of the range. Item 10 looks at 4 to 16, item 3 at 1 to 9, each cut off at the card's
    // last item.
    const std::size_t from = i > ExclusiveReach + 1 ? i - ExclusiveReach : 1;
    const std::size_t to = std::min(i + ExclusiveReach, card.Items.size() - 1);
    for (std::size_t j = from; j <= to; ++j) {
        CardLine& line = card.Items[j];
        if (j == i || line.Item.Kind != 'U' || line.Item.Mark != 'X') continue;
        if (line.Text.empty() || line.Text[0] != group) continue;
        line.Item.Mark = 'O';
        changed.push_back(j);
    }
    return changed;
}

std::vector<std::size_t> ChkButton(TTheCC& card, std::size_t i, bool leftButton) {
    std::vector<std::size_t> redraw;
    if (i >= card.Items.size()) return redraw;
    TCCR& item = card.Items[i].Item;
    // This happens whether item i is about to be ticked or cleared. With another button the group
    // is left alone, so several of its circles can be ticked at once.
    if (item.Kind == 'U' && leftButton) redraw = UnCheck(card, i);
    // Any mark other than 'X' counts as not ticked and becomes 'X'.
    item.Mark = item.Mark == 'X' ? 'O' : 'X';
    card.Modified = true;
    redraw.push_back(i);
    return redraw;
}

// ---------------------------------------------------------------------------
// Pick lists

std::vector<std::string> PickListShownOptions(std::string_view text) {
    std::vector<std::string> options = PickListOptions(text);
    for (std::string& option : options)
        if (option == "^") option = "<blank line>";
    return options;
}

int PickListSelectedRow(std::string_view text) {
    // A text starting with '3' gives row 2, one starting with '0' gives -1.
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') return text[0] - '0' - 1;
    return 0;
}

bool ChoosePickOption(TTheCC& card, std::size_t i, int row) {
    // The row limit keeps the option number to a single digit, since only one character of the
    // text holds it.
    if (i >= card.Items.size() || row < 0 || row >= MaxPickListOptions) return false;
    std::string& text = card.Items[i].Text;
    const char number = static_cast<char>('1' + row);
    if (text.empty())
        text = std::string(1, number);
    else
        text[0] = number;
    card.Modified = true;
    return true;
}

// ---------------------------------------------------------------------------
// In-place text

char SuitCodeChar(char letter) {
    // Letter case matters: 'c' and 'C' give different characters. None of the results is 0, which
    // leaves 0 free to mean an unknown letter.
    switch (letter) {
    case 'c': return '\xC0';
    case 'd': return '\xC1';
    case 'h': return '\xC2';
    case 's': return '\xC3';
    case 'C': return '\xC4';
    case 'D': return '\xC5';
    case 'H': return '\xC6';
    case 'S': return '\xC7';
    case 'n': return '\xC8';
    case 't': return '\xC9';
    case '1': return '\xA7';
    case '2': return '\xA8';
    case '3': return '\xA9';
    case '4': return '\xAA';
    default: return 0;
    }
}

// Each pass searches again from the start. A replacement takes one "~" away and puts none back, so
// the loop ends. A "~" at the very end stays, as its letter may still be typed. On an unknown
// letter the earlier replacements are kept and any later "~" is not reached.
std::string SubstituteSuitCodes(std::string text, int& caret, bool& stopped) {
    stopped = false;
    for (;;) {
        const std::size_t tilde = text.find('~');
        if (tilde == std::string::npos || tilde + 1 >= text.size()) return text;
        const char replacement = SuitCodeChar(text[tilde + 1]);
        if (replacement == 0) {
            stopped = true;
            return text;
        }
        // Two characters become one: in "1~h" the "~" is at 1, the text shrinks to two characters
        // and the caret goes to 2.
        text.replace(tilde, 2, 1, replacement);
        caret = static_cast<int>(tilde) + 1;
    }
}

// ---------------------------------------------------------------------------
// Layout commands

std::size_t AddItem(TTheCC& card, int x, int y) {
    TCCR item = TCCR::Create("L   0   0  40  13T 901B20____");
    item.Left = x;
    item.Top = y;
    // Clamping has to follow the assignment of the clicked point, or the template's own position
    // would be checked instead.
    TTheCC::ClampToPage(item);
    card.Items.push_back({"text", item});
    card.Modified = true;
    return card.Items.size() - 1;
}

// Only the item is passed in, so marking the card as modified is up to the caller. An unknown
// letter returns before the clamp and leaves the item as it was.
bool MoveBox(TCCR& item, char direction) {
    switch (direction) {
    case 'U': --item.Top; break;
    case 'D': ++item.Top; break;
    case 'L': --item.Left; break;
    case 'R': ++item.Left; break;
    case 'T': ++item.Height; break;
    case 'S': --item.Height; break;
    case 'W': ++item.Width; break;
    case 'N': --item.Width; break;
    default: return false;
    }
    TTheCC::ClampToPage(item);
    return true;
}

int MoveRepeatInterval(int moveCount) {
    return moveCount <= 3 ? 320 : 20;
}

std::string DeleteItemRefusal(char kind) {
    if (kind == 'A') return "Sorry, you can't delete the Name Line";
    if (kind == 'N') return "Sorry, this line can't be deleted";
    return "";
}

int DeleteScrollTop(int top) {
    // A top of 120 scrolls to 20, 740 to 450, and anything up to 100 to 0.
    return std::max(0, top >= 740 ? top - 290 : top - 100);
}

// DeleteItemRefusal is not consulted here; the caller has to ask it first.
void DeleteItem(TTheCC& card, std::size_t i) {
    if (i >= card.Items.size()) return;
    card.Items.erase(card.Items.begin() + static_cast<std::ptrdiff_t>(i));
    card.Modified = true;
    // Fonts are stripped after the erase, so that a font used only by the deleted item counts as
    // unused.
    card.StripExcessFonts();
}

void ApplyFontChoice(TTheCC& card, std::size_t i, const FontChoice& font) {
    if (i >= card.Items.size()) return;
    // The slot is fetched before the reference to the item is taken, so no reference is held
    // across this call.
    const int slot = card.NameFrom(font.Name); // may append a font line
    TCCR& item = card.Items[i].Item;
    item.FontSlot = slot;
    item.FontSize = font.Size;
    item.Colour = LetterOfColor(font.Colour);
    item.Style = StyleChar(font.Style);
    item.Decoration = DecorationChar(font.Style);
    const int height = font.PixelHeight + 1;
    // Top must change while item.Height is still the old height. From 13 to 20 the top rises by 7
    // and the bottom edge stays put.
    item.Top -= height - item.Height;
    item.Height = height;
    TTheCC::ClampToPage(item);
    card.Modified = true;
}

// ---------------------------------------------------------------------------
// The convention code editor

std::string EditedCode(std::string_view text) {
    // Four blanks' worth of "_" is enough even for an empty text: "ab" becomes "AB__" and "abcdef"
    // becomes "ABCD".
    return (UpperAscii(text) + "____").substr(0, 4);
}

// Options past the ninth are dropped and unused fields stay empty, which ApplyCodeEdit skips.
std::array<std::string, 9> CodeEditorFields(char kind, std::string_view text) {
    std::array<std::string, 9> fields;
    if (kind == 'P') {
        std::vector<std::string> options = PickListOptions(text);
        for (std::size_t n = 0; n < options.size() && n < fields.size(); ++n)
            fields[n] = options[n];
    } else {
        fields[0] = std::string(text);
    }
    return fields;
}

void ApplyCodeEdit(TTheCC& card, std::size_t i, std::string_view code,
                   const std::array<std::string, 9>& fields) {
    if (i >= card.Items.size()) return;
    CardLine& line = card.Items[i];
    std::string text;
    // The chosen number is kept apart from the options: an old text starting with "2" and the
    // fields "One", "" and "Three" give "2One|Three". A pick list without text starts at option 1.
    if (line.Item.Kind == 'P') text = line.Text.empty() ? std::string("1") : line.Text.substr(0, 1);
    std::string joined;
    for (const std::string& field : fields) {
        if (field.empty()) continue;
        if (!joined.empty()) joined += '|';
        joined += field;
    }
    // The code is cut to four characters but not padded here; EditedCode does the padding.
    line.Item.Code = std::string(code.substr(0, 4));
    line.Text = text + joined;
    card.Modified = true;
}

} // namespace tw::conventions
