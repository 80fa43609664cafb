// Where this run's boards go when the hand file can no longer take them (it
// holds another deal under the number of one of them, it is no longer a hand
// file, it has been made read-only, or another program keeps it locked): a
// new file beside it, in which the run goes on; the boards of this run a
// file lacks; and what the player is told.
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
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tw::deal {

using namespace handfile;

// Which of this run's boards and tables the file lacks, saved or not (a
// board saved and then cut away by another program too), as its last save
// fails; while the program folder is gone, those not saved.
void TZKF::TellWhatIsNotSaved() {
    std::vector<std::pair<int, int>> notSaved;
    if (watching_ && IsFolder(Files(), folder_.Root())) {
        int last = 0;
        BlocksTheFileLacks(OurBlocks(), last, &notSaved);
    } else {
        for (const auto& deal : ours_) {
            const auto tables = std::count_if(deal.Tables.begin(), deal.Tables.end(),
                                              [](const OurTable& table) { return !table.Saved; });
            if (!deal.Saved)
                notSaved.emplace_back(deal.Number, 0);
            else if (tables > 0)
                notSaved.emplace_back(deal.Number, static_cast<int>(tables));
        }
    }
    if (notSaved.empty()) return;
    const std::string why = folder_.Unwritable();
    // A new file they were to be set aside in that could not be made is
    // one the player has not heard of: the file they left is named too.
    std::string where = FileName;
    for (const auto& [from, to] : setAside_)
        if (SameText(to, FileName) && folder_.Look(FileName).Absent())
            where = FileName + ", where they were to be set aside from " + from;
    prompts_.Message(
        "Of this run, " + WrittenBackList(notSaved) + " could not be saved in " + where +
            (why.empty() ? "" : ": the program folder " + folder_.Root().string() + " " + why) +
            ".",
        MessageKind::Error);
}

// The file under FileName is left as another program made it; this run's
// records go on in a new file beside it, written at once.
std::string TZKF::SetAsideText(std::string_view name, int otherDeal, std::string_view newName,
                               std::string_view why) {
    const std::string what =
        otherDeal > 0 ? " has been changed by another program, and its board " +
                            std::to_string(otherDeal) + " is no longer the board played here"
        : otherDeal == 0                  ? " has been changed by another program and can no "
                                            "longer be read as a hand file"
        : otherDeal == SetAsideInUse      ? " is in use by another program"
        : otherDeal == SetAsideUnwritable ? " cannot be written: " + std::string(why)
        : otherDeal == SetAsideUnreadable ? std::string(" could not be read")
        : otherDeal == SetAsideUnlooked   ? " could not be looked at: " + std::string(why)
                                          : " has been made read-only";
    return "The hand file " + std::string(name) + what +
           ". It is left as it is, and this run's boards are saved in " + std::string(newName) +
           ".";
}

// Refused for good: this user may not write there (EACCES), or nobody may
// (EROFS). A full disk or an I/O error is not: those boards wait for the
// next save, which tries again. The last save (`closing`) has no later
// one to wait for: whatever the failure, its boards go aside, from a file
// they were set aside in too (else only once, or the new file's own save
// failing so would set them aside again and again), but from a new file
// that could not be made at all: that one is tried again under its name.
bool TZKF::SetsAsideOnFailure(int error, bool closing) const {
    if (!closing && error != EACCES && error != EROFS) return false;
    if (!folder_.Unwritable().empty()) return false;
    const bool setAsideHere =
        std::any_of(setAside_.begin(), setAside_.end(),
                    [&](const auto& aside) { return SameText(aside.second, FileName); });
    return closing ? !setAsideHere || folder_.Holds(FileName) : !setAsideHere;
}

// This run's blocks that the file as it now is lacks, each with the tables
// of this run it lacks; none that it holds whole. A file that cannot be
// read as a hand file lacks them all. `lastDeal` is its last deal's number.
std::vector<TZKF::OurBlock>
TZKF::BlocksTheFileLacks(std::vector<OurBlock> ours, int& lastDeal,
                         std::vector<std::pair<int, int>>* named) const {
    std::vector<OurBlock> lacking;
    const auto lacksWhole = [&](OurBlock& block) {
        if (named && (block.New || !block.Tables.empty())) named->emplace_back(block.Number, 0);
        lacking.push_back(std::move(block));
    };
    FileBytes bytes;
    if (!ReadFileBytes(Files(), diskPath_, bytes, nullptr, nullptr) ||
        !DoctypeOk(bytes.View().substr(0, bytes.View().find('\n')))) {
        for (auto& block : ours)
            lacksWhole(block);
        return lacking;
    }
    lastDeal = LastDealOfText(bytes.View());
    QuietPrompts quiet;
    TZKF file(folder_, quiet);
    file.OpenText("", bytes.View());
    for (auto& block : ours) {
        const int at = file.DealLine(block.Number);
        if (at < 0 || !file.SameDealAt(at, block.Number, block.Deal)) {
            lacksWhole(block);
            continue;
        }
        std::vector<std::string> held;
        for (const auto& table : TablesOf(file.DealBlock(block.Number)))
            held.push_back(TableKey(table));
        std::erase_if(block.Tables, [&](const OurTable& table) {
            return std::find(held.begin(), held.end(), table.Key) != held.end();
        });
        if (block.Tables.empty()) continue;
        if (named) named->emplace_back(block.Number, static_cast<int>(block.Tables.size()));
        block.Lines.clear(); // its deal, and the tables the file lacks
        lacking.push_back(std::move(block));
    }
    return lacking;
}

bool TZKF::SaveAside(const std::vector<OurBlock>& all, int otherDeal, std::string_view why) {
    const bool whole = otherDeal == SetAsideReadOnly || otherDeal == SetAsideInUse ||
                       otherDeal == SetAsideUnwritable || otherDeal == SetAsideUnreadable ||
                       otherDeal == SetAsideUnlooked;
    // A file made read-only, or that cannot be written, keeps what it
    // holds: only what it lacks goes aside. A file another program holds
    // locked is not read (it may be half-written): every board of this run
    // goes aside, as what cannot be looked at does; a board in two files
    // rather than in none.
    const bool keeps = (otherDeal == SetAsideReadOnly || otherDeal == SetAsideUnwritable ||
                        otherDeal == SetAsideUnlooked) &&
                       LockDisk();
    int lastThere = 0;
    std::vector<OurBlock> ours = keeps ? BlocksTheFileLacks(all, lastThere) : all;
    std::erase_if(ours, [](const OurBlock& block) {
        return block.Lines.empty() && !block.New && block.Tables.empty();
    });
    // What the file keeps stays there: this run's records are from now on
    // those that go into the new file, and no later change of that file
    // sends the others after them.
    if (keeps)
        std::erase_if(ours_, [&](OurDeal& deal) {
            const auto block = std::find_if(ours.begin(), ours.end(), [&](const OurBlock& b) {
                return b.Number == deal.Number;
            });
            if (block != ours.end()) deal.Tables = block->Tables;
            return block == ours.end();
        });
    const std::string was = FileName;
    // The new file says in its header which file its boards were set aside
    // from: the file left, or the one that file's own were.
    const std::string from = setAsideFrom_.empty() ? was : setAsideFrom_;
    const int current = currentDeal_;
    // The boards this run set aside from the file before went to one new
    // file: these go on there.
    std::string name = SetAsideFileOf(was);
    bool goesOn = !name.empty() && TakeSetAsideFile(name);
    if (goesOn) setAsideFrom_ = from;
    std::vector<WrittenBack> writtenBack;
    for (const auto& block : ours)
        goesOn = goesOn && MergeBlock(block, writtenBack);
    if (!goesOn) {
        name = FreeSetAsideName(was);
        StartNewFile(name);
        LineIndex = Count();
        MyInsert(SetAsideLine(from));
        setAsideFrom_ = from;
        for (const auto& block : ours) {
            const int at = Count();
            LineIndex = at;
            for (auto& line : LinesOfOurBlock(block, true))
                MyInsert(std::move(line));
            WorkOutResults(at);
        }
        WatchNewFile();
    }
    setAside_.emplace_back(was, name);
    // Boards go on after those of the file left, which the new file does
    // not hold (and after those it followed on).
    numberedAfter_ = whole ? std::max(lastThere, numberedAfter_) : 0;
    TableStart.assign({0, Count()});
    if (current > 0) {
        currentDeal_ = current;
        if (const int at = DealLine(current); at >= 0)
            LocateTables(at);
        else
            currentOut_ = true;
    }
    changeUnreported_ = false;
    // Said once a run, when the new file first holds the boards; and again
    // in place of what was to be said of boards written back into the file
    // left, which go on in this one.
    if (!goesOn || !untold_.Text.empty())
        untold_ = {SetAsideText(was, otherDeal, name, why), MessageKind::Error};
    if (NewFileInUse) NewFileInUse();
    // A new file is begun with the first board that goes into it.
    return unsaved_ ? Save() : true;
}

// The file this run set its boards aside in from `from`, while it is a
// hand file it can go on writing; empty when there is none.
std::string TZKF::SetAsideFileOf(std::string_view from) const {
    for (auto it = setAside_.rbegin(); it != setAside_.rend(); ++it)
        if (SameText(it->first, from) && IsOwnHandFile(it->second)) return it->second;
    return "";
}

// Whether `name` is a hand file of the folder that can be written: a
// regular file that takes writes as far as the looks show (not one that
// could not be looked at), whose first line is the doctype.
bool TZKF::IsOwnHandFile(std::string_view name, std::string* origin) const {
    const std::filesystem::path path = ResolveLinks(Files(), folder_.PathOf(name));
    std::string header;
    if (!ReadSetAsideHeaderBytes(Files(), path, header)) return false;
    if (origin) *origin = SetAsideOrigin(header);
    return LookAtWrites(Files(), path).Verdict == Writes::Taken &&
           DoctypeOk(std::string_view(header).substr(0, header.find('\n')));
}

namespace {

constexpr std::string_view SetAsideKey = "Rem: Boards set aside from ";

} // namespace

std::string SetAsideLine(std::string_view from) {
    return std::string(SetAsideKey) + std::string(from);
}

std::optional<SetAsideHeader> FindSetAsideHeader(std::string_view bytes) {
    // Past the limit, only lines that end within it are read.
    const bool cut = bytes.size() > SetAsideHeaderLimit;
    if (cut) bytes = bytes.substr(0, SetAsideHeaderLimit);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t lf = bytes.find('\n', at);
        if (lf == std::string_view::npos && cut) break;
        const std::size_t end = std::min(lf, bytes.size());
        std::string_view line = bytes.substr(at, end - at);
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        if (TZKF::EndsDealBlock(line)) break;
        if (line.size() > SetAsideKey.size() &&
            SameText(line.substr(0, SetAsideKey.size()), SetAsideKey))
            return SetAsideHeader{std::string(DropTrailingBlanks(line.substr(SetAsideKey.size()))),
                                  at, line.size()};
        at = end + 1;
    }
    return std::nullopt;
}

