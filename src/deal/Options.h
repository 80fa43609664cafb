#pragma once
// The preferences record: every preference of the program, the rubber score
// sheet, the current match's board range, the practice pattern and the
// current player's name, kept whole in "Options.DAT" in the program folder.
//
// The file holds one 372-byte record. It is read and written field by field,
// little-endian; a short string field is a length byte followed by its
// characters. While the program runs the file is marked as in use
// (CleanClose 0); only a clean shut-down writes the mark (CleanClose =
// RunStamp) that lets the next start accept the file.
#include "deal/Codes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tw {
class Prompts;
}

namespace tw::deal {

class ProgramFolder;

inline constexpr std::size_t OptionsRecordSize = 372;
inline constexpr std::int32_t OptionsRunStamp = 987;
inline constexpr const char* OptionsFileName = "Options.DAT";
// The largest options file read: far larger than the one record it holds.
inline constexpr std::size_t MaxOptionsFileBytes = 4096;
inline constexpr const char* OptionsErrorMessage =
    "Error encountered while trying to start Trickworth. Multiple versions of Trickworth are "
    "operating OR there was a non-standard close of the program. A new Option.dat file is being "
    "created with default preferences.";
// After a run that did not end cleanly the record is kept as read: every
// field is checked on reading and every write replaces the whole file at
// once, so the file is whole.
inline constexpr const char* OptionsKeptMessage =
    "Error encountered while trying to start Trickworth. Multiple versions of Trickworth are "
    "operating OR there was a non-standard close of the program. Your preferences and player "
    "name have been kept.";
// The same message for a record of which some fields could not be read
// (they take their defaults) or that holds no player's name: it says what
// is kept.
std::string OptionsKeptText(bool everyPreference, bool playerName);

// What reading a record found out of its range: the run stamp (bytes that
// are no record this program wrote), the player's name, and the number of
// the other fields that took their default.
struct OptionsReadFaults {
    bool RunStamp = false;
    bool PlayerName = false;
    int Preferences = 0;
};

// A set of seats: bit (seat + 1) is set for each seat in it (North bit 1,
// East bit 2, South bit 3, West bit 4).
using SeatSet = std::uint32_t;
inline constexpr SeatSet SeatBit(int seat) {
    return SeatSet{1} << (seat + 1);
}
inline constexpr SeatSet AllSeats = 0x1E;

// A colour: red in the low byte, then green and blue; the high byte is 0
// (a plain colour) or 2 (a palette-relative colour).
using Colour = std::uint32_t;

// Two values by side, indexed by the side's code (NorthSouth 1, EastWest 2).
// Any other index throws IndexError.
template <typename T> struct BySide {
    std::array<T, 2> Values{};
    T& operator[](int side) { return Values[Index(side)]; }
    const T& operator[](int side) const { return Values[Index(side)]; }
    bool operator==(const BySide&) const = default;

private:
    static std::size_t Index(int side) {
        if (side != NorthSouth && side != EastWest) ThrowIndexError("side " + std::to_string(side));
        return static_cast<std::size_t>(side - NorthSouth);
    }
};

// The practice pattern: per seat (North, East, South, West) a range of
// high-card points and a range of length per suit (clubs, diamonds, hearts,
// spades), each a text of at most two characters where blank means no limit;
// whether the seat must be balanced; the dealer of practice deals; and
// whether practice deals are mixed with random ones.
struct TPracticePattern {
    static constexpr std::size_t CountCapacity = 2;

    std::array<std::string, 4> HcpMin;                 // "0"
    std::array<std::string, 4> HcpMax;                 // "37"
    std::array<std::array<std::string, 4>, 4> SuitMin; // [seat][suit], "0"
    std::array<std::array<std::string, 4>, 4> SuitMax; // [seat][suit], "13"
    std::array<std::uint8_t, 4> Balanced{};            // 1: the hand must be balanced
    std::uint8_t DealerChoice = 0;                     // 0 moves with the board, 1..4 North..West
    std::uint8_t MixRandom = 0;                        // 1: about half the deals ignore the pattern

    TPracticePattern(); // the defaults (SetPracticeDefaults)
    bool operator==(const TPracticePattern&) const = default;
};

// One row of the rubber score sheet: 0 games won in the current rubber,
// 1 balance carried from the last rubber, 2 points above the line from the
// last hand, 3 points above the line from earlier hands, 4..6 points below
// the line by game, 7 the total.
using RubberRow = std::array<std::int32_t, 8>;

struct OptionsRec {
    static constexpr std::size_t CardNameCapacity = 30;
    static constexpr std::size_t PlayerNameCapacity = 26;

