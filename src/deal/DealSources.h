#pragma once
// The rules of the windows that choose where the next deals come from:
// Select Hand (a hand file and a board in it), Enter New Random Seed and
// Play a Tournament. Each leaves the hand file's DealNumber one below the
// board the table is to play next, because the table then moves on by one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class Prompts;
}

namespace tw::deal {

class ProgramFolder;
class TZKF;

// --- Select Hand ---------------------------------------------------------------

// What taking a typed board number leaves on the window.
struct PriorBoardEntry {
    std::string Entry;            // the text the "Hand Number" edit then shows
    bool GoButtonsEnabled = true; // "Go to selected Hand Number" and "Go to 1st hand not played"
    bool Refocus = false;         // the edit takes the focus again
};

// Takes the entry of "Hand Number" for the open hand file: sets DealNumber
// and shows the messages for a number beyond the file, a missing deal or a
// file without deals.
PriorBoardEntry TakePriorBoardNumber(TZKF& handFile, std::string_view entry, Prompts& prompts);

// The hand files of the program folder, sorted.
std::vector<std::string> HandFileNames(const ProgramFolder& folder);

// Deletes a hand file after the player confirms; "New Hands.zkf" is never
// deleted. The hand file then opens "New Hands.zkf" again. True when deleted.
bool DeleteHandFile(TZKF& handFile, const ProgramFolder& folder, const std::string& name,
                    Prompts& prompts);

// --- Enter New Random Seed -----------------------------------------------------

inline constexpr const char* SeedZeroMessage = "The Random number must not equal zero";

// Takes a typed seed: refused (with the message, false) when empty or zero.
// A taken seed is kept as the file's HandSeed text and as TypedSeed, which
// deals the next generated board: the same seed gives the same cards.
bool TakeRandomSeed(TZKF& handFile, std::string_view entry, Prompts& prompts);

// --- Play a Tournament ---------------------------------------------------------

inline constexpr const char* NoTournamentMessage =
    "There is no tournament file (TF*.zkf) in the program folder";

// The tournament files "TF*.zkf" of the program folder, sorted.
std::vector<std::string> TournamentFiles(const ProgramFolder& folder);

// Opens the chosen tournament file (the first when `chosen` is empty) and
// moves to the player's first unplayed deal. With no tournament file, says
// so and changes nothing: false.
bool OpenTournament(TZKF& handFile, const ProgramFolder& folder, const std::string& chosen,
                    const std::string& player, Prompts& prompts);

// --- Save Hand ------------------------------------------------------------------

// Copies the current deal of `handFile` (its records and all its tables) to
// the end of `target` as board `board`, and saves `target`. False, copying
// nothing, when `handFile` has no such deal.
bool CopyDealTo(TZKF& handFile, TZKF& target, int board);

} // namespace tw::deal
