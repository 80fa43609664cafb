/*
 * Runs one sequence of hand file saves against a folder while a chosen call fails, the run is
 * stopped there or the power is lost, then judges what is left on disk and what the messages
 * claimed. RunLoopCase takes a sequence, a way of failing and a case, and catalogues the folder's
 * files before the run, after it and after a next start made without failures. Its checks compare
 * those three catalogues with the boards the runs report and with the logged messages, and each
 * broken promise becomes a finding. The tables of ways and sequences and SampleCalls supply what a
 * caller loops over. The folder is emptied first, so one folder serves one case at a time.
 */
#include "support/HandFileLoop.h"

#include "support/HandFileBoards.h"
#include "support/HandFileLoopRun.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace tw::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* NewHands = "New Hands.zkf";
constexpr const char* OldHands = "Old Hands.zkf";

// Compares names without regard to case. The cast to unsigned char is needed because toupper is
// undefined for a negative char, which a byte above 127 may be. The size test comes first, since
// std::equal reads as many characters of b as a has.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool Says(const std::string& message, std::string_view words) {
    return message.find(words) != std::string::npos;
}

// The folder's files as they are: every name, and for each hand file its
// boards with their cards and the West players of their tables (the runs'
// tables name their board there).
struct HeldBoard {
    // The cards, not the number, identify a board: Holds compares this text, so another deal under
    // the same number does not pass for the lost one.
    std::string Cards;
    std::vector<std::string> Tables;
};
struct HeldFile {
    // Boards and Origin stay empty unless HandFile is true. A default HeldFile stands for an entry
    // that is not a regular file, so that its name is still counted when lost files are looked
    // for.
    std::string Bytes;
    bool HandFile = false;
    bool ReadOnly = false; // no one may write it
    std::string Origin;    // the file its header says its boards were set aside from
    std::map<int, HeldBoard> Boards;
};
using Catalogue = std::map<std::string, HeldFile>;

// Takes the numbers from the raw lines, so a board can be asked for even where others are damaged.
// "DEAL: 12" gives 12, read after the six characters of the label. The set sorts the numbers and
// drops repeats; text that is no number gives 0, which ReadHeld passes over.
std::vector<int> DealNumbers(const std::string& bytes) {
    std::set<int> numbers;
    for (const std::string& line : deal::SplitTextLines(bytes))
        if (line.starts_with("DEAL: ")) numbers.insert(std::atoi(line.c_str() + 6));
    return {numbers.begin(), numbers.end()};
}

HeldFile ReadHeld(const fs::path& path) {
    HeldFile held;
    const std::string name = path.filename().string();
    held.Bytes = ReadTestFile(path);
    struct stat info {};
    // Judged by the mode bits and not by trying to write, so the answer is the same for root, whom
    // permissions do not stop. A file whose stat fails counts as writable.
    held.ReadOnly = ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
    // The fields set above hold for other files too; from here on only a name ending in .zkf, in
    // whatever case, is read further. The length test keeps substr from being given a start before
    // the name.
    if (name.size() < 4 || !SameName(name.substr(name.size() - 4), ".zkf")) return held;
    held.HandFile = held.Bytes.starts_with("Doctype: ZKF");
    if (!held.HandFile) return held;
    held.Origin = deal::SetAsideOrigin(held.Bytes);
    const deal::ProgramFolder nowhere("");
    LoopPrompts quiet;
    deal::TZKF file(nowhere, quiet);
    // Parses the bytes already read and not the file again, so Bytes and Boards describe the same
    // moment.
    file.OpenText(name, held.Bytes);
    for (int n : DealNumbers(held.Bytes)) {
        // A board that does not read whole is left out of the catalogue, and so the checks later
        // see it as missing from this file.
        if (n <= 0 || !file.ReadDeal(n)) continue;
        HeldBoard board{CardsOf(file), {}};
        const int tables = file.TableCount();
        for (int k = 1; k <= tables; ++k) {
            // ReadTable puts the table's players into the file object, so West's name must be
            // taken before the next table is read.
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
    // Throws when the folder cannot be listed, which ends the case instead of comparing against an
    // empty catalogue.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".")) continue;
        files.emplace(name, entry.is_regular_file() ? ReadHeld(entry.path()) : HeldFile{});
    }
    return files;
}

// The boards and tables a message names as not saved ("Of this run,
// boards 26 to 50 could not be saved in ...").
struct NotSaved {
    std::set<int> Boards, Tables;
    bool AllTables = false;
};
// Turns the list between the two phrases into board numbers. "boards 26 to 50" yields 26 and 50,
// the second marked as ending a range, and so 26, 27 and on to 50 are named. Results are added to
// `named`, so several messages add up; a message without both phrases, in that order, changes
// nothing.
void ReadNotSaved(const std::string& message, NotSaved& named) {
    const std::size_t from = message.find("Of this run, ");
    const std::size_t to = message.find(" could not be saved");
    if (from == std::string::npos || to == std::string::npos || to < from) return;
    // 13 is the length of "Of this run, ", so the list starts at the first word after it.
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
        // Looks at the four characters just before the number. The test on i keeps the subtraction
        // from wrapping round for a number near the start of the list.
        ranged.push_back(i >= 4 && list.compare(i - 4, 4, " to ") == 0);
        numbers.push_back(std::atol(list.substr(i, end - i).c_str()));
        i = end;
    }
    const bool counted = Says(list, " boards from ");
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // Only the first number can be the count; in "23 boards from 3 to 90" the numbers left are
        // 3 and 90, and the range test still finds 3 just before 90.
        if (counted && k == 0) continue; // "23 boards from 3 to 90": 23 is a count
        if (ranged[k] && k > 0)
            for (long n = numbers[k - 1]; n <= numbers[k]; ++n)
                named.Boards.insert(static_cast<int>(n));
        named.Boards.insert(static_cast<int>(numbers[k]));
    }
    // "of board " is nine characters long, so atoi starts at the number. A list that speaks of
    // tables without these words excuses the table of whichever board is looked for.
    if (const std::size_t of = list.find("of board "); of != std::string::npos)
        named.Tables.insert(std::atoi(list.c_str() + of + 9));
    else if (Says(list, "table"))
        named.AllTables = true;
}

} // namespace

