// Start-up and shut-down through the real table window: after a failed
// start-up the keys, buttons and menus that would deal or save end the
// program, leaving every file but the options as it was; SIGTERM, SIGHUP and
// SIGINT (Ctrl+C in the terminal) end it as Exit does.
#include "TableWindowFixture.h"
#include "deal/GameState.h"
#include "gui/CardWindow.h"
#include "gui/ShutDownSignals.h"
#include "support/BookFiles.h"
#include "support/OutsideChanges.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <vector>

namespace tw::test {
namespace {

// The names of the program folder's files but the options and the lock, and
// the hand file and the player's statistics with their bytes.
std::vector<std::string> FilesButOptions(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (name == deal::OptionsFileName || name == ".Trickworth.lock") continue;
        files.push_back(name);
        if (name == deal::NewHandsFileName || name == "Tester.sta")
            files.push_back(ReadTestFile(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Waits for the table window to close, a little while at most.
bool WindowCloses(QWidget& window) {
    for (int i = 0; i < 100 && window.isVisible(); ++i)
        QTest::qWait(10);
    return !window.isVisible();
}

TEST(StartUpWindow, AfterAFailedStartUpTheKeysButtonsAndMenusThatWouldDealEndTheProgram) {
    struct Case {
        const char* name;
        std::function<void(gui::Program&)> run;
    };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [k, mods](gui::Program& p) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &p.Desk(),
                            k, mods);
        };
    };
    auto click = [](const char* button) {
        return [button](gui::Program& p) {
            QTest::mouseClick(p.Desk().Button(QString::fromLatin1(button)), Qt::LeftButton);
        };
    };
    auto menu = [](const char* item) {
        return [item](gui::Program& p) { p.Desk().Action(QString::fromLatin1(item))->trigger(); };
    };
    const Case cases[] = {
        {"F2", key(Qt::Key_F2)},
        {"F5", key(Qt::Key_F5)},
        {"Alt+P", key(Qt::Key_P, Qt::AltModifier)},
        {"Dealing > Next Hand", menu("NextHand")},
        {"Main > Convention Card", menu("ConventionCard")},
        {"Play Random Hands", click("Button1")},
        {"Replay Hands", click("Button6")},
        {"Cancel", click("BitBtn1")},
        {"a name typed in the player box, then Play a Match",
         [](gui::Program& p) {
             auto* box = p.Desk().findChild<QComboBox*>(QStringLiteral("MyVornPlayers"));
             box->setFocus();
             box->setCurrentText(QStringLiteral("Ann"));
             QTest::mouseClick(p.Desk().Button(QStringLiteral("Button7")), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        ScriptedPrompts prompts;
        auto program = MakeTestProgram(temp.Path());
        std::string error;
        ASSERT_TRUE(program->Folder().Remove("Alerts.TXT", &error)) << error;
        ASSERT_TRUE(program->Folder().Write(
            deal::NewHandsFileName, BookFileHeader() + BookDeal(1) + BookDeal(2) + BookDeal(3),
            &error));
        ASSERT_TRUE(program->Folder().Write("Tester.sta", std::string(240, '\x11'), &error));
        const auto before = FilesButOptions(temp.Path());
        prompts.ExpectMessage("The ALERTS.TXT file has been corrupted");
        ShowTestProgram(*program, prompts);
        ASSERT_TRUE(program->State().StartFailed);

        // A window the command opens by mistake is closed again, so that
        // the test goes on to report it.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        guard.start(500);
        c.run(*program);
        EXPECT_TRUE(WindowCloses(program->Desk())) << c.name;
        guard.stop();
        EXPECT_EQ(program->State().GamePhase, PhaseHandOver) << c.name;
        program.reset();
        EXPECT_EQ(FilesButOptions(temp.Path()), before) << c.name;
        EXPECT_TRUE(prompts.Done()) << c.name;
    }
}

// A program shown on a folder of its own, which SIGTERM, SIGHUP and SIGINT
// end as they end the program itself.
struct SignalledProgram {
    TempFolder temp;
    ScriptedPrompts prompts;
    std::unique_ptr<gui::Program> program = MakeTestProgram(temp.Path());
    gui::ShutDownSignals shutDown{[this] { program->Desk().StopAsking(); },
                                  [this] { program->Desk().CloseWithoutBoxes(); }};
    SignalledProgram() {
        ShowTestProgram(*program, prompts);
        shutDown.MainLoopStarts();
    }
};

// SIGTERM (a logout), SIGHUP and SIGINT (Ctrl+C in the terminal that ran the
// program) save and shut down as Exit does, so that the next start finds the
// options closed cleanly; a window open at that moment is closed first, and
// the table shuts down once its command has returned.
TEST(StartUpWindow, SigtermSighupAndSigintShutDownAsExitDoes) {
    struct Case {
        const char* name;
        int signal;
        bool windowOpen;
    };
    const Case cases[] = {{"SIGTERM", SIGTERM, false},
                          {"SIGHUP", SIGHUP, false},
                          {"SIGINT", SIGINT, false},
                          {"SIGTERM with the preferences open", SIGTERM, true},
                          {"SIGINT with the preferences open", SIGINT, true}};
    for (const Case& c : cases) {
        SignalledProgram run;
        auto& program = run.program;
        auto& prompts = run.prompts;
        auto options = [&] {
            std::string bytes, error;
            program->Folder().Read(deal::OptionsFileName, bytes, &error);
            return deal::ReadOptionsRecord(bytes).value_or(deal::OptionsRec{});
        };
        QTest::keyClick(&program->Desk(), Qt::Key_F2);
        ASSERT_EQ(program->State().GamePhase, PhaseBidding) << c.name;
        ASSERT_EQ(options().CleanClose, 0) << c.name << ": in use";

        if (c.windowOpen) {
            QTimer::singleShot(100, [&] { ::raise(c.signal); });
            program->Desk().Action(QStringLiteral("Preferences"))->trigger();
            EXPECT_TRUE(program->Desk().isVisible()) << c.name << ": not inside the command";
        } else {
            ::raise(c.signal);
        }
        EXPECT_TRUE(WindowCloses(program->Desk())) << c.name;
        EXPECT_EQ(options().CleanClose, deal::OptionsRunStamp) << c.name;
        EXPECT_TRUE(prompts.Done()) << c.name;
    }
}

// A signal ignored when the program starts (SIGHUP under nohup, SIGINT in
// a script that ignores it) stays ignored while it runs, and after: the
// window stays open and goes on. The others still end it.
TEST(StartUpWindow, ASignalIgnoredAtTheStartStaysIgnored) {
    for (const int ignored : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(ignored == SIGHUP ? "SIGHUP" : "SIGINT");
        struct sigaction before = {};
        ASSERT_EQ(::sigaction(ignored, nullptr, &before), 0);
        std::signal(ignored, SIG_IGN);
        {
            SignalledProgram run;
            QTest::keyClick(&run.program->Desk(), Qt::Key_F2);
            ASSERT_EQ(run.program->State().GamePhase, PhaseBidding);
            struct sigaction now = {};
            ASSERT_EQ(::sigaction(ignored, nullptr, &now), 0);
            EXPECT_EQ(now.sa_handler, SIG_IGN);
            ::raise(ignored);
            EXPECT_FALSE(WindowCloses(run.program->Desk())) << "ended by an ignored signal";
            EXPECT_EQ(run.program->State().GamePhase, PhaseBidding);
            ::raise(SIGTERM);
            EXPECT_TRUE(WindowCloses(run.program->Desk())) << "SIGTERM is still caught";
            EXPECT_TRUE(run.prompts.Done());
        }
        struct sigaction after = {};
        ASSERT_EQ(::sigaction(ignored, nullptr, &after), 0);
        EXPECT_EQ(after.sa_handler, SIG_IGN) << "ignored again once the program ends";
        ::sigaction(ignored, &before, nullptr);
    }
}

// SIGTERM (a logout) ends the program whatever window or box is open, and
// asks nothing: the convention card window open with three of its boxes
// ticked (closing it would ask whether to save the change), and over such a
// change a box of the card window's own. The hand file, the options and the
// statistics are saved as at Exit; the card is not saved over, since nobody
// said yes.
TEST(StartUpWindow, SigtermEndsTheProgramWhateverIsOpenAskingNothing) {
    for (const bool boxOpen : {false, true}) {
        SCOPED_TRACE(boxOpen ? "a box of the card window open" : "the card window changed");
        SignalledProgram run;
        auto& program = run.program;
        const auto& root = run.temp.Path();
        QTest::keyClick(&program->Desk(), Qt::Key_F2);
        ASSERT_EQ(program->State().GamePhase, PhaseBidding);
        std::filesystem::remove(root / "Tester.sta");
        std::string card, error;
        ASSERT_TRUE(program->Folder().Read("Std American.cc", card, &error)) << error;
        gui::CardWindow& window = program->Cards();
        // The card window's boxes are its own message boxes.
        if (boxOpen) window.SetPrompts(nullptr);

        // Any box that comes up once the signal is sent is noted and closed.
        bool signalled = false;
        QWidget* openAtSignal = nullptr;
        std::vector<std::string> asked;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!signalled || box == nullptr || box == openAtSignal) return;
            asked.push_back(box->text().toStdString());
            box->reject();
        });
        watch.start(5);
        const auto signal = [&] {
            openAtSignal = QApplication::activeModalWidget();
            signalled = true;
            ::raise(SIGTERM);
        };
        QTimer::singleShot(0, [&] {
            int ticked = 0;
            for (const auto& line : window.Card().Items) {
                if (line.Item.Kind != 'C' || ticked == 3) continue;
                window.ImageMouseMove(line.Item.Left + 3, line.Item.Top + 3);
                window.Timer1Timer();
                window.ImageMouseUp(Qt::LeftButton, line.Item.Left + 3, line.Item.Top + 3);
                ++ticked;
            }
            EXPECT_EQ(ticked, 3);
            EXPECT_TRUE(window.Card().Modified);
            if (!boxOpen) return signal();
            // "You must first select a different CC to play N-S ...", the
            // signal sent while it is up.
            QTimer::singleShot(0, signal);
            window.DeleteBtnClick();
        });
        QTest::keyClick(&program->Desk(), Qt::Key_F10);
        EXPECT_TRUE(signalled);
        EXPECT_TRUE(WindowCloses(program->Desk()));
        watch.stop();
        EXPECT_EQ(asked, std::vector<std::string>{});
        EXPECT_TRUE(run.prompts.Done());

        std::string bytes;
        ASSERT_TRUE(program->Folder().Read(deal::OptionsFileName, bytes, &error)) << error;
        EXPECT_EQ(deal::ReadOptionsRecord(bytes).value_or(deal::OptionsRec{}).CleanClose,
                  deal::OptionsRunStamp);
        EXPECT_TRUE(std::filesystem::exists(root / "Tester.sta"));
        ASSERT_TRUE(program->Folder().Read("Std American.cc", bytes, &error)) << error;
        EXPECT_EQ(bytes, card) << "the change is not saved over the card";
        program.reset();
        ScriptedPrompts quiet;
        const deal::ProgramFolder folder(root);
        deal::TZKF file(folder, quiet);
        ASSERT_TRUE(file.OpenZKF(deal::NewHandsFileName));
        EXPECT_TRUE(file.HasDeal(1)) << "the board dealt";
    }
}

// SIGTERM (a logout) with something to say as the program saves: another
// program copied its file over the hand file while this run's board was
// dealt (the board goes back in, which is to be said), or made the hand
// file read-only with nothing of this run's to save. The program saves and
// ends as Exit does without a box to wait on (the message goes to standard
// error), and begins no file it has no board for.
TEST(StartUpWindow, SigtermWithAMessageDueEndsWithoutABox) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "made read-only" : "copied over as a board is dealt");
        SignalledProgram run;
        auto& program = run.program;
        const auto& temp = run.temp;
        const auto path = temp.Path() / deal::NewHandsFileName;
        if (readOnly) {
            MakeReadOnly(path);
        } else {
            QTest::keyClick(&program->Desk(), Qt::Key_F2);
            ASSERT_EQ(program->State().GamePhase, PhaseBidding);
            WriteInPlace(path, BookFileHeader() + OtherDealText(900));
        }
        testing::internal::CaptureStderr();
        ::raise(SIGTERM);
        EXPECT_TRUE(WindowCloses(program->Desk()));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(run.prompts.Done());
        EXPECT_FALSE(std::filesystem::exists(temp.Path() / "New Hands 1.zkf"));
        if (readOnly) {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_NE(said.find("The hand file New Hands.zkf has been changed by another program"),
                  std::string::npos)
            << said;
        program.reset();
        ScriptedPrompts quiet;
        const deal::ProgramFolder folder(temp.Path());
        deal::TZKF file(folder, quiet);
        ASSERT_TRUE(file.OpenZKF(deal::NewHandsFileName));
        EXPECT_TRUE(file.HasDeal(900));
        EXPECT_TRUE(file.HasDeal(1)) << "the board dealt";
    }
}

