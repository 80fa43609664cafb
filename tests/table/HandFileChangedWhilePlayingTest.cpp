// The open "New Hands.zkf" changed by other programs (sed -i, truncate,
// cp, : >, an editor's save) while boards are played at the table: no crash, no run of boxes,
// nothing of the other program's or of this run's lost.
#include "TableFixture.h"
#include "support/FileSizeLimit.h"
#include "support/HandFileBoards.h"
#include "support/OutsideChanges.h"
#include "support/TestFiles.h"
#include "support/WithoutWriteAccess.h"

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
    // `boards` boards played while the program folder cannot be written
    // in, with `message` expected: every message shown meanwhile, a line
    // each.
    std::string PlayedWithoutWriteAccess(int boards, const std::string& message) {
        const std::size_t shown = prompts.Log().size();
        return WithoutWriteAccess(temp.Path(), [&] {
            prompts.ExpectMessage(message);
            for (int board = 1; board <= boards; ++board) {
                table->NextBoard();
                FinishBoard();
            }
            std::string text = prompts.Done() ? "" : "a message missing\n";
            for (std::size_t i = shown; i < prompts.Log().size(); ++i)
                text += prompts.Log()[i] + "\n";
            return text;
        });
    }
    // The tables of each deal of a hand file as a new reader sees them (-1
    // for a deal missing or faulty).
    std::vector<int> TablesOfEachDeal(const std::string& name = "New Hands.zkf") {
        deal::TZKF file(folder, prompts);
        EXPECT_TRUE(file.OpenZKF(name));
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

    // truncate -s 100 between boards (within board 1): this run's boards cut
    // off are written back from where it was cut, and the next board goes
    // after them, without a crash.
    Run("truncate -s 100 " + file);
    const std::string cut = ReadBytes(folder, "New Hands.zkf");
    prompts.ExpectMessage("written back into it: boards 1 and 2.");
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 3);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    saved = ReadBytes(folder, "New Hands.zkf");
    EXPECT_EQ(saved.substr(0, cut.size()), cut);
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{2, 2, 2}));

    // cp smaller.zkf (board 1 alone) over it, then Play Random Hands: this
    // run's boards that the copy does not hold are written back, and the
    // boards go on after them.
    Run("cp " + Quoted("smaller.zkf") + " " + file);
    prompts.ExpectMessage("written back into it: boards 2 and 3.");
    table->GamePanelClick(0);
    ASSERT_EQ(handFile->DealNumber, 4);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{2, 2, 2, 2}));

    // cp of a longer hand file of other boards over it, with other deals
    // under this run's numbers: it is left as it is, and this run's boards
    // go on in a new file beside it.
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
    prompts.ExpectMessage("its board 1 is no longer the board played here. It is left as it is, "
                          "and this run's boards are saved in New Hands 1.zkf.");
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 5);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(handFile->FileName, "New Hands 1.zkf");
    EXPECT_EQ(ReadBytes(folder, "New Hands.zkf"), ReadBytes(folder, "longer-valid.zkf"));
    EXPECT_EQ(TablesOfEachDeal("New Hands 1.zkf"), (std::vector<int>{2, 2, 2, 2, 2}));

    // : > while board 6 is played: the board goes into the file as emptied,
    // under a new doctype line, with this run's boards written back.
    const std::string aside = Quoted("New Hands 1.zkf");
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 6);
    Run(": > " + aside);
    prompts.ExpectMessage("written back into it: boards 1 to 5.");
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    saved = ReadBytes(folder, "New Hands 1.zkf");
    EXPECT_EQ(saved.rfind("Doctype: ZKF 1.1\r\n", 0), 0u);
    EXPECT_EQ(TablesOfEachDeal("New Hands 1.zkf"), (std::vector<int>{2, 2, 2, 2, 2, 2}));

    // An editor's save while board 7 is played: the edited text written
    // to a file of its own, then renamed over the hand file.
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 7);
    const std::string edited = Quoted("New Hands 1.zkf~");
    Run("sed 's/^Event: .*/Event: Edited/' " + aside + " > " + edited + " && mv " + edited + " " +
        aside);
    prompts.ExpectMessage(ReadAgain);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    saved = ReadBytes(folder, "New Hands 1.zkf");
    EXPECT_NE(saved.find("\r\nEvent: Edited\r\n"), std::string::npos);
    EXPECT_EQ(TablesOfEachDeal("New Hands 1.zkf"), (std::vector<int>(7, 2)));
    table->ShutDown();
}

