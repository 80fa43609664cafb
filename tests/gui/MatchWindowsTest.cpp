// The match windows on the offscreen platform: the new-match dialog's
// choices, the match player dialog's refusal, and the match score pad's grid.
#include "gui/MatchWindows.h"

#include "PrintedPages.h"
#include "deal/GameState.h"
#include "deal/PlayerStats.h"
#include "support/BookFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QGroupBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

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
    // At board 21 of the match file, with Ann, Ben and Cleo known and Cleo
    // the current player.
    void ThreeKnownPlayers() {
        OpenMatchFile();
        ASSERT_TRUE(file.ReadDeal(21));
        std::string error;
        for (const char* name : {"Ann", "Ben", "Cleo"})
            ASSERT_TRUE(folder.Write(
                deal::StatsFileName(name),
                deal::WriteStatsRecord(deal::StatCountTable{}, deal::StatImpTable{}), &error));
        state.Options.PlayerName = "Cleo";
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
    ThreeKnownPlayers();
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

TEST_F(MatchWindows, ThePlayerBoxChoosesOnAChoiceAndWhenItIsLeft) {
    ThreeKnownPlayers();
    TMatchPlayer dialog(state, file, folder, prompts, {}, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QComboBox* box = dialog.Players;
    const auto choose = [&](const char* name) {
        const int at = box->findText(QString::fromLatin1(name));
        ASSERT_GE(at, 0);
        box->setCurrentIndex(at);
        emit box->activated(at);
    };
    // Left for the Score Book button, by the mouse.
    const auto leave = [&] {
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box->hasFocus());
        QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
    };
    const auto stored = [&](const char* name) {
        deal::StatCountTable counts{};
        deal::StatImpTable imps{};
        std::string bytes, error;
        EXPECT_TRUE(folder.Read(deal::StatsFileName(name), bytes, &error));
        deal::ReadStatsRecord(bytes, counts, imps);
        return counts[2][0];
    };

    // Ben has played the board: chosen from the list, he is refused and
    // nothing changes.
    prompts.ExpectMessage("This player has already played all the hands in this match.");
    choose("Ben");
    EXPECT_EQ(state.Options.PlayerName, "Cleo");
    // The current player chosen again: saved and read back.
    state.StatCounts[2][0] = 4;
    choose("Cleo");
    EXPECT_EQ(stored("Cleo"), 4);
    EXPECT_EQ(state.StatCounts[2][0], 4);
    // A typed name, the box left: that player is current.
    box->setEditText(QStringLiteral("Dora"));
    leave();
    EXPECT_EQ(state.Options.PlayerName, "Dora");
    EXPECT_EQ(state.StatCounts[2][0], 0);
    // An empty name is refused, and the box takes the focus.
    box->setEditText(QString());
    prompts.ExpectMessage("Please choose a player name from the drop-down list");
    leave();
    EXPECT_EQ(state.Options.PlayerName, "Dora");
    EXPECT_TRUE(box->hasFocus());
    // Left for Cancel, the box changes nothing: Cancel keeps the player.
    box->setEditText(QStringLiteral("Eve"));
    box->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(state.Options.PlayerName, "Dora");
    EXPECT_TRUE(prompts.Done());
}

TEST_F(MatchWindows, PrintPrintsThePadAsItShowsWithAWhiteGrid) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    OpenMatchFile();
    ASSERT_TRUE(file.ReadDeal(22));
    state.Options.MatchLastBoard = -24;
    TMatchScoreDlg pad(state, file, folder, prompts, {}, nullptr);
    pad.FormActivate();
    const QImage shown = pad.grab().toImage();
    const QImage picture = pad.PrintPicture();
    ASSERT_EQ(picture.size(), shown.size());
    // The grid's empty space is white in the picture, silver on the screen
    // before and after; everything outside the grid is the pad as shown.
    const QRect grid = pad.MatchGrid->geometry();
    const QPoint blank = grid.bottomLeft() + QPoint(30, -10);
    EXPECT_EQ(picture.pixelColor(blank), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(blank), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(pad.grab().toImage().pixelColor(blank), QColor(0xC0, 0xC0, 0xC0));
    const QRect above(0, 0, picture.width(), grid.top());
    EXPECT_EQ(picture.copy(above), shown.copy(above));
    // The grid's texts are printed as they show.
    const QRect firstRow = pad.MatchGrid->visualItemRect(pad.MatchGrid->item(0, 5))
                               .translated(grid.topLeft() + QPoint(1, 1));
    int dark = 0;
    for (int x = firstRow.left(); x <= firstRow.right(); ++x)
        for (int y = firstRow.top(); y <= firstRow.bottom(); ++y)
            dark += picture.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 5) << "6.00 is printed";

    // Without a printer the page goes to a PDF in the program folder: one
    // page holding the picture as large as the page takes it, the page
    // turned the pad's way round.
    prompts.ExpectMessage("The page was printed to ");
    EXPECT_EQ(pad.PrintMatchClick(), 1);
    const auto pdf = temp.Path() / "Match Score Pad.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    test::ExpectFittedPages(pad.LastPrint(), picture.size(), 1);
    const std::vector<QSizeF> pages = test::PdfPageSizes(pdf.string());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].width() > pages[0].height(), picture.width() > picture.height());
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    EXPECT_EQ(text.rfind("%PDF", 0), 0u);
    EXPECT_NE(text.find("/Count 1"), std::string::npos);
    EXPECT_NE(text.find("/Width " + std::to_string(picture.width())), std::string::npos);
    EXPECT_NE(text.find("/Height " + std::to_string(picture.height())), std::string::npos);
    pad.hide();
}

