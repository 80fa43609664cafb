#include "table/TableLayout.h"

#include <algorithm>
#include <cmath>

namespace tw::table {

namespace {

bool IsEastWest(Seat seat) {
    return seat == East || seat == West;
}

// East's and West's panels: four rows of cards 36 apart, each row as wide as
// the panel.
constexpr int RowStep = 36;
constexpr int SideRowWidth = 189, SideHeight = 205;
// Cards in one row of a suit, and between suits in North's and South's row.
constexpr int CardStep = 18, SuitGap = 17;

int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

int TableScale::Length(double units) const {
    return Round(units * Factor);
}

LayoutPoint TableScale::Inside(LayoutPoint base) const {
    return {Length(base.X), Length(base.Y)};
}

LayoutBox TableScale::Inside(const LayoutBox& base) const {
    // The edges are scaled, so that regions side by side stay side by side.
    const int left = Length(base.Left), top = Length(base.Top);
    return {left, top, Length(base.Right()) - left, Length(base.Bottom()) - top};
}

LayoutBox TableScale::OnDesk(const LayoutBox& base) const {
    LayoutBox box = Inside(base);
    box.Left += OffsetX;
    box.Top += OffsetY;
    return box;
}

TableScale ScaleForDesk(int width, int height) {
    TableScale scale;
    scale.Factor = std::max(1.0, std::min(static_cast<double>(width) / DeskWidth,
                                          static_cast<double>(height) / DeskHeight));
    scale.OffsetX = std::max(0, (width - scale.Length(DeskWidth)) / 2);
    scale.OffsetY = std::max(0, (height - scale.Length(DeskHeight)) / 2);
    return scale;
}

std::vector<LayoutPoint> FaceUpPlaces(Seat seat, const std::vector<int>& suits,
                                      const std::array<int, 4>& positionSuit,
                                      const std::array<int, 4>& lengths, int totalCards,
                                      bool customHand) {
    const bool side = IsEastWest(seat);
    auto lengthOf = [&](int suit) {
        return suit >= 0 && suit < 4 ? lengths[static_cast<std::size_t>(suit)] : 0;
    };
    // At the table a suit of East or West too long for one row of readable
    // cards breaks into two rows; the rows then close up so that five fit.
    auto twoRows = [&](int suit) {
        return side && !customHand &&
               (lengthOf(suit) - 1) * CardIndexWidth + CardWidth > SideRowWidth;
    };
    bool split = false;
    for (int suit = 0; suit < 4; ++suit)
        split = split || twoRows(suit);
    const int rowStep = split ? (SideHeight - CardHeight) / 4 : RowStep;

    std::vector<LayoutPoint> places;
    places.reserve(suits.size());
    // East and West start every suit at the left of its row (set below);
    // North and South keep a shorter hand centred.
    int left = side ? 0 : 100 - 9 * totalCards + (customHand ? 2 : 0);
    int top = 0, position = 0, previousSuit = -1, inSuit = 0;
    for (const int suit : suits) {
        const int length = lengthOf(suit);
        if (suit != previousSuit) {
            if (side) {
                // Down to the suit's row; a void leaves its row empty.
                while (position < 3 && positionSuit[static_cast<std::size_t>(position)] != suit) {
                    ++position;
                    top += rowStep;
                }
                left = customHand ? 3 : 0;
            } else {
                left += SuitGap;
            }
            previousSuit = suit;
            inSuit = 0;
        }
        if (twoRows(suit) && inSuit == (length + 1) / 2) {
            top += rowStep;
            left = 0;
        }
        places.push_back({left, top});
        ++inSuit;
        if (!side || length <= 6 || twoRows(suit))
            left += CardStep;
        else if (customHand)
            left += 116 / length;
        else
            // A long suit closes up to fit the row, but never so close that
            // the card over another hides its rank and suit.
            left += std::max(116 / length, CardIndexWidth);
    }
    return places;
}

std::vector<LayoutPoint> FaceDownPlaces(Seat seat, int cards, int panelLeft) {
    std::vector<LayoutPoint> places;
    LayoutPoint at =
        IsEastWest(seat) ? LayoutPoint{seat == West ? 111 : 0, 0} : LayoutPoint{224 - panelLeft, 0};
    for (int k = 0; k < cards; ++k) {
        places.push_back(at);
        if (IsEastWest(seat))
            at.Y += 9;
        else
            at.X += 10;
    }
    return places;
}

} // namespace tw::table
