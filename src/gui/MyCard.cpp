/*
 * Cuts one deck image into shared face and back pictures, and shows one of them on a card widget
 * with tint, corner colour and scaling added. The property setters only note a change; drawing
 * waits for SetUpPic, which runs on request, when the card is shown, or on a resize while it is
 * visible. The deck must be loaded before a card can draw. A card tints its own copy, so the
 * shared pictures stay as they were cut.
 */
#include "gui/MyCard.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QSaveFile>

#include <cmath>

namespace tw::gui {

namespace {
constexpr TColor PureWhite = 0xFFFFFF;
constexpr TColor HiliteTint = 0xE6C3AA;
constexpr TColor ShadeTint = 0xD7D7D4;
constexpr TColor PureRed = 0x0000FF;
constexpr TColor PureYellow = 0x00FFFF;
constexpr TColor Maroon = 0x000080;
constexpr TColor Olive = 0x008080;
constexpr TColor KeepCorners = 0xC0C0C0;
constexpr int BackRowTop = 380;

TColor PixelAt(const QImage& img, int x, int y) {
    return FromQColor(img.pixelColor(x, y));
}

// Needs a 32-bit image, since each scan line is read as QRgb. The area's last row and column are
// included, and the alpha byte is masked out of the comparison.
void ReplaceColour(QImage& img, QRect area, TColor from, TColor to) {
    const QRgb f = ToQColor(from).rgb(), t = ToQColor(to).rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if ((line[x] & 0xFFFFFF) == (f & 0xFFFFFF)) line[x] = t;
    }
}
} // namespace

