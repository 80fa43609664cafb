#pragma once
// Card texts and colours as the card window shows them: the card's suit
// bytes as the Unicode suit symbols and back, the card colours as screen
// colours, and font sizes as pixels of the card page.
#include "conventions/CardItem.h"

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

namespace tw::gui {

// Card texts as the window shows them: the card font's suit characters as
// the Unicode suit symbols (in the card font also the symbol-font suits of
// "~1".."~4"), and back.
QString CardTextToQString(std::string_view bytes, bool cardFont);
std::string CardTextFromQString(const QString& text);
// The screen colour of a card colour.
QColor CardQColor(conventions::CardColour colour);
// A font size in points as pixels on the 96-dot card page.
int PixelsOf(int points);

} // namespace tw::gui
