// Matches without a window: the range a new match covers, choosing and
// refusing a player, deleting one, and the match score pad's rows and totals.
#include "scoring/Match.h"

#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/PlayerStats.h"
#include "deal/ProgramFolder.h"
#include "support/BookFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace tw::scoring {
namespace {

using test::BookDeal;
using test::BookFileHeader;
using test::BookTableText;
using test::PlayedTable;

struct MatchFixture : ::testing::Test {
    test::TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};
    test::ScriptedPrompts prompts;
    deal::TZKF file{folder, prompts};
    GameState state;

    void TearDown() override { EXPECT_TRUE(prompts.Done()) << "prompts left unanswered"; }

    void WriteFile(const std::string& name, const std::string& text) {
        std::string error;
        ASSERT_TRUE(folder.Write(name, text, &error)) << error;
    }
    // A statistics file whose first row holds `boards` boards and `imps` IMPs.
    void WriteStats(const std::string& player, int boards, double imps) {
        deal::StatCountTable counts{};
        deal::StatImpTable sums{};
        counts[0][0] = boards;
        sums[0][0] = imps;
        WriteFile(deal::StatsFileName(player), deal::WriteStatsRecord(counts, sums));
    }
    int StoredBoards(const std::string& player) {
        std::string bytes, error;
        if (!folder.Read(deal::StatsFileName(player), bytes, &error)) return -1;
        deal::StatCountTable counts{};
        deal::StatImpTable sums{};
        deal::ReadStatsRecord(bytes, counts, sums);
        return counts[0][0];
    }
};

// --- starting a match and choosing players ------------------------------------

TEST_F(MatchFixture, AMatchAfterTwentyDealsCoversTheNextBoards) {
    std::string text = BookFileHeader();
    for (int n = 1; n <= 20; ++n)
        text += BookDeal(n);
    WriteFile(deal::NewHandsFileName, text);
    state.Options.HandsYouPlay = deal::SeatBit(North) | deal::SeatBit(South);
    state.Options.Reserved112 = 7;
    state.Options.Reserved116 = 9;
    for (int length : MatchLengths) {
        StartMatch(state, file, length);
        EXPECT_EQ(file.DealNumber, 20) << length; // the next board is the match's first
        EXPECT_EQ(state.Options.MatchFirstBoard, 21) << length;
        EXPECT_EQ(state.Options.MatchLastBoard, 20 + length) << length;
    }
    EXPECT_EQ(state.Options.HandsYouPlay, deal::SeatBit(South));
    EXPECT_EQ(state.Options.HandsYouSee, deal::SeatBit(South));
    EXPECT_EQ(state.Options.Reserved112, 0);
    EXPECT_EQ(state.Options.Reserved116, 0);
}

TEST_F(MatchFixture, ChoosingAPlayerSavesTheLeavingPlayersStatisticsAndReadsTheNew) {
    WriteStats("Tester", 3, 1.5);
    WriteStats("Rival", 5, -2);
    deal::LoadStatistics(state, folder, "Tester", prompts);
    state.StatCounts[0][0] = 4; // a board won since the file was read
    struct Case {
        const char* selected;
        const char* typed;
        const char* current;
        int boards;
    };
    // The selected item wins over the typed text; the same player again is
    // saved and read back unchanged.
    for (Case c : {Case{"Rival", "Nobody", "Rival", 5}, Case{"", "Tester", "Tester", 4},
                   Case{"Tester", "", "Tester", 4}}) {
        EXPECT_TRUE(ChooseMatchPlayer(state, folder, prompts, c.selected, c.typed)) << c.current;
        EXPECT_EQ(state.Options.PlayerName, c.current);
        EXPECT_EQ(state.StatCounts[0][0], c.boards) << c.current;
    }
    EXPECT_EQ(StoredBoards("Tester"), 4);
    EXPECT_EQ(StoredBoards("Rival"), 5);
}

