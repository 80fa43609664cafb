// The open hand file's lines, held in one buffer: split as every text file
// of the program is, with the written form and the lines that matter to the
// index of deals and tables found on the way.
#include "deal/HandFileLines.h"
#include "deal/ProgramFolder.h"

#include <gtest/gtest.h>

using tw::deal::FileBytes;
using tw::deal::HandFileLines;

namespace {

// Copies each line into a string of its own, so that whole files compare with one EXPECT_EQ
// against a vector.
std::vector<std::string> LinesOf(const HandFileLines& lines) {
    std::vector<std::string> out;
    for (int i = 0; i < lines.Count(); ++i)
        out.emplace_back(lines[i]);
    return out;
}

// Answers 1 whatever the line holds, so the marks left after Assign show which lines were asked
// about, not what was found in them.
std::uint8_t AnyLine(std::string_view) {
    return 1;
}

} // namespace

TEST(HandFileLines, SplitAsTextLinesAndKnowTheWrittenForm) {
    const std::string longLine(40, 'x'); // across the sixteen-byte steps
    // `written` is true only where every line, the last included, ends in "\r\n" and no byte order
    // mark leads; empty bytes count as written. A lone "\n", a lone "\r" or a doubled "\r" makes
    // it false. With 40 bytes before it, a line end falls at offset 40, in the third step (32 to
    // 47).
    struct Case {
        std::string bytes;
        bool written;
    } cases[] = {
        {"", true},
        {"a\r\nb\r\n", true},
        {longLine + "\r\n" + longLine + "\r\n" + "c\r\n", true},
        {"a\nb\r\n", false},
        {"a\r\r\nb\r\n", false},
        {"a\r\nb", false},
        {"\xEF\xBB\xBF"
         "a\r\n",
         false},
        {"a\rb\r\n", false},
        {longLine + "\r" + longLine + "\r\n", false},
        {"\r\n\r\n" + longLine + "\n", false},
        {longLine + "\r\n" + longLine, false},
    };
    for (const Case& c : cases) {
        HandFileLines lines;
        lines.Assign(FileBytes(c.bytes), AnyLine);
        // The split must agree with SplitTextLines for the files not in the written form too.
        EXPECT_EQ(LinesOf(lines), tw::deal::SplitTextLines(c.bytes)) << c.bytes;
        EXPECT_EQ(lines.AssignedInWrittenForm(), c.written) << c.bytes;
    }
}

TEST(HandFileLines, AsksOnlyAboutTableLikeLinesAndLinesNamingADeal) {
    const std::string text = "Doctype: ZKF 1.1\r\n"
                             "DEAL: 1\r\n"
                             "DEALER: N\r\n"
                             "Table: 1\r\n"
                             "   tricks: NS 7\r\n"
                             "Rem: as in deal: 3 of the club night, a long remark\r\n"
                             "DEAL\r\n"
                             ": 2\r\n"
                             "Score: NS 90\r\n";
    HandFileLines lines;
    lines.Assign(FileBytes(text), AnyLine);
    std::vector<int> asked;
    for (const auto& mark : lines.Marks())
        asked.push_back(mark.Line);
    // Counted from 0: "DEALER: N" (2) is no deal, and "DEAL" (6) with ": 2" (7) names none across
    // a line end, while the remark (5) is asked about for its "deal: 3" in mid-line.
    EXPECT_EQ(asked, (std::vector<int>{1, 3, 4, 5}));
}

TEST(HandFileLines, LinesWrittenLaterLeaveTheOthersAlone) {
    HandFileLines lines;
    lines.Assign(FileBytes(std::string("a\r\nb\r\nc\r\n")), AnyLine);
    lines.Set(1, "B");
    // Goes in before index 1, so the "B" just set there moves to 2 and "c" to 3.
    lines.Insert(1, "between");
    lines.PushBack("d");
    EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"a", "between", "B", "c", "d"}));
}
