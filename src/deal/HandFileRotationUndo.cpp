// A new "New Hands.zkf" begun at board 1 (see HandFileRotation.h): its
// record, the undoing of its renames, the removal of what it moved aside,
// and the start that settles a rotation an earlier run left.
#include "deal/HandFile.h"
#include "deal/HandFileRotation.h"
#include "deal/IntentRecord.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace tw::deal {

namespace fs = std::filesystem;

namespace handfile {

namespace {

// A rotation's record is small: a line a rename.
constexpr std::size_t MaxRecordBytes = std::size_t{1} << 20;

std::string Reason() {
    return std::strerror(errno);
}

// Paths are written as the folder holds them: a plain name for a file of
// the folder, else the whole path.
std::string PathText(const fs::path& root, const fs::path& path) {
    return path.parent_path() == root ? path.filename().string() : path.string();
}

std::string StepLine(const fs::path& root, const RotationStep& step) {
    return std::string(1, static_cast<char>(step.What)) + " " + std::to_string(step.Device) + " " +
           std::to_string(step.Inode) + " " + PathText(root, step.From) + "\t" +
           PathText(root, step.To);
}

bool ReadNumber(std::string_view& line, std::uint64_t& value) {
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (ec != std::errc() || end == line.data() + line.size() || *end != ' ') return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()) + 1);
    return true;
}

bool ReadStep(const fs::path& root, std::string_view line, RotationStep& step) {
    if (line.size() < 2 || line[1] != ' ') return false;
    step.What = static_cast<RotationStep::Kind>(line[0]);
    if (step.What != RotationStep::Aside && step.What != RotationStep::Commit &&
        step.What != RotationStep::PutIn)
        return false;
    line.remove_prefix(2);
    if (!ReadNumber(line, step.Device) || !ReadNumber(line, step.Inode)) return false;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    const auto pathOf = [&](std::string_view name) {
        const fs::path path{std::string(name)};
        return path.is_absolute() ? path : root / path;
    };
    step.From = pathOf(line.substr(0, tab));
    step.To = pathOf(line.substr(tab + 1));
    return true;
}

bool ReadSteps(const fs::path& root, const IntentRecord& record, std::vector<RotationStep>& steps) {
    for (const std::string& line : record.Lines) {
        RotationStep step;
        if (!ReadStep(root, line, step)) return false;
        steps.push_back(std::move(step));
    }
    return true;
}

// What a name holds, as a step of a rotation sees it: the file the step
// moves, another, nothing, or what could not be looked at.
enum class Holds { TheFile, Other, Nothing, Unknown };
Holds HeldAt(FileSystem& files, const fs::path& path, const RotationStep& step) {
    const FileLook look = LookAt(files, path, true);
    if (!look.Looked()) {
        errno = look.Error;
        return Holds::Unknown;
    }
    if (look.Absent()) return Holds::Nothing;
    return look.Identity.Device == step.Device && look.Identity.Inode == step.Inode ? Holds::TheFile
                                                                                    : Holds::Other;
}

// Whether every rename of a rotation is done and only the tidying may be
// left, as an earlier build judged it from the files (its record said no
// more): each file where the rename put it, or that name empty and the
// file not back under its old one.
bool DoneAsEarlierBuildsJudged(FileSystem& files, const std::vector<RotationStep>& steps) {
    return std::all_of(steps.begin(), steps.end(), [&](const RotationStep& step) {
        const Holds to = HeldAt(files, step.To, step);
        return to == Holds::TheFile ||
               (to == Holds::Nothing && HeldAt(files, step.From, step) != Holds::TheFile);
    });
}

} // namespace

std::string HandFileNameOf(const fs::path& path) {
    const std::string name = path.filename().string();
    for (const std::string_view kind : {NewTextKind, MovedAsideKind})
        if (IsHiddenBesideHandFile(name, kind))
            return name.substr(1, name.size() - kind.size() - 2);
    return name;
}

fs::path RotationRecordPath(const fs::path& root) {
    return HiddenBeside(root / NewHandsFileName, RotationRecordKind);
}

bool WriteRotationRecord(FileSystem& files, const fs::path& root,
                         const std::vector<RotationStep>& steps) {
    IntentRecord record{std::string(RotationRecordKind), {}, {}};
    for (const RotationStep& step : steps)
        record.Lines.push_back(StepLine(root, step));
    return WriteIntentRecord(files, RotationRecordPath(root), record);
}

