#pragma once
// Two small services of the table: the call typed on the bid pad or the
// keyboard turned into a call code, and the exchange of the two sides'
// convention cards around the computer's second room.
#include "deal/Codes.h"

#include <string>

namespace tw {
class DealState;
} // namespace tw

namespace tw::deal {
template <typename T> struct BySide;
} // namespace tw::deal

namespace tw::play {

// Sets CallToMake (and CandidateLevel for a bid) from CallText: "P" pass,
// "X" double or, with a double standing, redouble; a bid is written strain
// letter first and level digit second ("C1".."N7", either case). Any other
// text, a level outside 1..7 or a strain letter outside "CDHSN" is refused:
// the result is false and CallToMake and CandidateLevel are left alone.
bool ParseCallText(DealState& g);

// The same strain one level higher (c is a bid of levels 1..6).
constexpr CallCode RaiseCallOneLevel(CallCode c) {
    return static_cast<CallCode>(c + 5);
}

// Exchanges the contents of the two sides' convention lists and the two card
// names (the options' CardNames, which the caller passes); the lists stay
// where they are, so the list in force is now the other side's card.
void SwapConventionCards(DealState& g, deal::BySide<std::string>& cardNames);

} // namespace tw::play
