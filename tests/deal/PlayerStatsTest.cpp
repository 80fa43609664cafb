// Each player's statistics file: its 240 bytes, loading and saving, the
// player's name turned into a safe file name, and the list of known players.
#include "deal/PlayerStats.h"
#include "deal/GameState.h"
#include "deal/ProgramFolder.h"
#include "support/FailingFiles.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/WithoutWriteAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>

using namespace tw::deal;

namespace {

// Prompts that keep every message, one a line.
struct MessageLog : tw::Prompts {
    std::string Text;
    void Message(const std::string& text, tw::MessageKind) override { Text += text + "\n"; }
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
};

struct Stats : ::testing::Test {
    tw::test::TempFolder temp;
    ProgramFolder folder{temp.Path()};
    tw::test::ScriptedPrompts prompts;
    tw::GameState state;

    void TearDown() override { EXPECT_TRUE(prompts.Done()); }
};

} // namespace

TEST_F(Stats, RecordLayoutIsCountsThenSumsLittleEndian) {
    StatCountTable counts{};
    StatImpTable imps{};
    counts[0][1] = 0x01020304;
    counts[9][1] = 7;
    imps[0][0] = -2.5;
    imps[9][1] = 12.75;
    std::string bytes = WriteStatsRecord(counts, imps);
    ASSERT_EQ(bytes.size(), PlayerStatsSize);
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(bytes.substr(76, 4), std::string("\x07\0\0\0", 4));
    double first, last;
    std::memcpy(&first, bytes.data() + 80, 8);
    std::memcpy(&last, bytes.data() + 232, 8);
    EXPECT_EQ(first, -2.5);
    EXPECT_EQ(last, 12.75);

    StatCountTable c2{};
    StatImpTable i2{};
    EXPECT_TRUE(ReadStatsRecord(bytes, c2, i2));
    EXPECT_EQ(c2, counts);
    EXPECT_EQ(i2, imps);
}

TEST_F(Stats, ShortOrUnreadableFilesLoadAsZeros) {
    state.StatCounts[3][0] = 9;
    LoadStatistics(state, folder, "Newcomer", prompts);
    EXPECT_EQ(state.Options.PlayerName, "Newcomer");
    EXPECT_EQ(state.StatCounts, StatCountTable{});

    StatCountTable counts{};
    counts[1][1] = 5;
    std::string bytes = WriteStatsRecord(counts, StatImpTable{});
    tw::test::WriteTestFile(temp / "Short.sta", bytes.substr(0, 239));
    state.StatCounts[3][0] = 9;
    prompts.ExpectMessage("The statistics file Short.sta is damaged: it holds 239 bytes");
    LoadStatistics(state, folder, "Short", prompts);
    EXPECT_EQ(state.StatCounts, StatCountTable{});

    // Bad fields take zero; a longer file gives its first record.
    StatImpTable imps{};
    imps[2][0] = std::numeric_limits<double>::quiet_NaN();
    counts[4][0] = -3;
    tw::test::WriteTestFile(temp / "Odd.sta", WriteStatsRecord(counts, imps) + "extra");
    LoadStatistics(state, folder, "Odd", prompts);
    EXPECT_EQ(state.StatCounts[1][1], 5);
    EXPECT_EQ(state.StatCounts[4][0], 0);
    EXPECT_EQ(state.StatImps[2][0], 0.0);
}

TEST_F(Stats, SavedStatisticsLoadBackForThePlayer) {
    LoadStatistics(state, folder, "Anonymous", prompts);
    state.StatCounts[2][1] = 4;
    state.StatImps[2][1] = -7.5;
    ASSERT_TRUE(SaveStatistics(state, folder, prompts));
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Anonymous.sta").size(), PlayerStatsSize);

    ClearStatistics(state);
    EXPECT_EQ(state.StatCounts, StatCountTable{});
    LoadStatistics(state, folder, "Anonymous", prompts);
    EXPECT_EQ(state.StatCounts[2][1], 4);
    EXPECT_EQ(state.StatImps[2][1], -7.5);

    state.Options.PlayerName.clear();
    EXPECT_FALSE(SaveStatistics(state, folder, prompts)) << "no player, no file";
}

TEST_F(Stats, FailedSaveIsReportedAndKeepsTheOldFile) {
    LoadStatistics(state, folder, "Ann", prompts);
    ASSERT_TRUE(SaveStatistics(state, folder, prompts));
    std::string old = tw::test::ReadTestFile(temp / "Ann.sta");
    state.StatCounts[0][0] = 1;
    prompts.ExpectMessage("The statistics file Ann.sta could not be written");
    {
        tw::test::FileSizeLimit full(100);
        EXPECT_FALSE(SaveStatistics(state, folder, prompts));
    }
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Ann.sta"), old);
}

