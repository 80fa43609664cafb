#include "deal/HandFile.h"

#include "deal/LogicError.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tw::deal {

namespace {

constexpr std::string_view SeatOrder = "NESW";

inline char Upper(char c) {
    return static_cast<char>(c - ((static_cast<unsigned char>(c - 'a') < 26u) ? 32 : 0));
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

bool LessText(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Upper(x)) < static_cast<unsigned char>(Upper(y));
    });
}

std::string_view SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return text.substr(i);
}

std::string_view DropTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Pads with blanks or cuts to exactly `width` characters.
std::string Fit(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// The whole number at the start of the text (after blanks), with its sign;
// 0 when there is none. False when it is a number outside lo..hi: a value
// no bridge result can have.
bool LeadingInt(std::string_view text, std::int32_t lo, std::int32_t hi, std::int32_t& value) {
    value = 0;
    text = SkipBlanks(text);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && text[0] == '+') ++first;
    std::int64_t read = 0;
    auto [ptr, ec] = std::from_chars(first, last, read);
    (void)ptr;
    if (ec == std::errc::invalid_argument) return true;
    if (ec != std::errc() || read < lo || read > hi) return false;
    value = static_cast<std::int32_t>(read);
    return true;
}

// A decimal number with "." or "," as its separator; 0 when there is none.
double LeadingDecimal(std::string_view text) {
    text = SkipBlanks(text);
    std::string number;
    for (char c : text) {
        if (c == ',') c = '.';
        if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')
            number += c;
        else
            break;
    }
    const char* first = number.data();
    if (!number.empty() && number[0] == '+') ++first;
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), value);
    (void)ptr;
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

