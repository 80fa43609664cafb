// The table's commands through the controller with scripted computer
// players and the recording view: the key map, typed calls and cards, the
// play pad's hint, take-back and claim, the take-back of a call, Replay
// Hand, revealing a hidden hand, and the Dealer Options panel's modes.
#include "TableFixture.h"

#include "deal/DealSources.h"
#include "table/CardSelection.h"
#include "table/TableKeys.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tw::test {
namespace {

using table::KeyCommand;
using table::KeyName;
using table::TableKey;

constexpr int Hearts = 2;
constexpr int Spades = 3;

TableKey Ctrl(TableKey key) {
    key.Control = true;
    return key;
}
TableKey Shift(TableKey key) {
    key.Shift = true;
    return key;
}

TEST(KeyMap, EachKeyHasItsCommandInEachPhase) {
    struct Case {
        std::uint8_t phase;
        TableKey key;
        bool developer;
        KeyCommand command;
    };
    const TableKey backspace = TableKey::Named(KeyName::Backspace);
    const TableKey enter = TableKey::Named(KeyName::Enter);
    const Case cases[] = {
        // The auction and the test pad: levels, strains, Pass and Double.
        {PhaseBidding, TableKey::Char('4'), false, KeyCommand::CallLevel},
        {PhaseBidding, TableKey::Char('8'), false, KeyCommand::Nothing},
        {PhaseBidding, TableKey::Char('H'), false, KeyCommand::CallStrain},
        {PhaseBidding, TableKey::Char('N'), false, KeyCommand::CallStrain},
        {PhaseBidding, TableKey::Char('P'), false, KeyCommand::Pass},
        {PhaseBidding, TableKey::Char('X'), false, KeyCommand::DoubleOrRedouble},
        {PhaseBidding, TableKey::Char('Q'), false, KeyCommand::Nothing},
        {PhaseBidding, backspace, false, KeyCommand::TakeBackCall},
        {PhaseBidding, enter, false, KeyCommand::Nothing},
        {PhaseTestPad, TableKey::Char('1'), false, KeyCommand::CallLevel},
        // The play: ranks ("1" is the ten), suits, Enter, arrows; the rest beeps.
        {PhasePlay, TableKey::Char('1'), false, KeyCommand::CardRank},
        {PhasePlay, TableKey::Char('T'), false, KeyCommand::CardRank},
        {PhasePlay, TableKey::Char('A'), false, KeyCommand::CardRank},
        {PhasePlay, TableKey::Char('S'), false, KeyCommand::CardSuit},
        {PhasePlay, TableKey::Char('N'), false, KeyCommand::BadKey},
        {PhasePlay, TableKey::Char('P'), false, KeyCommand::BadKey},
        {PhasePlay, TableKey::Named(KeyName::Other), false, KeyCommand::BadKey},
        {PhasePlay, enter, false, KeyCommand::ClearOrPlay},
        {PhasePlay, backspace, false, KeyCommand::TakeBackCard},
        {PhasePlay, TableKey::Named(KeyName::Left), false, KeyCommand::MoveSelection},
        {PhasePlay, TableKey::Named(KeyName::Down), false, KeyCommand::MoveSelection},
        {PhasePlay, TableKey::Named(KeyName::Alt), false, KeyCommand::NotUsed},
        // Other phases leave the keys alone.
        {PhaseAuctionOver, TableKey::Char('4'), false, KeyCommand::NotUsed},
        {PhaseHandOver, enter, false, KeyCommand::NotUsed},
        {PhaseBidHint, TableKey::Char('P'), false, KeyCommand::NotUsed},
        // Shift, Ctrl or Alt held: not the table's.
        {PhaseBidding, Ctrl(TableKey::Char('4')), false, KeyCommand::NotUsed},
        {PhasePlay, Shift(TableKey::Char('S')), false, KeyCommand::NotUsed},
        // F11 exchanges the cards in developer mode only, whatever is held.
        {PhaseHandOver, Ctrl(TableKey::Named(KeyName::F11)), true, KeyCommand::SwapCards},
        {PhaseBidding, TableKey::Named(KeyName::F11), false, KeyCommand::Nothing},
        {PhasePlay, TableKey::Named(KeyName::F11), false, KeyCommand::BadKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table::KeyCommandFor(c.phase, c.key, c.developer), c.command)
            << "phase " << int(c.phase) << " key " << int(c.key.Name) << " '" << c.key.Character
            << "'";
}

struct Commands : TableFixture {
    void SetUp() override { ASSERT_TRUE(table->StartUp()); }
    bool Key(char c) { return table->FormKeyDown(TableKey::Char(c)); }
    bool Key(KeyName name) { return table->FormKeyDown(TableKey::Named(name)); }
    // Board 1 (North deals): North and East pass, South is to call.
    void DealToSouth() {
        engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass, CallPass};
        table->NextBoard();
        ASSERT_EQ(state.CallCount, 2);
    }
    // South declares four spades; West leads and North, dummy, is the user's.
    void SouthPlaysFourSpades() {
        DealToSouth();
        ASSERT_TRUE(table->ProcessBid("S4"));
        ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
        table->StartPlay();
        ASSERT_EQ(state.CardsPlayed, 1);
        ASSERT_EQ(state.CurrentSeat, North);
    }
    // The user's cards and clears until `cards` cards have been played.
    void PlayUntil(int cards) {
        while (state.CardsPlayed < cards && state.GamePhase == PhasePlay) {
            if (state.TrickComplete)
                table->ClearPlay();
            else
                ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
        }
    }
    // 65 boards dealt into "New Hands.zkf", the computer bidding every seat
    // (passed-out deals are not played with rubber scoring).
    void DealSixtyFiveBoards() {
        state.Options.HandsYouPlay = 0;
        state.Options.ScoringMethod = 2;
        for (int board = 1; board <= 65; ++board)
            table->NextBoard();
        ASSERT_EQ(handFile->TheLastHand(), 65);
    }
    bool Holds(Seat seat, CardCode card) const {
        return (state.Hands[seat].Suits[CardSuit(card)].Cards & (Holding{1} << CardRank(card))) !=
               0;
    }
};

TEST_F(Commands, ACallTypedInEitherOrderIsMade) {
    DealToSouth();
    Key('4');
    EXPECT_EQ(state.CallCount, 2); // half a call
    Key('H');
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    EXPECT_EQ(state.LastContract, Bid(4, Hearts));
    // Back to South's call, then the strain first.
    while (state.CallCount > 2)
        table->ButTakeBackBidClick();
    ASSERT_EQ(view.LastBidPad().Title, "South's Bid");
    Key('H');
    Key('4');
    EXPECT_EQ(TextToInt(state.Auction.at(2)), Bid(4, Hearts));
}

TEST_F(Commands, AnInsufficientTypedBidBeepsAndEmptiesTheBuffers) {
    engines->OpenRoomCalls = {Bid(2, Hearts), CallPass};
    table->NextBoard();
    view.Clear();
    Key('2');
    Key('C');
    EXPECT_EQ(state.CallCount, 2);
    EXPECT_EQ(view.Lines(), std::vector<std::string>{"beep asterisk"});
    EXPECT_TRUE(table->KeyLevel.empty());
    EXPECT_TRUE(table->KeyStrain.empty());
    EXPECT_TRUE(state.CallText.empty());
}

TEST_F(Commands, KeysWithCtrlHeldAreNotTheTables) {
    DealToSouth();
    TableKey four = TableKey::Char('4');
    four.Control = true;
    EXPECT_FALSE(table->FormKeyDown(four));
    EXPECT_TRUE(table->KeyLevel.empty());
}

TEST_F(Commands, PassAndDoubleKeysAnswerOnlyForAnEnabledButtonOnThePadInView) {
    engines->OpenRoomCalls = {Bid(1, Spades), Bid(2, Hearts)};
    table->NextBoard();
    ASSERT_EQ(state.CallCount, 2);
    // The pad is behind the Dealer Options panel: "P" makes no call.
    table->DealingOptionsClick();
    Key('P');
    EXPECT_EQ(state.CallCount, 2);
    ASSERT_TRUE(table->BitBtn1Click());
    EXPECT_FALSE(table->DealerOptionsShowing());
    // "X" doubles East's two hearts.
    Key('X');
    ASSERT_GE(state.CallCount, 3);
    EXPECT_EQ(TextToInt(state.Auction[2]), CallDouble);
}

TEST_F(Commands, AnXWithNoDoubleOrRedoubleToMakeDoesNothing) {
    engines->OpenRoomCalls = {Bid(1, Spades), CallPass};
    table->NextBoard();
    view.Clear();
    Key('X'); // partner's undoubled contract
    EXPECT_EQ(state.CallCount, 2);
    EXPECT_TRUE(view.Lines().empty());
    Key('P');
    EXPECT_EQ(state.CallCount, 4); // South's pass, then West's ends the auction
    EXPECT_EQ(state.GamePhase, PhaseAuctionOver);
}

TEST_F(Commands, BackspaceTakesBackACallOnlyWhenOneWasMade) {
    engines->OpenRoomCalls = {};
    state.Options.HandsYouPlay = deal::SeatBit(North);
    table->NextBoard();
    ASSERT_EQ(state.CallCount, 0);
    view.Clear();
    Key(KeyName::Backspace);
    EXPECT_EQ(view.Lines(), std::vector<std::string>{"beep asterisk"});
    EXPECT_EQ(state.CallCount, 0);
}

TEST_F(Commands, TakeBackOfTheComputersCallRemovesOnlyThatCall) {
    // North 1S, East pass, South passes, West 2H, North and East pass.
    engines->OpenRoomCalls = {Bid(1, Spades), CallPass, Bid(2, Hearts)};
    table->NextBoard();
    ASSERT_TRUE(table->ProcessBid("P"));
    ASSERT_EQ(state.CallCount, 6);
    const std::vector<std::string> before(state.Auction.begin(), state.Auction.end() - 1);
    view.Clear();
    table->ButTakeBackBidClick();
    EXPECT_EQ(state.CallCount, 5);
    EXPECT_EQ(state.Auction, before);
    EXPECT_EQ(state.GamePhase, PhaseBidding);
    EXPECT_EQ(view.LastBidPad().Title, "East's Bid"); // the computer does not call again
    EXPECT_EQ(view.LinesStartingWith("beep asterisk").size(), 1u);
}

TEST_F(Commands, ACardTypedAsRankAndSuitIsPlayedAndOneNotHeldBeeps) {
    SouthPlaysFourSpades();
    const TSuit led = CardSuit(state.Plays[0].Card);
    const Holding northHas = state.Hands[North].Suits[led].Cards;
    ASSERT_NE(northHas, 0u) << "North follows to the lead on board 1";
    int missing = 2;
    while (northHas & (Holding{1} << missing))
        ++missing;
    const char suitLetter = SuitLetters[led][0];
    view.Clear();
    Key(suitLetter);
    Key(missing == 10 ? '1' : RankChars[missing]);
    EXPECT_EQ(state.CardsPlayed, 1);
    EXPECT_EQ(view.Lines(), std::vector<std::string>{"beep exclamation"});
    EXPECT_EQ(table->KeyStrain, std::string(1, suitLetter)); // kept for the next rank
    // Another rank tries the same suit.
    const TRank held = HoldingLowestRank(northHas);
    Key(held == 10 ? '1' : RankChars[held]);
    ASSERT_GE(state.CardsPlayed, 2);
    EXPECT_EQ(state.Plays[1].Card, MakeCard(led, held));
    EXPECT_EQ(state.Plays[1].Seat, North);
}

TEST_F(Commands, WhatWasTypedInTheAuctionIsNoPartOfACard) {
    // North passes, East opens one spade; South types half a call of
    // notrump, then passes with the pad; East declares and South leads.
    engines->OpenRoomCalls = {CallPass, Bid(1, Spades), CallPass, CallPass};
    table->NextBoard();
    Key('N');
    ASSERT_TRUE(table->ProcessBid("P"));
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    table->StartPlay();
    ASSERT_EQ(state.CardsPlayed, 0);
    ASSERT_EQ(state.CurrentSeat, South);
    Key('1');
    EXPECT_EQ(state.CardsPlayed, 0);
    EXPECT_EQ(table->KeyStrain, "");
    EXPECT_EQ(table->KeyLevel, "T");
}

TEST_F(Commands, OneTypedDuringPlayIsTheTen) {
    SouthPlaysFourSpades();
    Key('1');
    EXPECT_EQ(table->KeyLevel, "T");
}

TEST_F(Commands, EnterClearsACompleteTrickThenPlaysTheHighlightedCard) {
    SouthPlaysFourSpades();
    PlayUntil(4);
    ASSERT_TRUE(state.TrickComplete);
    Key(KeyName::Enter);
    EXPECT_FALSE(state.TrickComplete);
    ASSERT_TRUE(state.Hands[state.CurrentSeat].HumanControlled);
    // The user's turn starts from the seat's default card, highlighted.
    const CardCode highlighted = table::DefaultCard(state);
    EXPECT_EQ(state.CurrentCard, highlighted);
    EXPECT_EQ(view.Lines().back(), "selection");
    const int played = state.CardsPlayed;
    const Seat seat = state.CurrentSeat;
    Key(KeyName::Enter);
    ASSERT_GT(state.CardsPlayed, played);
    EXPECT_EQ(state.Plays[played].Card, highlighted);
    EXPECT_EQ(state.Plays[played].Seat, seat);
}

TEST_F(Commands, ArrowKeysMoveTheHighlightAsTheHandIsLaidOut) {
    SouthPlaysFourSpades();
    const TSuit led = CardSuit(state.Plays[0].Card);
    const Holding northHas = state.Hands[North].Suits[led].Cards;
    ASSERT_NE(northHas, 0u);
    CardCode other = 0;
    for (TRank r = Ace; r >= 2 && other == 0; --r)
        if (northHas & (Holding{1} << r)) other = MakeCard(led, r);
    view.SelectionTarget = other;
    view.Clear();
    Key(KeyName::Right);
    EXPECT_EQ(state.CurrentCard, other);
    EXPECT_EQ(view.Lines(), (std::vector<std::string>{"selection after right", "selection"}));
    // A hand showing no highlighted card: the exclamation beep, nothing moves.
    view.SelectionTarget = 0;
    view.Clear();
    Key(KeyName::Up);
    EXPECT_EQ(state.CurrentCard, other);
    EXPECT_EQ(view.Lines(), (std::vector<std::string>{"selection after up", "beep exclamation"}));
}

TEST_F(Commands, AClickedCardIsPlayedOnlyForTheSeatToPlay) {
    SouthPlaysFourSpades();
    TSuit suit = Clubs;
    while (state.Hands[South].Suits[suit].Cards == 0)
        ++suit;
    const CardCode southCard =
        MakeCard(suit, HoldingLowestRank(state.Hands[South].Suits[suit].Cards));
    view.Clear();
    EXPECT_FALSE(table->SelectCard(South, southCard)); // North is to play
    EXPECT_EQ(view.Lines(), std::vector<std::string>{"beep asterisk"});
    const CardCode northCard = table::DefaultCard(state);
    EXPECT_TRUE(table->SelectCard(North, northCard));
    EXPECT_EQ(state.Plays[1].Card, northCard);
}

TEST_F(Commands, TakeBackOfTheLeadLeavesThatSeatToPlayByHint) {
    SouthPlaysFourSpades();
    const CardCode lead = state.Plays[0].Card;
    table->TPPBackupClick();
    EXPECT_EQ(state.CardsPlayed, 0);
    EXPECT_EQ(state.CurrentSeat, West);
    EXPECT_TRUE(Holds(West, lead));
    EXPECT_EQ(state.CurrentCard, lead);
    EXPECT_EQ(view.LinesStartingWith("whose turn: ").back(), "whose turn: West's Play - Use Hint");
    EXPECT_EQ(table->PlayPad().HintCaption, "H&int");
    // Hint twice plays the computer's card for West, whose hand is face down.
    table->TPPHintClick();
    EXPECT_EQ(table->PlayPad().HintCaption, "&Play Hint");
    EXPECT_EQ(view.LinesStartingWith("whose turn: ").back(), "whose turn: Hint: " + CardText(lead));
    EXPECT_EQ(state.CardsPlayed, 0);
    table->TPPHintClick();
    ASSERT_EQ(state.CardsPlayed, 1);
    EXPECT_EQ(state.Plays[0].Card, lead);
    EXPECT_EQ(state.CurrentSeat, North);
    EXPECT_EQ(table->PlayPad().HintCaption, "&?Hint");
}

TEST_F(Commands, TakeBackOfTheThirdTricksLeadReplaysTheSecondTrick) {
    SouthPlaysFourSpades();
    PlayUntil(8);
    ASSERT_EQ(state.CardsPlayed, 8);
    ASSERT_TRUE(state.TrickComplete);
    table->ClearPlay();
    if (state.CardsPlayed == 8) {
        ASSERT_TRUE(table->PlayUserCard(engines->ChooseCard()));
    }
    ASSERT_GE(state.CardsPlayed, 9);
    // Back to the lead of the third trick when the computer played on.
    while (state.CardsPlayed > 9)
        table->TPPBackupClick();
    const PlayRecord lead = state.Plays[8];
    const auto secondTrick =
        std::vector<PlayRecord>(state.Plays.begin() + 4, state.Plays.begin() + 8);
    const int declarerTricks = state.DeclarerTricks;
    table->TPPBackupClick();
    EXPECT_EQ(state.CardsPlayed, 8);
    EXPECT_EQ(state.TricksCompleted, 2);
    EXPECT_EQ(state.DeclarerTricks, declarerTricks);
    EXPECT_EQ(state.CurrentSeat, lead.Seat);
    EXPECT_TRUE(Holds(lead.Seat, lead.Card));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(state.Plays[4 + k].Card, secondTrick[k].Card);
        EXPECT_EQ(state.Plays[4 + k].Seat, secondTrick[k].Seat);
        EXPECT_FALSE(Holds(secondTrick[k].Seat, secondTrick[k].Card));
    }
    // The second trick's cards went back on the table as they were played again.
    EXPECT_EQ(view.LinesStartingWith("card ").back(),
              "card " + std::to_string(secondTrick[3].Seat) + " " + CardText(secondTrick[3].Card));
}

