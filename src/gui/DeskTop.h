#pragma once
// The table window: the four hands and the table between them, the bidding
// box and the auction list, the board, team and contract panels, the panels of
// each stage of a deal, the Dealer Options panel and the menus. It shows what
// the table controller asks through TableView, asks the player through
// TablePrompts, and turns the player's clicks and keys into the controller's
// entry points and the play-pad commands.
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "gui/HandDisplay.h"
#include "gui/Markup.h"
#include "gui/MyCard.h"
#include "table/TableLayout.h"
#include "table/TablePrompts.h"
#include "table/TableView.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw {
class GameState;
} // namespace tw

namespace tw::deal {
struct OptionsRec;
} // namespace tw::deal

namespace tw::table {
class TableController;
} // namespace tw::table

namespace tw::gui {

class BoardPicture;
class CardWindow;
class THintPad;
class TSetupOptions;
class TCustomColors;
class TScoreBook;
class TMatchScoreDlg;
struct MatchLinks;

class TDeskTop : public QMainWindow, public table::TableView, public table::TablePrompts {
    Q_OBJECT
public:
    TDeskTop(GameState& state, const deal::ProgramFolder& folder, CardImages& images,
             QWidget* parent = nullptr);
    ~TDeskTop() override;

    // The controller the window's commands drive.
    void Attach(table::TableController& controller);
    // Prompts go here instead of to message boxes (tests answer them).
    void SetPrompts(table::TablePrompts* prompts) { promptsOverride_ = prompts; }
    // From now on the program shows no box and asks nothing, the card
    // window included: what it has to say goes to standard error, and a
    // question is answered No (a logout, or the terminal closed, waits for
    // no one; a convention card's unsaved change is then not saved).
    void StopAsking();
    // Ends the program as Exit does, with no box to wait on (as above).
    void CloseWithoutBoxes();
    // The score book window the table's Score Book commands open.
    void SetScoreBook(TScoreBook* book) { scoreBook_ = book; }
    // Makes the permanent match score pad over `handFile`, once, at start-up;
    // Match Results and the end of a match board show this one window.
    TMatchScoreDlg& MakeMatchScorePad(deal::TZKF& handFile);
    TMatchScoreDlg* MatchScorePad() const { return matchScore_; }
    // After the preferences or the colours changed: the window in its colours.
    void ColourWindow();
    // The convention card window that F10 opens.
    void SetCardWindow(CardWindow* window) { cardWindow_ = window; }
    // F10: the card window, modally; then the options are written and the
    // teams shown again (the sides' values were rebuilt in the window).
    void ConventionCardClick();
    // Menu Preferences: the preferences window, then the table follows it.
    void SetupOptions1Click();
    // Tests drive the modal windows the preferences open through these.
    void SetSetupOptionsHook(std::function<void(class TSetupOptions&)> hook) {
        setupOptionsHook_ = std::move(hook);
    }
    void SetCustomColoursHook(std::function<void(class TCustomColors&)> hook) {
        customColoursHook_ = std::move(hook);
    }
    // Tests drive the match dialogs (Play a Match, Change Match Player)
    // through this.
    void SetMatchDialogHook(std::function<void(QDialog&)> hook) {
        matchDialogHook_ = std::move(hook);
    }
    // With a hook, the dialogs of the program modes open as windows even
    // while prompts go to `SetPrompts`; the hook sees each before it runs.
    void SetDialogHook(std::function<void(QDialog&)> hook) { dialogHook_ = std::move(hook); }

    // --- TableView (DeskTopView.cpp; the menu items in DeskTopMenus.cpp) ---
    void ShowBoard(const table::BoardDisplay& board) override;
    void ShowPlayedBefore(const std::string& mark) override;
    void ShowTeams(const std::string& northSouth, const std::string& eastWest,
                   const std::string& caption) override;
    void HideTeams() override;
    void ShowCaption(const std::string& caption) override;
    void ShowBidPad(const table::BidPadDisplay& pad) override;
    void HideBidPad() override;
    void ShowEndOfBidding(const table::EndOfBiddingDisplay& panel) override;
    void ClosePanels() override;
    void ShowPlayPad(const table::PlayPadDisplay& pad) override;
    void ShowEndOfHand(const table::EndOfHandDisplay& panel) override;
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
    CardCode SelectionAfter(table::KeyName arrow) const override;
    void ShowAuctionReview(std::uint32_t background) override;
    void HideAuctionReview() override;
    void ShowScorePad(const std::vector<std::string>& lines, bool enabled) override;
    void HideScorePad() override;
    void ShowMatchScorePad() override;
    void HideMatchScorePad() override;
    int ScorePadItemHeight() const override { return 18; }
    int TextWidth(const std::string& text) const override;
    void EnableCommand(table::TableCommand command, bool enabled) override;
    void BusyCursor(bool on) override;
    void Beep(table::BeepKind kind) override;
    void EndProgram() override;

