#pragma once
// The table without a window, for the runners that drive whole boards
// through the deal cycle: a fresh program folder filled from the shipped
// data, options written into it before start-up (the computer at every seat,
// the cards, level and scoring asked for), a view that shows nothing and
// prompts that answer No and cancel every dialog.
#include "deal/Clock.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/Options.h"
#include "deal/ProgramFolder.h"
#include "table/EngineSet.h"
#include "table/TableController.h"
#include "table/TablePrompts.h"
#include "table/TableView.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace tw::bench {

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
    bool ShowHintPad(const bidding::HintPadText&) override { return false; }
};

// Shows nothing.
class NoView : public table::TableView {
public:
    void ShowBoard(const table::BoardDisplay&) override {}
    void ShowPlayedBefore(const std::string&) override {}
    void ShowTeams(const std::string&, const std::string&, const std::string&) override {}
    void HideTeams() override {}
    void ShowCaption(const std::string&) override {}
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
    void ShowSelection() override {}
    CardCode SelectionAfter(table::KeyName) const override { return 0; }
    void ShowAuctionReview(std::uint32_t) override {}
    void HideAuctionReview() override {}
    void ShowScorePad(const std::vector<std::string>&, bool) override {}
    void HideScorePad() override {}
    void ShowMatchScorePad() override {}
    void HideMatchScorePad() override {}
    int ScorePadItemHeight() const override { return 16; }
    int TextWidth(const std::string& text) const override {
        return 7 * static_cast<int>(text.size());
    }
    void EnableCommand(table::TableCommand, bool) override {}
    void BusyCursor(bool) override {}
    void Beep(table::BeepKind) override {}
    void EndProgram() override {}
};

// A clock that moves a fixed step on every reading, so that the thinking
// budget runs out after a known number of readings and a run gives the same
// cards on any machine at any load.
class TickingClock : public Clock {
public:
    explicit TickingClock(std::int64_t stepMs = 5) : step_(stepMs) {}
    std::int64_t NowMs() const override { return now_ += step_; }

private:
    mutable std::int64_t now_ = 0;
    std::int64_t step_;
};

// A program folder of its own, removed at the end.
struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trickworth-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};

// What a headless table is started with.
struct TableSettings {
    std::string NorthSouthCard = "Std American";
    std::string EastWestCard = "Two Over one";
    int Level = 4;
    int ScoringMethod = 0; // 0 IMPs, 1 matchpoints, 2 rubber
    // A hand file copied in as "New Hands.zkf" before start-up (none: a new one).
    std::filesystem::path HandFile;
};

// Reads "--ns CARD --ew CARD" at args[i]; true when it took the option (and
// its value, i moved past it).
inline bool ReadCardOption(const std::vector<std::string>& args, std::size_t& i,
                           TableSettings& settings) {
    if (i + 1 >= args.size()) return false;
    if (args[i] == "--ns")
        settings.NorthSouthCard = args[++i];
    else if (args[i] == "--ew")
        settings.EastWestCard = args[++i];
    else
        return false;
    return true;
}

// The table driven by the computer at every seat in a fresh program folder,
// whose files are reached through `files`.
class HeadlessTable {
public:
    HeadlessTable(const TableSettings& settings, const Clock& clock,
                  deal::FileSystem& files = deal::SystemFiles())
        : folder(temp_.path, files), clock_(clock) {
        std::string error;
        if (!folder.Prepare({TRICKWORTH_DATA_DIR}, &error)) throw std::runtime_error(error);
        for (const std::string* card : {&settings.NorthSouthCard, &settings.EastWestCard})
            if (!folder.Exists(*card + ".CC")) throw std::invalid_argument("no card " + *card);
        // The options as a clean shut-down leaves them, so that start-up
        // takes them as they are.
        deal::OptionsRec options;
        options.PlayerName = "Bench";
        options.CardNames[NorthSouth] = settings.NorthSouthCard;
        options.CardNames[EastWest] = settings.EastWestCard;
        options.HandsYouPlay = 0;
        options.HandsYouSee = 0;
        options.ThinkingTime = static_cast<std::uint8_t>(settings.Level);
        options.ScoringMethod = static_cast<std::uint8_t>(settings.ScoringMethod);
        options.CleanClose = options.RunStamp;
        if (!deal::SaveOptions(options, folder, prompts))
            throw std::runtime_error("cannot write the options");

        if (!settings.HandFile.empty()) {
            // Copied and synced, as a file written long before is on disk.
            const auto copy = folder.Root() / deal::NewHandsFileName;
            std::filesystem::copy_file(settings.HandFile, copy);
            const int fd = ::open(copy.c_str(), O_RDONLY);
            const bool synced = fd >= 0 && ::fsync(fd) == 0;
            if (fd >= 0) ::close(fd);
            if (!synced) throw std::runtime_error("cannot sync the copy");
        }

        handFile = std::make_unique<deal::TZKF>(folder, prompts);
        engines = std::make_unique<table::EngineSet>(state, *handFile, clock_);
        controller = std::make_unique<table::TableController>(state, *handFile, folder, *engines,
                                                              view, prompts, clock_);
        if (!controller->StartUp()) throw std::runtime_error("start-up failed");
        if (prompts.Errors) throw std::runtime_error("start-up reported an error");
    }

    // Deals the board after the current one and plays it to the end: the
    // auction, the play and, with duplicate scoring, the second room. False
    // for a passed-out deal with rubber scoring (neither scored nor recorded).
    bool PlayNextBoard() {
        controller->NextBoard();
        if (state.GamePhase != PhaseAuctionOver) throw std::runtime_error("auction not finished");
        if (state.LastContract == CallPass && state.Options.ScoringMethod == 2) return false;
        controller->StartPlay();
        int guard = 0;
        while (state.GamePhase == PhasePlay) {
            if (++guard > 100) throw std::runtime_error("the play does not end");
            controller->ClearPlay();
        }
        return true;
    }

private:
    TemporaryFolder temp_;

public:
    deal::ProgramFolder folder;
    GameState state;
    BenchPrompts prompts;
    NoView view;
    std::unique_ptr<deal::TZKF> handFile;
    std::unique_ptr<table::EngineSet> engines;
    std::unique_ptr<table::TableController> controller;

private:
    const Clock& clock_;
};

} // namespace tw::bench