TEST_F(Commands, FastClaimInMidTrickPlaysTheRestAndEndsTheHand) {
    SouthPlaysFourSpades();
    const PlayRecord lead = state.Plays[0];
    view.Clear();
    table->TPPClaimClick();
    EXPECT_EQ(state.GamePhase, PhaseHandOver);
    EXPECT_EQ(view.Lines()[0], "clear table");
    EXPECT_EQ(view.LinesStartingWith("card ").size(), 0u); // unseen, not card by card
    ASSERT_TRUE(handFile->ReadDeal(1));
    handFile->ReadTable(1);
    EXPECT_EQ(std::count_if(handFile->PlayTokens.begin(), handFile->PlayTokens.end(),
                            [](const std::string& t) { return t.substr(0, 2) != ".."; }),
              52);
    // The lead made before the claim stands: West's card opens the play record.
    EXPECT_EQ(handFile->PlayTokens[0].substr(0, 2), CardText(lead.Card));
}

TEST_F(Commands, ReplayHandPlaysTheSameContractAgainFromTheLead) {
    SouthPlaysFourSpades();
    const CardCode lead = state.Plays[0].Card;
    PlayUserCards();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    table->EOSReplayClick();
    EXPECT_EQ(state.GamePhase, PhasePlay);
    EXPECT_EQ(state.LastContract, Bid(4, Spades));
    EXPECT_EQ(state.DeclarerSeat, South);
    EXPECT_EQ(state.Auction, state.OpenRoomAuction);
    ASSERT_EQ(state.CardsPlayed, 1);
    EXPECT_EQ(state.Plays[0].Card, lead);
    EXPECT_EQ(state.CurrentSeat, North);
}

