// The open hand file changed by another program between two operations:
// cut short, written again in place, edited and renamed over, replaced by
// something that is no hand file, made to hold another deal of the board
// being played, emptied. The object reads the file as it now is,
// keeps the other program's content and loses none of this run's boards.
// Also: a hand file that is a symbolic link is saved through it, and no
// save writes a hand file without its doctype line.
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
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

using tw::deal::TZKF;
using tw::test::AddBoard;
using tw::test::AddDeal;
using tw::test::AddTable;
using tw::test::CutShort;
using tw::test::ReadTestFile;
using tw::test::ReplaceByRename;
using tw::test::WriteInPlace;
using tw::test::WriteTestFile;

namespace {

constexpr const char* Name = "New Hands.zkf";
constexpr const char* ReadAgain = "has been changed by another program. It has been read again";

// The tables of each deal of a file that lacks deals 1 to `missing` and
// then holds deals of `tables` tables.
std::vector<int> Missing(int missing, std::vector<int> tables) {
    tables.insert(tables.begin(), static_cast<std::size_t>(missing), -1);
    return tables;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct HandFileChangedElsewhere : ::testing::Test {
    tw::test::TempFolder temp;
    tw::test::FailingFiles files;
    tw::deal::ProgramFolder folder{temp.Path(), files};
    tw::test::ScriptedPrompts prompts;
    std::filesystem::path Path() const { return temp.Path() / Name; }

    std::string Boards(int first, int last, const std::string& player = "Tester") {
        return tw::test::BoardsText(first, last, player);
    }

    // "New Hands.zkf" made a symbolic link to "elsewhere/Club Hands.zkf",
    // a hand file of one board: that file.
    std::filesystem::path LinkToAFileElsewhere() {
        const auto target = temp / "elsewhere" / "Club Hands.zkf";
        std::filesystem::create_directory(target.parent_path());
        WriteTestFile(target, Boards(1, 1));
        std::filesystem::create_symlink("elsewhere/Club Hands.zkf", Path());
        return target;
    }

    // The file as a new reader of the folder sees it; no message.
    tw::test::SeenHandFile Reads(const std::string& name = Name) {
        tw::test::SeenHandFile seen = tw::test::ReadBack(folder, prompts, name);
        EXPECT_TRUE(seen.Opened) << name;
        return seen;
    }

    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

// Another program takes a board of this run out of the file after its save
// (an editor's save of a copy read before it), and another file is opened:
// the file left is looked at as every save does, and the board goes back
// into it with the message that names it (it was left out and named by no
// message, nothing of the run being unsaved).
TEST_F(HandFileChangedElsewhere, TheFileLeftIsLookedAtAsEverySaveDoes) {
    const std::string original = Boards(1, 20);
    WriteTestFile(Path(), original);
    WriteTestFile(temp / "Club.zkf", Boards(1, 2));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    AddBoard(file, 21);
    ASSERT_TRUE(file.Save());
    ReplaceByRename(Path(), original);
    prompts.ExpectMessage("written back into it: board 21.");
    ASSERT_TRUE(file.OpenZKF("Club.zkf"));
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(Reads().Tables, std::vector<int>(21, 2));
}

// The file cut short or written again in place while it is open (a box for
// every line read at the old places): every operation after the change
// reads the file as it now
// is, without a word, and the next board goes into it with one message.
TEST_F(HandFileChangedElsewhere, AFileCutShortOrWrittenAgainInPlaceIsReadAsItNowIs) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> change;
        bool dealsWhole; // every deal of the file as changed reads whole
    };
    const std::string original = Boards(1, 10);
    ASSERT_GT(original.size(), 16000u); // several pages
    const std::string smaller = Boards(1, 2, "Ann");
    const std::string longer = Boards(1, 14, "Bartholomew");
    const Case cases[] = {
        {"truncate -s 100", [](const auto& p) { CutShort(p, 100); }, false},
        {": >", [](const auto& p) { CutShort(p, 0); }, true},
        {"cp smaller.zkf", [&](const auto& p) { WriteInPlace(p, smaller); }, true},
        {"cp longer-valid.zkf", [&](const auto& p) { WriteInPlace(p, longer); }, true},
        {"the same size, another player",
         [&](const auto& p) { WriteInPlace(p, Replaced(original, "N: Tester", "N: Wester")); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), original);
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        ASSERT_TRUE(file.ReadDeal(8));
        ASSERT_TRUE(file.AlreadyPlayed("Tester"));
        c.change(Path());
        const std::string now = ReadTestFile(Path());

        TZKF fresh(folder, prompts);
        ASSERT_TRUE(fresh.OpenZKF(Name));
        const int last = fresh.TheLastHand();
        EXPECT_EQ(file.TheLastHand(), last);
        EXPECT_EQ(file.Text(), fresh.Text());
        EXPECT_EQ(file.HasDeal(8), last >= 8);
        for (int n = 1; c.dealsWhole && n <= last; ++n)
            EXPECT_TRUE(file.ReadDeal(n)) << "deal " << n;

        prompts.ExpectMessage(ReadAgain);
        AddBoard(file, 20);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        if (!c.dealsWhole) prompts.ExpectMessage("Line 4: Hand missing for N");
        const tw::test::SeenHandFile seen = Reads();
        EXPECT_EQ(seen.Text, file.Text());
        EXPECT_EQ(seen.Text.rfind("Doctype: ZKF 1.1\r\n", 0), 0u);
        ASSERT_EQ(seen.Tables.size(), 20u);
        EXPECT_EQ(seen.Tables.back(), 2) << "this run's board 20";
        // What the other program left is there as it left it (its last line
        // ended, should it have been cut inside one).
        const std::string kept = seen.Text.substr(0, seen.Text.find("DEAL: 20\r\n"));
        EXPECT_EQ(kept.substr(0, now.size()), now);
        std::filesystem::remove(Path());
    }
}

// An edit by another program while this run plays a board (a new deal, or
// another table of the file's last deal, whose results change those of its
// other tables), made while the deal is played or once its tables are
// recorded and not yet saved: the edit is kept, the board goes into the
// file as edited, and one message says so.
TEST_F(HandFileChangedElsewhere, AnEditByAnotherProgramIsKeptAndThisRunsBoardWrittenIntoIt) {
    enum class When { WhileTheDealIsPlayed, BeforeTheSave };
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&, const std::string&)> edit;
    };
    const Case cases[] = {
        {"sed -i", [](const auto& p, const auto& text) { ReplaceByRename(p, text); }},
        {"written again in place", [](const auto& p, const auto& text) { WriteInPlace(p, text); }},
    };
    const std::string original = Boards(1, 3);
    for (const bool newDeal : {true, false})
        for (const When when : {When::WhileTheDealIsPlayed, When::BeforeTheSave})
            for (const Case& c : cases)
                for (const bool sameSize : {false, true}) {
                    SCOPED_TRACE(std::string(newDeal ? "deal 4, " : "deal 3, ") + c.what +
                                 (sameSize ? ", the same size" : "") +
                                 (when == When::BeforeTheSave ? ", before the save" : ""));
                    WriteTestFile(Path(), original);
                    // The first table's North renamed, and the header's event
                    // unless the file is to keep its size.
                    std::string edited =
                        Replaced(original, "Players: N: Tester", "Players: N: Edited");
                    if (!sameSize)
                        edited = Replaced(edited, "Event: Trickworth 3 - Hand File", "Event: Club");
                    TZKF file(folder, prompts);
                    ASSERT_TRUE(file.OpenZKF(Name));
                    if (newDeal)
                        AddDeal(file, 4);
                    else
                        ASSERT_TRUE(file.ReadDeal(3));
                    if (when == When::WhileTheDealIsPlayed) c.edit(Path(), edited);
                    prompts.ExpectMessage(ReadAgain);
                    if (newDeal) {
                        AddTable(file, "Tester", 400);
                        AddTable(file, "Closed", 430);
                    } else {
                        AddTable(file, "Later", 450);
                    }
                    if (when == When::BeforeTheSave) c.edit(Path(), edited);
                    ASSERT_TRUE(file.Save());
                    EXPECT_TRUE(prompts.Done());

                    const tw::test::SeenHandFile seen = Reads();
                    EXPECT_EQ(seen.Text, file.Text());
                    const std::size_t deal3 = edited.find("DEAL: 3\r\n");
                    EXPECT_EQ(seen.Text.substr(0, deal3), edited.substr(0, deal3));
                    const std::vector<int> tables =
                        newDeal ? std::vector<int>{2, 2, 2, 2} : std::vector<int>{2, 2, 3};
                    EXPECT_EQ(seen.Tables, tables);
                    TZKF again(folder, prompts);
                    ASSERT_TRUE(again.OpenZKF(Name));
                    ASSERT_TRUE(again.ReadDeal(newDeal ? 4 : 3));
                    again.ReadTable(again.TableCount());
                    EXPECT_EQ(again.Players[tw::North], newDeal ? "Closed" : "Later");
                    // The results of every table of the board are those of
                    // all its tables.
                    EXPECT_DOUBLE_EQ(again.ImpsNS, -1.5);
                    EXPECT_DOUBLE_EQ(again.ReadIMPSfor(1), 1.5);
                    std::filesystem::remove(Path());
                }
}

