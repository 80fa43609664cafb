#pragma once
// The match windows: "Play a Match" (the new-match dialog), "Change Match
// Player" (the match player dialog) and the permanent "Match Score Pad".
// Their rules live in scoring/Match; these windows draw them and turn
// clicks into calls.
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "gui/PrintJob.h"
#include "gui/SmallWindows.h"
#include "scoring/Match.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tw {
class GameState;
} // namespace tw

namespace tw::gui {

// What the match windows open beyond themselves.
struct MatchLinks {
    std::function<void()> ShowScoreBook;
    std::function<void()> ShowMatchScorePad;
    std::function<bool()> ShowMatchPlayer; // true when cancelled
};

// A player box (the Dealer Options panel's, the match player dialog's): an
// editable list of the known players. `choose` runs on a choice from the list
// and when the focus leaves the box for another control of its window, unless
// that control is one of `deciding` (a button that makes the choice itself).
// Opening the box's own list or going to another window is not leaving it.
void ConnectPlayerBox(QComboBox* box, std::function<void()> choose,
                      std::vector<const QWidget*> deciding = {});
// The box's selected item: the item whose text the box shows, else empty.
std::string SelectedPlayer(const QComboBox& box);

class TMatchScoreDlg : public QDialog {
public:
    TMatchScoreDlg(GameState& state, deal::TZKF& handFile, const deal::ProgramFolder& folder,
                   Prompts& prompts, MatchLinks links, QWidget* parent);
    // Fills the pad and shows it.
    void FormActivate();
    // Print: the pad as it shows, its grid white, printed once as large as
    // the page takes it.
    int PrintMatchClick();
    // The picture Print prints: the window captured with its grid white.
    QImage PrintPicture();
    // The pages the last print printed.
    const std::vector<PrintedPage>& LastPrint() const { return lastPrint_; }
    const scoring::MatchScorePad& Pad() const { return pad_; }
    QTableWidget* MatchGrid = nullptr;
    QLabel* MatchTeamLabel1 = nullptr;
    QLabel* MatchTeamLabel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

private:
    void ShowGrid();
    const deal::ProgramFolder& folder_;
    Prompts& prompts_;
    MatchLinks links_;
    scoring::MatchScorePad pad_;
    std::vector<PrintedPage> lastPrint_;
};

// "Change Match Player", on the plain dialog frame: its OK is "O&K".
class TMatchPlayer : public TVornDlb {
public:
    TMatchPlayer(GameState& state, deal::TZKF& handFile, const deal::ProgramFolder& folder,
                 Prompts& prompts, MatchLinks links, QWidget* parent);
    void FormActivate();
    void BitBtn1Click();
    void DeleteBtnClick();
    QComboBox* Players = nullptr;

protected:
    void OKClick() override;

private:
    // The box's choice, refused like OK's for a player who has played the
    // board; true when the player was made current.
    bool ChoosePlayer();
    GameState& state_;
    deal::TZKF& handFile_;
    const deal::ProgramFolder& folder_;
    Prompts& prompts_;
    MatchLinks links_;
};

class TDlgNewMatch : public QDialog {
public:
    TDlgNewMatch(GameState& state, deal::TZKF& handFile, MatchLinks links, QWidget* parent);
    void FormActivate();
    void ButStartNewClick();
    void ButCancelClick();
    std::array<QRadioButton*, 4> Lengths{};
    std::array<QRadioButton*, 3> ScoreMethod{};

private:
    GameState& state_;
    deal::TZKF& handFile_;
    MatchLinks links_;
};

} // namespace tw::gui
