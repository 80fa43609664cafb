// trickworth-bench handfile-stress SECONDS [--round S]
// [--no-exchange[=EINVAL|=ENOSYS]]: the hand file saved while other programs
// change it. In rounds of S seconds
// (default 10), each in a fresh program folder:
//   - the saver, a child process: the table without a window plays boards
//     through its deal cycle (the computer at every seat, level 1, the
//     second room), one every 20-50 ms, each saved as the table saves it and
//     then saved once more; it reports every board it finished (its number
//     and its lines in the hand file) and when that save began, and waits
//     while the file is checked. With --no-exchange its whole-file saves
//     are made as on a file system that refuses renameat2's exchange of
//     names (EINVAL, as network and some user-space file systems do; or
//     ENOSYS, as a system without the call): each takes the plain rename;
//   - the other programs, one child process each, on "New Hands.zkf" in
//     loops with their own descriptors: `cat >>` of a deal of their own
//     (one write at the end), `cp` of a smaller and of a larger hand file
//     (opened for writing, cut to nothing and written again), `truncate -s`
//     to a size within the file, an editor's save of a copy read a moment
//     before (written to a new file renamed over it; cp, truncate and the
//     editor's rename taking turns, so that the size truncate takes is
//     within the file it cuts), and `touch`. Each
//     change is made under a gate (a lock of a file of their own, shared),
//     which the check takes alone, so that it finds no change half made.
// After each of the saver's saves the files are checked, by their lines:
//   - every board of this run must stand in the file the saver saves in, its
//     block (to the line that ends it as the file is read) line for line as
//     it was saved;
//   - every deal of the other programs that the hand file must hold must
//     stand in it line for line as they wrote it: every deal appended after
//     the last change that cut or replaced the file and before the save
//     began, and the deals of that change's own file when it was a cp or an
//     editor's save;
//   - every deal block the program wrote into, in the files it writes (the
//     one it saves in, and any "New Hands N.zkf" its boards were set aside
//     in), must be laid out as the program's writer lays it out: each
//     table's records in the writer's order, and MP and IMPS records at
//     every table of a deal of two tables or more (none at a deal of one),
//     with the values the board results give over the tables that block
//     holds. The other programs' deals hold no tables: a block that holds
//     one is one the program wrote into;
//   - no hand file of the folder may hold a NUL byte.
// A save during which a change cut or replaced the file is not checked (what
// that change took is met at the next save). When the round ends the other
// programs are stopped, and the saver makes one more save (which takes in
// the last change) and ends, and the files are checked once more. The hand
// files of a round whose checks find anything are kept, as each such check
// found them and as the round left them, in a folder named on stderr, with
// the list of the round's changes and saves. Counted over every round:
//   - crashes: a saver ended by a signal;
//   - files with NUL bytes: hand files of the folder holding a NUL byte;
//   - boards of this run missing: boards that a check did not find whole
//     after a save that did not fail; those not found after a save that
//     failed (and said so: a later save writes them) are counted apart,
//     with the saves that failed;
//   - other deals missing: deals of the other programs that a check did not
//     find whole;
//   - layout faults: deal blocks (of a file) that a check found laid out
//     otherwise than by the writer.
#include "Commands.h"
#include "Headless.h"

#include "deal/HandFile.h"
#include "deal/HandFileText.h"
#include "scoring/BoardResults.h"
#include "support/FailingFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tw::bench {

namespace {

namespace fs = std::filesystem;

std::int64_t NowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Another program's deal n as a tool other than Trickworth writes it.
std::string OtherDeal(int n) {
    return "DEAL: " + std::to_string(n) +
           "\r\nDEALER: N\r\nVULN: NONE\r\nCARDS: N: S:AKQJ H:AKQ D:AKQ C:AKQ\r\n"
           "       E: S:T98 H:JT9 D:JT9 C:JT98\r\n       S: S:765 H:8765 D:876 C:765\r\n"
           "       W: S:432 H:432 D:5432 C:432\r\n";
}

// A hand file of the other program's deals first..last.
std::string OtherFile(int first, int last) {
    std::string text = "Doctype: ZKF 1.1\r\nEvent: Another program\r\nScoring: IMP\r\n";
    for (int n = first; n <= last; ++n)
        text += OtherDeal(n);
    return text;
}

// What one of the other programs did: appended deal `Deal` ('a'; 'g' onto
// a line left cut), or cut or replaced the file (`Kind` 't' truncate, 'c'
// cp, 'e' an editor's save; for the last two, the content is kept in a file
// of the scratch folder named after `Seq`), from `Start` to `End`.
struct Event {
    char Kind = 0;
    int Deal = 0;
    int Seq = 0;
    std::int64_t Start = 0, End = 0;
};

bool CutsOrReplaces(const Event& e) {
    return e.Kind == 't' || e.Kind == 'c' || e.Kind == 'e';
}

volatile sig_atomic_t stopping = 0;
void OnTerm(int) {
    stopping = 1;
}

// Runs `body` in a child process of its own until it is told to stop.
template <typename Body> pid_t Spawn(Body body) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid > 0) return pid;
    ::signal(SIGTERM, OnTerm);
    int code = 0;
    try {
        body();
    } catch (...) {
        code = 3;
    }
    ::_exit(code);
}

