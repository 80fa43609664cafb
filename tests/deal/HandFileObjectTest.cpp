// The hand-file object: opening and rotating files, navigating by board,
// placing tables and result records in their own deal.
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using tw::deal::TZKF;
using tw::test::ScriptedPrompts;
using tw::test::TempFolder;

namespace {

const char* const Cards[] = {
    "CARDS: N: S:AKQ2 H:JT9 D:876 C:543 ", "       E: S:J98 H:AK2 D:AKQ C:9876 ",
    "       S: S:T76 H:876 D:JT9 C:AKQ2 ", "       W: S:543 H:Q543 D:5432 C:JT "};

std::string Deal(int n, const std::vector<std::string>& tables = {}) {
    std::string text = "DEAL: " + std::to_string(n) + "\nDEALER: N\nVULN: NONE\n";
    for (const char* l : Cards)
        text += std::string(l) + "\n";
    for (const auto& l : tables)
        text += l + "\n";
    return text;
}

std::string Header() {
    return "Doctype: ZKF 1.1\nEvent: Test\nScoring: IMP\n";
}

std::vector<std::string> PlayedBy(const std::string& name, int table = 1) {
    return {"Table: " + std::to_string(table),
            "Players: N: " + name,
            "         S: " + name,
            "Contract: 1N by N",
            "Tricks: NS 7   EW 6",
            "Score: NS 90"};
}

struct HandFileObject : ::testing::Test {
    TempFolder temp;
    tw::deal::ProgramFolder folder{temp.Path()};
    ScriptedPrompts prompts;
    TZKF file{folder, prompts};

    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

TEST_F(HandFileObject, MissingFileIsCreatedWithTheHeader) {
    ASSERT_TRUE(file.OpenZKF("Custom Hands"));
    EXPECT_EQ(file.FileName, "Custom Hands.zkf");
    EXPECT_EQ(file.Lines(),
              (std::vector<std::string>{"Doctype: ZKF 1.1", "Event: Trickworth 3 - Hand File",
                                        "Scoring: IMP"}));
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Custom Hands.zkf"),
              "Doctype: ZKF 1.1\r\nEvent: Trickworth 3 - Hand File\r\nScoring: IMP\r\n");
    EXPECT_EQ(file.EventLines, std::vector<std::string>{"Event: Trickworth 3 - Hand File"});
    EXPECT_EQ(file.TheLastHand(), 0);
    file.GetFirstHand("Anyone");
    EXPECT_EQ(file.DealNumber, 0);
}

// A new file says the scoring it is started under, whatever the file read
// before it said; a file already written keeps its own Scoring record.
TEST_F(HandFileObject, NewFileIsStartedUnderTheScoringInForce) {
    const char* const names[] = {"IMP", "MP", "RUBBER"};
    std::uint8_t inForce = 0;
    file.ScoringInForce = [&] { return inForce; };
    for (std::uint8_t scoring : {1, 2, 0}) {
        const std::uint8_t other = (scoring + 1) % 3;
        const std::string record = std::string("Scoring: ") + names[scoring];
        SCOPED_TRACE(record);
        tw::test::WriteTestFile(temp / "Read.zkf", "Doctype: ZKF 1.1\nEvent: T\nScoring: " +
                                                       std::string(names[other]) + "\n" + Deal(1));
        inForce = scoring;
        ASSERT_TRUE(file.OpenZKF("Read"));
        EXPECT_EQ(file.Scoring, other) << "a file written is read as it says";
        std::filesystem::remove(temp / "New.zkf");
        ASSERT_TRUE(file.OpenZKF("New"));
        EXPECT_EQ(file.Line(2), record);
        EXPECT_EQ(file.Scoring, scoring);
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF("New"));
        EXPECT_EQ(again.Scoring, scoring);
    }
}

TEST_F(HandFileObject, EmptyNameStartsNewHandsAndKeepsThePreviousAsOld) {
    tw::test::WriteTestFile(temp / "Old Hands.zkf", Header() + Deal(1));
    tw::test::WriteTestFile(temp / "New Hands.zkf", Header() + Deal(1) + Deal(2));
    ASSERT_TRUE(file.OpenZKF(""));
    EXPECT_EQ(file.FileName, "New Hands.zkf");
    EXPECT_EQ(file.Count(), 3);
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Old Hands.zkf"), Header() + Deal(1) + Deal(2));
}

