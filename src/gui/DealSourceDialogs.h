#pragma once
// The windows that choose where the next deals come from: "Select Hand"
// (a hand file and a board of it, or the player's first unplayed deal),
// "Enter New Random Seed" and "Play a Tournament". Their rules are in
// deal/DealSources; these windows only show them.
#include "deal/DealSources.h"
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "gui/SmallWindows.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tw::gui {

// "Select Hand", on the plain dialog frame: its OK is "Go to selected Hand
// Number", its Cancel "&Close".
class TDlgPriorBoard : public TVornDlb {
    Q_OBJECT
public:
    TDlgPriorBoard(deal::TZKF& handFile, const deal::ProgramFolder& folder, Prompts& prompts,
                   std::string player, const std::array<std::uint32_t, 4>& colours,
                   QWidget* parent = nullptr);

    void FormActivate();
    void FileListChange();
    void PriorBoardNoExit();
    void UnplayedClick();
    void BitBtn1Click();
    void GoClick();

    QListWidget* FileList() const { return fileList_; }
    QLineEdit* PriorBoardNo() const { return priorBoardNo_; }
    QLabel* CurrentFile() const { return currentFile_; }
    QPushButton* GoButton() const { return go_; }
    QPushButton* UnplayedButton() const { return unplayed_; }
    QPushButton* DeleteButton() const { return delete_; }

protected:
    void OKClick() override { GoClick(); }

private:
    void FillList();
    deal::TZKF& handFile_;
    const deal::ProgramFolder& folder_;
    Prompts& prompts_;
    std::string player_;
    QListWidget* fileList_;
    QLabel* currentFile_;
    QLineEdit* priorBoardNo_;
    QPushButton* go_;
    QPushButton* unplayed_;
    QPushButton* delete_;
    bool taken_ = true; // the entry shown has been taken
    bool filling_ = false;
    bool corrected_ = false; // the last entry taken was put right by the window
};

// "Enter New Random Seed".
class TDlgNewSeed : public QDialog {
    Q_OBJECT
public:
    TDlgNewSeed(deal::TZKF& handFile, Prompts& prompts, const std::array<std::uint32_t, 4>& colours,
                QWidget* parent = nullptr);
    void OKButClick();
    QLineEdit* Seed() const { return seed_; }

private:
    deal::TZKF& handFile_;
    Prompts& prompts_;
    QLineEdit* seed_;
};

// "Play a Tournament".
class TDlgNewOKB : public QDialog {
    Q_OBJECT
public:
    TDlgNewOKB(deal::TZKF& handFile, const deal::ProgramFolder& folder, Prompts& prompts,
               std::string player, const std::array<std::uint32_t, 4>& colours,
               QWidget* parent = nullptr);
    void BitBtn1Click();
    QListWidget* FileList() const { return fileList_; }

private:
    deal::TZKF& handFile_;
    const deal::ProgramFolder& folder_;
    Prompts& prompts_;
    std::string player_;
    QListWidget* fileList_;
};

// "Save Hand": copies the current deal with its tables into the hand file
// named in its box (deal::SaveHand).
class TSaveHandDlg : public QDialog {
    Q_OBJECT
public:
    TSaveHandDlg(deal::TZKF& handFile, const deal::ProgramFolder& folder, Prompts& prompts,
                 const std::array<std::uint32_t, 4>& colours, QWidget* parent = nullptr);
    ~TSaveHandDlg() override;
    void FileUpdate();
    void ComboBoxExit();
    void SaveHandButtonClick();
    QComboBox* ComboBox() const { return combo_; }
    QLabel* BoardNumber() const { return board_; }

private:
    void ShowBoardNumber();
    deal::SaveHand saveHand_;
    QComboBox* combo_;
    QLabel* board_;
};

// Runs the deal-source dialog of a dialog kind (3 tournament, 4 random seed,
// 5 select hand, 8 save hand): true when closed with OK, false when cancelled, nothing
// for a kind without such a dialog. `beforeRun` sees the window before it runs.
std::optional<bool> RunDealSourceDialog(int kind, deal::TZKF& handFile,
                                        const deal::ProgramFolder& folder, Prompts& prompts,
                                        const std::string& player,
                                        const std::array<std::uint32_t, 4>& colours,
                                        QWidget* parent,
                                        const std::function<void(QDialog&)>& beforeRun = {});

} // namespace tw::gui
