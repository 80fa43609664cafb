// Start-up and shut-down: the options file and its clean-close mark, the
// player's name, the alert file, the convention cards, and what is saved.
#include "table/StartUp.h"

#include "TableFixture.h"
#include "deal/PlayerStats.h"
#include "support/TestFiles.h"
#include "support/WithoutWriteAccess.h"

#include <functional>
#include <map>

namespace tw::test {
namespace {

using StartUp = TableFixture;

std::int32_t CleanCloseMark(const std::string& options) {
    std::int32_t mark = 0;
    for (int i = 3; i >= 0; --i)
        mark = mark * 256 + static_cast<unsigned char>(options.at(368 + i));
    return mark;
}

TEST_F(StartUp, WithoutOptionsFileWritesDefaultsInUseAndMarksThemClosedAtShutDown) {
    std::string error;
    ASSERT_TRUE(folder.Remove(deal::OptionsFileName, &error));
    prompts.ExpectPlayerName("Ann");
    EXPECT_TRUE(table->StartUp());

    std::string options = ReadBytes(folder, deal::OptionsFileName);
    ASSERT_EQ(options.size(), deal::OptionsRecordSize);
    EXPECT_EQ(CleanCloseMark(options), 0);
    EXPECT_EQ(state.Options.PlayerName, "Ann");
    EXPECT_TRUE(folder.Exists("New Hands.zkf"));
    EXPECT_EQ(state.GamePhase, PhaseHandOver);
    EXPECT_EQ(view.Lines().back(), "dealer options");

    table->ShutDown();
    options = ReadBytes(folder, deal::OptionsFileName);
    ASSERT_EQ(options.size(), deal::OptionsRecordSize);
    EXPECT_EQ(CleanCloseMark(options), deal::OptionsRunStamp);
}

TEST_F(StartUp, WelcomeWindowRepeatsWhileTheNameIsEmptyAndCancelGivesAnonymous) {
    deal::OptionsRec options;
    WriteOptions(folder, options);
    prompts.ExpectPlayerName("")
        .ExpectMessage("Please fill in \"Player's Name\" before leaving this screen.")
        .ExpectPlayerName(std::nullopt);
    EXPECT_TRUE(table->StartUp());
    EXPECT_EQ(state.Options.PlayerName, "Anonymous");
}

// A start left at the name question (Cancel, the close box, the program
// ended) plays as "Anonymous" but stores no name: every start asks again
// until a name is given, at the question or on the Dealer Options panel.
TEST_F(StartUp, TheNameIsAskedAtEveryStartUntilOneIsGiven) {
    WriteOptions(folder, deal::OptionsRec{});
    const auto storedName = [&] {
        const auto stored = deal::ReadOptionsRecord(ReadBytes(folder, deal::OptionsFileName));
        return stored ? stored->PlayerName : std::string("(unreadable)");
    };
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        Reopen();
        prompts.ExpectPlayerName(std::nullopt);
        ASSERT_TRUE(table->StartUp());
        EXPECT_EQ(state.Options.PlayerName, "Anonymous");
        // Whatever writes the options meanwhile writes no name either.
        table->SetupOptions1Click(table->LoadPreferences());
        EXPECT_EQ(storedName(), "");
        table->ShutDown();
        EXPECT_EQ(storedName(), "");
        EXPECT_TRUE(prompts.Done());
    }

    // A name given at the question is kept.
    Reopen();
    prompts.ExpectPlayerName("Ann");
    ASSERT_TRUE(table->StartUp());
    table->ShutDown();
    EXPECT_EQ(storedName(), "Ann");
    Reopen();
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(state.Options.PlayerName, "Ann");