// An editor reads the hand file at board 3 and saves its edit of that copy
// (a new file renamed over it) once board 5 is in: the edit is kept, and
// boards 4 and 5, which the copy does not hold, are written back, with the
// message naming them, before board 6 goes in.
TEST_F(HandFileChangedWhilePlaying, AnEditorsSaveOfAnEarlierCopyKeepsTheEditAndEveryBoard) {
    const std::string file = Quoted("New Hands.zkf");
    const std::string copy = Quoted("copy.zkf");
    for (int board = 1; board <= 5; ++board) {
        table->NextBoard();
        FinishBoard();
        if (board == 3) Run("sed 's/^Event: .*/Event: Edited/' " + file + " > " + copy);
    }
    Run("mv " + copy + " " + file);
    prompts.ExpectMessage("written back into it: boards 4 and 5.");
    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 6);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    const std::string saved = ReadBytes(folder, "New Hands.zkf");
    EXPECT_NE(saved.find("\r\nEvent: Edited\r\n"), std::string::npos);
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>(6, 2)));
    table->ShutDown();
}

// The program folder renamed away and back, deleted, or made read-only
// while boards are played: one message says that nothing can be saved
// there, not one a board for the hand file and another for the statistics;
// once the folder is back, the next board saves everything the run kept,
// and a run that ends without it says which boards could not be saved.
TEST_F(HandFileChangedWhilePlaying, AFolderGoneOrReadOnlyIsReportedOnce) {
    constexpr const char* Gone = "is no longer there. Until it is back, nothing is saved there";
    table->NextBoard();
    FinishBoard();
    const std::filesystem::path away = temp.Path().string() + ".away";
    std::filesystem::rename(temp.Path(), away);
    prompts.ExpectMessage(Gone);
    for (int board = 2; board <= 4; ++board) {
        table->NextBoard();
        FinishBoard();
    }
    EXPECT_TRUE(prompts.Done());
    std::filesystem::rename(away, temp.Path());
    table->NextBoard();
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>(5, 2)));

    // Read-only (for a user who is not root): the boards played meanwhile
    // report it once, and the file as it was stays whole.
    std::filesystem::permissions(temp / "New Hands.zkf", std::filesystem::perms::all);
    std::filesystem::permissions(temp / "Tester.sta", std::filesystem::perms::all);
    const std::string log = PlayedWithoutWriteAccess(
        3, "can no longer be written in. Until it can be, the statistics, the preferences and "
           "the boards of the hand files in it are kept");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("can no longer be written in"), std::string::npos) << log;
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>(5, 2)));

    // Deleted: one message for the boards that follow, and at the end of
    // the run one that names those that could not be saved.
    std::filesystem::remove_all(temp.Path());
    prompts.ExpectMessage(Gone);
    for (int board = 6; board <= 7; ++board) {
        table->NextBoard();
        FinishBoard();
    }
    prompts.ExpectMessage("Of this run, boards 6 and 7 could not be saved in New Hands.zkf: the "
                          "program folder " +
                          temp.Path().string() + " is no longer there.");
    table->ShutDown();
    EXPECT_TRUE(prompts.Done());
}