TEST_F(Commands, ReplayHandAfterAPassedOutDealReplaysNoEarlierContract) {
    SouthPlaysFourSpades();
    PlayUserCards();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    // Board 2 is passed out in both rooms.
    engines->OpenRoomCalls = {CallPass, CallPass, CallPass, CallPass};
    table->NextBoard();
    prompts.ExpectMessage("Click \"Closed Rm\"");
    while (state.GamePhase == PhaseBidding)
        ASSERT_TRUE(table->ProcessBid("P"));
    table->StartPlay();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    view.Clear();
    table->EOSReplayClick();
    EXPECT_EQ(state.GamePhase, PhaseHandOver);
    EXPECT_EQ(state.LastContract, CallPass);
    EXPECT_TRUE(view.Lines().empty());
}

TEST_F(Commands, AHiddenHandTheUserPlaysIsRevealedUntilItIsRedrawn) {
    state.Options.HandsYouPlay = deal::SeatBit(North) | deal::SeatBit(South);
    state.Options.HandsYouSee = deal::SeatBit(South);
    table->NextBoard(); // North deals: the user calls for North, unseen
    ASSERT_EQ(view.LastBidPad().Title, "North's Bid");
    ASSERT_EQ(view.LastBidPad().RevealCaption, "Sh&ow North's Hand");
    ASSERT_EQ(table->RevealCaption(), "Sh&ow North's Hand");
    view.Clear();
    table->HomeButClick();
    EXPECT_EQ(view.LinesStartingWith("redraw ").back(), "redraw 0 up");
    // The pad is shown again without the offer; the flag is cleared at once.
    EXPECT_EQ(view.LastBidPad().RevealCaption, "");
    EXPECT_FALSE(state.Hands[North].FaceUp);
}