int SeatIndex(char c) {
    auto k = SeatOrder.find(Upper(c));
    return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

// A player entry of a Players record: the seat letter, and the name from its
// third character on, leading blanks removed, cut to the longest name a
// table holds. False when the entry begins with no seat letter.
bool ReadPlayerEntryText(std::string_view text, int& seat, std::string_view& name) {
    text = SkipBlanks(text);
    seat = text.empty() ? -1 : SeatIndex(text[0]);
    if (seat < 0) return false;
    name = SkipBlanks(text.size() > 2 ? text.substr(2) : std::string_view{})
               .substr(0, PlayerNameLength);
    return true;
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

std::string WithZkfExtension(std::string name) {
    auto slash = name.find_last_of("/\\");
    auto dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    return name + ".zkf";
}

bool DoctypeOk(std::string_view firstLine) {
    std::string up = UpperAscii(firstLine);
    return up.find("DOCTYPE:") != std::string::npos && up.find("ZKF") != std::string::npos;
}

bool IsDealKey(std::string_view line) {
    return line.size() >= 6 && SameText(line.substr(0, 6), "DEAL: ");
}

// Prompts that show nothing: a file another program wrote is looked over
// without a box for each of its faults (they are reported when its deals
// are read).
class QuietPrompts final : public Prompts {
public:
    void Message(const std::string&, MessageKind) override {}
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

// How much of each end of the file is kept, to tell boards added to its
// end from the file written again in place.
constexpr std::size_t EndBytes = 4096;

std::string JoinLines(const std::vector<std::string>& lines, std::string_view first = {}) {
    std::string text(first);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The tables of a deal's block, each from its Table line on.
std::vector<std::vector<std::string>> TablesOf(const std::vector<std::string>& block) {
    std::vector<std::vector<std::string>> tables;
    for (const auto& line : block) {
        const std::string_view cur = SkipBlanks(line);
        if (cur.size() >= 6 && SameText(cur.substr(0, 6), "TABLE:")) tables.emplace_back();
        if (!tables.empty()) tables.back().push_back(line);
    }
    return tables;
}

std::string ReadAgainText(std::string_view name) {
    return "The hand file " + std::string(name) +
           " has been changed by another program. It has been read again as it now is, and "
           "this run's new boards are added to it.";
}

std::string SetAsideText(std::string_view name, int otherDeal, std::string_view newName) {
    const std::string why = otherDeal > 0 ? ", and its board " + std::to_string(otherDeal) +
                                                " is no longer the board played here"
                                          : " and can no longer be read as a hand file";
    return "The hand file " + std::string(name) + " has been changed by another program" + why +
           ". It is left as it is, and this run's boards are saved in " + std::string(newName) +
           ".";
}

} // namespace

// Every public operation that reads or changes the lines holds one: the
// outermost checks the file on disk before anything is read through it.
class TZKF::Entry {
public:
    explicit Entry(TZKF& file) : count_(file.depth_) {
        if (file.depth_ == 1) file.CheckFileOnDisk();
    }

private:
    struct Depth {
        int& Count;
        explicit Depth(int& count) : Count(count) { ++Count; }
        ~Depth() { --Count; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } count_;
};

std::string HandFileFaultText(std::string_view fileName, int line, std::string_view fault) {
    return "File, " + std::string(fileName) + ", has been corrupted or" +
           " does not confirm to the formatting guidelines.  " + "Line " + std::to_string(line) +
           ": " + std::string(fault);
}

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

TZKF::TZKF(const ProgramFolder& folder, Prompts& prompts) : folder_(folder), prompts_(prompts) {}

// ---------------------------------------------------------------------------
// Lines and the DEAL index

std::string_view TZKF::Line(int index) const {
    if (index < 0 || index >= Count())
        throw IndexError("hand file line " + std::to_string(index) + " outside the file");
    return lines_[index];
}

std::vector<std::string> TZKF::Lines() const {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        out.emplace_back(lines_[i]);
    return out;
}

void TZKF::Put(int index, std::string line) {
    const Entry entry(*this);
    if (index < 0 || index >= Count())
        throw IndexError("hand file line " + std::to_string(index) + " outside the file");
    if (lines_[index] == line) return;
    NotePending(index, false, line);
    unsaved_ = true;
    Changed(index);
    const std::uint8_t was = BlockKind(lines_[index]), is = BlockKind(line);
    lines_.Set(index, line);
    if (was == DealKeyLine || is == DealKeyLine) {
        indexStale_ = true; // the deal's number may have changed
    } else if (!indexStale_ && was != is) {
        auto at = std::lower_bound(blockLines_.begin(), blockLines_.end(), index << 1);
        if (was != 0 && at != blockLines_.end() && (*at >> 1) == index) at = blockLines_.erase(at);
        if (is != 0) blockLines_.insert(at, BlockEntry(index, is));
    }
    // While the file is on disk the index is kept whole: it is what finds
    // this run's records once another program has changed the file.
    if (watching_) EnsureIndex();
}

std::string TZKF::Text() const {
    return TextFrom(0);
}

std::string TZKF::TextFrom(int first) const {
    std::string out;
    std::size_t size = 0;
    for (int i = std::max(first, 0); i < Count(); ++i)
        size += lines_[i].size() + 2;
    out.reserve(size);
    for (int i = std::max(first, 0); i < Count(); ++i) {
        out += lines_[i];
        out += "\r\n";
    }
    return out;
}

void TZKF::SetLines(std::vector<std::string> lines) {
    lines_.Clear();
    for (const auto& line : lines)
        lines_.PushBack(line);
    LinesReplaced();
}

void TZKF::LinesReplaced() {
    unsaved_ = false;
    diskKnown_ = false;
    watching_ = false;
    pending_.clear();
    currentDeal_ = 0;
    currentOut_ = false;
    changeUnreported_ = false;
    firstChanged_ = 0;
    indexStale_ = true;
}

// What a line is to the index: a DEAL line, a Table line, another line
// that ends a deal's block (one with "DEAL:" in it whose record is not read
// first), or nothing; without regard to case, as reading a deal finds them.
std::uint8_t TZKF::BlockKind(std::string_view line) {
    if (IsDealKey(line)) return DealKeyLine;
    const std::string_view cur = SkipBlanks(line);
    if (cur.size() >= 6 && SameText(cur.substr(0, 6), "TABLE:")) return TableLine;
    bool mentions = false;
    for (std::size_t colon = cur.find(':'); colon != std::string_view::npos && !mentions;
         colon = cur.find(':', colon + 1))
        mentions = colon >= 4 && SameText(cur.substr(colon - 4, 4), "DEAL");
    if (!mentions) return 0;
    char up[9];
    const std::size_t n = std::min(cur.size(), sizeof up);
    for (std::size_t i = 0; i < n; ++i)
        up[i] = Upper(cur[i]);
    return ReadBeforeDealTest(KeyOf(std::string_view(up, n))) ? 0 : EndsBlockLine;
}

// The deal number a DEAL line is found by: only "DEAL: " and the number
// written as a number is written finds it. False for any other line.
bool TZKF::DealNumberOf(std::string_view line, int& n) {
    if (!IsDealKey(line)) return false;
    const std::string_view number = line.substr(6);
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    return ec == std::errc() && end == number.data() + number.size() && std::to_string(n) == number;
}

void TZKF::IndexLine(int index, std::uint8_t kind) const {
    if (kind == DealKeyLine) {
        int n = 0;
        if (DealNumberOf(lines_[index], n))
            dealIndex_.emplace(n, static_cast<int>(dealLines_.size()));
        dealLines_.push_back(index);
    }
    if (kind != 0) blockLines_.push_back(BlockEntry(index, kind));
}

void TZKF::EnsureIndex() const {
    if (!indexStale_) return;
    dealIndex_.clear();
    dealLines_.clear();
    blockLines_.clear();
    for (int i = 0; i < Count(); ++i)
        IndexLine(i, BlockKind(lines_[i]));
    indexStale_ = false;
}

// The index of a file just read, from the lines marked while it was split.
void TZKF::IndexReadLines() {
    dealIndex_.clear();
    dealLines_.clear();
    blockLines_.clear();
    const auto& marks = lines_.Marks();
    // Room for the deals still to come, so that a new deal does not make
    // the index grow all at once.
    dealIndex_.reserve(marks.size() / 2 + 1024);
    for (const auto& mark : marks)
        IndexLine(mark.Line, mark.Kind);
    indexStale_ = false;
}

void TZKF::ShiftIndex(int from, int by) {
    if (indexStale_) return;
    for (auto at = std::lower_bound(dealLines_.begin(), dealLines_.end(), from);
         at != dealLines_.end(); ++at)
        *at += by;
    for (auto at = std::lower_bound(blockLines_.begin(), blockLines_.end(), from << 1);
         at != blockLines_.end(); ++at)
        *at += by << 1;
}

int TZKF::DealLine(int n) const {
    EnsureIndex();
    auto found = dealIndex_.find(n);
    return found == dealIndex_.end() ? -1 : dealLines_[static_cast<std::size_t>(found->second)];
}

// ---------------------------------------------------------------------------
// Opening and saving

void TZKF::ReportFault(std::string_view fileName, int line, std::string_view fault) {
    prompts_.Message(HandFileFaultText(fileName, line, fault), MessageKind::Error);
}

void TZKF::BadHandFile(std::string_view fault) {
    ReportFault(FileName, LineIndex + 1, fault);
    ReadState = ReadingNothing;
    ErrorFlag = true;
}

void TZKF::RotateNewHands() {
    std::error_code ec;
    if (folder_.Exists(OldHandsFileName))
        std::filesystem::remove(folder_.PathOf(OldHandsFileName), ec);
    if (folder_.Exists(NewHandsFileName))
        std::filesystem::rename(folder_.PathOf(NewHandsFileName), folder_.Root() / OldHandsFileName,
                                ec);
    if (ec)
        prompts_.Message("The hand file " + std::string(NewHandsFileName) +
                             " could not be renamed to " + OldHandsFileName + ": " + ec.message(),
                         MessageKind::Error);
}

bool TZKF::OpenZKF(std::string name) {
    // What the open file holds that is not yet saved (a deal just dealt) is
    // saved before another file takes its place.
    if (unsaved_) Save();
    if (name.empty()) {
        RotateNewHands();
        name = NewHandsFileName;
    }
    name = WithZkfExtension(std::move(name));
    if (!IsPlainFileName(name)) {
        prompts_.Message("The hand file " + name + " is not a file of the program folder.",
                         MessageKind::Error);
        return false;
    }
    if (!folder_.Holds(name)) {
        if (ScoringInForce) Scoring = ScoringInForce();
        StartZKF(HandFileVersion, HandFileEvent);
        EventLines = {std::string(Line(1))};
        FileName = name;
        notReadWhole_ = false;
        ZeroAll();
        Save();
        return true;
    }
    // The file itself when the name is a symbolic link: it is what is
    // watched, appended to and written again.
    const std::filesystem::path path = ResolveLinks(folder_.PathOf(name));
    // Taken before the file is read: a change while it is read shows at the
    // next operation.
    FileIdentity identity;
    const bool identified = IdentifyFile(path, identity);
    FileBytes bytes;
    std::string error;
    const bool read = folder_.Map(name, bytes, &error);
    // A save cut short while it appended leaves a torn tail: it never was
    // part of the file, and the next save writes the file whole.
    TornTail tornTail;
    const bool torn = read && FindTornTail(path, bytes.View(), tornTail);
    if (torn && tornTail.Restore.empty()) {
        bytes.Shrink(tornTail.Keep);
    } else if (torn) {
        std::string whole(bytes.View().substr(0, tornTail.Keep));
        whole += tornTail.Restore;
        bytes = FileBytes(std::move(whole));
    }
    if (!read) {
        // What the file holds is unknown: it is never saved over, or its
        // deals and tables would be lost.
        prompts_.Message("The hand file " + name + " could not be read: " + error +
                             ". It is left as it is and nothing is saved over it.",
                         MessageKind::Error);
        SetLines({});
        FileName = std::move(name);
        notReadWhole_ = true;
        ZeroAll();
        return false;
    }
    const std::size_t size = bytes.View().size();
    tookText_ = false;
    if (!OpenBytes(std::move(name), std::move(bytes))) return false;
    if (!tookText_) return true; // another file was opened in its place
    diskPath_ = path;
    watching_ = true;
    disk_ = identified ? identity : FileIdentity{};
    // Later saves append to the file when it is exactly as the lines write it.
    diskKnown_ = !torn && lines_.AssignedInWrittenForm() && identified && disk_.Size == size;
    diskLines_ = Count();
    firstChanged_ = Count();
    NoteDiskTail();
    NoteDiskEnds();
    return true;
}

bool TZKF::OpenText(std::string name, std::string_view bytes) {
    return OpenBytes(std::move(name), FileBytes(std::string(bytes)));
}

bool TZKF::OpenBytes(std::string name, FileBytes bytes) {
    HandFileLines lines;
    lines.Assign(std::move(bytes), &TZKF::BlockKind);
    if (lines.Count() > 0 && !DoctypeOk(lines[0])) {
        ReportFault(name, 1, "Illegal DOCTYPE");
        if (SameText(name, NewHandsFileName)) {
            // The deals must go somewhere: the refused file is kept aside
            // under another name, whole, and a new file of deals is begun.
            std::string kept = SetAsideNewHands();
            if (kept.empty()) {
                SetLines({});
                FileName = std::move(name);
                notReadWhole_ = true;
                ZeroAll();
                return false;
            }
            prompts_.Message("The hand file " + std::string(NewHandsFileName) +
                                 " is not a hand file. It has been kept as " + kept +
                                 " and a new " + NewHandsFileName + " has been started.",
                             MessageKind::Error);
            return OpenZKF(NewHandsFileName);
        }
        // The file is not ours to touch: report it and leave it as it is.
        OpenZKF(NewHandsFileName);
        return false;
    }
    lines_ = std::move(lines);
    LinesReplaced();
    IndexReadLines();
    FileName = std::move(name);
    notReadWhole_ = false;
    EventLines.clear(); // the event lines are the header's of this file only
    ReadHeader();
    ZeroAll();
    tookText_ = true;
    return true;
}

std::string TZKF::SetAsideNewHands() {
    std::error_code ec;
    if (folder_.Holds(OldHandsFileName)) {
        // An earlier "Old Hands.zkf" is kept too, under the first free number.
        std::string numbered;
        for (int k = 1; numbered.empty() && k < 10000; ++k) {
            std::string candidate = "Old Hands " + std::to_string(k) + ".zkf";
            if (!folder_.Holds(candidate)) numbered = candidate;
        }
        if (!numbered.empty())
            std::filesystem::rename(folder_.PathOf(OldHandsFileName), folder_.Root() / numbered,
                                    ec);
        if (numbered.empty() || ec) {
            prompts_.Message("The hand file " + std::string(OldHandsFileName) +
                                 " could not be renamed: " + (ec ? ec.message() : "no free name"),
                             MessageKind::Error);
            return "";
        }
    }
    std::filesystem::rename(folder_.PathOf(NewHandsFileName), folder_.Root() / OldHandsFileName,
                            ec);
    if (ec) {
        prompts_.Message("The hand file " + std::string(NewHandsFileName) +
                             " could not be renamed to " + OldHandsFileName + ": " + ec.message(),
                         MessageKind::Error);
        return "";
    }
    return OldHandsFileName;
}

void TZKF::ReadHeader() {
    InTable = false;
    ReadState = ReadingNothing;
    for (LineIndex = 1; LineIndex < Count(); ++LineIndex)
        if (ReadLine(lines_[LineIndex]) == LineEnd::EndsBlock) break;
}

void TZKF::StartZKF(std::string_view version, std::string_view event) {
    SetLines({"Doctype: ZKF " + std::string(version), "Event: " + std::string(event),
              "Scoring: " + std::string(ScoringNames[Scoring < 3 ? Scoring : 0])});
}

void TZKF::ZeroAll() {
    DealNumber = 0;
    currentDeal_ = 0;
    currentOut_ = false;
    Remarks.clear();
    Bids.clear();
    PlayTokens.clear();
    PlayerNames.clear();
    for (auto& p : Players)
        p.clear();
}

// A hand file always begins with its doctype: lines without one (an empty
// file that boards were added to) get the header of a new file first.
void TZKF::EnsureDoctypeLine() {
    if (Count() > 0 && DoctypeOk(lines_[0])) return;
    // The header is that of a new file, started under the scoring in force.
    if (ScoringInForce) Scoring = ScoringInForce();
    const std::int32_t lineIndex = LineIndex;
    const std::vector<std::string> header = {
        "Doctype: ZKF " + std::string(HandFileVersion), "Event: " + std::string(HandFileEvent),
        "Scoring: " + std::string(ScoringNames[Scoring < 3 ? Scoring : 0])};
    LineIndex = 0;
    for (const auto& line : header)
        MyInsert(line);
    const int k = static_cast<int>(header.size());
    LineIndex = lineIndex + k;
    for (std::size_t i = 1; i < TableStart.size(); ++i)
        TableStart[i] += k;
    if (EventLines.empty()) EventLines = {header[1]};
}

bool TZKF::Save() {
    if (FileName.empty() || notReadWhole_) return false;
    const Entry entry(*this);
    std::string error;
    lastSaveBytes_ = 0;
    // What changed since the file was read or saved lies after its end (new
    // deals, tables of its last deal), or within its last deal: only that
    // part of the file is written. Should another program change the file
    // at the same moment, its change is taken in and the save tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Nothing changed here since the file was read or saved: whatever
        // the file now holds (another program may be adding to it) is left
        // alone.
        if (diskKnown_ && firstChanged_ >= diskLines_ && Count() == diskLines_) {
            lastSaveKind_ = SaveKind::Unchanged;
            unsaved_ = false;
            pending_.clear();
            return true;
        }
        EnsureDoctypeLine();
        const bool afterEnd = firstChanged_ >= diskLines_;
        const bool inLastDeal =
            firstChanged_ >= diskTailLine_ && disk_.Size - diskTailOffset_ <= LargestTailReplaced;
        if (!diskKnown_ || !(afterEnd || inLastDeal)) break;
        const int fromLine = afterEnd ? diskLines_ : diskTailLine_;
        const std::uint64_t from = afterEnd ? disk_.Size : diskTailOffset_;
        const std::string tail = TextFrom(fromLine);
        // The lines held from the file's own bytes there would change with them.
        if (!afterEnd) lines_.Own(fromLine);
        FileIdentity after;
        switch (ReplaceFileTail(diskPath_, disk_, from, tail, &error, InterruptAppend, &after)) {
        case AppendResult::Appended:
            disk_ = after;
            diskLines_ = Count();
            firstChanged_ = Count();
            unsaved_ = false;
            pending_.clear();
            lastSaveKind_ = afterEnd ? SaveKind::Appended : SaveKind::LastDealRewritten;
            lastSaveBytes_ = tail.size();
            NoteDiskTail();
            NoteDiskEnds();
            return true;
        case AppendResult::Failed:
            // The file reads as before; the next save writes it whole.
            diskKnown_ = false;
            if (!IdentifyFile(diskPath_, disk_)) disk_ = {};
            prompts_.Message("The hand file " + FileName + " could not be written: " + error,
                             MessageKind::Error);
            return false;
        case AppendResult::FileChanged: CheckFileOnDisk(); break;
        }
    }
    const std::string text = Text();
    if (folder_.Write(FileName, text, &error)) {
        SavedWhole(text.size());
        return true;
    }
    diskKnown_ = false;
    prompts_.Message("The hand file " + FileName + " could not be written: " + error,
                     MessageKind::Error);
    return false;
}

// Lines that another program added to the end of the file since it was
// read or saved (a tool adding boards while the program runs) are taken in,
// so that the save that follows writes them too instead of over them: after
// the new deals of this run when those follow on, else at the end. Only
// when the file is the same file, grown, begins and ends where it ended as
// it did, and still holds every line read from it that has not changed
// here as it was written. False, taking nothing, for any other change.
bool TZKF::TakeLinesAddedElsewhere(const FileIdentity& now) {
    if (!diskKnown_) return false;
    if (now.Device != disk_.Device || now.Inode != disk_.Inode || now.Size <= disk_.Size)
        return false;
    if (firstChanged_ < diskTailLine_) return false;
    std::string bytes;
    if (!ReadFile(diskPath_, bytes, nullptr) || bytes.size() <= disk_.Size) return false;
    // The lines held from the mapped file show what it holds now: its first
    // and last bytes as last seen tell whether it was only added to.
    const std::size_t oldSize = static_cast<std::size_t>(disk_.Size);
    if (bytes.compare(0, diskHead_.size(), diskHead_) != 0 || diskEnd_.size() > oldSize ||
        bytes.compare(oldSize - diskEnd_.size(), diskEnd_.size(), diskEnd_) != 0)
        return false;
    const int unchanged = std::min(firstChanged_, diskLines_);
    std::size_t at = 0;
    for (int i = 0; i < unchanged; ++i) {
        const std::string_view line = lines_[i];
        if (at + line.size() + 2 > oldSize || bytes.compare(at, line.size(), line) != 0 ||
            bytes.compare(at + line.size(), 2, "\r\n") != 0)
            return false;
        at += line.size() + 2;
    }
    const std::string_view addedText = std::string_view(bytes).substr(oldSize);
    const std::vector<std::string> added = SplitTextLines(addedText);
    if (added.empty()) return false;
    // A deal of the number of one of this run's not yet saved would stand
    // before it: that is a change of another kind.
    for (const auto& line : added)
        if (int n = 0; DealNumberOf(line, n) && IsPending(n)) return false;
    const bool newDealsFollow =
        diskLines_ < Count() && BlockKind(lines_[diskLines_]) == DealKeyLine;
    const int insertAt = newDealsFollow ? diskLines_ : Count();
    const int k = static_cast<int>(added.size());
    const int dealLine = DealNumber > 0 ? DealLine(DealNumber) : -1;
    const std::int32_t lineIndex = LineIndex;
    // With nothing of this run's still to save, the file may already be
    // exactly what the lines write once the new ones are taken in.
    const bool nothingPending = firstChanged_ >= diskLines_ && Count() == diskLines_;
    // The lines taken in are the file's, not records of this run.
    const bool watching = watching_;
    watching_ = false;
    LineIndex = insertAt;
    for (const auto& line : added)
        MyInsert(line);
    watching_ = watching;
    EnsureIndex();
    LineIndex = lineIndex >= insertAt && newDealsFollow ? lineIndex + k : lineIndex;
    if (dealLine >= 0)
        LocateTables(dealLine >= insertAt && newDealsFollow ? dealLine + k : dealLine);
    disk_ = now;
    disk_.Size = bytes.size();
    if (nothingPending && addedText == TextFrom(diskLines_)) {
        // Then it is left as it is, not written again under the program
        // that is adding to it.
        diskLines_ = Count();
        firstChanged_ = Count();
        NoteDiskTail();
        NoteDiskEnds();
    } else {
        // The next save writes the file whole, with these lines.
        diskKnown_ = false;
    }
    return true;
}

// Where the last deal's block begins on disk, the part of the file a
// change within the last deal rewrites.
void TZKF::NoteDiskTail() {
    EnsureIndex();
    const auto after = std::lower_bound(dealLines_.begin(), dealLines_.end(), diskLines_);
    diskTailLine_ = after == dealLines_.begin() ? diskLines_ : *(after - 1);
    std::uint64_t tail = 0;
    for (int i = diskTailLine_; i < diskLines_; ++i)
        tail += lines_[i].size() + 2;
    diskTailOffset_ = tail <= disk_.Size ? disk_.Size - tail : 0;
    if (tail > disk_.Size) diskTailLine_ = diskLines_;
}

// The first and last bytes of the file as last read or saved, from the
// lines that it holds as they are written.
void TZKF::NoteDiskEnds() {
    diskHead_.clear();
    diskEnd_.clear();
    if (!diskKnown_) return;
    for (int i = 0; i < diskLines_ && diskHead_.size() < EndBytes; ++i) {
        diskHead_ += lines_[i];
        diskHead_ += "\r\n";
    }
    if (diskHead_.size() > EndBytes) diskHead_.resize(EndBytes);
    int first = diskLines_;
    for (std::size_t bytes = 0; first > 0 && bytes < EndBytes;)
        bytes += lines_[--first].size() + 2;
    for (int i = first; i < diskLines_; ++i) {
        diskEnd_ += lines_[i];
        diskEnd_ += "\r\n";
    }
    if (diskEnd_.size() > EndBytes) diskEnd_.erase(0, diskEnd_.size() - EndBytes);
}

void TZKF::SavedWhole(std::size_t bytes) {
    diskPath_ = ResolveLinks(folder_.PathOf(FileName));
    // A torn tail's intent record has done its work once the file is whole.
    RemoveAppendIntent(diskPath_);
    watching_ = true;
    const bool identified = IdentifyFile(diskPath_, disk_);
    if (!identified) disk_ = {};
    diskKnown_ = identified && disk_.Size == bytes;
    diskLines_ = Count();
    firstChanged_ = Count();
    pending_.clear();
    NoteDiskTail();
    NoteDiskEnds();
    unsaved_ = false;
    lastSaveKind_ = SaveKind::Rewritten;
    lastSaveBytes_ = bytes;
}

// ---------------------------------------------------------------------------
// Changes another program makes to the file

// Before anything is read through the lines, the file on disk must still be
// the one they were read from or saved to: a file cut short in place cannot
// be read through its mapping at all, and one written again in place shows
// other text at the places its lines were found.
void TZKF::CheckFileOnDisk() {
    if (!watching_) return;
    FileIdentity now;
    const bool present = IdentifyFile(diskPath_, now);
    if (!present) now = {};
    if (now == disk_) return;
    if (present && TakeLinesAddedElsewhere(now)) return;
    TakeFileChangedElsewhere(present);
}

bool TZKF::IsPending(int n) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [n](const PendingDeal& deal) { return deal.Number == n; });
}

// A line about to be inserted at `index`, or to replace the line there:
// the deal block it belongs to becomes one of this run's records not yet
// saved. Its lines as they are now are kept, and become this object's own.
void TZKF::NotePending(int index, bool insert, std::string_view line) {
    if (!watching_) return;
    if (changeUnreported_) {
        // The first record this run writes into a file another program
        // changed says so.
        changeUnreported_ = false;
        prompts_.Message(ReadAgainText(FileName), MessageKind::Plain);
    }
    EnsureIndex();
    int n = 0;
    if (insert && BlockKind(line) == DealKeyLine) {
        if (DealNumberOf(line, n) && !IsPending(n)) pending_.push_back({n, true, {}});
        return;
    }
    // An inserted line belongs to the block of the line before it.
    const int of = insert ? index - 1 : index;
    const auto after = std::upper_bound(dealLines_.begin(), dealLines_.end(), of);
    if (after == dealLines_.begin()) return; // the header holds no records of a deal
    const int dealLine = *(after - 1);
    if (!DealNumberOf(lines_[dealLine], n) || DealLine(n) != dealLine || IsPending(n)) return;
    const int end = BlockEnd(dealLine);
    if (of >= end) return;
    PendingDeal deal{n, false, {}};
    for (int i = dealLine; i < end; ++i)
        deal.Base.emplace_back(lines_[i]);
    lines_.Own(dealLine, end);
    pending_.push_back(std::move(deal));
}

// The line after deal `dealLine`'s block: the next line that ends a block.
int TZKF::BlockEnd(int dealLine) const {
    EnsureIndex();
    for (auto it = std::upper_bound(blockLines_.begin(), blockLines_.end(), (dealLine << 1) | 1);
         it != blockLines_.end(); ++it)
        if (*it & 1) return *it >> 1;
    return Count();
}

std::vector<TZKF::OurBlock> TZKF::PendingBlocks() const {
    std::vector<OurBlock> ours;
    for (const auto& deal : pending_) {
        const int at = DealLine(deal.Number);
        if (at < 0) continue;
        OurBlock block{deal.Number, deal.New, {}, deal.Base};
        for (int i = at, end = BlockEnd(at); i < end; ++i)
            block.Lines.emplace_back(lines_[i]);
        ours.push_back(std::move(block));
    }
    return ours;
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

bool TZKF::SameDealAt(int dealLine, int n, const std::vector<std::string>& ours) const {
    auto read = [&](const std::string& text, TZKF& file) {
        file.OpenText("", text);
        return file.ReadDeal(n);
    };
    std::vector<std::string> theirs;
    for (int i = dealLine, end = BlockEnd(dealLine); i < end; ++i)
        theirs.emplace_back(lines_[i]);
    QuietPrompts quiet;
    TZKF a(folder_, quiet), b(folder_, quiet);
    const std::string doctype = "Doctype: ZKF " + std::string(HandFileVersion) + "\r\n";
    return read(JoinLines(theirs, doctype), a) && read(JoinLines(ours, doctype), b) &&
           a.Dealer == b.Dealer && a.Vulnerability == b.Vulnerability && a.Holdings == b.Holdings;
}

// The header of the file as read again: its event lines, scoring and
// rubber values, without a box for its faults.
void TZKF::ReadHeaderQuietly() {
    if (Count() == 0) return;
    int end = Count();
    for (int entry : blockLines_)
        if (entry & 1) {
            end = entry >> 1;
            break;
        }
    std::vector<std::string> header;
    for (int i = 0; i < end; ++i)
        header.emplace_back(lines_[i]);
    QuietPrompts quiet;
    TZKF file(folder_, quiet);
    // A header without them keeps the scoring and rubber values, as
    // opening a file does.
    file.Scoring = Scoring;
    file.RubberValues = RubberValues;
    file.OpenText("", JoinLines(header));
    EventLines = file.EventLines;
    Scoring = file.Scoring;
    RubberValues = file.RubberValues;
}

// The file has changed in some other way than by boards added to its end:
// it is read again as it now is (nothing, when it is gone), and this run's
// records not yet saved are written into it; the deal being played is
// found in it again. When it is no longer a hand file, or holds another
// deal of the number of one of this run's, it is left as it is and this
// run's records go to a new file.
void TZKF::TakeFileChangedElsewhere(bool present) {
    const std::vector<OurBlock> ours = PendingBlocks();
    const int current = currentDeal_;
    const bool currentPending = IsPending(current);
    const std::vector<std::string> currentLines = DealLinesOf(current);
    FileBytes bytes;
    std::error_code ec;
    bool readable = present ? MapFile(diskPath_, bytes, nullptr)
                            : !std::filesystem::exists(diskPath_, ec) && !ec;
    const std::size_t size = bytes.View().size();
    HandFileLines lines;
    if (readable) {
        lines.Assign(std::move(bytes), &TZKF::BlockKind);
        readable = lines.Count() == 0 || DoctypeOk(lines[0]);
    }
    if (!readable) {
        SaveAside(ours, 0);
        return;
    }
    FileIdentity identity;
    const bool identified = present && IdentifyFile(diskPath_, identity);
    lines_ = std::move(lines);
    LinesReplaced();
    IndexReadLines();
    ReadHeaderQuietly();
    watching_ = true;
    currentDeal_ = current;
    disk_ = identified ? identity : FileIdentity{};
    diskKnown_ = identified && lines_.AssignedInWrittenForm() && identity.Size == size;
    diskLines_ = Count();
    firstChanged_ = Count();
    NoteDiskTail();
    NoteDiskEnds();
    TableStart.assign({0, Count()});
    for (const auto& block : ours)
        if (!MergeBlock(block)) {
            SaveAside(ours, block.Number);
            return;
        }
    if (current > 0) {
        const int at = DealLine(current);
        if (at >= 0 && (currentPending || SameDealAt(at, current, currentLines))) {
            LocateTables(at);
        } else if (at >= 0 && !ours.empty()) {
            // The board played is another deal there: this run's records
            // go to a new file now, and the board follows them with its
            // next table.
            SaveAside(ours, current);
            return;
        } else {
            currentOut_ = true; // written again with the next table of it
        }
    }
    // Told once: now that this run's records are in it, or else with the
    // first record this run writes into it.
    if (ours.empty())
        changeUnreported_ = true;
    else
        prompts_.Message(ReadAgainText(FileName), MessageKind::Plain);
}

// One of this run's deal blocks goes into the file as read again: at its
// end when the file does not hold the deal; in place of the deal's block
// when nothing else changed that; else, when the file holds the same deal,
// this run's new tables of it after the file's own. False when the file
// holds another deal of that number.
bool TZKF::MergeBlock(const OurBlock& block) {
    const int theirs = DealLine(block.Number);
    if (theirs < 0) {
        LineIndex = Count();
        for (const auto& line : block.Lines)
            MyInsert(line);
        return true;
    }
    const int end = BlockEnd(theirs);
    bool same = !block.New && end - theirs == static_cast<int>(block.Base.size());
    for (int i = theirs; same && i < end; ++i)
        same = lines_[i] == block.Base[static_cast<std::size_t>(i - theirs)];
    if (same) {
        for (std::size_t i = 0; i < block.Lines.size(); ++i) {
            const int at = theirs + static_cast<int>(i);
            if (at < end) {
                Put(at, block.Lines[i]);
            } else {
                LineIndex = at;
                MyInsert(block.Lines[i]);
            }
        }
        return true;
    }
    if (!SameDealAt(theirs, block.Number, block.Lines)) return false;
    LocateTables(theirs);
    int count = TableCount();
    const auto tables = TablesOf(block.Lines);
    LineIndex = end;
    for (std::size_t k = block.New ? 0 : TablesOf(block.Base).size(); k < tables.size(); ++k) {
        MyInsert("Table: " + std::to_string(++count));
        for (std::size_t i = 1; i < tables[k].size(); ++i)
            MyInsert(tables[k][i]);
    }
    return true;
}

// The file under FileName is left as another program made it; this run's
// records go on in a new file beside it, written at once.
void TZKF::SaveAside(const std::vector<OurBlock>& ours, int otherDeal) {
    const std::string was = FileName;
    std::string base = FileName;
    if (base.size() > 4 && SameText(base.substr(base.size() - 4), ".zkf"))
        base.resize(base.size() - 4);
    std::string name;
    for (int k = 1; name.empty(); ++k) {
        std::string candidate = base + " " + std::to_string(k) + ".zkf";
        if (!folder_.Holds(candidate)) name = std::move(candidate);
    }
    const int current = currentDeal_;
    // A new file, started under the scoring in force.
    if (ScoringInForce) Scoring = ScoringInForce();
    StartZKF(HandFileVersion, HandFileEvent);
    EventLines = {std::string(Line(1))};
    FileName = name;
    notReadWhole_ = false;
    for (const auto& block : ours) {
        LineIndex = Count();
        for (const auto& line : block.Lines)
            MyInsert(line);
    }
    TableStart.assign({0, Count()});
    if (current > 0) {
        currentDeal_ = current;
        if (const int at = DealLine(current); at >= 0)
            LocateTables(at);
        else
            currentOut_ = true;
    }
    changeUnreported_ = false;
    prompts_.Message(SetAsideText(was, otherDeal, name), MessageKind::Error);
    Save();
}

// The deal a table is about to be written to is no longer in the file as
// another program left it: it is written again at the end, or, when the
// file holds another deal of its number, in a new file.
void TZKF::PutCurrentDealBack() {
    currentOut_ = false;
    const int n = currentDeal_;
    if (DealLine(n) >= 0) SaveAside(PendingBlocks(), n);
    const int number = DealNumber;
    DealNumber = n;
    WriteDeal();
    DealNumber = number;
}

// ---------------------------------------------------------------------------
// Reading one line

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
            Vulnerability = 3;
            BadHandFile("Illegal vulnerability option");
        }
        return LineEnd::Goes;
    }
    case Key::Rubber: ReadRubber(Rest); return LineEnd::Goes;
    case Key::Cards:
        ReadState = ReadingHands;
        if (!InTable) ReadHandLine(Rest);
        return LineEnd::Goes;
    case Key::Table:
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
        if (cur.starts_with("REM: HANDSEED"))
            HandSeed = CurLine.size() > 14 ? CurLine.substr(14, 16) : "";
        if (key == Key::Bidsys) {
            // "Bidsys: NS: name": the card name also goes back to its side.
            auto second = asWritten_.find(':', asWritten_.find(':') + 1);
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
    default: BadHandFile("Unknown record: " + CurLine); break;
    }
    return LineEnd::Goes;
}

