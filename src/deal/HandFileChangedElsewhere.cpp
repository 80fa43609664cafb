// The hand file on disk changed by another program while it is open: the
// check before every operation that the file is still the one read or
// saved, boards added to its end taken in, and any other change read anew
// with this run's records not yet saved written into it or, when it cannot
// take them, into a new file of the folder.
#include "deal/DealGenerator.h"
#include "deal/HandFile.h"
#include "deal/HandFileText.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tw::deal {

using namespace handfile;

namespace {

std::string JoinLines(const std::vector<std::string>& lines, std::string_view first = {}) {
    return JoinedLines(
        lines.size(), [&](std::size_t i) -> const std::string& { return lines[i]; }, first);
}

std::string ReadAgainText(std::string_view name, const std::vector<std::pair<int, int>>& back) {
    std::string text = "The hand file " + std::string(name) +
                       " has been changed by another program. It has been read again as it now "
                       "is, and ";
    if (back.empty()) return text + "this run's new boards are added to it.";
    return text +
           "what this run had saved in it and it no longer held has been written back "
           "into it: " +
           WrittenBackList(back) + ".";
}

// A table's lines that tell it from another: all but its Table line and
// its results, which change as other tables join it.
bool IsResultOrTableLine(std::string_view line) {
    const std::string_view cur = SkipBlanks(line);
    auto starts = [&](std::string_view key) {
        return cur.size() >= key.size() && SameText(cur.substr(0, key.size()), key);
    };
    return starts("TABLE:") || starts("IMPS:") || starts("MP:");
}

} // namespace

// Before anything is read or written through the lines, the file on disk
// must still be the one they were read from or saved to: lines taken from a
// file another program has since cut short, copied over or edited are no
// longer its lines, and a save from them would write over that program's.
void TZKF::CheckFileOnDisk() {
    lookFailure_.clear();
    if (!watching_) return;
    // The file is the one the name leads to: a name that no longer leads to
    // the file read (an editor's save over a link, a link removed, or put
    // there) is a change like any other, and the file it leads to now is
    // the one looked at; the file a save renamed away belongs to the other.
    if (std::filesystem::path atName = ResolveLinks(Files(), folder_.PathOf(FileName));
        atName != diskPath_) {
        diskPath_ = std::move(atName);
        replaced_.Release();
    }
    // A look that fails tells nothing of the file: the lines stay as they
    // are, and the save that follows writes nothing (see SaveFile).
    FileLook look = LookAt(Files(), diskPath_);
    if (!look.Looked()) {
        lookFailure_ = std::strerror(look.Error);
        return;
    }
    // A folder, a pipe or a device made under the name: no hand file, and
    // never opened.
    if (look.Present() && !look.IsFile()) {
        SaveAside(OurBlocks(), 0);
        return;
    }
    bool present = look.IsFile();
    FileIdentity now = present ? look.Identity : FileIdentity{};
    if (now == disk_) return;
    // The folder itself is gone (renamed, deleted): the lines are kept as
    // they are until it is back, and the save says so once.
    if (!present && !folder_.Unwritable().empty()) return;
    // Only its permissions changed: nothing to read again (a save looks at
    // them).
    if (present && now.SameContent(disk_)) {
        disk_.Mode = now.Mode;
        return;
    }
    // Read under the lock, and once the other program's writing is done;
    // while another program holds the lock it is writing the file, which is
    // not read (the save that follows writes nothing either).
    if (!LockDisk()) return;
    SettleFile();
    look = LookAt(Files(), diskPath_);
    if (!look.Looked()) {
        lookFailure_ = std::strerror(look.Error);
        return;
    }
    present = look.IsFile();
    now = present ? look.Identity : FileIdentity{};
    if (now == disk_) return;
    // Its time of writing moved on and nothing else did (touch, a backup or
    // a sync tool): once its bytes are seen to be the same, it is taken as
    // it is, without a word.
    if (present && now.Device == disk_.Device && now.Inode == disk_.Inode &&
        now.Size == disk_.Size && (FileHoldsDiskImage(now) || !lookFailure_.empty()))
        return;
    if (present && TakeLinesAddedElsewhere(now)) return;
    TakeFileChangedElsewhere(present);
}

