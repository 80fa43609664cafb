#pragma once
// Board results: every table of a deal compared with every other, as
// cross-IMPs and matchpoints, written into each table of the hand file.
#include <array>
#include <cstdint>
#include <string>

namespace tw::scoring {

// The boundaries of the IMP scale; IMPs for a difference d are the number of
// the first 24 boundaries that are not above |d|, with the sign of d.
inline constexpr std::array<std::int32_t, 25> ImpTable{
    20,  50,  90,  130, 170, 220,  270,  320,  370,  430,  500,  600,  750,
    900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000, 9999};

// The IMPs (-24..24) for a score difference.
std::int32_t ImpsFor(std::int32_t difference);

// A result record's value: two decimals, right-aligned in six characters,
// always with a "." ("  3.50", "-12.00").
std::string ResultValueText(double value);

} // namespace tw::scoring
