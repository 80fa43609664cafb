// The table window over the real table and engines, in a temporary program
// folder: a whole board from F2 to the score pad with the bid box, the keys
// and the mouse, and the keys and clicks that must be refused.
#include "TableWindowFixture.h"
#include "deal/GameState.h"
#include "gui/CardWindow.h"
#include "gui/HintPad.h"
#include "gui/MatchWindows.h"
#include "gui/ScoreBookWindow.h"
#include "gui/SetupOptions.h"
#include "gui/SmallWindows.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace tw;
using namespace tw::gui;
using tw::test::TableWindowTest;

TEST_F(TableWindowTest, AWholeBoardByBidBoxKeysAndMouse) {
    // Start-up ends on the Dealer Options panel; F2 deals board 1.
    EXPECT_TRUE(Shown("GamePanel"));
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(Desk().Label("TheBoardNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(Desk().Label("TheDealer")->text(), QStringLiteral("N"));
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_TRUE(Shown("BidPanel"));
    EXPECT_EQ(SeatToCall(), South);
    EXPECT_EQ(Desk().Label("WhoBids")->text(), QStringLiteral("South's Bid"));
    // South's cards face up, thirteen of them; North's face down.
    EXPECT_TRUE(Desk().Hand(South).Card(1)->ShowFront());
    EXPECT_FALSE(Desk().Hand(North).Card(1)->ShowFront());

    // "1" then "S" by keys: one spade when it is still a bid, else refused
    // with the asterisk and the buffers emptied. Then "4" "S" by keys.
    const int before = St().CallCount;
    const bool oneSpadeLegal = St().LastContract < MakeBid(1, Spades);
    Key(Qt::Key_1);
    EXPECT_EQ(St().CallCount, before); // half a call
    Key(Qt::Key_S);
    if (oneSpadeLegal) {
        EXPECT_EQ(BidShortText(TextToInt(St().Auction[before])), "1S");
    } else {
        EXPECT_EQ(St().CallCount, before);
        EXPECT_EQ(beeps, std::vector<Beep>{Beep::Asterisk});
        EXPECT_TRUE(program->Table().KeyLevel.empty());
        beeps.clear();
        Key(Qt::Key_4);
        Key(Qt::Key_S);
        ASSERT_EQ(BidShortText(TextToInt(St().Auction.at(before))), "4S");
    }
    const std::string southCall = BidShortText(TextToInt(St().Auction.at(before)));
    // Take the calls back, by Take Back and by Backspace, down to South's;
    // then the same call again from the bid box.
    bool button = true;
    while (St().CallCount > before) {
        if (button && St().GamePhase == PhaseAuctionOver)
            Click(Desk().Button("EOBTakeBack"));
        else if (button)
            Click(Desk().Button("ButTakeBackBid"));
        else
            Key(Qt::Key_Backspace);
        button = !button;
        ASSERT_EQ(St().GamePhase, PhaseBidding);
        beeps.clear(); // a taken-back call beeps
    }
    ASSERT_EQ(SeatToCall(), South);
    Click(Desk().Button(QString::fromLatin1(std::string{southCall[1], southCall[0]}.c_str())));
    ASSERT_GT(St().CallCount, before);
    EXPECT_EQ(BidShortText(TextToInt(St().Auction.at(before))), southCall);
    // Whatever South is asked to call from here: "P" by key.
    for (int guard = 0; St().GamePhase == PhaseBidding && guard < 10; ++guard) {
        const int made = St().CallCount;
        Key(Qt::Key_P);
        ASSERT_GT(St().CallCount, made);
    }
    ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
    ASSERT_TRUE(Shown("EndofBidding"));
    ASSERT_TRUE(IsBid(St().LastContract)) << "board 1 is not passed out";
    EXPECT_TRUE(Shown("PlayPanel"));
    EXPECT_FALSE(Desk().Label("ContractImg")->pixmap().isNull());

    Click(Desk().Button("EOBStart"));
    ASSERT_EQ(St().GamePhase, PhasePlay);
    EXPECT_TRUE(Shown("ThePlayPad"));

    // The cards: by click, by rank and suit keys, and by the highlighted card
    // and Enter, in turn; tricks cleared by Enter, a click on the table and
    // the Clear Table button in turn.
    int turn = 0, cleared = 0;
    while (St().GamePhase == PhasePlay) {
        if (St().TrickComplete) {
            EXPECT_TRUE(Desk().Button("ButClearTable")->isEnabled());
            EXPECT_EQ(Desk().Button("ButClearTable")->toolTip(),
                      QStringLiteral("Clear all cards off the table"));
            switch (cleared++ % 3) {
            case 0: Key(Qt::Key_Return); break;
            case 1: Click(Desk().Control("Table")); break;
            default: Click(Desk().Button("ButClearTable")); break;
            }
            continue;
        }
        ASSERT_TRUE(St().Hands[St().CurrentSeat].HumanControlled);
        const int before = St().CardsPlayed;
        TMyCard* card = PlayableCard();
        ASSERT_NE(card, nullptr);
        switch (turn++ % 3) {
        case 0: Click(card); break;
        case 1: {
            const char rank = RankChars[card->Rank()];
            QTest::keyClick(&Desk(), rank == 'T' ? Qt::Key_1 : static_cast<Qt::Key>(rank));
            QTest::keyClick(&Desk(), static_cast<Qt::Key>(SuitLetters[card->Suit()][0]));
            break;
        }
        default:
            // The default card is highlighted; the right arrow moves on, the
            // left arrow comes back, and Enter plays it.
            ASSERT_TRUE(Desk().Hand(St().CurrentSeat).ControlOf(St().CurrentCard) != 0);
            Key(Qt::Key_Right);
            Key(Qt::Key_Left);
            Key(Qt::Key_Enter);
            break;
        }
        ASSERT_GT(St().CardsPlayed, before)
            << "turn " << turn << " beeps " << beeps.size() << " seat " << int(St().CurrentSeat)
            << " card " << CardText(MakeCard(card->Suit(), card->Rank())) << " ks "
            << program->Table().KeyStrain << " kl " << program->Table().KeyLevel;
        if (St().CardsPlayed < 52 && !St().TrickComplete) {
            EXPECT_TRUE(St().Hands[St().CurrentSeat].HumanControlled);
        }
        ASSERT_LT(turn, 60);
    }
    EXPECT_GE(cleared, 1);
    EXPECT_EQ(St().GamePhase, PhaseHandOver);
    EXPECT_TRUE(Shown("EndofScoring"));
    EXPECT_TRUE(Shown("ScorePad"));
    EXPECT_GT(Desk().ScorePadList()->LineCount(), 2);
    EXPECT_EQ(Desk().Label("PlayPanelNSTrks")->text().toInt() +
                  Desk().Label("PlayPanelEWTrks")->text().toInt(),
              13);
    EXPECT_TRUE(beeps.empty());
}

TEST_F(TableWindowTest, RefusedKeysAndClicks) {
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    ASSERT_EQ(St().LastContract, MakeBid(2, Spades)); // North opened two spades
    // Prior Hand is disabled on board 1: F3 does nothing, not even a beep.
    EXPECT_FALSE(Desk().Action("PriorHand")->isEnabled());
    Key(Qt::Key_F3);
    EXPECT_TRUE(beeps.empty());
    // Keys with Ctrl held are ignored; "X" finds the double disabled (it is
    // partner's bid) and, unless East doubled it, the redouble too, and does
    // nothing.
    const int calls = St().CallCount;
    Key(Qt::Key_7, Qt::ControlModifier);
    Key(Qt::Key_N, Qt::ControlModifier);
    if (St().DoubledState == 0) Key(Qt::Key_X);
    EXPECT_EQ(St().CallCount, calls);
    EXPECT_TRUE(beeps.empty());
    // A card clicked during the auction beeps.
    Click(Desk().Hand(South).Card(1));
    EXPECT_EQ(beeps, std::vector<Beep>{Beep::Asterisk});
    // An insufficient bid by keys beeps and empties the buffers.
    beeps.clear();
    Key(Qt::Key_C);
    Key(Qt::Key_2);
    EXPECT_EQ(St().CallCount, calls);
    EXPECT_EQ(beeps, std::vector<Beep>{Beep::Asterisk});
    EXPECT_TRUE(program->Table().KeyStrain.empty());
    EXPECT_TRUE(program->Table().KeyLevel.empty());
    // "P" passes, as often as South is asked to call; the auction ends and
    // the play starts.
    beeps.clear();
    PassToTheEnd();
    ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
    Click(Desk().Button("EOBStart"));
    ASSERT_EQ(St().GamePhase, PhasePlay);
    ASSERT_TRUE(St().Hands[St().CurrentSeat].HumanControlled);
    const Seat toPlay = St().CurrentSeat;
    const int played = St().CardsPlayed;

    // A click on another seat's card beeps.
    const Seat other = NextSeat(toPlay);
    Click(Desk().Hand(other).Card(1));
    EXPECT_EQ(beeps, std::vector<Beep>{Beep::Asterisk});
    // An unknown key during play beeps.
    beeps.clear();
    Key(Qt::Key_Z);
    EXPECT_EQ(beeps, std::vector<Beep>{Beep::Asterisk});
    // A typed card not held gives the exclamation; the suit stays, so the
    // next rank tries the same suit.
    TMyCard* card = PlayableCard();
    ASSERT_NE(card, nullptr);
    const TSuit suit = card->Suit();
    int missing = 0;
    for (int r = Ace; r >= 2 && missing == 0; --r)
        if ((St().Hands[toPlay].Suits[suit].Cards >> r & 1u) == 0) missing = r;
    ASSERT_NE(missing, 0);
    beeps.clear();
    QTest::keyClick(&Desk(), static_cast<Qt::Key>(SuitLetters[suit][0]));
    QTest::keyClick(&Desk(), missing == 10 ? Qt::Key_1 : static_cast<Qt::Key>(RankChars[missing]));
    EXPECT_EQ(beeps, std::vector<Beep>{Beep::Exclamation});
    EXPECT_EQ(St().CardsPlayed, played);
    EXPECT_EQ(program->Table().KeyStrain, std::string(SuitLetters[suit]));
    const char rank = RankChars[card->Rank()];
    QTest::keyClick(&Desk(), rank == 'T' ? Qt::Key_1 : static_cast<Qt::Key>(rank));
    EXPECT_GT(St().CardsPlayed, played);
}

TEST_F(TableWindowTest, PlayPadTakeBackHintAndClaim) {
    Key(Qt::Key_F2);
    PassToTheEnd();
    ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
    Click(Desk().Button("EOBStart"));
    ASSERT_EQ(St().GamePhase, PhasePlay);

    // Hint shows the engine's card, a second press plays it.
    const int before = St().CardsPlayed;
    const Seat seat = St().CurrentSeat;
    Click(Desk().Button("TPPHint"));
    EXPECT_EQ(Desk().Button("TPPHint")->text(), QStringLiteral("&Play Hint"));
    EXPECT_TRUE(Desk().Label("WhoPlays")->text().contains(QStringLiteral("Hint: ")));
    const CardCode hinted = St().CurrentCard;
    Click(Desk().Button("TPPHint"));
    ASSERT_GT(St().CardsPlayed, before);
    EXPECT_EQ(St().Plays[before].Card, hinted);
    EXPECT_EQ(St().Plays[before].Seat, seat);

    // Take Back removes exactly the last card; the turn is at the seat that
    // played it, and the card is back in its hand.
    if (St().TrickComplete) Key(Qt::Key_Return);
    const int now = St().CardsPlayed;
    const PlayRecord last = St().Plays[now - 1];
    ASSERT_TRUE(Desk().Button("TPPBackup")->isEnabled());
    Click(Desk().Button("TPPBackup"));
    EXPECT_EQ(St().CardsPlayed, now - 1);
    EXPECT_EQ(St().CurrentSeat, last.Seat);
    EXPECT_NE(Desk().Hand(last.Seat).ControlOf(last.Card), 0);
    EXPECT_EQ(St().GamePhase, PhasePlay);

    // Fast Claim plays the rest, shows all four hands and ends the hand.
    Click(Desk().Button("TPPFast"));
    EXPECT_EQ(St().GamePhase, PhaseHandOver);
    EXPECT_EQ(St().CardsPlayed, 52);
    EXPECT_TRUE(Shown("EndofScoring"));
    EXPECT_TRUE(beeps.empty());
}

TEST_F(TableWindowTest, ReplayHandPlaysTheSameContractAgain) {
    Key(Qt::Key_F2);
    PassToTheEnd();
    Click(Desk().Button("EOBStart"));
    ASSERT_EQ(St().GamePhase, PhasePlay);
    const CallCode contract = St().LastContract;
    const Seat declarer = St().DeclarerSeat;
    EXPECT_TRUE(Desk().Action("ReplayHand")->isEnabled());
    Click(Desk().Button("TPPFast"));
    ASSERT_EQ(St().GamePhase, PhaseHandOver);

    Desk().Action("ReplayHand")->trigger();
    EXPECT_EQ(St().GamePhase, PhasePlay);
    EXPECT_EQ(St().LastContract, contract);
    EXPECT_EQ(St().DeclarerSeat, declarer);
    EXPECT_EQ(St().OpenRoomAuction, St().Auction);
    EXPECT_FALSE(St().ShowAllHands);
    // The opening lead again: the computer led, and it is the user's turn
    // with thirteen or twelve cards in each hand.
    EXPECT_LE(St().CardsPlayed, 3);
    EXPECT_TRUE(Shown("ThePlayPad"));
    EXPECT_FALSE(Shown("EndofScoring"));
}

// The auction list in the colour the preferences give it ("2nd Background")
// from the first board on, after Preferences > OK with no colour changed,
// and after Replay Hand.
TEST_F(TableWindowTest, TheAuctionListKeepsThePreferencesColour) {
    const QColor own = ToQColor(St().Options.ScreenColours[2] & 0xFFFFFF);
    const auto listColour = [&] {
        return Desk().AuctionListBox()->palette().color(QPalette::Base);
    };
    Key(Qt::Key_F2);
    EXPECT_EQ(listColour(), own) << "board 1";
    Desk().SetSetupOptionsHook([](TSetupOptions& window) {
        QTimer::singleShot(0, &window,
                           [&window] { window.Button(QStringLiteral("OKBtn"))->click(); });
    });
    Desk().Action(QStringLiteral("Preferences"))->trigger();
    EXPECT_EQ(listColour(), own) << "after Preferences > OK";
    PassToTheEnd();
    Click(Desk().Button("EOBStart"));
    Click(Desk().Button("TPPFast"));
    ASSERT_EQ(St().GamePhase, PhaseHandOver);
    Desk().Action("ReplayHand")->trigger();
    ASSERT_EQ(St().GamePhase, PhasePlay);
    EXPECT_EQ(listColour(), own) << "after Replay Hand";
}

// Preferences > OK after the hand leaves the table as the hand left it:
// the four hands face up as dealt, where they lay, and the board panel as
// the board was dealt.
TEST_F(TableWindowTest, PreferencesAfterTheHandLeaveTheTableAsItWas) {
    Key(Qt::Key_F2);
    Key(Qt::Key_N);
    Key(Qt::Key_7);
    PassToTheEnd();
    ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
    Click(Desk().Button("EOBStart"));
    Click(Desk().Button("TPPFast"));
    ASSERT_EQ(St().GamePhase, PhaseHandOver);
    const auto table = [&] {
        std::vector<std::pair<bool, QPoint>> cards;
        for (int seat = 0; seat < 4; ++seat)
            for (int i = 1; i <= 13; ++i) {
                TMyCard* card = Desk().Hand(static_cast<Seat>(seat)).Card(i);
                cards.emplace_back(card->ShowFront(), card->pos());
            }
        return cards;
    };
    const auto before = table();
    for (const auto& card : before)
        ASSERT_TRUE(card.first) << "every hand face up after the hand";
    const QString mark = Desk().Label("PlayedBefore")->text();
    Desk().SetSetupOptionsHook([](TSetupOptions& window) {
        QTimer::singleShot(0, &window,
                           [&window] { window.Button(QStringLiteral("OKBtn"))->click(); });
    });
    Desk().Action(QStringLiteral("Preferences"))->trigger();
    EXPECT_EQ(table(), before);
    EXPECT_EQ(Desk().Label("PlayedBefore")->text(), mark);
    EXPECT_TRUE(Shown("EndofScoring"));
}

TEST_F(TableWindowTest, RevealAHiddenHandTheUserPlays) {
    // The user plays North too but does not see it: the bid pad offers to
    // reveal North's hand when North is to call.
    auto& options = St().Options;
    options.HandsYouPlay |= deal::SeatBit(North);
    Key(Qt::Key_F2); // North deals board 1 and is the user's
    ASSERT_EQ(SeatToCall(), North);
    QPushButton* reveal = Desk().Button("HomeBut");
    ASSERT_TRUE(Shown("HomeBut"));
    EXPECT_EQ(reveal->text(), QStringLiteral("Sh&ow North's Hand"));
    EXPECT_FALSE(Desk().Hand(North).Card(1)->ShowFront());
    Click(reveal);
    EXPECT_TRUE(Desk().Hand(North).Card(1)->ShowFront());
    EXPECT_FALSE(St().Hands[North].FaceUp); // only until the hand is next redrawn
}

TEST_F(TableWindowTest, TheEnginesMessagesReachThePlayer) {
    // Developer mode's reports of a missing convention code go through the
    // game state's prompter, which the program points at the window.
    St().DeveloperMode = true;
    prompts.ExpectMessage("Convention QQQQ not found!");
    EXPECT_FALSE(St().ConventionOn("QQQQ"));
}

TEST_F(TableWindowTest, ExplainHintAndTestFromTheBidPad) {
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    const int made = St().CallCount;
    for (const char* name : {"ButExplainBid", "ButHintBid", "ButTestit"})
        EXPECT_TRUE(Desk().Button(QString::fromLatin1(name))->isEnabled()) << name;
    // The rows stand in screen colour 1 in bidding mode.
    const auto& colours = St().Options.ScreenColours;
    QWidget* row = Desk().Control(QStringLiteral("zPanel3"));
    EXPECT_EQ(row->palette().color(QPalette::Window), ToQColor(colours[1] & 0xFFFFFF));

    prompts.ExpectHintPad("Suggested Bid", false);
    Click(Desk().Button(QStringLiteral("ButHintBid")));
    EXPECT_EQ(St().CallCount, made);

    // Explain Bid pops up the seats; North's is explained.
    Click(Desk().Button(QStringLiteral("ButExplainBid")));
    ASSERT_TRUE(Desk().ExplainPop()->isVisible());
    EXPECT_EQ(Desk().ExplainPop()->actions().at(0)->text(), QStringLiteral("&North's Bids"));
    prompts.ExpectHintPad("North Showed", false);
    Desk().ExplainPop()->actions().at(0)->trigger();
    Desk().ExplainPop()->hide();

    // Test mode: the title, caption, colours and Take Back, then back.
    Click(Desk().Button(QStringLiteral("ButTestit")));
    EXPECT_EQ(Desk().Label("BidPadTitle")->text(), QStringLiteral(" Test Pad"));
    EXPECT_EQ(Desk().Button(QStringLiteral("ButTestit"))->text(), QStringLiteral("Bidding Box"));
    EXPECT_FALSE(Desk().Button(QStringLiteral("ButTakeBackBid"))->isEnabled());
    EXPECT_EQ(row->palette().color(QPalette::Window), ToQColor(colours[3] & 0xFFFFFF));
    prompts.ExpectHintPad("Test Bid", false);
    Click(Desk().Button(QStringLiteral("ButPass")));
    EXPECT_EQ(St().CallCount, made);
    EXPECT_EQ(Desk().Label("BidPadTitle")->text(), QStringLiteral(" Bidding Box"));
    EXPECT_EQ(Desk().Button(QStringLiteral("ButTestit"))->text(), QStringLiteral("&Test Bid"));
    EXPECT_EQ(row->palette().color(QPalette::Window), ToQColor(colours[1] & 0xFFFFFF));
    EXPECT_EQ(Desk().Button(QStringLiteral("ButTakeBackBid"))->isEnabled(), made > 0);
}

TEST(HintPadWindowTest, FilledFromItsTextsAndClosedByItsButtons) {
    GameState state;
    THintPad pad(state);
    bidding::HintPadText text;
    text.AcceptShown = false;
    text.Caption = "East Showed";
    text.CallText = "4 ~N";
    text.Explanation = "Blackwood";
    text.Points = "Tot Pts 15-17";
    text.MinLen = "Min Len   5  0  3  2";
    text.Aces = "Aces    2";
    pad.FormActivate(text);
    EXPECT_EQ(pad.windowTitle(), QStringLiteral("East Showed"));
    EXPECT_FALSE(pad.AcceptBut()->isVisibleTo(&pad));
    EXPECT_EQ(pad.AlertLab()->text(), QStringLiteral("Blackwood"));
    EXPECT_EQ(pad.PointsLabel()->text(), QStringLiteral("Tot Pts 15-17"));
    EXPECT_EQ(pad.Row(3)->text(), QStringLiteral("Min Len   5  0  3  2"));
    EXPECT_EQ(pad.Row(7)->text(), QStringLiteral("Aces    2"));
    EXPECT_TRUE(pad.Row(3)->font().fixedPitch());

    QTimer::singleShot(0, [&] { QTest::mouseClick(pad.ClostBut(), Qt::LeftButton); });
    EXPECT_FALSE(pad.Execute(text, 10));
    text.AcceptShown = true;
    text.Caption = "Suggested Bid";
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(pad.AcceptBut()->isVisible());
        QTest::keyClick(&pad, Qt::Key_A, Qt::AltModifier);
    });
    EXPECT_TRUE(pad.Execute(text, 10));
    EXPECT_EQ(pad.y(), 141);

    // On a table twice its smallest size the pad, its fonts and its call
    // picture are twice as large, and it stands twice as low.
    const QSize small = pad.size();
    const int rowPixels = pad.Row(3)->font().pixelSize();
    QTimer::singleShot(0, [&] { pad.ClostBut()->click(); });
    EXPECT_FALSE(pad.Execute(text, 10, 2.0));
    EXPECT_EQ(pad.size(), small * 2);
    EXPECT_EQ(pad.Row(3)->font().pixelSize(), 2 * rowPixels);
    EXPECT_EQ(pad.BidImage()->pixmap().size(), pad.BidImage()->size());
    EXPECT_EQ(pad.y(), 282);
}

