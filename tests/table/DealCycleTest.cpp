// The deal cycle with scripted computer players: dealing, the bid pad, the
// user's calls and their checks, the end of the auction, and the play.
#include "TableFixture.h"

namespace tw::test {
namespace {

// Runs one table through deals in which scripted computer seats and calls made by the test take
// turns. A test usually queues the computers' calls in engines->OpenRoomCalls, deals, and then
// enters the user's calls with ProcessBid; once the auction is over, StartPlay opens the play and
// PlayUserCard carries it on. Results are read back from the shared state and from the lines the
// view recorded. Prompts expected from a step are queued before that step runs.
constexpr int Spades = 3;

struct DealCycle : TableFixture {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a table
    // that did not start.
    void SetUp() override { ASSERT_TRUE(table->StartUp()); }
    // Board 1: North deals, nobody is vulnerable.
    void DealBoardOne() {
        // The computers' calls up to the user's first turn are made inside NextBoard, so
        // OpenRoomCalls must be filled before this helper is called.
        table->NextBoard();
        ASSERT_EQ(handFile->DealNumber, 1);
        ASSERT_EQ(handFile->Dealer, North);
    }
};

TEST_F(DealCycle, BidPadOffersExactlyTheLegalCalls) {
    engines->OpenRoomCalls = {Bid(1, Spades), CallPass}; // North 1S, East pass
    DealBoardOne();
    ASSERT_EQ(state.CallCount, 2);
    const table::BidPadDisplay& pad = view.LastBidPad();
    EXPECT_EQ(pad.Title, "South's Bid");
    EXPECT_TRUE(pad.Enabled[CallPass]);
    EXPECT_FALSE(pad.Enabled[CallDouble]);   // partner's contract
    EXPECT_FALSE(pad.Enabled[CallRedouble]); // not doubled
    // The 35 bids, seven levels of five denominations, are numbered in rising rank, so a plain
    // comparison decides legality: over 1S, another 1S is off and 4S is on.
    for (int call = 3; call <= 37; ++call)
        EXPECT_EQ(pad.Enabled[call], call > Bid(1, Spades)) << call;
    EXPECT_TRUE(pad.TakeBackEnabled);
    EXPECT_EQ(pad.RevealCaption, ""); // South is face up
}

// Each refusal must leave the auction as it was, which is why one deal can serve all four cases
// and still take a legal 4S afterwards.
TEST_F(DealCycle, IllegalCallsAreRefusedWithABeep) {
    engines->OpenRoomCalls = {Bid(1, Spades), CallPass};
    DealBoardOne();
    struct Case {
        const char* text;
        const char* why;
    };
    for (Case c : {Case{"X", "a double of partner's bid"}, Case{"H1", "an insufficient bid"},
                   Case{"S1", "the same bid again"}, Case{"Z9", "no call at all"}}) {
        // Emptying the record on each pass lets the comparison below prove that the beep is the
        // sole output, with no pad drawn again.
        view.Clear();
        EXPECT_FALSE(table->ProcessBid(c.text)) << c.why;
        EXPECT_EQ(view.Lines(), std::vector<std::string>{"beep asterisk"}) << c.why;
        EXPECT_EQ(state.CallCount, 2) << c.why;
    }
    EXPECT_TRUE(table->ProcessBid("S4"));
    EXPECT_EQ(state.LastContract, Bid(4, Spades));
    // South made the last bid, but North was the first of the partnership to name spades and so
    // declares.
    EXPECT_EQ(state.DeclarerSeat, North);
}

// With no bid made, three passes are not enough: the auction runs until all four seats have
// passed. After a bid, three passes in a row end it.
TEST_F(DealCycle, ThreePassesAfterTheFourthCallEndTheAuction) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass};
    DealBoardOne();
    // North and East passed; South's pass is the third call: not over yet.
    prompts.ExpectMessage("Click \"Closed Rm\" to see if the hand is passed out there,  or click "
                          "\"New Hand\" to skip to another hand.");
    EXPECT_TRUE(table->ProcessBid("P"));
    EXPECT_EQ(state.GamePhase, PhaseAuctionOver);
    EXPECT_EQ(state.CallCount, 4); // West's pass was the fourth
    EXPECT_EQ(state.OpenRoomAuction, state.Auction);
    EXPECT_EQ(view.LastEndOfBidding().PlayCaption, "&Closed Rm");
}