// The file replaced by something that is no hand file while this run's
// deal is played: it is left as it is, and the board goes to a new file of
// the folder, where the run goes on.
TEST_F(HandFileChangedElsewhere, AFileThatIsNoLongerAHandFileIsLeftAndTheBoardGoesToANewFile) {
    WriteTestFile(Path(), Boards(1, 2));
    WriteTestFile(temp / "New Hands 1.zkf", "taken");
    TZKF file(folder, prompts);
    file.ScoringInForce = [] { return std::uint8_t{2}; };
    ASSERT_TRUE(file.OpenZKF(Name));
    AddDeal(file, 3);
    const std::string other = "Notes for the club night\r\n";
    WriteInPlace(Path(), other);
    prompts.ExpectMessage("The hand file New Hands.zkf has been changed by another program and can "
                          "no longer be read as a hand file. It is left as it is, and this run's "
                          "boards are saved in New Hands 2.zkf.");
    AddTable(file, "Tester", 400);
    AddTable(file, "Closed", 430);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.FileName, "New Hands 2.zkf");
    EXPECT_EQ(ReadTestFile(Path()), other);
    EXPECT_EQ(ReadTestFile(temp / "New Hands 1.zkf"), "taken");
    const tw::test::SeenHandFile seen = Reads("New Hands 2.zkf");
    EXPECT_EQ(seen.Text, file.Text());
    EXPECT_EQ(seen.Tables, (std::vector<int>{-1, -1, 2}));
    // A new file, under the scoring in force, that says where its boards
    // come from.
    EXPECT_NE(seen.Text.find("\r\nScoring: RUBBER\r\nRem: Boards set aside from New "
                             "Hands.zkf\r\nDEAL: 3\r\n"),
              std::string::npos);
    // The next board follows it there.
    AddBoard(file, 4);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Reads("New Hands 2.zkf").Tables, (std::vector<int>{-1, -1, 2, 2}));
}

