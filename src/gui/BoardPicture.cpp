// The board picture: the four vulnerability shapes around the board number,
// the dealer's shape outlined in white.
#include "gui/BoardPicture.h"

#include <QPainter>

namespace tw::gui {

BoardPicture::BoardPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Dup"));
    setToolTip(QStringLiteral("Duplicate Board"));
    resize(52, 52);
}

void BoardPicture::Set(int number, bool nsVul, bool ewVul, Seat dealer) {
    number_ = number;
    nsVul_ = nsVul;
    ewVul_ = ewVul;
    dealer_ = dealer;
    update();
}

QRect BoardPicture::ShapeRect(Seat seat) const {
    switch (seat) {
    case North: return QRect(12, 0, 28, 11);
    case East: return QRect(41, 12, 11, 28);
    case South: return QRect(12, 41, 28, 11);
    default: return QRect(0, 12, 11, 28);
    }
}

QColor BoardPicture::Fill(Seat seat) const {
    const bool vul = (seat & 1) ? ewVul_ : nsVul_;
    return vul ? QColor(0xFF, 0, 0) : QColor(0x80, 0x80, 0x80);
}

QColor BoardPicture::Outline(Seat seat) const {
    return seat == dealer_ ? QColor(Qt::white) : QColor(Qt::black);
}

void BoardPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn as at 52 x 52, at the size of the table.
    p.scale(width() / 52.0, height() / 52.0);
    // Black outlines first, then the dealer's shape outlined in white.
    for (Seat s = 0; s < 4; ++s) {
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Fill(s));
        p.drawRect(ShapeRect(s).adjusted(0, 0, -1, -1));
    }
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(ShapeRect(dealer_).adjusted(0, 0, -1, -1));
}

} // namespace tw::gui
