/*
 * Paints list lines held as byte strings with embedded codes, and supplies the list widget that
 * stores and shows them. A line goes from a MarkupList item's MarkupRole data to
 * MarkupDelegate::paint and on to DrawMarkupLine, which takes items off its front with
 * DrawMarkupItem until nothing is left. What carries over between items is the running x and the
 * painter's font, where the bold and underline switches live. The scale is kept in the delegate
 * alone: paint magnifies a line laid out at 1, and sizeHint grows the row to match.
 */
#include "gui/Markup.h"

#include "deal/Markup.h"
#include "gui/Screen.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPen>
#include <QScrollBar>

#include <cmath>

#include <cctype>

namespace tw::gui {

namespace {
constexpr QRgb Navy = qRgb(0, 0, 0x80);
constexpr QRgb SuitRed = qRgb(0xFF, 0, 0);

QFont SymbolFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    return f;
}

// A suit or notrump symbol at (x, y): plain style, one pixel lower than the
// text, red for diamonds and hearts; x advances by its width + 3.
void DrawSuitSymbol(QPainter& painter, int y, int& x, const deal::MarkupItem& item) {
    const QFont previous = painter.font();
    const QPen previousPen = painter.pen();
    QFont font = SymbolFont();
    int dy = 1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item.Letter)));
    // NT is written as text: it keeps the line's font and pen colour, loses only bold and
    // underline, and sits on the text's baseline without the one-pixel drop.
    if (letter == 'N') {
        font = previous;
        font.setBold(false);
        font.setUnderline(false);
        dy = 0;
    } else {
        painter.setPen(item.Red ? QColor(SuitRed) : QColor(Qt::black));
    }
    painter.setFont(font);
    const QString glyph = SuitSymbolText(std::string_view(&letter, 1));
    // drawText takes a baseline, so an ascent is added to the top y. It is the ascent of the
    // line's font, not the symbol's, which keeps symbols level with the words around them.
    painter.drawText(x, y + dy + QFontMetrics(previous).ascent(), glyph);
    x += QFontMetrics(font).horizontalAdvance(glyph) + 3;
    // DrawMarkupChar draws with whatever the painter holds, so without this the symbol's font and
    // colour would spread to the characters after it.
    painter.setFont(previous);
    painter.setPen(previousPen);
}

void DrawText(QPainter& painter, int y, int& x, const std::string& text) {
    const QString t = ToQString(text);
    const QFontMetrics fm(painter.font());
    painter.drawText(x, y + fm.ascent(), t);
    x += fm.horizontalAdvance(t);
}
} // namespace

QString SuitSymbolText(std::string_view letter) {
    // toupper is undefined for negative values, which bytes such as 192 become where char is
    // signed; hence the cast. An empty text ends at "?".
    switch (letter.empty() ? '\0' : std::toupper(static_cast<unsigned char>(letter[0]))) {
    case 'C': return QString(QChar(0x2663));
    case 'D': return QString(QChar(0x2666));
    case 'H': return QString(QChar(0x2665));
    case 'S': return QString(QChar(0x2660));
    case 'N': return QStringLiteral("NT");
    default: return QStringLiteral("?");
    }
}

