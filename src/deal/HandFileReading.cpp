// Reading the records of a hand file: one line at a time as its key says
// (the hands, calls, cards played, players, contract, tricks, score and
// results), the header, a deal with where its tables start, a table, and
// the faults reported on the way.
#include "deal/HandFile.h"
#include "deal/HandFileText.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace tw::deal {

using namespace handfile;

namespace {

// Turns the text lines of a hand file into the fields of TZKF. ReadHeader, ReadDeal and ReadTable
// each step the shared LineIndex through lines_ and hand every line to ReadLine, which finds its
// key, passes the value to a reader and says whether the block ends there. ReadState remembers the
// running record, so that a line without a key can carry it on. ReadDeal has to run before
// ReadTable, or LocateTables in its place, because they fill TableStart, which ReadTable uses to
// find its lines. Faults go through BadHandFile, which raises ErrorFlag but lets the reading go
// on.
bool LessText(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned, so that bytes of 0x80 and above sort after the ASCII letters
        // whether or not char is signed.
        return static_cast<unsigned char>(Upper(x)) < static_cast<unsigned char>(Upper(y));
    });
}

// A decimal number with "." or "," as its separator; 0 when there is none.
double LeadingDecimal(std::string_view text) {
    text = SkipBlanks(text);
    std::string number;
    for (char c : text) {
        // from_chars knows just the point as separator, so "2,5" is rewritten to "2.5" before it
        // is parsed.
        if (c == ',') c = '.';
        if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')
            number += c;
        else
            break;
    }
    const char* first = number.data();
    // from_chars accepts a leading "-" but refuses a "+", so the plus is stepped over.
    if (!number.empty() && number[0] == '+') ++first;
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), value);
    (void)ptr;
    // A lone sign or a number too large for a double ends up as 0 here. Text after a valid number
    // is ignored: "1.2.3" gives 1.2.
    return ec == std::errc() ? value : 0.0;
}

// "2".."9", "T", "J", "Q", "K", "A" give their rank; anything else 0.
int RankOfLetter(char c) {
    if (c >= '2' && c <= '9') return c - '0';
    switch (c) {
    case 'T': return 10;
    case 'J': return 11;
    case 'Q': return 12;
    case 'K': return 13;
    case 'A': return 14;
    default: return 0;
    }
}

// Splits at blanks, dropping empty pieces.
template <class Fn> void ForEachPiece(std::string_view text, Fn fn) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ')
            ++j;
        if (j > i) fn(text.substr(i, j - i));
        i = j;
    }
}

} // namespace

std::string HandFileFaultText(std::string_view fileName, int line, std::string_view fault) {
    return "File, " + std::string(fileName) + ", has been corrupted or" +
           " does not confirm to the formatting guidelines.  " + "Line " + std::to_string(line) +
           ": " + std::string(fault);
}

// A line of a file as a fault quotes it: its first 60 characters, and
// "..." after a line cut there (a line of millions would make a box no one
// can read, and take memory of its own). A cut never splits a character
// written in several bytes (UTF-8).
std::string QuotedLine(std::string_view line) {
    constexpr std::size_t Quoted = 60;
    if (line.size() <= Quoted) return std::string(line);
    std::size_t cut = Quoted;
    // line[cut] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut
    // would fall inside a character, so it moves back: with a two-byte character at bytes 59 and
    // 60, the cut goes from 60 to 59 and the whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(line.substr(0, cut)) + "...";
}

void TZKF::ReportFault(std::string_view fileName, int line, std::string_view fault) {
    prompts_.Message(HandFileFaultText(fileName, line, fault), MessageKind::Error);
}

void TZKF::BadHandFile(std::string_view fault) {
    // LineIndex counts from 0, the line number shown to the user from 1. A caller that wants
    // another line named has to set LineIndex first, as CheckDeal does.
    const int line = LineIndex + 1;
    // The same fault on the same line is shown once, even when the line is read again for a table.
    // The state and ErrorFlag below are set each time regardless.
    if (faultsShown_.insert(std::to_string(line) + " " + std::string(fault)).second)
        ReportFault(FileName, line, fault);
    // The running record is dropped. A following line without a key then counts as an unknown
    // record, unless the caller sets ReadState again after this returns.
    ReadState = ReadingNothing;
    ErrorFlag = true;
}

