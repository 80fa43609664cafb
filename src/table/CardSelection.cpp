/*
 * Settles the suit first, then takes the lowest rank held in it.
 */
#include "table/CardSelection.h"

#include "deal/GameState.h"

namespace tw::table {

TSuit DefaultSuit(const GameState& state, Seat seat) {
    const THands& hand = state.Hands[seat];
    if (state.CardsPlayed > 0 && hand.Suits[state.TrickWinnerSuit].Cards != 0)
        return state.TrickWinnerSuit;
    for (TSuit s = Clubs; s <= Spades; ++s)
        if (hand.Suits[s].Cards != 0) return s;
    // Reached only with an empty hand; DefaultCard then finds no clubs and returns 0.
    return Clubs;
}

CardCode DefaultCard(const GameState& state) {
    const THands& hand = state.Hands[state.CurrentSeat];
    TSuit suit = state.LedSuit;
    // A leader is free of LedSuit even when holding cards in it.
    if (state.TrickPosition == 1 || hand.Suits[state.LedSuit].Cards == 0)
        suit = DefaultSuit(state, state.CurrentSeat);
    const Holding cards = hand.Suits[suit].Cards;
    if (cards == 0) return 0;
    return MakeCard(suit, HoldingLowestRank(cards));
}

} // namespace tw::table