TEST_F(MatchFixture, AnEmptyNameIsRefusedWithAMessage) {
    state.Options.PlayerName = "Tester";
    prompts.ExpectMessage("Please choose a player name from the drop-down list or type in a new "
                          "player's name.");
    EXPECT_FALSE(ChooseMatchPlayer(state, folder, prompts, "", "   "));
    EXPECT_EQ(state.Options.PlayerName, "Tester");
    // After a failed start-up nothing happens, not even the message.
    state.StartFailed = true;
    EXPECT_FALSE(ChooseMatchPlayer(state, folder, prompts, "Rival", ""));
    EXPECT_EQ(state.Options.PlayerName, "Tester");
}

TEST_F(MatchFixture, APlayerWhoPlayedTheBoardIsRefusedBeforeAnythingChanges) {
    const std::string text =
        BookFileHeader() + BookDeal(21) +
        BookTableText(1, PlayedTable({"rival", "E", "rival", "W"}, "4S by N", "NS 10", 420));
    ASSERT_TRUE(file.OpenText("New Hands.zkf", text));
    ASSERT_TRUE(file.ReadDeal(21));
    WriteStats("Tester", 3, 1.5);
    WriteStats("Rival", 5, -2);
    deal::LoadStatistics(state, folder, "Tester", prompts);
    state.StatCounts[0][0] = 4; // not yet saved
    prompts.ExpectMessage("This player has already played all the hands in this match.");
    EXPECT_FALSE(MatchPlayerOK(state, file, folder, prompts, "Rival", ""));
    EXPECT_EQ(state.Options.PlayerName, "Tester");
    EXPECT_EQ(state.StatCounts[0][0], 4);
    EXPECT_EQ(StoredBoards("Tester"), 3); // nothing saved by the refusal
    // A player new to the board is taken.
    EXPECT_TRUE(MatchPlayerOK(state, file, folder, prompts, "", "Newcomer"));
    EXPECT_EQ(state.Options.PlayerName, "Newcomer");
    EXPECT_EQ(StoredBoards("Tester"), 4);
}

TEST_F(MatchFixture, DeletingTheCurrentPlayerMakesTheFirstRemainingPlayerCurrent) {
    WriteStats("Alice", 2, 1);
    WriteStats("Bob", 6, 3);
    deal::LoadStatistics(state, folder, "Bob", prompts);
    prompts.ExpectQuestion("Delete \"Bob\"", true);
    EXPECT_TRUE(DeleteMatchPlayer(state, folder, prompts, "Bob"));
    EXPECT_FALSE(folder.Exists("Bob.sta")); // not written back by the switch
    EXPECT_EQ(state.Options.PlayerName, "Alice");
    EXPECT_EQ(state.StatCounts[0][0], 2);
}

TEST_F(MatchFixture, DeletingAnotherPlayerSavesTheCurrentOneFirst) {
    WriteStats("Alice", 2, 1);
    WriteStats("Bob", 6, 3);
    deal::LoadStatistics(state, folder, "Bob", prompts);
    state.StatCounts[0][0] = 7;
    prompts.ExpectQuestion("Delete \"Alice\"", false).ExpectQuestion("Delete \"Alice\"", true);
    EXPECT_FALSE(DeleteMatchPlayer(state, folder, prompts, "Alice")); // No: nothing happens
    EXPECT_TRUE(folder.Exists("Alice.sta"));
    EXPECT_EQ(state.Options.PlayerName, "Bob");
    EXPECT_TRUE(DeleteMatchPlayer(state, folder, prompts, "Alice"));
    EXPECT_FALSE(folder.Exists("Alice.sta"));
    EXPECT_EQ(StoredBoards("Bob"), 7);
    EXPECT_EQ(state.Options.PlayerName, "Bob"); // the only player left
}

TEST_F(MatchFixture, DeletingWithoutASelectionSaysSo) {
    prompts.ExpectMessage("First select a player from the Player drop-list that you want deleted");
    EXPECT_FALSE(DeleteMatchPlayer(state, folder, prompts, ""));
}

