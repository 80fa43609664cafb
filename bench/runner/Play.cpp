// trickworth-bench play FIRST LAST --level L --out FILE [--scoring imp|mp|rubber]
//
// Runs the deal cycle for boards FIRST to LAST with the computer at every
// seat, in the open room and the second room, in a fresh program folder
// filled from the shipped data; writes the hand file to FILE, reads it back
// and prints the time per auction, per card and per board.
#include "Commands.h"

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

// Answers every question No, cancels every dialog and counts the error
// messages (hand-file faults and the like).
class BenchPrompts : public table::TablePrompts {
public:
    int Errors = 0;
    void Message(const std::string& text, MessageKind kind) override {
        if (kind != MessageKind::Error) return;
        ++Errors;
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
    bool ShowDialogKind(int) override { return true; }
    void ShowScoreBook() override {}
    std::optional<std::string> AskPlayerName(const std::string&) override { return "Bench"; }
};

// Shows nothing.
class NoView : public table::TableView {
public:
    void ShowBoard(const table::BoardDisplay&) override {}
    void ShowPlayedBefore(const std::string&) override {}
    void ShowTeams(const std::string&, const std::string&, const std::string&) override {}
    void HideTeams() override {}
    void ShowBidPad(const table::BidPadDisplay&) override {}
    void HideBidPad() override {}
    void ShowEndOfBidding(const table::EndOfBiddingDisplay&) override {}
    void ClosePanels() override {}
    void ShowPlayPad(const table::PlayPadDisplay&) override {}
    void ShowEndOfHand(const table::EndOfHandDisplay&) override {}
    void ShowDealerOptions() override {}
    void HideDealerOptions() override {}
    void ShowContract(CallCode, DoubledState, Seat) override {}
    void HideContract() override {}
    void ShowTricks(int, int) override {}
    void ShowPlayTime(const std::string&) override {}
    void ShowRevealOffer(const std::string&) override {}
    void MoveCardToTable(Seat, CardCode) override {}
    void RedrawHand(Seat, bool) override {}
    void RedrawAllHands(bool) override {}
    void ClearTable() override {}
    void ShowWhoseTurn(const std::string&) override {}
    void ShowAuctionReview(std::uint32_t) override {}
    void HideAuctionReview() override {}
    void ShowScorePad(const std::vector<std::string>&, bool) override {}
    void HideScorePad() override {}
    void ShowMatchScorePad() override {}
    int ScorePadItemHeight() const override { return 16; }
    int TextWidth(const std::string& text) const override { return 7 * static_cast<int>(text.size()); }
    void EnableCommand(table::TableCommand, bool) override {}
    void BusyCursor(bool) override {}
    void Beep(table::BeepKind) override {}
};

// A program folder of its own, removed at the end.
struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trickworth-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

int RunPlay(const std::vector<std::string>& args) {
    if (args.size() < 2) throw std::invalid_argument("FIRST and LAST are needed");
    const int first = std::stoi(args[0]);
    const int last = std::stoi(args[1]);
    int level = 4;
    std::string out, scoring = "imp";
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == "--level") level = std::stoi(args[i + 1]);
        else if (args[i] == "--out") out = args[i + 1];
        else if (args[i] == "--scoring") scoring = args[i + 1];
        else throw std::invalid_argument("unknown option " + args[i]);
    }
    if (out.empty()) throw std::invalid_argument("--out FILE is needed");
    if (first < 1 || last < first) throw std::invalid_argument("boards FIRST..LAST, 1 <= FIRST <= LAST");
    const int method = scoring == "imp" ? 0 : scoring == "mp" ? 1 : scoring == "rubber" ? 2 : -1;
    if (method < 0) throw std::invalid_argument("--scoring imp, mp or rubber");

    TemporaryFolder temp;
    deal::ProgramFolder folder(temp.path);
    std::string error;
    if (!folder.Prepare({TRICKWORTH_DATA_DIR}, &error)) throw std::runtime_error(error);

    GameState state;
    BenchPrompts prompts;
    NoView view;
    SteadyClock clock;
    deal::TZKF handFile(folder, prompts);
    table::EngineSet engines(state, handFile, clock);
    table::TableController table(state, handFile, folder, engines, view, prompts, clock);
    if (!table.StartUp()) throw std::runtime_error("start-up failed");
    state.Options.HandsYouPlay = 0;
    state.Options.HandsYouSee = 0;
    state.Options.ThinkingTime = static_cast<std::uint8_t>(level);
    state.Options.ScoringMethod = static_cast<std::uint8_t>(method);
    handFile.DealNumber = first - 1;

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
        while (state.GamePhase == PhasePlay) table.ClearPlay();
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
    std::printf("read back: %d deals, %d tables, %d faults; %d errors while playing\n", read, tables,
                readPrompts.Errors, prompts.Errors);
    return readPrompts.Errors == 0 && read == boards && prompts.Errors == 0 ? 0 : 1;
}

RegisterCommand play("play", "play FIRST LAST --level L --out FILE [--scoring imp|mp|rubber]", RunPlay);

} // namespace
} // namespace tw::bench
