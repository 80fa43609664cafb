#pragma once
// What a player's calls have shown: the meaning code of each call, the set of
// meanings a player or a side has shown, and the record of ranges (lengths,
// points, losing tricks, stoppers, controls, key cards, suits) every seat's
// hand carries through the auction.
#include "deal/Codes.h"

#include <cstdint>
#include <initializer_list>

namespace tw {

// What a call shows, 0..167. 26 a seat that has not called yet, 27 a pass
// before any bid, 28 a call no rater explained (recorded as 108 when made).
using MeaningCode = std::uint8_t;
// The number of an alert text; 0 no alert.
using AlertNumber = std::int32_t;

inline constexpr MeaningCode MeaningNotCalled = 26;
inline constexpr MeaningCode MeaningPassBeforeBid = 27;
inline constexpr MeaningCode MeaningUnexplained = 28;
inline constexpr MeaningCode MeaningUnexplainedMade = 108;
inline constexpr MeaningCode MeaningAceAsk = 5; // Blackwood (4NT) or Gerber (4C)
inline constexpr MeaningCode MeaningControlBid = 152;
inline constexpr int MeaningCount = 168;

// A set of meaning codes 0..167 as a bit set. A code outside that range is an
// IndexError.
class TMeaningSet {
public:
    constexpr TMeaningSet() = default;
    constexpr TMeaningSet(std::initializer_list<int> codes) {
        for (int c : codes)
            Add(c);
    }

    constexpr TMeaningSet& Add(int code) {
        words_[Word(code)] |= Bit(code);
        return *this;
    }
    // Adds every code from `first` to `last`, both included.
    constexpr TMeaningSet& AddRange(int first, int last) {
        for (int c = first; c <= last; ++c)
            Add(c);
        return *this;
    }
    constexpr TMeaningSet& Remove(int code) {
        words_[Word(code)] &= ~Bit(code);
        return *this;
    }
    constexpr bool Contains(int code) const {
        if (code < 0 || code >= MeaningCount) return false;
        return (words_[static_cast<unsigned>(code) / 64] & Bit(code)) != 0;
    }
    constexpr void Clear() {
        for (auto& w : words_)
            w = 0;
    }
    constexpr bool IsEmpty() const { return (words_[0] | words_[1] | words_[2]) == 0; }
    // The meanings of either set (a side's two players together).
    constexpr TMeaningSet& operator|=(const TMeaningSet& other) {
        for (int i = 0; i < 3; ++i)
            words_[i] |= other.words_[i];
        return *this;
    }
    friend constexpr TMeaningSet operator|(TMeaningSet a, const TMeaningSet& b) { return a |= b; }
    friend constexpr bool operator==(const TMeaningSet&, const TMeaningSet&) = default;

private:
    static constexpr unsigned Word(int code) {
        if (code < 0 || code >= MeaningCount)
            ThrowIndexError("meaning code " + std::to_string(code) + " outside 0..167");
        return static_cast<unsigned>(code) / 64;
    }
    static constexpr std::uint64_t Bit(int code) {
        return std::uint64_t{1} << (static_cast<unsigned>(code) % 64);
    }
    std::uint64_t words_[3]{};
};

// The opening calls: they decide the opener, and after them a bid in the last
// strain counts as a natural suit.
inline constexpr TMeaningSet OpeningMeanings =
    TMeaningSet{1, 5, 122, 123, 124, 125, 141, 146, 148, 160, 162, 163, 165}.AddRange(37, 44);
// Partner meanings the opener's rebid rater evaluates.
inline constexpr TMeaningSet RebidMeanings =
    TMeaningSet{2, 3, 4, 23, 24, 25, 33, 36, 106}.AddRange(68, 92);
// Calls whose strain is not taken as a natural suit.
inline constexpr TMeaningSet ArtificialMeanings{
    1,  4,  5,  8,   9,   10,  11,  12,  14,  16,  18,  23,  24,  25,  53,  70,  73,
    80, 90, 91, 107, 114, 119, 120, 122, 125, 132, 135, 136, 152, 154, 158, 159, 162};
// Calls that agree partner's suit.
inline constexpr TMeaningSet RaiseMeanings =
    TMeaningSet{23, 24, 25, 83, 85, 86, 88}.AddRange(68, 73);

// The record of what a player's calls have shown. A default record holds the
// values every seat starts an auction with.
struct TShownRanges {
    SuitArray<std::int32_t> MinLength{};                 // fewest cards shown per suit
    SuitArray<std::int32_t> MaxLength{{99, 99, 99, 99}}; // most cards allowed per suit
    std::int32_t MinPoints = 0;
    std::int32_t MaxPoints = 40;
    double MaxLosers = 12.0;
    double MinLosers = 0.0;
    // -1 not shown, 0 denied, 1 stopper, 2 good suit.
    SuitArray<std::int32_t> Stopper{{-1, -1, -1, -1}};
    // -1 not shown, 0 denied, 1 second-round (or any) control, 2 first-round;
    // a control bid may raise it by one more.
    SuitArray<std::int32_t> Control{{-1, -1, -1, -1}};
    // Key cards the partnership holds as the slam asker counts them.
    std::int32_t PartnershipKeyCards = 0;
    std::int32_t Aces = -1;     // aces or key cards shown
    std::int32_t Kings = -1;    // kings shown
    std::int32_t Controls = -1; // controls shown by a step answer
    // 0 trump queen shown, 1 denied, 2 not shown.
    std::uint8_t TrumpQueen = 2;
    bool GameForcing = false;
    // Suit asked about or meant as trumps: 0-3, 4 notrump, 5 none.
    std::uint8_t FocusSuit = NoSuit;
    // Suit in which the calls show one card more than held (4 none).
    std::uint8_t OverstatedSuit = 4;
    // Strain taken as agreed or planned: 0-3, 4 notrump, 5 none.
    std::uint8_t AgreedStrain = NoSuit;
    bool TwoSuited = false;
    bool HcpOnly = false;
    // Both the point and the losing-trick requirement must be met.
    bool PointsAndLosers = false;
    // Suit whose lead a lead-directing call asks for (4 none).
    std::uint8_t LeadSuit = 4;
    std::uint8_t FirstSuit = NoSuit;
    std::uint8_t SecondSuit = NoSuit;
    std::uint8_t TwoSuitFirst = NoSuit;
    std::uint8_t TwoSuitSecond = NoSuit;

    friend bool operator==(const TShownRanges&, const TShownRanges&) = default;
};

} // namespace tw
