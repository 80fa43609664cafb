// The files this run's boards are set aside in, and the line of their
// header that says so: the one reader of that line, which numbers the boards
// of "New Hands.zkf" and chooses the file its boards go on in, and the line
// kept whole in every file the program writes such boards into, whatever
// another program did to it. (A new "New Hands.zkf" begun at board 1, which
// takes those files with it: HandFileRotationTest.cpp.)
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/AnsweringPrompts.h"
#include "support/FailingFiles.h"
#include "support/HandFileBoards.h"
#include "support/HandFileTexts.h"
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

using tw::test::DealsText;

constexpr const char* Name = "New Hands.zkf";
const std::string& Header = tw::test::HandFileHeader;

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
