// The preferences record: its 372 bytes, the checks on reading, and the
// clean-close check of the options file at start-up and shut-down.
#include "deal/Options.h"
#include "deal/LogicError.h"
#include "deal/ProgramFolder.h"
#include "support/FailingFiles.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace tw::deal {
namespace {

using tw::test::ScriptedPrompts;
using tw::test::TempFolder;

// Bytes written as hex words, "00*18" standing for eighteen zero bytes.
std::string HexBytes(std::istream& words) {
    std::string bytes, word;
    while (words >> word) {
        std::size_t star = word.find('*');
        std::size_t count = star == std::string::npos ? 1 : std::stoul(word.substr(star + 1));
        bytes.append(count, static_cast<char>(std::stoul(word.substr(0, 2), nullptr, 16)));
    }
    return bytes;
}
std::string HexBytes(const std::string& text) {
    std::istringstream words(text);
    return HexBytes(words);
}

// The golden dump: a hex text written by hand from the record's layout. Each
// line starts with the decimal offset of its first byte, which is checked
// against the bytes before it so a slip in the dump shows up as such.
std::string GoldenDefaults() {
    std::ifstream in(std::string(TRICKWORTH_FIXTURES_DIR) + "/options/default-options.hex");
    EXPECT_TRUE(in) << "missing fixture";
    std::string bytes, line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::size_t offset;
        if (!(words >> offset)) continue;
        EXPECT_EQ(offset, bytes.size()) << "dump line: " << line;
        bytes += HexBytes(words);
    }
    EXPECT_EQ(bytes.size(), OptionsRecordSize);
    return bytes;
}

std::string Hex(std::string_view bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02x" : " %02x", c);
        out += buf;
    }
    return out;
}

// A record in which every field differs from its default, so that a field
// falling back to its default is seen.
OptionsRec Unusual() {
    OptionsRec o;
    o.ProgramMode = 3;
    o.CardNames[NorthSouth] = "Precision";
    o.CardNames[EastWest] = std::string(30, 'E');
    o.HandsYouPlay = SeatBit(North) | SeatBit(South);
    o.HandsYouSee = AllSeats;
    o.ShowAlertsFor = SeatBit(East) | SeatBit(West);
    o.ThinkingTime = 10;
    o.CardBack = 0;
    o.SuitOrder = 1;
    o.ScoringMethod = 2;
    o.PlayerName = std::string(26, 'p');
    o.Reserved112 = 7;
    o.Reserved116 = -7;
    o.MatchFirstBoard = 17;
    o.MatchLastBoard = -24;
    o.CardFaceStyle = 1;
    o.CardBackColour = 0x00123456;
    o.ScreenColours = {0x02010203, 0x00FFFFFF, 0, 0x02000001};
    o.Reserved152 = -2;
    o.Reserved154 = 9;
    o.Reserved160 = 10;
    TPracticePattern& p = o.PracticePattern;
    p.HcpMin = {"12", "", " ", "3"};
    p.HcpMax = {"14", "37", "9", "20"};
    p.SuitMin[3] = {"1", "2", "3", "4"};
    p.SuitMax[0] = {"5", "6", "", "13"};
    p.Balanced = {1, 0, 1, 0};
    p.DealerChoice = 4;
    p.MixRandom = 1;
    o.Rubber[NorthSouth] = {1, 500, 30, 60, 120, 40, 0, 750};
    o.Rubber[EastWest] = {2, 0, -1, 100, 0, 90, 100, 290};
    o.Reserved364 = 5;
    o.CleanClose = OptionsRunStamp;
    return o;
}

std::string Poke(std::string bytes, std::size_t at, std::initializer_list<int> values) {
    for (int v : values)
        bytes[at++] = static_cast<char>(v);
    return bytes;
}

TEST(OptionsRecord, DefaultsWriteTheGoldenDump) {
    std::string written = WriteOptionsRecord(OptionsRec{});
    ASSERT_EQ(written.size(), OptionsRecordSize);
    EXPECT_EQ(Hex(written), Hex(GoldenDefaults()));
}

TEST(OptionsRecord, ReadingTheGoldenDumpGivesTheDefaults) {
    std::optional<OptionsRec> read = ReadOptionsRecord(GoldenDefaults());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, OptionsRec{});
}

