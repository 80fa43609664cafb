// The Select Hand, Enter New Random Seed and Play a Tournament windows: what
// their buttons leave in the hand file and when they close.
#include "gui/DealSourceDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::gui;

namespace {

std::string Deal(int n, const std::string& player = "") {
    std::string text = "DEAL: " + std::to_string(n) +
                       "\nDEALER: N\nVULN: NONE\n"
                       "CARDS: N: S:AKQ2 H:JT9 D:876 C:543 \n"
                       "       E: S:J98 H:AK2 D:AKQ C:9876 \n"
                       "       S: S:T76 H:876 D:JT9 C:AKQ2 \n"
                       "       W: S:543 H:Q543 D:5432 C:JT \n";
    // A deal counts as played by someone only through a table like this one, so a deal written
    // without a name has no table and is unplayed for everybody.
    if (!player.empty())
        text += "Table: 1\nPlayers: N: " + player + "\n         S: " + player + "\n";
    return text;
}

const std::string Header = "Doctype: ZKF 1.1\nEvent: Test\nScoring: IMP\n";
const std::array<std::uint32_t, 4> Colours{0xC0C0C0, 0x808000, 0xF0CAA6, 0x800000};

struct DealSourceWindows : ::testing::Test {
    test::TempFolder temp;
    // The members build on each other in this order: the folder needs the path of temp, and the
    // file needs both the folder and the prompts.
    deal::ProgramFolder folder{temp.Path()};
    test::ScriptedPrompts prompts;
    deal::TZKF file{folder, prompts};

