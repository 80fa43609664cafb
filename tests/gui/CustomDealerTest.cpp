// The Custom Dealer window: its buttons give cards to the "Deal to" hand,
// a click on a card gives it back, full hands move "Deal to" on and lock the
// buttons, and Deal && Save stores the next board and shows it.
#include "gui/CustomDealer.h"
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tw;
using namespace tw::gui;

namespace {

// Shared setup for the tests. Members are built in declaration order and destroyed in reverse, and
// later ones are constructed from earlier ones: folder takes the path of temp, file takes folder
// and prompts, gen takes state, file and prompts. Keep that order when adding a member. Each test
// creates its window as a local, so the window is gone before the objects it was given.
struct CustomDealerWindow : ::testing::Test {
    test::TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};
    test::ScriptedPrompts prompts;
    GameState state;
    deal::TZKF file{folder, prompts};
    deal::DealGenerator gen{state, file, prompts};
    CardImages images;

    void SetUp() override {
        // A failed ASSERT here makes GoogleTest skip the test body, so no window is built without
        // its card pictures.
        ASSERT_TRUE(
            images.LoadCardBitmaps(QStringLiteral(TRICKWORTH_GENERATED_DATA_DIR "/CardDeck.bmp")));
        // This is the file open before the window exists; the last test expects it to be open
        // again after reject().
        ASSERT_TRUE(file.OpenZKF("New Hands"));
    }
    // Runs after a failed test body too, so the prompt script is checked in either case.
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }

    // The cards shown in a hand panel, as "suit letter + rank character".
    static QStringList Shown(HandDisplay& hand) {
        // The result follows the order of hand.Cards(). isHidden() is used because it works before
        // the window is shown: isVisible() would be false for every child then, and some tests
        // never call show().
        QStringList out;
        for (TMyCard* card : hand.Cards())
            if (!card->isHidden())
                out << QString::fromLatin1(SuitLetters[card->Suit()].data(), 1) +
                           QChar::fromLatin1(RankChars[static_cast<std::size_t>(card->Rank())]);
        return out;
    }
};

} // namespace

TEST_F(CustomDealerWindow, ButtonsGiveCardsAndACardClickGivesThemBack) {
    TCustDealer window(state, file, gen, folder, images);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Custom Dealer"));
    EXPECT_EQ(window.ComboBox()->currentText(), QStringLiteral("Custom Hands"));
    EXPECT_EQ(window.BoardNumber()->text(), QStringLiteral("1"));
    EXPECT_EQ(window.SuitButton(QStringLiteral("SX"))->text(), QStringLiteral("x"));
    EXPECT_EQ(window.SuitButton(QStringLiteral("SV"))->toolTip(), QStringLiteral("This Suit VOID"));
    EXPECT_TRUE(window.DealTo()->button(North)->isChecked());

    // An ace, an "x" and a void each become one entry in the hand, so three clicks give three
    // strings.
    QTest::mouseClick(window.SuitButton(QStringLiteral("SA")), Qt::LeftButton);
    QTest::mouseClick(window.SuitButton(QStringLiteral("SX")), Qt::LeftButton);
    QTest::mouseClick(window.SuitButton(QStringLiteral("HV")), Qt::LeftButton);
    EXPECT_EQ(Shown(window.Hand(North)),
              (QStringList{QStringLiteral("SA"), QStringLiteral("SX"), QStringLiteral("HV")}));
    EXPECT_FALSE(window.SuitButton(QStringLiteral("SA"))->isEnabled()) << "North holds it";
    // Only the "Deal to" hand is shown unshaded.
    EXPECT_FALSE(window.Hand(North).Card(1)->Shade());
    // Every card lies inside its panel.
    for (TMyCard* card : window.Hand(North).Cards()) {
        if (!card->isHidden()) {
            EXPECT_TRUE(window.Hand(North).Panel()->rect().contains(card->geometry()));
        }
    }

    // East by the radio group, then a click on North's ace gives it back and
    // makes North the "Deal to" hand again.
    window.DealTo()->button(East)->click();
    // With East chosen the king goes to East, and North's cards turn shaded.
    QTest::mouseClick(window.SuitButton(QStringLiteral("DK")), Qt::LeftButton);
    EXPECT_EQ(Shown(window.Hand(East)), QStringList{QStringLiteral("DK")});
    EXPECT_TRUE(window.Hand(North).Card(1)->Shade());
    // Card(1) is North's ace: after the click SX and HV remain, and the SA button can be used
    // again.
    QTest::mouseClick(window.Hand(North).Card(1), Qt::LeftButton);
    EXPECT_TRUE(window.DealTo()->button(North)->isChecked());
    EXPECT_EQ(Shown(window.Hand(North)), (QStringList{QStringLiteral("SX"), QStringLiteral("HV")}));
    EXPECT_TRUE(window.SuitButton(QStringLiteral("SA"))->isEnabled());
}

