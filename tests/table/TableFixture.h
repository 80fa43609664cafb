#pragma once
// A table in a temporary program folder holding the alert texts and two
// small convention cards, with a recording view, scripted prompts, a fake
// clock and scripted engines.
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/Options.h"
#include "deal/ProgramFolder.h"
#include "support/FakeClock.h"
#include "support/RecordingTableView.h"
#include "support/ScriptedEngines.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "table/TableController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tw::test {

inline constexpr int Bid(int level, int strain) {
    return 3 + 5 * (level - 1) + strain;
}

// Copies the table fixtures into `folder`.
inline void SeedProgramFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TRICKWORTH_FIXTURES_DIR) / "table"))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

// Writes an options record with a player's name and a clean close.
inline void WriteOptions(const deal::ProgramFolder& folder, const deal::OptionsRec& options) {
    deal::OptionsRec record = options;
    record.CleanClose = record.RunStamp;
    std::string error;
    ASSERT_TRUE(folder.Write(deal::OptionsFileName, deal::WriteOptionsRecord(record), &error))
        << error;
}

inline std::string ReadBytes(const deal::ProgramFolder& folder, const std::string& name) {
    std::string bytes, error;
    folder.Read(name, bytes, &error);
    return bytes;
}

struct TableFixture : ::testing::Test {
    TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};
    GameState state;
    ScriptedPrompts prompts;
    RecordingTableView view;
    FakeClock clock;
    std::unique_ptr<deal::TZKF> handFile;
    std::unique_ptr<ScriptedEngines> engines;
    std::unique_ptr<table::TableController> table;

    TableFixture() {
        SeedProgramFolder(temp.Path());
        deal::OptionsRec options;
        options.PlayerName = "Tester";
        WriteOptions(folder, options);
        Reopen();
    }
    // A fresh run of the program on the same folder.
    void Reopen() {
        table.reset();
        engines.reset();
        handFile.reset();
        state = GameState();
        handFile = std::make_unique<deal::TZKF>(folder, prompts);
        engines = std::make_unique<ScriptedEngines>(state, *handFile);
        table = std::make_unique<table::TableController>(state, *handFile, folder, *engines, view,
                                                         prompts, clock);
    }
    void TearDown() override { EXPECT_TRUE(prompts.Done()) << "prompts left unanswered"; }

    // Plays the seat to play's lowest card it may, as the user would by hand.
    void PlayUserCards() {
        while (state.GamePhase == PhasePlay) {
            if (state.TrickComplete) {
                table->ClearPlay();
                continue;
            }
            ASSERT_TRUE(state.Hands[state.CurrentSeat].HumanControlled);
            ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
        }
    }
};

} // namespace tw::test
