// trickworth-bench handfile-stress SECONDS [--round S]: the hand file saved
// while other programs change it. In rounds of S seconds (default 10), each
// in a fresh program folder:
//   - the saver, a child process: the table without a window plays boards
//     through its deal cycle (the computer at every seat, level 1, the
//     second room), one every 20-50 ms, each saved as the table saves it;
//     it reports every board it finished (its number and cards);
//   - the other programs, one child process each, on "New Hands.zkf" in
//     loops with their own descriptors: `cat >>` of a deal of their own
//     (one write at the end), `cp` of a smaller and of a larger hand file
//     (opened for writing, cut to nothing and written again), `truncate -s`
//     to a size within the file, an editor's save of a copy read a moment
//     before (written to a new file renamed over it), and `touch`.
// When the round ends the other programs are stopped, and the saver makes
// one more save (which takes in the last change) and ends. Counted over
// every round:
//   - crashes: a saver ended by a signal;
//   - files with NUL bytes: hand files of the folder holding a NUL byte;
//   - boards of this run missing: a board the saver finished that the file
//     it ended with does not hold whole, with its cards and both tables;
//   - other deals missing: a deal the other programs left in the file that
//     it does not hold: every deal appended after the last change that cut
//     or replaced the file, and the deals of that change's file when it was
//     a cp or an editor's save.
#include "Commands.h"
#include "Headless.h"

#include "deal/HandFile.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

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

// The other programs, each in a loop until stopped: those that cut or
// replace the file, and those that add to it or touch it.
struct OtherPrograms {
    std::vector<pid_t> Cutting, Adding;
};
OtherPrograms StartOtherPrograms(const fs::path& file, const fs::path& scratch, int events,
                                 unsigned seed) {
    OtherPrograms others;
    std::vector<pid_t>& pids = others.Cutting;
    // cat >> (one write at the end).
    others.Adding.push_back(Spawn([=] {
        std::mt19937 random(seed + 1);
        for (int n = 10000; !stopping && n < 99999; ++n) {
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
            SleepMs(10 + static_cast<int>(random() % 30));
        }
    }));
    // cp smaller.zkf / cp larger.zkf (the same file, cut and written again).
    pids.push_back(Spawn([=] {
        std::mt19937 random(seed + 2);
        const std::string smaller = OtherFile(901, 903), larger = OtherFile(901, 1400);
        for (int seq = 1; !stopping; ++seq) {
            SleepMs(200 + static_cast<int>(random() % 400));
            const std::string& bytes = seq % 2 ? smaller : larger;
            const fs::path kept = scratch / ("c" + std::to_string(seq));
            std::ofstream(kept, std::ios::binary) << bytes;
            Event e{'c', 0, seq, NowNs(), 0};
            const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd < 0) continue;
            WriteAll(fd, bytes);
            ::close(fd);
            e.End = NowNs();
            Send(events, e);
        }
    }));
    // truncate -s to a size within the file (past its header).
    pids.push_back(Spawn([=] {
        std::mt19937 random(seed + 3);
        while (!stopping) {
            SleepMs(300 + static_cast<int>(random() % 500));
            std::error_code ec;
            const auto size = fs::file_size(file, ec);
            if (ec || size < 200) continue;
            Event e{'t', 0, 0, NowNs(), 0};
            if (::truncate(file.c_str(), static_cast<off_t>(100 + random() % (size - 100))) != 0)
                continue;
            e.End = NowNs();
            Send(events, e);
        }
    }));
    // An editor's save of a copy read a moment before: a new file renamed
    // over the hand file.
    pids.push_back(Spawn([=] {
        std::mt19937 random(seed + 4);
        for (int seq = 1; !stopping; ++seq) {
            SleepMs(200 + static_cast<int>(random() % 400));
            Event e{'e', 0, seq, NowNs(), 0};
            const std::string copy = ReadWhole(file);
            SleepMs(static_cast<int>(random() % 100));
            const fs::path kept = scratch / ("e" + std::to_string(seq));
            std::ofstream(kept, std::ios::binary) << copy;
            const fs::path temp = file.parent_path() / ".editor-save.tmp";
            std::ofstream(temp, std::ios::binary) << copy;
            std::error_code ec;
            fs::rename(temp, file, ec);
            if (ec) continue;
            e.End = NowNs();
            Send(events, e);
        }
    }));
    // touch.
    others.Adding.push_back(Spawn([=] {
        while (!stopping) {
            SleepMs(50);
            ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0);
        }
    }));
    return others;
}

void Stop(const std::vector<pid_t>& pids) {
    for (pid_t pid : pids)
        ::kill(pid, SIGTERM);
    for (pid_t pid : pids)
        ::waitpid(pid, nullptr, 0);
}

