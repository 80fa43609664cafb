/*
 * Keeps the seat-relative view of a deal consistent and answers which suits the bidding has shown.
 * SetCurrentSeat derives partner, opponents and side from CurrentSeat. The side-wide suit queries
 * index Hands through those seats, so call it after changing CurrentSeat and before asking them.
 */
#include "deal/DealState.h"

namespace tw {

DealState::DealState() {
    for (int seat = 0; seat < 4; ++seat)
        Hands[seat].Init(seat);
}

void DealState::ClearTricks() {
    LedSuit = Clubs;
    CardsPlayed = 0;
    RealCardsPlayed = 0;
    TrickPosition = 1;
    DeclarerTricks = 0;
    TricksCompleted = 0;
}

void DealState::SetCurrentSeat() {
    PartnerSeat = PartnerOf(CurrentSeat);
    LhoSeat = NextSeat(CurrentSeat);
    RhoSeat = PartnerOf(LhoSeat);
    // With 6 cards played, 6 & 3 is 2, so the seat plays third; the value goes stale once
    // CardsPlayed changes.
    TrickPosition = static_cast<std::uint8_t>((CardsPlayed & 3) + 1);
    CurrentSide = SideOfSeat(CurrentSeat);
}

void DealState::RestoreDealtHands() {
    for (auto& hand : Hands) {
        for (auto& suit : hand.Suits)
            suit.Cards = suit.DealtCards;
        // Runs after the inner loop, so no half-restored hand is evaluated.
        hand.Evaluate();
    }
}

bool DealState::SeatShowedSuit(int seat, int suit) const {
    // Notrump (4) leaves here, before it could index the per-suit arrays.
    if (suit > 3) return false;
    const THands& hand = Hands[seat];
    // An artificial suit falls through: a minor can still count by its opening.
    if (hand.Shown.MinLength[suit] >= 4 && !hand.Suits[suit].Artificial) return true;
    // The one-club and one-diamond openings show the minor whatever the length.
    if (suit == Clubs) return hand.MeaningsShown.Contains(37);
    if (suit == Diamonds) return hand.MeaningsShown.Contains(38);
    return false;
}

bool DealState::OpponentsShowedSuit(int suit) const {
    return SeatShowedSuit(RhoSeat, suit) || SeatShowedSuit(LhoSeat, suit) ||
           (suit == Diamonds && TheirMeanings.Contains(123));
}

bool DealState::OurSideShowedSuit(int suit) const {
    return SeatShowedSuit(CurrentSeat, suit) || SeatShowedSuit(PartnerSeat, suit) ||
           (suit == Diamonds && OurMeanings.Contains(123));
}

std::int32_t DealState::OpponentsShownLength(int suit) const {
    return MaxOf(Hands[RhoSeat].Shown.MinLength[suit], Hands[LhoSeat].Shown.MinLength[suit]);
}

bool DealState::IsGoodSuit(const TSuitData& suit) const {
    return suit.IsGoodSuit(Hands[RhoSeat].Shown.MinLength[suit.Suit]);
}

} // namespace tw
