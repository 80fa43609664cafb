/*
 * Turns each display request of the table into a line of text and, for requests that change what
 * is in view, into an update of screen_, a model of the window. The update comes before the call
 * to Add, because Add runs OnLine at once and a listener that reads Screen() then must find the
 * new state. Panels are plain flags that one operation raises and another drops, so the model is
 * only as current as the last call. The optional State supplies what the calls don't carry: the
 * position in the trick and the face-up flags.
 */
#include "support/RecordingTableView.h"

namespace tw::test {

using namespace table;

namespace {
const char* YesNo(bool b) {
    return b ? "on" : "off";
}
} // namespace

// Only the two per-board flags are reset here. Table cards, hand faces and panels keep their last
// state until their own operations change them.
void RecordingTableView::ShowBoard(const BoardDisplay& b) {
    screen_.HandEnded = screen_.LeadSeen = false;
    Add("board " + std::to_string(b.Number) + " dealer " + b.DealerLetter + " vul " + b.VulText +
        " " + b.Source);
}
void RecordingTableView::ShowPlayedBefore(const std::string& mark) {
    Add("played before: " + mark);
}
void RecordingTableView::ShowTeams(const std::string& ns, const std::string& ew,
                                   const std::string& caption) {
    // The team names take the contract panel's place.
    screen_.ContractPanel = false;
    Add("teams " + ns + " | " + ew + " | " + caption);
}
// ContractPanel is not raised again here; it stays down after the team names until ShowContract or
// ShowTricks is called.
void RecordingTableView::HideTeams() {
    Add("hide teams");
}
// The caption of the reveal offer is copied into its own field so that ShowRevealOffer can change
// it later without touching the stored pad. bidPad_ keeps the last pad after HideBidPad, for
// LastBidPad.
void RecordingTableView::ShowBidPad(const BidPadDisplay& pad) {
    bidPad_ = pad;
    bidPadShown_ = true;
    screen_.BidPad = true;
    screen_.BidPadButtons = pad;
    screen_.RevealCaption = pad.RevealCaption;
    std::string enabled;
    // The enabled calls are listed by index, 0 to 37: with only 2 and 5 enabled the line reads
    // "calls 2 5", and with none enabled nothing follows "calls".
    for (int c = 0; c < 38; ++c)
        if (pad.Enabled[c]) enabled += " " + std::to_string(c);
    Add("bid pad " + pad.Title + " calls" + enabled + " take back " + YesNo(pad.TakeBackEnabled) +
        (pad.RevealCaption.empty() ? "" : " reveal " + pad.RevealCaption));
}
void RecordingTableView::HideBidPad() {
    bidPadShown_ = false;
    screen_.BidPad = false;
    Add("hide bid pad");
}
void RecordingTableView::ShowEndOfBidding(const EndOfBiddingDisplay& panel) {
    endOfBidding_ = panel;
    screen_.EndOfBidding = true;
    screen_.EndOfBiddingButtons = panel;
    Add("end of bidding " + panel.PlayCaption + " " + YesNo(panel.PlayEnabled) + " focus " +
        panel.Focus);
}
// Drops the three panels of play and hand's end together. The bid pad, the dealer options and the
// score pads stay as they are, each having its own hide operation.
void RecordingTableView::ClosePanels() {
    screen_.PlayPad = screen_.EndOfBidding = screen_.EndOfHand = false;
    Add("close panels");
}
void RecordingTableView::ShowPlayPad(const PlayPadDisplay& pad) {
    screen_.PlayPad = true;
    screen_.PlayPadButtons = pad;
    Add(std::string("play pad take back ") + YesNo(pad.TakeBackEnabled) + " hint " +
        pad.HintCaption + " " + YesNo(pad.HintEnabled) + " clear " + YesNo(pad.ClearTableEnabled));
}
void RecordingTableView::ShowEndOfHand(const EndOfHandDisplay& panel) {
    endOfHand_ = panel;
    screen_.EndOfHand = true;
    screen_.EndOfHandButtons = panel;
    Add(std::string("end of hand closed bids ") + YesNo(panel.ClosedBidsEnabled) + " score pad " +
        YesNo(panel.ScorePadEnabled) + " focus " + panel.Focus);
}
void RecordingTableView::ShowDealerOptions() {
    // The panel stands where the bid pad does.
    screen_.DealerOptions = true;
    // The flag alone is lowered, so HideDealerOptions does not bring the bid pad or the contract
    // panel back; each must be shown again.
    screen_.BidPad = false;
    screen_.ContractPanel = false;
    Add("dealer options");
}
void RecordingTableView::HideDealerOptions() {
    screen_.DealerOptions = false;
    Add("hide dealer options");
}
void RecordingTableView::ShowContract(CallCode contract, DoubledState doubled, Seat declarer) {
    screen_.ContractPanel = screen_.ContractPicture = true;
    screen_.Contract = contract;
    screen_.Doubled = doubled;
    screen_.Declarer = declarer;
    Add("contract " + std::to_string(contract) + " doubled " + std::to_string(doubled) + " by " +
        std::to_string(declarer));
}
// Takes away the picture but not the panel, so the trick counts stay in view while
// ContractInView() turns false. Contract, Doubled and Declarer keep their old values and mean
// something only while the picture is shown.
void RecordingTableView::HideContract() {
    screen_.ContractPicture = false;
    Add("hide contract");
}
// Raises the panel without the picture: counts shown before any contract leave ContractInView()
// false.
void RecordingTableView::ShowTricks(int ns, int ew) {
    screen_.ContractPanel = true;
    screen_.TricksNorthSouth = ns;
    screen_.TricksEastWest = ew;
    Add("tricks " + std::to_string(ns) + " " + std::to_string(ew));
}
void RecordingTableView::ShowRevealOffer(const std::string& caption) {
    screen_.RevealCaption = caption;
    Add("reveal: " + caption);
}
void RecordingTableView::ShowPlayTime(const std::string& text) {
    Add("play time: " + text);
}
void RecordingTableView::MoveCardToTable(Seat seat, CardCode card) {
    // Relies on TrickPosition still being that of the card now arriving: 1 means it leads, so the
    // previous trick goes first. Without State nothing is cleared here, and cards stay until
    // ClearTable or until the same seat's next card replaces them.
    if (State != nullptr && State->TrickPosition == 1) screen_.TableCards = {};
    screen_.TableCards.at(seat) = card;
    screen_.LeadSeen = true;
    Add("card " + std::to_string(seat) + " " + CardText(card));
}
bool RecordingTableView::DrawnFaceUp(Seat seat, bool force) const {
    return force || (State != nullptr && (State->Hands[seat].FaceUp || State->ShowAllHands));
}
// The line tells what was asked, the screen what results: with ShowAllHands set, a call for seat 2
// with faceUp false writes "redraw 2 down" yet leaves HandFaceUp[2] true.
void RecordingTableView::RedrawHand(Seat seat, bool faceUp) {
    screen_.HandFaceUp.at(seat) = DrawnFaceUp(seat, faceUp);
    Add("redraw " + std::to_string(seat) + (faceUp ? " up" : " down"));
}
void RecordingTableView::RedrawAllHands(bool force) {
    // A forced redraw marks the hand as ended. An unforced one leaves the mark alone, so it lasts
    // until the next ShowBoard.
    if (force) screen_.HandEnded = true;
    for (Seat seat = North; seat <= West; ++seat)
        screen_.HandFaceUp.at(seat) = DrawnFaceUp(seat, force);
    Add(std::string("redraw all") + (force ? " up" : ""));
}
void RecordingTableView::ClearTable() {
    screen_.TableCards = {};
    Add("clear table");
}
void RecordingTableView::ShowWhoseTurn(const std::string& text) {
    Add("whose turn: " + text);
}
void RecordingTableView::ShowSelection() {
    Add("selection");
}
CardCode RecordingTableView::SelectionAfter(KeyName arrow) const {
    // Indexed by the KeyName value, with the arrows at 4 to 7. The arrow affects only the line
    // written; the answer is SelectionTarget whichever is pressed.
    static const char* names[] = {"", "", "", "", "left", "up", "right", "down", "", ""};
    Add(std::string("selection after ") + names[static_cast<int>(arrow)]);
    return SelectionTarget;
}
void RecordingTableView::ShowAuctionReview(std::uint32_t background) {
    Add("auction review " + std::to_string(background));
}
void RecordingTableView::HideAuctionReview() {
    Add("hide auction review");
}
// The line gives only the number of score lines; their text is kept in scorePad_ and read through
// LastScorePad.
void RecordingTableView::ShowScorePad(const std::vector<std::string>& lines, bool enabled) {
    scorePad_ = lines;
    screen_.ScorePad = true;
    Add(std::string("score pad ") + YesNo(enabled) + " " + std::to_string(lines.size()) + " lines");
}
void RecordingTableView::HideScorePad() {
    screen_.ScorePad = false;
    Add("hide score pad");
}
void RecordingTableView::ShowMatchScorePad() {
    screen_.MatchScorePad = true;
    Add("match score pad");
}
void RecordingTableView::HideMatchScorePad() {
    screen_.MatchScorePad = false;
    Add("hide match score pad");
}
int RecordingTableView::ScorePadItemHeight() const {
    return 16;
}
int RecordingTableView::TextWidth(const std::string& text) const {
    return 7 * static_cast<int>(text.size());
}
void RecordingTableView::EnableCommand(TableCommand command, bool enabled) {
    // The checked at() throws for a command outside the five before names is indexed with it. A
    // new command needs an entry in both, in the order of TableCommand.
    screen_.Commands.at(static_cast<int>(command)) = enabled;
    static const char* names[] = {"prior hand", "replay hand", "review bidding", "match results",
                                  "rebid hand"};
    Add(std::string("command ") + names[static_cast<int>(command)] + " " + YesNo(enabled));
}
void RecordingTableView::BusyCursor(bool on) {
    Add(std::string("busy ") + YesNo(on));
}
void RecordingTableView::Beep(BeepKind kind) {
    Add(kind == BeepKind::Asterisk ? "beep asterisk" : "beep exclamation");
}

// Searching backwards from position 0 can match only at the very start, so "score pad" finds
// "score pad on 3 lines" but not "hide score pad". An empty prefix returns all the lines kept.
std::vector<std::string> RecordingTableView::LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& line : lines_)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

} // namespace tw::test
