/*
 * Answers from the live game state at each call, keeping no copies.
 */
#include "table/GameAuctionTable.h"

#include "deal/GameState.h"

namespace tw::table {

bool GameAuctionTable::OpenRoom() const {
    return state_.OpenRoom;
}

bool GameAuctionTable::ShowsAlertsOf(Seat seat) const {
    return (state_.Options.ShowAlertsFor & deal::SeatBit(seat)) != 0;
}

void GameAuctionTable::SetShowAllHands(bool shown) {
    state_.ShowAllHands = shown;
}

AuctionList* GameAuctionTable::AuctionListBox() {
    // Null when no list is linked in; the state keeps ownership.
    return state_.AuctionListBox.get();
}

} // namespace tw::table
