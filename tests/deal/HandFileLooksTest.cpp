// The hand file where a look at the folder or a file fails (a listing, a
// stat, an access check, the read of a header or of the DEAL lines): the
// failure is never taken for an answer ("no file there", "read-only",
// "changed by another program"), what depends on it stops safely, and the
// player is told the system's reason.
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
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
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

using tw::deal::TZKF;
using tw::test::FailingFiles;
using tw::test::ReadTestFile;
using tw::test::WriteTestFile;
using Call = FailingFiles::Call;

namespace {

constexpr const char* Name = "New Hands.zkf";

// The `nth` call of `op` (on a file named `name`, when given) fails with
// EIO; the others go through.
std::function<int(const Call&)> NthCallFails(std::string op, int nth, std::string name = "") {
    auto seen = std::make_shared<int>(0);
    return [=](const Call& call) {
        if (call.Op != op || (!name.empty() && call.Path.filename() != name)) return 0;
        return ++*seen == nth ? EIO : 0;
    };
}

// Deals first..last of another program's, set aside from "New Hands.zkf":
// other cards than the boards the program deals under those numbers.
std::string OtherDealsSetAside(int first, int last) {
    std::string text = "Doctype: ZKF 1.1\r\nEvent: Trickworth 3 - Hand File\r\nScoring: IMP\r\n" +
                       tw::deal::SetAsideLine(Name) + "\r\n";
    for (int n = first; n <= last; ++n)
        text += tw::test::OtherDealText(n);
    return text;
}

// A disk whose sync of "New Hands.zkf", once asked to, fails and drops
// what was written since the file was opened for writing, as a disk that
// loses its cached pages on a failed sync does: the file is as it was.
class DroppingFiles : public FailingFiles {
public:
    bool DropNextSync = false;
    int Open(const std::filesystem::path& path, int flags, mode_t mode = 0) override {
        const int fd = FailingFiles::Open(path, flags, mode);
        struct stat info {};
        if (fd >= 0 && path.filename() == Name && (flags & O_RDWR) && ::fstat(fd, &info) == 0)
            sizes_[fd] = info.st_size;
        return fd;
    }
    int Sync(int fd) override {
        const auto opened = sizes_.find(fd);
        if (!DropNextSync || opened == sizes_.end()) return FailingFiles::Sync(fd);
        DropNextSync = false;
        if (::ftruncate(fd, opened->second) != 0) return -1;
        errno = EIO;
        return -1;
    }
    int Close(int fd) override {
        sizes_.erase(fd);
        return FailingFiles::Close(fd);
    }

private:
    std::map<int, off_t> sizes_;
};

struct HandFileLooks : ::testing::Test {
    tw::test::TempFolder temp;
    DroppingFiles files;
    tw::deal::ProgramFolder folder{temp.Path(), files};
    tw::test::ScriptedPrompts prompts;
    tw::GameState state;
    std::filesystem::path Path(const std::string& name = Name) const { return temp / name; }
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

// "New Hands.zkf" with boards 1 to 6, "New Hands 1.zkf" set aside from it
// with 7 to 9 (other cards). A start whose listing of the folder, or whose
// read of that file's header or DEAL lines, fails once deals board 10 next,
// never 7 (it dealt 7 into "New Hands.zkf" without a word): it says why it
// cannot number the boards, and looks again before the next board. A
// listing that keeps failing deals no board at all. Only the listing that
// puts right saves cut short, which numbers nothing, may fail unsaid.
TEST_F(HandFileLooks, AStartThatCannotLookAtTheFilesSetAsideDealsNoBoardUnderTheirNumbers) {
    const std::string unchecked = "The boards set aside from New Hands.zkf could not all be "
                                  "looked at: ";
    const std::string goesOn = "The hand file New Hands.zkf goes on from board 10. The boards "
                               "saved when it could not take them are in New Hands 1.zkf (boards "
                               "7 to 9).";
    const struct {
        const char* what;
        std::function<int(const Call&)> rule;
        const char* reason; // of the start's message; none when it can number the boards
    } cases[] = {
        {"the listing of the saves put right", NthCallFails("readdir", 1), nullptr},
        {"the listing of the numbering", NthCallFails("readdir", 2),
         "the program folder could not be listed: Input/output error"},
        {"the listing of other deals under its numbers", NthCallFails("readdir", 3),
         "the program folder could not be listed: Input/output error"},
        {"the header of the file set aside", NthCallFails("pread", 1, "New Hands 1.zkf"),
         "New Hands 1.zkf could not be read (Input/output error)"},
        {"its DEAL lines", NthCallFails("read", 1, "New Hands 1.zkf"),
         "New Hands 1.zkf could not be read (Input/output error)"},
    };
    const std::string own = tw::test::BoardsText(1, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), own);
        WriteTestFile(Path("New Hands 1.zkf"), OtherDealsSetAside(7, 9));
        TZKF file(folder, prompts);
        files.FailWhere(c.rule);
        prompts.ExpectMessage(
            c.reason ? unchecked + c.reason + ". No new board is dealt until they can be" : goesOn);
        ASSERT_TRUE(file.OpenNewHands());
        ASSERT_TRUE(prompts.Done());
        files.Disarm();
        file.GetFirstHand("Tester");
        file.DealNumber += 1;
        if (c.reason) prompts.ExpectMessage(goesOn);
        tw::deal::DealGenerator dealer(state, file, prompts);
        ASSERT_TRUE(dealer.GetDeal());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.DealNumber, 10);
        ASSERT_TRUE(file.Save());
        const std::string text = ReadTestFile(Path());
        EXPECT_EQ(text.find("DEAL: 7"), std::string::npos);
        EXPECT_NE(text.find("DEAL: 10"), std::string::npos);
    }

    // A listing that keeps failing: no board, and the file as it was.
    WriteTestFile(Path(), own);
    TZKF file(folder, prompts);
    files.FailWhere(
        [](const Call& call) { return std::string_view(call.Op) == "readdir" ? EIO : 0; });
    prompts.ExpectMessage(unchecked);
    ASSERT_TRUE(file.OpenNewHands());
    file.GetFirstHand("Tester");
    file.DealNumber += 1;
    tw::deal::DealGenerator dealer(state, file, prompts);
    for (int attempt = 0; attempt < 2; ++attempt) {
        prompts.ExpectMessage(unchecked + "the program folder could not be listed");
        EXPECT_FALSE(dealer.GetDeal());
        ASSERT_TRUE(prompts.Done());
    }
    EXPECT_EQ(ReadTestFile(Path()), own);
    files.Disarm();
    prompts.ExpectMessage(goesOn);
    ASSERT_TRUE(dealer.GetDeal());
    EXPECT_EQ(file.DealNumber, 10);
}

