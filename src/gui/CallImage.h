#pragma once
// The picture of a call or contract: its long text with suit symbols, in
// bold, on the table's main background colour, with " by " and declarer's
// seat when asked for.
#include "deal/Codes.h"
#include "gui/MyCard.h"

#include <QImage>

namespace tw::gui {

// Fills `image` with `background` and draws BidName(call, doubled), followed
// by " by " and the seat's name when `withDeclarer`.
void DrawCallImage(QImage& image, int call, DoubledState doubled, bool withDeclarer, Seat declarer,
                   TColor background);

} // namespace tw::gui
