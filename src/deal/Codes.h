#pragma once
// The small vocabulary every part of the program speaks: seats, sides,
// suits, strains, ranks, cards, holdings, calls and doubled states as plain
// integers, the fixed text tables indexed by them, the three text forms of a
// call, the call parser, and a handful of arithmetic and text helpers.
//
// Texts are Windows-1252 bytes held in std::string.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw {

class Clock;

// ---------------------------------------------------------------------------
// Codes

// 0 North, 1 East, 2 South, 3 West; the next seat clockwise is the left-hand
// opponent.
using Seat = std::uint8_t;
// 1 North-South, 2 East-West.
using Side = std::uint8_t;
// 0 clubs, 1 diamonds, 2 hearts, 3 spades (rising bridge rank).
using TSuit = std::uint8_t;
// The four suits and 4 notrump; 4 also means "no strain yet" and is the
// strain of pass, double, redouble and no call.
using Strain = std::uint8_t;
// 2..10 spot cards, 11 jack, 12 queen, 13 king, 14 ace; 0 the picture of an
// empty suit, 1 an unspecified small card of a partly specified hand.
using TRank = std::uint8_t;
// The cards of one suit: bit r set for a card of rank r (bits 2..14 only).
using Holding = std::uint32_t;
// One card: (1 << rank) | suit.
using CardCode = std::uint16_t;
// 0 redouble, 1 double, 2 pass, 3..37 the bids, 38 no call.
using CallCode = std::uint8_t;
// 0 undoubled, 1 doubled, 2 redoubled.
using DoubledState = std::int32_t;
// 0 none, 1 North-South, 2 East-West, 3 both.
using Vulnerability = std::uint8_t;
// 0 IMPs, 1 matchpoints, 2 rubber.
using ScoringMethod = std::uint8_t;

inline constexpr Seat North = 0;
inline constexpr Seat East = 1;
inline constexpr Seat South = 2;
inline constexpr Seat West = 3;

inline constexpr Side NorthSouth = 1;
inline constexpr Side EastWest = 2;

inline constexpr TSuit Clubs = 0;
inline constexpr TSuit Diamonds = 1;
inline constexpr TSuit Hearts = 2;
inline constexpr TSuit Spades = 3;
inline constexpr Strain NoTrump = 4;
// The "none" value of the suit fields of the shown ranges (focus, natural
// suits); 4 means notrump there.
inline constexpr std::uint8_t NoSuit = 5;

inline constexpr TRank Jack = 11;
inline constexpr TRank Queen = 12;
inline constexpr TRank King = 13;
inline constexpr TRank Ace = 14;

inline constexpr CallCode CallRedouble = 0;
inline constexpr CallCode CallDouble = 1;
inline constexpr CallCode CallPass = 2;
inline constexpr CallCode CallNone = 38;

inline constexpr DoubledState Undoubled = 0;
inline constexpr DoubledState Doubled = 1;
inline constexpr DoubledState Redoubled = 2;

// A text that is no integer where an integer is required.
class ConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// ---------------------------------------------------------------------------
// Checked arrays. Arrays indexed by a suit, a seat or a side check the index,
// so that a strain used as a suit (4 notrump, 5 none) or a seat outside 0..3
// stops the operation with an IndexError instead of reading a neighbour.

// The failures of the checks below, kept out of line so that the checked
// accessors stay small enough to inline in the play-out search.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowIndexOutOfRange(int index);
[[noreturn, gnu::cold, gnu::noinline]] void ThrowNoSuit(int suit);
// An IndexError with the given text, for the other checked indices.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowIndexError(const std::string& what);

template <class T, std::size_t N, int First = 0> struct CheckedArray {
    T Items[N]{};

    constexpr T& operator[](int i) { return Items[Checked(i)]; }
    constexpr const T& operator[](int i) const { return Items[Checked(i)]; }

    static constexpr std::size_t size() { return N; }
    constexpr T* begin() { return Items; }
    constexpr T* end() { return Items + N; }
    constexpr const T* begin() const { return Items; }
    constexpr const T* end() const { return Items + N; }
    friend bool operator==(const CheckedArray&, const CheckedArray&) = default;

private:
    static constexpr std::size_t Checked(int i) {
        auto k = static_cast<unsigned>(i - First);
        if (k >= N) [[unlikely]]
            ThrowIndexOutOfRange(i);
        return k;
    }
};

