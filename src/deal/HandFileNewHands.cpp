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
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tw::deal {

using namespace handfile;

namespace {

// Reads the file at `path` a piece at a time, never whole: `each` is given
// every line that begins with "DEAL: ". False, reading no further, when it
// cannot be read or `wanted` refuses the lines of its first piece, which
// hold its header.
template <typename Wanted, typename Each>
bool ReadDealLines(const std::filesystem::path& path, Wanted wanted, Each each) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return false;
    // A piece small enough to stay in the processor's cache; the end of its
    // last line, unfinished, goes to the front for the next.
    std::string piece(std::size_t{1} << 16, '\0');
    std::size_t kept = 0;
    bool first = true, read = true;
    for (;;) {
        if (kept == piece.size()) piece.resize(piece.size() * 2); // a line longer than that
        const ssize_t n = ::read(fd, piece.data() + kept, piece.size() - kept);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read = false;
            break;
        }
        const std::string_view bytes(piece.data(), kept + static_cast<std::size_t>(n));
        const std::size_t end = n == 0 ? bytes.size() : bytes.rfind('\n') + 1;
        if (std::exchange(first, false) && !wanted(bytes.substr(0, end))) {
            read = false;
            break;
        }
        ForEachDealLine(bytes.substr(0, end), [&](std::string_view line, bool) { each(line); });
        kept = bytes.size() - end;
        std::memmove(piece.data(), piece.data() + end, kept);
        if (n == 0) break;
    }
    ::close(fd);
    return read;
}

} // namespace

void TZKF::RotateNewHands() {
    std::error_code ec;
    if (folder_.Exists(OldHandsFileName))
        std::filesystem::remove(folder_.PathOf(OldHandsFileName), ec);
    if (folder_.Exists(NewHandsFileName))
        std::filesystem::rename(folder_.PathOf(NewHandsFileName), folder_.Root() / OldHandsFileName,
                                ec);
    if (ec) {
        prompts_.Message("The hand file " + std::string(NewHandsFileName) +
                             " could not be renamed to " + OldHandsFileName + ": " + ec.message(),
                         MessageKind::Error);
        return;
    }
    // The boards set aside from it go with it: their files say so from now
    // on, and the new file's boards are numbered from 1.
    const std::string from = SetAsideLine(NewHandsFileName);
    for (const std::string& file : folder_.ListFiles(".zkf")) {
        std::string bytes, error;
        if (SameText(file, NewHandsFileName) || !TakesRandomDeals(file) ||
            !folder_.Read(file, bytes, nullptr) ||
            !SameText(SetAsideOrigin(bytes), NewHandsFileName))
            continue;
        const std::size_t at = bytes.find(from);
        if (at == std::string::npos) continue;
        bytes.replace(at, from.size(), SetAsideLine(OldHandsFileName));
        if (!folder_.Write(file, bytes, &error))
            folder_.ReportWriteFailure(prompts_, file,
                                       "The hand file " + file + " could not be written: " + error);
    }
}

bool TZKF::OpenNewHands() {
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
    numberedAfter_ = aside.empty() ? after : std::max(own, after);
    // "New Hands.zkf" takes its boards again: the player is told where those
    // set aside while it could not are, once a run, until it holds a board
    // past them (unless the numbers end there, which the next board says).
    // One that could not be read takes none: its boards go aside too.
    if (opened && aside.empty() && !past.empty() && after < LargestDealNumber &&
        !std::exchange(toldWhereSetAside_, true)) {
        std::string where;
        for (std::size_t i = 0; i < past.size(); ++i) {
            std::vector<std::pair<int, int>> boards;
            for (int n : past[i].Boards)
                boards.emplace_back(n, 0);
            where += std::string(i == 0                 ? ""
                                 : i + 1 == past.size() ? " and "
                                                        : ", ") +
                     past[i].File + " (" + WrittenBackList(boards) + ")";
        }
        prompts_.Message("The hand file " + std::string(NewHandsFileName) + " goes on from board " +
                             std::to_string(after + 1) +
                             ". The boards saved when it could not take them are in " + where + ".",
                         MessageKind::Plain);
    }
    return opened;
}

// The boards of "New Hands.zkf" set aside when it could not take them, in
// the "New Hands N.zkf" files (but `opened`): `last` is the last of them;
// each file that holds boards past `own`, the last board of "New Hands.zkf",
// with those boards.
std::vector<TZKF::BoardsAside> TZKF::BoardsSetAside(std::string_view opened, int own,
                                                    int& last) const {
    std::vector<BoardsAside> past;
    for (const std::string& file : folder_.ListFiles(".zkf")) {
        // Only files whose header says their boards were set aside from
        // "New Hands.zkf"; in them, only the DEAL lines are looked at.
        if (SameText(file, NewHandsFileName) || SameText(file, opened) || !TakesRandomDeals(file))
            continue;
        BoardsAside aside{file, {}};
        const auto fromNewHands = [](std::string_view header) {
            return SameText(SetAsideOrigin(header), NewHandsFileName);
        };
        if (!ReadDealLines(folder_.PathOf(file), fromNewHands, [&](std::string_view line) {
                if (int n = 0; DealNumberOf(line, n)) {
                    last = std::max(last, n);
                    if (n > own) aside.Boards.push_back(n);
                }
            }))
            continue;
        if (!aside.Boards.empty()) past.push_back(std::move(aside));
    }
    return past;
}

// A "New Hands.zkf" made read-only while it is open still takes the next
// board: its save sets the board aside, and says so.
bool TZKF::TakesNewBoards() const {
    return TakesRandomDeals(FileName) && (!openedReadOnly_ || GoesOnIn(FileName).empty());
}

std::string TZKF::GoesOnIn(const std::string& name) const {
    if (!SameText(name, NewHandsFileName) || !folder_.Exists(name) ||
        !TakesNoWrites(ResolveLinks(folder_.PathOf(name))))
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
