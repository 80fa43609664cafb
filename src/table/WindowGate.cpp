/*
 * Forwards what the table shows and asks to the window's view and prompts while the gate is open,
 * and answers on the spot while it is shut. A Shut object sets the one flag that the methods test,
 * and for its lifetime also changes the game state's own links to the window, so that code going
 * through the state is held back too. Calls without a result are dropped; those with one return a
 * fixed value that reads as nothing shown or as a refusal.
 */
#include "table/WindowGate.h"

#include "deal/GameState.h"

namespace tw::table {

// The initialisers save the state's list and prompter before the body replaces them. The gate and
// the state are held by reference, so both must outlive this object.
WindowGate::Shut::Shut(WindowGate& gate, GameState& state)
    : gate_(gate), state_(state), list_(state.AuctionListBox.get()), prompter_(state.Prompter) {
    gate_.shut_ = true;
    // The list is reached through the state and not through the gate, so the flag alone would not
    // stop its use.
    state_.AuctionListBox = nullptr;
    // The gate is itself a Prompts, so the state keeps a working prompter whose messages and
    // questions now meet the shut flag.
    state_.Prompter = &gate_;
}

// Puts back what the constructor saved. The flag is not counted, so use one Shut at a time: the
// end of an inner one would open the gate under the outer.
WindowGate::Shut::~Shut() {
    gate_.shut_ = false;
    state_.AuctionListBox = list_;
    state_.Prompter = prompter_;
}

// --- TableView ---

void WindowGate::ShowBoard(const BoardDisplay& board) {
    // A dropped call is not kept for later: after the gate opens, the window shows this only if
    // the caller sends it again.
    if (!shut_) view_.ShowBoard(board);
}
void WindowGate::ShowPlayedBefore(const std::string& mark) {
    if (!shut_) view_.ShowPlayedBefore(mark);
}
void WindowGate::ShowTeams(const std::string& northSouth, const std::string& eastWest,
                           const std::string& caption) {
    if (!shut_) view_.ShowTeams(northSouth, eastWest, caption);
}
void WindowGate::HideTeams() {
    if (!shut_) view_.HideTeams();
}
void WindowGate::ShowCaption(const std::string& caption) {
    if (!shut_) view_.ShowCaption(caption);
}
void WindowGate::ShowBidPad(const BidPadDisplay& pad) {
    if (!shut_) view_.ShowBidPad(pad);
}
void WindowGate::HideBidPad() {
    if (!shut_) view_.HideBidPad();
}
void WindowGate::ShowEndOfBidding(const EndOfBiddingDisplay& panel) {
    if (!shut_) view_.ShowEndOfBidding(panel);
}
// Hiding is held back like showing, so the gate leaves the panels as they stood when it shut.
void WindowGate::ClosePanels() {
    if (!shut_) view_.ClosePanels();
}
void WindowGate::ShowPlayPad(const PlayPadDisplay& pad) {
    if (!shut_) view_.ShowPlayPad(pad);
}
void WindowGate::ShowEndOfHand(const EndOfHandDisplay& panel) {
    if (!shut_) view_.ShowEndOfHand(panel);
}
void WindowGate::ShowDealerOptions() {
    if (!shut_) view_.ShowDealerOptions();
}
void WindowGate::HideDealerOptions() {
    if (!shut_) view_.HideDealerOptions();
}
void WindowGate::ShowContract(CallCode contract, DoubledState doubled, Seat declarer) {
    if (!shut_) view_.ShowContract(contract, doubled, declarer);
}
void WindowGate::HideContract() {
    if (!shut_) view_.HideContract();
}
void WindowGate::ShowTricks(int northSouth, int eastWest) {
    if (!shut_) view_.ShowTricks(northSouth, eastWest);
}
void WindowGate::ShowPlayTime(const std::string& text) {
    if (!shut_) view_.ShowPlayTime(text);
}
void WindowGate::ShowRevealOffer(const std::string& caption) {
    if (!shut_) view_.ShowRevealOffer(caption);
}
void WindowGate::MoveCardToTable(Seat seat, CardCode card) {
    if (!shut_) view_.MoveCardToTable(seat, card);
}
void WindowGate::RedrawHand(Seat seat, bool faceUp) {
    if (!shut_) view_.RedrawHand(seat, faceUp);
}
void WindowGate::RedrawAllHands(bool force) {
    if (!shut_) view_.RedrawAllHands(force);
}
void WindowGate::ClearTable() {
    if (!shut_) view_.ClearTable();
}
void WindowGate::ShowWhoseTurn(const std::string& text) {
    if (!shut_) view_.ShowWhoseTurn(text);
}
void WindowGate::ShowSelection() {
    if (!shut_) view_.ShowSelection();
}
// 0 is also the view's own answer when the hand shows no current card, so callers need no separate
// case for a shut gate.
CardCode WindowGate::SelectionAfter(KeyName arrow) const {
    return shut_ ? 0 : view_.SelectionAfter(arrow);
}
void WindowGate::ShowAuctionReview(std::uint32_t background) {
    if (!shut_) view_.ShowAuctionReview(background);
}
void WindowGate::HideAuctionReview() {
    if (!shut_) view_.HideAuctionReview();
}
void WindowGate::ShowScorePad(const std::vector<std::string>& lines, bool enabled) {
    if (!shut_) view_.ShowScorePad(lines, enabled);
}
void WindowGate::HideScorePad() {
    if (!shut_) view_.HideScorePad();
}
void WindowGate::ShowMatchScorePad() {
    if (!shut_) view_.ShowMatchScorePad();
}
void WindowGate::HideMatchScorePad() {
    if (!shut_) view_.HideMatchScorePad();
}
// A pad nobody sees needs no measures.
int WindowGate::ScorePadItemHeight() const {
    return shut_ ? 0 : view_.ScorePadItemHeight();
}
int WindowGate::TextWidth(const std::string& text) const {
    return shut_ ? 0 : view_.TextWidth(text);
}
void WindowGate::EnableCommand(TableCommand command, bool enabled) {
    if (!shut_) view_.EnableCommand(command, enabled);
}
void WindowGate::BusyCursor(bool on) {
    if (!shut_) view_.BusyCursor(on);
}
void WindowGate::Beep(BeepKind kind) {
    if (!shut_) view_.Beep(kind);
}
// Dropped as well: the gate is shut because the program is already ending.
void WindowGate::EndProgram() {
    if (!shut_) view_.EndProgram();
}

// --- TablePrompts ---

// What the end of a hand saves while the program ends (the statistics, the
// rubber sheet) is saved again by the shut-down itself, which reports a
// failure as it does at Exit.
void WindowGate::Message(const std::string& text, MessageKind kind) {
    if (!shut_) prompts_.Message(text, kind);
}
// The flag is tested first, so a shut gate answers No without reaching the prompts.
bool WindowGate::AskYesNo(const std::string& text) {
    return !shut_ && prompts_.AskYesNo(text);
}
bool WindowGate::AskOkCancel(const std::string& text) {
    return !shut_ && prompts_.AskOkCancel(text);
}
// The sense is reversed here: true means cancelled, so a shut gate must answer true where the
// other questions answer false.
bool WindowGate::ShowDialogKind(int kind) {
    return shut_ || prompts_.ShowDialogKind(kind);
}
void WindowGate::ShowScoreBook() {
    if (!shut_) prompts_.ShowScoreBook();
}
// No value means the window was closed without OK; an empty string would instead count as OK with
// an empty name.
std::optional<std::string> WindowGate::AskPlayerName(const std::string& defaultName) {
    if (shut_) return std::nullopt;
    return prompts_.AskPlayerName(defaultName);
}
// False reads as closed without Accept, so no hint is taken up while shut.
bool WindowGate::ShowHintPad(const bidding::HintPadText& pad) {
    return !shut_ && prompts_.ShowHintPad(pad);
}

} // namespace tw::table
