// The rules of Select Hand, Enter New Random Seed and Play a Tournament.
#include "deal/DealSources.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using tw::deal::TZKF;
using tw::test::ScriptedPrompts;
using tw::test::TempFolder;

namespace {

// Builds the text of one deal record, with the same thirteen-card hands each time so that only the
// number and the table part vary. Without a player the record ends after the cards and stands for
// an unplayed deal. With one it gains a single played table with that name at both North and
// South. The record starts with the DEAL line, which the copy test relies on when it rewrites the
// number.
std::string Deal(int n, const std::string& player = "") {
    std::string text = "DEAL: " + std::to_string(n) +
                       "\nDEALER: N\nVULN: NONE\n"
                       "CARDS: N: S:AKQ2 H:JT9 D:876 C:543 \n"
                       "       E: S:J98 H:AK2 D:AKQ C:9876 \n"
                       "       S: S:T76 H:876 D:JT9 C:AKQ2 \n"
                       "       W: S:543 H:Q543 D:5432 C:JT \n";
    if (!player.empty())
        text += "Table: 1\nPlayers: N: " + player + "\n         S: " + player +
                "\nContract: 1N by N\nTricks: NS 7   EW 6\nScore: NS 90\n";
    return text;
}

// Holds no DEAL line, so a file made of this text alone has last deal 0. It goes in front of the
// first deal, because the first line of a file is not read as a deal.
const std::string Header = "Doctype: ZKF 1.1\nEvent: Test\nScoring: IMP\n";

// Members are built in the order declared, and the file takes the folder and the prompts, so both
// must stay above it.
struct DealSources : ::testing::Test {
    TempFolder temp;
    tw::deal::ProgramFolder folder{temp.Path()};
    ScriptedPrompts prompts;
    TZKF file{folder, prompts};

