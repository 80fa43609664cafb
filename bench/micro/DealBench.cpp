// Dealing and hand-file speed: random deals, deals to two practice patterns
// and an impossible one, against the Debian program `dealer` making the same
// deals in the same run; and opening a 10,000-deal hand file to find the
// player's first unplayed board.
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace tw;

// Stands in for the user: messages are dropped and questions get no or cancel, so a benchmark run
// can't stop to wait for an answer.
class SilentPrompts : public Prompts {
public:
    void Message(const std::string&, MessageKind) override {}
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

// A folder of the benchmarks' own, removed when the program ends.
const std::filesystem::path& BenchFolder() {
    // Made on the first call and shared by the later ones. The path is allocated with new and not
    // deleted, because the exit handler below still reads it while the program is shutting down.
    static const std::filesystem::path* folder = [] {
        auto* p = new std::filesystem::path(
            std::filesystem::temp_directory_path() /
            ("trickworth-bench-" + std::to_string(std::random_device{}())));
        std::filesystem::create_directories(*p);
        std::atexit([] {
            // The error_code form keeps a failed removal from throwing; an exception leaving an
            // exit handler would end the program through std::terminate.
            std::error_code ec;
            std::filesystem::remove_all(*folder, ec);
        });
        return p;
    }();
    return *folder;
}

enum class Pattern { None, NorthNotrump, NorthSpades, Impossible };

// Sets the limits on top of the practice defaults, so each case names just what differs. In the
// arrays the first index is the seat from North round (0 North, 2 South) and suit 3 is spades.
void SetPattern(GameState& state, Pattern p) {
    auto& pp = state.Options.PracticePattern;
    deal::SetPracticeDefaults(pp);
    state.Options.ProgramMode = p == Pattern::None ? 0 : 1;
    switch (p) {
    case Pattern::None: break;
    case Pattern::NorthNotrump:
        pp.HcpMin[0] = "15";
        pp.HcpMax[0] = "17";
        pp.Balanced[0] = 1;
        break;
    case Pattern::NorthSpades:
        pp.HcpMin[0] = "11";
        pp.HcpMax[0] = "15";
        pp.SuitMin[0][3] = "5";
        break;
    case Pattern::Impossible:
        // A minimum of 20 in both hands leaves just the deals where the pair holds all 40
        // high-card points of the pack.
        pp.HcpMin[0] = pp.HcpMin[2] = "20";
        pp.HcpMax[0] = pp.HcpMax[2] = "22";
        break;
    }
}

// Times one call of GenerateBoardDeal per pass, on a new board number and with the seed cleared.
// The items are attempts; the "made" counter adds up the calls that returned true, so the two
// differ when a pattern isn't met.
void BM_Trickworth(benchmark::State& st, Pattern p) {
    SilentPrompts prompts;
    GameState state;
    SetPattern(state, p);
    deal::ProgramFolder folder(BenchFolder());
    deal::TZKF file(folder, prompts);
    deal::DealGenerator gen(state, file, prompts);
    std::int32_t board = 0;
    std::int64_t made = 0;
    for (auto _ : st) {
        file.DealNumber = ++board;
        file.HandSeed.clear();
        made += gen.GenerateBoardDeal();
        benchmark::DoNotOptimize(file.Holdings);
    }
    st.SetItemsProcessed(st.iterations());
    st.counters["made"] = static_cast<double>(made);
}
BENCHMARK_CAPTURE(BM_Trickworth, random, Pattern::None);
BENCHMARK_CAPTURE(BM_Trickworth, north_15_17_balanced, Pattern::NorthNotrump);
BENCHMARK_CAPTURE(BM_Trickworth, north_5_spades_11_15, Pattern::NorthSpades);
BENCHMARK_CAPTURE(BM_Trickworth, impossible_north_south_20_22, Pattern::Impossible)
    ->Unit(benchmark::kMillisecond);

// The same deals from `dealer`: it deals at random and keeps the deals that
// meet the condition; `produce` counts the kept ones. Its own start-up is
// part of the time, made small by asking for many deals per run.
void BM_Dealer(benchmark::State& st, const char* condition, int produce) {
    const char* dealer = "/usr/games/dealer";
    if (!std::filesystem::exists(dealer)) {
        st.SkipWithError("dealer is not installed");
        return;
    }
    // The name depends on the count alone, so the two conditions that ask for 100,000 deals share
    // one script. That works because each run writes it afresh before starting dealer.
    auto script = BenchFolder() / ("dealer-" + std::to_string(produce) + ".dl");
    {
        // The block closes the stream, which puts the whole script on disk before dealer reads it.
        std::ofstream out(script);
        // The generate figure is just a ceiling on the deals tried; it must stay far above what
        // the strictest condition needs, or dealer stops before it has kept enough.
        out << "generate 1000000000\nproduce " << produce << "\n";
        if (*condition) out << "condition " << condition << "\n";
        out << "action average hcp(north)\n";
    }
    std::string command = std::string(dealer) + " -s 1 '" + script.string() + "' > /dev/null";
    for (auto _ : st) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            st.SkipWithError("dealer failed");
            return;
        }
        // The work happens in a child process, which this process's CPU time doesn't include, so
        // the wall time is measured here. It counts only because the registrations below ask for
        // UseManualTime.
        st.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Counts kept deals: 3 passes of 100,000 are 300,000 items, which makes the rate comparable
    // with deals per second above.
    st.SetItemsProcessed(st.iterations() * produce);
}
BENCHMARK_CAPTURE(BM_Dealer, random, "", 2000000)->UseManualTime()->Unit(benchmark::kMillisecond);
// These limits repeat the ones in SetPattern; change both together, or the two programs no longer
// make the same kind of deal.
BENCHMARK_CAPTURE(
    BM_Dealer, north_15_17_balanced,
    "hcp(north)>=15 && hcp(north)<=17 && shape(north, any 4333 + any 4432 + any 5332)", 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Dealer, north_5_spades_11_15,
                  "hcp(north)>=11 && hcp(north)<=15 && spades(north)>=5", 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A "New Hands.zkf" of 10,000 deals, each played at two tables (the
// player's and the closed room), 81 lines a deal.
const std::string& BigFile() {
    // Built once, on the first call. The benchmarks call it ahead of their timed loops, so writing
    // the file isn't measured.
    static std::string name = [] {
        SilentPrompts prompts;
        GameState state;
        deal::ProgramFolder folder(BenchFolder());
        deal::TZKF file(folder, prompts);
        deal::DealGenerator gen(state, file, prompts);
        file.StartZKF(deal::HandFileVersion, deal::HandFileEvent);
        file.FileName = "Big Hands.zkf";
        for (int n = 1; n <= 10000; ++n) {
            file.DealNumber = n;
            gen.GenerateBoardDeal();
            file.WriteDeal();
            for (const char* who : {"Bench Player", "Closed - N"}) {
                for (auto& p : file.Players)
                    p = who;
                file.BidSystem[NorthSouth] = "Std American";
                file.BidSystem[EastWest] = "Two Over one";
                file.Bids = {"1S", "P", "2S", "P", "4S", "P", "P", "P"};
                file.Remarks = {"Rem: (1) 5+ spades"};
                file.Contract = "4S";
                file.Declarer = North;
                file.TricksNS = 10;
                // 4S with ten tricks, not vulnerable: 120 for the tricks and 300 for game.
                file.ScoreNS = 420;
                // Filler that gives the record the length of a full play; the same card 52 times
                // is no real play.
                file.PlayTokens.assign(52, "AS");
                file.WriteTable();
                file.WriteImps(file.TableCount(), 0);
            }
        }
        file.Save();
        return file.FileName;
    }();
    return name;
}

void BM_OpenAndFindFirstUnplayed(benchmark::State& st) {
    const std::string& name = BigFile();
    SilentPrompts prompts;
    deal::ProgramFolder folder(BenchFolder());
    for (auto _ : st) {
        auto file = std::make_unique<deal::TZKF>(folder, prompts);
        file->OpenZKF(name);
        file->GetFirstHand("Bench Player"); // every deal played: reads all 10,000
        benchmark::DoNotOptimize(file->DealNumber);
        // With each deal already played by this player, the search should end on the last board,
        // 10,000. Another number means that the file wasn't read to its end and the time is
        // worthless.
        if (file->DealNumber != 10000) st.SkipWithError("wrong first unplayed board");
        // The file is held by pointer so that it can be destroyed here, with the clock stopped.
        st.PauseTiming();
        file.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndFindFirstUnplayed)->Unit(benchmark::kMillisecond);

void BM_OpenBigFile(benchmark::State& st) {
    const std::string& name = BigFile();
    SilentPrompts prompts;
    deal::ProgramFolder folder(BenchFolder());
    for (auto _ : st) {
        auto file = std::make_unique<deal::TZKF>(folder, prompts);
        file->OpenZKF(name);
        benchmark::DoNotOptimize(file->Count());
        st.PauseTiming();
        file.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBigFile)->Unit(benchmark::kMillisecond);

void BM_FindBoardInBigFile(benchmark::State& st) {
    const std::string& name = BigFile();
    SilentPrompts prompts;
    deal::ProgramFolder folder(BenchFolder());
    deal::TZKF file(folder, prompts);
    file.OpenZKF(name);
    int n = 0;
    for (auto _ : st) {
        // Runs through 1 to 10,000 and starts again: 0 gives 1, 9,999 gives 10,000, and 10,000
        // gives 1. The file stays open throughout, so opening it isn't part of the time.
        n = n % 10000 + 1;
        benchmark::DoNotOptimize(file.ReadDeal(n));
    }
}
BENCHMARK(BM_FindBoardInBigFile);

} // namespace
