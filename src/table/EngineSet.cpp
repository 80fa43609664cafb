/*
 * Passes the deal cycle's requests on to two engines, bidder_ for the auction and player_ for the
 * cards, which both work on the one GameState given at construction. StartBidding and BeginPlay
 * first bring in what the engine needs from the hand file, so that file must already hold the
 * board in hand. Explanations, hints and test calls go through the OnCopy functions instead.
 */
#include "table/EngineSet.h"

#include "bidding/HintBid.h"
#include "deal/AuctionList.h"
#include "deal/GameState.h"
#include "deal/LogicError.h"
#include "play/CallParsing.h"

namespace tw::table {

EngineSet::EngineSet(GameState& state, const deal::TZKF& handFile, const Clock& clock)
    : state_(state), handFile_(handFile), clock_(clock), auctionTable_(state),
      bidder_(state, &auctionTable_), player_(state, clock) {}

void EngineSet::StartBidding() {
    state_.PlayStartTime = clock_.NowMs();
    bidder_.SetDeal(handFile_.Dealer, handFile_.Vulnerability);
    bidder_.StartBidding();
}

void EngineSet::ComputerBids() {
    bidder_.ComputerBids();
}

void EngineSet::MakeCall() {
    // The table offers legal calls only; a refusal here is an inconsistency.
    if (!bidder_.MakeCall()) throw LogicError("MakeCall");
}

bool EngineSet::AuctionOver() const {
    return bidder_.AuctionOver();
}

bool EngineSet::ParseCallText() {
    return play::ParseCallText(state_);
}

void EngineSet::ShowAuctionList() {
    // Without a list box there is nothing to draw, and the auction itself is unaffected.
    if (!state_.AuctionListBox) return;
    state_.AuctionListBox->Clear();
    state_.AuctionListBox->AddLine(bidder_.AuctionFirstRow());
    // The list was emptied above, so showing every call again from the first leaves no duplicates.
    for (int n = 0; n < static_cast<int>(state_.Auction.size()); ++n)
        bidder_.ShowAuctionCall(n);
}

void EngineSet::SwapConventionCards() {
    play::SwapConventionCards(state_, state_.Options.CardNames);
}

void EngineSet::ReplayAuction(const std::vector<int>& calls) {
    // The calls were legal when they were made; a refusal now is an inconsistency.
    if (!bidder_.ReplayAuction(calls)) throw LogicError("ReplayAuction");
}

bidding::HintPadText EngineSet::ExplainSeat(Seat seat) {
    return bidding::ExplainSeatOnCopy(bidder_, state_, seat);
}

bidding::HintPadText EngineSet::HintCall() {
    return bidding::HintCallOnCopy(bidder_, state_);
}

bidding::HintPadText EngineSet::TestCall(int call) {
    return bidding::TestCallOnCopy(bidder_, state_, call);
}

void EngineSet::BeginPlay(int thinkingTime) {
    // Copied at every start of play, because the hand file may have moved to another board since
    // the last one.
    player_.HandSeed = handFile_.HandSeed;
    player_.BeginPlay(thinkingTime);
}

void EngineSet::BeforeEachPlay() {
    player_.BeforeEachPlay();
}

CardCode EngineSet::ChooseCard() {
    return player_.ChooseCard();
}

void EngineSet::PlayCard(CardCode card) {
    player_.PlayCard(card);
}

bool EngineSet::ComputerToPlay() const {
    return player_.ComputerToPlay();
}

// Goes back by tricks: to take back the fifth card, TableController calls this twice and then
// plays the first four again.
void EngineSet::UndoTrick() {
    player_.UndoTrick();
}

void EngineSet::ReplayPlays() {
    player_.ReplayPlays();
}

} // namespace tw::table