    // Fails a test that scripted a message or question which never came up.
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

// The number entered is the board to play next, and DealNumber is the board before it: entering 3
// leaves 2, entering 1 leaves 0.
TEST_F(DealSources, TakingTheHandNumber) {
    // Deals 1 and 3 only: the last deal is 3.
    struct Case {
        const char* entry;
        const char* message; // "" for none
        std::string shown;
        int dealNumber;
        bool enabled;
    };
    // All rows run on the same file, so DealNumber carries over from one to the next. Entry 5 is
    // brought down to 3 and leaves 2. Entry 2 falls in the gap and also expects 2, so the next
    // board is 3. Zero and negative entries are kept as they stand, not lowered by one, and turn
    // the buttons off.
    const Case cases[] = {
        {"5", "Sorry...the highest Board Number in this file is 3", "3", 2, true},
        {"2", "Deal 2 does not exist in the file", "2", 2, true},
        {"3", "", "3", 2, true},
        {"1  ", "", "1", 0, true},
        {"x", "", "1", 0, true}, // not a number reads as 1
        {"0", "There are no hands to play in this file!", "0", 0, false},
        {"-4", "There are no hands to play in this file!", "-4", -4, false},
    };
    ASSERT_TRUE(file.OpenText("Club.zkf", Header + Deal(1) + Deal(3)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        if (*c.message != 0) prompts.ExpectMessage(c.message);
        const auto taken = tw::deal::TakePriorBoardNumber(file, c.entry, prompts);
        EXPECT_EQ(taken.Entry, c.shown);
        EXPECT_EQ(file.DealNumber, c.dealNumber);
        EXPECT_EQ(taken.GoButtonsEnabled, c.enabled);
        // Checked within the loop as well as in TearDown, so that a message that failed to appear
        // is reported with the entry that should have caused it.
        EXPECT_TRUE(prompts.Done());
    }
}

// With no deals the last number is 0, and entry 0 gives the same message as it does in a file that
// has deals.
TEST_F(DealSources, AnEmptyFileHasNoHandsToPlay) {
    ASSERT_TRUE(file.OpenText("Empty.zkf", Header));
    prompts.ExpectMessage("There are no hands to play in this file!");
    const auto taken = tw::deal::TakePriorBoardNumber(file, "0", prompts);
    EXPECT_FALSE(taken.GoButtonsEnabled);
}

// The refusal ignores case and comes without a question. For another file, a "no" leaves it in the
// folder and a "yes" removes it.
TEST_F(DealSources, NewHandsCannotBeDeletedAndOthersAskFirst) {
    tw::test::WriteTestFile(temp / "New Hands.zkf", Header + Deal(1));
    tw::test::WriteTestFile(temp / "Club.zkf", Header + Deal(1));
    // Club is the open file, so deleting it must also move the table to another one, here New
    // Hands.zkf.
    ASSERT_TRUE(file.OpenZKF("Club"));
    prompts.ExpectMessage("You can't delete the New Hands file");
    EXPECT_FALSE(tw::deal::DeleteHandFile(file, folder, "new hands.zkf", prompts));
    prompts.ExpectQuestion("Delete the Club.zkf File", false);
    EXPECT_FALSE(tw::deal::DeleteHandFile(file, folder, "Club.zkf", prompts));
    EXPECT_TRUE(folder.Exists("Club.zkf"));
    prompts.ExpectQuestion("Delete the Club.zkf File", true);
    EXPECT_TRUE(tw::deal::DeleteHandFile(file, folder, "Club.zkf", prompts));
    EXPECT_FALSE(folder.Exists("Club.zkf"));
    EXPECT_EQ(file.FileName, "New Hands.zkf");
    // A name that is no plain file name never reaches the folder.
    EXPECT_FALSE(tw::deal::DeleteHandFile(file, folder, "../Club.zkf", prompts));
}

// With "New Hands.zkf" read-only and the boards of random deals going on
// in "New Hands 1.zkf", deleting another file leaves the table in the file
// random deals go to: "New Hands 1.zkf", where "New Hands.zkf" was opened
// and the next board asked whether to play its hands again.
TEST_F(DealSources, AfterADeleteTheTableGoesOnWhereRandomBoardsGo) {
    tw::test::WriteTestFile(temp / "New Hands.zkf", Header + Deal(1));
    // The set-aside line ties this file to New Hands.zkf. It holds deal 2 where the other holds
    // deal 1, so the last hand also tells which of the two was really opened.
    tw::test::WriteTestFile(temp / "New Hands 1.zkf",
                            Header + tw::deal::SetAsideLine("New Hands.zkf") + "\n" + Deal(2));
    tw::test::WriteTestFile(temp / "Club.zkf", Header + Deal(1));
    // Leaves the owner read permission only, so New Hands.zkf can be opened but not written.
    std::filesystem::permissions(temp / "New Hands.zkf", std::filesystem::perms::owner_read);
    ASSERT_TRUE(file.OpenZKF("Club"));
    prompts.ExpectQuestion("Delete the Club.zkf File", true);
    EXPECT_TRUE(tw::deal::DeleteHandFile(file, folder, "Club.zkf", prompts));
    EXPECT_EQ(file.FileName, "New Hands 1.zkf");
    EXPECT_EQ(file.TheLastHand(), 2);
    // Gives write permission back, since some systems refuse to delete a read-only file.
    std::filesystem::permissions(temp / "New Hands.zkf", std::filesystem::perms::owner_all);
}

// Blank entries and every form of zero are refused with a message. Spaces and a plus sign are
// accepted, and a negative number wraps to 32 bits, so -1 becomes 0xFFFFFFFF. 4294967296 is 2 to
// the power 32, whose low 32 bits are 0, and it is stored as 1 so as not to look like no seed.
TEST_F(DealSources, TypedSeeds) {
    struct Case {
        const char* entry;
        bool taken;
        std::uint32_t typed;
    };
    const Case cases[] = {
        {"0", false, 0},           {"", false, 0},          {"   ", false, 0},
        {"-0", false, 0},          {" 42 ", true, 42},      {"+7", true, 7},
        {"-1", true, 0xFFFFFFFFu}, {"4294967296", true, 1}, // the low 32 bits are 0: still a seed
                                                            // of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Cleared for each row, so that a refused entry is seen to leave 0 and not the seed of the
        // row before.
        file.TypedSeed = 0;
        if (!c.taken) prompts.ExpectMessage(tw::deal::SeedZeroMessage);
        EXPECT_EQ(tw::deal::TakeRandomSeed(file, c.entry, prompts), c.taken);
        EXPECT_EQ(file.TypedSeed, c.typed);
        EXPECT_TRUE(prompts.Done());
    }
}

TEST_F(DealSources, TournamentOpensAtThePlayersFirstUnplayedDeal) {
    // Ann has a table at deals 1 and 2 but not at 3, so her first unplayed deal is 3 and
    // DealNumber becomes 2.
    tw::test::WriteTestFile(temp / "TF Night.zkf",
                            Header + Deal(1, "Ann") + Deal(2, "Ann") + Deal(3));
    tw::test::WriteTestFile(temp / "Club.zkf", Header + Deal(1));
    EXPECT_EQ(tw::deal::TournamentFiles(folder), std::vector<std::string>{"TF Night.zkf"});
    ASSERT_TRUE(file.OpenZKF("Club"));
    // An empty name picks the tournament file by itself; here there is only one.
    EXPECT_TRUE(tw::deal::OpenTournament(file, folder, "", "Ann", prompts));
    EXPECT_EQ(file.FileName, "TF Night.zkf");
    EXPECT_EQ(file.DealNumber, 2) << "board 3 comes next";
    // A name not among the tournament files is not opened.
    EXPECT_TRUE(tw::deal::OpenTournament(file, folder, "Club.zkf", "Bob", prompts));
    EXPECT_EQ(file.FileName, "TF Night.zkf");
    // Bob has no table in the file, so he starts at deal 1 and DealNumber goes from Ann's 2 back
    // to 0.
    EXPECT_EQ(file.DealNumber, 0);
}

TEST_F(DealSources, NoTournamentFileIsSaidAndNothingChanges) {
    ASSERT_TRUE(file.OpenText("Club.zkf", Header + Deal(1)));
    // Set to a value other than 0, so that an unwanted reset would show.
    file.DealNumber = 1;
    prompts.ExpectMessage(tw::deal::NoTournamentMessage);
    EXPECT_FALSE(tw::deal::OpenTournament(file, folder, "", "Ann", prompts));
    EXPECT_EQ(file.FileName, "Club.zkf");
    EXPECT_EQ(file.DealNumber, 1);
}

TEST_F(DealSources, TheShippedTournamentHoldsTwelveDeals) {
    tw::deal::ProgramFolder shipped(TRICKWORTH_DATA_DIR);
    const auto files = tw::deal::TournamentFiles(shipped);
    ASSERT_EQ(files.size(), 1u);
    TZKF tf(shipped, prompts);
    std::string bytes;
    ASSERT_TRUE(shipped.Read(files[0], bytes, nullptr));
    ASSERT_TRUE(tf.OpenText(files[0], bytes));
    EXPECT_EQ(tf.TheLastHand(), 12);
    // The last number alone would not reveal a gap, so each deal from 1 to 12 must be readable.
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(tf.ReadDeal(n)) << n;
}

TEST_F(DealSources, SavingADealWithTwoTablesAddsItAfterTheLastDeal) {
    const std::string twoTables = Deal(4, "Ann") + "Table: 2\nPlayers: N: Bob\n";
    // Deal 4 stands between two others, so the copy must start at its DEAL line and stop before
    // deal 9, taking both tables along.
    ASSERT_TRUE(file.OpenText("Club.zkf", Header + Deal(3) + twoTables + Deal(9)));
    file.DealNumber = 4;
    tw::test::WriteTestFile(temp / "Saved Hands.zkf", Header + Deal(7));
    TZKF saved(folder, prompts);
    ASSERT_TRUE(saved.OpenZKF("Saved Hands"));
    // The target's last deal is 7, so the copy is stored as 8 and only its DEAL line differs from
    // the source.
    ASSERT_TRUE(tw::deal::CopyDealTo(file, saved, saved.TheLastHand() + 1));
    EXPECT_EQ(saved.TheLastHand(), 8);
    // A second object reads the file from the folder again, which proves the copy was written
    // there and not just held in memory.
    TZKF reread(folder, prompts);
    ASSERT_TRUE(reread.OpenZKF("Saved Hands"));
    std::string expected = twoTables;
    // Replaces the seven characters of "DEAL: 4"; the rest of the record must match to the letter.
    expected.replace(0, 7, "DEAL: 8");
    std::string text;
    for (int i = 0; i < reread.Count(); ++i)
        (text += reread.Line(i)) += "\n";
    EXPECT_EQ(text, Header + Deal(7) + expected);
    // A board the file does not hold copies nothing.
    file.DealNumber = 5;
    EXPECT_FALSE(tw::deal::CopyDealTo(file, saved, 9));
    EXPECT_EQ(saved.TheLastHand(), 8);
}

// Save Hand takes the file named in its box, typed or chosen: the board
// number follows the name as it is typed without creating the file, and
// saving goes into the named file even when the box was never left.
TEST_F(DealSources, SaveHandSavesIntoTheFileNamedInTheBox) {
    tw::test::WriteTestFile(temp / "Club.zkf", Header + Deal(3) + Deal(4, "Ann"));
    tw::test::WriteTestFile(temp / "Evening MP.zkf", Header + Deal(1) + Deal(12));
    ASSERT_TRUE(file.OpenZKF("Club"));
    file.DealNumber = 4;
    tw::deal::SaveHand save(file, folder, prompts);
    // Creates Saved Hands.zkf when it is missing and makes it the current file, which an empty box
    // then stands for.
    save.FormActivate();
    EXPECT_EQ(save.FileName(), "Saved Hands.zkf");
    ASSERT_TRUE(folder.Exists("Saved Hands.zkf")) << "created when missing";
    EXPECT_EQ(save.FileNames(), (std::vector<std::string>{"Club", "Evening MP", "Saved Hands"}));

    // The board is one past the last deal of the named file: 12 gives 13, and Club's 4 gives 5.
    // Case and outer spaces don't matter, but the name must match in full, so "Evening" is a new
    // file starting at 1 and not "Evening MP".
    struct Case {
        const char* box;
        int board;
    } cases[] = {
        {"Saved Hands", 1}, {"", 1},        {"E", 1},       {"Evening MP", 13},
        {"evening mp", 13}, {" Club  ", 5}, {"Evening", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(save.BoardNumberFor(c.box), c.board) << '"' << c.box << '"';
    EXPECT_FALSE(folder.Exists("E.zkf")) << "typing creates no file";
    EXPECT_FALSE(folder.Exists("Evening.zkf"));

    // Typed and saved at once: the deal goes into "Evening MP", as board 13.
    ASSERT_TRUE(save.SaveHandButtonClick("Evening MP"));
    EXPECT_EQ(save.FileName(), "Evening MP.zkf");
    EXPECT_EQ(save.BoardNumberFor("Evening MP"), 14);
    TZKF evening(folder, prompts);
    ASSERT_TRUE(evening.OpenZKF("Evening MP"));
    EXPECT_EQ(evening.TheLastHand(), 13);
    ASSERT_TRUE(evening.ReadDeal(13));
    EXPECT_EQ(evening.TableCount(), 1) << "with its table";
    TZKF saved(folder, prompts);
    ASSERT_TRUE(saved.OpenZKF("Saved Hands"));
    EXPECT_EQ(saved.TheLastHand(), 0) << "nothing went into Saved Hands";

    // A new name is created when the deal is saved into it; an empty box
    // keeps the file last used.
    ASSERT_TRUE(save.SaveHandButtonClick("Late Night"));
    EXPECT_TRUE(folder.Exists("Late Night.zkf"));
    // The first save made board 1 of Late Night, so an empty box now means that file and offers 2;
    // saving once more makes it 3.
    EXPECT_EQ(save.BoardNumberFor(""), 2);
    ASSERT_TRUE(save.SaveHandButtonClick(""));
    EXPECT_EQ(save.BoardNumberFor("Late Night"), 3);
}

// Gives 0 when there is no deal, and reads the number correctly when lines end in a carriage
// return and line feed.
TEST(HandFileText, LastDealOfText) {
    EXPECT_EQ(tw::deal::LastDealOfText(""), 0);
    EXPECT_EQ(tw::deal::LastDealOfText(Header), 0);
    EXPECT_EQ(tw::deal::LastDealOfText(Header + Deal(3) + Deal(17)), 17);
    EXPECT_EQ(tw::deal::LastDealOfText("Doctype: ZKF 1.1\r\nDEAL: 5\r\nDEALER: N\r\n"), 5);
    EXPECT_EQ(tw::deal::LastDealOfText("DEAL: 5\n"), 0) << "the first line is the header's";
}