// Board 1 played in the window by clicks and Enter up to its last card, the
// 13th trick left on the table; then the program ended by Main > Exit, the
// window's close box, SIGTERM, SIGHUP or SIGINT (Ctrl+C). The board is ended
// and recorded as Clear Table ends it, the second room with it, and nothing
// of that end is shown or asked: the next start finds both tables in the
// file.
TEST(StartUpWindow, EveryWayOfEndingKeepsABoardWithItsLastTrickOnTheTable) {
    struct Case {
        const char* name;
        std::function<void(SignalledProgram&)> end;
    };
    const Case cases[] = {
        {"Main > Exit",
         [](SignalledProgram& r) { r.program->Desk().Action(QStringLiteral("Exit"))->trigger(); }},
        {"the window closed", [](SignalledProgram& r) { r.program->Desk().close(); }},
        {"SIGTERM", [](SignalledProgram&) { ::raise(SIGTERM); }},
        {"SIGHUP", [](SignalledProgram&) { ::raise(SIGHUP); }},
        {"SIGINT", [](SignalledProgram&) { ::raise(SIGINT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignalledProgram run;
        gui::TDeskTop& desk = run.program->Desk();
        GameState& state = run.program->State();
        auto key = [&](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &desk, k);
        };
        key(Qt::Key_F2);
        for (int guard = 0; state.GamePhase == PhaseBidding && guard < 10; ++guard)
            key(Qt::Key_P);
        ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
        ASSERT_TRUE(IsBid(state.LastContract));
        QTest::mouseClick(desk.Button("EOBStart"), Qt::LeftButton, {}, QPoint(5, 5));
        for (int guard = 0; state.CardsPlayed < 52 && guard < 100; ++guard) {
            if (state.TrickComplete) {
                key(Qt::Key_Return);
                continue;
            }
            gui::HandDisplay& hand = desk.Hand(state.CurrentSeat);
            int i = 1;
            while (i <= 13 && !hand.CardPlayable(state, i))
                ++i;
            ASSERT_LE(i, 13);
            QTest::mouseClick(hand.Card(i), Qt::LeftButton, {}, QPoint(5, 5));
        }
        ASSERT_EQ(state.GamePhase, PhasePlay);
        ASSERT_TRUE(desk.Button("ButClearTable")->isEnabled()) << "the 13th trick is on the table";

        c.end(run);
        EXPECT_TRUE(WindowCloses(desk));
        for (const char* panel : {"EndofScoring", "ScorePad"})
            EXPECT_FALSE(desk.Control(QString::fromLatin1(panel))->isVisibleTo(&desk))
                << panel << " shown while the program ends";
        EXPECT_TRUE(run.prompts.Done());

        ScriptedPrompts quiet;
        const deal::ProgramFolder folder(run.temp.Path());
        deal::TZKF file(folder, quiet);
        ASSERT_TRUE(file.OpenZKF(deal::NewHandsFileName));
        ASSERT_TRUE(file.ReadDeal(1));
        EXPECT_EQ(file.TableCount(), 2) << "the user's table and the second room's";
        EXPECT_TRUE(file.AlreadyPlayed("Tester"));
    }
}

} // namespace
} // namespace tw::test
