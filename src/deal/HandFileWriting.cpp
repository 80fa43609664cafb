// Writing into a hand file's lines: a deal's block at the end of the file,
// a table at the end of its deal's block, the results of a table, and the
// texts of the records written.
#include "deal/HandFile.h"
#include "deal/HandFileText.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace tw::deal {

using namespace handfile;

std::string ResultRecordText(std::string_view key, double value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    std::string number = ec == std::errc() ? std::string(buf, ptr) : std::string("0.00");
    if (number.size() < 6) number.insert(0, 6 - number.size(), ' ');
    return std::string(key) + ": NS: " + number;
}

std::string CleanRecordText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    for (std::size_t at = 0; (at = UpperAscii(out).find("DEAL:", at)) != std::string::npos;)
        out[at + 4] = ' ';
    return out;
}

void TZKF::MyInsert(std::string line) {
    const Entry entry(*this);
    if (LineIndex < 0) LineIndex = 0;
    NotePending(std::min(LineIndex, Count()), true, line);
    unsaved_ = true;
    Changed(std::min(LineIndex, Count()));
    InsertLine(std::move(line));
    if (watching_) EnsureIndex();
}

// Inserts a line at LineIndex (at the end when beyond it) and moves LineIndex
// past it, keeping the index.
void TZKF::InsertLine(std::string line) {
    if (LineIndex < 0) LineIndex = 0;
    if (LineIndex >= Count()) {
        lines_.PushBack(line);
        LineIndex = Count();
        if (!indexStale_) IndexLine(Count() - 1, BlockKind(lines_[Count() - 1]));
        return;
    }
    ShiftIndex(LineIndex, 1);
    lines_.Insert(LineIndex, line);
    const std::uint8_t kind = BlockKind(line);
    // A DEAL line among the others renumbers the deals: indexed again (at
    // once while the file is on disk, see Put).
    if (kind == DealKeyLine) indexStale_ = true;
    if (!indexStale_ && kind != 0)
        blockLines_.insert(std::lower_bound(blockLines_.begin(), blockLines_.end(), LineIndex << 1),
                           BlockEntry(LineIndex, kind));
    LineIndex += 1;
}

void TZKF::WriteDeal() {
    const Entry entry(*this);
    LineIndex = Count();
    for (auto& line : DealLinesOf(DealNumber))
        MyInsert(std::move(line));
    DealText = std::to_string(DealNumber);
    TableStart.assign({0, Count()});
    LineIndex = Count();
    currentDeal_ = DealNumber;
    currentOut_ = false;
    // A file that could not be read keeps this run's deals too: they go
    // aside at its save.
    if (watching_ || notReadWhole_) NoteOurDeal();
}

std::vector<std::string> TZKF::DealLinesOf(int number) const {
    std::vector<std::string> lines = {"DEAL: " + std::to_string(number),
                                      "DEALER: " + std::string(SeatLetters[Dealer & 3]),
                                      "VULN: " + WhosVul()};
    if (!HandSeed.empty()) lines.push_back("REM: HandSeed " + HandSeed);
    lines.push_back("CARDS: N: " + CardString(North));
    for (int seat = East; seat <= West; ++seat)
        lines.push_back("       " + std::string(SeatLetters[seat]) + ": " + CardString(seat));
    return lines;
}

