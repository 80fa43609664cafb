#include "support/HandFileLoop.h"

#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/HandFileBoards.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace tw::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* Player = "Runner";
constexpr const char* NewHands = "New Hands.zkf";
constexpr const char* OldHands = "Old Hands.zkf";

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Prompts that answer Yes and keep every message.
class LoopPrompts : public Prompts {
public:
    void Message(const std::string& text, MessageKind) override { Log.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        Log.push_back("? " + text);
        return true;
    }
    bool AskOkCancel(const std::string& text) override { return AskYesNo(text); }
    std::vector<std::string> Log;
};

// The folder's files as they are: every name, and for each hand file its
// boards with their cards and the West players of their tables (this
// run's tables name their board there).
struct HeldBoard {
    std::string Cards;
    std::vector<std::string> Tables;
};
struct HeldFile {
    std::string Bytes;
    bool HandFile = false;
    std::string Origin; // the file its header says its boards were set aside from
    std::map<int, HeldBoard> Boards;
};
using Catalogue = std::map<std::string, HeldFile>;

std::string CardsOf(const deal::TZKF& file) {
    std::string cards;
    for (int seat = 0; seat < 4; ++seat)
        cards += file.CardString(seat) + "/";
    return cards;
}

HeldFile ReadHeld(const std::string& name, std::string bytes) {
    HeldFile held;
    held.Bytes = std::move(bytes);
    if (name.size() < 4 || !SameName(name.substr(name.size() - 4), ".zkf")) return held;
    held.HandFile = held.Bytes.starts_with("Doctype: ZKF");
    if (!held.HandFile) return held;
    held.Origin = deal::SetAsideOrigin(held.Bytes);
    const deal::ProgramFolder nowhere("");
    LoopPrompts quiet;
    deal::TZKF file(nowhere, quiet);
    file.OpenText(name, held.Bytes);
    std::set<int> numbers;
    for (const std::string& line : deal::SplitTextLines(held.Bytes))
        if (line.starts_with("DEAL: ")) numbers.insert(std::atoi(line.c_str() + 6));
    for (int n : numbers) {
        if (n <= 0 || !file.ReadDeal(n)) continue;
        HeldBoard board{CardsOf(file), {}};
        const int tables = file.TableCount();
        for (int k = 1; k <= tables; ++k) {
            file.ReadTable(k);
            board.Tables.push_back(file.Players[West]);
        }
        held.Boards.emplace(n, std::move(board));
    }
    return held;
}

// The files of the folder a player sees (not those whose names begin with
// a dot).
Catalogue Catalog(const fs::path& folder) {
    Catalogue files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".")) continue;
        files.emplace(name, entry.is_regular_file() ? ReadHeld(name, ReadTestFile(entry.path()))
                                                    : HeldFile{});
    }
    return files;
}

// Every name of the folder, hidden ones too, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.emplace(entry.path().filename().string(),
                      entry.is_regular_file() ? ReadTestFile(entry.path()) : "(not a file)");
    return files;
}

bool Says(const std::string& message, std::string_view words) {
    return message.find(words) != std::string::npos;
}

