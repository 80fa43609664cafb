// trickworth-bench random-player FIRST_SEED LAST_SEED BOARDS [--trace]
//
// The random player of the table's tests, run long: for each seed from
// FIRST_SEED to LAST_SEED, a fresh program folder and BOARDS boards dealt and
// played by random commands and answers, every command and every board
// checked (tests/support/RandomPlayer.h says what). Prints a line per seed,
// the totals and how often a board played to its last card was left by each
// way of leaving it; the exit status is 1 when any seed found a fault, each fault
// printed with the commands that led to it. --trace prints every command.
#include "Commands.h"

#include "support/RandomPlayer.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace tw::bench {
namespace {

int RunRandomPlayer(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: random-player FIRST_SEED LAST_SEED BOARDS [--trace]\n");
        return 2;
    }
    const auto first = static_cast<std::uint32_t>(std::stoul(args[0]));
    const auto last = static_cast<std::uint32_t>(std::stoul(args[1]));
    const int boards = std::stoi(args[2]);
    const bool trace = args.size() > 3 && args[3] == "--trace";

    test::RandomPlayerReport total;
    int faulty = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        test::RandomPlayerSettings settings;
        settings.Seed = seed;
        settings.Boards = boards;
        if (trace)
            settings.Trace = [](const std::string& c) {
                std::fprintf(stderr, "  %s\n", c.c_str());
            };
        const auto run = test::PlayAtRandom(settings);
        int left = 0;
        for (const auto& [way, times] : run.LeftAtLastCard) {
            left += times;
            total.LeftAtLastCard[way] += times;
        }
        std::printf("seed %u: boards %d, finished %d, recorded %d, rubber %d, commands %d, "
                    "prompts %d, restarts %d, hand-overs %d, copies replayed %d, left at the "
                    "last card %d, %s\n",
                    seed, run.Boards, run.Finished, run.Recorded, run.Rubber, run.Commands,
                    run.Prompts, run.Restarts, run.HandOvers, run.Copies, left,
                    run.Faults.empty() ? "no fault" : "FAULT");
        for (const std::string& fault : run.Faults)
            std::printf("  %s\n", fault.c_str());
        std::fflush(stdout);
        faulty += run.Faults.empty() ? 0 : 1;
        total.Boards += run.Boards;
        total.Finished += run.Finished;
        total.Recorded += run.Recorded;
        total.Rubber += run.Rubber;
        total.Commands += run.Commands;
        total.Prompts += run.Prompts;
        total.Restarts += run.Restarts;
        total.HandOvers += run.HandOvers;
        total.Copies += run.Copies;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seeds %u-%u: boards %d, finished %d, recorded %d, rubber %d, commands %d, "
                "prompts %d, restarts %d, hand-overs %d, copies replayed %d; %d with a fault; "
                "%.1f s\n",
                first, last, total.Boards, total.Finished, total.Recorded, total.Rubber,
                total.Commands, total.Prompts, total.Restarts, total.HandOvers, total.Copies,
                faulty, seconds);
    std::printf("left at the last card by:");
    for (const auto& [way, times] : total.LeftAtLastCard)
        std::printf(" %s %d;", way.c_str(), times);
    std::printf("\n");
    return faulty == 0 ? 0 : 1;
}

RegisterCommand randomPlayer("random-player",
                             "random-player FIRST_SEED LAST_SEED BOARDS [--trace]   the table "
                             "played by random commands and answers, checked throughout",
                             RunRandomPlayer);

} // namespace
} // namespace tw::bench
