// trickworth-bench handfile FILE [--player NAME] [--repeat R] [--open-only |
// --set-aside]:
// how the hand file's work grows with the file. FILE (made by `deals ...
// --played NAME --out FILE`) is copied into a fresh program folder as "New
// Hands.zkf"; then
//   - open: the time of OpenZKF, and the memory it takes (resident size
//     after it and at its peak, over the size before, against the file);
//   - first unplayed board: the time of GetFirstHand for NAME;
//   - an IMP board: the board after the file's last deal, played by the
//     computer at every seat at level 1 on a ticking clock through the
//     table (dealt, recorded, its second room played and recorded), on the
//     copied file and on a new empty file; the same board with the same cards
//     both times, so that the difference is what the file's size costs. The
//     fixed part of the file work, the saves of a small file, is timed on
//     its own: one save of a header-only file after one changed line.
// Each board figure is the median of R runs (default 3), each in a fresh
// folder. With --open-only, FILE is opened where it lies (nothing is copied
// or written) and only the open is measured, so that a whole-process timer
// sees the open and little else. With --set-aside, the start alone
// (OpenNewHands) on FILE as "New Hands.zkf", with a copy of FILE beside it
// as a file of boards set aside from it ("New Hands 1.zkf", its header
// saying so) and without: its time and its peak resident size over the size
// before, each the median of R runs alternating, each run in a process of
// its own.
#include "Commands.h"
#include "Headless.h"

#include "deal/HandFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace tw::bench {

namespace {

using SteadyTime = std::chrono::steady_clock;

double MsSince(SteadyTime::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyTime::now() - start).count();
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

// Starts the peak resident size again from the present one.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The time of the next board after deal `last`, played through the table.
double BoardMs(const std::filesystem::path& handFile, int last) {
    TableSettings settings;
    settings.Level = 1;
    settings.HandFile = handFile;
    TickingClock clock;
    HeadlessTable table(settings, clock);
    table.handFile->DealNumber = last;
    const auto start = SteadyTime::now();
    table.PlayNextBoard();
    const double ms = MsSince(start);
    if (table.prompts.Errors) throw std::runtime_error("the board reported an error");
    if (table.handFile->TableCount() != 2)
        throw std::runtime_error("the board was not recorded with its second room");
    return ms;
}

// Opens FILE in its own folder and reports the open alone.
int OpenOnly(const std::filesystem::path& source) {
    const std::filesystem::path path = std::filesystem::absolute(source);
    deal::ProgramFolder folder(path.parent_path());
    BenchPrompts prompts;
    const long before = StatusKb("VmRSS");
    ResetPeak();
    const auto start = SteadyTime::now();
    deal::TZKF file(folder, prompts);
    if (!file.OpenZKF(path.filename().string())) throw std::runtime_error("does not open");
    const double openMs = MsSince(start);
    const long after = StatusKb("VmRSS"), peak = StatusKb("VmHWM");
    const double fileMb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::printf("open %.1f ms; memory %.1f MB after (%.2f x the file), %.1f MB at the peak "
                "(%.2f x); %d lines\n",
                openMs, (after - before) / 1e3, (after - before) / 1e3 / fileMb,
                (peak - before) / 1e3, (peak - before) / 1e3 / fileMb, file.Count());
    if (prompts.Errors) throw std::runtime_error("the file reported errors");
    return 0;
}

// The start on FILE as "New Hands.zkf", with or without `aside` beside it
// as "New Hands 1.zkf", in a process of its own that only copies the files
// before it: its time in ms and its peak memory in MB. The folder is made
// and removed here, not in the child, which ends by _exit (no destructor
// runs there) or may be killed: so nothing of it stays behind, whatever
// way the child ends. The child never returns into this process's frames,
// whatever it throws.
std::pair<double, double> StartOnce(const std::filesystem::path& source,
                                    const std::filesystem::path& aside) {
    const TemporaryFolder temp;
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        ::close(out[0]);
        bool opened = false;
        try {
            std::filesystem::copy_file(source, temp.path / deal::NewHandsFileName);
            if (!aside.empty()) std::filesystem::copy_file(aside, temp.path / "New Hands 1.zkf");
            // Written out before the start, so that no write-back of them
            // runs beside it.
            ::sync();
            deal::ProgramFolder folder(temp.path);
            BenchPrompts prompts;
            deal::TZKF file(folder, prompts);
            const long before = StatusKb("VmRSS");
            ResetPeak();
            const auto start = SteadyTime::now();
            opened = file.OpenNewHands();
            const double result[2] = {MsSince(start), (StatusKb("VmHWM") - before) / 1e3};
            (void)!::write(out[1], result, sizeof result);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the start: %s\n", e.what());
        } catch (...) {
        }
        ::_exit(opened ? 0 : 1);
    }
    ::close(out[1]);
    double result[2] = {};
    const bool read = ::read(out[0], result, sizeof result) == sizeof result;
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the start failed");
    return {result[0], result[1]};
}

