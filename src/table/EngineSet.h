/*
 * Implements DealEngines by owning one bidder and one card player and sharing a single game state
 * between them. The state, hand file and clock are held by reference, so they must outlive this
 * object, and changes made to them elsewhere are seen at the next call.
 */
#pragma once
// The program's own bidding and card-play engines behind the deal cycle.
#include "bidding/Bidder.h"
#include "deal/Clock.h"
#include "deal/HandFile.h"
#include "play/CardPlayer.h"
#include "table/DealEngines.h"
#include "table/GameAuctionTable.h"

namespace tw {
class GameState;
} // namespace tw

namespace tw::table {

class EngineSet : public DealEngines {
public:
    EngineSet(GameState& state, const deal::TZKF& handFile, const Clock& clock);

    void StartBidding() override;
    void ComputerBids() override;
    void MakeCall() override;
    bool AuctionOver() const override;
    bool ParseCallText() override;
    void ShowAuctionList() override;
    void SwapConventionCards() override;
    void ReplayAuction(const std::vector<int>& calls) override;
    bidding::HintPadText ExplainSeat(Seat seat) override;
    bidding::HintPadText HintCall() override;
    bidding::HintPadText TestCall(int call) override;
    void BeginPlay(int thinkingTime) override;
    void BeforeEachPlay() override;
    CardCode ChooseCard() override;
    void PlayCard(CardCode card) override;
    bool ComputerToPlay() const override;
    void UndoTrick() override;
    void ReplayPlays() override;

    // Direct access to the engine skips the LogicError checks that MakeCall and ReplayAuction add
    // here.
    bidding::Bidder& Bidder() { return bidder_; }
    play::CardPlayer& Player() { return player_; }

private:
    GameState& state_;
    const deal::TZKF& handFile_;
    const Clock& clock_;
    // The table's side of the auctions the bidder records.
    GameAuctionTable auctionTable_;
    // Must stay declared after auctionTable_: members are built in declaration order, and the
    // bidder is given that table's address.
    bidding::Bidder bidder_;
    play::CardPlayer player_;
};

} // namespace tw::table
