// A new "New Hands.zkf" begun at board 1 (see HandFileRotation.h): the
// rotation's plan and its steps up to the point at which it is done.
#include "deal/HandFileRotation.h"

#include "deal/HandFile.h"
#include "deal/HandFileText.h"
#include "deal/IntentRecord.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace tw::deal {

using namespace handfile;

namespace fs = std::filesystem;

namespace {

constexpr std::string_view NothingStarted =
    " No New Hands file has been started at hand number 1, and every hand file is left as it was.";

std::string Reason(int error = errno) {
    return std::strerror(error);
}

std::string NotLookedAt(const std::string& name, int error) {
    return "The hand file " + name + " could not be looked at: " + Reason(error) + ".";
}

} // namespace

bool TZKF::RotateNewHands() {
    // One an earlier run left part-way is settled first.
    if (!FinishRotation()) {
        prompts_.Message("No New Hands file has been started at hand number 1.",
                         MessageKind::Error);
        return false;
    }
    std::vector<BoardsAside> aside;
    std::string unlooked;
    if (!FilesSetAsideFromNewHands("", aside, &unlooked))
        unlooked = "The boards set aside from " + std::string(NewHandsFileName) +
                   " could not all be looked at: " + unlooked + ".";
    std::vector<std::string> names;
    for (const BoardsAside& file : aside)
        names.push_back(file.File);
    NewHandsRotation rotation(folder_);
    const bool done = rotation.CheckFilesSetAside(names, unlooked) && rotation.CheckOldHands() &&
                      rotation.LookAtNewHands() && rotation.PrepareNewTexts() &&
                      rotation.PlanRenames() && rotation.RecordRenames() &&
                      rotation.MakeRenames() && rotation.Commit();
    if (!done) {
        prompts_.Message(rotation.Undo(), MessageKind::Error);
        return false;
    }
    if (const std::string untidy = rotation.Tidy(); !untidy.empty())
        prompts_.Message(untidy, MessageKind::Error);
    return true;
}

