// Codes, text tables, call texts and the call parser, and the small text
// and number helpers every file reader leans on.
#include "deal/Codes.h"
#include "deal/LogicError.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tw;

using tw::test::FakeClock;

// Seats count from 0 and wrap after 3, so each neighbour is an addition modulo 4; right-hand
// opponent is s + 3 rather than s - 1, which would be negative for North. Odd seats belong to
// East-West.
TEST(Codes, SeatsSidesAndSuits) {
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(NextSeat(s), (s + 1) % 4);
        EXPECT_EQ(PartnerOf(s), (s + 2) % 4);
        EXPECT_EQ(RhoOf(s), (s + 3) % 4);
        EXPECT_EQ(SideOfSeat(s), s % 2 ? EastWest : NorthSouth);
        EXPECT_EQ(SeatOfLetter(SeatLetters[s]), s);
    }
    // An unknown or empty seat letter quietly gives North, whereas SuitOfLetter throws. Callers
    // that must notice bad input have to check the letter themselves.
    EXPECT_EQ(SeatOfLetter("X"), North);
    EXPECT_EQ(SeatOfLetter(""), North);
    EXPECT_EQ(OtherSideOf(NorthSouth), EastWest);
    EXPECT_EQ(OtherSideOf(EastWest), NorthSouth);

    // Indexed by strain: spades and notrump both go on to clubs, so the walk stays within the four
    // suits.
    const int nextUp[5] = {1, 2, 3, 0, 0};
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(NextSuitUp(t), nextUp[t]) << t;

    EXPECT_EQ(SuitOfChar('C'), 0);
    EXPECT_EQ(SuitOfChar('S'), 3);
    // SuitOfChar knows capitals only and answers 4 for anything else, so its result cannot tell
    // "N" from a bad character. SuitOfLetter below takes lower case too and throws for bad or
    // empty text.
    EXPECT_EQ(SuitOfChar('s'), 4);
    EXPECT_EQ(SuitOfChar('N'), 4);
    EXPECT_EQ(SuitOfLetter("h"), 2);
    EXPECT_EQ(SuitOfLetter("N"), 4);
    EXPECT_THROW(SuitOfLetter("X"), IndexError);
    EXPECT_THROW(SuitOfLetter(""), IndexError);

    // Rank r stands at index r - 2: '2' at 0, 'T' for rank 10 at 8, 'A' for rank 14 at 12.
    const std::string rankText = "23456789TJQKA";
    for (int r = 2; r <= 14; ++r)
        EXPECT_EQ(RankOfChar(rankText[r - 2]), r);
    // Only capitals are ranks; 0 means no rank, as real ranks start at 2.
    EXPECT_EQ(RankOfChar('a'), 0);
    EXPECT_EQ(RankOfChar('1'), 0);
}

TEST(Codes, CheckedArraysRejectNoSuitAndBadSeats) {
    SuitArray<int> bySuit{{1, 2, 3, 4}};
    EXPECT_EQ(bySuit[3], 4);
    // Notrump is a valid strain but has index 4, one past the four suits, so code that loops over
    // strains must not index these arrays with it. The void cast marks the result as deliberately
    // unused.
    EXPECT_THROW((void)bySuit[NoTrump], IndexError);
    EXPECT_THROW((void)bySuit[NoSuit], IndexError);
    EXPECT_THROW((void)bySuit[-1], IndexError);
    SideArray<int> bySide{{10, 20}};
    EXPECT_EQ(bySide[NorthSouth], 10);
    EXPECT_EQ(bySide[EastWest], 20);
    // Sides count from 1, so a two-element array takes the indexes 1 and 2 and rejects 0 as well
    // as 3.
    EXPECT_THROW((void)bySide[0], IndexError);
    EXPECT_THROW((void)bySide[3], IndexError);
    EXPECT_EQ(CheckSuit(2), 2);
    EXPECT_THROW(CheckSuit(4), IndexError);
}