// One call failing once as board 7 is saved: the save says only what is so.
// A failed access check is no file made read-only (the board went to "New
// Hands 1.zkf", "The hand file New Hands.zkf has been made read-only"); a
// failed lseek after the append is no change by another program (the file
// was read again, "has been changed by another program"); and a sync that
// fails and drops what was written is told with the system's reason alone,
// naming neither the folder's path nor a hidden file, after which the next
// save finds the file as it was, not changed by another program.
TEST_F(HandFileLooks, ACallThatFailsOnceAtASaveIsNeitherReadOnlyNorAnotherProgramsChange) {
    const struct {
        const char* what;
        std::function<int(const Call&)> rule;
        bool drop;
        const char* message; // at the first save, which then fails; none when it is saved
    } cases[] = {
        {"the access check", NthCallFails("faccessat", 1), false, nullptr},
        {"the lseek after the append", NthCallFails("lseek", 1), false, nullptr},
        {"the sync, the bytes dropped", nullptr, true,
         "The hand file New Hands.zkf could not be written: Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Path("New Hands 1.zkf"));
        WriteTestFile(Path(), tw::test::BoardsText(1, 6));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        tw::test::AddBoard(file, 7);
        files.FailWhere(c.rule);
        files.DropNextSync = c.drop;
        if (c.message) prompts.ExpectMessage(c.message);
        EXPECT_EQ(file.Save(), c.message == nullptr);
        ASSERT_TRUE(prompts.Done());
        if (c.message) {
            EXPECT_EQ(prompts.Log().back(), std::string("message: ") + c.message);
        }
        files.Disarm();
        tw::test::AddBoard(file, 8);
        EXPECT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, Name);
        EXPECT_EQ(tw::test::ReadBack(folder, prompts, Name).Tables, std::vector<int>(8, 2));
        EXPECT_FALSE(std::filesystem::exists(Path("New Hands 1.zkf")));
        EXPECT_FALSE(std::filesystem::exists(Path(".New Hands.zkf-append")));
    }
}