namespace handfile {

NewHandsRotation::NewHandsRotation(const ProgramFolder& folder)
    : folder_(folder), files_(folder.Files()), newHands_(folder.PathOf(NewHandsFileName)),
      oldHands_(folder.PathOf(OldHandsFileName)), record_(RotationRecordPath(folder.Root())) {}

bool NewHandsRotation::Fail(std::string why) {
    failure_ = std::move(why);
    return false;
}

bool NewHandsRotation::CheckFilesSetAside(const std::vector<std::string>& names,
                                          const std::string& unlooked) {
    if (!unlooked.empty()) return Fail(unlooked);
    aside_ = names;
    for (const std::string& name : names) {
        const WriteLook writes = LookAtWrites(files_, ResolveLinks(files_, folder_.PathOf(name)));
        const std::string holds =
            "The hand file " + name + " holds boards set aside from " + NewHandsFileName + " and ";
        const std::string says =
            ": it cannot say that they belong to " + std::string(OldHandsFileName) + ".";
        if (writes.Verdict == Writes::ReadOnly)
            return Fail(holds + "has been made read-only" + says);
        if (writes.Verdict == Writes::MountedReadOnly)
            return Fail(holds + "cannot be written (" + Reason(writes.Error) + ")" + says);
        if (writes.Verdict == Writes::NotLooked) return Fail(NotLookedAt(name, writes.Error));
    }
    return true;
}

bool NewHandsRotation::CheckOldHands() {
    const FileLook look = LookAt(files_, oldHands_, true);
    if (!look.Looked()) return Fail(NotLookedAt(OldHandsFileName, look.Error));
    if (look.What == FileLook::Found::Folder)
        return Fail("The hand file " + std::string(NewHandsFileName) + " could not be renamed to " +
                    OldHandsFileName + ": " + OldHandsFileName + " is a folder.");
    oldHandsThere_ = look.Present();
    if (!oldHandsThere_) return true;
    // A read-only "Old Hands.zkf" is kept, as a read-only file of boards set
    // aside is: it is not replaced.
    const WriteLook writes = LookAtWrites(files_, oldHands_);
    const std::string kept = ": it is not replaced by " + std::string(NewHandsFileName) + ".";
    if (writes.Verdict == Writes::ReadOnly)
        return Fail("The hand file " + std::string(OldHandsFileName) + " has been made read-only" +
                    kept);
    if (writes.Verdict == Writes::MountedReadOnly)
        return Fail("The hand file " + std::string(OldHandsFileName) + " cannot be written (" +
                    Reason(writes.Error) + ")" + kept);
    if (writes.Verdict == Writes::NotLooked)
        return Fail(NotLookedAt(OldHandsFileName, writes.Error));
    return true;
}

bool NewHandsRotation::LookAtNewHands() {
    const FileLook look = folder_.Look(NewHandsFileName);
    if (!look.Looked()) return Fail(NotLookedAt(NewHandsFileName, look.Error));
    newHandsThere_ = look.Present();
    // One that holds no board is removed, the "Old Hands.zkf" before it
    // staying; one that is no file to read (a folder, a pipe) is kept as
    // "Old Hands.zkf".
    newHandsHoldsBoards_ = newHandsThere_;
    if (!newHandsThere_) return true;
    bool boards = false;
    std::string error;
    if (ReadDealLines(
            files_, newHands_, [&](std::string_view) { boards = true; }, &error))
        newHandsHoldsBoards_ = boards;
    else if (!error.empty())
        return Fail("The hand file " + std::string(NewHandsFileName) +
                    " could not be read: " + error + ".");
    return true;
}

bool NewHandsRotation::PrepareNewTexts() {
    for (const std::string& name : aside_) {
        const fs::path path = ResolveLinks(files_, folder_.PathOf(name));
        FileBytes bytes;
        FileIdentity identity;
        std::string error;
        if (!ReadFileBytes(files_, path, bytes, &identity, &error))
            return Fail("The hand file " + name + " could not be read: " + ReasonOf(error) + ".");
        const auto header = FindSetAsideHeader(bytes.View());
        if (!header || !SameText(header->From, NewHandsFileName)) continue;
        std::string text(bytes.View());
        text.replace(header->At, header->Length, SetAsideLine(OldHandsFileName));
        const fs::path prepared = HiddenBeside(path, NewTextKind);
        retold_.push_back({name, path, prepared, identity});
        if (!WriteFileDurably(files_, prepared, text))
            return Fail("The hand file " + name + " could not be written: " + Reason() + ".");
    }
    return true;
}

bool NewHandsRotation::AddStep(RotationStep::Kind what, const fs::path& from, const fs::path& to) {
    // The file under the name, not one a link leads to: the one a rename
    // moves.
    const FileLook look = LookAt(files_, from, true);
    if (!look.Present())
        return Fail(NotLookedAt(NameOf(from), look.Absent() ? ENOENT : look.Error));
    steps_.push_back({what, look.Identity.Device, look.Identity.Inode, from, to});
    return true;
}

bool NewHandsRotation::PlanRenames() {
    // Every rename goes to a name that nothing holds: what is there is
    // moved aside first.
    if (oldHandsThere_ && newHandsHoldsBoards_ &&
        !AddStep(RotationStep::Aside, oldHands_, HiddenBeside(oldHands_, MovedAsideKind)))
        return false;
    if (newHandsThere_ && !AddStep(RotationStep::Commit, newHands_,
                                   newHandsHoldsBoards_ ? folder_.Root() / OldHandsFileName
                                                        : HiddenBeside(newHands_, MovedAsideKind)))
        return false;
    for (const Retold& file : retold_)
        if (!AddStep(RotationStep::Aside, file.File, HiddenBeside(file.File, MovedAsideKind)) ||
            !AddStep(RotationStep::PutIn, file.Prepared, file.File))
            return false;
    return true;
}

bool NewHandsRotation::RecordRenames() {
    recording_ = true;
    if (!WriteRotationRecord(files_, folder_.Root(), steps_))
        return Fail("The change could not be recorded beside " + std::string(NewHandsFileName) +
                    ": " + Reason() + ".");
    return true;
}

// A file set aside is moved only as it was read: a change another program
// made since would be lost with it.
bool NewHandsRotation::StillAsRead(const fs::path& file) {
    const auto read = std::find_if(retold_.begin(), retold_.end(),
                                   [&](const Retold& r) { return r.File == file; });
    if (read == retold_.end()) return true;
    const FileLook now = LookAt(files_, file);
    if (!now.Looked()) return Fail(NotLookedAt(read->Name, now.Error));
    if (!now.IsFile() || !now.Identity.SameContent(read->Read))
        return Fail("The hand file " + read->Name + " was changed by another program meanwhile.");
    return true;
}

// The name the player knows of a file the rotation moves: a file set aside
// by its name in the folder, whatever a link there leads to.
std::string NewHandsRotation::NameOf(const fs::path& path) const {
    for (const Retold& file : retold_)
        if (path == file.File || path == file.Prepared) return file.Name;
    return HandFileNameOf(path);
}

std::string NewHandsRotation::StepFailure(const RotationStep& step) const {
    const std::string why = ": " + Reason() + ".";
    if (step.What == RotationStep::Commit)
        return "The hand file " + std::string(NewHandsFileName) +
               (newHandsHoldsBoards_ ? " could not be renamed to " + std::string(OldHandsFileName)
                                     : std::string(" could not be removed")) +
               why;
    if (step.From == oldHands_)
        return "The hand file " + std::string(OldHandsFileName) + " could not be replaced by " +
               NewHandsFileName + why;
    return "The hand file " + NameOf(step.What == RotationStep::PutIn ? step.To : step.From) +
           " could not be changed" + why;
}

bool NewHandsRotation::MakeRenames() {
    for (const RotationStep& step : steps_) {
        if (!StillAsRead(step.From)) return false;
        if (RenameNoReplace(files_, step.From, step.To) != 0) return Fail(StepFailure(step));
    }
    return true;
}

bool NewHandsRotation::Commit() {
    // The renames are on the disk before the record goes, in every folder
    // they were made in, and the record's removal is before anything moved
    // aside is.
    std::set<fs::path> folders{folder_.Root()};
    for (const RotationStep& step : steps_)
        folders.insert(step.To.parent_path());
    for (const fs::path& folder : folders)
        if (!SyncFolder(files_, folder))
            return Fail("The renamed hand files could not be written to the disk: " + Reason() +
                        ".");
    if (files_.Unlink(record_) != 0 && errno != ENOENT)
        return Fail("The record of the change beside " + std::string(NewHandsFileName) +
                    " could not be removed: " + Reason() + ".");
    recording_ = false;
    durable_ = SyncFolder(files_, folder_.Root());
    return true;
}

std::string NewHandsRotation::Tidy() {
    // Not known to be on the disk, the record's removal could still be
    // undone by a crash: what was moved aside is kept for the next start,
    // which removes it.
    if (!durable_) return "";
    const std::string untidy = RemoveMovedAside(files_, steps_);
    if (untidy.empty()) return "";
    return "A New Hands file has been started at hand number 1, and " + untidy +
           ". It is removed at the next start.";
}

std::string NewHandsRotation::Undo() {
    std::string undoing;
    if (recording_) {
        undoing = UndoRenames(files_, folder_.Root(), steps_);
    } else {
        // No rename was made: only the new texts are there to remove.
        for (const Retold& file : retold_)
            if (files_.Unlink(file.Prepared) != 0 && errno != ENOENT && undoing.empty())
                undoing = "the new text of the hand file " + file.Name +
                          " could not be removed: " + Reason();
    }
    if (undoing.empty()) return failure_ + std::string(NothingStarted);
    return failure_ +
           " No New Hands file has been started at hand number 1. Putting the hand files back "
           "as they were failed too: " +
           undoing + ". They are put back at the next start.";
}

} // namespace handfile

} // namespace tw::deal