// Where a field's value lands: fields the golden dump leaves at their
// defaults, checked at their offsets.
TEST(OptionsRecord, FieldsSitAtTheirOffsets) {
    struct Case {
        const char* field;
        std::function<void(OptionsRec&)> set;
        std::size_t at;
        std::string bytes;
    };
    const Case cases[] = {
        {"program mode", [](OptionsRec& o) { o.ProgramMode = 1; }, 4, "01"},
        {"E-W card", [](OptionsRec& o) { o.CardNames[EastWest] = "Ab"; }, 36, "02 41 62 00*28"},
        {"hands you play N and S",
         [](OptionsRec& o) { o.HandsYouPlay = SeatBit(North) | SeatBit(South); }, 68,
         "0a 00 00 00"},
        {"hands you see E", [](OptionsRec& o) { o.HandsYouSee = SeatBit(East); }, 72,
         "04 00 00 00"},
        {"alerts W", [](OptionsRec& o) { o.ShowAlertsFor = SeatBit(West); }, 76, "10 00 00 00"},
        {"scoring rubber", [](OptionsRec& o) { o.ScoringMethod = 2; }, 83, "02"},
        {"player", [](OptionsRec& o) { o.PlayerName = "Ann"; }, 84, "03 41 6e 6e 00"},
        {"reserved 116", [](OptionsRec& o) { o.Reserved116 = 1; }, 116, "01 00 00 00"},
        {"match first", [](OptionsRec& o) { o.MatchFirstBoard = 0x0102; }, 120, "02 01 00 00"},
        {"match last", [](OptionsRec& o) { o.MatchLastBoard = -5; }, 124, "fb ff ff ff"},
        {"dark faces", [](OptionsRec& o) { o.CardFaceStyle = 1; }, 128, "01 00"},
        {"reserved 152", [](OptionsRec& o) { o.Reserved152 = -2; }, 152, "fe ff 00"},
        {"reserved 160", [](OptionsRec& o) { o.Reserved160 = 3; }, 160, "03 00"},
        {"West spades max", [](OptionsRec& o) { o.PracticePattern.SuitMax[3][3] = "9"; }, 289,
         "01 39 00 00"},
        {"East clubs min", [](OptionsRec& o) { o.PracticePattern.SuitMin[1][0] = "4"; }, 208,
         "01 34 00"},
        {"East balanced", [](OptionsRec& o) { o.PracticePattern.Balanced[1] = 1; }, 293, "01 00"},
        {"dealer West", [](OptionsRec& o) { o.PracticePattern.DealerChoice = 4; }, 296, "04"},
        {"mixed", [](OptionsRec& o) { o.PracticePattern.MixRandom = 1; }, 297, "01 00 00"},
        {"N-S games", [](OptionsRec& o) { o.Rubber[NorthSouth][0] = 1; }, 300, "01 00 00 00"},
        {"E-W total", [](OptionsRec& o) { o.Rubber[EastWest][7] = 1000; }, 360, "e8 03 00 00"},
        {"reserved 364", [](OptionsRec& o) { o.Reserved364 = 1; }, 364, "01 00"},
        {"clean close", [](OptionsRec& o) { o.CleanClose = 987; }, 368, "db 03 00 00"},
    };
    const std::string golden = GoldenDefaults();
    for (const Case& c : cases) {
        OptionsRec o;
        c.set(o);
        std::string written = WriteOptionsRecord(o);
        const std::string expected = HexBytes(c.bytes);
        const std::size_t n = expected.size();
        EXPECT_EQ(Hex(written.substr(c.at, n)), Hex(expected)) << c.field;
        // Nothing else changes.
        std::string rest = written;
        rest.replace(c.at, n, golden.substr(c.at, n));
        EXPECT_EQ(Hex(rest), Hex(golden)) << c.field;
    }
}

TEST(OptionsRecord, EveryFieldSurvivesWritingAndReading) {
    const OptionsRec o = Unusual();
    std::optional<OptionsRec> read = ReadOptionsRecord(WriteOptionsRecord(o));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, o);
    std::istringstream stream(WriteOptionsRecord(o));
    EXPECT_EQ(ReadOptionsRecord(stream), o);
}

