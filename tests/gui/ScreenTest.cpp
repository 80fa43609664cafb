// The screen colours of a window, the text conversion at the window's edge
// and the beeps.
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
    // No tag is set here, so the label takes entry 0 of the colours, the same as the window.
    auto* label = new QLabel(QStringLiteral("x"), &window);
    auto* keeps = new QLabel(QStringLiteral("y"), &window);
    // Tag 6 lies past the last index, 3, of the four colours; the background is set before
    // ColorForm runs so that an overwrite would show.
    SetTag(keeps, 6);
    SetBackground(keeps, 0x123456);
    const QColor textBefore = label->palette().color(QPalette::WindowText);

    ColorForm(&window, colours, false);

    EXPECT_EQ(window.palette().color(QPalette::Window), ToQColor(0x0000FF));
    EXPECT_EQ(panel->palette().color(QPalette::Window), ToQColor(0x00FF00));
    // A list paints its background from the Base role, not Window, so entry 2 is looked for there.
    EXPECT_EQ(list->palette().color(QPalette::Base), ToQColor(0xFF0000));
    EXPECT_EQ(label->palette().color(QPalette::Window), ToQColor(0x0000FF)); // Tag 0
    EXPECT_EQ(keeps->palette().color(QPalette::Window), ToQColor(0x123456)); // Tag 6 keeps its own
    EXPECT_EQ(label->palette().color(QPalette::WindowText), textBefore);
}

TEST(ScreenTest, Windows1252AtTheEdge) {
    // Byte 0x80 is the euro sign, U+20AC, in Windows-1252 but a control character in Latin-1, so
    // it tells the two apart; 0xE9 is the same letter in both.
    EXPECT_EQ(ToQString("\x80 \xE9"), QString::fromUtf8("\xE2\x82\xAC \xC3\xA9"));
    EXPECT_EQ(FromQString(QString::fromUtf8("\xE2\x82\xAC \xC3\xA9")), "\x80 \xE9");
    // The heart, U+2665, has no Windows-1252 byte and comes out as a question mark.
    EXPECT_EQ(FromQString(QString(QChar(0x2665))), "?");
}

TEST(ScreenTest, BeepsReachTheListener) {
    std::vector<Beep> heard;
    SetBeepListener([&](Beep b) { heard.push_back(b); });
    BeepError();
    BeepWarning();
    // The listener holds a reference to the local vector, so it is taken off before the vector
    // goes.
    SetBeepListener({});
    EXPECT_EQ(heard, (std::vector<Beep>{Beep::Asterisk, Beep::Exclamation}));
}
