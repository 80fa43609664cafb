// The deal cycle: dealing a board, the auction, the card play and clearing
// tricks. The end of the hand and the second room are in EndOfHand.cpp,
// start-up and shut-down in StartUp.cpp.
#include "table/TableController.h"

#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "scoring/BoardResults.h"
#include "scoring/HandCategories.h"
#include "scoring/RubberSheet.h"

#include <cctype>
#include <cstdio>

namespace tw::table {

namespace {

std::string SeatName(int seat) {
    return std::string(SeatNames.at(seat));
}

} // namespace

TableController::TableController(GameState& state, deal::TZKF& handFile,
                                 const deal::ProgramFolder& folder, DealEngines& engines,
                                 TableView& view, TablePrompts& prompts, const Clock& clock)
    : state_(state), handFile_(handFile), folder_(folder), engines_(engines), gate_(view, prompts),
      view_(gate_), prompts_(gate_), clock_(clock), dealer_(state, handFile, prompts) {
    // Every hand file the table starts is started under the scoring method
    // the program plays, as the preferences or a match have set it then.
    handFile_.ScoringInForce = [&options = state.Options] { return options.ScoringMethod; };
    handFile_.BoardResults = [](deal::TZKF& file) { scoring::ComputeBoardResults(file); };
    // Boards set aside in a new file: the caption names it at once.
    handFile_.NewFileInUse = [this] { view_.ShowCaption(WindowCaption()); };
}

Seat TableController::SeatToCall() const {
    return static_cast<Seat>((handFile_.Dealer + state_.CallCount) & 3);
}

// The calls the bid pad offers are exactly the legal ones: a bid above the
// last bid, a pass, a double of the opponents' undoubled contract, a redouble
// of our own doubled one.
bool TableController::CallAllowed(int call) const {
    if (call == CallPass) return true;
    if (IsBid(call)) return call > state_.LastContract;
    if (call != CallDouble && call != CallRedouble) return false;
    if (!IsBid(state_.LastContract)) return false;
    const bool opponentsContract = ((SeatToCall() + state_.DeclarerSeat) & 1) != 0;
    if (call == CallDouble) return opponentsContract && state_.DoubledState == Undoubled;
    return !opponentsContract && state_.DoubledState == Doubled;
}

bool TableController::UserSitsEastWest() const {
    const deal::SeatSet plays = state_.Options.HandsYouPlay;
    const bool northSouth = plays & (deal::SeatBit(North) | deal::SeatBit(South));
    const bool eastWest = plays & (deal::SeatBit(East) | deal::SeatBit(West));
    return eastWest && !northSouth;
}

bool TableController::Rubber() const {
    return state_.Options.ScoringMethod == 2;
}

bool TableController::InMatchRange() const {
    // No match stored (last board 0) or one left (negative): no board is in it.
    return state_.Options.MatchLastBoard > 0 &&
           state_.Options.MatchFirstBoard <= handFile_.DealNumber &&
           handFile_.DealNumber <= state_.Options.MatchLastBoard;
}

// --- seat flags ---

void TableController::ApplySeatOptions() {
    for (int seat = 0; seat < 4; ++seat) {
        state_.Hands[seat].HumanControlled =
            (state_.Options.HandsYouPlay & deal::SeatBit(seat)) != 0;
        state_.Hands[seat].FaceUp = (state_.Options.HandsYouSee & deal::SeatBit(seat)) != 0;
    }
}

void TableController::ClearHumanControl() {
    for (auto& hand : state_.Hands)
        hand.HumanControlled = false;
}

bool TableController::HiddenHumanSeat(int seat) const {
    return state_.Hands[seat].HumanControlled && !state_.Hands[seat].FaceUp;
}

// Once the opening lead is made dummy goes face up; when the user plays
// declarer he plays dummy too, and the other way round, and sees declarer's
// hand unless that would show it to an opponent the user plays unseen.
void TableController::ExposeDummy() {
    THands& dummy = state_.Hands[state_.DummySeat];
    THands& declarer = state_.Hands[state_.DeclarerSeat];
    if (declarer.HumanControlled) dummy.HumanControlled = true;
    if (!dummy.FaceUp) {
        dummy.FaceUp = true;
        view_.RedrawHand(state_.DummySeat, true);
    }
    if (dummy.HumanControlled) {
        declarer.HumanControlled = true;
        if (!declarer.FaceUp && !HiddenHumanSeat(state_.LhoSeat) &&
            !HiddenHumanSeat(state_.RhoSeat)) {
            declarer.FaceUp = true;
            view_.RedrawHand(state_.DeclarerSeat, true);
        }
    }
}

// --- small display routines ---

std::string TableController::WindowCaption() const {
    return "Trickworth 3 -    " + state_.Options.PlayerName + "    " +
           UpperAscii(handFile_.FileName);
}

void TableController::ShowTeams() {
    view_.HideContract();
    view_.ShowTeams("N-S:  " + state_.Options.CardNames[NorthSouth],
                    "E-W:  " + state_.Options.CardNames[EastWest], WindowCaption());
}

void TableController::ShowTeamsAgain() {
    ShowTeams();
    if (!dealerOptionsShowing_) RestoreContractPanel();
}

void TableController::ShowContractPanel() {
    contractShown_ = ContractShown{state_.LastContract, state_.DoubledState, state_.DeclarerSeat};
    view_.ShowContract(state_.LastContract, state_.DoubledState, state_.DeclarerSeat);
}

// In the second room the state holds the computer's contract; the panel
// keeps showing the user's own, as it was drawn.
void TableController::RestoreContractPanel() {
    const std::uint8_t phase = state_.GamePhase;
    if (!contractShown_ ||
        (phase != PhaseAuctionOver && phase != PhasePlay && phase != PhaseHandOver))
        return;
    view_.ShowContract(contractShown_->Contract, contractShown_->Doubled, contractShown_->Declarer);
    ShowTricks(tricksShown_);
}

void TableController::ShowBoard() {
    BoardDisplay board;
    board.Number = handFile_.DealNumber;
    board.DealerLetter = std::string(SeatLetters.at(handFile_.Dealer));
    board.VulText = handFile_.WhosVul();
    board.NorthSouthVulnerable = handFile_.VulStatus(NorthSouth);
    board.EastWestVulnerable = handFile_.VulStatus(EastWest);
    board.Dealer = handFile_.Dealer;
    // A board entered card by card, or read from a file that keeps no seed,
    // shows no seed mark.
    board.Source = state_.Options.ProgramMode == 1 ? "Practice Hand"
                   : handFile_.HandSeed.empty()    ? ""
                                                   : "# " + handFile_.HandSeed;
    view_.ShowBoard(board);
    view_.ShowPlayedBefore(PlayedBeforeMark());
}

std::string TableController::PlayedBeforeMark() const {
    if (InMatchRange()) return "Playing Match";
    if (handFile_.AlreadyPlayed(state_.Options.PlayerName)) return "Played Before";
    return {};
}

TableController::TricksShown TableController::CurrentTricks() const {
    TricksShown tricks;
    const bool northSouthDeclares = (state_.DeclarerSeat & 1) == 0;
    tricks.NorthSouth =
        northSouthDeclares ? state_.DeclarerTricks : state_.TricksCompleted - state_.DeclarerTricks;
    tricks.EastWest = state_.TricksCompleted - tricks.NorthSouth;
    if (state_.TricksCompleted >= 13) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f seconds",
                      SecondsSince(clock_, state_.PlayStartTime));
        tricks.PlayTime = text;
    }
    return tricks;
}

