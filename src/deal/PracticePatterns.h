#pragma once
// The rules of the practice pattern editor ("Practice Hand Dealer"): for
// each seat a range of high-card points, a range of length per suit and a
// random or balanced distribution, plus the dealer of practice deals and
// whether they are mixed with random ones. The editor works on the practice
// pattern of the options record: the values typed go into it on OK, and
// Cancel puts back the pattern as it was when the editor opened.
#include "deal/Options.h"

#include <string>
#include <string_view>

namespace tw {
class Prompts;
}

namespace tw::deal {

inline constexpr const char* HcpTooHighMessage = "HCP must be <= 37";
inline constexpr const char* MaxHcpBelowMinMessage = "Max HCP must be >= Min HCP";
inline constexpr const char* MinHcpAboveMaxMessage = "Min HCP must be <= Max HCP";
inline constexpr const char* SuitTooLongMessage = "Suit length must be <= 13";
inline constexpr const char* MaxSuitBelowMinMessage = "Max Suit length must be >= Min Suit Length";
inline constexpr const char* MinSuitAboveMaxMessage = "Min Suit length must be <= Max Suit Length";

// A stored limit as the editor shows it: trailing blanks dropped, read as a
// whole number (`defaultValue` when it is not one), written back as decimal
// text of at most two characters.
std::string FormatPatternNumber(std::string_view text, int defaultValue);

// Which end of a range an edit holds.
enum class RangeEnd { Min, Max };

class PracticePatternEditor {
public:
    // Opens the editor on `pattern`: takes the copy that Cancel puts back
    // and fills the form from the pattern.
    PracticePatternEditor(TPracticePattern& pattern, Prompts& prompts);

    // What the window's controls show: the texts of the edits, the
    // distribution of each seat (1 balanced), the dealer group's item and
    // the mix group's item. The window writes what the player types here
    // before each rule below, and shows it again after.
    TPracticePattern Form;

    // Fills the form from the pattern.
    void SetUpForm();
    // Stores the form into the pattern (OK): each text as typed, at most two
    // characters.
    void StoreData();
    // "Default Values": the pattern takes its defaults and the form shows them.
    void ClearButClick();
    // Cancel: the pattern as it was when the editor opened.
    void CancelButClick();

    // Switches a seat between random and balanced. A balanced seat's suits
    // are held to at least 2 cards and at most 5 in a minor, 4 in a major;
    // a random seat's suits get 0 to 13 again.
    void DistribClick(int seat);

    // Checks a seat's HCP edit after each change, with the messages for a
    // value above 37 and a range that is upside down. A single digit below 4
    // in the edit is let stand while the second digit may still come.
    // Answers where the caret goes when the entry was rewritten (after it),
    // else -1.
    int HCPnlChange(int seat, RangeEnd end);

    // Checks a suit edit on leaving it: a length above 13 becomes 13, and a
    // range that is upside down is put right at its other end.
    void SuitExit(int seat, int suit, RangeEnd end);

    const TPracticePattern& Saved() const { return saved_; }

private:
    TPracticePattern& pattern_;
    TPracticePattern saved_;
    Prompts& prompts_;
};

} // namespace tw::deal
