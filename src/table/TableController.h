#pragma once
// The table: the driver of every deal, from dealing through the auction and
// the play to the end of the hand and the computer's second room. The window
// calls its entry points from its buttons, keys and menus; the computer's
// calls and cards are made inside them, in a loop, until a seat the user
// plays is to act. It shows everything through TableView and asks through
// TablePrompts, so it runs the same with the window or without one.
#include "deal/Clock.h"
#include "deal/DealGenerator.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "scoring/ScoreContract.h"
#include "table/DealEngines.h"
#include "table/Preferences.h"
#include "table/TableKeys.h"
#include "table/TablePrompts.h"
#include "table/TableView.h"
#include "table/WindowGate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {
class GameState;
} // namespace tw

namespace tw::table {

class TableController {
public:
    TableController(GameState& state, deal::TZKF& handFile, const deal::ProgramFolder& folder,
                    DealEngines& engines, TableView& view, TablePrompts& prompts,
                    const Clock& clock);

    // --- start-up and shut-down ---
    // The start of the run: options, alert texts, the player, the hand file
    // positioned at the first board the player has not played, statistics,
    // both sides' convention cards; then the Dealer Options panel. False when
    // start-up failed (the alert file is missing): no deal may be started and
    // any choice on the panel ends the program.
    bool StartUp();
    // The end of the run: a board whose 52 cards are down is ended and
    // recorded first, as Clear Table ends it, showing and asking nothing;
    // then the hand file is saved when it was opened, the options written
    // with the clean-close mark and the statistics that were loaded saved.
    // Nothing for a copy that found the program folder in use.
    void ShutDown();
    // Start-up found another copy of the program running on the program
    // folder, or a folder it cannot write in: this copy must stop at once,
    // having written nothing.
    bool FolderInUse() const { return folderInUse_; }
    // After a failed start-up nothing may be dealt, replayed, bid again,
    // chosen or saved: every command that would do so ends the program
    // (TableView::EndProgram) and is refused, as every choice on the Dealer
    // Options panel is. True when it did.
    bool EndIfStartFailed();

    // --- the deal cycle ---
    // Deals board HandFile.DealNumber and starts its auction.
    void StartNewHand();
    // The user's call, as the bid pad or the keys leave it in CallText
    // ("P", "X", "C1".."N7"). False when it was refused (with a beep).
    bool ProcessBid(const std::string& callText);
    // Makes CallToMake for the seat to call, lets the computer call, then
    // ends the auction or shows the bid pad again. False when refused.
    bool AcceptBid();
    // Shows the contract and the end-of-bidding panel.
    void AfterBidding();
    // Starts the card play (a passed-out deal goes to the end of the hand).
    void StartPlay();
    // The computer plays until a seat the user plays is to play or the
    // trick is complete.
    void PlayTrickToHuman();
    // Plays CurrentCard for CurrentSeat.
    void MakePlay();
    void BeforeEachPlay();
    // After the user's card: waits for the trick to be cleared, or lets the
    // computer play on.
    void ReadyforHuman();
    // The user's card for the seat to play: played when it is that seat's
    // and follows suit (or the seat cannot), else refused with a beep.
    bool PlayUserCard(CardCode card);
    // Clears a complete trick of the board in play; ends the hand after the
    // 13th. Nothing in any other phase.
    void ClearPlay();
    // Scores and records the hand, plays the second room, shows the pads.
    void EndOfHand();

    // --- the end-of-hand panel ---
    void EOSClick(EndOfHandButton button);
    // The player closed the score pad after the hand (a click on it, Close
    // Score Pad, Clear Bidding Review): Score Pad brings it back.
    void ScorePadClosed();
    // Rebid Hand (the end-of-hand button and the menu item): the same board
    // dealt again from its first call; the next board before any is dealt.
    void RebidHand();
    // Puts one room's auction back into the auction list.
    void FillBidReview(bool openRoom);
    // The score book (F7): it shows the hand file's results with GamePhase 3
    // while it is open, and gives the table its deal and phase back.
    void ShowScoreBook();

    // --- moving on ---
    // Next board: board number + 1 (at the last board of a match the machine
    // goes to the next player, which the match windows do) and deal it.
    void NextBoard();
    // The previous board.
    void PriorBoard();
    // At the match's last board: the next player's turn.
    void HandOverMatch();

