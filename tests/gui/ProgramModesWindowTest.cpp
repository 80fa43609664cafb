// The program modes at the whole table: each button of the Dealer Options
// panel and F5 opens its window; Cancel there goes back to the panel with
// nothing dealt, and OK deals the board the mode names.
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "gui/CustomDealer.h"
#include "gui/DealSourceDialogs.h"
#include "gui/PracticeForm.h"
#include "gui/TableWindowFixture.h"

#include <QTimer>

#include <functional>

using namespace tw;
using namespace tw::gui;

namespace {

class ProgramModes : public test::TableWindowTest {
protected:
    // Each mode window, as it opens, is noted by its caption and then handled
    // by `act` (what the player does in it).
    void OnDialog(std::function<void(QDialog&)> act) {
        auto hook = [this, act](QDialog& dialog) {
            opened << dialog.windowTitle();
            QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
        };
        Desk().SetDialogHook(hook);
        Desk().SetMatchDialogHook(hook);
    }
    // A key to the table window, active again after a mode window closed.
    void TableKey(Qt::Key key) {
        QApplication::setActiveWindow(&Desk());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Desk()));
        Key(key);
    }
    // A mode by its panel button, or "F5".
    void Choose(const QString& mode) {
        if (mode == QStringLiteral("F5"))
            TableKey(Qt::Key_F5);
        else
            QTest::mouseClick(Desk().Button(mode), Qt::LeftButton);
    }
    deal::TZKF& File() { return program->Table().HandFile(); }
    // The boards 1 to n of "New Hands.zkf" dealt one after the other, then
    // the Dealer Options panel again.
    void DealBoards(int n) {
        for (int k = 0; k < n; ++k)
            Key(Qt::Key_F2);
        ASSERT_EQ(File().DealNumber, n);
        Key(Qt::Key_F4);
        ASSERT_TRUE(Shown("GamePanel"));
    }
    // South's hand as dealt, to compare with a deal of a hand file.
    void ExpectSouthHolds(const deal::TZKF& file) {
        for (int suit = 0; suit < 4; ++suit)
            EXPECT_EQ(St().Hands[South].Suits[suit].DealtCards, file.Holdings[South][suit]) << suit;
    }

    QStringList opened;
};

} // namespace