TEST(Codes, TextTables) {
    EXPECT_EQ(SeatNames[West], "West");
    EXPECT_EQ(SuitNames[NoTrump], "No trump");
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(SuitNames[t][0], SuitLetters[t][0]);
    EXPECT_EQ(VulNames[3], "BOTH");
    EXPECT_EQ(ScoringNames[2], "RUBBER");
    EXPECT_EQ(AuctionColumnX[West], "001");
    // Indexed directly by rank up to 14 for the ace, hence fifteen characters. Positions 0 and 1
    // are fillers that match no rank.
    EXPECT_EQ(RankChars.size(), 15u);
    EXPECT_EQ(RankChars[10], 'T');
    EXPECT_EQ(RankChars[0], 'V');
    EXPECT_EQ(RankChars[1], 'X');
}

// The letter is number 13 x suit + rank - 2, counted through A to Z and then a to z. The ace of
// spades is 39 + 12 = 51, the last one, 'z'; the two of hearts is 26, 'a'.
TEST(Codes, CardsAndLetters) {
    EXPECT_EQ(CardLetter(Clubs, 2), 'A');
    EXPECT_EQ(CardLetter(Clubs, Ace), 'M');
    EXPECT_EQ(CardLetter(Diamonds, 2), 'N');
    EXPECT_EQ(CardLetter(Hearts, 2), 'a');
    EXPECT_EQ(CardLetter(Spades, Ace), 'z');

    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            CardCode card = MakeCard(suit, rank);
            EXPECT_EQ(CardSuit(card), suit);
            EXPECT_EQ(CardRank(card), rank);
        }
    EXPECT_EQ(CardText(MakeCard(Hearts, 10)), "TH");
    EXPECT_EQ(CardText(MakeCard(Spades, Ace)), "AS");
    EXPECT_EQ(CardText(MakeCard(Clubs, 2)), "2C");
    // Codes 0 and 3 lie below the lowest real card and are refused instead of giving a rank under
    // 2.
    EXPECT_THROW(CardRank(3), IndexError);
    EXPECT_THROW(CardRank(0), IndexError);
}

TEST(Codes, HoldingBits) {
    // A holding has bit r set for rank r, so the ace is bit 14 and bits 0 and 1 belong to no card.
    const Holding ak = (1u << Ace) | (1u << King);
    const Holding ak5 = ak | (1u << 5);
    EXPECT_EQ(HoldingHighestBit(ak5), 1u << Ace);
    // An empty holding gives bit 0 here but no bit at all from HoldingLowestBit, so a test against
    // zero detects emptiness only with the latter.
    EXPECT_EQ(HoldingHighestBit(0), 1u);
    EXPECT_EQ(HoldingLowestRank(ak5), 5);
    EXPECT_THROW(HoldingLowestRank(0), IndexError);
    EXPECT_EQ(HoldingLowestBit(ak5), 1u << 5);
    EXPECT_EQ(HoldingLowestBit(0), 0u);
    // Counting starts at 1 for the highest card. Asking for more cards than are held, or for
    // number 0, gives no bit rather than an error.
    EXPECT_EQ(HoldingNthHighestBit(3, ak), 0u);
    EXPECT_EQ(HoldingNthHighestBit(2, ak5), 1u << King);
    EXPECT_EQ(HoldingNthHighestBit(3, ak5), 1u << 5);
    EXPECT_EQ(HoldingNthHighestBit(0, ak5), 0u);
    EXPECT_EQ(HoldingNthHighestBit(1, 0), 0u);
}

