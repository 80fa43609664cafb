#pragma once
// Folders of hand files the failure loop did not choose: drawn from a
// seeded generator of states. "New Hands.zkf" writable, read-only,
// unreadable (every open of it failing while the run lasts, as on a failing
// disk) or absent; none to three files of boards set aside from it ("New
// Hands 1.zkf" ...), read-only or not, one of them or "New Hands.zkf"
// holding the highest board; "Old Hands.zkf" absent, present or read-only;
// the boards far from board 99999 or near it, so that the run meets board
// 100000. The run through such a folder is a start, two boards, a save into
// each other hand file of the folder (a table recorded on its first board)
// and the end of the run, all of it with the failure armed.
#include "support/HandFileLoop.h"

#include <string>
#include <vector>

namespace tw::test {

struct LoopFolderState {
    enum class Own { Writable, ReadOnly, Unreadable, Absent } NewHands = Own::Writable;
    int OwnFirst = 0, OwnLast = 0; // the boards of "New Hands.zkf"
    struct SetAside {
        int First = 0, Last = 0;
        bool ReadOnly = false;
    };
    std::vector<SetAside> Aside; // "New Hands 1.zkf", "New Hands 2.zkf", ...
    enum class Old { Absent, Present, ReadOnly } OldHands = Old::Absent;
    bool Near = false; // the boards end near 99999
    int Boards = 2;    // boards the run plays
};

LoopFolderState DrawLoopFolder(unsigned seed);
std::string DescribeLoopFolder(const LoopFolderState& state);
// The folder of `seed` as a sequence of the loop, named "folder SEED: ...".
LoopSequence LoopFolderSequence(unsigned seed);

} // namespace tw::test
