#pragma once
// The card page widget of the convention card window: it paints the
// window's picture of the page and reports the mouse over it.
#include <QWidget>

namespace tw::gui {

class CardWindow;

// The card picture widget: paints the window's image and reports the mouse.
class CardPage : public QWidget {
    Q_OBJECT
public:
    CardPage(CardWindow& window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CardWindow& window_;
};

} // namespace tw::gui
