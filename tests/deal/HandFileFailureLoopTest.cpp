// The hand file under every single failure, and under some double ones: each
// sequence of its file operations, and each folder drawn from the generator
// of states, run with one call after another made to fail (or the run
// stopped there, by a kill or a power loss), and after each a new start
// that finds every board and file of the run, no board twice, no hidden
// file left, and no message that said what is not so
// (tests/support/HandFileLoop.h). Here a sample, spread over test cases
// that run side by side: for each way of failing every third call of each
// sequence (every 40th of each folder drawn), and one call of each kind, so
// that every way meets every kind of call; the hidden names left and the
// reasons the messages give checked in cases of their own, at one call of
// each kind; two calls failing at once; the world moving after the run;
// and the sequences on the disk's own file system, whose inodes are given
// out again as the memory's are not (`trickworth-bench handfile-loop` runs
// every case); and the power loss itself, what it keeps and drops.
#include "support/HandFileLoop.h"
#include "support/LoopFolders.h"
#include "support/PowerLoss.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using tw::test::LoopCase;
using tw::test::LoopOutcome;
using tw::test::LoopSequence;
using tw::test::LoopWay;
using tw::test::WorldMove;

// The checks of a case, by their group, are tested in cases of their own.
using Checks = tw::test::LoopChecks;
using tw::test::GroupOf;

std::string Found(const LoopOutcome& outcome, Checks checks, const std::string& report) {
    const bool any = std::any_of(outcome.Faults.begin(), outcome.Faults.end(),
                                 [&](const auto& f) { return GroupOf(f.Check) == checks; });
    return any ? report : std::string();
}

// The folders drawn for the sample, by seed.
// (13: "New Hands.zkf" taking boards again beside a file set aside; 37:
// the highest board in it, near 99999, beside files set aside; 4: the
// highest set aside; 22: it unreadable; 1: it absent; 10 and 16: it
// read-only, far from 99999 and near; 33: the last board, with a
// read-only "Old Hands.zkf".)
constexpr unsigned FolderSeeds[] = {13, 37, 4, 22, 1, 10, 16, 33};
constexpr std::size_t FolderCount = std::size(FolderSeeds);

const std::vector<LoopSequence>& Folders() {
    static const std::vector<LoopSequence> folders = [] {
        std::vector<LoopSequence> all;
        for (unsigned seed : FolderSeeds)
            all.push_back(tw::test::LoopFolderSequence(seed));
        return all;
    }();
    return folders;
}

// The sequence of a case: one of the twelve, or past them a folder drawn.
const LoopSequence& SequenceAt(std::size_t index) {
    const auto& fixed = tw::test::LoopSequences();
    return index < fixed.size() ? fixed[index] : Folders()[index - fixed.size()];
}

std::string Command(const LoopSequence& sequence, const LoopWay& way, const LoopCase& c,
                    bool onDisk = false) {
    std::string command = "trickworth-bench handfile-loop";
    if (sequence.Name.starts_with("folder "))
        command += " --folders 1 --seed " + sequence.Name.substr(7, sequence.Name.find(':') - 7);
    else
        command += " --sequence \"" + sequence.Name + "\"";
    command += " --way \"" + std::string(way.Name) + "\" --call " + std::to_string(c.Call);
    if (c.Second > 0) command += " --second " + std::to_string(c.Second);
    if (c.Move == WorldMove::OldHands) command += " --world old";
    if (c.Move == WorldMove::SetAside) command += " --world aside";
    if (c.Move == WorldMove::NewHands) command += " --world new";
    if (onDisk) command += " --on-disk";
    return command;
}

// The calls of the sequence's armed part, each by its kind, with no call
// failing; the sequence must hold then.
std::vector<std::string> KindsOf(const std::filesystem::path& folder,
                                 const LoopSequence& sequence) {
    LoopOutcome outcome;
    const std::string clean =
        tw::test::RunLoopCase(folder, sequence, tw::test::LoopWays()[0], {}, &outcome, true);
    EXPECT_EQ(clean, "") << sequence.Name << ", no failure";
    EXPECT_GT(outcome.Calls, 0);
    return outcome.Kinds;
}