    // Unasked again, and a player chosen on the panel is kept, "Anonymous"
    // too when it is chosen.
    WriteOptions(folder, deal::OptionsRec{});
    for (const char* chosen : {"Bob", "Anonymous"}) {
        SCOPED_TRACE(chosen);
        Reopen();
        prompts.ExpectPlayerName(std::nullopt);
        ASSERT_TRUE(table->StartUp());
        ASSERT_TRUE(table->MyVornPlayersChange(chosen));
        EXPECT_EQ(storedName(), chosen);
        table->ShutDown();
        Reopen();
        ASSERT_TRUE(table->StartUp());
        EXPECT_EQ(state.Options.PlayerName, chosen);
        table->ShutDown();
        WriteOptions(folder, deal::OptionsRec{});
    }
}

// An options file left in use that is damaged: bytes that are no options
// record (372 of them, as from /dev/urandom), a record with a field out of
// its range, one whose player's name cannot be read. The message says what
// is kept, and the name is asked for exactly when it is not kept.
TEST_F(StartUp, ADamagedOptionsFileIsReportedWithWhatIsKeptAndTheNameAskedOnlyWhenLost) {
    const std::string why = "Error encountered while trying to start Trickworth. Multiple "
                            "versions of Trickworth are operating OR there was a non-standard "
                            "close of the program. ";
    deal::OptionsRec left;
    left.PlayerName = "Tester";
    left.ThinkingTime = 7;
    left.CleanClose = 0;
    const std::string record = deal::WriteOptionsRecord(left);
    std::string garbage(deal::OptionsRecordSize, '\0');
    std::uint32_t x = 12345;
    for (char& c : garbage) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
        std::optional<std::string> askedName; // none when the name is kept
        std::string name;
        int thinkingTime;
    } cases[] = {
        {"garbage", garbage, deal::OptionsErrorMessage, "Ann", "Ann",
         deal::OptionsRec{}.ThinkingTime},
        {"thinking time 0", std::string(record).replace(80, 1, 1, '\0'),
         why + "Your player name and the preferences that could be read have been kept; the "
               "others have been set to their defaults.",
         std::nullopt, "Tester", deal::OptionsRec{}.ThinkingTime},
        {"name of 200 characters", std::string(record).replace(84, 1, 1, '\xC8'),
         why + "Your preferences have been kept.", "Ann", "Ann", 7},
        {"name of 200 characters, thinking time 0",
         std::string(record).replace(84, 1, 1, '\xC8').replace(80, 1, 1, '\0'),
         why + "The preferences that could be read have been kept; the others have been set to "
               "their defaults.",
         "Ann", "Ann", deal::OptionsRec{}.ThinkingTime},
        {"whole", record, deal::OptionsKeptMessage, std::nullopt, "Tester", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ASSERT_TRUE(folder.Write(deal::OptionsFileName, c.bytes, &error)) << error;
        Reopen();
        prompts.ExpectMessage(c.message);
        if (c.askedName) prompts.ExpectPlayerName(*c.askedName);
        ASSERT_TRUE(table->StartUp());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(state.Options.PlayerName, c.name);
        EXPECT_EQ(state.Options.ThinkingTime, c.thinkingTime);
    }
}

TEST_F(StartUp, BiddingAgainBeforeAnyDealDealsBoardOneNotBoardZero) {
    deal::OptionsRec options;
    WriteOptions(folder, options);
    prompts.ExpectPlayerName(std::nullopt);
    ASSERT_TRUE(table->StartUp());
    // The Dealer Options panel is left without a choice: the end-of-hand
    // panel shows, with no deal behind it.
    ASSERT_TRUE(table->BitBtn1Click());
    table->EOSClick(table::EndOfHandButton::RebidHand);
    EXPECT_EQ(handFile->DealNumber, 1);
    EXPECT_EQ(state.GamePhase, PhaseBidding);
    // Menu Rebid Hand then deals that same board again.
    table->RebidHand();
    EXPECT_EQ(handFile->DealNumber, 1);
    table->ShutDown();
    const std::string file = ReadBytes(folder, "New Hands.zkf");
    EXPECT_NE(file.find("DEAL: 1"), std::string::npos);
    EXPECT_EQ(file.find("DEAL: 0"), std::string::npos);
}

// Rebid Hand asked of the table before any board is dealt (the menu item is
// disabled then) deals the next board, as the end-of-hand panel's RebidHand
// does, not the board the player has played last.
TEST_F(StartUp, RebidHandFromTheMenuBeforeAnyDealDealsTheNextBoard) {
    ASSERT_TRUE(table->StartUp());
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 1);
    table->ShutDown();
    Reopen();
    ASSERT_TRUE(table->StartUp());
    handFile->DealNumber = 1; // as if board 1 were the last the player played
    ASSERT_TRUE(table->BitBtn1Click());
    table->RebidHand();
    EXPECT_EQ(handFile->DealNumber, 2);
    EXPECT_EQ(state.GamePhase, PhaseBidding);
}

