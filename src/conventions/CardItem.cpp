/*
 * Converts the fixed leading columns of a card line into a TCCR and turns its fields back into
 * text. TCCR::Create cuts each field out by offset and hands the six font characters to
 * ParseFontSpec; FontSpecText and FormatWidth build the matching columns again for writing.
 * Lookups translate colour letters and style digits in both directions. Short lines read as blanks
 * and unreadable numbers as 0, so a malformed line still yields an item.
 */
#include "conventions/CardItem.h"

#include <array>

namespace tw::conventions {

namespace {

// The character at `index` of a line, a blank beyond its end.
char At(std::string_view line, std::size_t index) {
    return index < line.size() ? line[index] : ' ';
}

std::string Field(std::string_view line, std::size_t from, std::size_t count) {
    std::string field;
    for (std::size_t i = 0; i < count; ++i)
        field += At(line, from + i);
    return field;
}

struct ColourLetter {
    char letter;
    CardColour colour;
};

// Case matters here: 'Y' is yellow and 'y' is gray. Black has no entry, so a letter that is not
// found gives Black, and LetterOfColor answers 'a' for it, which maps back to Black.
constexpr std::array<ColourLetter, 15> ColourLetters{{
    {'A', CardColour::Aqua},
    {'F', CardColour::Fuchsia},
    {'L', CardColour::Lime},
    {'M', CardColour::Maroon},
    {'N', CardColour::Navy},
    {'O', CardColour::Olive},
    {'P', CardColour::Purple},
    {'R', CardColour::Red},
    {'S', CardColour::Silver},
    {'T', CardColour::Teal},
    {'W', CardColour::White},
    {'Y', CardColour::Yellow},
    {'e', CardColour::Green},
    {'u', CardColour::Blue},
    {'y', CardColour::Gray},
}};

} // namespace

// Only leading blanks and one sign are skipped, so "  -7" gives -7, while "12 " gives 0 because
// the trailing blank is not a digit.
std::int32_t FieldInteger(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    if (i == field.size()) return 0;
    std::int32_t value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return 0;
        value = value * 10 + (field[i] - '0');
    }
    return negative ? -value : value;
}

void ParseFontSpec(TCCR& item, std::string_view spec) {
    item.FontSize = FieldInteger(Field(spec, 0, 2));
    item.Style = At(spec, 2);
    char slot = At(spec, 3);
    item.FontSlot = (slot >= '0' && slot <= '9') ? slot - '0' : 0;
    item.Colour = At(spec, 4);
    item.Decoration = At(spec, 5);
}

TCCR TCCR::Create(std::string_view line) {
    if (line.size() > 80) line = line.substr(0, 80);
    TCCR item;
    // Offsets count from 0. The half letter at offset 0 is not read, because GetLine derives it
    // again from Left.
    item.Top = FieldInteger(Field(line, 1, 4));
    item.Left = FieldInteger(Field(line, 5, 4));
    item.Width = FieldInteger(Field(line, 9, 4));
    item.Height = FieldInteger(Field(line, 13, 4));
    item.Kind = At(line, 17);
    ParseFontSpec(item, Field(line, 18, 6));
    item.Mark = At(line, 24);
    item.Code = Field(line, 25, 4);
    return item;
}

std::string FormatWidth(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    return digits.substr(0, 4);
}

std::string FontSpecText(const TCCR& item) {
    std::string spec = FormatWidth(item.FontSize, 2);
    spec += item.Style;
    spec += std::to_string(item.FontSlot);
    spec += item.Colour;
    spec += item.Decoration;
    return spec.substr(0, 6);
}

CardColour ColorOfLetter(char letter) {
    for (const auto& entry : ColourLetters)
        if (entry.letter == letter) return entry.colour;
    return CardColour::Black;
}

char LetterOfColor(CardColour colour) {
    for (const auto& entry : ColourLetters)
        if (entry.colour == colour) return entry.letter;
    return 'a';
}

CardFontStyle FontStyleOf(char style, char decoration) {
    CardFontStyle result;
    result.Bold = style == '1' || style == '3';
    result.Italic = style == '2' || style == '3';
    result.StrikeOut = decoration == '1' || decoration == '3';
    result.Underline = decoration == '2' || decoration == '3';
    return result;
}

// Reverses the style part of FontStyleOf: bold adds 1 and italic adds 2, so both together give
// '3'.
char StyleChar(const CardFontStyle& style) {
    return static_cast<char>('0' + (style.Bold ? 1 : 0) + (style.Italic ? 2 : 0));
}

char DecorationChar(const CardFontStyle& style) {
    return static_cast<char>('0' + (style.StrikeOut ? 1 : 0) + (style.Underline ? 2 : 0));
}

bool KindHasCode(char kind) {
    switch (kind) {
    case 'A':
    case 'B':
    case 'C':
    case 'N':
    case 'P':
    case 'U':
    case 'Y': return true;
    default: return false;
    }
}

std::string PaddedCode(std::string_view code) {
    std::string padded(code.substr(0, 4));
    // Fills short codes, so "AB" becomes "AB__" and the text after the code keeps its column.
    padded.resize(4, '_');
    return padded;
}

} // namespace tw::conventions