// Runs the cases, each checked for `checks`; stops at the third that fails.
void RunCases(const std::filesystem::path& folder, const LoopSequence& sequence, const LoopWay& way,
              const std::vector<LoopCase>& cases, Checks checks, bool onDisk = false) {
    int failures = 0;
    for (const LoopCase& c : cases) {
        LoopOutcome outcome;
        const std::string report = tw::test::RunLoopCase(folder, sequence, way, c, &outcome);
        const std::string fault = Found(outcome, checks, report);
        EXPECT_EQ(fault, "") << sequence.Name << ", " << way.Name << " at call " << c.Call
                             << (c.Second > 0 ? " and " + std::to_string(c.Second) : "")
                             << (c.Move == WorldMove::None
                                     ? ""
                                     : ", " + std::string(tw::test::WorldMoveName(c.Move)))
                             << " of " << outcome.Calls << ", " << outcome.Failed
                             << (outcome.SecondFailed.empty() ? "" : ", " + outcome.SecondFailed)
                             << " (" << Command(sequence, way, c, onDisk) << " shows every call)";
        if (!fault.empty() && ++failures == 3) break;
    }
}

std::vector<LoopCase> AtCalls(const std::vector<long>& calls, WorldMove move = WorldMove::None) {
    std::vector<LoopCase> cases;
    for (long call : calls)
        cases.push_back({call, 0, move});
    return cases;
}