void TZKF::ReadHandLine(std::string_view text) {
    int seat = text.empty() ? -1 : SeatIndex(text[0]);
    if (seat < 0) {
        BadHandFile("Expected to find N,E,S, or W");
        return;
    }
    if (SeatsSeen & (2 << seat)) BadHandFile("Hand entered twice");
    SeatsSeen |= 2 << seat;
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return;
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
        int rank = RankOfLetter(c);
        if (rank >= 2)
            holdings[suit] |= Holding{1} << rank;
        else
            BadHandFile("Unknown line");
    }
}

void TZKF::ReadCallTokens(std::string_view text) {
    ForEachPiece(text, [&](std::string_view piece) {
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
    contractSeen_ = true;
    std::string_view text, letter;
    if (value.starts_with("PASS")) {
        Contract = Fit("PASS", 6);
        Declarer = Dealer;
        return;
    }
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

// The bounds of what a table's result can be: 13 tricks; a score, even
// redoubled with honours and the rubber bonus, well within 25000 points;
// cross-IMPs and matchpoints within 10000 however many tables a deal has.
constexpr std::int32_t MostTricks = 13;
constexpr std::int32_t LargestScore = 25000;
constexpr double LargestResult = 10000;
constexpr std::int32_t LargestRubberValue = 1000000;

bool TZKF::ReadNumber(std::string_view text, std::int32_t lo, std::int32_t hi,
                      std::int32_t& value) {
    if (LeadingInt(text, lo, hi, value)) return true;
    BadHandFile("Number out of range: " + CurLine);
    return false;
}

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
    if (!Contract.empty() && Contract[0] == 'P') TricksNS = 0;
}

void TZKF::ReadScore(std::string_view value) {
    std::int32_t n = 0;
    if (auto ns = value.find("NS"); ns != std::string_view::npos) {
        ReadNumber(value.substr(ns + 2), -LargestScore, LargestScore, n);
        ScoreNS = n;
    } else if (auto ew = value.find("EW"); ew != std::string_view::npos) {
        ReadNumber(value.substr(ew + 2), -LargestScore, LargestScore, n);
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
        v = LeadingDecimal(value.substr(std::min(value.size(), ns + 3)));
    } else if (auto at = value.find("EW"); at != std::string_view::npos) {
        v = LeadingDecimal(value.substr(std::min(value.size(), at + 3)));
        ew = true;
    } else {
        v = LeadingDecimal(value);
        ew = SideOfSeat(Declarer) != NorthSouth;
    }
    if (!(v >= -LargestResult && v <= LargestResult)) {
        BadHandFile("Number out of range: " + CurLine);
        return 0;
    }
    return ew ? -v : v;
}

void TZKF::ReadRubber(std::string_view value) {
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
            if (IsBid(LastContract)) DoubledState = Doubled;
        } else if (t == "XX") {
            if (IsBid(LastContract)) DoubledState = Redoubled;
        } else {
            int level = (!t.empty() && t[0] >= '1' && t[0] <= '7') ? t[0] - '0' : 1;
            Strain strain = t.size() > 1 ? SuitOfChar(t[1]) : NoTrump;
            LastContract = MakeBid(level, strain);
            DoubledState = Undoubled;
            auto& first = firstNamer[SideOfSeat(seat)][strain];
            if (first < 0) first = seat;
            Declarer = static_cast<Seat>(first);
        }
        seat = NextSeat(seat);
    }
}