// Play Options > Rebid Hand can be chosen only when there is a hand to bid
// again: not at start-up, nor once the Dealer Options panel is left before
// any board; from the first board dealt on.
TEST_F(StartUp, RebidHandIsEnabledOnlyOnceABoardIsDealt) {
    auto rebidHand = [this] {
        const auto lines = view.LinesStartingWith("command rebid hand ");
        return lines.empty() ? std::string("never set") : lines.back();
    };
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(rebidHand(), "command rebid hand off");
    ASSERT_TRUE(table->BitBtn1Click());
    EXPECT_EQ(rebidHand(), "command rebid hand off");
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    table->NextBoard();
    EXPECT_EQ(rebidHand(), "command rebid hand on");
    table->RebidHand();
    EXPECT_EQ(rebidHand(), "command rebid hand on");
}

TEST_F(StartUp, ABoardLeftHalfPlayedIsTheNextBoardAtTheNextStart) {
    ASSERT_TRUE(table->StartUp());
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 1);
    ASSERT_TRUE(table->ProcessBid("S4"));
    table->StartPlay();
    ASSERT_EQ(state.GamePhase, PhasePlay);
    table->ShutDown();

    Reopen();
    ASSERT_TRUE(table->StartUp());
    table->NextBoard();
    EXPECT_EQ(handFile->DealNumber, 1);
}

// The hand file a start makes is started under the scoring method of the
// options, so that matchpoint and rubber boards are never read back as IMP
// boards.
TEST_F(StartUp, NewHandFileIsStartedUnderTheScoringMethodPlayed) {
    const char* const records[] = {"Scoring: IMP", "Scoring: MP", "Scoring: RUBBER"};
    for (std::uint8_t method : {1, 2, 0}) {
        SCOPED_TRACE(records[method]);
        std::string error;
        if (folder.Exists("New Hands.zkf")) {
            ASSERT_TRUE(folder.Remove("New Hands.zkf", &error)) << error;
        }
        deal::OptionsRec options;
        options.PlayerName = "Tester";
        options.ScoringMethod = method;
        WriteOptions(folder, options);
        Reopen();
        ASSERT_TRUE(table->StartUp());
        EXPECT_NE(
            ReadBytes(folder, "New Hands.zkf").find(std::string("\r\n") + records[method] + "\r\n"),
            std::string::npos);
        EXPECT_EQ(handFile->Scoring, method);
        table->ShutDown();
    }
}

TEST_F(StartUp, WithoutAlertFileFailsAndWritesNeitherHandFileNorStatistics) {
    std::string error;
    ASSERT_TRUE(folder.Remove("Alerts.TXT", &error));
    // The player's statistics from an earlier run.
    const std::string stats(240, '\x11');
    ASSERT_TRUE(folder.Write("Tester.sta", stats, &error));

    prompts.ExpectMessage("The ALERTS.TXT file has been corrupted or can't be found!  You must "
                          "reinstall Trickworth.");
    EXPECT_FALSE(table->StartUp());
    EXPECT_TRUE(state.StartFailed);
    EXPECT_EQ(view.Lines().back(), "dealer options");
    table->ShutDown();

    EXPECT_FALSE(folder.Exists("New Hands.zkf"));
    // Statistics that were never loaded must not overwrite the player's file.
    EXPECT_EQ(ReadBytes(folder, "Tester.sta"), stats);
    EXPECT_EQ(CleanCloseMark(ReadBytes(folder, deal::OptionsFileName)), deal::OptionsRunStamp);
}