// "New Hands.zkf" made read-only over an evening: the boards of the run it
// lacks go to one new file, which holds the board by the time the message
// names it, and which the caption names at once; the run goes on there,
// after its last board, also when the read-only file is opened again and
// random hands chosen, and so does the next start while the file stays
// read-only. A board is never dealt twice (boards are dealt by their
// number), and the read-only file is left as it is.
TEST_F(HandFileChangedWhilePlaying, AHandFileReadOnlyOverAnEveningGoesOnInOneNewFile) {
    const std::string aside = "New Hands 1.zkf";
    for (int board = 1; board <= 2; ++board) {
        table->NextBoard();
        FinishBoard();
    }
    MakeReadOnly(temp / "New Hands.zkf");
    const std::string kept = ReadBytes(folder, "New Hands.zkf");
    const auto caption = [&] {
        for (auto line = view.Lines().rbegin(); line != view.Lines().rend(); ++line)
            if (line->starts_with("caption ") || line->starts_with("teams ")) return *line;
        return std::string();
    };
    prompts.ExpectMessage("The hand file New Hands.zkf has been made read-only. It is left as it "
                          "is, and this run's boards are saved in New Hands 1.zkf.",
                          [&] {
                              EXPECT_EQ(TablesOfEachDeal(aside), (std::vector<int>{-1, -1, 2}));
                              EXPECT_NE(caption().find("NEW HANDS 1.ZKF"), std::string::npos)
                                  << caption();
                          });
    table->NextBoard();
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    table->NextBoard();
    FinishBoard();
    // A board of the read-only file opened to replay, and random hands
    // chosen again.
    ASSERT_TRUE(handFile->OpenZKF("New Hands.zkf"));
    table->GamePanelClick(0);
    EXPECT_EQ(handFile->FileName, aside);
    EXPECT_EQ(handFile->DealNumber, 5);
    FinishBoard();
    table->ShutDown();

    Reopen();
    engines->OpenRoomCalls.assign(8, CallPass);
    ASSERT_TRUE(table->StartUp());
    EXPECT_EQ(handFile->FileName, aside);
    EXPECT_NE(caption().find("NEW HANDS 1.ZKF"), std::string::npos) << caption();
    table->NextBoard();
    EXPECT_EQ(handFile->DealNumber, 6);
    FinishBoard();
    table->ShutDown();
    EXPECT_EQ(ReadBytes(folder, "New Hands.zkf"), kept);
    EXPECT_EQ(TablesOfEachDeal(aside), (std::vector<int>{-1, -1, 2, 2, 2, 2}));
    EXPECT_FALSE(std::filesystem::exists(temp / "New Hands 2.zkf"));
}

// "New Hands.zkf" made read-only at its third board and writable again
// before the next start, twice over an evening: each start numbers its
// boards after those set aside (they were dealt again, the same cards
// under the same numbers), and says once where they are.
TEST_F(HandFileChangedWhilePlaying, AReadOnlyFileWritableAgainDealsNoBoardTwice) {
    const auto writable = [&] {
        std::filesystem::permissions(temp / "New Hands.zkf", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    };
    const auto restart = [&](const char* told) {
        table->ShutDown();
        Reopen();
        engines->OpenRoomCalls.assign(8, CallPass);
        if (told) prompts.ExpectMessage(told);
        ASSERT_TRUE(table->StartUp());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(handFile->FileName, "New Hands.zkf");
    };
    for (int board = 1; board <= 2; ++board) {
        table->NextBoard();
        FinishBoard();
    }
    MakeReadOnly(temp / "New Hands.zkf");
    prompts.ExpectMessage("boards are saved in New Hands 1.zkf.");
    for (int board = 3; board <= 4; ++board) {
        table->NextBoard();
        FinishBoard();
    }
    writable();
    restart("The hand file New Hands.zkf goes on from board 5. The boards saved when it could "
            "not take them are in New Hands 1.zkf (boards 3 and 4).");
    table->NextBoard();
    EXPECT_EQ(handFile->DealNumber, 5);
    FinishBoard();
    MakeReadOnly(temp / "New Hands.zkf");
    prompts.ExpectMessage("boards are saved in New Hands 2.zkf.");
    table->NextBoard();
    FinishBoard();
    writable();
    restart("The hand file New Hands.zkf goes on from board 7. The boards saved when it could "
            "not take them are in New Hands 2.zkf (board 6).");
    table->NextBoard();
    EXPECT_EQ(handFile->DealNumber, 7);
    FinishBoard();
    restart(nullptr);
    table->NextBoard();
    EXPECT_EQ(handFile->DealNumber, 8);
    FinishBoard();
    table->ShutDown();
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{2, 2, -1, -1, 2, -1, 2, 2}));
    EXPECT_EQ(TablesOfEachDeal("New Hands 1.zkf"), (std::vector<int>{-1, -1, 2, 2}));
    EXPECT_EQ(TablesOfEachDeal("New Hands 2.zkf"), (std::vector<int>{-1, -1, -1, -1, -1, 2}));
}

