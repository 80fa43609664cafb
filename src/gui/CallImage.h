#pragma once
// The picture of a call or contract: its long text with suit symbols, in
// bold, on the table's main background colour, with " by " and declarer's
// seat when asked for.
#include "deal/Codes.h"
#include "gui/MyCard.h"

#include <QImage>

#include <string>

namespace tw::gui {

// The text of the picture: BidName(call, doubled), followed by " by " and the
// seat's name when `withDeclarer` (a contract); the contract of a deal passed
// out has no declarer and reads "Passed Out".
std::string CallImageText(int call, DoubledState doubled, bool withDeclarer, Seat declarer);
// Fills `image` with `background` and draws CallImageText on it.
void DrawCallImage(QImage& image, int call, DoubledState doubled, bool withDeclarer, Seat declarer,
                   TColor background);

} // namespace tw::gui