// ---------------------------------------------------------------------------
// Deals and tables

bool TZKF::HasDeal(int n) {
    const Entry entry(*this);
    return DealLine(n) >= 0;
}

std::vector<std::string> TZKF::DealBlock(int n) {
    const Entry entry(*this);
    std::vector<std::string> block;
    if (const int at = DealLine(n); at >= 0)
        for (int i = at, end = BlockEnd(at); i < end; ++i)
            block.emplace_back(lines_[i]);
    return block;
}

void TZKF::InitNewDeal(int n) {
    DealNumber = n;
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
        TableStart[1] = Count();
        return false;
    }
    for (LineIndex = dealLine + 1; LineIndex < Count(); ++LineIndex)
        if (ReadLine(lines_[LineIndex]) == LineEnd::EndsBlock) break;
    TableStart[static_cast<std::size_t>(TableStart[0]) + 1] = LineIndex;
    CheckDeal(dealLine);
    if (!ErrorFlag) currentDeal_ = n;
    return !ErrorFlag;
}

// A deal is whole only when every seat has a hand of 13 cards and no card is
// held twice; anything else counts as a faulty deal.
void TZKF::CheckDeal(int dealLine) {
    if (ErrorFlag) return;
    int end = LineIndex;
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
    if (n <= 0 || n > TableCount()) return;
    InTable = true;
    contractSeen_ = false;
    ReadState = ReadingNothing;
    for (LineIndex = TableStart[static_cast<std::size_t>(n)] + 1; LineIndex < Count(); ++LineIndex)
        if (ReadLine(lines_[LineIndex]) == LineEnd::EndsBlock) break;
    if (!contractSeen_) FindContract();
}

