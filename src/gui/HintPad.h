#pragma once
// The hint pad: a small window that shows one call and what it shows (the
// suggested call, a tested call, or a seat's last call), with Accept for the
// suggested and the tested call and Close. It is made once at start-up and
// shown modally whenever the table asks.
#include "bidding/HintPadText.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace tw {
class GameState;
} // namespace tw

namespace tw::gui {

class THintPad : public QDialog {
    Q_OBJECT
public:
    explicit THintPad(const GameState& state, QWidget* parent = nullptr);

    // Fills the window from `pad`, places it at x `left` (screen
    // coordinates) and shows it modally at the table's `scale`: true when
    // closed with Accept.
    bool Execute(const bidding::HintPadText& pad, int left, double scale = 1.0);
    // Every control's place and font at the table's scale (1 at its
    // smallest).
    void ScaleTo(double factor);
    // Fills every text from `pad` and colours the window.
    void FormActivate(const bidding::HintPadText& pad);
    void AcceptButClick() { done(1); }
    void ClostButClick() { done(7); }

    QLabel* AlertLab() const { return alertLab_; }
    QLabel* PointsLabel() const { return label1_; }
    QLabel* LTClab() const { return ltcLab_; }
    QLabel* Row(int n) const; // 3..8: Label3..Label8
    QLabel* BidImage() const { return bidImage_; }
    QPushButton* AcceptBut() const { return acceptBut_; }
    QPushButton* ClostBut() const { return clostBut_; }

private:
    void Print4Suits();
    void DrawCall(const bidding::HintPadText& pad);

    const GameState& state_;
    QLabel* bidImage_ = nullptr;
    QLabel* alertLab_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* ltcLab_ = nullptr;
    QLabel* image1_ = nullptr;
    std::array<QLabel*, 6> rows_{}; // Label3..Label8
    QPushButton* acceptBut_ = nullptr;
    QPushButton* clostBut_ = nullptr;
    int rowLeft_ = 6;
    double scale_ = 1.0;
};

} // namespace tw::gui
