// Saving a hand file: new deals and tables of the last deal are appended,
// every other change rewrites the file whole, and a save cut short at any
// point (a failing write, a kill, a tail torn at any byte) leaves the file
// reading as before or as after.
#include "deal/DurableAppend.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/FailingFiles.h"
#include "support/FileSizeLimit.h"
#include "support/HandFileBoards.h"
#include "support/OutsideChanges.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/WithoutWriteAccess.h"

#include <gtest/gtest.h>

using tw::deal::TZKF;
using SaveKind = tw::deal::TZKF::SaveKind;
using tw::test::AddBoard;
using tw::test::AddDeal;
using tw::test::AddTable;
using tw::test::FailingFiles;
using tw::test::ReadTestFile;
using tw::test::RunStopped;
using tw::test::WriteTestFile;
using Way = FailingFiles::Way;

namespace {

constexpr const char* Name = "New Hands.zkf";
// The record of an append to it, beside it.
const std::string Record = std::string(".") + Name + "-append";

struct HandFileSaving : ::testing::Test {
    tw::test::TempFolder temp;
    tw::deal::ProgramFolder folder{temp.Path()};
    tw::test::ScriptedPrompts prompts;
    std::filesystem::path Path() const { return temp.Path() / Name; }
    std::filesystem::path Intent() const { return tw::deal::AppendIntentPath(Path()); }

    // A file of `boards` IMP boards on disk, as saved whole.
    std::string SavedFile(int boards) {
        TZKF file(folder, prompts);
        EXPECT_TRUE(file.OpenZKF(Name));
        for (int n = 1; n <= boards; ++n)
            AddBoard(file, n);
        file.Put(1, "Event: Test"); // a change inside the file: written whole
        EXPECT_TRUE(file.Save());
        EXPECT_EQ(file.LastSaveKind(), SaveKind::Rewritten);
        return ReadTestFile(Path());
    }

    // Board 1 and deal 2 with one table (no results yet), saved.
    void SaveBoardOneAndDealTwo() {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 1);
        AddDeal(file, 2);
        AddTable(file, "Tester", 400);
        ASSERT_TRUE(file.Save());
    }

    // The file as a new reader of the program folder sees it; no message.
    std::string Reads() {
        TZKF file(folder, prompts);
        EXPECT_TRUE(file.OpenZKF(Name));
        return file.Text();
    }

    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

TEST_F(HandFileSaving, NewBoardsAreAppendedAndTheFileIsWhatAWholeWriteGives) {
    SavedFile(1);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    for (int n = 2; n <= 4; ++n) {
        const auto before = ReadTestFile(Path()).size();
        AddBoard(file, n);
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(file.LastSaveKind(), SaveKind::Appended) << "board " << n;
        EXPECT_EQ(file.LastSaveBytes(), ReadTestFile(Path()).size() - before);
        EXPECT_EQ(ReadTestFile(Path()), file.Text()) << "board " << n;
    }
    EXPECT_FALSE(std::filesystem::exists(Intent()));
    // A table added to the last deal later is appended too, and nothing
    // changed is nothing to write.
    const std::string appended = file.Text();
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::Unchanged);

    // The same boards written whole by one save give the same bytes.
    tw::test::TempFolder other;
    tw::deal::ProgramFolder otherFolder{other.Path()};
    TZKF whole(otherFolder, prompts);
    ASSERT_TRUE(whole.OpenZKF(Name));
    for (int n = 1; n <= 4; ++n)
        AddBoard(whole, n);
    whole.Put(1, "Event: Test");
    ASSERT_TRUE(whole.Save());
    EXPECT_EQ(whole.LastSaveKind(), SaveKind::Rewritten);
    EXPECT_EQ(ReadTestFile(other.Path() / Name), appended);
}

TEST_F(HandFileSaving, ChangesInsideTheFileRewriteItWhole) {
    SavedFile(3);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    // Another player's table of deal 2 goes in before deal 3.
    ASSERT_TRUE(file.ReadDeal(2));
    AddTable(file, "Later", 450);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::Rewritten);
    EXPECT_EQ(ReadTestFile(Path()), file.Text());
    // A table of the last deal that changes the results of its earlier
    // tables: only the last deal's block is written again.
    const auto sizeBefore = ReadTestFile(Path()).size();
    ASSERT_TRUE(file.ReadDeal(3));
    const auto lastDeal = sizeBefore - (file.Text().size() - file.Text().find("DEAL: 3\r\n"));
    AddTable(file, "Later", 450);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::LastDealRewritten);
    EXPECT_EQ(file.LastSaveBytes(), file.Text().size() - lastDeal);
    EXPECT_EQ(ReadTestFile(Path()), file.Text());
    // Then a new board is appended again.
    AddBoard(file, 4);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::Appended);
    EXPECT_EQ(ReadTestFile(Path()), file.Text());
}

