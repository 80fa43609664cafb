// The card page widget: paints the card window's picture of the page and
// reports the mouse over it to the window.
#include "gui/CardPage.h"

#include "conventions/CardItem.h"
#include "gui/CardWindow.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tw::gui {

CardPage::CardPage(CardWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setFixedSize(conventions::CardPageSize, conventions::CardPageSize);
    setMouseTracking(true);
}

void CardPage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (window_.Image().isNull())
        painter.fillRect(event->rect(), Qt::white);
    else
        painter.drawImage(event->rect(), window_.Image(), event->rect());
}

void CardPage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    window_.ImageMouseMove(p.x(), p.y());
}

void CardPage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    window_.ImageMouseUp(event->button(), p.x(), p.y());
}

} // namespace tw::gui