void Send(int fd, const Event& e) {
    static_assert(sizeof(Event) < PIPE_BUF);
    (void)!::write(fd, &e, sizeof e);
}

// The gate the other programs make their changes under, shared among them
// (each with a descriptor of its own), and taken alone by the check, which
// so finds no change half made.
class Gate {
public:
    explicit Gate(const fs::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0) throw std::runtime_error("cannot open the gate");
    }
    ~Gate() { ::close(fd_); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    void Take(bool alone) const {
        while (::flock(fd_, alone ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
        }
    }
    void LetGo() const { ::flock(fd_, LOCK_UN); }

private:
    int fd_;
};

// The other programs, each in a loop until stopped: those that cut or
// replace the file, and those that add to it or touch it.
struct OtherPrograms {
    std::vector<pid_t> Cutting, Adding;
};
OtherPrograms StartOtherPrograms(const fs::path& file, const fs::path& scratch,
                                 const fs::path& gatePath, int events, unsigned seed) {
    OtherPrograms others;
    std::vector<pid_t>& pids = others.Cutting;
    // cat >> (one write at the end).
    others.Adding.push_back(Spawn([=] {
        const Gate gate(gatePath);
        std::mt19937 random(seed + 1);
        for (int n = 10000; !stopping && n < 99999; ++n) {
            gate.Take(false);
            Event e{'a', n, 0, NowNs(), 0};
            const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
            if (fd >= 0) {
                // A file that another of them left cut within a line (and
                // that this run has not yet written again) takes the deal
                // onto that line, where no reader finds it: theirs to lose.
                struct stat st {};
                char lastByte = '\n';
                if (::fstat(fd, &st) == 0 && st.st_size > 0)
                    (void)!::pread(fd, &lastByte, 1, st.st_size - 1);
                if (lastByte != '\n') e.Kind = 'g';
                WriteAll(fd, OtherDeal(n));
                ::close(fd);
                e.End = NowNs();
                Send(events, e);
            }
            gate.LetGo();
            SleepMs(10 + static_cast<int>(random() % 30));
        }
    }));
    // cp smaller.zkf / cp larger.zkf (the same file, cut and written again).
    // It and truncate take turns (a lock of their own): a truncate -s to a
    // size taken before a cp emptied the file would make it longer, the
    // rest NUL bytes, as no command run on a file within its size does.
    const fs::path turnsPath = scratch / "cuts";
    pids.push_back(Spawn([=] {
        const Gate gate(gatePath), turns(turnsPath);
        std::mt19937 random(seed + 2);
        const std::string smaller = OtherFile(901, 903), larger = OtherFile(901, 1400);
        for (int seq = 1; !stopping; ++seq) {
            SleepMs(200 + static_cast<int>(random() % 400));
            const std::string& bytes = seq % 2 ? smaller : larger;
            const fs::path kept = scratch / ("c" + std::to_string(seq));
            std::ofstream(kept, std::ios::binary) << bytes;
            gate.Take(false);
            turns.Take(true);
            Event e{'c', 0, seq, NowNs(), 0};
            const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd >= 0) {
                WriteAll(fd, bytes);
                ::close(fd);
                e.End = NowNs();
                Send(events, e);
            }
            turns.LetGo();
            gate.LetGo();
        }
    }));
    // truncate -s to a size within the file (past its header).
    pids.push_back(Spawn([=] {
        const Gate gate(gatePath), turns(turnsPath);
        std::mt19937 random(seed + 3);
        while (!stopping) {
            SleepMs(300 + static_cast<int>(random() % 500));
            gate.Take(false);
            turns.Take(true);
            std::error_code ec;
            const auto size = fs::file_size(file, ec);
            Event e{'t', 0, 0, NowNs(), 0};
            if (!ec && size >= 200 &&
                ::truncate(file.c_str(), static_cast<off_t>(100 + random() % (size - 100))) == 0) {
                e.End = NowNs();
                Send(events, e);
            }
            turns.LetGo();
            gate.LetGo();
        }
    }));
    // An editor's save of a copy read a moment before: a new file renamed
    // over the hand file. Its rename takes turns with cp and truncate too: a
    // truncate -s to a size taken before a smaller copy was renamed over the
    // file would make it longer, as before a cp.
    pids.push_back(Spawn([=] {
        const Gate gate(gatePath), turns(turnsPath);
        std::mt19937 random(seed + 4);
        for (int seq = 1; !stopping; ++seq) {
            SleepMs(200 + static_cast<int>(random() % 400));
            gate.Take(false);
            Event e{'e', 0, seq, NowNs(), 0};
            const std::string copy = ReadWhole(file);
            gate.LetGo();
            SleepMs(static_cast<int>(random() % 100));
            const fs::path kept = scratch / ("e" + std::to_string(seq));
            std::ofstream(kept, std::ios::binary) << copy;
            gate.Take(false);
            const fs::path temp = file.parent_path() / ".editor-save.tmp";
            std::ofstream(temp, std::ios::binary) << copy;
            std::error_code ec;
            turns.Take(true);
            fs::rename(temp, file, ec);
            if (!ec) {
                e.End = NowNs();
                Send(events, e);
            }
            turns.LetGo();
            gate.LetGo();
        }
    }));
    // touch (no change of what the file holds).
    others.Adding.push_back(Spawn([=] {
        while (!stopping) {
            SleepMs(50);
            ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0);
        }
    }));
    return others;
}