// The board on the table is replayed from the file (another player's
// table of it) while another program copies a file over it: one without
// the deal, one with another deal of that number. The table goes with its
// deal into the file as it now is, or into a new file, never into
// another deal.
TEST_F(HandFileChangedElsewhere, TheBoardPlayedGoesBackIntoTheFileOrToANewOneWithItsDeal) {
    const std::string original = Boards(1, 3);
    // Deal 3 with North's and East's cards exchanged.
    const std::string north = "CARDS: N: ", east = "       E: ";
    const auto deal3 = original.find("DEAL: 3\r\n");
    const auto n = original.find(north, deal3) + north.size();
    const auto e = original.find(east, deal3) + east.size();
    std::string otherDeal3 = original;
    const std::string northCards = original.substr(n, original.find("\r\n", n) - n);
    const std::string eastCards = original.substr(e, original.find("\r\n", e) - e);
    otherDeal3.replace(e, eastCards.size(), northCards);
    otherDeal3.replace(n, northCards.size(), eastCards);
    struct Case {
        const char* what;
        std::string copied;
        const char* message;
        const char* fileName;
        std::vector<int> tables; // of the file the board goes to
    };
    const Case cases[] = {
        {"a file without deal 3", Boards(1, 2, "Ann"), ReadAgain, Name, {2, 2, 1}},
        {"a file with another deal 3",
         otherDeal3,
         "New Hands.zkf has been changed by another program, and its board 3 is no longer the "
         "board played here. It is left as it is, and this run's boards are saved in New Hands "
         "1.zkf.",
         "New Hands 1.zkf",
         {-1, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), original);
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        ASSERT_TRUE(file.ReadDeal(3));
        const auto cards = file.Holdings;
        WriteInPlace(Path(), c.copied);
        prompts.ExpectMessage(c.message);
        AddTable(file, "Later", 450);
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(file.FileName, c.fileName);
        const tw::test::SeenHandFile seen = Reads(c.fileName);
        EXPECT_EQ(seen.Tables, c.tables);
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF(c.fileName));
        ASSERT_TRUE(again.ReadDeal(3));
        EXPECT_EQ(again.Holdings, cards);
        again.ReadTable(again.TableCount());
        EXPECT_EQ(again.Players[tw::North], "Later");
        EXPECT_EQ(ReadTestFile(Path()).substr(0, c.copied.size()), c.copied);
        std::filesystem::remove(Path());
        std::filesystem::remove(temp / "New Hands 1.zkf");
    }
}

// "New Hands.zkf" a symbolic link to a file elsewhere: every save, appended
// or written whole, goes through it to that file, and the link stays.
TEST_F(HandFileChangedElsewhere, AHandFileThatIsALinkIsSavedThroughIt) {
    const auto target = LinkToAFileElsewhere();
    const auto elsewhere = target.parent_path();
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    AddBoard(file, 2);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), TZKF::SaveKind::Appended);
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_EQ(ReadTestFile(target), file.Text());
    file.Put(1, "Event: Club");
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), TZKF::SaveKind::Rewritten);
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_EQ(ReadTestFile(target), file.Text());
    // No temporary file or intent record is left on either side.
    auto names = [](const std::filesystem::path& dir) {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(temp.Path()), (std::vector<std::string>{Name, "elsewhere"}));
    EXPECT_EQ(names(elsewhere), (std::vector<std::string>{"Club Hands.zkf"}));
    EXPECT_EQ(Reads().Tables, (std::vector<int>{2, 2}));
}

// "New Hands.zkf" a link to a file elsewhere, and the name changed while
// the file is open: an editor saves over the name a copy read before this
// run's board 2 with a deal of its own (the link becomes a file of its own),
// or the link is removed. The name no longer leads to the file read: the
// file at the name is read again as it now is and this run's boards go
// into it, with one message (they went on into the file the link had led
// to, unseen, and the file at the name lacked them).
TEST_F(HandFileChangedElsewhere, ANameThatNoLongerLeadsToTheFileReadIsReadAgain) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "the link removed" : "an editor's save over the link");
        const auto target = LinkToAFileElsewhere();
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 2);
        ASSERT_TRUE(file.Save());
        const std::string there = ReadTestFile(target);
        if (removed)
            std::filesystem::remove(Path());
        else
            ReplaceByRename(Path(), Boards(1, 1) + tw::test::OtherDealText(900));
        prompts.ExpectMessage("written back into it: board 2.");
        AddBoard(file, 3);
        ASSERT_TRUE(file.Save());
        AddBoard(file, 4);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_FALSE(std::filesystem::is_symlink(Path()));
        EXPECT_EQ(ReadTestFile(target), there) << "written where the link led";
        const tw::test::SeenHandFile seen = Reads();
        EXPECT_EQ(seen.Tables,
                  removed ? (std::vector<int>{-1, 2, 2, 2}) : (std::vector<int>{2, 2, 2, 2}));
        EXPECT_EQ(seen.Text.find("DEAL: 900\r\n") != std::string::npos, !removed);
        std::filesystem::remove(Path());
        std::filesystem::remove_all(target.parent_path());
    }
}

