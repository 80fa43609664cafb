#pragma once
// The way from the table to the window: everything the table shows and asks
// passes through here to the window's view and prompts. While the program
// ends the gate is shut: the window is being torn down and a logout waits on
// no one, so nothing is shown and nothing is asked (a question is answered
// No, a dialog cancelled, a message dropped).
#include "table/TablePrompts.h"
#include "table/TableView.h"

namespace tw {
class GameState;
class AuctionList;
class Prompts;
} // namespace tw

namespace tw::table {

class WindowGate final : public TableView, public TablePrompts {
public:
    WindowGate(TableView& view, TablePrompts& prompts) : view_(view), prompts_(prompts) {}

    // Shuts the gate for its lifetime, and with it the engines' way to the
    // window (the auction list, their messages); opens it again after.
    class Shut {
    public:
        Shut(WindowGate& gate, GameState& state);
        ~Shut();
        Shut(const Shut&) = delete;
        Shut& operator=(const Shut&) = delete;

    private:
        WindowGate& gate_;
        GameState& state_;
        AuctionList* list_;
        Prompts* prompter_;
    };

    // --- TableView ---
    void ShowBoard(const BoardDisplay& board) override;
    void ShowPlayedBefore(const std::string& mark) override;
    void ShowTeams(const std::string& northSouth, const std::string& eastWest,
                   const std::string& caption) override;
    void HideTeams() override;
    void ShowCaption(const std::string& caption) override;
    void ShowBidPad(const BidPadDisplay& pad) override;
    void HideBidPad() override;
    void ShowEndOfBidding(const EndOfBiddingDisplay& panel) override;
    void ClosePanels() override;
    void ShowPlayPad(const PlayPadDisplay& pad) override;
    void ShowEndOfHand(const EndOfHandDisplay& panel) override;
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
    CardCode SelectionAfter(KeyName arrow) const override;
    void ShowAuctionReview(std::uint32_t background) override;
    void HideAuctionReview() override;
    void ShowScorePad(const std::vector<std::string>& lines, bool enabled) override;
    void HideScorePad() override;
    void ShowMatchScorePad() override;
    void HideMatchScorePad() override;
    int ScorePadItemHeight() const override;
    int TextWidth(const std::string& text) const override;
    void EnableCommand(TableCommand command, bool enabled) override;
    void BusyCursor(bool on) override;
    void Beep(BeepKind kind) override;
    void EndProgram() override;

    // --- TablePrompts ---
    void Message(const std::string& text, MessageKind kind) override;
    bool AskYesNo(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    bool ShowDialogKind(int kind) override;
    void ShowScoreBook() override;
    std::optional<std::string> AskPlayerName(const std::string& defaultName) override;
    bool ShowHintPad(const bidding::HintPadText& pad) override;

private:
    TableView& view_;
    TablePrompts& prompts_;
    bool shut_ = false;
};

} // namespace tw::table
