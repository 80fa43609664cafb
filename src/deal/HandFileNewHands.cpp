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
                   const std::function<void(std::string_view)>& each, std::string* error) {
    return ReadFileInPieces(
        files, path,
        [&](std::string_view piece) {
            ForEachDealLine(piece, [&](std::string_view line, bool) { each(line); });
        },
        error);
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
    const bool opened = OpenZKF(aside.empty() ? std::string(NewHandsFileName) : aside);
    // Until every file set aside from it has been looked at, no board is
    // numbered: the player is told why, and the looks are taken again
    // before the next board.
    if (!NumberAfterBoardsSetAside(opened))
        prompts_.Message(NumbersUncheckedText(), MessageKind::Error);
    return opened;
}

// The last board of "New Hands.zkf": of the open file, or of the read-only
// file the open one stands in for, read here.
bool TZKF::LastBoardOfNewHands(int& own, std::string* error) {
    if (SameText(FileName, NewHandsFileName)) {
        own = TheLastHand();
        return true;
    }
    std::string bytes, why;
    if (!folder_.Read(NewHandsFileName, bytes, &why, MaxReadBytes)) {
        // Gone since: it holds no board.
        if (folder_.Look(NewHandsFileName).Absent()) {
            own = 0;
            return true;
        }
        if (error)
            *error = std::string(NewHandsFileName) + " could not be read (" + ReasonOf(why) + ")";
        return false;
    }
    own = LastDealOfText(bytes);
    return true;
}

bool TZKF::NumberAfterBoardsSetAside(bool opened) {
    const bool goneOn = !SameText(FileName, NewHandsFileName);
    if (!goneOn) numberedAfter_ = 0;
    std::string why;
    int own = 0, after = 0;
    std::vector<BoardsAside> past;
    if (!LastBoardOfNewHands(own, &why) || !BoardsSetAside(FileName, own, after, past, &why)) {
        // Numbered after what the open file holds, and dealt none.
        numbersUnchecked_ = why;
        numberedAfter_ = goneOn ? std::max(own, TheLastHand()) : 0;
        return false;
    }
    // A file gone on in follows on "New Hands.zkf": its own boards are the
    // last (were the read-only file not read just now, its boards are all
    // below them).
    numberedAfter_ = goneOn ? std::max({own, after, TheLastHand()}) : after;
    // "New Hands.zkf" takes its boards again: the player is told where those
    // set aside while it could not are, once a run, until it holds a board
    // past them (unless the numbers end there, which the next board says).
    // One that could not be read takes none: its boards go aside too; nor
    // does one still read-only whose files set aside are too (its boards
    // go to a new one, as its first save says).
    const bool takes = opened && !goneOn && !openedReadOnly_;
    if (takes && !TellOtherDealsUnderItsNumbers(&why)) {
        numbersUnchecked_ = why;
        return false;
    }
    numbersUnchecked_.clear();
    if (takes && !past.empty() && after < LargestDealNumber &&
        !std::exchange(toldWhereSetAside_, true))
        prompts_.Message("The hand file " + std::string(NewHandsFileName) + " goes on from board " +
                             std::to_string(after + 1) +
                             ". The boards saved when it could not take them are in " +
                             BoardsAsideText(past) + ".",
                         MessageKind::Plain);
    return true;
}

std::string TZKF::NumbersUncheckedText() const {
    return "The boards set aside from " + std::string(NewHandsFileName) +
           " could not all be looked at: " + numbersUnchecked_ +
           ". No new board is dealt until they can be, so that none is dealt under a number "
           "they hold.";
}

bool TZKF::NewBoardNumbersKnown() {
    if (numbersUnchecked_.empty()) return true;
    if (!NumberAfterBoardsSetAside(!notReadWhole_)) {
        prompts_.Message(NumbersUncheckedText(), MessageKind::Error);
        return false;
    }
    // A board the file lacks under a number now known to be one set aside
    // gives way to the next one after them.
    if (DealNumber <= numberedAfter_ && !HasDeal(DealNumber)) DealNumber = TheLastHand() + 1;
    return true;
}

// The boards of "New Hands.zkf" set aside when it could not take them, in
// the "New Hands N.zkf" files (but `opened`): `last` is the last of them;
// in `past`, each file that holds boards past `own`, the last board of "New
// Hands.zkf", with those boards. False as FilesSetAsideFromNewHands is.
bool TZKF::BoardsSetAside(std::string_view opened, int own, int& last,
                          std::vector<BoardsAside>& past, std::string* error) const {
    if (!FilesSetAsideFromNewHands(opened, past, error)) return false;
    for (auto& aside : past)
        std::erase_if(aside.Boards, [&](int n) {
            last = std::max(last, n);
            return n <= own;
        });
    std::erase_if(past, [](const BoardsAside& aside) { return aside.Boards.empty(); });
    return true;
}

// The "New Hands N.zkf" files (but `opened`) whose header says their boards
// were set aside from "New Hands.zkf", each with its boards; in them, only
// the DEAL lines are read. A file gone since the folder was listed, or that
// is no regular file, holds none.
bool TZKF::FilesSetAsideFromNewHands(std::string_view opened, std::vector<BoardsAside>& files,
                                     std::string* error) const {
    files.clear();
    std::vector<std::string> names;
    if (!folder_.ListFiles(".zkf", names, error)) return false;
    const auto unread = [&](const std::string& file, const std::string& why) {
        files.clear();
        if (error) *error = file + " could not be read (" + why + ")";
        return false;
    };
    for (const std::string& file : names) {
        if (SameText(file, NewHandsFileName) || SameText(file, opened) || !TakesRandomDeals(file))
            continue;
        const std::filesystem::path path = folder_.PathOf(file);
        std::string header, why;
        if (!ReadSetAsideHeaderBytes(Files(), path, header, &why)) {
            if (why.empty()) continue;
            return unread(file, why);
        }
        if (!SameText(SetAsideOrigin(header), NewHandsFileName)) continue;
        BoardsAside aside{file, {}};
        if (!ReadDealLines(
                Files(), path,
                [&](std::string_view line) {
                    if (int n = 0; DealNumberOf(line, n)) aside.Boards.push_back(n);
                },
                &why)) {
            if (why.empty()) continue;
            return unread(file, why);
        }
        files.push_back(std::move(aside));
    }
    return true;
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
    // None when the folder cannot be listed: the read-only file is opened,
    // and its first save sets its boards aside in a new file, numbered
    // after every board set aside (should those looks fail too, none is
    // dealt).
    std::string last;
    int lastNumber = 0;
    std::vector<std::string> names;
    folder_.ListFiles(".zkf", names, nullptr);
    for (const std::string& file : names) {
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
