#pragma once
// One playing card on the screen, face or back, and the shared card pictures
// cut from "CardDeck.bmp". The pictures are 71 x 95 pixels; a card on a
// larger table is drawn from them at its own size, smoothly scaled.
//
// Every control of one suit and rank copies the same shared face picture, and
// a control only redraws when one of its properties changed since the last
// SetUpPic, which keeps redrawing a hand cheap.
#include <QImage>
#include <QLabel>
#include <QString>

#include <array>
#include <cstdint>

namespace tw::gui {

// Colours as the card code gives them: 0x00BBGGRR.
using TColor = std::uint32_t;
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

// The face and back pictures, cut once from the image file.
class CardImages {
public:
    static constexpr int CardWidth = 71;
    static constexpr int CardHeight = 95;

    // Cuts the file into the face pictures (every call) and the backs (first
    // call only); sets DarkRedSuits. False when the file cannot be read.
    bool LoadCardBitmaps(const QString& deckPath);
    // Switches the file's red suits between the light and the dark scheme,
    // rewriting the file atomically; nothing when the scheme is already in use.
    bool SetRedSuitColours(bool dark);
    // Paints the program's own back design (12) in the colour.
    void ColourCardBack(TColor colour);
    // Frees the pictures.
    void FreeCardBitmaps();

    bool Loaded() const { return loaded_; }
    bool DarkRedSuits() const { return darkRedSuits_; }
    const QImage& Face(int suit, int rank) const;
    const QImage& Back(int design) const;

private:
    QString path_;
    std::array<std::array<QImage, 15>, 4> faces_;
    std::array<QImage, 15> backs_;
    bool loaded_ = false;
    bool backsMade_ = false;
    bool darkRedSuits_ = false;
};

// Gives the pixels outside the card's rounded edge the colour.
void ColourCardCorners(QImage& picture, TColor colour);

class TMyCard : public QLabel {
    Q_OBJECT
public:
    explicit TMyCard(const CardImages& images, QWidget* owner = nullptr);

    int BackDesign() const { return backDesign_; }
    TColor BackColor() const { return backColor_; }
    int Rank() const { return rank_; }
    bool ShowFront() const { return showFront_; }
    bool Shade() const { return shade_; }
    bool Hilite() const { return hilite_; }
    int Suit() const { return suit_; }
    TColor CornerColor() const { return cornerColor_; }
    // The card code the control carries (the Tag of the original control):
    // -1 when not in use.
    int Tag() const { return tag_; }

    void SetBackDesign(int v);
    void SetBackColor(TColor v);
    void SetRank(int v);
    void SetShowFront(bool v);
    void SetShade(bool v);
    void SetHilite(bool v);
    void SetSuit(int v);
    void SetCornerColor(TColor v);
    void SetTag(int v) { tag_ = v; }

    // Redraws the picture when a property changed since the last call, then
    // clears the changed flag. Returns true when it redrew.
    bool SetUpPic();
    // Marks the picture for redrawing at the next SetUpPic, for a change of
    // the card images themselves (the faces' red-suit colours, the back's
    // colour) that no property shows.
    void MarkForRedraw() { changed_ = true; }
    // The card's picture at the pictures' own size.
    const QImage& Picture() const { return picture_; }

    // The card's size on the screen, and the screen's device pixel ratio;
    // the picture is redrawn to fit.
    void SetDisplaySize(QSize size, qreal devicePixelRatio);
    // Where the card lies in its panel, in the smallest table's units, and
    // moves it there at the scale.
    void MoveTo(QPoint basePlace, double scale);
    QPoint BasePlace() const { return basePlace_; }

signals:
    // A press of the mouse on the card.
    void Clicked(TMyCard* card);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    template <typename T> void Change(T& field, T value) {
        if (field != value) {
            field = value;
            changed_ = true;
        }
    }

    const CardImages& images_;
    int backDesign_ = 11;
    TColor backColor_ = 0;
    int rank_ = 2;
    bool showFront_ = false;
    bool shade_ = false;
    bool hilite_ = false;
    int suit_ = 0;
    TColor cornerColor_ = 0xC0C0C0;
    int tag_ = -1;
    bool changed_ = false;
    QImage picture_;
    QSize displaySize_{CardImages::CardWidth, CardImages::CardHeight};
    qreal devicePixelRatio_ = 1.0;
    QPoint basePlace_;
};

} // namespace tw::gui
