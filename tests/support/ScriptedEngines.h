#pragma once
// Stand-ins for the bidding and card-play engines that call from a script
// and play the lowest card they may, so that a test reaches the deal it
// needs (a passed-out auction, a given contract) in a few lines. They keep
// the auction, contract and trick state as the real engines do.
#include "deal/HandFile.h"
#include "table/DealEngines.h"

#include <functional>
#include <vector>

namespace tw {
class GameState;
} // namespace tw

namespace tw::test {

class ScriptedEngines : public table::DealEngines {
public:
    ScriptedEngines(GameState& state, const deal::TZKF& handFile)
        : state_(state), handFile_(handFile) {}

    // The computer's calls in each room, in order; passes when a script runs out.
    std::vector<CallCode> OpenRoomCalls, ClosedRoomCalls;
    // Called before each card the computer chooses (a test may throw from it).
    std::function<void()> BeforeChoosing;
    int Swaps = 0;
    int AuctionListsShown = 0;

    void StartBidding() override;
    void ComputerBids() override;
    void MakeCall() override;
    bool AuctionOver() const override;
    bool ParseCallText() override;
    void ShowAuctionList() override { ++AuctionListsShown; }
    void SwapConventionCards() override;
    void ReplayAuction(const std::vector<int>& calls) override;
    // The pads name the call only: the scripted call that comes next for
    // the hint, the seat's last call or the tested call.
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

private:
    void ResetAuction();

    GameState& state_;
    const deal::TZKF& handFile_;
    std::size_t nextCall_ = 0;
};

} // namespace tw::test
