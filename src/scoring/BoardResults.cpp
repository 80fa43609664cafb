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

        const std::string impsLine = deal::ResultRecordText("IMPS", imps);
        if (int at = handFile.FindRecord(q, "IMPS:"); at >= 0) {
            handFile.Put(at, impsLine);
        } else if (int score = handFile.FindRecord(q, "SCORE:"); score >= 0) {
            handFile.LineIndex = score + 1;
            handFile.MyInsert(impsLine);
            handFile.PadTableStart(q, 1);
        }
        const std::string mpLine = deal::ResultRecordText("MP", matchpoints);
        if (int at = handFile.FindRecord(q, "MP:"); at >= 0) {
            handFile.Put(at, mpLine);
        } else if (int imps = handFile.FindRecord(q, "IMPS:"); imps >= 0) {
            handFile.LineIndex = imps;
            handFile.MyInsert(mpLine);
            handFile.PadTableStart(q, 1);
        }
    }
}

} // namespace tw::scoring
