// trickworth-bench handfile-loop [--sequence TEXT] [--way TEXT] [--stride N] [--call N]
//                                [--second N] [--folders N] [--seed S] [--pairs N]
//                                [--world old|aside|new|all] [--on-disk] [--verbose]
//
// The hand file's failure loop whole (tests/support/HandFileLoop.h says
// what it runs and checks): every sequence, every way of failing, every call
// of the sequence's armed part in turn (every N-th with --stride), each case
// in a folder of its own under /dev/shm (or the temporary folder; with
// --on-disk on the disk, see DiskTempBase), removed at the end. --folders N
// runs, in place of the twelve sequences, the N folders drawn from the
// generator of states with seeds S, S + 1, ... (--seed, 1 by default).
// --pairs N adds, for each sequence and each way of failing once, N cases
// with two calls failing (drawn from the seed); --world runs every case with
// the world moving after the run (one move, or the three in turn).
// --sequence and --way keep those whose names contain the text (the one
// whose name is the text, when there is one: --way EROFS is not also
// "EROFS from there on"); --call runs that call alone (with --second, and
// a second call failing once) and prints every call of the case, numbered
// from the run's first (a line marks where the armed part, whose calls
// --call counts, begins), and the files it left. Prints a line per
// sequence and way (calls, cases, faults, seconds), the first three
// faults of each with their case (every one with --verbose), the cases
// with a fault by the group of their checks, the faults counted by what
// they break and by the kind of the call failed, what two failures did
// that neither does alone, and what they did that is not promised; the
// exit status is 1 when any case found a fault.
#include "Commands.h"

