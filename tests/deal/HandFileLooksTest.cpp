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

#include <cerrno>
#include <filesystem>
#include <functional>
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

struct HandFileLooks : ::testing::Test {
    tw::test::TempFolder temp;
    FailingFiles files;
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