TEST_F(Commands, F11InDeveloperModeExchangesTheCards) {
    state.DeveloperMode = true;
    const std::string northSouth = state.Options.CardNames[NorthSouth];
    view.Clear();
    TableKey f11 = TableKey::Named(KeyName::F11);
    f11.Shift = true;
    EXPECT_TRUE(table->FormKeyDown(f11));
    EXPECT_EQ(engines->Swaps, 1);
    EXPECT_EQ(state.Options.CardNames[EastWest], northSouth);
    EXPECT_EQ(view.LinesStartingWith("teams ").size(), 1u);
}

// --- the Dealer Options panel ---

TEST_F(Commands, ACancelledModeDialogShowsThePanelAgainAndDealsNothing) {
    prompts.ExpectDialog(table::PracticeHandDialog, true);
    view.Clear();
    EXPECT_TRUE(table->GamePanelClick(1));
    EXPECT_EQ(handFile->DealNumber, 0);
    EXPECT_EQ(state.GamePhase, PhaseHandOver);
    EXPECT_TRUE(table->DealerOptionsShowing());
    EXPECT_EQ(view.Lines().back(), "dealer options");
    EXPECT_EQ(state.Options.ProgramMode, 1); // stored until the next choice
}

TEST_F(Commands, TheModesSetTheBoardAndWhatTheOptionsKeep) {
    struct Case {
        int mode;
        int dialog;        // 0: none
        int boardBefore;   // the board number the dialog leaves
        int expectedBoard; // the board dealt
        std::uint8_t storedMode;
    };
    // Two deals in the file, the user back at board 1.
    const Case cases[] = {
        {0, 0, 1, 3, 0},                         // random: after the last deal
        {1, table::PracticeHandDialog, 1, 3, 1}, // practice: after the last deal, kept
        {4, table::RandomSeedDialog, 1, 3, 0},   // random seed: stored as random
        {2, table::CustomHandDialog, 6, 7, 0},   // custom: the dialog's board, stored as random
        {5, table::SelectHandDialog, 1, 2, 0},   // replay: the dialog's board
        {3, table::TournamentDialog, 4, 5, 3},   // tournament: the dialog's board, kept
        {6, table::NewMatchDialog, 1, 3, 0},     // match: after the last deal
    };
    for (const Case& c : cases) {
        // A fresh run over a fresh hand file of two deals.
        table->ShutDown();
        std::filesystem::remove(temp.Path() / deal::NewHandsFileName);
        Reopen();
        ASSERT_TRUE(table->StartUp());
        table->NextBoard();
        table->NextBoard();
        ASSERT_EQ(handFile->TheLastHand(), 2);
        state.Options.MatchFirstBoard = 100;
        state.Options.MatchLastBoard = 110;
        handFile->DealNumber = c.boardBefore;
        if (c.dialog) prompts.ExpectDialog(c.dialog, false);
        ASSERT_TRUE(table->GamePanelClick(c.mode)) << c.mode;
        EXPECT_EQ(handFile->DealNumber, c.expectedBoard) << "mode " << c.mode;
        EXPECT_EQ(state.Options.ProgramMode, c.storedMode) << "mode " << c.mode;
        // Every mode but the match leaves a running match.
        EXPECT_EQ(state.Options.MatchLastBoard, c.mode == 6 ? 110 : -110) << "mode " << c.mode;
        EXPECT_FALSE(table->DealerOptionsShowing());
        EXPECT_TRUE(prompts.Done()) << "mode " << c.mode;
        // The choice is written to the options file.
        EXPECT_EQ(deal::ReadOptionsRecord(ReadBytes(folder, deal::OptionsFileName))->ProgramMode,
                  c.storedMode);
    }
}