// The program folder made read-only while "New Hands.zkf" leads (a link)
// to a file in a folder that can still be written: the boards go on into
// the hand file, while the statistics wait. One message, which does not say
// that nothing is saved, where a box came for every board.
TEST_F(HandFileChangedWhilePlaying, AReadOnlyFolderIsReportedOnceAndTruly) {
    table->ShutDown();
    const auto elsewhere = temp.Path().string() + ".hands";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::permissions(elsewhere, std::filesystem::perms::all);
    const auto target = std::filesystem::path(elsewhere) / "Club Hands.zkf";
    std::filesystem::rename(temp / "New Hands.zkf", target);
    std::filesystem::permissions(target, std::filesystem::perms::all);
    std::filesystem::create_symlink(target, temp / "New Hands.zkf");
    std::filesystem::permissions(temp / "Tester.sta", std::filesystem::perms::all);
    Reopen();
    engines->OpenRoomCalls.assign(8, CallPass);
    ASSERT_TRUE(table->StartUp());
    const std::string log = PlayedWithoutWriteAccess(4, "can no longer be written in");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(log.find("Nothing is saved"), std::string::npos) << log;
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>(4, 2)));
    std::filesystem::remove_all(elsewhere);
}

// "New Hands.zkf" a link to a folder at the start: the boards played, and
// the one dealt when the run ends, go aside in "New Hands 1.zkf", which the
// first save names; nothing is written into the folder. They were saved
// nowhere, without a word.
TEST_F(HandFileChangedWhilePlaying, AHandFileThatCannotBeReadAtTheStartLosesNoBoard) {
    table->ShutDown();
    std::filesystem::remove(temp / "New Hands.zkf");
    std::filesystem::create_directory(temp / "hands");
    std::filesystem::create_symlink("hands", temp / "New Hands.zkf");
    Reopen();
    engines->OpenRoomCalls.assign(8, CallPass);
    prompts.ExpectMessage("The hand file New Hands.zkf could not be read");
    ASSERT_TRUE(table->StartUp());
    prompts.ExpectMessage("The hand file New Hands.zkf could not be read. It is left as it is, "
                          "and this run's boards are saved in New Hands 1.zkf.");
    for (int board = 1; board <= 3; ++board) {
        table->NextBoard();
        FinishBoard();
    }
    table->NextBoard();
    table->ShutDown();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(TablesOfEachDeal("New Hands 1.zkf"), (std::vector<int>{2, 2, 2, 0}));
    EXPECT_TRUE(std::filesystem::is_empty(temp / "hands"));
}

// The disk full while three boards are played: one box for the hand file
// and one for the statistics file, where every board gave one for each; a
// board once the disk has room saves them all, and a full disk after that
// is told again.
TEST_F(HandFileChangedWhilePlaying, AFullDiskIsToldOnceForEachFileUntilItIsSavedAgain) {
    table->NextBoard();
    FinishBoard();
    for (int time = 1; time <= 2; ++time) {
        {
            const tw::test::FileSizeLimit full(100);
            prompts.ExpectMessage("The hand file New Hands.zkf could not be written");
            prompts.ExpectMessage("The statistics file Tester.sta could not be written");
            for (int board = 1; board <= 3; ++board) {
                table->NextBoard();
                FinishBoard();
            }
            EXPECT_TRUE(prompts.Done());
        }
        table->NextBoard();
        FinishBoard();
        EXPECT_TRUE(prompts.Done());
    }
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>(9, 2)));
}

// Play Random Hands once another program has cut the open file short in
// place, a file of several pages, to the end of its second board (as
// `truncate -s` does): no crash; the file is read as it now is, the board
// dealt is its third, and the message comes once the file holds it.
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
    ASSERT_EQ(handFile->DealNumber, 3);
    FinishBoard();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(ReadBytes(folder, "New Hands.zkf").substr(0, deal3), whole.substr(0, deal3));
    EXPECT_EQ(TablesOfEachDeal(), (std::vector<int>{2, 2, 2}));
    table->ShutDown();
}

} // namespace
} // namespace tw::test