// "New Hands.zkf" a file of its own, and a link put at the name while it is
// open: the file moved elsewhere and the name made a link to it (`mv`, `ln
// -s`), before a save or just after the save has looked at the file; or a
// link to another hand file, which holds another program's deal. No box
// where nothing failed (the append, which follows no link, said "Too many
// levels of symbolic links"): the file the link leads to is looked at, and
// saved through the link, as one there before the start is.
TEST_F(HandFileChangedElsewhere, ALinkPutAtTheNameIsSavedThrough) {
    const struct {
        const char* what;
        bool moved;     // the file itself moved; else another file
        bool afterLook; // the link made just after the save's look at the file
    } cases[] = {
        {"the file moved, the link made before the save", true, false},
        {"the file moved, the link made just after the save's look", true, true},
        {"a link to another hand file", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), Boards(1, 1));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 2);
        ASSERT_TRUE(file.Save());
        const auto target = temp / "elsewhere" / "Club Hands.zkf";
        std::filesystem::create_directory(target.parent_path());
        const auto putLink = [&] {
            if (c.moved)
                std::filesystem::rename(Path(), target);
            else
                WriteTestFile(target, Boards(1, 1) + tw::test::OtherDealText(900));
            std::filesystem::remove(Path());
            std::filesystem::create_symlink("elsewhere/Club Hands.zkf", Path());
        };
        AddBoard(file, 3);
        // Just after the save's own look at the file, its second (its
        // operation's is the first): each looks at the name (stat, lstat)
        // and at the file (stat).
        if (c.afterLook)
            files.After({"stat", Name, 4}, putLink);
        else
            putLink();
        if (!c.moved) prompts.ExpectMessage("written back into it: board 2.");
        ASSERT_TRUE(file.Save());
        files.Disarm();
        AddBoard(file, 4);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_TRUE(std::filesystem::is_symlink(Path()));
        EXPECT_EQ(ReadTestFile(target), file.Text());
        EXPECT_EQ(Reads().Tables, (std::vector<int>{2, 2, 2, 2}));
        EXPECT_EQ(file.Text().find("DEAL: 900\r\n") != std::string::npos, !c.moved);
        std::filesystem::remove(Path());
        std::filesystem::remove_all(target.parent_path());
    }
}

// "New Hands.zkf" a symbolic link to a file that cannot be opened for
// writing though nothing changes it (an append-only file, as some file
// systems and security policies make one): the save says why, once, where
// every save said that another program kept changing the file; once the
// file can be written again, its boards go in.
TEST_F(HandFileChangedElsewhere, AFileThatCannotBeOpenedForWritingIsNotSaidToKeepChanging) {
    const auto target = LinkToAFileElsewhere();
    const auto appendOnly = [&](bool on) {
        const int fd = ::open(target.c_str(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return done;
    };
    if (!appendOnly(true)) GTEST_SKIP() << "this file system keeps no append-only files";
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    prompts.ExpectMessage("The hand file New Hands.zkf could not be written: Operation not "
                          "permitted");
    for (int n = 2; n <= 3; ++n) {
        AddBoard(file, n);
        EXPECT_FALSE(file.Save());
    }
    EXPECT_TRUE(prompts.Done());
    ASSERT_TRUE(appendOnly(false));
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_EQ(Reads().Tables, (std::vector<int>{2, 2, 2}));
}

// Whatever the save, a hand file starts with its doctype line: an empty
// file opened and given a board, and a file another program emptied while
// this run's deal was played. Its header is a new file's, under the
// scoring in force.
TEST_F(HandFileChangedElsewhere, AHandFileIsNeverWrittenWithoutItsDoctypeLine) {
    for (const bool emptiedElsewhere : {false, true}) {
        SCOPED_TRACE(emptiedElsewhere ? "emptied while the deal is played" : "empty when opened");
        WriteTestFile(Path(), emptiedElsewhere ? Boards(1, 2) : "");
        TZKF file(folder, prompts);
        file.ScoringInForce = [] { return std::uint8_t{1}; };
        ASSERT_TRUE(file.OpenZKF(Name));
        AddDeal(file, 3);
        if (emptiedElsewhere) {
            CutShort(Path(), 0);
            prompts.ExpectMessage(ReadAgain);
        }
        AddTable(file, "Tester", 400);
        AddTable(file, "Closed", 430);
        ASSERT_TRUE(file.Save());
        const std::string saved = ReadTestFile(Path());
        EXPECT_EQ(saved.substr(0, saved.find("DEAL: ")),
                  "Doctype: ZKF 1.1\r\nEvent: Trickworth 3 - Hand File\r\nScoring: MP\r\n");
        EXPECT_EQ(saved, file.Text());
        const tw::test::SeenHandFile seen = Reads();
        EXPECT_EQ(seen.Tables, (std::vector<int>{-1, -1, 2}));
        std::filesystem::remove(Path());
    }
}

// Another program copies over the file one that holds another deal of the
// number of a board of this run not yet saved: board 3, replayed from the
// file, while new board 4 waits too (and the copy has no board 4); or new
// board 4 itself. Every board of this run goes to one new file, with its
// deal and its tables, never into the other deal, with one message, and
// the copied file is left as it is.
TEST_F(HandFileChangedElsewhere, UnsavedBoardsWhoseNumberTheFileGivesAnotherDealGoAside) {
    const struct {
        const char* what;
        int deal, tables; // the board the copy holds another deal of
        std::string other;
        bool replayed; // board 3 replayed, new board 4 dealt, no table yet
    } cases[] = {
        {"the board replayed", 3, 1,
         Replaced(Boards(1, 3, "Ann"), "DEAL: 3\r\nDEALER: S", "DEAL: 3\r\nDEALER: N"), true},
        {"a new board", 4, 2,
         Replaced(Boards(1, 4, "Ann"), "DEAL: 4\r\nDEALER: W", "DEAL: 4\r\nDEALER: N"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), Boards(1, 3));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        if (c.replayed) {
            AddDeal(file, 4);
            ASSERT_TRUE(file.ReadDeal(3));
        } else {
            AddBoard(file, 4);
        }
        const auto cards = file.Holdings;
        WriteInPlace(Path(), c.other);
        prompts.ExpectMessage("its board " + std::to_string(c.deal) +
                              " is no longer the board played here. It is left as it is, and "
                              "this run's boards are saved in New Hands 1.zkf.");
        if (c.replayed) AddTable(file, "Later", 450);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, "New Hands 1.zkf");
        EXPECT_EQ(ReadTestFile(Path()), c.other);
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF("New Hands 1.zkf"));
        ASSERT_TRUE(again.ReadDeal(4));
        EXPECT_EQ(again.TableCount(), c.replayed ? 0 : 2);
        ASSERT_TRUE(again.ReadDeal(c.deal));
        EXPECT_EQ(again.Holdings, cards);
        ASSERT_EQ(again.TableCount(), c.tables);
        again.ReadTable(1);
        EXPECT_EQ(again.Players[tw::North], c.replayed ? "Later" : "Tester");
        std::filesystem::remove(Path());
        std::filesystem::remove(temp / "New Hands 1.zkf");
    }
}