std::string UndoRenames(FileSystem& files, const fs::path& root,
                        const std::vector<RotationStep>& steps) {
    std::string failure;
    const auto fail = [&](std::string_view what, const fs::path& path,
                          const std::string& why = Reason()) {
        if (failure.empty())
            failure = "the hand file " + HandFileNameOf(path) + " could not be " +
                      std::string(what) + ": " + why;
    };
    // A name that cannot be looked at is never taken for one the step left
    // alone: the undoing fails, and the record stays for the next start.
    const auto done = [&](const RotationStep& step) {
        const Holds to = HeldAt(files, step.To, step);
        if (to == Holds::Unknown) fail("looked at", step.To);
        return to == Holds::TheFile;
    };
    std::vector<bool> undone(steps.size(), false);
    for (std::size_t k = steps.size(); k-- > 0;) {
        const RotationStep& step = steps[k];
        if (undone[k] || !done(step)) continue;
        if (step.What != RotationStep::PutIn) {
            if (RenameNoReplace(files, step.To, step.From) != 0) fail("put back", step.From);
            continue;
        }
        // A new text in place: the file it replaced, moved aside just
        // before it, goes back over it in one rename.
        const auto aside = std::find_if(steps.begin(), steps.begin() + static_cast<long>(k),
                                        [&](const RotationStep& s) { return s.From == step.To; });
        if (aside == steps.begin() + static_cast<long>(k) || !done(*aside)) {
            fail("put back", step.To, "the file it replaced is no longer beside it");
        } else if (files.Rename(aside->To, aside->From) != 0) {
            fail("put back", step.To);
        } else {
            undone[static_cast<std::size_t>(aside - steps.begin())] = true;
        }
    }
    // The new texts never put in place go, and only those: the undoing
    // removes no file it moved.
    for (const RotationStep& step : steps) {
        if (step.What != RotationStep::PutIn) continue;
        const Holds at = HeldAt(files, step.From, step);
        if (at == Holds::Unknown)
            fail("looked at", step.From);
        else if (at == Holds::TheFile && files.Unlink(step.From) != 0 && errno != ENOENT)
            fail("removed", step.From);
    }
    if (failure.empty() && files.Unlink(RotationRecordPath(root)) != 0 && errno != ENOENT)
        failure = "the record of the change beside " + std::string(NewHandsFileName) +
                  " could not be removed: " + Reason();
    return failure;
}

std::string RemoveMovedAside(FileSystem& files, const std::vector<RotationStep>& steps) {
    std::string failure;
    for (const RotationStep& step : steps)
        if ((step.What == RotationStep::Aside ||
             (step.What == RotationStep::Commit && step.To.filename() != OldHandsFileName)) &&
            files.Unlink(step.To) != 0 && errno != ENOENT && failure.empty())
            failure = "the earlier copy of " + HandFileNameOf(step.To) +
                      " could not be removed: " + Reason();
    return failure;
}

} // namespace handfile

using namespace handfile;

// A rotation a run left part-way (stopped, or its undoing failed) is
// undone, every file put back as it was, and the player told; one an
// earlier build left with every rename done only has what it moved aside
// removed. False while the record cannot be read or its undoing fails.
// (What no record names is removed as the run starts, see
// ProgramFolder::RemoveStaleTemporaryFiles.)
bool TZKF::FinishRotation() {
    FileSystem& files = Files();
    const fs::path path = RotationRecordPath(folder_.Root());
    IntentRecord record;
    std::string reason;
    std::vector<RotationStep> steps;
    RecordFound found =
        ReadIntentRecord(files, path, RotationRecordKind, record, &reason, MaxRecordBytes);
    if (found == RecordFound::Whole && !ReadSteps(folder_.Root(), record, steps))
        found = RecordFound::NotWhole;
    if (found == RecordFound::Unreadable) {
        prompts_.Message("A New Hands file begun at hand number 1 was cut short, and its record "
                         "beside " +
                             std::string(NewHandsFileName) + " cannot be read: " + reason +
                             ". The hand files are left as they are until it can be.",
                         MessageKind::Error);
        return false;
    }
    // Not a whole record: a run stopped as it wrote it, before any rename.
    // It goes, and with it the new texts written before it.
    if (found == RecordFound::NotWhole && files.Unlink(path) == 0)
        folder_.RemoveStaleTemporaryFiles();
    if (found == RecordFound::Whole) {
        const bool done = record.Earlier && DoneAsEarlierBuildsJudged(files, steps);
        std::string failure =
            done ? RemoveMovedAside(files, steps) : UndoRenames(files, folder_.Root(), steps);
        if (done && failure.empty() && files.Unlink(path) != 0 && errno != ENOENT)
            failure = "its record could not be removed: " + std::string(std::strerror(errno));
        if (!failure.empty()) {
            prompts_.Message(done ? "A New Hands file was begun at hand number 1, and " + failure +
                                        ". It is removed at the next start."
                                  : "A New Hands file begun at hand number 1 was cut short, and " +
                                        failure +
                                        ". The hand files are put back as they were at the "
                                        "next start.",
                             MessageKind::Error);
            return false;
        }
        if (!done)
            prompts_.Message("A New Hands file begun at hand number 1 was cut short. Every hand "
                             "file has been put back as it was.",
                             MessageKind::Plain);
    }
    return true;
}

} // namespace tw::deal
