// The drawing of marked-up list lines: how many characters each item uses,
// where right-aligned text ends, and the colours of the suit symbols.
#include "gui/Markup.h"
#include "gui/CallImage.h"
#include "scoring/RubberSheet.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>

using namespace tw::gui;

namespace {

// Draws marked-up text into small off-screen images and judges it by the pixels, the returned
// character count and the x position, which the drawing call moves by reference. The tests scan an
// area for a kind of colour, so they hold for different fonts and smoothing. Later tests cover the
// suit symbols as text, the list widget that stores such lines, the picture of a call, and a
// rubber score sheet shown in the list at two scales.
struct Canvas {
    QImage image{300, 20, QImage::Format_RGB32};
    Canvas() { image.fill(Qt::white); }
};

// Both bounds are inclusive, as QRect gives them. The area must lie inside the image: outside it
// pixelColor returns an invalid colour, which Inked would take for ink.
bool HasColour(const QImage& img, QRect area, auto test) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(img.pixelColor(x, y))) return true;
    return false;
}

bool Reddish(const QColor& c) {
    return c.red() > 180 && c.green() < 100 && c.blue() < 100;
}
// Counts even the faintest smoothed edge as ink, so it works only on a white background.
bool Inked(const QColor& c) {
    return c != QColor(Qt::white);
}

} // namespace

TEST(MarkupTest, ItemsUseTheirCharacters) {
    // The literals are split after a hex escape because the escape would otherwise swallow the
    // digits that follow. The first case counts code 7, "100", "WE " and code 8: 1 + 3 + 3 + 1 =
    // 8.
    struct Case {
        std::string text;
        int used;
    } cases[] = {
        {std::string("\x07"
                     "100WE \x08",
                     8),
         8},        // right-aligned text up to its code 8
        {"~NT", 3}, // the notrump sign takes the "T" along
        {"~NX", 2},
        {"~H", 2},
        {"\x01", 1},
        {"\x02", 1},
        {"\x03", 1},
        {"\x04", 1},
        {"\x09"
         "050",
         4},
        {std::string("\x05"
                     "010002100002\x01",
                     14),
         14}, // a ruled line
        {"A", 1},
        {"\xC2", 1}, // the suit font's heart
    };
    for (const auto& c : cases) {
        Canvas canvas;
        QPainter p(&canvas.image);
        int x = 2;
        EXPECT_EQ(DrawMarkupItem(p, canvas.image.rect(), x, c.text, false), c.used) << c.text;
    }
}

TEST(MarkupTest, RightAlignedTextEndsAtItsX) {
    Canvas canvas;
    int x = 2;
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&canvas.image);
        DrawMarkupItem(p, canvas.image.rect(), x,
                       std::string("\x07"
                                   "100WE \x08",
                                   8),
                       false);
    }
    // The current x becomes the text's left edge; nothing is drawn past 100.
    EXPECT_GT(x, 60);
    EXPECT_LT(x, 100);
    EXPECT_TRUE(HasColour(canvas.image, QRect(x, 0, 100 - x, 20), Inked));
    // Columns 101 to 299, the rest of the 300-pixel canvas.
    EXPECT_FALSE(HasColour(canvas.image, QRect(101, 0, 199, 20), Inked));
}

TEST(MarkupTest, CodeNineSetsTheX) {
    Canvas canvas;
    QPainter p(&canvas.image);
    int x = 2;
    DrawMarkupItem(p, canvas.image.rect(), x,
                   "\x09"
                   "058",
                   false);
    EXPECT_EQ(x, 58);
    // Three characters that are not a number give 999, far off the right edge of this canvas.
    DrawMarkupItem(p, canvas.image.rect(), x,
                   "\x09"
                   "abc",
                   false);
    EXPECT_EQ(x, 999);
}

TEST(MarkupTest, RedSymbolsForDiamondsAndHeartsOnly) {
    struct Case {
        const char* line;
        bool red;
    } cases[] = {{"1~H", true}, {"1~d", true}, {"1~S", false}, {"1~C", false}, {"\xC1", true}};
    for (const auto& c : cases) {
        Canvas canvas;
        {
            QPainter p(&canvas.image);
            DrawMarkupLine(p, canvas.image.rect(), c.line, Qt::white, false);
        }
        EXPECT_EQ(HasColour(canvas.image, canvas.image.rect(), Reddish), c.red) << c.line;
        // Shows that a line expected to have no red was drawn at all and not left blank.
        EXPECT_TRUE(HasColour(canvas.image, canvas.image.rect(), Inked)) << c.line;
    }
}

