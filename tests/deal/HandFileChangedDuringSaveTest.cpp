// The open hand file changed by another program while the program saves
// it, at each step of the save (the file opened, the intent record, the
// write, the sync, the rename, the save's writing done): no crash, no hole,
// nothing of the other program's or of this run's lost, and the file's
// identity is that of what the save read and wrote.
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "scoring/BoardResults.h"
#include "support/FailingFiles.h"
#include "support/FileSizeLimit.h"
#include "support/HandFileBoards.h"
#include "support/OutsideChanges.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

using tw::deal::TZKF;
using tw::test::FailingFiles;
using tw::test::SaveStep;
using SaveKind = tw::deal::TZKF::SaveKind;
using tw::test::AddBoard;
using tw::test::LockHolder;
using tw::test::ReadTestFile;
using tw::test::WriteTestFile;

namespace {

constexpr const char* Name = "New Hands.zkf";
constexpr const char* ReadAgain = "has been changed by another program. It has been read again";

struct HandFileChangedDuringSave : ::testing::Test {
    tw::test::TempFolder temp;
    FailingFiles files;
    tw::deal::ProgramFolder folder{temp.Path(), files};
    tw::test::ScriptedPrompts prompts;
    std::filesystem::path Path() const { return temp.Path() / Name; }

    // Runs `change` once, at `step` of a save of the kind `kind` (as a save
    // whose sync fails makes its steps, with `writeFails`).
    void ChangeAt(SaveKind kind, SaveStep step, std::function<void()> change,
                  bool writeFails = false, SaveStep reached = SaveStep::Open) {
        tw::test::ChangeAtStep(files, kind, step, Path(), std::move(change), writeFails, reached);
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

    // Another program adding its deal 900: appended (`cat >>`), or in an
    // edited copy of the file renamed over it (an editor's save), which
    // reads again with a message.
    struct Change {
        const char* what;
        std::function<void(const std::filesystem::path&)> change;
        const char* message; // none when the change is taken in without a word
    };
    static std::vector<Change> AddingDeal900() {
        return {
            {"cat >>",
             [](const auto& p) { tw::test::AppendBytes(p, tw::test::OtherDealText(900)); },
             nullptr},
            {"an editor's save",
             [](const auto& p) {
                 tw::test::ReplaceByRename(p, tw::test::BoardsText(1, 3, "Edited") +
                                                  tw::test::OtherDealText(900));
             },
             ReadAgain},
        };
    }

    // The file emptied (`: >`), or a smaller file of another program's deals
    // 901 and 902 copied over it in place (`cp`), with the deals it leaves.
    struct Cut {
        const char* what;
        std::function<void(const std::filesystem::path&)> change;
        std::vector<int> theirs;
    };
    static std::vector<Cut> EmptiedOrCopiedSmaller() {
        return {
            {": >", [](const auto& p) { tw::test::CutShort(p, 0); }, {}},
            {"cp smaller.zkf",
             [](const auto& p) {
                 tw::test::WriteInPlace(p, tw::test::BoardsText(901, 902, "Ann"));
             },
             {901, 902}},
        };
    }

    // `file` opened on the hand file `text` (boards 1 to 20), board 21
    // played and saved in it, its results worked out as the table does.
    void SaveBoard21(TZKF& file, const std::string& text) {
        WriteTestFile(Path(), text);
        file.BoardResults = [](TZKF& f) { tw::scoring::ComputeBoardResults(f); };
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 21);
        ASSERT_TRUE(file.Save());
    }

    // After a copy of another program's deals 901 to `last` went over the
    // file: the next save leaves it as the lines write it, with one doctype
    // line and every deal of the copy; `again` is then the file read anew.
    void ExpectSavedWithTheCopy(TZKF& file, int last, TZKF& again) {
        ASSERT_TRUE(file.Save());
        const std::string bytes = ReadTestFile(Path());
        EXPECT_EQ(bytes, file.Text());
        EXPECT_EQ(bytes.find("Doctype", 1), std::string::npos) << "a doctype line inside";
        ASSERT_TRUE(again.OpenZKF(Name));
        for (int n = 901; n <= last; ++n)
            EXPECT_TRUE(again.ReadDeal(n)) << "their deal " << n;
    }

    // `file` opened on the hand file of boards 1 to 20, which another
    // program then opens for appending (its descriptor `held`); a table of
    // deal 2 saved, which writes the file whole: the descriptor is on the
    // file renamed away.
    int held = -1;
    void SaveWholeWhileHeld(TZKF& file) {
        WriteTestFile(Path(), tw::test::BoardsText(1, 20));
        ASSERT_TRUE(file.OpenZKF(Name));
        held = ::open(Path().c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(held, 0);
        ASSERT_TRUE(file.ReadDeal(2));
        tw::test::AddTable(file, "Later", 450);
        ASSERT_TRUE(file.Save());
        ASSERT_EQ(file.LastSaveKind(), SaveKind::Rewritten);
    }

    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

// A smaller file copied over the hand file, or the file emptied, just after
// the program's append: the program goes on from what it read and wrote,
// held in memory of its own, and never reads the file's bytes where another
// program has since cut them away (which stopped it with SIGBUS). Its next
// operation reads the file as it now is and writes this run's board back.
TEST_F(HandFileChangedDuringSave, AFileCutJustAfterAnAppendDoesNotStopTheProgram) {
    for (const auto& c : EmptiedOrCopiedSmaller()) {
        SCOPED_TRACE(c.what);
        const std::string original = tw::test::BoardsText(1, 20);
        ASSERT_GT(original.size(), 32000u); // several pages
        WriteTestFile(Path(), original);
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 21);
        ChangeAt(SaveKind::Appended, SaveStep::Written, [&] { c.change(Path()); });
        ASSERT_TRUE(file.Save());
        files.Disarm();
        prompts.ExpectMessage("written back into it: board 21.");
        EXPECT_FALSE(file.HasDeal(5));
        EXPECT_TRUE(file.HasDeal(21));
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(Reads().Text, file.Text());
        for (int n : c.theirs)
            EXPECT_TRUE(file.HasDeal(n)) << "their deal " << n;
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
        if (save == Save::Whole) {
            file.Put(1, "Event: Club");
            ChangeAt(SaveKind::Rewritten, SaveStep::Written,
                     [&] { tw::test::WriteInPlace(Path(), smaller); });
            ASSERT_TRUE(file.Save());
        } else {
            AddBoard(file, 4);
            // The sync of the appended bytes fails.
            files.FailAt({"fsync", Name}, EIO);
            ChangeAt(
                SaveKind::Appended, SaveStep::Written,
                [&] { tw::test::AppendBytes(Path(), tw::test::OtherDealText(900)); }, true);
            prompts.ExpectMessage("could not be written");
            ASSERT_FALSE(file.Save());
        }
        files.Disarm();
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

// The file emptied, or a smaller file copied over it, at the instant of an
// append (after its checks, as its bytes go): the board goes after whatever
// the file then holds, never at the old end's place (which left a file of
// NUL bytes, or this run's board in the middle of the copied file), and the
// save sees where it went and writes the file as the change and the board
// make it.
TEST_F(HandFileChangedDuringSave, AChangeAtTheInstantOfAnAppendLeavesNoHoleAndMixesNoFiles) {
    for (const auto& c : EmptiedOrCopiedSmaller()) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), tw::test::BoardsText(1, 20));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 21);
        ChangeAt(SaveKind::Appended, SaveStep::Write, [&] { c.change(Path()); });
        prompts.ExpectMessage(ReadAgain);
        ASSERT_TRUE(file.Save());
        files.Disarm();
        EXPECT_TRUE(prompts.Done());
        const tw::test::SeenHandFile seen = Reads();
        EXPECT_EQ(seen.Text, file.Text());
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF(Name));
        ASSERT_TRUE(again.ReadDeal(21));
        EXPECT_EQ(again.TableCount(), 2);
        for (int n : c.theirs)
            EXPECT_TRUE(again.ReadDeal(n)) << "their deal " << n;
        EXPECT_FALSE(again.HasDeal(20)) << "the file as the other program left it";
        std::filesystem::remove(Path());
    }
}

// Another program appends a deal (`cat >>`), or renames an edited copy of
// the file with a deal of its own over it (an editor's save), at the
// instant the program saves: as the bytes of a new board go, or of the last
// deal written again (after the save's checks); as the new file of a
// whole-file save is written, or in the last instant before it takes the
// file's name (the whole-file save checks the file just before its rename,
// and the rename, an exchange of names, shows what it replaced). The other
// program's deal is kept whole, not written over or cut, and this run's
// board or table goes into the file, not into a file renamed away.
TEST_F(HandFileChangedDuringSave, AnotherProgramsDealAddedAtTheInstantOfASaveIsKept) {
    const struct {
        SaveKind kind;
        SaveStep step;
        const char* what;
        int deal, tables; // this run's deal and its tables then
    } saves[] = {
        {SaveKind::Appended, SaveStep::Write, "a new board appended", 4, 2},
        {SaveKind::LastDealRewritten, SaveStep::Write, "the last deal written again", 3, 3},
        {SaveKind::Rewritten, SaveStep::Sync, "the new file written", 2, 3},
        {SaveKind::Rewritten, SaveStep::Rename, "the last instant before the rename", 2, 3},
    };
    for (const auto& save : saves)
        for (const auto& c : AddingDeal900()) {
            SCOPED_TRACE(std::string(c.what) + ", " + save.what);
            WriteTestFile(Path(), tw::test::BoardsText(1, 3));
            TZKF file(folder, prompts);
            ASSERT_TRUE(file.OpenZKF(Name));
            if (save.kind == SaveKind::Appended) {
                AddBoard(file, 4);
            } else {
                // Another player's table of the last deal, or of deal 2,
                // which goes in before deal 3: the file is written whole.
                ASSERT_TRUE(file.ReadDeal(save.deal));
                tw::test::AddTable(file, "Later", 450);
            }
            ChangeAt(save.kind, save.step, [&] { c.change(Path()); });
            if (c.message) prompts.ExpectMessage(c.message);
            ASSERT_TRUE(file.Save());
            files.Disarm();
            EXPECT_TRUE(prompts.Done());
            EXPECT_EQ(Reads().Text, file.Text());
            TZKF again(folder, prompts);
            ASSERT_TRUE(again.OpenZKF(Name));
            ASSERT_TRUE(again.ReadDeal(900)) << "the other program's deal, whole";
            EXPECT_EQ(again.Holdings, tw::test::OtherDealHoldings());
            ASSERT_TRUE(again.ReadDeal(save.deal));
            EXPECT_EQ(again.TableCount(), save.tables) << "this run's table";
            std::filesystem::remove(Path());
        }
}

