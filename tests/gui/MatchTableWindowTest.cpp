// Matches through the real table window: a whole match of two players
// started from the Dealer Options panel, each playing the boards with the
// window's keys and clicks, the hand-over after the last board, the match
// score pad after every board and its print; and the player box of the
// Dealer Options panel, which takes a chosen or typed name when it is left.
#include "TableWindowFixture.h"
#include "deal/GameState.h"
#include "deal/PlayerStats.h"
#include "gui/MatchWindows.h"
#include "support/BookFiles.h"

#include <QComboBox>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTimer>

#include <fstream>
#include <sstream>

namespace tw::test {
namespace {

struct MatchWindowTest : TableWindowTest {
    // Two known players, each with boards of their own in their files, and
    // twenty deals in "New Hands.zkf".
    void BeforeStart() override {
        WriteStats("Tester", 3);
        WriteStats("Rival", 5);
        std::string deals = BookFileHeader();
        for (int n = 1; n <= 20; ++n)
            deals += BookDeal(n);
        std::string error;
        ASSERT_TRUE(program->Folder().Write(deal::NewHandsFileName, deals, &error));
    }
    void WriteStats(const std::string& player, int boards) {
        deal::StatCountTable counts{};
        deal::StatImpTable imps{};
        counts[1][0] = boards;
        imps[1][0] = boards * 2.0;
        std::string error;
        ASSERT_TRUE(program->Folder().Write(deal::StatsFileName(player),
                                            deal::WriteStatsRecord(counts, imps), &error));
    }
    // The boards and IMPs in a player's statistics file.
    std::pair<int, double> Stored(const std::string& player) {
        std::ifstream in(temp.Path() / deal::StatsFileName(player), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        deal::StatCountTable counts{};
        deal::StatImpTable imps{};
        EXPECT_TRUE(deal::ReadStatsRecord(s.str(), counts, imps)) << player;
        int boards = 0;
        double sum = 0;
        for (std::size_t r = 0; r < counts.size(); ++r)
            for (std::size_t c = 0; c < 2; ++c) {
                boards += counts[r][c];
                sum += imps[r][c];
            }
        return {boards, sum};
    }
    QComboBox* PlayerBox() { return Desk().findChild<QComboBox*>(QStringLiteral("MyVornPlayers")); }

    // South's first call is the cheapest bid, typed (so that no board is
    // passed out), then South passes whenever asked to call; South plays the
    // first card it may (or the last) by click, clearing each trick with the
    // Clear Table button.
    void PlayBoard(bool lastCard = false) {
        ASSERT_EQ(St().GamePhase, PhaseBidding);
        ASSERT_EQ(SeatToCall(), South);
        const int next = IsBid(St().LastContract) ? St().LastContract + 1 : MakeBid(1, Clubs);
        if (next <= MakeBid(7, 4)) {
            const int level = (next - 3) / 5 + 1;
            Key(static_cast<Qt::Key>(Qt::Key_1 + level - 1));
            Key(static_cast<Qt::Key>("CDHSN"[(next - 3) % 5]));
        }
        PassToTheEnd();
        ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
        ASSERT_TRUE(IsBid(St().LastContract));
        Click(Desk().Button(QStringLiteral("EOBStart")));
        for (int guard = 0; St().GamePhase == PhasePlay && guard < 100; ++guard) {
            if (St().TrickComplete) {
                Click(Desk().Button(QStringLiteral("ButClearTable")));
                continue;
            }
            ASSERT_TRUE(St().Hands[St().CurrentSeat].HumanControlled);
            gui::TMyCard* card = lastCard ? LastPlayableCard() : PlayableCard();
            ASSERT_NE(card, nullptr);
            Click(card);
        }
        ASSERT_EQ(St().GamePhase, PhaseHandOver);
        EXPECT_TRUE(Shown("EndofScoring"));
    }
    gui::TMyCard* LastPlayableCard() {
        gui::HandDisplay& hand = Desk().Hand(St().CurrentSeat);
        for (int i = 13; i >= 1; --i)
            if (hand.CardPlayable(St(), i)) return hand.Card(i);
        return nullptr;
    }
    // Each match dialog, as it opens, runs the next of these; one not
    // expected fails the test and is cancelled.
    void OnMatchDialogs(std::vector<std::function<void(QDialog&)>> steps) {
        dialogSteps_ = std::move(steps);
        Desk().SetMatchDialogHook([this](QDialog& dialog) {
            std::function<void(QDialog&)> step = [](QDialog& d) {
                ADD_FAILURE() << "unexpected " << d.objectName().toStdString();
                d.reject();
            };
            if (!dialogSteps_.empty()) {
                step = dialogSteps_.front();
                dialogSteps_.erase(dialogSteps_.begin());
            }
            QTimer::singleShot(0, &dialog, [step, &dialog] { step(dialog); });
        });
    }
    static QPushButton* ButtonOf(QDialog& dialog, const char* name) {
        auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    std::vector<std::function<void(QDialog&)>> dialogSteps_;
};

const char* const HandOver =
    "You've finished playing all hands in this match. You should let the next player have the "
    "computer.";

TEST_F(MatchWindowTest, TwoPlayersPlayAWholeMatchAtTheTable) {
    // A board outside the match first: Tester's own, with its second room.
    Key(Qt::Key_F2);
    PlayBoard();
    EXPECT_TRUE(program->Table().ClosedRoomPlayed());

    // Play a Match from the Dealer Options panel: 4 hands, IMPs, after the
    // file's twenty deals.
    Key(Qt::Key_F4);
    ASSERT_TRUE(Shown("GamePanel"));
    OnMatchDialogs({[](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Play a Match"));
        EXPECT_TRUE(d.findChildren<QRadioButton*>().at(0)->isChecked()); // 4 hands
        ButtonOf(d, "ButStartNew")->click();
    }});
    Click(Desk().Button(QStringLiteral("Button7")));
    ASSERT_EQ(St().Options.MatchFirstBoard, 21);
    ASSERT_EQ(St().Options.MatchLastBoard, 24);
    EXPECT_EQ(St().Options.ScoringMethod, 0);
    EXPECT_EQ(St().Options.HandsYouPlay, deal::SeatBit(South));

    const auto playMatch = [&](const char* player, bool lastCard) {
        for (int board = 21; board <= 24; ++board) {
            SCOPED_TRACE(std::string(player) + " board " + std::to_string(board));
            ASSERT_EQ(Desk().Label(QStringLiteral("TheBoardNo"))->text().toInt(), board);
            ASSERT_EQ(St().Options.PlayerName, player);
            PlayBoard(lastCard);
            // No second room in a match: the match score pad shows the board,
            // in place of the table's own score pad.
            EXPECT_FALSE(program->Table().ClosedRoomPlayed());
            EXPECT_FALSE(Shown("ScorePad"));
            gui::TMatchScoreDlg* pad = Desk().MatchScorePad();
            ASSERT_NE(pad, nullptr);
            EXPECT_TRUE(pad->isVisible());
            EXPECT_EQ(pad->MatchGrid->rowCount(), 5);
            EXPECT_EQ(pad->MatchGrid->item(board - 21, 0)->text().toInt(), board);
            EXPECT_EQ(pad->MatchTeamLabel1->text(), QStringLiteral("Tester"));
            // After the last board the pad stays open into the hand-over.
            if (board < 24) {
                pad->hide();
                Click(Desk().Button(QStringLiteral("EOSNewHand")));
            }
        }
    };
    playMatch("Tester", false);

    // The pad left open after the last board is closed as the Dealer
    // Options panel (Dealing > Dealer Options, F4) comes up, so that all
    // its buttons show; once the panel is left, Match Results (F8) opens it
    // again.
    ASSERT_TRUE(Desk().MatchScorePad()->isVisible());
    Desk().Action(QStringLiteral("DealerOptions"))->trigger();
    ASSERT_TRUE(Shown("GamePanel"));
    EXPECT_FALSE(Desk().MatchScorePad()->isVisible()) << "over the Dealer Options panel";
    Click(Desk().Button(QStringLiteral("BitBtn1")));
    ASSERT_TRUE(Shown("EndofScoring"));
    QAction* matchResults = Desk().Action(QStringLiteral("MatchResults"));
    ASSERT_TRUE(matchResults->isEnabled());
    matchResults->trigger();
    EXPECT_TRUE(Desk().MatchScorePad()->isVisible());

    // New Hand after the last board hands the machine over: Rival is chosen
    // in the match player dialog and starts at board 21. Nothing of
    // Tester's is in view as he is told and as the dialog is up: neither
    // the pad with his results, nor his contract and tricks, nor a card of
    // the last board.
    ASSERT_TRUE(Shown("PlayPanel"));
    prompts.ExpectMessage(HandOver, [&] {
        EXPECT_FALSE(Shown("PlayPanel")) << "the contract panel";
        EXPECT_FALSE(Desk().MatchScorePad()->isVisible());
        int faceUp = 0;
        for (Seat seat : {North, East, South, West})
            for (int i = 1; i <= 13; ++i) {
                const gui::TMyCard* card = Desk().Hand(seat).Card(i);
                faceUp += card->isVisible() && card->ShowFront() ? 1 : 0;
            }
        EXPECT_EQ(faceUp, 0) << "cards of the last board face up";
    });
    OnMatchDialogs({[this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Change Match Player"));
        EXPECT_FALSE(Shown("PlayPanel")) << "the contract panel";
        auto* box = d.findChild<QComboBox*>();
        box->setCurrentIndex(box->findText(QStringLiteral("Rival")));
        ButtonOf(d, "BitBtn1")->click();
    }});
    Click(Desk().Button(QStringLiteral("EOSNewHand")));
    EXPECT_FALSE(St().ShowAllHands);
    EXPECT_TRUE(Desk().windowTitle().contains(QStringLiteral("Rival")));
    // The hand-over closed the pad with Tester's results: Rival's first
    // board is not played beside them.
    EXPECT_FALSE(Desk().MatchScorePad()->isVisible());
    playMatch("Rival", true);

    // The pad compares the two players on every board, IMPs opposite, and
    // its totals are the sums of the hand file's IMP records.
    gui::TMatchScoreDlg* pad = Desk().MatchScorePad();
    EXPECT_EQ(pad->MatchTeamLabel2->text(), QStringLiteral("Rival"));
    EXPECT_EQ(pad->Label1->text(), QStringLiteral("IMPs"));
    deal::TZKF& file = program->Table().HandFile();
    double first = 0, second = 0;
    for (int board = 21; board <= 24; ++board) {
        ASSERT_TRUE(file.ReadDeal(board));
        ASSERT_EQ(file.TableCount(), 2) << board;
        file.ReadTable(1);
        EXPECT_EQ(file.Players[South], "Tester");
        file.ReadTable(2);
        EXPECT_EQ(file.Players[South], "Rival");
        first += file.ReadIMPSfor(1);
        second += file.ReadIMPSfor(2);
        EXPECT_DOUBLE_EQ(pad->MatchGrid->item(board - 21, 5)->text().toDouble(),
                         file.ReadIMPSfor(1));
        EXPECT_DOUBLE_EQ(pad->MatchGrid->item(board - 21, 10)->text().toDouble(),
                         file.ReadIMPSfor(2));
    }
    ASSERT_TRUE(file.ReadDeal(24));
    EXPECT_EQ(pad->MatchGrid->item(4, 0)->text(), QStringLiteral("Totals"));
    EXPECT_DOUBLE_EQ(pad->MatchGrid->item(4, 5)->text().toDouble(), first);
    EXPECT_DOUBLE_EQ(pad->MatchGrid->item(4, 10)->text().toDouble(), second);
    EXPECT_DOUBLE_EQ(first, -second);
    EXPECT_NE(first, 0.0) << "the two players' defence differs on some board";

    // Rival's Next Hand after the match: Tester is refused (he has played
    // the board); Cancel shows the Dealer Options panel.
    prompts.ExpectMessage(HandOver).ExpectMessage(
        "This player has already played all the hands in this match.");
    OnMatchDialogs({[](QDialog& d) {
        auto* box = d.findChild<QComboBox*>();
        box->setCurrentIndex(box->findText(QStringLiteral("Tester")));
        ButtonOf(d, "BitBtn1")->click();
        EXPECT_TRUE(d.isVisible());
        ButtonOf(d, "BitBtn2")->click();
    }});
    Click(Desk().Button(QStringLiteral("EOSNewHand")));
    EXPECT_EQ(St().Options.PlayerName, "Rival");
    EXPECT_TRUE(Shown("GamePanel"));

    // A match records no statistics: each file holds only its own player's
    // boards, Tester's with the board before the match.
    program.reset();
    EXPECT_EQ(Stored("Tester").first, 4);
    EXPECT_EQ(Stored("Rival"), std::make_pair(5, 10.0));
}

TEST_F(MatchWindowTest, LeavingThePlayerBoxTakesTheTypedName) {
    ASSERT_TRUE(Shown("GamePanel"));
    QComboBox* box = PlayerBox();
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), QStringLiteral("Tester"));
    // Tab out of the box.
    const auto leave = [&] {
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Tab);
    };
    // A typed new name, the box left: Tester's statistics saved, Dora's
    // (none) read, and the window names her.
    St().StatCounts[4][1] = 6;
    box->setEditText(QStringLiteral("Dora"));
    leave();
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(St().Options.PlayerName, "Dora");
    EXPECT_EQ(Stored("Tester").first, 9);
    EXPECT_EQ(St().StatCounts[4][1], 0);
    EXPECT_TRUE(Desk().windowTitle().contains(QStringLiteral("Dora")));