// Practice and typed-seed deals are generated, and only "New Hands.zkf" takes
// generated deals: either chosen while another hand file is open goes back to
// it and deals the board after its last, instead of ending the other file.
TEST_F(Commands, GeneratedHandsChosenInAnotherHandFileAreDealtInNewHands) {
    struct Case {
        int mode;
        int dialog;
    };
    const Case cases[] = {{1, table::PracticeHandDialog}, {4, table::RandomSeedDialog}};
    table->NextBoard();
    handFile->Save();
    std::filesystem::copy_file(temp.Path() / deal::NewHandsFileName, temp.Path() / "Club.zkf");
    int board = 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(handFile->OpenZKF("Club"));
        state.Options.PracticePattern.HcpMin[South] = c.mode == 1 ? "22" : "";
        if (c.mode == 4) handFile->TypedSeed = 777;
        prompts.ExpectDialog(c.dialog, false);
        ASSERT_TRUE(table->GamePanelClick(c.mode)) << c.mode;
        EXPECT_EQ(handFile->FileName, deal::NewHandsFileName) << c.mode;
        EXPECT_EQ(handFile->DealNumber, ++board) << c.mode;
        EXPECT_EQ(state.GamePhase, PhaseBidding) << c.mode;
        EXPECT_TRUE(prompts.Done()) << c.mode;
        if (c.mode == 4) {
            EXPECT_EQ(handFile->HandSeed, "777") << "the typed seed dealt the board";
        }
        int points = 0;
        for (const auto& suit : state.Hands[South].Suits)
            points += suit.HCP();
        if (c.mode == 1) {
            EXPECT_GE(points, 22);
        }
    }
}