TEST(OptionsRecord, OverlongTextsAreCutToTheirFieldAndDoNotSpill) {
    OptionsRec o;
    o.CardNames[NorthSouth] = std::string(40, 'N');
    o.PlayerName = std::string(30, 'P');
    o.PracticePattern.HcpMax[3] = "100";
    std::string written = WriteOptionsRecord(o);
    std::optional<OptionsRec> read = ReadOptionsRecord(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CardNames[NorthSouth], std::string(30, 'N'));
    EXPECT_EQ(read->CardNames[EastWest], "Two Over one");
    EXPECT_EQ(read->PlayerName, std::string(26, 'P'));
    EXPECT_EQ(read->Reserved112, 0);
    EXPECT_EQ(read->PracticePattern.HcpMax[3], "10");
    EXPECT_EQ(read->PracticePattern.SuitMin[0][0], "0");
}

// Each damaged field takes its default; every other field keeps its value.
TEST(OptionsRecord, OutOfRangeFieldsTakeTheirDefaults) {
    const OptionsRec d;
    struct Case {
        const char* field;
        std::size_t at;
        std::initializer_list<int> bytes;
        std::function<void(OptionsRec&)> expect; // sets the field to what reading gives
    };
    const Case cases[] = {
        {"run stamp", 0, {5, 0, 0, 0}, [](OptionsRec&) {}},
        {"program mode 7", 4, {7}, [&](OptionsRec& o) { o.ProgramMode = d.ProgramMode; }},
        {"N-S card length 31",
         5,
         {31},
         [&](OptionsRec& o) { o.CardNames[NorthSouth] = d.CardNames[NorthSouth]; }},
        {"E-W card length 255",
         36,
         {255},
         [&](OptionsRec& o) { o.CardNames[EastWest] = d.CardNames[EastWest]; }},
        {"hands you play bit 0",
         68,
         {0x09, 0, 0, 0},
         [&](OptionsRec& o) { o.HandsYouPlay = d.HandsYouPlay; }},
        {"hands you see bit 5",
         72,
         {0x22, 0, 0, 0},
         [&](OptionsRec& o) { o.HandsYouSee = d.HandsYouSee; }},
        {"alerts high bits",
         76,
         {0x1E, 0, 0, 0x80},
         [&](OptionsRec& o) { o.ShowAlertsFor = d.ShowAlertsFor; }},
        {"thinking time 0", 80, {0}, [&](OptionsRec& o) { o.ThinkingTime = d.ThinkingTime; }},
        {"thinking time 11", 80, {11}, [&](OptionsRec& o) { o.ThinkingTime = d.ThinkingTime; }},
        {"card back 13", 81, {13}, [&](OptionsRec& o) { o.CardBack = d.CardBack; }},
        {"suit order 2", 82, {2}, [&](OptionsRec& o) { o.SuitOrder = d.SuitOrder; }},
        {"scoring method 3", 83, {3}, [&](OptionsRec& o) { o.ScoringMethod = d.ScoringMethod; }},
        {"player length 27", 84, {27}, [&](OptionsRec& o) { o.PlayerName = d.PlayerName; }},
        {"match first board -1",
         120,
         {0xFF, 0xFF, 0xFF, 0xFF},
         [&](OptionsRec& o) { o.MatchFirstBoard = d.MatchFirstBoard; }},
        {"card faces 2", 128, {2}, [&](OptionsRec& o) { o.CardFaceStyle = d.CardFaceStyle; }},
        {"card back colour high byte 1",
         132,
         {0, 0, 0, 1},
         [&](OptionsRec& o) { o.CardBackColour = d.CardBackColour; }},
        {"screen colour 2 high byte 0xFF",
         144,
         {0, 0, 0, 0xFF},
         [&](OptionsRec& o) { o.ScreenColours[2] = d.ScreenColours[2]; }},
        {"South HCP min length 3",
         172 + 6,
         {3},
         [&](OptionsRec& o) { o.PracticePattern.HcpMin[2] = "0"; }},
        {"North hearts max length 9",
         172 + 72 + 6,
         {9},
         [&](OptionsRec& o) { o.PracticePattern.SuitMax[0][2] = "13"; }},
        {"North balanced 2", 292, {2}, [&](OptionsRec& o) { o.PracticePattern.Balanced[0] = 0; }},
        {"dealer choice 5", 296, {5}, [&](OptionsRec& o) { o.PracticePattern.DealerChoice = 0; }},
        {"mix random 2", 297, {2}, [&](OptionsRec& o) { o.PracticePattern.MixRandom = 0; }},
        {"N-S games won 3", 300, {3, 0, 0, 0}, [&](OptionsRec& o) { o.Rubber[NorthSouth][0] = 0; }},
        {"E-W games won -1",
         332,
         {0xFF, 0xFF, 0xFF, 0xFF},
         [&](OptionsRec& o) { o.Rubber[EastWest][0] = 0; }},
    };
    const std::string good = WriteOptionsRecord(Unusual());
    for (const Case& c : cases) {
        std::optional<OptionsRec> read = ReadOptionsRecord(Poke(good, c.at, c.bytes));
        ASSERT_TRUE(read) << c.field;
        OptionsRec expected = Unusual();
        c.expect(expected);
        EXPECT_EQ(*read, expected) << c.field;
    }
}