    void SetUp() override {
        test::WriteTestFile(temp / "New Hands.zkf", Header + Deal(1));
        // Ann has a table on boards 1 and 2 only. Board 4 is left out, so the highest number, 5,
        // differs from the count of deals, 4.
        test::WriteTestFile(temp / "Club.zkf",
                            Header + Deal(1, "Ann") + Deal(2, "Ann") + Deal(3) + Deal(5));
        ASSERT_TRUE(file.OpenZKF("Club"));
    }
    // Fails a test whose scripted message or question never came up.
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

TEST_F(DealSourceWindows, SelectHandGoesToTheTypedBoardOrTheFirstUnplayed) {
    {
        TDlgPriorBoard window(file, folder, prompts, "Ann", Colours);
        EXPECT_EQ(window.PriorBoardNo()->text(), QStringLiteral("5"));
        EXPECT_EQ(window.CurrentFile()->text(), QStringLiteral("Club.zkf"));
        EXPECT_EQ(window.FileList()->currentItem()->text(), QStringLiteral("Club.zkf"));
        window.PriorBoardNo()->setText(QStringLiteral("3"));
        // QLineEdit sends textEdited only for a user's typing, not for setText, so the test sends
        // it by hand.
        emit window.PriorBoardNo()->textEdited(QStringLiteral("3"));
        window.GoClick();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        // DealNumber is left one below the board wanted, because the table steps to the next deal:
        // 3 typed gives 2.
        EXPECT_EQ(file.DealNumber, 2) << "the table moves on to board 3";
    }
    {
        TDlgPriorBoard window(file, folder, prompts, "Ann", Colours);
        window.UnplayedClick();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        // The first board without a table of Ann's is 3, so the number left is again 2.
        EXPECT_EQ(file.DealNumber, 2) << "Ann played 1 and 2";
    }
    {
        TDlgPriorBoard window(file, folder, prompts, "Ann", Colours);
        window.PriorBoardNo()->setText(QStringLiteral("9"));
        emit window.PriorBoardNo()->textEdited(QStringLiteral("9"));
        // 9 is above the file's highest board, 5, so the click gives this message and puts 5 in
        // the box instead of accepting.
        prompts.ExpectMessage("Sorry...the highest Board Number in this file is 5");
        window.GoClick();
        EXPECT_NE(window.result(), QDialog::Accepted) << "the number put right is shown first";
        EXPECT_EQ(window.PriorBoardNo()->text(), QStringLiteral("5"));
    }
}

TEST_F(DealSourceWindows, SelectHandOnAnotherFileAndItsDeletion) {
    TDlgPriorBoard window(file, folder, prompts, "Ann", Colours);
    ASSERT_EQ(window.FileList()->count(), 2);
    // Changing the row opens that file at once, without a button, and the board number follows to
    // its only deal.
    window.FileList()->setCurrentRow(1); // New Hands.zkf
    EXPECT_EQ(file.FileName, "New Hands.zkf");
    EXPECT_EQ(window.CurrentFile()->text(), QStringLiteral("New Hands.zkf"));
    EXPECT_EQ(window.PriorBoardNo()->text(), QStringLiteral("1"));
    prompts.ExpectMessage("You can't delete the New Hands file");
    window.BitBtn1Click();
    // Club.zkf has to be the current file again before the second delete, which acts on the
    // selected one.
    window.FileList()->setCurrentRow(0);
    // The scripted answer true lets the deletion go ahead; the table's file then becomes the one
    // that remains.
    prompts.ExpectQuestion("Delete the Club.zkf File", true);
    window.BitBtn1Click();
    EXPECT_FALSE(folder.Exists("Club.zkf"));
    EXPECT_EQ(window.FileList()->count(), 1);
    EXPECT_EQ(file.FileName, "New Hands.zkf");
}

TEST_F(DealSourceWindows, SeedZeroKeepsTheWindowOpen) {
    TDlgNewSeed window(file, prompts, Colours);
    EXPECT_TRUE(window.Seed()->text().isEmpty());
    // The box starts empty, and an empty box is taken as zero.
    prompts.ExpectMessage("The Random number must not equal zero");
    window.OKButClick();
    EXPECT_NE(window.result(), QDialog::Accepted);
    window.Seed()->setText(QStringLiteral("1234"));
    window.OKButClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The seed is kept twice, as a number and as the text typed.
    EXPECT_EQ(file.TypedSeed, 1234u);
    EXPECT_EQ(file.HandSeed, "1234");
}

TEST_F(DealSourceWindows, TournamentOkOpensTheFirstUnplayedDeal) {
    {
        // Neither Club.zkf nor New Hands.zkf counts as a tournament file, so the window has
        // nothing to offer and the open file stays as it was.
        prompts.ExpectMessage("There is no tournament file");
        TDlgNewOKB window(file, folder, prompts, "Ann", Colours);
        window.BitBtn1Click();
        EXPECT_EQ(window.result(), QDialog::Rejected) << "nothing is dealt";
        EXPECT_EQ(file.FileName, "Club.zkf");
    }
    // Written before the second window is built, which then lists this file alone.
    test::WriteTestFile(temp / "TF Night.zkf", Header + Deal(1, "Ann") + Deal(2));
    TDlgNewOKB window(file, folder, prompts, "Ann", Colours);
    ASSERT_EQ(window.FileList()->count(), 1);
    window.BitBtn1Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(file.FileName, "TF Night.zkf");
    // Ann has played board 1 here, so board 2 is next and the number left is one below it.
    EXPECT_EQ(file.DealNumber, 1);
}

TEST_F(DealSourceWindows, SaveHandCopiesTheDealIntoTheChosenFile) {
    test::WriteTestFile(temp / "TF_Old.zkf", Header + Deal(1));
    file.DealNumber = 3;
    // Club.zkf is headed IMP, so the 1 found in the new file below can only come from this
    // function.
    file.ScoringInForce = [] { return std::uint8_t{1}; };
    TSaveHandDlg window(file, folder, prompts, Colours);
    EXPECT_TRUE(folder.Exists("Saved Hands.zkf")) << "created when missing";
    EXPECT_EQ(window.ComboBox()->currentText(), QStringLiteral("Saved Hands"));
    // New Hands.zkf and TF_Old.zkf are in the folder too but are not offered.
    EXPECT_EQ(window.ComboBox()->count(), 2) << "Club and Saved Hands only";
    // The new file holds no deals, so its next free board is 1; the save moves it on to 2.
    EXPECT_EQ(window.BoardNumber()->text(), QStringLiteral("1"));
    window.SaveHandButtonClick();
    EXPECT_EQ(window.BoardNumber()->text(), QStringLiteral("2"));
    // A typed name that would leave the folder is kept inside it.
    window.ComboBox()->setEditText(QStringLiteral("../Escape"));
    window.ComboBoxExit();
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "Escape.zkf"));
    // A second reader opens the file from disk, so the checks see what was really written and not
    // what the dialog holds.
    deal::TZKF saved(folder, prompts);
    ASSERT_TRUE(saved.OpenZKF("Saved Hands"));
    EXPECT_EQ(saved.Scoring, 1) << "started under the matchpoint scoring in force";
    EXPECT_EQ(saved.TheLastHand(), 1);
    EXPECT_TRUE(saved.ReadDeal(1));
}