TEST_F(HandFileObject, WrongFirstLineLeavesEveryFileAsItWas) {
    std::string bad = "Hand records\n" + Deal(1);
    std::string oldHands = Header() + Deal(4);
    std::string newHands = Header() + Deal(1) + Deal(2);
    tw::test::WriteTestFile(temp / "TF Bad.zkf", bad);
    tw::test::WriteTestFile(temp / "Old Hands.zkf", oldHands);
    tw::test::WriteTestFile(temp / "New Hands.zkf", newHands);
    prompts.ExpectMessage("File, TF Bad.zkf, has been corrupted or does not confirm to the "
                          "formatting guidelines.  Line 1: Illegal DOCTYPE");
    EXPECT_FALSE(file.OpenZKF("TF Bad"));
    EXPECT_EQ(tw::test::ReadTestFile(temp / "TF Bad.zkf"), bad);
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Old Hands.zkf"), oldHands);
    EXPECT_EQ(tw::test::ReadTestFile(temp / "New Hands.zkf"), newHands);
    // The object goes on with "New Hands.zkf" as it stands.
    EXPECT_EQ(file.FileName, "New Hands.zkf");
    EXPECT_EQ(file.TheLastHand(), 2);
}

// A refused "New Hands.zkf" would stop every start from dealing: it is kept,
// whole, as "Old Hands.zkf" (the earlier "Old Hands.zkf" under a number) and
// a new "New Hands.zkf" is begun.
TEST_F(HandFileObject, RefusedNewHandsIsKeptAsOldHandsAndANewOneBegun) {
    std::string bad = "Hand records\n" + Deal(1);
    std::string oldHands = Header() + Deal(4);
    tw::test::WriteTestFile(temp / "Old Hands.zkf", oldHands);
    tw::test::WriteTestFile(temp / "Old Hands 1.zkf", "taken");
    tw::test::WriteTestFile(temp / "New Hands.zkf", bad);
    prompts.ExpectMessage("File, New Hands.zkf, has been corrupted")
        .ExpectMessage("The hand file New Hands.zkf is not a hand file. It has been kept as Old "
                       "Hands.zkf and a new New Hands.zkf has been started.");
    EXPECT_TRUE(file.OpenZKF("New Hands"));
    EXPECT_EQ(file.FileName, "New Hands.zkf");
    EXPECT_EQ(file.Count(), 3);
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Old Hands.zkf"), bad);
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Old Hands 1.zkf"), "taken");
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Old Hands 2.zkf"), oldHands);
    EXPECT_EQ(tw::test::ReadTestFile(temp / "New Hands.zkf"), file.Text());

    // Deals go on in the new file.
    file.DealNumber = 1;
    file.WriteDeal();
    ASSERT_TRUE(file.Save());
    ASSERT_TRUE(file.OpenZKF("New Hands"));
    EXPECT_EQ(file.TheLastHand(), 1);
}

// A hand file that is there but cannot be read whole is never written over
// (saving the next board would leave it holding that deal alone): the
// board goes aside in a new file.
TEST_F(HandFileObject, FileThatCannotBeReadIsNeverSavedOver) {
    std::filesystem::create_directory(temp / "New Hands.zkf");
    prompts.ExpectMessage("The hand file New Hands.zkf could not be read");
    EXPECT_FALSE(file.OpenZKF("New Hands"));
    file.DealNumber = 1;
    file.WriteDeal();
    prompts.ExpectMessage("The hand file New Hands.zkf could not be read. It is left as it is, "
                          "and this run's boards are saved in New Hands 1.zkf.");
    EXPECT_TRUE(file.Save());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "New Hands.zkf"));
    EXPECT_TRUE(std::filesystem::is_empty(temp / "New Hands.zkf"));
    EXPECT_NE(tw::test::ReadTestFile(temp / "New Hands 1.zkf").find("\r\nDEAL: 1\r\n"),
              std::string::npos);

    // Once a readable file is opened, saving works again.
    std::filesystem::remove(temp / "New Hands.zkf");
    ASSERT_TRUE(file.OpenZKF("New Hands"));
    EXPECT_TRUE(file.Save());
}