namespace {

// Boards 1..last with the player's tables, but board `unplayed`, which has
// only the second room's: the player's table goes into the file there.
std::string UnplayedBoard(int last, int unplayed) {
    const deal::ProgramFolder nowhere("");
    LoopPrompts quiet;
    deal::TZKF file(nowhere, quiet);
    file.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
    for (int n = 1; n <= last; ++n) {
        AddDeal(file, n);
        // The unplayed board ends up with one table and the others with two. Where it stands
        // decides the kind of save expected when the player's table is added: the last deal alone
        // is written again for board 6 of 6, the whole file for board 3 of 6.
        if (n != unplayed) AddTable(file, LoopPlayer, 400);
        AddTable(file, "Closed", 430);
    }
    return file.Text();
}

std::string Boards(int first, int last, bool setAside = false) {
    return LoopBoardsText(first, last, setAside ? NewHands : "");
}

void Write(const fs::path& folder, const std::string& name, const std::string& text,
           bool readOnly = false) {
    WriteLoopFile(folder, name, text, readOnly);
}

// The last board of the file the run goes on in, as after a long evening.
void AtLastBoard(LoopRun& run) {
    run.Start();
    // The board played next is numbered from DealNumber, so with a file ending at 99999 it would
    // be board 100000.
    run.File.DealNumber = run.File.TheLastHand();
}

void StartAndPlay(LoopRun& run) {
    run.Start();
    run.PlayBoard();
}

} // namespace

// The ways a call can go wrong. Those that stop the run carry error 0, since no error is returned
// to the program; RunLoopCase then uses EIO where it needs one for a second failure. The power
// losses are stops too, followed by a loss of what had not safely reached the disk, with the last
// field saying in which manner.
const std::vector<LoopWay>& LoopWays() {
    using Loss = PowerLossFiles::Loss;
    static const std::vector<LoopWay> ways = {
        {"ENOSPC", ENOSPC, FailingFiles::Way::Once},
        {"EIO", EIO, FailingFiles::Way::Once},
        {"EACCES", EACCES, FailingFiles::Way::Once},
        {"EPERM", EPERM, FailingFiles::Way::Once},
        {"EROFS", EROFS, FailingFiles::Way::Once},
        {"stop", 0, FailingFiles::Way::Stop},
        {"EROFS from there on", EROFS, FailingFiles::Way::FromThereOn},
        {"ENOSPC from there on", ENOSPC, FailingFiles::Way::FromThereOn},
        {"power loss", 0, FailingFiles::Way::Stop, true, Loss::Dropped},
        {"power loss, torn", 0, FailingFiles::Way::Stop, true, Loss::Torn},
    };
    return ways;
}