void TableController::ShowTricks(const TricksShown& tricks) {
    tricksShown_ = tricks;
    view_.ShowTricks(tricks.NorthSouth, tricks.EastWest);
    view_.ShowPlayTime(tricks.PlayTime);
}

void TableController::ShowTricks() {
    const TricksShown tricks = CurrentTricks();
    tricksShown_ = tricks;
    view_.ShowTricks(tricks.NorthSouth, tricks.EastWest);
    if (!tricks.PlayTime.empty())
        view_.ShowPlayTime(tricks.PlayTime);
    else if (state_.OpenRoom)
        view_.ShowPlayTime("");
}

bool TableController::TooSoonAfterTrick() const {
    constexpr std::int64_t DoubleClickMs = 500;
    return state_.TrickComplete && clock_.NowMs() - trickShownAtMs_ < DoubleClickMs;
}

void TableController::ClearKeyBuffer() {
    KeyStrain.clear();
    KeyLevel.clear();
    state_.CallText.clear();
}

void TableController::BadKey() {
    ClearKeyBuffer();
    view_.Beep(BeepKind::Asterisk);
}

// --- dealing ---

void TableController::StartNewHand() {
    if (EndIfStartFailed()) return;
    view_.ClosePanels();
    view_.HideAuctionReview();
    view_.HideScorePad();
    view_.ShowPlayTime("");
    if (Rubber()) scoring::RollRubberScore(state_.Options.Rubber.Values);
    state_.LastStrain = Spades;
    // A board starts with no card played: a trick the last board left on
    // the table goes with that board, and nothing of its play is counted
    // or cleared in this one.
    ClearTricks();

    if (handFile_.DealNumber > handFile_.TheLastHand() && !handFile_.TakesNewBoards()) {
        if (prompts_.AskYesNo("You have completed all the hands in this file. Do you want to see "
                              "the Score Book"))
            prompts_.ShowScoreBook();
        handFile_.OpenNewHands();
        handFile_.DealNumber = handFile_.TheLastHand();
        DealingOptionsClick();
    }
    // Boards are numbered from 1: there is no board 0 to deal or record.
    if (handFile_.DealNumber < 1) handFile_.DealNumber = 1;
    // A practice pattern that cannot be met: the user edits it, or gives it
    // up for random hands. A board that a file of set deals lacks or holds
    // only faultily (already reported) cannot be dealt at all: the user
    // chooses another source of deals.
    while (!dealer_.GetDeal()) {
        if (dealer_.LastFailure != deal::DealFailure::PatternTooRestrictive) {
            DealingOptionsClick();
            return;
        }
        if (prompts_.ShowDialogKind(PracticeHandDialog)) state_.Options.ProgramMode = 0;
    }

    handDealt_ = true;
    view_.EnableCommand(TableCommand::RebidHand, true);
    // Every deal starts on the bidding box, whatever pad the last one left.
    testMode_ = false;
    contractShown_.reset();
    ShowTeams();
    EnableReplayHand(false);
    // A new deal has no contract to replay until its play starts.
    state_.SavedContract = CallPass;
    state_.CallCount = 0;
    ShowBoard();
    view_.HideContract();
    state_.GamePhase = PhaseBidding;
    view_.ShowAuctionReview(AuctionListColour(state_.Options.ScreenColours, true));
    view_.EnableCommand(TableCommand::ReviewBidding, false);

    ApplySeatOptions();
    engines_.StartBidding();
    view_.EnableCommand(TableCommand::PriorHand, handFile_.DealNumber != 1);
    view_.RedrawAllHands(false);

    ComputerCallsThenUsersTurn();
    view_.EnableCommand(TableCommand::MatchResults, state_.Options.MatchLastBoard != 0);
}