TEST_F(CustomDealerWindow, SixteenCardsFitAndAFullHandLocksTheButtons) {
    TCustDealer window(state, file, gen, folder, images);
    // Thirteen cards for North with three voids: sixteen pictures.
    for (const char* name :
         {"CV", "DV", "HV", "SA", "SK", "SQ", "SJ", "ST", "S9", "S8", "S7", "S6", "S5", "S4", "S3"})
        QTest::mouseClick(window.SuitButton(QString::fromLatin1(name)), Qt::LeftButton);
    // Three voids and the twelve spades from ace to three make 15 pictures but only 12 cards, so
    // the hand is not full until S2 is added.
    EXPECT_EQ(Shown(window.Hand(North)).size(), 15);
    QTest::mouseClick(window.SuitButton(QStringLiteral("S2")), Qt::LeftButton);
    EXPECT_EQ(Shown(window.Hand(North)).size(), 16);
    for (TMyCard* card : window.Hand(North).Cards()) {
        EXPECT_TRUE(window.Hand(North).Panel()->rect().contains(card->geometry()))
            << card->objectName().toStdString();
    }
    // The 13th card moved "Deal to" on to East.
    EXPECT_TRUE(window.DealTo()->button(East)->isChecked());
    // Back to North: the full hand takes no further card.
    window.Editor().DealToHand = North;
    // DealToHand was set directly in the editor and not through the radio group, so the window is
    // refreshed before its buttons are read.
    window.Refresh();
    EXPECT_FALSE(window.SuitButton(QStringLiteral("HA"))->isEnabled());
    EXPECT_FALSE(window.SuitButton(QStringLiteral("HX"))->isEnabled());
    // A void adds no card to the thirteen, so its button stays enabled while the ace and the "x"
    // are locked.
    EXPECT_TRUE(window.SuitButton(QStringLiteral("HV"))->isEnabled());
}

TEST_F(CustomDealerWindow, DealAndSaveStoresTheBoardAndCloseHandsItToTheTable) {
    TCustDealer window(state, file, gen, folder, images);
    window.DealerGroup()->button(South)->click();
    // Id 3 is both sides vulnerable, as the board text shows; the same number is read back from
    // the stored deal below.
    window.VulGroup()->button(3)->click();
    EXPECT_EQ(window.BoardText()->text(), QStringLiteral("Dealer S\nBOTH"));
    // isVisible() is true only once the window itself is shown, so this must come before the
    // picture checks.
    window.show();
    EXPECT_EQ(window.Picture()->size(), QSize(52, 52)) << "the picture is drawn at its size";
    EXPECT_TRUE(window.Picture()->isVisible());
    // South is the dealer and has the white outline; East is vulnerable and is filled red.
    EXPECT_EQ(window.Picture()->Outline(South), QColor(Qt::white));
    EXPECT_EQ(window.Picture()->Fill(East), QColor(0xFF, 0, 0));
    QTest::mouseClick(window.SuitButton(QStringLiteral("SA")), Qt::LeftButton);
    QTest::mouseClick(window.DealButton(), Qt::LeftButton);
    // Storing board 1 moves the window on to board 2, while the ace given to North stays in place
    // for the next deal.
    EXPECT_EQ(window.BoardNumber()->text(), QStringLiteral("2"));
    EXPECT_TRUE(window.DealerGroup()->button(East)->isChecked()) << "board 2's dealer";
    EXPECT_EQ(Shown(window.Hand(North)), QStringList{QStringLiteral("SA")})
        << "the outline is shown again";
    QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(file.FileName, "Custom Hands.zkf");
    EXPECT_EQ(file.DealNumber, 0) << "the table's next board is 1, the one stored";
    // ReadDeal fills the fields of file that the next lines compare, so the test stops here if it
    // fails.
    ASSERT_TRUE(file.ReadDeal(1));
    EXPECT_EQ(file.Dealer, South);
    EXPECT_EQ(file.Vulnerability, 3);
    // The shift binds tighter than the &, so this tests the single bit for the ace in North's
    // spades.
    EXPECT_TRUE(file.Holdings[North][Spades] >> Ace & 1u);
}

TEST_F(CustomDealerWindow, ATypedFileNameIsOpenedInTheProgramFolder) {
    TCustDealer window(state, file, gen, folder, images);
    window.ComboBox()->setEditText(QStringLiteral("Bridge World"));
    // Called directly, since setEditText() only changes the text in the box; the file name then
    // gets its ".zkf" ending.
    window.ComboBoxExit();
    EXPECT_EQ(file.FileName, "Bridge World.zkf");
    EXPECT_EQ(window.ComboBox()->currentText(), QStringLiteral("Bridge World"));
    EXPECT_EQ(window.ComboBox()->count(), 2);
    // Unlike the Close button in the test above, which left the custom file open, reject() goes
    // back to the file opened in SetUp.
    window.reject();
    EXPECT_EQ(file.FileName, "New Hands.zkf") << "closed without Close: the table's file again";
}
