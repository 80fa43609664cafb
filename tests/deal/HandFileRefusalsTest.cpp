// The hand file where a file or a folder refuses what the run asks of it
// (a write, a read, a save cut short): where this run's boards go, how new
// boards are numbered, and what the player is told, each file operation
// made to fail as the system would fail it.
#include "deal/DurableAppend.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/FailingFiles.h"
#include "support/HandFileBoards.h"
#include "support/OutsideChanges.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using tw::deal::TZKF;
using tw::test::AddBoard;
using tw::test::BoardsText;
using tw::test::FailingFiles;
using tw::test::ReadTestFile;
using tw::test::WriteTestFile;
using Call = FailingFiles::Call;

namespace {

constexpr const char* Name = "New Hands.zkf";
constexpr const char* Unwritable = "Operation not permitted";

bool OpensForWriting(const Call& call) {
    return std::string_view(call.Op) == "open" &&
           (call.Flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// "New Hands.zkf" made append-only (chattr +a): opened for writing but to
// append, renamed, exchanged or removed, it refuses with EPERM.
int AppendOnly(const Call& call) {
    if (call.Path.filename() != Name && call.To.filename() != Name) return 0;
    const std::string_view op = call.Op;
    if (op == "open") return OpensForWriting(call) && !(call.Flags & O_APPEND) ? EPERM : 0;
    return op == "rename" || op == "unlink" || op == "link" ? EPERM : 0;
}

// A disk that fails every write of "New Hands.zkf" and of the files its
// saves make beside it (the record of an append, the temporary file).
int FailingWrites(const Call& call) {
    const std::string name = call.Path.filename().string();
    const std::string_view op = call.Op;
    const bool ours = name.starts_with(Name) || name.starts_with(std::string(".") + Name);
    return ours && (op == "write" || op == "pwrite" || op == "fsync") ? EIO : 0;
}

// A file system mounted read-only at `mount`: every write there refused
// with EROFS, and so is the look at whether one is allowed.
std::function<int(const Call&)> MountedReadOnly(std::filesystem::path mount) {
    return [mount = std::move(mount)](const Call& call) {
        const auto in = [&](const std::filesystem::path& path) {
            return !path.empty() && (path == mount || path.parent_path() == mount);
        };
        if (!in(call.Path) && !in(call.To)) return 0;
        const std::string_view op = call.Op;
        if (op == "open") return OpensForWriting(call) ? EROFS : 0;
        if (op == "faccessat") return (call.Flags & W_OK) ? EROFS : 0;
        return op == "mkstemp" || op == "rename" || op == "unlink" || op == "link" ? EROFS : 0;
    };
}

// A folder this user may no longer write in: nothing is made, renamed or
// removed in it (EACCES), while its files can still be written in place.
std::function<int(const Call&)> FolderMadeReadOnly(std::filesystem::path folder) {
    return [folder = std::move(folder)](const Call& call) {
        const auto in = [&](const std::filesystem::path& path) {
            return !path.empty() && path.parent_path() == folder;
        };
        const std::string_view op = call.Op;
        if (op == "faccessat") return call.Path == folder && (call.Flags & W_OK) ? EACCES : 0;
        if (!in(call.Path) && !in(call.To)) return 0;
        if (op == "open")
            return (call.Flags & O_CREAT) != 0 && !std::filesystem::exists(call.Path) ? EACCES : 0;
        return op == "mkstemp" || op == "rename" || op == "unlink" || op == "link" ? EACCES : 0;
    };
}

// Boards first..last as the program writes them into a file of boards set
// aside from "New Hands.zkf".
std::string SetAsideBoardsText(int first, int last) {
    std::string text = BoardsText(first, last);
    text.insert(text.find("\r\n") + 2, tw::deal::SetAsideLine(Name) + "\r\n");
    return text;
}

// Deals first..last of another program's, with other cards than the boards
// the program deals under those numbers.
std::string OtherDealsText(int first, int last) {
    std::string text = "Doctype: ZKF 1.1\r\nEvent: Club night\r\nScoring: IMP\r\n";
    for (int n = first; n <= last; ++n)
        text += tw::test::OtherDealText(n);
    return text;
}

// The file last written an hour ago: "New Hands.zkf" as a disk mounted late
// brings it back, or as it was before a run that set its boards aside.
void WrittenAnHourAgo(const std::filesystem::path& path) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
}

struct HandFileRefusals : ::testing::Test {
    tw::test::TempFolder temp;
    FailingFiles files;
    tw::deal::ProgramFolder folder{temp.Path(), files};
    tw::test::ScriptedPrompts prompts;
    std::filesystem::path Path(const std::string& name = Name) const { return temp / name; }
    std::vector<int> TablesOf(const std::string& name) {
        return tw::test::ReadBack(folder, prompts, name).Tables;
    }
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

// Deals 1 .. `missing` absent, then `boards` boards of two tables.
std::vector<int> Boards(int missing, int boards) {
    std::vector<int> tables(static_cast<std::size_t>(missing), -1);
    tables.resize(static_cast<std::size_t>(missing + boards), 2);
    return tables;
}

} // namespace

// "New Hands.zkf" that takes no write from board 26 on: made append-only
// (chattr +a), or on a disk that fails its writes. The boards wait for a
// later save while the run lasts, and its last save sets them aside in
// "New Hands 1.zkf", which the program folder can take, with the system's
// reason (it said "Of this run, boards 26 to 50 could not be saved in New
// Hands.zkf", and they were lost); the next start goes on after them.
TEST_F(HandFileRefusals, TheLastSaveOfARunSetsItsBoardsAsideWhateverTheFailure) {
    const struct {
        const char* what;
        int (*rule)(const Call&);
        const char* reason;
    } cases[] = {
        {"append-only", AppendOnly, Unwritable},
        {"a disk failing its writes", FailingWrites, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = BoardsText(1, 25);
        WriteTestFile(Path(), before);
        const tw::deal::ProgramFolder run(temp.Path(), files);
        {
            TZKF file(run, prompts);
            ASSERT_TRUE(file.OpenNewHands());
            files.FailWhere(c.rule);
            prompts.ExpectMessage("The hand file New Hands.zkf could not be written: ");
            for (int n = 26; n <= 50; ++n) {
                AddBoard(file, n);
                EXPECT_FALSE(file.Save());
            }
            ASSERT_TRUE(prompts.Done());
            prompts.ExpectMessage(std::string(c.reason) +
                                  ". It is left as it is, and this run's boards are saved in New "
                                  "Hands 1.zkf.");
            EXPECT_TRUE(file.SaveBeforeClosing());
            ASSERT_TRUE(prompts.Done());
        }
        EXPECT_EQ(ReadTestFile(Path()), before);
        EXPECT_EQ(TablesOf("New Hands 1.zkf"), Boards(25, 25));
        prompts.ExpectMessage("The hand file New Hands.zkf goes on from board 51. The boards saved "
                              "when it could not take them are in New Hands 1.zkf (boards 26 to "
                              "50).");
        TZKF file(run, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        EXPECT_EQ(file.TheLastHand(), 50);
        files.Disarm();
        for (const char* name : {Name, "New Hands 1.zkf"})
            std::filesystem::remove(Path(name));
    }
}

// A file of boards set aside, renamed to "New Hands.zkf" by hand (its
// header says its boards were set aside from "Old Hands.zkf"), made
// read-only at board 25: boards 25 to 30 go to "New Hands 1.zkf", whose
// header names "New Hands.zkf" (it named "Old Hands.zkf"), so that the
// next start goes on in it after board 30 (it dealt 25 to 30 again).
TEST_F(HandFileRefusals, BoardsSetAsideFromNewHandsNameItWhateverItsHeaderSays) {
    std::string own = BoardsText(1, 24);
    own.insert(own.find("\r\n") + 2, tw::deal::SetAsideLine("Old Hands.zkf") + "\r\n");
    WriteTestFile(Path(), own);
    {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        tw::test::MakeReadOnly(Path());
        prompts.ExpectMessage("The hand file New Hands.zkf has been made read-only. It is left "
                              "as it is, and this run's boards are saved in New Hands 1.zkf.");
        for (int n = 25; n <= 30; ++n) {
            AddBoard(file, n);
            ASSERT_TRUE(file.Save());
        }
    }
    EXPECT_EQ(ReadTestFile(Path()), own);
    EXPECT_EQ(tw::deal::SetAsideOrigin(ReadTestFile(Path("New Hands 1.zkf"))), Name);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    EXPECT_EQ(file.FileName, "New Hands 1.zkf");
    EXPECT_EQ(file.TheLastHand(), 30);
}

// Boards set aside in "New Hands 1.zkf" under numbers "New Hands.zkf"
// holds: by a start that could not read it (a link to a folder, as a disk
// not yet mounted leaves it), boards 1 to 10 with other cards than its own;
// or by a run whose last save found it locked, boards 26 to 30 (26 to 29 as
// they are in it too). The start that reads the file again says which
// boards stand under its numbers with other cards (it said nothing), and
// so does no later start, once the file has taken a board; nor does any
// start of the boards that are the same deals in both.
TEST_F(HandFileRefusals, AStartThatReadsTheFileAgainNamesTheBoardsSetAsideUnderItsNumbers) {
    const auto unreadable = [&] {
        const auto elsewhere = temp / "disk";
        std::filesystem::create_directory(elsewhere);
        WriteTestFile(elsewhere / "kept.zkf", OtherDealsText(1, 30));
        std::filesystem::create_directory(elsewhere / "mount point");
        std::filesystem::create_symlink(elsewhere / "mount point", Path());
        {
            TZKF file(folder, prompts);
            prompts.ExpectMessage("The hand file New Hands.zkf could not be read");
            EXPECT_FALSE(file.OpenNewHands());
            prompts.ExpectMessage("could not be read. It is left as it is, and this run's boards "
                                  "are saved in New Hands 1.zkf.");
            for (int n = 1; n <= 10; ++n) {
                AddBoard(file, n);
                ASSERT_TRUE(file.Save());
            }
            ASSERT_TRUE(file.SaveBeforeClosing());
        }
        std::filesystem::remove(Path());
        std::filesystem::rename(elsewhere / "kept.zkf", Path());
    };
    const auto lockedAtTheEnd = [&] {
        WriteTestFile(Path(), BoardsText(1, 25));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        for (int n = 26; n <= 29; ++n) {
            AddBoard(file, n);
            ASSERT_TRUE(file.Save());
        }
        AddBoard(file, 30);
        tw::test::LockHolder holder(Path());
        ASSERT_TRUE(holder.WaitUntilHeld());
        prompts.ExpectMessage("The hand file New Hands.zkf is in use by another program. It is "
                              "left as it is, and this run's boards are saved in New Hands 1.zkf.");
        ASSERT_TRUE(file.SaveBeforeClosing());
    };
    const struct {
        const char* what;
        std::function<void()> setAside;
        std::string told; // at the start that reads the file again
    } cases[] = {
        {"set aside by a start that could not read it", unreadable,
         "The hand file New Hands.zkf holds other deals under the numbers of the boards set "
         "aside from it in New Hands 1.zkf (boards 1 to 10)."},
        {"set aside by a last save that found it locked", lockedAtTheEnd,
         "The hand file New Hands.zkf goes on from board 31. The boards saved when it could not "
         "take them are in New Hands 1.zkf (board 30)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setAside();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(prompts.Done());
        WrittenAnHourAgo(Path());
        {
            TZKF file(folder, prompts);
            prompts.ExpectMessage(c.told);
            ASSERT_TRUE(file.OpenNewHands());
            EXPECT_TRUE(prompts.Done());
            EXPECT_EQ(file.TheLastHand(), 30);
            AddBoard(file, 31);
            ASSERT_TRUE(file.Save());
        }
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        EXPECT_EQ(file.TheLastHand(), 31);
        EXPECT_EQ(tw::deal::LastDealOfText(ReadTestFile(Path())), 31);
        std::filesystem::remove_all(temp / "disk");
        for (const char* name : {Name, "New Hands 1.zkf"})
            std::filesystem::remove(Path(name));
    }
}

// "New Hands.zkf" a link to a file on a file system mounted read-only: its
// boards go aside with the reason the system gave (it said "has been made
// read-only"), and the next start goes on in the file they went to.
TEST_F(HandFileRefusals, AFileOnAFileSystemMountedReadOnlyIsToldWithTheSystemsReason) {
    const auto mount = temp / "mount";
    std::filesystem::create_directory(mount);
    WriteTestFile(mount / "t.zkf", BoardsText(1, 20));
    std::filesystem::create_symlink(mount / "t.zkf", Path());
    files.FailWhere(MountedReadOnly(mount));
    {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        AddBoard(file, 21);
        prompts.ExpectMessage("The hand file New Hands.zkf cannot be written: Read-only file "
                              "system. It is left as it is, and this run's boards are saved in "
                              "New Hands 1.zkf.");
        EXPECT_TRUE(file.Save());
        EXPECT_EQ(file.FileName, "New Hands 1.zkf");
    }
    EXPECT_EQ(ReadTestFile(mount / "t.zkf"), BoardsText(1, 20));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    EXPECT_EQ(file.FileName, "New Hands 1.zkf");
    EXPECT_EQ(file.TheLastHand(), 21);
}

// "New Hands.zkf" read-only, and the file its boards were set aside in
// read-only too: the start does not say that "New Hands.zkf" goes on (it
// said "goes on from board 51", and the first save "saved in New Hands
// 2.zkf"); board 51 follows both files, and its save says where it goes.
TEST_F(HandFileRefusals, AReadOnlyFileWhoseFileSetAsideIsReadOnlyTooIsNotSaidToGoOn) {
    WriteTestFile(Path(), BoardsText(1, 25));
    WriteTestFile(Path("New Hands 1.zkf"), SetAsideBoardsText(26, 50));
    tw::test::MakeReadOnly(Path());
    tw::test::MakeReadOnly(Path("New Hands 1.zkf"));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(file.TheLastHand(), 50);
    AddBoard(file, 51);
    prompts.ExpectMessage("The hand file New Hands.zkf has been made read-only. It is left as it "
                          "is, and this run's boards are saved in New Hands 2.zkf.");
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(TablesOf("New Hands 2.zkf"), Boards(50, 1));
}

// The program folder made read-only: "New Hands.zkf" in it takes no board
// (its append needs its record beside it), and the message says so (it
// said "boards are still added to a hand file that can take them"); the
// board is saved once the folder can be written in again. A "New Hands.zkf"
// that is a link to a file in another folder still takes its boards.
TEST_F(HandFileRefusals, AProgramFolderThatCannotBeWrittenInSaysWhichBoardsAreKept) {
    WriteTestFile(Path(), BoardsText(1, 20));
    {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        files.FailWhere(FolderMadeReadOnly(temp.Path()));
        AddBoard(file, 21);
        prompts.ExpectMessage("The program folder " + temp.Path().string() +
                              " can no longer be written in. Until it can be, the statistics, "
                              "the preferences and the boards of the hand files in it are kept, "
                              "and saved then; only a hand file in another folder, which a link "
                              "leads to, still takes its boards.");
        EXPECT_FALSE(file.Save());
        EXPECT_EQ(tw::deal::LastDealOfText(ReadTestFile(Path())), 20);
        files.Disarm();
        EXPECT_TRUE(file.Save());
        EXPECT_EQ(TablesOf(Name), Boards(0, 21));
    }
    const auto elsewhere = temp / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::rename(Path(), elsewhere / Name);
    std::filesystem::create_symlink(elsewhere / Name, Path());
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    files.FailWhere(FolderMadeReadOnly(temp.Path()));
    AddBoard(file, 22);
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(TablesOf(Name), Boards(0, 22));
}

// A kill at each call of a save into "New Hands 1.zkf" while "New Hands.zkf"
// cannot be read, the file set aside never opened again (the save writes
// board 3's second table, its last deal written again in place): the next
// start puts the save cut short right, the file reading, for any reader,
// as before the save or as after it, and no record of it is left beside
// the file (".New Hands 1.zkf-append" stayed for good); made read-only in
// between, the file is left as it is.
TEST_F(HandFileRefusals, ASaveIntoAFileSetAsideCutShortIsPutRightByTheNextStart) {
    std::string before, after;
    for (long stop = 0;; ++stop) {
        SCOPED_TRACE("stopped at call " + std::to_string(stop));
        tw::test::TempFolder run;
        std::filesystem::create_directory(run / "disk");
        std::filesystem::create_symlink("disk", run / Name);
        FailingFiles failing;
        const tw::deal::ProgramFolder killed(run.Path(), failing);
        bool stopped = false;
        {
            TZKF file(killed, prompts);
            prompts.ExpectMessage("The hand file New Hands.zkf could not be read");
            EXPECT_FALSE(file.OpenNewHands());
            prompts.ExpectMessage("this run's boards are saved in New Hands 1.zkf.");
            for (int n = 1; n <= 2; ++n) {
                AddBoard(file, n);
                ASSERT_TRUE(file.Save());
            }
            tw::test::AddDeal(file, 3);
            tw::test::AddTable(file, "Tester", 400);
            ASSERT_TRUE(file.Save());
            ASSERT_TRUE(prompts.Done());
            if (stop == 0) before = ReadTestFile(run / "New Hands 1.zkf");
            tw::test::AddTable(file, "Closed", 430);
            if (stop > 0) failing.Arm(stop, 0, FailingFiles::Way::Stop);
            try {
                ASSERT_TRUE(file.Save());
                EXPECT_EQ(file.LastSaveKind(), TZKF::SaveKind::LastDealRewritten);
            } catch (const tw::test::RunStopped&) {
                stopped = true;
            }
            if (stop == 0) after = ReadTestFile(run / "New Hands 1.zkf");
        }
        if (stop > 0 && !stopped) break;
        const tw::deal::ProgramFolder next(run.Path());
        const auto aside = run / "New Hands 1.zkf";
        // Made read-only meanwhile, it is left as it is.
        const std::string killedBytes = ReadTestFile(aside);
        tw::test::MakeReadOnly(aside);
        {
            TZKF file(next, prompts);
            prompts.ExpectMessage("The hand file New Hands.zkf could not be read");
            EXPECT_FALSE(file.OpenNewHands());
            EXPECT_EQ(ReadTestFile(aside), killedBytes);
        }
        std::filesystem::permissions(aside, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        TZKF file(next, prompts);
        prompts.ExpectMessage("The hand file New Hands.zkf could not be read");
        EXPECT_FALSE(file.OpenNewHands());
        EXPECT_FALSE(std::filesystem::exists(run / ".New Hands 1.zkf-append"));
        const std::string bytes = ReadTestFile(aside);
        EXPECT_TRUE(bytes == before || bytes == after);
        EXPECT_EQ(file.TheLastHand(), 3);
        ASSERT_LT(stop, 200) << "the save never ended";
    }
}

// The run's last save beaten by another program's change at each of its
// attempts, both times it is tried (a deal of theirs appended just before
// every write, an append's or a whole file's): the board of this run goes
// aside (it was said not to be saved).
TEST_F(HandFileRefusals, TheLastSaveBeatenByAnotherProgramAtEveryAttemptSetsItsBoardsAside) {
    WriteTestFile(Path(), BoardsText(1, 25));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    AddBoard(file, 26);
    int theirs = 900;
    // Just before each append's record is written, and before each write
    // of a whole-file save's new file.
    const auto theirDeal = [&] {
        tw::test::AppendBytes(Path(), tw::test::OtherDealText(theirs++));
    };
    files.Before({"open", std::string(".") + Name + "-append", 0, O_CREAT}, theirDeal);
    files.Before({"write", std::string(".") + Name + ".??????", 0}, theirDeal);
    prompts.ExpectMessage("The hand file New Hands.zkf cannot be written: another program kept "
                          "changing it while it was saved. It is left as it is, and this run's "
                          "boards are saved in New Hands 1.zkf.");
    EXPECT_TRUE(file.SaveBeforeClosing());
    files.Disarm();
    EXPECT_EQ(TablesOf("New Hands 1.zkf"), Boards(25, 1));
    EXPECT_EQ(tw::deal::LastDealOfText(ReadTestFile(Path())), theirs - 1);
}

// A start while another program holds the lock on "New Hands.zkf" longer
// than half a second reads the file all the same, as it then is; what that
// program writes into it afterwards is met at the next save, as any other
// program's change: its deal stays, and this run's board follows it.
TEST_F(HandFileRefusals, AStartReadsAFileHeldUnderAnotherProgramsLockAsItThenIs) {
    WriteTestFile(Path(), BoardsText(1, 20));
    tw::test::LockHolder holder(Path());
    ASSERT_TRUE(holder.WaitUntilHeld());
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    EXPECT_EQ(file.TheLastHand(), 20);
    tw::test::AppendBytes(Path(), tw::test::OtherDealText(21));
    holder.LetGo();
    AddBoard(file, 22);
    ASSERT_TRUE(file.Save());
    std::vector<int> tables = Boards(0, 20);
    tables.push_back(0);
    tables.push_back(2);
    EXPECT_EQ(TablesOf(Name), tables);
}
