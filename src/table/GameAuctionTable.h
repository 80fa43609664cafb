#pragma once
// The table's side of an auction over the whole game state: the room flag,
// the alerts the preferences show, the flag that shows every hand and the
// auction list the window links in.
#include "bidding/AuctionTable.h"

namespace tw {
class GameState;
} // namespace tw

namespace tw::table {

class GameAuctionTable : public bidding::AuctionTable {
public:
    explicit GameAuctionTable(GameState& state) : state_(state) {}

    bool OpenRoom() const override;
    bool ShowsAlertsOf(Seat seat) const override;
    void SetShowAllHands(bool shown) override;
    AuctionList* AuctionListBox() override;

private:
    GameState& state_;
};

} // namespace tw::table
