#pragma once
// The deal of a board: read from the open hand file, or generated from the
// board number and appended to "New Hands.zkf".
//
// Generation is deterministic: the random generator is seeded from the board
// number for every deal, so the same board, dealer, vulnerability, program
// mode and practice pattern always give the same four hands. A practice deal
// gives each limited seat its high-card points first (a target drawn by the
// frequency of such hands, then honours dealt up to it), then raises its
// suits to their minimum lengths and fills it to 13 cards, and deals the
// seats without limits from what is left.
#include "deal/Codes.h"
#include "deal/Hands.h"
#include "deal/Options.h"

#include <array>
#include <cstdint>
#include <string>

namespace tw {
class GameState;
class Prompts;
class Clock;
} // namespace tw

namespace tw::deal {

class TZKF;

inline constexpr const char* PatternTooRestrictiveMessage =
    "The Practice Hand Pattern is too restrictive. Edit the pattern to one that is more likely to "
    "occur.";

// Attempts one deal may use, counting the retries of each seat's honours.
inline constexpr std::int32_t MaxDealAttempts = 200000;

// Vulnerability by board number mod 16 (0 none, 1 N-S, 2 E-W, 3 both).
inline constexpr std::array<std::uint8_t, 16> VulSchedule{2, 0, 1, 2, 3, 1, 2, 3,
                                                          0, 2, 3, 0, 1, 3, 0, 1};

// How many of a million random hands hold each number of high-card points.
inline constexpr std::array<std::int32_t, 32> HcpFrequency{
    3639,  7884,  13561, 24624, 38454, 51862, 65541, 80281, 88922, 93562, 94051,
    89447, 80269, 69143, 56933, 44237, 33109, 23617, 16051, 10362, 6435,  3779,
    2100,  1119,  559,   264,   117,   49,    19,    7,     2,     1};

// One seat's limits for the deal being generated.
struct TSeatLimits {
    std::int32_t HcpMin = 0, HcpMax = 37;
    std::int32_t Target = 0; // the points chosen for the seat in this attempt
    std::int32_t Cap = 37;   // the most points the seat may hold
    bool Free = true;        // no limit at all: dealt from what the others leave
    std::array<std::int32_t, 4> SuitMin{0, 0, 0, 0};
    std::array<std::int32_t, 4> SuitMax{13, 13, 13, 13};

    bool HcpLimited() const { return HcpMax - HcpMin < 37; }
};

// A deck of card letters (CardAlphabet) in a fixed order. The letters keep
// the places they were appended at, and a bit set marks those still in the
// deck, so taking out the k-th letter clears one bit instead of moving the
// letters after it; the order of the letters left is the same.
struct LetterDeck {
    std::array<char, 64> Letters{}; // by place, in the order appended
    std::uint64_t Present = 0;      // bit p: the letter at place p is in the deck
    std::int32_t Places = 0;        // places used so far
    std::int32_t Size = 0;          // letters in the deck

    void Append(char letter) {
        Letters[static_cast<std::size_t>(Places)] = letter;
        Present |= std::uint64_t{1} << Places;
        ++Places;
        ++Size;
    }
    // Appends the letters of another deck, in its order.
    void Append(const LetterDeck& other);
    void Clear() {
        Present = 0;
        Places = Size = 0;
    }
    // The place of the letter at position k (from 0) of the deck.
    std::int32_t PlaceOf(std::int32_t k) const;
    char At(std::int32_t k) const { return Letters[static_cast<std::size_t>(PlaceOf(k))]; }
    // Takes out the letter at position k; the later ones move up one.
    void Delete(std::int32_t k);
    // Takes out and answers the letter at position k.
    char Take(std::int32_t k);
    // Deletes the letter wherever it stands; nothing when it is not there.
    void Remove(char letter);
    std::string Text() const;
};

// Why GetDeal gave no deal.
enum class DealFailure {
    None,
    PatternTooRestrictive, // no deal met the practice pattern
    BoardFaulty,           // the board is in the hand file but faulty
    BoardMissing,          // the board is not in a file that takes no random deals
};

class DealGenerator {
public:
    DealGenerator(GameState& state, TZKF& handFile, Prompts& prompts);

    // --- the program's random numbers ----------------------------------------
    // seed := seed * 134775813 + 1 (mod 2^32); Random(n) is the high 32 bits
    // of the new seed times n, so Random(0) is 0 but still moves the seed.
    std::uint32_t RandSeed = 0;
    std::uint32_t Random(std::uint32_t n) {
        RandSeed = RandSeed * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(RandSeed) * n) >> 32);
    }
    void SeedFromClock(const Clock& clock);

    // --- the deal of the current board ---------------------------------------
    // The deal of HandFile.DealNumber into the four hands: read from the file
    // or, in "New Hands.zkf", generated, appended and saved. False (hands
    // unchanged, the reason in LastFailure) when there is no deal.
    bool GetDeal();
    // Generates the board's deal, appends it and saves the file; the
    // too-restrictive message and false when no deal meets the pattern.
    bool MakeNewBoard();
    // Generates the deal and copies it into HandFile.Holdings.
    bool GenerateBoardDeal();
    // Generates the deal into the four hands; false when no deal meets the
    // pattern (the hands are then left as they were).
    bool GenerateDeal();
    // Puts HandFile.Holdings into the four hands as dealt; sets RelativeVul.
    void LoadBoardDeal();
    void SetRelativeVul();
    void ChooseBoardDealer();
    void ChooseBoardVul();

    // The suit and rank of a card letter.
    static void CardOfLetter(char letter, int& suit, int& rank);
    // Takes a random letter out of the deck and gives its card to the seat.
    char DrawRandomCard(LetterDeck& deck, int seat, int& suit, int& rank);

    DealFailure LastFailure = DealFailure::None;

    // --- the generator's working state (valid during one generation) ---------
    std::array<TSeatLimits, 4> DealLimits{};
    LetterDeck HonourDeck;
    std::array<LetterDeck, 4> SpotDecks{};
    LetterDeck CardPool;
    std::int32_t DealAttempts = 0;
    std::int32_t HcpDealt = 0;
    bool PureRandom = true;
    bool DealOK = true;

private:
    void SetDealLimits();
    bool PatternCanBeMet() const;
    void ChooseTargetHCP(int seat);
    std::int32_t DealHonoursToHCP(int seat);
    void DealSuitMinimums(int seat);
    void BuildFillDeck(int seat);
    void FillHandToThirteen(int seat);
    void DealUnconstrainedHands();
    void TakeFromDecks(char letter, int rank);
    void AppendSuitHonours(int suit);

    GameState& state_;
    TZKF& handFile_;
    SeatArray<SuitArray<TSuitData>> savedSuits_; // the hands before a generation
    Prompts& prompts_;

    // The pattern's numbers, read once for as long as the pattern is the same.
    struct PatternNumbers {
        std::array<std::int32_t, 4> HcpMin{}, HcpMax{};
        std::array<std::array<std::int32_t, 4>, 4> SuitMin{}, SuitMax{};
    };
    TPracticePattern readPattern_;
    PatternNumbers patternNumbers_;
    bool patternRead_ = false;
};

// Whether a hand file takes newly generated random deals: "New Hands.zkf"
// does, and so do the files "New Hands N.zkf" its boards are set aside in
// when another program has made it a file that cannot take them.
bool TakesRandomDeals(const std::string& fileName);

} // namespace tw::deal