// Every file of the program folder but the options, with its bytes.
std::map<std::string, std::string> FilesButOptions(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (name != deal::OptionsFileName) files[name] = tw::test::ReadTestFile(entry.path());
    }
    return files;
}

// After a failed start-up nothing is dealt and no file but the options is
// written: every command that would deal, replay, bid again, choose or save
// ends the program, as the Dealer Options panel's choices do.
TEST_F(StartUp, AfterAFailedStartUpEveryCommandThatWouldDealOrSaveEndsTheProgram) {
    // A hand file of three boards and the player's statistics from earlier runs.
    ASSERT_TRUE(table->StartUp());
    for (int board = 1; board <= 3; ++board)
        table->NextBoard();
    table->ShutDown();
    std::string error;
    ASSERT_TRUE(folder.Write("Tester.sta", std::string(240, '\x11'), &error));
    ASSERT_TRUE(folder.Remove("Alerts.TXT", &error));
    const auto before = FilesButOptions(temp.Path());
    ASSERT_NE(before.at("New Hands.zkf").find("DEAL: 3"), std::string::npos);

    struct Command {
        const char* name;
        std::function<void()> run;
    };
    using table::EndOfHandButton;
    const Command commands[] = {
        {"Next Hand, F2, and New Hand after the auction", [&] { table->NextBoard(); }},
        {"Prior Hand, F3", [&] { table->PriorBoard(); }},
        {"Rebid after the auction", [&] { table->StartNewHand(); }},
        {"Rebid Hand on the menu", [&] { table->RebidHand(); }},
        {"New Hand after the hand", [&] { table->EOSClick(EndOfHandButton::NewHand); }},
        {"RebidHand after the hand", [&] { table->EOSClick(EndOfHandButton::RebidHand); }},
        {"Replay Hand", [&] { table->EOSReplayClick(); }},
        {"Save Hand", [&] { table->ArchiveHand1Click(); }},
        {"the match's next player", [&] { table->HandOverMatch(); }},
        {"Play Random Hands, Enter or Alt+R", [&] { EXPECT_FALSE(table->GamePanelClick(0)); }},
        {"Set Up Practice Hands", [&] { EXPECT_FALSE(table->GamePanelClick(1)); }},
        {"Set Up Custom Hands", [&] { EXPECT_FALSE(table->GamePanelClick(2)); }},
        {"Play a Tournament", [&] { EXPECT_FALSE(table->GamePanelClick(3)); }},
        {"Specify Random Seed, F5", [&] { EXPECT_FALSE(table->GamePanelClick(4)); }},
        {"Replay Hands", [&] { EXPECT_FALSE(table->GamePanelClick(5)); }},
        {"Play a Match", [&] { EXPECT_FALSE(table->GamePanelClick(6)); }},
        {"Cancel on the panel", [&] { EXPECT_FALSE(table->BitBtn1Click()); }},
        {"a player chosen on the panel", [&] { EXPECT_FALSE(table->MyVornPlayersChange("Ann")); }},
        {"the convention card window", [&] { EXPECT_TRUE(table->EndIfStartFailed()); }},
    };
    for (const Command& command : commands) {
        Reopen();
        prompts.ExpectMessage("The ALERTS.TXT file has been corrupted");
        ASSERT_FALSE(table->StartUp());
        view.Clear();
        command.run();
        EXPECT_EQ(view.Lines(), std::vector<std::string>{"end program"}) << command.name;
        EXPECT_EQ(state.GamePhase, PhaseHandOver) << command.name;
        EXPECT_EQ(handFile->DealNumber, 0) << command.name;
        EXPECT_EQ(state.Options.PlayerName, "Tester") << command.name;
        table->ShutDown();
        EXPECT_EQ(FilesButOptions(temp.Path()), before) << command.name;
        EXPECT_TRUE(prompts.Done()) << command.name;
    }
}