int StartWithSetAside(const std::filesystem::path& source, int repeat) {
    // FILE as a file of boards set aside from "New Hands.zkf" writes it.
    TemporaryFolder temp;
    const std::filesystem::path aside = temp.path / "aside.zkf";
    {
        std::string bytes;
        if (!deal::ReadFile(deal::SystemFiles(), source, bytes, nullptr))
            throw std::runtime_error("cannot read FILE");
        const std::size_t header = bytes.find("DEAL: ");
        bytes.insert(header == std::string::npos ? bytes.size() : header,
                     deal::SetAsideLine(deal::NewHandsFileName) + "\r\n");
        std::ofstream(aside, std::ios::binary) << bytes;
    }
    std::vector<double> ms[2], mb[2];
    for (int r = 0; r < repeat; ++r)
        for (const bool setAside : {false, true}) {
            const auto [time, memory] = StartOnce(source, setAside ? aside : "");
            ms[setAside].push_back(time);
            mb[setAside].push_back(memory);
        }
    const double fileMb = static_cast<double>(std::filesystem::file_size(source)) / 1e6;
    std::printf("start on a file of %.1f MB, median of %d: alone %.1f ms, %.1f MB at the peak; "
                "with a file of as many boards set aside from it %.1f ms, %.1f MB (%.2f x the "
                "time, %.2f x the memory)\n",
                fileMb, repeat, Median(ms[0]), Median(mb[0]), Median(ms[1]), Median(mb[1]),
                Median(ms[1]) / Median(ms[0]), Median(mb[1]) / Median(mb[0]));
    return 0;
}

int RunHandFileWork(const std::vector<std::string>& args) {
    if (args.empty())
        throw std::invalid_argument(
            "handfile FILE [--player NAME] [--repeat R] [--open-only | --set-aside]");
    const std::filesystem::path source = args[0];
    std::string player = "Bench";
    int repeat = 3;
    bool setAside = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--open-only")
            return OpenOnly(source);
        else if (args[i] == "--set-aside")
            setAside = true;
        else if (args[i] == "--player" && i + 1 < args.size())
            player = args[++i];
        else if (args[i] == "--repeat" && i + 1 < args.size())
            repeat = std::max(1, std::stoi(args[++i]));
        else
            throw std::invalid_argument("unknown option " + args[i]);
    }
    if (setAside) return StartWithSetAside(source, repeat);
    const double fileMb = static_cast<double>(std::filesystem::file_size(source)) / 1e6;

    int deals = 0, last = 0;
    {
        TemporaryFolder temp;
        deal::ProgramFolder folder(temp.path);
        std::filesystem::copy_file(source, temp.path / deal::NewHandsFileName);
        BenchPrompts prompts;
        const long before = StatusKb("VmRSS");
        ResetPeak();
        auto start = SteadyTime::now();
        deal::TZKF file(folder, prompts);
        if (!file.OpenZKF(deal::NewHandsFileName)) throw std::runtime_error("does not open");
        const double openMs = MsSince(start);
        const long after = StatusKb("VmRSS"), peak = StatusKb("VmHWM");
        start = SteadyTime::now();
        file.GetFirstHand(player);
        const double firstMs = MsSince(start);
        // The highest deal number (TheLastHand reads only five digits).
        for (int i = 0; i < file.Count(); ++i)
            if (file.Line(i).starts_with("DEAL: ")) {
                ++deals;
                last = std::max(last, std::stoi(std::string(file.Line(i).substr(6))));
            }
        std::printf("file %.1f MB, %d deals, last deal %d\n", fileMb, deals, last);
        std::printf("open %.1f ms; memory %.1f MB after (%.2f x the file), %.1f MB at the peak "
                    "(%.2f x)\n",
                    openMs, (after - before) / 1e3, (after - before) / 1e3 / fileMb,
                    (peak - before) / 1e3, (peak - before) / 1e3 / fileMb);
        std::printf("first unplayed board for %s: %d, found in %.2f ms\n", player.c_str(),
                    file.DealNumber + 1, firstMs);
        if (prompts.Errors) throw std::runtime_error("the file reported errors");
    }

    // The fixed cost of one save of a small file.
    double smallSaveMs = 0;
    {
        TemporaryFolder temp;
        deal::ProgramFolder folder(temp.path);
        BenchPrompts prompts;
        deal::TZKF file(folder, prompts);
        file.OpenZKF(deal::NewHandsFileName);
        std::vector<double> times;
        for (int i = 0; i < 9; ++i) {
            file.Put(1, "Event: " + std::string(deal::HandFileEvent) + " " + std::to_string(i));
            const auto start = SteadyTime::now();
            file.Save();
            times.push_back(MsSince(start));
        }
        smallSaveMs = Median(times);
    }

    std::vector<double> big, empty;
    for (int r = 0; r < repeat; ++r) {
        big.push_back(BoardMs(source, last));
        empty.push_back(BoardMs({}, last));
    }
    const double bigMs = Median(big), emptyMs = Median(empty);
    std::printf("IMP board %d: %.1f ms on this file, %.1f ms on an empty file: %.1f ms for the "
                "file's size; one save of a small file %.2f ms\n",
                last + 1, bigMs, emptyMs, bigMs - emptyMs, smallSaveMs);
    return 0;
}

RegisterCommand handfile("handfile",
                         "handfile FILE [--player NAME] [--repeat R] [--open-only | --set-aside]   "
                         "hand-file "
                         "work at the file's size",
                         RunHandFileWork);

} // namespace

} // namespace tw::bench