void TZKF::ReadHeader() {
    InTable = false;
    ReadState = ReadingNothing;
    for (LineIndex = 1; LineIndex < Count(); ++LineIndex)
        if (ReadLine(lines_[LineIndex]) == LineEnd::EndsBlock) break;
}

// The records a line can begin with, found by the line's first character
// so that each line is compared with only a few keys.
enum class TZKF::Key {
    None,
    Event,
    Dealer,
    Vuln,
    Rubber,
    Cards,
    Table,
    Bids,
    Contract,
    Tricks,
    Score,
    Imps,
    Mp,
    Play,
    Players,
    Scoring,
    Remark,
    Bidsys,
};

// Expects text already in upper case and without leading blanks; "Event:" as written would give
// None. The colon is part of each key, which keeps "PLAY:" apart from "PLAYERS:" and "BIDS:" apart
// from "BIDSYS:".
TZKF::Key TZKF::KeyOf(std::string_view cur) {
    if (cur.empty()) return Key::None;
    auto is = [&](std::string_view key) { return cur.starts_with(key); };
    switch (cur[0]) {
    case 'E': return is("EVENT:") ? Key::Event : Key::None;
    case 'D': return is("DEALER:") ? Key::Dealer : Key::None;
    case 'V': return is("VULN:") ? Key::Vuln : Key::None;
    case 'R': return is("RUBBER:") ? Key::Rubber : is("REM:") ? Key::Remark : Key::None;
    case 'C': return is("CARDS:") ? Key::Cards : is("CONTRACT:") ? Key::Contract : Key::None;
    case 'T': return is("TABLE:") ? Key::Table : is("TRICKS:") ? Key::Tricks : Key::None;
    case 'B': return is("BIDS:") ? Key::Bids : is("BIDSYS:") ? Key::Bidsys : Key::None;
    case 'S': return is("SCORE:") ? Key::Score : is("SCORING:") ? Key::Scoring : Key::None;
    case 'I': return is("IMPS:") ? Key::Imps : Key::None;
    case 'M': return is("MP:") ? Key::Mp : Key::None;
    case 'P': return is("PLAY:") ? Key::Play : is("PLAYERS:") ? Key::Players : Key::None;
    case '(': return Key::Remark;
    default: return Key::None;
    }
}

// Has to list the same keys as the first switch in ReadLine. Those records are taken before the
// search for "DEAL:", so an event line whose text contains "DEAL:" does not end the block, while a
// remark with it does.
bool TZKF::ReadBeforeDealTest(Key key) {
    switch (key) {
    case Key::Event:
    case Key::Dealer:
    case Key::Vuln:
    case Key::Rubber:
    case Key::Cards:
    case Key::Table:
    case Key::Bids:
    case Key::Contract:
    case Key::Tricks:
    case Key::Score:
    case Key::Imps:
    case Key::Mp:
    case Key::Play: return true;
    default: return false;
    }
}

// Tells whether a line would carry on the record before it, without reading it or changing any
// field: it is not blank, does not start a block and has no key.
bool TZKF::ContinuesRecord(std::string_view line) {
    const std::string_view cur = SkipBlanks(line);
    if (cur.empty() || BlockKind(line) != 0) return false;
    // Every key but the remark's "(" ends in a colon, as reading a line has it.
    if (cur.find(':') == std::string_view::npos && cur[0] != '(') return true;
    // Nine characters are enough for the longest key, "CONTRACT:". The rest of a long line need
    // not be put in upper case.
    char up[9];
    const std::size_t n = std::min(cur.size(), sizeof up);
    for (std::size_t i = 0; i < n; ++i)
        up[i] = Upper(cur[i]);
    return KeyOf(std::string_view(up, n)) == Key::None;
}

