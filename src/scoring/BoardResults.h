#pragma once
// Board results: every table of a deal compared with every other, as
// cross-IMPs and matchpoints, written into each table of the hand file.
#include <array>
#include <cstdint>
#include <string>

namespace tw::deal {
class TZKF;
}

namespace tw::scoring {

// The boundaries of the IMP scale; IMPs for a difference d are the number of
// the first 24 boundaries that are not above |d|, with the sign of d.
inline constexpr std::array<std::int32_t, 25> ImpTable{
    20,  50,   90,   130,  170,  220,  270,  320,  370,  430,  500,  600, 750,
    900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000, 9999};

// The IMPs (-24..24) for a score difference (of any two scores, so wider
// than a score).
std::int32_t ImpsFor(std::int64_t difference);

// Compares every table of the current deal of the hand file with every
// other and writes each table's cross-IMPs ("IMPS: NS: ", the average over
// the other tables) and matchpoints ("MP: NS: ", one for each table beaten,
// a half for each tied), replacing earlier records or inserting them after
// the Score record, MP before IMPS. A table without a Score record gets
// neither; a deal of one table gets none. Changes the lines in memory only.
void ComputeBoardResults(deal::TZKF& handFile);

} // namespace tw::scoring
