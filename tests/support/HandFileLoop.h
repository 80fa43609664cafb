#pragma once
// The hand file's failure loop. Each sequence of file operations (a board
// appended, a last deal written again, a whole-file save, a save into a
// file of boards set aside, a new "New Hands.zkf" begun at board 100000
// with and without such files, a start, the end of a run) is run with one
// of its calls made to fail (ENOSPC, EIO, EACCES, EPERM or EROFS; once, or
// every call from there on as a file system made read-only) or stopped
// there as a kill would stop it, call after call. After each, a new start
// on the same folder deals a board, and what must hold is checked:
// - every board and table of the run is in a hand file of the folder, or a
//   message named it as not saved (after a stop: every one whose save was
//   done);
// - no board number stands in two files that count together ("New
//   Hands.zkf" and the files set aside from it) with other cards, unless a
//   message said so;
// - no file of the folder is lost, nor a board it held, but the earlier
//   "Old Hands.zkf" to a new "New Hands.zkf" that was begun;
// - no message says what is not so: boards saved in a file that does not
//   hold them, a file that goes on from a board it does not deal, every
//   file left as it was where one changed.
#include "support/FailingFiles.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tw::test {

class LoopRun;

// How the call is made to fail.
struct LoopWay {
    const char* Name;
    int Error;
    FailingFiles::Way Way;
};
const std::vector<LoopWay>& LoopWays();

struct LoopSequence {
    const char* Name;
    // Fills the folder, through the plain file system.
    std::function<void(const std::filesystem::path&)> Setup;
    // What the run does before the failure is armed, and with it armed
    // (the end of the run, also armed, follows).
    std::function<void(LoopRun&)> Before, Act;
    // How the first save of the armed part writes the file, when no call
    // fails (0: not looked at): appended (2), its last deal written again
    // (3) or written whole (4), as deal::TZKF::SaveKind counts them.
    int FirstSave = 0;
};
const std::vector<LoopSequence>& LoopSequences();

// One case of the loop in `folder` (emptied first): `sequence` with call
// `call` of its armed part failing as `way` says (0: none fails). Empty
// when everything holds, else what does not. *calls, when given, is how
// many calls the armed part made; *trace, when given, every call of the
// armed part and the files of the folder after the run and after the next
// start.
std::string RunLoopCase(const std::filesystem::path& folder, const LoopSequence& sequence,
                        const LoopWay& way, long call, long* calls = nullptr,
                        std::string* trace = nullptr);

} // namespace tw::test
