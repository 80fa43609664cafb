// Explain, hint and the test pad at the table: which pad is shown, what
// Accept and Close do, and how the bid pad looks in test mode and after it.
#include "TableFixture.h"

#include <algorithm>
#include <functional>

namespace tw::test {
namespace {

struct HintCommands : TableFixture {
    void SetUp() override { ASSERT_TRUE(table->StartUp()); }
    bool Key(char c) { return table->FormKeyDown(table::TableKey::Char(c)); }
    // Board 1 (North deals): North opens 2H, East passes, South is to call.
    void DealToSouth() {
        engines->OpenRoomCalls = {Bid(2, Hearts), CallPass, CallPass, CallPass, CallPass, CallPass};
        table->NextBoard();
        ASSERT_EQ(state.CallCount, 2);
        ASSERT_EQ(state.GamePhase, PhaseBidding);
    }
};

TEST_F(HintCommands, HintThenAcceptMakesTheSuggestedCallAndTheComputerCallsOn) {
    DealToSouth();
    // The scripted hint is the next scripted call: a pass.
    prompts.ExpectHintPad("Suggested Bid", true);
    table->ButHintBidClick();
    // South's pass, then West's pass ends the auction.
    ASSERT_EQ(state.CallCount, 4);
    EXPECT_EQ(TextToInt(state.Auction.at(2)), CallPass);
    EXPECT_EQ(state.GamePhase, PhaseAuctionOver);
    EXPECT_EQ(state.LastContract, Bid(2, Hearts));
}

TEST_F(HintCommands, HintThenCloseLeavesTheAuctionAndReturnsToBidding) {
    DealToSouth();
    prompts.ExpectHintPad("Suggested Bid", false);
    table->ButHintBidClick();
    EXPECT_EQ(state.CallCount, 2);
    EXPECT_EQ(state.GamePhase, PhaseBidding);
    EXPECT_EQ(view.LastBidPad().PadTitle, " Bidding Box");
}

TEST_F(HintCommands, ExplainingASeatShowsItsLastCallWithoutAcceptAndKeepsThePhase) {
    DealToSouth();
    prompts.ExpectHintPad("North Showed", true); // Accept is hidden: pressing it makes nothing
    table->ExplainClick(North);
    EXPECT_EQ(prompts.LastHintPad().Call, Bid(2, Hearts));
    prompts.ExpectHintPad("West Showed", false);
    table->ExplainClick(West);
    EXPECT_EQ(prompts.LastHintPad().Call, CallNone);
    EXPECT_EQ(state.CallCount, 2);
    EXPECT_EQ(state.GamePhase, PhaseBidding);
}

TEST_F(HintCommands, TheTestPadExplainsAnInsufficientBidAndRefusesItOnAccept) {
    DealToSouth();
    table->ButTestitClick();
    ASSERT_EQ(state.GamePhase, PhaseTestPad);
    const table::BidPadDisplay& pad = view.LastBidPad();
    EXPECT_TRUE(pad.TestMode);
    EXPECT_EQ(pad.PadTitle, " Test Pad");
    EXPECT_EQ(pad.Title, "South's Bid");
    EXPECT_EQ(pad.TestCaption, "Bidding Box");
    EXPECT_FALSE(pad.TakeBackEnabled);
    // Backspace takes nothing back on the test pad.
    view.Clear();
    table->FormKeyDown(table::TableKey::Named(table::KeyName::Backspace));
    EXPECT_EQ(state.CallCount, 2);
    EXPECT_EQ(view.Lines(), std::vector<std::string>{"beep asterisk"});

    prompts.ExpectHintPad("Test Bid", true);
    view.Clear();
    Key('2');
    Key('C');
    EXPECT_EQ(prompts.LastHintPad().Call, Bid(2, Clubs));
    EXPECT_EQ(state.CallCount, 2); // refused
    EXPECT_NE(std::find(view.Lines().begin(), view.Lines().end(), "beep asterisk"),
              view.Lines().end());
    // Back in bidding mode, the rows' colour and Take Back restored.
    EXPECT_EQ(state.GamePhase, PhaseBidding);
    EXPECT_FALSE(view.LastBidPad().TestMode);
    EXPECT_EQ(view.LastBidPad().PadTitle, " Bidding Box");
    EXPECT_EQ(view.LastBidPad().TestCaption, "&Test Bid");
    EXPECT_TRUE(view.LastBidPad().TakeBackEnabled);
}

TEST_F(HintCommands, ALegalTestedCallIsMadeOnAccept) {
    DealToSouth();
    table->ButTestitClick();
    prompts.ExpectHintPad("Test Bid", true);
    ASSERT_TRUE(table->ProcessBid("S2"));
    EXPECT_EQ(TextToInt(state.Auction.at(2)), Bid(2, Spades));
    EXPECT_FALSE(table->TestMode());
}

TEST_F(HintCommands, TestBidAgainReturnsToBiddingModeAndCallsAreMadeAgain) {
    DealToSouth();
    table->ButTestitClick();
    table->ButTestitClick();
    EXPECT_EQ(state.GamePhase, PhaseBidding);
    EXPECT_FALSE(view.LastBidPad().TestMode);
    EXPECT_TRUE(view.LastBidPad().TakeBackEnabled);
    ASSERT_TRUE(table->ProcessBid("S2"));
    EXPECT_EQ(TextToInt(state.Auction.at(2)), Bid(2, Spades));
}

TEST_F(HintCommands, AnAcceptedHintThatEndsTheAuctionLeavesItEnded) {
    // North and East pass, South passes, West opens 1H, North and East pass.
    engines->OpenRoomCalls = {CallPass, CallPass, Bid(1, Hearts), CallPass, CallPass};
    table->NextBoard();
    ASSERT_TRUE(table->ProcessBid("P"));
    ASSERT_EQ(state.CallCount, 6);
    prompts.ExpectHintPad("Suggested Bid", true); // South's pass ends the auction
    table->ButHintBidClick();
    EXPECT_EQ(state.CallCount, 7);
    EXPECT_EQ(state.GamePhase, PhaseAuctionOver);
    EXPECT_EQ(state.LastContract, Bid(1, Hearts));
}

// Whatever deals the next board (Next Hand, the same board again, a program
// mode), the deal starts on the bidding box: its title and colours, Take Back
// by the calls made, and the calls typed are made, not explained.
TEST_F(HintCommands, ANewDealStartsOnTheBiddingBoxNotTheTestPad) {
    struct Case {
        const char* how;
        std::function<void()> deal;
    };
    const Case cases[] = {
        {"next board", [this] { table->NextBoard(); }},
        {"the same board again", [this] { table->StartNewHand(); }},
        {"random hands from the Dealer Options panel", [this] { table->GamePanelClick(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        engines->OpenRoomCalls = {Bid(2, Hearts), CallPass, CallPass, CallPass,
                                  CallPass,       CallPass, CallPass, CallPass};
        DealToSouth();
        table->ButTestitClick();
        ASSERT_EQ(state.GamePhase, PhaseTestPad);
        ASSERT_TRUE(view.LastBidPad().TestMode);

        view.Clear();
        c.deal();
        ASSERT_EQ(state.GamePhase, PhaseBidding);
        EXPECT_FALSE(table->TestMode());
        const table::BidPadDisplay& pad = view.LastBidPad();
        EXPECT_FALSE(pad.TestMode);
        EXPECT_EQ(pad.PadTitle, " Bidding Box");
        EXPECT_EQ(pad.TestCaption, "&Test Bid");
        EXPECT_EQ(pad.TakeBackEnabled, state.CallCount > 0);
        // Test Bid enters test mode, as its caption says, and leaves it.
        table->ButTestitClick();
        EXPECT_TRUE(table->TestMode());
        EXPECT_EQ(view.LastBidPad().PadTitle, " Test Pad");
        table->ButTestitClick();
        ASSERT_FALSE(table->TestMode());
        // A typed call is made (no hint pad is expected).
        const int made = state.CallCount;
        Key('3');
        Key('S');
        ASSERT_GT(state.CallCount, made);
        EXPECT_EQ(TextToInt(state.Auction.at(made)), Bid(3, Spades));
        // Board 1 again for the next case.
        handFile->DealNumber = 0;
    }
}

} // namespace
} // namespace tw::test