void TableController::AdjustBidPad() {
    const Seat seat = SeatToCall();
    BidPadDisplay pad;
    pad.Title = SeatName(seat) + "'s Bid";
    pad.PadTitle = testMode_ ? " Test Pad" : " Bidding Box";
    for (int call = 0; call < 38; ++call)
        pad.Enabled[call] = CallAllowed(call);
    pad.TakeBackEnabled = !testMode_ && state_.CallCount > 0;
    pad.TestMode = testMode_;
    pad.TestCaption = testMode_ ? "Bidding Box" : "&Test Bid";
    pad.TestEnabled = !testBidBusy_;
    if (HiddenHumanSeat(seat)) pad.RevealCaption = "Sh&ow " + SeatName(seat) + "'s Hand";
    revealCaption_ = pad.RevealCaption;
    view_.ShowBidPad(pad);
    ClearKeyBuffer();
}

// --- the auction ---

bool TableController::ProcessBid(const std::string& callText) {
    state_.CallText = callText;
    if (!engines_.ParseCallText()) {
        BadKey();
        return false;
    }
    // The test pad explains the call instead of making it.
    if (state_.GamePhase == PhaseTestPad) {
        TestBid(engines_.TestCall(state_.CallToMake));
        return true;
    }
    return AcceptBid();
}

bool TableController::AcceptBid() {
    if (state_.GamePhase != PhaseBidding || engines_.AuctionOver() ||
        !CallAllowed(state_.CallToMake)) {
        BadKey();
        return false;
    }
    view_.HideScorePad();
    engines_.MakeCall();
    ComputerCallsThenUsersTurn();
    return true;
}

// After every run of the computer's calls the auction may be over (the user
// plays no seat that had to call): it is finished then, not left waiting for
// a call that may not be made.
void TableController::ComputerCallsThenUsersTurn() {
    engines_.ComputerBids();
    if (engines_.AuctionOver()) {
        view_.HideBidPad();
        revealCaption_.clear();
        AfterBidding();
    } else {
        AdjustBidPad();
    }
}

