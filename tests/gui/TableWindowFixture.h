#pragma once
// The whole program over a temporary program folder, its table window shown
// on the offscreen platform and its prompts answered from a script: what the
// table window's tests drive with keys and clicks.
#include "deal/GameState.h"
#include "deal/Options.h"
#include "gui/Program.h"
#include "gui/Screen.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tw::test {

// The program over `root`, its folder filled from the shipped files, the
// player "Tester" known and the last run closed cleanly.
inline std::unique_ptr<gui::Program> MakeTestProgram(const std::filesystem::path& root) {
    auto program = std::make_unique<gui::Program>(
        root, std::vector<std::filesystem::path>{TRICKWORTH_DATA_DIR,
                                                 std::string(TRICKWORTH_DATA_DIR) + "/help",
                                                 TRICKWORTH_GENERATED_DATA_DIR});
    std::string error;
    EXPECT_TRUE(program->PrepareFolder(&error)) << error;
    deal::OptionsRec options;
    options.PlayerName = "Tester";
    options.CleanClose = options.RunStamp;
    EXPECT_TRUE(
        program->Folder().Write(deal::OptionsFileName, deal::WriteOptionsRecord(options), &error));
    return program;
}

// Starts the program with its prompts answered by `prompts` and shows its
// table window, active.
inline void ShowTestProgram(gui::Program& program, table::TablePrompts& prompts) {
    program.Start(&prompts, false);
    program.Desk().show();
    QApplication::setActiveWindow(&program.Desk());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.Desk()));
}

class TableWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::SetBeepListener([this](gui::Beep b) { beeps.push_back(b); });
        program = MakeTestProgram(temp.Path());
        BeforeStart();
        ShowTestProgram(*program, prompts);
    }
    void TearDown() override {
        program.reset();
        gui::SetBeepListener({});
        EXPECT_TRUE(prompts.Done());
    }
    // What a test puts into the program folder before the program starts.
    virtual void BeforeStart() {}

    gui::TDeskTop& Desk() { return program->Desk(); }
    GameState& St() { return program->State(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Desk(), key,
                        mods);
    }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    // "P" by key whenever South is asked to call, until the auction ends.
    void PassToTheEnd() {
        for (int guard = 0; St().GamePhase == PhaseBidding && guard < 10; ++guard) {
            const int made = St().CallCount;
            Key(Qt::Key_P);
            ASSERT_GT(St().CallCount, made);
        }
    }
    bool Shown(const QString& name) { return Desk().Control(name)->isVisibleTo(&Desk()); }
    Seat SeatToCall() { return program->Table().SeatToCall(); }
    // The first control of the seat to play that may be played now.
    gui::TMyCard* PlayableCard() {
        gui::HandDisplay& hand = Desk().Hand(St().CurrentSeat);
        for (int i = 1; i <= 13; ++i)
            if (hand.CardPlayable(St(), i)) return hand.Card(i);
        return nullptr;
    }

    TempFolder temp;
    ScriptedPrompts prompts;
    std::unique_ptr<gui::Program> program;
    std::vector<gui::Beep> beeps;
};

} // namespace tw::test
