// A new "New Hands.zkf" begun at board 1: the old one becomes "Old Hands.zkf"
// in place of the one before, and the files of boards set aside from it say
// "Old Hands.zkf" from then on, so that the new file's boards are numbered
// from 1 again.
//
// Several files change, so the change is made of renames only, each of
// which can be undone: the new text of every file set aside is written and
// synced beside it first (".NAME-new"), and every file that a rename would
// replace is first moved aside (".NAME-old"). Before the first rename a
// record of every step, with the file each one moves, is written beside
// "New Hands.zkf" (".New Hands.zkf-rotate"); it goes once every step is
// done and what was moved aside is removed. Should any step fail, the steps
// done are undone in turn and every file is as it was; should the run stop
// part-way, or the undoing fail too, the next start finds the record and
// puts every file back as it was, unless every step was done, when it only
// removes what was moved aside.
#include "deal/DealGenerator.h"
#include "deal/HandFile.h"
#include "deal/HandFileText.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace tw::deal {

using namespace handfile;

namespace fs = std::filesystem;

namespace {

constexpr std::string_view RecordKey = "Trickworth rotation 1";
constexpr const char* RecordName = ".New Hands.zkf-rotate";
constexpr std::string_view NewSuffix = "-new", OldSuffix = "-old";

constexpr std::string_view NothingStarted =
    " No New Hands file has been started at hand number 1, and every hand file is left as it was.";

// The hidden name beside a file that a rotation keeps its new text or its
// old file under.
fs::path Beside(const fs::path& file, std::string_view suffix) {
    return file.parent_path() / ("." + file.filename().string() + std::string(suffix));
}

// The file under a name (not the one a link leads to): the one a rename
// moves.
bool NameHolds(FileSystem& files, const fs::path& path, std::uint64_t& device,
               std::uint64_t& inode) {
    struct stat info {};
    if (files.StatLink(path, info) != 0) return false;
    device = static_cast<std::uint64_t>(info.st_dev);
    inode = static_cast<std::uint64_t>(info.st_ino);
    return true;
}

// Renames `from` to `to`, which nothing holds: never over a file that
// another program put there meanwhile, where the system can tell.
int MoveToFreeName(FileSystem& files, const fs::path& from, const fs::path& to) {
    if (files.Rename(from, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (!PathIsAbsent(files, to)) {
        errno = EEXIST;
        return -1;
    }
    return files.Rename(from, to);
}

std::string Check(std::string_view text) {
    ByteDigest digest;
    digest.Add(text);
    return std::to_string(digest.Value());
}

} // namespace

// One rename of a rotation: the file it moves (by device and inode), from
// where to where. A step that moves a file aside has it removed once every
// step is done; one that puts a new text in place has that text removed
// when the rotation is undone.
struct RotationStep {
    enum Kind : char { Aside = 'A', Commit = 'C', PutIn = 'P' };
    Kind What = Aside;
    std::uint64_t Device = 0, Inode = 0;
    fs::path From, To;
    bool Done(FileSystem& files) const { return Holds(files, To); }
    // Done, or done and tidied: what it moved aside removed.
    bool Passed(FileSystem& files) const {
        return Done(files) || (PathIsAbsent(files, To) && !Holds(files, From));
    }
    bool Holds(FileSystem& files, const fs::path& path) const {
        std::uint64_t device = 0, inode = 0;
        return NameHolds(files, path, device, inode) && device == Device && inode == Inode;
    }
};

namespace {

// Whether every step of a rotation is done: all that is left is tidying.
bool Finished(FileSystem& files, const std::vector<RotationStep>& steps) {
    return std::all_of(steps.begin(), steps.end(),
                       [&](const RotationStep& step) { return step.Passed(files); });
}

// Paths are written as the folder holds them: a plain name for a file of
// the folder, else the whole path.
std::string PathText(const fs::path& root, const fs::path& path) {
    return path.parent_path() == root ? path.filename().string() : path.string();
}

std::string RecordText(const fs::path& root, const std::vector<RotationStep>& steps) {
    std::string text(RecordKey);
    text += "\n";
    for (const auto& step : steps)
        text += std::string(1, static_cast<char>(step.What)) + " " + std::to_string(step.Device) +
                " " + std::to_string(step.Inode) + " " + PathText(root, step.From) + "\t" +
                PathText(root, step.To) + "\n";
    return text + Check(text) + "\n";
}

bool ReadNumber(std::string_view& line, std::uint64_t& value) {
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (ec != std::errc() || end == line.data() + line.size() || *end != ' ') return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()) + 1);
    return true;
}

// The steps a record lists; false for a text that is no whole record.
bool ParseRecord(const fs::path& root, std::string_view text, std::vector<RotationStep>& steps) {
    if (!text.ends_with('\n')) return false;
    const std::size_t last = text.rfind('\n', text.size() - 2);
    if (last == std::string_view::npos) return false;
    const std::string_view body = text.substr(0, last + 1);
    if (!body.starts_with(RecordKey) ||
        Check(body) != text.substr(last + 1, text.size() - last - 2))
        return false;
    const auto pathOf = [&](std::string_view name) {
        const fs::path path{std::string(name)};
        return path.is_absolute() ? path : root / path;
    };
    for (std::size_t at = body.find('\n') + 1; at < body.size();) {
        const std::size_t end = body.find('\n', at);
        std::string_view line = body.substr(at, end - at);
        at = end + 1;
        RotationStep step;
        if (line.size() < 2 || line[1] != ' ') return false;
        step.What = static_cast<RotationStep::Kind>(line[0]);
        if (step.What != RotationStep::Aside && step.What != RotationStep::Commit &&
            step.What != RotationStep::PutIn)
            return false;
        line.remove_prefix(2);
        if (!ReadNumber(line, step.Device) || !ReadNumber(line, step.Inode)) return false;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return false;
        step.From = pathOf(line.substr(0, tab));
        step.To = pathOf(line.substr(tab + 1));
        steps.push_back(std::move(step));
    }
    return true;
}

} // namespace

