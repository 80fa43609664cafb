#pragma once
// The drawing of marked-up list lines: the auction list, the score pads and
// the score book draw their lines from texts with suit symbols ("~" and a
// suit letter, or the suit font's characters 192..195), bold and underline
// switches (codes 1..4), ruled lines (code 5), right-aligned numbers (code 7
// up to code 8) and fixed x positions (code 9).
#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStyledItemDelegate>

#include <optional>
#include <string>
#include <string_view>

#include "deal/AuctionList.h"

namespace tw::gui {

// The symbol of a strain letter (either case) as drawn on the screen: the
// Unicode suit symbols, "NT" for "N", "?" for any other letter.
QString SuitSymbolText(std::string_view letter);

// The font of a list line: fixed-pitch when the list's Tag is 1, else the
// proportional one; plain characters at size 11.
QFont MarkupFont(bool fixedPitch);

// Draws the first item of `rest` at the current x of the line, at the top of
// `rect`; returns the number of characters it used (at least 1 for a
// non-empty text). A ruled line's ends are pixels of the whole list, whose
// top left corner is `listOrigin` (the top left of `rect` when not given).
int DrawMarkupItem(QPainter& painter, const QRect& rect, int& x, std::string_view rest,
                   bool fixedPitch, std::optional<QPoint> listOrigin = std::nullopt);
// Draws one plain character or one "~" suit symbol at (x, y), advances x and
// returns the characters used.
int DrawMarkupChar(QPainter& painter, int y, int& x, std::string_view text);
// A whole line: the background, then item after item from x = left + 2.
void DrawMarkupLine(QPainter& painter, const QRect& rect, std::string_view line,
                    const QColor& background, bool fixedPitch,
                    std::optional<QPoint> listOrigin = std::nullopt);

// The text of one list line is kept as its bytes under this item role.
inline constexpr int MarkupRole = Qt::UserRole + 1;

// Draws each item of a list as a marked-up line.
class MarkupDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    MarkupDelegate(int lineHeight, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Lines drawn larger by the factor, as they are laid out at 1.
    void SetScale(double scale) { scale_ = scale; }

private:
    int lineHeight_;
    double scale_ = 1.0;
};

// An owner-drawn list of marked-up lines (Tag 1 draws in the fixed-pitch
// font); the auction list of the engines writes into it.
class MarkupList : public QListWidget, public AuctionList {
    Q_OBJECT
public:
    MarkupList(int lineHeight, QWidget* parent = nullptr);

    void SetLines(const std::vector<std::string>& lines);
    std::vector<std::string> Lines() const;
    // Draws the lines, their text and their height larger by the factor; their
    // positions stay those of the list at 1.
    void SetScale(double scale);

    // AuctionList
    void Clear() override;
    void AddLine(const std::string& text) override;
    void SetLine(int index, const std::string& text) override;
    std::string Line(int index) const override;
    int LineCount() const override;
    void SetTopIndex(int index) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    MarkupDelegate* delegate_;
};

} // namespace tw::gui