    // --- the table's commands (TableCommands.cpp) ---
    // A key pressed while the table window is active, looked up in the key
    // map by the phase; true when the key was used up.
    bool FormKeyDown(const TableKey& key);
    // A letter pressed with Alt: the menu or the button of the panel in view
    // that it reaches now.
    AltCommand AltLetterCommand(char letter) const;
    // The panel in view with its buttons' captions and enabled states.
    AltView AltLetterView() const;
    // A click on a card control of `seat`: played when it is that seat's
    // turn in the play, the card is held and it follows suit (or the seat
    // cannot), else refused with the asterisk beep.
    bool SelectCard(Seat seat, CardCode card);
    // A click on the table area or Clear Table: clears a complete trick.
    void TableClick();
    // Plays CurrentCard for the seat to play when it holds it and may play
    // it; else the exclamation beep and the default card highlighted again.
    void OKPlay();
    // CurrentCard := the lowest card of the led suit, or of the default suit
    // when leading or void, and highlighted.
    void SelectDefaultCard();
    // The play pad's Hint: the first press shows the computer's card, the
    // second plays it.
    void TPPHintClick();
    // The play pad's Take Back: exactly one card, whoever played it.
    void TPPBackupClick();
    // Fast Claim: the computer plays every seat to the end, unseen.
    void TPPClaimClick();
    // Take Back of the last call, whoever made it.
    void ButTakeBackBidClick();
    // Replay Hand: the open room's contract played again from the lead.
    void EOSReplayClick();
    // The reveal button: shows or hides the hand of the seat to act.
    void HomeButClick();
    // Shows the Dealer Options panel.
    void DealingOptionsClick();
    // Hides the Dealer Options panel when it is showing.
    void CloseGamePanel();
    // A program mode chosen on the Dealer Options panel (0..6) or by the
    // menu (4, the random seed): its dialog, the board number, the first
    // board. False when start-up failed: the program ends.
    bool GamePanelClick(int mode);
    // The panel's Cancel: back to the panel of the phase. False when
    // start-up failed: the program ends.
    bool BitBtn1Click();
    // The name chosen (the box's selected item) or else typed in the player
    // box becomes the current player, even when it is the current one. False
    // when no player was chosen (an empty name; after a failed start-up the
    // program ends).
    bool MyVornPlayersChange(const std::string& selected, const std::string& typed);
    bool MyVornPlayersChange(const std::string& typed) { return MyVornPlayersChange("", typed); }
    // Save Hand: the hand file saved, then the Save Hand dialog.
    void ArchiveHand1Click();
    // Zero Rubber Score Pad: the rubber sheet cleared and shown.
    void ZeroRubberScorePad();
    bool DealerOptionsShowing() const { return dealerOptionsShowing_; }

    // --- explain, hint and the test pad (HintCommands.cpp) ---
    // What the seat's calls have shown, on the hint pad without Accept.
    void ExplainClick(Seat seat);
    // The computer's call for the seat to call, explained; Accept makes it.
    void ButHintBidClick();
    // Switches the bid pad between bidding mode and test mode.
    void ButTestitClick();
    // Back to bidding mode.
    void PadtoBidding();
    bool TestMode() const { return testMode_; }

    // --- the preferences (Preferences.cpp) ---
    // The preferences window's choices as it opens: the seat groups are
    // disabled in a match.
    PreferenceChoices LoadPreferences() const;
    // OK: the choices stored and the options written; then the deal in
    // progress follows them (a seat the user no longer plays is the
    // computer's at once).
    void SetupOptions1Click(const PreferenceChoices& choices);
    const PlayPadDisplay& PlayPad() const { return playPad_; }
    const std::string& RevealCaption() const { return revealCaption_; }

    // --- what the window reads ---
    GameState& State() { return state_; }
    deal::TZKF& HandFile() { return handFile_; }
    deal::DealGenerator& Dealer() { return dealer_; }
    const scoring::Scorer& Score() const { return scorer_; }
    bool ClosedRoomPlayed() const { return closedRoomPlayed_; }
    std::int32_t OpenRoomScore() const { return openRoomScore_; }
    std::int32_t OpenRoomTable() const { return openRoomTable_; }
    // The seat to call: (dealer + CallCount) and 3.
    Seat SeatToCall() const;
    // The call may be made now by the seat to call.
    bool CallAllowed(int call) const;
    // The user's team sits East-West: the user plays only East-West seats.
    bool UserSitsEastWest() const;
    // Fills the current table of the hand file from the game state.
    void CopyTableResults();

    // The team names and the caption shown afresh after the convention cards
    // or the player changed (F10, F11, the match player dialog). Once the
    // auction is over the contract panel stays in front: the team panel
    // takes its place again only with the next deal.
    void ShowTeamsAgain();

    // Seat flags of the hands.
    void ApplySeatOptions();
    void ClearHumanControl();
    bool HiddenHumanSeat(int seat) const;
    void ExposeDummy();

