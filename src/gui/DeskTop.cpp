// The table window made and closed, and what all its parts share: the guard
// every handler runs in, where the prompts go, and the controls found by name.
// The window's other concerns have files of their own: DeskTopBuild (the
// panels), DeskTopMenus, DeskTopScale (the table at the window's size),
// DeskTopView (what the controller shows), DeskTopInput (keys and clicks) and
// DeskTopDialogs (the prompts and the windows the table opens).
#include "gui/DeskTop.h"

#include "deal/GameState.h"
#include "deal/LogicError.h"
#include "gui/WindowHabits.h"
#include "table/TableController.h"

#include <QApplication>
#include <QCloseEvent>

namespace tw::gui {

deal::OptionsRec& TDeskTop::Options() const {
    return state_.Options;
}

std::uint8_t TDeskTop::GamePhase() const {
    return state_.GamePhase;
}

TDeskTop::TDeskTop(GameState& state, const deal::ProgramFolder& folder, CardImages& images,
                   QWidget* parent)
    : QMainWindow(parent), state_(state), folder_(folder), images_(images) {
    setObjectName(QStringLiteral("DeskTop"));
    // Hints after half a second, and Alt chords that type nothing into a
    // dialog's field, for the table and every window it opens.
    UseWindowHabits();
    Build();
    BuildMenus();
    qApp->installEventFilter(this);
}

TDeskTop::~TDeskTop() {
    qApp->removeEventFilter(this);
    while (busy_ > 0)
        BusyCursor(false);
}

void TDeskTop::Attach(table::TableController& controller) {
    controller_ = &controller;
    state_.AuctionListBox = bidReviewList_;
}

void TDeskTop::closeEvent(QCloseEvent* event) {
    if (controller_ != nullptr) controller_->ShutDown();
    controller_ = nullptr;
    event->accept();
}

// Every handler catches at its edge: an engine inconsistency is shown and the
// window closes without saving half-done state; any other failure stops only
// the operation in progress, with a message.
void TDeskTop::Guard(const std::function<void()>& action) {
    try {
        action();
    } catch (const LogicError& e) {
        while (busy_ > 0)
            BusyCursor(false);
        Prompter()->Message(e.what(), MessageKind::Error);
        controller_ = nullptr;
        QApplication::exit(1);
    } catch (const std::exception& e) {
        while (busy_ > 0)
            BusyCursor(false);
        Prompter()->Message(e.what(), MessageKind::Error);
    }
}

table::TablePrompts* TDeskTop::Prompter() {
    return promptsOverride_ != nullptr ? promptsOverride_ : this;
}

// --- finding controls ----------------------------------------------------------

QPushButton* TDeskTop::Button(const QString& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}
QAction* TDeskTop::Action(const QString& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}
QLabel* TDeskTop::Label(const QString& name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}
QWidget* TDeskTop::Control(const QString& name) const {
    return findChild<QWidget*>(name);
}

} // namespace tw::gui
