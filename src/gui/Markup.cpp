#include "gui/Markup.h"

#include "gui/Screen.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPen>
#include <QScrollBar>

#include <cctype>

namespace tw::gui {

namespace {
constexpr QRgb Navy = qRgb(0, 0, 0x80);
constexpr QRgb SuitRed = qRgb(0xFF, 0, 0);

// The suit-font characters that stand for the four suits in drawn lists.
bool IsSuitFontChar(unsigned char c) { return c >= 192 && c <= 195; }

int ThreeDigits(std::string_view text, std::size_t from, int otherwise) {
    if (text.size() < from + 3) return otherwise;
    int v = 0;
    for (std::size_t i = from; i < from + 3; ++i) {
        const char c = text[i];
        if (c == ' ') continue; // leading blanks of a right-justified number
        if (!std::isdigit(static_cast<unsigned char>(c))) return otherwise;
        v = v * 10 + (c - '0');
    }
    return v;
}

QFont SymbolFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    return f;
}

int Ascent(const QFont& f) { return QFontMetrics(f).ascent(); }
} // namespace

unsigned char SuitGlyph(std::string_view text) {
    switch (text.empty() ? '\0' : text[0]) {
    case 'C': return 192;
    case 'D': return 193;
    case 'H': return 194;
    case 'S': return 195;
    case 'N': return 200;
    default: return 63;
    }
}

QString SymbolSuitGlyph(std::string_view text) {
    switch (text.empty() ? '\0' : std::toupper(static_cast<unsigned char>(text[0]))) {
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
    if (text[0] != '~' || text.size() < 2) {
        const QString ch = ToQString(text.substr(0, 1));
        const QFontMetrics fm(painter.font());
        painter.drawText(x, y + fm.ascent(), ch);
        x += fm.horizontalAdvance(ch);
        return 1;
    }
    // A suit symbol: plain style, the symbol font one pixel lower, red for
    // diamonds and hearts; the notrump sign uses up a following "T".
    const QFont previous = painter.font();
    const QPen previousPen = painter.pen();
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
    int used = 2;
    QFont font = SymbolFont();
    int dy = 1;
    if (letter == 'N') {
        font = previous;
        font.setBold(false);
        font.setUnderline(false);
        dy = 0;
        if (text.size() > 2 && text[2] == 'T') used = 3;
    } else if (letter == 'D' || letter == 'H') {
        painter.setPen(QColor(SuitRed));
    } else if (letter == 'C' || letter == 'S') {
        painter.setPen(Qt::black);
    }
    painter.setFont(font);
    const QString glyph = SymbolSuitGlyph(text.substr(1, 1));
    const QFontMetrics fm(font);
    painter.drawText(x, y + dy + Ascent(previous), glyph);
    x += fm.horizontalAdvance(glyph) + 3;
    painter.setFont(previous);
    painter.setPen(previousPen);
    return used;
}

int DrawMarkupItem(QPainter& painter, const QRect& rect, int& x, std::string_view rest,
                   bool fixedPitch) {
    if (rest.empty()) return 0;
    QFont font = painter.font();
    font.setFamily(MarkupFont(fixedPitch).family());
    font.setPixelSize(MarkupFont(fixedPitch).pixelSize());
    painter.setFont(font);
    painter.setPen(QColor(Navy));
    const unsigned char first = static_cast<unsigned char>(rest[0]);
    switch (first) {
    case 1:
        font.setUnderline(true);
        font.setBold(false);
        painter.setFont(font);
        return 1;
    case 2:
        font.setUnderline(false);
        painter.setFont(font);
        return 1;
    case 3:
        font.setBold(true);
        font.setUnderline(false);
        painter.setFont(font);
        return 1;
    case 4:
        font.setBold(false);
        painter.setFont(font);
        return 1;
    case 5: {
        if (rest.size() < 14) return static_cast<int>(rest.size());
        const int x1 = ThreeDigits(rest, 1, 0), y1 = ThreeDigits(rest, 4, 0);
        const int x2 = ThreeDigits(rest, 7, 0), y2 = ThreeDigits(rest, 10, 0);
        QPen pen{QColor(Navy)};
        pen.setWidth(static_cast<unsigned char>(rest[13]));
        const QPen previous = painter.pen();
        painter.setPen(pen);
        painter.drawLine(rect.left() + x1, rect.top() + y1, rect.left() + x2, rect.top() + y2);
        painter.setPen(previous);
        return 14;
    }
    case 7: {
        const std::size_t end = rest.find('\x08');
        if (end == std::string_view::npos || end < 4) return static_cast<int>(rest.size());
        const int right = ThreeDigits(rest, 1, 0);
        const QString text = ToQString(rest.substr(4, end - 4));
        const QFontMetrics fm(painter.font());
        const int left = rect.left() + right - fm.horizontalAdvance(text);
        painter.drawText(left, rect.top() + fm.ascent(), text);
        x = left;
        return static_cast<int>(end + 1);
    }
    case 9: {
        x = rect.left() + ThreeDigits(rest, 1, 999);
        return rest.size() < 4 ? static_cast<int>(rest.size()) : 4;
    }
    default: break;
    }
    if (IsSuitFontChar(first)) {
        const char suit[3] = {'~', "CDHS"[first - 192], '\0'};
        DrawMarkupChar(painter, rect.top(), x, std::string_view(suit, 2));
        return 1;
    }
    return DrawMarkupChar(painter, rect.top(), x, rest);
}

void DrawMarkupLine(QPainter& painter, const QRect& rect, std::string_view line,
                    const QColor& background, bool fixedPitch) {
    painter.save();
    painter.fillRect(rect, background);
    QFont font = MarkupFont(fixedPitch);
    painter.setFont(font);
    int x = rect.left() + 2;
    while (!line.empty()) {
        const int used = DrawMarkupItem(painter, rect, x, line, fixedPitch);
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
    DrawMarkupLine(*painter, option.rect, std::string_view(bytes.constData(), bytes.size()),
                   background, fixedPitch);
}

QSize MarkupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), lineHeight_);
}

MarkupList::MarkupList(int lineHeight, QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new MarkupDelegate(lineHeight, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void MarkupList::SetLines(const std::vector<std::string>& lines) {
    Clear();
    for (const auto& l : lines) AddLine(l);
}

std::vector<std::string> MarkupList::Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) out.push_back(Line(i));
    return out;
}

void MarkupList::Clear() { clear(); }

void MarkupList::AddLine(const std::string& text) {
    auto* it = new QListWidgetItem(this);
    it->setData(MarkupRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void MarkupList::SetLine(int index, const std::string& text) {
    if (auto* it = item(index))
        it->setData(MarkupRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::string MarkupList::Line(int index) const {
    const auto* it = item(index);
    if (it == nullptr) return {};
    const QByteArray b = it->data(MarkupRole).toByteArray();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

int MarkupList::LineCount() const { return count(); }

void MarkupList::SetTopIndex(int index) {
    if (auto* it = item(index)) scrollToItem(it, QAbstractItemView::PositionAtTop);
}

void MarkupList::SetVisible(bool visible) { setVisible(visible); }
void MarkupList::SetEnabled(bool enabled) { setEnabled(enabled); }
void MarkupList::Refresh() { viewport()->repaint(); }

void MarkupList::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    emit Clicked();
}

} // namespace tw::gui