// F5 and a seed: the board it deals shows "# " and that seed, its record
// stores it, and the same seed typed again deals the same cards; the board
// after it is dealt from its own number.
TEST_F(Commands, ATypedSeedIsShownAndRecordedAsTheBoardsOwn) {
    table->NextBoard();
    auto typeSeed = [this](const char* seed) {
        prompts.ExpectDialog(table::RandomSeedDialog, [this, seed] {
            return deal::TakeRandomSeed(*handFile, seed, prompts);
        });
        ASSERT_TRUE(table->GamePanelClick(4));
    };
    auto dealtCards = [this] {
        std::array<std::array<Holding, 4>, 4> cards{};
        for (int seat = 0; seat < 4; ++seat)
            for (int suit = 0; suit < 4; ++suit)
                cards[seat][suit] = state.Hands[seat].Suits[suit].DealtCards;
        return cards;
    };
    typeSeed("12345");
    ASSERT_EQ(handFile->DealNumber, 2);
    EXPECT_EQ(view.LinesStartingWith("board ").back(), "board 2 dealer E vul NS # 12345");
    const auto cards = dealtCards();
    const std::string saved = handFile->Text();
    const std::size_t deal = saved.find("DEAL: 2\r\n");
    ASSERT_NE(deal, std::string::npos);
    EXPECT_LT(saved.find("REM: HandSeed 12345\r\n", deal), saved.find("DEAL: 3", deal));

    typeSeed("12345");
    ASSERT_EQ(handFile->DealNumber, 3);
    EXPECT_EQ(view.LinesStartingWith("board ").back(), "board 3 dealer S vul EW # 12345");
    EXPECT_EQ(dealtCards(), cards);

    table->NextBoard();
    ASSERT_EQ(handFile->DealNumber, 4);
    EXPECT_EQ(view.LinesStartingWith("board ").back(), "board 4 dealer W vul BOTH # 400015");
    EXPECT_NE(dealtCards(), cards);
}

// A board entered card by card has no hand seed: the board panel shows no
// "#" for it, and the "# " and seed again for a generated board after it.
TEST_F(Commands, ABoardWithNoSeedShowsNoSeedMark) {
    std::string error;
    ASSERT_TRUE(folder.Write("Custom Hands.zkf",
                             "Doctype: ZKF 1.1\r\nEvent: Trickworth 3 - Hand File\r\n"
                             "Scoring: IMP\r\nDEAL: 1\r\nDEALER: N\r\nVULN: NONE\r\n"
                             "CARDS: N: S:AKQJT98765432 H: D: C:\r\n"
                             "       E: S: H:AKQJT98765432 D: C:\r\n"
                             "       S: S: H: D:AKQJT98765432 C:\r\n"
                             "       W: S: H: D: C:AKQJT98765432\r\n",
                             &error))
        << error;
    prompts.ExpectDialog(table::CustomHandDialog, [this] {
        EXPECT_TRUE(handFile->OpenZKF("Custom Hands"));
        handFile->DealNumber = 0;
        return true;
    });
    ASSERT_TRUE(table->GamePanelClick(2));
    ASSERT_EQ(handFile->DealNumber, 1);
    ASSERT_TRUE(handFile->HandSeed.empty());
    EXPECT_EQ(view.LinesStartingWith("board ").back(), "board 1 dealer N vul NONE ");

    ASSERT_TRUE(table->GamePanelClick(0));
    ASSERT_FALSE(handFile->HandSeed.empty());
    const std::string generated = view.LinesStartingWith("board ").back();
    EXPECT_TRUE(generated.ends_with(" # " + handFile->HandSeed)) << generated;
}

TEST_F(Commands, ATournamentWithRubberScoringAdvisesDuplicateScoring) {
    state.Options.ScoringMethod = 2;
    handFile->DealNumber = 0;
    prompts.ExpectDialog(table::TournamentDialog, false)
        .ExpectMessage("You may want to switch to IMP or MP scoring mode");
    ASSERT_TRUE(table->GamePanelClick(3));
    EXPECT_EQ(handFile->DealNumber, 1);
    EXPECT_EQ(state.GamePhase, PhaseBidding);
}

TEST_F(Commands, RandomHandsOfferAFreshFileBeyondSixtyFourDeals) {
    ASSERT_NO_FATAL_FAILURE(DealSixtyFiveBoards());
    // No: the same file goes on.
    prompts.ExpectQuestion(
        "There are > 64 hands in this file. Start a New Hands file at hand number 1?", false);
    ASSERT_TRUE(table->GamePanelClick(0));
    EXPECT_EQ(handFile->DealNumber, 66);
    // Yes: the file becomes "Old Hands.zkf" and a new one starts at board 1.
    prompts.ExpectQuestion("There are > 64 hands", true);
    ASSERT_TRUE(table->GamePanelClick(0));
    EXPECT_EQ(handFile->DealNumber, 1);
    EXPECT_EQ(handFile->FileName, "New Hands.zkf");
    EXPECT_TRUE(folder.Exists(deal::OldHandsFileName));
}

// Yes, and the fresh file cannot be begun ("Old Hands.zkf" a folder that
// holds a file): the player is told, nothing is dealt, and the Dealer
// Options panel is shown again (the next board of the old file was dealt).
TEST_F(Commands, RandomHandsDealNothingWhenTheFreshFileCannotBeBegun) {
    ASSERT_NO_FATAL_FAILURE(DealSixtyFiveBoards());
    std::filesystem::create_directory(folder.Root() / deal::OldHandsFileName);
    std::ofstream(folder.Root() / deal::OldHandsFileName / "kept.zkf") << "kept";
    table->DealingOptionsClick();
    view.Clear();
    prompts.ExpectQuestion("There are > 64 hands", true)
        .ExpectMessage("The hand file New Hands.zkf could not be renamed to Old Hands.zkf");
    ASSERT_TRUE(table->GamePanelClick(0));
    EXPECT_TRUE(prompts.Done());
    EXPECT_TRUE(view.LinesStartingWith("board ").empty());
    EXPECT_TRUE(table->DealerOptionsShowing());
    EXPECT_EQ(handFile->FileName, "New Hands.zkf");
    EXPECT_EQ(handFile->TheLastHand(), 65);
}

