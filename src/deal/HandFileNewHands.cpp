// Where random deals go and how their boards are numbered: "New Hands.zkf",
// or, while it stays read-only, the file its boards went on in; new boards
// numbered after every board of "New Hands.zkf" and of the files set aside
// from it, so that none is dealt twice; where those set aside are, told once;
// and a new "New Hands.zkf" begun at board 1, the old one kept as "Old
// Hands.zkf".
#include "deal/DealGenerator.h"
#include "deal/HandFile.h"
#include "deal/HandFileText.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tw::deal {

using namespace handfile;

namespace handfile {

bool ReadDealLines(FileSystem& files, const std::filesystem::path& path,
                   const std::function<void(std::string_view)>& each) {
    return ReadFileInPieces(files, path, [&](std::string_view piece) {
        ForEachDealLine(piece, [&](std::string_view line, bool) { each(line); });
    });
}

} // namespace handfile

bool TZKF::OpenNewHands() {
    // A new file begun at board 1 that an earlier run left part-way is
    // settled before any board is numbered.
    FinishRotation();
    PutRightSavesCutShortAside();
    // Made read-only, its boards set aside: they go on in the file they
    // were set aside in. Either way the boards are numbered after those of
    // "New Hands.zkf" and of every file set aside from it, so that none is
    // dealt twice.
    const std::string aside = GoesOnIn(NewHandsFileName);
    const std::string name = aside.empty() ? std::string(NewHandsFileName) : aside;
    // The last board of "New Hands.zkf": of the read-only file, or of the
    // file itself once opened.
    int own = 0;
    if (std::string bytes; !aside.empty() && folder_.Read(NewHandsFileName, bytes, nullptr))
        own = LastDealOfText(bytes);
    const bool opened = OpenZKF(name);
    if (aside.empty()) own = TheLastHand();
    int after = 0;
    const std::vector<BoardsAside> past = BoardsSetAside(name, own, after);
    // A file gone on in follows on "New Hands.zkf": its own boards are the
    // last (were the read-only file not read just now, its boards are all
    // below them).
    numberedAfter_ = aside.empty() ? after : std::max({own, after, TheLastHand()});
    // "New Hands.zkf" takes its boards again: the player is told where those
    // set aside while it could not are, once a run, until it holds a board
    // past them (unless the numbers end there, which the next board says).
    // One that could not be read takes none: its boards go aside too; nor
    // does one still read-only whose files set aside are too (its boards
    // go to a new one, as its first save says).
    if (opened && aside.empty() && !openedReadOnly_ && !past.empty() && after < LargestDealNumber &&
        !std::exchange(toldWhereSetAside_, true))
        prompts_.Message("The hand file " + std::string(NewHandsFileName) + " goes on from board " +
                             std::to_string(after + 1) +
                             ". The boards saved when it could not take them are in " +
                             BoardsAsideText(past) + ".",
                         MessageKind::Plain);
    if (opened && aside.empty() && !openedReadOnly_) TellOtherDealsUnderItsNumbers();
    return opened;
}

// The boards of "New Hands.zkf" set aside when it could not take them, in
// the "New Hands N.zkf" files (but `opened`): `last` is the last of them;
// each file that holds boards past `own`, the last board of "New Hands.zkf",
// with those boards.
std::vector<TZKF::BoardsAside> TZKF::BoardsSetAside(std::string_view opened, int own,
                                                    int& last) const {
    std::vector<BoardsAside> past = FilesSetAsideFromNewHands(opened);
    for (auto& aside : past)
        std::erase_if(aside.Boards, [&](int n) {
            last = std::max(last, n);
            return n <= own;
        });
    std::erase_if(past, [](const BoardsAside& aside) { return aside.Boards.empty(); });
    return past;
}

// The "New Hands N.zkf" files (but `opened`) whose header says their boards
// were set aside from "New Hands.zkf", each with its boards; in them, only
// the DEAL lines are read.
std::vector<TZKF::BoardsAside> TZKF::FilesSetAsideFromNewHands(std::string_view opened) const {
    std::vector<BoardsAside> files;
    for (const std::string& file : folder_.ListFiles(".zkf")) {
        if (SameText(file, NewHandsFileName) || SameText(file, opened) || !TakesRandomDeals(file))
            continue;
        const std::filesystem::path path = folder_.PathOf(file);
        std::string header;
        if (!ReadSetAsideHeaderBytes(Files(), path, header) ||
            !SameText(SetAsideOrigin(header), NewHandsFileName))
            continue;
        BoardsAside aside{file, {}};
        if (ReadDealLines(Files(), path, [&](std::string_view line) {
                if (int n = 0; DealNumberOf(line, n)) aside.Boards.push_back(n);
            }))
            files.push_back(std::move(aside));
    }
    return files;
}

// A "New Hands.zkf" made read-only while it is open still takes the next
// board: its save sets the board aside, and says so.
bool TZKF::TakesNewBoards() const {
    return TakesRandomDeals(FileName) && (!openedReadOnly_ || GoesOnIn(FileName).empty());
}

std::string TZKF::GoesOnIn(const std::string& name) const {
    if (!SameText(name, NewHandsFileName) || !folder_.Exists(name) ||
        !TakesNoWrites(ResolveLinks(Files(), folder_.PathOf(name))))
        return "";
    if (std::string aside = SetAsideFileOf(name); !aside.empty()) return aside;
    // At the next start: the last of the files its boards went to.
    std::string last;
    int lastNumber = 0;
    for (const std::string& file : folder_.ListFiles(".zkf")) {
        const std::string_view number =
            std::string_view(file).substr(std::min<std::size_t>(file.size(), 10));
        if (SameText(file, name) || !TakesRandomDeals(file)) continue;
        const int n = std::atoi(std::string(number).c_str());
        if (std::string origin;
            n > lastNumber && IsOwnHandFile(file, &origin) && SameText(origin, name)) {
            last = file;
            lastNumber = n;
        }
    }
    return last;
}

} // namespace tw::deal