// Indexed by TSuit 0..3.
template <class T> using SuitArray = CheckedArray<T, 4>;
// Indexed by Seat 0..3.
template <class T> using SeatArray = CheckedArray<T, 4>;
// Indexed by Side 1..2.
template <class T> using SideArray = CheckedArray<T, 2, 1>;

// The suit itself, checked: a strain 4 or the "none" value 5 stops the
// operation with an IndexError.
constexpr TSuit CheckSuit(int suit) {
    if (suit < 0 || suit > 3) [[unlikely]]
        ThrowNoSuit(suit);
    return static_cast<TSuit>(suit);
}

// ---------------------------------------------------------------------------
// Fixed text tables

inline constexpr std::array<std::string_view, 4> SeatLetters{"N", "E", "S", "W"};
inline constexpr std::array<std::string_view, 4> SeatNames{"North", "East", "South", "West"};
inline constexpr std::array<std::string_view, 5> SuitLetters{"C", "D", "H", "S", "N"};
inline constexpr std::array<std::string_view, 5> SuitNames{"Club", "Diamond", "Heart", "Spade",
                                                           "No trump"};
inline constexpr std::array<std::string_view, 4> VulNames{"NONE", "NS", "EW", "BOTH"};
inline constexpr std::array<std::string_view, 3> ScoringNames{"IMP", "MP", "RUBBER"};
// The x position of each seat's column in the auction list (columns run West,
// North, East, South from the left), as three digits for the list markup.
inline constexpr std::array<std::string_view, 4> AuctionColumnX{"058", "116", "174", "001"};

// Character rank + 1 is the character of a TRank ("V" empty suit, "X" a
// small card, "T" the ten).
inline constexpr std::string_view RankChars = "VX23456789TJQKA";
// One letter per card: clubs two to ace "A".."M", diamonds "N".."Z", hearts
// "a".."m", spades "n".."z".
inline constexpr std::string_view CardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// ---------------------------------------------------------------------------
// Seats, sides and suits

constexpr Seat NextSeat(int seat) {
    return static_cast<Seat>((seat + 1) & 3);
}
constexpr Seat PartnerOf(int seat) {
    return static_cast<Seat>((seat + 2) & 3);
}
constexpr Seat RhoOf(int seat) {
    return static_cast<Seat>((seat + 3) & 3);
}
constexpr Side SideOfSeat(int seat) {
    return (seat & 1) ? EastWest : NorthSouth;
}
// The other side than `side`.
constexpr Side OtherSideOf(int side) {
    return side == NorthSouth ? EastWest : NorthSouth;
}
// Clubs to diamonds to hearts to spades; spades and notrump give clubs.
constexpr TSuit NextSuitUp(int strain) {
    return strain >= 3 ? Clubs : static_cast<TSuit>(strain + 1);
}
// "C" 0, "D" 1, "H" 2, "S" 3, anything else 4 (upper case only).
Strain SuitOfChar(char c);
// The position of the first character, upper-cased, in "CDHSN"; any other
// letter (or an empty text) is an IndexError.
Strain SuitOfLetter(std::string_view text);
// The position of the first character in "NESW"; anything else gives North.
Seat SeatOfLetter(std::string_view text);
// "2".."9", "T", "J", "Q", "K", "A" give their rank; anything else 0.
TRank RankOfChar(char c);

// ---------------------------------------------------------------------------
// Cards and holdings

constexpr CardCode MakeCard(int suit, int rank) {
    return static_cast<CardCode>((1u << rank) | static_cast<unsigned>(suit));
}
constexpr TSuit CardSuit(CardCode card) {
    return static_cast<TSuit>(card & 3);
}
// The lowest rank from 2 upward whose bit is set; a code without one is an
// IndexError.
TRank CardRank(CardCode card);
// Rank character and suit letter, as "TH" or "AS"; "?" for an unknown rank.
std::string CardText(CardCode card);
// The CardAlphabet letter of a card.
char CardLetter(int suit, int rank);

