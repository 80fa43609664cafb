// The files this run's boards are set aside in, and the line of their
// header that says so: the one reader of that line, which numbers the boards
// of "New Hands.zkf" and chooses the file its boards go on in; the line kept
// whole in every file the program writes such boards into, whatever another
// program did to it; and a new "New Hands.zkf" begun at board 1, which takes
// the files set aside from the old one with it, fails with nothing changed,
// and deals no board twice however it is stopped.
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/AnsweringPrompts.h"
#include "support/FailingFiles.h"
#include "support/HandFileBoards.h"
#include "support/OutsideChanges.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using tw::deal::DealGenerator;
using tw::deal::TZKF;
using tw::test::ReadTestFile;
using tw::test::WriteTestFile;

namespace {

constexpr const char* Name = "New Hands.zkf";
const std::string Header =
    "Doctype: ZKF 1.1\r\nEvent: Trickworth 3 - Hand File\r\nScoring: IMP\r\n";
const std::string Question = "Board 100000 is past the last board a hand file can hold "
                             "(99999). Start a New Hands file at hand number 1?";

// Deals first..last, without tables, after `header`.
std::string DealsText(const std::string& header, int first, int last) {
    std::string text = header;
    for (int n = first; n <= last; ++n)
        text += tw::test::OtherDealText(n);
    return text;
}

// A file of boards set aside from "New Hands.zkf", as the program writes it.
std::string SetAsideText(int first, int last) {
    return DealsText(Header + tw::deal::SetAsideLine(Name) + "\r\n", first, last);
}

// The prompts shown, a line each.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

struct HandFileSetAside : ::testing::Test {
    tw::test::TempFolder temp;
    tw::deal::ProgramFolder folder{temp.Path()};
    tw::test::ScriptedPrompts prompts;
    tw::GameState state;
    std::filesystem::path Path(const std::string& name = Name) const { return temp / name; }
    void MakeWritable(const std::filesystem::path& path) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

// "New Hands.zkf" made read-only at board 25, the run going on in "New Hands
// 1.zkf"; at board 35 another program removes that file, puts a folder in
// its place, or cuts it short within its header line. The file the program
// writes the run's boards into says, whole, that they were set aside from
// "New Hands.zkf" (it said nothing, "from New Hands 1.zkf", or kept "from New
// Hand"): the next start, the file still read-only, goes on in it after
// board 35 (it dealt 29 to 33 again into a file of its own), and once the
// file is writable again the message names it.
TEST_F(HandFileSetAside, AFileOfBoardsSetAsideSaysSoWhateverAnotherProgramDidToIt) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> change;
        const char* holds; // the file that holds the run's boards
    } cases[] = {
        {"removed", [](const auto& p) { std::filesystem::remove(p); }, "New Hands 1.zkf"},
        {"a folder in its place", tw::test::FolderInPlace, "New Hands 2.zkf"},
        {"cut within its header line", [](const auto& p) { tw::test::CutShort(p, 100); },
         "New Hands 1.zkf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), tw::test::BoardsText(1, 24));
        {
            TZKF file(folder, prompts);
            ASSERT_TRUE(file.OpenNewHands());
            tw::test::MakeReadOnly(Path());
            prompts.ExpectMessage("this run's boards are saved in New Hands 1.zkf.");
            for (int n = 25; n <= 34; ++n) {
                tw::test::AddBoard(file, n);
                ASSERT_TRUE(file.Save());
            }
            ASSERT_TRUE(prompts.Done());
            c.change(Path("New Hands 1.zkf"));
            prompts.ExpectMessage("New Hands 1.zkf has been changed by another program");
            tw::test::AddBoard(file, 35);
            ASSERT_TRUE(file.Save());
            EXPECT_TRUE(prompts.Done());
            EXPECT_EQ(file.FileName, c.holds);
        }
        const std::string text = ReadTestFile(Path(c.holds));
        EXPECT_EQ(tw::deal::SetAsideOrigin(text), Name);
        EXPECT_EQ(text.rfind("Doctype: ZKF 1.1\r\n", 0), 0u);
        {
            TZKF file(folder, prompts);
            ASSERT_TRUE(file.OpenNewHands());
            EXPECT_EQ(file.FileName, c.holds);
            EXPECT_EQ(file.TheLastHand(), 35);
        }
        MakeWritable(Path());
        prompts.ExpectMessage("The hand file New Hands.zkf goes on from board 36. The boards "
                              "saved when it could not take them are in " +
                              std::string(c.holds) + " (boards 25 to 35).");
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.TheLastHand(), 35);
        for (const char* name : {Name, "New Hands 1.zkf", "New Hands 2.zkf"})
            std::filesystem::remove_all(Path(name));
    }
}