double TZKF::ReadIMPSfor(int n) {
    ReadTable(n);
    return ImpsNS;
}

double TZKF::ReadMPSfor(int n) {
    ReadTable(n);
    return MatchPointsNS;
}

int TZKF::TheLastHand() {
    const Entry entry(*this);
    for (int i = Count() - 1; i >= 0; --i) {
        const std::string_view line = lines_[i];
        if (line.starts_with("DEAL: ")) {
            LineIndex = i;
            if (i == 0) return 0;
            // A deal number has at most five digits.
            std::int32_t n = 0;
            LeadingInt(DropTrailingBlanks(std::string_view(line).substr(6, 5)), 0, 99999, n);
            return n;
        }
    }
    return 0;
}

int TZKF::FindRecord(int n, std::string_view key) {
    const Entry entry(*this);
    if (n < 1 || n > TableCount()) return -1;
    int from = TableStart[static_cast<std::size_t>(n)];
    int to = std::min(TableStart[static_cast<std::size_t>(n) + 1], Count());
    for (int i = std::max(from, 0); i < to; ++i) {
        std::string_view line = SkipBlanks(lines_[i]);
        if (line.size() >= key.size() && SameText(line.substr(0, key.size()), key)) return i;
    }
    return -1;
}

// The player has played the deal when any seat of any of its tables bears
// the name: a table lists its players in seat order from North, so one who
// sat East-West comes after North's player.
bool TZKF::AlreadyPlayed(std::string_view player) {
    const Entry entry(*this);
    std::string_view me = player.substr(0, std::min(player.size(), PlayerNameLength));
    for (int k = 1; k <= TableCount(); ++k) {
        int at = FindRecord(k, "Players:");
        if (at <= 1) continue;
        const int end = std::min(TableStart[static_cast<std::size_t>(k) + 1], Count());
        // The record's first entry follows its key; each line that continues
        // the record holds one more.
        std::string_view entry = lines_[at];
        entry = entry.substr(entry.find(':') + 1);
        for (int i = at;;) {
            int seat = -1;
            std::string_view name;
            if (ReadPlayerEntryText(entry, seat, name) && SameText(name, me)) return true;
            if (++i >= end || !ContinuesRecord(lines_[i])) break;
            entry = lines_[i];
        }
    }
    return false;
}

