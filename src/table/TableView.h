#pragma once
// What the deal cycle shows at the table. The Qt table window implements it;
// tests use a recording view that writes every operation as a line of text.
// Texts are Windows-1252 bytes; score pad lines are in the list markup.
#include "deal/Codes.h"
#include "table/TableKeys.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tw::table {

// The board panel.
struct BoardDisplay {
    std::int32_t Number = 0;
    std::string DealerLetter;          // "N", "E", "S", "W"
    std::string VulText;               // "NONE", "NS", "EW", "BOTH"
    bool NorthSouthVulnerable = false; // their shapes are drawn red
    bool EastWestVulnerable = false;
    Seat Dealer = North; // outlined white
    std::string Source;  // "Practice Hand" or "# " + the hand seed
};

// The bid pad for the seat to call.
struct BidPadDisplay {
    std::string Title;              // seat name + "'s Bid"
    std::string PadTitle;           // " Bidding Box"
    std::array<bool, 38> Enabled{}; // by CallCode: 0 redouble, 1 double, 2 pass, 3..37 bids
    bool TakeBackEnabled = false;
    std::string RevealCaption; // "Sh&ow North's Hand", empty when hidden
    // Test mode: the pad title " Test Pad", the rows in screen colour 3
    // ("2nd Foreground") in place of 1, the Test Bid button captioned
    // "Bidding Box" and Take Back disabled.
    bool TestMode = false;
    std::string TestCaption = "&Test Bid";
    bool TestEnabled = true;
};

// The end-of-bidding panel's play button.
struct EndOfBiddingDisplay {
    std::string PlayCaption; // "Start &Play" or "&Closed Rm"
    bool PlayEnabled = true;
    std::string Focus; // the caption of the focused button
};

// The play pad's buttons.
struct PlayPadDisplay {
    bool TakeBackEnabled = false;
    std::string HintCaption; // "H&int", "&?Hint" or "&Play Hint"
    bool HintEnabled = true;
    bool ClearTableEnabled = false;
};

// The end-of-hand panel's buttons.
struct EndOfHandDisplay {
    bool ClosedBidsEnabled = false;
    bool ScorePadEnabled = true;
    bool OpenBidsEnabled = true;
    bool ReplayHandEnabled = true;
    std::string Focus = "&New Hand";
};

// Menu commands whose enabled state the deal cycle sets.
enum class TableCommand { PriorHand, ReplayHand, ReviewBidding, MatchResults, RebidHand };

// The buttons of the end-of-hand panel.
enum class EndOfHandButton { NewHand, ScoreBook, OpenBids, ClosedBids, RebidHand, ScorePad };

enum class BeepKind { Asterisk, Exclamation };

// The grey of the auction list while the second room's auction is reviewed.
inline constexpr std::uint32_t ClosedRoomListColour = 0x808080;

// The auction list's background: the screen colour the preferences give it
// ("2nd Background") while a deal is bid and played and for the open room's
// auction; the grey that marks the second room for that room's auction.
inline std::uint32_t AuctionListColour(const std::array<std::uint32_t, 4>& screenColours,
                                       bool openRoom) {
    return openRoom ? screenColours[2] & 0xFFFFFF : ClosedRoomListColour;
}

class TableView {
public:
    virtual ~TableView() = default;

    virtual void ShowBoard(const BoardDisplay& board) = 0;
    // "Playing Match", "Played Before" or empty.
    virtual void ShowPlayedBefore(const std::string& mark) = 0;
    // The team labels ("N-S:  " + card name, "E-W:  " + card name) and the
    // window caption.
    virtual void ShowTeams(const std::string& northSouth, const std::string& eastWest,
                           const std::string& caption) = 0;
    virtual void HideTeams() = 0;
    // The window caption alone (after the preferences).
    virtual void ShowCaption(const std::string& caption) = 0;

    virtual void ShowBidPad(const BidPadDisplay& pad) = 0;
    virtual void HideBidPad() = 0;
    virtual void ShowEndOfBidding(const EndOfBiddingDisplay& panel) = 0;
    // Hides the play pad and the end-of-bidding and end-of-hand panels.
    virtual void ClosePanels() = 0;
    virtual void ShowPlayPad(const PlayPadDisplay& pad) = 0;
    virtual void ShowEndOfHand(const EndOfHandDisplay& panel) = 0;
    virtual void ShowDealerOptions() = 0;
    virtual void HideDealerOptions() = 0;

    // The contract picture: the contract with its doubled state, by declarer.
    virtual void ShowContract(CallCode contract, DoubledState doubled, Seat declarer) = 0;
    virtual void HideContract() = 0;
    // The trick counts.
    virtual void ShowTricks(int northSouth, int eastWest) = 0;
    // The play-time label; hidden when the text is empty.
    virtual void ShowPlayTime(const std::string& text) = 0;
    // The offer to reveal the hand of the seat to act ("Sh&ow South's Hand");
    // hidden when empty.
    virtual void ShowRevealOffer(const std::string& caption) = 0;

    // A card taken off the seat's hand onto its table card.
    virtual void MoveCardToTable(Seat seat, CardCode card) = 0;
    virtual void RedrawHand(Seat seat, bool faceUp) = 0;
    // All four hands from their holdings; face up when `force`, else by
    // their face-up flags.
    virtual void RedrawAllHands(bool force) = 0;
    // Hides the four table cards.
    virtual void ClearTable() = 0;
    // The whose-turn text on the play pad; hidden when empty.
    virtual void ShowWhoseTurn(const std::string& text) = 0;
    // The highlighted card: CurrentCard shown highlighted in the hand to play
    // (not in an unseen play-out, nor in a hand face down).
    virtual void ShowSelection() = 0;
    // The card an arrow key moves the highlight to from CurrentCard, in the
    // hand to play as it is laid out: left and right the previous or next
    // card that may be played (wrapping), up and down the first such card of
    // the previous or next suit. 0 when that hand shows no CurrentCard.
    virtual CardCode SelectionAfter(KeyName arrow) const = 0;

    // The auction review panel, with its list's background colour.
    virtual void ShowAuctionReview(std::uint32_t background) = 0;
    virtual void HideAuctionReview() = 0;
    // The score pad: lines in the list markup; a disabled pad ignores clicks.
    virtual void ShowScorePad(const std::vector<std::string>& lines, bool enabled) = 0;
    virtual void HideScorePad() = 0;
    // The match score pad, filled by the match windows.
    virtual void ShowMatchScorePad() = 0;
    virtual void HideMatchScorePad() = 0;
    // The score pad's item height in pixels, for the rubber pad's ruled lines.
    virtual int ScorePadItemHeight() const = 0;
    // The width in pixels of a text in the auction list's font, for
    // right-aligned score pad entries.
    virtual int TextWidth(const std::string& text) const = 0;

    virtual void EnableCommand(TableCommand command, bool enabled) = 0;
    virtual void BusyCursor(bool on) = 0;
    virtual void Beep(BeepKind kind) = 0;
    // Ends the program once the command in progress has returned: the
    // window closes and the table shuts down as at Exit.
    virtual void EndProgram() = 0;
};

} // namespace tw::table