// Keys and values are matched on CurLine, an upper-case copy, while asWritten_ keeps the letters
// as typed for names. The order matters: first the keys that win over "DEAL:", then the "DEAL:"
// test, then the other keys, and last the lines that carry on a record.
TZKF::LineEnd TZKF::ReadLine(std::string_view line) {
    std::string_view trimmed = SkipBlanks(line);
    asWritten_ = trimmed;
    CurLine.resize(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i)
        CurLine[i] = Upper(trimmed[i]);
    std::string_view cur = CurLine;
    auto colon = cur.find(':');
    // Every key but the remark's "(" ends in a colon.
    Key key = colon != std::string_view::npos || cur.starts_with("(") ? KeyOf(cur) : Key::None;
    if (colon == std::string_view::npos)
        Rest.clear();
    else
        Rest.assign(SkipBlanks(cur.substr(colon + 1)));

    // The records that come before the test for "DEAL:" anywhere in a line.
    switch (key) {
    case Key::Event: EventLines.emplace_back(line); return LineEnd::Goes;
    case Key::Dealer: Dealer = Rest.empty() ? North : SeatOfLetter(Rest); return LineEnd::Goes;
    case Key::Vuln: {
        std::string_view v = DropTrailingBlanks(Rest);
        if (v == "NONE")
            Vulnerability = 0;
        else if (v == "NS")
            Vulnerability = 1;
        else if (v == "EW")
            Vulnerability = 2;
        else if (v == "BOTH" || v == "ALL")
            Vulnerability = 3;
        else {
            // An unknown word leaves the same value as "BOTH", along with the fault.
            Vulnerability = 3;
            BadHandFile("Illegal vulnerability option");
        }
        return LineEnd::Goes;
    }
    case Key::Rubber: ReadRubber(Rest); return LineEnd::Goes;
    case Key::Cards:
        ReadState = ReadingHands;
        // Inside a table the hands are not read again, as the deal has already filled Holdings.
        // The state is set all the same, so that the hand lines below are passed over and not
        // reported as unknown.
        if (!InTable) ReadHandLine(Rest);
        return LineEnd::Goes;
    case Key::Table:
        // While a table is being read, the next table's line closes it. While a deal is being
        // read, the line is noted and reading goes on.
        if (InTable) return LineEnd::EndsBlock;
        TableStart[0] += 1;
        TableStart.resize(static_cast<std::size_t>(TableStart[0]) + 2, 0);
        TableStart[static_cast<std::size_t>(TableStart[0])] = LineIndex;
        return LineEnd::Goes;
    case Key::Bids:
        ReadState = ReadingCalls;
        ReadCallTokens(Rest);
        return LineEnd::Goes;
    case Key::Contract: ReadContract(Rest); return LineEnd::Goes;
    case Key::Tricks:
        ReadTricks(Rest);
        ReadState = ReadingNothing;
        return LineEnd::Goes;
    case Key::Score:
        ReadScore(Rest);
        ReadState = ReadingNothing;
        return LineEnd::Goes;
    case Key::Imps:
        ImpsNS = ReadResult(Rest);
        ImpsCount += 1;
        ReadState = ReadingNothing;
        return LineEnd::Goes;
    case Key::Mp:
        MatchPointsNS = ReadResult(Rest);
        ReadState = ReadingNothing;
        return LineEnd::Goes;
    // Text after the colon on this line is not read; the cards come from the lines that follow.
    case Key::Play: ReadState = ReadingPlay; return LineEnd::Goes;
    default: break;
    }
    // Every key ReadBeforeDealTest names has been read above.
    if (colon != std::string_view::npos && cur.find("DEAL:") != std::string_view::npos) {
        ReadState = ReadingNothing;
        return LineEnd::EndsBlock;
    }
    switch (key) {
    case Key::Players: {
        // Cleared first, so a seat the new record does not name ends up empty and does not keep
        // its earlier player.
        for (auto& p : Players)
            p.clear();
        ReadState = ReadingPlayers;
        auto c = asWritten_.find(':');
        ReadPlayerEntry(SkipBlanks(asWritten_.substr(c + 1)));
        return LineEnd::Goes;
    }
    case Key::Scoring: {
        std::string_view v = DropTrailingBlanks(Rest);
        if (v == "IMP")
            Scoring = 0;
        else if (v == "MP")
            Scoring = 1;
        else if (v == "RUBBER")
            Scoring = 2;
        else
            BadHandFile("Illegal scoring option");
        ReadState = ReadingNothing;
        return LineEnd::Goes;
    }
    case Key::Remark:
    case Key::Bidsys:
        Remarks.emplace_back(line);
        // "REM: HANDSEED" is 13 characters long and one separator follows, so the seed starts at
        // index 14 and takes at most 16 characters: "REM: HANDSEED AB12" gives "AB12".
        if (cur.starts_with("REM: HANDSEED"))
            HandSeed = CurLine.size() > 14 ? CurLine.substr(14, 16) : "";
        if (key == Key::Bidsys) {
            // "Bidsys: NS: name": the card name also goes back to its side.
            auto second = asWritten_.find(':', asWritten_.find(':') + 1);
            // Rest begins after the first colon, so its own first colon ends the side: "Bidsys:
            // EW: Precision" has Rest "EW: PRECISION" and side "EW". The name is taken from
            // asWritten_ to keep its case.
            std::string_view side =
                DropTrailingBlanks(std::string_view(Rest).substr(0, Rest.find(':')));
            if (second != std::string::npos && (side == "NS" || side == "EW"))
                BidSystem[side == "NS" ? NorthSouth : EastWest] =
                    std::string(SkipBlanks(asWritten_.substr(second + 1)));
        }
        ReadState = ReadingNothing;
        return LineEnd::Goes;
    default: break;
    }
    // A blank line ends the running record; text after it needs a key of its own.
    if (cur.empty()) {
        ReadState = ReadingNothing;
        return LineEnd::Goes;
    }
    switch (ReadState) {
    case ReadingHands:
        if (!InTable) ReadHandLine(cur);
        break;
    case ReadingCalls: ReadCallTokens(cur); break;
    case ReadingPlay: ReadPlayTokens(cur); break;
    case ReadingPlayers: ReadPlayerEntry(asWritten_); break;
    default: BadHandFile("Unknown record: " + QuotedLine(CurLine)); break;
    }
    return LineEnd::Goes;
}

