// The end of a hand: its score, its record in the hand file, the second
// room played by the computer with the convention cards exchanged, the score
// pads and the end-of-hand panel.
#include "table/TableController.h"

#include "table/TableRecord.h"

#include "deal/AuctionList.h"
#include "deal/GameState.h"
#include "deal/PlayerStats.h"
#include "scoring/BoardResults.h"
#include "scoring/RubberSheet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace tw::table {

namespace {

std::string TwoDecimals(double value) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, ec == std::errc{} ? end : buffer);
}

// Exchanges the two sides' convention cards for the second room and back
// again when it ends, however it ends.
class ExchangedCards {
public:
    explicit ExchangedCards(DealEngines& engines) : engines_(engines) {
        engines_.SwapConventionCards();
    }
    ~ExchangedCards() { engines_.SwapConventionCards(); }
    ExchangedCards(const ExchangedCards&) = delete;
    ExchangedCards& operator=(const ExchangedCards&) = delete;

private:
    DealEngines& engines_;
};

// Puts the table back in the open room when the second room ends, however
// it ends.
class SecondRoomFlag {
public:
    explicit SecondRoomFlag(GameState& state) : state_(state) {}
    ~SecondRoomFlag() { state_.OpenRoom = true; }
    SecondRoomFlag(const SecondRoomFlag&) = delete;
    SecondRoomFlag& operator=(const SecondRoomFlag&) = delete;

private:
    GameState& state_;
};

scoring::DealtHoldings DealtCards(const GameState& state) {
    scoring::DealtHoldings dealt{};
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            dealt[seat][suit] = state.Hands[seat].Suits[suit].DealtCards;
    return dealt;
}

} // namespace

void TableController::EndOfHand() {
    state_.GamePhase = PhaseHandOver;
    view_.ClosePanels();
    state_.Plays[52].Seat = state_.LeaderSeat;
    state_.ClaimActive = false;
    state_.RestoreDealtHands();
    ApplySeatOptions();

    const bool vulnerable = handFile_.VulStatus(SideOfSeat(state_.DeclarerSeat));
    state_.HandScore = scorer_.ScoreContract(state_.LastContract, state_.DoubledState,
                                             state_.DeclarerSeat, vulnerable, state_.DeclarerTricks,
                                             Rubber() ? &state_.Options.Rubber.Values : nullptr,
                                             DealtCards(state_));

    if (!state_.OpenRoom) { // the second room is always recorded; PlayCR goes on
        RecordTable(true);
        return;
    }
    // A board the player has played before is scored and shown, not recorded.
    tableRecorded_ = !handFile_.AlreadyPlayed(state_.Options.PlayerName);
    openRoomPassedOut_ = state_.LastContract == CallPass;
    if (tableRecorded_) RecordTable(false);
    // A board with exactly one table, the user's of this hand or of an
    // earlier one, is played in the second room outside a match. The board
    // is saved once, with everything it adds to the file: after the second
    // room when one is played, else at once.
    const bool secondRoom = !Rubber() && handFile_.TableCount() == 1 && !InMatchRange();
    if (tableRecorded_ && !secondRoom) handFile_.Save();

    // The contract panel keeps the open room's tricks, whatever the second
    // room then takes.
    const TricksShown openRoomTricks = openRoomPassedOut_ ? TricksShown{} : CurrentTricks();
    view_.ClearTable();
    state_.TrickComplete = false;
    openRoomTable_ = handFile_.TableCount();
    ShowDealtHands();
    closedRoomPlayed_ = false;

    if (Rubber()) {
        ShowRubberScorePad();
        // The rubber sheet now holds the hand, with its totals: kept at
        // once, as the hand file keeps its table, so that a crash or a kill
        // does not take the hand off the sheet.
        deal::SaveOptions(state_.Options, folder_, prompts_);
    } else if (secondRoom) {
        {
            SecondRoomFlag backToOpenRoom(state_);
            try {
                PlayCR();
            } catch (...) {
                // The user's own table is whole: it is kept, whatever
                // stopped the second room.
                handFile_.Save();
                throw;
            }
            FillinScorePad();
        }
    } else {
        FillinScorePad();
    }

    // The second room's contract leaves the layout of the dealt hands as it
    // is drawn: as for a spade contract.
    state_.LastStrain = Spades;
    ShowTricks(openRoomTricks);
    EOSEnable();
    endOfHand_.ScorePadEnabled = false; // the pad is already showing
    view_.ShowEndOfHand(endOfHand_);
    EnableReplayHand(true);
}

