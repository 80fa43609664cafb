#pragma once
// The rules of the windows that choose where the next deals come from:
// Select Hand (a hand file and a board in it), Enter New Random Seed and
// Play a Tournament. Each leaves the hand file's DealNumber one below the
// board the table is to play next, because the table then moves on by one.
// And Save Hand, which copies the current deal into another hand file.
#include <cstdint>
#include <memory>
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

// The tournament files "TF*.zkf" of the program folder, sorted; none, with
// the reason in *error, when the folder cannot be listed.
std::vector<std::string> TournamentFiles(const ProgramFolder& folder, std::string* error = nullptr);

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

inline constexpr const char* SavedHandsFileName = "Saved Hands";

// "Save Hand" copies the current deal of the hand file, with its tables,
// into the hand file named in its box, whether the name was typed or chosen
// from the list. The board number it shows follows the name in the box as
// it is typed; only leaving the box or saving creates a file not yet there.
class SaveHand {
public:
    SaveHand(TZKF& handFile, const ProgramFolder& folder, Prompts& prompts);

    // Opens "Saved Hands" (created, under the scoring in force, when missing).
    void FormActivate();
    // The hand files the box lists, by base name.
    std::vector<std::string> FileNames() const;
    // The dialog's own file, as opened (with ".zkf").
    const std::string& FileName() const;
    // The box left: the file it names becomes the dialog's file, created
    // when missing; an empty box changes nothing. A typed name stays a plain
    // file of the program folder. False when no file was opened.
    bool ComboBoxExit(std::string_view boxText);
    // The board number the deal takes when saved into the file the box
    // names: one above that file's last deal, 1 for a file not there yet;
    // with an empty box, that of the dialog's file. Creates nothing.
    int BoardNumberFor(std::string_view boxText);
    // Copies the deal into the file the box names, as ComboBoxExit takes
    // it, as the board after that file's last deal. False, copying nothing,
    // when no file is named or it cannot be opened.
    bool SaveHandButtonClick(std::string_view boxText);

private:
    std::string NamedFile(std::string_view boxText) const;
    TZKF& handFile_;
    const ProgramFolder& folder_;
    std::unique_ptr<TZKF> file_;
    std::string chosen_; // the base name of the dialog's file; empty before a choice
};

} // namespace tw::deal