fs::path TZKF::RotationRecordPath() const {
    return folder_.Root() / RecordName;
}

// Undoes every step of a rotation that is done, the last first, and removes
// the new texts it wrote; or, when every step is done (`finished`, which the
// rotation knows and the next start sees), removes what it moved aside.
// The record goes once all of that is done. Empty when it is; else what
// could not be done, as a message names it.
std::string TZKF::SettleRotation(const std::vector<RotationStep>& steps, bool finished) {
    std::string failure;
    const auto fail = [&](std::string_view what, const fs::path& path) {
        if (failure.empty())
            failure = "the hand file " + path.filename().string() + " could not be " +
                      std::string(what) + ": " + std::strerror(errno);
    };
    if (finished) {
        for (const auto& step : steps)
            if ((step.What == RotationStep::Aside ||
                 (step.What == RotationStep::Commit && step.To.filename() != OldHandsFileName)) &&
                Files().Unlink(step.To) != 0 && errno != ENOENT)
                fail("removed", step.To);
    } else {
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
            // A step undone is one whose file is back under its old name.
            if (step->Done(Files()) && MoveToFreeName(Files(), step->To, step->From) != 0)
                fail("put back", step->What == RotationStep::PutIn ? step->To : step->From);
        for (const auto& step : steps)
            if (step.What == RotationStep::PutIn && !step.Done(Files()) &&
                Files().Unlink(step.From) != 0 && errno != ENOENT)
                fail("removed", step.From);
    }
    if (failure.empty() && Files().Unlink(RotationRecordPath()) != 0 && errno != ENOENT)
        fail("removed", RotationRecordPath());
    return failure;
}