// Every call code in all three text forms.
TEST(CallTexts, EveryCodeInEveryForm) {
    struct Case {
        int code;
        const char* shortText;
        const char* markup;
        const char* name;
    };
    const Case specials[] = {
        {0, "XX", "RDbl", "ReDbl"}, {1, "X", "Dbl", "Double"},
        {2, "P", "Pass", "Pass"},   {38, "??", "\x97\x97\x97 ", "No Bid"},
        {39, "??", "????", "????"}, {255, "??", "????", "????"},
    };
    for (const auto& c : specials) {
        EXPECT_EQ(BidShortText(c.code), c.shortText) << c.code;
        EXPECT_EQ(BidMarkupText(c.code), c.markup) << c.code;
        EXPECT_EQ(BidName(c.code, Undoubled), c.name) << c.code;
        // Calls that are not bids share level 0 and the strain notrump. Test the level first: the
        // strain alone cannot tell a pass from 1N.
        EXPECT_EQ(BidLevel(c.code), 0);
        EXPECT_EQ(BidStrain(c.code), NoTrump);
    }
    const std::string strains = "CDHSN";
    for (int level = 1; level <= 7; ++level)
        for (int strain = 0; strain < 5; ++strain) {
            // Codes run through the five strains within a level: 1C is 3, 2C is 8, and 7N is 3 +
            // 30 + 4 = 37.
            int code = 3 + 5 * (level - 1) + strain;
            std::string digit(1, static_cast<char>('0' + level));
            std::string letter(1, strains[strain]);
            EXPECT_EQ(MakeBid(level, strain), code);
            EXPECT_EQ(BidLevel(code), level);
            EXPECT_EQ(BidStrain(code), strain);
            EXPECT_EQ(BidShortText(code), digit + letter);
            EXPECT_EQ(BidMarkupText(code), digit + "~" + letter);
            EXPECT_EQ(BidName(code, Undoubled), digit + "~" + letter);
            EXPECT_EQ(BidName(code, Doubled), digit + "~" + letter + " X");
            EXPECT_EQ(BidName(code, Redoubled), digit + "~" + letter + " XX");
        }
    EXPECT_EQ(BidName(39, Redoubled), "???? X"); // cut to six characters
    EXPECT_EQ(BidShortText(3), "1C");
    EXPECT_EQ(BidShortText(7), "1N");
    EXPECT_EQ(BidShortText(37), "7N");
}

TEST(ParseBid, ShortTextReadsBackAsTheSameCall) {
    // Starts at 2 because the doubles do not read back: "X" parses as a redouble and "XX" as 7.
    for (int code = 2; code <= 37; ++code) {
        // Minus one is no doubled status, so a parser that left the argument unset would be
        // caught.
        DoubledState d = -1;
        EXPECT_EQ(ParseBid(BidShortText(code), d), code) << BidShortText(code);
        EXPECT_EQ(d, Undoubled);
    }
}

// Four spades is 3 + 5 x 3 + 3 = 21; 26 is five spades.
TEST(ParseBid, CallAndContractTexts) {
    struct Case {
        const char* text;
        int code;
        DoubledState doubled;
    };
    // An X in third place makes the contract doubled only if a blank follows in fourth place. "4SX
    // " is doubled, while "4SX" has no fourth character and counts as redoubled, so callers should
    // pad contract texts.
    const Case cases[] = {
        {"PASS", 2, Undoubled},
        {"P", 2, Undoubled},
        {"PXX", 2, Redoubled}, // the doubled status is read for every text
        {"D", 1, Undoubled},
        {"X", 0, Undoubled}, // a single character other than "D" is a redouble
        {"", 0, Undoubled},
        {"XX", 7, Undoubled}, // no digit: level 1, and "X" names notrump
        {"1C", 3, Undoubled},
        {"7N", 37, Undoubled},
        {"4S    ", 21, Undoubled},
        {"4SX   ", 21, Doubled},
        {"4SXX  ", 21, Redoubled},
        {"4SX", 21, Redoubled}, // unpadded: shorter than four characters
        {"5SX   ", 26, Doubled},
        {"3H", 15, Undoubled},
        {"2\xC1", 9, Undoubled}, // the suit font's diamond glyph
        {"1\xC0X ", 3, Doubled},
        {"6\xC2", 30, Undoubled},
        {"2\xC3", 11, Undoubled},
        {"3Z", 17, Undoubled},  // any other strain character is notrump
        {"3NX X", 17, Doubled}, // only four characters count
        // Levels outside 1..7 are no bid: no call.
        {"0C", 38, Undoubled},
        {"8N", 38, Undoubled},
        {"9SX ", 38, Doubled},
    };
    for (const auto& c : cases) {
        DoubledState d = -1;
        EXPECT_EQ(ParseBid(c.text, d), c.code) << '"' << c.text << '"';
        EXPECT_EQ(d, c.doubled) << '"' << c.text << '"';
    }
}