// The saver: boards through the table until told to stop (a byte on
// `control`), each reported on `report` as "board N CARDS" once finished;
// then one more save, "file NAME", and the end, leaving the folder.
[[noreturn]] void RunSaver(int control, int report, unsigned seed) {
    std::mt19937 random(seed);
    TableSettings settings;
    settings.Level = 1;
    TickingClock clock;
    auto table = std::make_unique<HeadlessTable>(settings, clock);
    auto line = [&](const std::string& text) { WriteAll(report, text + "\n"); };
    line("folder " + table->folder.Root().string());
    for (;;) {
        pollfd p{control, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) break;
        try {
            table->PlayNextBoard();
        } catch (const std::exception& e) {
            line(std::string("failed ") + e.what());
            continue;
        }
        std::string cards;
        for (int seat = 0; seat < 4; ++seat)
            cards += table->handFile->CardString(seat) + "|";
        line("board\t" + std::to_string(table->handFile->DealNumber) + "\t" +
             table->handFile->FileName + "\t" + cards);
        SleepMs(20 + static_cast<int>(random() % 31));
    }
    table->handFile->Save();
    line("file\t" + table->handFile->FileName + "\t" + std::to_string(table->prompts.Errors));
    ::_exit(0); // the folder stays for the checks
}

class QuietPrompts final : public Prompts {
public:
    void Message(const std::string&, MessageKind) override {}
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

// The other program's deals (900 and above) that read whole in a hand
// file's text.
std::vector<int> OtherDealsIn(const std::string& text) {
    QuietPrompts quiet;
    const deal::ProgramFolder nowhere("");
    deal::TZKF file(nowhere, quiet);
    std::vector<int> deals;
    if (!file.OpenText("", text)) return deals;
    for (std::size_t at = text.find("DEAL: "); at != std::string::npos;
         at = text.find("DEAL: ", at + 1)) {
        const int n = std::atoi(text.c_str() + at + 6);
        if (n >= 900 && file.ReadDeal(n)) deals.push_back(n);
    }
    return deals;
}

struct Counts {
    int Rounds = 0, Boards = 0, OtherDeals = 0, Changes = 0;
    int Crashes = 0, NulFiles = 0, OursMissing = 0, TheirsMissing = 0, Failures = 0;
    int Errors = 0, SetAside = 0;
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

void RunRound(int seconds, unsigned seed, Counts& counts) {
    int control[2], report[2], events[2];
    if (::pipe(control) != 0 || ::pipe(report) != 0 || ::pipe(events) != 0)
        throw std::runtime_error("cannot make pipes");
    const pid_t saver = ::fork();
    if (saver < 0) throw std::runtime_error("cannot fork");
    if (saver == 0) {
        ::close(control[1]);
        ::close(report[0]);
        try {
            RunSaver(control[0], report[1], seed);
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
    const fs::path folder = reported.substr(7, reported.find('\n') - 7);
    const fs::path file = folder / deal::NewHandsFileName;
    TemporaryFolder scratch;

    OtherPrograms others = StartOtherPrograms(file, scratch.path, events[1], seed);
    std::string eventBytes;
    // Until the time is up, or until the saver's boards go to a new file
    // beside the hand file (as they must when the other programs leave in
    // it another deal of the number of one of this run's): then nothing the
    // other programs do reaches them, and the next round begins.
    // The programs that cut or replace the file stop two seconds before
    // the end, so that the deals appended after their last change are kept
    // as well as that change's own.
    const auto end = NowNs() + std::int64_t{seconds} * 1000000000;
    const auto calm = end - std::int64_t{std::min(2, seconds / 2)} * 1000000000;
    while (NowNs() < end) {
        if (!others.Cutting.empty() && NowNs() >= calm) {
            Stop(others.Cutting);
            others.Cutting.clear();
        }
        SleepMs(20);
        Drain(report[0], reported);
        Drain(events[0], eventBytes);
        const std::size_t lastBoard = reported.rfind("board\t");
        if (lastBoard != std::string::npos &&
            reported.find(std::string("\t") + deal::NewHandsFileName + "\t", lastBoard) ==
                std::string::npos &&
            reported.find('\n', lastBoard) != std::string::npos) {
            ++counts.SetAside;
            break;
        }
    }
    Stop(others.Cutting);
    Stop(others.Adding);
    Drain(events[0], eventBytes);
    (void)!::write(control[1], "x", 1);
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
        std::fprintf(stderr, "round %d: the saver was stopped by signal %d\n", counts.Rounds + 1,
                     WTERMSIG(status));
    }
    for (int fd : {control[1], report[0], events[0], events[1]})
        ::close(fd);

    // The saver's boards and the file it ended with.
    std::map<int, std::string> boards;
    std::string savedIn = deal::NewHandsFileName;
    std::istringstream lines(reported);
    for (std::string text; std::getline(lines, text);) {
        std::vector<std::string> fields;
        std::istringstream split(text);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (fields.size() == 4 && fields[0] == "board") {
            boards[std::stoi(fields[1])] = fields[3];
        } else if (fields.size() == 3 && fields[0] == "file") {
            savedIn = fields[1];
            counts.Errors += std::stoi(fields[2]);
        } else if (text.rfind("failed ", 0) == 0) {
            ++counts.Failures;
            std::fprintf(stderr, "round %d: %s\n", counts.Rounds + 1, text.c_str());
        }
    }
    counts.Boards += static_cast<int>(boards.size());

    // Hand files with a NUL byte.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".zkf" &&
            ReadWhole(entry.path()).find('\0') != std::string::npos) {
            ++counts.NulFiles;
            std::fprintf(stderr, "round %d: %s holds a NUL byte\n", counts.Rounds + 1,
                         entry.path().filename().c_str());
        }

    deal::ProgramFolder programFolder(folder);
    QuietPrompts quiet;
    deal::TZKF ours(programFolder, quiet);
    if (ours.OpenZKF(savedIn))
        for (const auto& [n, cards] : boards) {
            std::string held;
            if (ours.ReadDeal(n))
                for (int seat = 0; seat < 4; ++seat)
                    held += ours.CardString(seat) + "|";
            if (held != cards || ours.TableCount() < 2) {
                ++counts.OursMissing;
                std::fprintf(stderr, "round %d: board %d missing from %s\n", counts.Rounds + 1, n,
                             savedIn.c_str());
            }
        }
    else
        counts.OursMissing += static_cast<int>(boards.size());

    // The other programs' deals that must be in the file: those appended
    // after the last change that cut or replaced it, and that change's own.
    std::vector<Event> all(eventBytes.size() / sizeof(Event));
    std::memcpy(all.data(), eventBytes.data(), all.size() * sizeof(Event));
    counts.Changes += static_cast<int>(all.size());
    const Event* last = nullptr;
    for (const auto& e : all)
        if (e.Kind != 'a' && e.Kind != 'g' && (!last || e.End > last->End)) last = &e;
    std::set<int> theirs;
    bool overlapped = false;
    for (const auto& e : all)
        if (last && e.Kind != 'a' && e.Kind != 'g' && &e != last && e.End > last->Start)
            overlapped = true;
    if (last && !overlapped && last->Kind != 't')
        for (int n : OtherDealsIn(ReadWhole(
                 scratch.path / (std::string(1, last->Kind) + std::to_string(last->Seq)))))
            theirs.insert(n);
    for (const auto& e : all)
        if (e.Kind == 'a' && (!last || e.Start > last->End)) theirs.insert(e.Deal);
    counts.OtherDeals += static_cast<int>(theirs.size());
    deal::TZKF other(programFolder, quiet);
    const bool opened = other.OpenZKF(deal::NewHandsFileName);
    for (int n : theirs)
        if (!opened || !other.ReadDeal(n)) {
            ++counts.TheirsMissing;
            std::fprintf(stderr, "round %d: the other programs' deal %d missing\n",
                         counts.Rounds + 1, n);
        }
    std::error_code ec;
    fs::remove_all(folder, ec);
    ++counts.Rounds;
}

int RunHandFileStress(const std::vector<std::string>& args) {
    if (args.empty()) throw std::invalid_argument("handfile-stress SECONDS [--round S]");
    const int seconds = std::max(1, std::stoi(args[0]));
    int round = 10;
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--round")
            round = std::max(1, std::stoi(args[i + 1]));
        else
            throw std::invalid_argument("unknown option " + args[i]);
    }
    Counts counts;
    const std::int64_t start = NowNs();
    for (std::int64_t left = std::int64_t{seconds} * 1000; left > 500;
         left = std::int64_t{seconds} * 1000 - (NowNs() - start) / 1000000)
        RunRound(static_cast<int>(std::min<std::int64_t>(round, (left + 999) / 1000)),
                 7919u * static_cast<unsigned>(counts.Rounds + 1), counts);
    std::printf("%d s in %d rounds (%d ended early, the boards set aside in a new file): %d "
                "boards of this run saved, %d changes by other programs, %d of their deals to "
                "keep\n",
                seconds, counts.Rounds, counts.SetAside, counts.Boards, counts.Changes,
                counts.OtherDeals);
    std::printf("crashes %d\nfiles with NUL bytes %d\nboards of this run missing %d\nother deals "
                "missing %d\n",
                counts.Crashes, counts.NulFiles, counts.OursMissing, counts.TheirsMissing);
    if (counts.Failures > 0 || counts.Errors > 0)
        std::printf("(boards that failed %d, error messages %d)\n", counts.Failures, counts.Errors);
    return counts.Crashes + counts.NulFiles + counts.OursMissing + counts.TheirsMissing > 0 ? 1 : 0;
}

RegisterCommand handfileStress("handfile-stress",
                               "handfile-stress SECONDS [--round S]   the hand file saved while "
                               "other programs change it",
                               RunHandFileStress);

} // namespace

} // namespace tw::bench