// The lines of the file as read are the file's own bytes: writing the last
// deal's block again in place must not change the lines held.
TEST_F(HandFileSaving, TheLastDealWrittenAgainInPlaceKeepsTheLinesHeld) {
    SaveBoardOneAndDealTwo();
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    ASSERT_TRUE(file.ReadDeal(2));
    // The results go into the first table, before its cards.
    AddTable(file, "Later", 450);
    const std::string expected = file.Text();
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::LastDealRewritten);
    EXPECT_EQ(file.Text(), expected);
    EXPECT_EQ(ReadTestFile(Path()), expected);
    ASSERT_TRUE(file.ReadDeal(2));
    EXPECT_EQ(file.TableCount(), 2);
}

TEST_F(HandFileSaving, AFileNotInTheWrittenFormIsWrittenWholeOnce) {
    // LF ends, as another program may write them.
    WriteTestFile(Path(), "Doctype: ZKF 1.1\nEvent: Test\nScoring: IMP\n");
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    AddBoard(file, 1);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::Rewritten);
    AddBoard(file, 2);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::Appended);
    EXPECT_EQ(ReadTestFile(Path()), file.Text());
}

// A line another program added to the file since it was read is taken in
// by the first operation after it, before this run adds anything: the
// board that follows is appended after it.
TEST_F(HandFileSaving, ALineAddedOnDiskSinceItWasReadIsKeptBeforeTheNextBoard) {
    SavedFile(1);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    WriteTestFile(Path(), ReadTestFile(Path()) + "Rem: added elsewhere\r\n");
    AddBoard(file, 2);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::Appended);
    EXPECT_EQ(ReadTestFile(Path()), file.Text());
    EXPECT_NE(file.Text().find("Rem: added elsewhere\r\nDEAL: 2\r\n"), std::string::npos);
}

// Another program adds a board to the end of the file while it is open
// here: the next save keeps that board, whatever this run adds meanwhile
// (a new board, a table of the last deal, the results of its tables, or
// nothing), and what this run added stays with its own deal.
TEST_F(HandFileSaving, ABoardAnotherProgramAppendedMeanwhileIsKept) {
    enum class Ours { NewBoard, TableOfLastDeal, ResultsOfLastDeal, Nothing };
    for (const Ours ours :
         {Ours::NewBoard, Ours::TableOfLastDeal, Ours::ResultsOfLastDeal, Ours::Nothing}) {
        SCOPED_TRACE(static_cast<int>(ours));
        SaveBoardOneAndDealTwo();
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        ASSERT_TRUE(file.ReadDeal(2));
        const std::string elsewhere = "DEAL: 50\nDEALER: N\nVULN: NONE\n"
                                      "CARDS: N: S:AKQJ H:AKQ D:AKQ C:AKQ\n"
                                      "       E: S:T98 H:JT9 D:JT9 C:JT98\n"
                                      "       S: S:765 H:8765 D:876 C:765\n"
                                      "       W: S:432 H:432 D:5432 C:432\n";
        WriteTestFile(Path(), ReadTestFile(Path()) + elsewhere);
        int deal = 2, tables = 1;
        switch (ours) {
        case Ours::NewBoard: AddBoard(file, 3), deal = 3, tables = 2; break;
        case Ours::TableOfLastDeal: AddTable(file, "Later", 450), tables = 2; break;
        case Ours::ResultsOfLastDeal: file.WriteImps(1, 2.5); break;
        case Ours::Nothing: break;
        }
        ASSERT_TRUE(file.Save());
        const std::string saved = ReadTestFile(Path());
        EXPECT_EQ(saved, file.Text());
        EXPECT_NE(saved.find("DEAL: 50\r\nDEALER: N\r\nVULN: NONE\r\nCARDS: N: S:AKQJ"),
                  std::string::npos);
        EXPECT_EQ(file.TableCount(), tables) << "the current deal's tables";
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF(Name));
        EXPECT_EQ(again.TheLastHand(), ours == Ours::NewBoard ? 3 : 50);
        ASSERT_TRUE(again.ReadDeal(deal));
        EXPECT_EQ(again.TableCount(), tables);
        if (ours == Ours::ResultsOfLastDeal) {
            EXPECT_DOUBLE_EQ(again.ReadIMPSfor(1), 2.5);
        }
        ASSERT_TRUE(again.ReadDeal(50));
        EXPECT_EQ(again.TableCount(), 0);
        std::filesystem::remove(Path());
    }
}

