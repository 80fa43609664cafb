// Card texts and colours as the window shows them: the card's suit bytes as
// the Unicode suit symbols and back, the sixteen card colours as screen
// colours, font sizes as pixels of the card page.
#include "gui/CardText.h"

#include "gui/Screen.h"

#include <algorithm>

namespace tw::gui {

namespace cv = conventions;

namespace {

// Suit symbols come from two tables indexed clubs, diamonds, hearts, spades, and both text
// conversions use them, so the two directions agree on the order. Bytes 0xC0 to 0xC3 are the black
// suits and 0xC4 to 0xC7 the white ones. The way back is narrower: 0xA7 to 0xAA return as 0xC0 to
// 0xC3, and "NT" returns as two letters.
QChar SuitSymbol(int suit, bool white) {
    static constexpr char16_t Black[4] = {0x2663, 0x2666, 0x2665, 0x2660};
    static constexpr char16_t White[4] = {0x2667, 0x2662, 0x2661, 0x2664};
    return QChar(white ? White[suit] : Black[suit]);
}

} // namespace

int PixelsOf(int points) {
    // Adding 36, half of 72, rounds to the nearest pixel: 8 points give 804 / 72 = 11. Sizes below
    // 1 count as 1, so the result is at least 1, as QFont::setPixelSize needs.
    return (std::max(points, 1) * 96 + 36) / 72;
}

QString CardTextToQString(std::string_view bytes, bool cardFont) {
    QString out;
    // The byte is unsigned because a plain char may be signed, and 0xC0 would then be negative and
    // miss the ranges below.
    for (unsigned char c : bytes) {
        if (c >= 0xC0 && c <= 0xC3)
            out.append(SuitSymbol(c - 0xC0, false));
        else if (c >= 0xC4 && c <= 0xC7)
            out.append(SuitSymbol(c - 0xC4, true));
        else if (c == 0xC8)
            out.append(QStringLiteral("NT"));
        else if (cardFont && c >= 0xA7 && c <= 0xAA)
            out.append(SuitSymbol(c - 0xA7, false));
        else
            out.append(ToQString(std::string_view(reinterpret_cast<const char*>(&c), 1)));
    }
    return out;
}

std::string CardTextFromQString(const QString& text) {
    std::string out;
    for (QChar ch : text) {
        bool suit = false;
        // The loop ends at the first match; a character that is no suit goes through FromQString
        // alone.
        for (int s = 0; s < 4 && !suit; ++s) {
            if (ch == SuitSymbol(s, false)) {
                out.push_back(static_cast<char>(0xC0 + s));
                suit = true;
            } else if (ch == SuitSymbol(s, true)) {
                out.push_back(static_cast<char>(0xC4 + s));
                suit = true;
            }
        }
        if (!suit) out += FromQString(QString(ch));
    }
    return out;
}

QColor CardQColor(cv::CardColour colour) {
    switch (colour) {
    case cv::CardColour::Black: return QColor(0, 0, 0);
    case cv::CardColour::Aqua: return QColor(0x00, 0xFF, 0xFF);
    case cv::CardColour::Fuchsia: return QColor(0xFF, 0x00, 0xFF);
    case cv::CardColour::Lime: return QColor(0x00, 0xFF, 0x00);
    case cv::CardColour::Maroon: return QColor(0x80, 0x00, 0x00);
    case cv::CardColour::Navy: return QColor(0x00, 0x00, 0x80);
    case cv::CardColour::Olive: return QColor(0x80, 0x80, 0x00);
    case cv::CardColour::Purple: return QColor(0x80, 0x00, 0x80);
    case cv::CardColour::Red: return QColor(0xFF, 0x00, 0x00);
    case cv::CardColour::Silver: return QColor(0xC0, 0xC0, 0xC0);
    case cv::CardColour::Teal: return QColor(0x00, 0x80, 0x80);
    case cv::CardColour::White: return QColor(0xFF, 0xFF, 0xFF);
    case cv::CardColour::Yellow: return QColor(0xFF, 0xFF, 0x00);
    case cv::CardColour::Green: return QColor(0x00, 0x80, 0x00);
    case cv::CardColour::Blue: return QColor(0x00, 0x00, 0xFF);
    case cv::CardColour::Gray: return QColor(0x80, 0x80, 0x80);
    }
    // Reached only by a value outside the enumerators, which is shown black.
    return QColor(0, 0, 0);
}

} // namespace tw::gui