void TZKF::ReadHandLine(std::string_view text) {
    int seat = text.empty() ? -1 : SeatIndex(text[0]);
    if (seat < 0) {
        BadHandFile("Expected to find N,E,S, or W");
        return;
    }
    // Seat 0 to 3 uses bit 1 to 4 of SeatsSeen, so seat 2 is 2 << 2 = 8. CheckDeal tests the same
    // bits. A hand entered twice is reported, and its cards are still added to the first.
    if (SeatsSeen & (2 << seat)) BadHandFile("Hand entered twice");
    SeatsSeen |= 2 << seat;
    auto colon = text.find(':');
    // The seat counts as seen though it got no cards, so CheckDeal finds it by its card count and
    // not as a missing hand.
    if (colon == std::string_view::npos) return;
    // Cards that come before a suit letter go to spades.
    int suit = Spades;
    unsigned suitsSeen = 0;
    auto& holdings = Holdings[seat];
    for (char c : text.substr(colon + 1)) {
        if (c == ' ' || c == '-' || c == ':') continue;
        int s = c == 'C' ? 0 : c == 'D' ? 1 : c == 'H' ? 2 : c == 'S' ? 3 : 4;
        if (s < 4) {
            if (suitsSeen & (1u << s)) BadHandFile("Suit entered twice");
            suitsSeen |= 1u << s;
            suit = s;
            continue;
        }
        // Each card is the bit of its rank: "N: S AK H 5" sets bits 14 and 13 in spades and bit 5
        // in hearts. A ten has to be written "T", since "1" and "0" have no rank. A card repeated
        // within one hand sets the same bit again and shows up later as a count below 13.
        int rank = RankOfLetter(c);
        if (rank >= 2)
            holdings[suit] |= Holding{1} << rank;
        else
            BadHandFile("Unknown line");
    }
}

void TZKF::ReadCallTokens(std::string_view text) {
    ForEachPiece(text, [&](std::string_view piece) {
        // A note in brackets is joined to the call before it, so "1C (ALERT)" becomes "1C(ALERT)"
        // and does not take a turn in the auction. FindContract cuts it off again.
        if (piece.front() == '(' && !Bids.empty())
            Bids.back() += piece;
        else if (piece == "PASS")
            Bids.emplace_back("P");
        else if (piece == "*")
            Bids.insert(Bids.end(), 3, "P");
        else
            Bids.emplace_back(piece);
    });
}

void TZKF::ReadPlayTokens(std::string_view text) {
    ForEachPiece(text, [&](std::string_view piece) { PlayTokens.emplace_back(piece); });
}

void TZKF::AddPlayerName(const std::string& name) {
    // PlayerNames is kept sorted by LessText, which this search depends on. A name differing only
    // in case is not added again, and the first spelling stays in the list.
    auto at = std::lower_bound(PlayerNames.begin(), PlayerNames.end(), name, LessText);
    if (at != PlayerNames.end() && SameText(*at, name)) return;
    PlayerNames.insert(at, name);
}

