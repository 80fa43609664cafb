/*
 * Builds and runs a small modal dialog that explains one call: a picture of the call, its
 * explanation, points and losers, and six rows of per-suit figures. The constructor lays
 * everything out in the smallest table's units and stores each control's place and font size as
 * properties. Execute scales the pad from those, fills it through FormActivate and waits for the
 * user's answer. Scaling has to come before filling, because the two pictures are made to the
 * labels' current size.
 */
#include "gui/HintPad.h"

#include "deal/GameState.h"
#include "gui/CallImage.h"
#include "gui/Screen.h"

#include <QFontDatabase>
#include <QFrame>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tw::gui {

namespace {

// Wide enough for its caption ("Suggested Bid", "North Showed") in a
// window manager's title bar beside the frame's buttons.
constexpr int PadWidth = 210, PadHeight = 278;

// The fixed-pitch font of the per-suit rows, so that their columns line up.
QFont RowFont() {
    QFont f(QStringLiteral("Courier"));
    // If no Courier font is installed, the hint steers Qt to another typewriter face.
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(12);
    return f;
}

} // namespace

THintPad::THintPad(const GameState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("HintPad"));
    setWindowTitle(QStringLiteral("Test Bid Pad"));
    setFixedSize(PadWidth, PadHeight);
    // A small fixed window: a title and a close box, so that the title has
    // room to be read in the narrow frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    QFont small = font();
    // Sizes are set in pixels because pixelSize() returns -1 for a font sized in points, and the
    // value is stored below as the base for scaling.
    small.setPixelSize(11);
    setFont(small);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setProperty("Panel", true);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    SetTag(panel, 1);
    panel->setGeometry(4, 4, PadWidth - 8, PadHeight - 40);

    auto label = [&](const QString& name, QRect r) {
        auto* l = new QLabel(panel);
        l->setObjectName(name);
        l->setGeometry(r);
        SetTag(l, 1);
        return l;
    };
    const int w = PadWidth - 8 - 2 * rowLeft_;
    bidImage_ = label(QStringLiteral("BidImage"), QRect(rowLeft_, 4, w, 24));
    alertLab_ = label(QStringLiteral("AlertLab"), QRect(rowLeft_, 30, w, 18));
    QFont bold = small;
    bold.setBold(true);
    alertLab_->setFont(bold);
    label1_ = label(QStringLiteral("Label1"), QRect(rowLeft_, 50, w, 16));
    ltcLab_ = label(QStringLiteral("LTClab"), QRect(rowLeft_, 66, w, 16));
    image1_ = label(QStringLiteral("Image1"), QRect(rowLeft_, 86, w, 18));
    const QFont rows = RowFont();
    for (int k = 0; k < 6; ++k) {
        // The rows are named Label3 to Label8, the numbers that Row() takes. The first four stand
        // at 106, 124, 142 and 160; the last two are pushed down 6 more, to 184 and 202.
        rows_[static_cast<std::size_t>(k)] =
            label(QStringLiteral("Label%1").arg(k + 3),
                  QRect(rowLeft_, 106 + 18 * k + (k >= 4 ? 6 : 0), w, 16));
        rows_[static_cast<std::size_t>(k)]->setFont(rows);
    }

    acceptBut_ = new QPushButton(QStringLiteral("&Accept"), this);
    acceptBut_->setObjectName(QStringLiteral("AcceptBut"));
    acceptBut_->setGeometry(12, PadHeight - 32, 86, 26);
    clostBut_ = new QPushButton(QStringLiteral("&Close"), this);
    clostBut_->setObjectName(QStringLiteral("ClostBut"));
    clostBut_->setGeometry(PadWidth - 98, PadHeight - 32, 86, 26);
    connect(acceptBut_, &QPushButton::clicked, this, [this] { AcceptButClick(); });
    connect(clostBut_, &QPushButton::clicked, this, [this] { ClostButClick(); });

    // Every control's place and font size at the smallest table's scale.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setProperty("BaseRect", w->geometry());
        w->setProperty("BasePixels", w->font().pixelSize());
    }
}

