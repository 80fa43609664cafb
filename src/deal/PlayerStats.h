#pragma once
// Each player's statistics: the IMP-scored boards played and the IMPs won,
// by kind of hand (rows 0..8, row 9 the totals the analysis window fills)
// and by which side declared (column 0 North-South, 1 East-West). They are
// kept in a 240-byte file named after the player with the extension ".sta"
// in the program folder; the base names of those files are the known
// players.
//
// A player's name is turned into a plain file name of the program folder
// (no folder separators, no control characters), so that no name reaches a
// file outside it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class GameState;
class Prompts;
} // namespace tw

namespace tw::deal {

class ProgramFolder;

inline constexpr std::size_t PlayerStatsSize = 240;
inline constexpr const char* StatsExtension = ".sta";

using StatCountTable = std::array<std::array<std::int32_t, 2>, 10>;
using StatImpTable = std::array<std::array<double, 2>, 10>;

// The 240 bytes of the file: 20 counts (row by row, column 0 then 1), then
// 20 IMP sums in the same order, little-endian.
std::string WriteStatsRecord(const StatCountTable& counts, const StatImpTable& imps);
// Reads the first 240 bytes; false (and zeros) when there are fewer. A count
// below zero or a sum that is no finite number reads as zero.
bool ReadStatsRecord(std::string_view bytes, StatCountTable& counts, StatImpTable& imps);

// The largest statistics file read: larger than any the program writes.
inline constexpr std::size_t MaxStatsFileBytes = 4096;

// The player's name as the program keeps it, cleaned once when it is
// entered and used so everywhere (the options, the statistics file, the
// hand file's Players records): control characters become blanks (as the
// hand file writes them), blanks before and after are dropped, and it is
// cut to 25 characters.
std::string PlayerNameOf(std::string_view name);
// Two players' names are the same player when they differ only in case, as
// their statistics files and the hand file's tables do.
bool SamePlayerName(std::string_view a, std::string_view b);

// The statistics file of a player: the name as a plain file name, + ".sta".
std::string StatsFileName(std::string_view player);

// Makes `player` the current player and reads the statistics from the
// player's file; zeros when it is missing. A file that is there but cannot be
// read (an I/O error, no regular file, far too large) gives zeros with a
// message, and is then never saved over (StatisticsUnread). A file too short
// to hold the statistics is damaged: zeros with a message, and the file is
// kept under a new name (DamagedStatsFileName) when the statistics are next
// saved (StatisticsDamaged).
void LoadStatistics(GameState& state, const ProgramFolder& folder, std::string_view player,
                    Prompts& prompts);
// Writes the current player's statistics (nothing without a player, or when
// the player's file could not be read), setting a damaged file aside first.
// A failed write is reported and leaves the old file whole.
bool SaveStatistics(GameState& state, const ProgramFolder& folder, Prompts& prompts);
// The name a damaged statistics file `name` is kept under: `name` +
// ".damaged", or + ".damaged2", ".damaged3" ... when that is taken. Not a
// ".sta" file, so that it names no player.
std::string DamagedStatsFileName(const ProgramFolder& folder, const std::string& name);
void ClearStatistics(GameState& state);

// The players offered in the player boxes: the base names of the statistics
// files (only the final extension taken off), or only the current player
// when there is none.
std::vector<std::string> KnownPlayers(const ProgramFolder& folder, std::string_view currentPlayer);

} // namespace tw::deal