// The bit of the highest card; 1 when the holding holds no card.
Holding HoldingHighestBit(Holding h);
// The rank of the lowest card; an empty holding is an IndexError.
TRank HoldingLowestRank(Holding h);
// The bit of the lowest card; 0 for an empty holding.
Holding HoldingLowestBit(Holding h);
// The bit of the n-th highest card (1 the highest); 0 when n <= 0 or the
// holding has fewer than n cards.
Holding HoldingNthHighestBit(int n, Holding h);

// ---------------------------------------------------------------------------
// Calls

constexpr CallCode MakeBid(int level, int strain) {
    return static_cast<CallCode>(3 + 5 * (level - 1) + strain);
}
constexpr bool IsBid(int call) {
    return call >= 3 && call <= 37;
}
// 1..7 for a bid, else 0.
constexpr int BidLevel(int call) {
    return IsBid(call) ? (call - 3) / 5 + 1 : 0;
}
// 0..4 for a bid, else 4.
constexpr Strain BidStrain(int call) {
    return IsBid(call) ? static_cast<Strain>((call - 3) % 5) : NoTrump;
}
// Hand-file form: "XX", "X", "P", "1C".."7N"; "??" otherwise.
std::string BidShortText(int call);
// Display form: "RDbl", "Dbl", "Pass", "1~C".."7~N", three long dashes and a
// blank for no call, "????" otherwise.
std::string BidMarkupText(int call);
// Long form: "ReDbl", "Double", "Pass", "No Bid", or the display form with
// " X" / " XX", cut to 6 characters.
std::string BidName(int call, DoubledState doubled);
// The CallCode of a call or contract text and its doubled status. Only the
// first four characters count. "P..." is pass; a text of at most one
// character is a double when it is "D" and a redouble otherwise (so "X" alone
// is a redouble); otherwise the second character names the strain ("C",
// "D", "H", "S" or the suit font's glyphs 192..195, anything else notrump)
// and the first the level (1 when it is no digit, so "XX" is one notrump;
// the digits 0, 8 and 9 give CallNone, no call).
// Characters 3 and 4 give the doubled status: "4SX   " doubled, "4SXX  " and
// the unpadded "4SX" redoubled, "4S" undoubled.
CallCode ParseBid(std::string_view text, DoubledState& doubled);

// ---------------------------------------------------------------------------
// Numbers, texts, files and time

constexpr int MinOf(int a, int b) {
    return a < b ? a : b;
}
constexpr int MaxOf(int a, int b) {
    return a > b ? a : b;
}
constexpr int PositiveDifference(int a, int b) {
    return a > b ? a - b : 0;
}
// The integer value of a text; anything else is a ConversionError.
int TextToInt(std::string_view text);
// Reads the whole text, or only its first character when the second is a
// blank; 99 when that is not an integer.
int ParseNumber(std::string_view text);
std::string TrimTrailing(std::string_view text);
// As TrimTrailing, but never shorter than one character.
std::string TrimTrailingKeepOne(std::string_view text);
std::string TrimLeading(std::string_view text);
// The text with a-z made A-Z; every other byte (Windows-1252 letters too)
// kept, as names and keys are compared in the files.
std::string UpperAscii(std::string_view text);
// The name without its folder and without everything from its first ".".
std::string FileBaseName(std::string_view fileName);
// The folder part of a full file name, without a trailing separator.
std::string ExeFolder(std::string_view fullFileName);
// Seconds from a stamp of `clock` (milliseconds) to now; never negative,
// since the clock is monotonic.
double SecondsSince(const Clock& clock, std::int64_t startMs);
// The n-th field (from 1) of a text whose first character is a mark and
// whose fields are separated by "|"; the walk stops at an empty field.
std::string BarField(int n, std::string_view text);

// Windows-1252: the character of a byte (0 for the five bytes the code page
// leaves empty), and the byte of a character (-1 when it has none).
char32_t UnicodeOf1252(unsigned char byte);
int Cp1252Of(char32_t character);
// A Windows-1252 text in UTF-8, as this platform's file names are written.
std::string Utf8From1252(std::string_view text);
// A UTF-8 text in Windows-1252 ("?" for a character the code page lacks);
// a text that is not valid UTF-8 is returned as it is.
std::string Cp1252FromUtf8(std::string_view text);

} // namespace tw