// The pad grows with the table: every place and font by the table's scale.
void THintPad::ScaleTo(double factor) {
    // A factor of zero or less is ignored and the former scale stays in force.
    if (factor <= 0 || factor == scale_) return;
    scale_ = factor;
    // Rounds to the nearest pixel, with halves going to the even number by default: at 1.25 the
    // width 210 becomes 262.5 and so 262.
    auto length = [factor](int units) { return static_cast<int>(std::nearbyint(units * factor)); };
    setFixedSize(length(PadWidth), length(PadHeight));
    for (QWidget* w : findChildren<QWidget*>()) {
        // Scaling from the stored base keeps rounding from building up. A control added after the
        // constructor has no BaseRect and would shrink to nothing here.
        const QRect r = w->property("BaseRect").toRect();
        w->setGeometry(length(r.x()), length(r.y()), length(r.width()), length(r.height()));
        QFont f = w->font();
        // Qt rejects a pixel size below 1.
        f.setPixelSize(std::max(1, length(w->property("BasePixels").toInt())));
        w->setFont(f);
    }
}

QLabel* THintPad::Row(int n) const {
    return rows_.at(static_cast<std::size_t>(n - 3));
}

bool THintPad::Execute(const bidding::HintPadText& pad, int left, double scale) {
    ScaleTo(scale);
    FormActivate(pad);
    // The left edge is used as passed, in screen pixels, while the top is 141 table units and is
    // scaled here.
    move(left, static_cast<int>(std::nearbyint(141 * scale_)));
    // 1 is QDialog::Accepted; closing the window from its title bar rejects the dialog and gives
    // false.
    return exec() == 1;
}

void THintPad::FormActivate(const bidding::HintPadText& pad) {
    acceptBut_->setVisible(pad.AcceptShown);
    if (pad.AcceptShown)
        acceptBut_->setFocus();
    else
        clostBut_->setFocus();
    Print4Suits();
    DrawCall(pad);
    setWindowTitle(ToQString(pad.Caption));
    alertLab_->setText(ToQString(pad.Explanation));
    label1_->setText(ToQString(pad.Points));
    ltcLab_->setText(ToQString(pad.Losers));
    // The order must match rows_, from Label3 down to Label8.
    const std::array<const std::string*, 6> texts{&pad.MinLen,  &pad.MaxLen, &pad.Controls,
                                                  &pad.Stopper, &pad.Aces,   &pad.Kings};
    for (std::size_t k = 0; k < 6; ++k)
        rows_[k]->setText(ToQString(*texts[k]));
    ColorForm(this, state_.Options.ScreenColours, false);
}

// The suit symbols over the columns of the rows: spades first, each over the
// middle of its three-character column.
void THintPad::Print4Suits() {
    // Drawn in the smallest table's units on a picture of the pad's scale.
    QImage picture(image1_->size(), QImage::Format_RGB32);
    // The label's size is already scaled, so this ratio lets the painter below work in unscaled
    // units.
    picture.setDevicePixelRatio(scale_);
    picture.fill(ToQColor(state_.Options.ScreenColours[0] & 0xFFFFFF));
    const int height = static_cast<int>(picture.deviceIndependentSize().height());
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Measured in the unscaled row font, to match the painter's units.
    const int cw = QFontMetrics(RowFont()).horizontalAdvance(QLatin1Char('0'));
    QFont symbols(QStringLiteral("DejaVu Sans"));
    symbols.setPixelSize(13);
    p.setFont(symbols);
    // Indexed by suit from clubs at 0 to spades at 3, which makes 1 and 2 the red ones.
    static const char16_t glyphs[4] = {u'\u2663', u'\u2666', u'\u2665', u'\u2660'};
    for (int suit = 3; suit >= 0; --suit) {
        const int column = 3 - suit;
        // Skips the eight characters in front of the first column. With digits 7 pixels wide, the
        // spade is centred at 70 and the heart, diamond and club at 91, 112 and 133.
        const int centre = (8 + 3 * column) * cw + 2 * cw; // over the digits, right-aligned
        p.setPen(suit == 1 || suit == 2 ? QColor(255, 0, 0) : QColor(Qt::black));
        p.drawText(QRect(centre - cw, 0, 2 * cw, height), Qt::AlignCenter,
                   QString(QChar(glyphs[suit])));
    }
    p.end();
    // Back to 1 so that the label shows the picture pixel for pixel; otherwise it would appear
    // smaller by the scale.
    picture.setDevicePixelRatio(1);
    image1_->setPixmap(QPixmap::fromImage(picture));
}

void THintPad::DrawCall(const bidding::HintPadText& pad) {
    QImage picture(bidImage_->size(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale_);
    DrawCallImage(picture, pad.Call, pad.Doubled, false, North,
                  state_.Options.ScreenColours[1] & 0xFFFFFF);
    picture.setDevicePixelRatio(1);
    bidImage_->setPixmap(QPixmap::fromImage(picture));
    // The call is only a picture, so its text is given to screen readers here.
    bidImage_->setAccessibleName(ToQString(pad.CallText));
}

} // namespace tw::gui
