/*
 * Plays one run against a folder and notes what that run should have kept. Start opens the file
 * and finds the first board to play, PlayBoard counts on from there, SaveInto moves to another
 * file, and End saves what still waits. Each board goes into Boards and is marked Saved once a
 * later save reports success, while messages that disagree with the files or the deal go into
 * Faults. The free functions build hand file texts and write them into a folder, where
 * StartLoopFolder comes before the first WriteLoopFile.
 */
#include "support/HandFileLoopRun.h"

#include "support/HandFileBoards.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>

namespace tw::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* NewHands = "New Hands.zkf";

bool Says(const std::string& message, std::string_view words) {
    return message.find(words) != std::string::npos;
}

} // namespace

std::map<std::string, std::string> FolderSnapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.emplace(entry.path().filename().string(),
                      entry.is_regular_file() ? ReadTestFile(entry.path()) : "(not a file)");
    return files;
}

std::string CardsOf(const deal::TZKF& file) {
    std::string cards;
    for (int seat = 0; seat < 4; ++seat)
        cards += file.CardString(seat) + "/";
    return cards;
}

// Folder, Prompts and State are declared before File and Dealer, so they are already constructed
// when passed on here.
LoopRun::LoopRun(const fs::path& root, deal::FileSystem& files, std::string tag)
    : Folder(root, files), File(Folder, Prompts), Dealer(State, File, Prompts),
      tag_(std::move(tag)) {}

void LoopRun::Start() {
    const std::size_t told = Prompts.Log.size();
    File.FileName = NewHands;
    File.OpenNewHands();
    File.GetFirstHand(LoopPlayer);
    const int next = File.DealNumber + 1;
    // Looks at this start's messages only. The 20 is the length of the searched words, so atoi
    // reads the number after them: with board 8 next and not in the file, "goes on from board 9"
    // is a fault.
    for (std::size_t i = told; i < Prompts.Log.size(); ++i)
        if (const std::size_t at = Prompts.Log[i].find(" goes on from board ");
            at != std::string::npos && !File.HasDeal(next) &&
            std::atoi(Prompts.Log[i].c_str() + at + 20) != next)
            Fault("false goes on", "said \"" + Prompts.Log[i] + "\", and board " +
                                       std::to_string(next) + " comes next");
}

bool LoopRun::PlayBoard(bool play) {
    const int n = File.DealNumber + 1;
    // The folder as it is before a new file is begun at board 1: the
    // open file aside, which the save of what it holds unsaved (the board
    // before) may change first.
    std::optional<std::map<std::string, std::string>> before;
    const std::string open = File.FileName;
    const auto snapshot = [&] {
        auto files = FolderSnapshot(Folder.Root());
        // The open file's bytes are emptied but its name stays, so a rewrite of it passes and its
        // disappearance still shows.
        if (const auto at = files.find(open); at != files.end()) at->second.clear();
        return files;
    };
    const std::size_t told = Prompts.Log.size();
    // Taken before GetDeal, which may already change the folder.
    if (n > deal::LargestDealNumber) before = snapshot();
    File.DealNumber = n;
    if (!Dealer.GetDeal()) {
        // Puts the number back, so that another call tries the same board again.
        File.DealNumber = n - 1;
        if (before && !Prompts.Log.empty() &&
            Says(Prompts.Log.back(), "every hand file is left as it was")) {
            // A file the messages before say this run's boards were saved
            // in changed by that save, not by the new file's beginning.
            auto after = snapshot();
            // The bound leaves out the last message, which is the claim being checked. A file
            // named as saved in goes from both snapshots, or its expected change would count as a
            // fault.
            for (std::size_t i = told; i + 1 < Prompts.Log.size(); ++i)
                for (auto* files : {&*before, &after})
                    for (auto at = files->begin(); at != files->end();)
                        at = Says(Prompts.Log[i], "saved in " + at->first) ? files->erase(at)
                                                                           : std::next(at);
            if (after != *before)
                Fault("false left as it was",
                      "said \"" + Prompts.Log.back() + "\", and the files changed");
        }
        return false;
    }
    if (n > deal::LargestDealNumber && File.DealNumber != 1)
        Fault("board 100000",
              "board " + std::to_string(n) + " dealt as board " + std::to_string(File.DealNumber));
    // Begun at hand number 1, the file holds no board of the old one.
    if (n > deal::LargestDealNumber && File.DealNumber == 1)
        for (int i = 0; i < File.Count(); ++i)
            if (const std::string_view line = File.Line(i);
                line.starts_with("DEAL: ") && std::atoi(std::string(line.substr(6)).c_str()) > 1) {
                Fault("board 100000", "board " + std::to_string(n) + " dealt as board 1 into " +
                                          File.FileName + ", which holds " + std::string(line));
                break;
            }
    // Uses the number the file ended up with, not n: a board past the largest that was dealt as 1
    // is noted as 1, and its tag matches the West seat AddRunTable writes.
    Board board{File.DealNumber, CardsOf(File), false, false, Tag(File.DealNumber)};
    if (play && !File.AlreadyPlayed(LoopPlayer)) {
        AddRunTable();
        AddTable(File, "Closed", 430);
        board.Table = true;
    }
    // Entered before the save, because MarkSaved marks whatever Boards holds at that moment.
    Boards.push_back(board);
    // A board only dealt waits for the end of the run.
    if (play && File.Save()) MarkSaved();
    if (play) Saves.push_back(static_cast<int>(File.LastSaveKind()));
    return true;
}