// The auction is 1S, pass, 4S, pass, pass, pass, which makes the six calls checked at the end. 5S
// would outrank 4S and a pass is legal at any turn, so only the end of the auction can explain the
// refusals.
TEST_F(DealCycle, NoCallIsTakenOnceTheAuctionIsOver) {
    engines->OpenRoomCalls = {Bid(1, Spades), CallPass, CallPass, CallPass, CallPass};
    DealBoardOne();
    ASSERT_TRUE(table->ProcessBid("S4"));
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    view.Clear();
    // A call accepted from the hint or test pad after the last pass.
    state.CallToMake = Bid(5, Spades);
    EXPECT_FALSE(table->AcceptBid());
    EXPECT_FALSE(table->ProcessBid("P"));
    EXPECT_EQ(state.CallCount, 6);
    EXPECT_EQ(state.LastContract, Bid(4, Spades));
    EXPECT_EQ(view.LinesStartingWith("bid pad").size(), 0u);
}

// All six calls come from the script, so NextBoard alone carries the auction to its end without
// waiting for a user.
TEST_F(DealCycle, WhenTheUserPlaysNoSeatTheComputersAuctionIsFinished) {
    state.Options.HandsYouPlay = 0;
    engines->OpenRoomCalls = {Bid(1, Spades), CallPass, Bid(4, Spades),
                              CallPass,       CallPass, CallPass};
    DealBoardOne();
    EXPECT_EQ(state.GamePhase, PhaseAuctionOver);
    EXPECT_FALSE(view.BidPadShown());
    EXPECT_EQ(view.LinesStartingWith("bid pad").size(), 0u);
    EXPECT_EQ(view.LastEndOfBidding().PlayCaption, "Start &Play");
}

TEST_F(DealCycle, UserDeclaresAndPlaysDummyTooThenTheHandEnds) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    DealBoardOne();
    ASSERT_TRUE(table->ProcessBid("S4")); // South opens 4S in third seat
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    table->StartPlay();
    ASSERT_EQ(state.GamePhase, PhasePlay);
    EXPECT_EQ(state.CardsPlayed, 1); // West led; dummy is the user's to play
    EXPECT_TRUE(state.Hands[North].HumanControlled);
    EXPECT_TRUE(state.Hands[North].FaceUp);
    EXPECT_EQ(view.LinesStartingWith("whose turn: ").back(), "whose turn: North's Play");

    // A card that does not follow suit is refused.
    const CardCode lead = state.Plays[0].Card;
    // Looks for one card dummy may not play: a suit other than the one led, while dummy still
    // holds the led suit. If dummy is void there, any card is legal and every suit is skipped.
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == CardSuit(lead) || state.Hands[North].Suits[CardSuit(lead)].Cards == 0) continue;
        const Holding h = state.Hands[North].Suits[suit].Cards;
        if (h == 0) continue;
        view.Clear();
        EXPECT_FALSE(table->PlayUserCard(MakeCard(suit, HoldingLowestRank(h))));
        EXPECT_EQ(view.Lines(), std::vector<std::string>{"beep asterisk"});
        break;
    }
    PlayUserCards();
    EXPECT_EQ(state.GamePhase, PhaseHandOver);
    EXPECT_EQ(state.CardsPlayed, 52);
    // Nothing in this test moves the test clock, so the elapsed time is exactly zero.
    EXPECT_EQ(view.LinesStartingWith("play time: ").back(), "play time: 0.00 seconds");
    EXPECT_EQ(view.LastEndOfHand().Focus, "&New Hand");
}

TEST_F(DealCycle, ACompletedTrickStaysUntilCleared) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    DealBoardOne();
    ASSERT_TRUE(table->ProcessBid("S4"));
    table->StartPlay();
    // North (dummy) and South play; West's lead and East's card are the computer's.
    while (!state.TrickComplete)
        ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
    EXPECT_EQ(state.CardsPlayed, 4);
    EXPECT_EQ(view.LinesStartingWith("play pad").back(),
              "play pad take back on hint H&int on clear on");
    // Drops the earlier output so that the first line read below comes from ClearPlay.
    view.Clear();
    table->ClearPlay();
    EXPECT_EQ(view.Lines().front(), "clear table");
    EXPECT_FALSE(state.TrickComplete);
}

// The same card is refused first and accepted later with only the clock changed between, so
// elapsed time is what decides.
TEST_F(DealCycle, TheSecondClickOfADoubleClickDoesNotLeadTheNextTrick) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    DealBoardOne();
    ASSERT_TRUE(table->ProcessBid("S4"));
    table->StartPlay();
    while (!state.TrickComplete)
        ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
    ASSERT_EQ(state.CardsPlayed, 4);
    const CardCode lead = engines->ChooseCard();
    // A click and Enter at once after the play that finished the trick.
    EXPECT_FALSE(table->PlayUserCard(lead));
    // OKPlay takes its card from state.CurrentCard, so this covers the second way of playing a
    // card.
    state.CurrentCard = lead;
    table->OKPlay();
    EXPECT_EQ(state.CardsPlayed, 4);
    EXPECT_TRUE(state.TrickComplete);
    // A deliberate click a moment later leads while the trick is shown.
    clock.Advance(600);
    EXPECT_TRUE(table->PlayUserCard(lead));
    // Computer seats may follow the lead within the same call, so the count can pass 5; index 4 is
    // the fifth card, the new lead.
    ASSERT_GT(state.CardsPlayed, 4);
    EXPECT_EQ(state.Plays[4].Card, lead);
}

} // namespace
} // namespace tw::test