// Another program takes board 6 out of "New Hands.zkf"; the read of the file
// so changed fails once. Nothing of the run's is set aside for it (the run
// went on in a new "New Hands 1.zkf", empty, under "has been changed by
// another program and can no longer be read as a hand file"): the next
// look reads the file as it now is.
TEST_F(HandFileLooks, AChangedFileThatCannotBeReadOnceIsReadAtTheNextLook) {
    WriteTestFile(Path(), tw::test::BoardsText(1, 6));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    WriteTestFile(Path(), tw::test::BoardsText(1, 5));
    files.FailWhere(NthCallFails("pread", 1, Name));
    EXPECT_EQ(file.TheLastHand(), 6);
    files.Disarm();
    EXPECT_EQ(file.TheLastHand(), 5);
    EXPECT_EQ(file.FileName, Name);
    EXPECT_FALSE(std::filesystem::exists(Path("New Hands 1.zkf")));
    tw::test::AddBoard(file, 6);
    prompts.ExpectMessage("The hand file New Hands.zkf has been changed by another program. It "
                          "has been read again as it now is, and this run's new boards are "
                          "added to it.");
    EXPECT_TRUE(file.Save());
}

// The last save of a run whose write fails once tries the file itself again
// before setting its board aside: board 7 stays in "New Hands.zkf", and no
// word is said (it went to a new "New Hands 1.zkf"). Failing at both
// attempts (the second writes the file whole), the board goes aside, with
// the system's reason.
TEST_F(HandFileLooks, TheLastSaveTriesTheFileItselfOnceMoreBeforeSettingItsBoardsAside) {
    for (const int failures : {1, 2}) {
        SCOPED_TRACE(failures);
        std::filesystem::remove(Path("New Hands 1.zkf"));
        const std::string before = tw::test::BoardsText(1, 6);
        WriteTestFile(Path(), before);
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        tw::test::AddBoard(file, 7);
        auto seen = std::make_shared<int>(0);
        // Every write of the file, of its record beside it or of the
        // temporary file of a whole-file save fails, up to `failures`.
        files.FailWhere([=](const Call& call) {
            const std::string op = call.Op, name = call.Path.filename().string();
            const bool ours = name.starts_with(Name) || name.starts_with(std::string(".") + Name);
            return (op == "write" || op == "pwrite") && ours && ++*seen <= failures ? EIO : 0;
        });
        if (failures == 2)
            prompts.ExpectMessage("The hand file New Hands.zkf cannot be written: Input/output "
                                  "error. It is left as it is, and this run's boards are saved in "
                                  "New Hands 1.zkf.");
        EXPECT_TRUE(file.SaveBeforeClosing());
        EXPECT_TRUE(prompts.Done());
        files.Disarm();
        const std::vector<int> seven(7, 2);
        if (failures == 1) {
            EXPECT_EQ(tw::test::ReadBack(folder, prompts, Name).Tables, seven);
            EXPECT_FALSE(std::filesystem::exists(Path("New Hands 1.zkf")));
        } else {
            EXPECT_TRUE(ReadTestFile(Path()) == before);
            std::vector<int> aside(6, -1);
            aside.push_back(2);
            EXPECT_EQ(tw::test::ReadBack(folder, prompts, "New Hands 1.zkf").Tables, aside);
        }
    }
}

// A look at a name that fails is no "nothing there": a refused "New
// Hands.zkf" is not renamed over an "Old Hands.zkf" that could not be
// looked at (its boards were lost), nor over a numbered one; it is left as
// it is, and the message gives the system's reason.
TEST_F(HandFileLooks, ANameThatCannotBeLookedAtIsNeverTakenForOneFree) {
    const std::string refused = "Hand records\n";
    const std::string oldHands = tw::test::BoardsText(1, 3);
    for (const char* failing : {"Old Hands.zkf", "Old Hands 1.zkf"}) {
        SCOPED_TRACE(failing);
        WriteTestFile(Path(), refused);
        WriteTestFile(Path("Old Hands.zkf"), oldHands);
        std::filesystem::remove(Path("Old Hands 1.zkf"));
        TZKF file(folder, prompts);
        files.FailWhere(NthCallFails("lstat", 1, failing));
        prompts.ExpectMessage("File, New Hands.zkf, has been corrupted")
            .ExpectMessage(std::string("The hand file Old Hands.zkf ") +
                           (failing == std::string_view("Old Hands.zkf")
                                ? "could not be looked at: Input/output error"
                                : "could not be renamed: the name Old Hands 1.zkf could not be "
                                  "looked at: Input/output error"));
        EXPECT_FALSE(file.OpenZKF(Name));
        files.Disarm();
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(ReadTestFile(Path()), refused);
        EXPECT_EQ(ReadTestFile(Path("Old Hands.zkf")), oldHands);
        EXPECT_FALSE(std::filesystem::exists(Path("Old Hands 1.zkf")));
    }
}

