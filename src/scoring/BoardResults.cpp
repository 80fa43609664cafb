#include "scoring/BoardResults.h"

#include "deal/HandFile.h"

#include <vector>

namespace tw::scoring {

std::int32_t ImpsFor(std::int64_t difference) {
    std::int32_t imps = 0;
    for (int i = 0; i < 24; ++i)
        if (difference >= ImpTable[i] || difference <= -ImpTable[i]) ++imps;
    return difference < 0 ? -imps : imps;
}

void ComputeBoardResults(deal::TZKF& handFile) {
    // The tables read and their results written in one operation: another
    // program's change read in between would move the records.
    const deal::TZKF::Entry entry(handFile);
    const int count = handFile.TableCount();
    std::vector<std::int32_t> scores(static_cast<std::size_t>(count) + 1, 0);
    for (int table = 1; table <= count; ++table) {
        handFile.ReadTable(table); // also adds the table's players to the deal's list
        scores[table] = handFile.ScoreNS;
    }
    if (count <= 1) return;

    for (int q = 1; q <= count; ++q) {
        std::int32_t impSum = 0;
        double matchpoints = 0;
        for (int i = 1; i <= count; ++i) {
            if (i == q) continue;
            impSum += ImpsFor(std::int64_t{scores[q]} - scores[i]);
            if (scores[i] < scores[q]) matchpoints += 1;
            if (scores[i] == scores[q]) matchpoints += 0.5;
        }
        const double imps = static_cast<double>(impSum) / (count - 1);
        // A table without a score is given no results.
        if (handFile.FindRecord(q, "IMPS:") >= 0 || handFile.FindRecord(q, "SCORE:") >= 0)
            handFile.WriteImps(q, imps);
        if (handFile.FindRecord(q, "MP:") >= 0 || handFile.FindRecord(q, "IMPS:") >= 0)
            handFile.WriteMatchPoints(q, matchpoints);
    }
}

} // namespace tw::scoring
