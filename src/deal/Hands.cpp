/*
 * Values one hand by counting bits: a suit's cards are a bit set in which bit r stands for rank r,
 * and the suit's answers combine that set with a stored Length. Evaluate recounts Length from the
 * cards and adds up the points; SetDistribution then packs the four lengths into ShapeCode, from
 * which the longest-suit questions are answered. Neither runs by itself when cards change, so
 * after a change call Evaluate first and SetDistribution second, or tests on length and shape
 * answer for the earlier holding.
 */
#include "deal/Hands.h"

#include <bit>

namespace tw {

namespace {
constexpr Holding RankBit(int rank) {
    return Holding{1} << rank;
}
constexpr Holding CardBits = 0x7FFC; // bits 2..14
} // namespace

// --- TSuitData ---------------------------------------------------------------

std::int32_t TSuitData::HCP() const {
    return (HasRank(Jack) ? 1 : 0) + (HasRank(Queen) ? 2 : 0) + (HasRank(King) ? 3 : 0) +
           (HasRank(Ace) ? 4 : 0);
}

double TSuitData::HonourCount() const {
    // The ten stays out of the counted mask because it is worth half: A-10 gives 0.5 + 1 = 1.5.
    return (HasRank(10) ? 0.5 : 0.0) +
           std::popcount(Cards & (RankBit(Jack) | RankBit(Queen) | RankBit(King) | RankBit(Ace)));
}

std::int32_t TSuitData::CountCards() const {
    return std::popcount(Cards & CardBits);
}

TRank TSuitData::LowestRank() const {
    return HoldingLowestRank(Cards);
}

Holding TSuitData::LowestCardBit() const {
    return HoldingLowestBit(Cards);
}

std::string_view TSuitData::TopHonours() const {
    static constexpr std::string_view texts[8] = {"", "Q", "K", "KQ", "A", "AQ", "AK", "AKQ"};
    // Ace, king and queen act as binary digits 4, 2, 1 into the table: A and Q give 5, "AQ".
    // TopHonourCount relies on each text having one letter per honour.
    int index = (HasRank(Ace) ? 4 : 0) + (HasRank(King) ? 2 : 0) + (HasRank(Queen) ? 1 : 0);
    return texts[index];
}

std::int32_t TSuitData::TopHonourCount() const {
    return static_cast<std::int32_t>(TopHonours().size());
}

double TSuitData::QuickTricks() const {
    std::string_view top = TopHonours();
    if (top == "AKQ") return 3.0;
    if (top == "AK") return 2.0;
    if (top == "AQ") return 1.5;
    if (top == "A" || top == "KQ") return 1.0;
    // The whole holding is compared, so any second card, even a small one, lifts the king to half
    // a trick.
    if (top == "K") return Cards == RankBit(King) ? 0.0 : 0.5;
    return 0.0;
}

bool TSuitData::HasFirstRoundControl() const {
    return Length == 0 || HasRank(Ace);
}

bool TSuitData::HasSecondRoundControl() const {
    return Length == 1 || HasRank(King);
}

std::int32_t TSuitData::ControlLevel(bool secondRoundControls) const {
    if (secondRoundControls) return HasFirstRoundControl() || HasSecondRoundControl() ? 1 : 0;
    if (HasFirstRoundControl()) return 2;
    return HasSecondRoundControl() ? 1 : 0;
}

bool TSuitData::IsGoodSuit(int rhoMinLength) const {
    // K-J-10 counts 2.5 and passes; K-Q-x counts exactly 2.0 and, with 5 points, depends on the
    // opponent's length. A-Q alone passes below with 6 points.
    if (HonourCount() > 2.0 && Length >= 3) return true;
    int hcp = HCP();
    return hcp >= 6 || (hcp == 5 && rhoMinLength >= 4);
}

bool TSuitData::IsStrongLongSuit() const {
    return Length >= 6 && TopHonourCount() >= 2;
}

bool TSuitData::HasTenace() const {
    if (Length < 2) return false;
    if (HasRank(King) && !HasRank(Ace) && !HasRank(Queen)) return true;
    return NthHighestRank(1) - NthHighestRank(2) == 2;
}

TRank TSuitData::NthHighestRank(int n) const {
    if (n < 1) return Ace;
    Holding bit = HoldingNthHighestBit(n, Cards);
    // The zero test comes first because counting trailing zeros of 0 would give the bit width, not
    // a rank. A result of 2 may thus mean a real two or too few cards.
    return bit == 0 ? 2 : static_cast<TRank>(std::countr_zero(bit));
}

bool TSuitData::HasStopper() const {
    if (HasRank(Ace)) return true;
    if (HasRank(King) && Length >= 2) return true;
    if (HasRank(Queen) && Length >= 3) return true;
    // RankBit(10) - 1 sets bits 0 to 9; its complement keeps the ten and higher, so J-x-x-x stops
    // the suit.
    if (Length >= 4 && (Cards & ~(RankBit(10) - 1)) != 0) return true;
    return Length >= 5;
}

// StartLength, Artificial, Letter and Suit keep their values.
void TSuitData::Clear() {
    Cards = 0;
    Length = 0;
    SmallCards = 0;
    DealtCards = 0;
    DealtSmall = 0;
}

// --- THands ------------------------------------------------------------------

void THands::Init(int seat) {
    // The mask wraps the seat into 0..3, so 4 becomes 0. Cards and points are left untouched.
    Seat = static_cast<::tw::Seat>(seat & 3);
    SeatName = SeatNames[Seat];
    HumanControlled = false;
    FaceUp = false;
    for (int s = 0; s < 4; ++s) {
        Suits[s].Suit = static_cast<TSuit>(s);
        Suits[s].Letter = SuitLetters[static_cast<std::size_t>(s)][0];
    }
}

void THands::Evaluate() {
    HCP = 0;
    LengthPoints = 0;
    for (auto& suit : Suits) {
        suit.Length = suit.CountCards();
        HCP += suit.HCP();
        if (suit.Length > 4) LengthPoints += suit.Length - 4;
    }
    // Points the bidding added are dropped here, so they must be added again after each call.
    ExtraPoints = 0;
}

std::int32_t THands::TotalPoints() const {
    // Negative ExtraPoints can cancel length points but not high cards: 12 HCP, 1 and -3 give 12.
    return HCP + MaxOf(0, LengthPoints + ExtraPoints);
}

std::int32_t THands::TotalCards() const {
    std::int32_t total = 0;
    for (const auto& suit : Suits)
        total += suit.Length + MaxOf(0, suit.SmallCards);
    return total;
}

std::int32_t THands::CountRank(int rank) const {
    std::int32_t count = 0;
    for (const auto& suit : Suits)
        if (suit.HasRank(rank)) ++count;
    return count;
}

std::int32_t THands::Controls() const {
    return 2 * CountRank(Ace) + CountRank(King);
}

double THands::CountQuickTricks() const {
    double total = 0.0;
    for (const auto& suit : Suits)
        total += suit.QuickTricks();
    return total;
}

TSuit THands::ShortestSuit() const {
    TSuit shortest = Clubs;
    for (int s = 1; s < 4; ++s)
        if (Suits[s].Length < Suits[shortest].Length) shortest = static_cast<TSuit>(s);
    return Suits[shortest].Length < 4 ? shortest : Clubs;
}

TSuit THands::LongestSuit() const {
    for (int s = 0; s < 4; ++s)
        if (Suits[s].Length == LongestLength()) return static_cast<TSuit>(s);
    return Clubs;
}

TSuit THands::SecondLongestSuit() const {
    TSuit longest = LongestSuit();
    // Skipping the longest suit matters with 5-5, where both suits match the second length: with
    // hearts and spades, LongestSuit gives hearts and this gives spades.
    for (int s = 3; s >= 0; --s)
        if (s != longest && Suits[s].Length == SecondLength()) return static_cast<TSuit>(s);
    return Clubs;
}

void THands::ClearSuits() {
    for (auto& suit : Suits)
        suit.Clear();
}

void THands::SetDistribution() {
    // Take the longest remaining length four times (the lower-ranking suit
    // first on equal lengths) and write the lengths as digits.
    std::int32_t lengths[4];
    for (int s = 0; s < 4; ++s)
        lengths[s] = Suits[s].Length;
    bool taken[4] = {false, false, false, false};
    std::int32_t code = 0;
    for (int digit = 0; digit < 4; ++digit) {
        int best = -1;
        for (int s = 0; s < 4; ++s)
            if (!taken[s] && (best < 0 || lengths[s] > lengths[best])) best = s;
        taken[best] = true;
        // Lengths 5, 3, 3, 2 build 5332. A longest suit of ten or more just makes the number five
        // digits long, and dividing by 1000 still recovers it.
        code = code * 10 + lengths[best];
    }
    ShapeCode = code;
    // These are the six shapes of 13 cards with at least two in every suit; a partly given hand
    // such as 3-3-3-3 falls to the default.
    switch (ShapeCode) {
    case 4333:
    case 4432:
    case 5332:
    case 5422:
    case 6322:
    case 7222: NoShortSuit = true; break;
    default: NoShortSuit = false; break;
    }
}

} // namespace tw
