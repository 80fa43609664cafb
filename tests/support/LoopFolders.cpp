#include "support/LoopFolders.h"

#include "support/HandFileLoopRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tw::test {

namespace fs = std::filesystem;

namespace {

// The generator's draw: the random numbers of the deal generator's kind.
class Draw {
public:
    // The seed mixed first, so that neighbouring seeds draw unlike folders.
    explicit Draw(unsigned seed) : seed_(seed) {
        seed_ ^= seed_ >> 16;
        seed_ *= 0x85EBCA6Bu;
        seed_ ^= seed_ >> 13;
        seed_ *= 0xC2B2AE35u;
        seed_ ^= seed_ >> 16;
    }
    int Below(int n) {
        seed_ = seed_ * 134775813u + 1;
        return static_cast<int>((std::uint64_t{seed_} * static_cast<std::uint64_t>(n)) >> 32);
    }

private:
    std::uint32_t seed_;
};

std::string AsideName(std::size_t k) {
    return "New Hands " + std::to_string(k + 1) + ".zkf";
}

std::string Range(int first, int last) {
    return first == last ? std::to_string(first)
                         : std::to_string(first) + " to " + std::to_string(last);
}

// The cards of each file's boards are its own: a board lost from one is
// not found in another under its number.
constexpr unsigned OwnSalt = 11, OldSalt = 31, AsideSalt = 20;

} // namespace

LoopFolderState DrawLoopFolder(unsigned seed) {
    Draw draw(seed);
    LoopFolderState state;
    state.NewHands = static_cast<LoopFolderState::Own>(draw.Below(4));
    const int aside = draw.Below(4);
    const bool own = state.NewHands != LoopFolderState::Own::Absent;
    // Which file holds the highest board: "New Hands.zkf" (-1) or a file
    // set aside.
    const int highest = aside == 0 ? -1 : draw.Below(aside + (own ? 1 : 0)) - (own ? 1 : 0);
    state.Aside.resize(static_cast<std::size_t>(aside));
    for (auto& file : state.Aside)
        file.ReadOnly = draw.Below(2) == 1;
    state.OldHands = static_cast<LoopFolderState::Old>(draw.Below(3));
    state.Near = draw.Below(2) == 1;
    // The blocks of boards, in order: the file with the highest board last.
    std::vector<int> order;
    if (own && highest != -1) order.push_back(-1);
    for (int k = 0; k < aside; ++k)
        if (k != highest) order.push_back(k);
    if (own || highest != -1) order.push_back(highest);
    std::vector<int> sizes;
    int total = 0;
    for (int file : order) {
        sizes.push_back(file == -1 ? 3 + draw.Below(3) : 2 + draw.Below(2));
        total += sizes.back();
    }
    int next = state.Near ? deal::LargestDealNumber - draw.Below(2) - total + 1 : 1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int first = next, last = next + sizes[i] - 1;
        next = last + 1;
        if (order[i] == -1) {
            state.OwnFirst = first;
            state.OwnLast = last;
        } else {
            state.Aside[static_cast<std::size_t>(order[i])].First = first;
            state.Aside[static_cast<std::size_t>(order[i])].Last = last;
        }
    }
    return state;
}

std::string DescribeLoopFolder(const LoopFolderState& state) {
    using Own = LoopFolderState::Own;
    using Old = LoopFolderState::Old;
    std::string text = "New Hands.zkf ";
    switch (state.NewHands) {
    case Own::Writable: text += "(" + Range(state.OwnFirst, state.OwnLast) + ")"; break;
    case Own::ReadOnly: text += "read-only (" + Range(state.OwnFirst, state.OwnLast) + ")"; break;
    case Own::Unreadable:
        text += "unreadable (" + Range(state.OwnFirst, state.OwnLast) + ")";
        break;
    case Own::Absent: text += "absent"; break;
    }
    for (std::size_t k = 0; k < state.Aside.size(); ++k)
        text += ", " + AsideName(k) + " (" + Range(state.Aside[k].First, state.Aside[k].Last) +
                (state.Aside[k].ReadOnly ? ", read-only)" : ")");
    text += state.OldHands == Old::Absent    ? ", no Old Hands.zkf"
            : state.OldHands == Old::Present ? ", Old Hands.zkf"
                                             : ", Old Hands.zkf read-only";
    return text;
}

LoopSequence LoopFolderSequence(unsigned seed) {
    const LoopFolderState state = DrawLoopFolder(seed);
    LoopSequence sequence;
    sequence.Name = "folder " + std::to_string(seed) + ": " + DescribeLoopFolder(state);
    sequence.Setup = [state](const fs::path& folder) {
        using Own = LoopFolderState::Own;
        // "Old Hands.zkf" first, then the files in the order of their
        // boards, so that the file written last holds the highest board.
        if (state.OldHands != LoopFolderState::Old::Absent)
            WriteLoopFile(folder, "Old Hands.zkf", LoopBoardsText(1, 3, {}, OldSalt),
                          state.OldHands == LoopFolderState::Old::ReadOnly);
        std::vector<int> files; // -1 for "New Hands.zkf", else a file set aside
        if (state.NewHands != Own::Absent) files.push_back(-1);
        for (std::size_t k = 0; k < state.Aside.size(); ++k)
            files.push_back(static_cast<int>(k));
        const auto first = [&state](int file) {
            return file == -1 ? state.OwnFirst : state.Aside[static_cast<std::size_t>(file)].First;
        };
        std::sort(files.begin(), files.end(),
                  [&first](int a, int b) { return first(a) < first(b); });
        for (int file : files) {
            if (file == -1) {
                WriteLoopFile(folder, "New Hands.zkf",
                              LoopBoardsText(state.OwnFirst, state.OwnLast, {}, OwnSalt),
                              state.NewHands == Own::ReadOnly);
                continue;
            }
            const auto k = static_cast<std::size_t>(file);
            WriteLoopFile(folder, AsideName(k),
                          LoopBoardsText(state.Aside[k].First, state.Aside[k].Last, "New Hands.zkf",
                                         AsideSalt + static_cast<unsigned>(k)),
                          state.Aside[k].ReadOnly);
        }
    };
    if (state.NewHands == LoopFolderState::Own::Unreadable) sequence.Unreadable = "New Hands.zkf";
    sequence.Act = [boards = state.Boards, near = state.Near](LoopRun& run) {
        run.Start();
        // Near board 99999, a file whose boards begin far above 1 stands
        // for one that holds every board below them, played, as after a
        // long evening: the start goes on from its last board.
        int first = 0;
        for (int i = 0; i < run.File.Count() && first == 0; ++i)
            if (const std::string_view line = run.File.Line(i); line.starts_with("DEAL: "))
                first = std::atoi(std::string(line.substr(6)).c_str());
        if (near && run.File.DealNumber + 1 < first)
            run.File.DealNumber = std::max(run.File.DealNumber, run.File.TheLastHand());
        for (int i = 0; i < boards; ++i)
            run.PlayBoard();
        // A save into each other hand file of the folder, as it now is.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(run.Folder.Root()))
            if (const std::string name = entry.path().filename().string();
                !name.starts_with(".") && name.ends_with(".zkf") && name != run.File.FileName)
                names.push_back(name);
        std::sort(names.begin(), names.end());
        for (const auto& name : names)
            run.SaveInto(name);
    };
    return sequence;
}

} // namespace tw::test
