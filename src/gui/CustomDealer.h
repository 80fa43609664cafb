#pragma once
// "Custom Dealer": the window in which the player gives each seat its cards,
// small cards and voids, and stores completed deals as the boards of a
// custom hand file. Its rules are in deal/CustomHands; the window shows the
// four hands with 16 card controls each, the suit buttons, "Deal to", the
// dealer, the vulnerability and the board picture, and routes the clicks.
#include "deal/CustomHands.h"
#include "gui/BoardPicture.h"
#include "gui/HandDisplay.h"
#include "gui/MyCard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

namespace tw::deal {
class DealGenerator;
class ProgramFolder;
class TZKF;
} // namespace tw::deal

namespace tw::gui {

class TCustDealer : public QDialog {
    Q_OBJECT
public:
    TCustDealer(GameState& state, deal::TZKF& handFile, deal::DealGenerator& dealer,
                const deal::ProgramFolder& folder, const CardImages& images,
                QWidget* parent = nullptr);
    ~TCustDealer() override;

    // The window shows what the editor holds: hands, shading, buttons,
    // "Deal to", dealer, vulnerability, board and files.
    void Refresh();

    void AddCardClick(QPushButton* button);
    void CardClick(TMyCard* card);
    void ComboBoxExit();
    void ButDealClick();
    void ButClearClick();

    deal::CustomHands& Editor() { return editor_; }
    HandDisplay& Hand(Seat seat) { return *hands_[seat]; }
    // A suit button by its name: suit letter and "2".."9", "T", "J", "Q", "K",
    // "A", "X" or "V".
    QPushButton* SuitButton(const QString& name) const;
    QButtonGroup* DealTo() const { return dealTo_; }
    QButtonGroup* DealerGroup() const { return dealerGroup_; }
    QButtonGroup* VulGroup() const { return vulGroup_; }
    // The board picture with the board number, the dealer and the
    // vulnerability beside it.
    BoardPicture* Picture() const { return picture_; }
    QLabel* BoardNumber() const { return boardNo_; }
    QLabel* BoardText() const { return boardText_; }
    QComboBox* ComboBox() const { return combo_; }
    QPushButton* DealButton() const { return deal_; }
    QPushButton* ClearButton() const { return clear_; }
    QPushButton* CloseButton() const { return close_; }

    // Closing with Close hands the stored boards to the table; closing any
    // other way keeps them stored and leaves the table as it was.
    void done(int result) override;

private:
    QFrame* MakeHandPanel(Seat seat);
    QButtonGroup* MakeRadioRow(QWidget* box, const QStringList& items);

    GameState& state_;
    deal::TZKF& handFile_;
    const CardImages& images_;
    deal::CustomHands editor_;
    SeatArray<std::unique_ptr<HandDisplay>> hands_;
    std::vector<QPushButton*> suitButtons_;
    QButtonGroup* dealTo_ = nullptr;
    QButtonGroup* dealerGroup_ = nullptr;
    QButtonGroup* vulGroup_ = nullptr;
    BoardPicture* picture_ = nullptr;
    QLabel* boardNo_ = nullptr;
    QLabel* boardText_ = nullptr;
    QComboBox* combo_ = nullptr;
    QPushButton* deal_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* close_ = nullptr;
    bool closed_ = false;
    bool refreshing_ = false;
};

} // namespace tw::gui