QColor ToQColor(TColor c) {
    // Red sits in the lowest byte: 0xE6C3AA gives red 170, green 195 and blue 230.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
TColor FromQColor(const QColor& c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

bool CardImages::LoadCardBitmaps(const QString& deckPath) {
    QImage deck;
    if (!deck.load(deckPath, "BMP")) return false;
    deck = deck.convertToFormat(QImage::Format_RGB32);
    // Fifteen columns of 71 and a back row from 380 need at least 1065 x 475 pixels. A smaller
    // picture is refused before any member changes.
    if (deck.width() < 15 * CardWidth || deck.height() < BackRowTop + CardHeight) return false;
    path_ = deckPath;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 15; ++c)
            faces_[r][c] = deck.copy(c * CardWidth, r * CardHeight, CardWidth, CardHeight);
    // One sample pixel decides the scheme: anything but pure red there counts as dark.
    darkRedSuits_ = PixelAt(faces_[1][0], 4, 9) != PureRed;
    // Backs are kept on a reload, so a colour painted by ColourCardBack survives the reload in
    // SetRedSuitColours.
    if (!backsMade_) {
        for (int c = 0; c < 15; ++c)
            backs_[c] = deck.copy(c * CardWidth, BackRowTop, CardWidth, CardHeight);
        backsMade_ = true;
    }
    loaded_ = true;
    return true;
}

bool CardImages::SetRedSuitColours(bool dark) {
    if (!loaded_ || dark == darkRedSuits_) return true;
    QImage deck;
    if (!deck.load(path_, "BMP")) return false;
    deck = deck.convertToFormat(QImage::Format_RGB32);
    // Four rows of 95 end at pixel row 379, just above the backs, so their colours are not
    // switched.
    QRect faces(0, 0, 15 * CardWidth, 4 * CardHeight);
    if (dark) {
        ReplaceColour(deck, faces, PureRed, Maroon);
        ReplaceColour(deck, faces, PureYellow, Olive);
    } else {
        ReplaceColour(deck, faces, Maroon, PureRed);
        ReplaceColour(deck, faces, Olive, PureYellow);
    }
    // Write the program folder's copy through a temporary file, so a crash
    // or a full disk never leaves half a picture behind.
    QSaveFile out(path_);
    // A failed open or save returns before commit, and the old file stays in place.
    if (!out.open(QIODevice::WriteOnly) || !deck.save(&out, "BMP") || !out.commit()) return false;
    if (!LoadCardBitmaps(path_)) return false;
    darkRedSuits_ = dark;
    return true;
}

void CardImages::ColourCardBack(TColor colour) {
    if (!backsMade_) return;
    QImage& back = backs_[12];
    // The colour to replace is read from the back itself, so a second call finds what the first
    // one painted.
    TColor old = PixelAt(back, 10, 10);
    ReplaceColour(back, back.rect(), old, colour);
}

void CardImages::FreeCardBitmaps() {
    if (!loaded_) return;
    for (auto& row : faces_)
        for (auto& f : row)
            f = QImage();
    for (auto& b : backs_)
        b = QImage();
    // Clearing backsMade_ as well makes the next load cut the backs again.
    loaded_ = backsMade_ = false;
}

const QImage& CardImages::Face(int suit, int rank) const {
    // at() throws std::out_of_range for a suit outside 0..3 or a rank outside 0..14.
    return faces_.at(static_cast<size_t>(suit)).at(static_cast<size_t>(rank));
}
const QImage& CardImages::Back(int design) const {
    return backs_.at(static_cast<size_t>(design));
}

void ColourCardCorners(QImage& picture, TColor colour) {
    if (picture.isNull()) return;
    // Read before the loop, which repaints this very pixel first. Only pixels matching it change,
    // so the card's edge inside the 2 x 2 corner blocks is kept.
    const TColor corner = PixelAt(picture, 0, 0);
    const QColor to = ToQColor(colour);
    for (int y : {0, 1, 93, 94})
        for (int x : {0, 1, 69, 70})
            if (x < picture.width() && y < picture.height() && PixelAt(picture, x, y) == corner)
                picture.setPixelColor(x, y, to);
}

TMyCard::TMyCard(const CardImages& images, QWidget* owner) : QLabel(owner), images_(images) {
    setFixedSize(CardImages::CardWidth, CardImages::CardHeight);
}

void TMyCard::SetBackDesign(int v) {
    Change(backDesign_, v);
}
void TMyCard::SetBackColor(TColor v) {
    Change(backColor_, v);
}
// rank_ starts as 2, so Change alone would see no difference in a first SetRank(2).
void TMyCard::SetRank(int v) {
    // The first rank given to a new control always draws, even a two.
    if (rank_ == 2) changed_ = true;
    Change(rank_, v);
}
void TMyCard::SetShowFront(bool v) {
    Change(showFront_, v);
}
void TMyCard::SetShade(bool v) {
    Change(shade_, v);
}
void TMyCard::SetHilite(bool v) {
    Change(hilite_, v);
}
void TMyCard::SetSuit(int v) {
    Change(suit_, v);
}
void TMyCard::SetCornerColor(TColor v) {
    Change(cornerColor_, v);
}

bool TMyCard::SetUpPic() {
    if (!changed_) return false;
    changed_ = false;
    if (!images_.Loaded()) return false;
    if (showFront_) {
        picture_ = images_.Face(suit_, rank_).copy();
        // Hilite wins when both flags are set; a back gets neither tint.
        if (hilite_ || shade_)
            ReplaceColour(picture_, picture_.rect(), PureWhite, hilite_ ? HiliteTint : ShadeTint);
    } else {
        picture_ = images_.Back(backDesign_).copy();
    }
    // Done after the tint, so that a white corner colour is not tinted too.
    if (cornerColor_ != KeepCorners) ColourCardCorners(picture_, cornerColor_);
    const QSize pixels = displaySize_ * devicePixelRatio_;
    if (pixels == picture_.size()) {
        setPixmap(QPixmap::fromImage(picture_));
    } else {
        QImage shown = picture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // With a ratio of 2, a 71 x 95 card is drawn with 142 x 190 pixels; the ratio makes them
        // fill 71 x 95 again.
        shown.setDevicePixelRatio(devicePixelRatio_);
        setPixmap(QPixmap::fromImage(shown));
    }
    return true;
}

void TMyCard::SetDisplaySize(QSize size, qreal devicePixelRatio) {
    if (size == displaySize_ && devicePixelRatio == devicePixelRatio_) return;
    displaySize_ = size;
    devicePixelRatio_ = devicePixelRatio;
    setFixedSize(size);
    changed_ = true;
    // A card off the screen (nothing dealt yet, a trick cleared) is drawn
    // when it is next shown, so a resize does not redraw 52 hidden cards.
    if (isVisible()) SetUpPic();
}

void TMyCard::showEvent(QShowEvent* event) {
    // Catches up on changes made while hidden; it returns at once when there are none.
    SetUpPic();
    QLabel::showEvent(event);
}

void TMyCard::MoveTo(QPoint basePlace, double scale) {
    // The unscaled place is kept, so moving again at another scale starts from exact values. In
    // the default rounding mode halves go to the even number: 15 at scale 1.5 is 22.5 and becomes
    // 22.
    basePlace_ = basePlace;
    move(static_cast<int>(std::nearbyint(basePlace.x() * scale)),
         static_cast<int>(std::nearbyint(basePlace.y() * scale)));
}

void TMyCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit Clicked(this);
        return;
    }
    QLabel::mousePressEvent(event);
}

} // namespace tw::gui