    // An empty name is refused with the message, and the box takes the focus.
    box->setEditText(QString());
    prompts.ExpectMessage(
        "Please choose a player name from the drop-down list or type in a new player's name.");
    leave();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(St().Options.PlayerName, "Dora");
    EXPECT_TRUE(box->hasFocus());

    // Rival chosen from the list, then again: his statistics are saved and
    // read back each time.
    const auto choose = [&](const char* name) {
        const int at = box->findText(QString::fromLatin1(name));
        ASSERT_GE(at, 0);
        box->setCurrentIndex(at);
        emit box->activated(at);
    };
    choose("Rival");
    EXPECT_EQ(St().Options.PlayerName, "Rival");
    EXPECT_EQ(St().StatCounts[1][0], 5);
    St().StatCounts[1][0] = 7; // a board since
    choose("Rival");
    EXPECT_EQ(Stored("Rival").first, 7);
    EXPECT_EQ(St().StatCounts[1][0], 7);
    // Opening the box's own list is not leaving it.
    box->setEditText(QStringLiteral("Eve"));
    box->showPopup();
    EXPECT_EQ(St().Options.PlayerName, "Rival");
    box->hidePopup();
}

// A click on a button of the panel leaves the box too, though the panel's
// buttons take no focus from a click: the typed name is the player's before
// the button's command runs.
TEST_F(MatchWindowTest, ClickingAPanelButtonTakesTheTypedNameFirst) {
    ASSERT_TRUE(Shown("GamePanel"));
    QComboBox* box = PlayerBox();
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    box->setEditText(QStringLiteral("Dora"));
    std::string playerInDialog;
    OnMatchDialogs({[&](QDialog& d) {
        playerInDialog = St().Options.PlayerName;
        d.reject();
    }});
    QTest::mouseClick(Desk().Button(QStringLiteral("Button7")), Qt::LeftButton);
    EXPECT_EQ(playerInDialog, "Dora");
    EXPECT_EQ(St().Options.PlayerName, "Dora");
}

// In Change Match Player an Alt letter that no button underlines (OK is
// Alt+K) types nothing into the player box, so OK by its letter keeps the
// player: no new player, no statistics file of a name never typed.
TEST_F(MatchWindowTest, AWrongAltLetterInTheMatchPlayerDialogLeavesTheName) {
    bool ran = false;
    OnMatchDialogs({[&](QDialog& d) {
        ran = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Change Match Player"));
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* box = d.findChild<QComboBox*>();
        ASSERT_EQ(box->currentText(), QStringLiteral("Tester"));
        box->setFocus();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(box->currentText(), QStringLiteral("Tester"));
        QTest::keyClick(focused, Qt::Key_K, Qt::AltModifier);
        // The button pressed by its letter clicks a moment later.
        for (int wait = 0; wait < 50 && d.isVisible(); ++wait)
            QTest::qWait(20);
        if (d.isVisible()) {
            ADD_FAILURE() << "Alt+K did not press OK";
            d.reject();
        }
    }});
    EXPECT_FALSE(Desk().ShowDialogKind(table::MatchPlayerDialog)) << "OK by Alt+K";
    EXPECT_TRUE(ran);
    EXPECT_EQ(St().Options.PlayerName, "Tester");
    EXPECT_FALSE(program->Folder().Exists(deal::StatsFileName("Testero")));
}

} // namespace
} // namespace tw::test
