#pragma once
// The inline markup of the auction list, the score pads and the score book,
// read into the items a drawer paints one after another: suit symbols (red
// for diamonds and hearts), underline and bold switches, lines, right-aligned
// texts and fixed x positions. Also the suit-symbol character codes of the
// two suit fonts and the text of a holding.
#include "deal/Codes.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw::deal {

// Control characters of the markup.
inline constexpr char MarkUnderlineOn = 1;
inline constexpr char MarkUnderlineOff = 2;
inline constexpr char MarkBoldOn = 3;
inline constexpr char MarkBoldOff = 4;
inline constexpr char MarkLine = 5;
inline constexpr char MarkRightText = 7;
inline constexpr char MarkRightTextEnd = 8;
inline constexpr char MarkSetX = 9;

// The program's suit font: "C" 192, "D" 193, "H" 194, "S" 195, "N" 200 (the
// notrump symbol), any other letter "?".
char SuitGlyph(std::string_view letter);
// The "Symbol" font's character of a suit letter (either case: 0xA7 club,
// 0xA8 diamond, 0xA9 heart, 0xAA spade), character 200 for "N", "?" else.
std::string SymbolSuitGlyph(std::string_view letter);

// The ranks of a holding from the ace down: "S:AKJ52" plain, "~S AKJ52"
// marked up; at most 15 characters.
std::string HoldingText(int suit, Holding holding, bool markedUp);

enum class MarkupKind {
    Text,         // plain characters in the current font
    SuitSymbol,   // a suit or notrump symbol
    UnderlineOn,  // font style: underline only
    UnderlineOff, // underline off, other styles kept
    BoldOn,       // font style: bold only
    BoldOff,      // bold off, other styles kept
    Line,         // a navy line from (X1, Y1) to (X2, Y2), PenWidth wide
    RightText,    // Text ending at X; the current x becomes its left edge
    SetX,         // the current x becomes X
};

// The font a suit symbol is drawn in.
enum class MarkupFont { Current, Symbol, SuitFont };

struct MarkupItem {
    MarkupKind Kind = MarkupKind::Text;
    int Used = 0;     // characters of the line the item takes
    std::string Text; // Text and RightText: the text; SuitSymbol: the glyph
    char Letter = 0;  // SuitSymbol: the suit letter as written
    bool Red = false; // SuitSymbol: diamonds and hearts are red
    MarkupFont Font = MarkupFont::Current;
    int X = 0; // RightText: the right edge; SetX: the new x
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, PenWidth = 0;
};

// The first item of a marked-up text (an empty text gives an item using 0).
MarkupItem ParseMarkupItem(std::string_view text);
// A whole line as items, neighbouring plain characters joined into one text.
std::vector<MarkupItem> ParseMarkupLine(std::string_view line);

} // namespace tw::deal