// A touch (or a backup or sync tool) moves the file's time of writing on and
// changes no byte: the file is seen to be the same, compared once, and taken
// as it is, without a word, before every board that follows; so too while
// a change this run made before the last deal waits to be saved.
TEST_F(HandFileChangedElsewhere, ATouchIsTakenAsItIsWithoutAWord) {
    WriteTestFile(Path(), Boards(1, 3));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    for (int n = 4; n <= 6; ++n) {
        tw::test::Touch(Path());
        AddBoard(file, n);
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(file.LastSaveKind(), TZKF::SaveKind::Appended) << "board " << n;
    }
    ASSERT_TRUE(file.ReadDeal(2));
    AddTable(file, "Later", 450);
    tw::test::Touch(Path());
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.LastSaveKind(), TZKF::SaveKind::Rewritten);
    EXPECT_TRUE(prompts.Log().empty());
    EXPECT_EQ(Reads().Tables, (std::vector<int>{2, 3, 2, 2, 2, 2}));
}

// A hand file made read-only (chmod 444) while it is open is not written
// any more, by this user or by one who could: one message, and this run's
// boards that it lacks go on in a new file beside it.
TEST_F(HandFileChangedElsewhere, AHandFileMadeReadOnlyIsNotWrittenAndTheBoardsGoToANewFile) {
    WriteTestFile(Path(), Boards(1, 3));
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    AddBoard(file, 4);
    ASSERT_TRUE(file.Save());
    const std::string before = ReadTestFile(Path());
    tw::test::MakeReadOnly(Path());
    prompts.ExpectMessage("The hand file New Hands.zkf has been made read-only. It is left as it "
                          "is, and this run's boards are saved in New Hands 1.zkf.");
    AddBoard(file, 5);
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(file.FileName, "New Hands 1.zkf");
    EXPECT_EQ(ReadTestFile(Path()), before);
    EXPECT_EQ(std::filesystem::status(Path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
    AddBoard(file, 6);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Reads("New Hands 1.zkf").Tables, (std::vector<int>{-1, -1, -1, -1, 2, 2}));
}

// A file of set deals made read-only: the tables of this run go to one new
// file beside it ("Club 1.zkf"), also when the file is opened again later
// in the run and another of its deals played: once said, and never a second
// new file.
TEST_F(HandFileChangedElsewhere, AReadOnlyFileOpenedAgainSetsItsBoardsAsideInOneFile) {
    WriteTestFile(temp / "Club.zkf", Boards(1, 3));
    tw::test::MakeReadOnly(temp / "Club.zkf");
    TZKF file(folder, prompts);
    for (int deal = 1; deal <= 2; ++deal) {
        ASSERT_TRUE(file.OpenZKF("Club.zkf"));
        ASSERT_TRUE(file.ReadDeal(deal));
        AddTable(file, "Later", 450);
        if (deal == 1)
            prompts.ExpectMessage("The hand file Club.zkf has been made read-only. It is left as "
                                  "it is, and this run's boards are saved in Club 1.zkf.");
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, "Club 1.zkf");
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "Club 2.zkf"));
    TZKF again(folder, prompts);
    ASSERT_TRUE(again.OpenZKF("Club 1.zkf"));
    for (int deal = 1; deal <= 2; ++deal) {
        ASSERT_TRUE(again.ReadDeal(deal));
        ASSERT_EQ(again.TableCount(), 1) << "deal " << deal;
        again.ReadTable(1);
        EXPECT_EQ(again.Players[tw::North], "Later");
    }
    EXPECT_FALSE(again.HasDeal(3));
}

// "Club.zkf" read-only, its board set aside in "Club 1.zkf"; the file made
// writable and opened again, a board saved in it; another program takes
// that board out and makes the file read-only again: the board goes on in
// "Club 1.zkf", and the one message says so (it said the board had been
// written back into "Club.zkf", which is read-only and untouched).
TEST_F(HandFileChangedElsewhere, ABoardSetAsideAgainIsToldWhereItIs) {
    const auto club = temp / "Club.zkf";
    WriteTestFile(club, Boards(1, 3));
    tw::test::MakeReadOnly(club);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF("Club.zkf"));
    AddBoard(file, 4);
    const std::string setAside = "The hand file Club.zkf has been made read-only. It is left as it "
                                 "is, and this run's boards are saved in Club 1.zkf.";
    prompts.ExpectMessage(setAside);
    ASSERT_TRUE(file.Save());
    std::filesystem::permissions(club, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    ASSERT_TRUE(file.OpenZKF("Club.zkf"));
    AddBoard(file, 5);
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(prompts.Done());
    const std::string dropped =
        ReadTestFile(club).substr(0, ReadTestFile(club).find("DEAL: 5\r\n"));
    ReplaceByRename(club, dropped);
    tw::test::MakeReadOnly(club);
    prompts.ExpectMessage(setAside);
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(file.FileName, "Club 1.zkf");
    EXPECT_EQ(ReadTestFile(club), dropped);
    EXPECT_EQ(Reads("Club 1.zkf").Tables, (std::vector<int>{-1, -1, -1, 2, 2}));
}