TEST(OptionsRecord, EdgesOfTheRangesAreAccepted) {
    OptionsRec o;
    o.ThinkingTime = 1;
    o.CardBack = 12;
    o.ProgramMode = 6;
    o.PlayerName = std::string(26, 'x');
    o.CardNames[NorthSouth] = std::string(30, 'y');
    o.HandsYouPlay = 0;
    o.Rubber[EastWest][0] = 2;
    o.MatchFirstBoard = 0x7FFFFFFF;
    EXPECT_EQ(ReadOptionsRecord(WriteOptionsRecord(o)), o);
}

TEST(OptionsRecord, ShortOrDamagedBytesNeverCrash) {
    const std::string golden = GoldenDefaults();
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{200}, std::size_t{371}})
        EXPECT_FALSE(ReadOptionsRecord(golden.substr(0, size))) << size;
    std::istringstream shortStream(golden.substr(0, 371));
    EXPECT_FALSE(ReadOptionsRecord(shortStream));

    // A longer file holds one record and whatever follows it.
    EXPECT_EQ(ReadOptionsRecord(golden + "extra"), OptionsRec{});

    // Every byte 0xFF: each checked field falls back, the free integers read -1.
    std::optional<OptionsRec> junk = ReadOptionsRecord(std::string(OptionsRecordSize, '\xFF'));
    ASSERT_TRUE(junk);
    OptionsRec expected;
    expected.MatchLastBoard = -1;
    expected.Reserved112 = expected.Reserved116 = -1;
    expected.Reserved152 = -1;
    expected.Reserved154 = expected.Reserved160 = expected.Reserved364 = 0xFF;
    for (int side = NorthSouth; side <= EastWest; ++side) {
        expected.Rubber[side].fill(-1);
        expected.Rubber[side][0] = 0;
    }
    expected.CleanClose = -1;
    EXPECT_EQ(*junk, expected);
}

TEST(OptionsRecord, SmallRoutines) {
    for (auto [before, after] : {std::pair{24, -24}, {0, 0}, {-8, -8}}) {
        OptionsRec o;
        o.MatchLastBoard = before;
        NegateMatchLastBoard(o);
        EXPECT_EQ(o.MatchLastBoard, after) << before;
    }
    OptionsRec o = Unusual();
    EXPECT_EQ(ScreenColour(o, 3, 7), 0x02000001u);
    EXPECT_EQ(ScreenColour(o, 4, 7), 7u);
    EXPECT_EQ(ScreenColour(o, -1, 7), 7u);
    DefaultColours(o);
    EXPECT_EQ(o.ScreenColours, OptionsRec{}.ScreenColours);
    ClearRubberSheet(o);
    EXPECT_EQ(o.Rubber, OptionsRec{}.Rubber);
    EXPECT_THROW(o.CardNames[0], IndexError);
    EXPECT_THROW(o.Rubber[3], IndexError);
}

// The options file in a program folder of its own, with the statistics held
// in memory stood in for by a counter of how often they were zeroed.
class OptionsFile : public ::testing::Test {
protected:
    TempFolder temp;
    ProgramFolder folder{temp.Path()};
    ScriptedPrompts prompts;
    OptionsRec options = Unusual();
    int statisticsCleared = 0;
    std::function<void()> clear = [this] { ++statisticsCleared; };

    void Start(bool developerMode = false) {
        LoadOptions(options, folder, prompts, developerMode, clear);
    }
    std::string FileBytes() {
        std::string bytes;
        EXPECT_TRUE(ReadFile(SystemFiles(), temp / OptionsFileName, bytes, nullptr));
        return bytes;
    }
    void WriteFileBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(temp / name, std::ios::binary) << bytes;
    }
    static OptionsRec Closed(OptionsRec o, std::int32_t cleanClose) {
        o.CleanClose = cleanClose;
        return o;
    }
};

