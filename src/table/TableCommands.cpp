// The table's commands beyond the deal cycle: the keys, the cards clicked,
// the play pad (hint, take-back, claim), the take-back of a call, Replay
// Hand, revealing a hidden hand the user plays, and the Dealer Options panel
// with its program modes.
#include "table/TableController.h"

#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/Options.h"
#include "deal/PlayerStats.h"
#include "scoring/Match.h"
#include "table/CardSelection.h"

#include <cctype>

namespace tw::table {

namespace {

std::string SeatName(int seat) {
    return std::string(SeatNames.at(seat));
}

} // namespace

// --- small helpers ---

bool TableController::CardAllowed(Seat seat, CardCode card) const {
    const THands& hand = state_.Hands[seat];
    const TSuit suit = CardSuit(card);
    if ((hand.Suits[suit].Cards & (Holding{1} << CardRank(card))) == 0) return false;
    return state_.TrickPosition == 1 || suit == state_.LedSuit ||
           hand.Suits[state_.LedSuit].Cards == 0;
}

void TableController::PlayCurrentCard() {
    MakePlay();
    ReadyforHuman();
    if (state_.TrickComplete) trickShownAtMs_ = clock_.NowMs();
}

void TableController::EnableReplayHand(bool enabled) {
    replayHandEnabled_ = enabled;
    view_.EnableCommand(TableCommand::ReplayHand, enabled);
}

void TableController::ShowRevealOffer(const std::string& caption) {
    revealCaption_ = caption;
    view_.ShowRevealOffer(caption);
}

// The play pad's buttons as they now stand, while the play pad is up.
void TableController::UpdatePlayPad() {
    if (state_.GamePhase == PhasePlay && state_.OpenRoom) view_.ShowPlayPad(playPad_);
}

void TableController::SelectDefaultCard() {
    const CardCode card = DefaultCard(state_);
    if (card == 0) return;
    state_.CurrentCard = card;
    view_.ShowSelection();
}

// --- keys ---

bool TableController::FormKeyDown(const TableKey& key) {
    const KeyCommand command = KeyCommandFor(state_.GamePhase, key, state_.DeveloperMode);
    const char c = key.Character;
    switch (command) {
    case KeyCommand::NotUsed: return false;
    case KeyCommand::Nothing: break;
    case KeyCommand::SwapCards:
        engines_.SwapConventionCards();
        ShowTeamsAgain();
        return true;
    case KeyCommand::TakeBackCall:
        // Take Back is disabled on the test pad.
        if (state_.CallCount > 0 && !testMode_)
            ButTakeBackBidClick();
        else
            BadKey();
        return true;
    case KeyCommand::CallLevel: KeyLevel = std::string(1, c); break;
    case KeyCommand::CallStrain: KeyStrain = std::string(1, c); break;
    case KeyCommand::Pass:
    case KeyCommand::DoubleOrRedouble: break;
    case KeyCommand::TakeBackCard:
        if (playPad_.TakeBackEnabled)
            TPPBackupClick();
        else
            BadKey();
        return true;
    case KeyCommand::ClearOrPlay:
        if (state_.TrickComplete)
            ClearPlay();
        else
            OKPlay();
        return true;
    case KeyCommand::MoveSelection: {
        const CardCode card = view_.SelectionAfter(key.Name);
        if (card == 0) {
            view_.Beep(BeepKind::Exclamation);
        } else {
            state_.CurrentCard = card;
            view_.ShowSelection();
        }
        return true;
    }
    case KeyCommand::CardRank:
    case KeyCommand::CardSuit: {
        if (command == KeyCommand::CardRank)
            KeyLevel = c == '1' ? "T" : std::string(1, c);
        else
            KeyStrain = std::string(1, c);
        if (KeyStrain.empty() || KeyLevel.empty()) return true;
        const CardCode card = MakeCard(SuitOfChar(KeyStrain[0]), RankOfChar(KeyLevel[0]));
        if (TooSoonAfterTrick()) {
            ClearKeyBuffer();
        } else if (CardAllowed(state_.CurrentSeat, card)) {
            state_.CurrentCard = card;
            PlayCurrentCard();
        } else {
            // The buffers keep their characters: the next key tries again.
            view_.Beep(BeepKind::Exclamation);
        }
        return true;
    }
    case KeyCommand::BadKey: BadKey(); return true;
    }

    // A key of the auction: the call typed so far, made once it is whole.
    state_.CallText = KeyStrain + KeyLevel;
    if (state_.CallText.size() == 2) ProcessBid(state_.CallText);
    // "P" and "X" are the Pass and the Double or Redouble buttons' keys; only
    // a button that is enabled on the pad in view answers.
    if ((command == KeyCommand::Pass || command == KeyCommand::DoubleOrRedouble) &&
        !dealerOptionsShowing_) {
        const bool pass = command == KeyCommand::Pass;
        const bool enabled =
            pass ? CallAllowed(CallPass) : CallAllowed(CallDouble) || CallAllowed(CallRedouble);
        if (enabled && !engines_.AuctionOver()) ProcessBid(pass ? "P" : "X");
    }
    return true;
}

// --- Alt letters ---

AltView TableController::AltLetterView() const {
    AltView view;
    view.ReviewMenusEnabled = !dealerOptionsShowing_;
    auto add = [&view](AltCommand command, const std::string& caption, bool enabled = true) {
        view.Buttons.push_back({command, caption, enabled});
    };
    const auto reveal = [&] {
        if (!revealCaption_.empty()) add(AltCommand::Reveal, revealCaption_);
    };
    if (dealerOptionsShowing_) {
        view.Stage = TableStage::DealerOptions;
        view.Buttons = DealerOptionsButtons();
        return view;
    }
    switch (state_.GamePhase) {
    case PhaseBidding:
    case PhaseTestPad:
        if (engines_.AuctionOver()) break;
        view.Stage = TableStage::BidPad;
        add(AltCommand::Pass, "&Pass", CallAllowed(CallPass));
        add(AltCommand::Double, "&X Dbl", CallAllowed(CallDouble));
        add(AltCommand::Redouble, "&X ReDbl", CallAllowed(CallRedouble));
        add(AltCommand::ExplainBid, "&Explain Bid");
        add(AltCommand::HintBid, "H&int");
        add(AltCommand::TestBid, testMode_ ? "Bidding Box" : "&Test Bid", !testBidBusy_);
        add(AltCommand::TakeBackBid, "Take &Back", !testMode_ && state_.CallCount > 0);
        reveal();
        break;
    case PhaseAuctionOver:
        view.Stage = TableStage::EndOfBidding;
        add(AltCommand::StartPlay, endOfBidding_.PlayCaption, endOfBidding_.PlayEnabled);
        add(AltCommand::RebidAfterBidding, "&Rebid");
        add(AltCommand::NewHandAfterBidding, "Ne&w Hand");
        add(AltCommand::TakeBackAfterBidding, "Take &Back");
        break;
    case PhasePlay:
        if (!state_.OpenRoom) break;
        view.Stage = TableStage::PlayPad;
        add(AltCommand::FastClaim, "&Fast Claim");
        add(AltCommand::PlayHint, playPad_.HintCaption, playPad_.HintEnabled);
        add(AltCommand::TakeBackCard, "Take &Back", playPad_.TakeBackEnabled);
        add(AltCommand::ClearTable, "Clear &Table", playPad_.ClearTableEnabled);
        reveal();
        break;
    case PhaseHandOver:
        // Before any board is dealt no end-of-hand panel is in view.
        if (!handDealt_) break;
        view.Stage = TableStage::EndOfHand;
        add(AltCommand::EndNewHand, "&New Hand");
        add(AltCommand::EndScoreBook, "&Score Book");
        add(AltCommand::EndOpenBids, "&Open Bids", endOfHand_.OpenBidsEnabled);
        add(AltCommand::EndClosedBids, "&Closed Bids", endOfHand_.ClosedBidsEnabled);
        add(AltCommand::EndRebidHand, "&RebidHand");
        add(AltCommand::EndScorePad, "&Score Pad", endOfHand_.ScorePadEnabled);
        break;
    default: break;
    }
    return view;
}

AltCommand TableController::AltLetterCommand(char letter) const {
    return AltLetterCommandFor(AltLetterView(), letter);
}

// --- cards clicked and played by keys ---

bool TableController::SelectCard(Seat seat, CardCode card) {
    if (TooSoonAfterTrick()) return false;
    if (state_.GamePhase != PhasePlay || seat != state_.CurrentSeat || state_.CardsPlayed >= 52 ||
        !CardAllowed(seat, card)) {
        view_.Beep(BeepKind::Asterisk);
        return false;
    }
    state_.CurrentCard = card;
    PlayCurrentCard();
    return true;
}

void TableController::TableClick() {
    ClearPlay();
}

void TableController::OKPlay() {
    if (TooSoonAfterTrick()) return;
    if (state_.CardsPlayed >= 52 || !CardAllowed(state_.CurrentSeat, state_.CurrentCard)) {
        view_.Beep(BeepKind::Exclamation);
        SelectDefaultCard();
        return;
    }
    PlayCurrentCard();
}

// --- the play pad ---

void TableController::TPPHintClick() {
    // There is a hint only for a card still to be played.
    if (state_.GamePhase != PhasePlay || !CardsLeft()) return;
    if (playPad_.HintCaption != "&Play Hint") {
        playPad_.HintCaption = "&Play Hint";
        UpdatePlayPad();
        view_.BusyCursor(true);
        state_.NodeCount = 0;
        state_.PlayStartTime = clock_.NowMs();
        state_.CurrentCard = engines_.ChooseCard();
        view_.BusyCursor(false);
        ShowWhoseTurn("Hint: " + CardText(state_.CurrentCard));
        if (state_.PlayOutMode != 2) view_.ShowSelection();
    } else {
        OKPlay();
        playPad_.HintCaption = "&?Hint";
        if (state_.CardsPlayed >= 52) playPad_.HintEnabled = false;
        UpdatePlayPad();
    }
}

void TableController::TPPBackupClick() {
    if (state_.CardsPlayed == 0) return;
    playPad_.HintCaption = "&?Hint";
    const int t = state_.CardsPlayed - 1;
    const CardCode takenBack = state_.Plays[t].Card;
    engines_.UndoTrick();
    // A lead taken back: the trick before is played again from the record.
    if (t % 4 == 0 && t > 0) engines_.UndoTrick();
    view_.ClearTable();
    state_.TrickComplete = false;
    view_.RedrawAllHands(false);
    state_.RealCardsPlayed = state_.CardsPlayed;
    while (state_.CardsPlayed < t) {
        state_.CurrentCard = state_.Plays[state_.CardsPlayed].Card;
        MakePlay();
    }
    state_.CurrentCard = takenBack;
    state_.ClaimActive = false;
    ClearToggle();
}

void TableController::TPPClaimClick() {
    playPad_.HintCaption = "&?Hint";
    state_.PlayOutMode = 2;
    state_.ClaimActive = true;
    state_.PlayStartTime = clock_.NowMs();
    ClearHumanControl();
    state_.ShowAllHands = true;
    view_.ClearTable();
    state_.TrickComplete = false;
    state_.RestoreDealtHands();
    view_.RedrawAllHands(false);
    view_.ClosePanels();
    engines_.ReplayPlays();
    PlayTrickToHuman();
}

// --- take-back of a call, Replay Hand, reveal ---

void TableController::TakeBackLastCall(bool silent) {
    view_.ClosePanels();
    // The auction goes on: no contract is in view until it ends again.
    contractShown_.reset();
    ShowTeams();
    state_.GamePhase = PhaseBidding;
    if (!silent) view_.Beep(BeepKind::Asterisk);
    std::vector<int> kept;
    for (std::size_t k = 0; k + 1 < state_.Auction.size(); ++k)
        kept.push_back(TextToInt(state_.Auction[k]));
    if (!state_.Auction.empty()) engines_.ReplayAuction(kept);
    if (!ReplayingAuction) AdjustBidPad();
}

void TableController::ButTakeBackBidClick() {
    TakeBackLastCall(false);
}

void TableController::EOSReplayClick() {
    if (EndIfStartFailed()) return;
    // Only a kept contract is replayed: a passed-out deal has none.
    if (!IsBid(state_.SavedContract)) return;
    view_.HideScorePad();
    ApplySeatOptions();
    state_.RestoreDealtHands();
    view_.ClearTable();
    state_.TrickComplete = false;
    view_.ClosePanels();
    ReplayingAuction = true;
    state_.Auction = state_.OpenRoomAuction;
    state_.AuctionNotes = state_.OpenRoomNotes;
    TakeBackLastCall(true);
    ReplayingAuction = false;
    state_.CallToMake = CallPass;
    engines_.MakeCall();
    state_.LastContract = state_.SavedContract;
    state_.DeclarerSeat = state_.SavedDeclarer;
    state_.DoubledState = state_.SavedDoubled;
    state_.LastStrain = BidStrain(state_.SavedContract);
    state_.LastLevel = static_cast<std::uint8_t>(BidLevel(state_.SavedContract));
    view_.ShowAuctionReview(AuctionListColour(state_.Options.ScreenColours, true));
    StartPlay();
}

void TableController::HomeButClick() {
    const Seat seat = state_.GamePhase == PhasePlay ? state_.CurrentSeat : SeatToCall();
    THands& hand = state_.Hands[seat];
    const std::string show = "Sh&ow " + SeatName(seat) + "'s Hand";
    if (revealCaption_ == show) {
        hand.FaceUp = true;
        ShowRevealOffer("C&onceal " + SeatName(seat) + "'s Hand");
    } else {
        hand.FaceUp = false;
        ShowRevealOffer(show);
    }
    if (state_.GamePhase == PhaseBidding) AdjustBidPad();
    view_.RedrawHand(seat, hand.FaceUp);
    // Face up only until the hand is next drawn.
    hand.FaceUp = false;
}

// --- the Dealer Options panel ---

void TableController::DealingOptionsClick() {
    dealerOptionsShowing_ = true;
    // The match score pad, a window over the table, would hide the panel's
    // buttons: it is closed, and Match Results (F8) opens it again once the
    // panel is left.
    view_.HideMatchScorePad();
    view_.ShowDealerOptions();
}

void TableController::CloseGamePanel() {
    dealerOptionsShowing_ = false;
    view_.HideDealerOptions();
}

bool TableController::GamePanelClick(int mode) {
    if (EndIfStartFailed()) return false;
    EndFinishedPlay();
    CloseGamePanel();
    state_.Options.ProgramMode = static_cast<std::uint8_t>(mode);
    handFile_.Save();
    // Only the random-seed mode deals from a typed seed.
    if (mode != 4) handFile_.TypedSeed = 0;
    if (mode == 0) {
        if (!handFile_.TakesNewBoards()) handFile_.OpenNewHands();
        // A new file that cannot be started (the player has been told)
        // deals nothing.
        if (handFile_.TheLastHand() > 64 &&
            prompts_.AskYesNo(
                "There are > 64 hands in this file. Start a New Hands file at hand number 1?") &&
            !handFile_.OpenZKF("")) {
            DealingOptionsClick();
            return true;
        }
    } else {
        static constexpr int dialogs[7] = {0,
                                           PracticeHandDialog,
                                           CustomHandDialog,
                                           TournamentDialog,
                                           RandomSeedDialog,
                                           SelectHandDialog,
                                           NewMatchDialog};
        if (mode < 0 || mode > 6) return true;
        const std::string boardFile = handFile_.FileName;
        const std::int32_t board = handFile_.DealNumber;
        if (prompts_.ShowDialogKind(dialogs[mode])) {
            KeepTableAsItWas(boardFile, board);
            DealingOptionsClick();
            return true;
        }
    }
    // A new match starts without the pad of an earlier one over its boards.
    if (mode == 6) view_.HideMatchScorePad();
    if (Rubber() && (mode == 3 || mode == 6))
        prompts_.Message("You may want to switch to IMP or MP scoring mode", MessageKind::Plain);
    if (mode != 6) deal::NegateMatchLastBoard(state_.Options);
    // Practice and typed-seed deals are generated, and only "New Hands.zkf"
    // takes generated deals: either chosen while another hand file is open
    // goes on there (the typed seed stays with the hand file object).
    if ((mode == 1 || mode == 4) && !handFile_.TakesNewBoards()) handFile_.OpenNewHands();
    // Custom hands, replay and a tournament keep the board their dialog set;
    // every other mode goes on after the file's last deal.
    if (mode != 2 && mode != 5 && mode != 3) {
        handFile_.DealNumber = handFile_.TheLastHand();
        if (mode == 0 && state_.DeveloperMode && handFile_.DealNumber > 0)
            handFile_.DealNumber -= 1;
    }
    if (mode > 3 || mode == 2) state_.Options.ProgramMode = 0;
    NextBoard();
    state_.RunningTotal = 0;
    LeavePanel();
    deal::SaveOptions(state_.Options, folder_, prompts_);
    return true;
}

// Closed without a choice, a dialog leaves the table as it was. Select Hand
// opens each file the player looks at, and may delete one: the table gets
// its hand file and board back, so that the board in progress goes on in its
// own file and deal, where its table is written when it ends, and Next Hand
// and Rebid Hand go on from that board. When its file is gone, a board in
// progress cannot be recorded and the next board of the file now open is
// dealt in its place.
void TableController::KeepTableAsItWas(const std::string& boardFile, std::int32_t board) {
    if (handFile_.FileName == boardFile && handFile_.DealNumber == board) return;
    if (handFile_.FileName != boardFile &&
        (!folder_.Holds(boardFile) || !handFile_.OpenZKF(boardFile))) {
        handFile_.DealNumber = handFile_.TheLastHand();
        if (handDealt_ && state_.GamePhase != PhaseHandOver) NextBoard();
        return;
    }
    handFile_.DealNumber = board;
    if (handFile_.HasDeal(board)) handFile_.ReadDeal(board);
}

bool TableController::BitBtn1Click() {
    if (EndIfStartFailed()) return false;
    LeavePanel();
    return true;
}

// Leaves the Dealer Options panel and shows the panel of the phase.
void TableController::LeavePanel() {
    CloseGamePanel();
    RestoreContractPanel();
    switch (state_.GamePhase) {
    // The bid pad comes back as it was: in test mode the test pad.
    case PhaseBidding:
    case PhaseTestPad: AdjustBidPad(); break;
    // The finished auction keeps its panel: Start Play is still to come.
    case PhaseAuctionOver:
        view_.ShowAuctionReview(AuctionListColour(state_.Options.ScreenColours, true));
        view_.ShowEndOfBidding(endOfBidding_);
        break;
    case PhasePlay:
        // The play pad comes back with its buttons as they were.
        UpdatePlayPad();
        break;
    default:
        // Before any board is dealt no hand has ended: the table stays
        // empty, and Dealer Options (F4) or Next Hand (F2) go on from it.
        if (!handDealt_) break;
        endOfHand_.ScorePadEnabled = false;
        endOfHand_.ReplayHandEnabled = replayHandEnabled_;
        view_.ShowEndOfHand(endOfHand_);
        break;
    }
}

// The chosen or typed name becomes the current player: the statistics of the
// player leaving are saved and the new player's are read.
bool TableController::MyVornPlayersChange(const std::string& selected, const std::string& typed) {
    // The player box is one of the Dealer Options panel's choices.
    if (EndIfStartFailed()) return false;
    if (!scoring::ChooseMatchPlayer(state_, folder_, prompts_, selected, typed)) return false;
    deal::SaveOptions(state_.Options, folder_, prompts_);
    ShowTeams();
    return true;
}

void TableController::ArchiveHand1Click() {
    if (EndIfStartFailed()) return;
    handFile_.Save();
    prompts_.ShowDialogKind(SaveHandDialog);
}

void TableController::ZeroRubberScorePad() {
    deal::ClearRubberSheet(state_.Options);
    ShowRubberScorePad();
}

} // namespace tw::table