namespace {

// Prompts that take every message and keep it.
struct KeptMessages final : tw::Prompts {
    std::vector<std::string> Texts;
    void Message(const std::string& text, tw::MessageKind) override { Texts.push_back(text); }
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

// The first player listed at each table of deal n of a hand file of the
// folder; nothing when the file does not hold deal n whole.
std::optional<std::vector<std::string>> TablesOfDeal(const tw::deal::ProgramFolder& folder,
                                                     const std::string& name, int n) {
    KeptMessages quiet;
    TZKF file(folder, quiet);
    if (!file.OpenZKF(name) || !file.ReadDeal(n)) return std::nullopt;
    std::vector<std::string> players;
    for (int k = 1; k <= file.TableCount(); ++k) {
        file.ReadTable(k);
        players.push_back(file.Players[0]);
    }
    return players;
}

// Whether the results of every table of deal n of a hand file of the
// folder are those worked out over all its tables.
bool ResultsHold(const tw::deal::ProgramFolder& folder, const std::string& name, int n) {
    KeptMessages quiet;
    TZKF file(folder, quiet);
    if (!file.OpenZKF(name) || !file.ReadDeal(n)) return false;
    const std::vector<std::string> held = file.DealBlock(n);
    tw::scoring::ComputeBoardResults(file);
    return file.DealBlock(n) == held;
}

// Another program's copy of a hand file of IMP boards first..last, each
// with this run's two tables and one of its own ("Other"), and the
// results of the three.
std::string WithTheirTables(int first, int last) {
    const tw::deal::ProgramFolder nowhere("");
    KeptMessages quiet;
    TZKF file(nowhere, quiet);
    file.StartZKF(tw::deal::HandFileVersion, tw::deal::HandFileEvent);
    for (int n = first; n <= last; ++n) {
        tw::test::AddDeal(file, n);
        tw::test::AddTable(file, "Tester", 400);
        tw::test::AddTable(file, "Closed", 430);
        tw::test::AddTable(file, "Other", 420);
        tw::scoring::ComputeBoardResults(file);
    }
    return file.Text();
}

} // namespace

// Every change another program makes, at every step of every kind of save
// (a new board appended, the last deal written again with a table of it, the
// file written whole for a table of an earlier deal): the file opened, the
// intent record written, the bytes about to go, about to be synced, the new
// file about to take the file's name, the identity of the file the save
// leaves about to be taken, the writing done. So too for an append whose
// write fails (the file put back as it was), and for whole-file saves where
// the system cannot exchange two files' names, or cannot put back a file
// another program renamed there in the last instant. The change is seen by
// that save or by the next: no crash, the file a hand file without a NUL
// byte, every board and table of this run in it (board 21 saved before the
// change, and what the save adds), every deal the other program left in it
// (a table of this run written back into one with the results of all its
// tables worked out again),
// at most one message (besides the failed write's own); a file made
// read-only, or a folder or a pipe made under the name, is left as it is
// (the pipe never opened) and this run's boards go on in a new file; a
// program that takes the lock then and holds it is not written over.
TEST_F(HandFileChangedDuringSave, EveryOutsideChangeAtEveryStepOfEverySaveLosesNothing) {
    const std::string original = tw::test::BoardsText(1, 20);
    const std::string smaller = tw::test::BoardsText(901, 902, "Ann");
    const std::string larger = tw::test::BoardsText(901, 925, "Ann");
    ASSERT_GT(larger.size(), original.size() + 8000);
    const std::string theirTables = WithTheirTables(1, 21);
    auto range = [](int first, int last) {
        std::vector<int> deals;
        for (int n = first; n <= last; ++n)
            deals.push_back(n);
        return deals;
    };
    std::vector<int> earlier = range(1, 20);
    earlier.push_back(900);
    std::vector<int> appended = earlier;
    std::unique_ptr<tw::test::PipeInPlace> pipe;
    std::unique_ptr<LockHolder> holder;
    // What this run does once the save is done, with the boards it adds.
    using AfterSave = std::function<std::vector<int>(TZKF&)>;
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> change;
        std::vector<int> theirs; // the deals the other program leaves in the file
        bool readOnly = false;
        bool setAside = false; // this run's boards go on in "New Hands 1.zkf"
        AfterSave afterSave = {};
        bool writesInPlace = false; // the same file, cut to nothing and written again
    } changes[] = {
        {"cat >>", [](const auto& p) { tw::test::AppendBytes(p, tw::test::OtherDealText(900)); },
         appended},
        {"truncate -s 100", [](const auto& p) { tw::test::CutShort(p, 100); }, {}},
        {": >", [](const auto& p) { tw::test::CutShort(p, 0); }, {}},
        {"cp smaller.zkf",
         [&](const auto& p) { tw::test::WriteInPlace(p, smaller); },
         range(901, 902),
         false,
         false,
         {},
         true},
        {"cp larger.zkf",
         [&](const auto& p) { tw::test::WriteInPlace(p, larger); },
         range(901, 925),
         false,
         false,
         {},
         true},
        {"an editor's save of a copy read before board 21",
         [&](const auto& p) {
             tw::test::ReplaceByRename(p, original + tw::test::OtherDealText(900));
         },
         earlier},
        {"cp of a copy with a table of its own in every deal",
         [&](const auto& p) { tw::test::WriteInPlace(p, theirTables); },
         range(1, 21),
         false,
         false,
         {},
         true},
        {"touch", [](const auto& p) { tw::test::Touch(p); }, range(1, 20)},
        {"chmod 444", [](const auto& p) { tw::test::MakeReadOnly(p); }, range(1, 20), true, true},
        {"rm; mkdir", [](const auto& p) { tw::test::FolderInPlace(p); }, {}, false, true},
        {"rm; mkfifo",
         [&](const auto& p) { pipe = std::make_unique<tw::test::PipeInPlace>(p); },
         {},
         false,
         true},
        // Taken as soon as the save lets go of it, and held while board 23
        // is saved: nothing is written, the board is kept, and it goes in
        // with the first save once the lock is let go.
        {"flock, held from then on",
         [&](const auto& p) { holder = std::make_unique<LockHolder>(p); }, range(1, 20), false,
         false,
         [&](TZKF& file) {
             EXPECT_TRUE(holder->WaitUntilHeld());
             AddBoard(file, 23);
             EXPECT_FALSE(file.Save()) << "written without the lock";
             holder->LetGo();
             return std::vector<int>{23};
         }},
    };
    // The file's bytes, when there is a file to read.
    const auto bytesOf = [](const std::filesystem::path& p) {
        return std::filesystem::is_regular_file(p) ? ReadTestFile(p) : std::string();
    };
    // How the system takes the save: its sync failing; the exchange of
    // names refused; the other program's file not going back once the names
    // were exchanged (the second exchange of the temporary file refused).
    enum class System { AsEver, SyncFails, NoExchange, NoPutBack };
    const std::vector<SaveStep> appendSteps = {SaveStep::Open,     SaveStep::Intent,
                                               SaveStep::Write,    SaveStep::Sync,
                                               SaveStep::Identity, SaveStep::Written};
    const std::vector<SaveStep> wholeSteps = {SaveStep::Open, SaveStep::Write, SaveStep::Sync,
                                              SaveStep::Rename, SaveStep::Written};
    const struct {
        SaveKind kind;
        const char* what;
        std::vector<SaveStep> steps;
        System system = System::AsEver;
    } saves[] = {
        {SaveKind::Appended, "board 22 appended", appendSteps},
        {SaveKind::LastDealRewritten, "a table of board 21, the last deal, written in its place",
         appendSteps},
        {SaveKind::Rewritten, "a table of board 2, the file written whole", wholeSteps},
        {SaveKind::Appended,
         "board 22 appended, the write failing",
         {SaveStep::Sync, SaveStep::Identity, SaveStep::Written},
         System::SyncFails},
        {SaveKind::Rewritten, "a table of board 2, the file written whole without an exchange",
         wholeSteps, System::NoExchange},
        {SaveKind::Rewritten,
         "a table of board 2, the file written whole, the other program's not put back",
         {SaveStep::Rename},
         System::NoPutBack},
    };
    const std::string kept = "New Hands kept.zkf";
    for (const auto& save : saves)
        for (const SaveStep step : save.steps)
            for (const auto& c : changes) {
                // What is made under the name in the last instant, and
                // cannot go back, is renamed away: the new file stays.
                const bool notPutBack = save.system == System::NoPutBack;
                if (notPutBack && (c.setAside || c.afterSave)) continue;
                SCOPED_TRACE(std::string(c.what) + " at step " +
                             std::to_string(static_cast<int>(step)) + " of " + save.what);
                KeptMessages messages;
                TZKF file(folder, messages);
                SaveBoard21(file, original);
                // The tables of this run, by deal, once the save is done.
                std::vector<std::pair<int, std::vector<std::string>>> ours = {
                    {21, {"Tester", "Closed"}}};
                if (save.kind == SaveKind::Appended) {
                    AddBoard(file, 22);
                    ours.push_back({22, {"Tester", "Closed"}});
                } else {
                    const int deal = save.kind == SaveKind::Rewritten ? 2 : 21;
                    ASSERT_TRUE(file.ReadDeal(deal));
                    tw::test::AddTable(file, "Later", 450);
                    if (deal == 21)
                        ours[0].second.push_back("Later");
                    else
                        ours.push_back({2, {"Later"}});
                }
                bool changed = false;
                std::string beforeChange, atChange; // the file as the change found and left it
                const bool failing = save.system == System::SyncFails;
                ChangeAt(
                    save.kind, step,
                    [&] {
                        changed = true;
                        beforeChange = bytesOf(Path());
                        c.change(Path());
                        atChange = bytesOf(Path());
                    },
                    failing);
                if (failing) files.FailAt({"fsync", Name}, EIO);
                if (save.system == System::NoExchange) files.RefuseNameExchange(EINVAL);
                if (notPutBack)
                    files.FailAt(
                        {"rename", std::string(".") + Name + ".??????", 2, RENAME_EXCHANGE}, EIO);
                const bool saved = file.Save();
                files.Disarm();
                const std::string afterSave = bytesOf(Path());
                EXPECT_TRUE(changed) << "the save went another way";
                if (c.afterSave)
                    for (int n : c.afterSave(file))
                        ours.push_back({n, {"Tester", "Closed"}});
                // The next operation sees a change made as the save ended.
                ASSERT_TRUE(file.Save());
                // A failed write says so first.
                std::vector<std::string> texts = messages.Texts;
                if (failing) {
                    EXPECT_FALSE(saved);
                    ASSERT_FALSE(texts.empty());
                    EXPECT_NE(texts[0].find("could not be written"), std::string::npos) << texts[0];
                    texts.erase(texts.begin());
                }
                EXPECT_LE(texts.size(), 1u);
                for (const auto& text : texts)
                    EXPECT_EQ(text.find("could not"), std::string::npos) << text;
                const std::string name = file.FileName;
                // (A file made read-only once this run's boards are all in it
                // has none to set aside.)
                EXPECT_TRUE(name == (c.setAside ? "New Hands 1.zkf" : Name) ||
                            (c.readOnly && name == Name))
                    << name;
                // A hand file, its doctype first, no NUL byte, as the lines
                // write it; a new file only once a board goes into it.
                const bool begun = std::filesystem::exists(temp / name);
                const std::string bytes = ReadTestFile(temp.Path() / name);
                EXPECT_EQ(bytes.find('\0'), std::string::npos) << "a NUL byte";
                if (begun || name == Name) {
                    EXPECT_EQ(bytes.rfind("Doctype: ZKF 1.1\r\n", 0), 0u);
                    EXPECT_TRUE(bytes == file.Text()) << "the file is not as saved";
                }
                // Every board and table of this run there, or, of a file
                // made read-only, in that file as it was left.
                for (const auto& [deal, players] : ours) {
                    std::vector<std::string> held;
                    for (const std::string& in : {name, std::string(c.readOnly ? Name : "")})
                        if (const auto tables =
                                in.empty() ? std::nullopt : TablesOfDeal(folder, in, deal))
                            held.insert(held.end(), tables->begin(), tables->end());
                    for (const auto& player : players)
                        EXPECT_NE(std::find(held.begin(), held.end(), player), held.end())
                            << "this run's table of board " << deal << " (" << player << ")";
                }
                // A file written again in place (cp) in the instant between
                // the last check and the write of the last deal in its place:
                // the bytes that write covers are lost to the other program's
                // deals there, and only those (no program can keep them from
                // one that does not take the lock): the deals that stand
                // where the last deal stood.
                const bool inPlace = save.kind == SaveKind::LastDealRewritten &&
                                     step == SaveStep::Write && c.writesInPlace;
                const std::size_t written = beforeChange.find("DEAL: 21\r\n");
                auto coveredByTheWrite = [&](int n) {
                    const std::size_t at = atChange.find("DEAL: " + std::to_string(n) + "\r\n");
                    const std::size_t end = atChange.find("DEAL: ", at + 1);
                    return inPlace && at != std::string::npos && end > written &&
                           at < beforeChange.size();
                };
                // What the other program put under the name in the last
                // instant, and could not go back, is kept beside it, and
                // the message says so.
                const bool keptAside = std::filesystem::exists(temp / kept);
                EXPECT_EQ(keptAside, notPutBack);
                for (int n : c.theirs) {
                    if (coveredByTheWrite(n)) continue;
                    EXPECT_TRUE(TablesOfDeal(folder, Name, n) ||
                                (keptAside && TablesOfDeal(folder, kept, n)))
                        << "their deal " << n;
                    // A deal of theirs with a table of this run written
                    // back into it has the results of all its tables.
                    const auto tables = TablesOfDeal(folder, Name, n);
                    const bool theirTable =
                        tables && std::count(tables->begin(), tables->end(), "Other") > 0;
                    EXPECT_TRUE(!theirTable || ResultsHold(folder, Name, n))
                        << "the results of deal " << n;
                }
                if (notPutBack) {
                    ASSERT_EQ(texts.size(), 1u);
                    EXPECT_NE(texts[0].find("is kept as " + kept), std::string::npos) << texts[0];
                }
                if (c.readOnly) {
                    // Not written once made read-only; but for the bytes of a
                    // save whose last check came just before (as the bytes of
                    // a new board or of the last deal go).
                    const bool lastInstant = save.kind != SaveKind::Rewritten &&
                                             (step == SaveStep::Write || step == SaveStep::Sync);
                    const std::string now = ReadTestFile(Path());
                    EXPECT_TRUE(now == atChange || (lastInstant && now == afterSave))
                        << "the read-only file written";
                    EXPECT_EQ(
                        std::filesystem::status(Path()).permissions() & std::filesystem::perms::all,
                        std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                            std::filesystem::perms::others_read);
                    std::filesystem::permissions(Path(), std::filesystem::perms::owner_write,
                                                 std::filesystem::perm_options::add);
                }
                if (pipe) {
                    EXPECT_FALSE(pipe->Opened()) << "the pipe opened";
                    pipe.reset();
                }
                holder.reset();
                std::filesystem::remove(Path());
                std::filesystem::remove(temp.Path() / "New Hands 1.zkf");
                std::filesystem::remove(temp / kept);
            }
}

