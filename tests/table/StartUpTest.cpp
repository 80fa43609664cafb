// Start-up and shut-down: the options file and its clean-close mark, the
// player's name, the alert file, the convention cards, and what is saved.
#include "table/StartUp.h"

#include "deal/PlayerStats.h"
#include "TableFixture.h"

namespace tw::test {
namespace {

using StartUp = TableFixture;

std::int32_t CleanCloseMark(const std::string& options) {
    std::int32_t mark = 0;
    for (int i = 3; i >= 0; --i) mark = mark * 256 + static_cast<unsigned char>(options.at(368 + i));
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

TEST_F(StartUp, MissingCardIsReplacedByTheLastCardListed) {
    std::string error;
    ASSERT_TRUE(folder.Remove("Two Over one.CC", &error));
    prompts.ExpectMessage("Convention Card file Two Over one.CC has not been found. Std American.CC "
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
    const auto alerts = table::ReadAlerts("  1Forcing\r\n15 Stayman\n120Blackwood and more text than thirty fit\n"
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

} // namespace
} // namespace tw::test