TEST_F(TableWindowTest, PreferencesFromTheMenuWithCustomColors) {
    St().Options.ThinkingTime = 0;
    const auto colours = St().Options.ScreenColours;
    bool customShown = false;
    Desk().SetCustomColoursHook([&](TCustomColors& custom) {
        customShown = true;
        EXPECT_EQ(custom.windowTitle(), QStringLiteral("Custom Colors"));
        QTimer::singleShot(0, &custom, [&custom] { custom.reject(); });
    });
    Desk().SetSetupOptionsHook([&](TSetupOptions& window) {
        QTimer::singleShot(0, &window, [&window, this] {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Preferences"));
            EXPECT_EQ(window.SkillSlide()->value(), 5); // 0 in the options shows 5
            EXPECT_EQ(window.SkillLevel()->text(), QStringLiteral("5"));
            EXPECT_TRUE(window.HandsYouPlay()->isEnabled());
            EXPECT_TRUE(window.Box(3)->isChecked()); // South plays
            EXPECT_EQ(window.CardBack()->itemText(7), QStringLiteral("Leaves 2"));
            // Color only for the program's own back design.
            window.CardBack()->setCurrentIndex(3);
            EXPECT_FALSE(window.Button(QStringLiteral("NewColorButton"))->isEnabled());
            window.CardBack()->setCurrentIndex(12);
            EXPECT_TRUE(window.Button(QStringLiteral("NewColorButton"))->isEnabled());
            // Dark screen colours act at once; Custom cancelled puts them back.
            window.Button(QStringLiteral("DarkButton"))->click();
            EXPECT_EQ(St().Options.ScreenColours[0], 0x02A4A4A4u);
            window.Button(QStringLiteral("CustomButton"))->click();
            EXPECT_EQ(St().Options.ScreenColours[0], 0x02A4A4A4u);
            window.Scoring(2)->setChecked(true);
            window.SkillSlide()->setValue(7);
            window.Button(QStringLiteral("OKBtn"))->click();
        });
    });
    Desk().Action(QStringLiteral("Preferences"))->trigger();
    EXPECT_TRUE(customShown);
    EXPECT_EQ(St().Options.ScoringMethod, 2);
    EXPECT_EQ(St().Options.ThinkingTime, 7);
    EXPECT_EQ(St().Options.ScreenColours[0], 0x02A4A4A4u);
    // The caption still names the player and the hand file.
    EXPECT_EQ(Desk().windowTitle(), QStringLiteral("Trickworth 3 -    Tester    NEW HANDS.ZKF"));
    (void)colours;
}