// The hand file removed, which the next board sees (it begins the file
// anew, this run's boards written back into it), and a folder or a pipe
// made under the name as that board is saved: no hand file, left as it is
// (the pipe never opened), and every board of this run goes to a new file
// beside it, with one message, where before each board gave a box saying
// it could not be written and none was kept.
TEST_F(HandFileChangedDuringSave, AFolderOrPipeMadeWhereTheRemovedFileWasIsSetAside) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "mkfifo" : "mkdir");
        WriteTestFile(Path(), tw::test::BoardsText(1, 3));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 4);
        ASSERT_TRUE(file.Save());
        std::filesystem::remove(Path());
        AddBoard(file, 5);
        std::unique_ptr<tw::test::PipeInPlace> pipe;
        ChangeAt(SaveKind::Rewritten, SaveStep::Write, [&] {
            if (fifo)
                pipe = std::make_unique<tw::test::PipeInPlace>(Path());
            else
                std::filesystem::create_directory(Path());
        });
        prompts.ExpectMessage("The hand file New Hands.zkf has been changed by another program and "
                              "can no longer be read as a hand file. It is left as it is, and this "
                              "run's boards are saved in New Hands 1.zkf.");
        ASSERT_TRUE(file.Save());
        files.Disarm();
        for (int n = 6; n <= 7; ++n) {
            AddBoard(file, n);
            ASSERT_TRUE(file.Save());
        }
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, "New Hands 1.zkf");
        EXPECT_EQ(Reads("New Hands 1.zkf").Tables, (std::vector<int>{-1, -1, -1, 2, 2, 2, 2}));
        EXPECT_FALSE(pipe && pipe->Opened()) << "the pipe opened";
        pipe.reset();
        std::filesystem::remove(Path());
        std::filesystem::remove(temp / "New Hands 1.zkf");
    }
}

// Another program copies a file that is no hand file over the hand file as
// this run's board is appended: the board goes to a new file beside it.
// Should that file not take it (the disk full), the save fails and says
// so, and no message names the new file before it holds the board; the
// next save writes it and then says where the boards are.
TEST_F(HandFileChangedDuringSave, ASetAsideSaveThatFailsFailsAndNamesNoFileNotYetWritten) {
    const std::string original = tw::test::BoardsText(1, 20);
    WriteTestFile(Path(), original);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    AddBoard(file, 21);
    const std::size_t board = file.Text().size() - original.size();
    const std::string notes = "Notes for the club night\r\n";
    // Room for the board after the notes, not for a new file's header too.
    std::optional<tw::test::FileSizeLimit> full;
    ChangeAt(SaveKind::Appended, SaveStep::Write, [&] {
        tw::test::WriteInPlace(Path(), notes);
        full.emplace(notes.size() + board + 16);
    });
    prompts.ExpectMessage("The hand file New Hands 1.zkf could not be written");
    EXPECT_FALSE(file.Save());
    full.reset();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(file.FileName, "New Hands 1.zkf");
    EXPECT_FALSE(std::filesystem::exists(temp / "New Hands 1.zkf"));
    prompts.ExpectMessage("The hand file New Hands.zkf has been changed by another program and can "
                          "no longer be read as a hand file. It is left as it is, and this run's "
                          "boards are saved in New Hands 1.zkf.");
    EXPECT_TRUE(file.Save());
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(ReadTestFile(Path()).substr(0, notes.size()), notes);
    std::vector<int> tables(20, -1);
    tables.push_back(2);
    EXPECT_EQ(Reads("New Hands 1.zkf").Tables, tables);
}

