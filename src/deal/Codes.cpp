/*
 * Converts the integer codes for suits, seats, cards and calls to text and back, and adds the
 * number, text and code page helpers around them. Cards and holdings are read as bit patterns in
 * which the position of a bit is the rank. Bad input is met in two ways: some functions throw,
 * others return a fallback such as North, rank 0, 99 or "?", so a caller must know which it relies
 * on. No function here keeps state between calls.
 */
#include "deal/Codes.h"

#include "deal/Clock.h"
#include "deal/LogicError.h"

#include <bit>
#include <cctype>
#include <charconv>

namespace tw {

// Reached from CheckedArray's index check with the index as the caller wrote it, before First is
// subtracted: side 0 in a SideArray is reported as 0.
void ThrowIndexOutOfRange(int index) {
    throw IndexError("index " + std::to_string(index) + " outside its range");
}

void ThrowNoSuit(int suit) {
    throw IndexError("suit " + std::to_string(suit) + " is no suit");
}

void ThrowIndexError(const std::string& what) {
    throw IndexError(what);
}

Strain SuitOfChar(char c) {
    switch (c) {
    case 'C': return Clubs;
    case 'D': return Diamonds;
    case 'H': return Hearts;
    case 'S': return Spades;
    default: return NoTrump;
    }
}

Strain SuitOfLetter(std::string_view text) {
    static constexpr std::string_view letters = "CDHSN";
    if (text.empty()) throw IndexError("SuitOfLetter: empty text");
    // The cast matters: toupper is undefined for negative values other than EOF, and bytes above
    // 127 are negative where char is signed.
    auto c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    auto pos = letters.find(c);
    if (pos == std::string_view::npos)
        throw IndexError(std::string("SuitOfLetter: no strain letter ") + text[0]);
    // "CDHSN" lists the letters in the order of the Strain codes, so the position is the code: "h"
    // becomes "H" at position 2, Hearts.
    return static_cast<Strain>(pos);
}

Seat SeatOfLetter(std::string_view text) {
    static constexpr std::string_view letters = "NESW";
    if (text.empty()) return North;
    auto pos = letters.find(text[0]);
    return pos == std::string_view::npos ? North : static_cast<Seat>(pos);
}

TRank RankOfChar(char c) {
    if (c >= '2' && c <= '9') return static_cast<TRank>(c - '0');
    switch (c) {
    case 'T': return 10;
    case 'J': return Jack;
    case 'Q': return Queen;
    case 'K': return King;
    case 'A': return Ace;
    default: return 0;
    }
}

TRank CardRank(CardCode card) {
    // The two low bits hold the suit and must go first, or the count could stop at them. The ace
    // of spades is 0x4003; cleared it is 0x4000, with 14 zero bits below the rank bit.
    unsigned ranks = card & ~3u;
    if (ranks == 0) throw IndexError("CardRank: card code without a rank");
    return static_cast<TRank>(std::countr_zero(ranks));
}

std::string CardText(CardCode card) {
    unsigned ranks = card & ~3u;
    char rank = '?';
    if (ranks != 0) {
        int r = std::countr_zero(ranks);
        // A 16-bit code can have bit 15 set, one past the last entry of RankChars; such a card
        // keeps the "?".
        if (r >= 2 && r <= 14) rank = RankChars[static_cast<std::size_t>(r)];
    }
    std::string text(1, rank);
    text += SuitLetters[CardSuit(card)];
    return text;
}

char CardLetter(int suit, int rank) {
    // Each suit takes 13 letters from its two upward: the ace of hearts is 2 * 13 + 14 - 2 = 38,
    // the letter "m".
    return CardAlphabet.at(static_cast<std::size_t>(suit * 13 + rank - 2));
}

Holding HoldingHighestBit(Holding h) {
    // The lowest card, the two, is bit 2 (value 4), so values below 3 hold no card. The result is
    // therefore nonzero even for an empty suit.
    if (h < 3) return 1;
    return std::bit_floor(h);
}

TRank HoldingLowestRank(Holding h) {
    if (h == 0) throw IndexError("HoldingLowestRank: empty holding");
    return static_cast<TRank>(std::countr_zero(h));
}

Holding HoldingLowestBit(Holding h) {
    // ~h + 1 keeps the lowest set bit and inverts those above it, so the AND leaves that bit
    // alone: 0x24 (five and two) gives 0x04.
    return h & (~h + 1);
}

Holding HoldingNthHighestBit(int n, Holding h) {
    if (n <= 0) return 0;
    // Strips the top card until n are counted: with ace, queen and five, n = 2 drops the ace and
    // returns the queen's bit, while n = 4 empties the holding and falls through to 0.
    while (h != 0) {
        Holding top = std::bit_floor(h);
        if (--n == 0) return top;
        h &= ~top;
    }
    return 0;
}

std::string BidShortText(int call) {
    switch (call) {
    case CallRedouble: return "XX";
    case CallDouble: return "X";
    case CallPass: return "P";
    default: break;
    }
    if (!IsBid(call)) return "??";
    // Reverses MakeBid: call 21 has level (21 - 3) / 5 + 1 = 4 and strain 18 % 5 = 3, which gives
    // "4S".
    std::string text(1, static_cast<char>('0' + BidLevel(call)));
    text += SuitLetters[BidStrain(call)];
    return text;
}

std::string BidMarkupText(int call) {
    switch (call) {
    case CallRedouble: return "RDbl";
    case CallDouble: return "Dbl";
    case CallPass: return "Pass";
    case CallNone: return "\x97\x97\x97 "; // three long dashes (Windows-1252 151) and a blank
    default: break;
    }
    if (!IsBid(call)) return "????";
    std::string text(1, static_cast<char>('0' + BidLevel(call)));
    text += '~';
    text += SuitLetters[BidStrain(call)];
    return text;
}

std::string BidName(int call, DoubledState doubled) {
    switch (call) {
    case CallRedouble: return "ReDbl";
    case CallDouble: return "Double";
    case CallPass: return "Pass";
    case CallNone: return "No Bid";
    default: break;
    }
    // The plain calls have returned by now, so a pass or double never gets a doubled mark. Six
    // characters just hold the longest bid form, "4~S XX".
    std::string text = BidMarkupText(call);
    if (doubled == Doubled) text += " X";
    if (doubled == Redoubled) text += " XX";
    return text.substr(0, 6);
}

// Contract texts come padded with blanks to six characters ("4SX   "), call
// texts of one or two characters as they are. Only the first four count.
CallCode ParseBid(std::string_view text, DoubledState& doubled) {
    text = text.substr(0, 4);
    CallCode code;
    // Must come before the length test, which would read a lone "P" as a redouble.
    if (!text.empty() && text[0] == 'P') {
        code = CallPass;
    } else if (text.size() <= 1) {
        code = (text == "D") ? CallDouble : CallRedouble;
    } else {
        int strain;
        // Without the cast the glyph codes 192 to 195 would be negative where char is signed and
        // match no case.
        switch (static_cast<unsigned char>(text[1])) {
        case 'C':
        case 192: strain = Clubs; break;
        case 'D':
        case 193: strain = Diamonds; break;
        case 'H':
        case 194: strain = Hearts; break;
        case 'S':
        case 195: strain = Spades; break;
        default: strain = NoTrump; break;
        }
        int level = (text[0] >= '0' && text[0] <= '9') ? text[0] - '0' : 1;
        // Only the levels 1 to 7 are bids; a level 0, 8 or 9 is no call.
        code = level >= 1 && level <= 7 ? MakeBid(level, strain) : CallNone;
    }
    // Runs for pass and double texts too, so the caller's old value of doubled is always
    // overwritten.
    if (text.size() < 3 || text[2] != 'X')
        doubled = Undoubled;
    else if (text.size() < 4 || text[3] == 'X')
        doubled = Redoubled;
    else
        doubled = Doubled;
    return code;
}

int TextToInt(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && *first == ' ')
        ++first; // leading blanks are allowed, trailing not
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars reports missing digits and values too large for an int through ec, and stops at
    // the first foreign character, so "12 " fails because ptr falls short of last.
    if (first == last || ec != std::errc() || ptr != last)
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

int ParseNumber(std::string_view text) {
    // Serves one-digit numbers padded with a blank: "7 " reads as 7, where TextToInt would refuse
    // the trailing blank. Whatever follows that blank is ignored.
    if (text.size() >= 2 && text[1] == ' ') text = text.substr(0, 1);
    try {
        return TextToInt(text);
    } catch (const ConversionError&) {
        return 99;
    }
}

std::string TrimTrailing(std::string_view text) {
    auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimTrailingKeepOne(std::string_view text) {
    std::string trimmed = TrimTrailing(text);
    // A text of blanks shrinks to one blank, but an empty text stays empty.
    if (trimmed.empty() && !text.empty()) return " ";
    return trimmed;
}

std::string TrimLeading(std::string_view text) {
    auto start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string FileBaseName(std::string_view fileName) {
    // The folder goes first, since a dot in its name would otherwise cut the text too early:
    // "a.b/card.old.cc" gives "card".
    auto slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    return std::string(fileName.substr(0, fileName.find('.')));
}

std::string ExeFolder(std::string_view fullFileName) {
    auto slash = fullFileName.find_last_of("/\\");
    if (slash == std::string_view::npos) return std::string();
    return std::string(fullFileName.substr(0, slash));
}

double SecondsSince(const Clock& clock, std::int64_t startMs) {
    return static_cast<double>(clock.NowMs() - startMs) / 1000.0;
}

std::string BarField(int n, std::string_view text) {
    if (text.size() <= 1) return std::string();
    text.remove_prefix(1);
    std::string_view field;
    // From "#a|b||d", n = 2 gives "b", but n = 4 gives an empty text because the third field ends
    // the walk. After the last bar the rest becomes empty, so asking past the end stops the same
    // way.
    for (int i = 1; i <= n; ++i) {
        auto bar = text.find('|');
        field = text.substr(0, bar);
        if (field.empty()) return std::string();
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
    }
    return std::string(field);
}

namespace {
// The printable characters of 0x80..0x9F in Windows-1252; 0 where the code
// page has none.
constexpr char32_t High1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

char32_t UnicodeOf1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? High1252[byte - 0x80] : byte;
}

int Cp1252Of(char32_t character) {
    // Zero leaves here, so the table's zero entries are never taken for a character. Characters
    // 0x80 to 0x9F go on to the search, match nothing and give -1.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<int>(character);
    for (int i = 0; i < 32; ++i)
        if (High1252[i] == character && character != 0) return 0x80 + i;
    return -1;
}

std::string Utf8From1252(std::string_view text) {
    std::string out;
    for (unsigned char byte : text) {
        const char32_t c = UnicodeOf1252(byte);
        // Separates the code page's gaps, written as "?", from a real zero byte, which is copied
        // through.
        if (c == 0 && byte != 0) {
            out.push_back('?');
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // No table value reaches 0x10000, so three bytes are enough: 0x20AC becomes 0xE2,
            // 0x82, 0xAC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string Cp1252FromUtf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // A bad lead byte or a sequence cut off by the end returns the whole input and drops what
        // was converted, so the result is never half converted.
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) return std::string(text);
        // The mask keeps the lead's 5, 4 or 3 value bits: 0xC3 0xA9 starts as 3, then 3 << 6 |
        // 0x29 gives 0xE9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::string(text);
            c = (c << 6) | (next & 0x3F);
        }
        const int byte = Cp1252Of(c);
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace tw
