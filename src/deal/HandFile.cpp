// The hand file object's stored file: its lines and their index (the DEAL
// lines, the Table lines and the lines that end a deal's block), opening a
// file (read into memory of its own and split into lines, its header read),
// starting a new one, and saving it: appended to, its last deal written
// again in place, or written whole.
#include "deal/HandFile.h"
#include "deal/DealGenerator.h"
#include "deal/HandFileText.h"
#include "deal/LogicError.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tw::deal {

using namespace handfile;

namespace {

std::string WithZkfExtension(std::string name) {
    auto slash = name.find_last_of("/\\");
    auto dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    return name + ".zkf";
}

bool IsDealKey(std::string_view line) {
    return line.size() >= 6 && SameText(line.substr(0, 6), "DEAL: ");
}

} // namespace

TZKF::TZKF(const ProgramFolder& folder, Prompts& prompts) : folder_(folder), prompts_(prompts) {}

FileSystem& TZKF::Files() const {
    return folder_.Files();
}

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
    const int from = std::max(first, 0);
    return JoinedLines(static_cast<std::size_t>(std::max(Count() - from, 0)),
                       [&](std::size_t i) { return lines_[from + static_cast<int>(i)]; });
}

void TZKF::SetLines(std::vector<std::string> lines) {
    lines_.Clear();
    for (const auto& line : lines)
        lines_.PushBack(line);
    LinesReplaced();
}