void TableController::AfterBidding() {
    ShowContractPanel();
    // No card of this deal is played yet: no tricks, no play time.
    ShowTricks(TricksShown{});
    view_.EnableCommand(TableCommand::ReviewBidding, true);
    view_.ClosePanels();
    state_.GamePhase = PhaseAuctionOver;
    state_.OpenRoomAuction = state_.Auction;
    state_.OpenRoomNotes = state_.AuctionNotes;

    EndOfBiddingDisplay panel;
    panel.PlayCaption = "Start &Play";
    panel.PlayEnabled = true;
    panel.Focus = panel.PlayCaption;
    const bool passedOut = state_.LastContract == CallPass;
    if (passedOut && Rubber()) {
        panel.PlayEnabled = false;
        panel.Focus = "Ne&w Hand";
    } else if (passedOut) {
        panel.PlayCaption = "&Closed Rm";
        panel.Focus = panel.PlayCaption;
    }
    endOfBidding_ = panel;
    view_.ShowEndOfBidding(panel);
    if (passedOut && !Rubber())
        prompts_.Message("Click \"Closed Rm\" to see if the hand is passed out there,  or click "
                         "\"New Hand\" to skip to another hand.");
}

// --- the play ---

void TableController::StartPlay() {
    if (state_.LastContract == CallPass) {
        EndOfHand();
        return;
    }
    view_.ClearTable();
    state_.TrickComplete = false;
    // What was typed during the auction is no part of a card: "N" is no suit.
    ClearKeyBuffer();
    if (state_.OpenRoom) {
        state_.SavedContract = state_.LastContract;
        state_.SavedDeclarer = state_.DeclarerSeat;
        state_.SavedDoubled = state_.DoubledState;
    }
    engines_.BeginPlay(state_.Options.ThinkingTime);
    state_.DummySeat = PartnerOf(state_.DeclarerSeat);

    state_.ClaimActive = false;
    view_.ClosePanels();
    EnableReplayHand(true);
    if (state_.OpenRoom) ShowContractPanel();
    ShowTricks();
    view_.HideTeams();
    state_.GamePhase = PhasePlay;
    if (state_.OpenRoom) {
        view_.RedrawAllHands(false);
        state_.PlayOutMode = 0;
        scoring::ClassifyHand(state_);
        playPad_ = {false, "&?Hint", true, false};
        view_.ShowPlayPad(playPad_);
        ShowWhoseTurn("");
    } else {
        ClearHumanControl();
        state_.PlayOutMode = 2;
    }
    BeforeEachPlay();
    PlayTrickToHuman();
}

void TableController::BeforeEachPlay() {
    engines_.BeforeEachPlay();
    if (state_.OpenRoom) OfferRevealInPlay();
}

// The seat to play, played by the user and face down, may be revealed; no
// other seat's hand is offered.
void TableController::OfferRevealInPlay() {
    const Seat seat = state_.CurrentSeat;
    ShowRevealOffer(HiddenHumanSeat(seat) ? "Sh&ow " + SeatName(seat) + "'s Hand" : "");
}

void TableController::PlayTrickToHuman() {
    state_.PlayStartTime = clock_.NowMs();
    view_.BusyCursor(true);
    const int limit = state_.PlayOutMode == 2 ? 13 : state_.TricksCompleted;
    while (state_.TricksCompleted <= limit && engines_.ComputerToPlay()) {
        if (state_.OpenRoom && state_.PlayOutMode != 2 && whoseTurnShowing_)
            ShowWhoseTurn(SeatName(state_.CurrentSeat) + " thinking");
        state_.CurrentCard = engines_.ChooseCard();
        MakePlay();
    }
    view_.BusyCursor(false);
    if (state_.CardsPlayed == 52 && state_.PlayOutMode == 2)
        EndOfHand();
    else if (state_.OpenRoom)
        ClearToggle();
}

void TableController::MakePlay() {
    const Seat seat = state_.CurrentSeat;
    const CardCode card = state_.CurrentCard;
    if (state_.OpenRoom) {
        view_.HideAuctionReview();
        view_.HideScorePad();
        if (HiddenHumanSeat(seat)) view_.RedrawHand(seat, false);
        if (state_.PlayOutMode != 2) {
            view_.ShowPlayPad(playPad_);
            view_.MoveCardToTable(seat, card);
        }
    }
    engines_.PlayCard(card);
    if (state_.OpenRoom) {
        ClearKeyBuffer();
        playPad_.HintCaption = "H&int";
        playPad_.HintEnabled = CardsLeft();
        if (state_.PlayOutMode != 2)
            view_.RedrawHand(seat, state_.Hands[seat].FaceUp || state_.ShowAllHands);
        ShowTricks();
        state_.TrickComplete = state_.TrickPosition == 1;
        if (state_.CardsPlayed == 1) ExposeDummy();
    }
    BeforeEachPlay();
}

