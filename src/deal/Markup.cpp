/*
 * Splits marked-up text into items for a drawer and supplies the suit characters and holding texts
 * that go with it. ParseMarkupLine calls ParseMarkupItem on the front of the line again and again,
 * removing as many characters as the item says it used. Malformed or cut-off markup is never
 * refused: missing numbers get default values and unknown characters become plain text. Nothing is
 * kept between calls.
 */
#include "deal/Markup.h"

#include <algorithm>

namespace tw::deal {

namespace {

char UpperLetter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Three decimal digits at `at`, or `otherwise` when they are no number.
int ThreeDigits(std::string_view text, std::size_t at, int otherwise) {
    // All three characters must be there and be digits; "12" or "1 2" gives the fallback, not a
    // partial number.
    if (at + 3 > text.size()) return otherwise;
    int value = 0;
    for (std::size_t i = at; i < at + 3; ++i) {
        if (text[i] < '0' || text[i] > '9') return otherwise;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A letter of 0 stands for a missing one and gives the glyph "?" in the current font, as an
// unknown letter does.
MarkupItem SuitSymbolItem(char letter, int used) {
    MarkupItem item;
    item.Kind = MarkupKind::SuitSymbol;
    item.Used = used;
    item.Letter = letter;
    item.Text = SymbolSuitGlyph(std::string_view(&letter, letter ? 1 : 0));
    char up = UpperLetter(letter);
    item.Red = up == 'D' || up == 'H';
    item.Font = (up == 'C' || up == 'D' || up == 'H' || up == 'S') ? MarkupFont::Symbol
                : up == 'N'                                        ? MarkupFont::SuitFont
                                                                   : MarkupFont::Current;
    return item;
}

} // namespace

// Only capital letters are known here, while SymbolSuitGlyph takes either case.
char SuitGlyph(std::string_view letter) {
    switch (letter.empty() ? '\0' : letter[0]) {
    case 'C': return static_cast<char>(192);
    case 'D': return static_cast<char>(193);
    case 'H': return static_cast<char>(194);
    case 'S': return static_cast<char>(195);
    case 'N': return static_cast<char>(200);
    default: return '?';
    }
}

std::string SymbolSuitGlyph(std::string_view letter) {
    switch (letter.empty() ? '\0' : UpperLetter(letter[0])) {
    case 'C': return "\xA7";
    case 'D': return "\xA8";
    case 'H': return "\xA9";
    case 'S': return "\xAA";
    case 'N': return "\xC8";
    default: return "?";
    }
}

std::string HoldingText(int suit, Holding holding, bool markedUp) {
    std::string letter(SuitLetters[static_cast<std::size_t>(CheckSuit(suit))]);
    std::string text = markedUp ? "~" + letter + " " : letter + ":";
    // Bit number `rank` of the holding says whether that rank is held; the shift binds tighter
    // than the mask.
    for (int rank = Ace; rank >= 2; --rank)
        if (holding >> rank & 1u) text += RankChars[static_cast<std::size_t>(rank)];
    return text.substr(0, 15);
}

MarkupItem ParseMarkupItem(std::string_view text) {
    MarkupItem item;
    if (text.empty()) return item;
    // The code is made unsigned so that the cases 192 to 195 can match where char is signed.
    const auto code = static_cast<unsigned char>(text[0]);
    // Every item from a non-empty text uses at least one character, which is what lets
    // ParseMarkupLine come to an end.
    item.Used = 1;
    switch (code) {
    case MarkUnderlineOn: item.Kind = MarkupKind::UnderlineOn; return item;
    case MarkUnderlineOff: item.Kind = MarkupKind::UnderlineOff; return item;
    case MarkBoldOn: item.Kind = MarkupKind::BoldOn; return item;
    case MarkBoldOff: item.Kind = MarkupKind::BoldOff; return item;
    case MarkLine:
        item.Kind = MarkupKind::Line;
        // A full line item is the code, four numbers of three digits and one pen byte: 1 + 12 + 1
        // = 14. A shorter text is used up whole.
        item.Used = static_cast<int>(std::min<std::size_t>(14, text.size()));
        item.X1 = ThreeDigits(text, 1, 0);
        item.Y1 = ThreeDigits(text, 4, 0);
        item.X2 = ThreeDigits(text, 7, 0);
        item.Y2 = ThreeDigits(text, 10, 0);
        // The width is the raw value of the byte, not a digit; without it the pen is 1 wide.
        item.PenWidth = text.size() >= 14 ? static_cast<unsigned char>(text[13]) : 1;
        return item;
    case MarkRightText: {
        item.Kind = MarkupKind::RightText;
        // For code 7, "120", "Pass", code 8, the end mark is at 8, so X is 120, the text is the 4
        // characters from position 4, and 9 characters are used. Without an end mark the item runs
        // to the end of the line.
        auto end = text.find(MarkRightTextEnd);
        std::size_t stop = end == std::string_view::npos ? text.size() : end;
        item.Used = static_cast<int>(end == std::string_view::npos ? text.size() : end + 1);
        item.X = ThreeDigits(text, 1, 999);
        if (stop > 4) item.Text = std::string(text.substr(4, stop - 4));
        return item;
    }
    case MarkSetX:
        item.Kind = MarkupKind::SetX;
        item.Used = static_cast<int>(std::min<std::size_t>(4, text.size()));
        item.X = ThreeDigits(text, 1, 999);
        return item;
    case '~': {
        char letter = text.size() > 1 ? text[1] : '\0';
        int used = letter ? 2 : 1;
        // "~NT" is taken as one symbol, so that the T is not drawn as text after it. Only a
        // capital T counts: "~Nt" uses 2 and leaves the "t".
        if (UpperLetter(letter) == 'N' && text.size() > 2 && text[2] == 'T') used = 3;
        return SuitSymbolItem(letter, used);
    }
    // The suit font's own codes give the same items as "~C" to "~S", except that one character is
    // used. Code 200 has no case here and stays plain text.
    case 192: return SuitSymbolItem('C', 1);
    case 193: return SuitSymbolItem('D', 1);
    case 194: return SuitSymbolItem('H', 1);
    case 195: return SuitSymbolItem('S', 1);
    default: item.Text = std::string(1, text[0]); return item;
    }
}

std::vector<MarkupItem> ParseMarkupLine(std::string_view line) {
    std::vector<MarkupItem> items;
    while (!line.empty()) {
        MarkupItem item = ParseMarkupItem(line);
        line.remove_prefix(static_cast<std::size_t>(item.Used));
        // Used is added up along with the text, so the counts of all items still sum to the length
        // of the line.
        if (item.Kind == MarkupKind::Text && !items.empty() &&
            items.back().Kind == MarkupKind::Text) {
            items.back().Text += item.Text;
            items.back().Used += item.Used;
        } else {
            items.push_back(std::move(item));
        }
    }
    return items;
}

} // namespace tw::deal