// Boards 7 set aside from a "New Hands.zkf" made read-only, while the look
// at "New Hands 1.zkf" (another's, there already) fails: they go to "New
// Hands 2.zkf", a name certainly free, and the message says so (they went
// to "New Hands 1.zkf", met there as a file another program made).
TEST_F(HandFileLooks, BoardsSetAsideGoToANameCertainlyFree) {
    WriteTestFile(Path(), tw::test::BoardsText(1, 6));
    const std::string other = OtherDealsSetAside(20, 21);
    WriteTestFile(Path("New Hands 1.zkf"), other);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    tw::test::MakeReadOnly(Path());
    tw::test::AddBoard(file, 7);
    files.FailWhere([](const Call& call) {
        return std::string_view(call.Op) == "lstat" && call.Path.filename() == "New Hands 1.zkf"
                   ? EIO
                   : 0;
    });
    prompts.ExpectMessage("The hand file New Hands.zkf has been made read-only. It is left as it "
                          "is, and this run's boards are saved in New Hands 2.zkf.");
    EXPECT_TRUE(file.Save());
    files.Disarm();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(file.FileName, "New Hands 2.zkf");
    EXPECT_EQ(ReadTestFile(Path("New Hands 1.zkf")), other);
    std::vector<int> aside(6, -1);
    aside.push_back(2);
    EXPECT_EQ(tw::test::ReadBack(folder, prompts, "New Hands 2.zkf").Tables, aside);
}

// A save of board 7 killed after its bytes went in, their last 100 torn
// off, leaves its record beside the file (".New Hands.zkf-append"). A start
// whose read of that record fails once does not read the torn bytes as the
// file's (they were read as part of board 6, or as a fault, and saved so):
// it says the file could not be read, saves nothing over it, and the next
// start reads it as it was before the save.
TEST_F(HandFileLooks, ARecordOfASaveCutShortThatCannotBeReadLeavesTheFileUnread) {
    const std::string before = tw::test::BoardsText(1, 6);
    const auto killedAtTheSync = [&](FailingFiles& failing, long stop) {
        WriteTestFile(Path(), before);
        tw::deal::ProgramFolder at(temp.Path(), failing);
        tw::test::ScriptedPrompts quiet;
        TZKF file(at, quiet);
        EXPECT_TRUE(file.OpenZKF(Name));
        tw::test::AddBoard(file, 7);
        failing.Disarm();
        failing.KeepLog(true);
        if (stop > 0) failing.Arm(stop, 0, FailingFiles::Way::Stop);
        try {
            file.Save();
        } catch (const tw::test::RunStopped&) {
        }
    };
    long stop = 0;
    {
        FailingFiles counting;
        killedAtTheSync(counting, 0);
        const auto& log = counting.Log();
        for (std::size_t i = 0, wrote = 0; i < log.size() && stop == 0; ++i) {
            if (log[i].find("write " + std::string(Name)) != std::string::npos) wrote = 1;
            if (wrote && log[i].find(" fsync " + std::string(Name)) != std::string::npos)
                stop = static_cast<long>(i) + 1;
        }
    }
    ASSERT_GT(stop, 0);
    FailingFiles killed;
    killedAtTheSync(killed, stop);
    ASSERT_TRUE(killed.Stopped());
    ASSERT_TRUE(std::filesystem::exists(Path(".New Hands.zkf-append")));
    const std::string torn = ReadTestFile(Path());
    ASSERT_GT(torn.size(), before.size() + 100);
    std::filesystem::resize_file(Path(), torn.size() - 100);
    const std::string left = ReadTestFile(Path());

    {
        TZKF file(folder, prompts);
        files.FailWhere(NthCallFails("pread", 1, ".New Hands.zkf-append"));
        prompts.ExpectMessage("The hand file New Hands.zkf could not be read: Input/output error. "
                              "It is left as it is and nothing is saved over it.");
        EXPECT_FALSE(file.OpenZKF(Name));
        files.Disarm();
        EXPECT_TRUE(prompts.Done());
        file.Save();
    }
    EXPECT_EQ(ReadTestFile(Path()), left);
    EXPECT_TRUE(std::filesystem::exists(Path(".New Hands.zkf-append")));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    EXPECT_EQ(file.Text(), before);
    EXPECT_EQ(file.TheLastHand(), 6);
}
