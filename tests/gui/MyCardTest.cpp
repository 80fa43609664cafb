// The card images and the card control: the colour rules other windows rely
// on, redrawing only on change, tinting, and the red-suit scheme switch.
#include "gui/MyCard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace tw::gui;

namespace {

QString ShippedDeck() {
    return QStringLiteral(TRICKWORTH_GENERATED_DATA_DIR "/CardDeck.bmp");
}

TColor Pixel(const QImage& img, int x, int y) {
    return FromQColor(img.pixelColor(x, y));
}

class CardImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        deck = dir.filePath("CardDeck.bmp");
        ASSERT_TRUE(QFile::copy(ShippedDeck(), deck));
        QFile::setPermissions(deck, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(images.LoadCardBitmaps(deck));
    }
    QTemporaryDir dir;
    QString deck;
    CardImages images;
};

} // namespace

TEST_F(CardImagesTest, DeckFollowsTheColourRules) {
    QImage whole(deck);
    EXPECT_EQ(whole.width(), 15 * 71);
    EXPECT_EQ(whole.height(), 5 * 95);
    EXPECT_FALSE(images.DarkRedSuits()); // (4, 9) of the diamonds void is pure red
    EXPECT_EQ(Pixel(images.Face(1, 0), 4, 9), 0x0000FFu);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 14; ++rank) {
            const QImage& f = images.Face(suit, rank);
            EXPECT_EQ(Pixel(f, 0, 0), 0xC0C0C0u) << suit << " " << rank;
            EXPECT_EQ(Pixel(f, 3, 50), 0xFFFFFFu) << "white of the face is pure white";
        }
    // The court cards carry pure yellow, which the dark scheme turns olive.
    bool yellow = false;
    const QImage& king = images.Face(2, 13);
    for (int y = 0; y < 95 && !yellow; ++y)
        for (int x = 0; x < 71 && !yellow; ++x)
            yellow = Pixel(king, x, y) == 0x00FFFFu;
    EXPECT_TRUE(yellow);
}

// Every back design has a picture of its own, not only a colour of its own:
// with the colours of each back renamed in the order they first appear, no
// two backs are alike, but for the checks and the hatch that come in red and
// in blue ("Red Checks", "Blue Checks", "Red Hatch", "Blue Hatch"), which are
// that colour.
TEST_F(CardImagesTest, EachBackDesignShowsItsOwnPicture) {
    auto shape = [](const QImage& back) {
        std::map<QRgb, int> names;
        std::vector<int> shape;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x)
                shape.push_back(names.try_emplace(back.pixel(x, y), static_cast<int>(names.size()))
                                    .first->second);
        return shape;
    };
    auto colourPair = [](int a, int b) { return (a == 1 && b == 0) || (a == 3 && b == 2); };
    for (int a = 0; a < 15; ++a)
        for (int b = 0; b < a; ++b)
            if (!colourPair(a, b)) {
                EXPECT_NE(shape(images.Back(a)), shape(images.Back(b)))
                    << "back " << a << " draws the picture of back " << b;
            }
    auto redderThanBlue = [](const QImage& back) {
        long red = 0, blue = 0;
        for (int y = 8; y < 87; ++y)
            for (int x = 8; x < 63; ++x) {
                red += qRed(back.pixel(x, y));
                blue += qBlue(back.pixel(x, y));
            }
        return red > blue;
    };
    EXPECT_TRUE(redderThanBlue(images.Back(0))) << "Red Checks";
    EXPECT_FALSE(redderThanBlue(images.Back(1))) << "Blue Checks";
    EXPECT_TRUE(redderThanBlue(images.Back(2))) << "Red Hatch";
    EXPECT_FALSE(redderThanBlue(images.Back(3))) << "Blue Hatch";
    for (int design = 0; design < 15; ++design) {
        EXPECT_EQ(Pixel(images.Back(design), 0, 0), 0xC0C0C0u) << "corner of back " << design;
    }
}

TEST_F(CardImagesTest, NewControlDrawsItsFirstRankEvenATwo) {
    TMyCard card(images);
    card.SetShowFront(true);
    card.SetRank(2);
    EXPECT_TRUE(card.SetUpPic());
    EXPECT_EQ(card.Picture(), images.Face(0, 2));
    // Nothing changed since: no redraw.
    card.SetShowFront(true);
    card.SetSuit(0);
    EXPECT_FALSE(card.SetUpPic());
    card.SetRank(5);
    EXPECT_TRUE(card.SetUpPic());
    card.SetRank(5);
    EXPECT_FALSE(card.SetUpPic());
}