TEST_F(ProgramModes, CancelInEveryModeWindowGoesBackToThePanelWithNothingDealt) {
    const struct {
        const char* mode;
        const char* caption;
    } cases[] = {
        {"Button2", "Practice Hand Dealer"}, {"Button3", "Custom Dealer"},
        {"Button4", "Play a Tournament"},    {"F5", "Enter New Random Seed"},
        {"Button6", "Select Hand"},          {"Button7", "Play a Match"},
    };
    OnDialog([](QDialog& dialog) { dialog.reject(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        opened.clear();
        Choose(QString::fromLatin1(c.mode));
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.caption)});
        EXPECT_TRUE(Shown("GamePanel"));
        EXPECT_NE(St().GamePhase, PhaseBidding);
        EXPECT_EQ(File().FileName, "New Hands.zkf");
        EXPECT_EQ(File().TheLastHand(), 0) << "nothing dealt";
    }
    // Random hands have no window: board 1 at once.
    opened.clear();
    Choose(QStringLiteral("Button1"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(File().DealNumber, 1);
}

TEST_F(ProgramModes, CustomHandsDealTheFirstBoardStored) {
    DealBoards(1);
    OnDialog([](QDialog& dialog) {
        auto* window = qobject_cast<TCustDealer*>(&dialog);
        ASSERT_NE(window, nullptr);
        window->ButClearClick();
        window->DealTo()->button(South)->click();
        window->SuitButton(QStringLiteral("SA"))->click();
        window->SuitButton(QStringLiteral("SK"))->click();
        window->ButDealClick();
        window->ButDealClick();
        window->CloseButton()->click();
    });
    Choose(QStringLiteral("Button3"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("Custom Dealer")});
    EXPECT_FALSE(Shown("GamePanel"));
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(File().FileName, "Custom Hands.zkf");
    EXPECT_EQ(File().DealNumber, 1);
    EXPECT_EQ(Desk().Label("TheBoardNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(St().Options.ProgramMode, 0);
    EXPECT_EQ(St().Hands[South].Suits[Spades].DealtCards & (3u << King), 3u << King);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(St().Hands[seat].TotalCards(), 13);
    // The next board is the second one stored.
    TableKey(Qt::Key_F2);
    EXPECT_EQ(File().DealNumber, 2);
    EXPECT_EQ(St().Hands[South].Suits[Spades].DealtCards & (3u << King), 3u << King);
}

// Set Up Custom Hands in the middle of a board (F4 in the auction) opens
// the Custom Dealer with empty hands, none of the board's cards; left by
// Escape, then Cancel on the Dealer Options panel, the board goes on at the
// same call with the same hands.
TEST_F(ProgramModes, TheCustomDealerInTheMiddleOfABoardShowsNoneOfItsCards) {
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    const int calls = St().CallCount;
    SeatArray<SuitArray<Holding>> dealt{};
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            dealt[seat][suit] = St().Hands[seat].Suits[suit].DealtCards;
    Key(Qt::Key_F4);
    ASSERT_TRUE(Shown("GamePanel"));
    OnDialog([](QDialog& dialog) {
        auto* window = qobject_cast<TCustDealer*>(&dialog);
        ASSERT_NE(window, nullptr);
        for (Seat seat = North; seat <= West; ++seat)
            for (TMyCard* card : window->Hand(seat).Cards())
                EXPECT_TRUE(card->isHidden()) << SeatNames[seat] << " shows a card";
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    Choose(QStringLiteral("Button3"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("Custom Dealer")});
    ASSERT_TRUE(Shown("GamePanel"));
    QTest::mouseClick(Desk().Button(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(St().CallCount, calls);
    EXPECT_EQ(File().FileName, "New Hands.zkf");
    EXPECT_EQ(File().DealNumber, 1);
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            EXPECT_EQ(St().Hands[seat].Suits[suit].DealtCards, dealt[seat][suit]);
}

TEST_F(ProgramModes, ATournamentDealsItsFirstUnplayedBoard) {
    OnDialog([](QDialog& dialog) {
        auto* window = qobject_cast<TDlgNewOKB*>(&dialog);
        ASSERT_NE(window, nullptr);
        ASSERT_GE(window->FileList()->count(), 1);
        EXPECT_EQ(window->FileList()->item(0)->text(), QStringLiteral("TF Club Night.zkf"));
        window->BitBtn1Click();
    });
    Choose(QStringLiteral("Button4"));
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(File().FileName, "TF Club Night.zkf");
    EXPECT_EQ(File().DealNumber, 1);
    EXPECT_EQ(St().Options.ProgramMode, 3);
    deal::TZKF tournament(program->Folder(), prompts);
    ASSERT_TRUE(tournament.OpenZKF("TF Club Night"));
    ASSERT_TRUE(tournament.ReadDeal(1));
    ExpectSouthHolds(tournament);
}

TEST_F(ProgramModes, ANewSeedDealsTheBoardAfterTheLast) {
    DealBoards(2);
    OnDialog([this](QDialog& dialog) {
        auto* window = qobject_cast<TDlgNewSeed*>(&dialog);
        ASSERT_NE(window, nullptr);
        prompts.ExpectMessage("The Random number must not equal zero");
        window->Seed()->setText(QStringLiteral("0"));
        window->OKButClick();
        ASSERT_TRUE(window->isVisible()) << "a seed of 0 is refused";
        window->Seed()->setText(QStringLiteral("777"));
        window->OKButClick();
    });
    Choose(QStringLiteral("F5"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("Enter New Random Seed")});
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(File().FileName, "New Hands.zkf");
    EXPECT_EQ(File().DealNumber, 3);
    EXPECT_EQ(St().Options.ProgramMode, 0);
    // The typed seed dealt board 3: the board panel and the record name it.
    EXPECT_EQ(Desk().Label("RanSeedLab")->text(), QStringLiteral("# 777"));
    EXPECT_EQ(File().HandSeed, "777");
    EXPECT_NE(File().Text().find("DEAL: 3\r\n"), std::string::npos);
    EXPECT_NE(File().Text().find("REM: HandSeed 777\r\n"), std::string::npos);
    // The next board is dealt from its own number again.
    TableKey(Qt::Key_F2);
    EXPECT_EQ(File().DealNumber, 4);
    EXPECT_EQ(Desk().Label("RanSeedLab")->text(), QStringLiteral("# 400015"));
}

TEST_F(ProgramModes, ReplayHandsDealsTheChosenBoardOrTheFirstNotPlayed) {
    DealBoards(3);
    OnDialog([](QDialog& dialog) {
        auto* window = qobject_cast<TDlgPriorBoard*>(&dialog);
        ASSERT_NE(window, nullptr);
        window->PriorBoardNo()->setText(QStringLiteral("2"));
        emit window->PriorBoardNo()->textEdited(QStringLiteral("2"));
        window->GoButton()->click();
    });
    Choose(QStringLiteral("Button6"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("Select Hand")});
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(File().DealNumber, 2);
    EXPECT_EQ(Desk().Label("TheBoardNo")->text(), QStringLiteral("2"));

    // No board has been played by Tester: the first not played is board 1.
    TableKey(Qt::Key_F4);
    OnDialog([](QDialog& dialog) {
        auto* window = qobject_cast<TDlgPriorBoard*>(&dialog);
        ASSERT_NE(window, nullptr);
        window->UnplayedButton()->click();
    });
    Choose(QStringLiteral("Button6"));
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(File().DealNumber, 1);
}