TEST(MarkupTest, TheDigitIsDrawnBeforeTheHeart) {
    Canvas canvas;
    {
        QPainter p(&canvas.image);
        DrawMarkupLine(p, canvas.image.rect(), "1~H", Qt::white, false);
    }
    // The navy digit stands left of the first red pixel.
    int firstRed = -1, firstInk = -1;
    // Goes column by column from the left and stops at the first column with red. Red is ink too,
    // so a heart drawn first would put both values at about the same x.
    for (int x = 0; x < canvas.image.width() && firstRed < 0; ++x)
        for (int y = 0; y < canvas.image.height(); ++y) {
            const QColor c = canvas.image.pixelColor(x, y);
            if (firstInk < 0 && Inked(c)) firstInk = x;
            if (Reddish(c)) {
                firstRed = x;
                break;
            }
        }
    ASSERT_GE(firstInk, 0);
    // The margin of 4 pixels keeps a heart's own pale edge from passing as the digit.
    ASSERT_GT(firstRed, firstInk + 4);
}

TEST(MarkupTest, SymbolsOnTheScreen) {
    EXPECT_EQ(SuitSymbolText("H"), QString(QChar(0x2665)));
    EXPECT_EQ(SuitSymbolText("s"), QString(QChar(0x2660)));
    // Either case of a suit letter is accepted; any other letter tried here gives a question mark.
    EXPECT_EQ(SuitSymbolText("Q"), QStringLiteral("?"));
}

TEST(MarkupTest, ListKeepsItsLinesAsBytes) {
    MarkupList list(16);
    list.AddLine("1~H");
    // The byte C0 is never valid in UTF-8, so a line converted to Unicode text and back that way
    // would not return unchanged.
    list.AddLine("\xC0 x");
    list.SetLine(0, "2~S");
    EXPECT_EQ(list.LineCount(), 2);
    EXPECT_EQ(list.Line(0), "2~S");
    EXPECT_EQ(list.Line(1), "\xC0 x");
    list.Clear();
    EXPECT_EQ(list.LineCount(), 0);
}

TEST(MarkupTest, CallImageOnTheMainBackground) {
    QImage image(120, 24, QImage::Format_RGB32);
    // The green background can't satisfy Reddish, so the red found below must come from the heart.
    DrawCallImage(image, tw::MakeBid(4, tw::Hearts), tw::Doubled, true, tw::South, 0x00FF00);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0xFF, 0));
    EXPECT_TRUE(HasColour(image, image.rect(), Reddish)); // the heart
}

TEST(MarkupTest, TheRubberSheetsRulesStandWhereTheSheetPlacesThemOnTheList) {
    // North-South have 60 below the line in the first game.
    tw::scoring::RubberRows sheet{};
    sheet[0][4] = 60;
    tw::scoring::RubberPadHand hand;
    hand.ItemHeight = 18;
    // At scale 2 both the list and the places checked double: the column rule at (110, 150) is
    // looked for at (220, 300).
    for (const double scale : {1.0, 2.0}) {
        MarkupList list(18);
        list.SetScale(scale);
        list.resize(static_cast<int>(240 * scale), static_cast<int>(200 * scale));
        list.SetLines(tw::scoring::FillRubberScorePad(sheet, hand));
        list.show();
        // The viewport is grabbed without the list's frame, so the sheet's coordinates apply
        // directly.
        const QImage image = list.viewport()->grab().toImage();
        // Gives a square of 5 by 5 pixels round the scaled point, which allows a rule to be 2
        // pixels off. At scale 2, x 60 covers columns 118 to 122.
        const auto at = [&](int x, int y) {
            const auto s = [&](int v) { return static_cast<int>(v * scale); };
            return QRect(s(x) - 2, s(y) - 2, 5, 5);
        };
        // Leaves out both white, whose red is too high, and black, whose blue is too low.
        const auto navy = [](const QColor& c) {
            return c.blue() > 60 && c.red() < 60 && c.green() < 60;
        };
        // Under the heading (y 53), under the trick scores (the fourth line of
        // the sheet, y 18 x 6 - 2) and between the columns (x 110, down to y 180).
        EXPECT_TRUE(HasColour(image, at(60, 53), navy)) << scale;
        EXPECT_TRUE(HasColour(image, at(60, 106), navy)) << scale;
        EXPECT_TRUE(HasColour(image, at(110, 150), navy)) << scale;
        // Nothing ruled in the heading's own middle.
        EXPECT_FALSE(HasColour(image, at(60, 45), navy)) << scale;
    }
}
