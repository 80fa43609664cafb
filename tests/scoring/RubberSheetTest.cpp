// The rubber score sheet: trick scores by game, games and the rubber bonus,
// honours, settling the rubber, and the pad's lines.
#include "scoring/RubberSheet.h"

#include <gtest/gtest.h>

namespace tw::scoring {
namespace {

constexpr int North = 0, East = 1, South = 2, West = 3;
constexpr int Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3, NoTrump = 4;
constexpr int Bid(int level, int strain) {
    return 3 + 5 * (level - 1) + strain;
}

struct Rubber {
    RubberRows sheet{};
    Scorer scorer;
    DealtHoldings dealt{};
    std::int32_t Play(int contract, int doubled, int declarer, bool vulnerable, int tricks) {
        return scorer.ScoreContract(contract, doubled, declarer, vulnerable, tricks, &sheet, dealt);
    }
};

// The hand's score is the duplicate score, which the hand file and the board
// results take whatever the scoring; the sheet takes the trick score below the
// line and the rest above it, with no game or part-score bonus.
TEST(RubberSheet, TheHandScoresByDuplicateRulesWhileTheSheetTakesNoGameBonus) {
    struct Case {
        const char* hand;
        int contract, declarer, tricks;
        std::int32_t score; // for North-South
        int row;            // the declaring side's row of the sheet
        std::int32_t below, above;
    };
    const Case cases[] = {
        {"1C= by North", Bid(1, Clubs), North, 7, 70, 0, 20, 0},
        {"4H+1 by South", Bid(4, Hearts), South, 11, 450, 0, 120, 30},
        {"5D= by West", Bid(5, Diamonds), West, 11, -400, 1, 100, 0},
        {"2S+1 by East", Bid(2, Spades), East, 9, -140, 1, 60, 30},
    };
    for (const Case& c : cases) {
        Rubber r;
        EXPECT_EQ(r.Play(c.contract, 0, c.declarer, false, c.tricks), c.score) << c.hand;
        EXPECT_EQ(r.sheet[c.row][4], c.below) << c.hand;
        EXPECT_EQ(r.sheet[c.row][2], c.above) << c.hand;
        EXPECT_EQ(r.scorer.BelowLineScore, c.below) << c.hand;
        EXPECT_EQ(r.scorer.AboveLineScore, c.above) << c.hand;
        EXPECT_EQ(r.sheet[1 - c.row], (std::array<std::int32_t, 8>{})) << c.hand;
        EXPECT_EQ(r.scorer.LastGameColumn, 4) << c.hand;
    }
}

TEST(RubberSheet, PartScoresAddUpToAGameAndTheNextGoesToTheNextColumn) {
    Rubber r;
    r.Play(Bid(2, Spades), 0, South, false, 8);
    EXPECT_EQ(r.sheet[0][4], 60);
    EXPECT_EQ(r.sheet[0][0], 0);
    r.Play(Bid(2, Hearts), 0, North, false, 8);
    EXPECT_EQ(r.sheet[0][4], 120);
    EXPECT_EQ(r.sheet[0][0], 1);
    r.Play(Bid(1, NoTrump), 0, East, true, 8); // 40 below, 30 above for East-West
    EXPECT_EQ(r.sheet[1][5], 40);
    EXPECT_EQ(r.scorer.LastGameColumn, 5);
    EXPECT_EQ(r.sheet[1][2], 30);
}

TEST(RubberSheet, DefeatedContractGoesAboveTheLineForTheDefenders) {
    Rubber r;
    EXPECT_EQ(r.Play(Bid(4, Spades), 1, North, true, 8), -500);
    EXPECT_EQ(r.sheet[1][2], 500);
    EXPECT_EQ(r.sheet[0], (std::array<std::int32_t, 8>{}));
}

TEST(RubberSheet, RubberBonusSevenHundredTwoNilFiveHundredTwoOne) {
    struct Case {
        bool opponentsWonAGame;
        std::int32_t bonus;
    };
    for (Case c : {Case{false, 700}, Case{true, 500}}) {
        Rubber r;
        r.Play(Bid(3, NoTrump), 0, North, false, 9);
        if (c.opponentsWonAGame) r.Play(Bid(4, Hearts), 0, East, false, 10);
        r.Play(Bid(4, Spades), 0, South, true, 10);
        EXPECT_EQ(r.sheet[0][0], 2);
        EXPECT_EQ(r.sheet[0][2], c.bonus) << "opponents won a game: " << c.opponentsWonAGame;
    }
}

TEST(RubberSheet, FinishedRubberIsSettledAtTheNextHand) {
    Rubber r;
    r.Play(Bid(3, NoTrump), 0, North, false, 9); // 100 below
    r.Play(Bid(4, Hearts), 0, East, false, 10);  // 120 below for E-W
    r.Play(Bid(4, Spades), 0, South, true, 11);  // 120 below, 30 above, 500 rubber bonus
    FillRubberScorePad(r.sheet, {});             // the pad stores the totals
    EXPECT_EQ(r.sheet[0][7], 750);
    EXPECT_EQ(r.sheet[1][7], 120);
    RollRubberScore(r.sheet);
    RubberRows settled{};
    settled[0][1] = 630;
    EXPECT_EQ(r.sheet, settled);

    // Won by East-West: the net goes to their row; a net of 0 leaves both at 0.
    RubberRows won{};
    won[1][0] = 2;
    won[0][7] = 100;
    won[1][7] = 900;
    RollRubberScore(won);
    EXPECT_EQ(won[1][1], 800);
    EXPECT_EQ(won[0][1], 0);
    RubberRows even{};
    even[0][0] = 2;
    RollRubberScore(even);
    EXPECT_EQ(even, RubberRows{});
}

TEST(RubberSheet, AboveTheLinePointsMoveToEarlierHandsAtTheNextHand) {
    Rubber r;
    r.Play(Bid(2, Spades), 0, North, false, 10); // 60 below, 60 above
    EXPECT_EQ(r.sheet[0][2], 60);
    r.Play(Bid(1, Clubs), 0, South, false, 8); // rolls first, then 20 above
    EXPECT_EQ(r.sheet[0][3], 60);
    EXPECT_EQ(r.sheet[0][2], 20);
}

TEST(RubberSheet, HonoursGoToTheHoldersSide) {
    Rubber r;
    r.dealt[East] = {1u << 14, 1u << 14, 1u << 14, 1u << 14};
    EXPECT_EQ(r.Play(Bid(3, NoTrump), 0, North, false, 9), 400); // honours are the sheet's
    EXPECT_EQ(r.sheet[1][2], 150);
    EXPECT_EQ(r.sheet[0][4], 100);
    // A passed-out deal posts nothing, not even honours.
    Rubber p;
    p.dealt = r.dealt;
    EXPECT_EQ(p.Play(2, 0, North, false, 0), 0);
    EXPECT_EQ(p.sheet, RubberRows{});
}

TEST(RubberScorePad, LinesShowTheSheetWithRulesAndHighlights) {
    RubberRows sheet{};
    sheet[0][2] = 30;
    sheet[0][4] = 100;
    sheet[0][0] = 1;
    sheet[1][3] = 50;
    RubberPadHand hand;
    hand.HandOver = true;
    hand.ResultText = "North made 3~N + 1";
    hand.HonoursHolder = "East";
    hand.DeclarerRow = 0;
    hand.LastGameColumn = 4;
    hand.ItemHeight = 16;
    const auto lines = FillRubberScorePad(sheet, hand);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "North made 3~N + 1");
    EXPECT_EQ(lines[1], "East had Honors");
    EXPECT_EQ(lines[2], "\x07"
                        "100WE \x08\x07"
                        "160THEY \x08\x05"
                        "050053170053\x02");
    EXPECT_EQ(lines[3], "\x07"
                        "100 \x08\x07"
                        "160 \x08");
    EXPECT_EQ(lines[4], "\x03\x07"
                        "10030\x08\x04\x03\x07"
                        "160 \x08\x04");
    EXPECT_EQ(lines[5], "\x07"
                        "100 \x08\x07"
                        "16050\x08\x05"
                        "050094170094\x02");
    EXPECT_EQ(lines[6], "\x03\x07"
                        "100100\x08\x04\x07"
                        "160 \x08\x05"
                        "050110170110\x01");
    EXPECT_EQ(lines[9], "\x07"
                        "100130\x08\x07"
                        "16050\x08\x05"
                        "110036110180\x02");
    EXPECT_EQ(sheet[0][7], 130);
    EXPECT_EQ(sheet[1][7], 50);

    // Before the hand is over: two blank lines, no highlights, totals of 0 shown.
    const auto empty = FillRubberScorePad(sheet = RubberRows{}, {});
    EXPECT_EQ(empty[0], " ");
    EXPECT_EQ(empty[1], " ");
    EXPECT_EQ(empty[4], "\x07"
                        "100 \x08\x07"
                        "160 \x08");
    EXPECT_EQ(empty[9], "\x07"
                        "1000\x08\x07"
                        "1600\x08\x05"
                        "110036110180\x02");
}

} // namespace
} // namespace tw::scoring