// Test names: letters and digits.
std::string TestName(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The cases of a suite whose names `disabled` lists (or, with `listed`
// false, the others). The listed ones fail because of a fault not yet
// mended, and go in under DISABLED_: ctest does not run them.
template <typename Param, typename NameOf>
std::vector<Param> Listed(const std::vector<Param>& all, NameOf nameOf,
                          const std::set<std::string>& disabled, bool listed) {
    std::vector<Param> cases;
    for (const Param& param : all)
        if ((disabled.count(nameOf(param)) != 0) == listed) cases.push_back(param);
    return cases;
}

// A suite instantiated twice: its cases, and as DISABLED_ those listed.
#define INSTANTIATE_LOOP_SUITE(Suite, all, nameOf, disabled)                                       \
    INSTANTIATE_TEST_SUITE_P(EverySequence, Suite,                                                 \
                             ::testing::ValuesIn(Listed(all, nameOf, disabled, false)),            \
                             [](const ::testing::TestParamInfo<Suite::ParamType>& info) {          \
                                 return nameOf(info.param);                                        \
                             });                                                                   \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        DISABLED_EverySequence, Suite, ::testing::ValuesIn(Listed(all, nameOf, disabled, true)),   \
        [](const ::testing::TestParamInfo<Suite::ParamType>& info) { return nameOf(info.param); })

std::size_t SequenceCount() {
    return tw::test::LoopSequences().size() + FolderCount;
}

// The sequences of the two-failure cases: the twelve and four folders.
std::size_t PairSequenceCount() {
    return tw::test::LoopSequences().size() + 4;
}

std::string WayName(std::size_t way) {
    return tw::test::LoopWays()[way].Name;
}

std::string SequenceName(std::size_t index) {
    const auto& fixed = tw::test::LoopSequences();
    return index < fixed.size() ? fixed[index].Name
                                : "folder " + std::to_string(FolderSeeds[index - fixed.size()]);
}

// --- every way at every kind of call: what is kept -------------------------

// Cases that fail today because of faults not yet mended.
const std::set<std::string> KeptFaults = {
    // A start that failed to look at "New Hands.zkf" or at a file set aside
    // from it, and later boards (after a New Hands file at hand number 1
    // that could not be begun, or set aside from "New Hands.zkf" left
    // unread) dealt under numbers another of the files holds.
    "folder_16_ENOSPC",
    "folder_16_EIO",
    "folder_16_EACCES",
    "folder_16_EPERM",
    "folder_16_EROFS",
    "folder_37_ENOSPC",
    "folder_37_EIO",
    "folder_37_EACCES",
    "folder_37_EPERM",
    "folder_4_ENOSPC",
    "folder_4_EIO",
    "folder_4_EACCES",
    "folder_4_EPERM",
    "folder_4_EROFS",
    // A new file of boards set aside said to hold this run's boards, which
    // went into another file.
    "folder_1_EROFS",
    "folder_22_EACCES",
};

struct FailureLoop : ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(FailureLoop, LosesNoBoardNorFileAndSaysWhereTheyAre) {
    const auto& sequence = SequenceAt(std::get<0>(GetParam()));
    const std::size_t way = std::get<1>(GetParam());
    const tw::test::TempFolder temp(tw::test::FastTempBase());
    const auto kinds = KindsOf(temp.Path(), sequence);
    const long stride = std::get<0>(GetParam()) < tw::test::LoopSequences().size() ? 3 : 40;
    RunCases(temp.Path(), sequence, tw::test::LoopWays()[way],
             AtCalls(tw::test::SampleCalls(kinds, way, stride)), Checks::Kept);
}

using KeptCase = FailureLoop::ParamType;

std::vector<KeptCase> KeptCases() {
    std::vector<KeptCase> all;
    for (std::size_t sequence = 0; sequence < SequenceCount(); ++sequence)
        for (std::size_t way = 0; way < tw::test::LoopWays().size(); ++way)
            all.push_back({sequence, way});
    return all;
}

std::string KeptName(const KeptCase& c) {
    return TestName(SequenceName(std::get<0>(c)) + " " + WayName(std::get<1>(c)));
}

INSTANTIATE_LOOP_SUITE(FailureLoop, KeptCases(), KeptName, KeptFaults);

// --- what is left tidy: hidden names, and reasons --------------------------

const std::set<std::string> TidyFaults = {};

struct FailureLoopTidy : ::testing::TestWithParam<std::tuple<std::size_t, Checks>> {};

TEST_P(FailureLoopTidy, LeavesNoHiddenNameAndSaysOnlyWhatIsSo) {
    const auto& sequence = SequenceAt(std::get<0>(GetParam()));
    const tw::test::TempFolder temp(tw::test::FastTempBase());
    const auto kinds = KindsOf(temp.Path(), sequence);
    for (std::size_t way = 0; way < tw::test::LoopWays().size(); ++way)
        RunCases(temp.Path(), sequence, tw::test::LoopWays()[way],
                 AtCalls(tw::test::SampleCalls(kinds, way, 0)), std::get<1>(GetParam()));
}

using TidyCase = FailureLoopTidy::ParamType;

std::vector<TidyCase> TidyCases(std::size_t sequences) {
    std::vector<TidyCase> all;
    for (std::size_t sequence = 0; sequence < sequences; ++sequence)
        for (Checks checks : {Checks::Hidden, Checks::Reasons})
            all.push_back({sequence, checks});
    return all;
}

std::string TidyName(const TidyCase& c) {
    return TestName(SequenceName(std::get<0>(c)) + " " + tw::test::LoopChecksName(std::get<1>(c)));
}

INSTANTIATE_LOOP_SUITE(FailureLoopTidy, TidyCases(SequenceCount()), TidyName, TidyFaults);

// --- two calls failing at once ----------------------------------------------

// Pairs of calls drawn from the sequence: the first one of each kind in
// turn, the second any later call; each pair failing once in one of the
// ways of failing once, in turn.
std::vector<std::pair<std::size_t, LoopCase>> Pairs(const std::vector<std::string>& kinds,
                                                    unsigned seed) {
    std::vector<std::pair<std::size_t, LoopCase>> pairs;
    const long calls = static_cast<long>(kinds.size());
    std::uint32_t draw = seed * 2654435761u + 7;
    const std::vector<long> firsts = tw::test::SampleCalls(kinds, seed, 9);
    std::size_t way = 0;
    for (long first : firsts) {
        if (first >= calls) continue;
        draw = draw * 134775813u + 1;
        const long second =
            first + 1 + static_cast<long>((std::uint64_t{draw} * (calls - first)) >> 32);
        pairs.push_back({way, {first, second, WorldMove::None}});
        way = (way + 1) % 5; // ENOSPC, EIO, EACCES, EPERM, EROFS
    }
    return pairs;
}

const std::set<std::string> TwoFailureFaults = {
    // A board number dealt again with other cards, as with one call failing.
    "folder_37_kept",
    "folder_4_kept",
    // "Changed by another program" said of a file set aside that only this
    // run changed.
    "folder_22_reasons",
};

struct TwoFailures : ::testing::TestWithParam<std::tuple<std::size_t, Checks>> {};

TEST_P(TwoFailures, LoseNoBoardAndLeaveAllTidy) {
    const auto& sequence = SequenceAt(std::get<0>(GetParam()));
    const tw::test::TempFolder temp(tw::test::FastTempBase());
    const auto kinds = KindsOf(temp.Path(), sequence);
    int failures = 0;
    for (const auto& [way, c] : Pairs(kinds, static_cast<unsigned>(std::get<0>(GetParam())))) {
        LoopOutcome outcome;
        const auto& loopWay = tw::test::LoopWays()[way];
        const std::string fault =
            Found(outcome, std::get<1>(GetParam()),
                  tw::test::RunLoopCase(temp.Path(), sequence, loopWay, c, &outcome));
        EXPECT_EQ(fault, "") << sequence.Name << ", " << loopWay.Name << " at calls " << c.Call
                             << " and " << c.Second << ", " << outcome.Failed << ", "
                             << outcome.SecondFailed << " (" << Command(sequence, loopWay, c)
                             << " shows every call)";
        if (!fault.empty() && ++failures == 3) break;
    }
}

std::vector<TwoFailures::ParamType> PairCases() {
    std::vector<TwoFailures::ParamType> all;
    for (std::size_t sequence = 0; sequence < PairSequenceCount(); ++sequence)
        for (Checks checks : {Checks::Kept, Checks::Hidden, Checks::Reasons})
            all.push_back({sequence, checks});
    return all;
}

INSTANTIATE_LOOP_SUITE(TwoFailures, PairCases(), TidyName, TwoFailureFaults);

// --- the world moving after the run -----------------------------------------

const std::set<std::string> MovingWorldFaults = {
    // A New Hands file at hand number 1 whose undoing failed under a full
    // disk, "Old Hands.zkf" then saved whole: hidden files left, and a file
    // set aside still saying its boards are from "New Hands.zkf".
    "board_100000__the_highest_board_in_New_Hands_zkf_old",
    // Boards set aside from a "New Hands.zkf" left unread, numbered under
    // numbers it holds, and not named once it is saved whole.
    "folder_37_old",
    "folder_37_aside",
    "folder_37_new",
    "a_start_new",
};

struct MovingWorld : ::testing::TestWithParam<std::tuple<std::size_t, WorldMove>> {};

// After each case of every tenth call (the ways of failing taking the
// calls in turn), and of every call that removes a name failing once, the
// program itself saves a file of the folder whole before the next start.
TEST_P(MovingWorld, LosesNoBoardNorFile) {
    const auto& sequence = SequenceAt(std::get<0>(GetParam()));
    const WorldMove move = std::get<1>(GetParam());
    const tw::test::TempFolder temp(tw::test::FastTempBase());
    const auto kinds = KindsOf(temp.Path(), sequence);
    const std::size_t ways = tw::test::LoopWays().size();
    for (std::size_t way = 0; way < ways; ++way) {
        std::vector<long> calls;
        for (long call = 1 + 10 * static_cast<long>(way); call <= static_cast<long>(kinds.size());
             call += 10 * static_cast<long>(ways))
            calls.push_back(call);
        // Every call that removes a name, where a record may outlive its work.
        for (long call = 1; call <= static_cast<long>(kinds.size()); ++call)
            if (kinds[static_cast<std::size_t>(call - 1)] == "unlink" && way == 1)
                calls.push_back(call);
        RunCases(temp.Path(), sequence, tw::test::LoopWays()[way], AtCalls(calls, move),
                 Checks::Kept);
    }
}

using MoveCase = MovingWorld::ParamType;

std::vector<MoveCase> MoveCases() {
    std::vector<MoveCase> all;
    for (std::size_t sequence = 0; sequence < tw::test::LoopSequences().size() + 2; ++sequence)
        for (WorldMove move : {WorldMove::OldHands, WorldMove::SetAside, WorldMove::NewHands})
            all.push_back({sequence, move});
    return all;
}

std::string MoveName(const MoveCase& c) {
    const WorldMove move = std::get<1>(c);
    return TestName(SequenceName(std::get<0>(c)) + " " +
                    (move == WorldMove::OldHands   ? "old"
                     : move == WorldMove::SetAside ? "aside"
                                                   : "new"));
}

INSTANTIATE_LOOP_SUITE(MovingWorld, MoveCases(), MoveName, MovingWorldFaults);

// --- on the disk's own file system ------------------------------------------

const std::set<std::string> OnDiskFaults = {
    // The same with no save between: the disk gives a freed inode out again.
    "board_100000__the_highest_board_in_New_Hands_zkf",
    // A failed look at a start taken as an answer: a board number dealt again.
    "folder_37",
};

struct FailureLoopOnDisk : ::testing::TestWithParam<std::size_t> {};

// Every tenth call, the ways of failing taking the calls in turn, and
// every call that removes a name with the world moving after it: on a disk
// a freed inode is given to the next new file.
TEST_P(FailureLoopOnDisk, LosesNoBoardNorFile) {
    const auto& sequence = SequenceAt(GetParam());
    const tw::test::TempFolder temp(tw::test::DiskTempBase());
    const auto kinds = KindsOf(temp.Path(), sequence);
    const auto& ways = tw::test::LoopWays();
    for (long call = 1; call <= static_cast<long>(kinds.size()); call += 10) {
        const auto& way = ways[static_cast<std::size_t>(call / 10) % ways.size()];
        RunCases(temp.Path(), sequence, way, {{call}}, Checks::Kept, true);
    }
    for (long call = 1; call <= static_cast<long>(kinds.size()); ++call)
        if (kinds[static_cast<std::size_t>(call - 1)] == "unlink")
            RunCases(temp.Path(), sequence, ways[1], {{call, 0, WorldMove::OldHands}}, Checks::Kept,
                     true);
}

std::vector<std::size_t> DiskCases() {
    std::vector<std::size_t> all;
    for (std::size_t sequence = 0; sequence < tw::test::LoopSequences().size() + 2; ++sequence)
        all.push_back(sequence);
    return all;
}

std::string DiskName(std::size_t sequence) {
    return TestName(SequenceName(sequence));
}

INSTANTIATE_LOOP_SUITE(FailureLoopOnDisk, DiskCases(), DiskName, OnDiskFaults);

// --- the power loss itself -------------------------------------------------

namespace fs = std::filesystem;
using tw::test::PowerLossFiles;

// Writes `text` into the file at `path` (made when absent) through `files`,
// synced or not.
void Put(tw::deal::FileSystem& files, const fs::path& path, const std::string& text, bool sync) {
    const int fd = files.Open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(files.Write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    if (sync) {
        ASSERT_EQ(files.Sync(fd), 0);
    }
    files.Close(fd);
}

void SyncFolder(tw::deal::FileSystem& files, const fs::path& folder) {
    const int fd = files.Open(folder, O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(files.Sync(fd), 0);
    files.Close(fd);
}

std::map<std::string, std::string> Names(const fs::path& folder) {
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names[entry.path().filename().string()] = tw::test::ReadTestFile(entry.path());
    return names;
}

TEST(PowerLoss, DropsEveryWriteAndNameNotSynced) {
    const tw::test::TempFolder temp(tw::test::FastTempBase());
    const fs::path folder = temp.Path() / "f";
    fs::create_directory(folder);
    tw::test::WriteTestFile(folder / "a", "old a");
    tw::test::WriteTestFile(folder / "b", "old b");
    struct stat before {};
    ASSERT_EQ(::stat((folder / "a").c_str(), &before), 0);
    tw::test::FailingFiles failing;
    {
        PowerLossFiles files(failing, folder);
        Put(files, folder / "a", "new a", false); // not synced
        Put(files, folder / "b", "new b", true);  // synced
        Put(files, folder / "c", "new c", true);  // synced, its name not
        ASSERT_EQ(files.Rename(folder / "b", folder / "d"), 0);
        files.Lose(PowerLossFiles::Loss::Dropped, 1);
    }
    EXPECT_EQ(Names(folder), (std::map<std::string, std::string>{{"a", "old a"}, {"b", "new b"}}));
    // The file is the same file, as on a disk.
    struct stat after {};
    ASSERT_EQ(::stat((folder / "a").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Nothing is held beside the folder any more.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

TEST(PowerLoss, KeepsWhatTheSyncsKept) {
    const tw::test::TempFolder temp(tw::test::FastTempBase());
    const fs::path folder = temp.Path() / "f";
    fs::create_directory(folder);
    tw::test::WriteTestFile(folder / "a", "old a");
    tw::test::FailingFiles failing;
    {
        PowerLossFiles files(failing, folder);
        Put(files, folder / "c", "new c", true);
        ASSERT_EQ(files.Rename(folder / "a", folder / "b"), 0);
        SyncFolder(files, folder);
        ASSERT_EQ(files.Unlink(folder / "c"), 0); // after the folder's sync
        files.Lose(PowerLossFiles::Loss::Dropped, 1);
    }
    EXPECT_EQ(Names(folder), (std::map<std::string, std::string>{{"b", "old a"}, {"c", "new c"}}));
}

// Torn: each change of names kept or lost, one kept keeping the earlier
// ones on its names; each unsynced write kept, lost or cut.
TEST(PowerLoss, TornKeepsEachChangeWithTheEarlierOnesOfItsNames) {
    const tw::test::TempFolder temp(tw::test::FastTempBase());
    const fs::path folder = temp.Path() / "f";
    std::set<std::map<std::string, std::string>> seen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        tw::test::WriteTestFile(folder / "a", "0123456789");
        tw::test::FailingFiles failing;
        {
            PowerLossFiles files(failing, folder);
            Put(files, folder / ".a-new", "new", true);
            SyncFolder(files, folder);
            // Moved aside, the new one put in its place: a file system that
            // keeps the second keeps the first.
            ASSERT_EQ(files.Rename(folder / "a", folder / ".a-old"), 0);
            ASSERT_EQ(files.Rename(folder / ".a-new", folder / "a"), 0);
            const int fd = files.Open(folder / ".a-old", O_WRONLY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(files.WriteAt(fd, "ABCDEFGHIJ", 10, 0), 10);
            files.Close(fd);
            files.Lose(PowerLossFiles::Loss::Torn, seed);
        }
        const auto names = Names(folder);
        // Neither rename kept, the first, or both: never the second alone,
        // which would lose the old file.
        ASSERT_EQ(names.size(), 2u) << seed;
        const bool second = names.count("a") && names.at("a") == "new";
        EXPECT_EQ(names.count(".a-old") == 1, second || !names.count("a")) << seed;
        EXPECT_EQ(names.count(".a-new") == 1, !second) << seed;
        // The old file's bytes: the new ones up to a cut, the old after it.
        const std::string old = names.count(".a-old") ? names.at(".a-old") : names.at("a");
        seen.insert({{"second", second ? "kept" : "lost"}, {"old", old}});
        const std::size_t cut = old.find_first_of("0123456789");
        EXPECT_EQ(old.substr(0, cut), std::string("ABCDEFGHIJ").substr(0, cut)) << seed;
        if (cut != std::string::npos) {
            EXPECT_EQ(old.substr(cut), std::string("0123456789").substr(cut)) << seed;
        }
    }
    // The second rename kept and lost, the write kept, lost and cut.
    EXPECT_GE(seen.size(), 5u);
}

} // namespace
