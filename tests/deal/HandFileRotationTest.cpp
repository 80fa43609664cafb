// A new "New Hands.zkf" begun at board 1, which takes the files set aside
// from the old one with it: done whole at one point, or every file left as
// it was and nothing dealt, whatever call fails or stops the run and
// whatever look at a file fails; undone at the next start when it was cut
// short, and never undone once done; the messages true, naming the hand
// files the player knows.
#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/AnsweringPrompts.h"
#include "support/FailingFiles.h"
#include "support/HandFileTexts.h"
#include "support/OutsideChanges.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

using tw::deal::DealGenerator;
using tw::deal::TZKF;
using tw::test::DealsText;
using tw::test::FailingFiles;
using tw::test::Joined;
using tw::test::ReadTestFile;
using tw::test::SetAsideText;
using tw::test::WriteTestFile;
using Call = FailingFiles::Call;

namespace {

constexpr const char* Name = "New Hands.zkf";
const std::string& Header = tw::test::HandFileHeader;
const std::string Question = "Board 100000 is past the last board a hand file can hold "
                             "(99999). Start a New Hands file at hand number 1?";

// Every file of a folder with its bytes, the hidden ones too.
using Files = std::map<std::string, std::string>;

bool IsLook(const Call& call) {
    const std::string_view op(call.Op);
    return op == "stat" || op == "lstat" || op == "fstat" || op == "faccessat" || op == "readdir";
}

// A whole-file write's temporary file, not one of the rotation's renames.
bool IsTemporaryFile(const std::filesystem::path& path) {
    return path.filename().string().find(".zkf.") != std::string::npos;
}

// Fails the first call for which `matches` holds, with `error`.
std::function<int(const Call&)> Once(std::function<bool(const Call&)> matches, int error = EIO) {
    return [matches = std::move(matches), error, fired = false](const Call& call) mutable {
        const bool fails = !fired && matches(call);
        fired = fired || fails;
        return fails ? error : 0;
    };
}

struct HandFileRotation : ::testing::Test {
    tw::test::TempFolder temp;
    tw::deal::ProgramFolder folder{temp.Path()};
    tw::test::ScriptedPrompts prompts;
    tw::GameState state;
    std::filesystem::path Path(const std::string& name = Name) const { return temp / name; }
    void MakeWritable(const std::filesystem::path& path) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    // Empties the folder and writes `files` into it.
    void Lay(const Files& files) {
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
            if (entry.is_regular_file()) MakeWritable(entry.path());
            std::filesystem::remove_all(entry.path());
        }
        for (const auto& [name, text] : files)
            WriteTestFile(Path(name), text);
    }
    Files Now() const {
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            files[entry.path().filename().string()] =
                entry.is_regular_file() ? ReadTestFile(entry.path()) : "(not a file)";
        return files;
    }
    // The names beside the hand files, a line each: what a change left.
    std::string Hidden() const {
        std::string names;
        for (const auto& [name, text] : Now())
            if (name[0] == '.') names += name + "\n";
        return names;
    }
    // The rotation as board 100000 starts it, answered Yes, with `files`
    // failing as `arm` arms them once the file is open; whether a board was
    // dealt (board 1 of a new "New Hands.zkf").
    bool DealBoard100000(FailingFiles& files, tw::Prompts& answers,
                         const std::function<void()>& arm = {}) {
        const tw::deal::ProgramFolder failing(temp.Path(), files);
        TZKF file(failing, answers);
        DealGenerator dealer(state, file, answers);
        EXPECT_TRUE(file.OpenNewHands());
        file.DealNumber = file.TheLastHand() + 1;
        EXPECT_EQ(file.DealNumber, 100000);
        if (arm) arm();
        const bool dealt = dealer.GetDeal();
        if (dealt) {
            EXPECT_EQ(file.DealNumber, 1);
            EXPECT_EQ(file.FileName, Name);
        }
        return dealt;
    }
    // What a message of a new file begun at board 1 must never say: the
    // folder's own path, or a hidden name beside a hand file.
    void ExpectPlainNames(const std::vector<std::string>& messages) const {
        for (const auto& line : messages) {
            if (line.find("hand number 1") == std::string::npos) continue;
            EXPECT_EQ(line.find(temp.Path().string()), std::string::npos) << line;
            EXPECT_EQ(line.find("zkf-"), std::string::npos) << line;
        }
    }
    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

// A new "New Hands.zkf" at board 1 that cannot be begun: a file of boards set
// aside from it made read-only, which is left as it is (it was written over);
// "Old Hands.zkf" a folder that holds a file; or "Old Hands.zkf" made
// read-only, which is kept as a read-only file set aside is (it was replaced
// without a word). Nothing is changed, the player is told, and board 100000
// deals nothing (it dealt board 1 into the old file, which held a board 1
// already).
TEST_F(HandFileRotation, ANewFileThatCannotBeBegunChangesNothingAndDealsNothing) {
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
// start puts every file back and says so. The messages name the hand files
// the player knows (it named ".New Hands 1.zkf-new").
TEST_F(HandFileRotation, ANewFileWhoseUndoingFailsSaysSoAndIsPutBackAtTheNextStart) {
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
            .ExpectMessage("The hand file New Hands 1.zkf could not be changed: Input/output "
                           "error. No New Hands file has been started at hand number 1. Putting "
                           "the hand files back as they were failed too: the hand file New "
                           "Hands.zkf could not be put back: Input/output error. They are put "
                           "back at the next start.");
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
// it makes on the disk in turn: the next start leaves nothing of it beside
// the files, and deals no board twice, and
// board 100000 begins the new file once more, where board 1 goes, the old
// file kept whole as "Old Hands.zkf" (the earlier one lost only to a new
// file begun) and the file set aside saying so. The highest board is in
// "New Hands.zkf" (99999, the file set aside holding 99991 to 99996, as when
// it was read-only a while), or in the file set aside (99991 to 99999, "New
// Hands.zkf" read-only since 99990).
TEST_F(HandFileRotation, ANewFileBegunAndStoppedAtAnyStepDealsNoBoardTwice) {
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
            // The start settles what the stopped run left: nothing of it is
            // beside the files any more (a new text written before the
            // record stayed for good).
            EXPECT_EQ(Hidden(), "") << Joined(yes.Log);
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
// rename refused), the rename of "New Hands.zkf" itself refused, or the
// folder's sync after the last rename failing (the renames may not be on
// the disk yet, and the record of them would be gone). Every
// file is left as it was, the earlier "Old Hands.zkf" too, nothing is dealt,
// and the message says so; the next start asks again, and a Yes then begins
// the new file. (Board 1 was dealt into a new "New Hands.zkf", and the next
// Yes put it over the "Old Hands.zkf" of 15 boards.)
TEST_F(HandFileRotation, ANewFileWhoseLastStepFailsLeavesEveryFileAsItWasAndDealsNothing) {
    using Call = tw::test::FailingFiles::Call;
    const struct {
        const char* what;
        std::function<int(const Call&)> rule;
        const char* message;
    } cases[] = {
        {"the disk full as the new header is written",
         [](const Call& call) {
             return std::string_view(call.Op).ends_with("write") &&
                            call.Path.filename().string().find("New Hands 1.zkf-new") !=
                                std::string::npos
                        ? ENOSPC
                        : 0;
         },
         "The hand file New Hands 1.zkf could not be written: No space left on device."},
        {"the file set aside refusing its new text",
         [](const Call& call) {
             return std::string_view(call.Op) == "rename" && call.To.filename() == "New Hands 1.zkf"
                        ? EROFS
                        : 0;
         },
         "The hand file New Hands 1.zkf could not be changed: Read-only file system."},
        {"New Hands.zkf refusing its rename",
         [](const Call& call) {
             return std::string_view(call.Op) == "rename" && call.To.filename() == "Old Hands.zkf"
                        ? EIO
                        : 0;
         },
         "The hand file New Hands.zkf could not be renamed to Old Hands.zkf: Input/output error."},
        {"the folder's sync failing after the last rename",
         [renamed = false](const Call& call) mutable {
             const std::string_view op(call.Op);
             renamed = renamed || (op == "rename" && call.To.filename() == "New Hands 1.zkf");
             return renamed && op == "fsync" && std::filesystem::is_directory(call.Path) ? EIO : 0;
         },
         "The renamed hand files could not be written to the disk: Input/output error."},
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

// Every rename of a new "New Hands.zkf" made, its record cannot be removed
// (EIO, once): the change is not done, and is undone there and then;
// nothing is dealt, and the message says so. The next Yes begins the new
// file, and once begun it is never undone: "Old Hands.zkf" saved whole
// afterwards (a new file at its name, as the program's own save makes it)
// and a start find it done. (The record outlived the change and board 1 was
// dealt; a start after such a save took the change for one cut short, the
// file at "Old Hands.zkf" being no longer the one moved there, undid it and
// removed the only copy of the boards of "New Hands 1.zkf".)
TEST_F(HandFileRotation, TheChangeIsDoneOnceItsRecordIsGoneAndThenForGood) {
    const Files before = {{Name, DealsText(Header, 99990, 99999)},
                          {"New Hands 1.zkf", SetAsideText(99985, 99989)},
                          {"Old Hands.zkf", DealsText(Header, 1, 15)}};
    Lay(before);
    {
        FailingFiles files;
        prompts.ExpectQuestion(Question, true)
            .ExpectMessage("The record of the change beside New Hands.zkf could not be removed: "
                           "Input/output error. No New Hands file has been started at hand "
                           "number 1, and every hand file is left as it was.");
        EXPECT_FALSE(DealBoard100000(files, prompts, [&] {
            files.FailWhere(Once([](const Call& call) {
                return std::string_view(call.Op) == "unlink" &&
                       call.Path.filename() == ".New Hands.zkf-rotate";
            }));
        }));
        EXPECT_TRUE(prompts.Done());
    }
    EXPECT_EQ(Now(), before);
    {
        FailingFiles files;
        prompts.ExpectQuestion(Question, true);
        EXPECT_TRUE(DealBoard100000(files, prompts));
    }
    tw::test::ReplaceByRename(Path("Old Hands.zkf"), before.at(Name));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    EXPECT_EQ(file.TheLastHand(), 0);
    EXPECT_EQ(ReadTestFile(Path("Old Hands.zkf")), before.at(Name));
    EXPECT_EQ(tw::deal::SetAsideOrigin(ReadTestFile(Path("New Hands 1.zkf"))), "Old Hands.zkf");
    EXPECT_EQ(tw::deal::LastDealOfText(ReadTestFile(Path("New Hands 1.zkf"))), 99989);
    EXPECT_EQ(Hidden(), "");
}

// Two files set aside from "New Hands.zkf"; each rename of the new file made
// to fail in turn (EIO), alone and then with each look the undoing takes
// after it failing too. Alone, every file is left byte for byte as it was,
// with nothing beside them, and the message says so: the new text already
// in "New Hands 1.zkf" as a rename of "New Hands 2.zkf" fails is undone too.
// With a look failing as well, a name that could not be looked at is never
// taken for one the step left alone: the message says that every file is
// left as it was only where that is so, and otherwise the next start puts
// every file back. (With the look at ".Old Hands.zkf-old" failing, "Old
// Hands.zkf" stayed hidden under that name for good, under "every hand file
// is left as it was".)
TEST_F(HandFileRotation, AFailedStepIsUndoneWholeAndTheUndoingTakesNoFailedLookForAnAnswer) {
    const Files before = {{Name, DealsText(Header, 99995, 99999)},
                          {"New Hands 1.zkf", SetAsideText(99985, 99989)},
                          {"New Hands 2.zkf", SetAsideText(99990, 99994)},
                          {"Old Hands.zkf", DealsText(Header, 1, 15)}};
    const auto isRename = [](const Call& call) {
        return std::string_view(call.Op) == "rename" && !IsTemporaryFile(call.Path);
    };
    long renames = 0; // the change's, counted by a run in which none fails
    for (long rename = 0; rename == 0 || rename <= renames; ++rename) {
        long looks = 0; // the looks after the failing rename, counted with none failing
        for (long look = 0; look == 0 || (rename > 0 && look <= looks); ++look) {
            SCOPED_TRACE("rename " + std::to_string(rename) + " fails, then look " +
                         std::to_string(look));
            Lay(before);
            FailingFiles files;
            tw::test::AnsweringPrompts yes([](int) { return 0; });
            bool armed = false;
            long renamesSeen = 0, looksSeen = 0;
            files.FailWhere([&](const Call& call) {
                if (!armed) return 0;
                if (isRename(call) && ++renamesSeen == rename) return EIO;
                return rename > 0 && renamesSeen >= rename && IsLook(call) && ++looksSeen == look
                           ? EIO
                           : 0;
            });
            const bool dealt = DealBoard100000(files, yes, [&] { armed = true; });
            ExpectPlainNames(yes.Log);
            if (rename == 0) {
                ASSERT_TRUE(dealt) << Joined(yes.Log);
                renames = renamesSeen;
                continue;
            }
            if (look == 0) looks = looksSeen;
            EXPECT_FALSE(dealt);
            const std::string said = yes.Log.empty() ? "" : yes.Log.back();
            if (look == 0 || said.find("left as it was") != std::string::npos) {
                EXPECT_NE(said.find("every hand file is left as it was."), std::string::npos)
                    << said;
                EXPECT_EQ(Now(), before) << said;
            } else {
                EXPECT_NE(said.find("They are put back at the next start."), std::string::npos)
                    << said;
            }
            tw::test::AnsweringPrompts next([](int) { return 0; });
            TZKF file(folder, next);
            ASSERT_TRUE(file.OpenNewHands());
            EXPECT_EQ(Now(), before) << Joined(next.Log);
        }
    }
    EXPECT_EQ(renames, 6);
}

// "New Hands.zkf" holds the highest board, "New Hands 1.zkf" five boards set
// aside from it, "Old Hands.zkf" the player's 40 deals; board 100000, Yes.
// Each look the change takes at the folder and its files (a listing, a
// stat, an lstat, an fstat, an access check) made to fail in turn (EIO,
// once): the new file is begun whole, or nothing changes and nothing is
// dealt, and the message gives the system's reason, never that another
// program changed a file. (A failed listing, or a failed stat of "New
// Hands 1.zkf", left that file saying "New Hands.zkf" beside a new "New
// Hands.zkf", whose boards later took its numbers again; a failed stat of
// "New Hands.zkf" dealt board 1 into it beside its board 1 of before.)
TEST_F(HandFileRotation, ALookThatFailsIsNeverTakenForAnAnswer) {
    const Files before = {{Name, DealsText(Header, 99991, 99999)},
                          {"New Hands 1.zkf", SetAsideText(99986, 99990)},
                          {"Old Hands.zkf", DealsText(Header, 1, 40)}};
    std::string retold = before.at("New Hands 1.zkf");
    retold.replace(retold.find(Name), std::string_view(Name).size(), "Old Hands.zkf");
    long looks = 0; // the looks of a run in which none fails
    for (long look = 0; look == 0 || look <= looks; ++look) {
        SCOPED_TRACE("look " + std::to_string(look) + " fails");
        Lay(before);
        FailingFiles files;
        tw::test::AnsweringPrompts yes([](int) { return 0; });
        bool armed = false;
        long seen = 0;
        files.FailWhere(
            [&](const Call& call) { return armed && IsLook(call) && ++seen == look ? EIO : 0; });
        const bool dealt = DealBoard100000(files, yes, [&] { armed = true; });
        if (look == 0) {
            ASSERT_TRUE(dealt) << Joined(yes.Log);
            looks = seen;
        }
        const std::string said = Joined(yes.Log);
        ExpectPlainNames(yes.Log);
        EXPECT_EQ(said.find("another program"), std::string::npos) << said;
        const Files now = Now();
        if (now.count("Old Hands.zkf") && now.at("Old Hands.zkf") == before.at(Name)) {
            EXPECT_EQ(now.at("New Hands 1.zkf"), retold);
            EXPECT_EQ(Hidden().find("zkf-"), std::string::npos) << Hidden();
        } else {
            EXPECT_FALSE(dealt);
            EXPECT_EQ(now, before) << said;
            EXPECT_NE(said.find("Input/output error"), std::string::npos) << said;
        }
    }
    EXPECT_GT(looks, 10);
}

// A new "New Hands.zkf" begun whole whose tidying fails (the earlier "Old
// Hands.zkf", moved aside, cannot be removed: EIO once): board 1 is dealt,
// the message says what is left and that the next start removes it, which
// it does. (Nothing was said.)
TEST_F(HandFileRotation, WhatTheTidyingLeavesIsSaidAndRemovedByTheNextStart) {
    const std::string own = DealsText(Header, 99990, 99999);
    Lay({{Name, own}, {"Old Hands.zkf", DealsText(Header, 1, 15)}});
    {
        FailingFiles files;
        prompts.ExpectQuestion(Question, true)
            .ExpectMessage("A New Hands file has been started at hand number 1, and the earlier "
                           "copy of Old Hands.zkf could not be removed: Input/output error. It "
                           "is removed at the next start.");
        EXPECT_TRUE(DealBoard100000(files, prompts, [&] {
            files.FailWhere(Once([](const Call& call) {
                return std::string_view(call.Op) == "unlink" &&
                       call.Path.filename() == ".Old Hands.zkf-old";
            }));
        }));
        EXPECT_TRUE(prompts.Done());
    }
    EXPECT_EQ(Hidden(), ".Old Hands.zkf-old\n");
    folder.RemoveStaleTemporaryFiles();
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    EXPECT_EQ(Hidden(), "");
    EXPECT_EQ(ReadTestFile(Path("Old Hands.zkf")), own);
}

// A new "New Hands.zkf" an earlier build left cut short, its record in that
// build's form: the next start reads it as that build meant it. Stopped
// after its first two renames, it is undone, every file put back, and the
// player told; stopped with every rename made and the earlier "Old
// Hands.zkf" removed already, it is done, and only what is left aside goes.
TEST_F(HandFileRotation, ARecordAnEarlierBuildLeftIsReadAsItMeantIt) {
    const std::string own = DealsText(Header, 99990, 99999);
    const std::string aside = SetAsideText(99985, 99989);
    const std::string oldHands = DealsText(Header, 1, 15);
    std::string retold = aside;
    retold.replace(retold.find(Name), std::string_view(Name).size(), "Old Hands.zkf");
    const auto identity = [&](const std::string& name) {
        struct stat info {};
        ::lstat(Path(name).c_str(), &info);
        return std::to_string(info.st_dev) + " " + std::to_string(info.st_ino);
    };
    // Its record: a line a rename (the file it moves, by device and inode),
    // then the digest of all before it.
    const auto writeRecord = [&](const std::vector<std::string>& steps) {
        std::string text = "Trickworth rotation 1\n";
        for (const auto& step : steps)
            text += step + "\n";
        tw::deal::ByteDigest digest;
        digest.Add(text);
        WriteTestFile(Path(".New Hands.zkf-rotate"), text + std::to_string(digest.Value()) + "\n");
    };
    // Cut short after "Old Hands.zkf" was moved aside and "New Hands.zkf"
    // put in its place.
    Lay({{".Old Hands.zkf-old", oldHands},
         {"Old Hands.zkf", own},
         {"New Hands 1.zkf", aside},
         {".New Hands 1.zkf-new", retold}});
    writeRecord(
        {"A " + identity(".Old Hands.zkf-old") + " Old Hands.zkf\t.Old Hands.zkf-old",
         "C " + identity("Old Hands.zkf") + " New Hands.zkf\tOld Hands.zkf",
         "A " + identity("New Hands 1.zkf") + " New Hands 1.zkf\t.New Hands 1.zkf-old",
         "P " + identity(".New Hands 1.zkf-new") + " .New Hands 1.zkf-new\tNew Hands 1.zkf"});
    prompts.ExpectMessage("A New Hands file begun at hand number 1 was cut short. Every hand "
                          "file has been put back as it was.");
    {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        EXPECT_TRUE(prompts.Done());
    }
    EXPECT_EQ(Now(), (Files{{Name, own}, {"New Hands 1.zkf", aside}, {"Old Hands.zkf", oldHands}}));
    // Every rename made; only "New Hands 1.zkf" as it was is left aside.
    Lay({{"Old Hands.zkf", own},
         {"New Hands 1.zkf", retold},
         {".New Hands 1.zkf-old", aside},
         {"gone", ""}});
    const std::string gone = identity("gone");
    std::filesystem::remove(Path("gone"));
    writeRecord({"A " + gone + " Old Hands.zkf\t.Old Hands.zkf-old",
                 "C " + identity("Old Hands.zkf") + " New Hands.zkf\tOld Hands.zkf",
                 "A " + identity(".New Hands 1.zkf-old") + " New Hands 1.zkf\t.New Hands 1.zkf-old",
                 "P " + identity("New Hands 1.zkf") + " .New Hands 1.zkf-new\tNew Hands 1.zkf"});
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    EXPECT_EQ(file.TheLastHand(), 0);
    Files now = Now();
    now.erase(Name);
    EXPECT_EQ(now, (Files{{"New Hands 1.zkf", retold}, {"Old Hands.zkf", own}}));
}
