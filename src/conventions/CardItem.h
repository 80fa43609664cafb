#pragma once
// One item of a convention card: one line of a ".CC" file.
//
// A line is fixed-column text: the half of the card (L/R), the item's top,
// left, width and height in pixels, its kind letter, its font description
// (size, style, font slot, colour letter, decoration), its mark, its
// convention code and, from column 30 on, its text. Texts are Windows-1252
// bytes; the card font's suit characters are 0xC0 (club) to 0xC3 (spade).
#include "deal/Codes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tw::conventions {

// The card page: a picture 1020 pixels square; items at a left of 480 or
// more belong to the right half of the card.
inline constexpr int CardPageSize = 1020;
inline constexpr int RightHalfLeft = 480;

// Suit characters of the card font.
inline constexpr char CardClub = '\xC0';
inline constexpr char CardDiamond = '\xC1';
inline constexpr char CardHeart = '\xC2';
inline constexpr char CardSpade = '\xC3';

// The sixteen standard colours a card item may take.
enum class CardColour {
    Black,
    Aqua,
    Fuchsia,
    Lime,
    Maroon,
    Navy,
    Olive,
    Purple,
    Red,
    Silver,
    Teal,
    White,
    Yellow,
    Green,
    Blue,
    Gray
};

// Font style and decoration of an item, as flags.
struct CardFontStyle {
    bool Bold = false;
    bool Italic = false;
    bool StrikeOut = false;
    bool Underline = false;
    bool operator==(const CardFontStyle&) const = default;
};

class TCCR {
public:
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Font size in points; on a font line the slot it defines; on the
    // options line the check-mark style.
    std::int32_t FontSize = 0;
    std::int32_t FontSlot = 0; // 0..9, index into the card's font names
    char Style = '0';          // "0" plain, "1" bold, "2" italic, "3" both
    char Colour = 'a';         // colour letter
    char Decoration = '0';     // "1" strike-out, "2" underline, "3" both
    char Mark = 'O';           // "X" ticked or circled, "O" not, "B" default circle
    char Kind = 'L';           // item kind letter
    std::string Code;          // at most 4 characters

    // An item from the first 80 characters of a card line; columns beyond the
    // end of a short line read as blanks.
    static TCCR Create(std::string_view line);
};

// Sets size, style, slot, colour and decoration from the 6 characters of a
// font description (columns 19-24 of a line).
void ParseFontSpec(TCCR& item, std::string_view spec);
// The 6-character font description of an item.
std::string FontSpecText(const TCCR& item);
// An integer right-aligned in `width` characters, cut to its first 4.
std::string FormatWidth(std::int64_t value, int width);
// The integer of a fixed field, 0 when the field is not a number.
std::int32_t FieldInteger(std::string_view field);

CardColour ColorOfLetter(char letter);
char LetterOfColor(CardColour colour);
CardFontStyle FontStyleOf(char style, char decoration);
char StyleChar(const CardFontStyle& style);
char DecorationChar(const CardFontStyle& style);

// Kinds whose code is written padded with "_"; every other kind writes "....".
bool KindHasCode(char kind);
// The code padded with "_" to 4 characters (cut to 4 when longer).
std::string PaddedCode(std::string_view code);

} // namespace tw::conventions
