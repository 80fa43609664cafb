// The player's keys and clicks turned into the table controller's entry
// points: the keys the window sees before its controls, the Alt letters, the
// bid pad, the cards, the table, the score pad, the play pad and the Dealer
// Options panel.
#include "gui/DeskTop.h"

#include "deal/GamePhases.h"
#include "gui/MatchWindows.h"
#include "gui/Screen.h"
#include "table/TableController.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>

namespace tw::gui {

// --- keys ----------------------------------------------------------------------

namespace {

// The letter of a key pressed with Alt (Shift may be held for "?"), or 0.
char AltLetterOf(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier))) return 0;
    const int k = key->key();
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return static_cast<char>(k);
    if (k == Qt::Key_Question) return '?';
    return 0;
}

// The key as the table's key map names it.
table::TableKey TableKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    using table::KeyName;
    table::TableKey k;
    switch (key) {
    case Qt::Key_Backspace: k.Name = KeyName::Backspace; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: k.Name = KeyName::Enter; break;
    case Qt::Key_Alt: k.Name = KeyName::Alt; break;
    case Qt::Key_Left: k.Name = KeyName::Left; break;
    case Qt::Key_Up: k.Name = KeyName::Up; break;
    case Qt::Key_Right: k.Name = KeyName::Right; break;
    case Qt::Key_Down: k.Name = KeyName::Down; break;
    case Qt::Key_F11: k.Name = KeyName::F11; break;
    default:
        if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
            k.Name = KeyName::Character;
            k.Character = static_cast<char>(key);
        }
        break;
    }
    k.Shift = modifiers & Qt::ShiftModifier;
    k.Control = modifiers & Qt::ControlModifier;
    k.AltHeld = modifiers & Qt::AltModifier;
    return k;
}

} // namespace