void LoopRun::SaveInto(const std::string& name) {
    // Saves and marks before the new board is entered, so this save's success is not credited to a
    // board of the next file.
    if (!File.FileName.empty() && File.SaveBeforeClosing()) MarkSaved();
    if (!File.OpenZKF(name)) return;
    int first = 0;
    // Stops at the first deal line with a number other than 0. A file with none leaves first at 0,
    // and nothing is recorded.
    for (int i = 0; i < File.Count() && first == 0; ++i)
        if (const std::string_view line = File.Line(i); line.starts_with("DEAL: "))
            first = std::atoi(std::string(line.substr(6)).c_str());
    if (first <= 0 || !File.ReadDeal(first)) return;
    AddRunTable();
    Boards.push_back({first, CardsOf(File), true, false, Tag(first)});
    if (File.Save()) MarkSaved();
}

void LoopRun::End() {
    if (File.SaveBeforeClosing()) MarkSaved();
}

void LoopRun::MarkSaved() {
    for (auto& board : Boards)
        board.Saved = true;
}

void LoopRun::AddRunTable() {
    for (int seat = 0; seat < 4; ++seat)
        File.Players[seat] = seat % 2 == 0 ? LoopPlayer : "Vorn 3 1";
    // Must follow the loop, which fills all four seats and would overwrite the tag.
    File.Players[West] = Tag(File.DealNumber);
    File.BidSystem = {"Std American", "Two Over one"};
    File.Bids = {"1N", "P", "3N", "P", "P", "P"};
    File.Remarks = {};
    File.Contract = "3N    ";
    File.Declarer = North;
    File.TricksNS = 9;
    File.ScoreNS = 400;
    File.PlayTokens.assign(52, "AS");
    File.WriteTable();
}

namespace {

// Only the length is used, as the place where LoopBoardsText inserts its line, so this must match
// the start of the texts built there exactly.
std::string Header() {
    return "Doctype: ZKF 1.1\r\nEvent: Trickworth 3 - Hand File\r\nScoring: IMP\r\n";
}

// Deal n with other cards than AddDeal's, drawn from the number and `salt`.
void AddSaltedDeal(deal::TZKF& file, int n, unsigned salt) {
    file.DealNumber = n;
    file.Dealer = static_cast<Seat>((n - 1) & 3);
    file.Vulnerability = static_cast<std::uint8_t>(n & 3);
    file.HandSeed = std::to_string(1000 + n);
    // The salt is mixed in after the multiplication, so one number with two salts starts from two
    // seeds, while the same pair gives the same cards every time.
    std::uint32_t seed = static_cast<std::uint32_t>(n) * 2654435761u ^ salt * 40503u;
    int deck[52];
    for (int card = 0; card < 52; ++card)
        deck[card] = card;
    // Shuffles from the top down. The 64-bit product shifted by 32 scales the seed to 0..card: at
    // card 51, a seed of 2^31 gives 2^31 * 52 / 2^32 = 26.
    for (int card = 51; card > 0; --card) {
        seed = seed * 134775813u + 1;
        std::swap(deck[card],
                  deck[(std::uint64_t{seed} * static_cast<std::uint64_t>(card + 1)) >> 32]);
    }
    // Cleared first, since the cards are added with |= and an earlier deal's would remain.
    for (auto& seat : file.Holdings)
        for (auto& suit : seat)
            suit = 0;
    // The position gives the seat and the value gives suit and rank, as bits 2 to 14: position 27
    // holding 51 sets bit 14 of suit 3 for seat 2.
    for (int card = 0; card < 52; ++card)
        file.Holdings[card / 13][deck[card] / 13] |= Holding{1} << (2 + deck[card] % 13);
    file.WriteDeal();
}

} // namespace

std::string LoopBoardsText(int first, int last, const std::string& setAsideFrom, unsigned salt) {
    std::string text;
    if (salt == 0) {
        text = BoardsText(first, last, LoopPlayer);
    } else {
        const deal::ProgramFolder nowhere("");
        LoopPrompts quiet;
        deal::TZKF file(nowhere, quiet);
        file.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
        for (int n = first; n <= last; ++n) {
            AddSaltedDeal(file, n, salt);
            AddTable(file, LoopPlayer, 400);
            AddTable(file, "Closed", 430);
        }
        text = file.Text();
    }
    if (!setAsideFrom.empty())
        text.insert(Header().size(), deal::SetAsideLine(setAsideFrom) + "\r\n");
    return text;
}

namespace {
// Files of a folder being filled, so far.
int filesWritten = 0;
} // namespace

void StartLoopFolder() {
    // Restarts the times, so a folder's files get the same ones whatever was filled before.
    filesWritten = 0;
}

void WriteLoopFile(const fs::path& folder, const std::string& name, const std::string& text,
                   bool readOnly) {
    WriteTestFile(folder / name, text);
    // Each file written a second after the one before, long ago: which was
    // written after which never hangs on the clock's ticks, as it would
    // for files written within the same few milliseconds.
    constexpr std::time_t Base = 1767225600; // 2026-01-01
    // Access and modification time alike; the third file gets Base + 2. Set after the write, which
    // would otherwise replace them with the current time.
    const struct timespec times[2] = {{Base + filesWritten, 0}, {Base + filesWritten, 0}};
    ++filesWritten;
    ::utimensat(AT_FDCWD, (folder / name).c_str(), times, 0);
    // Comes last, as the mode would keep an ordinary user from opening the file to write it.
    if (readOnly) ::chmod((folder / name).c_str(), 0444);
}

} // namespace tw::test
