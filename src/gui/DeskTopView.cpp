// What the table controller shows through TableView: the board, the teams
// and the contract, the bid pad and the stage panels, the hands and the
// table's cards, the auction review, the score pad, the cursor and beeps.
#include "gui/DeskTop.h"

#include "deal/GameState.h"
#include "deal/PlayerStats.h"
#include "gui/BoardPicture.h"
#include "gui/Screen.h"
#include "table/TableController.h"

#include <QApplication>

#include <cmath>

namespace tw::gui {

void TDeskTop::ShowBoard(const table::BoardDisplay& board) {
    // The board's number, dealer and vulnerability are shown twice: as text in the labels, and as
    // the values that dup_ gets for its picture.
    labels_[QStringLiteral("TheBoardNo")]->setText(QString::number(board.Number));
    labels_[QStringLiteral("TheDealer")]->setText(ToQString(board.DealerLetter));
    labels_[QStringLiteral("TheVul")]->setText(ToQString(board.VulText));
    labels_[QStringLiteral("RanSeedLab")]->setText(ToQString(board.Source));
    dup_->Set(board.Number, board.NorthSouthVulnerable, board.EastWestVulnerable, board.Dealer);
    dupBd_->show();
}

void TDeskTop::ShowPlayedBefore(const std::string& mark) {
    labels_[QStringLiteral("PlayedBefore")]->setText(ToQString(mark));
}

// The team panel and the play panel replace each other: this method hides the play panel, while
// ShowContract and ShowTricks hide the team panel. HideTeams puts nothing in its place.
void TDeskTop::ShowTeams(const std::string& northSouth, const std::string& eastWest,
                         const std::string& caption) {
    playPanel_->hide();
    labels_[QStringLiteral("TheNameNS")]->setText(ToQString(northSouth));
    labels_[QStringLiteral("TheNameEW")]->setText(ToQString(eastWest));
    teamPanel_->show();
    setWindowTitle(ToQString(caption));
}

void TDeskTop::HideTeams() {
    teamPanel_->hide();
}

void TDeskTop::ShowCaption(const std::string& caption) {
    setWindowTitle(ToQString(caption));
}

void TDeskTop::ShowBidPad(const table::BidPadDisplay& pad) {
    labels_[QStringLiteral("WhoBids")]->setText(ToQString(pad.Title));
    labels_[QStringLiteral("BidPadTitle")]->setText(ToQString(pad.PadTitle));
    // Call codes 3 to 37 are the 35 bids, and their buttons are stored from index 0, so code 3 is
    // button 0 and code 37 is button 34. Pass, double and redouble have named buttons and are set
    // separately below.
    for (int call = 3; call <= 37; ++call)
        bidButtons_[static_cast<std::size_t>(call - 3)]->setEnabled(
            pad.Enabled[static_cast<std::size_t>(call)]);
    buttons_[QStringLiteral("ButPass")]->setEnabled(pad.Enabled[CallPass]);
    buttons_[QStringLiteral("ButDbl")]->setEnabled(pad.Enabled[CallDouble]);
    buttons_[QStringLiteral("ButReDbl")]->setEnabled(pad.Enabled[CallRedouble]);
    buttons_[QStringLiteral("ButTakeBackBid")]->setEnabled(pad.TakeBackEnabled);
    buttons_[QStringLiteral("ButTestit")]->setText(ToQString(pad.TestCaption));
    buttons_[QStringLiteral("ButTestit")]->setEnabled(pad.TestEnabled);
    ColorBidPanels(pad.TestMode ? 3 : 1);
    ShowRevealOffer(pad.RevealCaption);
    // This comes last because it moves the focus to the pass button, and Qt gives no focus to a
    // disabled widget, so the enabled states must be set by then.
    MoveBidPad();
}

// ColorBidPanels: the twelve rows in screen colour 1 in bidding mode, 3 on
// the test pad.
void TDeskTop::ColorBidPanels(int tag) {
    for (QFrame* row : bidRows_) {
        // The tag is also the index into ScreenColours, so the row's tag and its background have
        // to change together. The mask keeps the low 24 bits of the stored colour.
        SetTag(row, tag);
        SetBackground(row, state_.Options.ScreenColours[static_cast<std::size_t>(tag)] & 0xFFFFFF);
    }
}

// The bid pad stands over East's hand unless East's cards are face up, or
// West is to call and the user plays West; then over West's.
void TDeskTop::MoveBidPad() {
    // Without a controller South counts as the seat to call, which leaves only East's face-up
    // state to decide the side.
    const Seat toCall = controller_ != nullptr ? controller_->SeatToCall() : South;
    // The second condition wins over a face-up East: when a human West is to call, the pad covers
    // East even if East's cards are showing, so that West's own hand stays in view.
    const bool overEast =
        !state_.Hands[East].FaceUp || (toCall == West && state_.Hands[West].HumanControlled);
    MoveBaseLeft(bidPad_, overEast ? table::BidPadOverEast : table::BidPadOverWest);
    bidPad_->show();
    bidPad_->raise();
    bidReviewPanel_->show();
    buttons_[QStringLiteral("ButPass")]->setFocus();
    // South's place depends on whether the pad is visible and where it stands, so this must follow
    // the move and the show above.
    PlaceSouthHand();
}

// Shifts South's hand to leave room for a bid pad on the left. The position is compared in the
// smallest table's units, so the limit of 200 holds at any scale.
void TDeskTop::PlaceSouthHand() {
    QFrame* south = handPanels_[South];
    // isVisibleTo asks whether the pad would be visible once the desk is, so the answer is right
    // even before the window itself is shown.
    const int left = bidPad_->isVisibleTo(desk_) && BaseGeometry(bidPad_).x() < 200
                         ? table::SouthLeftBesideBidPad
                         : table::SouthLeftAlone;
    // Nothing is redrawn when the hand already stands in the right place, which matters because
    // MoveBidPad and RedrawAllHands call this each time.
    if (BaseGeometry(south).x() == left) return;
    MoveBaseLeft(south, left);
    // The hand display keeps its own copy of the panel's left edge for placing face-down cards, so
    // it has to be told of the move before the redraw.
    hands_[South]->SetScale(scale_.Factor, left);
    // Redraw shows the panel as a side effect, so a hidden hand is skipped here to keep it hidden.
    if (south->isVisibleTo(desk_)) hands_[South]->Redraw(state_, false, false);
}

// Only the pad and the reveal offer go. The auction review stays up, and South's hand keeps its
// place until PlaceSouthHand next runs.
void TDeskTop::HideBidPad() {
    bidPad_->hide();
    ShowRevealOffer({});
}

void TDeskTop::ShowEndOfBidding(const table::EndOfBiddingDisplay& panel) {
    QPushButton* start = buttons_[QStringLiteral("EOBStart")];
    start->setText(ToQString(panel.PlayCaption));
    start->setEnabled(panel.PlayEnabled);
    // The button is found by its caption and must be enabled to take the focus, so both are set
    // before this call.
    ShowStagePanel(endOfBidding_, panel.Focus);
}

// Brings a panel of the end of the bidding or of the hand to the front, the
// focus on the button the controller names by its caption.
void TDeskTop::ShowStagePanel(QFrame* panel, const std::string& focusCaption) {
    panel->show();
    panel->raise();
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        if (b->text() == ToQString(focusCaption)) b->setFocus();
}

// The bid pad is not among these panels; ShowDealerOptions hides it separately.
void TDeskTop::ClosePanels() {
    playPad_->hide();
    endOfBidding_->hide();
    endOfScoring_->hide();
}

void TDeskTop::ShowPlayPad(const table::PlayPadDisplay& pad) {
    buttons_[QStringLiteral("TPPBackup")]->setEnabled(pad.TakeBackEnabled);
    buttons_[QStringLiteral("TPPHint")]->setText(ToQString(pad.HintCaption));
    buttons_[QStringLiteral("TPPHint")]->setEnabled(pad.HintEnabled);
    buttons_[QStringLiteral("ButClearTable")]->setEnabled(pad.ClearTableEnabled);
    playPad_->show();
    playPad_->raise();
}

void TDeskTop::ShowEndOfHand(const table::EndOfHandDisplay& panel) {
    buttons_[QStringLiteral("EOSClosed")]->setEnabled(panel.ClosedBidsEnabled);
    buttons_[QStringLiteral("EOSPad")]->setEnabled(panel.ScorePadEnabled);
    buttons_[QStringLiteral("EOSOpen")]->setEnabled(panel.OpenBidsEnabled);
    SetItemEnabled(QStringLiteral("ReplayHand"), panel.ReplayHandEnabled);
    ShowStagePanel(endOfScoring_, panel.Focus);
}

void TDeskTop::FillPlayerCombo() {
    // The list is rebuilt on each call; without clearing it, the names would be added again every
    // time the dealer options open.
    players_->clear();
    for (const std::string& name : deal::KnownPlayers(folder_, state_.Options.PlayerName))
        players_->addItem(ToQString(name));
    players_->setCurrentText(ToQString(state_.Options.PlayerName));
}

// HideDealerOptions reverses only the menus and the game panel. The pads and panels hidden here
// stay hidden until their own show methods are called.
void TDeskTop::ShowDealerOptions() {
    SetMenusForDealerOptions(true);
    bidPad_->hide();
    bidReviewPanel_->hide();
    playPanel_->hide();
    ClosePanels();
    FillPlayerCombo();
    gamePanel_->show();
    gamePanel_->raise();
    gamePanel_->setFocus();
}

void TDeskTop::HideDealerOptions() {
    gamePanel_->hide();
    SetMenusForDealerOptions(false);
}

void TDeskTop::ShowContract(CallCode contract, DoubledState doubled, Seat declarer) {
    // DrawContract takes no arguments, so the contract is stored before it is called.
    shownContract_ = ShownContract{contract, doubled, declarer};
    DrawContract();
    contractImg_->show();
    teamPanel_->hide();
    playPanel_->show();
}

// Only the picture is hidden; shownContract_ keeps its value and the play panel stays up.
void TDeskTop::HideContract() {
    contractImg_->hide();
}

void TDeskTop::ShowTricks(int northSouth, int eastWest) {
    labels_[QStringLiteral("PlayPanelNSTrks")]->setText(QString::number(northSouth));
    labels_[QStringLiteral("PlayPanelEWTrks")]->setText(QString::number(eastWest));
    teamPanel_->hide();
    playPanel_->show();
}

void TDeskTop::ShowPlayTime(const std::string& text) {
    QLabel* l = labels_[QStringLiteral("PlayTime")];
    l->setText(ToQString(text));
    l->setVisible(!text.empty());
}

void TDeskTop::ShowRevealOffer(const std::string& caption) {
    homeBut_->setText(ToQString(caption));
    homeBut_->setVisible(!caption.empty());
}

// Trick position 1 is the lead, so a finished trick stays on the table until the next lead or an
// explicit ClearTable. TrickPosition must still be that of the card being played when this is
// called.
void TDeskTop::MoveCardToTable(Seat seat, CardCode card) {
    if (state_.TrickPosition == 1) ClearTableCards();
    hands_[seat]->PlayToTable(state_, card);
}

// Passing false does not turn a hand face down: Redraw still shows it face up if the hand is
// marked so or all hands are shown.
void TDeskTop::RedrawHand(Seat seat, bool faceUp) {
    hands_[seat]->Redraw(state_, faceUp, true);
}

void TDeskTop::RedrawAllHands(bool force) {
    // The controls are assigned again before drawing, because Redraw only places those that are
    // not hidden. No hand repaints by itself here; the desk is repainted once after the loop.
    for (auto& h : hands_) {
        h->AssignCards(state_);
        h->Redraw(state_, force, false);
    }
    PlaceSouthHand();
    desk_->repaint();
}

void TDeskTop::ClearTableCards() {
    for (TMyCard* c : tableCards_) {
        c->hide();
        // PlayToTable enables a table card again when it puts a card there.
        c->setEnabled(false);
    }
    desk_->repaint();
}

void TDeskTop::ClearTable() {
    ClearTableCards();
}

void TDeskTop::CenterWhoPlays(const QString& text) {
    // The text is set before it is measured, so that the two padding spaces count in the width.
    whoPlays_->setText(QLatin1Char(' ') + text + QLatin1Char(' '));
    // Centred on the play pad at its width in the smallest table's units.
    const int width =
        static_cast<int>(std::ceil(whoPlays_->fontMetrics().horizontalAdvance(whoPlays_->text()) /
                                   scale_.Factor)) +
        2;
    const QRect base = BaseGeometry(whoPlays_);
    Scaled(whoPlays_, QRect(table::WhoPlaysCentre - width / 2, base.y(), width, base.height()));
    whoPlays_->show();
    whoPlays_->repaint();
}

void TDeskTop::ShowWhoseTurn(const std::string& text) {
    if (text.empty()) {
        whoPlays_->hide();
        return;
    }
    CenterWhoPlays(ToQString(text));
}

std::array<HandDisplay*, 4> TDeskTop::AllHands() {
    return {hands_[0].get(), hands_[1].get(), hands_[2].get(), hands_[3].get()};
}

void TDeskTop::ShowSelection() {
    gui::ShowSelection(state_, AllHands());
}

// Finds the card an arrow key would lead to without changing CurrentCard. Any key other than Left,
// Up or Right is taken as Down.
CardCode TDeskTop::SelectionAfter(table::KeyName arrow) const {
    const SelectionKey k = arrow == table::KeyName::Left    ? SelectionKey::Left
                           : arrow == table::KeyName::Up    ? SelectionKey::Up
                           : arrow == table::KeyName::Right ? SelectionKey::Right
                                                            : SelectionKey::Down;
    return hands_[state_.CurrentSeat]->SelectionAfter(state_, k);
}

void TDeskTop::ShowAuctionReview(std::uint32_t background) {
    // Recolouring the window gives the list its screen colour (Tag 2) again,
    // unless it shows the second room's grey, which it then keeps as its
    // own (a Tag above 3).
    const bool screenColour = background == ScreenColour(Options().ScreenColours, 2, background);
    SetTag(bidReviewList_, screenColour ? 2 : 6);
    SetBackground(bidReviewList_, background);
    bidReviewPanel_->show();
    bidReviewPanel_->raise();
}

void TDeskTop::HideAuctionReview() {
    bidReviewPanel_->hide();
    buttons_[QStringLiteral("CloseBidReview")]->hide();
}

void TDeskTop::ShowScorePad(const std::vector<std::string>& lines, bool enabled) {
    scorePad_->SetLines(lines);
    scorePad_->setEnabled(enabled);
    scorePad_->show();
    scorePad_->raise();
    // The close button appears only with an enabled pad; a disabled one is shown for reading and
    // is taken away through HideScorePad.
    buttons_[QStringLiteral("CloseRubberPad")]->setVisible(enabled);
    scorePad_->Refresh();
}

void TDeskTop::HideScorePad() {
    scorePad_->hide();
    scorePad_->setEnabled(false);
    buttons_[QStringLiteral("CloseRubberPad")]->hide();
}

// Every card control of the hands and the table draws its picture afresh.
void TDeskTop::MarkCardsForRedraw() {
    // The hand cards are only marked here and get their pictures at the next Redraw, while the
    // table cards, which Redraw does not touch, are drawn at once below.
    for (TMyCard* c : cards_)
        c->MarkForRedraw();
    for (TMyCard* c : tableCards_) {
        c->MarkForRedraw();
        c->SetUpPic();
    }
}

int TDeskTop::TextWidth(const std::string& text) const {
    // The score pad's tag chooses the font, so a width measured under one tag may not hold under
    // another.
    return QFontMetrics(MarkupFont(TagOf(scorePad_) == 1)).horizontalAdvance(ToQString(text));
}

// Qt stacks override cursors, and busy_ counts those pushed here. Calls may nest: after on, on,
// off the wait cursor is still showing. An off without a matching on is ignored, so a cursor set
// elsewhere is not popped.
void TDeskTop::BusyCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busy_;
    } else if (busy_ > 0) {
        QApplication::restoreOverrideCursor();
        --busy_;
    }
}

void TDeskTop::Beep(table::BeepKind kind) {
    if (kind == table::BeepKind::Asterisk)
        BeepError();
    else
        BeepWarning();
}

void TDeskTop::EndProgram() {
    // Queued, so that the command that asks for it has returned before the
    // table shuts down.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

} // namespace tw::gui