void TZKF::ReadPlayerEntry(std::string_view text) {
    int seat = -1;
    std::string_view entryName;
    if (!ReadPlayerEntryText(text, seat, entryName)) {
        BadHandFile("PLAYER not N,E,S, or W");
        return;
    }
    std::string name(entryName);
    Players[seat] = name;
    AddPlayerName(name);
}

void TZKF::ReadContract(std::string_view value) {
    // Set even when the value turns out faulty, so that ReadTable does not work out a contract
    // from the calls as well.
    contractSeen_ = true;
    std::string_view text, letter;
    if (value.starts_with("PASS")) {
        Contract = Fit("PASS", 6);
        // A deal passed out has no declarer, so the dealer stands in.
        Declarer = Dealer;
        return;
    }
    // Three forms are tried in turn: "4S BY N", then "4SXX N" or "4SXXN", then "4S N" split at the
    // first blank. "BY" goes first so that "4SXX BY N" takes its declarer from the letter after
    // it.
    if (auto by = value.find("BY "); by != std::string_view::npos) {
        text = value.substr(0, by);
        letter = value.substr(by + 3);
    } else if (auto xx = value.find("XX"); xx != std::string_view::npos) {
        text = value.substr(0, xx + 2);
        letter = SkipBlanks(value.substr(xx + 2));
    } else {
        auto blank = value.find(' ');
        text = value.substr(0, blank);
        letter = blank == std::string_view::npos ? std::string_view{} : value.substr(blank + 1);
    }
    int seat = letter.empty() ? -1 : SeatIndex(letter[0]);
    if (seat < 0) {
        Declarer = North;
        BadHandFile("Illegal Declarer");
    } else {
        Declarer = static_cast<Seat>(seat);
    }
    Contract = Fit(text, 6);
}

bool TZKF::ReadNumber(std::string_view text, std::int32_t lo, std::int32_t hi,
                      std::int32_t& value) {
    if (LeadingInt(text, lo, hi, value)) return true;
    BadHandFile("Number out of range: " + QuotedLine(CurLine));
    return false;
}

// Stores the tricks of North-South whichever side the line names: "EW 9" becomes MostTricks - 9. A
// bare number belongs to declarer's side, so the contract line has to be read before this one.
void TZKF::ReadTricks(std::string_view value) {
    std::int32_t n = 0;
    if (auto ns = value.find("NS"); ns != std::string_view::npos) {
        ReadNumber(value.substr(ns + 2), 0, MostTricks, n);
        TricksNS = n;
    } else if (auto ew = value.find("EW"); ew != std::string_view::npos) {
        ReadNumber(value.substr(ew + 2), 0, MostTricks, n);
        TricksNS = MostTricks - n;
    } else {
        ReadNumber(value, 0, MostTricks, n);
        TricksNS = SideOfSeat(Declarer) == NorthSouth ? n : MostTricks - n;
    }
    // Passed out: no tricks were played, and the subtraction above would otherwise give
    // North-South all of them.
    if (!Contract.empty() && Contract[0] == 'P') TricksNS = 0;
}

void TZKF::ReadScore(std::string_view value) {
    std::int32_t n = 0;
    if (auto ns = value.find("NS"); ns != std::string_view::npos) {
        ReadNumber(value.substr(ns + 2), -LargestScore, LargestScore, n);
        ScoreNS = n;
    } else if (auto ew = value.find("EW"); ew != std::string_view::npos) {
        ReadNumber(value.substr(ew + 2), -LargestScore, LargestScore, n);
        // Scores are kept from North-South's view, so "EW 420" is stored as -420.
        ScoreNS = -n;
    } else {
        ReadNumber(value, -LargestScore, LargestScore, n);
        ScoreNS = SideOfSeat(Declarer) == NorthSouth ? n : -n;
    }
}

