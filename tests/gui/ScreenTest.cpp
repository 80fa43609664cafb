// The screen colours of a window, the text conversion at the window's edge
// and the printed size of a captured picture.
#include "gui/Screen.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tw::gui;

TEST(ScreenTest, ColorFormGoesByTag) {
    const std::array<std::uint32_t, 4> colours{0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
    QWidget window;
    auto* panel = new QFrame(&window);
    panel->setProperty("Panel", true);
    SetTag(panel, 1);
    auto* list = new QListWidget(&window);
    SetTag(list, 2);
    auto* label = new QLabel(QStringLiteral("x"), &window);
    auto* keeps = new QLabel(QStringLiteral("y"), &window);
    SetTag(keeps, 6);
    SetBackground(keeps, 0x123456);
    const QColor textBefore = label->palette().color(QPalette::WindowText);

    ColorForm(&window, colours, false);

    EXPECT_EQ(window.palette().color(QPalette::Window), ToQColor(0x0000FF));
    EXPECT_EQ(panel->palette().color(QPalette::Window), ToQColor(0x00FF00));
    EXPECT_EQ(list->palette().color(QPalette::Base), ToQColor(0xFF0000));
    EXPECT_EQ(label->palette().color(QPalette::Window), ToQColor(0x0000FF)); // Tag 0
    EXPECT_EQ(keeps->palette().color(QPalette::Window), ToQColor(0x123456)); // Tag 6 keeps its own
    EXPECT_EQ(label->palette().color(QPalette::WindowText), textBefore);
}

TEST(ScreenTest, Windows1252AtTheEdge) {
    EXPECT_EQ(ToQString("\x80 \xE9"), QString::fromUtf8("\xE2\x82\xAC \xC3\xA9"));
    EXPECT_EQ(FromQString(QString::fromUtf8("\xE2\x82\xAC \xC3\xA9")), "\x80 \xE9");
    EXPECT_EQ(FromQString(QString(QChar(0x2665))), "?");
}

TEST(ScreenTest, PrintedSize) {
    // Its own size at 96 dots per inch, or 7.5 by 8.33333 inches on a full page.
    EXPECT_EQ(PrintTargetSize(QSize(96, 192), 600, 600, false), QSize(600, 1200));
    EXPECT_EQ(PrintTargetSize(QSize(96, 192), 300, 300, true), QSize(2250, 2500));
}

TEST(ScreenTest, BeepsReachTheListener) {
    std::vector<Beep> heard;
    SetBeepListener([&](Beep b) { heard.push_back(b); });
    BeepError();
    BeepWarning();
    SetBeepListener({});
    EXPECT_EQ(heard, (std::vector<Beep>{Beep::Asterisk, Beep::Exclamation}));
}

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

TEST(ScreenTest, PrintBitmapWritesAPdfWhenThereIsNoPrinter) {
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("sheet.pdf"));
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    PrintBitmap(picture, 2, false, printer);
    QFile pdf(dir.filePath("sheet.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page "),
              2); // one page per copy
}