TEST_F(OptionsFile, NoFileGivesTheDefaultsMarkedInUse) {
    Start();
    EXPECT_TRUE(prompts.Log().empty());
    EXPECT_EQ(options, OptionsRec{});
    EXPECT_EQ(statisticsCleared, 1);
    EXPECT_EQ(Hex(FileBytes()), Hex(GoldenDefaults()));
}

TEST_F(OptionsFile, CleanlyClosedFileIsAcceptedAndMarkedInUse) {
    WriteFileBytes(OptionsFileName, WriteOptionsRecord(Closed(Unusual(), 987)));
    options = OptionsRec{};
    Start();
    EXPECT_TRUE(prompts.Log().empty());
    EXPECT_EQ(options, Closed(Unusual(), 0));
    EXPECT_EQ(statisticsCleared, 0);
    EXPECT_EQ(Hex(FileBytes()), Hex(WriteOptionsRecord(Closed(Unusual(), 0))));
}

// A run that was killed or crashed left the file marked as in use; the
// record itself is whole and keeps the player's name and preferences.
TEST_F(OptionsFile, FileLeftInUseGivesTheMessageAndKeepsTheRecord) {
    for (std::int32_t mark : {0, 1, -987}) {
        WriteFileBytes(OptionsFileName, WriteOptionsRecord(Closed(Unusual(), mark)));
        prompts.ExpectMessage(OptionsKeptMessage);
        options = OptionsRec{};
        statisticsCleared = 0;
        Start();
        EXPECT_TRUE(prompts.Done()) << mark;
        EXPECT_EQ(options, Closed(Unusual(), 0)) << mark;
        EXPECT_EQ(statisticsCleared, 0) << mark;
        EXPECT_EQ(Hex(FileBytes()), Hex(WriteOptionsRecord(Closed(Unusual(), 0)))) << mark;
    }
    EXPECT_EQ(prompts.Log().front(),
              "message: Error encountered while trying to start Trickworth. Multiple versions of "
              "Trickworth are operating OR there was a non-standard close of the program. Your "
              "preferences and player name have been kept.");
}

TEST_F(OptionsFile, FileFarLargerThanARecordGivesTheMessageAndTheDefaults) {
    WriteFileBytes(OptionsFileName,
                   WriteOptionsRecord(Closed(Unusual(), 987)) + std::string(1 << 20, '\0'));
    prompts.ExpectMessage(OptionsErrorMessage);
    Start();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(options, OptionsRec{});
    EXPECT_EQ(FileBytes().size(), OptionsRecordSize);
}

TEST_F(OptionsFile, DeveloperModeAcceptsAFileLeftInUse) {
    WriteFileBytes(OptionsFileName, WriteOptionsRecord(Closed(Unusual(), 0)));
    Start(/*developerMode=*/true);
    EXPECT_TRUE(prompts.Log().empty());
    EXPECT_EQ(options, Closed(Unusual(), 0));
}

TEST_F(OptionsFile, ShortFileGivesTheMessageAndTheDefaultsEvenInDeveloperMode) {
    for (bool developer : {false, true}) {
        WriteFileBytes(OptionsFileName,
                       WriteOptionsRecord(Closed(Unusual(), 987)).substr(0, OptionsRecordSize - 1));
        prompts.ExpectMessage(OptionsErrorMessage);
        options = Unusual();
        Start(developer);
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(options, OptionsRec{});
        EXPECT_EQ(FileBytes().size(), OptionsRecordSize);
    }
}

// Start, close cleanly, start again: accepted. Start once more without
// closing (the last run crashed): the message, and the options are kept.
TEST_F(OptionsFile, RunsThatCloseCleanlyKeepTheirOptions) {
    Start();
    options.PlayerName = "Ann";
    ASSERT_TRUE(SaveOptions(options, folder, prompts));
    SaveOptionsAtShutDown(options, folder, prompts);
    EXPECT_EQ(options.CleanClose, OptionsRunStamp);
    EXPECT_EQ(ReadOptionsRecord(FileBytes())->CleanClose, OptionsRunStamp);

    options = OptionsRec{};
    Start();
    EXPECT_TRUE(prompts.Log().empty());
    EXPECT_EQ(options.PlayerName, "Ann");
    EXPECT_EQ(ReadOptionsRecord(FileBytes())->CleanClose, 0);

    prompts.ExpectMessage("non-standard close");
    Start();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(options.PlayerName, "Ann");
}

