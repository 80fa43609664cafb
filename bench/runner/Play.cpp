// trickworth-bench play FIRST LAST --level L --out FILE [--scoring imp|mp|rubber]
//                      [--ns CARD --ew CARD]
//
// Runs the deal cycle for boards FIRST to LAST with the computer at every
// seat, in the open room and the second room, in a fresh program folder
// filled from the shipped data; writes the hand file to FILE, reads it back
// and prints the time per auction, per card and per board.
#include "Commands.h"
#include "Headless.h"

#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "table/EngineSet.h"
#include "table/TableController.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tw::bench {
namespace {

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

int RunPlay(const std::vector<std::string>& args) {
    if (args.size() < 2) throw std::invalid_argument("FIRST and LAST are needed");
    const int first = std::stoi(args[0]);
    const int last = std::stoi(args[1]);
    TableSettings settings;
    std::string out, scoring = "imp";
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (ReadCardOption(args, i, settings)) continue;
        if (i + 1 >= args.size()) throw std::invalid_argument("unknown option " + args[i]);
        if (args[i] == "--level")
            settings.Level = std::stoi(args[++i]);
        else if (args[i] == "--out")
            out = args[++i];
        else if (args[i] == "--scoring")
            scoring = args[++i];
        else
            throw std::invalid_argument("unknown option " + args[i]);
    }
    if (out.empty()) throw std::invalid_argument("--out FILE is needed");
    if (first < 1 || last < first)
        throw std::invalid_argument("boards FIRST..LAST, 1 <= FIRST <= LAST");
    const int method = scoring == "imp" ? 0 : scoring == "mp" ? 1 : scoring == "rubber" ? 2 : -1;
    if (method < 0) throw std::invalid_argument("--scoring imp, mp or rubber");
    settings.ScoringMethod = method;
    const int level = settings.Level;

    SteadyClock clock;
    HeadlessTable headless(settings, clock);
    GameState& state = headless.state;
    BenchPrompts& prompts = headless.prompts;
    deal::ProgramFolder& folder = headless.folder;
    table::TableController& table = *headless.controller;
    headless.handFile->DealNumber = first - 1;
    std::string error;

    using Clock = std::chrono::steady_clock;
    double auctionMs = 0, playMs = 0;
    int auctions = 0, cards = 0, boards = 0;
    const auto start = Clock::now();
    for (int board = first; board <= last; ++board) {
        const auto dealt = Clock::now();
        table.NextBoard();
        auctionMs += Ms(Clock::now() - dealt);
        ++auctions;
        ++boards;
        if (state.GamePhase != PhaseAuctionOver) throw std::runtime_error("auction not finished");
        if (state.LastContract == CallPass && method == 2) continue; // not scored, not recorded
        const auto played = Clock::now();
        table.StartPlay();
        while (state.GamePhase == PhasePlay)
            table.ClearPlay();
        // The second room's auction and cards are in this time too.
        playMs += Ms(Clock::now() - played);
        if (table.ClosedRoomPlayed()) ++auctions;
    }
    const double totalMs = Ms(Clock::now() - start);
    table.ShutDown();

    std::string bytes;
    if (!folder.Read("New Hands.zkf", bytes, &error)) throw std::runtime_error(error);
    {
        std::ofstream file(out, std::ios::binary);
        file << bytes;
        if (!file) throw std::runtime_error("cannot write " + out);
    }

    // Read every board back: the file must hold them all without a fault.
    BenchPrompts readPrompts;
    deal::TZKF readBack(folder, readPrompts);
    readBack.OpenText(std::filesystem::path(out).filename().string(), bytes);
    int read = 0, tables = 0;
    for (int board = first; board <= last; ++board) {
        if (!readBack.ReadDeal(board)) continue;
        ++read;
        tables += readBack.TableCount();
        for (int t = 1; t <= readBack.TableCount(); ++t) {
            readBack.ReadTable(t);
            DoubledState doubled = Undoubled;
            if (IsBid(ParseBid(readBack.Contract, doubled))) cards += 52;
        }
    }
    std::printf("boards %d, auctions %d, cards %d, level %d, scoring %s\n", boards, auctions, cards,
                level, scoring.c_str());
    // The open room's auctions are timed on their own; the second room's
    // auction is inside the play time, a small part of it.
    std::printf("per auction %.3f ms, per card %.3f ms, per board %.3f ms\n",
                boards ? auctionMs / boards : 0.0, cards ? playMs / cards : 0.0,
                boards ? totalMs / boards : 0.0);
    std::printf("read back: %d deals, %d tables, %d faults; %d errors while playing\n", read,
                tables, readPrompts.Errors, prompts.Errors);
    return readPrompts.Errors == 0 && read == boards && prompts.Errors == 0 ? 0 : 1;
}

RegisterCommand
    play("play",
         "play FIRST LAST --level L --out FILE [--scoring imp|mp|rubber] [--ns CARD --ew CARD]",
         RunPlay);

} // namespace
} // namespace tw::bench