double TZKF::ReadResult(std::string_view value) {
    double v = 0;
    bool ew = false;
    if (auto ns = value.find("NS"); ns != std::string_view::npos) {
        // Steps over "NS" and the character after it. The min keeps substr from throwing when the
        // text ends right after "NS"; the result is then 0.
        v = LeadingDecimal(value.substr(std::min(value.size(), ns + 3)));
    } else if (auto at = value.find("EW"); at != std::string_view::npos) {
        v = LeadingDecimal(value.substr(std::min(value.size(), at + 3)));
        ew = true;
    } else {
        v = LeadingDecimal(value);
        ew = SideOfSeat(Declarer) != NorthSouth;
    }
    if (!(v >= -LargestResult && v <= LargestResult)) {
        BadHandFile("Number out of range: " + QuotedLine(CurLine));
        return 0;
    }
    // The sign is turned for East-West: "EW 2,5" gives -2.5, as does a bare "2,5" when East or
    // West is declarer.
    return ew ? -v : v;
}

void TZKF::ReadRubber(std::string_view value) {
    // Each side has two values split by a backslash: "NS 100\60 EW 0\30" fills RubberValues with
    // 100, 60, 0, 30. A side that is not named keeps its earlier values.
    auto pair = [&](std::string_view key, int at) {
        auto k = value.find(key);
        if (k == std::string_view::npos) return;
        std::string_view rest = value.substr(k + 2);
        std::int32_t n = 0;
        ReadNumber(rest, -LargestRubberValue, LargestRubberValue, n);
        RubberValues[static_cast<std::size_t>(at)] = n;
        auto slash = rest.find('\\');
        if (slash != std::string_view::npos) {
            ReadNumber(rest.substr(slash + 1), -LargestRubberValue, LargestRubberValue, n);
            RubberValues[static_cast<std::size_t>(at + 1)] = n;
        }
    };
    pair("NS", 0);
    pair("EW", 2);
}

// The contract of a table read without a Contract record, from its calls:
// the last bid, doubled or redoubled after it, played by the first player of
// the last bidder's side who named its strain.
void TZKF::FindContract() {
    LastContract = CallPass;
    DoubledState = Undoubled;
    SideArray<std::array<int, 5>> firstNamer;
    for (auto& side : firstNamer)
        side.fill(-1);
    int seat = Dealer;
    for (const auto& token : Bids) {
        std::string_view t = token;
        if (auto paren = t.find('('); paren != std::string_view::npos) t = t.substr(0, paren);
        if (t == "P") {
        } else if (t == "X") {
            // A double counts only once there is a bid, and the next bid cancels it below.
            if (IsBid(LastContract)) DoubledState = Doubled;
        } else if (t == "XX") {
            if (IsBid(LastContract)) DoubledState = Redoubled;
        } else {
            // A level that cannot be read counts as 1, and a missing strain as no trump.
            int level = (!t.empty() && t[0] >= '1' && t[0] <= '7') ? t[0] - '0' : 1;
            Strain strain = t.size() > 1 ? SuitOfChar(t[1]) : NoTrump;
            LastContract = MakeBid(level, strain);
            DoubledState = Undoubled;
            // With North dealing, "1H P 4H P P P" has South making the last bid, but North named
            // hearts first for that side, so Declarer is North.
            auto& first = firstNamer[SideOfSeat(seat)][strain];
            if (first < 0) first = seat;
            Declarer = static_cast<Seat>(first);
        }
        // Every entry in Bids, passes too, moves the turn on by one seat; this is why a star has
        // to be spelled out as three passes.
        seat = NextSeat(seat);
    }
}

// Dealer, Vulnerability, Players, Scoring and RubberValues are not reset here, so a deal without
// such a record keeps the values read earlier.
void TZKF::InitNewDeal(int n) {
    DealNumber = n;
    // Stays 0 until ReadDeal has found the deal free of faults.
    currentDeal_ = 0;
    currentOut_ = false;
    DealText = std::to_string(n);
    ClearTableResult();
    ErrorFlag = false;
    TableStart.assign({0, 0});
    HandSeed.clear();
    SeatsSeen = 0;
    InTable = false;
    ImpsCount = 0;
    for (auto& seat : Holdings)
        seat = {};
    ReadState = ReadingNothing;
}

// Leaves Holdings and TableStart alone, because ReadTable calls this between reading the deal and
// reading one of its tables.
void TZKF::ClearTableResult() {
    Remarks.clear();
    Bids.clear();
    PlayTokens.clear();
    Contract.clear();
    Declarer = North;
    ScoreNS = 0;
    TricksNS = 0;
    ImpsNS = 0;
    MatchPointsNS = 0;
    SeatsSeen = 0;
    // A table without Bidsys records names no convention cards.
    for (auto& name : BidSystem)
        name.clear();
    LastContract = CallPass;
    DoubledState = Undoubled;
}