// "New Hands.zkf" made read-only once this run saved boards 21 and 22 in
// it: board 23 goes to "New Hands 1.zkf", and 24 after it. Then that file
// can no longer take them either: made read-only, saved over by an editor
// with a copy read before board 24, or locked by another program at the
// last save. Only boards the files lack go anywhere, and the message says
// where they are: 21 and 22 stay in "New Hands.zkf" alone (they went into
// "New Hands 1.zkf" or "New Hands 2.zkf" too, and the message said they had
// been written back there).
TEST_F(HandFileChangedElsewhere, BoardsSetAsideAgainAreOnlyThoseTheFilesLack) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&, const std::string&)> change;
        const char* message;
        const char* file;        // where board 25 goes
        std::vector<int> tables; // of each deal of that file
    } cases[] = {
        {"made read-only", [](const auto& p, const auto&) { tw::test::MakeReadOnly(p); },
         "The hand file New Hands 1.zkf has been made read-only. It is left as it is, and this "
         "run's boards are saved in New Hands 2.zkf.",
         "New Hands 2.zkf", Missing(24, {2})},
        {"an editor's save", [](const auto& p, const auto& before) { ReplaceByRename(p, before); },
         "The hand file New Hands 1.zkf has been changed by another program. It has been read "
         "again as it now is, and what this run had saved in it and it no longer held has been "
         "written back into it: board 24.",
         "New Hands 1.zkf", Missing(22, {2, 2, 2})},
        {"locked at the last save", nullptr,
         "The hand file New Hands 1.zkf is in use by another program. It is left as it is, and "
         "this run's boards are saved in New Hands 2.zkf.",
         "New Hands 2.zkf", Missing(22, {2, 2, 2})},
    };
    const auto aside = temp / "New Hands 1.zkf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), Boards(1, 20));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        for (int n = 21; n <= 22; ++n) {
            AddBoard(file, n);
            ASSERT_TRUE(file.Save());
        }
        const std::string kept = ReadTestFile(Path());
        tw::test::MakeReadOnly(Path());
        prompts.ExpectMessage("The hand file New Hands.zkf has been made read-only. It is left "
                              "as it is, and this run's boards are saved in New Hands 1.zkf.");
        AddBoard(file, 23);
        ASSERT_TRUE(file.Save());
        const std::string before = ReadTestFile(aside);
        AddBoard(file, 24);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        prompts.ExpectMessage(c.message);
        AddBoard(file, 25);
        if (c.change) {
            c.change(aside, before);
            ASSERT_TRUE(file.Save());
        } else {
            tw::test::LockHolder holder(aside);
            ASSERT_TRUE(holder.WaitUntilHeld());
            ASSERT_TRUE(file.SaveBeforeClosing());
        }
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, c.file);
        EXPECT_EQ(Reads(c.file).Tables, c.tables);
        EXPECT_EQ(ReadTestFile(Path()), kept);
        for (const char* name : {Name, "New Hands 1.zkf", "New Hands 2.zkf"})
            std::filesystem::remove(temp / name);
    }
}

// The boards of "New Hands.zkf" are numbered after those of the files set
// aside from it (which say so), and after no others: not after another
// program's "New Hands 7.zkf" (deals 100 to 140), and not, once a new "New
// Hands.zkf" is begun at board 1 (the old one kept as "Old Hands.zkf"),
// after the boards set aside from the old one. Nothing is said of either
// (the numbers went on from 141, or from 4, with a message that the boards
// saved when the file could not take them were there).
TEST_F(HandFileChangedElsewhere, OnlyTheFilesSetAsideFromNewHandsNumberItsBoards) {
    std::string theirs = "Doctype: ZKF 1.1\r\nEvent: Another program\r\nScoring: IMP\r\n";
    for (int n = 100; n <= 140; ++n)
        theirs += tw::test::OtherDealText(n);
    WriteTestFile(temp / "New Hands 7.zkf", theirs);
    WriteTestFile(Path(), Boards(1, 50));
    {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        EXPECT_EQ(file.TheLastHand(), 50);
    }
    // Its own file of boards set aside, boards 51 to `last`, counts: new
    // boards follow them, and the message says where they are.
    const auto ownCounts = [&](const std::string& text, int last) {
        WriteTestFile(temp / "New Hands 3.zkf", text);
        TZKF file(folder, prompts);
        prompts.ExpectMessage("The hand file New Hands.zkf goes on from board " +
                              std::to_string(last + 1) +
                              ". The boards saved when it could not take them are in "
                              "New Hands 3.zkf (boards 51 to " +
                              std::to_string(last) + ").");
        ASSERT_TRUE(file.OpenNewHands());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.TheLastHand(), last);
    };
    // Of many pieces as it is read.
    std::string own = Boards(51, 130);
    own.insert(own.find("DEAL: "), tw::deal::SetAsideLine(Name) + "\r\n");
    ASSERT_GT(own.size(), 100000u);
    ownCounts(own, 130);
    // It is read 64 KB at a time: a DEAL line that the end of the first
    // piece cuts (just before it, within its key, within its number, between
    // its CR and its LF) goes whole into the next. A remark among the header
    // lines puts the cut in place.
    constexpr std::size_t Piece = std::size_t{1} << 16;
    const std::string line = "DEAL: 60\r\n";
    std::string ten = Boards(51, 60);
    ten.insert(ten.find("DEAL: "), tw::deal::SetAsideLine(Name) + "\r\n");
    const std::size_t header = ten.find("DEAL: "), last = ten.rfind(line);
    struct Case {
        const char* where;
        std::size_t inFirst; // the bytes of the DEAL line in the first piece
    };
    for (const Case& c : {Case{"just before the line", 0}, Case{"within its key", 3},
                          Case{"within its number", 7}, Case{"between its CR and its LF", 9}}) {
        SCOPED_TRACE(c.where);
        const std::size_t remark = Piece - c.inFirst - last; // with "Rem: " and its line end
        std::string text = ten;
        text.insert(header, "Rem: " + std::string(remark - 7, 'x') + "\r\n");
        ASSERT_EQ(text.compare(Piece - c.inFirst, line.size(), line), 0);
        ownCounts(text, 60);
    }
    std::filesystem::remove(temp / "New Hands 7.zkf");
    std::filesystem::remove(temp / "New Hands 3.zkf");

    WriteTestFile(Path(), Boards(1, 2));
    {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        tw::test::MakeReadOnly(Path());
        prompts.ExpectMessage("this run's boards are saved in New Hands 1.zkf.");
        AddBoard(file, 3);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        std::filesystem::permissions(Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        ASSERT_TRUE(file.OpenZKF(""));
        EXPECT_EQ(file.TheLastHand(), 0);
    }
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenNewHands());
    EXPECT_EQ(file.FileName, Name);
    EXPECT_EQ(file.TheLastHand(), 0);
    EXPECT_EQ(Reads("Old Hands.zkf").Tables, (std::vector<int>{2, 2}));
    const tw::test::SeenHandFile aside = Reads("New Hands 1.zkf");
    EXPECT_EQ(aside.Tables, (std::vector<int>{-1, -1, 2}));
    EXPECT_NE(aside.Text.find("\r\nRem: Boards set aside from Old Hands.zkf\r\n"),
              std::string::npos);
}