// The boards and tables a message names as not saved ("Of this run,
// boards 26 to 50 could not be saved in ...").
struct NotSaved {
    std::set<int> Boards, Tables;
    bool AllTables = false;
};
void ReadNotSaved(const std::string& message, NotSaved& named) {
    const std::size_t from = message.find("Of this run, ");
    const std::size_t to = message.find(" could not be saved");
    if (from == std::string::npos || to == std::string::npos || to < from) return;
    const std::string list = message.substr(from + 13, to - from - 13);
    std::vector<long> numbers;
    std::vector<bool> ranged; // the number ends a range "A to B"
    for (std::size_t i = 0; i < list.size();) {
        if (!std::isdigit(static_cast<unsigned char>(list[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < list.size() && std::isdigit(static_cast<unsigned char>(list[end])))
            ++end;
        ranged.push_back(i >= 4 && list.compare(i - 4, 4, " to ") == 0);
        numbers.push_back(std::atol(list.substr(i, end - i).c_str()));
        i = end;
    }
    const bool counted = Says(list, " boards from ");
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        if (counted && k == 0) continue; // "23 boards from 3 to 90": 23 is a count
        if (ranged[k] && k > 0)
            for (long n = numbers[k - 1]; n <= numbers[k]; ++n)
                named.Boards.insert(static_cast<int>(n));
        named.Boards.insert(static_cast<int>(numbers[k]));
    }
    if (const std::size_t of = list.find("of board "); of != std::string::npos)
        named.Tables.insert(std::atoi(list.c_str() + of + 9));
    else if (Says(list, "table"))
        named.AllTables = true;
}

} // namespace

// One run of the program on the folder, as far as the hand file sees it.
class LoopRun {
public:
    LoopRun(const fs::path& root, deal::FileSystem& files, std::string tag)
        : Folder(root, files), File(Folder, Prompts), Dealer(State, File, Prompts),
          tag_(std::move(tag)) {}

    // The start: "New Hands.zkf" opened, and the first board the player
    // has not played found. A file said to go on from a board deals it.
    void Start() {
        const std::size_t told = Prompts.Log.size();
        File.FileName = NewHands;
        File.OpenNewHands();
        File.GetFirstHand(Player);
        const int next = File.DealNumber + 1;
        for (std::size_t i = told; i < Prompts.Log.size(); ++i)
            if (const std::size_t at = Prompts.Log[i].find(" goes on from board ");
                at != std::string::npos && !File.HasDeal(next) &&
                std::atoi(Prompts.Log[i].c_str() + at + 20) != next)
                Faults.push_back("said \"" + Prompts.Log[i] + "\", and board " +
                                 std::to_string(next) + " comes next");
    }

    // The next board dealt and, when the player has not played it, its
    // table and the second room's recorded, and the file saved; or, not
    // `play`ed, only dealt.
    bool PlayBoard(bool play = true) {
        const int n = File.DealNumber + 1;
        std::optional<std::map<std::string, std::string>> before;
        if (n > deal::LargestDealNumber) before = Snapshot(Folder.Root());
        File.DealNumber = n;
        if (!Dealer.GetDeal()) {
            File.DealNumber = n - 1;
            if (before && !Prompts.Log.empty() &&
                Says(Prompts.Log.back(), "every hand file is left as it was") &&
                Snapshot(Folder.Root()) != *before)
                Faults.push_back("said \"" + Prompts.Log.back() + "\", and the files changed");
            return false;
        }
        if (n > deal::LargestDealNumber && File.DealNumber != 1)
            Faults.push_back("board " + std::to_string(n) + " dealt as board " +
                             std::to_string(File.DealNumber));
        Board board{File.DealNumber, CardsOf(File), false, false};
        if (play && !File.AlreadyPlayed(Player)) {
            AddRunTable();
            AddTable(File, "Closed", 430);
            board.Table = true;
        }
        Boards.push_back(board);
        // A board only dealt waits for the end of the run.
        if (play && File.Save()) MarkSaved();
        if (play) Saves.push_back(static_cast<int>(File.LastSaveKind()));
        return true;
    }

    void End() {
        if (File.SaveBeforeClosing()) MarkSaved();
    }

    std::string Tag(int board) const { return tag_ + " " + std::to_string(board); }

    deal::ProgramFolder Folder;
    LoopPrompts Prompts;
    GameState State;
    deal::TZKF File;
    deal::DealGenerator Dealer;
    struct Board {
        int Number = 0;
        std::string Cards;
        bool Table = false; // the run recorded its table
        bool Saved = false; // a save since took it in
    };
    std::vector<Board> Boards;
    std::vector<std::string> Faults;
    std::vector<int> Saves; // how each save of a board wrote the file

private:
    void MarkSaved() {
        for (auto& board : Boards)
            board.Saved = true;
    }
    // The player's table, its West naming the board and the run.
    void AddRunTable() {
        for (int seat = 0; seat < 4; ++seat)
            File.Players[seat] = seat % 2 == 0 ? Player : "Vorn 3 1";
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
    std::string tag_;
};

namespace {

std::string Header() {
    return "Doctype: ZKF 1.1\r\nEvent: Trickworth 3 - Hand File\r\nScoring: IMP\r\n";
}

// Boards first..last with the player's tables; set aside from "New
// Hands.zkf" when `setAside`.
std::string Boards(int first, int last, bool setAside = false) {
    std::string text = BoardsText(first, last, Player);
    if (setAside) text.insert(Header().size(), deal::SetAsideLine(NewHands) + "\r\n");
    return text;
}

// Boards 1..last with the player's tables, but board `unplayed`, which has
// only the second room's: the player's table goes into the file there.
std::string UnplayedBoard(int last, int unplayed) {
    const deal::ProgramFolder nowhere("");
    LoopPrompts quiet;
    deal::TZKF file(nowhere, quiet);
    file.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
    for (int n = 1; n <= last; ++n) {
        AddDeal(file, n);
        if (n != unplayed) AddTable(file, Player, 400);
        AddTable(file, "Closed", 430);
    }
    return file.Text();
}

void Write(const fs::path& folder, const std::string& name, const std::string& text,
           bool readOnly = false) {
    WriteTestFile(folder / name, text);
    if (readOnly) ::chmod((folder / name).c_str(), 0444);
}

// The last board of the file the run goes on in, as after a long evening.
void AtLastBoard(LoopRun& run) {
    run.Start();
    run.File.DealNumber = run.File.TheLastHand();
}

void StartAndPlay(LoopRun& run) {
    run.Start();
    run.PlayBoard();
}

} // namespace

const std::vector<LoopWay>& LoopWays() {
    static const std::vector<LoopWay> ways = {
        {"ENOSPC", ENOSPC, FailingFiles::Way::Once},
        {"EIO", EIO, FailingFiles::Way::Once},
        {"EACCES", EACCES, FailingFiles::Way::Once},
        {"EPERM", EPERM, FailingFiles::Way::Once},
        {"EROFS", EROFS, FailingFiles::Way::Once},
        {"stop", 0, FailingFiles::Way::Stop},
        {"EROFS from there on", EROFS, FailingFiles::Way::FromThereOn},
        {"ENOSPC from there on", ENOSPC, FailingFiles::Way::FromThereOn},
    };
    return ways;
}

const std::vector<LoopSequence>& LoopSequences() {
    using P = const fs::path&;
    constexpr int Appended = static_cast<int>(deal::TZKF::SaveKind::Appended);
    constexpr int LastDealRewritten = static_cast<int>(deal::TZKF::SaveKind::LastDealRewritten);
    constexpr int Rewritten = static_cast<int>(deal::TZKF::SaveKind::Rewritten);
    static const std::vector<LoopSequence> sequences = {
        {"a board appended", [](P f) { Write(f, NewHands, Boards(1, 6)); },
         [](LoopRun& run) { run.Start(); },
         [](LoopRun& run) {
             run.PlayBoard();
             run.PlayBoard();
         },
         Appended},
        {"a last deal written again", [](P f) { Write(f, NewHands, UnplayedBoard(6, 6)); },
         [](LoopRun& run) { run.Start(); }, [](LoopRun& run) { run.PlayBoard(); },
         LastDealRewritten},
        {"a whole-file save", [](P f) { Write(f, NewHands, UnplayedBoard(6, 3)); },
         [](LoopRun& run) { run.Start(); }, [](LoopRun& run) { run.PlayBoard(); }, Rewritten},
        {"a first save aside from a read-only file",
         [](P f) { Write(f, NewHands, Boards(1, 6), true); }, [](LoopRun& run) { run.Start(); },
         [](LoopRun& run) {
             run.PlayBoard();
             run.PlayBoard();
         }},
        {"a save into a file set aside",
         [](P f) {
             Write(f, NewHands, Boards(1, 6), true);
             Write(f, "New Hands 1.zkf", Boards(7, 9, true));
         },
         [](LoopRun& run) { run.Start(); }, [](LoopRun& run) { run.PlayBoard(); }, Appended},
        {"board 100000 with no file set aside",
         [](P f) {
             Write(f, NewHands, Boards(99995, 99999));
             Write(f, OldHands, Boards(1, 3));
         },
         AtLastBoard, [](LoopRun& run) { run.PlayBoard(); }},
        {"board 100000, the highest board in New Hands.zkf",
         [](P f) {
             Write(f, NewHands, Boards(99995, 99999));
             Write(f, "New Hands 1.zkf", Boards(99990, 99994, true));
             Write(f, OldHands, Boards(1, 3));
         },
         AtLastBoard, [](LoopRun& run) { run.PlayBoard(); }},
        {"board 100000, the highest board set aside",
         [](P f) {
             Write(f, NewHands, Boards(99985, 99994), true);
             Write(f, "New Hands 1.zkf", Boards(99995, 99999, true));
             Write(f, OldHands, Boards(1, 3));
         },
         AtLastBoard, [](LoopRun& run) { run.PlayBoard(); }},
        {"a start",
         [](P f) {
             Write(f, NewHands, Boards(1, 6));
             Write(f, OldHands, Boards(1, 3));
         },
         {},
         StartAndPlay},
        {"a start going on in a file set aside",
         [](P f) {
             Write(f, NewHands, Boards(1, 6), true);
             Write(f, "New Hands 1.zkf", Boards(7, 9, true));
         },
         {},
         StartAndPlay},
        {"the end of a run",
         [](P f) { Write(f, NewHands, Boards(1, 6)); },
         [](LoopRun& run) {
             run.Start();
             run.PlayBoard();
             run.PlayBoard(false);
         },
         {}},
        {"the end of a run from a read-only file",
         [](P f) { Write(f, NewHands, Boards(1, 6), true); },
         [](LoopRun& run) {
             run.Start();
             run.PlayBoard(false);
         },
         {}},
    };
    return sequences;
}

namespace {

void Empty(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        ::chmod(entry.path().c_str(), 0755);
        fs::remove_all(entry.path());
    }
}

bool Holds(const HeldFile& file, int n, const std::string& cards) {
    const auto board = file.Boards.find(n);
    return board != file.Boards.end() && board->second.Cards == cards;
}

// "New Hands.zkf" and the files set aside from it: their boards are
// numbered as one.
bool CountsWithNewHands(const std::string& name, const HeldFile& file) {
    return file.HandFile && (SameName(name, NewHands) || SameName(file.Origin, NewHands));
}

} // namespace

namespace {

std::string Listing(const Catalogue& files) {
    std::string text;
    for (const auto& [name, file] : files) {
        text += "  " + name + ":";
        for (const auto& [n, board] : file.Boards)
            text += " " + std::to_string(n) + "(" + std::to_string(board.Tables.size()) + ")";
        if (!file.Origin.empty()) text += " [set aside from " + file.Origin + "]";
        text += "\n";
    }
    return text;
}

} // namespace

std::string RunLoopCase(const fs::path& folder, const LoopSequence& sequence, const LoopWay& way,
                        long call, long* calls, std::string* trace) {
    Empty(folder);
    sequence.Setup(folder);
    const Catalogue before = Catalog(folder);
    std::vector<std::string> faults, messages;
    std::vector<LoopRun::Board> boards;
    bool stopped = false;
    {
        FailingFiles files;
        files.KeepLog(trace != nullptr);
        LoopRun run(folder, files, "Run");
        try {
            if (sequence.Before) sequence.Before(run);
            const long start = files.Calls();
            const std::size_t saves = run.Saves.size();
            if (call > 0) files.Arm(call, way.Error, way.Way);
            if (sequence.Act) sequence.Act(run);
            if (call == 0 && sequence.FirstSave != 0 &&
                (run.Saves.size() == saves || run.Saves[saves] != sequence.FirstSave))
                run.Faults.push_back("the first save is not of the kind the sequence is for");
            run.End();
            if (calls) *calls = files.Calls() - start;
        } catch (const RunStopped&) {
            stopped = true;
        }
        faults = run.Faults;
        messages = run.Prompts.Log;
        boards = run.Boards;
        if (trace)
            for (const auto& line : files.Log())
                *trace += line + "\n";
    }
    const Catalogue between = Catalog(folder);
    if (trace) *trace += "after the run:\n" + Listing(between);
    // The next start deals a board, and is ended.
    {
        LoopRun next(folder, deal::SystemFiles(), "Next");
        next.Folder.RemoveStaleTemporaryFiles();
        next.Start();
        const int n = next.File.DealNumber + 1;
        if (n <= deal::LargestDealNumber && !next.File.HasDeal(n))
            for (const auto& [name, file] : between)
                if (!SameName(name, next.File.FileName) && CountsWithNewHands(name, file) &&
                    file.Boards.count(n))
                    faults.push_back("the next start deals board " + std::to_string(n) + " into " +
                                     next.File.FileName + ", and " + name + " holds it");
        next.PlayBoard();
        next.End();
        faults.insert(faults.end(), next.Faults.begin(), next.Faults.end());
        for (const auto& line : next.Prompts.Log)
            messages.push_back("(next start) " + line);
    }
    const Catalogue after = Catalog(folder);
    if (trace) *trace += "after the next start:\n" + Listing(after);

    // A board may be said not to be saved only where no file could take
    // it: when every call fails from some point on. A single failure loses
    // nothing, since the program folder can take the boards, beside the
    // file if not in it.
    NotSaved named;
    if (way.Way == FailingFiles::Way::FromThereOn)
        for (const auto& line : messages)
            ReadNotSaved(line, named);
    // Every board and table of the run is in a file, or was said not to be.
    for (const auto& board : boards) {
        if (stopped && !board.Saved) continue;
        bool dealt = false, table = !board.Table;
        // A board only dealt is looked for as the run left the folder: the
        // next start deals the same cards under its number.
        for (const auto& [name, file] : board.Table ? after : between) {
            if (!Holds(file, board.Number, board.Cards)) continue;
            dealt = true;
            const auto& tables = file.Boards.at(board.Number).Tables;
            table = table || std::count(tables.begin(), tables.end(),
                                        "Run " + std::to_string(board.Number)) > 0;
        }
        const std::string n = std::to_string(board.Number);
        if (!dealt && !named.Boards.count(board.Number))
            faults.push_back("board " + n + " of the run is in no file, and nothing said so");
        else if (dealt && !table && !named.Boards.count(board.Number) &&
                 !named.Tables.count(board.Number) && !named.AllTables)
            faults.push_back("the table of board " + n +
                             " of the run is in no file, and nothing said so");
    }
    // A new "New Hands.zkf" was begun when the old one is "Old Hands.zkf" now.
    bool rotated = false;
    if (const auto own = before.find(NewHands); own != before.end()) {
        const auto old = after.find(OldHands);
        rotated = old != after.end() && !own->second.Boards.empty() &&
                  std::all_of(own->second.Boards.begin(), own->second.Boards.end(),
                              [&](const auto& board) {
                                  return Holds(old->second, board.first, board.second.Cards);
                              });
    }
    // No file is lost, nor a board it held.
    for (const auto& [name, file] : before) {
        if (!after.count(name)) faults.push_back(name + " is lost");
        if (rotated && SameName(name, OldHands)) continue;
        for (const auto& [n, board] : file.Boards)
            if (std::none_of(after.begin(), after.end(),
                             [&](const auto& held) { return Holds(held.second, n, board.Cards); }))
                faults.push_back("board " + std::to_string(n) + " of " + name + " is lost");
    }
    // No board number in two files numbered as one, with other cards.
    std::map<int, std::vector<std::pair<std::string, std::string>>> numbered;
    for (const auto& [name, file] : after)
        if (CountsWithNewHands(name, file))
            for (const auto& [n, board] : file.Boards)
                numbered[n].emplace_back(name, board.Cards);
    for (const auto& [n, held] : numbered)
        for (std::size_t k = 1; k < held.size(); ++k)
            if (held[k].second != held[0].second &&
                std::none_of(messages.begin(), messages.end(), [&](const std::string& line) {
                    return Says(line, held[0].first) && Says(line, held[k].first) &&
                           (Says(line, "other cards") || Says(line, "other deals"));
                }))
                faults.push_back("board " + std::to_string(n) + " stands in " + held[0].first +
                                 " and " + held[k].first + " with other cards");
    // A file said to hold this run's boards holds boards.
    for (const auto& line : messages)
        if (const std::size_t at = line.find("boards are saved in "); at != std::string::npos) {
            std::string name = line.substr(at + 20);
            if (name.ends_with(".")) name.pop_back();
            const auto file = after.find(name);
            if (file == after.end() || !file->second.HandFile || file->second.Boards.empty())
                faults.push_back("said \"" + line + "\", and " + name + " holds no board");
        }
    std::string report;
    for (const auto& fault : faults)
        report += fault + "\n";
    if (!report.empty()) {
        report += "messages:\n";
        for (const auto& line : messages)
            report += "  " + line + "\n";
    }
    return report;
}

} // namespace tw::test