// A save with nothing changed here since the file was read (the save at
// shut-down) leaves the file as another program has since written it.
TEST_F(HandFileSaving, ASaveWithNothingChangedLeavesAFileWrittenElsewhere) {
    SaveBoardOneAndDealTwo();
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    ASSERT_TRUE(file.ReadDeal(2));
    const std::string edited = "Doctype: ZKF 1.1\r\nEvent: Edited\r\nScoring: IMP\r\n";
    WriteTestFile(Path(), edited);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::Unchanged);
    EXPECT_EQ(ReadTestFile(Path()), edited);
}

// A kill while the new board's bytes are written, after every byte count of
// an appended deal: the file reads as before, with no fault, and the next
// save writes it whole.
TEST_F(HandFileSaving, ATailTornAtAnyByteOfAnAppendedDealReadsAsAbsent) {
    const std::string before = SavedFile(1);
    std::size_t tail = 0;
    {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddDeal(file, 2);
        tail = file.Text().size() - before.size();
    }
    ASSERT_GT(tail, 150u);
    for (std::size_t cut = 0; cut < tail; ++cut) {
        {
            FailingFiles killed;
            const tw::deal::ProgramFolder run(temp.Path(), killed);
            TZKF file(run, prompts);
            ASSERT_TRUE(file.OpenZKF(Name));
            AddDeal(file, 2);
            killed.TearWrites(Name, cut, 0, Way::Stop);
            ASSERT_THROW(file.Save(), RunStopped);
        }
        ASSERT_EQ(ReadTestFile(Path()).size(), before.size() + cut);

        TZKF reader(folder, prompts);
        ASSERT_TRUE(reader.OpenZKF(Name));
        ASSERT_EQ(reader.Text(), before) << "cut after " << cut << " bytes";
        ASSERT_FALSE(reader.HasDeal(2));
        // The next save writes the file whole, without the torn bytes.
        ASSERT_TRUE(reader.Save());
        ASSERT_EQ(reader.LastSaveKind(), SaveKind::Rewritten);
        ASSERT_EQ(ReadTestFile(Path()), before);
        ASSERT_FALSE(std::filesystem::exists(Intent()));
    }
}

// A save stopped at each stage, by a kill or a failing write, of an append
// of a whole IMP board, and of a table added to the last deal (which changes
// the results of its other tables, so that its block is written again in
// place): the file reads as before or, once every byte is written, as
// after; a failed save is reported and the next save writes everything
// whole.
void ChangeTheFile(TZKF& file, bool newBoard) {
    if (newBoard) {
        AddBoard(file, 3);
        return;
    }
    ASSERT_TRUE(file.ReadDeal(2));
    AddTable(file, "Later", 450);
}

class StoppedSaves : public HandFileSaving, public ::testing::WithParamInterface<bool> {};