// A start whose look at the player's statistics file fails once reads it
// all the same: the statistics are kept (they started from zero, and were
// saved over the file).
TEST_F(Stats, AFileThatCannotBeLookedAtIsReadNeverTakenForNone) {
    LoadStatistics(state, folder, "Ann", prompts);
    state.StatCounts[2][1] = 4;
    ASSERT_TRUE(SaveStatistics(state, folder, prompts));
    tw::test::FailingFiles files;
    const ProgramFolder failing(temp.Path(), files);
    // The look at the file: the second stat of its name, after the one that
    // finds how the name is written.
    auto seen = std::make_shared<int>(0);
    files.FailWhere([=](const tw::test::FailingFiles::Call& call) {
        const std::string_view op = call.Op;
        if ((op != "stat" && op != "lstat") || call.Path.filename() != "Ann.sta") return 0;
        return ++*seen == 2 ? EIO : 0;
    });
    ClearStatistics(state);
    LoadStatistics(state, failing, "Ann", prompts);
    files.Disarm();
    EXPECT_GE(*seen, 2);
    EXPECT_EQ(state.StatCounts[2][1], 4);
    ASSERT_TRUE(SaveStatistics(state, folder, prompts));
    LoadStatistics(state, folder, "Ann", prompts);
    EXPECT_EQ(state.StatCounts[2][1], 4);
}

TEST_F(Stats, PlayerNamesStayInsideTheProgramFolder) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"../x", ".._x.sta"},
        {"J. Smith", "J. Smith.sta"},
        {"a\\b/c", "a_b_c.sta"},
        {"..", "_...sta"},
        {"Abcdefghijklmnopqrstuvwxyz0123", "Abcdefghijklmnopqrstuvwxy.sta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatsFileName(c.name), c.file);
        LoadStatistics(state, folder, c.name, prompts);
        ASSERT_TRUE(SaveStatistics(state, folder, prompts));
        EXPECT_TRUE(std::filesystem::exists(temp / c.file));
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "x.sta"));
    EXPECT_EQ(state.Options.PlayerName, "Abcdefghijklmnopqrstuvwxy") << "names hold 25 characters";
}

TEST_F(Stats, NamesOutsideAsciiMakeUtf8FileNamesAndComeBackAsTheName) {
    // "José Ÿ€" in Windows-1252.
    const std::string name = "Jos\xe9 \x9f\x80";
    const std::string file = "Jos\xc3\xa9 \xc5\xb8\xe2\x82\xac.sta";
    EXPECT_EQ(StatsFileName(name), file);
    LoadStatistics(state, folder, name, prompts);
    ASSERT_TRUE(SaveStatistics(state, folder, prompts));
    EXPECT_TRUE(std::filesystem::exists(temp / file));
    EXPECT_EQ(KnownPlayers(folder, "Me"), std::vector<std::string>{name});
    // A name in bytes that are not UTF-8 (a file from elsewhere) is listed
    // as it stands.
    tw::test::WriteTestFile(temp / "Old\xe9.sta", "");
    EXPECT_EQ(KnownPlayers(folder, "Me"), (std::vector<std::string>{name, "Old\xe9"}));
}

TEST_F(Stats, KnownPlayersAreTheStatisticsFiles) {
    EXPECT_EQ(KnownPlayers(folder, "Me"), std::vector<std::string>{"Me"});
    for (const char* f : {"J. Smith.sta", "Anonymous.STA", "Options.DAT", "Old Hands.zkf"})
        tw::test::WriteTestFile(temp / f, "");
    EXPECT_EQ(KnownPlayers(folder, "Me"), (std::vector<std::string>{"Anonymous", "J. Smith"}));
}

// A statistics file that is there but cannot be read is reported and never
// saved over with this run's counts alone; a pipe of that name does not hold
// the program up.
TEST_F(Stats, FileThatCannotBeReadIsReportedAndNeverSavedOver) {
    std::filesystem::create_directory(temp / "Ann.sta");
    ASSERT_EQ(::mkfifo((temp / "Bob.sta").c_str(), 0644), 0);
    for (const char* player : {"Ann", "Bob"}) {
        SCOPED_TRACE(player);
        state.StatCounts[3][0] = 9;
        prompts.ExpectMessage(std::string("The statistics file ") + player +
                              ".sta could not be read");
        LoadStatistics(state, folder, player, prompts);
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(state.StatCounts, StatCountTable{});
        EXPECT_TRUE(state.StatisticsUnread);
        state.StatCounts[1][0] = 1;
        EXPECT_FALSE(SaveStatistics(state, folder, prompts));
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp / "Ann.sta"));
    EXPECT_TRUE(std::filesystem::is_fifo(temp / "Bob.sta"));

    // A file far larger than a statistics record is refused the same way.
    tw::test::WriteTestFile(temp / "Carol.sta", std::string(1 << 20, '\x01'));
    prompts.ExpectMessage("The statistics file Carol.sta could not be read");
    LoadStatistics(state, folder, "Carol", prompts);
    EXPECT_FALSE(SaveStatistics(state, folder, prompts));
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Carol.sta").size(), std::size_t{1} << 20);

    // The next player's readable file is saved as usual.
    LoadStatistics(state, folder, "Dave", prompts);
    EXPECT_FALSE(state.StatisticsUnread);
    EXPECT_TRUE(SaveStatistics(state, folder, prompts));
}

