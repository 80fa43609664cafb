// Duplicate and rubber scores of single hands, the penalty steps and honours.
#include "scoring/ScoreContract.h"

#include <gtest/gtest.h>

namespace tw::scoring {
namespace {

// Seats run clockwise from North, so North-South are the even numbers. The same values index
// DealtHoldings.
constexpr int North = 0, East = 1, South = 2, West = 3;
// Strains ascend in bidding rank. The four suits also index a hand's holdings, while NoTrump has
// no holding of its own.
constexpr int Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3, NoTrump = 4;

// Contract numbers start at 3 for 1C and end at 37 for 7NT, with five strains to a level: 4S is 3
// + 15 + 3 = 21. Numbers below 3 are not bids, which is why the passed out cases use a bare 2.
constexpr int Bid(int level, int strain) {
    return 3 + 5 * (level - 1) + strain;
}
// A holding is a mask with one bit per card rank, from bit 2 for the deuce to bit 14 for the ace.
// The honours are bits 10 to 14.
constexpr std::uint32_t Bit(int rank) {
    return 1u << rank;
}

struct DuplicateCase {
    const char* what;
    // doubled is 0 for undoubled, 1 for doubled and 2 for redoubled.
    int contract, doubled, declarer;
    bool vulnerable;
    // All the tricks declarer's side took, not the count above six: 3NT just made is 9.
    int tricks;
    std::int32_t expected; // North-South's score
};

class DuplicateScore : public ::testing::TestWithParam<DuplicateCase> {};

// Each case gets a fresh Scorer, so no state carries over from another hand.
TEST_P(DuplicateScore, ScoresForNorthSouth) {
    const DuplicateCase& c = GetParam();
    Scorer scorer;
    EXPECT_EQ(scorer.ScoreContract(c.contract, c.doubled, c.declarer, c.vulnerable, c.tricks,
                                   nullptr, DealtHoldings{}),
              c.expected)
        << c.what;
}

// The sums can be followed by hand. 4S doubled +1 vulnerable is 240 for tricks, 500 for game, 50
// for the insult and 200 for the overtrick, 990 in all. Game depends on the doubled trick score,
// so 2H doubled (120) earns 300 where 2D doubled (80) earns only 50. With East or West declaring,
// the sign flips.
INSTANTIATE_TEST_SUITE_P(
    Contracts, DuplicateScore,
    ::testing::Values(
        DuplicateCase{"3NT made, not vulnerable", Bid(3, NoTrump), 0, South, false, 9, 400},
        DuplicateCase{"3NT made, vulnerable", Bid(3, NoTrump), 0, North, true, 9, 600},
        DuplicateCase{"3NT +2 not vulnerable", Bid(3, NoTrump), 0, North, false, 11, 460},
        DuplicateCase{"4S doubled +1 vulnerable", Bid(4, Spades), 1, South, true, 11, 990},
        DuplicateCase{"7NT redoubled vulnerable", Bid(7, NoTrump), 2, North, true, 13, 2980},
        DuplicateCase{"1C made", Bid(1, Clubs), 0, North, false, 7, 70},
        DuplicateCase{"1C doubled made (insult, 80 is a part score)", Bid(1, Clubs), 1, North,
                      false, 7, 140},
        DuplicateCase{"1C redoubled +1 vulnerable: 80 + 400 + 100 + 50", Bid(1, Clubs), 2, North,
                      true, 8, 630},
        DuplicateCase{"2H doubled: 120 is a game", Bid(2, Hearts), 1, South, false, 8, 470},
        DuplicateCase{"2D doubled: 80 is a part score", Bid(2, Diamonds), 1, South, false, 8, 180},
        DuplicateCase{"2H +2 undoubled", Bid(2, Hearts), 0, South, false, 10, 170},
        DuplicateCase{"5C made, not vulnerable", Bid(5, Clubs), 0, North, false, 11, 400},
        DuplicateCase{"4D is a part score", Bid(4, Diamonds), 0, North, false, 10, 130},
        DuplicateCase{"6S small slam vulnerable", Bid(6, Spades), 0, South, true, 12, 1430},
        DuplicateCase{"6NT not vulnerable", Bid(6, NoTrump), 0, South, false, 12, 990},
        DuplicateCase{"7C grand slam not vulnerable", Bid(7, Clubs), 0, North, false, 13, 1440},
        DuplicateCase{"East makes 4H vulnerable", Bid(4, Hearts), 0, East, true, 10, -620},
        DuplicateCase{"West 3NT down 1 not vulnerable", Bid(3, NoTrump), 0, West, false, 8, 50},
        DuplicateCase{"South 4S down 2 vulnerable", Bid(4, Spades), 0, South, true, 8, -200},
        DuplicateCase{"Passed out", 2, 0, North, true, 0, 0}));

struct PenaltyCase {
    int undertricks, doubled;
    bool vulnerable;
    // Positive whichever side declared; the sign for North-South appears only in ScoreContract's
    // result.
    std::int32_t penalty;
};

class Penalty : public ::testing::TestWithParam<PenaltyCase> {};

// Doubled and not vulnerable, the steps are 100, 200, 200, then 300 each: 13 down is 500 + 10 *
// 300 = 3500. Vulnerable, they are 200, then 300 each. Redoubling doubles the total, so 7 down
// vulnerable is 2 * 2000 = 4000.
TEST_P(Penalty, FollowsTheSteps) {
    const PenaltyCase& c = GetParam();
    EXPECT_EQ(UndertrickPenalty(c.undertricks, c.doubled, c.vulnerable), c.penalty)
        << c.undertricks << " down, doubled state " << c.doubled << ", vulnerable " << c.vulnerable;
}

// Every step of the doubled tables, and the undoubled and redoubled rates.
INSTANTIATE_TEST_SUITE_P(
    Steps, Penalty,
    ::testing::Values(PenaltyCase{1, 0, false, 50}, PenaltyCase{3, 0, false, 150},
                      PenaltyCase{1, 0, true, 100}, PenaltyCase{4, 0, true, 400},
                      PenaltyCase{1, 1, false, 100}, PenaltyCase{2, 1, false, 300},
                      PenaltyCase{3, 1, false, 500}, PenaltyCase{4, 1, false, 800},
                      PenaltyCase{5, 1, false, 1100}, PenaltyCase{6, 1, false, 1400},
                      PenaltyCase{13, 1, false, 3500}, PenaltyCase{1, 1, true, 200},
                      PenaltyCase{2, 1, true, 500}, PenaltyCase{3, 1, true, 800},
                      PenaltyCase{4, 1, true, 1100}, PenaltyCase{5, 1, true, 1400},
                      PenaltyCase{13, 1, true, 3800}, PenaltyCase{1, 2, false, 200},
                      PenaltyCase{4, 2, false, 1600}, PenaltyCase{4, 2, true, 2200},
                      PenaltyCase{7, 2, true, 4000}));

TEST(Penalty, DefeatedContractIsScoredForTheDefenders) {
    Scorer scorer;
    // Down 4 doubled, declared by North and by East.
    EXPECT_EQ(scorer.ScoreContract(Bid(4, Hearts), 1, North, false, 6, nullptr, {}), -800);
    // These fields belong to the hand just scored, so they are checked before the scorer is used
    // again. A penalty goes wholly above the line and keeps the North-South sign.
    EXPECT_EQ(scorer.BelowLineScore, 0);
    EXPECT_EQ(scorer.AboveLineScore, -800);
    EXPECT_EQ(scorer.ScoreContract(Bid(4, Hearts), 1, East, true, 6, nullptr, {}), 1100);
}

TEST(Honours, CountsTrumpHonoursOrAcesAtNotrump) {
    // Ordered clubs, diamonds, hearts, spades. The deuce of spades is there to show that a small
    // trump is not counted.
    const std::array<std::uint32_t, 4> hand{Bit(14), Bit(14) | Bit(13), Bit(14) | Bit(12) | Bit(11),
                                            Bit(14) | Bit(13) | Bit(12) | Bit(11) | Bit(10) |
                                                Bit(2)};
    // One ace in each suit; the kings, queens and lower cards add nothing at notrump.
    EXPECT_EQ(HonoursHeld(hand, NoTrump), 4);
    EXPECT_EQ(HonoursHeld(hand, Spades), 5);
    EXPECT_EQ(HonoursHeld(hand, Hearts), 3);
    EXPECT_EQ(HonoursHeld(hand, Clubs), 1);
}

// Four trump honours in one hand earn 100, five earn 150, and four aces at notrump earn 150.
TEST(Honours, FirstSeatWithFourOrMore) {
    DealtHoldings dealt{};
    dealt[East] = {Bit(14), Bit(14), Bit(14), Bit(14)};
    EXPECT_EQ(HonoursBonus(dealt, NoTrump).Seat, East);
    EXPECT_EQ(HonoursBonus(dealt, NoTrump).Bonus, 150);
    // East has just the ace of spades, so no seat qualifies: Seat is -1 and Bonus 0.
    EXPECT_EQ(HonoursBonus(dealt, Spades).Seat, -1);
    EXPECT_EQ(HonoursBonus(dealt, Spades).Bonus, 0);

    // East's ace of hearts is not added to West's four honours, since the count is per hand and
    // not per side.
    dealt[West][Hearts] = Bit(13) | Bit(12) | Bit(11) | Bit(10);
    EXPECT_EQ(HonoursBonus(dealt, Hearts).Seat, West);
    EXPECT_EQ(HonoursBonus(dealt, Hearts).Bonus, 100);
    dealt[West][Hearts] |= Bit(14);
    EXPECT_EQ(HonoursBonus(dealt, Hearts).Bonus, 150);
}

TEST(ContractResultText, MadeDownAndPassedOut) {
    struct Case {
        int contract, doubled, declarer, tricks;
        const char* text;
    };
    // Overtricks and undertricks are measured against level + 6: 6H needs 12, so 9 tricks is down
    // 3, and 1C needs 7, so 13 tricks is + 6. The tilde stands directly before the strain letter.
    for (Case c : {Case{2, 0, North, 0, "Hand was Passed Out"},
                   Case{Bid(3, NoTrump), 0, South, 9, "South made 3~N"},
                   Case{Bid(4, Spades), 1, East, 11, "East made 4~S X + 1"},
                   Case{Bid(6, Hearts), 2, West, 9, "West down 3 in 6~H XX"},
                   Case{Bid(1, Clubs), 0, North, 13, "North made 1~C + 6"}})
        EXPECT_EQ(ContractResultText(c.contract, c.doubled, c.declarer, c.tricks), c.text);
}

// The sign is kept when the two flags differ and reversed when they are equal. A positive result
// carries no plus sign.
TEST(SignedScoreText, IsTheUsersTeamsScoreInEitherRoom) {
    EXPECT_EQ(SignedScoreText(620, true, false), "620");
    EXPECT_EQ(SignedScoreText(620, false, false), "-620");
    // A team sitting East-West scores the other way round in both rooms.
    EXPECT_EQ(SignedScoreText(620, true, true), "-620");
    EXPECT_EQ(SignedScoreText(620, false, true), "620");
    EXPECT_EQ(SignedScoreText(-7600, true, true), "7600");
}

} // namespace
} // namespace tw::scoring