// Whether the file holds exactly the bytes it held when last read or
// saved, compared a piece at a time as they are read (no second copy of
// the file is made); *now is then the file as read. One that could not be
// looked at or read is not: lookFailure_ says why.
bool TZKF::FileHoldsDiskImage(FileIdentity& now) {
    if (!DiskImageHeld()) return false;
    // (Not a file, or not to be read: the change is judged as another.)
    const auto failed = [&] {
        const int why = errno;
        if (why != EINVAL && why != EACCES && why != EPERM && !NothingThere(why))
            lookFailure_ = std::strerror(why);
        return false;
    };
    const int fd = OpenRegularFile(Files(), diskPath_, O_RDONLY);
    if (fd < 0) return failed();
    FileIdentity before, after;
    std::string piece(std::size_t{1} << 20, '\0');
    std::uint64_t at = 0;
    const FileLook opened = LookAtOpen(Files(), fd);
    if (!opened.Looked()) lookFailure_ = std::strerror(opened.Error);
    before = opened.Identity;
    bool same = opened.IsFile() && before.Size == disk_.Size;
    // The bytes to come: each line before the last deal and its line end,
    // then the last deal's block as it was; or, once a line before the last
    // deal was changed here, their digest.
    const bool byDigest = firstChanged_ < diskTailLine_;
    ByteDigest digest;
    int line = 0;
    std::size_t inLine = 0, inTail = 0;
    auto expect = [&](std::string_view bytes) {
        while (!bytes.empty()) {
            std::string_view want;
            if (line < diskTailLine_) {
                const std::string_view text = lines_[line];
                want = inLine < text.size() ? text.substr(inLine)
                                            : std::string_view("\r\n").substr(inLine - text.size());
            } else {
                want = std::string_view(diskTail_).substr(std::min(inTail, diskTail_.size()));
            }
            if (want.empty()) return false;
            const std::size_t n = std::min(want.size(), bytes.size());
            if (bytes.compare(0, n, want.substr(0, n)) != 0) return false;
            bytes.remove_prefix(n);
            if (line < diskTailLine_) {
                inLine += n;
                if (inLine == lines_[line].size() + 2) {
                    ++line;
                    inLine = 0;
                }
            } else {
                inTail += n;
            }
        }
        return true;
    };
    while (same && at < disk_.Size) {
        const ssize_t n = Files().ReadAt(fd, piece.data(), piece.size(), static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n < 0 ? failed() : false;
            break;
        }
        const std::string_view bytes(piece.data(), static_cast<std::size_t>(n));
        if (byDigest)
            digest.Add(bytes);
        else
            same = expect(bytes);
        at += static_cast<std::uint64_t>(n);
    }
    same = same && at == disk_.Size && IdentifyOpenFile(Files(), fd, after) && after == before &&
           (!byDigest || digest.Value() == diskDigest_->Value());
    Files().Close(fd);
    if (same) {
        disk_ = after;
        now = after;
    }
    return same;
}

bool TZKF::LockDisk() {
    if (!watching_ || lock_.HeldOn(diskPath_)) return true;
    if (lockRefused_) return false;
    lockRefused_ = lock_.Take(Files(), diskPath_, LockWaitMs) == FileLock::Result::InUse;
    return !lockRefused_;
}

void TZKF::SettleFile() const {
    FileIdentity last;
    bool had = IdentifyFile(Files(), diskPath_, last);
    for (int i = 0; i < 20; ++i) {
        ::usleep(2000);
        FileIdentity now;
        const bool has = IdentifyFile(Files(), diskPath_, now);
        if (has == had && (!has || now == last)) return;
        had = has;
        last = now;
    }
}

// Lines that another program added to the end of the file since it was
// read or saved (a tool adding boards while the program runs) are taken in,
// so that the save that follows writes after them instead of over them.
// Only when the file is the same file, grown, ending in a whole line, and
// its first bytes are every byte it held when last read or saved: compared
// with the lines as this object holds them in memory of its own (read from
// the file, not looked at through it), or, once this run changed a line
// before the last deal, with the digest of those bytes taken just before.
// An edit anywhere within the old part is thus a change of another kind.
// False, taking nothing, for any other change.
bool TZKF::TakeLinesAddedElsewhere(const FileIdentity& now) {
    if (!DiskImageHeld()) return false;
    if (now.Device != disk_.Device || now.Inode != disk_.Inode || now.Size <= disk_.Size)
        return false;
    FileBytes read;
    FileIdentity identity;
    if (!ReadFileBytes(Files(), diskPath_, read, &identity, nullptr) ||
        identity.Size != read.View().size() || identity.Inode != now.Inode ||
        read.View().size() <= disk_.Size)
        return false;
    const std::string_view bytes = read.View();
    if (!BeginsWithDiskImage(bytes)) return false;
    if (!AddLinesFromElsewhere(bytes.substr(static_cast<std::size_t>(disk_.Size)))) return false;
    disk_ = identity;
    return true;
}