void TZKF::WriteTable() {
    const Entry entry(*this);
    if (currentOut_) PutCurrentDealBack();
    if (TableStart.size() < 2) TableStart.assign({0, Count()});
    int count = TableStart[0] + 1;
    TableStart[0] = count;
    CurrentTable = count;
    // The new table goes at the end of its own deal's block, that is where
    // the end mark of its last table stood.
    int at = std::min(TableStart[static_cast<std::size_t>(count)], Count());
    TableStart.resize(static_cast<std::size_t>(count) + 2, 0);
    TableStart[static_cast<std::size_t>(count)] = at;
    LineIndex = at;

    MyInsert("Table: " + std::to_string(count));
    bool first = true;
    for (int seat = North; seat <= West; ++seat) {
        std::string name = CleanRecordText(Players[seat]);
        name = std::string(SkipBlanks(name).substr(0, PlayerNameLength));
        if (name.empty()) continue;
        MyInsert((first ? std::string("Players: ") : std::string(9, ' ')) +
                 std::string(SeatLetters[seat]) + ": " + name);
        first = false;
    }
    MyInsert("Bidsys: NS: " + CleanRecordText(BidSystem[NorthSouth]));
    MyInsert("Bidsys: EW: " + CleanRecordText(BidSystem[EastWest]));
    for (std::size_t i = 0; i < Bids.size(); i += 4) {
        std::string line = i == 0 ? "Bids: " : "      ";
        for (std::size_t j = i; j < std::min(Bids.size(), i + 4); ++j)
            line += Fit(Bids[j], 7);
        MyInsert(line);
    }
    for (const auto& remark : Remarks) {
        // A remark must read back as a remark: it keeps or gets its key.
        std::string text = CleanRecordText(remark);
        std::string key = UpperAscii(SkipBlanks(text));
        if (!key.starts_with("REM:") && !key.starts_with("(") && !key.starts_with("BIDSYS:"))
            text = "Rem: " + text;
        MyInsert(text);
    }
    MyInsert("Contract: " + Contract + " by " + std::string(SeatLetters[Declarer & 3]));
    bool passedOut = !Contract.empty() && Contract[0] == 'P';
    MyInsert("Tricks: NS " + std::to_string(TricksNS) + "   EW " +
             std::to_string(passedOut ? 0 : 13 - TricksNS));
    MyInsert("Score: NS " + std::to_string(ScoreNS));
    if (!passedOut) {
        MyInsert(PlayerLine());
        for (std::size_t trick = 0; trick < 13; ++trick) {
            std::string line(6, ' ');
            for (std::size_t k = 0; k < 4; ++k) {
                std::size_t i = trick * 4 + k;
                line += Fit(i < PlayTokens.size() ? std::string_view(PlayTokens[i]) : "..", 7);
            }
            MyInsert(line);
        }
    }
    TableStart[static_cast<std::size_t>(count) + 1] = LineIndex;
    NoteOurTable(TableStart[static_cast<std::size_t>(count)], LineIndex);
}

void TZKF::PadTableStart(int n, int k) {
    int count = TableCount();
    if (n > count || n < 0) return;
    for (int i = n + 1; i <= count + 1; ++i)
        TableStart[static_cast<std::size_t>(i)] += k;
}

std::string TZKF::PlayerLine() const {
    std::string line = "Play: ";
    for (int i = 1; i <= 4; ++i)
        line += std::string(SeatLetters[(Declarer + i) & 3]) + "      ";
    return line;
}

// A result record replaces the table's line with its key, or else goes in at
// `insertAt` (the end of the table when that is -1).
void TZKF::PlaceResult(int table, std::string_view key, std::string text, int insertAt) {
    if (int at = FindRecord(table, key); at >= 0) {
        Put(at, std::move(text));
        return;
    }
    LineIndex = insertAt >= 0 ? insertAt : TableStart[static_cast<std::size_t>(table) + 1];
    MyInsert(std::move(text));
    PadTableStart(table, 1);
}

void TZKF::WriteImps(int table, double imps) {
    const Entry entry(*this);
    if (table < 1 || table > TableCount()) return;
    int score = FindRecord(table, "Score:");
    PlaceResult(table, "IMPS:", ResultRecordText("IMPS", imps), score >= 0 ? score + 1 : -1);
}

void TZKF::WriteMatchPoints(int table, double matchPoints) {
    const Entry entry(*this);
    if (table < 1 || table > TableCount()) return;
    int imps = FindRecord(table, "IMPS:");
    int score = FindRecord(table, "Score:");
    PlaceResult(table, "MP:", ResultRecordText("MP", matchPoints),
                imps >= 0    ? imps
                : score >= 0 ? score + 1
                             : -1);
}

} // namespace tw::deal
