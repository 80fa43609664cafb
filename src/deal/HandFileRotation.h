#pragma once
// A new "New Hands.zkf" begun at board 1: the old one becomes "Old
// Hands.zkf" in place of the one before, and the files of boards set aside
// from it say "Old Hands.zkf" from then on, so that the new file's boards
// are numbered from 1 again.
//
// Several files change, so the change is made of renames only, each of
// which can be undone: the new text of every file set aside is written and
// synced beside it first (".NAME-new"), and every file that a rename would
// replace is first moved aside (".NAME-old"). Before the first rename a
// record of every rename, with the file each one moves, is written beside
// "New Hands.zkf" (".New Hands.zkf-rotate"). Once the last rename is made
// and the folder synced, the record is removed: that is the one point at
// which the change is done. What was moved aside is removed only after it.
// Should any step before that point fail, the renames made are undone and
// every file is as it was; should the run stop before it, or the undoing
// fail, the next start finds the record and undoes them. A record is never
// taken for a change done, whatever the files it names look like now. The
// files prepared or moved aside that no record names (a run stopped before
// its record was written, or after it was removed) are removed by the
// next start.
#include "deal/ProgramFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tw::deal {

// One rename of a rotation: the file it moves (by device and inode), from
// where to where. Aside moves a file out of the way of another; Commit
// moves "New Hands.zkf" to "Old Hands.zkf" (or aside, when it holds no
// board); PutIn puts the new text of a file set aside in its place.
struct RotationStep {
    enum Kind : char { Aside = 'A', Commit = 'C', PutIn = 'P' };
    Kind What = Aside;
    std::uint64_t Device = 0, Inode = 0;
    std::filesystem::path From, To;
};

namespace handfile {

// The rotation under way: each step a routine, false with the reason in
// Failure() when it cannot be done.
class NewHandsRotation {
public:
    explicit NewHandsRotation(const ProgramFolder& folder);

    // Every file set aside (by name) can take its new header: none is
    // read-only, and each could be looked at, as could the folder for them
    // (`unlooked` says why not).
    bool CheckFilesSetAside(const std::vector<std::string>& names, const std::string& unlooked);
    // "Old Hands.zkf" can be replaced: it is not there, or is no folder
    // and takes writes.
    bool CheckOldHands();
    // Whether "New Hands.zkf" is there to be renamed, and holds a board.
    bool LookAtNewHands();
    // The new text of each file set aside, which names "Old Hands.zkf",
    // written beside it.
    bool PrepareNewTexts();
    // Every rename, with the file it moves.
    bool PlanRenames();
    // The record of the renames, beside "New Hands.zkf".
    bool RecordRenames();
    bool MakeRenames();
    // The renames made durable and the record removed: from here on the
    // rotation is done.
    bool Commit();
    // Removes what was moved aside; what could not be, as a message says.
    std::string Tidy();
    // Undoes the renames made and removes the new texts and the record:
    // the message that says why nothing was started, and whether every file
    // is as it was.
    std::string Undo();
    const std::string& Failure() const { return failure_; }

private:
    bool Fail(std::string why);
    bool AddStep(RotationStep::Kind what, const std::filesystem::path& from,
                 const std::filesystem::path& to);
    bool StillAsRead(const std::filesystem::path& file);
    std::string NameOf(const std::filesystem::path& path) const;
    std::string StepFailure(const RotationStep& step) const;

    const ProgramFolder& folder_;
    FileSystem& files_;
    std::filesystem::path newHands_, oldHands_, record_;
    std::vector<std::string> aside_;
    bool newHandsThere_ = false, newHandsHoldsBoards_ = false, oldHandsThere_ = false;
    // A file set aside, its new text and its identity as read.
    struct Retold {
        std::string Name;
        std::filesystem::path File, Prepared;
        FileIdentity Read;
    };
    std::vector<Retold> retold_;
    std::vector<RotationStep> steps_;
    bool recording_ = false, durable_ = false;
    std::string failure_;
};

// The record of a rotation's renames, in the folder `root`.
std::filesystem::path RotationRecordPath(const std::filesystem::path& root);
bool WriteRotationRecord(FileSystem& files, const std::filesystem::path& root,
                         const std::vector<RotationStep>& steps);

// Undoes the renames of a rotation that are done, the last first, removes
// the new texts it prepared and, when all of that went, its record. Empty
// when it did; else what could not be done, as a message names it.
std::string UndoRenames(FileSystem& files, const std::filesystem::path& root,
                        const std::vector<RotationStep>& steps);
// Removes what a rotation done moved aside: empty when it did, else what
// could not be removed.
std::string RemoveMovedAside(FileSystem& files, const std::vector<RotationStep>& steps);

// The messages' name of a file a step moves: the hand file the player
// knows, never the hidden name beside it.
std::string HandFileNameOf(const std::filesystem::path& path);

} // namespace handfile

} // namespace tw::deal