    // --- TablePrompts (DeskTopDialogs.cpp) ---
    void Message(const std::string& text, MessageKind kind) override;
    bool AskYesNo(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    bool ShowDialogKind(int kind) override;
    void ShowScoreBook() override;
    std::optional<std::string> AskPlayerName(const std::string& defaultName) override;
    bool ShowHintPad(const bidding::HintPadText& pad) override;
    // The hint pad the explain, hint and test commands show.
    void SetHintPad(THintPad* pad) { hintPad_ = pad; }
    // Explain Bid: the seat menu beside the bid pad.
    void ButExplainBidClick();
    QMenu* ExplainPop() const { return explainPop_; }

    // --- the player's commands, turned into the table's (DeskTopInput.cpp) ---
    // A key pressed while the window is active; true when it was used up.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A letter pressed with Alt: the one menu or button the table says it
    // reaches now is opened or pressed.
    void AltLetter(char letter);
    // The button of the table window that carries out an Alt command; empty
    // for a menu or nothing.
    static QString AltButtonName(table::AltCommand command);
    void BidClick(const QString& name);
    void BidButClick(QPushButton* button);
    void SelectCard(TMyCard* card);
    void TableClick();
    void ScorePadClick();
    void TPPHintClick();
    void TPPBackupClick();
    // The Dealer Options panel: a mode button (0..6), or Cancel.
    void GamePanelClick(int mode);
    void BitBtn1Click();

    // "Practice Hand Dealer" on the practice pattern of the options: true
    // when closed with OK, the pattern then stored.
    bool RunPracticeForm();

    // --- what tests and the screenshot look at ---
    HandDisplay& Hand(Seat seat) { return *hands_[seat]; }
    TMyCard* TableCard(Seat seat) const { return tableCards_[seat]; }
    QPushButton* Button(const QString& name) const;
    QAction* Action(const QString& name) const;
    QWidget* Control(const QString& name) const;
    MarkupList* AuctionListBox() const { return bidReviewList_; }
    MarkupList* ScorePadList() const { return scorePad_; }
    QLabel* Label(const QString& name) const;
    BoardPicture* Board() const { return dup_; }
    // The scale the table is drawn at, for the window's present size.
    const table::TableScale& Scale() const { return scale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window made and closed (DeskTop.cpp): every handler runs in the
    // guard, which shows a failure and, after an engine inconsistency, ends
    // the program; the prompts go to the tests' prompts when they are set.
    void Guard(const std::function<void()>& action);
    table::TablePrompts* Prompter();

    // Building the window (DeskTopBuild.cpp).
    void Build();
    void BuildBidPad(QWidget* desk);
    void BuildStagePanels(QWidget* desk);
    void BuildGamePanel(QWidget* desk);
    QFrame* MakePanel(QWidget* parent, const QString& name, int tag, QRect geometry);
    QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                      int tag = 0);
    QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                            const QString& hint, QRect geometry);

    // The menus and which of their items can be chosen (DeskTopMenus.cpp).
    void BuildMenus();
    void SetMenusForDealerOptions(bool showing);
    void SetItemEnabled(const QString& name, bool enabled);
    void SetMenuEnabled(QMenu* menu, bool enabled);

    // What the controller shows (DeskTopView.cpp).
    std::array<HandDisplay*, 4> AllHands();
    void ClearTableCards();
    void CenterWhoPlays(const QString& text);
    void MoveBidPad();
    void ColorBidPanels(int tag);
    void PlaceSouthHand();
    void FillPlayerCombo();
    void MarkCardsForRedraw();
    void ShowStagePanel(QFrame* panel, const std::string& focusCaption);