TEST_F(HandFileObject, FilesAreFoundWithoutRegardToCaseAndSavedWhole) {
    ASSERT_TRUE(file.OpenText("Other.zkf", "Doctype: ZKF 1.1\nEvent: Other\n"));
    tw::test::WriteTestFile(temp / "tf club.ZKF", Header() + Deal(1));
    ASSERT_TRUE(file.OpenZKF("TF Club.zkf"));
    EXPECT_EQ(file.EventLines, std::vector<std::string>{"Event: Test"})
        << "only the open file's event";
    ASSERT_TRUE(file.ReadDeal(1));
    file.Contract = "3N";
    file.WriteTable();
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(tw::test::ReadTestFile(temp / "tf club.ZKF"), file.Text());
    EXPECT_NE(file.Text().find("\r\nContract: 3N by N\r\n"), std::string::npos);
}

TEST_F(HandFileObject, FailedSaveIsReportedAndKeepsTheOldFile) {
    std::string old = Header() + Deal(1);
    tw::test::WriteTestFile(temp / "New Hands.zkf", old);
    ASSERT_TRUE(file.OpenZKF("New Hands"));
    for (int n = 2; n < 40; ++n) {
        file.DealNumber = n;
        file.WriteDeal();
    }
    prompts.ExpectMessage("The hand file New Hands.zkf could not be written");
    {
        tw::test::FileSizeLimit full(200); // the disk fills up part way through
        EXPECT_FALSE(file.Save());
    }
    EXPECT_EQ(tw::test::ReadTestFile(temp / "New Hands.zkf"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(HandFileObject, TableGoesAtTheEndOfItsOwnDeal) {
    // Deals out of order: each table must land in the block of the deal it
    // was played on.
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(6) + Deal(5, PlayedBy("Ann")) + Deal(9)));
    ASSERT_TRUE(file.ReadDeal(5));
    ASSERT_EQ(file.TableCount(), 1);
    file.Players = tw::SeatArray<std::string>{};
    file.Players[tw::North] = "Bob";
    file.Contract = "2S";
    file.WriteTable();

    ASSERT_TRUE(file.ReadDeal(6));
    EXPECT_EQ(file.TableCount(), 0);
    ASSERT_TRUE(file.ReadDeal(5));
    ASSERT_EQ(file.TableCount(), 2);
    file.ReadTable(2);
    EXPECT_EQ(file.Players[tw::North], "Bob");
    EXPECT_EQ(file.Contract, "2S    ");
    ASSERT_TRUE(file.ReadDeal(9)) << "the deal after the new table is still found";
    EXPECT_EQ(file.TableCount(), 0);

    // In order: the table of deal 5 lands before the line "DEAL: 6".
    TZKF ordered(folder, prompts);
    ASSERT_TRUE(ordered.OpenText("O.zkf", Header() + Deal(5) + Deal(6)));
    ASSERT_TRUE(ordered.ReadDeal(5));
    ordered.WriteTable();
    EXPECT_EQ(ordered.Line(ordered.TableStart[1]), "Table: 1");
    EXPECT_EQ(ordered.Line(ordered.TableStart[2]), "DEAL: 6");
}

TEST_F(HandFileObject, MoreThanNinetyEightTablesOfOneDeal) {
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(1) + Deal(2)));
    ASSERT_TRUE(file.ReadDeal(1));
    for (int k = 1; k <= 120; ++k) {
        file.Players[tw::North] = "Player " + std::to_string(k);
        file.Contract = "1N";
        file.WriteTable();
    }
    ASSERT_TRUE(file.ReadDeal(1));
    ASSERT_EQ(file.TableCount(), 120);
    file.ReadTable(120);
    EXPECT_EQ(file.Players[tw::North], "Player 120");
    EXPECT_TRUE(file.ReadDeal(2));
}

