#pragma once
// The hand file's failure loop. Each sequence of file operations (a board
// appended, a last deal written again, a whole-file save, a save into a
// file of boards set aside, a new "New Hands.zkf" begun at board 100000
// with and without such files, a start, the end of a run), and each folder
// drawn from a seeded generator of states (LoopFolders.h: a run through a
// start, boards, a save into each of its files and the end), is run with
// one of its calls made to fail (ENOSPC, EIO, EACCES, EPERM or EROFS; once,
// or every call from there on as a file system made read-only), or stopped
// there as a kill would stop it, or as a power loss would (PowerLoss.h),
// call after call; in a sample, with a second call failing once too, or
// with the program itself saving a file of the folder whole after the run
// (a new file at the name). After each, a new start on the same folder
// deals a board, and what must hold is checked:
// - every board and table of the run is in a hand file of the folder, or a
//   message named it as not saved (after a stop: every one whose save was
//   done);
// - no board number stands in two files that count together ("New
//   Hands.zkf" and the files set aside from it) with other cards, unless a
//   message said so (or, with two calls failing, the case is one that is
//   not promised: NotPromisedUnderTwoFailures);
// - no file of the folder is lost, nor a board it held, but the earlier
//   "Old Hands.zkf" to a new "New Hands.zkf" that was begun; and once it
//   was begun, no file still says its boards were set aside from "New
//   Hands.zkf" that were set aside from the one now "Old Hands.zkf";
// - no hidden name is left in the folder after the next start but the
//   record of a save beside a file whose next reader settles it;
// - no message says what is not so: boards saved in a file that does not
//   hold them, a file that goes on from a board it does not deal, every
//   file left as it was where one changed, a board dealt at hand number 1
//   into a file that holds the old ones, a file "made read-only" whose
//   permissions say it is not (nor its file system, nor the look that
//   failed), another program at work (none is), a hidden file named.
#include "support/FailingFiles.h"
#include "support/PowerLoss.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tw::test {

class LoopRun;

// How the call is made to fail, or how the run ends there.
struct LoopWay {
    const char* Name;
    int Error;
    FailingFiles::Way Way;
    // A stop that is a power loss: what had not reached the disk is lost.
    bool PowerLoss = false;
    PowerLossFiles::Loss Loss = PowerLossFiles::Loss::Dropped;
};
const std::vector<LoopWay>& LoopWays();

struct LoopSequence {
    std::string Name;
    // Fills the folder, through the plain file system.
    std::function<void(const std::filesystem::path&)> Setup;
    // What the run does before the failure is armed, and with it armed
    // (the end of the run, also armed, follows).
    std::function<void(LoopRun&)> Before, Act;
    // How the first save of the armed part writes the file, when no call
    // fails (0: not looked at): appended (2), its last deal written again
    // (3) or written whole (4), as deal::TZKF::SaveKind counts them.
    int FirstSave = 0;
    // A file of the folder (as Setup made it) that cannot be opened while
    // the run lasts, as on a failing disk (empty: none).
    std::string Unreadable = {};
};
const std::vector<LoopSequence>& LoopSequences();

// After the run, before the next start, the program itself opens a file of
// the folder, records a table on its first board and saves it (a save of
// the whole file, which puts a new file at the name): "Old Hands.zkf", the
// first file of boards set aside, or "New Hands.zkf" opened as any file.
enum class WorldMove { None, OldHands, SetAside, NewHands };
const char* WorldMoveName(WorldMove move);

struct LoopCase {
    long Call = 0;   // the call of the armed part made to fail (0: none)
    long Second = 0; // another call of the armed part failing once, as the way says (0: none)
    WorldMove Move = WorldMove::None;
};

// What one check found.
struct LoopFinding {
    std::string Check; // which promise: "lost board", "number twice", "hidden name", ...
    std::string Text;
};

// The checks fall in three groups: what is kept (boards, tables, files,
// their numbers, and what the messages say of them), the hidden names left
// in the folder, and the reasons the messages give (and the hidden files
// they name).
enum class LoopChecks { Kept, Hidden, Reasons };
LoopChecks GroupOf(const std::string& check);
const char* LoopChecksName(LoopChecks checks); // "kept", "hidden", "reasons"

struct LoopOutcome {
    long Calls = 0;                   // calls of the armed part
    std::vector<std::string> Kinds;   // each call's kind ("open", "rename", ...), when asked for
    std::string Failed, SecondFailed; // the calls made to fail, as the log writes them
    std::vector<LoopFinding> Faults;
    // What two failures did that is not promised (NotPromisedUnderTwoFailures).
    std::vector<LoopFinding> NotPromised;
    std::string Trace; // when asked for: every call, and the files after the run and the next start
};

// One case of the loop in `folder` (emptied first). Empty when everything
// holds, else what does not, with the messages of the run. `kinds` and
// `trace` say what *outcome is to be given besides the findings.
std::string RunLoopCase(const std::filesystem::path& folder, const LoopSequence& sequence,
                        const LoopWay& way, const LoopCase& loopCase,
                        LoopOutcome* outcome = nullptr, bool kinds = false, bool trace = false);

// What two calls failing at once may do that is not promised, as the
// README says it: each with the calls it applies to.
struct NotPromised {
    const char* What;
    std::function<bool(const std::string& first, const std::string& second)> Applies;
};
const std::vector<NotPromised>& NotPromisedUnderTwoFailures();

// The calls of a sequence to fail in each way so that every way meets every
// kind of call: for each way, every `stride`-th call (from an offset that
// moves with the way) and one call of each kind (a different one of that
// kind for each way, in turn). `kinds` is each call's kind, as a case with
// no failure gives them.
std::vector<long> SampleCalls(const std::vector<std::string>& kinds, std::size_t wayIndex,
                              long stride);

// Where a loop that must meet the disk's own file system keeps its folders:
// $TMPDIR when it is on a disk, else the current folder (a build folder)
// when it is, else the temporary folder.
std::filesystem::path DiskTempBase();

} // namespace tw::test
