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
// beside it.
void TZKF::PutRightSavesCutShortAside() const {
    for (const std::string& name : folder_.ListFiles(".zkf"))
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
// files set aside written since it was are read). Boards that are the same
// deals in both (set aside whole by a last save that found it locked) are
// not named.
void TZKF::TellOtherDealsUnderItsNumbers() {
    if (toldOtherDeals_) return;
    std::vector<BoardsAside> other;
    for (const std::string& name : folder_.ListFiles(".zkf")) {
        if (SameText(name, NewHandsFileName) || !TakesRandomDeals(name)) continue;
        const std::filesystem::path path = ResolveLinks(Files(), folder_.PathOf(name));
        FileIdentity there;
        std::string header;
        if (!IdentifyFile(Files(), path, there) || there.ModifiedNs <= disk_.ModifiedNs ||
            !ReadSetAsideHeaderBytes(Files(), path, header) ||
            !SameText(SetAsideOrigin(header), NewHandsFileName))
            continue;
        FileBytes bytes;
        if (!ReadFileBytes(Files(), path, bytes, nullptr, nullptr)) continue;
        QuietPrompts quiet;
        TZKF aside(folder_, quiet);
        aside.OpenText(name, bytes.View());
        BoardsAside under{name, {}};
        ForEachDealLine(bytes.View(), [&](std::string_view line, bool) {
            int n = 0;
            if (!DealNumberOf(line, n)) return;
            const int at = DealLine(n);
            if (at >= 0 && !SameDealAt(at, n, aside.DealBlock(n))) under.Boards.push_back(n);
        });
        if (!under.Boards.empty()) other.push_back(std::move(under));
    }
    if (other.empty()) return;
    toldOtherDeals_ = true;
    prompts_.Message("The hand file " + std::string(NewHandsFileName) +
                         " holds other deals under the numbers of the boards set aside from it "
                         "in " +
                         BoardsAsideText(other) + ".",
                     MessageKind::Plain);
}

} // namespace tw::deal
