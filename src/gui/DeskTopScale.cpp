// The table at the window's size: every control keeps its place in the
// smallest table's units and is drawn at the scale that fits the window, the
// cards and the contract's picture at the screen's pixels.
#include "gui/DeskTop.h"

#include "deal/Options.h"
#include "gui/BoardPicture.h"
#include "gui/CallImage.h"
#include "gui/Screen.h"

namespace tw::gui {

void TDeskTop::Scaled(QWidget* widget, QRect base) {
    if (!widget->property("BaseGeometry").isValid()) scaledWidgets_.push_back(widget);
    widget->setProperty("BaseGeometry", base);
    ApplyGeometry(widget);
}

void TDeskTop::MoveBaseLeft(QWidget* widget, int left) {
    QRect base = BaseGeometry(widget);
    base.moveLeft(left);
    Scaled(widget, base);
}

QRect TDeskTop::BaseGeometry(const QWidget* widget) const {
    return widget->property("BaseGeometry").toRect();
}

// The table's own regions are centred in the window; a control inside a
// panel is scaled within it.
void TDeskTop::ApplyGeometry(QWidget* widget) {
    const QRect r = BaseGeometry(widget);
    const table::LayoutBox base{r.x(), r.y(), r.width(), r.height()};
    const table::LayoutBox box =
        widget->parentWidget() == desk_ ? scale_.OnDesk(base) : scale_.Inside(base);
    widget->setGeometry(box.Left, box.Top, box.Width, box.Height);
    const QVariant pixels = widget->property("BaseFontPixels");
    if (pixels.isValid()) {
        QFont f = widget->font();
        f.setPixelSize(std::max(1, scale_.Length(pixels.toInt())));
        widget->setFont(f);
    }
}

// The controls with a font of their own keep its size on the smallest
// table; the others take the desk's.
void TDeskTop::RecordBaseFonts() {
    for (QWidget* w : scaledWidgets_)
        if (w->testAttribute(Qt::WA_SetFont) && w->font().pixelSize() > 0)
            w->setProperty("BaseFontPixels", w->font().pixelSize());
}

void TDeskTop::ApplyScale() {
    const QSize size = desk_->size();
    const table::TableScale scale = table::ScaleForDesk(size.width(), size.height());
    scale_ = scale;
    pixelRatio_ = desk_->devicePixelRatioF();
    QFont f = desk_->font();
    f.setPixelSize(scale_.Length(DeskFontPixels));
    desk_->setFont(f);
    for (QWidget* w : scaledWidgets_)
        ApplyGeometry(w);
    const int icon = scale_.Length(StrainIconSize);
    for (QPushButton* b : bidButtons_)
        if (b != nullptr) b->setIconSize(QSize(icon, icon));
    // The cards: drawn from the card pictures at the table's size.
    const QSize card(scale_.CardPixelWidth(), scale_.CardPixelHeight());
    for (TMyCard* c : cards_)
        c->SetDisplaySize(card, pixelRatio_);
    for (TMyCard* c : tableCards_) {
        c->SetDisplaySize(card, pixelRatio_);
        c->MoveTo(c->BasePlace(), scale_.Factor);
    }
    for (Seat s = 0; s < 4; ++s)
        if (hands_[s]) hands_[s]->SetScale(scale_.Factor, BaseGeometry(handPanels_[s]).x());
    bidReviewList_->SetScale(scale_.Factor);
    scorePad_->SetScale(scale_.Factor);
    if (shownContract_) DrawContract();
    dup_->update();
}

// The contract's picture, drawn at the table's size for the screen's pixels.
void TDeskTop::DrawContract() {
    if (!shownContract_) return;
    const qreal ratio = pixelRatio_ * scale_.Factor;
    const QRect base = BaseGeometry(contractImg_);
    QImage picture((QSizeF(base.size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    DrawCallImage(picture, shownContract_->Contract, shownContract_->Doubled, true,
                  shownContract_->Declarer, Options().ScreenColours[0] & 0xFFFFFF);
    picture.setDevicePixelRatio(pixelRatio_);
    contractImg_->setPixmap(QPixmap::fromImage(picture));
    // What the picture says, for whoever cannot see it.
    contractImg_->setAccessibleName(ToQString(CallImageText(
        shownContract_->Contract, shownContract_->Doubled, true, shownContract_->Declarer)));
}

} // namespace tw::gui