// Another program cuts the file to 100 bytes, and the disk is full until
// the run ends: the last message names every board of this run the file
// lacks, those saved before the cut too (it named only those never saved,
// so that the player took the others for safe). The last save sets them
// aside, and the new file cannot be written either: the message names it
// and the file they left.
TEST_F(HandFileChangedDuringSave, TheLastMessageNamesEveryBoardTheFileLacks) {
    WriteTestFile(Path(), tw::test::BoardsText(1, 20));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    for (int n = 21; n <= 22; ++n) {
        AddBoard(file, n);
        ASSERT_TRUE(file.Save());
    }
    tw::test::CutShort(Path(), 100);
    AddBoard(file, 23);
    tw::test::FileSizeLimit full(50);
    prompts.ExpectMessage("The hand file New Hands 1.zkf could not be written");
    prompts.ExpectMessage("Of this run, boards 21 to 23 could not be saved in New Hands 1.zkf, "
                          "where they were to be set aside from New Hands.zkf.");
    EXPECT_FALSE(file.SaveBeforeClosing());
    EXPECT_FALSE(std::filesystem::exists(temp / "New Hands 1.zkf"));
}

// Another program holds the lock on the hand file for longer than a save
// waits for it (half a second, where each save held the table for more
// than two seconds and then wrote without it): nothing is written while it
// holds it, the boards are kept, one message says so, and each save tries
// again; the first once it is let go writes them. When the file is closed
// (another one opened, or the end of the run) with the lock still held,
// the boards it lacks go to a new file beside it.
TEST_F(HandFileChangedDuringSave, AFileLockedByAnotherProgramIsNotWrittenAndItsBoardsAreKept) {
    WriteTestFile(Path(), tw::test::BoardsText(1, 3));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    const std::string before = ReadTestFile(Path());
    {
        LockHolder holder(Path());
        ASSERT_TRUE(holder.WaitUntilHeld());
        AddBoard(file, 4);
        prompts.ExpectMessage("The hand file New Hands.zkf is in use by another program. This "
                              "run's boards are kept, and saved when it is free.");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(file.Save());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500))
            << "the table waits on the lock";
        AddBoard(file, 5);
        EXPECT_FALSE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(ReadTestFile(Path()), before) << "written without the lock";
    }
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Reads().Tables, (std::vector<int>{2, 2, 2, 2, 2}));

    LockHolder holder(Path());
    ASSERT_TRUE(holder.WaitUntilHeld());
    AddBoard(file, 6);
    prompts.ExpectMessage("The hand file New Hands.zkf is in use by another program. It is left "
                          "as it is, and this run's boards are saved in New Hands 1.zkf.");
    ASSERT_TRUE(file.SaveBeforeClosing());
    EXPECT_TRUE(prompts.Done());
    holder.LetGo();
    EXPECT_EQ(Reads().Tables, (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(Reads("New Hands 1.zkf").Tables, (std::vector<int>{-1, -1, -1, 2, 2, 2}));
}

// The last save while another program holds the lock on the file and
// rewrites it under the lock: the file, which may be half-written (here it
// still holds board 21, which the rewrite leaves out), is not read, and every
// board of this run goes to the new file (only board 22, which the file
// lacked as it was read then, went there, and board 21 was in no file once
// the other program was done).
TEST_F(HandFileChangedDuringSave, AFileLockedAtTheLastSaveIsNotReadAndEveryBoardGoesAside) {
    const std::string original = tw::test::BoardsText(1, 20);
    TZKF file(folder, prompts);
    SaveBoard21(file, original);
    AddBoard(file, 22);
    LockHolder holder(Path());
    ASSERT_TRUE(holder.WaitUntilHeld());
    prompts.ExpectMessage("The hand file New Hands.zkf is in use by another program. It is left "
                          "as it is, and this run's boards are saved in New Hands 1.zkf.");
    ASSERT_TRUE(file.SaveBeforeClosing());
    EXPECT_TRUE(prompts.Done());
    tw::test::WriteInPlace(Path(), original);
    holder.LetGo();
    std::vector<int> aside(20, -1);
    aside.insert(aside.end(), {2, 2});
    EXPECT_EQ(Reads("New Hands 1.zkf").Tables, aside);
    EXPECT_EQ(ReadTestFile(Path()), original);
}

// A program that had the file open appends its deal 900 to the file a
// whole-file save renamed away; then another program holds the lock on the
// hand file, touched (or not) since the save. While the lock is held the
// save writes nothing and reads neither file, and the file renamed away is
// kept (it was let go before the check that the lock refused, and the deal
// was lost); once the lock is let go, the next save takes the deal in.
TEST_F(HandFileChangedDuringSave, DealsWrittenIntoTheFileRenamedAwayWaitWhileTheFileIsLocked) {
    for (const bool touched : {true, false}) {
        SCOPED_TRACE(touched ? "the hand file touched" : "the hand file as saved");
        TZKF file(folder, prompts);
        ASSERT_NO_FATAL_FAILURE(SaveWholeWhileHeld(file));
        const std::string deal = tw::test::OtherDealText(900);
        tw::test::WriteOnce(held, deal);
        if (touched) tw::test::Touch(Path());
        {
            LockHolder holder(Path());
            ASSERT_TRUE(holder.WaitUntilHeld());
            AddBoard(file, 21);
            prompts.ExpectMessage("The hand file New Hands.zkf is in use by another program. "
                                  "This run's boards are kept, and saved when it is free.");
            EXPECT_FALSE(file.Save());
            EXPECT_TRUE(prompts.Done());
        }
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(Reads().Text, file.Text());
        EXPECT_NE(file.Text().find("DEAL: 900\r\n"), std::string::npos) << "their deal";
        EXPECT_TRUE(TablesOfDeal(folder, Name, 21)) << "this run's board 21";
        std::filesystem::remove(Path());
    }
}

namespace {

// Another program that has the hand file open (before a save renames a new
// file over it, so that it writes into the file renamed away) and writes a
// copy into it under the lock it takes on it: cut to nothing, its first
// bytes written, and the rest once told to go on.
class CopyUnderItsLock {
public:
    CopyUnderItsLock(const std::filesystem::path& path, std::string bytes) {
        if (::pipe(toChild_) != 0 || ::pipe(fromChild_) != 0) return;
        child_ = ::fork();
        if (child_ != 0) return;
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != toChild_[0] && fd != fromChild_[1]) ::close(fd);
        const int fd = ::open(path.c_str(), O_WRONLY);
        char x = 'x';
        (void)!::write(fromChild_[1], &x, 1); // opened
        (void)!::read(toChild_[0], &x, 1);
        ::flock(fd, LOCK_EX);
        const std::size_t half = 10;
        bool ok = fd >= 0 && ::ftruncate(fd, 0) == 0 &&
                  ::pwrite(fd, bytes.data(), half, 0) == static_cast<ssize_t>(half);
        (void)!::write(fromChild_[1], &x, 1); // half-written
        (void)!::read(toChild_[0], &x, 1);
        ok = ok && ::pwrite(fd, bytes.data() + half, bytes.size() - half, half) ==
                       static_cast<ssize_t>(bytes.size() - half);
        ::_exit(ok ? 0 : 1);
    }
    ~CopyUnderItsLock() { Finish(); }
    CopyUnderItsLock(const CopyUnderItsLock&) = delete;
    CopyUnderItsLock& operator=(const CopyUnderItsLock&) = delete;

    // Waits until the other program has done the next step (opened the
    // file, written its first bytes).
    bool Done() {
        char x = 0;
        return child_ > 0 && ::read(fromChild_[0], &x, 1) == 1;
    }
    void GoOn() { (void)!::write(toChild_[1], "x", 1); }
    // Lets it write the rest and end, letting go of its lock; whether it
    // wrote every byte.
    bool Finish() {
        if (child_ <= 0) return false;
        GoOn();
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
        for (int fd : {toChild_[0], toChild_[1], fromChild_[0], fromChild_[1]})
            ::close(fd);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t child_ = -1;
    int toChild_[2] = {-1, -1}, fromChild_[2] = {-1, -1};
};

} // namespace

// A program that had the file open writes into the file a whole-file save
// renamed away: a copy of its own (boards 1 to 20 with their own tables and
// deal 900) under the lock it takes on that file, its first bytes written at
// the next save. That file is not read while the lock is held (read
// half-written, it was no hand file, and the whole run was set aside with a
// message that the file could no longer be read as one); once it is let go,
// the copy is taken in at the next save, this run's boards written back.
// So too, with the exchange of names refused.
TEST_F(HandFileChangedDuringSave, TheFileRenamedAwayIsNotReadUnderAnotherProgramsLock) {
    const std::string theirs = WithTheirTables(1, 20) + tw::test::OtherDealText(900);
    for (const bool exchange : {true, false}) {
        SCOPED_TRACE(exchange ? "names exchanged" : "the exchange refused");
        WriteTestFile(Path(), tw::test::BoardsText(1, 20));
        TZKF file(folder, prompts);
        if (!exchange) files.RefuseNameExchange(EINVAL);
        ASSERT_TRUE(file.OpenZKF(Name));
        CopyUnderItsLock other(Path(), theirs);
        ASSERT_TRUE(other.Done());
        ASSERT_TRUE(file.ReadDeal(2));
        tw::test::AddTable(file, "Later", 450);
        ASSERT_TRUE(file.Save());
        ASSERT_EQ(file.LastSaveKind(), SaveKind::Rewritten);
        other.GoOn();
        ASSERT_TRUE(other.Done());
        AddBoard(file, 21);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, Name);
        ASSERT_TRUE(other.Finish());
        AddBoard(file, 22);
        prompts.ExpectMessage(ReadAgain);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_FALSE(std::filesystem::exists(temp / "New Hands 1.zkf"));
        // Their three tables of each board, and this run's table of board 2.
        std::vector<int> tables(20, 3);
        tables[1] = 4;
        tables.insert(tables.end(), {2, 2});
        EXPECT_EQ(Reads().Tables, tables);
        EXPECT_NE(ReadTestFile(Path()).find("DEAL: 900\r\n"), std::string::npos);
        std::filesystem::remove(Path());
    }
}

