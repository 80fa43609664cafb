// trickworth-bench handfile-loop [--sequence TEXT] [--way TEXT] [--stride N] [--call N]
//                                [--verbose]
//
// The hand file's failure loop whole (tests/support/HandFileLoop.h says
// what it runs and checks): every sequence, every way of failing, every call
// of the sequence's armed part in turn (every N-th with --stride), each case
// in a folder of its own under /dev/shm (or the temporary folder), removed
// at the end. --sequence and --way keep those whose names contain the
// text; --call runs that call alone and prints every call of the case and
// the files it left. Prints a line per sequence and way (calls, cases, faults, seconds),
// and each fault with its case; the exit status is 1 when any case found one.
#include "Commands.h"

#include "support/HandFileLoop.h"
#include "support/TempFolder.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace tw::bench {
namespace {

int RunHandFileLoop(const std::vector<std::string>& args) {
    std::string onlySequence, onlyWay;
    long stride = 1;
    bool verbose = false;
    long only = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--sequence" && i + 1 < args.size())
            onlySequence = args[++i];
        else if (args[i] == "--way" && i + 1 < args.size())
            onlyWay = args[++i];
        else if (args[i] == "--stride" && i + 1 < args.size())
            stride = std::max(1L, std::stol(args[++i]));
        else if (args[i] == "--verbose")
            verbose = true;
        else if (args[i] == "--call" && i + 1 < args.size())
            only = std::stol(args[++i]);
        else {
            std::fprintf(stderr, "usage: handfile-loop [--sequence TEXT] [--way TEXT] "
                                 "[--stride N] [--call N] [--verbose]\n");
            return 2;
        }
    }
    const test::TempFolder temp(test::FastTempBase());
    long cases = 0, faults = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (const auto& sequence : test::LoopSequences()) {
        if (std::string(sequence.Name).find(onlySequence) == std::string::npos) continue;
        long calls = 0;
        if (const std::string fault =
                test::RunLoopCase(temp.Path(), sequence, test::LoopWays()[0], 0, &calls);
            !fault.empty()) {
            std::printf("%s, no failure:\n%s", sequence.Name, fault.c_str());
            ++faults;
        }
        for (const auto& way : test::LoopWays()) {
            if (std::string(way.Name).find(onlyWay) == std::string::npos) continue;
            const auto start = std::chrono::steady_clock::now();
            long found = 0, run = 0;
            for (long call = only > 0 ? only : 1; call <= (only > 0 ? only : calls);
                 call += stride) {
                ++run;
                std::string trace;
                const std::string fault = test::RunLoopCase(temp.Path(), sequence, way, call,
                                                            nullptr, only > 0 ? &trace : nullptr);
                if (only > 0) std::printf("%s", trace.c_str());
                if (fault.empty()) continue;
                ++found;
                if (verbose || found <= 3)
                    std::printf("%s, %s at call %ld:\n%s", sequence.Name, way.Name, call,
                                fault.c_str());
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%-52s %-20s calls %4ld  cases %4ld  faults %4ld  %6.1f s\n", sequence.Name,
                        way.Name, calls, run, found, seconds);
            std::fflush(stdout);
            cases += run;
            faults += found;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%ld cases, %ld with a fault, %.1f s\n", cases, faults, seconds);
    return faults > 0 ? 1 : 0;
}

const RegisterCommand
    registration("handfile-loop",
                 "handfile-loop [--sequence TEXT] [--way TEXT] [--stride N] [--call N] [--verbose]",
                 RunHandFileLoop);

} // namespace
} // namespace tw::bench
