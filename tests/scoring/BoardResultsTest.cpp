// The IMP scale at every boundary, and the cross-IMPs and matchpoints
// written into every table of a board.
#include "scoring/BoardResults.h"

#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>

#include <optional>
#include <string>
#include <vector>

namespace tw::scoring {
namespace {

using test::ScriptedPrompts;
using test::TempFolder;

TEST(ImpsFor, EveryBoundaryOfTheScale) {
    // Each boundary gives one IMP more than the difference just below it.
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(ImpsFor(ImpTable[i] - 1), i) << "difference " << ImpTable[i] - 1;
        EXPECT_EQ(ImpsFor(ImpTable[i]), i + 1) << "difference " << ImpTable[i];
        EXPECT_EQ(ImpsFor(-ImpTable[i]), -(i + 1)) << "difference " << -ImpTable[i];
    }
    struct Case {
        std::int32_t difference, imps;
    };
    for (Case c :
         {Case{0, 0}, Case{19, 0}, Case{20, 1}, Case{-50, -2}, Case{720, 12}, Case{3999, 23},
          Case{4000, 24}, Case{9999, 24}, Case{12000, 24}, Case{-12000, -24}})
        EXPECT_EQ(ImpsFor(c.difference), c.imps) << "difference " << c.difference;
    // The difference of any two scores, however far apart.
    constexpr auto most = std::numeric_limits<std::int32_t>::max();
    constexpr auto least = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(ImpsFor(std::int64_t{most} - least), 24);
    EXPECT_EQ(ImpsFor(std::int64_t{least} - most), -24);
    EXPECT_EQ(ImpsFor(std::numeric_limits<std::int64_t>::min()), -24);
}

// A deal with one table per score (no Score record for a score given as
// nothing), read as the board results find it.
struct Board {
    TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};
    ScriptedPrompts prompts;
    deal::TZKF file{folder, prompts};

    explicit Board(const std::vector<std::optional<int>>& scores, int following = 0) {
        const std::string cards = "CARDS: N: S:AKQ2 H:JT9 D:876 C:543\n"
                                  "       E: S:J98 H:AK2 D:AKQ C:9876\n"
                                  "       S: S:T76 H:876 D:JT9 C:AKQ2\n"
                                  "       W: S:543 H:Q543 D:5432 C:JT\n";
        std::string text =
            "Doctype: ZKF 1.1\nEvent: Test\nScoring: IMP\nDEAL: 1\nDEALER: N\nVULN: NONE\n" + cards;
        int table = 0;
        for (const auto& score : scores) {
            ++table;
            text += "Table: " + std::to_string(table) + "\nPlayers: N: P" + std::to_string(table) +
                    "\n         S: Q" + std::to_string(table) + "\nContract: 4S by N\n";
            if (score) text += "Score: NS " + std::to_string(*score) + "\n";
        }
        for (int d = 2; d < 2 + following; ++d)
            text += "DEAL: " + std::to_string(d) + "\nDEALER: E\nVULN: NS\n" + cards;
        EXPECT_TRUE(file.OpenText("Test.zkf", text));
        EXPECT_TRUE(file.ReadDeal(1));
    }
    // The lines of table t from its Table record to the next table.
    std::vector<std::string> TableLines(int t) const {
        std::vector<std::string> lines;
        for (int i = file.TableStart[t]; i < file.TableStart[t + 1]; ++i)
            lines.emplace_back(file.Line(i));
        return lines;
    }
    std::string Record(int t, const std::string& key) const {
        for (const auto& line : TableLines(t))
            if (line.rfind(key, 0) == 0) return line;
        return "";
    }
};

TEST(BoardResults, TwoTablesGetOppositeImpsAndMatchpoints) {
    Board b({620, -100});
    ComputeBoardResults(b.file);
    EXPECT_EQ(b.Record(1, "IMPS:"), "IMPS: NS:  12.00");
    EXPECT_EQ(b.Record(1, "MP:"), "MP: NS:   1.00");
    EXPECT_EQ(b.Record(2, "IMPS:"), "IMPS: NS: -12.00");
    EXPECT_EQ(b.Record(2, "MP:"), "MP: NS:   0.00");
    // Score, then MP, then IMPS.
    const auto lines = b.TableLines(1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Score: NS 620");
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 3), "MP:");
    EXPECT_EQ(lines[lines.size() - 1].substr(0, 5), "IMPS:");
    // Read back through the hand file.
    EXPECT_DOUBLE_EQ(b.file.ReadIMPSfor(1), 12.0);
    EXPECT_DOUBLE_EQ(b.file.ReadMPSfor(2), 0.0);
}

TEST(BoardResults, ThreeTablesAverageTheImpsAndHalveTies) {
    Board b({420, 420, 170});
    ComputeBoardResults(b.file);
    EXPECT_EQ(b.Record(1, "IMPS:"), "IMPS: NS:   3.00");
    EXPECT_EQ(b.Record(2, "IMPS:"), "IMPS: NS:   3.00");
    EXPECT_EQ(b.Record(1, "MP:"), "MP: NS:   1.50");
    EXPECT_EQ(b.Record(3, "IMPS:"), "IMPS: NS:  -6.00");
    EXPECT_EQ(b.Record(3, "MP:"), "MP: NS:   0.00");
}

TEST(BoardResults, ASecondRunReplacesTheRecordsInPlace) {
    Board b({620, -100}, 1);
    ComputeBoardResults(b.file);
    const int lines = b.file.Count();
    b.file.Put(b.file.FindRecord(2, "Score:"), "Score: NS 620");
    ComputeBoardResults(b.file);
    EXPECT_EQ(b.file.Count(), lines);
    EXPECT_EQ(b.Record(1, "IMPS:"), "IMPS: NS:   0.00");
    EXPECT_EQ(b.Record(2, "MP:"), "MP: NS:   0.50");
    // The next deal is still found where it belongs.
    EXPECT_TRUE(b.file.ReadDeal(2));
}

TEST(BoardResults, OneTableGetsNoRecordsAndATableWithoutScoreGetsNone) {
    Board one({620});
    const int lines = one.file.Count();
    ComputeBoardResults(one.file);
    EXPECT_EQ(one.file.Count(), lines);

    Board b({620, std::nullopt, -100});
    ComputeBoardResults(b.file);
    EXPECT_EQ(b.Record(2, "IMPS:"), "");
    EXPECT_EQ(b.Record(2, "MP:"), "");
    // The others are compared with its score of 0 as well.
    EXPECT_EQ(b.Record(1, "IMPS:"), "IMPS: NS:  12.00"); // (12 + 12) / 2
    EXPECT_EQ(b.Record(3, "IMPS:"), "IMPS: NS:  -7.50"); // (-12 - 3) / 2
}

} // namespace
} // namespace tw::scoring