// Another program's lines that follow the file's end as last read or saved
// go into the lines: after the new deals of this run when those follow on,
// else at the end. The file then holds them after its old end; this run's
// changes still to save are written after them (or, lying within the last
// deal, with them). False, taking nothing, for lines that do not end in a
// line end (still being written), hold a deal of the number of one of
// this run's not yet saved (it would stand before it), or hold a doctype
// line (a whole hand file written into the file emptied, as `cp` does):
// changes of another kind, for the file to be read again as it now is.
bool TZKF::AddLinesFromElsewhere(std::string_view addedText) {
    if (addedText.empty() || addedText.back() != '\n') return false;
    const std::vector<std::string> added = SplitTextLines(addedText);
    if (added.empty()) return false;
    for (const auto& line : added)
        if (int n = 0; (DealNumberOf(line, n) && IsPending(n)) || DoctypeOk(line)) return false;
    HandFileLines form;
    form.Assign(FileBytes(addedText), [](std::string_view) { return std::uint8_t{0}; });
    const bool written = form.AssignedInWrittenForm();
    // Once this run changed a line before the last deal, where the file's
    // end lies among the lines is not kept: the lines go at the end, and
    // the whole file is written next.
    const bool inside = firstChanged_ < diskTailLine_;
    const bool newDealsFollow =
        !inside && diskLines_ < Count() && BlockKind(lines_[diskLines_]) == DealKeyLine;
    const int insertAt = newDealsFollow ? diskLines_ : Count();
    const int k = static_cast<int>(added.size());
    const int dealLine = currentDeal_ > 0 ? DealLine(currentDeal_) : -1;
    const std::int32_t lineIndex = LineIndex;
    const bool nothingPending = firstChanged_ >= diskLines_ && Count() == diskLines_;
    // The lines taken in are the file's, not records of this run.
    LineIndex = insertAt;
    for (const auto& line : added)
        InsertLine(line);
    EnsureIndex();
    const bool shifted = newDealsFollow;
    LineIndex = lineIndex >= insertAt && shifted ? lineIndex + k : lineIndex;
    if (firstChanged_ >= insertAt && shifted) firstChanged_ += k;
    if (dealLine >= 0) LocateTables(dealLine >= insertAt && shifted ? dealLine + k : dealLine);
    if (!written) {
        // The next save writes the file whole, in the written form.
        diskKnown_ = false;
        return true;
    }
    if (inside) {
        disk_.Size += addedText.size();
        diskDigest_->Add(addedText);
        return true;
    }
    if (nothingPending) {
        diskLines_ = Count();
        firstChanged_ = Count();
        disk_.Size += addedText.size();
        NoteDiskTail();
        return true;
    }
    diskLines_ = insertAt + k;
    disk_.Size += addedText.size();
    diskTail_ += addedText;
    if (disk_.Size - diskTailOffset_ > LargestTailReplaced) diskKnown_ = false;
    return true;
}

bool TZKF::IsPending(int n) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [n](const PendingDeal& deal) { return deal.Number == n; });
}