// Hints half a second after the pointer rests, for the table and the windows
// it opens; the Dealer Options panel at (167, 42) of the smallest table, at
// the table's scale.
TEST_F(TableWindowTest, HintsComeAfterHalfASecondAndTheDealerOptionsPanelStandsInItsPlace) {
    QPushButton* random = Desk().Button(QStringLiteral("Button1"));
    EXPECT_EQ(random->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, random), 500);
    QDialog other;
    EXPECT_EQ(other.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &other), 500);
    QWidget* panel = Desk().Control(QStringLiteral("GamePanel"));
    EXPECT_EQ(panel->property("BaseGeometry").toRect().topLeft(), QPoint(167, 42));
    const table::LayoutBox at = Desk().Scale().OnDesk(table::DealerOptionsBox);
    EXPECT_EQ(panel->geometry(), QRect(at.Left, at.Top, at.Width, at.Height));
    // It covers neither the team panel nor the stage panels beside it.
    for (const char* other : {"TeamPanel", "EndofScoring"})
        EXPECT_FALSE(
            panel->geometry().intersects(Desk().Control(QString::fromLatin1(other))->geometry()))
            << other;
}

// Cancel before any board: the table stays empty, with no end-of-hand panel
// of a hand never played.
TEST_F(TableWindowTest, CancelBeforeAnyBoardLeavesAnEmptyTable) {
    ASSERT_TRUE(Shown("GamePanel"));
    Click(Desk().Button(QStringLiteral("BitBtn1")));
    EXPECT_FALSE(Shown("GamePanel"));
    for (const char* panel : {"EndofScoring", "EndofBidding", "ThePlayPad", "BidPanel"})
        EXPECT_FALSE(Shown(QString::fromLatin1(panel))) << panel;
    EXPECT_TRUE(Desk().Action(QStringLiteral("ScoreBook"))->isEnabled());
    // F4 brings the panel back.
    Key(Qt::Key_F4);
    EXPECT_TRUE(Shown("GamePanel"));
}

