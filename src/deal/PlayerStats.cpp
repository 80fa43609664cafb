/*
 * Loads, checks and saves one player's statistics, a table of 32-bit counts followed by a table of
 * doubles, in a file named after the player. LoadStatistics puts the cleaned name and two flags
 * into the GameState, and SaveStatistics goes by them, so a player's load must come before the
 * save. StatisticsUnread blocks saving, while StatisticsDamaged makes the next save move the old
 * file aside first. ReadStatsRecord and WriteStatsRecord must agree on the order and width of the
 * fields, as the record carries no header.
 */
#include "deal/PlayerStats.h"

#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"

#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace tw::deal {

namespace {

// Shifting instead of copying memory keeps the file the same on any processor: 258 in 4 bytes is
// written as 02 01 00 00.
void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The caller must make sure that at + bytes lies within the input. The cast to unsigned char stops
// a byte such as 0x80 from being sign-extended over the higher bytes.
std::uint64_t GetLittleEndian(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

} // namespace

std::string WriteStatsRecord(const StatCountTable& counts, const StatImpTable& imps) {
    std::string out;
    out.reserve(PlayerStatsSize);
    for (const auto& row : counts)
        for (auto n : row)
            PutLittleEndian(out, static_cast<std::uint32_t>(n), 4);
    // Doubles are stored as their bit patterns, so they come back exactly, without rounding
    // through text.
    for (const auto& row : imps)
        for (double v : row)
            PutLittleEndian(out, std::bit_cast<std::uint64_t>(v), 8);
    return out;
}

// Both tables are zeroed before the size check, so a short or empty input leaves zeros and answers
// false. Bytes beyond the record are ignored.
bool ReadStatsRecord(std::string_view bytes, StatCountTable& counts, StatImpTable& imps) {
    counts = {};
    imps = {};
    if (bytes.size() < PlayerStatsSize) return false;
    std::size_t at = 0;
    for (auto& row : counts)
        for (auto& n : row) {
            n = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(GetLittleEndian(bytes, at, 4)));
            // A count cannot be negative: FF FF FF FF reads as -1 and becomes 0.
            if (n < 0) n = 0;
            at += 4;
        }
    for (auto& row : imps)
        for (auto& v : row) {
            v = std::bit_cast<double>(GetLittleEndian(bytes, at, 8));
            // A single NaN or infinity would spoil every sum it entered.
            if (!std::isfinite(v)) v = 0;
            at += 8;
        }
    return true;
}

std::string PlayerNameOf(std::string_view name) {
    std::string clean = TrimTrailing(TrimLeading(CleanRecordText(name)));
    // The cut can fall just after a space inside the name, hence the second trim.
    if (clean.size() > PlayerNameLength) clean = TrimTrailing(clean.substr(0, PlayerNameLength));
    return clean;
}

// Compares byte by byte, ignoring case. The casts matter because toupper is undefined for negative
// values other than EOF.
bool SamePlayerName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string StatsFileName(std::string_view player) {
    // The name is kept in Windows-1252; the file system's names are UTF-8.
    return Utf8From1252(SafeFileName(PlayerNameOf(player))) + StatsExtension;
}

// A missing file gives zeroed tables with neither flag set, so a new player can be saved normally.
void LoadStatistics(GameState& state, const ProgramFolder& folder, std::string_view player,
                    Prompts& prompts) {
    state.Options.PlayerName = PlayerNameOf(player);
    state.StatisticsUnread = false;
    state.StatisticsDamaged = false;
    std::string bytes, error;
    const std::string name = StatsFileName(state.Options.PlayerName);
    // A file that could not be looked at is read: one that is there is
    // never taken for none.
    const bool there = !folder.Look(name).Absent();
    if (there && !folder.Read(name, bytes, &error, MaxStatsFileBytes)) {
        // Drops whatever a failed read may have left, so that the tables start from zero.
        bytes.clear();
        state.StatisticsUnread = true;
        prompts.Message("The statistics file " + name + " could not be read: " + error +
                            ". This run's statistics are not saved over it.",
                        MessageKind::Error);
    } else if (there && bytes.size() < PlayerStatsSize) {
        state.StatisticsDamaged = true;
        prompts.Message("The statistics file " + name + " is damaged: it holds " +
                            std::to_string(bytes.size()) + " bytes of the " +
                            std::to_string(PlayerStatsSize) +
                            " a statistics file holds. This run's statistics start from zero, "
                            "and the damaged file is kept as " +
                            DamagedStatsFileName(folder, name) + " when they are saved.",
                        MessageKind::Error);
    }
    // Runs in every case, since it also does the zeroing; its answer is not needed because the
    // size was checked above.
    ReadStatsRecord(bytes, state.StatCounts, state.StatImps);
}

// Tries name.damaged, then name.damaged2, name.damaged3 and so on, so earlier damaged files are
// not overwritten.
std::string DamagedStatsFileName(const ProgramFolder& folder, const std::string& name) {
    std::string aside = name + ".damaged";
    for (int k = 2; !folder.Look(aside).Absent() && k < 10000; ++k)
        aside = name + ".damaged" + std::to_string(k);
    return aside;
}

// Answers false without a message when there is no player name or the file is marked unread.
bool SaveStatistics(GameState& state, const ProgramFolder& folder, Prompts& prompts) {
    if (state.Options.PlayerName.empty() || state.StatisticsUnread) return false;
    std::string name = StatsFileName(state.Options.PlayerName);
    std::string error;
    // The damaged file is kept, under its new name, before a fresh one is written.
    if (state.StatisticsDamaged && folder.Holds(name)) {
        if (folder.Files().Rename(folder.PathOf(name),
                                  folder.Root() / DamagedStatsFileName(folder, name)) != 0) {
            // From here on saves return at once, so the old file stays untouched and the message
            // is not repeated until another load resets the flag.
            state.StatisticsUnread = true;
            prompts.Message("The damaged statistics file " + name +
                                " could not be set aside: " + std::strerror(errno) +
                                ". This run's statistics are not saved over it.",
                            MessageKind::Error);
            return false;
        }
    }
    // Cleared before the write: the old file is already out of the way, so a retry after a failed
    // write must not set anything aside again.
    state.StatisticsDamaged = false;
    if (folder.Write(name, WriteStatsRecord(state.StatCounts, state.StatImps), &error)) return true;
    folder.ReportWriteFailure(prompts, name,
                              "The statistics file " + name + " could not be written: " + error);
    return false;
}

void ClearStatistics(GameState& state) {
    state.StatCounts = {};
    state.StatImps = {};
}

// Names come from the file names, so they appear as SafeFileName left them. The list is never
// empty.
std::vector<std::string> KnownPlayers(const ProgramFolder& folder, std::string_view currentPlayer) {
    std::vector<std::string> players, files;
    // A folder that cannot be listed shows the player who plays.
    folder.ListFiles(StatsExtension, files, nullptr);
    for (auto& file : files)
        players.push_back(
            Cp1252FromUtf8(file.substr(0, file.size() - std::strlen(StatsExtension))));
    if (players.empty()) players.push_back(PlayerNameOf(currentPlayer));
    return players;
}

} // namespace tw::deal