QFont MarkupFont(bool fixedPitch) {
    QFont f(fixedPitch ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    return f;
}

int DrawMarkupChar(QPainter& painter, int y, int& x, std::string_view text) {
    if (text.empty()) return 0;
    // The parser sees at most three characters after a "~" start and one otherwise. Whatever does
    // not come back as a suit symbol is drawn as its first character and counts as 1, so a
    // caller's loop moves on.
    const deal::MarkupItem item = deal::ParseMarkupItem(text.substr(0, text[0] == '~' ? 3 : 1));
    if (item.Kind == deal::MarkupKind::SuitSymbol)
        DrawSuitSymbol(painter, y, x, item);
    else
        DrawText(painter, y, x, std::string(1, text[0]));
    return item.Kind == deal::MarkupKind::SuitSymbol ? item.Used : 1;
}

int DrawMarkupItem(QPainter& painter, const QRect& rect, int& x, std::string_view rest,
                   bool fixedPitch, std::optional<QPoint> listOrigin) {
    if (rest.empty()) return 0;
    QFont font = painter.font();
    // Only family and size are replaced. Bold and underline stay as an earlier item of the line
    // left them, which is how a switch reaches the texts after it.
    font.setFamily(MarkupFont(fixedPitch).family());
    font.setPixelSize(MarkupFont(fixedPitch).pixelSize());
    painter.setFont(font);
    painter.setPen(QColor(Navy));
    const deal::MarkupItem item = deal::ParseMarkupItem(rest);
    switch (item.Kind) {
    // Turning one style on turns the other off, so a line is never bold and underlined at once.
    // The switches change the local font; the painter gets it after the switch statement.
    case deal::MarkupKind::UnderlineOn:
        font.setUnderline(true);
        font.setBold(false);
        break;
    case deal::MarkupKind::UnderlineOff: font.setUnderline(false); break;
    case deal::MarkupKind::BoldOn:
        font.setBold(true);
        font.setUnderline(false);
        break;
    case deal::MarkupKind::BoldOff: font.setBold(false); break;
    case deal::MarkupKind::Line: {
        QPen pen{QColor(Navy)};
        pen.setWidth(item.PenWidth);
        const QPen previous = painter.pen();
        painter.setPen(pen);
        // The rubber score sheet's rules are placed on the whole list: under
        // its heading, under the trick scores and between the two columns.
        const QPoint origin = listOrigin.value_or(rect.topLeft());
        painter.drawLine(origin.x() + item.X1, origin.y() + item.Y1, origin.x() + item.X2,
                         origin.y() + item.Y2);
        painter.setPen(previous);
        break;
    }
    case deal::MarkupKind::RightText: {
        const QString text = ToQString(item.Text);
        const QFontMetrics fm(painter.font());
        // item.X is the right edge, measured from the line's left. With rect.left() 0, X 200 and a
        // text 24 pixels wide, drawing starts at 176 and ends at 200.
        const int left = rect.left() + item.X - fm.horizontalAdvance(text);
        painter.drawText(left, rect.top() + fm.ascent(), text);
        x = left;
        break;
    }
    case deal::MarkupKind::SetX: x = rect.left() + item.X; break;
    case deal::MarkupKind::SuitSymbol: DrawSuitSymbol(painter, rect.top(), x, item); break;
    case deal::MarkupKind::Text: DrawText(painter, rect.top(), x, item.Text); break;
    }
    painter.setFont(font);
    return item.Used;
}

void DrawMarkupLine(QPainter& painter, const QRect& rect, std::string_view line,
                    const QColor& background, bool fixedPitch, std::optional<QPoint> listOrigin) {
    painter.save();
    painter.fillRect(rect, background);
    // Each line starts from a fresh font, so a bold or underline left on at the end of one line
    // does not reach the next.
    QFont font = MarkupFont(fixedPitch);
    painter.setFont(font);
    int x = rect.left() + 2;
    while (!line.empty()) {
        const int used = DrawMarkupItem(painter, rect, x, line, fixedPitch, listOrigin);
        // At least one character goes each time, or an item reporting 0 would loop forever.
        line.remove_prefix(static_cast<std::size_t>(used < 1 ? 1 : used));
    }
    painter.restore();
}

MarkupDelegate::MarkupDelegate(int lineHeight, QObject* parent)
    : QStyledItemDelegate(parent), lineHeight_(lineHeight) {}

void MarkupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const QByteArray bytes = index.data(MarkupRole).toByteArray();
    const auto* view = qobject_cast<const QWidget*>(option.widget);
    const bool fixedPitch = view != nullptr && TagOf(view) == 1;
    const QColor background = option.palette.color(QPalette::Base);
    const std::string_view line(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The list's top left corner, where the line's rules are measured from.
    const int above = index.row() * option.rect.height();
    // `above` is the height of the rows before this one and holds only while rows are equally
    // high. For row 3 at height 18 it is 54, so the list's origin lies 54 pixels above this row's
    // top.
    if (scale_ == 1.0) {
        DrawMarkupLine(*painter, option.rect, line, background, fixedPitch,
                       QPoint(option.rect.left(), option.rect.top() - above));
        return;
    }
    // The line is drawn as at 1, magnified.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(option.rect.topLeft());
    painter->scale(scale_, scale_);
    // Rounded up so that the background covers the whole row: a width of 301 at scale 1.5 gives
    // 200.67, hence 201.
    const QRect base(0, 0, static_cast<int>(std::ceil(option.rect.width() / scale_)),
                     static_cast<int>(std::ceil(option.rect.height() / scale_)));
    // `above` is in magnified pixels and is divided back. Row 3 at scale 1.5 has height 27, so 81
    // / 1.5 gives 54, the same offset as at 1.
    DrawMarkupLine(*painter, base, line, background, fixedPitch,
                   QPoint(0, -static_cast<int>(std::nearbyint(above / scale_))));
    painter->restore();
}

QSize MarkupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), static_cast<int>(std::nearbyint(lineHeight_ * scale_)));
}

MarkupList::MarkupList(int lineHeight, QWidget* parent)
    : QListWidget(parent), delegate_(new MarkupDelegate(lineHeight, this)) {
    // The view does not take ownership of a delegate; the list owns it as its QObject parent.
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void MarkupList::SetScale(double scale) {
    // The view is not told of a change inside its delegate. The layout has to be scheduled to ask
    // sizeHint again, and the viewport updated to redraw the text.
    delegate_->SetScale(scale);
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void MarkupList::SetLines(const std::vector<std::string>& lines) {
    Clear();
    for (const auto& l : lines)
        AddLine(l);
}

std::vector<std::string> MarkupList::Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i)
        out.push_back(Line(i));
    return out;
}

void MarkupList::Clear() {
    clear();
}

void MarkupList::AddLine(const std::string& text) {
    // Constructing the item with the list as parent appends it and gives the list ownership. The
    // text is stored as bytes with its length, so the control codes and symbol bytes come back
    // from Line unchanged.
    auto* it = new QListWidgetItem(this);
    it->setData(MarkupRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void MarkupList::SetLine(int index, const std::string& text) {
    // item() returns null for an index outside the list, so such a call changes nothing.
    if (auto* it = item(index))
        it->setData(MarkupRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::string MarkupList::Line(int index) const {
    const auto* it = item(index);
    if (it == nullptr) return {};
    const QByteArray b = it->data(MarkupRole).toByteArray();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

int MarkupList::LineCount() const {
    return count();
}

void MarkupList::SetTopIndex(int index) {
    if (auto* it = item(index)) scrollToItem(it, QAbstractItemView::PositionAtTop);
}

void MarkupList::SetVisible(bool visible) {
    setVisible(visible);
}
void MarkupList::SetEnabled(bool enabled) {
    setEnabled(enabled);
}
void MarkupList::Refresh() {
    // repaint() draws at once instead of queuing, so a change shows even while the caller has not
    // returned to the event loop.
    viewport()->repaint();
}

void MarkupList::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    emit Clicked();
}

} // namespace tw::gui