TEST_F(StartUp, MissingCardIsReplacedByTheLastCardListed) {
    std::string error;
    ASSERT_TRUE(folder.Remove("Two Over one.CC", &error));
    prompts.ExpectMessage(
        "Convention Card file Two Over one.CC has not been found. Std American.CC "
        "is being substituted for E-W");
    EXPECT_TRUE(table->StartUp());
    EXPECT_EQ(state.Options.CardNames[EastWest], "Std American");
    EXPECT_EQ(state.SideConventions[EastWest], state.SideConventions[NorthSouth]);
}

TEST_F(StartUp, LoadsBothSidesCardsAndTheStatistics) {
    deal::StatCountTable counts{};
    deal::StatImpTable imps{};
    counts[6][0] = 3;
    imps[6][0] = 4.5;
    std::string error;
    ASSERT_TRUE(folder.Write("Tester.sta", deal::WriteStatsRecord(counts, imps), &error));
    EXPECT_TRUE(table->StartUp());
    EXPECT_EQ(state.StatCounts[6][0], 3);
    EXPECT_DOUBLE_EQ(state.StatImps[6][0], 4.5);
    EXPECT_NE(state.SideConventions[NorthSouth], state.SideConventions[EastWest]);
}

TEST(ReadAlerts, NumberInTheFirstThreeColumnsAndThirtyCharactersOfText) {
    const auto alerts =
        table::ReadAlerts("  1Forcing\r\n15 Stayman\n120Blackwood and more text than thirty fit\n"
                          "xx no number\n7\n");
    ASSERT_EQ(alerts.size(), 5u);
    EXPECT_EQ(alerts[0].Number, 1);
    EXPECT_EQ(alerts[0].Text, "Forcing");
    EXPECT_EQ(alerts[1].Number, 15);
    EXPECT_EQ(alerts[1].Text, "Stayman");
    EXPECT_EQ(alerts[2].Number, 120);
    EXPECT_EQ(alerts[2].Text, "Blackwood and more text than t");
    EXPECT_EQ(alerts[3].Number, 0);
    EXPECT_EQ(alerts[3].Text, "no number");
    EXPECT_EQ(alerts[4].Number, 7);
    EXPECT_EQ(alerts[4].Text, "");
}

// A second copy of the program on the same program folder says so and stops
// before it reads or writes anything.
TEST_F(StartUp, SecondCopyOnTheSameFolderStopsAndWritesNothing) {
    ASSERT_TRUE(table->StartUp());
    const std::string options = ReadBytes(folder, deal::OptionsFileName);
    const std::string hands = ReadBytes(folder, "New Hands.zkf");

    GameState otherState;
    ScriptedPrompts otherPrompts;
    RecordingTableView otherView;
    deal::TZKF otherFile(folder, otherPrompts);
    ScriptedEngines otherEngines(otherState, otherFile);
    table::TableController other(otherState, otherFile, folder, otherEngines, otherView,
                                 otherPrompts, clock);
    otherPrompts.ExpectMessage("Trickworth is already running with the program folder");
    EXPECT_FALSE(other.StartUp());
    EXPECT_TRUE(other.FolderInUse());
    other.ShutDown();
    EXPECT_TRUE(otherPrompts.Done());
    EXPECT_EQ(ReadBytes(folder, deal::OptionsFileName), options);
    EXPECT_EQ(ReadBytes(folder, "New Hands.zkf"), hands);

    // Once the first copy has ended, the folder is free again.
    table->ShutDown();
    Reopen();
    EXPECT_TRUE(table->StartUp());
    EXPECT_FALSE(table->FolderInUse());
}

