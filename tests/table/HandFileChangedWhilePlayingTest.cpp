// The open "New Hands.zkf" changed by other programs (sed -i, truncate,
// cp, : >, an editor's save) while boards are played at the table: no crash, no run of boxes,
// nothing of the other program's or of this run's lost.
#include "TableFixture.h"
#include "support/HandFileBoards.h"
#include "support/TestFiles.h"

#include <cstdlib>

namespace tw::test {
namespace {

constexpr const char* ReadAgain = "has been changed by another program. It has been read again";

struct HandFileChangedWhilePlaying : TableFixture {
    void SetUp() override {
        ASSERT_TRUE(table->StartUp());
        // The computer passes throughout, in both rooms; South bids 4S.
        engines->OpenRoomCalls.assign(8, CallPass);
    }
    std::string Quoted(const std::string& name) const { return "'" + (temp / name).string() + "'"; }
    // Another program at work on a file of the folder.
    void Run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }
    // The board dealt is bid, played out by the user and recorded.
    void FinishBoard() {
        ASSERT_TRUE(table->ProcessBid("S4"));
        ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
        table->StartPlay();
        PlayUserCards();
        ASSERT_EQ(state.GamePhase, PhaseHandOver);
    }
    // The tables of each deal of "New Hands.zkf" as a new reader sees them
    // (-1 for a deal missing or faulty).
    std::vector<int> TablesOfEachDeal() {
        deal::TZKF file(folder, prompts);
        EXPECT_TRUE(file.OpenZKF("New Hands.zkf"));
        std::vector<int> tables;
        for (int n = 1; n <= file.TheLastHand(); ++n)
            tables.push_back(file.ReadDeal(n) ? file.TableCount() : -1);
        return tables;
    }
};

TEST_F(HandFileChangedWhilePlaying, SedTruncateCpAndAnEditorsSaveLoseNothing) {
    const std::string file = Quoted("New Hands.zkf");
    table->NextBoard();
    FinishBoard();
    Run("cp " + file + " " + Quoted("smaller.zkf"));

    // sed -i while board 2 is played: the edit stays and the board is added.
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 2);
    Run("sed -i 's/^Event: .*/Event: Club night/' " + file);
    prompts.ExpectMessage(ReadAgain);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    std::string saved = ReadBytes(folder, "New Hands.zkf");
    EXPECT_NE(saved.find("\r\nEvent: Club night\r\n"), std::string::npos);
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{2, 2}));

    // truncate -s 100 between boards: the next board is dealt into what is
    // left, without a crash.
    Run("truncate -s 100 " + file);
    const std::string cut = ReadBytes(folder, "New Hands.zkf");
    prompts.ExpectMessage(ReadAgain);
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 3);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    saved = ReadBytes(folder, "New Hands.zkf");
    EXPECT_EQ(saved.substr(0, cut.size()), cut);
    {
        deal::TZKF reader(folder, prompts);
        ASSERT_TRUE(reader.OpenZKF("New Hands.zkf"));
        ASSERT_TRUE(reader.ReadDeal(3));
        EXPECT_EQ(reader.TableCount(), 2);
    }

    // cp smaller.zkf over it, then Play Random Hands: the boards go on after
    // the copied file's last.
    Run("cp " + Quoted("smaller.zkf") + " " + file);
    prompts.ExpectMessage(ReadAgain);
    table->GamePanelClick(0);
    ASSERT_EQ(handFile->DealNumber, 2);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{2, 2}));

    // cp of a longer hand file of other boards over it: its boards are read
    // without a box, and this run's table of its board 3 goes into it.
    {
        deal::TZKF other(folder, prompts);
        other.StartZKF(deal::HandFileVersion, "Club night");
        for (int n = 1; n <= 6; ++n) {
            AddDeal(other, n);
            AddTable(other, "Ann", 420);
        }
        WriteTestFile(temp / "longer-valid.zkf", other.Text());
    }
    Run("cp " + Quoted("longer-valid.zkf") + " " + file);
    prompts.ExpectMessage(ReadAgain);
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 3);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{1, 1, 2, 1, 1, 1}));
    const std::string longer = ReadBytes(folder, "longer-valid.zkf");
    saved = ReadBytes(folder, "New Hands.zkf");
    const std::size_t deal4 = longer.find("DEAL: 4\r\n");
    EXPECT_EQ(saved.substr(saved.find("DEAL: 4\r\n")), longer.substr(deal4));

    // : > while board 4, the copied file's, is played: the board goes into
    // the file as emptied, with its deal and under a new doctype line; its
    // one table there is then followed by the second room's.
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 4);
    Run(": > " + file);
    prompts.ExpectMessage(ReadAgain);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    saved = ReadBytes(folder, "New Hands.zkf");
    EXPECT_EQ(saved.rfind("Doctype: ZKF 1.1\r\n", 0), 0u);
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{-1, -1, -1, 2}));

    // An editor's save while board 5 is played: the edited text written
    // to a file of its own, then renamed over the hand file.
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 5);
    const std::string edited = Quoted("New Hands.zkf~");
    Run("sed 's/^Event: .*/Event: Edited/' " + file + " > " + edited + " && mv " + edited + " " +
        file);
    prompts.ExpectMessage(ReadAgain);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    saved = ReadBytes(folder, "New Hands.zkf");
    EXPECT_NE(saved.find("\r\nEvent: Edited\r\n"), std::string::npos);
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{-1, -1, -1, 2, 2}));
    table->ShutDown();
}

// Play Random Hands once another program has cut the open file short in
// place, a file of several pages, to the end of its second board (as
// `truncate -s` does): no crash; the file is read as it now is, and the
// board dealt is its third.
TEST_F(HandFileChangedWhilePlaying, PlayRandomHandsAfterTheFileIsCutShort) {
    table->ShutDown();
    {
        deal::TZKF boards(folder, prompts);
        ASSERT_TRUE(boards.OpenZKF("New Hands.zkf"));
        for (int n = 1; n <= 12; ++n)
            AddBoard(boards, n);
        ASSERT_TRUE(boards.Save());
    }
    const std::string whole = ReadBytes(folder, "New Hands.zkf");
    ASSERT_GT(whole.size(), 16000u);
    Reopen();
    ASSERT_TRUE(table->StartUp());
    const std::size_t deal3 = whole.find("DEAL: 3\r\n");
    Run("truncate -s " + std::to_string(deal3) + " " + Quoted("New Hands.zkf"));
    prompts.ExpectMessage(ReadAgain);
    table->GamePanelClick(0);
    EXPECT_TRUE(prompts.Done());
    ASSERT_EQ(handFile->DealNumber, 3);
    FinishBoard();
    EXPECT_EQ(ReadBytes(folder, "New Hands.zkf").substr(0, deal3), whole.substr(0, deal3));
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{2, 2, 2}));
    table->ShutDown();
}

} // namespace
} // namespace tw::test