// Whether a file's boards were set aside from "New Hands.zkf" is read one
// way wherever it is asked: for the numbering of its boards, for the file
// they go on in while it is read-only, and by the start of a new file at
// board 1. A remark in capitals counts for all three (the new file went on
// from board 6, naming boards that belong to "Old Hands.zkf", the line left
// as it was); a line after a 2 KB remark counts for all, and one after a 5
// KB remark, past the first 4,096 bytes, for none (it counted for the
// numbering and not for the file to go on in).
TEST_F(HandFileSetAside, TheHeaderLineIsReadOneWayWhereverItIsAsked) {
    const struct {
        const char* what;
        std::string before; // the header lines before it
        std::string line;
        bool counts;
    } cases[] = {
        {"in capitals", "", "REM: BOARDS SET ASIDE FROM NEW HANDS.ZKF", true},
        {"after a 2 KB remark", "Rem: " + std::string(2048, 'x') + "\r\n",
         tw::deal::SetAsideLine(Name), true},
        {"after a 5 KB remark", "Rem: " + std::string(5120, 'x') + "\r\n",
         tw::deal::SetAsideLine(Name), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string aside = DealsText(Header + c.before + c.line + "\r\n", 3, 5);
        WriteTestFile(Path("New Hands 1.zkf"), aside);
        WriteTestFile(Path(), DealsText(Header, 1, 2));
        tw::test::MakeReadOnly(Path());
        {
            TZKF file(folder, prompts);
            ASSERT_TRUE(file.OpenNewHands());
            EXPECT_EQ(file.FileName, c.counts ? "New Hands 1.zkf" : Name);
            EXPECT_EQ(file.TheLastHand(), c.counts ? 5 : 2);
        }
        MakeWritable(Path());
        if (c.counts)
            prompts.ExpectMessage("goes on from board 6. The boards saved when it could not take "
                                  "them are in New Hands 1.zkf (boards 3 to 5).");
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.TheLastHand(), c.counts ? 5 : 2);
        ASSERT_TRUE(file.OpenZKF(""));
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenNewHands());
        EXPECT_EQ(again.TheLastHand(), 0);
        EXPECT_EQ(tw::deal::SetAsideOrigin(ReadTestFile(Path("New Hands 1.zkf"))),
                  c.counts ? "Old Hands.zkf" : "");
        std::filesystem::remove(Path("New Hands 1.zkf"));
    }
}

