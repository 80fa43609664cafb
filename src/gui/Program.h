#pragma once
// The whole program: the program folder, the shared game state, the card
// pictures, the table window with the table controller and the engines
// behind it, created in start-up order and released in reverse.
#include "deal/Clock.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "gui/CardWindow.h"
#include "gui/DeskTop.h"
#include "gui/HintPad.h"
#include "gui/MatchWindows.h"
#include "gui/MyCard.h"
#include "gui/ScoreBookWindow.h"
#include "gui/SmallWindows.h"
#include "table/TableController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tw::table {
class EngineSet;
} // namespace tw::table

namespace tw {
class GameState;
} // namespace tw

namespace tw::gui {

class Program {
public:
    // The program folder at `root`, filled on first start from `shipped`.
    Program(std::filesystem::path root, std::vector<std::filesystem::path> shipped);
    ~Program();

    // Makes the folder and copies in what it is missing; false with the
    // reason when that fails.
    bool PrepareFolder(std::string* error);
    // Creates the windows and the table; when the table window is first
    // shown, the folder becomes the working directory, the card pictures are
    // loaded, the table starts up, the card faces and back take the chosen
    // colours and the Dealer Options panel is shown. Prompts go to
    // `prompts` when given, else to the window's message boxes. The splash
    // window, when given, stays in front of the table window, drawn, until
    // that first activation is over, and is freed then.
    void Start(table::TablePrompts* prompts = nullptr, bool show = true,
               std::unique_ptr<TSplashScreen> splash = nullptr);

    TDeskTop& Desk() { return *desk_; }
    CardWindow& Cards() { return *cardWindow_; }
    THintPad& HintPad() { return *hintPad_; }
    table::TableController& Table() { return *controller_; }
    GameState& State() { return *state_; }
    const deal::ProgramFolder& Folder() const { return folder_; }
    CardImages& Images() { return images_; }
    TScoreBook& ScoreBook() { return *scoreBook_; }
    TMatchScoreDlg& MatchScorePad() { return *desk_->MatchScorePad(); }

private:
    deal::ProgramFolder folder_;
    std::vector<std::filesystem::path> shipped_;
    std::unique_ptr<GameState> state_;
    SteadyClock clock_;
    CardImages images_;
    std::unique_ptr<TDeskTop> desk_;
    CardWindow* cardWindow_ = nullptr; // owned by the table window
    THintPad* hintPad_ = nullptr;      // owned by the table window
    std::unique_ptr<deal::TZKF> handFile_;
    std::unique_ptr<TScoreBook> scoreBook_;
    std::unique_ptr<table::EngineSet> engines_;
    std::unique_ptr<table::TableController> controller_;
};

} // namespace tw::gui