// Where names cannot be exchanged (some network file systems): a program
// that had the file open writes into the file a whole-file save has just
// renamed away (`cat >>` its deal 900, or `cp` its file of deals 901 to
// 905), which the next save takes in; meanwhile the hand file itself
// changes in place: its deal 910 appended just before that save's rename
// (the file read again first), or a `touch` just after its check. Their
// deals, held only here or only in the file renamed away, go into the file
// (they were lost).
TEST_F(HandFileChangedDuringSave, DealsWrittenIntoTheFileRenamedAwayAreKeptWhenTheFileChanges) {
    const struct {
        const char* what;
        int flags;
        std::string bytes;
        std::vector<int> theirs;
    } writes[] = {
        {"cat >>", O_APPEND, tw::test::OtherDealText(900), {900}},
        {"cp", O_TRUNC, tw::test::BoardsText(901, 905, "Ann"), {901, 902, 903, 904, 905}},
    };
    for (const auto& w : writes)
        for (const bool touch : {false, true}) {
            SCOPED_TRACE(std::string(w.what) + (touch ? ", touch" : ", cat >> of deal 910"));
            WriteTestFile(Path(), tw::test::BoardsText(1, 20));
            KeptMessages messages;
            TZKF file(folder, messages);
            ASSERT_TRUE(file.OpenZKF(Name));
            files.RefuseNameExchange(EINVAL);
            const int held = ::open(Path().c_str(), O_WRONLY);
            ASSERT_GE(held, 0);
            ASSERT_TRUE(file.ReadDeal(2));
            tw::test::AddTable(file, "Later", 450);
            ASSERT_TRUE(file.Save());
            ASSERT_EQ(file.LastSaveKind(), SaveKind::Rewritten);
            // Written through the descriptor opened before the save.
            if (w.flags == O_TRUNC) {
                ASSERT_EQ(::ftruncate(held, 0), 0);
            }
            const off_t at = w.flags == O_TRUNC ? 0 : ::lseek(held, 0, SEEK_END);
            ASSERT_EQ(::pwrite(held, w.bytes.data(), w.bytes.size(), at),
                      static_cast<ssize_t>(w.bytes.size()));
            ::close(held);
            std::vector<int> theirs = w.theirs;
            if (touch) {
                // Just after the save's own look at the file, the second (its
                // operation's is the first): each looks at the name (stat,
                // lstat) and at the file (stat).
                files.After({"stat", Name, 4}, [&] { tw::test::Touch(Path()); });
            } else {
                ChangeAt(SaveKind::Rewritten, SaveStep::Rename,
                         [&] { tw::test::AppendBytes(Path(), tw::test::OtherDealText(910)); });
                theirs.push_back(910);
            }
            ASSERT_TRUE(file.Save());
            files.Disarm();
            EXPECT_LE(messages.Texts.size(), 1u);
            for (const auto& text : messages.Texts)
                EXPECT_EQ(text.find("could not"), std::string::npos) << text;
            const std::string bytes = ReadTestFile(Path());
            EXPECT_EQ(bytes, file.Text());
            for (int n : theirs) {
                EXPECT_NE(bytes.find("DEAL: " + std::to_string(n) + "\r\n"), std::string::npos)
                    << "their deal " << n;
            }
            EXPECT_TRUE(TablesOfDeal(folder, Name, 2)) << "this run's table of board 2";
            std::filesystem::remove(Path());
        }
}

// A program that had the file open adds to the file a whole-file save
// renamed away what cannot be taken in as lines added to the end of the
// file: its deal 900 with its last line not yet whole (it is still
// writing), or a whole deal while the hand file itself has been cut short
// within a line since (its lines no longer what the file held). That file
// is then read as it now is, whole, and this run's boards written back into
// it (only what it added was read, as if it were the whole file: no hand
// file, and the run was set aside, their copy left behind).
TEST_F(HandFileChangedDuringSave, WhatTheFileRenamedAwayCannotAddIsReadWithAllItHolds) {
    const std::string deal = tw::test::OtherDealText(900);
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "a whole deal, the hand file cut short" : "a deal still being written");
        TZKF file(folder, prompts);
        ASSERT_NO_FATAL_FAILURE(SaveWholeWhileHeld(file));
        const std::string added = cut ? deal : deal.substr(0, deal.size() - 4);
        tw::test::WriteOnce(held, added);
        if (cut) tw::test::CutShort(Path(), static_cast<off_t>(ReadTestFile(Path()).size() - 30));
        AddBoard(file, 21);
        prompts.ExpectMessage(ReadAgain);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, Name);
        EXPECT_FALSE(std::filesystem::exists(temp / "New Hands 1.zkf"));
        EXPECT_EQ(Reads().Tables, [] {
            std::vector<int> tables(21, 2);
            tables[1] = 3;
            return tables;
        }());
        EXPECT_NE(ReadTestFile(Path()).find(added), std::string::npos) << "their deal";
        std::filesystem::remove(Path());
        std::filesystem::remove(temp / "New Hands 1.zkf");
    }
}

// A `cp` of another program's file of deals 901 to 905, half-written (to
// within a line of deal 903) as a save reads the file: the save writes the
// copy so far whole with this run's boards, renamed over it, and cp writes
// the rest into the file renamed away. That rest is no addition at the end
// of a file, which ended within a line: the next save reads that file as it
// now is, the copy whole, and every deal of it reads whole (the rest went
// in as lines of its own, deal 903 cut in two).
TEST_F(HandFileChangedDuringSave, ACopyHalfWrittenAsTheSaveReadsItIsTakenWhole) {
    const std::string theirs = tw::test::BoardsText(901, 905, "Ann");
    WriteTestFile(Path(), tw::test::BoardsText(1, 20));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    AddBoard(file, 21);
    ASSERT_TRUE(file.Save());
    const int cp = ::open(Path().c_str(), O_WRONLY);
    ASSERT_GE(cp, 0);
    const std::size_t half = theirs.find("DEAL: 903") + 40;
    ASSERT_EQ(::ftruncate(cp, 0), 0);
    ASSERT_EQ(::pwrite(cp, theirs.data(), half, 0), static_cast<ssize_t>(half));
    AddBoard(file, 22);
    prompts.ExpectMessage(ReadAgain);
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(prompts.Done());
    const std::size_t rest = theirs.size() - half;
    ASSERT_EQ(::pwrite(cp, theirs.data() + half, rest, static_cast<off_t>(half)),
              static_cast<ssize_t>(rest));
    ::close(cp);
    AddBoard(file, 23);
    prompts.ExpectMessage(ReadAgain);
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(Reads().Text, file.Text());
    TZKF again(folder, prompts);
    ASSERT_TRUE(again.OpenZKF(Name));
    TZKF copy(folder, prompts);
    copy.OpenText("", theirs);
    for (int n = 901; n <= 905; ++n) {
        ASSERT_TRUE(again.ReadDeal(n)) << "their deal " << n;
        ASSERT_TRUE(copy.ReadDeal(n));
        EXPECT_EQ(again.Holdings, copy.Holdings) << "their deal " << n;
        EXPECT_EQ(again.TableCount(), 2) << "their deal " << n;
    }
    for (int n = 21; n <= 23; ++n) {
        ASSERT_TRUE(again.ReadDeal(n)) << "board " << n;
        EXPECT_EQ(again.TableCount(), 2) << "board " << n;
    }
}

// `truncate -s` cuts the file within a line as this run's board is
// appended, so that the board lands after the line left cut: the last line
// of another program's deal 800, or of this run's board 21, saved before;
// then a `cat >>` of their deal 900, which finds the file ending in the
// board's line end. The file read again without this save's bytes keeps
// deal 900 on a line of its own (it followed the cut line at once, "DEAL:
// 900" inside that line, where no reader finds it), and board 21 is written
// whole again in its place.
TEST_F(HandFileChangedDuringSave, ADealAppendedAfterASaveBeyondALineLeftCutKeepsItsLine) {
    for (const bool ours : {false, true}) {
        SCOPED_TRACE(ours ? "this run's board 21 cut" : "their deal 800 cut");
        WriteTestFile(Path(), tw::test::BoardsText(1, 20) + tw::test::OtherDealText(800));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        int board = 21;
        if (ours) {
            AddBoard(file, board++);
            ASSERT_TRUE(file.Save());
        }
        const std::size_t saved = ReadTestFile(Path()).size();
        AddBoard(file, board);
        ChangeAt(SaveKind::Appended, SaveStep::Write, [&] {
            tw::test::CutShort(Path(), static_cast<off_t>(saved - 10));
            ChangeAt(SaveKind::Appended, SaveStep::Sync,
                     [&] { tw::test::AppendBytes(Path(), tw::test::OtherDealText(900)); });
        });
        prompts.ExpectMessage(ReadAgain);
        ASSERT_TRUE(file.Save());
        files.Disarm();
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(Reads().Text, file.Text());
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF(Name));
        ASSERT_TRUE(again.ReadDeal(900)) << "their deal, whole";
        EXPECT_EQ(again.Holdings, tw::test::OtherDealHoldings());
        for (int n = 21; n <= board; ++n) {
            ASSERT_TRUE(again.ReadDeal(n)) << "board " << n;
            EXPECT_EQ(again.TableCount(), 2) << "board " << n;
        }
        std::filesystem::remove(Path());
    }
}