// A new "New Hands.zkf" at board 1 that cannot be begun: a file of boards set
// aside from it made read-only, which is left as it is (it was written over);
// "Old Hands.zkf" a folder that holds a file; or "Old Hands.zkf" made
// read-only, which is kept as a read-only file set aside is (it was replaced
// without a word). Nothing is changed, the player is told, and board 100000
// deals nothing (it dealt board 1 into the old file, which held a board 1
// already).
TEST_F(HandFileSetAside, ANewFileThatCannotBeBegunChangesNothingAndDealsNothing) {
    enum Kind { ReadOnlyAside, OldHandsFolder, ReadOnlyOldHands };
    const struct {
        const char* what;
        const char* message;
        Kind kind;
    } cases[] = {
        {"a file set aside read-only",
         "The hand file New Hands 1.zkf holds boards set aside from New Hands.zkf and has been "
         "made read-only",
         ReadOnlyAside},
        {"Old Hands.zkf a folder",
         "The hand file New Hands.zkf could not be renamed to Old Hands.zkf", OldHandsFolder},
        {"Old Hands.zkf read-only",
         "The hand file Old Hands.zkf has been made read-only: it is not replaced by New "
         "Hands.zkf.",
         ReadOnlyOldHands},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string own = DealsText(Header, 1, 1) + tw::test::OtherDealText(99999);
        const std::string aside = SetAsideText(3, 5);
        const std::string oldHands = DealsText(Header, 1, 3);
        WriteTestFile(Path(), own);
        WriteTestFile(Path("New Hands 1.zkf"), aside);
        if (c.kind == ReadOnlyAside) {
            tw::test::MakeReadOnly(Path("New Hands 1.zkf"));
        } else if (c.kind == OldHandsFolder) {
            std::filesystem::create_directory(Path("Old Hands.zkf"));
            WriteTestFile(Path("Old Hands.zkf") / "kept.zkf", "kept");
        } else {
            WriteTestFile(Path("Old Hands.zkf"), oldHands);
            tw::test::MakeReadOnly(Path("Old Hands.zkf"));
        }
        TZKF file(folder, prompts);
        DealGenerator dealer(state, file, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        file.DealNumber = file.TheLastHand() + 1;
        ASSERT_EQ(file.DealNumber, 100000);
        prompts.ExpectQuestion(Question, true).ExpectMessage(c.message);
        EXPECT_FALSE(dealer.GetDeal());
        EXPECT_NE(prompts.Log().back().find("No New Hands file has been started at hand number "
                                            "1, and every hand file is left as it was."),
                  std::string::npos);
        EXPECT_EQ(dealer.LastFailure, tw::deal::DealFailure::BoardMissing);
        EXPECT_TRUE(prompts.Done());
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(file.FileName, Name);
        EXPECT_EQ(ReadTestFile(Path()), own);
        EXPECT_EQ(ReadTestFile(Path("New Hands 1.zkf")), aside);
        if (c.kind == ReadOnlyAside)
            EXPECT_FALSE(std::filesystem::exists(Path("Old Hands.zkf")));
        else if (c.kind == OldHandsFolder)
            EXPECT_EQ(ReadTestFile(Path("Old Hands.zkf") / "kept.zkf"), "kept");
        else
            EXPECT_EQ(ReadTestFile(Path("Old Hands.zkf")), oldHands);
        for (const char* name : {Name, "New Hands 1.zkf", "Old Hands.zkf"}) {
            if (std::filesystem::is_regular_file(Path(name))) MakeWritable(Path(name));
            std::filesystem::remove_all(Path(name));
        }
    }
}

// A new "New Hands.zkf" whose last step fails, and whose putting back fails
// too ("Old Hands.zkf" cannot be renamed back): the message says so, and
// not that every file is left as it was; nothing is dealt, and the next
// start puts every file back and says so.
TEST_F(HandFileSetAside, ANewFileWhoseUndoingFailsSaysSoAndIsPutBackAtTheNextStart) {
    using Call = tw::test::FailingFiles::Call;
    const std::string own = DealsText(Header, 99990, 99999);
    const std::string aside = SetAsideText(99985, 99989);
    const std::string oldHands = DealsText(Header, 1, 15);
    WriteTestFile(Path(), own);
    WriteTestFile(Path("New Hands 1.zkf"), aside);
    WriteTestFile(Path("Old Hands.zkf"), oldHands);
    {
        tw::test::FailingFiles files;
        const tw::deal::ProgramFolder failing(temp.Path(), files);
        TZKF file(failing, prompts);
        DealGenerator dealer(state, file, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        file.DealNumber = file.TheLastHand() + 1;
        ASSERT_EQ(file.DealNumber, 100000);
        // The new text of the file set aside cannot be put in its place,
        // nor "New Hands.zkf" back under its name.
        files.FailWhere([](const Call& call) {
            return std::string_view(call.Op) == "rename" &&
                           (call.Path.filename() == ".New Hands 1.zkf-new" ||
                            call.To.filename() == "New Hands.zkf")
                       ? EIO
                       : 0;
        });
        prompts.ExpectQuestion(Question, true)
            .ExpectMessage("The hand file .New Hands 1.zkf-new could not be renamed to New Hands "
                           "1.zkf: Input/output error. No New Hands file has been started at "
                           "hand number 1. Putting the hand files back as they were failed too: "
                           "the hand file New Hands.zkf could not be put back: Input/output "
                           "error. They are put back at the next start.");
        EXPECT_FALSE(dealer.GetDeal());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(prompts.Log().back().find("left as it was"), std::string::npos);
    }
    prompts.ExpectMessage("A New Hands file begun at hand number 1 was cut short. Every hand "
                          "file has been put back as it was.");
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(file.TheLastHand(), 99999);
    EXPECT_EQ(ReadTestFile(Path()), own);
    EXPECT_EQ(ReadTestFile(Path("New Hands 1.zkf")), aside);
    EXPECT_EQ(ReadTestFile(Path("Old Hands.zkf")), oldHands);
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// Board 100000 begins a new "New Hands.zkf", stopped (SIGKILL) at each call
// it makes on the disk in turn: the next start deals no board twice, and
// board 100000 begins the new file once more, where board 1 goes, the old
// file kept whole as "Old Hands.zkf" (the earlier one lost only to a new
// file begun) and the file set aside saying so. The highest board is in
// "New Hands.zkf" (99999, the file set aside holding 99991 to 99996, as when
// it was read-only a while), or in the file set aside (99991 to 99999, "New
// Hands.zkf" read-only since 99990).
TEST_F(HandFileSetAside, ANewFileBegunAndStoppedAtAnyStepDealsNoBoardTwice) {
    const struct {
        const char* what;
        int ownLast;               // "New Hands.zkf" holds 99985 to this
        int asideFirst, asideLast; // "New Hands 1.zkf" holds these
        bool readOnly;             // "New Hands.zkf" read-only
    } cases[] = {
        {"the highest board in New Hands.zkf", 99999, 99991, 99996, false},
        {"the highest board set aside", 99990, 99991, 99999, true},
    };
    for (const auto& c : cases) {
        long calls = 0; // the rotation's calls, counted by the run that is not stopped
        for (long stop = 1; stop == 1 || stop <= calls + 1; ++stop) {
            const bool stops = calls > 0 && stop <= calls;
            SCOPED_TRACE(std::string(c.what) + ", stopped at call " + std::to_string(stop));
            const std::string own = DealsText(Header, 99985, c.ownLast);
            const std::string oldHands = DealsText(Header, 1, 3);
            WriteTestFile(Path(), own);
            WriteTestFile(Path("New Hands 1.zkf"), SetAsideText(c.asideFirst, c.asideLast));
            WriteTestFile(Path("Old Hands.zkf"), oldHands);
            if (c.readOnly) tw::test::MakeReadOnly(Path());
            bool begun = false;
            {
                tw::test::FailingFiles files;
                const tw::deal::ProgramFolder failing(temp.Path(), files);
                tw::test::AnsweringPrompts yes([](int) { return 0; });
                TZKF file(failing, yes);
                DealGenerator dealer(state, file, yes);
                ASSERT_TRUE(file.OpenNewHands());
                file.DealNumber = file.TheLastHand() + 1;
                ASSERT_EQ(file.DealNumber, 100000);
                const long before = files.Calls();
                if (stops) files.Arm(stop, 0, tw::test::FailingFiles::Way::Stop);
                try {
                    begun = dealer.GetDeal();
                } catch (const tw::test::RunStopped&) {
                }
                if (!stops) {
                    ASSERT_TRUE(begun) << Joined(yes.Log);
                    calls = files.Calls() - before;
                }
                EXPECT_EQ(files.Stopped(), stops);
            }
            // The next start: its first board is one no file holds yet, or
            // board 100000, which begins the new file.
            folder.RemoveStaleTemporaryFiles();
            tw::test::AnsweringPrompts yes([](int) { return 0; });
            TZKF file(folder, yes);
            DealGenerator dealer(state, file, yes);
            ASSERT_TRUE(file.OpenNewHands());
            file.DealNumber = file.TheLastHand() + 1;
            const bool rotated = file.DealNumber == 1;
            if (!rotated) {
                EXPECT_EQ(file.DealNumber, 100000);
            }
            ASSERT_TRUE(dealer.GetDeal()) << Joined(yes.Log);
            EXPECT_EQ(file.FileName, Name);
            EXPECT_EQ(file.DealNumber, 1);
            ASSERT_TRUE(file.Save());
            EXPECT_EQ(ReadTestFile(Path("Old Hands.zkf")), own);
            EXPECT_EQ(tw::deal::SetAsideOrigin(ReadTestFile(Path("New Hands 1.zkf"))),
                      "Old Hands.zkf");
            EXPECT_EQ(tw::deal::LastDealOfText(ReadTestFile(Path())), 1);
            // Nothing of the stopped run's is left beside the files.
            for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
                EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
            for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
                MakeWritable(entry.path());
                std::filesystem::remove_all(entry.path());
            }
        }
        EXPECT_GT(calls, 10) << c.what;
    }
}

// Board 100000 with "New Hands.zkf" read-only since board 99985 and the run
// going on in "New Hands 1.zkf", which holds the highest board (99999); Yes.
// The last step of the new file fails: the disk full as the new header of
// "New Hands 1.zkf" is written, the file made read-only at that step (its
// rename refused), or the rename of "New Hands.zkf" itself refused. Every
// file is left as it was, the earlier "Old Hands.zkf" too, nothing is dealt,
// and the message says so; the next start asks again, and a Yes then begins
// the new file. (Board 1 was dealt into a new "New Hands.zkf", and the next
// Yes put it over the "Old Hands.zkf" of 15 boards.)
TEST_F(HandFileSetAside, ANewFileWhoseLastStepFailsLeavesEveryFileAsItWasAndDealsNothing) {
    using Call = tw::test::FailingFiles::Call;
    const struct {
        const char* what;
        std::function<int(const Call&)> rule;
        const char* message;
    } cases[] = {
        {"the disk full as the new header is written",
         [](const Call& call) {
             return std::string_view(call.Op) == "write" &&
                            call.Path.filename().string().find("New Hands 1.zkf-new") !=
                                std::string::npos
                        ? ENOSPC
                        : 0;
         },
         "The hand file New Hands 1.zkf could not be written"},
        {"the file set aside refusing its new text",
         [](const Call& call) {
             return std::string_view(call.Op) == "rename" && call.To.filename() == "New Hands 1.zkf"
                        ? EROFS
                        : 0;
         },
         "could not be renamed to New Hands 1.zkf: Read-only file system."},
        {"New Hands.zkf refusing its rename",
         [](const Call& call) {
             return std::string_view(call.Op) == "rename" && call.To.filename() == "Old Hands.zkf"
                        ? EIO
                        : 0;
         },
         "The hand file New Hands.zkf could not be renamed to Old Hands.zkf: Input/output error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string own = DealsText(Header, 99970, 99984);
        const std::string aside = SetAsideText(99985, 99999);
        const std::string oldHands = DealsText(Header, 1, 15);
        WriteTestFile(Path(), own);
        WriteTestFile(Path("New Hands 1.zkf"), aside);
        WriteTestFile(Path("Old Hands.zkf"), oldHands);
        tw::test::MakeReadOnly(Path());
        {
            tw::test::FailingFiles files;
            const tw::deal::ProgramFolder failing(temp.Path(), files);
            TZKF file(failing, prompts);
            DealGenerator dealer(state, file, prompts);
            ASSERT_TRUE(file.OpenNewHands());
            EXPECT_EQ(file.FileName, "New Hands 1.zkf");
            file.DealNumber = file.TheLastHand() + 1;
            ASSERT_EQ(file.DealNumber, 100000);
            // The first such call fails; the putting back goes through.
            files.FailWhere([&, fired = false](const Call& call) mutable {
                const int error = fired ? 0 : c.rule(call);
                fired = fired || error != 0;
                return error;
            });
            prompts.ExpectQuestion(Question, true).ExpectMessage(c.message);
            EXPECT_FALSE(dealer.GetDeal());
            EXPECT_NE(prompts.Log().back().find("No New Hands file has been started at hand "
                                                "number 1, and every hand file is left as it "
                                                "was."),
                      std::string::npos);
            EXPECT_TRUE(prompts.Done());
            EXPECT_EQ(dealer.LastFailure, tw::deal::DealFailure::BoardMissing);
            files.FailWhere(nullptr);
            ASSERT_TRUE(file.Save());
        }
        EXPECT_EQ(ReadTestFile(Path()), own);
        EXPECT_EQ(ReadTestFile(Path("New Hands 1.zkf")), aside);
        EXPECT_EQ(ReadTestFile(Path("Old Hands.zkf")), oldHands);
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        // The next start asks again, and the new file is begun.
        TZKF file(folder, prompts);
        DealGenerator dealer(state, file, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        file.DealNumber = file.TheLastHand() + 1;
        ASSERT_EQ(file.DealNumber, 100000);
        prompts.ExpectQuestion(Question, true);
        ASSERT_TRUE(dealer.GetDeal());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, Name);
        EXPECT_EQ(file.DealNumber, 1);
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(ReadTestFile(Path("Old Hands.zkf")), own);
        EXPECT_EQ(tw::deal::SetAsideOrigin(ReadTestFile(Path("New Hands 1.zkf"))), "Old Hands.zkf");
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
            MakeWritable(entry.path());
            std::filesystem::remove_all(entry.path());
        }
    }
}
