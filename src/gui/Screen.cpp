#include "gui/Screen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVariant>

#include <cmath>

namespace tw::gui {

namespace {
// The printable characters of 0x80..0x9F in Windows-1252; 0 where the code
// page has none.
constexpr char16_t High1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::function<void(Beep)>& BeepListener() {
    static std::function<void(Beep)> listener;
    return listener;
}

void SoundBeep(Beep kind) {
    if (BeepListener())
        BeepListener()(kind);
    else
        QApplication::beep();
}
} // namespace

QString ToQString(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char c : bytes) {
        if (c >= 0x80 && c < 0xA0 && High1252[c - 0x80] != 0)
            s.append(QChar(High1252[c - 0x80]));
        else
            s.append(QChar(c));
    }
    return s;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (High1252[i] == u) b = static_cast<char>(0x80 + i);
        out.push_back(b);
    }
    return out;
}

TColor ScreenColour(const std::array<std::uint32_t, 4>& colours, int tag, TColor own) {
    return tag >= 0 && tag <= 3 ? colours[static_cast<std::size_t>(tag)] & 0xFFFFFF : own;
}

int TagOf(const QWidget* w) {
    QVariant v = w->property("Tag");
    return v.isValid() ? v.toInt() : 0;
}

void SetTag(QWidget* w, int tag) { w->setProperty("Tag", tag); }

void SetBackground(QWidget* w, TColor colour) {
    QPalette pal = w->palette();
    const QColor c = ToQColor(colour);
    if (qobject_cast<QAbstractItemView*>(w))
        pal.setColor(QPalette::Base, c);
    else
        pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

namespace {
// The controls that take a screen colour: panels, group boxes (and radio
// groups), labels and list boxes; card pictures are none of these.
bool TakesScreenColour(QWidget* w) {
    if (qobject_cast<TMyCard*>(w)) return false;
    if (qobject_cast<QAbstractItemView*>(w)) return true;
    if (qobject_cast<QGroupBox*>(w) || qobject_cast<QLabel*>(w)) return true;
    if (qobject_cast<QAbstractScrollArea*>(w)) return false;
    return qobject_cast<QFrame*>(w) != nullptr && w->property("Panel").toBool();
}

TColor OwnColour(QWidget* w) {
    QVariant own = w->property("OwnColour");
    if (own.isValid()) return own.toUInt();
    const auto role = qobject_cast<QAbstractItemView*>(w) ? QPalette::Base : QPalette::Window;
    return FromQColor(w->palette().color(role));
}
} // namespace

void ColorForm(QWidget* window, const std::array<std::uint32_t, 4>& colours, bool refresh) {
    SetBackground(window, colours[0] & 0xFFFFFF);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!TakesScreenColour(w)) continue;
        const int tag = TagOf(w);
        if (tag >= 0 && tag <= 3) SetBackground(w, ScreenColour(colours, tag, OwnColour(w)));
    }
    if (refresh) window->repaint();
}

void BeepError() { SoundBeep(Beep::Asterisk); }
void BeepWarning() { SoundBeep(Beep::Exclamation); }
void SetBeepListener(std::function<void(Beep)> listener) {
    BeepListener() = std::move(listener);
}

QSize PrintTargetSize(QSize picture, int dpiX, int dpiY, bool fullPage) {
    if (fullPage)
        return QSize(static_cast<int>(std::nearbyint(7.5 * dpiX)),
                     static_cast<int>(std::nearbyint(8.33333 * dpiY)));
    return QSize(static_cast<int>(std::nearbyint(picture.width() * double(dpiX) / 96.0)),
                 static_cast<int>(std::nearbyint(picture.height() * double(dpiY) / 96.0)));
}

void SetUpPrinter(QPrinter& printer, const QString& pdfPath) {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
}

void PrintBitmap(const QImage& picture, int copies, bool fullPage, QPrinter& printer) {
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    QPainter painter;
    for (int copy = 0; copy < copies; ++copy) {
        if (!pdf || copy == 0) {
            if (!painter.begin(&printer)) return;
        } else {
            printer.newPage();
        }
        const QSize target =
            PrintTargetSize(picture.size(), printer.resolution(), printer.resolution(), fullPage);
        painter.drawImage(QRect(QPoint(0, 0), target), picture);
        if (!pdf) painter.end();
    }
    if (painter.isActive()) painter.end();
}

} // namespace tw::gui
