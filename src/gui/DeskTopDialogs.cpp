// The table window's prompts and the windows it runs: message boxes and
// questions, the player's name, the hint pad, the deal-source dialogs, the
// practice pattern editor, the match windows, the preferences, the convention
// card, the scoring analysis and the small windows of the Info menu.
#include "gui/DeskTop.h"

#include "deal/Options.h"
#include "gui/AnalysisForm.h"
#include "gui/CardWindow.h"
#include "gui/CustomDealer.h"
#include "gui/DealSourceDialogs.h"
#include "gui/HintPad.h"
#include "gui/MatchWindows.h"
#include "gui/PracticeForm.h"
#include "gui/ScoreBookWindow.h"
#include "gui/Screen.h"
#include "gui/SetupOptions.h"
#include "gui/SmallWindows.h"
#include "table/TableController.h"

#include <QMessageBox>

#include <cstdio>

namespace tw::gui {

// --- TablePrompts ------------------------------------------------------------

void TDeskTop::StopAsking() {
    withoutBoxes_ = true;
    if (cardWindow_ != nullptr) cardWindow_->SetPrompts(this);
}

void TDeskTop::CloseWithoutBoxes() {
    StopAsking();
    close();
}

void TDeskTop::Message(const std::string& text, MessageKind kind) {
    if (withoutBoxes_) {
        std::fprintf(stderr, "Trickworth: %s\n", text.c_str());
        return;
    }
    if (promptsOverride_ != nullptr) return promptsOverride_->Message(text, kind);
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Trickworth"));
    box.setText(ToQString(text));
    switch (kind) {
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Plain: break;
    }
    box.exec();
}

bool TDeskTop::AskYesNo(const std::string& text) {
    if (withoutBoxes_) return false;
    if (promptsOverride_ != nullptr) return promptsOverride_->AskYesNo(text);
    return QMessageBox::question(this, QStringLiteral("Confirm"), ToQString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool TDeskTop::AskOkCancel(const std::string& text) {
    if (withoutBoxes_) return false;
    if (promptsOverride_ != nullptr) return promptsOverride_->AskOkCancel(text);
    return QMessageBox::question(this, QStringLiteral("Confirm"), ToQString(text),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

// The deal-source dialogs work on the table's hand file. A kind whose window
// is not built answers as cancelled, so that nothing is done on a choice not
// made.
bool TDeskTop::ShowDialogKind(int kind) {
    // The match windows are the table's own; their messages go to the prompts.
    if (kind == table::NewMatchDialog || kind == table::MatchPlayerDialog)
        return ShowMatchDialog(kind);
    if (promptsOverride_ != nullptr && !dialogHook_) return promptsOverride_->ShowDialogKind(kind);
    if (kind == table::PracticeHandDialog) return !RunPracticeForm();
    if (controller_ == nullptr) return true;
    // The custom-hand editor works on the table's hands, hand file and dealer.
    if (kind == table::CustomHandDialog) {
        TCustDealer dealer(state_, controller_->HandFile(), controller_->Dealer(), folder_, images_,
                           this);
        if (dialogHook_) dialogHook_(dealer);
        return dealer.exec() != QDialog::Accepted;
    }
    return !RunDealSourceDialog(kind, controller_->HandFile(), folder_, *this, Options().PlayerName,
                                Options().ScreenColours, this, dialogHook_)
                .value_or(false);
}

void TDeskTop::ShowScoreBook() {
    if (scoreBook_ != nullptr)
        scoreBook_->Execute();
    else if (promptsOverride_ != nullptr)
        promptsOverride_->ShowScoreBook();
}

std::optional<std::string> TDeskTop::AskPlayerName(const std::string& defaultName) {
    if (promptsOverride_ != nullptr) return promptsOverride_->AskPlayerName(defaultName);
    TWelcomeForm welcome(defaultName, this);
    if (welcome.exec() != QDialog::Accepted) return std::nullopt;
    return FromQString(welcome.CurrentPlayer()->text());
}

bool TDeskTop::ShowHintPad(const bidding::HintPadText& pad) {
    if (promptsOverride_ != nullptr) return promptsOverride_->ShowHintPad(pad);
    if (hintPad_ == nullptr) return false;
    // The pad stands at the bid pad's left edge.
    return hintPad_->Execute(pad, desk_->mapToGlobal(bidPad_->pos()).x(), scale_.Factor);
}

// --- the practice pattern editor ----------------------------------------------

bool TDeskTop::RunPracticeForm() {
    TPracticeForm form(Options().PracticePattern, *this, Options().ScreenColours, this);
    if (dialogHook_) dialogHook_(form);
    return form.exec() == QDialog::Accepted;
}

// --- the match windows ---------------------------------------------------------

MatchLinks TDeskTop::MatchWindowLinks() {
    MatchLinks links;
    links.ShowScoreBook = [this] { Guard([&] { ShowScoreBook(); }); };
    links.ShowMatchScorePad = [this] { Guard([&] { ShowMatchScorePad(); }); };
    links.ShowMatchPlayer = [this] { return ShowMatchDialog(table::MatchPlayerDialog); };
    return links;
}

bool TDeskTop::ShowMatchDialog(int kind) {
    if (controller_ == nullptr) return true;
    deal::TZKF& handFile = controller_->HandFile();
    if (kind == table::NewMatchDialog) {
        TDlgNewMatch dialog(state_, handFile, MatchWindowLinks(), this);
        if (matchDialogHook_) matchDialogHook_(dialog);
        return dialog.exec() != QDialog::Accepted;
    }
    TMatchPlayer dialog(state_, handFile, folder_, *Prompter(), MatchWindowLinks(), this);
    ColorForm(&dialog, Options().ScreenColours, false);
    if (matchDialogHook_) matchDialogHook_(dialog);
    const bool cancelled = dialog.exec() != QDialog::Accepted;
    // The player box may have changed the player before a Cancel.
    controller_->ShowTeamsAgain();
    return cancelled;
}

TMatchScoreDlg& TDeskTop::MakeMatchScorePad(deal::TZKF& handFile) {
    if (matchScore_ == nullptr)
        matchScore_ =
            new TMatchScoreDlg(state_, handFile, folder_, *Prompter(), MatchWindowLinks(), this);
    return *matchScore_;
}

// The permanent match score pad, filled afresh and shown.
void TDeskTop::ShowMatchScorePad() {
    if (matchScore_ != nullptr) matchScore_->FormActivate();
}

void TDeskTop::HideMatchScorePad() {
    if (matchScore_ != nullptr) matchScore_->hide();
}

// Menu Preferences: the window, then the table follows what was chosen. The
// screen colours, the card faces and the back colour changed in the window
// stay changed after Cancel as well.
void TDeskTop::SetupOptions1Click() {
    if (controller_ == nullptr) return;
    TSetupOptions window(state_, images_, controller_->LoadPreferences(), this);
    window.SetCustomColoursRunner([this, &window](std::array<std::uint32_t, 4>& colours) {
        TCustomColors custom(colours, *Prompter(), &folder_, &window);
        if (customColoursHook_) customColoursHook_(custom);
        return custom.exec() == QDialog::Accepted;
    });
    if (setupOptionsHook_) setupOptionsHook_(window);
    connect(&window, &TSetupOptions::CardFacesChanged, this, [this] {
        MarkCardsForRedraw();
        RedrawAllHands(false);
    });
    const bool ok = window.exec() == QDialog::Accepted;
    if (ok) controller_->SetupOptions1Click(window.SaveData());
    // The back's colour may have changed in the card images themselves.
    MarkCardsForRedraw();
    RedrawAllHands(false);
    ColourWindow();
}

// --- other windows -------------------------------------------------------------

void TDeskTop::ScoringAnalysisClick() {
    TAnalysisForm form(state_, *Prompter(), this);
    form.exec();
}

void TDeskTop::ConventionCardClick() {
    if (cardWindow_ == nullptr) return;
    // After a failed start-up no card is saved either.
    if (controller_ != nullptr && controller_->EndIfStartFailed()) return;
    cardWindow_->exec();
    deal::SaveOptions(Options(), folder_, *Prompter());
    if (controller_ != nullptr) controller_->ShowTeamsAgain();
}

void TDeskTop::AboutClick() {
    TAboutBox about(this);
    about.exec();
}

void TDeskTop::ReadMeClick() {
    TReadMeForm form(folder_, *Prompter(), this);
    form.FormActivate();
    form.exec();
}

} // namespace tw::gui
