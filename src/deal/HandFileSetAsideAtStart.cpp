// What a start of "New Hands.zkf" does with the files its boards were set
// aside in: a save into one cut short put right; and, once it takes boards
// again, where the boards past its own are, and the boards that stand
// there under numbers it holds itself with other cards.
#include "deal/DealGenerator.h"
#include "deal/DurableAppend.h"
#include "deal/HandFile.h"
#include "deal/HandFileText.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace tw::deal {

using namespace handfile;

// A save cut short (a kill) in a file of boards set aside, which no save
// opens again once "New Hands.zkf" can take boards, or while it cannot be
// read (each start then sets its boards aside in a new file): put right on
// disk, so that the file reads as before that save for any reader, and the
// boards are numbered after those it holds, and no record of the save stays
// beside it. A folder that cannot be listed has its files put right at a
// later start: each record stays for the next reader.
void TZKF::PutRightSavesCutShortAside() const {
    std::vector<std::string> names;
    folder_.ListFiles(".zkf", names, nullptr);
    for (const std::string& name : names)
        if (!SameText(name, NewHandsFileName) && TakesRandomDeals(name))
            PutRightCutShortSave(Files(), ResolveLinks(Files(), folder_.PathOf(name)));
}

// "New Hands 1.zkf (boards 26 to 50) and New Hands 2.zkf (board 51)".
std::string TZKF::BoardsAsideText(const std::vector<BoardsAside>& files) {
    std::string where;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::vector<std::pair<int, int>> boards;
        for (int n : files[i].Boards)
            boards.emplace_back(n, 0);
        where += std::string(i == 0                  ? ""
                             : i + 1 == files.size() ? " and "
                                                     : ", ") +
                 files[i].File + " (" + WrittenBackList(boards) + ")";
    }
    return where;
}

// A start that could not read "New Hands.zkf" (a disk not yet mounted) set
// its boards aside numbered after those set aside before, not after its
// own, which it could not see: they stand under numbers it holds, with
// other cards. The start that takes boards into it again says which, once
// a run; and so does each start until it has taken one (so that only the
// files set aside written since it was are read, a piece at a time). Boards
// that are the same deals in both (set aside whole by a last save that
// found it locked) are not named. False, saying nothing, with the reason
// in *error, when the folder cannot be listed or such a file cannot be
// looked at or read.
bool TZKF::TellOtherDealsUnderItsNumbers(std::string* error) {
    if (toldOtherDeals_) return true;
    std::vector<BoardsAside> other;
    std::vector<std::string> names;
    if (!folder_.ListFiles(".zkf", names, error)) return false;
    const auto unread = [&](const std::string& name, const std::string& why) {
        if (error) *error = name + " could not be read (" + why + ")";
        return false;
    };
    for (const std::string& name : names) {
        if (SameText(name, NewHandsFileName) || !TakesRandomDeals(name)) continue;
        const std::filesystem::path path = ResolveLinks(Files(), folder_.PathOf(name));
        const FileLook there = LookAt(Files(), path);
        if (!there.Looked()) return unread(name, std::strerror(there.Error));
        std::string header, why;
        if (!there.IsFile() || there.Identity.ModifiedNs <= disk_.ModifiedNs) continue;
        if (!ReadSetAsideHeaderBytes(Files(), path, header, &why)) {
            if (why.empty()) continue;
            return unread(name, why);
        }
        if (!SameText(SetAsideOrigin(header), NewHandsFileName)) continue;
        BoardsAside under{name, {}};
        // The deal being read, one "New Hands.zkf" holds under its number:
        // its lines from its DEAL line up to the line that ends them (its
        // first table, or the end of its block).
        int number = 0;
        std::vector<std::string> deal;
        const auto dealRead = [&] {
            if (OtherDealAt(number, deal)) under.Boards.push_back(number);
            deal.clear();
        };
        const bool read = ReadFileInPieces(
            Files(), path,
            [&](std::string_view piece) {
                for (std::size_t at = 0; at < piece.size();) {
                    const std::size_t lf = piece.find('\n', at);
                    const std::size_t next = lf == std::string_view::npos ? piece.size() : lf + 1;
                    std::string_view line = piece.substr(at, next - at);
                    while (line.ends_with('\n') || line.ends_with('\r'))
                        line.remove_suffix(1);
                    if (!deal.empty() && BlockKind(line) != 0) dealRead();
                    if (!deal.empty() || (DealNumberOf(line, number) && DealLine(number) >= 0)) {
                        deal.emplace_back(line);
                        at = next;
                        continue;
                    }
                    // Up to the next DEAL line, nothing is read.
                    const std::size_t found = piece.find("\nDEAL: ", at);
                    at = found == std::string_view::npos ? piece.size() : found + 1;
                }
            },
            &why);
        if (!read && !why.empty()) return unread(name, why);
        if (!deal.empty()) dealRead();
        if (read && !under.Boards.empty()) other.push_back(std::move(under));
    }
    if (other.empty()) return true;
    toldOtherDeals_ = true;
    prompts_.Message("The hand file " + std::string(NewHandsFileName) +
                         " holds other deals under the numbers of the boards set aside from it "
                         "in " +
                         BoardsAsideText(other) + ".",
                     MessageKind::Plain);
    return true;
}

// Whether the open file holds deal n with other cards than `deal` (its
// lines up to its first table): the same lines are the same deal; other
// lines are read as deals and their cards compared.
bool TZKF::OtherDealAt(int n, const std::vector<std::string>& deal) const {
    const int at = DealLine(n);
    if (at < 0) return false;
    // (A line equal to one of `deal` ends no block, as that one does not.)
    const int end = at + static_cast<int>(deal.size());
    bool same = end <= Count() && (end == Count() || BlockKind(lines_[end]) != 0);
    for (int i = at; same && i < end; ++i)
        same = lines_[i] == deal[static_cast<std::size_t>(i - at)];
    return !same && !SameDealAt(at, n, deal);
}

} // namespace tw::deal