TEST_F(HandFileObject, ResultRecordsFindTheirKeysAtTheStartOfALineOnly) {
    std::vector<std::string> table = {
        "Table: 1",          "Players: N: Jump: Jones", "Rem: Jump: MP: 4S",
        "Contract: 4S by N", "Tricks: NS 10   EW 3",    "Score: NS 420"};
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(1, table)));
    ASSERT_TRUE(file.ReadDeal(1));
    EXPECT_EQ(file.FindRecord(1, "MP:"), -1);

    file.WriteImps(1, 3.5);
    file.WriteMatchPoints(1, 1);
    int score = file.FindRecord(1, "Score:");
    EXPECT_EQ(file.Line(score + 1), "MP: NS:   1.00");
    EXPECT_EQ(file.Line(score + 2), "IMPS: NS:   3.50");
    EXPECT_EQ(file.Line(11), "Players: N: Jump: Jones");
    EXPECT_EQ(file.Line(12), "Rem: Jump: MP: 4S");

    // Writing again replaces the records in place.
    file.WriteImps(1, -2);
    file.WriteMatchPoints(1, 0.5);
    EXPECT_EQ(file.Line(score + 1), "MP: NS:   0.50");
    EXPECT_EQ(file.Line(score + 2), "IMPS: NS:  -2.00");
    EXPECT_DOUBLE_EQ(file.ReadIMPSfor(1), -2);
    EXPECT_DOUBLE_EQ(file.ReadMPSfor(1), 0.5);
    EXPECT_EQ(file.Players[tw::North], "Jump: Jones");
}

TEST_F(HandFileObject, PadTableStartMovesOnlyTheLaterTables) {
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(1) + Deal(2)));
    ASSERT_TRUE(file.ReadDeal(1));
    for (int k = 0; k < 3; ++k)
        file.WriteTable();
    auto before = file.TableStart;
    file.WriteImps(2, 1);
    EXPECT_EQ(file.TableStart[1], before[1]);
    EXPECT_EQ(file.TableStart[2], before[2]);
    EXPECT_EQ(file.TableStart[3], before[3] + 1);
    EXPECT_EQ(file.TableStart[4], before[4] + 1);
    EXPECT_EQ(file.Line(file.TableStart[4]), "DEAL: 2");
}

TEST_F(HandFileObject, FirstUnplayedBoardIgnoresCase) {
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(1, PlayedBy("JOHN smith")) +
                                           Deal(2, PlayedBy("Mary")) +
                                           Deal(3, PlayedBy("John Smith"))));
    file.GetFirstHand("John Smith");
    EXPECT_EQ(file.DealNumber, 1) << "deal 2 comes next";
    file.GetFirstHand("Mary");
    EXPECT_EQ(file.DealNumber, 0);
    ASSERT_TRUE(file.ReadDeal(2));
    EXPECT_TRUE(file.AlreadyPlayed("mary"));
    EXPECT_FALSE(file.AlreadyPlayed("John Smith"));

    TZKF all(folder, prompts);
    ASSERT_TRUE(
        all.OpenText("A.zkf", Header() + Deal(1, PlayedBy("Ann")) + Deal(2, PlayedBy("Ann"))));
    all.GetFirstHand("ann");
    EXPECT_EQ(all.DealNumber, 2) << "every deal played: the next board is a new one";
    EXPECT_EQ(all.TheLastHand(), 2);
}