// Each sequence has a name, a setup of the folder, a part run before the failure is armed, the
// part whose calls are failed, and the kind its first save must be. An empty first part means that
// the start itself is under test; an empty second part leaves just the end of the run. Where the
// kind is left out it is 0, and the first save is not checked.
const std::vector<LoopSequence>& LoopSequences() {
    using P = const fs::path&;
    constexpr int Appended = static_cast<int>(deal::TZKF::SaveKind::Appended);
    constexpr int LastDealRewritten = static_cast<int>(deal::TZKF::SaveKind::LastDealRewritten);
    constexpr int Rewritten = static_cast<int>(deal::TZKF::SaveKind::Rewritten);
    static const std::vector<LoopSequence> sequences = {
        {"a board appended", [](P f) { Write(f, NewHands, Boards(1, 6)); },
         [](LoopRun& run) { run.Start(); },
         [](LoopRun& run) {
             // With two boards, a single failure during the first is followed by another board in
             // the same run, so whatever the failure left in memory or on disk is built upon.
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
             // The read-only file ends at board 6 and the one set aside goes on at 7, without
             // overlap: both are numbered as one, and a shared number with other cards would count
             // as a fault.
             Write(f, NewHands, Boards(1, 6), true);
             Write(f, "New Hands 1.zkf", Boards(7, 9, true));
         },
         [](LoopRun& run) { run.Start(); }, [](LoopRun& run) { run.PlayBoard(); }, Appended},
        {"board 100000 with no file set aside",
         [](P f) {
             // The cards of "Old Hands.zkf" matter here: boards 1 to 3 are what it held before,
             // and finding boards of 99995 to 99999 in it afterwards shows that the files changed
             // places.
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
             // Here the highest number stands in the file set aside and "New Hands.zkf" ends at
             // 99994, the reverse of the sequence before, so looking at either file alone would
             // not give the right last board in both.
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
             // The start and the boards belong to the part that is not failed, so the calls
             // counted and armed are those of the run's end alone.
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

const char* WorldMoveName(WorldMove move) {
    switch (move) {
    case WorldMove::None: return "none";
    case WorldMove::OldHands: return "Old Hands.zkf saved whole";
    case WorldMove::SetAside: return "a file set aside saved whole";
    case WorldMove::NewHands: return "New Hands.zkf saved whole";
    }
    return "";
}

// Sorts a finding by its check name, which must match the strings given to `fault` below. A name
// not listed here, such as "lost board" or "first save", falls under Kept, so a new check of
// another group has to be added here.
LoopChecks GroupOf(const std::string& check) {
    if (check == "hidden name") return LoopChecks::Hidden;
    if (check == "false other program" || check == "false read-only" || check == "hidden name said")
        return LoopChecks::Reasons;
    return LoopChecks::Kept;
}

const char* LoopChecksName(LoopChecks checks) {
    return checks == LoopChecks::Kept     ? "kept"
           : checks == LoopChecks::Hidden ? "hidden"
                                          : "reasons";
}

// Outcomes accepted when two calls fail in one case. RunLoopCase consults the list only for a
// board number standing in two files with other cards, and records a match in NotPromised instead
// of as a fault.
const std::vector<NotPromised>& NotPromisedUnderTwoFailures() {
    static const std::vector<NotPromised> list = {
        {"the folder's listing failing at both calls: the files set aside are not seen, as "
         "under a listing that keeps failing",
         [](const std::string& first, const std::string& second) {
             // The spaces around the word make it match the kind of the call in a logged line, as
             // in "12 readdir folder", and not a part of a longer word.
             return Says(first, " readdir ") && Says(second, " readdir ");
         }},
    };
    return list;
}

// Chooses which calls of a sequence to fail when failing each one would take too long. `kinds`
// holds the kind of call 1 at index 0. The result is in rising order and without repeats, and is
// empty when there are no calls.
std::vector<long> SampleCalls(const std::vector<std::string>& kinds, std::size_t wayIndex,
                              long stride) {
    std::set<long> calls;
    const long n = static_cast<long>(kinds.size());
    // The way shifts the first call: with stride 4, way 6 starts at 1 + 6 % 4 = 3 and takes 3, 7,
    // 11 and so on. Ways 0 to 3 together thus reach every call. A stride of 0 or less skips this
    // part and also avoids dividing by zero.
    if (stride > 0)
        for (long call = 1 + static_cast<long>(wayIndex) % stride; call <= n; call += stride)
            calls.insert(call);
    std::map<std::string, std::vector<long>> byKind;
    for (long call = 1; call <= n; ++call)
        byKind[kinds[static_cast<std::size_t>(call - 1)]].push_back(call);
    // Adds one call of each kind, however rare, so that a kind the stride steps over is still
    // failed. With renames at calls 5 and 9, way 0 takes 5 and way 1 takes 9.
    for (const auto& [kind, at] : byKind)
        calls.insert(at[wayIndex % at.size()]);
    return {calls.begin(), calls.end()};
}

// Prefers TMPDIR, then the current folder, if they lie on a file system not held in memory. A path
// whose statfs fails does not qualify. When neither does, the system's temporary folder is
// returned whatever it lies on, so a caller cannot count on a disk.
fs::path DiskTempBase() {
    const auto onDisk = [](const fs::path& path) {
        constexpr long TmpfsMagic = 0x01021994, RamfsMagic = 0x858458f6;
        struct statfs info {};
        return ::statfs(path.c_str(), &info) == 0 && info.f_type != TmpfsMagic &&
               info.f_type != RamfsMagic;
    };
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp && onDisk(tmp)) return tmp;
    std::error_code ec;
    if (const fs::path here = fs::current_path(ec); !ec && onDisk(here)) return here;
    return fs::temp_directory_path();
}

namespace {

// The mode is changed first because the contents of a folder without write permission could not be
// removed by an ordinary user. remove_all throws on failure, so a case does not begin among the
// leavings of the one before.
void Empty(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        ::chmod(entry.path().c_str(), 0755);
        fs::remove_all(entry.path());
    }
}

// True only when both number and cards agree; the number alone would accept a different deal saved
// over the old one.
bool Holds(const HeldFile& file, int n, const std::string& cards) {
    const auto board = file.Boards.find(n);
    return board != file.Boards.end() && board->second.Cards == cards;
}

// "New Hands.zkf" and the files set aside from it: their boards are
// numbered as one.
bool CountsWithNewHands(const std::string& name, const HeldFile& file) {
    return file.HandFile && (SameName(name, NewHands) || SameName(file.Origin, NewHands));
}

// One line a file, each board followed by the number of its tables in brackets: "New Hands.zkf:
// 1(2) 2(1)" has two tables of board 1 and one of board 2.
std::string Listing(const Catalogue& files) {
    std::string text;
    for (const auto& [name, file] : files) {
        text += "  " + name + ":";
        for (const auto& [n, board] : file.Boards)
            text += " " + std::to_string(n) + "(" + std::to_string(board.Tables.size()) + ")";
        if (!file.Origin.empty()) text += " [set aside from " + file.Origin + "]";
        if (file.ReadOnly) text += " [read-only]";
        text += "\n";
    }
    return text;
}

std::string HiddenNames(const fs::path& folder) {
    std::string text;
    for (const auto& entry : fs::directory_iterator(folder))
        if (const std::string name = entry.path().filename().string(); name.starts_with("."))
            text += "  " + name + "\n";
    return text;
}

// The kind of a call as the log writes it ("12 rename A -> B": "rename").
std::string KindOf(const std::string& logged) {
    // Takes the word between the first two spaces: for "12 rename A -> B" it starts at 3, ends
    // before 9 and gives "rename". An empty text, as when no call was failed, gives an empty kind,
    // because npos + 1 wraps round to 0.
    const std::size_t from = logged.find(' ') + 1, to = logged.find(' ', from);
    return logged.substr(from, to - from);
}

// The program itself, after the run: a file of the folder opened, a table
// recorded on its first board, and the file saved.
void MoveWorld(const fs::path& folder, WorldMove move, std::vector<LoopRun::Board>& boards,
               std::vector<std::string>& messages) {
    // The first file in name order that suits the move is taken. When there is none, or it holds
    // no board to record a table on, the function returns without touching the folder, and the
    // case goes on as if no move had been asked for.
    std::string name;
    const Catalogue files = Catalog(folder);
    for (const auto& [file, held] : files) {
        if (!held.HandFile || held.Boards.empty()) continue;
        if ((move == WorldMove::OldHands && SameName(file, OldHands)) ||
            (move == WorldMove::NewHands && SameName(file, NewHands)) ||
            (move == WorldMove::SetAside && !held.Origin.empty())) {
            name = file;
            break;
        }
    }
    if (name.empty()) return;
    // Works through the system's own files, so the failures armed for the run do not reach it. Its
    // boards join those that must be found again, and since their tags do not begin with "Run"
    // they are not excused when the run was stopped.
    LoopRun mid(folder, deal::SystemFiles(), "Mid");
    mid.SaveInto(name);
    mid.End();
    for (const auto& board : mid.Boards)
        boards.push_back(board);
    for (const auto& line : mid.Prompts.Log)
        messages.push_back("(between) " + line);
}

// The file a message says has been made read-only: the hand file it names
// last before the words.
std::string MadeReadOnly(const std::string& message) {
    const std::size_t words = message.find("made read-only");
    if (words == std::string::npos) return "";
    // Searches backwards from the words, so of several files named the nearest one before them is
    // taken. "The hand file New Hands.zkf has been made read-only" gives "New Hands.zkf": 14 is
    // the length of the phrase before the name, and 4 that of the ending.
    const std::size_t named = message.rfind("The hand file ", words);
    if (named == std::string::npos) return "";
    const std::size_t end = message.find(".zkf", named);
    if (end == std::string::npos || end > words) return "";
    return message.substr(named + 14, end + 4 - named - 14);
}

// A hidden name in a message: a path part beginning with a dot, or one of
// the working files kept beside a hand file.
bool NamesHiddenFile(const std::string& message) {
    // A letter or digit must follow the dot, so "/.." in a relative path is not taken for a hidden
    // name. The later searches catch names given without their folder.
    for (std::size_t at = message.find("/."); at != std::string::npos;
         at = message.find("/.", at + 1))
        if (at + 2 < message.size() && std::isalnum(static_cast<unsigned char>(message[at + 2])))
            return true;
    return Says(message, ".zkf-") || Says(message, " .New Hands") || Says(message, " .Old Hands");
}

} // namespace

// Plays one case from an emptied folder to a verdict: set up, run with the failure armed, let the
// program change a file in between if asked, start once more, then check. An empty result means
// that nothing was broken; otherwise it holds the findings and, after them, the messages said.
// Call 0 arms nothing, which gives a plain run for counting the calls. `outcome` may be null;
// `kinds` and `trace` ask for the fuller records in it.
std::string RunLoopCase(const fs::path& folder, const LoopSequence& sequence, const LoopWay& way,
                        const LoopCase& loopCase, LoopOutcome* outcome, bool kinds, bool trace) {
    LoopOutcome local;
    LoopOutcome& out = outcome ? *outcome : local;
    // Clears what an earlier case left, since a caller may pass the same outcome again and Kinds
    // and Trace are only added to below.
    out = {};
    Empty(folder);
    StartLoopFolder();
    sequence.Setup(folder);
    const Catalogue before = Catalog(folder);
    std::vector<LoopFinding> faults;
    std::vector<std::string> messages;
    std::vector<LoopRun::Board> boards;
    bool stopped = false;
    // The file that cannot be opened while the run lasts, by its inode.
    ino_t unreadable = 0;
    // Taken by inode and not by name, so the file stays unreadable when the run renames it. Zero
    // means that no file is barred.
    if (struct stat info{};
        !sequence.Unreadable.empty() && ::stat((folder / sequence.Unreadable).c_str(), &info) == 0)
        unreadable = info.st_ino;
    {
        FailingFiles files;
        files.KeepLog(kinds || trace);
        // Declared after `files` and before the run, so it is destroyed after the run that uses it
        // and before the file system it wraps.
        std::optional<PowerLossFiles> power;
        if (way.PowerLoss && loopCase.Call > 0) power.emplace(files, folder);
        deal::FileSystem& used = power ? static_cast<deal::FileSystem&>(*power) : files;
        long secondAt = 0;
        // The rule holds secondAt by reference, so it can be given now and take effect once the
        // number is set. Returning 0 lets the call through.
        files.FailWhere([&](const FailingFiles::Call& call) {
            if (secondAt != 0 && files.Calls() == secondAt) {
                out.SecondFailed = std::to_string(files.Calls()) + " " + call.Op + " " +
                                   call.Path.filename().string() +
                                   (call.To.empty() ? "" : " -> " + call.To.filename().string());
                // A way that stops the run has error 0, which here would mean success, so EIO
                // stands in for it.
                return way.Error != 0 ? way.Error : EIO;
            }
            struct stat info {};
            // The string_view compares the text; comparing Op itself would compare addresses.
            if (unreadable != 0 && std::string_view(call.Op) == "open" &&
                ::stat(call.Path.c_str(), &info) == 0 && info.st_ino == unreadable)
                return EIO;
            return 0;
        });
        LoopRun run(folder, used, "Run");
        long start = 0;
        try {
            if (sequence.Before) sequence.Before(run);
            // The calls so far are the base for both failures. With start 40, Call 3 and Second 5,
            // the 43rd and 45th calls fail: Arm counts from the moment it is called, while
            // secondAt is an absolute count, so no call may be made between this line and those.
            start = files.Calls();
            const std::size_t saves = run.Saves.size();
            if (loopCase.Call > 0)
                files.Arm(loopCase.Call, way.Error,
                          way.PowerLoss ? FailingFiles::Way::Stop : way.Way);
            if (loopCase.Second > 0) secondAt = start + loopCase.Second;
            if (sequence.Act) sequence.Act(run);
            // Checked only in the plain run, since a failure may rightly lead to another kind of
            // save. It guards the sequence itself: should the program choose another kind, the
            // case would no longer test what its name says.
            if (loopCase.Call == 0 && sequence.FirstSave != 0 &&
                (run.Saves.size() == saves || run.Saves[saves] != sequence.FirstSave))
                run.Fault("first save", "the first save is not of the kind the sequence is for");
            run.End();
        } catch (const RunStopped&) {
            stopped = true;
        }
        // The length of the armed part, and so the highest call worth arming when this was a plain
        // run.
        out.Calls = files.Calls() - start;
        out.Failed = files.FiredAt();
        // The number passed depends on the case alone, so repeating a case repeats it: call 2
        // without a second failure gives 2 * 7919 + 0 + 1 = 15839.
        if (stopped && power)
            power->Lose(way.Loss,
                        static_cast<unsigned>(loopCase.Call * 7919 + loopCase.Second + 1));
        // Copied out because the run ends with this block, before the folder is looked at and the
        // next start is made.
        faults = run.Faults;
        messages = run.Prompts.Log;
        boards = run.Boards;
        const auto& log = files.Log();
        // The log begins with the first call at index 0, so index `start` is call 1 of the armed
        // part, which is the numbering SampleCalls expects.
        if (kinds)
            for (std::size_t i = static_cast<std::size_t>(start); i < log.size(); ++i)
                out.Kinds.push_back(KindOf(log[i]));
        if (trace)
            for (std::size_t i = 0; i < log.size(); ++i)
                out.Trace += (i == static_cast<std::size_t>(start) && start > 0
                                  ? "(the armed part: its call 1 is the next)\n"
                                  : "") +
                             log[i] + "\n";
    }
    // Kept apart from the last catalogue: the next start may put things right or deal the same
    // number again, and some checks need the folder as the run left it.
    const Catalogue between = Catalog(folder);
    if (trace) out.Trace += "after the run:\n" + Listing(between) + HiddenNames(folder);
    if (loopCase.Move != WorldMove::None) {
        MoveWorld(folder, loopCase.Move, boards, messages);
        if (trace)
            out.Trace += "after " + std::string(WorldMoveName(loopCase.Move)) + ":\n" +
                         Listing(Catalog(folder)) + HiddenNames(folder);
    }
    // The next start deals a board, and is ended.
    {
        // Uses the system's files without failures, so a fault found from here on comes from what
        // the run left behind and not from a fresh error.
        LoopRun next(folder, deal::SystemFiles(), "Next");
        next.Folder.RemoveStaleTemporaryFiles();
        next.Start();
        // Must be asked before PlayBoard, which puts the board into the file. A number already in
        // the file in use is not dealt anew, so only a number missing there and present in another
        // file counted with "New Hands.zkf" is a fault.
        const int n = next.File.DealNumber + 1;
        // The files as the start left them, what it put right done (a
        // board whose save was cut short taken out of its file).
        if (n <= deal::LargestDealNumber && !next.File.HasDeal(n))
            for (const auto& [name, file] : Catalog(folder))
                if (!SameName(name, next.File.FileName) && CountsWithNewHands(name, file) &&
                    file.Boards.count(n))
                    faults.push_back({"number twice",
                                      "the next start deals board " + std::to_string(n) + " into " +
                                          next.File.FileName + ", and " + name + " holds it"});
        next.PlayBoard();
        next.End();
        faults.insert(faults.end(), next.Faults.begin(), next.Faults.end());
        for (const auto& line : next.Prompts.Log)
            messages.push_back("(next start) " + line);
    }
    const Catalogue after = Catalog(folder);
    if (trace) out.Trace += "after the next start:\n" + Listing(after) + HiddenNames(folder);
    const bool twice = loopCase.Second > 0;
    const auto fault = [&](std::string check, std::string text) {
        faults.push_back({std::move(check), std::move(text)});
    };

    // No hidden name is left but the record of a save beside a file, which
    // the file's next reader settles.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(".")) continue;
        // For ".New Hands.zkf-append" the dot and the seven characters of "-append" are cut off,
        // leaving "New Hands.zkf". A record whose file is gone has no reader left to settle it and
        // is a fault.
        const bool record =
            name.ends_with("-append") && fs::exists(folder / name.substr(1, name.size() - 1 - 7));
        if (!record) fault("hidden name", name + " is left in the folder");
    }

    // A new "New Hands.zkf" was begun when "Old Hands.zkf" holds boards
    // that were numbered with "New Hands.zkf" before, or that the run dealt.
    const auto counted = [&](int n, const std::string& cards) {
        for (const Catalogue* files : {&before, &between})
            for (const auto& [name, file] : *files)
                if (CountsWithNewHands(name, file) && Holds(file, n, cards)) return true;
        return std::any_of(boards.begin(), boards.end(), [&](const LoopRun::Board& board) {
            return board.Number == n && board.Cards == cards && board.Tag.starts_with("Run");
        });
    };
    // Judged by contents, since the name "Old Hands.zkf" is there either way: it is enough that
    // the file now holds a counted board, with the same cards, that it did not hold before.
    bool rotated = false;
    if (const auto old = after.find(OldHands); old != after.end()) {
        const auto was = before.find(OldHands);
        for (const auto& [n, board] : old->second.Boards)
            rotated = rotated || (counted(n, board.Cards) &&
                                  (was == before.end() || !Holds(was->second, n, board.Cards)));
    }
    // A board may be said not to be saved only where no file could take
    // it: when every call fails from some point on. A single failure (or
    // two) loses nothing, since the program folder can take the boards,
    // beside the file if not in it.
    NotSaved named;
    if (way.Way == FailingFiles::Way::FromThereOn)
        for (const auto& line : messages)
            ReadNotSaved(line, named);
    // Every board and table of the run is in a file, or was said not to be.
    for (const auto& board : boards) {
        // A stopped run owes nothing for a board whose save had not finished. Boards of the
        // program in between are still required.
        if (stopped && !board.Saved && board.Tag.starts_with("Run")) continue;
        // A board without a table has nothing more to find once it is dealt, so its table counts
        // as found from the start.
        bool dealt = false, table = !board.Table;
        // A board only dealt is looked for as the run left the folder: the
        // next start deals the same cards under its number.
        for (const auto& [name, file] : board.Table ? after : between) {
            if (!Holds(file, board.Number, board.Cards)) continue;
            dealt = true;
            const auto& tables = file.Boards.at(board.Number).Tables;
            // The player sitting West is the board's tag, which tells this run's table from others
            // on the same deal. Dealt and table may be found in different files, as long as the
            // cards agree.
            table = table || std::count(tables.begin(), tables.end(), board.Tag) > 0;
        }
        // A table recorded into the earlier "Old Hands.zkf" goes with it
        // when a new "New Hands.zkf" is begun.
        const auto old = between.find(OldHands);
        // Excuses a board only if "Old Hands.zkf" held it just after the run and was replaced
        // since.
        if (!dealt && rotated && old != between.end() &&
            Holds(old->second, board.Number, board.Cards))
            continue;
        const std::string n = std::to_string(board.Number);
        if (!dealt && !named.Boards.count(board.Number))
            fault("lost board", "board " + n + " of the run (" + board.Tag +
                                    ") is in no file, and nothing said so");
        else if (dealt && !table && !named.Boards.count(board.Number) &&
                 !named.Tables.count(board.Number) && !named.AllTables)
            fault("lost table", "the table of board " + n + " of the run (" + board.Tag +
                                    ") is in no file, and nothing said so");
    }
    // No file is lost, nor a board it held.
    for (const auto& [name, file] : before) {
        if (!after.count(name)) fault("lost file", name + " is lost");
        // The boards of the former "Old Hands.zkf" are given up when a new one takes its place;
        // the file name itself must still exist, which is why this comes after the check above.
        if (rotated && SameName(name, OldHands)) continue;
        for (const auto& [n, board] : file.Boards)
            if (std::none_of(after.begin(), after.end(),
                             [&](const auto& held) { return Holds(held.second, n, board.Cards); }))
                fault("lost board", "board " + std::to_string(n) + " of " + name + " is lost");
    }
    // Once "New Hands.zkf" is "Old Hands.zkf", the boards set aside from it
    // say so.
    if (rotated)
        for (const auto& [name, file] : after)
            if (!SameName(name, NewHands) && CountsWithNewHands(name, file))
                for (const auto& [n, board] : file.Boards)
                    if (std::any_of(before.begin(), before.end(), [&](const auto& held) {
                            // Only boards counted before the run are asked about, so a file set
                            // aside from the new "New Hands.zkf" with fresh deals raises nothing.
                            return CountsWithNewHands(held.first, held.second) &&
                                   Holds(held.second, n, board.Cards);
                        })) {
                        fault("set aside from the old file",
                              name + " says its boards were set aside from " + NewHands +
                                  ", and its board " + std::to_string(n) +
                                  " was numbered with the file now " + OldHands);
                        // One finding a file is enough; its other boards would repeat it.
                        break;
                    }
    // No board number in two files numbered as one, with other cards.
    std::map<int, std::vector<std::pair<std::string, std::string>>> numbered;
    for (const auto& [name, file] : after)
        if (CountsWithNewHands(name, file))
            for (const auto& [n, board] : file.Boards)
                numbered[n].emplace_back(name, board.Cards);
    for (const auto& [n, held] : numbered)
        for (std::size_t k = 1; k < held.size(); ++k) {
            // The same board in two files is no conflict. Other cards are accepted if a single
            // message names both files and says that they differ, since the player has then been
            // told.
            if (held[k].second == held[0].second ||
                std::any_of(messages.begin(), messages.end(), [&](const std::string& line) {
                    return Says(line, held[0].first) && Says(line, held[k].first) &&
                           (Says(line, "other cards") || Says(line, "other deals"));
                }))
                continue;
            const std::string text = "board " + std::to_string(n) + " stands in " + held[0].first +
                                     " and " + held[k].first + " with other cards";
            const auto& list = NotPromisedUnderTwoFailures();
            const auto excused = std::find_if(list.begin(), list.end(), [&](const NotPromised& np) {
                return twice && np.Applies(out.Failed, out.SecondFailed);
            });
            if (excused != list.end())
                out.NotPromised.push_back({excused->What, text});
            else
                fault("number twice", text);
        }
    // A file said to hold this run's boards holds boards.
    for (const auto& line : messages)
        if (const std::size_t at = line.find("boards are saved in "); at != std::string::npos) {
            // 20 is the length of the phrase searched for, so the name is the rest of the line
            // without its closing full stop.
            std::string name = line.substr(at + 20);
            if (name.ends_with(".")) name.pop_back();
            const auto file = after.find(name);
            if (file == after.end() || !file->second.HandFile || file->second.Boards.empty())
                fault("false saved in", "said \"" + line + "\", and " + name + " holds no board");
        }
    // No message gives a reason that is not so. No other program is at
    // work in the loop.
    const bool mountReadOnly = way.Error == EROFS;
    // A refused access check looks to the program just like a file without write permission, so
    // under EACCES or EPERM the claim is accepted if that was the call that failed, first or
    // second.
    const bool accessRefused =
        (way.Error == EACCES || way.Error == EPERM) &&
        (KindOf(out.Failed) == "faccessat" || (twice && KindOf(out.SecondFailed) == "faccessat"));
    for (const auto& line : messages) {
        if (Says(line, "another program"))
            fault("false other program", "said \"" + line + "\", and no other program is at work");
        if (const std::string file = MadeReadOnly(line);
            !file.empty() && !mountReadOnly && !accessRefused) {
            // One catalogue showing the file read-only is enough, because a message may have been
            // said at whichever stage its mode was so.
            const auto readOnly = [&](const Catalogue& files) {
                const auto held = std::find_if(files.begin(), files.end(), [&](const auto& entry) {
                    return SameName(entry.first, file);
                });
                return held != files.end() && held->second.ReadOnly;
            };
            if (!readOnly(before) && !readOnly(between) && !readOnly(after))
                fault("false read-only",
                      "said \"" + line + "\", and " + file + " is not read-only");
        }
        if (NamesHiddenFile(line)) fault("hidden name said", "said \"" + line + "\"");
    }
    // The findings keep their check names for GroupOf, while the report carries only their texts.
    out.Faults = faults;
    std::string report;
    for (const auto& found : faults)
        report += found.Text + "\n";
    if (!report.empty()) {
        report += "messages:\n";
        for (const auto& line : messages)
            report += "  " + line + "\n";
    }
    return report;
}

} // namespace tw::test