bool TZKF::ReadDeal(int n) {
    const Entry entry(*this);
    const int dealLine = DealLine(n);
    if (dealLine < 0) return false;
    InitNewDeal(n);
    LineIndex = dealLine;
    if (dealLine == Count() - 1) {
        BadHandFile("File ends illegally with a \"DEAL\" card");
        // With no tables counted, slot 1 is the end slot, and it is set here since the normal path
        // below is skipped.
        TableStart[1] = Count();
        return false;
    }
    // InTable is false, so table lines do not stop this loop: it reads every table's records too,
    // up to the next deal or the end of the file. ReadTable later clears those results and reads a
    // single table.
    for (LineIndex = dealLine + 1; LineIndex < Count(); ++LineIndex)
        if (ReadLine(lines_[LineIndex]) == LineEnd::EndsBlock) break;
    // The end slot gets the line that stopped the loop, or Count() when the file ran out.
    TableStart[static_cast<std::size_t>(TableStart[0]) + 1] = LineIndex;
    CheckDeal(dealLine);
    if (!ErrorFlag) currentDeal_ = n;
    return !ErrorFlag;
}

// A deal is whole only when every seat has a hand of 13 cards and no card is
// held twice; anything else counts as a faulty deal.
void TZKF::CheckDeal(int dealLine) {
    // A fault found while reading already makes the deal faulty, and the hands may be incomplete
    // because of it.
    if (ErrorFlag) return;
    int end = LineIndex;
    // Faults of the whole deal are reported at its DEAL line. LineIndex is put back on each way
    // out.
    LineIndex = dealLine;
    for (int seat = 0; seat < 4; ++seat)
        if (!(SeatsSeen & (2 << seat))) {
            BadHandFile("Hand missing for " + std::string(SeatLetters[seat]));
            LineIndex = end;
            return;
        }
    for (int suit = 0; suit < 4; ++suit)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                if (Holding both = Holdings[a][suit] & Holdings[b][suit]) {
                    BadHandFile("Card entered twice: " +
                                CardText(MakeCard(suit, HoldingLowestRank(both))));
                    LineIndex = end;
                    return;
                }
    for (int seat = 0; seat < 4; ++seat) {
        int cards = 0;
        for (int suit = 0; suit < 4; ++suit)
            cards += std::popcount(Holdings[seat][suit]);
        // Also catches a card written twice in one hand, which the pair check cannot see. The
        // first faulty hand is reported, not the ones after it.
        if (cards != 13) {
            BadHandFile("Hand of " + std::string(SeatLetters[seat]) + " holds " +
                        std::to_string(cards) + " cards");
            break;
        }
    }
    LineIndex = end;
}

void TZKF::ReadTable(int n) {
    const Entry entry(*this);
    ClearTableResult();
    CurrentTable = n;
    // For a number out of range the result is an empty table, with CurrentTable still set to that
    // number.
    if (n <= 0 || n > TableCount()) return;
    // Has to be set before reading: it makes ReadLine stop at the next table and leave the deal's
    // hands alone.
    InTable = true;
    contractSeen_ = false;
    ReadState = ReadingNothing;
    for (LineIndex = TableStart[static_cast<std::size_t>(n)] + 1; LineIndex < Count(); ++LineIndex)
        if (ReadLine(lines_[LineIndex]) == LineEnd::EndsBlock) break;
    // Comes after the loop, as it needs the complete list of calls.
    if (!contractSeen_) FindContract();
}

// Sets TableStart for the deal whose DEAL line is `dealLine` as reading it
// would: its Table lines up to the line that ends its block.
void TZKF::LocateTables(int dealLine) {
    EnsureIndex();
    TableStart.assign({0, 0});
    const int end = BlockEnd(dealLine);
    for (auto it = std::upper_bound(blockLines_.begin(), blockLines_.end(), (dealLine << 1) | 1);
         it != blockLines_.end() && (*it >> 1) < end; ++it) {
        TableStart[0] += 1;
        TableStart.resize(static_cast<std::size_t>(TableStart[0]) + 2, 0);
        TableStart[static_cast<std::size_t>(TableStart[0])] = *it >> 1;
    }
    TableStart[static_cast<std::size_t>(TableStart[0]) + 1] = end;
}

} // namespace tw::deal