// A player has played a deal at whichever seat of a table: the table lists
// North's player first, so one who sat East-West is listed after it.
TEST_F(HandFileObject, DealIsPlayedAtAnySeatOfItsTables) {
    const std::string result = "Contract: 1N by N\nTricks: NS 7   EW 6\nScore: NS 90\n";
    struct Case {
        const char* tables; // the table blocks of deal 2
        bool played;        // Ann has played deal 2
    } cases[] = {
        {"Table: 1\nPlayers: N: Vorn 3 N\n         E: Ann\n         S: Vorn 3 S\n"
         "         W: Ann\n",
         true},
        {"Table: 1\nPlayers: N: Bob\n         W: ANN\n", true},
        {"Table: 1\nPlayers: E: Bob\n  s:   ann\n", true},
        {"Table: 1\nPlayers: N: Bob\nTable: 2\nPlayers: N: Cy\n         S: Ann\n", true},
        // Lines that do not continue the record hold no player.
        {"Table: 1\nPlayers: N: Bob\nBidsys: NS: Ann\nRem: W: Ann\n", false},
        {"Table: 1\nPlayers: N: Bob\n         E: Annabel\n         W: An\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tables);
        TZKF f(folder, prompts);
        ASSERT_TRUE(f.OpenText("T.zkf", Header() + Deal(1, PlayedBy("Ann")) + Deal(2) + c.tables +
                                            result + Deal(3)));
        f.GetFirstHand("Ann");
        EXPECT_EQ(f.DealNumber + 1, c.played ? 3 : 2);
        // Deal 2 is read only when it is the one not played, the rest of
        // the table being read without a fault.
        if (c.played) {
            ASSERT_TRUE(f.ReadDeal(2));
            EXPECT_TRUE(f.AlreadyPlayed("ann"));
        }
    }

    // As the table writes it: the user sat East-West under the computer's North.
    ASSERT_TRUE(file.OpenText("W.zkf", Header() + Deal(1) + Deal(2)));
    ASSERT_TRUE(file.ReadDeal(1));
    file.Players = {"Vorn 3 N", "Ann", "Vorn 3 S", "Ann"};
    file.Contract = "1N    ";
    file.WriteTable();
    file.GetFirstHand("Ann");
    EXPECT_EQ(file.DealNumber, 1) << "board 2 comes next";
}

TEST_F(HandFileObject, IndexFollowsInsertedAndReplacedLines) {
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(1) + Deal(2) + Deal(3)));
    ASSERT_TRUE(file.ReadDeal(1));
    file.WriteTable();
    file.WriteImps(1, 2);
    ASSERT_TRUE(file.ReadDeal(3));
    EXPECT_EQ(file.Line(file.TableStart[1] - 7), "DEAL: 3");
    file.Put(file.TableStart[1] - 7, "DEAL: 30");
    EXPECT_FALSE(file.HasDeal(3));
    EXPECT_TRUE(file.ReadDeal(30));
    file.DealNumber = 31;
    file.WriteDeal();
    EXPECT_TRUE(file.HasDeal(31));
    EXPECT_EQ(file.TheLastHand(), 31);
}

TEST_F(HandFileObject, VulnerabilityAndDeclarerResults) {
    struct Case {
        std::uint8_t vul;
        bool ns, ew;
        const char* text;
    };
    for (const auto& c : {Case{0, false, false, "NONE"}, Case{1, true, false, "NS"},
                          Case{2, false, true, "EW"}, Case{3, true, true, "BOTH"}}) {
        file.Vulnerability = c.vul;
        EXPECT_EQ(file.VulStatus(tw::NorthSouth), c.ns);
        EXPECT_EQ(file.VulStatus(tw::EastWest), c.ew);
        EXPECT_EQ(file.WhosVul(), c.text);
    }
    struct Made {
        const char* contract;
        tw::Seat declarer;
        int tricksNS, made;
    };
    for (const auto& m : {Made{"4S    ", tw::South, 10, 4}, Made{"4S    ", tw::South, 8, -2},
                          Made{"3N    ", tw::East, 2, 5}, Made{"PASS  ", tw::North, 0, 0}}) {
        file.Contract = m.contract;
        file.Declarer = m.declarer;
        file.TricksNS = m.tricksNS;
        EXPECT_EQ(file.DeclarerMade(), m.made) << m.contract << " by " << int(m.declarer);
    }
}