// A program folder that cannot be written is not taken for one that another
// copy of the program uses: start-up says what is wrong and stops.
TEST_F(StartUp, AFolderThatCannotBeWrittenIsReportedAsSuch) {
    const std::string options = ReadBytes(folder, deal::OptionsFileName);
    const std::string result = WithoutWriteAccess(temp.Path(), [&] {
        ScriptedPrompts childPrompts;
        childPrompts.ExpectMessage("");
        GameState childState;
        deal::TZKF childFile(folder, childPrompts);
        ScriptedEngines childEngines(childState, childFile);
        table::TableController child(childState, childFile, folder, childEngines, view,
                                     childPrompts, clock);
        const bool started = child.StartUp();
        std::string text = started ? "started" : "stopped";
        if (child.FolderInUse()) text += ", must stop";
        for (const std::string& line : childPrompts.Log())
            text += "\n" + line;
        return text;
    });
    EXPECT_EQ(result.substr(0, result.find('\n')), "stopped, must stop");
    EXPECT_NE(result.find("\nmessage: Trickworth cannot write in its program folder " +
                          temp.Path().string()),
              std::string::npos)
        << result;
    EXPECT_NE(result.find("This copy of Trickworth stops."), std::string::npos) << result;
    EXPECT_EQ(result.find("already running"), std::string::npos) << result;
    EXPECT_EQ(ReadBytes(folder, deal::OptionsFileName), options);
}

TEST_F(StartUp, RemovesTheTemporaryFilesOfSavesCutShort) {
    const std::string stale = std::string(2000, 'x');
    tw::test::WriteTestFile(temp / ".New Hands.zkf.Ab12Cd", stale);
    tw::test::WriteTestFile(temp / ".Options.DAT.q9Z8y7", stale);
    EXPECT_TRUE(table->StartUp());
    EXPECT_FALSE(std::filesystem::exists(temp / ".New Hands.zkf.Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(temp / ".Options.DAT.q9Z8y7"));
    EXPECT_TRUE(folder.Exists("New Hands.zkf"));
}

// The player's statistics file cannot be read: start-up says so and the
// shut-down does not write this run's counts over it.
TEST_F(StartUp, UnreadableStatisticsAreReportedAndNotSavedOver) {
    std::filesystem::create_directory(temp / "Tester.sta");
    prompts.ExpectMessage("The statistics file Tester.sta could not be read");
    EXPECT_TRUE(table->StartUp());
    state.StatCounts[0][0] = 1;
    table->ShutDown();
    EXPECT_TRUE(std::filesystem::is_directory(temp / "Tester.sta"));
}

// A "New Hands.zkf" that is no hand file used to stop every start from
// dealing; it is kept as "Old Hands.zkf" and a new one begun.
TEST_F(StartUp, RefusedNewHandsIsKeptAsOldHandsAndDealingGoesOn) {
    tw::test::WriteTestFile(temp / "New Hands.zkf", "not a hand file\r\nDEAL: 1\r\n");
    prompts.ExpectMessage("Line 1: Illegal DOCTYPE")
        .ExpectMessage("has been kept as Old Hands.zkf");
    EXPECT_TRUE(table->StartUp());
    EXPECT_EQ(ReadBytes(folder, "Old Hands.zkf"), "not a hand file\r\nDEAL: 1\r\n");
    EXPECT_EQ(handFile->FileName, "New Hands.zkf");
    EXPECT_EQ(handFile->Count(), 3);
    table->ShutDown();
    EXPECT_EQ(ReadBytes(folder, "New Hands.zkf").rfind("Doctype: ZKF 1.1\r\n", 0), 0u);
}

TEST(ReadAlerts, AByteOrderMarkAndExtraCarriageReturnsAreNotText) {
    const auto alerts = table::ReadAlerts("\xEF\xBB\xBF  1Forcing\r\r\n  2Stayman\r\n");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].Number, 1);
    EXPECT_EQ(alerts[0].Text, "Forcing");
    EXPECT_EQ(alerts[1].Number, 2);
    EXPECT_EQ(alerts[1].Text, "Stayman");
}

} // namespace
} // namespace tw::test