// A line about to be inserted at `index`, or to replace the line there:
// the deal block it belongs to becomes one of this run's records not yet
// saved, its lines as they are now kept as its Base.
void TZKF::NotePending(int index, bool insert, std::string_view line) {
    if (!watching_) return;
    if (changeUnreported_) {
        // The first record this run writes into a file another program
        // changed says so, once it is saved there.
        changeUnreported_ = false;
        untold_ = {ReadAgainText(FileName, {}), MessageKind::Plain};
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
    // A line of the block made a DEAL line (another program's deal written
    // onto a record of this run's it cut) ends the block as it was there.
    const int until = index > dealLine && BlockKind(line) == DealKeyLine ? index : end;
    for (int i = dealLine; i < until; ++i)
        deal.Base.emplace_back(lines_[i]);
    pending_.push_back(std::move(deal));
}

std::string TZKF::TableKey(const std::vector<std::string>& lines) {
    std::string key;
    for (const auto& line : lines)
        if (!IsResultOrTableLine(line)) {
            key += line;
            key += '\n';
        }
    return key;
}

TZKF::OurDeal& TZKF::OurDealOf(int n, int dealLine) {
    for (auto& deal : ours_)
        if (deal.Number == n) return deal;
    OurDeal deal{n, false, false, {}, {}};
    for (int i = dealLine, end = BlockEnd(dealLine); i < end; ++i) {
        const std::string_view cur = SkipBlanks(lines_[i]);
        if (cur.size() >= 6 && SameText(cur.substr(0, 6), "TABLE:")) break;
        deal.Deal.emplace_back(lines_[i]);
    }
    ours_.push_back(std::move(deal));
    return ours_.back();
}

// The deal just written at the end is this run's: a deal of its number
// dealt before in this run and not the same any more gives way to it.
void TZKF::NoteOurDeal() {
    std::vector<std::string> deal = DealLinesOf(DealNumber);
    for (auto it = ours_.begin(); it != ours_.end(); ++it)
        if (it->Number == DealNumber) {
            if (it->Deal == deal) {
                it->New = true;
                return;
            }
            ours_.erase(it);
            break;
        }
    ours_.push_back({DealNumber, true, false, std::move(deal), {}});
}

// The table just written, lines first..end of the current deal, is this
// run's.
void TZKF::NoteOurTable(int first, int end) {
    if ((!watching_ && !notReadWhole_) || currentDeal_ <= 0) return;
    const int dealLine = DealLine(currentDeal_);
    if (dealLine < 0) return;
    OurTable table;
    for (int i = first; i < end && i < Count(); ++i)
        table.Lines.emplace_back(lines_[i]);
    table.Key = TableKey(table.Lines);
    OurDealOf(currentDeal_, dealLine).Tables.push_back(std::move(table));
}

// The lines of a block of this run's: its deal and this run's tables,
// numbered from 1; or, with `whole`, the whole block as held here when it
// was found. Their results were worked out over the tables they were held
// with: the block's own are worked out once it is written, and a table
// alone in it has none.
std::vector<std::string> TZKF::LinesOfOurBlock(const OurBlock& block, bool whole) {
    if (whole && !block.Lines.empty()) return block.Lines;
    std::vector<std::string> lines = block.Deal;
    int count = 0;
    const bool alone = block.Tables.size() == 1;
    for (const auto& table : block.Tables) {
        lines.push_back("Table: " + std::to_string(++count));
        std::copy_if(
            table.Lines.begin() + 1, table.Lines.end(), std::back_inserter(lines),
            [alone](const std::string& line) { return !alone || !IsResultOrTableLine(line); });
    }
    return lines;
}

std::vector<TZKF::OurBlock> TZKF::OurBlocks() const {
    std::vector<OurBlock> blocks;
    auto blockAt = [&](int at) {
        std::vector<std::string> lines;
        for (int i = at, end = BlockEnd(at); i < end; ++i)
            lines.emplace_back(lines_[i]);
        return lines;
    };
    for (const auto& deal : ours_) {
        OurBlock block{deal.Number, deal.New, deal.Saved, false, {}, {}, deal.Deal, deal.Tables};
        // Its tables as held now, with the results other tables gave them.
        if (const int at = DealLine(deal.Number); at >= 0) {
            std::vector<std::string> lines = blockAt(at);
            if (lines.size() >= deal.Deal.size() &&
                std::equal(deal.Deal.begin(), deal.Deal.end(), lines.begin())) {
                for (const auto& held : TablesOf(lines))
                    for (auto& table : block.Tables)
                        if (table.Key == TableKey(held)) table.Lines = held;
                block.Lines = std::move(lines);
            }
        }
        blocks.push_back(std::move(block));
    }
    for (const auto& deal : pending_) {
        const int at = DealLine(deal.Number);
        if (at < 0) continue;
        auto known = std::find_if(blocks.begin(), blocks.end(),
                                  [&](const OurBlock& b) { return b.Number == deal.Number; });
        if (known == blocks.end()) {
            OurBlock block;
            block.Number = deal.Number;
            block.New = deal.New;
            block.Lines = blockAt(at);
            for (const auto& line : block.Lines) {
                const std::string_view cur = SkipBlanks(line);
                if (cur.size() >= 6 && SameText(cur.substr(0, 6), "TABLE:")) break;
                block.Deal.push_back(line);
            }
            blocks.push_back(std::move(block));
            known = blocks.end() - 1;
        }
        known->Pending = true;
        known->Base = deal.Base;
        if (known->Lines.empty()) known->Lines = blockAt(at);
    }
    return blocks;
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
    // The identity is that of the bytes read, taken from the descriptor they
    // were read from.
    FileBytes bytes;
    FileIdentity identity;
    std::string error;
    if (present && !ReadFileBytes(Files(), diskPath_, bytes, &identity, &error)) {
        // Made unreadable (its permissions, a folder or a pipe put there):
        // it can no longer be read. Any other failure tells nothing of what
        // it holds: the lines stay as they are, and the next look reads it.
        if (Files().Access(diskPath_, R_OK) == 0 || (errno != EACCES && errno != EPERM)) {
            if (!HoldsNonFile(Files(), diskPath_)) {
                lookFailure_ = ReasonOf(error);
                return;
            }
        }
        SaveAside(OurBlocks(), 0);
        return;
    }
    // Gone, unless a look now fails (or finds a file come since, which the
    // next look reads).
    if (const FileLook again = present ? FileLook{} : LookAt(Files(), diskPath_);
        !present && !again.Absent()) {
        if (!again.Looked()) lookFailure_ = std::strerror(again.Error);
        return;
    }
    if (present) LeaveOutMovedWrite(bytes);
    AdoptChangedFile(std::move(bytes), present ? identity : FileIdentity{}, present);
}

// A file that still begins as the last moved write left it is read as the
// other program left it, without that write's bytes: else this run's lines
// written on either side of another program's deal would be read as more
// of that deal (and the tables they hold go in again after it).
void TZKF::LeaveOutMovedWrite(FileBytes& bytes) {
    const std::optional<MovedWrite> moved = std::exchange(movedWrite_, std::nullopt);
    const std::string_view now = bytes.View();
    if (!moved || now.size() < moved->Size) return;
    ByteDigest digest;
    digest.Add(now.substr(0, static_cast<std::size_t>(moved->Size)));
    if (digest.Value() != moved->Digest) return;
    bytes =
        FileBytes(moved->Theirs + std::string(now.substr(static_cast<std::size_t>(moved->Size))));
}

// `bytes` are the file as another program left it: its lines from now on,
// with this run's records written into them. The file on disk is `identity`
// (when it holds exactly these bytes, the lines are known to be its own).
void TZKF::AdoptChangedFile(FileBytes bytes, const FileIdentity& identity, bool present) {
    const std::vector<OurBlock> ours = OurBlocks();
    const int current = currentDeal_;
    const bool currentPending = IsPending(current);
    // The deal played as the lines hold it (the parsed deal may already be
    // the next one, about to be written).
    std::vector<std::string> currentLines;
    if (const int at = current > 0 ? DealLine(current) : -1; at >= 0)
        for (int i = at, end = BlockEnd(at); i < end; ++i)
            currentLines.emplace_back(lines_[i]);
    else if (current > 0)
        currentLines = DealLinesOf(current);
    // A file cut within a DEAL line short of its colon ("DE", no line end
    // after it): what is left of that line is no record, and is not read as
    // more of the cards played at the last table of the deal before it (that
    // table would no longer be this run's, and go in again as another).
    const std::string_view text = bytes.View();
    const std::size_t lastLine = text.rfind('\n') + 1;
    const std::string_view cut = text.substr(lastLine);
    if (lastLine > 0 && !cut.empty() && cut.size() < 5 &&
        SameText(cut, std::string_view("DEAL").substr(0, cut.size())))
        bytes.Shrink(lastLine);
    const std::size_t size = bytes.View().size();
    const bool identified = present && identity.Inode != 0;
    HandFileLines lines;
    lines.Assign(std::move(bytes), &TZKF::BlockKind);
    if (lines.Count() > 0 && !DoctypeOk(lines[0])) {
        SaveAside(ours, 0);
        return;
    }
    TakeLines(std::move(lines), identified ? identity : FileIdentity{}, size);
    currentDeal_ = current;
    std::vector<WrittenBack> writtenBack;
    for (const auto& block : ours)
        if (!MergeBlock(block, writtenBack)) {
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
    // Told once, when the file holds this run's records: those it had lost
    // once they are written back, or else, when it held them all, once the
    // first record this run writes into it is saved.
    const bool pending =
        std::any_of(ours.begin(), ours.end(), [](const OurBlock& block) { return block.Pending; });
    if (writtenBack.empty() && !pending) {
        changeUnreported_ = true;
        return;
    }
    std::vector<std::pair<int, int>> back;
    for (const auto& item : writtenBack)
        back.emplace_back(item.Number, item.Tables);
    untold_ = {ReadAgainText(FileName, back), MessageKind::Plain};
}

// The lines of the file on disk from now on, as read (`size` bytes) from
// the file `identity`: the object's own, watched, the parsed deal and table
// left as they are.
void TZKF::TakeLines(HandFileLines lines, const FileIdentity& identity, std::size_t size) {
    lines_ = std::move(lines);
    LinesReplaced();
    IndexReadLines();
    ReadHeaderQuietly();
    watching_ = true;
    disk_ = identity;
    diskKnown_ = identity.Inode != 0 && lines_.AssignedInWrittenForm() && identity.Size == size;
    diskLines_ = Count();
    firstChanged_ = Count();
    NoteDiskTail();
    TableStart.assign({0, Count()});
}

// A save's bytes went in while another program changed the file (cut it
// short, emptied it, copied another over it, appended to it, renamed
// another over it). The file is read as it now is, and what this save
// wrote is told apart from what the other program left: its bytes where
// they went, whole (those written in place put back to the old ones), or
// their last part beyond the end of what was written over them (from a
// line's start on); a file cut short under a write in place is what it was
// cut to, without the hole the write left before its bytes. What the other
// program left goes into the lines as any change of theirs does; true when
// the file then holds exactly what the lines write (the save is done), else
// the next attempt writes it.
bool TZKF::RecoverMovedWrite(const WrittenAt& wrote, std::uint64_t from, std::string_view tail,
                             std::string_view old) {
    // A file another program renamed there and locked is its own, being
    // written: this save's bytes are not in it, and it is read once let go.
    if (!LockDisk()) {
        diskKnown_ = false;
        return false;
    }
    SettleFile();
    FileBytes read;
    FileIdentity identity;
    const bool present = ReadFileBytes(Files(), diskPath_, read, &identity, nullptr);
    if (!present && !PathIsAbsent(Files(), diskPath_)) {
        diskKnown_ = false;
        return false;
    }
    const std::string_view now = read.View();
    const std::size_t start = static_cast<std::size_t>(from);
    const std::size_t inPlace = static_cast<std::size_t>(wrote.InPlace);
    const std::size_t at = static_cast<std::size_t>(wrote.At);
    const std::string_view beyond = tail.substr(inPlace);
    const auto holds = [&](std::size_t where, std::string_view bytes) {
        return now.size() >= where + bytes.size() && now.substr(where, bytes.size()) == bytes;
    };
    std::string theirs;
    // What another program added after this save's bytes began a line of
    // its own there, after their line end: it keeps one, whatever ends the
    // bytes left before them (a line left cut).
    const auto thenTheirs = [&](std::string_view after) {
        if (!after.empty() && !theirs.empty() && theirs.back() != '\n') theirs += "\r\n";
        theirs.append(after);
    };
    if (wrote.Holed && !holds(start, tail.substr(0, inPlace))) {
        // The other program wrote the file again after this save's bytes
        // went in place: the file is theirs, but for this save's appended
        // bytes where they still stand.
        if (!beyond.empty() && holds(at, beyond)) {
            theirs.append(now.substr(0, at));
            thenTheirs(now.substr(at + beyond.size()));
        } else {
            theirs = now;
        }
    } else if (wrote.Holed) {
        // Cut short or written again just before the write in place: before
        // this save's bytes, what the file was cut to (without the hole the
        // write left); after them, what the other program wrote beyond them
        // and added after this save's appended bytes.
        std::size_t end = std::min(start, now.size());
        while (end > 0 && now[end - 1] == '\0')
            --end;
        theirs = now.substr(0, end);
        const std::size_t past = start + inPlace;
        if (at >= past && holds(at, beyond)) {
            theirs.append(now.substr(past, at - past));
            thenTheirs(now.substr(at + beyond.size()));
        } else if (now.size() > past) {
            theirs.append(now.substr(past));
        }
    } else if (inPlace == 0 && holds(at, beyond)) {
        theirs.append(now.substr(0, at));
        thenTheirs(now.substr(at + beyond.size()));
    } else if (inPlace > 0 && holds(start, tail.substr(0, inPlace)) && at >= start + inPlace &&
               holds(at, beyond)) {
        theirs.append(now.substr(0, start)).append(old);
        theirs.append(now.substr(start + inPlace, at - start - inPlace));
        thenTheirs(now.substr(at + beyond.size()));
    } else {
        std::size_t cut = now.size();
        if (inPlace == 0 && now.size() == at + beyond.size())
            for (std::size_t c = at + 1; c < now.size(); ++c)
                if (now[c - 1] == '\n' && now.substr(c) == beyond.substr(c - at)) {
                    cut = c;
                    break;
                }
        theirs = now.substr(0, cut);
    }
    const FileIdentity file = present ? identity : FileIdentity{};
    // Only added to: their lines are taken in as such.
    const bool added = DiskImageHeld() && theirs.size() > disk_.Size &&
                       BeginsWithDiskImage(theirs) &&
                       AddLinesFromElsewhere(std::string_view(theirs).substr(disk_.Size));
    const std::string name = FileName;
    if (!added && !(DiskImageHeld() && theirs.size() == disk_.Size && BeginsWithDiskImage(theirs)))
        AdoptChangedFile(FileBytes(theirs), file, present);
    // The file could not take this run's records, which went to a new file
    // (whose save said how it went).
    if (FileName != name) return false;
    EnsureDoctypeLine();
    RemoveAppendIntent(Files(), diskPath_);
    if (present && file.Inode != 0 && Text() == now) {
        NoteSaved(file, lastSaveKind_, 0);
        return true;
    }
    if (present && theirs != now) {
        ByteDigest digest;
        digest.Add(now);
        movedWrite_ = MovedWrite{now.size(), digest.Value(), std::move(theirs)};
    }
    disk_ = file;
    diskKnown_ = false;
    return false;
}

// A file that the last whole-file save replaced was written since by a
// program that had it open (appended to, or copied over) and so never saw
// the new file: what it wrote there is taken in, as another program's
// change of the file, unless another has replaced the file at the name
// too (that change is then the one taken in).
void TZKF::TakeReplacedFileChange() {
    if (!replaced_.Held()) return;
    // While another program holds the lock on the file, or on the file
    // renamed away (writing it), neither is read: a later save looks again.
    if (!LockDisk() || !replaced_.Lock(LockWaitMs)) return;
    std::string bytes;
    std::size_t from = 0;
    const ReplacedFile::Change change = replaced_.Look(&bytes, &from);
    const FileLook atName = LookAt(Files(), diskPath_);
    // One that could not be looked at, or whose change cannot be weighed
    // against the file at the name, is held, to be looked at again.
    if (change == ReplacedFile::Change::NotLooked ||
        (change != ReplacedFile::Change::None && !atName.Looked())) {
        replaced_.Unlock();
        return;
    }
    replaced_.Release();
    FileIdentity now = atName.Identity;
    if (change == ReplacedFile::Change::None || !atName.IsFile()) return;
    const std::string name = FileName;
    // The file at the name changed in place since it was checked (added
    // to, touched): that change is taken in first. One that replaced it is
    // the change taken in, in place of this one.
    if (!(now == disk_) && now.Device == disk_.Device && now.Inode == disk_.Inode) {
        CheckFileOnDisk();
        if (FileName != name || !IdentifyFile(Files(), diskPath_, now)) return;
    }
    if (!(now == disk_)) return;
    // What cannot be taken in as lines added to the end (the file ended
    // within a line, read half-written; a line not yet whole; the lines here
    // no longer the file's) has the file read as it now is: all of it.
    // A deal appended there onto a line left cut (`cat >>` after `truncate
    // -s`) is an addition too: it goes in on a line of its own, as the file
    // at the name holds that line whole.
    const std::string_view added = std::string_view(bytes).substr(from);
    const bool lineLeftCut = from > 0 && bytes[from - 1] != '\n';
    if (change != ReplacedFile::Change::Added || (lineLeftCut && !added.starts_with("DEAL: ")) ||
        !DiskImageHeld() || !AddLinesFromElsewhere(added))
        AdoptChangedFile(FileBytes(bytes), now, true);
    // This run's records went to a new file, which is the file from now on.
    if (FileName != name) return;
    // Their deals are here only, not in the file at the name: should it
    // change again before a save writes them, they go back into it as read
    // again, as this run's records not yet saved do.
    for (const auto& line : SplitTextLines(added))
        if (int n = 0; DealNumberOf(line, n) && !IsPending(n)) pending_.push_back({n, true, {}});
    // Its lines are not in the file at the name: the next save writes it.
    disk_ = now;
    diskKnown_ = false;
}

// One of this run's deal blocks goes into the file as read again: at its
// end, its deal and this run's tables, when the file does not hold the
// deal; in place of the deal's block when the block was changed here since
// the last save and nothing else changed it; else, when the file holds the
// same deal, this run's tables of it that the file does not hold, after the
// file's own. What the file held before and no longer does is noted in
// `writtenBack`. False when the file holds another deal of that number.
bool TZKF::MergeBlock(const OurBlock& block, std::vector<WrittenBack>& writtenBack) {
    const int theirs = DealLine(block.Number);
    if (theirs < 0) {
        // A change here to another program's deal that has since gone.
        if (!block.New && block.Tables.empty()) return true;
        const int at = Count();
        LineIndex = at;
        for (auto& line : LinesOfOurBlock(block, block.Tables.empty()))
            MyInsert(std::move(line));
        WorkOutResults(at);
        if (block.Saved) writtenBack.push_back({block.Number, 0});
        return true;
    }
    const int end = BlockEnd(theirs);
    // The block as last saved, which this run has changed since; or the
    // start of it, the file cut short there (`truncate -s`, a line cut
    // part-way at its end). Not when a line that is no DEAL line ends it
    // (another program's deal written onto the piece of a line of this
    // run's it cut): that line is set apart as a cut block's is.
    const int kept = end - theirs;
    const int saved = static_cast<int>(block.Base.size());
    bool same = block.Pending && kept > 0 && (kept == saved || (kept < saved && end == Count())) &&
                (end == Count() || BlockKind(lines_[end]) == DealKeyLine);
    for (int i = theirs; same && i < end; ++i) {
        const std::string_view line = lines_[i],
                               was = block.Base[static_cast<std::size_t>(i - theirs)];
        same = line == was ||
               (i + 1 == end && end == Count() && was.starts_with(line) && !line.ends_with('\r'));
    }
    if (same && block.Saved && (kept < saved || lines_[end - 1] != block.Base[kept - 1]))
        writtenBack.push_back({block.Number, 0});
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
    if (CutShortFrom(theirs, end, block, writtenBack)) return true;
    if (!SameDealAt(theirs, block.Number, block.Deal)) return false;
    LocateTables(theirs);
    int count = TableCount();
    std::vector<std::string> held;
    {
        std::vector<std::string> lines;
        for (int i = theirs; i < end; ++i)
            lines.emplace_back(lines_[i]);
        for (const auto& table : TablesOf(lines))
            held.push_back(TableKey(table));
    }
    LineIndex = end;
    int back = 0;
    const int tables = count;
    for (const auto& table : block.Tables) {
        if (std::find(held.begin(), held.end(), table.Key) != held.end()) continue;
        MyInsert("Table: " + std::to_string(++count));
        for (std::size_t i = 1; i < table.Lines.size(); ++i)
            MyInsert(table.Lines[i]);
        if (table.Saved) ++back;
    }
    if (count > tables) WorkOutResults(theirs);
    if (back > 0) writtenBack.push_back({block.Number, back});
    return true;
}

// The results of the deal whose block begins at dealLine worked out again
// over all its tables: on a copy of the block, whose lines (the results
// replaced, or added where a table had none) then take the block's place.
void TZKF::WorkOutResults(int dealLine) {
    int n = 0;
    if (!BoardResults || !DealNumberOf(lines_[dealLine], n)) return;
    std::vector<std::string> block;
    for (int i = dealLine, end = BlockEnd(dealLine); i < end; ++i)
        block.emplace_back(lines_[i]);
    QuietPrompts quiet;
    TZKF copy(folder_, quiet);
    copy.OpenText("", JoinLines(block, "Doctype: ZKF " + std::string(HandFileVersion) + "\r\n"));
    if (!copy.ReadDeal(n)) return;
    BoardResults(copy);
    for (int i = 1; i < copy.Count(); ++i) {
        const int at = dealLine + i - 1;
        if (i - 1 < static_cast<int>(block.size())) {
            Put(at, std::string(copy.Line(i)));
        } else {
            LineIndex = at;
            MyInsert(std::string(copy.Line(i)));
        }
    }
}

// The file's block of the deal (lines dealLine..end) is the start of this
// run's block, cut short (the file cut off within it, `truncate -s`): it is
// written out whole again in its place, from where it was cut. So too when
// another program has since added to the file cut short (`cat >>`): its
// first line then follows the piece of this run's line that was left (with
// the CR of its line end, when the cut fell before the LF), and is set on a
// line of its own again after this run's block.
bool TZKF::CutShortFrom(int dealLine, int end, const OurBlock& block,
                        std::vector<WrittenBack>& writtenBack) {
    const std::vector<std::string> ours = LinesOfOurBlock(block, true);
    const int held = end - dealLine;
    const int whole = static_cast<int>(ours.size());
    int same = 0; // the lines held as this run wrote them
    while (same < held && same < whole &&
           lines_[dealLine + same] == ours[static_cast<std::size_t>(same)])
        ++same;
    if (held < 1 || same == whole) return false;
    int at = dealLine + same; // where this run's lines from `same` on go
    // The line cut lies within the block, or is the line that ends it: a
    // continuation line (of the cards played, say) ends the block once the
    // other program's DEAL line follows what was left of it.
    if (same < held || (at < Count() && BlockKind(lines_[at]) == EndsBlockLine)) {
        const std::string_view cut = lines_[at];
        const std::string_view mine = ours[static_cast<std::size_t>(same)];
        const std::size_t deal = cut.find("DEAL: ");
        // What was left of this run's line before the other program's DEAL
        // line; a cut between the CR and the LF that end it leaves the CR.
        std::string_view left = cut.substr(0, deal == std::string_view::npos ? 0 : deal);
        if (left.ends_with('\r')) left.remove_suffix(1);
        if (same + 1 == held && mine.starts_with(cut)) {
            // Cut within its last line (which another program's deal may
            // follow, on a line of its own).
            Put(at, std::string(mine));
            ++at;
            ++same;
        } else if (deal != std::string_view::npos && deal > 0 && mine.starts_with(left)) {
            Put(at, std::string(cut.substr(deal)));
        } else if (same < held) {
            return false;
        }
    }
    LineIndex = at;
    for (std::size_t i = static_cast<std::size_t>(same); i < ours.size(); ++i)
        MyInsert(ours[i]);
    if (block.Saved) writtenBack.push_back({block.Number, 0});
    return true;
}

// The deal a table is about to be written to is no longer in the file as
// another program left it: it is written again at the end, or, when the
// file holds another deal of its number, in a new file.
void TZKF::PutCurrentDealBack() {
    currentOut_ = false;
    const int n = currentDeal_;
    if (DealLine(n) >= 0) SaveAside(OurBlocks(), n);
    const int number = DealNumber;
    DealNumber = n;
    WriteDeal();
    DealNumber = number;
}

} // namespace tw::deal