// A rotation a run left part-way (stopped, or its undoing failed) is put
// back as it was, or finished when only its tidying was left; the player
// is told when files were put back. False while it cannot be.
bool TZKF::FinishRotation() {
    std::string text, error;
    if (!ReadFile(Files(), RotationRecordPath(), text, &error)) {
        if (PathIsAbsent(Files(), RotationRecordPath())) return true;
        prompts_.Message("The record of a New Hands file begun at hand number 1, " +
                             RotationRecordPath().string() + ", cannot be read: " + error +
                             ". The hand files are left as they are until it can be.",
                         MessageKind::Error);
        return false;
    }
    std::vector<RotationStep> steps;
    if (!ParseRecord(folder_.Root(), text, steps)) {
        // Not a whole record of ours: there is nothing it can say.
        Files().Unlink(RotationRecordPath());
        return true;
    }
    const bool finished = Finished(Files(), steps);
    const std::string failure = SettleRotation(steps, finished);
    if (!failure.empty()) {
        prompts_.Message(finished ? "A New Hands file was begun at hand number 1, and " + failure +
                                        ". It is removed at the next start."
                                  : "A New Hands file begun at hand number 1 was cut short, and " +
                                        failure +
                                        ". The hand files are put back as they were at the "
                                        "next start.",
                         MessageKind::Error);
        return false;
    }
    if (!finished)
        prompts_.Message("A New Hands file begun at hand number 1 was cut short. Every hand file "
                         "has been put back as it was.",
                         MessageKind::Plain);
    return true;
}