TEST_P(StoppedSaves, LeaveTheFileBeforeOrAfter) {
    const bool newBoard = GetParam();
    const std::string before = SavedFile(2);
    std::string after;
    {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        ChangeTheFile(file, newBoard);
        after = file.Text();
    }
    // Where the bytes written begin: the end of the file, or deal 2's block.
    const std::size_t from = newBoard ? before.size() : before.find("DEAL: 2\r\n");
    ASSERT_EQ(after.substr(0, from), before.substr(0, from));
    const std::size_t tail = after.size() - from;
    const std::size_t firstLine = after.find("\r\n", from) + 2 - from;
    // A kill or a failing call (EIO) at: the open of the intent record;
    // the write of the new bytes, after some of them (a kill leaving them
    // torn there; a write that fails once they are in); their sync; the
    // record's removal.
    const auto record = [](FailingFiles& files, int error, Way way) {
        files.FailAt({"open", Record, 1, O_CREAT}, error, way);
    };
    const auto torn = [](std::size_t bytes, int error, Way way) {
        return [=](FailingFiles& files) { files.TearWrites(Name, bytes, error, way); };
    };
    const auto sync = [](FailingFiles& files, int error, Way way) {
        files.FailAt({"fsync", Name}, error, way);
    };
    struct Case {
        const char* what;
        std::function<void(FailingFiles&)> stop;
        bool killed;
        bool whole; // the file then reads as after
    } cases[] = {
        {"a kill at the record", [&](FailingFiles& f) { record(f, 0, Way::Stop); }, true, false},
        {"the record failing", [&](FailingFiles& f) { record(f, EIO, Way::Once); }, false, false},
        {"a kill before the bytes", torn(0, 0, Way::Stop), true, false},
        {"a kill after a byte", torn(1, 0, Way::Stop), true, false},
        {"a kill within the first line", torn(firstLine - 1, 0, Way::Stop), true, false},
        {"a kill after the first line", torn(firstLine, 0, Way::Stop), true, false},
        {"a kill inside the first table", torn(tail / 2, 0, Way::Stop), true, false},
        {"a kill before the last CR LF", torn(tail - 2, 0, Way::Stop), true, false},
        {"the write failing half-way", torn(tail / 2, EIO, Way::Once), false, false},
        {"a kill at the sync", [&](FailingFiles& f) { sync(f, 0, Way::Stop); }, true, true},
        {"the sync failing", [&](FailingFiles& f) { sync(f, EIO, Way::Once); }, false, false},
        {"a kill at the record's removal",
         [](FailingFiles& f) {
             f.FailAt({"unlink", Record}, 0, Way::Stop);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), before);
        std::filesystem::remove(Intent());
        // Each case a run of its own: a failure is told once a run until
        // the file is saved.
        FailingFiles files;
        const tw::deal::ProgramFolder run(temp.Path(), files);
        TZKF file(run, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        ChangeTheFile(file, newBoard);
        c.stop(files);
        if (c.killed) {
            EXPECT_THROW(file.Save(), RunStopped);
        } else {
            prompts.ExpectMessage("could not be written");
            EXPECT_FALSE(file.Save());
        }
        EXPECT_EQ(Reads(), c.whole ? after : before);
        if (!c.killed) {
            // A failing write is cleaned up at once and loses nothing: the
            // board is still held, and the next save writes it.
            EXPECT_EQ(ReadTestFile(Path()), before);
            EXPECT_FALSE(std::filesystem::exists(Intent()));
            ASSERT_TRUE(file.Save());
            EXPECT_EQ(file.LastSaveKind(), SaveKind::Rewritten);
            EXPECT_EQ(ReadTestFile(Path()), after);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, StoppedSaves, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? "NewBoard" : "LastDealTable";
});

// A real failing write: the file may not grow past a few bytes more than
// it holds, so the append stops part-way.
TEST_F(HandFileSaving, AnAppendThatTheSystemRefusesPartWayLeavesTheFileAsBefore) {
    const std::string before = SavedFile(1);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    AddBoard(file, 2);
    {
        tw::test::FileSizeLimit limit(before.size() + 100);
        prompts.ExpectMessage("could not be written");
        EXPECT_FALSE(file.Save());
    }
    EXPECT_EQ(ReadTestFile(Path()), before);
    EXPECT_FALSE(std::filesystem::exists(Intent()));
    EXPECT_EQ(Reads(), before);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadTestFile(Path()), file.Text());
}

TEST_F(HandFileSaving, AnIntentRecordOfAnotherFileIsIgnored) {
    const std::string before = SavedFile(1);
    {
        FailingFiles killed;
        const tw::deal::ProgramFolder run(temp.Path(), killed);
        TZKF file(run, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 2);
        killed.TearWrites(Name, 10, 0, Way::Stop);
        ASSERT_THROW(file.Save(), RunStopped);
    }
    // The file is then replaced whole by another writer: the record no
    // longer belongs to it, and the file reads as it now is.
    std::string bytes = before + "Rem: written whole elsewhere\r\n";
    const auto replacement = temp.Path() / "replacement";
    WriteTestFile(replacement, bytes);
    std::filesystem::rename(replacement, Path());
    EXPECT_EQ(Reads(), bytes);
    EXPECT_FALSE(std::filesystem::exists(Intent()));
    // A torn record reads as none.
    WriteTestFile(Intent(), "Trickworth append 1 1 2");
    EXPECT_EQ(Reads(), bytes);
}

// A save killed after its bytes were synced but before its intent record
// was removed, and a board another program then appended: the record's
// save is whole, and the bytes after it are that program's, not old bytes
// left to cut off.
TEST_F(HandFileSaving, ABoardAppendedElsewhereAfterAKilledSaveIsKept) {
    SavedFile(1);
    {
        FailingFiles killed;
        const tw::deal::ProgramFolder run(temp.Path(), killed);
        TZKF file(run, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 2);
        killed.FailAt({"unlink", Record}, 0, Way::Stop);
        ASSERT_THROW(file.Save(), RunStopped);
    }
    ASSERT_TRUE(std::filesystem::exists(Intent()));
    const std::string bytes = ReadTestFile(Path()) + "DEAL: 50\r\nDEALER: N\r\nVULN: NONE\r\n";
    WriteTestFile(Path(), bytes);
    EXPECT_EQ(Reads(), bytes);
    EXPECT_FALSE(std::filesystem::exists(Intent()));
}

// A save that made the file shorter, killed after its new bytes but before
// the old ones after them were cut off: the file reads as after.
TEST_F(HandFileSaving, OldBytesNotYetCutOffReadAsAbsent) {
    WriteTestFile(Path(), "abcdefgh");
    tw::deal::FileIdentity identity;
    ASSERT_TRUE(tw::deal::IdentifyFile(tw::deal::SystemFiles(), Path(), identity));
    // Killed as the old bytes after the new ones are cut off.
    FailingFiles killed;
    killed.FailAt({"ftruncate", Name}, 0, Way::Stop);
    ASSERT_THROW(tw::deal::ReplaceFileTail(killed, Path(), identity, 2, "XY", nullptr), RunStopped);
    ASSERT_EQ(ReadTestFile(Path()), "abXYefgh");
    tw::deal::TornTail torn;
    ASSERT_TRUE(tw::deal::FindTornTail(tw::deal::SystemFiles(), Path(), "abXYefgh", torn));
    EXPECT_EQ(torn.Keep, 4u);
    EXPECT_EQ(torn.Restore, "");
}

// Boards another program appended in the written form, with nothing of
// this run's to save: the save takes them in and leaves the file, which
// that program may still be adding to, as it is.
TEST_F(HandFileSaving, BoardsAppendedElsewhereWithNothingToSaveLeaveTheFileAlone) {
    SaveBoardOneAndDealTwo();
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    const std::string bytes = ReadTestFile(Path()) + "DEAL: 50\r\nDEALER: N\r\nVULN: NONE\r\n";
    {
        std::ofstream(Path(), std::ios::binary | std::ios::app)
            << "DEAL: 50\r\nDEALER: N\r\nVULN: NONE\r\n";
    }
    tw::deal::FileIdentity before;
    ASSERT_TRUE(tw::deal::IdentifyFile(tw::deal::SystemFiles(), Path(), before));
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::Unchanged);
    EXPECT_EQ(file.Text(), bytes);
    tw::deal::FileIdentity after;
    ASSERT_TRUE(tw::deal::IdentifyFile(tw::deal::SystemFiles(), Path(), after));
    EXPECT_EQ(after, before) << "the same file, not one written in its place";
    // The program's next board follows them.
    AddDeal(file, 51);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), SaveKind::Appended);
    EXPECT_EQ(ReadTestFile(Path()), file.Text());
}