TEST_F(Commands, CancelReturnsToThePanelOfThePhase) {
    DealToSouth();
    table->DealingOptionsClick();
    view.Clear();
    ASSERT_TRUE(table->BitBtn1Click());
    EXPECT_EQ(view.Lines().front(), "hide dealer options");
    EXPECT_EQ(view.LinesStartingWith("bid pad South's Bid").size(), 1u);
}

// Cancel with no hand ended goes back to what the panel covered: before any
// board an empty table (the Review and Play Options menus back, no panel of
// a hand not played, its letters reaching nothing), the test pad as it was.
TEST_F(Commands, CancelBeforeAnyBoardLeavesTheTableEmpty) {
    ASSERT_TRUE(table->DealerOptionsShowing());
    view.Clear();
    ASSERT_TRUE(table->BitBtn1Click());
    EXPECT_EQ(view.Lines(), std::vector<std::string>{"hide dealer options"});
    EXPECT_TRUE(table->AltLetterView().ReviewMenusEnabled);
    EXPECT_EQ(table->AltLetterView().Stage, table::TableStage::None);
    EXPECT_EQ(table->AltLetterCommand('N'), table::AltCommand::Nothing);
    EXPECT_EQ(table->AltLetterCommand('R'), table::AltCommand::ReviewMenu);
    // The panel's own way back, and the first board from the empty table.
    table->DealingOptionsClick();
    EXPECT_TRUE(table->DealerOptionsShowing());
    ASSERT_TRUE(table->BitBtn1Click());
    DealToSouth();
    EXPECT_EQ(handFile->DealNumber, 1);
}

TEST_F(Commands, CancelOnTheTestPadBringsBackTheTestPad) {
    DealToSouth();
    table->ButTestitClick();
    table->DealingOptionsClick();
    view.Clear();
    ASSERT_TRUE(table->BitBtn1Click());
    EXPECT_TRUE(view.LinesStartingWith("end of hand").empty());
    ASSERT_EQ(view.LinesStartingWith("bid pad South's Bid").size(), 1u);
    EXPECT_TRUE(view.LastBidPad().TestMode);
    EXPECT_EQ(view.LastBidPad().PadTitle, " Test Pad");
    EXPECT_EQ(state.GamePhase, PhaseTestPad);
    EXPECT_EQ(table->AltLetterView().Stage, table::TableStage::BidPad);
    // The test pad still explains a typed call instead of making it.
    prompts.ExpectHintPad("Test Bid", false);
    Key('2');
    Key('S');
    EXPECT_EQ(state.CallCount, 2);
}

TEST_F(Commands, AfterAFailedStartUpEveryChoiceOnThePanelEndsTheProgram) {
    state.StartFailed = true;
    EXPECT_FALSE(table->GamePanelClick(0));
    EXPECT_FALSE(table->BitBtn1Click());
    EXPECT_EQ(handFile->DealNumber, 0);
}

TEST_F(Commands, ANewPlayerChosenOnThePanelBecomesTheCurrentPlayer) {
    view.Clear();
    table->MyVornPlayersChange("Alice");
    EXPECT_EQ(state.Options.PlayerName, "Alice");
    EXPECT_EQ(deal::ReadOptionsRecord(ReadBytes(folder, deal::OptionsFileName))->PlayerName,
              "Alice");
    ASSERT_EQ(view.LinesStartingWith("teams ").size(), 1u);
    EXPECT_NE(view.LinesStartingWith("teams ")[0].find("Alice"), std::string::npos);
}

// --- Alt letters ---

