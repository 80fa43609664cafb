#pragma once
// One seat's hand: four suits of holdings and lengths, the valuation the
// bidding and play engines ask for (points, quick tricks, controls,
// stoppers, shape), and the record of what the seat's calls have shown.
//
// The hand is plain data (bit sets and integers) so that the play-out search
// can take cards away and put them back cheaply, and so that a copy of the
// game state is a real copy. Its panel and card controls live in the window.
#include "deal/Codes.h"
#include "deal/ShownRanges.h"

#include <cstdint>
#include <string_view>

namespace tw {

// One suit of one hand.
struct TSuitData {
    Holding Cards = 0;           // the cards held now; the play removes cards played
    std::int32_t Length = 0;     // number of cards held
    std::int32_t SmallCards = 0; // unspecified small cards of a partly given hand; -1 declared void
    Holding DealtCards = 0;      // the holding as dealt or entered
    std::int32_t DealtSmall = 0; // SmallCards as entered in the custom-hand editor
    std::int32_t StartLength = 0; // Length when the play started
    char Letter = 'C';            // "C", "D", "H" or "S"
    TSuit Suit = Clubs;
    // A call of meaning 2 raised the seat's shown minimum length here; such
    // length does not count as a shown suit.
    bool Artificial = false;

    // Jack 1, queen 2, king 3, ace 4.
    std::int32_t HCP() const;
    // Ten 0.5; jack, queen, king and ace 1 each.
    double HonourCount() const;
    std::int32_t CountCards() const;
    bool HasRank(int rank) const { return rank >= 0 && rank < 32 && (Cards >> rank & 1u) != 0; }
    // Rank of the lowest card held; an empty suit is an IndexError.
    TRank LowestRank() const;
    // 1 << LowestRank; 0 for an empty suit.
    Holding LowestCardBit() const;
    // The top honours held, in the order A, K, Q: "", "A", "K", "Q", "AK", "AQ",
    // "KQ" or "AKQ".
    std::string_view TopHonours() const;
    std::int32_t TopHonourCount() const;
    // AKQ 3, AK 2, AQ 1.5, A 1, KQ 1, K 0.5 (a bare king 0), else 0.
    double QuickTricks() const;
    // Void or the ace.
    bool HasFirstRoundControl() const;
    // Singleton or the king.
    bool HasSecondRoundControl() const;
    // 2 first-round, 1 second-round, 0 none; with second-round control bids
    // played, 1 for either kind.
    std::int32_t ControlLevel(bool secondRoundControls) const;
    // Honour count above 2 with 3+ cards, or 6+ HCP, or exactly 5 HCP when the
    // right-hand opponent has shown 4+ cards in the suit (`rhoMinLength`).
    bool IsGoodSuit(int rhoMinLength) const;
    // Six or more cards with at least two of A, K, Q.
    bool IsStrongLongSuit() const;
    // Two or more cards, and the king without ace and queen, or one rank
    // missing between the two highest cards (A-Q, K-J, Q-10).
    bool HasTenace() const;
    // Rank of the n-th highest card; 14 when n < 1; 2 when fewer than n cards.
    TRank NthHighestRank(int n) const;
    // A notrump stopper: A; K with 2+; Q with 3+; 4+ with the ten or higher; 5+.
    bool HasStopper() const;
    // Cards, Length, SmallCards, DealtCards and DealtSmall := 0.
    void Clear();
};

// One seat's hand and the record of its calls.
struct THands {
    // No singleton and no void (as of the last SetDistribution).
    bool NoShortSuit = false;
    TShownRanges Shown;
    TMeaningSet MeaningsShown;
    std::int32_t HCP = 0;
    bool SelectionShown = false;
    bool HumanControlled = false;
    bool FaceUp = false;
    MeaningCode LastMeaning = MeaningNotCalled;
    CallCode LastCall = CallNone;
    CallCode RhoLastCall = CallNone;
    // One point for each card beyond four in every suit.
    std::int32_t LengthPoints = 0;
    double LosingTricks = 0.0;
    double LoserAdjust = 0.0;
    double QuickTricks = 0.0;
    std::string_view SeatName = SeatNames[0];
    // The four lengths sorted longest first as a decimal number (4333, 13000).
    std::int32_t ShapeCode = 0;
    // Distribution, support and position points added by the bidding engine.
    std::int32_t ExtraPoints = 0;
    bool SupportCounted = false;
    SuitArray<TSuitData> Suits;
    ::tw::Seat Seat = North;
    std::int32_t ControlCount = 0;

    THands() { Init(North); }

    // Names the seat, clears the seat flags and sets up the four suits.
    void Init(int seat);

    // Recounts lengths, high-card and length points; ExtraPoints := 0.
    void Evaluate();
    // HCP plus length and extra points, never below HCP.
    std::int32_t TotalPoints() const;
    // Lengths plus the positive unspecified small cards.
    std::int32_t TotalCards() const;
    // Number of suits holding a card of that rank.
    std::int32_t CountRank(int rank) const;
    // Ace 2, king 1.
    std::int32_t Controls() const;
    // The sum of the four suits' quick tricks.
    double CountQuickTricks() const;
    // Lowest-ranking of the shortest suits when shorter than 4; else clubs.
    TSuit ShortestSuit() const;
    std::int32_t LongestLength() const { return ShapeCode / 1000; }
    std::int32_t SecondLength() const { return (ShapeCode / 100) % 10; }
    // Lowest-ranking suit of the longest length.
    TSuit LongestSuit() const;
    // Highest-ranking suit other than LongestSuit of the second length; clubs
    // when there is none.
    TSuit SecondLongestSuit() const;
    double AdjustedLosers() const { return LosingTricks + LoserAdjust; }
    void ClearSuits();
    // Sets ShapeCode and NoShortSuit from the four lengths.
    void SetDistribution();
};

} // namespace tw
