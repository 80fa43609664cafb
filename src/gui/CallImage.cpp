/*
 * Turns a call or contract into text and paints it on an image. DrawCallImage takes its wording
 * from CallImageText, clears the image and then hands the text to DrawMarkupChar piece by piece
 * until none is left.
 */
#include "gui/CallImage.h"

#include "gui/Markup.h"

#include <QPainter>

#include <string>

namespace tw::gui {

std::string CallImageText(int call, DoubledState doubled, bool withDeclarer, Seat declarer) {
    if (!withDeclarer) return BidName(call, doubled);
    // Reached only for contracts, so a pass shown as a plain call keeps its BidName text.
    if (!IsBid(call)) return "Passed Out";
    return BidName(call, doubled) + " by " + std::string(SeatNames[declarer & 3]);
}

void DrawCallImage(QImage& image, int call, DoubledState doubled, bool withDeclarer, Seat declarer,
                   TColor background) {
    image.fill(ToQColor(background));
    const std::string text = CallImageText(call, doubled, withDeclarer, declarer);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Drawn in the picture's own units, whatever its pixel ratio.
    const int height = static_cast<int>(image.deviceIndependentSize().height());
    const int y = (height - QFontMetrics(font).height()) / 2;
    int x = 2;
    std::string_view rest(text);
    while (!rest.empty()) {
        const int used = DrawMarkupChar(painter, y, x, rest);
        // Drops at least one byte per turn, so the loop ends even if nothing was reported as used.
        rest.remove_prefix(static_cast<std::size_t>(used < 1 ? 1 : used));
    }
}

} // namespace tw::gui