TEST_F(TableWindowTest, F6DoesNothingWhileTheDealerOptionsPanelDisablesItsMenu) {
    Key(Qt::Key_F2);
    PassToTheEnd();
    ASSERT_TRUE(Desk().Action(QStringLiteral("ReviewBidding"))->isEnabled());
    Key(Qt::Key_F4);
    ASSERT_TRUE(Shown("GamePanel"));
    Desk().Control(QStringLiteral("BidReviewPanel"))->hide();
    QTest::keyClick(&Desk(), Qt::Key_F6);
    EXPECT_FALSE(Shown("CloseBidReview"));
    EXPECT_FALSE(Shown("BidReviewPanel"));
}

namespace tw::gui {
namespace {

// A disabled menu or item is greyed, yet still legible on its background.
TEST_F(TableWindowTest, DisabledMenusAreLegible) {
    std::vector<QWidget*> bars{Desk().menuBar()};
    for (QAction* a : Desk().menuBar()->actions())
        if (a->menu()) bars.push_back(a->menu());
    for (QWidget* w : bars) {
        SCOPED_TRACE(w->objectName().toStdString() + " " + std::to_string(bars.size()));
        const QPalette pal = w->palette();
        const int background = pal.color(QPalette::Active, QPalette::Window).lightness();
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            EXPECT_GE(std::abs(pal.color(QPalette::Disabled, role).lightness() - background), 80);
    }
}

} // namespace
} // namespace tw::gui

// --- Alt letters ---

namespace {

QMenu* MenuTitled(QMainWindow& window, const QString& title) {
    for (QAction* a : window.menuBar()->actions())
        if (a->text() == title) return a->menu();
    return nullptr;
}

// The menus of the menu bar that are open.
QStringList OpenMenus(QMainWindow& window) {
    QStringList open;
    for (QAction* a : window.menuBar()->actions())
        if (a->menu() != nullptr && a->menu()->isVisible()) open << a->text();
    return open;
}

} // namespace

