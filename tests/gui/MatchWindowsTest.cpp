// The match windows on the offscreen platform: the new-match dialog's
// choices, the match player dialog's refusal, and the match score pad's grid.
#include "gui/MatchWindows.h"

#include "deal/PlayerStats.h"
#include "support/BookFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::gui {
namespace {

using test::BookDeal;
using test::BookFileHeader;
using test::BookTableText;
using test::PlayedTable;

struct MatchWindows : ::testing::Test {
    test::TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};
    test::ScriptedPrompts prompts;
    deal::TZKF file{folder, prompts};
    GameState state;

    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
    // Board 21 played by Ann and Ben, board 22 by Ann only.
    void OpenMatchFile() {
        auto table = [](int n, const std::string& who, int score, const std::string& imps) {
            test::BookTable t = PlayedTable({who, "E", who, "W"}, "4S by N", "NS 10", score);
            t.results = "IMPS: NS: " + imps + "\n";
            return BookTableText(n, t);
        };
        const std::string text = BookFileHeader() + BookDeal(21) + table(1, "Ann", 420, "6.00") +
                                 table(2, "Ben", 140, "-6.00") + BookDeal(22) +
                                 table(1, "Ann", 170, "0.00");
        ASSERT_TRUE(file.OpenText("New Hands.zkf", text));
        state.Options.MatchFirstBoard = 21;
        state.Options.MatchLastBoard = 24;
    }
};

TEST_F(MatchWindows, ANewMatchStartsWithFourHandsAndIMPs) {
    std::string error;
    ASSERT_TRUE(
        folder.Write(deal::NewHandsFileName, BookFileHeader() + BookDeal(1) + BookDeal(2), &error));
    state.Options.ScoringMethod = 1;
    TDlgNewMatch dialog(state, file, {}, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Play a Match");
    EXPECT_TRUE(dialog.Lengths[0]->isChecked());
    EXPECT_TRUE(dialog.ScoreMethod[0]->isChecked());
    QTest::mouseClick(dialog.ScoreMethod[2], Qt::LeftButton);
    EXPECT_EQ(state.Options.ScoringMethod, 2); // at once
    dialog.Lengths[2]->setChecked(true);
    dialog.findChild<QPushButton*>("ButStartNew")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.Options.MatchFirstBoard, 3);
    EXPECT_EQ(state.Options.MatchLastBoard, 18);
    EXPECT_EQ(file.DealNumber, 2);
    // Cancel Match leaves it, keeping its range.
    TDlgNewMatch again(state, file, {}, nullptr);
    again.findChild<QPushButton*>("ButCancel")->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(state.Options.MatchLastBoard, -18);
}

TEST_F(MatchWindows, TheMatchPlayerDialogRefusesAPlayerWhoHasPlayedTheBoard) {
    OpenMatchFile();
    ASSERT_TRUE(file.ReadDeal(21));
    std::string error;
    for (const char* name : {"Ann", "Ben", "Cleo"})
        ASSERT_TRUE(folder.Write(
            deal::StatsFileName(name),
            deal::WriteStatsRecord(deal::StatCountTable{}, deal::StatImpTable{}), &error));
    state.Options.PlayerName = "Cleo";
    TMatchPlayer dialog(state, file, folder, prompts, {}, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Change Match Player");
    ASSERT_EQ(dialog.Players->count(), 3);
    EXPECT_EQ(dialog.Players->currentText(), "Cleo");
    dialog.Players->setCurrentIndex(dialog.Players->findText("Ben"));
    prompts.ExpectMessage("This player has already played all the hands in this match.");
    dialog.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.Options.PlayerName, "Cleo");
    // A typed new player is taken.
    dialog.Players->setEditText("Dora");
    dialog.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.Options.PlayerName, "Dora");
}

TEST_F(MatchWindows, TheScorePadShowsEachBoardAndTheTotals) {
    OpenMatchFile();
    ASSERT_TRUE(file.ReadDeal(22));
    state.Options.MatchLastBoard = -24; // reviewing a left match
    TMatchScoreDlg pad(state, file, folder, prompts, {}, nullptr);
    pad.FormActivate();
    EXPECT_EQ(pad.windowTitle(), "Match Score Pad");
    ASSERT_EQ(pad.MatchGrid->rowCount(), 5);
    EXPECT_EQ(pad.MatchGrid->item(0, 0)->text(), "21");
    EXPECT_EQ(pad.MatchGrid->item(0, 5)->text(), "6.00");
    EXPECT_EQ(pad.MatchGrid->item(0, 10)->text(), "-6.00");
    EXPECT_EQ(pad.MatchGrid->item(1, 4)->text(), "170");
    EXPECT_EQ(pad.MatchGrid->item(1, 9)->text(), ""); // one table only
    EXPECT_EQ(pad.MatchGrid->item(4, 0)->text(), "Totals");
    EXPECT_EQ(pad.MatchGrid->item(4, 5)->text(), "6.00");
    EXPECT_EQ(pad.MatchTeamLabel1->text(), "Ann");
    EXPECT_EQ(pad.MatchTeamLabel2->text(), "Ben");
    EXPECT_EQ(pad.Label1->text(), "IMPs");
    pad.hide();
}

} // namespace
} // namespace tw::gui