void Stop(std::vector<pid_t>& pids) {
    for (pid_t pid : pids)
        ::kill(pid, SIGTERM);
    for (pid_t pid : pids)
        ::waitpid(pid, nullptr, 0);
    pids.clear();
}

// A block's lines in a report: joined by a unit separator.
constexpr char LineSeparator = '\x1f';

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        (text += line) += LineSeparator;
    return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        std::string_view line = text.substr(0, end);
        if (separator == '\n' && line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The saver: boards through the table, each reported on `report` as
// "board N FILE BEGAN SAVED LINES" once finished and saved again (BEGAN:
// when that save began; SAVED: 1, or 0 when it failed; LINES: the board's
// block as saved), then waiting for the check's word on `control` ('g' go
// on, 'x' stop); at the end one more save, "file NAME ERRORS BEGAN SAVED",
// and the end, leaving the folder. With `noExchange` (the error it gives),
// the program folder's file system refuses from the first board on to
// exchange the names of two files (or to rename without replacing), and
// every whole-file save takes the plain rename (the file made at start-up,
// before the other programs begin, is made as ever).
[[noreturn]] void RunSaver(int control, int report, unsigned seed, int noExchange) {
    std::mt19937 random(seed);
    TableSettings settings;
    settings.Level = 1;
    TickingClock clock;
    test::FailingFiles files;
    auto table = std::make_unique<HeadlessTable>(settings, clock, files);
    deal::TZKF& file = *table->handFile;
    if (noExchange != 0) files.RefuseNameExchange(noExchange);
    auto line = [&](const std::string& text) { WriteAll(report, text + "\n"); };
    line("folder " + table->folder.Root().string());
    for (;;) {
        try {
            table->PlayNextBoard();
            const int n = file.DealNumber;
            const std::vector<std::string> block = file.DealBlock(n);
            const std::int64_t began = NowNs();
            const bool saved = file.Save();
            line("board\t" + std::to_string(n) + "\t" + file.FileName + "\t" +
                 std::to_string(began) + "\t" + (saved ? "1" : "0") + "\t" + Joined(block));
        } catch (const std::exception& e) {
            line(std::string("failed\t") + e.what());
        }
        char word = 0;
        if (::read(control, &word, 1) != 1 || word != 'g') break;
        SleepMs(20 + static_cast<int>(random() % 31));
    }
    const std::int64_t began = NowNs();
    const bool saved = file.Save();
    line("file\t" + file.FileName + "\t" + std::to_string(table->prompts.Errors) + "\t" +
         std::to_string(began) + "\t" + (saved ? "1" : "0"));
    ::_exit(0); // the folder stays for the checks
}

class QuietPrompts final : public Prompts {
public:
    void Message(const std::string&, MessageKind) override {}
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

// The deal blocks of a hand file's text, by their number: each from its
// DEAL line to the line that ends it as the file is read (the next DEAL
// line, or a line that a deal was written onto once it was cut short, such
// as "DEADEAL: 10151", which begins no block a reader finds).
std::multimap<int, std::vector<std::string>> BlocksOf(std::string_view text) {
    std::multimap<int, std::vector<std::string>> blocks;
    std::vector<std::string>* block = nullptr;
    for (auto& line : Split(text, '\n')) {
        if (deal::TZKF::EndsDealBlock(line))
            block = line.rfind("DEAL: ", 0) == 0
                        ? &blocks.emplace(std::atoi(line.c_str() + 6), std::vector<std::string>())
                               ->second
                        : nullptr;
        if (block) block->push_back(std::move(line));
    }
    return blocks;
}

bool Holds(const std::multimap<int, std::vector<std::string>>& blocks, int n,
           const std::vector<std::string>& lines) {
    const auto [first, last] = blocks.equal_range(n);
    return std::any_of(first, last, [&](const auto& block) { return block.second == lines; });
}

// The other program's deals (900 and above) that read whole in a hand
// file's text, with their lines there.
std::map<int, std::vector<std::string>> OtherDealsIn(const std::string& text) {
    QuietPrompts quiet;
    const deal::ProgramFolder nowhere("");
    deal::TZKF file(nowhere, quiet);
    std::map<int, std::vector<std::string>> deals;
    if (!file.OpenText("", text)) return deals;
    const auto blocks = BlocksOf(text);
    for (const auto& [n, lines] : blocks)
        if (n >= 900 && blocks.count(n) == 1 && file.ReadDeal(n)) deals[n] = lines;
    return deals;
}

// The records of a table in the order the writer writes them (a remark
// line begins "Rem:" or "("); a line of no key continues the players, the
// calls or the cards played.
enum Record {
    TableRecord,
    PlayersRecord,
    BidsysRecord,
    BidsRecord,
    RemarkRecord,
    ContractRecord,
    TricksRecord,
    ScoreRecord,
    MatchPointsRecord,
    ImpsRecord,
    PlayRecord,
    NoRecord
};
constexpr std::array<std::string_view, NoRecord> RecordKeys{
    "TABLE:",  "PLAYERS:", "BIDSYS:", "BIDS:", "REM:", "CONTRACT:",
    "TRICKS:", "SCORE:",   "MP:",     "IMPS:", "PLAY:"};
constexpr std::array<std::string_view, NoRecord> RecordNames{
    "Table record", "Players record",  "Bidsys record", "Bids record",
    "remark",       "Contract record", "Tricks record", "Score record",
    "MP record",    "IMPS record",     "Play grid"};

Record RecordOf(std::string_view line) {
    const std::string_view cur = deal::handfile::SkipBlanks(line);
    if (cur.starts_with('(')) return RemarkRecord;
    for (std::size_t r = 0; r < RecordKeys.size(); ++r)
        if (cur.size() >= RecordKeys[r].size() &&
            deal::handfile::SameText(cur.substr(0, RecordKeys[r].size()), RecordKeys[r]))
            return static_cast<Record>(r);
    return NoRecord;
}

// What stands out of the writer's order in a table's lines (from its Table
// line on): a record after one the writer writes later, a record written
// once (Bidsys: twice) met again, a line of no record, or no Score record.
// Empty when they stand in order.
std::string OrderFault(const std::vector<std::string>& table) {
    std::array<int, NoRecord> seen{};
    Record last = TableRecord;
    for (const auto& line : table) {
        const Record record = RecordOf(line);
        if (record == NoRecord) {
            if (!line.empty() &&
                (last == PlayersRecord || last == BidsRecord || last == PlayRecord))
                continue;
            return "a line of no record after its " + std::string(RecordNames[last]) + ": \"" +
                   deal::QuotedLine(line) + "\"";
        }
        if (record < last)
            return "its " + std::string(RecordNames[record]) + " stands after its " +
                   std::string(RecordNames[last]);
        if (record != RemarkRecord && ++seen[record] > (record == BidsysRecord ? 2 : 1))
            return "a second " + std::string(RecordNames[record]);
        last = record;
    }
    return seen[ScoreRecord] ? "" : "no Score record";
}

// A result record's value as written: the text after its last colon.
std::string ResultValue(std::string_view line) {
    return std::string(deal::handfile::SkipBlanks(line.substr(line.rfind(':') + 1)));
}

// What is wrong in the layout of deal n's block (its lines, as BlocksOf
// gives them) when it holds a table: each table's records in the writer's
// order; MP and IMPS records at every table that has a Score record when
// the block holds two tables or more, none when it holds one; and their
// values those the board results give over the tables the block holds
// (worked out on a copy of the block). Empty when it is laid out as the
// writer lays it out.
std::vector<std::string> LayoutFaultsOf(int n, const std::vector<std::string>& block) {
    std::vector<std::string> faults;
    std::vector<std::vector<std::string>> tables;
    for (const auto& line : block) {
        if (RecordOf(line) == TableRecord) tables.emplace_back();
        if (!tables.empty()) tables.back().push_back(line);
    }
    for (std::size_t k = 0; k < tables.size(); ++k)
        if (const std::string fault = OrderFault(tables[k]); !fault.empty())
            faults.push_back("table " + std::to_string(k + 1) + ": " + fault);
    if (tables.empty()) return faults;

    QuietPrompts quiet;
    const deal::ProgramFolder nowhere("");
    deal::TZKF copy(nowhere, quiet);
    const std::string text = deal::handfile::JoinedLines(
        block.size(), [&](std::size_t i) -> const std::string& { return block[i]; },
        "Doctype: ZKF " + std::string(deal::HandFileVersion) + "\r\n");
    if (!copy.OpenText("", text) || !copy.ReadDeal(n)) {
        faults.push_back("the deal does not read");
        return faults;
    }
    const int count = copy.TableCount();
    constexpr std::array<std::string_view, 2> keys{"MP:", "IMPS:"};
    std::vector<std::int32_t> scores;
    std::vector<std::array<std::string, 2>> held(static_cast<std::size_t>(count) + 1);
    for (int q = 1; q <= count; ++q) {
        copy.ReadTable(q);
        scores.push_back(copy.ScoreNS);
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (const int at = copy.FindRecord(q, keys[k]); at >= 0)
                held[q][k] = std::string(copy.Line(at));
    }
    std::string scoreList;
    for (const std::int32_t score : scores)
        scoreList += (scoreList.empty() ? "" : ", ") + std::to_string(score);
    const std::string tableCount = std::to_string(count) + " table(s)";
    scoring::ComputeBoardResults(copy);
    for (int q = 1; q <= count; ++q)
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string name(keys[k].substr(0, keys[k].size() - 1));
            const std::string table = "table " + std::to_string(q) + ": ";
            const int at = copy.FindRecord(q, keys[k]);
            const std::string expected = at >= 0 ? std::string(copy.Line(at)) : "";
            const std::string& has = held[q][k];
            if (count <= 1 && !has.empty())
                faults.push_back(table + name + " record where none is written (" + tableCount +
                                 ", score " + scoreList + ")");
            else if (has.empty() && !expected.empty())
                faults.push_back(table + "no " + name + " record (" + tableCount + ", expected " +
                                 ResultValue(expected) + ")");
            else if (has != expected)
                faults.push_back(table + name + " " + ResultValue(has) + ", expected " +
                                 ResultValue(expected) + " (scores [" + scoreList + "])");
        }
    return faults;
}

struct Counts {
    int Rounds = 0, Boards = 0, OtherDeals = 0, Changes = 0, Checked = 0, NotChecked = 0;
    int Crashes = 0, NulFiles = 0, OursMissing = 0, TheirsMissing = 0, Failures = 0;
    int Errors = 0, SetAside = 0, LayoutFaults = 0;
    // Saves that failed, as their message said, and the boards of this run
    // a check found missing after such a save: the message told them, and
    // a later save writes them (a board still missing after a save that
    // did not fail counts as missing).
    int FailedSaves = 0, OursUnsaved = 0;
    // What the checks found, over every round.
    int Found() const { return NulFiles + OursMissing + TheirsMissing + LayoutFaults; }
    // Where the files of the rounds that found anything are kept (made
    // when first needed).
    fs::path KeptIn;
};

// Reads whatever has come on a descriptor into `into`.
void Drain(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        into.append(buffer, static_cast<std::size_t>(n));
    }
}

