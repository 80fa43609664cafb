// Explain, hint and the test pad: what a seat's calls have shown, the call
// the computer suggests for the seat to call, and what any call would mean
// now. Every evaluation runs on a copy of the bidding state, so asking never
// changes the auction, what the hands have shown or a later computer call.
#include "deal/GameState.h"
#include "table/TableController.h"

namespace tw::table {

void TableController::ExplainClick(Seat seat) {
    if (state_.GamePhase != PhaseBidding && state_.GamePhase != PhaseTestPad) return;
    const std::uint8_t before = state_.GamePhase;
    state_.GamePhase = PhaseExplaining;
    TestBid(engines_.ExplainSeat(seat));
    // The pad is back in bidding mode; the phase of the auction goes on.
    if (state_.GamePhase == PhaseBidding && before != PhaseTestPad) state_.GamePhase = before;
}

void TableController::ButHintBidClick() {
    if (state_.GamePhase != PhaseBidding && state_.GamePhase != PhaseTestPad) return;
    state_.GamePhase = PhaseBidHint;
    TestBid(engines_.HintCall());
}

void TableController::ButTestitClick() {
    if (testMode_) {
        PadtoBidding();
        return;
    }
    if (state_.GamePhase != PhaseBidding) return;
    testMode_ = true;
    state_.GamePhase = PhaseTestPad;
    AdjustBidPad();
}

void TableController::PadtoBidding() {
    const bool leavingTestMode = testMode_;
    testMode_ = false;
    // Only the pad's own phases go back to bidding: an auction the accepted
    // call finished stays finished.
    const std::uint8_t phase = state_.GamePhase;
    const bool padPhase =
        phase == PhaseExplaining || phase == PhaseBidHint || phase == PhaseTestPad;
    if (padPhase) state_.GamePhase = PhaseBidding;
    // The pad is drawn again in bidding mode whenever test mode ends, so that
    // its title, colours and Take Back never stay those of the test pad.
    if ((padPhase || leavingTestMode) && state_.GamePhase == PhaseBidding &&
        !engines_.AuctionOver())
        AdjustBidPad();
}

void TableController::TestBid(const bidding::HintPadText& pad) {
    testBidBusy_ = true;
    const bool accepted = prompts_.ShowHintPad(pad);
    testBidBusy_ = false;
    if (accepted && pad.AcceptShown) {
        state_.CallToMake = static_cast<CallCode>(pad.Call);
        // An illegal tested call is refused with the asterisk beep.
        if (CallAllowed(pad.Call) && !engines_.AuctionOver()) {
            testMode_ = false;
            state_.GamePhase = PhaseBidding;
            AcceptBid();
        } else {
            BadKey();
        }
    }
    PadtoBidding();
}

} // namespace tw::table
