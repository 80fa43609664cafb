#pragma once
// The board picture of the table window and the custom-hand editor: the
// four vulnerability shapes around the board number.
#include "deal/Codes.h"

#include <QColor>
#include <QRect>
#include <QWidget>

namespace tw::gui {

// The four shapes: red for a vulnerable side, grey for one not vulnerable,
// the dealer's outlined in white.
class BoardPicture : public QWidget {
    Q_OBJECT
public:
    explicit BoardPicture(QWidget* parent);
    void Set(int number, bool nsVul, bool ewVul, Seat dealer);
    // The fill and the outline of a seat's shape, as drawn.
    QColor Fill(Seat seat) const;
    QColor Outline(Seat seat) const;
    int Number() const { return number_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect ShapeRect(Seat seat) const;
    int number_ = 0;
    bool nsVul_ = false, ewVul_ = false;
    Seat dealer_ = North;
};

} // namespace tw::gui