// One round's folders, the other programs' changes so far, this run's
// boards with their lines and when each one's save began (board 0: the
// last save), and what its checks found: boards and deals missing, files
// with a NUL byte, and deal blocks laid out otherwise than by the writer
// (by file and deal), with the blocks found laid out as it lays them out
// (by file and lines), which are not judged again.
struct Round {
    int Number = 0;
    std::int64_t Start = 0;
    fs::path Folder, Scratch;
    std::string EventBytes;
    std::map<int, std::vector<std::string>> Ours;
    std::vector<std::pair<int, std::int64_t>> Saves;
    std::set<int> OursMissing, OursUnsaved, TheirsMissing, TheirsKept;
    std::set<std::string> NulFiles, Misplaced, LaidOut;
    int Kept = 0;
    bool Found() const {
        return !OursMissing.empty() || !TheirsMissing.empty() || !NulFiles.empty() ||
               !Misplaced.empty();
    }
};

std::vector<Event> EventsOf(const Round& round) {
    std::vector<Event> all(round.EventBytes.size() / sizeof(Event));
    std::memcpy(all.data(), round.EventBytes.data(), all.size() * sizeof(Event));
    return all;
}

// The files the program writes in: the one its boards are saved in, and
// any "New Hands N.zkf" they were set aside in.
std::vector<fs::path> FilesWrittenIn(const Round& round, const std::string& savedIn) {
    std::vector<fs::path> files{round.Folder / savedIn};
    const std::string_view prefix = "New Hands ", suffix = ".zkf";
    for (const auto& entry : fs::directory_iterator(round.Folder)) {
        const std::string name = entry.path().filename().string();
        if (name == savedIn || !name.starts_with(prefix) || !name.ends_with(suffix)) continue;
        const std::string_view number = std::string_view(name).substr(
            prefix.size(), name.size() - prefix.size() - suffix.size());
        if (!number.empty() &&
            std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            files.push_back(entry.path());
    }
    return files;
}

// Every deal block of the files the program writes in that is laid out
// otherwise than by the writer, each counted once a round, the first few
// of the run described.
void CheckLayout(Round& round, const std::string& savedIn, Counts& counts) {
    constexpr int Described = 10;
    for (const auto& path : FilesWrittenIn(round, savedIn)) {
        const std::string name = path.filename().string();
        for (const auto& [n, lines] : BlocksOf(ReadWhole(path))) {
            const std::string ofFile = name + LineSeparator + std::to_string(n);
            std::string block = name + LineSeparator + Joined(lines);
            if (round.Misplaced.count(ofFile) || round.LaidOut.count(block)) continue;
            const std::vector<std::string> faults = LayoutFaultsOf(n, lines);
            if (faults.empty()) {
                round.LaidOut.insert(std::move(block));
                continue;
            }
            round.Misplaced.insert(ofFile);
            if (++counts.LayoutFaults > Described) continue;
            std::string text;
            for (const auto& fault : faults)
                text += (text.empty() ? "" : "; ") + fault;
            std::fprintf(stderr, "round %d: layout fault in %s, deal %d: %s\n", round.Number,
                         name.c_str(), n, text.c_str());
        }
    }
}

// Hand files of the folder holding a NUL byte, each counted once a round.
void CheckNulBytes(Round& round, Counts& counts) {
    for (const auto& entry : fs::directory_iterator(round.Folder))
        if (entry.path().extension() == ".zkf" &&
            ReadWhole(entry.path()).find('\0') != std::string::npos &&
            round.NulFiles.insert(entry.path().filename().string()).second) {
            ++counts.NulFiles;
            std::fprintf(stderr, "round %d: %s holds a NUL byte\n", round.Number,
                         entry.path().filename().c_str());
        }
}

// Copies the round's hand files as they are now into a folder of their own
// among the kept files, with a list of the round's changes and saves so
// far (in milliseconds from the round's start), so that what a check found
// can be traced.
void KeepFiles(Round& round, const std::string& when, Counts& counts) {
    if (counts.KeptIn.empty()) {
        std::string pattern =
            (fs::temp_directory_path() / "trickworth-stress-kept-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        counts.KeptIn = pattern;
    }
    const fs::path into = counts.KeptIn / ("round-" + std::to_string(round.Number) + "-" + when);
    std::error_code ec;
    fs::create_directories(into, ec);
    for (const auto& entry : fs::directory_iterator(round.Folder))
        if (entry.path().extension() == ".zkf")
            fs::copy_file(entry.path(), into / entry.path().filename(),
                          fs::copy_options::overwrite_existing, ec);
    std::vector<std::pair<std::int64_t, std::string>> list;
    auto ms = [&](std::int64_t t) { return std::to_string((t - round.Start) / 1000000); };
    for (const auto& e : EventsOf(round)) {
        const std::string what =
            e.Kind == 'a'   ? "cat >> of deal " + std::to_string(e.Deal)
            : e.Kind == 'g' ? "cat >> of deal " + std::to_string(e.Deal) + " onto a line left cut"
            : e.Kind == 'c'
                ? std::string(e.Seq % 2 ? "cp of the smaller file" : "cp of the larger file")
            : e.Kind == 'e' ? "editor's save of a copy"
                            : "truncate -s";
        list.emplace_back(e.Start, ms(e.Start) + " to " + ms(e.End) + ": " + what);
    }
    for (const auto& [n, began] : round.Saves)
        list.emplace_back(began, ms(began) + ": save" +
                                     (n > 0 ? " of board " + std::to_string(n) : " at the end"));
    std::sort(list.begin(), list.end());
    std::ofstream out(into / "changes.txt", std::ios::binary);
    for (const auto& item : list)
        out << item.second << '\n';
    std::fprintf(stderr, "round %d: the files kept in %s\n", round.Number, into.c_str());
}

// The files as they are after a save that began at `began`, this run's
// boards in `savedIn`: every board of this run, and every deal of the
// other programs that the hand file must hold, line for line; the layout
// of every deal block the program wrote into; no NUL byte. What the first
// few checks of a round to find anything found is kept (`when`: which
// check it was). After a save that failed (`failed`), as its message
// said, a board of this run not in the file is counted apart, and the
// layout is not judged.
void CheckSave(Round& round, std::int64_t began, const std::string& savedIn, bool failed,
               Counts& counts, const std::string& when) {
    const std::vector<Event> all = EventsOf(round);
    const Event* last = nullptr;
    for (const auto& e : all) {
        if (!CutsOrReplaces(e)) continue;
        // Cut or replaced while the save went on: met at the next save.
        if (e.End > began) {
            ++counts.NotChecked;
            return;
        }
        if (!last || e.End > last->End) last = &e;
    }
    ++counts.Checked;
    const int found = counts.Found();
    std::map<int, std::vector<std::string>> theirs;
    bool overlapped = false;
    for (const auto& e : all)
        if (last && CutsOrReplaces(e) && &e != last && e.End > last->Start) overlapped = true;
    if (last && !overlapped && last->Kind != 't')
        theirs = OtherDealsIn(
            ReadWhole(round.Scratch / (std::string(1, last->Kind) + std::to_string(last->Seq))));
    for (const auto& e : all)
        if (e.Kind == 'a' && (!last || e.Start > last->End) && e.End < began)
            theirs[e.Deal] = Split(OtherDeal(e.Deal), '\n');
    for (const auto& [n, lines] : theirs)
        round.TheirsKept.insert(n);

    const auto ours = BlocksOf(ReadWhole(round.Folder / savedIn));
    for (const auto& [n, lines] : round.Ours) {
        if (Holds(ours, n, lines)) continue;
        if (failed) {
            if (round.OursUnsaved.insert(n).second) ++counts.OursUnsaved;
        } else if (round.OursMissing.insert(n).second) {
            ++counts.OursMissing;
            std::fprintf(stderr, "round %d: board %d missing from %s\n", round.Number, n,
                         savedIn.c_str());
        }
    }
    const auto held = BlocksOf(ReadWhole(round.Folder / deal::NewHandsFileName));
    for (const auto& [n, lines] : theirs)
        if (!Holds(held, n, lines) && round.TheirsMissing.insert(n).second) {
            ++counts.TheirsMissing;
            std::fprintf(stderr, "round %d: the other programs' deal %d missing\n", round.Number,
                         n);
        }
    // After a save that failed the file is as the other programs left it:
    // a layout the program wrote stands at the next save's check too.
    if (!failed) CheckLayout(round, savedIn, counts);
    CheckNulBytes(round, counts);
    // The files as the first few checks that find anything found them.
    if (counts.Found() > found && ++round.Kept <= 3) KeepFiles(round, when, counts);
}

void RunRound(int seconds, unsigned seed, int noExchange, Counts& counts) {
    int control[2], report[2], events[2];
    if (::pipe(control) != 0 || ::pipe(report) != 0 || ::pipe(events) != 0)
        throw std::runtime_error("cannot make pipes");
    const pid_t saver = ::fork();
    if (saver < 0) throw std::runtime_error("cannot fork");
    if (saver == 0) {
        ::close(control[1]);
        ::close(report[0]);
        try {
            RunSaver(control[0], report[1], seed, noExchange);
        } catch (const std::exception& e) {
            WriteAll(report[1], std::string("failed ") + e.what() + "\n");
            ::_exit(4);
        }
    }
    ::close(control[0]);
    ::close(report[1]);
    // The saver's folder, from its first line.
    std::string reported;
    const auto deadline = NowNs() + std::int64_t{30} * 1000000000;
    while (reported.find('\n') == std::string::npos && NowNs() < deadline) {
        Drain(report[0], reported);
        SleepMs(5);
    }
    if (reported.rfind("folder ", 0) != 0) throw std::runtime_error("the saver did not start");
    Round round;
    round.Number = counts.Rounds + 1;
    round.Start = NowNs();
    round.Folder = reported.substr(7, reported.find('\n') - 7);
    reported.erase(0, reported.find('\n') + 1);
    const fs::path file = round.Folder / deal::NewHandsFileName;
    TemporaryFolder scratch;
    round.Scratch = scratch.path;
    const fs::path gatePath = scratch.path / "gate";
    const Gate gate(gatePath);

    OtherPrograms others = StartOtherPrograms(file, scratch.path, gatePath, events[1], seed);
    // Until the time is up, or until the saver's boards go to a new file
    // beside the hand file (as they must when the other programs leave in
    // it another deal of the number of one of this run's): then nothing the
    // other programs do reaches them, and the next round begins.
    // The programs that cut or replace the file stop two seconds before
    // the end, so that the deals appended after their last change are kept
    // as well as that change's own.
    const auto end = NowNs() + std::int64_t{seconds} * 1000000000;
    const auto calm = end - std::int64_t{std::min(2, seconds / 2)} * 1000000000;
    std::string savedIn = deal::NewHandsFileName;
    for (bool going = true; going;) {
        if (!others.Cutting.empty() && NowNs() >= calm) Stop(others.Cutting);
        pollfd p{report[0], POLLIN, 0};
        if (::poll(&p, 1, 20) < 0 && errno != EINTR) break;
        std::string bytes;
        Drain(report[0], bytes);
        if (bytes.empty() && (p.revents & (POLLHUP | POLLERR))) break;
        reported += bytes;
        for (std::size_t at; going && (at = reported.find('\n')) != std::string::npos;) {
            const std::string text = reported.substr(0, at);
            reported.erase(0, at + 1);
            const std::vector<std::string> fields = Split(text, '\t');
            if (fields.size() == 6 && fields[0] == "board") {
                const int n = std::stoi(fields[1]);
                savedIn = fields[2];
                const bool failed = fields[4] != "1";
                counts.FailedSaves += failed;
                if (!round.Ours.count(n)) round.Ours[n] = Split(fields[5], LineSeparator);
                round.Saves.emplace_back(n, std::stoll(fields[3]));
                // The check, with every change made before it in.
                gate.Take(true);
                Drain(events[0], round.EventBytes);
                CheckSave(round, round.Saves.back().second, savedIn, failed, counts,
                          "board-" + std::to_string(n));
                gate.LetGo();
                if (savedIn != deal::NewHandsFileName) ++counts.SetAside;
            } else {
                ++counts.Failures;
                std::fprintf(stderr, "round %d: %s\n", round.Number, text.c_str());
            }
            going = NowNs() < end && savedIn == deal::NewHandsFileName;
            if (going) {
                (void)!::write(control[1], "g", 1);
            } else {
                Stop(others.Cutting);
                Stop(others.Adding);
                (void)!::write(control[1], "x", 1);
            }
        }
    }
    Stop(others.Cutting);
    Stop(others.Adding);
    Drain(events[0], round.EventBytes);
    for (;;) {
        char buffer[4096];
        const ssize_t n = ::read(report[0], buffer, sizeof buffer);
        if (n <= 0) break;
        reported.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    ::waitpid(saver, &status, 0);
    if (WIFSIGNALED(status)) {
        ++counts.Crashes;
        std::fprintf(stderr, "round %d: the saver was stopped by signal %d\n", round.Number,
                     WTERMSIG(status));
    }
    for (int fd : {control[1], report[0], events[0], events[1]})
        ::close(fd);

    // The saver's last save, and the files as it left them.
    for (const auto& text : Split(reported, '\n')) {
        const std::vector<std::string> fields = Split(text, '\t');
        if (fields.size() == 5 && fields[0] == "file") {
            savedIn = fields[1];
            counts.Errors += std::stoi(fields[2]);
            const bool failed = fields[4] != "1";
            counts.FailedSaves += failed;
            round.Saves.emplace_back(0, std::stoll(fields[3]));
            CheckSave(round, round.Saves.back().second, savedIn, failed, counts, "last-save");
        } else if (!text.empty()) {
            ++counts.Failures;
            std::fprintf(stderr, "round %d: %s\n", round.Number, text.c_str());
        }
    }
    counts.Boards += static_cast<int>(round.Ours.size());
    counts.OtherDeals += static_cast<int>(round.TheirsKept.size());
    counts.Changes += static_cast<int>(round.EventBytes.size() / sizeof(Event));

    CheckNulBytes(round, counts);
    if (round.Found()) KeepFiles(round, "end", counts);
    std::error_code ec;
    fs::remove_all(round.Folder, ec);
    ++counts.Rounds;
}

constexpr const char* StressUsage =
    "handfile-stress SECONDS [--round S] [--no-exchange[=EINVAL|=ENOSYS]]";

int RunHandFileStress(const std::vector<std::string>& args) {
    if (args.empty()) throw std::invalid_argument(StressUsage);
    const int seconds = std::max(1, std::stoi(args[0]));
    int round = 10;
    int noExchange = 0; // the error the exchange is refused with; 0: not refused
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--round" && i + 1 < args.size())
            round = std::max(1, std::stoi(args[++i]));
        else if (args[i] == "--no-exchange" || args[i] == "--no-exchange=EINVAL")
            noExchange = EINVAL;
        else if (args[i] == "--no-exchange=ENOSYS")
            noExchange = ENOSYS;
        else
            throw std::invalid_argument("unknown option " + args[i]);
    }
    Counts counts;
    const std::int64_t start = NowNs();
    for (std::int64_t left = std::int64_t{seconds} * 1000; left > 500;
         left = std::int64_t{seconds} * 1000 - (NowNs() - start) / 1000000)
        RunRound(static_cast<int>(std::min<std::int64_t>(round, (left + 999) / 1000)),
                 7919u * static_cast<unsigned>(counts.Rounds + 1), noExchange, counts);
    std::printf("%d s in %d rounds (%d ended early, the boards set aside in a new file): %d "
                "boards of this run saved, %d changes by other programs, %d of their deals to "
                "keep%s\n",
                seconds, counts.Rounds, counts.SetAside, counts.Boards, counts.Changes,
                counts.OtherDeals,
                noExchange == 0        ? ""
                : noExchange == EINVAL ? "; whole-file saves by plain rename (the exchange "
                                         "refused with EINVAL)"
                                       : "; whole-file saves by plain rename (the exchange "
                                         "refused with ENOSYS)");
    std::printf("saves checked %d (and %d not: the file cut or replaced during the save)\n",
                counts.Checked, counts.NotChecked);
    std::printf("crashes %d\nfiles with NUL bytes %d\nboards of this run missing %d\nother deals "
                "missing %d\nlayout faults %d\n",
                counts.Crashes, counts.NulFiles, counts.OursMissing, counts.TheirsMissing,
                counts.LayoutFaults);
    if (counts.Failures > 0 || counts.Errors > 0)
        std::printf("(boards that failed %d, error messages %d)\n", counts.Failures, counts.Errors);
    if (counts.FailedSaves > 0)
        std::printf("(saves that failed, as their message said, %d; boards of this run not in the "
                    "file after one %d)\n",
                    counts.FailedSaves, counts.OursUnsaved);
    if (!counts.KeptIn.empty())
        std::fprintf(stderr, "the files of the rounds that found anything are kept in %s\n",
                     counts.KeptIn.c_str());
    return counts.Crashes + counts.Found() > 0 ? 1 : 0;
}

RegisterCommand handfileStress("handfile-stress",
                               std::string(StressUsage) +
                                   "   the hand file saved while other programs change it "
                                   "(--no-exchange: as where renameat2's exchange is refused, "
                                   "with EINVAL or ENOSYS)",
                               RunHandFileStress);

} // namespace

} // namespace tw::bench