// The results of a board of two tables worked out, and another program then
// cutting the file short within the board's first table, which the save
// reads again (the results hold one look at the file across the reading of
// the tables and the writing of their results: read again between the two,
// the first table's IMPS record went in after the second table's Play grid,
// and the first table had no MP record): every table's results stand as
// the writer puts them, MP then IMPS after its Score record and before its
// Play grid, worked out over both tables.
TEST_F(HandFileChangedDuringSave, TheBoardResultsStandWhereTheWriterPutsThemWhateverChanges) {
    // Cut within the first table's calls, and within its Play grid (after its
    // Score record, where the results go: a cut there left the table as
    // saved, cut, and this run's whole table went in again after it).
    for (const char* cutIn : {"Bids: ", "Play: "}) {
        SCOPED_TRACE(cutIn);
        WriteTestFile(Path(), tw::test::BoardsText(1, 20));
        TZKF file(folder, prompts);
        file.BoardResults = [](TZKF& f) { tw::scoring::ComputeBoardResults(f); };
        ASSERT_TRUE(file.OpenZKF(Name));
        // Board 21: the first table saved, the second written without results.
        tw::test::AddDeal(file, 21);
        tw::test::AddTable(file, "Tester", 400);
        ASSERT_TRUE(file.Save());
        file.Players = {"Closed", "Vorn 3 1", "Closed", "Vorn 3 3"};
        file.ScoreNS = 430;
        file.WriteTable();
        const std::size_t cut = ReadTestFile(Path()).rfind(cutIn) + 10;
        tw::scoring::ComputeBoardResults(file);
        tw::test::CutShort(Path(), static_cast<off_t>(cut));
        prompts.ExpectMessage("written back into it: board 21.");
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        const auto block = [&] {
            TZKF again(folder, prompts);
            EXPECT_TRUE(again.OpenZKF(Name));
            return again.DealBlock(21);
        }();
        int tables = 0;
        for (std::size_t i = 0; i < block.size(); ++i) {
            if (!block[i].starts_with("Score:")) continue;
            ++tables;
            ASSERT_LT(i + 3, block.size());
            EXPECT_TRUE(block[i + 1].starts_with("MP:")) << block[i + 1];
            EXPECT_TRUE(block[i + 2].starts_with("IMPS:")) << block[i + 2];
            EXPECT_TRUE(block[i + 3].starts_with("Play:")) << block[i + 3];
        }
        EXPECT_EQ(tables, 2);
        EXPECT_EQ(std::count_if(block.begin(), block.end(),
                                [](const std::string& line) { return line.starts_with("IMPS:"); }),
                  2);
        EXPECT_TRUE(ResultsHold(folder, Name, 21));
        std::filesystem::remove(Path());
    }
}

// Another program's copy with a table of its own in every deal put over the
// hand file, this run's tables of board 21 in it; then more tables of board
// 21, and the file made read-only: the tables it lacks go to a new file,
// whose block has its results worked out over the tables it holds (they
// kept those worked out with the other program's tables: a table alone
// with MP and IMPS records, two with IMPs counted against four scores).
TEST_F(HandFileChangedDuringSave, ABlockSetAsideHasTheResultsOfTheTablesItHolds) {
    const std::vector<std::vector<std::pair<const char*, int>>> later = {
        {{"Later", 450}}, {{"Later", 450}, {"Latest", -100}}};
    for (const auto& added : later) {
        SCOPED_TRACE(added.size());
        TZKF file(folder, prompts);
        SaveBoard21(file, tw::test::BoardsText(1, 20));
        tw::test::WriteInPlace(Path(), WithTheirTables(1, 21));
        for (const auto& [player, score] : added) {
            tw::test::AddTable(file, player, score);
            tw::scoring::ComputeBoardResults(file);
        }
        tw::test::MakeReadOnly(Path());
        prompts.ExpectMessage("has been made read-only. It is left as it is, and this run's "
                              "boards are saved in New Hands 1.zkf.");
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        std::vector<std::string> players;
        for (const auto& table : added)
            players.push_back(table.first);
        EXPECT_EQ(TablesOfDeal(folder, "New Hands 1.zkf", 21), players);
        const std::string block = ReadTestFile(temp / "New Hands 1.zkf");
        if (added.size() == 1) {
            EXPECT_EQ(block.find("IMPS:"), std::string::npos) << block;
            EXPECT_EQ(block.find("MP:"), std::string::npos) << block;
        }
        EXPECT_TRUE(ResultsHold(folder, "New Hands 1.zkf", 21));
        std::filesystem::permissions(Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove(Path());
        std::filesystem::remove(temp / "New Hands 1.zkf");
    }
}

// Another program that locks the file it writes: an edited copy renamed
// over the hand file as a save begins, and locked at once (the save's next
// attempt appended to the copy), or the hand file cut and written again
// under the lock, only its first bytes there yet (it was read half-written,
// found no hand file, and the whole run set aside). While the lock is held
// nothing is read or written: the boards are kept, and one message says so;
// once it is let go the file is read as the other program left it, and this
// run's boards go back into it.
TEST_F(HandFileChangedDuringSave, AnotherProgramsLockIsAskedForAtEveryAttempt) {
    const std::string original = tw::test::BoardsText(1, 20);
    const std::string theirs = tw::test::BoardsText(1, 20, "Edited") + tw::test::OtherDealText(900);
    for (const bool duringSave : {true, false}) {
        SCOPED_TRACE(duringSave ? "an edited copy renamed over it as a save begins"
                                : "written again in place, its first bytes only");
        TZKF file(folder, prompts);
        SaveBoard21(file, original);
        AddBoard(file, 22);
        std::unique_ptr<LockHolder> holder;
        const auto lockIt = [&] {
            holder = std::make_unique<LockHolder>(Path());
            EXPECT_TRUE(holder->WaitUntilHeld());
        };
        if (duringSave) {
            ChangeAt(SaveKind::Appended, SaveStep::Open, [&] {
                tw::test::ReplaceByRename(Path(), theirs);
                lockIt();
            });
        } else {
            lockIt();
            tw::test::WriteInPlace(Path(), theirs.substr(0, 10));
        }
        prompts.ExpectMessage("The hand file New Hands.zkf is in use by another program. This "
                              "run's boards are kept, and saved when it is free.");
        EXPECT_FALSE(file.Save());
        files.Disarm();
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(ReadTestFile(Path()), duringSave ? theirs : theirs.substr(0, 10))
            << "the locked file written";
        tw::test::WriteInPlace(Path(), theirs);
        holder->LetGo();
        prompts.ExpectMessage("written back into it: board 21.");
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, Name);
        EXPECT_FALSE(std::filesystem::exists(temp / "New Hands 1.zkf"));
        EXPECT_EQ(Reads().Tables, std::vector<int>(22, 2));
        EXPECT_NE(ReadTestFile(Path()).find("DEAL: 900\r\n"), std::string::npos);
        std::filesystem::remove(Path());
    }
}

// Another program that takes the lock on the hand file (flock(1), another
// Trickworth on the same file) while it writes a deal in two parts: the
// save waits for it, and the board follows the whole deal.
TEST_F(HandFileChangedDuringSave, AProgramHoldingTheLockIsWaitedFor) {
    WriteTestFile(Path(), tw::test::BoardsText(1, 3));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    AddBoard(file, 4);
    const std::string deal = tw::test::OtherDealText(900);
    const std::size_t half = deal.find("CARDS:");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(Path().c_str(), O_WRONLY | O_APPEND);
        ::flock(fd, LOCK_EX);
        const bool ok = ::write(fd, deal.data(), half) == static_cast<ssize_t>(half);
        (void)!::write(ready[1], "x", 1);
        ::usleep(200000);
        const bool rest = ::write(fd, deal.data() + half, deal.size() - half) ==
                          static_cast<ssize_t>(deal.size() - half);
        ::_exit(ok && rest ? 0 : 1);
    }
    char x = 0;
    ASSERT_EQ(::read(ready[0], &x, 1), 1);
    ASSERT_TRUE(file.Save());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(Reads().Text, file.Text());
    TZKF again(folder, prompts);
    ASSERT_TRUE(again.OpenZKF(Name));
    ASSERT_TRUE(again.ReadDeal(900));
    EXPECT_EQ(again.Holdings, tw::test::OtherDealHoldings());
    ASSERT_TRUE(again.ReadDeal(4));
    EXPECT_EQ(again.TableCount(), 2);
}