// A print with no printer never replaces an earlier one: with "Match Score
// Pad.pdf" there, the pad goes to "Match Score Pad 2.pdf", then to "Match
// Score Pad 3.pdf", the earlier files left as they were, and the message
// names the file written.
TEST_F(MatchWindows, PrintsGoToNewFilesLeavingTheEarlierOnes) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    OpenMatchFile();
    ASSERT_TRUE(file.ReadDeal(22));
    state.Options.MatchLastBoard = -24;
    TMatchScoreDlg pad(state, file, folder, prompts, {}, nullptr);
    pad.FormActivate();
    const std::string earlier = "%PDF-1.4 an earlier print of the pad";
    test::WriteTestFile(temp / "Match Score Pad.pdf", earlier);
    const auto read = [&](const std::string& name) { return test::ReadTestFile(temp / name); };
    prompts.ExpectMessage("The page was printed to " +
                          (temp.Path() / "Match Score Pad 2.pdf").string() + ".");
    EXPECT_EQ(pad.PrintMatchClick(), 1);
    EXPECT_TRUE(read("Match Score Pad.pdf") == earlier) << "Match Score Pad.pdf kept";
    const std::string second = read("Match Score Pad 2.pdf");
    EXPECT_EQ(second.rfind("%PDF", 0), 0u);
    EXPECT_NE(second.find("/Count 1"), std::string::npos);

    prompts.ExpectMessage("The page was printed to " +
                          (temp.Path() / "Match Score Pad 3.pdf").string() + ".");
    EXPECT_EQ(pad.PrintMatchClick(), 1);
    EXPECT_TRUE(read("Match Score Pad.pdf") == earlier) << "Match Score Pad.pdf kept";
    EXPECT_TRUE(read("Match Score Pad 2.pdf") == second) << "Match Score Pad 2.pdf kept";
    EXPECT_EQ(read("Match Score Pad 3.pdf").rfind("%PDF", 0), 0u);
    EXPECT_TRUE(prompts.Done());
}

// A print that finds no file to go to (its folder gone) prints nothing and
// says why.
TEST_F(MatchWindows, APrintWithNoFileToGoToSaysSo) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    OpenMatchFile();
    ASSERT_TRUE(file.ReadDeal(22));
    state.Options.MatchLastBoard = -24;
    const deal::ProgramFolder gone(temp.Path() / "gone");
    TMatchScoreDlg pad(state, file, gone, prompts, {}, nullptr);
    pad.FormActivate();
    prompts.ExpectMessage("The page could not be printed: cannot make " +
                          (temp.Path() / "gone" / "Match Score Pad.pdf").string() +
                          ": No such file or directory.");
    EXPECT_EQ(pad.PrintMatchClick(), 0);
    EXPECT_TRUE(pad.LastPrint().empty());
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "gone"));
}

// Every caption of the three windows fits its control, no two controls of a
// window overlap, and no window can be resized (the window manager would
// draw its grip, a strip below the window's own controls).
TEST_F(MatchWindows, NoCaptionIsClippedOrCrowded) {
    OpenMatchFile();
    ASSERT_TRUE(file.ReadDeal(21));
    state.Options.MatchLastBoard = -24;
    TMatchScoreDlg pad(state, file, folder, prompts, {}, nullptr);
    pad.FormActivate();
    TMatchPlayer player(state, file, folder, prompts, {}, nullptr);
    TDlgNewMatch match(state, file, {}, nullptr);
    for (QWidget* window : std::initializer_list<QWidget*>{&pad, &player, &match}) {
        SCOPED_TRACE(window->objectName().toStdString());
        // Shown, so that the plain dialog frame lays out its panel and buttons.
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        for (auto* button : window->findChildren<QAbstractButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        // The controls of the window itself, and of the frame's panel.
        std::vector<QWidget*> areas{window};
        auto* panel = window->findChild<QFrame*>("Panel", Qt::FindDirectChildrenOnly);
        if (panel != nullptr) areas.push_back(panel);
        for (QWidget* area : areas) {
            std::vector<QWidget*> controls;
            for (auto* label : area->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (label->text().isEmpty()) continue;
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                    << label->text().toStdString();
                controls.push_back(label);
            }
            for (auto* w : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) ||
                    qobject_cast<QTableWidget*>(w) || qobject_cast<QComboBox*>(w) || w == panel)
                    controls.push_back(w);
            for (std::size_t a = 0; a < controls.size(); ++a) {
                EXPECT_TRUE(area->rect().contains(controls[a]->geometry()))
                    << controls[a]->objectName().toStdString();
                for (std::size_t b = a + 1; b < controls.size(); ++b)
                    EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                        << controls[a]->objectName().toStdString() << " / "
                        << controls[b]->objectName().toStdString();
            }
        }
    }
    pad.hide();
    player.hide();
    match.hide();
}

} // namespace
} // namespace tw::gui