TEST(AltLetters, EachLetterReachesOneCommandOfThePanelOrTheMenus) {
    using table::AltButton;
    using table::AltCommand;
    using table::AltView;
    using table::TableStage;
    const AltView bidPad{TableStage::BidPad,
                         {{AltCommand::Pass, "&Pass", true},
                          {AltCommand::Double, "&X Dbl", false},
                          {AltCommand::Redouble, "&X ReDbl", true},
                          {AltCommand::HintBid, "H&int", true},
                          {AltCommand::TakeBackBid, "Take &Back", false},
                          {AltCommand::Reveal, "Sh&ow South's Hand", true}},
                         true};
    AltView dealerOptions{TableStage::DealerOptions, table::DealerOptionsButtons(), false};
    const AltView endOfHand{TableStage::EndOfHand,
                            {{AltCommand::EndScoreBook, "&Score Book", true},
                             {AltCommand::EndOpenBids, "&Open Bids", false},
                             {AltCommand::EndRebidHand, "&RebidHand", true},
                             {AltCommand::EndScorePad, "&Score Pad", true}},
                            true};
    const AltView playPad{TableStage::PlayPad, {{AltCommand::PlayHint, "&?Hint", true}}, true};
    struct Case {
        const AltView* view;
        char letter;
        AltCommand command;
    };
    const Case cases[] = {
        // The pad's buttons answer before the menus: Alt+I is Hint, not Info.
        {&bidPad, 'I', AltCommand::HintBid},
        {&bidPad, 'i', AltCommand::HintBid},
        {&bidPad, 'P', AltCommand::Pass},
        {&bidPad, 'O', AltCommand::Reveal},
        // Of the two "X" buttons the enabled one answers.
        {&bidPad, 'X', AltCommand::Redouble},
        // A disabled button does not answer; a letter of no button is a menu's.
        {&bidPad, 'B', AltCommand::Nothing},
        {&bidPad, 'M', AltCommand::MainMenu},
        {&bidPad, 'R', AltCommand::ReviewMenu},
        {&bidPad, 'Q', AltCommand::Nothing},
        // On the Dealer Options panel too the buttons answer first: Play
        // Random Hands and Play a Match before the Review and Main menus.
        {&dealerOptions, 'M', AltCommand::Match},
        {&dealerOptions, 'D', AltCommand::DealingMenu},
        {&dealerOptions, 'R', AltCommand::RandomHands},
        {&dealerOptions, 'P', AltCommand::PracticeHands},
        {&dealerOptions, 'C', AltCommand::CustomHands},
        {&dealerOptions, 'T', AltCommand::Tournament},
        {&dealerOptions, 'H', AltCommand::ReplayHands},
        {&dealerOptions, 'I', AltCommand::InfoMenu},
        // A letter of a disabled menu does nothing.
        {&dealerOptions, 'O', AltCommand::Nothing},
        // The end-of-hand panel: "&Score Book" first of the two "S"; Open
        // Bids disabled leaves "O" to Play Options; "&RebidHand" before Review.
        {&endOfHand, 'S', AltCommand::EndScoreBook},
        {&endOfHand, 'O', AltCommand::PlayOptionsMenu},
        {&endOfHand, 'R', AltCommand::EndRebidHand},
        // The play pad's Hint answers to the letter its caption underlines now.
        {&playPad, '?', AltCommand::PlayHint},
        {&playPad, 'I', AltCommand::InfoMenu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table::AltLetterCommandFor(*c.view, c.letter), c.command)
            << "stage " << int(c.view->Stage) << " letter " << c.letter;
    EXPECT_EQ(table::MnemonicOf("&Questions && Answers"), 'Q');
    EXPECT_EQ(table::MnemonicOf("Q && A"), 0);
    EXPECT_EQ(table::MnemonicOf("Bidding Box"), 0);
}

TEST_F(Commands, AltLettersFollowThePanelInViewThroughTheDeal) {
    using table::AltCommand;
    // Start-up leaves the Dealer Options panel up: its buttons answer.
    EXPECT_EQ(table->AltLetterCommand('M'), AltCommand::Match);
    EXPECT_EQ(table->AltLetterCommand('R'), AltCommand::RandomHands);
    EXPECT_EQ(table->AltLetterCommand('T'), AltCommand::Tournament);
    EXPECT_EQ(table->AltLetterCommand('D'), AltCommand::DealingMenu);
    DealToSouth();
    EXPECT_EQ(table->AltLetterCommand('I'), AltCommand::HintBid);
    EXPECT_EQ(table->AltLetterCommand('B'), AltCommand::TakeBackBid);
    EXPECT_EQ(table->AltLetterCommand('X'), AltCommand::Nothing); // nothing to double
    EXPECT_EQ(table->AltLetterCommand('R'), AltCommand::ReviewMenu);
    // The test pad: Take Back is disabled and the Test Bid button reads
    // "Bidding Box", which underlines no letter.
    table->ButTestitClick();
    EXPECT_EQ(table->AltLetterCommand('B'), AltCommand::Nothing);
    EXPECT_EQ(table->AltLetterCommand('T'), AltCommand::Nothing);
    table->ButTestitClick();
    EXPECT_EQ(table->AltLetterCommand('T'), AltCommand::TestBid);

    ASSERT_TRUE(table->ProcessBid("S4"));
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    EXPECT_EQ(table->AltLetterCommand('P'), AltCommand::StartPlay);
    EXPECT_EQ(table->AltLetterCommand('R'), AltCommand::RebidAfterBidding);
    EXPECT_EQ(table->AltLetterCommand('W'), AltCommand::NewHandAfterBidding);
    EXPECT_EQ(table->AltLetterCommand('I'), AltCommand::InfoMenu);

    table->StartPlay();
    ASSERT_EQ(state.CurrentSeat, North);
    EXPECT_EQ(table->AltLetterCommand('I'), AltCommand::PlayHint); // "H&int"
    EXPECT_EQ(table->AltLetterCommand('F'), AltCommand::FastClaim);
    EXPECT_EQ(table->AltLetterCommand('T'), AltCommand::Nothing); // no trick to clear
    table->TPPHintClick();
    EXPECT_EQ(table->AltLetterCommand('P'), AltCommand::PlayHint); // "&Play Hint"
    EXPECT_EQ(table->AltLetterCommand('I'), AltCommand::InfoMenu);

    table->TPPClaimClick();
    ASSERT_EQ(state.GamePhase, PhaseHandOver);
    EXPECT_EQ(table->AltLetterCommand('N'), AltCommand::EndNewHand);
    EXPECT_EQ(table->AltLetterCommand('S'), AltCommand::EndScoreBook);
    EXPECT_EQ(table->AltLetterCommand('R'), AltCommand::EndRebidHand);
}

TEST_F(Commands, CancelAfterTheAuctionBringsBackTheEndOfBiddingPanel) {
    DealToSouth();
    ASSERT_TRUE(table->ProcessBid("S4"));
    ASSERT_EQ(state.GamePhase, PhaseAuctionOver);
    table->DealingOptionsClick();
    view.Clear();
    ASSERT_TRUE(table->BitBtn1Click());
    // Start Play is still to come: not the end-of-hand panel of a hand not played.
    EXPECT_EQ(view.LinesStartingWith("end of bidding Start &Play").size(), 1u);
    EXPECT_TRUE(view.LinesStartingWith("end of hand").empty());
    EXPECT_EQ(table->AltLetterCommand('P'), table::AltCommand::StartPlay);
}

TEST_F(Commands, CancelDuringThePlayBringsBackThePlayPad) {
    SouthPlaysFourSpades();
    table->DealingOptionsClick();
    view.Clear();
    ASSERT_TRUE(table->BitBtn1Click());
    EXPECT_EQ(view.LinesStartingWith("play pad").size(), 1u);
}

} // namespace
} // namespace tw::test