// `cp` of a larger hand file over the file whose two parts fall on two
// steps of a save: the file opened and cut to nothing at one, its bytes
// written at a later one (or once the save is done). The emptied file,
// read again, then grows by a whole hand file of another program's: that
// is a file written anew, read again as it now is, not lines added to the
// end of this run's (which put the copy, its doctype line and all, after
// this run's boards, and a table of this run's after the copy's header, a
// third table of the board).
TEST_F(HandFileChangedDuringSave, ACpWhoseCutAndWriteFallOnTwoStepsIsReadAsAFileWrittenAnew) {
    const std::string larger = tw::test::BoardsText(901, 925, "Ann");
    const std::vector<SaveStep> steps = {SaveStep::Open, SaveStep::Intent,   SaveStep::Write,
                                         SaveStep::Sync, SaveStep::Identity, SaveStep::Written};
    for (const SaveKind kind : {SaveKind::Appended, SaveKind::LastDealRewritten})
        for (std::size_t cut = 0; cut < steps.size(); ++cut)
            for (std::size_t write = cut + 1; write <= steps.size(); ++write) {
                SCOPED_TRACE(std::string(kind == SaveKind::Appended ? "append" : "last deal") +
                             ", cut at step " + std::to_string(cut) + ", written at step " +
                             std::to_string(write));
                KeptMessages messages;
                TZKF file(folder, messages);
                SaveBoard21(file, tw::test::BoardsText(1, 20));
                if (kind == SaveKind::Appended) {
                    AddBoard(file, 22);
                } else {
                    ASSERT_TRUE(file.ReadDeal(21));
                    tw::test::AddTable(file, "Later", 450);
                }
                int copying = -1;
                const auto writeCopy = [&] {
                    if (copying < 0) return;
                    ASSERT_EQ(::write(copying, larger.data(), larger.size()),
                              static_cast<ssize_t>(larger.size()));
                    ::close(copying);
                    copying = -1;
                };
                bool begun = false;
                ChangeAt(kind, steps[cut], [&] {
                    begun = true;
                    copying = ::open(Path().c_str(), O_WRONLY | O_TRUNC);
                    if (write < steps.size())
                        ChangeAt(kind, steps[write], writeCopy, false, steps[cut]);
                });
                file.Save();
                files.Disarm();
                EXPECT_TRUE(begun) << "the save went another way";
                writeCopy();
                KeptMessages quiet;
                TZKF again(folder, quiet);
                ExpectSavedWithTheCopy(file, 925, again);
                if (HasFatalFailure()) return;
                ASSERT_TRUE(again.ReadDeal(21));
                EXPECT_EQ(again.TableCount(), kind == SaveKind::Appended ? 2 : 3);
                if (kind == SaveKind::Appended) {
                    ASSERT_TRUE(again.ReadDeal(22));
                    EXPECT_EQ(again.TableCount(), 2);
                }
                EXPECT_TRUE(quiet.Texts.empty()) << quiet.Texts.front();
                std::filesystem::remove(Path());
            }
}

// The file cut within the DEAL line after this run's board, short of its
// colon ("DE", with no line end): what is left of that line is no record of
// the board, which the file holds whole, and the board cut away goes back
// after it; the board's last table was taken for another (the piece of line
// read as more of its cards played) and went in again as a third table.
TEST_F(HandFileChangedDuringSave, ADealLineCutShortOfItsColonAfterABoardLeavesItsTablesAlone) {
    for (const std::size_t left : {1, 2, 3, 4}) {
        SCOPED_TRACE("left " + std::to_string(left));
        KeptMessages messages;
        TZKF file(folder, messages);
        SaveBoard21(file, tw::test::BoardsText(1, 20));
        AddBoard(file, 22);
        ASSERT_TRUE(file.Save());
        ASSERT_TRUE(file.ReadDeal(21));
        const int tables = file.TableCount();
        const std::string saved = ReadTestFile(Path());
        const std::size_t at = saved.find("\r\nDEAL: 22\r\n");
        ASSERT_NE(at, std::string::npos);
        tw::test::CutShort(Path(), at + 2 + left);
        ASSERT_TRUE(file.Save());
        const std::string bytes = ReadTestFile(Path());
        EXPECT_EQ(bytes, file.Text());
        KeptMessages quiet;
        TZKF again(folder, quiet);
        ASSERT_TRUE(again.OpenZKF(Name));
        ASSERT_TRUE(again.ReadDeal(21));
        EXPECT_EQ(again.TableCount(), tables);
        EXPECT_EQ(again.DealBlock(21), file.DealBlock(21));
        ASSERT_TRUE(again.ReadDeal(22));
        EXPECT_EQ(again.DealBlock(22), file.DealBlock(22));
        std::filesystem::remove(Path());
    }
}

// `cp` of another program's hand file over the hand file, opened and cut to
// nothing before a save, its bytes written at a step of the save (or once
// it is done). The save, finding the file empty, writes this run's whole
// file, header and all. Appended, a copy shorter than that went over its
// start (the file of the size the save gave it, the save took it for its
// own), and a longer one left its header after the copy's last deal.
// Written as a new file renamed over the old, the copy's write goes into a
// file the next save looks at for it, and the file then holds both.
TEST_F(HandFileChangedDuringSave, ACopyWrittenIntoAFileFoundEmptyAtASaveIsKeptWithThisRunsBoards) {
    struct Copy {
        const char* what;
        std::string text;
        int last; // their deals are 901 to last
    };
    const std::vector<Copy> copies = {
        {"shorter", "Doctype: ZKF 1.1\r\n" + tw::test::OtherDealText(901), 901},
        {"longer", tw::test::BoardsText(901, 960, "Ann"), 960},
    };
    const std::vector<SaveStep> steps = {SaveStep::Open,   SaveStep::Intent, SaveStep::Write,
                                         SaveStep::Sync,   SaveStep::Rename, SaveStep::Identity,
                                         SaveStep::Written};
    for (const Copy& copy : copies)
        for (std::size_t write = 0; write <= steps.size(); ++write) {
            SCOPED_TRACE(std::string(copy.what) + " copy written at step " + std::to_string(write));
            KeptMessages messages;
            TZKF file(folder, messages);
            SaveBoard21(file, tw::test::BoardsText(1, 20));
            AddBoard(file, 22);
            int copying = ::open(Path().c_str(), O_WRONLY | O_TRUNC);
            ASSERT_GE(copying, 0);
            const auto writeCopy = [&] {
                if (copying < 0) return;
                ASSERT_EQ(::write(copying, copy.text.data(), copy.text.size()),
                          static_cast<ssize_t>(copy.text.size()));
                ::close(copying);
                copying = -1;
            };
            if (write < steps.size()) ChangeAt(SaveKind::None, steps[write], writeCopy);
            file.Save();
            files.Disarm();
            writeCopy();
            KeptMessages quiet;
            TZKF again(folder, quiet);
            ExpectSavedWithTheCopy(file, copy.last, again);
            if (HasFatalFailure()) return;
            for (const int n : {21, 22}) {
                ASSERT_TRUE(again.ReadDeal(n)) << "board " << n;
                EXPECT_EQ(again.DealBlock(n), file.DealBlock(n));
            }
            std::filesystem::remove(Path());
        }
}

// Another program's deal appended at the instant this run's last deal is
// written again, and a second deal of theirs at a step of the whole-file
// save that follows. The first write's bytes stand on either side of the
// first deal (those written in place before it, those appended after it):
// the file read again at the second change is read without them, as the
// first write's own check told them apart, not with this run's lines taken
// for more of the other program's deal.
TEST_F(HandFileChangedDuringSave, ASecondChangeDuringTheSaveAfterAMovedWriteKeepsBothDealsWhole) {
    const std::vector<SaveStep> steps = {SaveStep::Open, SaveStep::Write, SaveStep::Sync,
                                         SaveStep::Rename, SaveStep::Written};
    const std::vector<std::string> theirs900 =
        tw::deal::SplitTextLines(tw::test::OtherDealText(900));
    const std::vector<std::string> theirs901 =
        tw::deal::SplitTextLines(tw::test::OtherDealText(901));
    for (const SaveStep second : steps) {
        SCOPED_TRACE("the second deal at step " + std::to_string(static_cast<int>(second)));
        KeptMessages messages;
        TZKF file(folder, messages);
        SaveBoard21(file, tw::test::BoardsText(1, 20));
        ASSERT_TRUE(file.ReadDeal(21));
        tw::test::AddTable(file, "Later", 450);
        bool twice = false;
        ChangeAt(SaveKind::LastDealRewritten, SaveStep::Write, [&] {
            tw::test::AppendBytes(Path(), tw::test::OtherDealText(900));
            ChangeAt(SaveKind::Rewritten, second, [&] {
                twice = true;
                tw::test::AppendBytes(Path(), tw::test::OtherDealText(901));
            });
        });
        file.Save();
        files.Disarm();
        EXPECT_TRUE(twice) << "the saves went another way";
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(ReadTestFile(Path()), file.Text());
        KeptMessages quiet;
        TZKF again(folder, quiet);
        ASSERT_TRUE(again.OpenZKF(Name));
        EXPECT_EQ(again.DealBlock(900), theirs900);
        EXPECT_EQ(again.DealBlock(901), theirs901);
        ASSERT_TRUE(again.ReadDeal(21));
        EXPECT_EQ(again.TableCount(), 3);
        EXPECT_EQ(again.DealBlock(21), file.DealBlock(21));
        std::filesystem::remove(Path());
    }
}

