// The statistics record on any bytes: counts are never negative, sums always
// finite, and a record read, written and read again is the same.
#include "FuzzSupport.h"

#include "deal/PlayerStats.h"

#include <cmath>

using namespace tw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    deal::StatCountTable counts{};
    deal::StatImpTable imps{};
    const bool whole = deal::ReadStatsRecord(fuzz::Bytes(data, size), counts, imps);
    fuzz::Require(whole == (size >= deal::PlayerStatsSize), "whole records read");
    for (int row = 0; row < 10; ++row)
        for (int side = 0; side < 2; ++side) {
            fuzz::Require(counts[row][side] >= 0, "counts not negative");
            fuzz::Require(std::isfinite(imps[row][side]), "sums finite");
        }
    deal::StatCountTable counts2{};
    deal::StatImpTable imps2{};
    fuzz::Require(deal::ReadStatsRecord(deal::WriteStatsRecord(counts, imps), counts2, imps2),
                  "a written record reads");
    fuzz::Require(counts2 == counts && imps2 == imps, "a record reads back the same");
    (void)deal::StatsFileName(fuzz::Bytes(data, size));
    fuzz::Require(deal::IsPlainFileName(deal::StatsFileName(fuzz::Bytes(data, size))),
                  "a player's statistics file stays in the folder");
    return 0;
}
