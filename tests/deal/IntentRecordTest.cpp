// The one form of the records a change of the hand files writes beside
// them: read back as written, read as no record once cut short or changed
// anywhere, and the forms an earlier build wrote read as the same records,
// so that a save such a build left cut short reads as before.
#include "deal/IntentRecord.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/HandFileBoards.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>

using tw::deal::IntentRecord;
using tw::deal::ParseIntentRecord;

namespace {

void ExpectSame(const IntentRecord& read, const IntentRecord& written) {
    EXPECT_EQ(read.Kind, written.Kind);
    EXPECT_EQ(read.Lines, written.Lines);
    EXPECT_EQ(read.Bytes, written.Bytes);
}

// The append's record as an earlier build wrote it: its numbers on one
// line with the hash of that line, then the old bytes.
std::string EarlierAppendText(const std::string& numbers, const std::string& old) {
    const std::string line = "Trickworth append 2 " + numbers;
    return line + " " + std::to_string(tw::deal::Fnv1a(line)) + "\n" + old;
}

} // namespace

// Each kind, with bytes that hold line ends and digits where the digest
// goes: read back whole; cut short at any byte, or with any byte changed,
// it is no record at all.
TEST(IntentRecord, ReadsBackAsWrittenAndNotAtAllOnceCutOrChanged) {
    const IntentRecord records[] = {
        {"append", {"1 2 3 4 5 6 7 8"}, "DEAL: 7\r\nCARDS: N: S:AK\r\n12345\n"},
        {"rotate",
         {"A 1 2 Old Hands.zkf\t.Old Hands.zkf-old", "C 1 3 New Hands.zkf\tOld Hands.zkf"},
         ""},
        {"rotate", {}, ""},
    };
    for (const auto& written : records) {
        const std::string text = tw::deal::IntentRecordText(written);
        SCOPED_TRACE(text);
        IntentRecord read;
        ASSERT_TRUE(ParseIntentRecord(text, read));
        ExpectSame(read, written);
        EXPECT_FALSE(read.Earlier);
        for (std::size_t cut = 0; cut < text.size(); ++cut)
            EXPECT_FALSE(ParseIntentRecord(text.substr(0, cut), read)) << "cut at " << cut;
        for (std::size_t at = 0; at < text.size(); ++at) {
            std::string changed = text;
            changed[at] = static_cast<char>(changed[at] ^ 0x04);
            EXPECT_FALSE(ParseIntentRecord(changed, read)) << "changed at " << at;
        }
    }
}

// The records an earlier build wrote read as the records this one writes,
// marked as of that build; cut short they are none.
TEST(IntentRecord, TheFormsAnEarlierBuildWroteReadAsTheSameRecords) {
    const std::string append = EarlierAppendText("1 2 3 4 5 6 7 8", "DEAL: 7\r\n");
    std::string rotation = "Trickworth rotation 1\nA 1 2 Old Hands.zkf\t.Old Hands.zkf-old\n";
    tw::deal::ByteDigest digest;
    digest.Add(rotation);
    rotation += std::to_string(digest.Value()) + "\n";
    const struct {
        std::string text;
        IntentRecord record;
    } cases[] = {
        {append, {"append", {"1 2 3 4 5 6 7 8"}, "DEAL: 7\r\n"}},
        {rotation, {"rotate", {"A 1 2 Old Hands.zkf\t.Old Hands.zkf-old"}, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IntentRecord read;
        ASSERT_TRUE(ParseIntentRecord(c.text, read));
        ExpectSame(read, c.record);
        EXPECT_TRUE(read.Earlier);
        // The append's old bytes are its record's own to check; the rest of
        // either form is checked by its hash.
        const std::size_t checked = c.record.Kind == "append" ? c.text.find('\n') : c.text.size();
        for (std::size_t cut = 0; cut < checked; ++cut)
            EXPECT_FALSE(ParseIntentRecord(c.text.substr(0, cut), read)) << "cut at " << cut;
    }
}

// A hand file of three boards whose append of a fourth was cut short by a
// kill, half of the new board on disk, its record beside it as this build
// writes it or as an earlier one did: the file reads as before the save,
// and the next save writes it whole without the torn bytes.
TEST(IntentRecord, ASaveCutShortUnderAnEarlierBuildsRecordReadsAsBefore) {
    const std::string before = tw::test::BoardsText(1, 3);
    const std::string all = tw::test::BoardsText(1, 4);
    const std::string tail = all.substr(before.size());
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "an earlier build's record" : "this build's record");
        tw::test::TempFolder temp;
        const auto path = temp / "New Hands.zkf";
        tw::test::WriteTestFile(path, before + tail.substr(0, tail.size() / 2));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        const std::size_t anchor = std::min<std::size_t>(before.size(), 4096);
        const std::string numbers =
            std::to_string(info.st_dev) + " " + std::to_string(info.st_ino) + " " +
            std::to_string(before.size()) + " " + std::to_string(before.size()) + " " +
            std::to_string(all.size()) + " " +
            std::to_string(
                tw::deal::Fnv1a(std::string_view(before).substr(before.size() - anchor))) +
            " " + std::to_string(tw::deal::Fnv1a(tail)) + " " + std::to_string(tw::deal::Fnv1a(""));
        tw::test::WriteTestFile(tw::deal::AppendIntentPath(path),
                                earlier ? EarlierAppendText(numbers, "")
                                        : tw::deal::IntentRecordText({"append", {numbers}, ""}));
        const tw::deal::ProgramFolder folder(temp.Path());
        tw::test::ScriptedPrompts prompts;
        tw::deal::TZKF file(folder, prompts);
        ASSERT_TRUE(file.OpenZKF("New Hands.zkf"));
        EXPECT_EQ(file.Text(), before);
        EXPECT_EQ(file.TheLastHand(), 3);
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(tw::test::ReadTestFile(path), before);
        EXPECT_FALSE(std::filesystem::exists(tw::deal::AppendIntentPath(path)));
        EXPECT_TRUE(prompts.Done());
    }
}
