#include "gui/Program.h"

#include "deal/GameState.h"
#include "gui/HintPad.h"
#include "gui/Screen.h"
#include "table/EngineSet.h"

#include <QDir>

namespace tw::gui {

Program::Program(std::filesystem::path root, std::vector<std::filesystem::path> shipped)
    : folder_(std::move(root)), shipped_(std::move(shipped)),
      state_(std::make_unique<GameState>()) {}

Program::~Program() {
    // The window shuts the table down when it closes; then the table goes
    // before the engines, the hand file and the window it talks to.
    if (desk_ && controller_) desk_->close();
    if (desk_) desk_->SetScoreBook(nullptr);
    scoreBook_.reset();
    controller_.reset();
    engines_.reset();
    handFile_.reset();
    desk_.reset();
    images_.FreeCardBitmaps();
}

bool Program::PrepareFolder(std::string* error) {
    return folder_.Prepare(shipped_, error);
}

// The five permanent windows are made here, once, in this order: the table
// window, the convention card window, the test bid pad, the score book and
// the match score pad; each is shown and hidden again as it is used, and
// lives until the program ends.
void Program::Start(table::TablePrompts* prompts, bool show,
                    std::unique_ptr<TSplashScreen> splash) {
    desk_ = std::make_unique<TDeskTop>(*state_, folder_, images_);
    if (prompts != nullptr) desk_->SetPrompts(prompts);
    cardWindow_ = new CardWindow(*state_, folder_, desk_.get());
    if (prompts != nullptr) cardWindow_->SetPrompts(prompts);
    desk_->SetCardWindow(cardWindow_);
    hintPad_ = new THintPad(*state_, desk_.get());
    desk_->SetHintPad(hintPad_);
    handFile_ = std::make_unique<deal::TZKF>(folder_, *desk_);
    scoreBook_ = std::make_unique<TScoreBook>(*state_, *handFile_, *desk_, folder_, desk_.get());
    desk_->SetScoreBook(scoreBook_.get());
    desk_->MakeMatchScorePad(*handFile_);
    engines_ = std::make_unique<table::EngineSet>(*state_, *handFile_, clock_);
    controller_ = std::make_unique<table::TableController>(*state_, *handFile_, folder_, *engines_,
                                                           *desk_, *desk_, clock_);
    desk_->Attach(*controller_);
    // Messages of the engines and the files (developer mode's reports of
    // missing convention codes among them) go to the window's message boxes.
    state_->Prompter = desk_.get();
    if (show) desk_->showMaximized();
    // The table window has just been put on the screen under the splash
    // window: the splash stays in front of it and both are painted before
    // the table starts up.
    if (splash && show) splash->StayInFront(desk_.get());

    QDir::setCurrent(QString::fromStdString(folder_.Root().string()));
    const QString deck = QString::fromStdString(folder_.PathOf("CardDeck.bmp").string());
    if (!images_.LoadCardBitmaps(deck))
        desk_->Message("CardDeck.bmp can't be read: the cards cannot be shown.",
                       MessageKind::Error);
    // A failed start-up stays in the state: every choice on the Dealer
    // Options panel then ends the program.
    controller_->StartUp();
    if (images_.Loaded()) {
        images_.SetRedSuitColours(state_->Options.CardFaceStyle == 1);
        images_.ColourCardBack(state_->Options.CardBackColour & 0xFFFFFF);
    }
    desk_->ColourWindow();
    // The first activation is over: the splash window goes, and the table
    // window takes the keys.
    if (splash) {
        splash.reset();
        if (show) desk_->activateWindow();
    }
}

} // namespace tw::gui