// Saving the deal into the hand file that is open at the table: the copy is
// kept when the table next writes that file (here after a table of deal 5 is
// recorded), and the dialog shows the next free board.
TEST_F(DealSourceWindows, SaveHandIntoTheOpenFileKeepsTheCopy) {
    // Board 5 has no table yet, which lets the copy and the original be told apart later.
    ASSERT_TRUE(file.ReadDeal(5));
    {
        TSaveHandDlg window(file, folder, prompts, Colours);
        window.ComboBox()->setEditText(QStringLiteral("Club"));
        window.ComboBoxExit();
        // The next free board is one past the highest number, 5, and does not fill the gap at 4.
        EXPECT_EQ(window.BoardNumber()->text(), QStringLiteral("6"));
        window.SaveHandButtonClick();
        EXPECT_EQ(window.BoardNumber()->text(), QStringLiteral("7"));
    }
    file.Players = {"Ann", "Vorn 3 E", "Ann", "Vorn 3 W"};
    // The table is recorded first and then saved; the save writes the whole open file, which must
    // by now include board 6.
    file.WriteTable();
    ASSERT_TRUE(file.Save());
    deal::TZKF reread(folder, prompts);
    ASSERT_TRUE(reread.OpenZKF("Club"));
    EXPECT_EQ(reread.TheLastHand(), 6);
    ASSERT_TRUE(reread.ReadDeal(6));
    EXPECT_EQ(reread.TableCount(), 0) << "the copy was made before deal 5 had a table";
    ASSERT_TRUE(reread.ReadDeal(5));
    EXPECT_EQ(reread.TableCount(), 1);
}

// As a player uses the window: the name is typed at once (the box has the
// focus), the board number follows it, and a click on Save Hand saves into
// the typed file, as Enter does.
TEST_F(DealSourceWindows, SaveHandTakesTheTypedNameOnAClickOrOnEnter) {
    test::WriteTestFile(temp / "Evening MP.zkf", Header + Deal(1) + Deal(2));
    ASSERT_TRUE(file.ReadDeal(5));
    // Opens the file afresh on each call. The result is -1 if it can't be opened, which keeps a
    // missing file apart from an empty one, whose last deal is 0.
    const auto lastDeal = [&](const char* name) {
        deal::TZKF saved(folder, prompts);
        return saved.OpenZKF(name) ? saved.TheLastHand() : -1;
    };
    {
        TSaveHandDlg window(file, folder, prompts, Colours);
        window.show();
        // A widget has the focus only in an active window, and the keys below are sent to
        // whichever widget has it.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_TRUE(window.ComboBox()->hasFocus()) << "the focus starts in the box";
        EXPECT_EQ(window.BoardNumber()->text(), QStringLiteral("1"));
        // With the old name selected, the typing replaces it instead of adding to it.
        window.ComboBox()->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Evening MP"));
        EXPECT_EQ(window.ComboBox()->currentText(), QStringLiteral("Evening MP"));
        // Evening MP.zkf holds deals 1 and 2, so the number is already 3 while the focus is still
        // in the box.
        EXPECT_EQ(window.BoardNumber()->text(), QStringLiteral("3")) << "follows the name";
        QPushButton* save = nullptr;
        // The text of a button keeps the ampersand that marks its shortcut letter, so the
        // comparison includes it.
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Save Hand")) save = b;
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(lastDeal("Evening MP"), 3);
        // Saved Hands.zkf exists, because opening the window made it, but the deal did not go
        // there under the name first shown.
        EXPECT_EQ(lastDeal("Saved Hands"), 0);
        EXPECT_EQ(window.ComboBox()->currentText(), QStringLiteral("Evening MP"));
        EXPECT_EQ(window.BoardNumber()->text(), QStringLiteral("4"));
    }
    TSaveHandDlg window(file, folder, prompts, Colours);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.ComboBox()->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Evening MP"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The click above left 3 deals, so one save gives 4; a key that saved twice would give 5.
    EXPECT_EQ(lastDeal("Evening MP"), 4) << "saved once";
    EXPECT_EQ(lastDeal("Saved Hands"), 0);
}