bool TZKF::ContinuesRecord(std::string_view line) {
    const std::string_view cur = SkipBlanks(line);
    if (cur.empty() || BlockKind(line) != 0) return false;
    // Every key but the remark's "(" ends in a colon, as reading a line has it.
    if (cur.find(':') == std::string_view::npos && cur[0] != '(') return true;
    char up[9];
    const std::size_t n = std::min(cur.size(), sizeof up);
    for (std::size_t i = 0; i < n; ++i)
        up[i] = Upper(cur[i]);
    return KeyOf(std::string_view(up, n)) == Key::None;
}

void TZKF::GetFirstHand(std::string_view player) {
    const Entry entry(*this);
    currentDeal_ = 0;
    // Whether a deal was played needs only where its tables start and their
    // first Players lines: the deals are not read on the way.
    int n = 1;
    for (int at; (at = DealLine(n)) >= 0; ++n) {
        LocateTables(at);
        if (!AlreadyPlayed(player)) break;
    }
    // Deal n is missing or not played by the player: it is read, or the one
    // before it when it is missing, as reading deals 1, 2, 3, ... leaves them.
    bool exists = false;
    if (HasDeal(n))
        exists = ReadDeal(n);
    else if (n > 1)
        ReadDeal(n - 1);
    if (DealNumber > 0 && exists) DealNumber -= 1;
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

bool TZKF::VulStatus(int side) const {
    return Vulnerability == 3 || Vulnerability == side;
}

std::string TZKF::WhosVul() const {
    return std::string(VulNames[Vulnerability & 3]);
}

int TZKF::DeclarerMade() const {
    if (Contract.empty() || Contract[0] < '1' || Contract[0] > '9') return 0;
    int level = Contract[0] - '0';
    const int tricksNS = std::clamp<std::int32_t>(TricksNS, 0, MostTricks);
    int tricks = SideOfSeat(Declarer) == NorthSouth ? tricksNS : MostTricks - tricksNS;
    int over = tricks - 6;
    return over < level ? over - level : over;
}

std::string TZKF::CardString(int seat) const {
    std::string text;
    for (int suit = Spades; suit >= Clubs; --suit) {
        text += SuitLetters[static_cast<std::size_t>(suit)];
        text += ':';
        for (int rank = Ace; rank >= 2; --rank)
            if (Holdings[seat][suit] >> rank & 1u)
                text += RankChars[static_cast<std::size_t>(rank)];
        text += ' ';
    }
    return text.substr(0, 25);
}

// ---------------------------------------------------------------------------
// Writing

void TZKF::MyInsert(std::string line) {
    const Entry entry(*this);
    if (LineIndex < 0) LineIndex = 0;
    NotePending(std::min(LineIndex, Count()), true, line);
    unsaved_ = true;
    Changed(std::min(LineIndex, Count()));
    if (LineIndex >= Count()) {
        lines_.PushBack(line);
        LineIndex = Count();
        if (!indexStale_) IndexLine(Count() - 1, BlockKind(lines_[Count() - 1]));
        if (watching_) EnsureIndex();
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
    if (watching_) EnsureIndex();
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
