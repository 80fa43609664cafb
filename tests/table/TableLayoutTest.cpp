// The table's geometry at any window size: one scale for the whole table,
// centred; the regions never run into each other; and every card of a
// face-up hand (dummy's above all) shows its rank and suit, long suits too.
#include "table/TableLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace tw::table {
namespace {

TEST(TableLayout, OneScaleThatFitsTheWindowCentred) {
    struct Case {
        int width, height;
        double factor;
        int offsetX, offsetY;
    };
    for (Case c :
         {Case{640, 446, 1.0, 0, 0},
          // maximised on 1280 x 1024, below the title and menu bars
          Case{1280, 980, 2.0, 0, 44}, Case{1280, 446, 1.0, 320, 0}, Case{960, 1000, 1.5, 0, 165},
          // never below the smallest table
          Case{500, 300, 1.0, 0, 0}}) {
        const TableScale s = ScaleForDesk(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_DOUBLE_EQ(s.Factor, c.factor);
        EXPECT_EQ(s.OffsetX, c.offsetX);
        EXPECT_EQ(s.OffsetY, c.offsetY);
    }
    // The table at 1280 x 980 fills the width and is centred in the height.
    const TableScale s = ScaleForDesk(1280, 980);
    EXPECT_EQ(s.OnDesk({0, 0, DeskWidth, DeskHeight}), (LayoutBox{0, 44, 1280, 892}));
    EXPECT_EQ(s.CardPixelWidth(), 142);
    EXPECT_EQ(s.CardPixelHeight(), 190);
}

TEST(TableLayout, RegionsKeepTheirArrangementAtEveryScale) {
    const std::vector<LayoutBox> regions{HandPanelBox[North],
                                         HandPanelBox[East],
                                         {SouthLeftAlone, HandPanelBox[South].Top,
                                          HandPanelBox[South].Width, HandPanelBox[South].Height},
                                         HandPanelBox[West],
                                         TableBox,
                                         BoardPanelBox,
                                         TeamPanelBox,
                                         StageBox};
    for (const int width : {640, 777, 1024, 1280, 1600, 1920, 2560}) {
        const TableScale s = ScaleForDesk(width, width * DeskHeight / DeskWidth);
        SCOPED_TRACE(width);
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const LayoutBox a = s.OnDesk(regions[i]);
            EXPECT_GE(a.Left, 0);
            EXPECT_LE(a.Right(), width);
            for (std::size_t j = i + 1; j < regions.size(); ++j)
                EXPECT_FALSE(a.Intersects(s.OnDesk(regions[j]))) << i << " and " << j;
        }
        // West's hand and the table stay edge to edge.
        EXPECT_EQ(s.OnDesk(HandPanelBox[West]).Right(), s.OnDesk(TableBox).Left);
    }
}

// A hand given by its suit lengths at the four display positions.
struct Hand {
    std::array<int, 4> atPosition;
    const char* what;
};

// Every card's corner (rank and suit) is left uncovered by the cards laid
// over it, and every card lies inside its panel.
void ExpectReadable(Seat seat, const Hand& hand) {
    // Display positions: spades, hearts, clubs, diamonds; West reads them from the right.
    std::array<int, 4> positionSuit{Spades, Hearts, Clubs, Diamonds};
    if (seat == West) positionSuit = {Diamonds, Clubs, Hearts, Spades};
    std::array<int, 4> lengths{};
    std::vector<int> suits;
    int total = 0;
    for (int p = 0; p < 4; ++p) {
        const int suit = positionSuit[static_cast<std::size_t>(p)];
        const int n = hand.atPosition[static_cast<std::size_t>(seat == West ? 3 - p : p)];
        lengths[static_cast<std::size_t>(suit)] = n;
        suits.insert(suits.end(), static_cast<std::size_t>(n), suit);
        total += n;
    }
    ASSERT_EQ(total, 13) << hand.what;
    const auto places = FaceUpPlaces(seat, suits, positionSuit, lengths, total, false);
    ASSERT_EQ(places.size(), suits.size());
    const LayoutBox panel{0, 0, HandPanelBox[seat].Width, HandPanelBox[seat].Height};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const LayoutBox card{places[i].X, places[i].Y, CardWidth, CardHeight};
        EXPECT_GE(card.Left, panel.Left) << hand.what << " card " << i;
        EXPECT_GE(card.Top, panel.Top) << hand.what << " card " << i;
        EXPECT_LE(card.Right(), panel.Right()) << hand.what << " card " << i;
        EXPECT_LE(card.Bottom(), panel.Bottom()) << hand.what << " card " << i;
        const LayoutBox corner{card.Left, card.Top, CardIndexWidth, CardIndexHeight};
        for (std::size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(corner.Intersects({places[j].X, places[j].Y, CardWidth, CardHeight}))
                << hand.what << ": card " << j << " covers card " << i << " in seat " << int(seat);
    }
}

TEST(TableLayout, DummysCardsAreReadableInEverySeatWithLongSuitsAndVoids) {
    const std::vector<Hand> hands{{{4, 3, 3, 3}, "a flat hand"},
                                  {{7, 2, 2, 2}, "a seven-card suit"},
                                  {{2, 8, 3, 0}, "an eight-card suit and a void"},
                                  {{0, 0, 4, 9}, "a nine-card suit at the bottom"},
                                  {{10, 1, 1, 1}, "a ten-card suit at the top"},
                                  {{1, 11, 1, 0}, "an eleven-card suit"},
                                  {{13, 0, 0, 0}, "all thirteen in one suit"},
                                  {{0, 0, 0, 13}, "all thirteen in the last suit"}};
    for (Seat seat = North; seat <= West; ++seat)
        for (const Hand& hand : hands)
            ExpectReadable(seat, hand);
}

TEST(TableLayout, TheRowsOfEastAndWestStandWhereTheyAlwaysDid) {
    // Four suits of at most six cards: one row per display position, 36
    // apart, 18 between cards; a void leaves its row empty.
    const std::array<int, 4> positionSuit{Spades, Hearts, Clubs, Diamonds};
    const std::vector<int> suits{Spades, Spades, Clubs, Clubs, Clubs, Diamonds};
    const auto places = FaceUpPlaces(East, suits, positionSuit, {3, 1, 0, 2}, 6, false);
    const std::vector<LayoutPoint> expected{{0, 0}, {18, 0}, {0, 72}, {18, 72}, {36, 72}, {0, 108}};
    EXPECT_EQ(places, expected);
    // North's row: centred for the hand's length, 17 between suits.
    const auto north = FaceUpPlaces(North, {Spades, Hearts}, positionSuit, {0, 0, 1, 1}, 2, false);
    EXPECT_EQ(north, (std::vector<LayoutPoint>{{99, 0}, {134, 0}}));
    // The custom-hand editor keeps a long suit in one row, 116 div its length apart.
    const std::vector<int> eight(8, Spades);
    const auto custom = FaceUpPlaces(West, eight, positionSuit, {0, 0, 0, 8}, 8, true);
    EXPECT_EQ(custom.back(), (LayoutPoint{3 + 7 * 14, 0}));
}

TEST(TableLayout, FaceDownCardsStepDownOrAcross) {
    EXPECT_EQ(FaceDownPlaces(West, 3, 11),
              (std::vector<LayoutPoint>{{111, 0}, {111, 9}, {111, 18}}));
    EXPECT_EQ(FaceDownPlaces(North, 2, 118), (std::vector<LayoutPoint>{{106, 0}, {116, 0}}));
}

} // namespace
} // namespace tw::table