// --- the match score pad -------------------------------------------------------

// Boards 21 and 22 played by Ann then Ben; board 23 by Ann only; 24 not dealt.
std::string MatchFile(const std::string& scoring = "IMP") {
    std::string text = BookFileHeader(scoring);
    auto table = [](int n, const std::string& who, const std::string& contract,
                    const std::string& tricks, int score, const std::string& imps) {
        test::BookTable t =
            PlayedTable({who, "Vorn 3 E", who, "Vorn 3 W"}, contract, tricks, score);
        t.results = "IMPS: NS: " + imps + "\nMP: NS: " + imps + "\n";
        return BookTableText(n, t);
    };
    text += BookDeal(21) + table(1, "Ann", "4S by N", "NS 10", 420, "6.00") +
            table(2, "Ben", "2S by N", "NS 9", 140, "-6.00");
    text += BookDeal(22) + table(1, "Ann", "3N by S", "NS 8", -50, "-10.00") +
            table(2, "Ben", "4SX by N", "NS 11", 690, "10.00");
    text += BookDeal(23) + table(1, "Ann", "1N by S", "NS 7", 90, "0.00");
    return text;
}

struct MatchPad : MatchFixture {
    MatchScorePad pad{state, file};
    void Open(const std::string& text, int board) {
        ASSERT_TRUE(file.OpenText("New Hands.zkf", text));
        ASSERT_TRUE(file.ReadDeal(board));
        state.Options.MatchFirstBoard = 21;
        state.Options.MatchLastBoard = 24;
    }
    const MatchScorePad::Row& Row(int board) const { return pad.Grid().at(board - 21); }
};