namespace tw::test {
namespace {

TEST_F(DealCycle, WhenTheUserPlaysDummyHePlaysDeclarerTooAndSeesIt) {
    state.Options.HandsYouPlay = deal::SeatBit(North);
    state.Options.HandsYouSee = deal::SeatBit(North);
    engines->OpenRoomCalls = {CallPass, Bid(1, 3), CallPass, CallPass}; // East, South, West, East
    DealBoardOne();
    ASSERT_TRUE(table->ProcessBid("P")); // North deals and passes
    ASSERT_TRUE(table->ProcessBid("P")); // North passes 1S
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    ASSERT_EQ(state.DeclarerSeat, South);
    // The end of the auction does not hand South over; StartPlay does, as the checks after it
    // show.
    EXPECT_FALSE(state.Hands[South].HumanControlled);
    table->StartPlay();
    EXPECT_EQ(state.CurrentSeat, North);
    EXPECT_TRUE(state.Hands[South].HumanControlled);
    EXPECT_TRUE(state.Hands[South].FaceUp);
    EXPECT_TRUE(state.Hands[North].FaceUp);
}

TEST_F(DealCycle, PlayTimeIsMeasuredOnTheMonotonicClock) {
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
    // Each run of the hook adds 1.5 seconds; twenty runs, for example, would give 30000 ms, shown
    // as 30.00 seconds.
    engines->BeforeChoosing = [this] { clock.Advance(1500); };
    DealBoardOne();
    ASSERT_TRUE(table->ProcessBid("S4"));
    table->StartPlay();
    PlayUserCards();
    const double seconds = (clock.NowMs() - state.PlayStartTime) / 1000.0;
    EXPECT_GT(seconds, 0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "play time: %.2f seconds", seconds);
    EXPECT_EQ(view.LinesStartingWith("play time: ").back(), expected);
}

TEST_F(DealCycle, AnUnmetPracticePatternOpensThePracticeDealerAndCancelDealsRandomHands) {
    state.Options.ProgramMode = 1;
    auto& pattern = state.Options.PracticePattern;
    // Twenty points in each of two partners' hands would take all 40 high-card points in the pack,
    // leaving none for East and West, so dealing fails to find a match.
    pattern.HcpMin[North] = pattern.HcpMin[South] = "20";
    pattern.HcpMax[North] = pattern.HcpMax[South] = "22";
    // Both prompts come up inside NextBoard and must be queued first.
    prompts.ExpectMessage("The Practice Hand Pattern is too restrictive.").ExpectDialog(1, true);
    table->NextBoard();
    EXPECT_EQ(state.Options.ProgramMode, 0);
    EXPECT_EQ(state.GamePhase, PhaseBidding);
    // Reading board 1 back shows that the random deal reached the hand file.
    ASSERT_TRUE(handFile->ReadDeal(1));
}

TEST_F(DealCycle, BeyondTheLastBoardOfAnotherFilePlayGoesBackToNewHands) {
    std::string error;
    ASSERT_TRUE(
        folder.Write("TF1.zkf",
                     "Doctype: ZKF 1.1\r\nEvent: Cup\r\nScoring: IMP\r\nDEAL: 1\r\nDEALER: N\r\n"
                     "VULN: NONE\r\nCARDS: N: S:AKQ2 H:JT9 D:876 C:543\r\n"
                     "       E: S:J98 H:AK2 D:AKQ C:9876\r\n"
                     "       S: S:T76 H:876 D:JT9 C:AKQ2\r\n"
                     "       W: S:543 H:Q543 D:5432 C:JT\r\n",
                     &error));
    ASSERT_TRUE(handFile->OpenZKF("TF1.zkf"));
    // The file holds a single deal, so standing on board 1 makes the next board fall past its end.
    handFile->DealNumber = 1;
    prompts
        .ExpectQuestion("You have completed all the hands in this file. Do you want to see the "
                        "Score Book",
                        true)
        .ExpectScoreBook();
    table->NextBoard();
    EXPECT_EQ(handFile->FileName, "New Hands.zkf");
    EXPECT_EQ(view.LinesStartingWith("dealer options").size(), 2u); // at start-up and now
}

} // namespace
} // namespace tw::test