// After the hand the four hands lie face up as dealt, laid out as for a
// spade contract, and stay so until the next deal or Replay Hand, whatever
// is drawn afresh meanwhile.
void TableController::ShowDealtHands() {
    state_.LastStrain = Spades;
    for (THands& hand : state_.Hands)
        hand.FaceUp = true;
    view_.RedrawAllHands(true);
}

void TableController::RecordTable(bool save) {
    CopyTableResults();
    handFile_.WriteTable();
    scoring::ComputeBoardResults(handFile_);
    if (save) handFile_.Save();
}

void TableController::CopyTableResults() {
    deal::TZKF& hf = handFile_;
    const deal::SeatSet plays = state_.Options.HandsYouPlay;
    for (int seat = 0; seat < 4; ++seat) {
        const std::string letter(SeatLetters[seat]);
        const bool users =
            (plays & deal::SeatBit(seat)) || (plays & deal::SeatBit(PartnerOf(seat)));
        if (!state_.OpenRoom)
            hf.Players[seat] = "Closed - " + letter;
        else if (users)
            hf.Players[seat] = state_.Options.PlayerName.substr(0, deal::PlayerNameLength);
        else
            hf.Players[seat] = "Vorn 3 " + letter;
    }
    CopyTableRecord(state_, hf);
}

void TableController::PlayCR() {
    view_.BusyCursor(true);
    handFile_.Remarks.clear();
    FillinScorePad();

    closedRoomPlayed_ = true;
    state_.OpenRoom = false;
    view_.HideTeams();
    view_.ShowPlayTime("CLOSED ROOM now playing");
    {
        // The computer's North-South now bid with the user's opponents' card
        // and its East-West with the user's side's card.
        ExchangedCards exchanged(engines_);
        engines_.StartBidding();
        engines_.ComputerBids();
        StartPlay();
    }
    state_.ClosedRoomAuction = state_.Auction;
    state_.ClosedRoomNotes = state_.AuctionNotes;
    view_.BusyCursor(false);
}

void TableController::FillinScorePad() {
    // In a match, the match score pad: a window over the table, it is not
    // opened while the Dealer Options panel is up (a board played out with
    // the panel up), whose buttons it would hide. The Score Pad button and
    // Match Results (F8) open it once the panel is left.
    if (!InMatchRange())
        OtherScorePads();
    else if (!dealerOptionsShowing_)
        view_.ShowMatchScorePad();
}

std::string TableController::RtJustify(const std::string& text) const {
    char x[16];
    std::snprintf(x, sizeof x, "%3.3d", 221 - view_.TextWidth(text));
    return ("\x09" + std::string(x) + text).substr(0, 30);
}

void TableController::OtherScorePads() {
    const bool open = state_.OpenRoom;
    const bool eastWest = UserSitsEastWest();
    const bool matchpoints = state_.Options.ScoringMethod == 1;
    if (open) scorePad_.clear();
    scorePad_.push_back(std::string("\x03") + (open ? " Open Room" : " Closed Room") + "\x04");
    const std::string result = scoring::ContractResultText(
        state_.LastContract, state_.DoubledState, state_.DeclarerSeat, state_.DeclarerTricks);
    const std::string score = scoring::SignedScoreText(state_.HandScore, open, eastWest);
    if (open) {
        scorePad_.push_back("    " + result + RtJustify(score));
        openRoomScore_ = state_.HandScore;
    } else {
        scorePad_.push_back("    " + result + "\x01" + RtJustify(score) + "\x02");
        // The team's net: its own North-South result against the other
        // room's, the other way round for a team sitting East-West.
        const std::int32_t net = (openRoomScore_ - state_.HandScore) * (eastWest ? -1 : 1);
        scorePad_.push_back(" Your team's Net Score" + RtJustify(std::to_string(net)));

        double value = matchpoints ? handFile_.ReadMPSfor(openRoomTable_)
                                   : handFile_.ReadIMPSfor(openRoomTable_);
        if (eastWest) value = matchpoints ? (handFile_.TableCount() - 1) - value : -value;
        // A passed-out open room was never classified: it joins no row.
        if (!matchpoints && !openRoomPassedOut_) {
            const int column = state_.StatSide ^ (eastWest ? 1 : 0);
            state_.StatCounts[state_.HandCategory][column] += 1;
            state_.StatImps[state_.HandCategory][column] += value;
            // Saved at once, so that no board is lost to a crash or a kill.
            deal::SaveStatistics(state_, folder_, prompts_);
        }
        state_.RunningTotal += value;
        const std::string unit = matchpoints ? " MPs" : " IMPs";
        scorePad_.push_back(" ");
        scorePad_.push_back(unit + " won this hand" + RtJustify(TwoDecimals(value)));
        scorePad_.push_back(" ");
        scorePad_.push_back("Total " + unit + " won" + RtJustify(TwoDecimals(state_.RunningTotal)));
    }
    view_.ShowScorePad(scorePad_, false);
}