void TZKF::LinesReplaced() {
    faultsShown_.clear();
    unsaved_ = false;
    diskDigest_.reset();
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

bool TZKF::EndsDealBlock(std::string_view line) {
    const std::uint8_t kind = BlockKind(line);
    return kind == DealKeyLine || kind == EndsBlockLine;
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

// The line after deal `dealLine`'s block: the next line that ends a block.
int TZKF::BlockEnd(int dealLine) const {
    EnsureIndex();
    for (auto it = std::upper_bound(blockLines_.begin(), blockLines_.end(), (dealLine << 1) | 1);
         it != blockLines_.end(); ++it)
        if (*it & 1) return *it >> 1;
    return Count();
}

// ---------------------------------------------------------------------------
// Opening and saving

bool TZKF::OpenZKF(std::string name) {
    // The file left is looked at as every save looks at it first, and what
    // it holds that is not yet saved (a deal just dealt, or what of this
    // run's another program has taken out of it since) is saved before
    // another file takes its place; this run's records then are those of
    // the file opened.
    if (watching_ && !unsaved_) {
        const Entry entry(*this);
        TakeReplacedFileChange();
    }
    if (unsaved_) SaveBeforeClosing();
    // A new file of random deals that cannot be started leaves the file
    // open as it is.
    if (name.empty() && !RotateNewHands()) return false;
    ours_.clear();
    untold_ = {};
    movedWrite_.reset();
    numberedAfter_ = 0;
    numbersUnchecked_.clear();
    openedReadOnly_ = false;
    if (name.empty()) name = NewHandsFileName;
    name = WithZkfExtension(std::move(name));
    if (!IsPlainFileName(name)) {
        prompts_.Message("The hand file " + name + " is not a file of the program folder.",
                         MessageKind::Error);
        return false;
    }

    // Only a file certainly not there is started: one that could not be
    // looked at is read, and a read that fails leaves it as it is.
    if (folder_.Look(name).Absent()) {
        StartNewFile(name);
        ZeroAll();
        WatchNewFile();
        Save();
        return true;
    }
    // The file itself when the name is a symbolic link: it is what is
    // watched, appended to and written again.
    const std::filesystem::path path = ResolveLinks(Files(), folder_.PathOf(name));
    // The identity is that of the bytes read: a change after them shows at
    // the next operation.
    FileIdentity identity;
    FileBytes bytes;
    std::string error;
    bool read = false;
    {
        // Read under the lock, so that a program that takes it too is not
        // read half-way through its write.
        FileLock lock;
        lock.Take(Files(), path, LockWaitMs); // read all the same when it stays locked
        read = ReadFileBytes(Files(), path, bytes, &identity, &error);
    }
    const bool identified = read && identity.Size == bytes.View().size() && identity.Inode != 0;
    // A save cut short while it appended leaves a torn tail: it never was
    // part of the file, and the next save writes the file whole.
    // One whose record of such a save could not be read is not read whole.
    TornTail tornTail;
    const bool torn = read && FindTornTail(Files(), path, bytes.View(), tornTail, &error);
    if (!error.empty()) read = false;
    if (torn && tornTail.Restore.empty()) {
        bytes.Shrink(tornTail.Keep);
    } else if (torn) {
        std::string whole(bytes.View().substr(0, tornTail.Keep));
        whole += tornTail.Restore;
        bytes = FileBytes(whole);
    }
    if (!read) {
        // What the file holds is unknown: it is never saved over, or its
        // deals and tables would be lost.
        prompts_.Message("The hand file " + name + " could not be read: " + ReasonOf(error) +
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
    openedReadOnly_ = TakesNoWrites(path);
    // Later saves append to the file when it is exactly as the lines write it.
    diskKnown_ = !torn && lines_.AssignedInWrittenForm() && identified && disk_.Size == size;
    diskLines_ = Count();
    firstChanged_ = Count();
    NoteDiskTail();
    return true;
}

bool TZKF::OpenText(std::string name, std::string_view bytes) {
    ours_.clear();
    return OpenBytes(std::move(name), FileBytes(bytes));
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
            return OpenNewHands();
        }
        // The file is not ours to touch: report it and leave it as it is.
        OpenNewHands();
        return false;
    }
    lines_ = std::move(lines);
    LinesReplaced();
    IndexReadLines();
    FileName = std::move(name);
    notReadWhole_ = false;
    EventLines.clear(); // the event lines are the header's of this file only
    ReadHeader();
    // "New Hands.zkf" is the file random deals go to, never one of boards
    // set aside, whatever its header says (a file set aside renamed to it
    // by hand): the boards set aside from it name it.
    setAsideFrom_ = SameText(FileName, NewHandsFileName) ? "" : SetAsideOrigin(HeaderText());
    ZeroAll();
    tookText_ = true;
    return true;
}

std::string TZKF::SetAsideNewHands() {
    // Nothing is renamed over a name that could not be looked at.
    std::string failure;
    const FileLook old = folder_.Look(OldHandsFileName);
    if (!old.Looked()) failure = std::string("could not be looked at: ") + std::strerror(old.Error);
    if (old.Present()) {
        // An earlier "Old Hands.zkf" is kept too, under the first free number.
        std::string numbered;
        for (int k = 1; numbered.empty() && failure.empty() && k < 10000; ++k) {
            std::string candidate = "Old Hands " + std::to_string(k) + ".zkf";
            const FileLook look = folder_.Look(candidate);
            if (!look.Looked())
                failure = "could not be renamed: the name " + candidate +
                          " could not be looked at: " + std::strerror(look.Error);
            if (look.Absent()) numbered = candidate;
        }
        if (failure.empty() && numbered.empty()) failure = "could not be renamed: no free name";
        if (failure.empty() &&
            Files().Rename(folder_.PathOf(OldHandsFileName), folder_.Root() / numbered) != 0)
            failure = std::string("could not be renamed: ") + std::strerror(errno);
    }
    if (!failure.empty()) {
        prompts_.Message("The hand file " + std::string(OldHandsFileName) + " " + failure,
                         MessageKind::Error);
        return "";
    }
    if (Files().Rename(folder_.PathOf(NewHandsFileName), folder_.Root() / OldHandsFileName) != 0) {
        prompts_.Message("The hand file " + std::string(NewHandsFileName) +
                             " could not be renamed to " + OldHandsFileName + ": " +
                             std::strerror(errno),
                         MessageKind::Error);
        return "";
    }
    return OldHandsFileName;
}

void TZKF::StartZKF(std::string_view version, std::string_view event) {
    SetLines(HeaderLines(version, event));
}

std::vector<std::string> TZKF::HeaderLines(std::string_view version, std::string_view event) const {
    return {"Doctype: ZKF " + std::string(version), "Event: " + std::string(event),
            "Scoring: " + std::string(ScoringNames[Scoring < 3 ? Scoring : 0])};
}

// The header of a new file of the program's own, started under the scoring
// in force.
std::vector<std::string> TZKF::NewFileHeader() {
    if (ScoringInForce) Scoring = ScoringInForce();
    return HeaderLines(HandFileVersion, HandFileEvent);
}

void TZKF::StartNewFile(std::string name) {
    SetLines(NewFileHeader());
    EventLines = {std::string(Line(1))};
    FileName = std::move(name);
    notReadWhole_ = false;
    setAsideFrom_.clear();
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
    const std::vector<std::string> header = NewFileHeader();
    InsertHeaderLines(0, header);
    if (EventLines.empty()) EventLines = {header[1]};
}

// A file this run's boards were set aside in says so, whatever another
// program left of its header (the line removed with the file, cut short
// within it, or another file's put in its place): when the header reader
// does not find the line naming the file they were set aside from, it goes
// in directly after the doctype line, where the reader finds it first.
void TZKF::EnsureSetAsideLine() {
    if (setAsideFrom_.empty() || Count() == 0) return;
    const auto header = FindSetAsideHeader(HeaderText());
    if (header && SameText(header->From, setAsideFrom_)) return;
    InsertHeaderLines(1, {SetAsideLine(setAsideFrom_)});
}

// The first lines as the file writes them, as far as the header reader
// reads.
std::string TZKF::HeaderText() const {
    std::string text;
    for (int i = 0; i < Count() && text.size() <= SetAsideHeaderLimit; ++i) {
        text += lines_[i];
        text += "\r\n";
    }
    return text;
}

// Inserts header lines at line `at`, the places taken in the lines after it
// moved with them.
void TZKF::InsertHeaderLines(int at, const std::vector<std::string>& lines) {
    const std::int32_t lineIndex = LineIndex;
    LineIndex = at;
    for (const auto& line : lines)
        MyInsert(line);
    const int k = static_cast<int>(lines.size());
    LineIndex = lineIndex >= at ? lineIndex + k : lineIndex;
    for (std::size_t i = 1; i < TableStart.size(); ++i)
        if (TableStart[i] >= at) TableStart[i] += k;
}

// A new file, not yet on disk, is watched as one that is not there: should
// another program make it first, the save sees it.
void TZKF::WatchNewFile() {
    diskPath_ = ResolveLinks(Files(), folder_.PathOf(FileName));
    lock_.Release();
    lockRefused_ = false;
    watching_ = true;
    disk_ = {};
    diskKnown_ = false;
    replaced_.Release();
}

bool TZKF::Save() {
    return SaveFile(false);
}

bool TZKF::SaveBeforeClosing() {
    // No later save will try again, so this one tries the file itself
    // twice, the first time without a word: a failure that passes (a write
    // refused once) leaves the boards in it, and none in a new file. Only
    // the second attempt sets aside what the file lacks, whatever the
    // failure; and a new file they go to whose own first save fails is
    // tried once more too.
    if (SaveFile(false, true)) return true;
    const std::string tried = FileName;
    if (unsaved_ && SaveFile(true)) return true;
    if (unsaved_ && FileName != tried && SaveFile(true)) return true;
    TellWhatIsNotSaved();
    return false;
}

// A look at the file on disk failed as it was about to be saved: nothing is
// written, and the boards wait for the next save; the last one sets aside
// what the file lacks, as for a file that cannot be written.
bool TZKF::SaveUnlooked(bool closing, bool quiet) {
    const std::string why = std::exchange(lookFailure_, {});
    if (closing && SetsAsideOnFailure(0, true))
        return SaveAside(OurBlocks(), SetAsideUnlooked, why);
    if (!quiet)
        folder_.ReportWriteFailure(prompts_, FileName,
                                   "The hand file " + FileName + " could not be looked at: " + why +
                                       ". This run's boards are kept, and saved when it "
                                       "can be.");
    return false;
}

bool TZKF::SaveFile(bool closing, bool quiet) {
    if (FileName.empty()) return false;
    // A file that could not be read is never saved over: the boards of
    // this run go aside in the program folder, and the save says where.
    if (notReadWhole_) return !ours_.empty() && SaveAside(OurBlocks(), SetAsideUnreadable);
    const Entry entry(*this);
    std::string error;
    lastSaveBytes_ = 0;
    // The check before the save is made again under the lock, and a file a
    // whole-file save replaced is looked at for a write made into it since.
    // Should this run's records go to a new file meanwhile (the file no
    // longer able to take them), that file's save is this one.
    const std::string name = FileName;
    // (A check that could not look changes nothing: the save's own looks,
    // before and after its write, still guard the file.)
    if (watching_) {
        CheckFileOnDisk();
        TakeReplacedFileChange();
    }
    // What changed since the file was read or saved lies after its end (new
    // deals, tables of its last deal), or within its last deal: only that
    // part of the file is written. Should another program change the file
    // at the same moment, the save starts again from the file as it now is.
    constexpr int Attempts = 8;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (FileName != name) return !unsaved_;
        // Each attempt holds the lock on the file it writes: another program
        // may have renamed a file of its own over it since, and locked it.
        const bool locked = LockDisk();
        // Nothing changed here since the file was read or saved: whatever
        // the file now holds (another program may be adding to it) is left
        // alone.
        if (diskKnown_ && firstChanged_ >= diskLines_ && Count() == diskLines_) {
            lastSaveKind_ = SaveKind::Unchanged;
            unsaved_ = false;
            pending_.clear();
            return true;
        }
        // A hand file made read-only (before the save, or while it was
        // checked) is not written: this run's boards go on in a new file
        // beside it.
        if (watching_ && disk_.Inode != 0 && FileIsReadOnly())
            return SaveAside(OurBlocks(), SetAsideReadOnly);
        // Another program holds the lock: nothing is written without it.
        // The boards wait for the next save, unless this is the last one.
        if (!locked) {
            if (closing) return SaveAside(OurBlocks(), SetAsideInUse);
            if (!quiet && !std::exchange(inUseReported_, true))
                prompts_.Message("The hand file " + FileName +
                                     " is in use by another program. This run's boards are "
                                     "kept, and saved when it is free.",
                                 MessageKind::Error);
            return false;
        }
        EnsureDoctypeLine();
        EnsureSetAsideLine();
        const bool afterEnd = firstChanged_ >= diskLines_;
        const bool inLastDeal =
            firstChanged_ >= diskTailLine_ && disk_.Size - diskTailOffset_ <= LargestTailReplaced;
        // A file found empty is written whole, never appended to: its size
        // does not show another program that has it open, cut to nothing,
        // and is about to write it again (`cp`). Appended, the copy's bytes
        // would go over the start of this run's file, or its header would
        // stand after the copy's last deal.
        if (diskKnown_ && disk_.Size > 0 && (afterEnd || inLastDeal)) {
            const int fromLine = afterEnd ? diskLines_ : diskTailLine_;
            const std::uint64_t from = afterEnd ? disk_.Size : diskTailOffset_;
            const std::string tail = TextFrom(fromLine);
            const SaveKind way = afterEnd ? SaveKind::Appended : SaveKind::LastDealRewritten;
            // What the write replaces: the last deal's block as on disk.
            const std::string old = afterEnd ? std::string() : diskTail_;
            FileIdentity after;
            WrittenAt wrote;
            int failure = 0;
            switch (ReplaceFileTail(Files(), diskPath_, disk_, from, tail, &error, &after, &wrote,
                                    &failure)) {
            case AppendResult::Appended:
                NoteSaved(after, way, tail.size());
                // The file written is still at the name it was looked at
                // through; the name may lead elsewhere since (an editor's
                // save over a link): a change like any other, the file at
                // the name read again and this run's boards written back.
                if (ResolveLinks(Files(), folder_.PathOf(FileName)) != diskPath_) {
                    CheckFileOnDisk();
                    if (!lookFailure_.empty()) return SaveUnlooked(closing, quiet);
                    continue;
                }
                TellOnceSaved();
                return true;
            case AppendResult::Moved:
                // The bytes went in while another program changed the file:
                // it is read again as it now is, this save's bytes in it
                // seen for what they are.
                if (RecoverMovedWrite(wrote, from, tail, old)) {
                    lastSaveKind_ = way;
                    lastSaveBytes_ = tail.size();
                    TellOnceSaved();
                    return true;
                }
                continue;
            case AppendResult::Failed:
                // The file reads as before; the next save writes it whole.
                diskKnown_ = false;
                disk_ = after;
                // No write is allowed, in the file or beside it (a folder
                // this user cannot write in), or this is the last save: as
                // for a read-only file.
                if (SetsAsideOnFailure(failure, closing))
                    return SaveAside(OurBlocks(), SetAsideUnwritable, ReasonOf(error));
                if (!quiet)
                    folder_.ReportWriteFailure(prompts_, FileName,
                                               "The hand file " + FileName +
                                                   " could not be written: " + ReasonOf(error));
                return false;
            case AppendResult::FileChanged:
                CheckFileOnDisk();
                if (!lookFailure_.empty() && FileName == name) return SaveUnlooked(closing, quiet);
                continue;
            }
        }
        const std::string text = Text();
        if (!watching_) {
            // Lines given as text, not read from the file: written over it.
            FileIdentity written;
            if (!WriteFileAtomic(Files(), folder_.PathOf(FileName), text, &error, &written)) break;
            SavedWhole(text.size(), written);
            TellOnceSaved();
            return true;
        }
        ReplaceCheck check;
        check.Expected = disk_;
        switch (WriteFileChecked(Files(), diskPath_, text, &error, check)) {
        case ReplaceResult::Replaced:
            replaced_ = std::move(check.Replaced);
            SavedWhole(text.size(), check.Written);
            TellOnceSaved();
            if (!check.KeptAs.empty())
                prompts_.Message("The hand file " + FileName +
                                     " was changed by another program as it was saved. The "
                                     "changed file is kept as " +
                                     check.KeptAs + ".",
                                 MessageKind::Error);
            return true;
        case ReplaceResult::FileChanged:
            CheckFileOnDisk();
            if (!lookFailure_.empty() && FileName == name) return SaveUnlooked(closing, quiet);
            continue;
        case ReplaceResult::Failed:
            if (SetsAsideOnFailure(check.Error, closing))
                return SaveAside(OurBlocks(), SetAsideUnwritable, ReasonOf(error));
            break;
        }
        break;
    }
    if (error.empty()) error = "another program kept changing it while it was saved";
    diskKnown_ = false;
    if (watching_ && SetsAsideOnFailure(0, closing))
        return SaveAside(OurBlocks(), SetAsideUnwritable, ReasonOf(error));
    if (!quiet)
        folder_.ReportWriteFailure(prompts_, FileName,
                                   "The hand file " + FileName +
                                       " could not be written: " + ReasonOf(error));
    return false;
}

// Where the last deal's block begins on disk, the part of the file a
// change within the last deal rewrites, and that part's bytes: taken when
// the lines are the file's exactly.
void TZKF::NoteDiskTail() {
    EnsureIndex();
    const auto after = std::lower_bound(dealLines_.begin(), dealLines_.end(), diskLines_);
    diskTailLine_ = after == dealLines_.begin() ? diskLines_ : *(after - 1);
    std::uint64_t tail = 0;
    for (int i = diskTailLine_; i < diskLines_; ++i)
        tail += lines_[i].size() + 2;
    // A last deal too long to be written again in place gives no tail: a
    // change in it writes the file whole.
    if (tail > disk_.Size || tail > LargestTailReplaced) {
        diskTailLine_ = diskLines_;
        tail = 0;
    }
    diskTailOffset_ = disk_.Size - tail;
    diskTail_ = diskKnown_ ? TextFrom(diskTailLine_) : std::string();
    diskDigest_.reset();
}

// The first change before the last deal takes the digest of the file as
// last read or saved, while the lines still show it.
void TZKF::Changed(int index) {
    if (index < diskTailLine_ && firstChanged_ >= diskTailLine_ && diskKnown_)
        diskDigest_ = DigestOfDiskImage();
    firstChanged_ = std::min(firstChanged_, index);
}

ByteDigest TZKF::DigestOfDiskImage() const {
    ByteDigest digest;
    for (int i = 0; i < diskTailLine_; ++i) {
        digest.Add(lines_[i]);
        digest.Add("\r\n");
    }
    digest.Add(diskTail_);
    return digest;
}

bool TZKF::BeginsWithDiskImage(std::string_view bytes) const {
    if (!DiskImageHeld() || bytes.size() < disk_.Size) return false;
    if (firstChanged_ < diskTailLine_) {
        ByteDigest digest;
        digest.Add(bytes.substr(0, static_cast<std::size_t>(disk_.Size)));
        return digest.Value() == diskDigest_->Value();
    }
    std::size_t at = 0;
    for (int i = 0; i < diskTailLine_; ++i) {
        const std::string_view line = lines_[i];
        if (bytes.compare(at, line.size(), line) != 0 ||
            bytes.compare(at + line.size(), 2, "\r\n") != 0)
            return false;
        at += line.size() + 2;
    }
    return at == diskTailOffset_ && bytes.compare(at, diskTail_.size(), diskTail_) == 0;
}

// Made read-only: no one may write it, or this user may not, as the looks
// found (a file that is not there, or could not be looked at, is not). A
// file on a file system mounted read-only is not made so: its save fails,
// and the message gives the system's reason.
bool TZKF::FileIsReadOnly() const {
    return LookAtWrites(Files(), diskPath_).Verdict == Writes::ReadOnly;
}

// Read-only, or in a folder this user cannot write in while the program
// folder can be: no record of a save, nor a temporary file, can be made
// beside it, so that it takes no board. A look that fails says neither:
// the file is taken to take writes, and its save tells.
bool TZKF::TakesNoWrites(const std::filesystem::path& path) const {
    const Writes verdict = LookAtWrites(Files(), path).Verdict;
    if (verdict == Writes::ReadOnly || verdict == Writes::MountedReadOnly) return true;
    if (verdict != Writes::Taken) return false;
    std::filesystem::path beside = path.parent_path();
    if (beside.empty()) beside = ".";
    return Files().Access(beside, W_OK | X_OK) != 0 &&
           (errno == EACCES || errno == EPERM || errno == EROFS) && folder_.Unwritable().empty();
}

void TZKF::NoteSaved(const FileIdentity& file, SaveKind kind, std::size_t bytes) {
    folder_.NoteWritten(FileName);
    movedWrite_.reset();
    inUseReported_ = false;
    // This run's records are all in the file as saved.
    for (auto& deal : ours_) {
        deal.Saved = true;
        for (auto& table : deal.Tables)
            table.Saved = true;
    }
    watching_ = true;
    disk_ = file;
    diskKnown_ = file.Inode != 0;
    diskLines_ = Count();
    firstChanged_ = Count();
    unsaved_ = false;
    pending_.clear();
    lastSaveKind_ = kind;
    lastSaveBytes_ = bytes;
    NoteDiskTail();
}

void TZKF::TellOnceSaved() {
    if (untold_.Text.empty()) return;
    const Untold told = std::exchange(untold_, {});
    prompts_.Message(told.Text, told.Kind);
}

// The file just written whole is the one written: its identity is that of
// the temporary file before its rename, whatever is at its name since.
void TZKF::SavedWhole(std::size_t bytes, const FileIdentity& written) {
    diskPath_ = ResolveLinks(Files(), folder_.PathOf(FileName));
    // A torn tail's intent record has done its work once the file is whole.
    RemoveAppendIntent(Files(), diskPath_);
    NoteSaved(written, SaveKind::Rewritten, bytes);
    diskKnown_ = written.Inode != 0 && written.Size == bytes;
    if (!diskKnown_) NoteDiskTail();
}

} // namespace tw::deal