TEST_F(MatchPad, ReviewingALeftMatchComparesTheFirstTwoTablesOfEachBoard) {
    Open(MatchFile(), 22);
    state.Options.MatchLastBoard = -24; // left
    pad.FormActivate();
    ASSERT_EQ(pad.Grid().size(), 5u);
    using R = MatchScorePad::Row;
    EXPECT_EQ(Row(21), (R{"21", "4S", "N", "+4", "420", "6.00", "2S", "N", "+3", "140", "-6.00"}));
    EXPECT_EQ(Row(22),
              (R{"22", "3N", "S", "-1", "-50", "-10.00", "4SX", "N", "+5", "690", "10.00"}));
    // A board with one table: only the first player's result.
    EXPECT_EQ(Row(23), (R{"23", "1N", "S", "+1", "90", "", "", "", "", "", ""}));
    EXPECT_EQ(Row(24), (R{"24", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(pad.Grid().back()[0], "Totals");
    EXPECT_EQ(pad.Grid().back()[5], "-4.00");
    EXPECT_EQ(pad.Grid().back()[10], "4.00");
    EXPECT_EQ(pad.MatchTeamLabel1, "Ann");
    EXPECT_EQ(pad.Label1, "IMPs");
    EXPECT_EQ(pad.Label2, "IMPs");
    EXPECT_EQ(file.DealNumber, 22); // the board current when the pad opened
}

// While the match is played the pad shows the player looking at it each
// board they have played, the first player's table against their own, and
// no table of any board they have not played, whoever else has played it:
// not the board in play, nor, as the machine is handed over, any board the
// next player is about to play.
TEST_F(MatchPad, WhileTheMatchIsPlayedOnlyTheBoardsThePlayerHasPlayedShowTables) {
    using R = MatchScorePad::Row;
    const R ann21{"21", "4S", "N", "+4", "420", "", "", "", "", "", ""};
    const R both21{"21", "4S", "N", "+4", "420", "6.00", "2S", "N", "+3", "140", "-6.00"};
    const R both22{"22", "3N", "S", "-1", "-50", "-10.00", "4SX", "N", "+5", "690", "10.00"};
    const R ann23{"23", "1N", "S", "+1", "90", "", "", "", "", "", ""};
    const R empty23{"23"}, empty24{"24"};
    // What the pad shows: its rows for boards 21 to 24, the team labels and
    // the totals of columns 5 and 10.
    struct Shown {
        std::vector<R> rows;
        std::string label1, label2, total5, total10;
    };
    const Shown nothing{{R{"21"}, R{"22"}, empty23, empty24}, "", "Opponent", "", ""};
    const Shown bens{{both21, both22, empty23, empty24}, "Ann", "Ben", "-4.00", "4.00"};
    const Shown anns{
        {ann21, {"22", "3N", "S", "-1", "-50", "", "", "", "", "", ""}, ann23, empty24},
        "Ann",
        "Opponent",
        "",
        ""};
    struct Case {
        const char* name;
        const char* player;
        const char* finishedBy;
        int board;
        const Shown& shown;
    };
    const Case cases[] = {
        {"Ben in the auction of board 23", "Ben", "", 23, bens},
        {"Ben after board 22", "Ben", "", 22, bens},
        {"Ann in the auction of board 24", "Ann", "", 24, anns},
        {"the machine handed over by Ann", "Ann", "Ann", 23, nothing},
        {"Cid chosen at the hand-over", "Cid", "Ann", 23, nothing},
        {"Ben chosen at the hand-over", "Ben", "Ann", 23, bens},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(MatchFile(), 21);
        state.Options.PlayerName = c.player;
        state.MatchFinishedBy = c.finishedBy;
        if (file.HasDeal(c.board)) {
            ASSERT_TRUE(file.ReadDeal(c.board));
        }
        file.DealNumber = c.board;
        // The first player's table read, as the table may have left it.
        file.ReadTable(1);
        pad.FormActivate();
        ASSERT_EQ(pad.Grid().size(), 5u);
        for (int board = 21; board <= 24; ++board)
            EXPECT_EQ(Row(board), c.shown.rows[static_cast<std::size_t>(board - 21)]) << board;
        EXPECT_EQ(pad.Grid().back()[5], c.shown.total5);
        EXPECT_EQ(pad.Grid().back()[10], c.shown.total10);
        EXPECT_EQ(pad.MatchTeamLabel1, c.shown.label1);
        EXPECT_EQ(pad.MatchTeamLabel2, c.shown.label2);
        EXPECT_EQ(file.DealNumber, c.board);
    }
}

TEST_F(MatchPad, TotalPointsGiveTheDifferenceToTheHigherScore) {
    Open(MatchFile("RUBBER"), 21);
    state.Options.ScoringMethod = 2;
    state.Options.MatchLastBoard = -24;
    pad.FormActivate();
    EXPECT_EQ(Row(21)[5], "280"); // 420 against 140
    EXPECT_EQ(Row(21)[10], "0");
    EXPECT_EQ(Row(22)[5], "0"); // -50 against 690
    EXPECT_EQ(Row(22)[10], "740");
    EXPECT_EQ(pad.Grid().back()[5], "280");
    EXPECT_EQ(pad.Grid().back()[10], "740");
    EXPECT_EQ(pad.Label1, "Tot Pts");
}

TEST_F(MatchPad, EqualScoresGiveBothTablesNothing) {
    std::string text =
        BookFileHeader() + BookDeal(21) +
        BookTableText(1, PlayedTable({"Ann", "E", "Ann", "W"}, "4S by N", "NS 10", 420)) +
        BookTableText(2, PlayedTable({"Ben", "E", "Ben", "W"}, "4S by N", "NS 10", 420));
    Open(text, 21);
    state.Options.ScoringMethod = 2;
    state.Options.PlayerName = "Ben";
    pad.FormActivate();
    EXPECT_EQ(Row(21)[5], "0");
    EXPECT_EQ(Row(21)[10], "0");
}

} // namespace
} // namespace tw::scoring