    // Table module variables.
    std::string KeyStrain, KeyLevel;
    bool ReplayingAuction = false;

    // Used by the window's play-pad and menu commands as well.
    // The bid pad for the seat to call.
    void AdjustBidPad();
    // Prepares the user's turn on the play pad.
    void ClearToggle();
    void ShowTeams();
    // The window's caption: the program, the player and the hand file.
    std::string WindowCaption() const;
    void ShowRubberScorePad();

private:
    // The dialogs and steps of start-up.
    void AskPlayerName();
    void LoadConventionCards();
    void ComputerCallsThenUsersTurn();
    void ClearKeyBuffer();
    void BadKey();
    void ShowWhoseTurn(const std::string& text);
    void ShowBoard();
    std::string PlayedBeforeMark() const;
    void ShowTricks();
    // The trick counts and play time of the table as now played, for the
    // contract panel.
    struct TricksShown {
        int NorthSouth = 0, EastWest = 0;
        std::string PlayTime;
    };
    TricksShown CurrentTricks() const;
    void ShowTricks(const TricksShown& tricks);
    // The contract panel: the live contract's picture, kept with the trick
    // counts last shown so that the panel can come back as it was.
    struct ContractShown {
        CallCode Contract = CallPass;
        DoubledState Doubled = Undoubled;
        Seat Declarer = North;
    };
    void ShowContractPanel();
    // The contract panel as last shown, when a contract of this deal is in
    // view (the auction is over); else nothing.
    void RestoreContractPanel();
    // A card offered so soon after the user's play that left a finished
    // trick on the table is the rest of a double-click or a repeated key,
    // not a lead to the next trick.
    bool TooSoonAfterTrick() const;
    // The second room, played by the computer with the cards exchanged.
    void PlayCR();
    // The IMP or matchpoint score pad (the match score pad in a match).
    void FillinScorePad();
    void OtherScorePads();
    std::string RtJustify(const std::string& text) const;
    void EOSEnable();
    bool Rubber() const;
    bool InMatchRange() const;
    // The four hands face up as dealt, as the table shows them after the hand.
    void ShowDealtHands();
    // Records the table just finished; `save` saves the file at once.
    void RecordTable(bool save);
    // A card of the deal is still to be played.
    bool CardsLeft() const;
    // No card of the board is played or on the table.
    void ClearTricks();
    // The board whose 52 cards are down is ended before another is dealt.
    void EndFinishedPlay();
    // The hand file and board back as they were after a dialog closed
    // without a choice.
    void KeepTableAsItWas(const std::string& boardFile, std::int32_t board);
    // Commands' helpers.
    void TakeBackLastCall(bool silent);
    void LeavePanel();
    bool CardAllowed(Seat seat, CardCode card) const;
    void PlayCurrentCard();
    void EnableReplayHand(bool enabled);
    void ShowRevealOffer(const std::string& caption);
    void OfferRevealInPlay();
    void UpdatePlayPad();
    // Runs the hint pad; on Accept makes its call when it is legal now.
    void TestBid(const bidding::HintPadText& pad);

    GameState& state_;
    deal::TZKF& handFile_;
    const deal::ProgramFolder& folder_;
    DealEngines& engines_;
    WindowGate gate_;       // the window's view and prompts, shut while the program ends
    TableView& view_;       // gate_
    TablePrompts& prompts_; // gate_
    const Clock& clock_;
    scoring::Scorer scorer_;
    deal::DealGenerator dealer_;

    bool closedRoomPlayed_ = false;
    std::int32_t openRoomScore_ = 0;
    std::int32_t openRoomTable_ = 0;
    bool handFileOpened_ = false;
    bool statisticsLoaded_ = false;
    deal::FolderLock folderLock_;
    bool folderInUse_ = false;
    bool tableRecorded_ = false; // the user's table of this deal was recorded
    bool openRoomPassedOut_ = false;
    std::vector<std::string> scorePad_;
    EndOfHandDisplay endOfHand_;
    EndOfBiddingDisplay endOfBidding_;
    PlayPadDisplay playPad_;
    bool whoseTurnShowing_ = false;
    bool dealerOptionsShowing_ = false;
    bool replayHandEnabled_ = false;
    std::string revealCaption_;
    bool testMode_ = false;
    bool testBidBusy_ = false;                   // the hint pad is up: Test Bid is disabled
    bool handDealt_ = false;                     // a board has been dealt in this run
    std::optional<ContractShown> contractShown_; // this deal's contract panel, once shown
    TricksShown tricksShown_;                    // the trick counts it shows
    std::int64_t trickShownAtMs_ = 0;            // when the user's play left a finished trick
};

} // namespace tw::table