// An editor's save of a copy read before this run (boards 1 to 12, another
// player's), once the run has played boards 13 to 52 and a table of each of
// the 12: all of it is written back, and the message names it in a line,
// where it listed every table, "a table of board 1; a table of board 2; ...".
TEST_F(HandFileChangedElsewhere, WhatIsWrittenBackIsNamedInALine) {
    const std::string before = Boards(1, 12, "Ann");
    WriteTestFile(Path(), before);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    for (int n = 1; n <= 12; ++n) {
        ASSERT_TRUE(file.ReadDeal(n));
        AddTable(file, "Tester", 420);
    }
    for (int n = 13; n <= 52; ++n)
        AddBoard(file, n);
    ASSERT_TRUE(file.Save());
    ReplaceByRename(Path(), before);
    prompts.ExpectMessage("what this run had saved in it and it no longer held has been written "
                          "back into it: boards 13 to 52 and 12 tables.");
    AddBoard(file, 53);
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(prompts.Done());
    std::vector<int> tables(12, 3);
    tables.resize(53, 2);
    EXPECT_EQ(Reads().Tables, tables);
}

// Another program writes the file again in place (the same file, grown): a
// line inside it edited without moving any other (deal 10 renumbered 99,
// far from both ends of the file) and a deal of its own added at the end.
// The file begins no longer with what was read, so it is read anew, not
// taken for boards added to its end: deal 10 is gone, 99 and 900 are there.
TEST_F(HandFileChangedElsewhere, AnEditInsideTheFileIsNotTakenForBoardsAddedToItsEnd) {
    const std::string original = Boards(1, 20);
    ASSERT_GT(original.size(), 32000u);
    WriteTestFile(Path(), original);
    TZKF file(folder, prompts);
    ASSERT_TRUE(file.OpenZKF(Name));
    ASSERT_TRUE(file.HasDeal(10));
    WriteInPlace(Path(),
                 Replaced(original, "DEAL: 10\r\n", "DEAL: 99\r\n") + tw::test::OtherDealText(900));
    EXPECT_FALSE(file.HasDeal(10));
    EXPECT_TRUE(file.ReadDeal(99));
    EXPECT_TRUE(file.ReadDeal(900));
    EXPECT_EQ(file.Text(), ReadTestFile(Path()));
    prompts.ExpectMessage(ReadAgain);
    AddBoard(file, 21);
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(prompts.Done());
    const tw::test::SeenHandFile seen = Reads();
    EXPECT_EQ(seen.Text, file.Text());
    EXPECT_EQ(seen.Text.find("DEAL: 10\r\n"), std::string::npos);
}

// Another program changes the file while the next board is dealt (its deal
// about to be written, the board before it the one played): an editor's
// save of the file with a deal of its own, or `truncate -s` within a line
// of the board before (within its cards, or between the CR and the LF that
// end its contract or the last line of the cards played at its first
// table), and `cat >>` of its deal after the cut (its DEAL line then
// follows what was left of the cut line, CR and all). The board before is
// still this run's, whole, the other program's deal is kept, and the new
// board goes into the file, not into a new one.
TEST_F(HandFileChangedElsewhere, AChangeAsTheNextBoardIsDealtKeepsTheBoardsInTheFile) {
    using Change = std::function<void(const std::filesystem::path&)>;
    // `truncate -s` to the place `at` finds in the file, then `cat >>`.
    const auto cutThenAppend = [](std::size_t (*at)(const std::string&), int theirs) -> Change {
        return [at, theirs](const std::filesystem::path& p) {
            CutShort(p, static_cast<off_t>(at(ReadTestFile(p))));
            tw::test::AppendBytes(p, tw::test::OtherDealText(theirs));
        };
    };
    const struct {
        const char* what;
        Change change;
        int theirs;
    } cases[] = {
        {"an editor's save",
         [](const auto& p) { ReplaceByRename(p, ReadTestFile(p) + tw::test::OtherDealText(900)); },
         900},
        {"truncate -s within board 4's cards, then cat >>",
         cutThenAppend([](const std::string& now) { return now.rfind("CARDS: N:") + 14; }, 10005),
         10005},
        {"truncate -s between the CR and the LF ending board 4's contract, then cat >>",
         cutThenAppend(
             [](const std::string& now) {
                 return now.find("\r\n", now.find("Contract:", now.rfind("DEAL: 4"))) + 1;
             },
             10006),
         10006},
        {"truncate -s between the CR and the LF ending board 4's first table, then cat >>",
         cutThenAppend([](const std::string& now) { return now.rfind("\r\nTable: 2") + 1; }, 10007),
         10007},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(Path(), Boards(1, 3));
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF(Name));
        AddBoard(file, 4);
        ASSERT_TRUE(file.Save());
        c.change(Path());
        prompts.ExpectMessage(ReadAgain);
        AddBoard(file, 5);
        ASSERT_TRUE(file.Save());
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(file.FileName, Name);
        const tw::test::SeenHandFile seen = Reads();
        EXPECT_EQ(seen.Text, file.Text());
        TZKF again(folder, prompts);
        ASSERT_TRUE(again.OpenZKF(Name));
        for (int n : {4, 5}) {
            ASSERT_TRUE(again.ReadDeal(n)) << "board " << n;
            EXPECT_EQ(again.TableCount(), 2) << "board " << n;
        }
        EXPECT_TRUE(again.ReadDeal(c.theirs));
        EXPECT_EQ(again.Holdings, tw::test::OtherDealHoldings());
        std::filesystem::remove(Path());
        std::filesystem::remove(temp.Path() / "New Hands 1.zkf");
    }
}

