#pragma once
// A table view that writes every operation as a line of text, so that tests
// can read what the table showed, in order.
#include "deal/GameState.h"
#include "table/TableView.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tw::test {

// What the window would show at this moment, as the table's operations left
// it: the panels in view with their buttons, the cards on the table, the
// menu commands' enabled states.
struct TableScreen {
    bool BidPad = false;
    bool EndOfBidding = false;
    bool PlayPad = false;
    bool EndOfHand = false;
    bool DealerOptions = false;
    bool ScorePad = false;
    bool MatchScorePad = false;
    table::BidPadDisplay BidPadButtons;
    table::EndOfBiddingDisplay EndOfBiddingButtons;
    table::PlayPadDisplay PlayPadButtons;
    table::EndOfHandDisplay EndOfHandButtons;
    std::string RevealCaption;
    // The card on each seat's table card; 0 for none.
    std::array<CardCode, 4> TableCards{};
    // Each seat's hand as last drawn: face up or face down.
    std::array<bool, 4> HandFaceUp{};
    // The hand has ended since the board was dealt (its four hands were
    // drawn face up): a replay of it hides nothing the player has not seen.
    bool HandEnded = false;
    // A card has come to the table since the board was dealt: the opening
    // lead was made and dummy shown, though the lead may have been taken
    // back since.
    bool LeadSeen = false;
    // The contract panel, in the team names' place: in view or not, with
    // its picture of the contract (while that is shown) and its trick counts.
    bool ContractPanel = false;
    bool ContractPicture = false;
    CallCode Contract = CallPass;
    DoubledState Doubled = Undoubled;
    Seat Declarer = North;
    int TricksNorthSouth = 0, TricksEastWest = 0;
    bool ContractInView() const { return ContractPanel && ContractPicture; }
    // By TableCommand: prior hand, replay hand, review bidding, match
    // results, rebid hand; all disabled until a board is dealt.
    std::array<bool, 5> Commands{};
    bool Enabled(table::TableCommand command) const { return Commands[static_cast<int>(command)]; }
};

class RecordingTableView : public table::TableView {
public:
    void ShowBoard(const table::BoardDisplay& board) override;
    void ShowPlayedBefore(const std::string& mark) override;
    void ShowTeams(const std::string& northSouth, const std::string& eastWest,
                   const std::string& caption) override;
    void HideTeams() override;
    void ShowBidPad(const table::BidPadDisplay& pad) override;
    void HideBidPad() override;
    void ShowCaption(const std::string& caption) override { Add("caption " + caption); }
    void ShowEndOfBidding(const table::EndOfBiddingDisplay& panel) override;
    void ClosePanels() override;
    void ShowPlayPad(const table::PlayPadDisplay& pad) override;
    void ShowEndOfHand(const table::EndOfHandDisplay& panel) override;
    void ShowDealerOptions() override;
    void HideDealerOptions() override;
    void ShowContract(CallCode contract, DoubledState doubled, Seat declarer) override;
    void HideContract() override;
    void ShowTricks(int northSouth, int eastWest) override;
    void ShowPlayTime(const std::string& text) override;
    void ShowRevealOffer(const std::string& caption) override;
    void MoveCardToTable(Seat seat, CardCode card) override;
    void RedrawHand(Seat seat, bool faceUp) override;
    void RedrawAllHands(bool force) override;
    void ClearTable() override;
    void ShowWhoseTurn(const std::string& text) override;
    void ShowSelection() override;
    // Answers SelectionTarget: the card the test lays out next to CurrentCard.
    CardCode SelectionAfter(table::KeyName arrow) const override;
    CardCode SelectionTarget = 0;
    void ShowAuctionReview(std::uint32_t background) override;
    void HideAuctionReview() override;
    void ShowScorePad(const std::vector<std::string>& lines, bool enabled) override;
    void HideScorePad() override;
    void ShowMatchScorePad() override;
    void HideMatchScorePad() override;
    // Sixteen pixels.
    int ScorePadItemHeight() const override;
    // Seven pixels a character.
    int TextWidth(const std::string& text) const override;
    void EnableCommand(table::TableCommand command, bool enabled) override;
    void BusyCursor(bool on) override;
    void Beep(table::BeepKind kind) override;
    void EndProgram() override { Add("end program"); }

    // Every operation so far, one line each (none kept when KeepLines is
    // false, for runs of thousands of boards).
    const std::vector<std::string>& Lines() const { return lines_; }
    bool KeepLines = true;
    // Called with every operation's line as it is shown.
    std::function<void(const std::string&)> OnLine;
    const TableScreen& Screen() const { return screen_; }
    // The deal the table plays, when the test gives it: as the window does,
    // a card that leads a trick clears the last trick from the table first,
    // and a hand is drawn face up when it is forced, or its seat's face-up
    // flag or the state's all-hands flag is set.
    const GameState* State = nullptr;
    // The lines that begin with `prefix`.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
    // The last bid pad, end-of-bidding panel, score pad and end-of-hand panel shown.
    const table::BidPadDisplay& LastBidPad() const { return bidPad_; }
    const table::EndOfBiddingDisplay& LastEndOfBidding() const { return endOfBidding_; }
    const std::vector<std::string>& LastScorePad() const { return scorePad_; }
    const table::EndOfHandDisplay& LastEndOfHand() const { return endOfHand_; }
    bool BidPadShown() const { return bidPadShown_; }
    void Clear() { lines_.clear(); }

private:
    bool DrawnFaceUp(Seat seat, bool force) const;
    void Add(std::string line) const {
        if (OnLine) OnLine(line);
        if (KeepLines) lines_.push_back(std::move(line));
    }

    mutable std::vector<std::string> lines_;
    table::BidPadDisplay bidPad_;
    table::EndOfBiddingDisplay endOfBidding_;
    table::EndOfHandDisplay endOfHand_;
    std::vector<std::string> scorePad_;
    bool bidPadShown_ = false;
    TableScreen screen_;
};

} // namespace tw::test