#include "support/HandFileLoop.h"
#include "support/LoopFolders.h"
#include "support/TempFolder.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tw::bench {
namespace {

using test::WorldMove;

std::string KindOf(const std::string& logged) {
    const std::size_t from = logged.find(' ') + 1, to = logged.find(' ', from);
    return from == 0 ? std::string() : logged.substr(from, to - from);
}

int RunHandFileLoop(const std::vector<std::string>& args) {
    std::string onlySequence, onlyWay, world;
    long stride = 1, only = 0, second = 0, pairs = 0, folders = 0;
    unsigned seed = 1;
    bool verbose = false, onDisk = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--sequence" && more)
            onlySequence = args[++i];
        else if (args[i] == "--way" && more)
            onlyWay = args[++i];
        else if (args[i] == "--stride" && more)
            stride = std::max(1L, std::stol(args[++i]));
        else if (args[i] == "--verbose")
            verbose = true;
        else if (args[i] == "--on-disk")
            onDisk = true;
        else if (args[i] == "--call" && more)
            only = std::stol(args[++i]);
        else if (args[i] == "--second" && more)
            second = std::stol(args[++i]);
        else if (args[i] == "--folders" && more)
            folders = std::stol(args[++i]);
        else if (args[i] == "--seed" && more)
            seed = static_cast<unsigned>(std::stoul(args[++i]));
        else if (args[i] == "--pairs" && more)
            pairs = std::stol(args[++i]);
        else if (args[i] == "--world" && more)
            world = args[++i];
        else {
            std::fprintf(stderr, "usage: handfile-loop [--sequence TEXT] [--way TEXT] [--stride N] "
                                 "[--call N] [--second N] [--folders N] [--seed S] [--pairs N] "
                                 "[--world old|aside|new|all] [--on-disk] [--verbose]\n");
            return 2;
        }
    }
    std::vector<WorldMove> moves = {WorldMove::None};
    if (world == "old") moves = {WorldMove::OldHands};
    if (world == "aside") moves = {WorldMove::SetAside};
    if (world == "new") moves = {WorldMove::NewHands};
    if (world == "all") moves = {WorldMove::OldHands, WorldMove::SetAside, WorldMove::NewHands};
    std::vector<test::LoopSequence> sequences;
    if (folders > 0)
        for (long k = 0; k < folders; ++k)
            sequences.push_back(test::LoopFolderSequence(seed + static_cast<unsigned>(k)));
    else
        sequences = test::LoopSequences();
    const test::TempFolder temp(onDisk ? test::DiskTempBase() : test::FastTempBase());
    long cases = 0, faults = 0;
    std::map<std::string, long> byCheck, byCall, notPromised, pairOnly, byGroup;
    const auto begin = std::chrono::steady_clock::now();
    const auto report = [&](const std::string& what, const test::LoopOutcome& outcome,
                            const std::string& fault, long& found) {
        if (!outcome.Faults.empty()) {
            ++found;
            std::set<std::string> groups;
            for (const auto& finding : outcome.Faults)
                groups.insert(test::LoopChecksName(test::GroupOf(finding.Check)));
            for (const auto& group : groups)
                ++byGroup[group];
            for (const auto& finding : outcome.Faults) {
                ++byCheck[finding.Check];
                ++byCall[finding.Check + ", at " + KindOf(outcome.Failed) +
                         (outcome.SecondFailed.empty() ? ""
                                                       : " and " + KindOf(outcome.SecondFailed))];
            }
            if (verbose || found <= 3)
                std::printf("%s (failed: %s%s):\n%s", what.c_str(), outcome.Failed.c_str(),
                            outcome.SecondFailed.empty() ? ""
                                                         : (", " + outcome.SecondFailed).c_str(),
                            fault.c_str());
        }
        for (const auto& finding : outcome.NotPromised) {
            ++notPromised[finding.Check];
            if (verbose) std::printf("%s: not promised: %s\n", what.c_str(), finding.Text.c_str());
        }
    };
    // A name that is the text keeps that one alone; else every name
    // holding it.
    const auto keeps = [](const auto& names, const std::string& text) {
        std::set<std::string> kept;
        for (const std::string& name : names)
            if (name == text) return std::set<std::string>{name};
        for (const std::string& name : names)
            if (name.find(text) != std::string::npos) kept.insert(name);
        return kept;
    };
    std::vector<std::string> sequenceNames, wayNames;
    for (const auto& sequence : sequences)
        sequenceNames.push_back(sequence.Name);
    for (const auto& way : test::LoopWays())
        wayNames.push_back(way.Name);
    const std::set<std::string> keptSequences = keeps(sequenceNames, onlySequence);
    const std::set<std::string> keptWays = keeps(wayNames, onlyWay);
    for (const auto& sequence : sequences) {
        if (!keptSequences.count(sequence.Name)) continue;
        test::LoopOutcome clean;
        if (const std::string fault =
                test::RunLoopCase(temp.Path(), sequence, test::LoopWays()[0], {}, &clean);
            !fault.empty()) {
            std::printf("%s, no failure:\n%s", sequence.Name.c_str(), fault.c_str());
            ++faults;
        }
        const long calls = clean.Calls;
        std::uint32_t draw = seed * 2654435761u + static_cast<std::uint32_t>(calls);
        const auto below = [&draw](long n) {
            draw = draw * 134775813u + 1;
            return static_cast<long>((std::uint64_t{draw} * static_cast<std::uint64_t>(n)) >> 32);
        };
        for (const WorldMove move : moves)
            for (const auto& way : test::LoopWays()) {
                if (!keptWays.count(way.Name)) continue;
                const auto start = std::chrono::steady_clock::now();
                long found = 0, run = 0;
                const std::string where =
                    sequence.Name + ", " + way.Name +
                    (move == WorldMove::None ? "" : ", " + std::string(test::WorldMoveName(move)));
                for (long call = only > 0 ? only : 1; call <= (only > 0 ? only : calls);
                     call += stride) {
                    ++run;
                    test::LoopOutcome outcome;
                    const std::string fault =
                        test::RunLoopCase(temp.Path(), sequence, way, {call, second, move},
                                          &outcome, false, only > 0);
                    if (only > 0) std::printf("%s", outcome.Trace.c_str());
                    report(where + " at call " + std::to_string(call) +
                               (second > 0 ? " and " + std::to_string(second) : ""),
                           outcome, fault, found);
                }
                // Two calls failing once each, drawn.
                if (way.Way == test::FailingFiles::Way::Once && !way.PowerLoss && only == 0)
                    for (long k = 0; k < pairs && calls > 1; ++k) {
                        const long a = 1 + below(calls), b = 1 + below(calls);
                        if (a == b) continue;
                        ++run;
                        test::LoopOutcome outcome;
                        const std::string fault =
                            test::RunLoopCase(temp.Path(), sequence, way,
                                              {std::min(a, b), std::max(a, b), move}, &outcome);
                        const std::string what = where + " at calls " +
                                                 std::to_string(std::min(a, b)) + " and " +
                                                 std::to_string(std::max(a, b));
                        report(what, outcome, fault, found);
                        // What the two calls break that neither breaks alone.
                        if (outcome.Faults.empty()) continue;
                        std::set<std::string> alone;
                        for (const long call : {a, b}) {
                            test::LoopOutcome single;
                            test::RunLoopCase(temp.Path(), sequence, way, {call, 0, move}, &single);
                            for (const auto& finding : single.Faults)
                                alone.insert(finding.Check);
                        }
                        for (const auto& finding : outcome.Faults)
                            if (!alone.count(finding.Check)) {
                                ++pairOnly[finding.Check];
                                if (verbose)
                                    std::printf("%s: only with both: %s\n", what.c_str(),
                                                finding.Text.c_str());
                            }
                    }
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::printf(
                    "%-60s %-20s calls %4ld  cases %4ld  faults %4ld  %6.1f s\n",
                    (sequence.Name +
                     (move == WorldMove::None ? "" : ", " + std::string(test::WorldMoveName(move))))
                        .c_str(),
                    way.Name, calls, run, found, seconds);
                std::fflush(stdout);
                cases += run;
                faults += found;
            }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto tally = [](const char* title, const std::map<std::string, long>& counts, int width) {
        if (counts.empty()) return;
        std::printf("%s:\n", title);
        for (const auto& [what, n] : counts)
            std::printf("  %-*s %6ld\n", width, what.c_str(), n);
    };
    tally("cases with a fault, by the group of its checks (kept: boards, tables, files and "
          "numbers; hidden: names left; reasons: what the messages say)",
          byGroup, 28);
    tally("faults by what they break (a case may break several)", byCheck, 28);
    if (!byCheck.empty()) tally("and by the kind of the call failed", byCall, 48);
    tally("faults of two calls failing that neither makes alone", pairOnly, 28);
    if (!notPromised.empty()) {
        std::printf("not promised, with two calls failing:\n");
        for (const auto& [what, n] : notPromised)
            std::printf("  %6ld  %s\n", n, what.c_str());
    }
    std::printf("%ld cases, %ld with a fault, %.1f s\n", cases, faults, seconds);
    return faults > 0 ? 1 : 0;
}

const RegisterCommand registration(
    "handfile-loop",
    "handfile-loop [--sequence TEXT] [--way TEXT] [--stride N] [--call N] [--second N] "
    "[--folders N] [--seed S] [--pairs N] [--world old|aside|new|all] [--on-disk] [--verbose]",
    RunHandFileLoop);

} // namespace
} // namespace tw::bench