// A file too short to hold the statistics (an empty one too) is damaged: it
// is reported once, and kept under the first free new name when this run's
// statistics are first saved; later saves write only the fresh file.
TEST_F(Stats, DamagedFileIsReportedOnceAndKeptUnderANewName) {
    tw::test::WriteTestFile(temp / "Ann.sta.damaged", "kept from before");
    struct Case {
        const char* player;
        std::string bytes;
        const char* keptAs;
    };
    const Case cases[] = {
        {"Ann", std::string(13, '\x05'), "Ann.sta.damaged2"},
        {"Bob", "", "Bob.sta.damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        const std::string file = std::string(c.player) + ".sta";
        tw::test::WriteTestFile(temp / file, c.bytes);
        prompts.ExpectMessage(file + " is damaged: it holds " + std::to_string(c.bytes.size()) +
                              " bytes of the 240 a statistics file holds. This run's "
                              "statistics start from zero, and the damaged file is kept as " +
                              c.keptAs + " when they are saved.");
        LoadStatistics(state, folder, c.player, prompts);
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(state.StatCounts, StatCountTable{});
        EXPECT_EQ(tw::test::ReadTestFile(temp / file), c.bytes) << "kept until a save";

        for (int save = 1; save <= 2; ++save) {
            state.StatCounts[1][0] = save;
            ASSERT_TRUE(SaveStatistics(state, folder, prompts));
            EXPECT_EQ(tw::test::ReadTestFile(temp / c.keptAs), c.bytes);
            EXPECT_EQ(tw::test::ReadTestFile(temp / file),
                      WriteStatsRecord(state.StatCounts, state.StatImps));
        }
        EXPECT_FALSE(std::filesystem::exists(temp / (std::string(c.keptAs) + "2")));
        EXPECT_FALSE(std::filesystem::exists(temp / (file + ".damaged3")));
    }
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Ann.sta.damaged"), "kept from before");
    // The files set aside name no player.
    EXPECT_EQ(KnownPlayers(folder, "Ann"), (std::vector<std::string>{"Ann", "Bob"}));
}

// A damaged file that cannot be set aside (the folder cannot be written) is
// not saved over either: one more message says so, and no later save tries.
TEST_F(Stats, DamagedFileThatCannotBeSetAsideIsNotSavedOver) {
    tw::test::WriteTestFile(temp / "Ann.sta", "short");
    prompts.ExpectMessage("Ann.sta is damaged");
    LoadStatistics(state, folder, "Ann", prompts);
    const std::string result = tw::test::WithoutWriteAccess(temp.Path(), [&] {
        MessageLog log;
        std::string saves = SaveStatistics(state, folder, log) ? "saved" : "not saved";
        saves += SaveStatistics(state, folder, log) ? ", saved" : ", not saved";
        return saves + "\n" + log.Text;
    });
    EXPECT_EQ(result.substr(0, result.find('\n')), "not saved, not saved");
    EXPECT_NE(result.find("\nThe damaged statistics file Ann.sta could not be set aside: "),
              std::string::npos)
        << result;
    EXPECT_NE(result.find("This run's statistics are not saved over it.\n"), std::string::npos)
        << result;
    EXPECT_EQ(std::count(result.begin(), result.end(), '\n'), 2) << "one message";
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Ann.sta"), "short");
    EXPECT_FALSE(std::filesystem::exists(temp / "Ann.sta.damaged"));
}

// The damaged file is set aside through the program folder's file system: a
// disk that fails the rename gives its reason, and the file stays as it is.
TEST_F(Stats, DamagedFileTheDiskFailsToSetAsideGivesTheSystemsReason) {
    tw::test::FailingFiles files;
    const ProgramFolder failing(temp.Path(), files);
    tw::test::WriteTestFile(temp / "Ann.sta", "short");
    prompts.ExpectMessage("Ann.sta is damaged");
    LoadStatistics(state, failing, "Ann", prompts);
    files.FailAt({"rename", "Ann.sta"}, EIO);
    prompts.ExpectMessage("The damaged statistics file Ann.sta could not be set aside: "
                          "Input/output error. This run's statistics are not saved over it.");
    EXPECT_FALSE(SaveStatistics(state, failing, prompts));
    EXPECT_EQ(tw::test::ReadTestFile(temp / "Ann.sta"), "short");
    EXPECT_FALSE(std::filesystem::exists(temp / "Ann.sta.damaged"));
}

// The name is cleaned once, as the hand file writes it: no blanks before or
// after, no control characters, at most 25 characters.
TEST_F(Stats, PlayerNamesAreCleanedOnce) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {" Ann", "Ann"},
        {"Ann  ", "Ann"},
        {"An\tn\x01", "An n"},
        {"   ", ""},
        {"Bob deal: one", "Bob deal  one"},
        {"  Abcdefghijklmnopqrstuvwx yz", "Abcdefghijklmnopqrstuvwx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerNameOf(c.typed), c.kept) << '"' << c.typed << '"';
}
