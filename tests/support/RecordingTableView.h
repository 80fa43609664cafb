#pragma once
// A table view that writes every operation as a line of text, so that tests
// can read what the table showed, in order.
#include "table/TableView.h"

#include <string>
#include <vector>

namespace tw::test {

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
    // Sixteen pixels.
    int ScorePadItemHeight() const override;
    // Seven pixels a character.
    int TextWidth(const std::string& text) const override;
    void EnableCommand(table::TableCommand command, bool enabled) override;
    void BusyCursor(bool on) override;
    void Beep(table::BeepKind kind) override;
    void EndProgram() override { Add("end program"); }

    // Every operation so far, one line each.
    const std::vector<std::string>& Lines() const { return lines_; }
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
    void Add(std::string line) const { lines_.push_back(std::move(line)); }

    mutable std::vector<std::string> lines_;
    table::BidPadDisplay bidPad_;
    table::EndOfBiddingDisplay endOfBidding_;
    table::EndOfHandDisplay endOfHand_;
    std::vector<std::string> scorePad_;
    bool bidPadShown_ = false;
};

} // namespace tw::test
