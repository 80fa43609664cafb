#pragma once
// What the table does while the bidder starts and records an auction: the
// room being bid, whose alerts the player sees, the hands shown face up, and
// the auction list's window. The table implements it over its own state, so
// that the bidder works on the deal alone.
//
// A bidder without one (a copy evaluating a hint, a tested call or an
// explanation) bids as in the open room with every seat's alerts noted and
// fills no list.
#include "deal/Codes.h"

namespace tw {
class AuctionList;
} // namespace tw

namespace tw::bidding {

class AuctionTable {
public:
    virtual ~AuctionTable() = default;
    // The player's own table; false while the computer bids the closed room,
    // where every seat is the computer's and every alert is noted.
    virtual bool OpenRoom() const = 0;
    // The player has chosen to see the alerts of the seat's calls.
    virtual bool ShowsAlertsOf(Seat seat) const = 0;
    // Whether all four hands are drawn face up (a new auction turns it off).
    virtual void SetShowAllHands(bool shown) = 0;
    // The table's auction list, or null when there is none to fill.
    virtual AuctionList* AuctionListBox() = 0;
};

} // namespace tw::bidding
