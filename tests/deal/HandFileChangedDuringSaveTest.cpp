// The open hand file changed by another program while the program saves
// it, at each step of the save (the file opened, the intent record, the
// write, the sync, the rename, the save's writing done): no crash, no hole,
// nothing of the other program's or of this run's lost, and the file's
// identity is that of what the save read and wrote.
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/HandFileBoards.h"
#include "support/OutsideChanges.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using tw::deal::SaveStep;
using tw::deal::TZKF;
using SaveKind = tw::deal::TZKF::SaveKind;
using tw::test::AddBoard;
using tw::test::ReadTestFile;
using tw::test::WriteTestFile;

namespace {

constexpr const char* Name = "New Hands.zkf";
constexpr const char* ReadAgain = "has been changed by another program. It has been read again";

struct HandFileChangedDuringSave : ::testing::Test {
    tw::test::TempFolder temp;
    tw::deal::ProgramFolder folder{temp.Path()};
    tw::test::ScriptedPrompts prompts;
    std::filesystem::path Path() const { return temp.Path() / Name; }

    // Runs `change` once, at `step` of a save of the kind `kind`.
    static void ChangeAt(TZKF& file, SaveKind kind, SaveStep step, std::function<void()> change) {
        file.AtSaveStep = [kind, step, change = std::move(change), done = false](
                              SaveKind k, SaveStep s) mutable {
            if (done || k != kind || s != step) return;
            done = true;
            change();
        };
    }

    // The file as a new reader sees it: a hand file (or nothing at all), no
    // NUL byte in it.
    tw::test::SeenHandFile Reads(const std::string& name = Name) {
        const std::string bytes = ReadTestFile(temp / name);
        EXPECT_EQ(bytes.find('\0'), std::string::npos) << name << " holds a NUL byte";
        tw::test::SeenHandFile seen = tw::test::ReadBack(folder, prompts, name);
        EXPECT_TRUE(seen.Opened) << name;
        if (!seen.Text.empty()) {
            EXPECT_EQ(seen.Text.rfind("Doctype: ZKF 1.1\r\n", 0), 0u) << name;
        }
        return seen;
    }

    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

// A smaller file copied over the hand file, or the file emptied, just after
// the program's append: the program goes on from what it read and wrote,
// held in memory of its own, and never reads the file's bytes where another
// program has since cut them away (which stopped it with SIGBUS).
TEST_F(HandFileChangedDuringSave, AFileCutJustAfterAnAppendDoesNotStopTheProgram) {
    const std::string smaller = tw::test::BoardsText(901, 902, "Ann");
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> change;
    } cases[] = {
        {": >", [](const auto& p) { tw::test::CutShort(p, 0); }},
        {"cp smaller.zkf", [&](const auto& p) { tw::test::WriteInPlace(p, smaller); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = tw::test::BoardsText(1, 20);
        ASSERT_GT(original.size(), 32000u); // several pages
        WriteTestFile(Path(), original);
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 21);
        ChangeAt(file, SaveKind::Appended, SaveStep::Written, [&] { c.change(Path()); });
        ASSERT_TRUE(file.Save());
        file.AtSaveStep = nullptr;
        const std::string now = ReadTestFile(Path());
        EXPECT_FALSE(file.HasDeal(5));
        EXPECT_EQ(file.Text(), now);
        EXPECT_EQ(Reads().Text, now);
        std::filesystem::remove(Path());
    }
}

// The file's identity after a save is that of what the save wrote (the
// file appended to, the temporary file before its rename, the file as a
// failed write put it back), never the file found at its name afterwards:
// another program's change just after the save is seen as a change, and
// its deals are kept.
TEST_F(HandFileChangedDuringSave, AChangeJustAfterASaveIsNotTakenForTheSavesOwn) {
    const std::string smaller = tw::test::BoardsText(901, 902, "Ann");
    enum class Save { Whole, FailedAppend };
    for (const Save save : {Save::Whole, Save::FailedAppend}) {
        SCOPED_TRACE(save == Save::Whole ? "written whole" : "a failed append");
        WriteTestFile(Path(), tw::test::BoardsText(1, 3));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        const tw::deal::AppendStop fail{tw::deal::AppendStage::Sync, false, 0};
        if (save == Save::Whole) {
            file.Put(1, "Event: Club");
            ChangeAt(file, SaveKind::Rewritten, SaveStep::Written,
                     [&] { tw::test::WriteInPlace(Path(), smaller); });
            ASSERT_TRUE(file.Save());
        } else {
            AddBoard(file, 4);
            file.InterruptAppend = &fail;
            ChangeAt(file, SaveKind::Appended, SaveStep::Written,
                     [&] { tw::test::AppendBytes(Path(), tw::test::OtherDealText(900)); });
            prompts.ExpectMessage("could not be written");
            ASSERT_FALSE(file.Save());
            file.InterruptAppend = nullptr;
        }
        file.AtSaveStep = nullptr;
        prompts.ExpectMessage(ReadAgain);
        AddBoard(file, 5);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        const tw::test::SeenHandFile seen = Reads();
        EXPECT_EQ(seen.Text, file.Text());
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF(Name));
        EXPECT_TRUE(again.HasDeal(save == Save::Whole ? 901 : 900)) << "the other program's deal";
        EXPECT_TRUE(again.HasDeal(5)) << "this run's board";
        std::filesystem::remove(Path());
    }
}