// The options of player Ann, as a start left them, on a disk whose calls
// fail as a test asks.
struct OptionsOnAFailingDisk : ::testing::Test {
    TempFolder temp;
    tw::test::FailingFiles files;
    ProgramFolder folder{temp.Path(), files};
    ScriptedPrompts prompts;
    OptionsRec options;
    void SetUp() override {
        LoadOptions(options, folder, prompts, false, {});
        options.PlayerName = "Ann";
    }
};

// A run ended by Exit on a disk too full for the options file to be written
// again whole (through its temporary file): the failure is reported, and the
// next start says nothing of a non-standard close (it did), the clean-close
// mark having gone into the file in place. A run that did not end still
// gives the message.
TEST_F(OptionsOnAFailingDisk, AFullDiskAtARunEndedByExitIsNoNonStandardClose) {
    files.FailWhere([](const tw::test::FailingFiles::Call& call) {
        const std::string_view op = call.Op;
        return (op == "write" || op == "pwrite") &&
                       call.Path.filename().string().starts_with(".Options.DAT.")
                   ? ENOSPC
                   : 0;
    });
    prompts.ExpectMessage("Cannot write Options.DAT");
    SaveOptionsAtShutDown(options, folder, prompts);
    ASSERT_TRUE(prompts.Done());
    files.Disarm();
    OptionsRec next;
    LoadOptions(next, folder, prompts, false, {});
    EXPECT_TRUE(prompts.Log().size() == 1) << prompts.Log().back();
    prompts.ExpectMessage("non-standard close");
    LoadOptions(next, folder, prompts, false, {});
    EXPECT_TRUE(prompts.Done());
}

// A start whose look at the options file fails once reads the file all the
// same: the player's name and preferences are kept (they were set to their
// defaults, written over the file).
TEST_F(OptionsOnAFailingDisk, AStartWhoseLookFailsKeepsTheOptions) {
    SaveOptionsAtShutDown(options, folder, prompts);
    // The look at the file: the second stat of its name, after the one that
    // finds how the name is written.
    auto seen = std::make_shared<int>(0);
    files.FailWhere([=](const tw::test::FailingFiles::Call& call) {
        const std::string_view op = call.Op;
        if ((op != "stat" && op != "lstat") || call.Path.filename() != OptionsFileName) return 0;
        return ++*seen == 2 ? EIO : 0;
    });
    OptionsRec next;
    LoadOptions(next, folder, prompts, false, {});
    files.Disarm();
    EXPECT_GE(*seen, 2);
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(next.PlayerName, "Ann");
}

TEST_F(OptionsFile, ShutDownWritesNothingWhenThereIsNoFile) {
    SaveOptionsAtShutDown(options, folder, prompts);
    EXPECT_EQ(options.CleanClose, OptionsRunStamp);
    EXPECT_FALSE(folder.Exists(OptionsFileName));
}

TEST_F(OptionsFile, TheFileIsFoundWhateverTheCaseOfItsName) {
    WriteFileBytes("options.dat", WriteOptionsRecord(Closed(Unusual(), 987)));
    Start();
    EXPECT_TRUE(prompts.Log().empty());
    EXPECT_EQ(options, Closed(Unusual(), 0));
    // Written back over the same file, not beside it.
    EXPECT_FALSE(std::filesystem::exists(temp / OptionsFileName));
    std::string bytes;
    ASSERT_TRUE(ReadFile(SystemFiles(), temp / "options.dat", bytes, nullptr));
    EXPECT_EQ(ReadOptionsRecord(bytes), Closed(Unusual(), 0));
}

TEST_F(OptionsFile, FailedWriteIsReportedAndKeepsTheOldFile) {
    const std::string old = WriteOptionsRecord(Closed(Unusual(), 987));
    WriteFileBytes(OptionsFileName, old);
    prompts.ExpectMessage("Options.DAT");
    {
        tw::test::FileSizeLimit full(100); // the disk fills up part way through
        EXPECT_FALSE(SaveOptions(OptionsRec{}, folder, prompts));
    }
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(FileBytes(), old);
    // No half-written file is left behind beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()),
                            std::filesystem::directory_iterator()),
              1);

    // A folder that is not there is reported as such.
    prompts.ExpectMessage("no such folder is no longer there");
    EXPECT_FALSE(SaveOptions(OptionsRec{}, ProgramFolder(temp / "no such folder"), prompts));
    EXPECT_TRUE(prompts.Done());
}

} // namespace
} // namespace tw::deal
