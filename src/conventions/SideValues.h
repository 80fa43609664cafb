#pragma once
// A side's convention values: the card turned into lines of code "=" value,
// which the bidding and play engines query instead of the card itself.
#include "conventions/ConventionCard.h"
#include "deal/Codes.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {
class GameState;
}
namespace tw::deal {
struct OptionsRec;
}

namespace tw::conventions {

// True when every character of a code is one the card vocabulary uses
// (letters, digits and "(", "/", "\", "+", "-", "."); a code with "=" or a
// blank would break its code=value line.
bool CodeCharactersValid(std::string_view code);

// Collects the marks of consecutive circles of one group: each group gives
// one value, "CLX" + the group character, its marks in card order (at most 10).
class CircleGroups {
public:
    explicit CircleGroups(std::vector<std::string>& values) : values_(values) {}
    // Extends the current group, or closes it and starts a new one.
    void AddCircleMark(char group, char mark);

private:
    std::vector<std::string>& values_;
    char group_ = '.';
    std::string marks_;
};

// Builds the values of the card held in `card`, in item order, as sorted
// lines code "=" value. Item codes are cut at their "_" padding and default
// circles marked "B", as a later save writes them. Duplicate codes (the later
// item wins) and codes with characters outside the vocabulary are reported
// through the card's prompts, naming the card `cardName`.
std::vector<std::string> BuildConventionValues(TTheCC& card, const std::string& cardName);

// Whether the second 1NT range (range B) applies, by the card's "WHEN" value
// (its first 6 characters), the low end of range B, the calls made so far and
// the bidder's vulnerability.
bool SecondNotrumpRangeApplies(std::string_view when, int rangeBLow, int callCount,
                               bool vulnerable);

// Builds one side's values: loads the card the options name for the side into
// `card` and replaces the side's list in `state`. When East-West plays the
// very card North-South plays, it gets a copy of North-South's values.
void ReadCCStuff(TTheCC& card, const deal::ProgramFolder& folder, const deal::OptionsRec& options,
                 GameState& state, Side side);

// After a card is saved: rebuilds the values of every side that plays it (its
// card name equals the saved card's name exactly).
void RebuildSidesPlaying(TTheCC& card, const deal::ProgramFolder& folder,
                         const deal::OptionsRec& options, GameState& state,
                         const std::string& baseName);

} // namespace tw::conventions
