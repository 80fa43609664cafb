// Drawing the card page: each item in its font and colour (labels, texts,
// check boxes and their ticks, circled buttons, shapes), the whole card on
// the screen or as a picture to print, the hover and delete frames, and
// scrolling the page to an item.
#include "gui/CardWindow.h"

#include "gui/CardPage.h"
#include "gui/CardText.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tw::gui {

namespace cv = conventions;

namespace {

// Draws card items into a picture the size of the page. RefreshCC redraws them all into image_,
// ShowObject redraws one, and CardPicture draws them into a separate image; each goes through
// DrawItem and then, for the screen, asks the page to repaint. Drawing also changes state: 'F'
// items name fonts, 'O' items set the tick style and 'A' items record the name line, so items must
// be drawn in list order. BlockOut and UnBlock paint the highlight straight into the same picture
// and remember it in HighlightedIndex.
constexpr int PageSize = cv::CardPageSize;

// The card's own suit font has no equal here: its items are drawn in a font
// of the machine that holds the suit symbols.
QString FamilyOf(const std::string& name) {
    if (name.empty() || name == "Cardloom") return QStringLiteral("DejaVu Sans");
    return QString::fromLatin1(name.c_str());
}

} // namespace

QFont CardWindow::ItemFont(const cv::TCCR& item, int mode) const {
    (void)mode;
    // The slot's name is looked up at drawing time, so an 'F' item that names the slot must have
    // been drawn before the items using it.
    QFont font(FamilyOf(card_.FontNameOf(item.FontSlot)));
    font.setPixelSize(PixelsOf(item.FontSize));
    const cv::CardFontStyle style = cv::FontStyleOf(item.Style, item.Decoration);
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    font.setStrikeOut(style.StrikeOut);
    return font;
}

void CardWindow::GetCCR(int index) {
    // An index outside the card leaves CurrentIndex as it was.
    if (index < 0 || index >= static_cast<int>(card_.Items.size())) return;
    CurrentIndex = index;
}

