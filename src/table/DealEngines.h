#pragma once
// What the deal cycle asks of the bidding and card-play engines. The
// program's engines stand behind it (EngineSet); a test may put scripted
// players in their place to reach a deal it needs, a passed-out one say.
#include "bidding/HintPadText.h"
#include "deal/Codes.h"

#include <vector>

namespace tw::table {

class DealEngines {
public:
    virtual ~DealEngines() = default;

    // --- the auction ---
    // Starts the auction of the deal now loaded (in the second room every
    // seat is the computer's).
    virtual void StartBidding() = 0;
    // The computer calls for its seats until the auction is over or a seat
    // the user plays is to call.
    virtual void ComputerBids() = 0;
    // Makes CallToMake for the seat to call.
    virtual void MakeCall() = 0;
    // At least four calls, the last three passes.
    virtual bool AuctionOver() const = 0;
    // Turns CallText into CallToMake; false for a text that is no call.
    virtual bool ParseCallText() = 0;
    // Rebuilds the auction list from the auction's first row and every call.
    virtual void ShowAuctionList() = 0;
    // Exchanges the two sides' convention values and card names.
    virtual void SwapConventionCards() = 0;
    // Starts the auction again and makes the given calls, each as a made
    // call whoever makes it (after a call is taken back).
    virtual void ReplayAuction(const std::vector<int>& calls) = 0;

    // --- the hint pad: evaluated on a copy, the live auction unchanged ---
    // What the seat's calls have shown, with its last call.
    virtual bidding::HintPadText ExplainSeat(Seat seat) = 0;
    // The call the computer would make for the seat to call.
    virtual bidding::HintPadText HintCall() = 0;
    // `call` tested for the seat to call.
    virtual bidding::HintPadText TestCall(int call) = 0;

    // --- the play ---
    // Sets the play up for the contract: views, trick state, budgets.
    virtual void BeginPlay(int thinkingTime) = 0;
    // Bookkeeping before each card of the seat now to play.
    virtual void BeforeEachPlay() = 0;
    // The computer's card for the seat to play.
    virtual CardCode ChooseCard() = 0;
    // Applies the card for the seat to play.
    virtual void PlayCard(CardCode card) = 0;
    // Fewer than 52 cards played and the seat to play is the computer's.
    virtual bool ComputerToPlay() const = 0;
    // Takes back the cards of the latest trick (all four of a complete one).
    virtual void UndoTrick() = 0;
    // Plays the first RealCardsPlayed recorded cards again on the freshly
    // restored hands, keeping declarer's tricks (a claim).
    virtual void ReplayPlays() = 0;
};

} // namespace tw::table