bool TDeskTop::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == desk_ && event->type() == QEvent::Resize) ||
        (watched == this && event->type() == QEvent::ScreenChangeInternal)) {
        ApplyScale();
        return false;
    }
    // An Alt letter is the table's to route: it is kept from the buttons'
    // and the menu bar's own mnemonics, which would otherwise fight over
    // letters that a menu and a button share, and comes back as a key press.
    if (event->type() == QEvent::ShortcutOverride && controller_ != nullptr) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w != nullptr && w->window() == this &&
            AltLetterOf(static_cast<QKeyEvent*>(event)) != 0) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr || w->window() != this) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (const char letter = AltLetterOf(key); letter != 0 && controller_ != nullptr) {
            Guard([&] { AltLetter(letter); });
            return true;
        }
        if (key->isAutoRepeat() && key->key() == Qt::Key_Alt) return false;
        // A menu shortcut belongs to its item: when the item is disabled the
        // key does nothing at all.
        const QKeySequence pressed(key->keyCombination());
        for (const auto& [name, action] : actions_)
            if (action->shortcut() == pressed) return true;
        bool used = false;
        Guard([&] { used = FormKeyDown(key->key(), key->modifiers() & ~Qt::KeypadModifier); });
        // A typing field still gets its characters.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) return false;
        return used;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == table_) {
        Guard([&] { TableClick(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TDeskTop::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (controller_ == nullptr) return false;
    const bool used = controller_->FormKeyDown(TableKeyOf(key, modifiers));
    // After a play-pad command by key the focus stays with the table.
    if (used && GamePhase() == PhasePlay) setFocus();
    return used;
}

// --- Alt letters ------------------------------------------------------------

QString TDeskTop::AltButtonName(table::AltCommand command) {
    using C = table::AltCommand;
    switch (command) {
    case C::Pass: return QStringLiteral("ButPass");
    case C::Double: return QStringLiteral("ButDbl");
    case C::Redouble: return QStringLiteral("ButReDbl");
    case C::ExplainBid: return QStringLiteral("ButExplainBid");
    case C::HintBid: return QStringLiteral("ButHintBid");
    case C::TestBid: return QStringLiteral("ButTestit");
    case C::TakeBackBid: return QStringLiteral("ButTakeBackBid");
    case C::Reveal: return QStringLiteral("HomeBut");
    case C::FastClaim: return QStringLiteral("TPPFast");
    case C::PlayHint: return QStringLiteral("TPPHint");
    case C::TakeBackCard: return QStringLiteral("TPPBackup");
    case C::ClearTable: return QStringLiteral("ButClearTable");
    case C::StartPlay: return QStringLiteral("EOBStart");
    case C::RebidAfterBidding: return QStringLiteral("EOBRebid");
    case C::NewHandAfterBidding: return QStringLiteral("EOBNewHand");
    case C::TakeBackAfterBidding: return QStringLiteral("EOBTakeBack");
    case C::EndNewHand: return QStringLiteral("EOSNewHand");
    case C::EndScoreBook: return QStringLiteral("EOSScoreBook");
    case C::EndOpenBids: return QStringLiteral("EOSOpen");
    case C::EndClosedBids: return QStringLiteral("EOSClosed");
    case C::EndRebidHand: return QStringLiteral("EOSRebid");
    case C::EndScorePad: return QStringLiteral("EOSPad");
    case C::RandomHands: return QStringLiteral("Button1");
    case C::PracticeHands: return QStringLiteral("Button2");
    case C::CustomHands: return QStringLiteral("Button3");
    case C::Tournament: return QStringLiteral("Button4");
    case C::ReplayHands: return QStringLiteral("Button6");
    case C::Match: return QStringLiteral("Button7");
    default: return {};
    }
}

void TDeskTop::AltLetter(char letter) {
    using C = table::AltCommand;
    const C command = controller_->AltLetterCommand(letter);
    QMenu* menu = nullptr;
    switch (command) {
    case C::Nothing: return;
    case C::MainMenu: menu = mainMenu_; break;
    case C::DealingMenu: menu = dealingMenu_; break;
    case C::ReviewMenu: menu = reviewMenu_; break;
    case C::PlayOptionsMenu: menu = playOptionsMenu_; break;
    case C::InfoMenu: menu = infoMenu_; break;
    default: break;
    }
    if (menu != nullptr) {
        menuBar()->setActiveAction(menu->menuAction());
        return;
    }
    QPushButton* button = Button(AltButtonName(command));
    if (button != nullptr && button->isVisibleTo(this) && button->isEnabled()) button->click();
}

// --- mouse -------------------------------------------------------------------

void TDeskTop::BidClick(const QString& name) {
    controller_->ProcessBid(FromQString(name));
}

void TDeskTop::BidButClick(QPushButton* button) {
    // The second character of the caption: "P" from "&Pass", "X" from "&X Dbl" and "&X ReDbl".
    controller_->ProcessBid(FromQString(button->text().mid(1, 1)));
}

// A click on a card control: the controls are numbered 1 to 52 in their
// names, 13 to a seat from North; a hidden control is no card.
void TDeskTop::SelectCard(TMyCard* card) {
    const int number = card->objectName().mid(6).toInt();
    if (number < 1 || number > 52 || card->isHidden()) {
        BeepError();
        return;
    }
    controller_->SelectCard(static_cast<Seat>((number - 1) / 13),
                            MakeCard(card->Suit(), card->Rank()));
}

void TDeskTop::TableClick() {
    if (controller_ != nullptr) controller_->TableClick();
}

void TDeskTop::ScorePadClick() {
    if (!scorePad_->isEnabled()) return;
    HideScorePad();
    OfferScorePadAgain();
}

void TDeskTop::CloseBidReviewClick() {
    HideAuctionReview();
    HideScorePad();
    OfferScorePadAgain();
}

// The score pad closed by the player after the hand: the end-of-hand panel's
// Score Pad button brings it back.
void TDeskTop::OfferScorePadAgain() {
    if (controller_ == nullptr || !endOfScoring_->isVisibleTo(this)) return;
    controller_->ScorePadClosed();
    buttons_[QStringLiteral("EOSPad")]->setEnabled(true);
}

void TDeskTop::ReviewBiddingClick() {
    ShowAuctionReview(table::AuctionListColour(Options().ScreenColours, true));
    buttons_[QStringLiteral("CloseBidReview")]->show();
}

// The seat menu pops up at the bid pad's Take Back button.
void TDeskTop::ButExplainBidClick() {
    QWidget* takeBack = buttons_[QStringLiteral("ButTakeBackBid")];
    const QPoint at(takeBack->x() + bidPad_->x() + scale_.Length(5),
                    bidRows_[7]->y() + bidPad_->y() + scale_.Length(35));
    explainPop_->popup(desk_->mapToGlobal(at));
}

// --- the play pad and the Dealer Options panel ---

void TDeskTop::TPPHintClick() {
    controller_->TPPHintClick();
    setFocus();
}

void TDeskTop::TPPBackupClick() {
    controller_->TPPBackupClick();
    setFocus();
}

void TDeskTop::GamePanelClick(int mode) {
    if (!LeavePlayerBox()) return;
    // After a failed start-up the controller ends the program.
    controller_->GamePanelClick(mode);
}

void TDeskTop::BitBtn1Click() {
    if (!LeavePlayerBox()) return;
    controller_->BitBtn1Click();
}

bool TDeskTop::MyVornPlayersChange() {
    if (controller_ == nullptr) return true;
    // The selected item when the box shows it, else the typed text; a name
    // refused sends the player back to the box.
    if (controller_->MyVornPlayersChange(SelectedPlayer(*players_),
                                         FromQString(players_->currentText())))
        return true;
    players_->setFocus();
    return false;
}

// A button of the panel, clicked or pressed by its Alt letter, takes no focus
// from the player box; the box is left all the same, so the typed name is
// taken before the button's command runs, and a name refused keeps the
// player in the box.
bool TDeskTop::LeavePlayerBox() {
    if (!players_->hasFocus()) return true;
    if (!MyVornPlayersChange()) return false;
    players_->clearFocus(); // taken: leaving the box once more takes nothing
    return true;
}

} // namespace tw::gui