std::string SetAsideOrigin(std::string_view bytes) {
    const auto header = FindSetAsideHeader(bytes);
    return header ? header->From : std::string();
}

bool ReadSetAsideHeaderBytes(FileSystem& files, const std::filesystem::path& path,
                             std::string& bytes, std::string* error) {
    if (error) error->clear();
    const int fd = OpenRegularFile(files, path, O_RDONLY);
    if (fd < 0) {
        // Nothing there, or no regular file (EINVAL): nothing to read.
        if (error && !NothingThere(errno) && errno != EINVAL) *error = std::strerror(errno);
        return false;
    }
    bytes.assign(SetAsideHeaderLimit + 1, '\0');
    std::size_t got = 0;
    bool read = true;
    while (got < bytes.size()) {
        const ssize_t n =
            files.ReadAt(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            read = n == 0;
            if (!read && error) *error = std::strerror(errno);
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    files.Close(fd);
    bytes.resize(got);
    return read;
}

// The first free name for the boards of `from` set aside: "Club 1.zkf" for
// "Club.zkf", and "New Hands N.zkf" for a file that takes random deals.
std::string TZKF::FreeSetAsideName(std::string_view from) const {
    std::string base(from);
    if (base.size() > 4 && SameText(base.substr(base.size() - 4), ".zkf"))
        base.resize(base.size() - 4);
    // The boards of "New Hands.zkf" set aside once more go on under its
    // name too ("New Hands 2.zkf"), a file that takes random deals.
    if (TakesRandomDeals(std::string(from))) base = std::string(NewHandsFileName).substr(0, 9);
    // A name that could not be looked at is passed over for one certainly
    // free. Should the looks keep failing, the first such name is taken:
    // the new file's save makes it only where no file is, and meets a file
    // there as one another program made.
    std::string unlooked;
    for (int k = 1, failed = 0;; ++k) {
        std::string candidate = base + " " + std::to_string(k) + ".zkf";
        const FileLook look = folder_.Look(candidate);
        if (look.Absent()) return candidate;
        if (look.Looked()) continue;
        if (unlooked.empty()) unlooked = candidate;
        if (++failed == 64) return unlooked;
    }
}

// Reads the file `name`, one this run set boards aside in, as the file from
// now on; false, changing nothing, when it cannot be read as a hand file.
bool TZKF::TakeSetAsideFile(const std::string& name) {
    const std::filesystem::path path = ResolveLinks(Files(), folder_.PathOf(name));
    FileBytes bytes;
    FileIdentity identity;
    if (!ReadFileBytes(Files(), path, bytes, &identity, nullptr)) return false;
    const std::size_t size = bytes.View().size();
    HandFileLines lines;
    lines.Assign(std::move(bytes), &TZKF::BlockKind);
    if (lines.Count() == 0 || !DoctypeOk(lines[0])) return false;
    FileName = name;
    notReadWhole_ = false;
    WatchNewFile();
    TakeLines(std::move(lines), identity.Size == size ? identity : FileIdentity{}, size);
    return true;
}

} // namespace tw::deal