    // The player's clicks (DeskTopInput.cpp).
    void ReviewBiddingClick();
    void CloseBidReviewClick();
    void OfferScorePadAgain();
    bool MyVornPlayersChange();
    bool LeavePlayerBox();

    // The windows the table opens (DeskTopDialogs.cpp).
    void ScoringAnalysisClick();
    void AboutClick();
    void ReadMeClick();

    // The state's options and phase, for the files that need no more of it.
    deal::OptionsRec& Options() const;
    std::uint8_t GamePhase() const;

    GameState& state_;
    const deal::ProgramFolder& folder_;
    CardImages& images_;
    table::TableController* controller_ = nullptr;
    table::TablePrompts* promptsOverride_ = nullptr;
    bool withoutBoxes_ = false;
    TScoreBook* scoreBook_ = nullptr;
    // The match windows: the permanent match score pad, and the links the
    // match dialogs open.
    TMatchScoreDlg* matchScore_ = nullptr;
    MatchLinks MatchWindowLinks();
    bool ShowMatchDialog(int kind);
    int busy_ = 0;

    QWidget* desk_ = nullptr;
    std::array<QFrame*, 4> handPanels_{};
    std::array<std::unique_ptr<HandDisplay>, 4> hands_;
    std::array<TMyCard*, 4> tableCards_{};
    std::vector<TMyCard*> cards_; // MyCard1..MyCard52
    QFrame* table_ = nullptr;
    QFrame* bidReviewPanel_ = nullptr;
    MarkupList* bidReviewList_ = nullptr;
    MarkupList* scorePad_ = nullptr;
    QFrame* dupBd_ = nullptr;
    BoardPicture* dup_ = nullptr;
    QFrame* teamPanel_ = nullptr;
    QFrame* playPanel_ = nullptr;
    QLabel* contractImg_ = nullptr;
    QFrame* bidPad_ = nullptr;
    QFrame* playPad_ = nullptr;
    QFrame* endOfBidding_ = nullptr;
    QFrame* endOfScoring_ = nullptr;
    QFrame* gamePanel_ = nullptr;
    QComboBox* players_ = nullptr;
    QLabel* whoPlays_ = nullptr;
    QPushButton* homeBut_ = nullptr;
    std::vector<QPushButton*> bidButtons_; // by CallCode 3..37 at index call - 3
    std::map<QString, QPushButton*> buttons_;
    std::map<QString, QLabel*> labels_;
    std::map<QString, QAction*> actions_;
    QMenu* mainMenu_ = nullptr;
    QMenu* dealingMenu_ = nullptr;
    QMenu* reviewMenu_ = nullptr;
    QMenu* playOptionsMenu_ = nullptr;
    QMenu* infoMenu_ = nullptr;
    CardWindow* cardWindow_ = nullptr;
    THintPad* hintPad_ = nullptr;
    std::function<void(TSetupOptions&)> setupOptionsHook_;
    std::function<void(TCustomColors&)> customColoursHook_;
    std::function<void(QDialog&)> matchDialogHook_;
    std::function<void(QDialog&)> dialogHook_;
    QMenu* explainPop_ = nullptr;
    std::vector<QFrame*> bidRows_; // zPanel0..zPanel11

    // --- the table at the window's size (DeskTopScale.cpp) ---
    // Every control of the table is given its place in the smallest table's
    // units (and its font's pixel size, when it has a font of its own); the
    // window draws them at the scale that fits its size.
    // The bid pad's strain symbols, and the desk's own font, on the smallest table.
    static constexpr int StrainIconSize = 13, DeskFontPixels = 11;
    void Scaled(QWidget* widget, QRect base);
    void MoveBaseLeft(QWidget* widget, int left);
    QRect BaseGeometry(const QWidget* widget) const;
    void ApplyGeometry(QWidget* widget);
    void RecordBaseFonts();
    void ApplyScale();
    void DrawContract();
    table::TableScale scale_;
    qreal pixelRatio_ = 1.0;
    std::vector<QWidget*> scaledWidgets_;
    struct ShownContract {
        CallCode Contract;
        DoubledState Doubled;
        Seat Declarer;
    };
    std::optional<ShownContract> shownContract_;
};

} // namespace tw::gui