// A file made read-only between a save's look at it and the append's open
// (for a user other than root, whom permissions stop): the open refused for
// the file's mode is a change of the file, for the save to look at again and
// find read-only, not a failure to report (at the last save of a run the
// board went to no file), and nothing is written.
TEST_F(HandFileSaving, AFileMadeReadOnlyJustBeforeTheAppendIsAChange) {
    WriteTestFile(Path(), "abcdefgh");
    tw::deal::FileIdentity identity;
    ASSERT_TRUE(tw::deal::IdentifyFile(tw::deal::SystemFiles(), Path(), identity));
    tw::test::MakeReadOnly(Path());
    const std::string result = tw::test::WithoutWriteAccess(temp.Path(), [&] {
        std::string error;
        const auto appended =
            tw::deal::ReplaceFileTail(tw::deal::SystemFiles(), Path(), identity, 8, "ijkl", &error);
        return appended == tw::deal::AppendResult::FileChanged ? std::string("changed")
                                                               : "not a change: " + error;
    });
    EXPECT_EQ(result, "changed");
    EXPECT_EQ(ReadTestFile(Path()), "abcdefgh");
}

// A save that no write is allowed for (no record of the save, nor a
// temporary file, can be made beside the file, as in a folder this user
// cannot write in) sets the boards of this run aside, as a read-only file
// does: the file keeps what it holds, the next board goes to "New Hands
// 1.zkf", and the one message gives the refusal's own reason (it gave the
// error of the record's removal after it, "No such file or directory", and
// every board of the run was lost), naming no hidden file and no full path.
TEST_F(HandFileSaving, AFileThatNoWriteIsAllowedForSetsItsBoardsAside) {
    const struct {
        const char* what;
        bool whole; // the save writes the whole file
    } cases[] = {
        {"no record beside it", false},
        {"no temporary file beside it", true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(temp.Path());
        std::filesystem::create_directory(temp.Path());
        const std::string before = SavedFile(2);
        FailingFiles files;
        const tw::deal::ProgramFolder run(temp.Path(), files);
        TZKF file(run, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 3);
        if (c.whole) file.Put(1, "Event: Club night");
        // Neither the record nor a temporary file can be made beside it;
        // the new file, in the program folder, can be written.
        files.FailAt({"open", Record, 0, O_CREAT}, EACCES);
        files.FailAt({"mkstemp", std::string(".") + Name + ".??????", 0}, EACCES);
        prompts.ExpectMessage("The hand file New Hands.zkf cannot be written: Permission denied. "
                              "It is left as it is, and this run's boards are saved in New Hands "
                              "1.zkf.");
        EXPECT_TRUE(file.Save()) << c.what;
        EXPECT_TRUE(prompts.Done()) << c.what;
        EXPECT_EQ(file.FileName, "New Hands 1.zkf") << c.what;
        AddBoard(file, 4);
        ASSERT_TRUE(file.Save()) << c.what;
        EXPECT_EQ(ReadTestFile(Path()), before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Intent())) << c.what;
        const tw::test::SeenHandFile aside = tw::test::ReadBack(run, prompts, "New Hands 1.zkf");
        EXPECT_EQ(aside.Tables, (std::vector<int>{-1, -1, 2, 2})) << c.what;
        EXPECT_NE(aside.Text.find("\r\nRem: Boards set aside from New Hands.zkf\r\n"),
                  std::string::npos)
            << c.what;
    }
}

