#pragma once
// Scoring one finished hand: the duplicate score of the contract for
// North-South, and with rubber scoring the posting of the hand to the rubber
// score sheet, with honours and the rubber bonus.
#include <array>
#include <cstdint>
#include <string>

namespace tw::scoring {

// The score of each trick by strain (clubs, diamonds, hearts, spades,
// notrump); notrump adds 10 once per contract.
inline constexpr std::array<std::int32_t, 5> TrickValues{20, 20, 30, 30, 30};

// Bonuses by the declaring side's vulnerability (not vulnerable, vulnerable).
struct ScoreBonusTable {
    std::array<std::int32_t, 2> DoubledOvertrick{100, 200};
    std::array<std::int32_t, 2> SmallSlam{500, 750};
    std::array<std::int32_t, 2> GrandSlam{1000, 1500};
    std::array<std::int32_t, 2> Game{300, 500};
};
inline constexpr ScoreBonusTable ScoreBonuses{};
inline constexpr std::int32_t PartScoreBonus = 50;
inline constexpr std::int32_t DoubledMadeBonus = 50; // times 2 when redoubled
// The rubber bonus: 500 when the losers have won a game, 700 when not.
inline constexpr std::array<std::int32_t, 2> RubberBonuses{500, 700};
inline constexpr std::int32_t FourHonoursBonus = 100;
inline constexpr std::int32_t FiveHonoursBonus = 150; // also four aces at notrump

// The points of a hand split as the rubber sheet writes them: the trick score
// below the line, everything else above it (negative: the defenders' penalty).
struct LinePoints {
    std::int32_t Above = 0;
    std::int32_t Below = 0;
};

// A made contract of `level` in `strain` with `oddTricks` tricks over six,
// doubled state 0/1/2, the declaring side vulnerable or not. With rubber
// scoring the game and part-score bonuses are left out: the rubber bonus
// replaces them.
LinePoints MadeContractScore(int level, int strain, int oddTricks, int doubled, bool vulnerable,
                             bool rubber);

// The penalty (positive) for `undertricks` tricks down.
std::int32_t UndertrickPenalty(int undertricks, int doubled, bool vulnerable);

// The honours a seat holds for a contract in `strain`: at notrump its aces,
// in a suit its ace, king, queen, jack and ten of trumps. `suits` are the
// seat's dealt holdings by suit (bit r set for rank r).
int HonoursHeld(const std::array<std::uint32_t, 4>& suits, int strain);

struct Honours {
    int Seat = -1; // the first seat, North to West, holding honours; -1 none
    std::int32_t Bonus = 0;
};
// The honours of the deal: the first seat in the order North, East, South,
// West holding four or more; 150 for five, or four aces at notrump, else 100.
Honours HonoursBonus(const std::array<std::array<std::uint32_t, 4>, 4>& dealt, int strain);

// The result of a hand as text, at most 30 characters: "Hand was Passed
// Out", or the declarer's seat, " made " and the contract with overtricks
// (" + 1"), or the seat, " down ", the undertricks, " in " and the contract.
std::string ContractResultText(int contract, int doubled, int declarer, int tricks);

// The score of a finished hand as the user's team sees it, at most 6
// characters: the North-South score, negated for a team sitting East-West,
// and negated again while the second room's table is shown (there the team
// sits the other way round).
std::string SignedScoreText(std::int32_t handScore, bool openRoom, bool userEastWest);

// The rubber score sheet as two rows, [0] North-South and [1] East-West, of
// eight cells: 0 games won in the current rubber, 1 balance carried from the
// last rubber, 2 points above the line from the last hand, 3 points above the
// line from the earlier hands, 4..6 points below the line by game, 7 total.
using RubberRows = std::array<std::array<std::int32_t, 8>, 2>;
// The four dealt hands by seat, then suit.
using DealtHoldings = std::array<std::array<std::uint32_t, 4>, 4>;

// The scorer keeps the points of the last scored hand until the next one is
// scored; the rubber score pad reads them.
class Scorer {
public:
    std::int32_t AboveLineScore = 0; // overtricks, insult, slam, game or part-score bonus; -penalty
    std::int32_t BelowLineScore = 0; // trick score of a made contract, else 0
    std::uint8_t ScoredLevel = 0;
    std::uint8_t ScoredStrain = 0;
    std::uint8_t LastGameColumn = 4; // sheet column that received the last trick score

    // The duplicate score for North-South of `contract` (2 for a passed-out
    // deal), doubled state 0/1/2, declared by `declarer`, the declaring side
    // vulnerable or not, with `tricks` taken by the declaring side: what the
    // hand file records, whatever the scoring. With rubber scoring `sheet` is
    // the rubber sheet: it is settled or rolled first, and the hand is posted
    // to it by the sheet's own rule (the line points without the game or
    // part-score bonus, with its honours from `dealt`); AboveLineScore and
    // BelowLineScore then hold the points as posted.
    std::int32_t ScoreContract(int contract, int doubled, int declarer, bool vulnerable, int tricks,
                               RubberRows* sheet, const DealtHoldings& dealt);
};

} // namespace tw::scoring
