// The colour window's refusal of a colour in use, the answers window with and
// without its file, the welcome window's texts, the help window, and the
// scoring analysis grids.
#include "gui/SmallWindows.h"
#include "deal/GameState.h"
#include "gui/AnalysisForm.h"
#include "gui/Screen.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace tw;
using namespace tw::gui;

TEST(SmallWindowsTest, ColourAsText) {
    EXPECT_EQ(ColorToRGBText(0xC0C0C0), "192-192-192");
    EXPECT_EQ(ColorToRGBText(0x02A4A4A4), "164-164-164");
    EXPECT_EQ(ColorToRGBText(0x00800102), "2-1-128");
}

TEST(SmallWindowsTest, ColourInUseIsRefused) {
    std::array<std::uint32_t, 4> colours{0xC0C0C0, 0x808000, 0xF0CAA6, 0x800000};
    test::ScriptedPrompts prompts;
    TCustomColors window(colours, prompts, nullptr);
    EXPECT_EQ(window.ColourLabel(3)->text(), QStringLiteral("0-0-128"));
    EXPECT_EQ(window.ColourPanel(2)->palette().color(QPalette::Window), ToQColor(0xF0CAA6));

    // "2nd Foreground" given the "Main Background" colour: refused, kept.
    window.SetColourChooser(
        [](const QColor&) { return std::optional<QColor>(ToQColor(0xC0C0C0)); });
    prompts.ExpectMessage("The same color can't be used twice.");
    window.ColorClick(3);
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(colours[3], 0x800000u);

    // A fresh colour is taken and painted at once; the labels keep their texts.
    window.SetColourChooser(
        [](const QColor&) { return std::optional<QColor>(ToQColor(0x00FF00)); });
    window.ColorClick(3);
    EXPECT_EQ(colours[3], 0x00FF00u);
    EXPECT_EQ(window.ColourPanel(3)->palette().color(QPalette::Window), ToQColor(0x00FF00));
    EXPECT_EQ(window.ColourLabel(3)->text(), QStringLiteral("0-0-128"));
    EXPECT_EQ(window.x(), 10);

    // The same colour again for the same slot is no clash; a cancelled dialog changes nothing.
    window.ColorClick(3);
    window.SetColourChooser([](const QColor&) { return std::nullopt; });
    window.ColorClick(0);
    EXPECT_EQ(colours[0], 0xC0C0C0u);
}

// The text on each colour panel reads against the panel's colour: white on
// the default navy of "2nd Foreground", black on the light grey of "Main
// Background", and black again once that navy slot is given a light colour.
TEST(SmallWindowsTest, ColourPanelTextsStayReadable) {
    std::array<std::uint32_t, 4> colours{0xC0C0C0, 0x808000, 0xF0CAA6, 0x800000};
    test::ScriptedPrompts prompts;
    TCustomColors window(colours, prompts, nullptr);
    auto textColours = [&](int slot) {
        std::vector<QColor> seen;
        for (QLabel* l : window.ColourPanel(slot)->findChildren<QLabel*>())
            seen.push_back(l->palette().color(QPalette::WindowText));
        return seen;
    };
    ASSERT_EQ(textColours(3).size(), 2u); // the caption and the colour text
    for (const QColor& c : textColours(3))
        EXPECT_EQ(c, QColor(Qt::white));
    for (const QColor& c : textColours(0))
        EXPECT_EQ(c, QColor(Qt::black));

    window.SetColourChooser(
        [](const QColor&) { return std::optional<QColor>(ToQColor(0xC0FFFF)); });
    window.ColorClick(3);
    for (const QColor& c : textColours(3))
        EXPECT_EQ(c, QColor(Qt::black));
}

TEST(SmallWindowsTest, AnswersShownOrReportedMissing) {
    test::TempFolder dir;
    deal::ProgramFolder folder(dir.Path());
    test::ScriptedPrompts prompts;
    {
        TReadMeForm form(folder, prompts, nullptr);
        prompts.ExpectMessage("Answers.txt can't be found!!");
        form.FormActivate();
        EXPECT_TRUE(prompts.Done());
        EXPECT_TRUE(form.Memo()->toPlainText().isEmpty());
    }
    std::ofstream(dir / "answers.TXT") << "Q: Why?\r\nA: Because.\r\n";
    TReadMeForm form(folder, prompts, nullptr);
    form.FormActivate();
    EXPECT_TRUE(form.Memo()->toPlainText().contains(QStringLiteral("A: Because.")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("More Help"));
}

TEST(SmallWindowsTest, ShippedAnswersAndHelpPages) {
    deal::ProgramFolder data(TRICKWORTH_DATA_DIR);
    test::ScriptedPrompts prompts;
    TReadMeForm form(data, prompts, nullptr);
    form.FormActivate(); // no message expected
    EXPECT_GT(form.Memo()->toPlainText().size(), 200);

    deal::ProgramFolder help(std::string(TRICKWORTH_DATA_DIR) + "/help");
    HelpWindow window(help, QString::fromLatin1(HelpContentsPage), nullptr);
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QStringLiteral("Trickworth")));
    // Every page the contents links to is there.
    for (const char* page : {"HelpTable.html", "HelpKeys.html", "HelpDealing.html",
                             "HelpScoring.html", "HelpColours.html"}) {
        EXPECT_TRUE(help.Exists(page)) << page;
        window.Browser()->setSource(QUrl(QString::fromLatin1(page)));
        EXPECT_GT(window.Browser()->toPlainText().size(), 100) << page;
    }
}