namespace {

// Every message shown, a line each.
struct RecordedPrompts final : tw::Prompts {
    std::string Said;
    void Message(const std::string& text, tw::MessageKind) override { Said += text + "\n"; }
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

} // namespace

// The same for real, as a user other than root, whom permissions stop:
// "New Hands.zkf" a link to a file anyone may write, in a folder this user
// cannot write in. The boards of the run go aside in the program folder,
// which can take them, with the true reason; and the next start goes on in
// that file, as it does while "New Hands.zkf" is read-only, without a word.
TEST_F(HandFileSaving, AHandFileInAFolderThatCannotBeWrittenSetsItsBoardsAside) {
    const auto elsewhere = temp.Path().string() + ".locked";
    std::filesystem::create_directory(elsewhere);
    const auto target = std::filesystem::path(elsewhere) / "t.zkf";
    const std::string before = tw::test::BoardsText(1, 20);
    WriteTestFile(target, before);
    std::filesystem::permissions(
        target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_write);
    std::filesystem::create_symlink(target, Path());
    std::filesystem::permissions(temp.Path(), std::filesystem::perms::all);
    const std::string said = tw::test::WithoutWriteAccess(elsewhere, [&] {
        std::string text;
        for (int start = 1; start <= 2; ++start) {
            RecordedPrompts recorded;
            const tw::deal::ProgramFolder run(temp.Path());
            TZKF file(run, recorded);
            file.OpenNewHands();
            text += "start " + std::to_string(start) + ": " + file.FileName + ", boards after " +
                    std::to_string(file.TheLastHand()) + "\n";
            for (int board = 1; board <= 2; ++board) {
                AddBoard(file, file.TheLastHand() + 1);
                file.Save();
            }
            file.SaveBeforeClosing();
            text += recorded.Said;
        }
        return text;
    });
    EXPECT_EQ(ReadTestFile(target), before);
    std::filesystem::remove_all(elsewhere);
    EXPECT_EQ(said, "start 1: New Hands.zkf, boards after 20\n"
                    "The hand file New Hands.zkf cannot be written: Permission denied. It is "
                    "left as it is, and this run's boards are saved in New Hands 1.zkf.\n"
                    "start 2: New Hands 1.zkf, boards after 22\n");
    std::vector<int> tables(20, -1);
    tables.resize(24, 2);
    EXPECT_EQ(tw::test::ReadBack(folder, prompts, "New Hands 1.zkf").Tables, tables);
}