// "New Hands.zkf" a link to a file elsewhere, and an editor's save over the
// link (a copy read a moment before, with a deal of its own) between the
// save's last look at the name and its write: the name becomes a file of
// its own, and the bytes go into the file the link led to. The look just
// after the write sees the name lead elsewhere: the file at the name is
// read again and what this run wrote is written back into it, with one
// message, at the save itself (it was left lacking it, without a word, and
// so at the last save of a run it stayed).
TEST_F(HandFileChangedDuringSave, AnEditorsSaveOverALinkJustBeforeTheWriteIsMetAtThatSave) {
    const struct {
        const char* what;
        SaveKind kind;
        const char* message;
    } cases[] = {
        {"a new board appended", SaveKind::Appended, "written back into it: board 3."},
        {"the last board written again", SaveKind::LastDealRewritten,
         "written back into it: a table of board 2."},
    };
    for (const auto& c : cases)
        for (const SaveStep step : {SaveStep::Open, SaveStep::Intent, SaveStep::Write}) {
            SCOPED_TRACE(std::string(c.what) + ", at step " +
                         std::to_string(static_cast<int>(step)));
            const auto target = temp / "elsewhere" / "Club Hands.zkf";
            std::filesystem::create_directory(target.parent_path());
            WriteTestFile(target, tw::test::BoardsText(1, 1));
            std::filesystem::create_symlink("elsewhere/Club Hands.zkf", Path());
            TZKF file(folder, prompts);
            file.BoardResults = [](TZKF& f) { tw::scoring::ComputeBoardResults(f); };
            ASSERT_TRUE(file.OpenZKF(Name));
            AddBoard(file, 2);
            ASSERT_TRUE(file.Save());
            if (c.kind == SaveKind::Appended) {
                AddBoard(file, 3);
            } else {
                ASSERT_TRUE(file.ReadDeal(2));
                tw::test::AddTable(file, "Later", 450);
            }
            // The steps of the save of the file the link leads to.
            tw::test::ChangeAtStep(files, c.kind, step, target, [&] {
                tw::test::ReplaceByRename(Path(),
                                          ReadTestFile(target) + tw::test::OtherDealText(900));
            });
            prompts.ExpectMessage(c.message);
            ASSERT_TRUE(file.Save());
            files.Disarm();
            EXPECT_TRUE(prompts.Done());
            EXPECT_FALSE(std::filesystem::is_symlink(Path()));
            EXPECT_EQ(ReadTestFile(Path()), file.Text());
            // This run's boards, and the other program's deal, whole.
            TZKF again(folder, prompts);
            ASSERT_TRUE(again.OpenZKF(Name));
            EXPECT_TRUE(again.ReadDeal(900));
            const std::vector<int> tables =
                c.kind == SaveKind::Appended ? std::vector<int>{2, 2, 2} : std::vector<int>{2, 3};
            for (std::size_t n = 1; n <= tables.size(); ++n) {
                ASSERT_TRUE(again.ReadDeal(static_cast<int>(n))) << "board " << n;
                EXPECT_EQ(again.TableCount(), tables[n - 1]) << "board " << n;
            }
            std::filesystem::remove(Path());
            std::filesystem::remove_all(target.parent_path());
        }
}

// A whole-file save, and the file it renamed away touched (its time of
// writing moved, its bytes the same: `touch` in the instant before a plain
// rename, where names cannot be exchanged, or by a program that has it
// open), while another program appends its deal 900 at the name. The next
// save takes the deal in and finds nothing written into the file renamed
// away: the deal stays (that file was taken as written anew, read as the
// file, and the deal appended at the name lost).
TEST_F(HandFileChangedDuringSave, AFileRenamedAwayOnlyTouchedLosesNoDealAppendedAtTheName) {
    const std::vector<std::string> theirs = tw::deal::SplitTextLines(tw::test::OtherDealText(900));
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the exchange of names refused" : "the names exchanged");
        WriteTestFile(Path(), tw::test::BoardsText(1, 20));
        KeptMessages messages;
        TZKF file(folder, messages);
        if (refused) files.RefuseNameExchange(EINVAL);
        ASSERT_TRUE(file.OpenZKF(Name));
        ASSERT_TRUE(file.ReadDeal(2));
        tw::test::AddTable(file, "Later", 450);
        int held = -1;
        ChangeAt(SaveKind::Rewritten, SaveStep::Rename,
                 [&] { held = ::open(Path().c_str(), O_RDONLY); });
        ChangeAt(SaveKind::Rewritten, SaveStep::Written, [&] {
            ::futimens(held, nullptr);
            tw::test::AppendBytes(Path(), tw::test::OtherDealText(900));
        });
        ASSERT_TRUE(file.Save());
        files.Disarm();
        ASSERT_EQ(file.LastSaveKind(), SaveKind::Rewritten);
        AddBoard(file, 21);
        ASSERT_TRUE(file.Save());
        ::close(held);
        EXPECT_EQ(ReadTestFile(Path()), file.Text());
        EXPECT_EQ(messages.Texts, std::vector<std::string>{});
        TZKF again(folder, messages);
        ASSERT_TRUE(again.OpenZKF(Name));
        EXPECT_EQ(again.DealBlock(900), theirs);
        ASSERT_TRUE(again.ReadDeal(2));
        EXPECT_EQ(again.TableCount(), 3);
        ASSERT_TRUE(again.ReadDeal(21));
        EXPECT_EQ(again.TableCount(), 2);
        std::filesystem::remove(Path());
    }
}

// Another program's deal 800 cut within its last line (`truncate -s`), read
// again so; a whole-file save renames its file over the old one, which a
// program had open for appending: its deal 900 goes there, onto the line
// left cut, and then its deal 901 is appended at the name. The next save
// takes 901 in and the addition to the file renamed away as lines added
// (900 on a line of its own): 901 stays (the file renamed away, ending
// within a line, was read as the file, and 901 was lost).
TEST_F(HandFileChangedDuringSave,
       ADealAppendedOntoALineLeftCutInTheFileRenamedAwayLosesNoDealAtTheName) {
    WriteTestFile(Path(), tw::test::BoardsText(1, 20) + tw::test::OtherDealText(800));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    tw::test::CutShort(Path(), static_cast<off_t>(ReadTestFile(Path()).size() - 10));
    ASSERT_TRUE(file.ReadDeal(2));
    held = ::open(Path().c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(held, 0);
    tw::test::AddTable(file, "Later", 450);
    prompts.ExpectMessage(ReadAgain);
    ASSERT_TRUE(file.Save());
    ASSERT_EQ(file.LastSaveKind(), SaveKind::Rewritten);
    tw::test::WriteOnce(held, tw::test::OtherDealText(900));
    ::close(held);
    tw::test::AppendBytes(Path(), tw::test::OtherDealText(901));
    AddBoard(file, 21);
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(ReadTestFile(Path()), file.Text());
    TZKF again(folder, prompts);
    ASSERT_TRUE(again.OpenZKF(Name));
    EXPECT_EQ(again.DealBlock(901), tw::deal::SplitTextLines(tw::test::OtherDealText(901)));
    EXPECT_EQ(again.DealBlock(900), tw::deal::SplitTextLines(tw::test::OtherDealText(900)));
    ASSERT_TRUE(again.ReadDeal(2));
    EXPECT_EQ(again.TableCount(), 3);
    ASSERT_TRUE(again.ReadDeal(21));
    EXPECT_EQ(again.TableCount(), 2);
}

// This run's board 21 cut within one of its lines (`truncate -s`) and
// another program's deal appended onto the piece left (`cat >>`). Read
// again, the board goes in whole with their deal on lines of its own after
// it; and so it must when the file is read again before that is saved
// (another program renames a copy of the file as it then is over it). A
// record line holding "DEAL:" ends no block, so their deal's lines read as
// more of the board: the board was written in place of the block as read,
// their deal's lines and all, from its start, over their deal's first lines,
// their last ones left inside it (a board passed out, whose last line was
// cut), or over all of them (the second table's Score record cut). A line
// of calls with "DEAL:" in it ends the block: the board went in before it,
// and the piece of this run's line stood after the board, their deal on it.
TEST_F(HandFileChangedDuringSave, ADealOntoALineLeftCutInABoardStaysOutOfItReadAgainTwice) {
    struct Case {
        const char* what;
        bool passedOut;
        const char* record; // the second table's record cut, or the line after it
        bool lineAfter;
        std::size_t into; // bytes of it left
    };
    for (const Case& c :
         {Case{"a board passed out, its last line cut", true, "IMPS: ", false, 14},
          Case{"the second table's Score record cut", false, "Score: ", false, 9},
          Case{"the second table's second line of calls cut", false, "Bids: ", true, 9}}) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), tw::test::BoardsText(1, 20));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        tw::test::AddDeal(file, 21);
        if (c.passedOut) {
            for (const char* player : {"Tester", "Closed"}) {
                for (int seat = 0; seat < 4; ++seat)
                    file.Players[seat] = player;
                file.BidSystem = {"Std American", "Two Over one"};
                file.Bids = {"P", "P", "P", "P"};
                file.Remarks.clear();
                file.Contract = "P     ";
                file.Declarer = tw::North;
                file.TricksNS = 0;
                file.ScoreNS = 0;
                file.PlayTokens.clear();
                file.WriteTable();
            }
            for (int table = 1; table <= 2; ++table) {
                file.WriteImps(table, 0);
                file.WriteMatchPoints(table, 0.5);
            }
        } else {
            tw::test::AddTable(file, "Tester", 400);
            tw::test::AddTable(file, "Closed", 430);
        }
        ASSERT_TRUE(file.Save());
        const std::vector<std::string> board = file.DealBlock(21);
        const std::string saved = ReadTestFile(Path());
        std::size_t record = saved.rfind(std::string("\r\n") + c.record);
        ASSERT_NE(record, std::string::npos);
        if (c.lineAfter) record = saved.find("\r\n", record + 2);
        tw::test::CutShort(Path(), static_cast<off_t>(record + 2 + c.into));
        tw::test::AppendBytes(Path(), tw::test::OtherDealText(900));
        const std::string cut = ReadTestFile(Path());
        ASSERT_NE(cut[cut.find("DEAL: 900") - 1], '\n') << "their deal on the line left cut";
        ChangeAt(SaveKind::None, SaveStep::Open,
                 [&] { tw::test::ReplaceByRename(Path(), ReadTestFile(Path())); });
        prompts.ExpectMessage(ReadAgain);
        ASSERT_TRUE(file.Save());
        files.Disarm();
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(ReadTestFile(Path()), file.Text());
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF(Name));
        EXPECT_EQ(again.DealBlock(21), board);
        EXPECT_EQ(again.DealBlock(900), tw::deal::SplitTextLines(tw::test::OtherDealText(900)));
        std::filesystem::remove(Path());
    }
}