    std::int32_t RunStamp = OptionsRunStamp;
    std::uint8_t ProgramMode = 0; // 0 random, 1 practice, 3 tournament (0..6 while choosing)
    BySide<std::string> CardNames{{"Std American", "Two Over one"}}; // at most 30 characters
    SeatSet HandsYouPlay = SeatBit(South);
    SeatSet HandsYouSee = SeatBit(South);
    SeatSet ShowAlertsFor = AllSeats;
    std::uint8_t ThinkingTime = 4;  // 1..10
    std::uint8_t CardBack = 12;     // back design 0..12
    std::uint8_t SuitOrder = 0;     // 0 trump then colours alternating, 1 trump then rank order
    std::uint8_t ScoringMethod = 0; // 0 IMPs, 1 matchpoints, 2 rubber (in a match: total points)
    std::string PlayerName;         // at most 26 characters
    // Not in the file: the player plays as "Anonymous" because the name was
    // asked for at start-up and none was given. The file then keeps no name,
    // so that the next start asks again, until a name is given.
    bool PlayerNameStandIn = false;
    std::int32_t Reserved112 = 0; // cleared by the defaults and when a match starts
    std::int32_t Reserved116 = 0; // cleared when a match starts
    std::int32_t MatchFirstBoard = 0;
    std::int32_t MatchLastBoard = 0;    // negative once the match has been left
    std::uint8_t CardFaceStyle = 0;     // red suits 0 light, 1 dark
    Colour CardBackColour = 0x02804000; // colour of back design 12
    std::array<Colour, 4> ScreenColours{0xC0C0C0, 0x808000, 0xF0CAA6, 0x800000};
    std::int16_t Reserved152 = 0;
    std::uint8_t Reserved154 = 0;
    std::uint8_t Reserved160 = 0;
    TPracticePattern PracticePattern;
    BySide<RubberRow> Rubber; // the rubber score sheet, N-S row then E-W row
    std::uint8_t Reserved364 = 0;
    std::int32_t CleanClose = 0; // 0 while the program runs, RunStamp after a clean close

    bool operator==(const OptionsRec&) const = default;
};

// The defaults of the practice pattern: every seat 0 to 37 points, every suit
// 0 to 13 cards, not balanced, dealer moving with the board, no mixing.
void SetPracticeDefaults(TPracticePattern& pattern);
// Zeroes both rows of the rubber score sheet.
void ClearRubberSheet(OptionsRec& options);
// Sets the four screen colours to their defaults.
void DefaultColours(OptionsRec& options);
// Makes MatchLastBoard negative when it is positive (the match has been left).
void NegateMatchLastBoard(OptionsRec& options);
// Screen colour n for n = 0..3, otherwise c.
Colour ScreenColour(const OptionsRec& options, int n, Colour c);

// The record as the 372 bytes of the file.
std::string WriteOptionsRecord(const OptionsRec& options);
// Reads the first 372 bytes as a record, checking every field: a value out of
// its range takes that field's default. Nothing when fewer than 372 bytes.
std::optional<OptionsRec> ReadOptionsRecord(std::string_view bytes,
                                            OptionsReadFaults* faults = nullptr);
std::optional<OptionsRec> ReadOptionsRecord(std::istream& in);

// Writes the record to "Options.DAT" (a whole-file replace). A failure is
// reported through the prompts and leaves the old file as it was; answers
// whether the file was written.
bool SaveOptions(const OptionsRec& options, const ProgramFolder& folder, Prompts& prompts);

// Fills the defaults, zeroes the statistics held in memory (clearStatistics,
// when given) and writes the file.
void DefaultOptions(OptionsRec& options, const ProgramFolder& folder, Prompts& prompts,
                    const std::function<void()>& clearStatistics);
// Shows the options error message, then DefaultOptions.
void ResetOptionsAfterError(OptionsRec& options, const ProgramFolder& folder, Prompts& prompts,
                            const std::function<void()>& clearStatistics);

// Start-up: reads and checks "Options.DAT" (defaults when it is missing; the
// message and defaults when it cannot be read whole; the record as read,
// with a message saying so, when the last run did not close cleanly, the
// clean-close check being skipped in developer mode), then writes it back
// marked as in use.
void LoadOptions(OptionsRec& options, const ProgramFolder& folder, Prompts& prompts,
                 bool developerMode, const std::function<void()>& clearStatistics);

// Shut-down: sets the clean-close mark and, when "Options.DAT" exists,
// writes the record; when that fails (a full disk), the mark alone goes
// into the file in place, so that the next start does not take the run for
// one that did not end cleanly.
void SaveOptionsAtShutDown(OptionsRec& options, const ProgramFolder& folder, Prompts& prompts);

} // namespace tw::deal
