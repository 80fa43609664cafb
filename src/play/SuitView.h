#pragma once
// One seat's picture of one suit during the play: whose cards are whose, who
// can ruff, the key cards of each side, the signalling agreements of the
// viewing seat's side, and the suit's evaluation.
//
// A view holds no copy of the cards: it names the four seats (me, partner,
// left-hand and right-hand opponent) and the suit, and the card player reads
// the live holdings and lengths of those seats. The derived values below are
// those of the cards held when the view was last refreshed; they are
// recomputed only when the suit's cards have changed.
#include "deal/Codes.h"

#include <bit>
#include <cstdint>

namespace tw::play {

// The seat indices and suit a view reads, and its cached values.
struct SuitView {
    // Whose cards: the viewing seat, its partner, its left-hand and its
    // right-hand opponent; the suit; the trump suit (4 in notrump).
    Seat MySeat = North;
    Seat PartnerSeat = South;
    Seat LhoSeat = East;
    Seat RhoSeat = West;
    TSuit Suit = Clubs;
    Strain TrumpSuit = NoTrump;

    // Derived from the four holdings when the suit's cards last changed.
    Holding MyLowest = 0;    // my lowest card (0 when void)
    Holding MySecond = 0;    // my second-highest card (0 with fewer than two)
    Holding OurSecond = 0;   // second-highest card of OurCards
    Holding TheirSecond = 0; // second-highest card of TheirCards
    Holding OurCards = 0;    // my cards or partner's
    Holding TheirCards = 0;  // LHO's or RHO's
    Holding CardsKey = 0;    // union of the four holdings at the last refresh (0 = never)
    Holding AllTrumps = 0;   // union of the four trump holdings (0 in notrump)
    std::int32_t OurLongest = 0;
    std::int32_t TheirLongest = 0;
    // The seat is void here and holds a trump (never in notrump).
    bool ICanRuff = false;
    bool PartnerCanRuff = false;
    bool LhoCanRuff = false;
    bool RhoCanRuff = false;
    bool TheyCanRuff = false;
    // My side plays upside-down attitude / count signals in this contract type.
    bool UpsideDownAttitude = false;
    bool UpsideDownCount = false;

    // The suit's evaluation, filled by the suit evaluation of the play rules.
    std::int32_t SureTricks = 0;  // ours at once; negative: theirs at once
    std::int32_t NextTricks = 0;  // the next phase (positive ours, negative theirs)
    std::int32_t LaterTricks = 0; // the phase after that
    std::int32_t NetTricks = 0;   // SureTricks + NextTricks + LaterTricks
    std::int32_t LeadScore = 0;   // written by the lead scoring, read by the lead ranking
    Holding PartnerLowest = 0;
    std::int32_t PartnerWinners = 0;
    std::int32_t MyWinners = 0;
    std::int32_t LhoWinners = 0;
    std::int32_t RhoWinners = 0;
    Holding EvalCardsKey = 2; // OurCards | TheirCards at the last evaluation (2 = never)
    Holding MyThird = 0;
    Holding TheirThird = 0;
    Holding LhoSecond = 0;
    Holding RhoSecond = 0;
    Holding PartnerSecond = 0;
    std::int32_t LengthClass = 0; // -1..1
    std::int32_t HonourClass = 0; // -2..1
    Holding EvalTrumpsKey = 2;    // AllTrumps at the last evaluation (2 = never)
    bool SuitRuns = false;        // every card our side holds here is a sure winner
    bool PartnerHoldsTop = false; // partner's highest card beats all of theirs

    // A key that no holding ever equals (bit 1 is never a card), so that the
    // first evaluation of a deal is made afresh.
    static constexpr Holding NoEvaluation = 2;
};

// Card bits of a holding, in the sense of the play rules: a holding compares
// with another (of a different seat, same suit) by its highest card.
inline constexpr Holding TwoBit = Holding{1} << 2;
inline constexpr Holding AceBit = Holding{1} << 14;
inline constexpr Holding RankBit(int rank) {
    return Holding{1} << rank;
}
// The card bit of a card code: the code without its suit.
inline constexpr Holding CardBit(CardCode card) {
    return Holding{card} & ~Holding{3};
}
// The highest card of a holding, 0 when empty.
inline constexpr Holding HighBit(Holding h) {
    h &= 0x7FFCu;
    return h == 0 ? 0 : Holding{1} << (std::bit_width(h) - 1);
}
// The lowest card of a holding, 0 when empty.
inline constexpr Holding LowBit(Holding h) {
    return (h & 0x7FFCu) & (~(h & 0x7FFCu) + 1);
}
// The n-th highest card (1 the highest), 0 when fewer than n cards.
inline constexpr Holding NthHigh(int n, Holding h) {
    if (n <= 0) return 0;
    h &= 0x7FFCu;
    for (; n > 1 && h != 0; --n)
        h &= ~HighBit(h);
    return HighBit(h);
}
// The holding without its highest card / without its lowest card.
inline constexpr Holding WithoutHigh(Holding h) {
    return h & ~HighBit(h);
}
inline constexpr Holding WithoutLow(Holding h) {
    return h & ~LowBit(h);
}
// Two card bits are next to each other in rank.
inline constexpr bool Touching(Holding a, Holding b) {
    return a == (b << 1) || b == (a << 1);
}
inline constexpr int CountBits(Holding h) {
    return std::popcount(h & 0x7FFCu);
}

} // namespace tw::play