namespace {

// A hand file of boards set aside from "New Hands.zkf", as the program
// writes one.
std::string SetAsideFile(const std::string& boards) {
    return Replaced(boards, "Scoring: IMP\r\n",
                    "Scoring: IMP\r\nRem: Boards set aside from New Hands.zkf\r\n");
}

} // namespace

// "New Hands.zkf" that cannot be read at the start (a link to a folder, a
// link loop) is left as it is, and the boards of the run go aside in the
// program folder, numbered after every board of the files set aside from
// it, the first save saying where. They went nowhere without a word, and
// the start said that "New Hands.zkf" went on from board 4.
TEST_F(HandFileChangedElsewhere, AHandFileThatCannotBeReadAtTheStartSetsItsBoardsAside) {
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a link to a folder",
         [&] {
             std::filesystem::create_directory(temp / "hands");
             std::filesystem::create_symlink("hands", Path());
         }},
        {"a link loop", [&] { std::filesystem::create_symlink(Name, Path()); }},
    };
    for (const auto& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            std::filesystem::remove_all(entry.path());
        WriteTestFile(temp / "New Hands 1.zkf", SetAsideFile(Boards(1, 3)));
        c.make();
        TZKF file(folder, prompts);
        prompts.ExpectMessage("The hand file New Hands.zkf could not be read");
        EXPECT_FALSE(file.OpenNewHands()) << c.what;
        EXPECT_TRUE(prompts.Done()) << c.what;
        EXPECT_EQ(file.TheLastHand(), 3) << c.what;
        AddBoard(file, 4);
        prompts.ExpectMessage("The hand file New Hands.zkf could not be read. It is left as it "
                              "is, and this run's boards are saved in New Hands 2.zkf.");
        EXPECT_TRUE(file.Save()) << c.what;
        EXPECT_TRUE(prompts.Done()) << c.what;
        AddBoard(file, 5);
        EXPECT_TRUE(file.SaveBeforeClosing()) << c.what;
        EXPECT_TRUE(std::filesystem::is_symlink(Path())) << c.what;
        if (std::filesystem::exists(temp / "hands")) {
            EXPECT_TRUE(std::filesystem::is_empty(temp / "hands")) << c.what;
        }
        const tw::test::SeenHandFile aside = Reads("New Hands 2.zkf");
        EXPECT_EQ(aside.Tables, (std::vector<int>{-1, -1, -1, 2, 2})) << c.what;
        EXPECT_NE(aside.Text.find("\r\nRem: Boards set aside from New Hands.zkf\r\n"),
                  std::string::npos)
            << c.what;
    }
}

// A link to a folder put at the name mid-run sets the boards aside; the
// next start, the name still a link to a folder, sets its own aside after
// them. It said "goes on from board 5" and saved board 5 nowhere.
TEST_F(HandFileChangedElsewhere, TheStartAfterALinkToAFolderWasPutAtTheNameSetsItsBoardsAside) {
    WriteTestFile(Path(), Boards(1, 2));
    {
        TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenNewHands());
        AddBoard(file, 3);
        ASSERT_TRUE(file.Save());
        std::filesystem::remove(Path());
        std::filesystem::create_directory(temp / "hands");
        std::filesystem::create_symlink("hands", Path());
        prompts.ExpectMessage("can no longer be read as a hand file. It is left as it is, and "
                              "this run's boards are saved in New Hands 1.zkf.");
        AddBoard(file, 4);
        ASSERT_TRUE(file.SaveBeforeClosing());
        EXPECT_TRUE(prompts.Done());
    }
    TZKF file(folder, prompts);
    prompts.ExpectMessage("The hand file New Hands.zkf could not be read");
    EXPECT_FALSE(file.OpenNewHands());
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(file.TheLastHand(), 4);
    AddBoard(file, 5);
    prompts.ExpectMessage("The hand file New Hands.zkf could not be read. It is left as it is, "
                          "and this run's boards are saved in New Hands 2.zkf.");
    EXPECT_TRUE(file.SaveBeforeClosing());
    EXPECT_TRUE(std::filesystem::is_empty(temp / "hands"));
    EXPECT_EQ(Reads("New Hands 2.zkf").Tables, (std::vector<int>{-1, -1, -1, -1, 2}));
}