void TableController::ShowRubberScorePad() {
    scoring::RubberPadHand hand;
    hand.HandOver = state_.GamePhase == PhaseHandOver;
    hand.ResultText = scoring::ContractResultText(state_.LastContract, state_.DoubledState,
                                                  state_.DeclarerSeat, state_.DeclarerTricks);
    const scoring::Honours honours =
        scoring::HonoursBonus(DealtCards(state_), scorer_.ScoredStrain);
    if (honours.Seat >= 0) hand.HonoursHolder = std::string(SeatNames[honours.Seat]);
    hand.DeclarerRow = state_.DeclarerSeat & 1;
    hand.LastGameColumn = scorer_.LastGameColumn;
    hand.ItemHeight = view_.ScorePadItemHeight();
    view_.ShowScorePad(scoring::FillRubberScorePad(state_.Options.Rubber.Values, hand), true);
}

void TableController::EOSEnable() {
    endOfHand_.ClosedBidsEnabled = closedRoomPlayed_ && !Rubber();
    endOfHand_.OpenBidsEnabled = true;
    endOfHand_.ScorePadEnabled = true;
    endOfHand_.ReplayHandEnabled = true;
    endOfHand_.Focus = "&New Hand";
}

void TableController::ScorePadClosed() {
    if (state_.GamePhase == PhaseHandOver) endOfHand_.ScorePadEnabled = true;
}

void TableController::ShowScoreBook() {
    prompts_.ShowScoreBook();
}

void TableController::EOSClick(EndOfHandButton button) {
    EOSEnable();
    switch (button) {
    case EndOfHandButton::NewHand: NextBoard(); return;
    case EndOfHandButton::ScoreBook: {
        const std::uint8_t phase = state_.GamePhase;
        state_.GamePhase = PhaseHandOver;
        prompts_.ShowScoreBook();
        state_.GamePhase = phase;
        break;
    }
    case EndOfHandButton::OpenBids:
        endOfHand_.OpenBidsEnabled = false;
        FillBidReview(true);
        break;
    case EndOfHandButton::ClosedBids:
        endOfHand_.ClosedBidsEnabled = false;
        FillBidReview(false);
        break;
    case EndOfHandButton::RebidHand: RebidHand(); return;
    case EndOfHandButton::ScorePad:
        // Nor is the match pad opened over the Dealer Options panel; the
        // button stays for when the panel is left.
        if (InMatchRange() && dealerOptionsShowing_) break;
        endOfHand_.ScorePadEnabled = false;
        if (InMatchRange())
            view_.ShowMatchScorePad();
        else if (Rubber())
            ShowRubberScorePad();
        else
            view_.ShowScorePad(scorePad_, false);
        break;
    }
    view_.ShowEndOfHand(endOfHand_);
}

void TableController::FillBidReview(bool openRoom) {
    state_.Auction = openRoom ? state_.OpenRoomAuction : state_.ClosedRoomAuction;
    state_.AuctionNotes = openRoom ? state_.OpenRoomNotes : state_.ClosedRoomNotes;
    view_.ShowAuctionReview(AuctionListColour(state_.Options.ScreenColours, openRoom));
    engines_.ShowAuctionList();
    state_.CallCount = static_cast<std::int32_t>(state_.Auction.size()) - 1;
    if (state_.AuctionListBox)
        state_.AuctionListBox->SetTopIndex(std::max(0, state_.CallCount - state_.AlertCounter - 8));
}

// Before any board is dealt there is no deal to bid again: the next board
// is dealt instead.
void TableController::RebidHand() {
    if (EndIfStartFailed()) return;
    EndFinishedPlay();
    if (handDealt_)
        StartNewHand();
    else
        NextBoard();
}

} // namespace tw::table