bool TZKF::RotateNewHands() {
    const fs::path newHands = folder_.PathOf(NewHandsFileName);
    const fs::path oldHands = folder_.PathOf(OldHandsFileName);
    // One left part-way by an earlier run is settled first.
    if (!FinishRotation()) {
        prompts_.Message("No New Hands file has been started at hand number 1.",
                         MessageKind::Error);
        return false;
    }
    std::vector<BoardsAside> aside;
    if (std::string error; !FilesSetAsideFromNewHands("", aside, &error)) {
        prompts_.Message("The boards set aside from " + std::string(NewHandsFileName) +
                             " could not all be looked at: " + error + "." +
                             std::string(NothingStarted),
                         MessageKind::Error);
        return false;
    }
    for (const auto& file : aside)
        if (IsReadOnlyFile(Files(), ResolveLinks(Files(), folder_.PathOf(file.File)))) {
            prompts_.Message("The hand file " + file.File + " holds boards set aside from " +
                                 NewHandsFileName +
                                 " and has been made read-only: it cannot say "
                                 "that they belong to " +
                                 OldHandsFileName + "." + std::string(NothingStarted),
                             MessageKind::Error);
            return false;
        }
    if (IsFolder(Files(), oldHands, true)) {
        prompts_.Message("The hand file " + std::string(NewHandsFileName) +
                             " could not be renamed to " + OldHandsFileName + ": " +
                             OldHandsFileName + " is a folder." + std::string(NothingStarted),
                         MessageKind::Error);
        return false;
    }
    // A read-only "Old Hands.zkf" is kept, as a read-only file of boards set
    // aside is: it is not replaced.
    if (IsReadOnlyFile(Files(), oldHands)) {
        prompts_.Message("The hand file " + std::string(OldHandsFileName) +
                             " has been made read-only: it is not replaced by " + NewHandsFileName +
                             "." + std::string(NothingStarted),
                         MessageKind::Error);
        return false;
    }
    // The highest board of "New Hands.zkf" (-1: none there to rename; 0:
    // no DEAL line in it, and it is removed, the "Old Hands.zkf" before it
    // staying).
    int own = -1;
    if (folder_.Holds(NewHandsFileName)) {
        own = std::numeric_limits<int>::max(); // one that cannot be read is kept as it is
        int highest = 0;
        bool deals = false;
        if (ReadDealLines(Files(), newHands, [&](std::string_view line) {
                deals = true;
                if (int n = 0; DealNumberOf(line, n)) highest = std::max(highest, n);
            }))
            own = deals ? std::max(highest, 1) : 0;
    }

    std::vector<RotationStep> steps;
    std::string failure;
    const auto step = [&](RotationStep::Kind what, const fs::path& from, const fs::path& to) {
        RotationStep s{what, 0, 0, from, to};
        if (!NameHolds(Files(), from, s.Device, s.Inode)) {
            failure = "The hand file " + from.filename().string() +
                      " could not be looked at: " + std::strerror(errno) + ".";
            return false;
        }
        steps.push_back(std::move(s));
        return true;
    };
    // The new text of each file set aside, written beside it; each is
    // moved aside and the new text put in its place after "New Hands.zkf"
    // has become "Old Hands.zkf".
    struct Retold {
        fs::path File, Prepared;
        FileIdentity Read;
    };
    std::vector<Retold> retold;
    for (const auto& file : aside) {
        const fs::path path = ResolveLinks(Files(), folder_.PathOf(file.File));
        FileBytes bytes;
        FileIdentity identity;
        std::string error;
        if (!ReadFileBytes(Files(), path, bytes, &identity, &error)) {
            failure = "The hand file " + file.File + " could not be read: " + error + ".";
            break;
        }
        const auto header = FindSetAsideHeader(bytes.View());
        if (!header || !SameText(header->From, NewHandsFileName)) continue;
        std::string text(bytes.View());
        text.replace(header->At, header->Length, SetAsideLine(OldHandsFileName));
        const fs::path prepared = Beside(path, NewSuffix);
        if (!WriteFileAtomic(Files(), prepared, text, &error)) {
            failure = "The hand file " + file.File + " could not be written: " + error + ".";
            break;
        }
        retold.push_back({path, prepared, identity});
    }
    if (failure.empty() && folder_.Holds(OldHandsFileName) && own > 0)
        step(RotationStep::Aside, oldHands, Beside(oldHands, OldSuffix));
    if (failure.empty() && own >= 0)
        step(RotationStep::Commit, newHands,
             own == 0 ? Beside(newHands, OldSuffix) : folder_.Root() / OldHandsFileName);
    for (const auto& r : retold)
        if (failure.empty() && step(RotationStep::Aside, r.File, Beside(r.File, OldSuffix)))
            step(RotationStep::PutIn, r.Prepared, r.File);
    std::string error;
    if (failure.empty() &&
        !WriteFileAtomic(Files(), RotationRecordPath(), RecordText(folder_.Root(), steps), &error))
        failure = "The record of the change could not be written: " + error + ".";
    // Each rename goes to a name that nothing holds: what was there has been
    // moved aside. A file set aside is moved only as it was read: a change
    // another program made since would be lost with it.
    for (const auto& s : steps) {
        if (!failure.empty()) break;
        const auto read = std::find_if(retold.begin(), retold.end(),
                                       [&](const Retold& r) { return r.File == s.From; });
        FileIdentity now;
        if (read != retold.end() &&
            (!IdentifyFile(Files(), s.From, now) || !now.SameContent(read->Read))) {
            failure = "The hand file " + s.From.filename().string() +
                      " was changed by another program meanwhile.";
            break;
        }
        if (MoveToFreeName(Files(), s.From, s.To) != 0)
            failure = "The hand file " + s.From.filename().string() + " could not be renamed to " +
                      s.To.filename().string() + ": " + std::strerror(errno) + ".";
    }
    if (failure.empty()) {
        SyncFolder(Files(), folder_.Root());
        // Every file is where it goes: what is left is tidying, which the
        // next start finishes should it fail here.
        SettleRotation(steps, true);
        return true;
    }
    // Every file goes back as it was: the steps done are undone, and the new
    // texts removed.
    const std::string undoing = SettleRotation(steps, false);
    if (undoing.empty()) {
        for (const auto& r : retold)
            Files().Unlink(r.Prepared);
        prompts_.Message(failure + std::string(NothingStarted), MessageKind::Error);
    } else {
        prompts_.Message(failure +
                             " No New Hands file has been started at hand number 1. Putting "
                             "the hand files back as they were failed too: " +
                             undoing + ". They are put back at the next start.",
                         MessageKind::Error);
    }
    return false;
}

} // namespace tw::deal
