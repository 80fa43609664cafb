#pragma once
// The geometry of the table window. Every region is given in the units of the
// smallest table (640 x 446 below the menu bar); the window draws them all at
// one scale that grows with its size, centred, so that the four hands, the
// table between them and the panels keep their arrangement and proportions
// however large the window is.
#include "deal/Codes.h"

#include <array>
#include <vector>

namespace tw::table {

struct LayoutPoint {
    int X = 0, Y = 0;
    bool operator==(const LayoutPoint&) const = default;
};

struct LayoutBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Intersects(const LayoutBox& other) const {
        return Left < other.Right() && other.Left < Right() && Top < other.Bottom() &&
               other.Top < Bottom();
    }
    bool operator==(const LayoutBox&) const = default;
};

// The smallest table, and a card at that size.
inline constexpr int DeskWidth = 640, DeskHeight = 446;
inline constexpr int CardWidth = 71, CardHeight = 95;
// The rank and suit printed in a card's top-left corner: a card lying over
// another must leave this much of it uncovered for the card to be read.
inline constexpr int CardIndexWidth = 16, CardIndexHeight = 27;

// The regions of the table, by seat where they belong to one.
inline constexpr std::array<LayoutBox, 4> HandPanelBox{
    {{118, 3, 339, 101}, {448, 104, 189, 205}, {118, 313, 339, 99}, {11, 104, 189, 205}}};
inline constexpr LayoutBox TableBox{200, 104, 241, 203};
// Where each seat's played card lies on the table.
inline constexpr std::array<LayoutPoint, 4> TableCardPlace{
    {{84, 5}, {160, 50}, {84, 103}, {8, 50}}};
inline constexpr LayoutBox BoardPanelBox{3, 3, 112, 100};
// The team names, and the contract panel in their place during play.
inline constexpr LayoutBox TeamPanelBox{460, 3, 177, 98};
// The bid pad stands over East's hand, or over West's.
inline constexpr int BidPadWidth = 189, BidPadTop = 104, BidPadOverEast = 448, BidPadOverWest = 10;
// The play pad, and the end-of-bidding and end-of-hand panels in its place.
inline constexpr LayoutBox StageBox{455, 310, 182, 84};
// The whose-turn text is centred on this x of the play pad.
inline constexpr int WhoPlaysCentre = 88;
// The Dealer Options panel, over the middle of the table, clear of the team
// panel and of the stage panels on its right.
inline constexpr LayoutBox DealerOptionsBox{167, 42, 288, 330};
// South's hand moves right, clear of a bid pad over West's hand.
inline constexpr int SouthLeftBesideBidPad = 200, SouthLeftAlone = 103;

// One scale for the whole table: lengths are multiplied by Factor and the
// table is centred in the window by the offsets.
struct TableScale {
    double Factor = 1.0;
    int OffsetX = 0, OffsetY = 0;

    // A length at this scale, to the nearest pixel.
    int Length(double units) const;
    // A point or region inside a scaled panel: the panel's own units scaled.
    LayoutPoint Inside(LayoutPoint base) const;
    LayoutBox Inside(const LayoutBox& base) const;
    // A region of the table itself: scaled, then moved to the centred table.
    LayoutBox OnDesk(const LayoutBox& base) const;
    // A card at this scale.
    int CardPixelWidth() const { return Length(CardWidth); }
    int CardPixelHeight() const { return Length(CardHeight); }
};

// The scale of a table `width` x `height` pixels: the largest that fits both
// ways, never below the smallest table's.
TableScale ScaleForDesk(int width, int height);

// Where the visible cards of a face-up hand lie in its panel, in the
// smallest table's units, in the order of `suits` (the suit of each visible
// card control, in display order). `positionSuit` is the suit at each of the
// four display positions; `lengths` the hand's length in each suit, which sets
// the spacing of a long suit; `totalCards` the hand's cards (North and South
// keep a shorter hand centred). The custom-hand editor's placement (its rows
// start 3 to the right, North and South 2) also keeps every card of a long
// suit in one row; at the table a suit too long for one row of readable
// cards in East's or West's panel takes two rows.
std::vector<LayoutPoint> FaceUpPlaces(Seat seat, const std::vector<int>& suits,
                                      const std::array<int, 4>& positionSuit,
                                      const std::array<int, 4>& lengths, int totalCards,
                                      bool customHand);
// The same face down: East and West 9 down per card from the top, North and
// South 10 right per card from x 224 of the table (`panelLeft` is the
// panel's left on the table).
std::vector<LayoutPoint> FaceDownPlaces(Seat seat, int cards, int panelLeft);

} // namespace tw::table