// The first unplayed board is found from where each deal's tables start,
// without reading the deals: a block ends where reading it ends, at a line
// with "DEAL:" in it in any case, unless that line's record is read first.
TEST_F(HandFileObject, FirstUnplayedBoardSeesTheTablesAsReadingTheDealDoes) {
    auto played = [](std::vector<std::string> before) {
        for (const auto& l : PlayedBy("Ann"))
            before.push_back(l);
        return before;
    };
    struct Case {
        std::vector<std::string> deal2; // the lines of deal 2 after its hands
        int next;                       // the next board for Ann
    } cases[] = {
        {PlayedBy("Ann"), 4},
        {played({"Rem: the same as deal: 7"}), 2}, // the remark ends the block
        {played({"REM: DEAL: 7"}), 2},
        {played({"  deal: 7"}), 2},                               // not a DEAL line, still an end
        {played({"Contract: 3N DEAL: 7 by N"}), 4},               // read as the contract first
        {{"  table: 1", "  players: n: ann", "Score: NS 90"}, 4}, // in any case, after blanks
        {PlayedBy("Bob"), 2},
        {{"Table: 1", "Players: N: Bob", "Table: 2", "Players: N: ANN"}, 4},
    };
    for (const Case& c : cases) {
        TZKF f(folder, prompts);
        ASSERT_TRUE(f.OpenText("T.zkf", Header() + Deal(1, PlayedBy("Ann")) + Deal(2, c.deal2) +
                                            Deal(3, PlayedBy("Ann")) + Deal(4)));
        f.GetFirstHand("Ann");
        EXPECT_EQ(f.DealNumber + 1, c.next) << c.deal2.front();
        // The same as reading deals 1, 2, 3, ... one by one.
        int n = 1;
        while (f.ReadDeal(n) && f.AlreadyPlayed("Ann"))
            ++n;
        EXPECT_EQ(n, c.next) << c.deal2.front();
    }
}

TEST_F(HandFileObject, FirstUnplayedBoardLeavesThatDealRead) {
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(1, PlayedBy("Ann")) + Deal(2)));
    file.GetFirstHand("Ann");
    EXPECT_EQ(file.DealNumber, 1);
    EXPECT_EQ(file.TableCount(), 0) << "deal 2 is the current deal";
    EXPECT_EQ(file.CardString(tw::North), "S:AKQ2 H:JT9 D:876 C:543 ");
    // Deal 1 not played: it is read.
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(1) + Deal(2, PlayedBy("Ann"))));
    file.GetFirstHand("Ann");
    EXPECT_EQ(file.DealNumber, 0);
}

// A faulty deal the player has played is passed over (it is not read on
// the way); one not played is reported and the board after it comes next.
TEST_F(HandFileObject, FirstUnplayedBoardPassesOverAFaultyDealAlreadyPlayed) {
    const std::string faulty = "DEAL: 2\nDEALER: N\nVULN: NONE\nCARDS: N: S:AKQ\n";
    ASSERT_TRUE(file.OpenText(
        "T.zkf", Header() + Deal(1, PlayedBy("Ann")) + faulty + [] {
            std::string t;
            for (const auto& l : PlayedBy("Ann"))
                t += l + "\n";
            return t;
        }() + Deal(3)));
    file.GetFirstHand("Ann");
    EXPECT_EQ(file.DealNumber, 2);
    file.GetFirstHand("Bob");
    EXPECT_EQ(file.DealNumber, 0) << "deal 1 comes next for Bob";
    prompts.ExpectMessage("Hand missing for E");
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(1, PlayedBy("Bob")) + faulty + Deal(3)));
    file.GetFirstHand("Bob");
    EXPECT_EQ(file.DealNumber, 2) << "the faulty deal 2 cannot be played: board 3 comes next";
}

TEST_F(HandFileObject, TablesAddedOrChangedInsideTheFileMoveTheLaterDeals) {
    ASSERT_TRUE(file.OpenText("T.zkf", Header() + Deal(1) + Deal(2, PlayedBy("Ann")) + Deal(3)));
    // A table of Ann's for deal 1 goes in before deal 2.
    ASSERT_TRUE(file.ReadDeal(1));
    file.Players = {"Ann", "", "Ann", ""};
    file.Contract = "1N    ";
    file.WriteTable();
    file.WriteImps(1, 1);
    file.GetFirstHand("Ann");
    EXPECT_EQ(file.DealNumber, 2);
    ASSERT_TRUE(file.ReadDeal(2));
    EXPECT_EQ(file.Line(file.TableStart[1]), "Table: 1");
    // A remark turned into a line that ends deal 2's block before its table.
    const int players = file.FindRecord(1, "Players:");
    file.Put(players - 1, "Rem: see deal: 1");
    file.GetFirstHand("Ann");
    EXPECT_EQ(file.DealNumber, 1) << "deal 2 now has no table of Ann's";
    file.Put(players - 1, "Table: 1");
    file.GetFirstHand("Ann");
    EXPECT_EQ(file.DealNumber, 2);
}
