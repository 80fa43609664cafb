// What the dialogs do alike: an Alt chord types nothing into a text field,
// and Select Hand and Change Match Player are built on the plain dialog
// frame, whose OK and Cancel they recaption.
#include "gui/WindowHabits.h"
#include "deal/GameState.h"
#include "gui/DealSourceDialogs.h"
#include "gui/MatchWindows.h"
#include "gui/SmallWindows.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tw;
using namespace tw::gui;

namespace {

const std::array<std::uint32_t, 4> Colours{0xC0C0C0, 0x808000, 0xF0CAA6, 0x800000};

struct DialogWindows : ::testing::Test {
    test::TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};
    test::ScriptedPrompts prompts;
    deal::TZKF file{folder, prompts};
    GameState state;

    void SetUp() override {
        UseWindowHabits();
        std::string deals = "Doctype: ZKF 1.1\nEvent: Test\nScoring: IMP\n";
        for (int n = 1; n <= 3; ++n)
            deals += "DEAL: " + std::to_string(n) +
                     "\nDEALER: N\nVULN: NONE\n"
                     "CARDS: N: S:AKQ2 H:JT9 D:876 C:543 \n"
                     "       E: S:J98 H:AK2 D:AKQ C:9876 \n"
                     "       S: S:T76 H:876 D:JT9 C:AKQ2 \n"
                     "       W: S:543 H:Q543 D:5432 C:JT \n";
        ASSERT_TRUE(file.OpenText("New Hands.zkf", deals));
        state.Options.PlayerName = "Jane";
    }
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

// The dialog up and active, its field focused, as the player types into it.
void Activate(QDialog& dialog, QWidget* field) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
}

} // namespace

// Alt with a letter that no button of the dialog underlines: nothing is
// typed into the name box or the number field; the key alone types.
TEST_F(DialogWindows, AnAltChordTypesNothingIntoAFieldOfAnyDialog) {
    struct Case {
        const char* dialog;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<QWidget*(QDialog&)> field; // the control the player types into
        std::function<QLineEdit*(QDialog&)> edit;
        Qt::Key key;
        QString typed; // from an empty field, the key alone
    };
    const Case cases[] = {
        {"Initial hand", [] { return std::make_unique<TWelcomeForm>("Jane"); },
         [](QDialog& d) { return static_cast<TWelcomeForm&>(d).CurrentPlayer(); },
         [](QDialog& d) { return static_cast<TWelcomeForm&>(d).CurrentPlayer(); }, Qt::Key_O,
         QStringLiteral("o")},
        {"Change Match Player",
         [this] {
             return std::make_unique<TMatchPlayer>(state, file, folder, prompts, MatchLinks{},
                                                   nullptr);
         },
         [](QDialog& d) { return static_cast<TMatchPlayer&>(d).Players; },
         [](QDialog& d) { return static_cast<TMatchPlayer&>(d).Players->lineEdit(); }, Qt::Key_O,
         QStringLiteral("o")},
        {"Enter New Random Seed",
         [this] { return std::make_unique<TDlgNewSeed>(file, prompts, Colours); },
         [](QDialog& d) { return static_cast<TDlgNewSeed&>(d).Seed(); },
         [](QDialog& d) { return static_cast<TDlgNewSeed&>(d).Seed(); }, Qt::Key_5,
         QStringLiteral("5")},
        {"Select Hand",
         [this] {
             return std::make_unique<TDlgPriorBoard>(file, folder, prompts, "Jane", Colours);
         },
         [](QDialog& d) { return static_cast<TDlgPriorBoard&>(d).PriorBoardNo(); },
         [](QDialog& d) { return static_cast<TDlgPriorBoard&>(d).PriorBoardNo(); }, Qt::Key_2,
         QStringLiteral("2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<QDialog> dialog = c.make();
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.dialog));
        QLineEdit* edit = c.edit(*dialog);
        Activate(*dialog, c.field(*dialog));
        edit->clear();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, c.key, Qt::AltModifier);
        EXPECT_EQ(edit->text(), QString());
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(focused, c.key);
        EXPECT_EQ(edit->text(), c.typed);
        // Left as it was, so that leaving the field takes nothing new.
        edit->setText(c.typed == QStringLiteral("o") ? QStringLiteral("Jane") : c.typed);
        dialog->hide();
    }
}

// The plain frame: "Dialog", centred on the screen, OK closes with OK and
// Cancel with Cancel. Select Hand's OK goes to the number entered, its
// Cancel is "&Close"; the match player dialog's OK chooses the player.
TEST_F(DialogWindows, SelectHandAndChangeMatchPlayerAreBuiltOnThePlainDialogFrame) {
    TVornDlb frame;
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Dialog"));
    frame.show();
    const QRect screen = frame.screen()->availableGeometry();
    EXPECT_LE((frame.frameGeometry().center() - screen.center()).manhattanLength(), 2);
    frame.OKBtn()->click();
    EXPECT_EQ(frame.result(), QDialog::Accepted);
    frame.show();
    frame.CancelBtn()->click();
    EXPECT_EQ(frame.result(), QDialog::Rejected);

    TDlgPriorBoard select(file, folder, prompts, "Jane", Colours);
    TVornDlb& selectFrame = select;
    EXPECT_EQ(selectFrame.OKBtn(), select.GoButton());
    EXPECT_EQ(selectFrame.OKBtn()->text(), QStringLiteral("Go to selected Hand Number"));
    EXPECT_EQ(selectFrame.CancelBtn()->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(selectFrame.Panel()->isAncestorOf(select.FileList()));
    // A board beyond the file's last: "Go to selected Hand Number" puts it
    // right and does not close; then it goes to the board entered.
    select.show();
    select.PriorBoardNo()->setText(QStringLiteral("9"));
    emit select.PriorBoardNo()->textEdited(QStringLiteral("9"));
    prompts.ExpectMessage("Sorry...the highest Board Number in this file is 3");
    selectFrame.OKBtn()->click();
    EXPECT_TRUE(select.isVisible());
    EXPECT_EQ(select.PriorBoardNo()->text(), QStringLiteral("3"));
    emit select.PriorBoardNo()->textEdited(QStringLiteral("3"));
    selectFrame.OKBtn()->click();
    EXPECT_EQ(select.result(), QDialog::Accepted);
    EXPECT_EQ(file.DealNumber, 2) << "the table moves on to board 3";
    select.show();
    selectFrame.CancelBtn()->click();
    EXPECT_EQ(select.result(), QDialog::Rejected);

    TMatchPlayer player(state, file, folder, prompts, MatchLinks{}, nullptr);
    TVornDlb& playerFrame = player;
    EXPECT_EQ(playerFrame.OKBtn()->text(), QStringLiteral("O&K"));
    EXPECT_EQ(playerFrame.OKBtn()->objectName(), QStringLiteral("BitBtn1"));
    EXPECT_EQ(playerFrame.CancelBtn()->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(playerFrame.Panel()->isAncestorOf(player.Players));
}
