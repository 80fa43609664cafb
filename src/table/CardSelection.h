#pragma once
// The card the keys start from in the hand to play: the lowest card of the
// led suit, or, when leading or void, of the suit that won the last trick
// when the hand holds it, else of its lowest suit.
#include "deal/Codes.h"

namespace tw {
class GameState;
} // namespace tw

namespace tw::table {

// The suit to take a card from when the led suit cannot be followed.
TSuit DefaultSuit(const GameState& state, Seat seat);
// The default card of the seat to play; 0 when its hand is empty.
CardCode DefaultCard(const GameState& state);

} // namespace tw::table