void CardWindow::DrawItem(QPainter& painter, int index, int mode, bool blankFirst) {
    cv::CardLine& line = card_.Items.at(static_cast<std::size_t>(index));
    const cv::TCCR& item = line.Item;
    // Modes 1 and 3 draw in black whatever colour the item has; modes 0 and 2 use its own colour.
    const bool black = mode == 1 || mode == 3;
    const QColor colour = black ? QColor(Qt::black) : CardQColor(cv::ColorOfLetter(item.Colour));
    const QRect rect(item.Left, item.Top, item.Width, item.Height);
    const QFont font = ItemFont(item, mode);
    // Compares font names, not slot numbers, so a later slot naming the same font as slot 0 also
    // gets the suits at 0xA7 to 0xAA.
    const bool cardFont = card_.FontNameOf(item.FontSlot) == card_.FontNames[0];
    painter.setFont(font);
    painter.setBrush(Qt::white);
    painter.setPen(colour);
    if (blankFirst) painter.fillRect(rect, Qt::white);
    const QFontMetrics fm(font);

    // Text with a solid white background, its top left at (x, y).
    auto text = [&](int x, int y, const QString& t) {
        painter.fillRect(QRect(x, y, fm.horizontalAdvance(t), fm.height()), Qt::white);
        painter.setPen(colour);
        // drawText takes the baseline, so the ascent is added to make y the top of the text.
        painter.drawText(x, y + fm.ascent(), t);
    };
    auto tick = [&] {
        const cv::CardPoint at = cv::TickPosition(item, card_.CheckMarkStyle);
        QFont tickFont(QStringLiteral("DejaVu Sans"));
        tickFont.setBold(true);
        painter.setPen(Qt::black);
        switch (card_.CheckMarkStyle) {
        case 1: {
            tickFont.setPixelSize(PixelsOf(9));
            painter.setFont(tickFont);
            painter.drawText(at.X, at.Y + QFontMetrics(tickFont).ascent(), QStringLiteral("X"));
            break;
        }
        case 2: {
            const cv::CardRect box = cv::CheckBoxRect(item);
            painter.fillRect(QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top),
                             Qt::black);
            break;
        }
        default: {
            tickFont.setPixelSize(PixelsOf(10));
            painter.setFont(tickFont);
            painter.drawText(at.X, at.Y + QFontMetrics(tickFont).ascent(), QString(QChar(0x2713)));
            break;
        }
        }
        // The tick may have changed the painter's font, so the item's own is put back.
        painter.setFont(font);
    };

    switch (item.Kind) {
    case 'A':
    case 'L':
    case 'N':
    case 'P':
    case 'T': {
        // With several 'A' items, the last one drawn becomes the name line.
        if (item.Kind == 'A') NameLineIndex = index;
        // Mode 3 leaves out labels, but the other text kinds are still drawn.
        if (mode == 3 && item.Kind == 'L') break;
        std::string shown = cv::ShownText(line);
        if (font.underline())
            shown = cv::PadForUnderline(shown, item.Width, [&](const std::string& t) {
                return fm.horizontalAdvance(CardTextToQString(t, cardFont));
            });
        text(item.Left, item.Top, CardTextToQString(shown, cardFont));
        break;
    }
    case 'B':
    case 'U': {
        if (mode != 3) {
            const QString label = CardTextToQString(cv::ShownText(line), cardFont);
            // Centres the label: in an item 60 wide, a label of 40 starts 10 from the left. A
            // label wider than its item gets a negative offset and sticks out equally on both
            // sides.
            text(item.Left + (item.Width - fm.horizontalAdvance(label)) / 2,
                 item.Top + (item.Height - fm.height()) / 2, label);
        }
        // Outside the mode test, so the circle also appears when only entries are drawn. The inset
        // of 1 keeps the two-pixel line inside the item, and the empty brush leaves the label
        // visible.
        if (item.Mark == 'X') {
            painter.setPen(QPen(Qt::black, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(
                QRectF(item.Left + 1, item.Top + 1, item.Width - 2, item.Height - 2));
            painter.setBrush(Qt::white);
        }
        break;
    }
    case 'C': {
        if (mode != 3) {
            const cv::CardRect box = cv::CheckBoxRect(item);
            painter.setPen(colour);
            // A one-pixel outline covers one pixel more than the rectangle's width, hence the -1:
            // a box from 10 to 20 is drawn on pixels 10 to 19, the same ones the solid mark fills.
            painter.drawRect(
                QRect(box.Left, box.Top, box.Right - box.Left - 1, box.Bottom - box.Top - 1));
            painter.fillRect(QRect(item.Left + item.Width - 2, item.Top + 1, 2, item.Height - 1),
                             Qt::white);
            text(item.Left, item.Top, CardTextToQString(line.Text, cardFont));
        }
        if (item.Mark == 'X') tick();
        break;
    }
    case 'F': {
        // In an 'F' item the FontSize field holds a slot number and the text is the font's name.
        // Slot 0, the card font, cannot be replaced this way, and numbers outside the table are
        // ignored.
        const int slot = item.FontSize;
        if (slot >= 1 && slot < cv::FontSlotCount)
            card_.FontNames[static_cast<std::size_t>(slot)] = line.Text;
        break;
    }
    // Here FontSize holds the tick style, forced into 0 to 2, so 5 becomes 2.
    case 'O': card_.CheckMarkStyle = std::clamp(item.FontSize, 0, 2); break;
    case 'S': {
        if (mode == 3) break;
        painter.fillRect(rect, black ? QColor(Qt::black) : colour);
        painter.setPen(colour);
        painter.setBrush(Qt::NoBrush);
        // A shape one pixel wide or high is a plain line, which the fill above has already drawn.
        if (item.Width > 1 && item.Height > 1)
            painter.drawRect(QRect(item.Left, item.Top, item.Width - 1, item.Height - 1));
        painter.setBrush(Qt::white);
        break;
    }
    default: break;
    }
}

// The page is a picture of 1020 x 1020 pixels (4 MB), made when the card is
// first drawn rather than when the window is built at start-up, so a player
// who never opens the card window does not carry it.
QImage& CardWindow::PageImage() {
    if (image_.isNull()) {
        image_ = QImage(PageSize, PageSize, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it must be filled before anything is drawn on it.
        image_.fill(Qt::white);
    }
    return image_;
}

void CardWindow::ShowObject(int index, int mode) {
    if (index < 0 || index >= static_cast<int>(card_.Items.size())) return;
    GetCCR(index);
    {
        QPainter painter(&PageImage());
        // The item's old picture is blanked only when it is redrawn alone in mode 0 or 2. During a
        // refresh the whole page is already white.
        DrawItem(painter, index, mode, !Refreshing && (mode == 0 || mode == 2));
    }
    const cv::TCCR& item = card_.Items[static_cast<std::size_t>(index)].Item;
    // Texts may run past their item: repaint the whole row of the page.
    page_->update(QRect(0, item.Top - 4, PageSize, item.Height + 8));
}

void CardWindow::RefreshCC(int mode) {
    // Holds StartClock back during drawing, so it must be false again before the call that
    // restarts the timer.
    Refreshing = true;
    // The name line is found anew as the card is drawn: a card may have none.
    NameLineIndex = 0;
    timer1_.stop();
    PageImage().fill(Qt::white);
    progressBar_->setValue(0);
    progressBar_->show();
    {
        QPainter painter(&PageImage());
        const int count = static_cast<int>(card_.Items.size());
        for (int c = 0; c < count; ++c) {
            // An empty card never enters the loop, so there is no division by zero. With three
            // items the bar goes 0, 33, 67.
            const int percent = static_cast<int>(std::nearbyint(c * 100.0 / count));
            if (percent > progressBar_->value()) progressBar_->setValue(percent);
            GetCCR(c);
            DrawItem(painter, c, mode, false);
        }
    }
    page_->update();
    progressBar_->hide();
    Refreshing = false;
    StartClock();
    HoverIndex = 0;
    // Drawing moved CurrentIndex to the last item. It now returns to the kept selection, where 0
    // means none, or else to the name line, which is 0 if the card has none.
    GetCCR(KeepSelection && SelectedIndex > 0 ? SelectedIndex : NameLineIndex);
    if (CurrentIndex >= 0 && CurrentIndex < static_cast<int>(card_.Items.size())) {
        MoveScrollBar(CurrentIndex);
        scrollBox_->verticalScrollBar()->setValue(
            cv::VerticalScrollFor(card_.Items[static_cast<std::size_t>(CurrentIndex)].Item.Top));
    }
}

void CardWindow::CleanPage() {
    RefreshCC(0);
}

QImage CardWindow::CardPicture(int mode) {
    QImage picture(PageSize, PageSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // An 'O' item may change the tick style while the picture is drawn; restoring it keeps the
    // screen's style unaffected.
    const int savedStyle = card_.CheckMarkStyle;
    {
        QPainter painter(&picture);
        for (int c = 0; c < static_cast<int>(card_.Items.size()); ++c)
            DrawItem(painter, c, mode, false);
    }
    card_.CheckMarkStyle = savedStyle;
    return picture;
}

void CardWindow::BlockOut(QColor colour, int index) {
    if (!cv::Frameable(index) || index >= static_cast<int>(card_.Items.size())) return;
    const cv::TCCR& item = card_.Items[static_cast<std::size_t>(index)].Item;
    {
        QPainter painter(&PageImage());
        // Red hatches the whole item, while other colours draw three lines through four points.
        // Calling again with white paints over such a frame.
        if (colour == QColor(Qt::red)) {
            painter.fillRect(QRect(item.Left, item.Top, item.Width, item.Height),
                             QBrush(Qt::red, Qt::FDiagPattern));
        } else {
            const auto frame = cv::FramePath(item);
            QPoint points[4];
            for (int k = 0; k < 4; ++k)
                points[k] = QPoint(frame[static_cast<std::size_t>(k)].X,
                                   frame[static_cast<std::size_t>(k)].Y);
            painter.setPen(QPen(colour, 1));
            painter.drawPolyline(points, 4);
        }
    }
    HighlightedIndex = index;
    page_->update(QRect(item.Left - 3, item.Top - 3, item.Width + 8, item.Height + 6));
}

void CardWindow::UnBlock() {
    if (HighlightedIndex <= 0) return;
    // The index is copied before SaveCCR and tested against the list again afterwards, so neither
    // has to survive that call unchanged.
    const int index = HighlightedIndex;
    SaveCCR();
    if (index < static_cast<int>(card_.Items.size()) &&
        card_.Items[static_cast<std::size_t>(index)].Item.Kind != 'P')
        BlockOut(Qt::white, index);
    // Must come last, because BlockOut sets HighlightedIndex to the item it has just painted
    // white.
    HighlightedIndex = 0;
}

void CardWindow::MoveScrollBar(int index) {
    if (index <= 0 || index >= static_cast<int>(card_.Items.size())) return;
    scrollBox_->horizontalScrollBar()->setValue(
        cv::HorizontalScrollFor(card_.Items[static_cast<std::size_t>(index)].Item.Left));
}

void CardWindow::ScrollTo(int horizontal, int vertical) {
    // Scroll bars clamp to their range, so values beyond the page stop at its edge.
    scrollBox_->horizontalScrollBar()->setValue(horizontal);
    scrollBox_->verticalScrollBar()->setValue(vertical);
}

} // namespace tw::gui
