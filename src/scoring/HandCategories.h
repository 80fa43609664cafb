#pragma once
// The kind of hand for the players' statistics: a row by what the auction
// showed and the contract, and a column by the declaring side.
#include "deal/Codes.h"
#include "deal/ShownRanges.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tw {
class GameState;
}

namespace tw::scoring {

// Rows of the statistics; row 9 holds the totals of rows 0 to 8.
inline constexpr std::array<std::string_view, 10> HandCategoryLabels{"N-S Preempts",
                                                                     "E-W Preempts",
                                                                     "N-S Opens 1NT",
                                                                     "E-W Opens 1NT",
                                                                     "Uncontested Partials",
                                                                     "Contested Partials",
                                                                     "Uncontested Games",
                                                                     "Contested Games",
                                                                     "Slams",
                                                                     "Totals"};

// The seat's calls included a preemptive call.
bool MadePreempt(const TMeaningSet& meanings);
// The seat opened one notrump.
bool OpenedOneNotrump(const TMeaningSet& meanings);
// The seat made any call but a pass or one of the silent meanings.
bool MadeContestingCall(const TMeaningSet& meanings);
// A seat of the side not declaring made a contesting call.
bool DefendersContested(const std::array<TMeaningSet, 4>& meanings, int declarer);

struct HandKind {
    std::uint8_t Category = 0; // row 0..8
    std::uint8_t Side = 0;     // 0 North-South declare, 1 East-West declare
};
// The kind of a played hand from its declarer, contract and the four seats'
// meaning sets.
HandKind ClassifyHand(int declarer, int contract, const std::array<TMeaningSet, 4>& meanings);
// Sets StatSide and HandCategory of the state from its declarer, contract
// and the hands' meanings.
void ClassifyHand(GameState& state);

} // namespace tw::scoring