TEST(SmallWindowsTest, WelcomeAndAboutTexts) {
    TWelcomeForm welcome("Jane Doe");
    EXPECT_EQ(welcome.windowTitle(), QStringLiteral("Initial hand"));
    EXPECT_EQ(welcome.CurrentPlayer()->text(), QStringLiteral("Jane Doe"));
    EXPECT_EQ(welcome.CurrentPlayer()->maxLength(), 253);
    EXPECT_STREQ(TWelcomeForm::WelcomeText()[12], "       Have fun with Trickworth!");
    TAboutBox about;
    EXPECT_EQ(about.Version()->text(), QStringLiteral("Version 3.01"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Trickworth"));
}

// The welcome box and the plain dialog frame (Select Hand, Change Match
// Player) keep the size their contents give them: a window that can be
// resized gets the window manager's grip drawn along its bottom edge, a strip
// below the form's own controls.
TEST(SmallWindowsTest, TheWelcomeBoxAndThePlainDialogFrameCannotBeResized) {
    TWelcomeForm welcome("Jane Doe");
    TVornDlb frame;
    for (QDialog* window : std::initializer_list<QDialog*>{&welcome, &frame}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_EQ(window->size(), window->minimumSize());
        EXPECT_TRUE(window->rect().contains(window->childrenRect()));
    }
}

// While the splash window stands in front of the table, every dialog of the
// table (the name question on a first start, a message) stands on the
// splash, so that the splash stays between them and the table; once closed,
// and after the splash has gone, a dialog is the table's own again.
TEST(SmallWindowsTest, TheTablesDialogsStandOnTheSplashWhileItLives) {
    QWidget table;
    table.show();
    auto splash = std::make_unique<TSplashScreen>();
    splash->ShowPainted();
    splash->StayInFront(&table);
    ASSERT_NE(splash->windowHandle(), nullptr);
    EXPECT_EQ(splash->windowHandle()->transientParent(), table.windowHandle());
    const auto ownerWhileShown = [&](QDialog& dialog) {
        const QWindow* owner = nullptr;
        QTimer::singleShot(0, &dialog, [&] {
            owner = dialog.windowHandle()->transientParent();
            dialog.reject();
        });
        dialog.exec();
        return owner;
    };
    TWelcomeForm welcome("Ann", &table);
    EXPECT_EQ(ownerWhileShown(welcome), splash->windowHandle());
    EXPECT_EQ(welcome.windowHandle()->transientParent(), table.windowHandle());
    QMessageBox message(QMessageBox::NoIcon, QStringLiteral("Trickworth"), QStringLiteral("Note"),
                        QMessageBox::Ok, &table);
    EXPECT_EQ(ownerWhileShown(message), splash->windowHandle());
    splash.reset();
    QDialog later(&table);
    EXPECT_EQ(ownerWhileShown(later), table.windowHandle());
}

TEST(SmallWindowsTest, AnalysisGridsWithTotalsAndBlanks) {
    GameState st;
    st.Options.PlayerName = "Jane";
    st.StatCounts[0] = {2, 0};
    st.StatImps[0] = {5.0, 0.0};
    st.StatCounts[6] = {1, 3};
    st.StatImps[6] = {-2.5, 6.0};
    test::ScriptedPrompts prompts;
    TAnalysisForm form(st, prompts);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Scoring Analysis for Jane"));
    auto cell = [&](int grid, int row, int col) { return form.Grid(grid)->item(row, col)->text(); };
    EXPECT_EQ(cell(0, 0, 0), QStringLiteral("        2"));
    EXPECT_EQ(cell(0, 0, 1), QStringLiteral("     5.00"));
    EXPECT_EQ(cell(0, 0, 2), QStringLiteral("     2.50"));
    EXPECT_EQ(cell(1, 0, 0), QStringLiteral(" ")); // no boards: blanks, not zeros
    EXPECT_EQ(cell(2, 6, 0), QStringLiteral("        4"));
    EXPECT_EQ(cell(2, 6, 2), QStringLiteral("     0.88")); // 3.5 / 4
    EXPECT_EQ(cell(3, 0, 0), QStringLiteral("        3")); // the totals row
    EXPECT_EQ(cell(5, 0, 1), QStringLiteral("     8.50"));
    EXPECT_EQ(st.StatCounts[9][1], 3);

    prompts.ExpectQuestion("Zero out all scores?", false);
    form.ClearBtnClick();
    EXPECT_EQ(st.StatCounts[0][0], 2);
    prompts.ExpectQuestion("Zero out all scores?", true);
    form.ClearBtnClick();
    EXPECT_EQ(st.StatCounts[0][0], 0);
    EXPECT_EQ(cell(3, 0, 0), QStringLiteral(" "));
}