void TableController::ClearToggle() {
    const Seat seat = state_.CurrentSeat;
    // Once the 52nd card is down there is no card left to hint.
    playPad_ = {state_.CardsPlayed > 0, "H&int", CardsLeft(), state_.TrickComplete};
    view_.ShowPlayPad(playPad_);
    if (state_.TrickComplete) {
        ShowWhoseTurn("");
        return;
    }
    const bool leads = state_.TrickPosition == 1 && state_.CardsPlayed > 0;
    std::string text = SeatName(seat) + (leads ? "'s Lead" : "'s Play");
    if (!(state_.Hands[seat].FaceUp || state_.ShowAllHands)) text += " - Use Hint";
    ShowWhoseTurn(text);
    // The keys start from the seat's default card, unless a claim runs.
    if (!state_.ClaimActive && state_.GamePhase == PhasePlay) SelectDefaultCard();
}

void TableController::ShowWhoseTurn(const std::string& text) {
    whoseTurnShowing_ = !text.empty();
    view_.ShowWhoseTurn(text);
}

void TableController::ReadyforHuman() {
    if (state_.TrickComplete)
        ClearToggle();
    else
        PlayTrickToHuman();
}

bool TableController::PlayUserCard(CardCode card) {
    return SelectCard(state_.CurrentSeat, card);
}

void TableController::ClearPlay() {
    // Only the trick of the board in play is cleared: no other board's
    // trick is on the table.
    if (state_.GamePhase != PhasePlay || !state_.TrickComplete) return;
    view_.ClearTable();
    state_.TrickComplete = false;
    if (state_.TricksCompleted >= 13)
        EndOfHand();
    else
        PlayTrickToHuman();
}

// --- moving on ---

bool TableController::CardsLeft() const {
    return state_.CardsPlayed < 52;
}

void TableController::ClearTricks() {
    view_.ClearTable();
    state_.TrickComplete = false;
    state_.ClearTricks();
}

// All 52 cards are down and the last trick still lies on the table: the
// board is played to its end, so it is ended and recorded as Clear Table
// ends it before another board is dealt.
void TableController::EndFinishedPlay() {
    if (state_.GamePhase == PhasePlay && state_.OpenRoom && !CardsLeft()) ClearPlay();
}

void TableController::NextBoard() {
    if (EndIfStartFailed()) return;
    EndFinishedPlay();
    CloseGamePanel();
    if (state_.Options.MatchLastBoard > 0 &&
        handFile_.DealNumber == state_.Options.MatchLastBoard) {
        HandOverMatch();
        return;
    }
    handFile_.DealNumber += 1;
    StartNewHand();
}

// The match's last board is done: the machine goes to the next player, who
// starts at the match's first board. Without a new player the last board is
// dealt again behind the Dealer Options panel.
void TableController::HandOverMatch() {
    if (EndIfStartFailed()) return;
    // The next player sees nothing of the one who has just finished: the
    // match pad with their contracts and results, the contract panel with
    // their contract and tricks (the team names take its place, and it does
    // not come back when the new player's name is shown), and the four
    // hands of the last board go out of view before the machine is handed
    // over.
    view_.HideMatchScorePad();
    contractShown_.reset();
    ShowTeams();
    state_.ShowAllHands = false;
    for (THands& hand : state_.Hands)
        hand.FaceUp = false;
    view_.RedrawAllHands(false);
    // Until another player is chosen, the match dialog's Score Book and
    // Match Results show nothing of the match: its boards are the next
    // player's to play.
    bool cancelled = true;
    {
        struct HandingOver {
            GameState& State;
            ~HandingOver() { State.MatchFinishedBy.clear(); }
        } handingOver{state_};
        state_.MatchFinishedBy = state_.Options.PlayerName;
        prompts_.Message("You've finished playing all hands in this match. You should let the "
                         "next player have the computer.");
        cancelled = prompts_.ShowDialogKind(MatchPlayerDialog);
    }
    // The dialog's Match Results may have opened the pad again: it is closed
    // before the board is dealt, whoever plays it.
    view_.HideMatchScorePad();
    if (!cancelled) handFile_.DealNumber = state_.Options.MatchFirstBoard;
    StartNewHand();
    if (cancelled) DealingOptionsClick();
}

void TableController::PriorBoard() {
    if (EndIfStartFailed()) return;
    EndFinishedPlay();
    CloseGamePanel();
    handFile_.DealNumber -= 1;
    StartNewHand();
}

} // namespace tw::table