TEST(CallTexts, FourSpadesIsTwentyOne) {
    EXPECT_EQ(MakeBid(4, Spades), 21);
    EXPECT_EQ(BidShortText(21), "4S");
    EXPECT_EQ(BidName(21, Redoubled), "4~S XX");
    EXPECT_EQ(BidShortText(26), "5S");
    EXPECT_EQ(BidName(26, Redoubled), "5~S XX");
}

TEST(Numbers, ArithmeticAndParsing) {
    EXPECT_EQ(MinOf(3, -2), -2);
    EXPECT_EQ(MaxOf(3, -2), 3);
    EXPECT_EQ(PositiveDifference(7, 3), 4);
    // Never negative: 3 - 7 is held at 0.
    EXPECT_EQ(PositiveDifference(3, 7), 0);

    EXPECT_EQ(TextToInt("42"), 42);
    EXPECT_EQ(TextToInt("-7"), -7);
    EXPECT_EQ(TextToInt(" 12"), 12);
    // A leading blank is accepted above, but a trailing one is refused, as are a sign without
    // digits and a number too large for an int.
    for (const char* bad : {"", " ", "x", "4 ", "1.5", "+", "99999999999"})
        EXPECT_THROW(TextToInt(bad), ConversionError) << '"' << bad << '"';

    struct Case {
        const char* text;
        int value;
    };
    // When the second character is a blank, only the first digit counts: "1 2" gives 1. Otherwise
    // the whole text must be a number, and 99 stands for failure. "12 " fails because its blank
    // comes third.
    const Case cases[] = {{"5 ", 5}, {"12", 12}, {"x", 99},  {"", 99},
                          {"7", 7},  {"3 x", 3}, {"1 2", 1}, {"12 ", 99}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Texts, TrimmingNamesAndFields) {
    EXPECT_EQ(TrimTrailing("ab  "), "ab");
    EXPECT_EQ(TrimTrailing("   "), "");
    // Text of blanks alone keeps one of them, but empty text is not given any.
    EXPECT_EQ(TrimTrailingKeepOne("   "), " ");
    EXPECT_EQ(TrimTrailingKeepOne("ab "), "ab");
    EXPECT_EQ(TrimTrailingKeepOne(""), "");
    EXPECT_EQ(TrimLeading("  ab "), "ab ");
    EXPECT_EQ(TrimLeading("  "), "");

    EXPECT_EQ(FileBaseName("/home/u/Trickworth/Ann Smith.sta"), "Ann Smith");
    EXPECT_EQ(FileBaseName("New Hands.zkf"), "New Hands");
    // The name ends at the first dot, not the last, so a file name with dots inside loses
    // everything after the first.
    EXPECT_EQ(FileBaseName("a.b.c"), "a");
    EXPECT_EQ(ExeFolder("/opt/trickworth/trickworth"), "/opt/trickworth");
    EXPECT_EQ(ExeFolder("trickworth"), "");

    // Fields count from 1, and the character before the first field is skipped.
    EXPECT_EQ(BarField(2, "*a|b|c"), "b");
    EXPECT_EQ(BarField(1, "*a|b|c"), "a");
    EXPECT_EQ(BarField(3, "*a|b|c"), "c");
    EXPECT_EQ(BarField(3, "*a||c"), "");
    // A field past the end gives the same empty text as a field that is there but empty, so the
    // result does not show how many fields exist.
    EXPECT_EQ(BarField(4, "*a|b|c"), "");
    EXPECT_EQ(BarField(1, "*"), "");
    EXPECT_EQ(BarField(1, ""), "");
}

// Elapsed time is measured on the monotonic clock: a stamp taken just before
// midnight still gives the two seconds that passed, where the time of day
// minus the stamp would give almost minus a day.
TEST(Time, SecondsSinceStaysPositiveAcrossMidnight) {
    FakeClock clock;
    // One day in milliseconds. The two stamps lie 1,000 ms on either side of it, and their
    // difference of 2,000 ms is returned as 2.0 seconds.
    const std::int64_t day = 86'400'000;
    clock.Set(day - 1'000);
    const std::int64_t start = clock.NowMs();
    clock.Set(day + 1'000);
    EXPECT_DOUBLE_EQ(SecondsSince(clock, start), 2.0);
}

} // namespace