// Every letter the Dealer Options panel underlines presses its button as soon
// as the panel is shown, whatever showed it: start-up, a cancelled mode
// dialog, F4, or Dealer Options chosen on the Dealing menu. "Play &Random
// Hands" and "Play a &Match" answer before the Review and Main menus, whose
// letters they share.
TEST_F(TableWindowTest, EveryAltLetterOfTheDealerOptionsPanelPressesItsButton) {
    struct Mode {
        Qt::Key letter;
        int dialog; // the mode's dialog, cancelled: the panel comes back
    };
    const Mode modes[] = {{Qt::Key_P, table::PracticeHandDialog},
                          {Qt::Key_C, table::CustomHandDialog},
                          {Qt::Key_T, table::TournamentDialog},
                          {Qt::Key_H, table::SelectHandDialog},
                          {Qt::Key_M, table::NewMatchDialog}};
    // The match dialog is the table's own window, not a prompt.
    int matchDialogs = 0;
    Desk().SetMatchDialogHook([&](QDialog& dialog) {
        ++matchDialogs;
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    });
    auto leavePanel = [&] {
        Click(Desk().Button("BitBtn1"));
        ASSERT_FALSE(Shown("GamePanel"));
    };
    auto byF4 = [&] { Key(Qt::Key_F4); };
    auto byMenu = [&] {
        Key(Qt::Key_D, Qt::AltModifier);
        QMenu* dealing = MenuTitled(Desk(), QStringLiteral("&Dealing"));
        ASSERT_TRUE(dealing->isVisible());
        QTest::keyClick(dealing, Qt::Key_D); // "&Dealer Options"
    };
    auto pressEach = [&](const char* shownBy, const std::function<void()>& show) {
        SCOPED_TRACE(shownBy);
        for (const Mode& m : modes) {
            if (show) {
                leavePanel();
                show();
            }
            ASSERT_TRUE(Shown("GamePanel"));
            const int matchDialogsBefore = matchDialogs;
            if (m.dialog != table::NewMatchDialog) prompts.ExpectDialog(m.dialog, true);
            Key(m.letter, Qt::AltModifier);
            EXPECT_TRUE(prompts.Done()) << "Alt+" << char(m.letter);
            EXPECT_EQ(matchDialogs, matchDialogsBefore + (m.dialog == table::NewMatchDialog))
                << "Alt+" << char(m.letter);
            // The offscreen platform gives no window back its activation
            // when a window of its own closes.
            QApplication::setActiveWindow(&Desk());
            EXPECT_TRUE(OpenMenus(Desk()).isEmpty()) << "Alt+" << char(m.letter);
            EXPECT_TRUE(Shown("GamePanel"));
        }
        if (show) {
            leavePanel();
            show();
        }
        ASSERT_TRUE(Shown("GamePanel"));
        const int board = Desk().Label("TheBoardNo")->text().toInt();
        Key(Qt::Key_R, Qt::AltModifier); // Play Random Hands: a new board
        EXPECT_TRUE(OpenMenus(Desk()).isEmpty());
        EXPECT_FALSE(Shown("GamePanel"));
        EXPECT_EQ(St().GamePhase, PhaseBidding);
        EXPECT_GT(Desk().Label("TheBoardNo")->text().toInt(), board);
    };
    pressEach("start-up and the cancelled dialogs", {});
    pressEach("F4", byF4);
    pressEach("the Dealing menu", byMenu);
    // The menus the panel shares no letter with still open by theirs.
    Key(Qt::Key_F4);
    Key(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(OpenMenus(Desk()), QStringList{QStringLiteral("&Info")});
    MenuTitled(Desk(), QStringLiteral("&Info"))->hide();
}

TEST_F(TableWindowTest, AltLettersDuringTheAuctionAndThePlayPressThePadsButtons) {
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    // Alt+I is the bid pad's Hint, not the Info menu.
    const int made = St().CallCount;
    prompts.ExpectHintPad("Suggested Bid", false);
    Key(Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(OpenMenus(Desk()).isEmpty());
    EXPECT_EQ(St().CallCount, made);
    // Alt+T switches to the test pad; its button then underlines nothing.
    Key(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(Desk().Label("BidPadTitle")->text(), QStringLiteral(" Test Pad"));
    Key(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(Desk().Label("BidPadTitle")->text(), QStringLiteral(" Test Pad"));
    Click(Desk().Button("ButTestit"));
    // Alt+P passes.
    Key(Qt::Key_P, Qt::AltModifier);
    EXPECT_GT(St().CallCount, made);
    PassToTheEnd();
    ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
    ASSERT_EQ(Desk().Button("EOBStart")->text(), QStringLiteral("Start &Play"));
    // Alt+P starts the play; on the play pad Alt+I asks for a hint and
    // Alt+P then plays it.
    Key(Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(St().GamePhase, PhasePlay);
    if (St().TrickComplete) Key(Qt::Key_Return);
    ASSERT_EQ(Desk().Button("TPPHint")->text(), QStringLiteral("H&int"));
    const int played = St().CardsPlayed;
    Key(Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(OpenMenus(Desk()).isEmpty());
    EXPECT_EQ(Desk().Button("TPPHint")->text(), QStringLiteral("&Play Hint"));
    const CardCode hinted = St().CurrentCard;
    Key(Qt::Key_P, Qt::AltModifier);
    ASSERT_GT(St().CardsPlayed, played);
    EXPECT_EQ(St().Plays[played].Card, hinted);
    // Alt+F claims; the end-of-hand panel's "&RebidHand" answers Alt+R
    // before the Review menu.
    Key(Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(St().GamePhase, PhaseHandOver);
    Key(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(OpenMenus(Desk()).isEmpty());
    EXPECT_EQ(St().GamePhase, PhaseBidding);
    // Alt+I with no Hint in view is the Info menu.
    Key(Qt::Key_F4);
    Key(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(OpenMenus(Desk()), QStringList{QStringLiteral("&Info")});
    MenuTitled(Desk(), QStringLiteral("&Info"))->hide();
}

// What the table says each letter reaches is the button the window shows
// with that caption, in every panel of a deal.
TEST_F(TableWindowTest, TheAltCommandsButtonsShowTheCaptionsTheTableKnows) {
    auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        const table::AltView view = program->Table().AltLetterView();
        EXPECT_NE(view.Stage, table::TableStage::None);
        for (const table::AltButton& b : view.Buttons) {
            QPushButton* button = Desk().Button(TDeskTop::AltButtonName(b.Command));
            ASSERT_NE(button, nullptr) << b.Caption;
            EXPECT_EQ(FromQString(button->text()), b.Caption);
            EXPECT_TRUE(button->isVisibleTo(&Desk())) << b.Caption;
            EXPECT_EQ(button->isEnabled(), b.Enabled) << b.Caption;
        }
    };
    check("dealer options");
    Key(Qt::Key_F2);
    check("bid pad");
    Click(Desk().Button("ButTestit"));
    check("test pad");
    Click(Desk().Button("ButTestit"));
    PassToTheEnd();
    check("end of bidding");
    Click(Desk().Button("EOBStart"));
    check("play pad");
    Click(Desk().Button("TPPFast"));
    check("end of hand");
}

// --- the permanent windows and the menus' items ---

// The convention card window, the test bid pad, the score book and the match
// score pad are made once at start-up; every opening shows that same window.
TEST_F(TableWindowTest, ThePermanentWindowsAreMadeOnceAndShownAgainAtEachOpening) {
    // Some of these windows carry no meta-object of their own: count by type.
    auto count = [&]<class W>(W*) {
        int n = 0;
        for (QWidget* w : Desk().findChildren<QWidget*>())
            n += dynamic_cast<W*>(w) != nullptr;
        return n;
    };
    EXPECT_EQ(count(static_cast<CardWindow*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<THintPad*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<TScoreBook*>(nullptr)), 1);
    ASSERT_EQ(count(static_cast<TMatchScoreDlg*>(nullptr)), 1);
    EXPECT_EQ(Desk().MatchScorePad(), &program->MatchScorePad());

    // The modal ones: the window up while the command runs, then closed.
    std::vector<QWidget*> shown;
    auto openAndClose = [&](const std::function<void()>& open) {
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            shown.push_back(modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
        open();
    };
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    for (int k = 0; k < 2; ++k) {
        openAndClose([&] { Desk().Action(QStringLiteral("ConventionCard"))->trigger(); });
        openAndClose([&] { Desk().Action(QStringLiteral("ScoreBook"))->trigger(); });
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], &program->Cards());
    EXPECT_EQ(shown[2], &program->Cards());
    EXPECT_EQ(shown[1], &program->ScoreBook());
    EXPECT_EQ(shown[3], &program->ScoreBook());

    // The bid pad's Hint on the real hint pad (not the scripted one).
    Desk().SetPrompts(nullptr);
    for (int k = 0; k < 2; ++k)
        openAndClose([&] { Click(Desk().Button("ButHintBid")); });
    Desk().SetPrompts(&prompts);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[4], &program->HintPad());
    EXPECT_EQ(shown[5], &program->HintPad());
    EXPECT_FALSE(program->HintPad().isVisible());

    // The match score pad, shown twice: the same one window.
    Desk().ShowMatchScorePad();
    EXPECT_TRUE(program->MatchScorePad().isVisible());
    program->MatchScorePad().hide();
    Desk().ShowMatchScorePad();
    EXPECT_TRUE(program->MatchScorePad().isVisible());
    EXPECT_EQ(count(static_cast<TMatchScoreDlg*>(nullptr)), 1);
    program->MatchScorePad().hide();
}

// Each menu item is enabled by its own rule; the Dealer Options panel
// disables the Review and Play Options menus, and leaving it gives each of
// their items its own state back.
TEST_F(TableWindowTest, EachMenuItemIsEnabledByItsOwnRule) {
    auto enabled = [&](const char* name) {
        return Desk().Action(QString::fromLatin1(name))->isEnabled();
    };
    auto reviewMenu = [&] { return MenuTitled(Desk(), QStringLiteral("&Review")); };
    auto playMenu = [&] { return MenuTitled(Desk(), QStringLiteral("Play &Options")); };
    // Start-up, on the Dealer Options panel: the two menus and all their
    // items disabled; Prior Hand disabled; no match stored.
    EXPECT_FALSE(reviewMenu()->isEnabled());
    EXPECT_FALSE(playMenu()->isEnabled());
    for (const char* name : {"ReviewBidding", "ScoreBook", "MatchResults", "ShowRubberScorePad",
                             "ZeroRubberScorePad", "SaveHand", "ReplayHand", "RebidHand"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_FALSE(enabled("PriorHand"));
    EXPECT_TRUE(enabled("NextHand"));
    EXPECT_TRUE(enabled("Preferences"));
    // The panel left before any board: the menus are back, but there is no
    // hand to bid again or replay.
    Click(Desk().Button("BitBtn1"));
    EXPECT_TRUE(playMenu()->isEnabled());
    EXPECT_TRUE(enabled("ScoreBook"));
    EXPECT_FALSE(enabled("RebidHand"));
    EXPECT_FALSE(enabled("ReplayHand"));

    // The auction of board 1: no Review Bidding yet, no replay, no prior board.
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_TRUE(reviewMenu()->isEnabled());
    EXPECT_TRUE(playMenu()->isEnabled());
    EXPECT_FALSE(enabled("ReviewBidding"));
    EXPECT_FALSE(enabled("ReplayHand"));
    EXPECT_FALSE(enabled("MatchResults"));
    EXPECT_FALSE(enabled("PriorHand"));
    for (const char* name :
         {"ScoreBook", "ShowRubberScorePad", "ZeroRubberScorePad", "SaveHand", "RebidHand"})
        EXPECT_TRUE(enabled(name)) << name;
    // F4 and Cancel: every item as it was, Review Bidding still disabled.
    Key(Qt::Key_F4);
    EXPECT_FALSE(enabled("ScoreBook"));
    Click(Desk().Button("BitBtn1"));
    EXPECT_TRUE(enabled("ScoreBook"));
    EXPECT_FALSE(enabled("ReviewBidding"));
    EXPECT_FALSE(enabled("ReplayHand"));

    // After the auction Review Bidding; from the start of play Replay Hand.
    PassToTheEnd();
    EXPECT_TRUE(enabled("ReviewBidding"));
    EXPECT_FALSE(enabled("ReplayHand"));
    Click(Desk().Button("EOBStart"));
    ASSERT_EQ(St().GamePhase, PhasePlay);
    EXPECT_TRUE(enabled("ReplayHand"));
    Key(Qt::Key_F4);
    EXPECT_FALSE(enabled("ReplayHand"));
    EXPECT_FALSE(enabled("ReviewBidding"));
    Click(Desk().Button("BitBtn1"));
    EXPECT_TRUE(enabled("ReplayHand"));
    EXPECT_TRUE(enabled("ReviewBidding"));
    // The next board: Prior Hand, and no Review Bidding or replay again.
    Key(Qt::Key_F2);
    EXPECT_TRUE(enabled("PriorHand"));
    EXPECT_FALSE(enabled("ReviewBidding"));
    EXPECT_FALSE(enabled("ReplayHand"));
}

// A board passed out has no declarer: the contract panel says so, before the
// closed room and after it.
TEST_F(TableWindowTest, APassedOutBoardShowsNoDeclarer) {
    program->Table().HandFile().DealNumber = 22; // board 23 is passed out when South passes
    Key(Qt::Key_F2);
    ASSERT_EQ(Desk().Label("TheBoardNo")->text(), QStringLiteral("23"));
    prompts.ExpectMessage("Click \"Closed Rm\"");
    PassToTheEnd();
    ASSERT_EQ(St().LastContract, CallPass);
    ASSERT_TRUE(Shown("PlayPanel"));
    EXPECT_EQ(Desk().Label("ContractImg")->accessibleName(), QStringLiteral("Passed Out"));
    Click(Desk().Button("EOBStart")); // "Closed Rm"
    ASSERT_EQ(St().GamePhase, PhaseHandOver);
    if (Shown("PlayPanel")) {
        EXPECT_EQ(Desk().Label("ContractImg")->accessibleName(), QStringLiteral("Passed Out"));
    }
}

// Maximised, the table fills the window at twice its smallest size: the
// regions, the fonts and the cards grow with it, and a click on the corner
// of a card half covered by the next one plays that card.
TEST_F(TableWindowTest, TheTableGrowsWithTheWindowAndAClickPlaysTheCardUnderIt) {
    Desk().resize(1280, 1000);
    QApplication::processEvents();
    const table::TableScale& scale = Desk().Scale();
    ASSERT_GE(scale.Factor, 2.0);
    auto onDesk = [&](const table::LayoutBox& b) {
        const table::LayoutBox s = scale.OnDesk(b);
        return QRect(s.Left, s.Top, s.Width, s.Height);
    };
    EXPECT_EQ(Desk().Control("HandEast")->geometry(), onDesk(table::HandPanelBox[East]));
    EXPECT_EQ(Desk().Control("Table")->geometry(), onDesk(table::TableBox));
    EXPECT_EQ(Desk().Label("TheBoardNo")->font().pixelSize(), scale.Length(13));
    Key(Qt::Key_F2);
    const QSize card(scale.CardPixelWidth(), scale.CardPixelHeight());
    EXPECT_EQ(Desk().Hand(South).Card(1)->size(), card);
    EXPECT_EQ(Desk().Hand(South).Card(1)->pixmap().deviceIndependentSize().toSize(), card);
    PassToTheEnd();
    Click(Desk().Button("EOBStart"));
    ASSERT_EQ(St().GamePhase, PhasePlay);
    ASSERT_TRUE(St().Hands[St().CurrentSeat].HumanControlled);

    // A playable card with the next card of its row laid over its right side.
    HandDisplay& hand = Desk().Hand(St().CurrentSeat);
    TMyCard* target = nullptr;
    for (int i = 1; i < 13 && target == nullptr; ++i)
        if (hand.CardPlayable(St(), i) && !hand.Card(i + 1)->isHidden() &&
            hand.Card(i + 1)->y() == hand.Card(i)->y())
            target = hand.Card(i);
    if (target == nullptr) target = PlayableCard();
    ASSERT_NE(target, nullptr);
    const QPoint corner =
        target->mapTo(&Desk(), QPoint(scale.Length(8), scale.Length(table::CardIndexHeight / 2)));
    QWidget* hit = Desk().childAt(corner);
    ASSERT_EQ(hit, target);
    const CardCode code = MakeCard(target->Suit(), target->Rank());
    const int before = St().CardsPlayed;
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&Desk(), corner));
    ASSERT_GT(St().CardsPlayed, before);
    EXPECT_EQ(St().Plays[before].Card, code);
    EXPECT_TRUE(beeps.empty());

    // Back at the smallest size, the table is as it always was.
    Desk().resize(640, 446 + Desk().menuBar()->height());
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Desk().Scale().Factor, 1.0);
    EXPECT_EQ(Desk().Hand(South).Card(1)->size(), QSize(71, 95));
    EXPECT_EQ(Desk().Control("HandEast")->geometry(), QRect(448, 104, 189, 205));
}

// Preferences, Custom, Help: the help window opens at the colours page.
TEST_F(TableWindowTest, TheCustomColorsHelpButtonOpensTheColoursHelp) {
    QString page, title;
    Desk().SetCustomColoursHook([&](TCustomColors& custom) {
        QTimer::singleShot(0, &custom, [&] {
            auto* help = custom.findChild<QPushButton*>(QStringLiteral("HelpBtn"));
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(help->text(), QStringLiteral("&Help"));
            QTimer::singleShot(0, [&] {
                auto* window = qobject_cast<HelpWindow*>(QApplication::activeModalWidget());
                ASSERT_NE(window, nullptr);
                page = window->Browser()->source().fileName();
                title = window->Browser()->documentTitle();
                window->accept();
            });
            help->click();
            custom.reject();
        });
    });
    Desk().SetSetupOptionsHook([&](TSetupOptions& window) {
        QTimer::singleShot(0, &window, [&window] {
            window.Button(QStringLiteral("CustomButton"))->click();
            window.Button(QStringLiteral("CancelBtn"))->click();
        });
    });
    Desk().Action(QStringLiteral("Preferences"))->trigger();
    EXPECT_EQ(page, QStringLiteral("HelpColours.html"));
    EXPECT_EQ(title, QStringLiteral("Colours"));
}

// The preferences' sample back and face are drawn from the card images, and
// the face follows Light and Dark at once, as do the cards in the hands.
TEST_F(TableWindowTest, ThePreferencesSamplesAreDrawnAndFollowTheFaceColours) {
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    // A heart or a diamond of South's: its red changes with the faces.
    TMyCard* southCard = nullptr;
    for (int i = 1; i <= 13 && southCard == nullptr; ++i)
        if (TMyCard* c = Desk().Hand(South).Card(i); c->Suit() == 1 || c->Suit() == 2)
            southCard = c;
    ASSERT_NE(southCard, nullptr);
    const QImage southBefore = southCard->Picture();
    Desk().SetSetupOptionsHook([&](TSetupOptions& window) {
        QTimer::singleShot(0, &window, [&] {
            EXPECT_FALSE(window.MyCard()->pixmap().isNull());
            ASSERT_FALSE(window.CardFront()->pixmap().isNull());
            EXPECT_EQ(window.CardFront()->pixmap().size(), QSize(71, 95));
            const QImage before = window.CardFront()->pixmap().toImage();
            window.Button(QStringLiteral("Button3"))->click(); // dark faces
            EXPECT_NE(window.CardFront()->pixmap().toImage(), before);
            EXPECT_NE(southCard->Picture(), southBefore);
            window.Button(QStringLiteral("Button1"))->click(); // light again
            EXPECT_EQ(window.CardFront()->pixmap().toImage(), before);
            window.Button(QStringLiteral("CancelBtn"))->click();
        });
    });
    Desk().Action(QStringLiteral("Preferences"))->trigger();
    EXPECT_EQ(southCard->Picture(), southBefore);
}

// Every menu item, chosen during an auction, does its command: the windows
// it opens come up, the panels it shows are shown.
TEST_F(TableWindowTest, EveryMenuItemDoesItsCommand) {
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    auto modalTitle = [&](const char* item) {
        QString title;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            title = modal->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
        Desk().Action(QString::fromLatin1(item))->trigger();
        return title;
    };
    EXPECT_EQ(modalTitle("ScoringAnalysis"), QStringLiteral("Scoring Analysis for Tester"));
    EXPECT_EQ(modalTitle("About"), QStringLiteral("About Trickworth"));
    EXPECT_EQ(modalTitle("ReadMe"), QStringLiteral("More Help"));

    // The rubber score pad, shown and zeroed, with its Close Score Pad.
    Desk().Action(QStringLiteral("ShowRubberScorePad"))->trigger();
    EXPECT_TRUE(Shown("ScorePad"));
    EXPECT_TRUE(Shown("CloseRubberPad"));
    Click(Desk().Button("CloseRubberPad"));
    EXPECT_FALSE(Shown("ScorePad"));
    St().Options.Rubber.Values[0][0] = 120;
    Desk().Action(QStringLiteral("ZeroRubberScorePad"))->trigger();
    EXPECT_EQ(St().Options.Rubber.Values[0][0], 0);
    EXPECT_TRUE(Shown("ScorePad"));
    Click(Desk().Button("CloseRubberPad"));

    // Save Hand and Specify Random Seed open their dialogs.
    prompts.ExpectDialog(table::SaveHandDialog, true);
    Desk().Action(QStringLiteral("SaveHand"))->trigger();
    prompts.ExpectDialog(table::RandomSeedDialog, true);
    Desk().Action(QStringLiteral("Random5Seed"))->trigger();
    ASSERT_TRUE(Shown("GamePanel")); // a cancelled mode dialog: the panel again
    Click(Desk().Button("BitBtn1"));

    // Rebid Hand deals the same board again from its first call.
    const QString board = Desk().Label("TheBoardNo")->text();
    Key(Qt::Key_P);
    Desk().Action(QStringLiteral("RebidHand"))->trigger();
    EXPECT_EQ(Desk().Label("TheBoardNo")->text(), board);
    EXPECT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(SeatToCall(), South);

    // Next Hand and Prior Hand move by one board.
    Desk().Action(QStringLiteral("NextHand"))->trigger();
    EXPECT_EQ(Desk().Label("TheBoardNo")->text().toInt(), board.toInt() + 1);
    Desk().Action(QStringLiteral("PriorHand"))->trigger();
    EXPECT_EQ(Desk().Label("TheBoardNo")->text(), board);

    // Exit closes the table window.
    Desk().Action(QStringLiteral("Exit"))->trigger();
    EXPECT_FALSE(Desk().isVisible());
}

// Alt+T and then a call typed as "1" "N": the real test bid pad comes up
// with the tested call, and nothing is bid.
TEST_F(TableWindowTest, ACallTypedOnTheTestPadBringsUpTheTestBidPad) {
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    const int made = St().CallCount;
    Key(Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(St().GamePhase, PhaseTestPad);
    Desk().SetPrompts(nullptr);
    QString title;
    QTimer::singleShot(0, [&] {
        auto* pad = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pad == nullptr) return;
        title = pad->windowTitle();
        pad->reject();
    });
    Key(Qt::Key_1);
    Key(Qt::Key_N);
    Desk().SetPrompts(&prompts);
    EXPECT_EQ(title, QStringLiteral("Test Bid"));
    EXPECT_EQ(St().CallCount, made);
    EXPECT_EQ(St().GamePhase, PhaseBidding); // back in bidding mode after the pad
}

TEST_F(TableWindowTest, EnterPressesTheFocusedButtonOfTheEndOfBiddingAndEndOfHandPanels) {
    Key(Qt::Key_F2);
    PassToTheEnd();
    ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
    ASSERT_EQ(QApplication::focusWidget(), Desk().Button("EOBStart"));
    // Enter starts the play, as the focused Start Play says.
    Key(Qt::Key_Return);
    ASSERT_EQ(St().GamePhase, PhasePlay);
    Click(Desk().Button("TPPFast"));
    ASSERT_EQ(St().GamePhase, PhaseHandOver);
    ASSERT_EQ(QApplication::focusWidget(), Desk().Button("EOSNewHand"));
    // Enter on the focused New Hand deals the next board.
    Key(Qt::Key_Enter);
    EXPECT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(Desk().Label("TheBoardNo")->text(), QStringLiteral("2"));
    EXPECT_TRUE(beeps.empty());
}

TEST_F(TableWindowTest, TheScorePadClosedAfterTheHandComesBackByItsButton) {
    Key(Qt::Key_F2);
    PassToTheEnd();
    ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
    Click(Desk().Button("EOBStart"));
    Click(Desk().Button("TPPFast"));
    ASSERT_EQ(St().GamePhase, PhaseHandOver);
    ASSERT_TRUE(Shown("ScorePad"));
    EXPECT_FALSE(Desk().Button("EOSPad")->isEnabled()); // the pad is showing
    // The auction reviewed, then the review cleared: the pad is gone with it,
    // and Score Pad shows it again.
    Key(Qt::Key_F6);
    Click(Desk().Button("CloseBidReview"));
    ASSERT_FALSE(Shown("ScorePad"));
    ASSERT_TRUE(Desk().Button("EOSPad")->isEnabled());
    // The table knows it too: its Alt letters see the button enabled.
    bool tableOffersPad = false;
    for (const table::AltButton& b : program->Table().AltLetterView().Buttons)
        if (b.Command == table::AltCommand::EndScorePad) tableOffersPad = b.Enabled;
    EXPECT_TRUE(tableOffersPad);
    Click(Desk().Button("EOSPad"));
    EXPECT_TRUE(Shown("ScorePad"));
    EXPECT_FALSE(Desk().Button("EOSPad")->isEnabled());
}

// The splash window: one window without a frame of its own, shown and
// painted before the table, kept in front of the table window (as its own)
// and painted again once that is on the screen, painted while the table
// starts up (here, while the welcome window asks for the name), and freed
// when start-up is over.
namespace {

struct WatchedStart : tw::test::ScriptedPrompts {
    std::function<void()> whileAsking;
    std::optional<std::string> AskPlayerName(const std::string& defaultName) override {
        if (whileAsking) whileAsking();
        return ScriptedPrompts::AskPlayerName(defaultName);
    }
};

// Counts the splash window's paints made while the table window is showing.
struct PaintsOverTable : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("DeskTop") && w->isVisible()) ++count;
        return false;
    }
};

} // namespace

TEST(SplashWindow, StaysInFrontAndPaintedUntilTheTableHasStarted) {
    tw::test::TempFolder temp;
    auto program = tw::test::MakeTestProgram(temp.Path());
    deal::OptionsRec options; // no player yet: start-up asks for the name
    options.CleanClose = options.RunStamp;
    std::string error;
    ASSERT_TRUE(
        program->Folder().Write(deal::OptionsFileName, deal::WriteOptionsRecord(options), &error));

    auto splash = std::make_unique<TSplashScreen>();
    QPointer<TSplashScreen> shown = splash.get();
    EXPECT_EQ(splash->windowType(), Qt::SplashScreen);
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint) << "no title bar of its own";
    PaintsOverTable paints;
    splash->installEventFilter(&paints);
    splash->ShowPainted();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(paints.count, 0); // no table window yet
    const WId window = splash->winId();
    int splashWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        splashWindows += qobject_cast<TSplashScreen*>(w) != nullptr && w->isVisible();
    EXPECT_EQ(splashWindows, 1);

    WatchedStart prompts;
    prompts.ExpectPlayerName("Tester");
    bool asked = false;
    prompts.whileAsking = [&] {
        asked = true;
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->winId(), window) << "the same window, not a second one";
        EXPECT_TRUE(shown->isWindow());
        ASSERT_NE(shown->windowHandle(), nullptr);
        EXPECT_EQ(shown->windowHandle()->transientParent(), program->Desk().windowHandle())
            << "in front of the table window";
        EXPECT_TRUE(shown->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(program->Desk().isVisible());
        EXPECT_GE(paints.count, 1) << "painted over the table window";
        int visible = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            visible += qobject_cast<TSplashScreen*>(w) != nullptr && w->isVisible();
        EXPECT_EQ(visible, 1) << "one splash";
    };
    program->Start(&prompts, true, std::move(splash));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(shown.isNull()) << "freed once start-up is over";
    EXPECT_TRUE(prompts.Done());
}

// The window follows the table's phase: with the 52nd card on the table
// Hint is disabled and a click on it asks for nothing; Enter then ends the
// hand. A board left with its first trick on the table goes with that trick:
// in the next board's auction a click on the table does nothing.
TEST_F(TableWindowTest, HintOnceTheLastCardIsDownAndAClickOnTheTableDuringTheAuction) {
    Key(Qt::Key_F2);
    PassToTheEnd();
    ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
    Click(Desk().Button("EOBStart"));
    for (int guard = 0; St().GamePhase == PhasePlay && St().CardsPlayed < 52 && guard < 100;
         ++guard) {
        if (St().TrickComplete) {
            Key(Qt::Key_Return);
        } else {
            TMyCard* card = PlayableCard();
            ASSERT_NE(card, nullptr);
            Click(card);
        }
    }
    ASSERT_EQ(St().CardsPlayed, 52);
    ASSERT_EQ(St().GamePhase, PhasePlay);
    EXPECT_FALSE(Desk().Button("TPPHint")->isEnabled());
    Click(Desk().Button("TPPHint"));
    EXPECT_EQ(St().GamePhase, PhasePlay);
    EXPECT_TRUE(Desk().Button("ButClearTable")->isEnabled());
    Key(Qt::Key_Return);
    ASSERT_EQ(St().GamePhase, PhaseHandOver);

    // The next board left with its first trick on the table.
    Key(Qt::Key_F2);
    PassToTheEnd();
    ASSERT_EQ(St().GamePhase, PhaseAuctionOver);
    ASSERT_TRUE(IsBid(St().LastContract));
    Click(Desk().Button("EOBStart"));
    for (int guard = 0; St().GamePhase == PhasePlay && !St().TrickComplete && guard < 10; ++guard) {
        TMyCard* card = PlayableCard();
        ASSERT_NE(card, nullptr);
        Click(card);
    }
    ASSERT_TRUE(St().TrickComplete);
    ASSERT_EQ(St().CardsPlayed, 4);

    // A computer seat to call, after Take Back, and a click on the table.
    Key(Qt::Key_F2);
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    if (St().CallCount > 0) Click(Desk().Button("ButTakeBackBid"));
    beeps.clear();
    const auto auction = St().Auction;
    QTest::mouseClick(Desk().Control(QStringLiteral("Table")), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(St().GamePhase, PhaseBidding);
    EXPECT_EQ(St().Auction, auction);
    EXPECT_EQ(St().CardsPlayed, 0);
    EXPECT_TRUE(Shown(QStringLiteral("BidPanel")));
    EXPECT_FALSE(Shown(QStringLiteral("ThePlayPad")));
    for (const char* name : {"TableNorth", "TableEast", "TableSouth", "TableWest"})
        EXPECT_FALSE(Shown(QString::fromLatin1(name))) << name;
}