TEST_F(CardImagesTest, HiliteTakesPrecedenceOverShade) {
    struct Case {
        bool hilite, shade;
        TColor white;
    } cases[] = {{false, false, 0xFFFFFF},
                 {false, true, 0xD7D7D4},
                 {true, false, 0xE6C3AA},
                 {true, true, 0xE6C3AA}};
    for (const Case& c : cases) {
        TMyCard card(images);
        card.SetShowFront(true);
        card.SetSuit(3);
        card.SetRank(7);
        card.SetHilite(c.hilite);
        card.SetShade(c.shade);
        card.SetUpPic();
        EXPECT_EQ(Pixel(card.Picture(), 3, 50), c.white) << c.hilite << c.shade;
    }
}

TEST_F(CardImagesTest, CornerColourOnlyOutsideTheRoundedEdge) {
    TMyCard card(images);
    card.SetShowFront(true);
    card.SetRank(9);
    card.SetCornerColor(0x008000);
    card.SetUpPic();
    EXPECT_EQ(Pixel(card.Picture(), 0, 0), 0x008000u);
    EXPECT_EQ(Pixel(card.Picture(), 70, 94), 0x008000u);
    EXPECT_EQ(Pixel(card.Picture(), 35, 0), 0x000000u) << "the card's edge keeps its colour";
}

TEST_F(CardImagesTest, DarkSchemeRewritesTheFolderCopyOnce) {
    ASSERT_TRUE(images.SetRedSuitColours(true));
    EXPECT_TRUE(images.DarkRedSuits());
    EXPECT_EQ(Pixel(images.Face(1, 0), 4, 9), 0x000080u);
    EXPECT_EQ(Pixel(QImage(deck), 4, 95 + 9), 0x000080u) << "the file itself holds the scheme";
    // A second switch to the same scheme leaves the file alone: put the
    // light file back and check it is not touched.
    QFile::remove(deck);
    ASSERT_TRUE(QFile::copy(ShippedDeck(), deck));
    ASSERT_TRUE(images.SetRedSuitColours(true));
    EXPECT_EQ(Pixel(QImage(deck), 4, 95 + 9), 0x0000FFu);
    // Back to light from a dark file.
    ASSERT_TRUE(images.LoadCardBitmaps(deck)); // reads light again
    EXPECT_FALSE(images.DarkRedSuits());
    QFile::remove(deck);
    EXPECT_FALSE(images.SetRedSuitColours(true)) << "a missing file is reported, not ignored";
    EXPECT_FALSE(images.DarkRedSuits());
}

TEST_F(CardImagesTest, ShippedDeckIsNeverRewritten) {
    QImage before(ShippedDeck());
    ASSERT_TRUE(images.SetRedSuitColours(true));
    EXPECT_EQ(QImage(ShippedDeck()), before);
}

TEST_F(CardImagesTest, BackColourReachesDesignTwelveOnItsNextRedraw) {
    TMyCard own(images), other(images);
    own.SetBackDesign(12);
    other.SetBackDesign(3);
    own.SetUpPic();
    other.SetUpPic();
    const QImage otherBefore = other.Picture();
    images.ColourCardBack(0x00A000);
    EXPECT_NE(Pixel(own.Picture(), 10, 10), 0x00A000u) << "no redraw until a property changes";
    own.SetBackDesign(11);
    own.SetUpPic();
    own.SetBackDesign(12);
    own.SetUpPic();
    other.SetBackDesign(4);
    other.SetUpPic();
    other.SetBackDesign(3);
    other.SetUpPic();
    EXPECT_EQ(Pixel(own.Picture(), 10, 10), 0x00A000u);
    EXPECT_EQ(other.Picture(), otherBefore);
}

TEST_F(CardImagesTest, ACardResizedWhileHiddenIsDrawnAtItsNewSizeWhenShown) {
    QWidget panel;
    TMyCard card(images, &panel);
    card.SetShowFront(true);
    card.SetSuit(3);
    card.SetRank(14);
    panel.show();
    card.SetUpPic();
    card.hide();
    card.SetDisplaySize(QSize(142, 190), 1.0);
    EXPECT_EQ(card.pixmap().size(), QSize(71, 95)) << "a hidden card is not redrawn";
    card.show();
    EXPECT_EQ(card.pixmap().size(), QSize(142, 190));
    // A card on the screen is redrawn at once.
    card.SetDisplaySize(QSize(107, 143), 1.0);
    EXPECT_EQ(card.pixmap().size(), QSize(107, 143));
}
