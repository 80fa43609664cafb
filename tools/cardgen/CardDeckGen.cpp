// Draws the card images "CardDeck.bmp": five rows of fifteen 71 x 95 cells.
// Rows 0..3 are the faces of clubs, diamonds, hearts and spades; in each row
// column 0 is the void picture, column 1 the unspecified small card "x" and
// columns 2..14 the two to the ace. Row 4 holds the fifteen back designs.
//
// The colour rules the program relies on:
// - the white of every face is pure white, so highlighting can tint it;
// - diamonds and hearts use pure red and the court cards pure yellow, so the
//   dark scheme can swap them for maroon and olive;
// - pixel (4, 9) of the diamonds void picture is pure red in the light scheme;
// - the corners outside the rounded edge are silver (0xC0C0C0);
// - back design 12 is a plain colour at (10, 10), which start-up repaints in
//   the player's chosen back colour.
// Glyphs are drawn without anti-aliasing so that every red pixel is pure red
// and the scheme switch leaves no pink fringe.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int CellW = 71;
constexpr int CellH = 95;
const QColor White(255, 255, 255);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor Black(0, 0, 0);

const QString SuitGlyph[4] = {QString::fromUtf8("\u2663"), QString::fromUtf8("\u2666"),
                              QString::fromUtf8("\u2665"), QString::fromUtf8("\u2660")};
const char* RankText[15] = {"",  "x", "2",  "3", "4", "5", "6", "7",
                            "8", "9", "10", "J", "Q", "K", "A"};

QColor SuitColour(int suit) {
    return (suit == 1 || suit == 2) ? Red : Black;
}

QFont GlyphFont(int pixelSize, bool bold = false) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// The card's outline: a rounded white body with a black edge; what lies
// outside the rounded edge stays silver.
void DrawBody(QPainter& p, const QColor& fill) {
    p.fillRect(0, 0, CellW, CellH, Silver);
    p.setPen(Black);
    p.setBrush(fill);
    p.drawRoundedRect(0, 0, CellW - 1, CellH - 1, 4, 4);
}

void DrawCentred(QPainter& p, const QString& text, QPointF centre, int pixelSize, bool bold,
                 bool upsideDown) {
    p.save();
    p.translate(centre);
    if (upsideDown) p.rotate(180);
    p.setFont(GlyphFont(pixelSize, bold));
    QRectF box(-pixelSize, -pixelSize, 2 * pixelSize, 2 * pixelSize);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// Rank and suit in the top-left corner, and again upside down bottom-right.
void DrawIndex(QPainter& p, int suit, int rank) {
    p.setPen(SuitColour(suit));
    for (bool flipped : {false, true}) {
        p.save();
        if (flipped) {
            p.translate(CellW - 1, CellH - 1);
            p.rotate(180);
        }
        QString r = QString::fromLatin1(RankText[rank]);
        DrawCentred(p, r, QPointF(9, 10), rank == 10 ? 11 : 13, true, false);
        DrawCentred(p, SuitGlyph[suit], QPointF(9, 23), 11, false, false);
        p.restore();
    }
}

// Pip positions of the spot cards, in the inner area of the face.
void DrawPips(QPainter& p, int suit, int rank) {
    const double L = 24, C = 35.5, R = 47;
    const double top = 18, bottom = 77, mid = (top + bottom) / 2;
    const double q1 = top + (bottom - top) / 3, q2 = top + 2 * (bottom - top) / 3;
    std::vector<QPointF> pips;
    auto add = [&](double x, double y) { pips.emplace_back(x, y); };
    switch (rank) {
    case 2:
        add(C, top);
        add(C, bottom);
        break;
    case 3:
        add(C, top);
        add(C, mid);
        add(C, bottom);
        break;
    case 4:
        add(L, top);
        add(R, top);
        add(L, bottom);
        add(R, bottom);
        break;
    case 5:
        add(L, top);
        add(R, top);
        add(C, mid);
        add(L, bottom);
        add(R, bottom);
        break;
    case 6:
        for (double y : {top, mid, bottom}) {
            add(L, y);
            add(R, y);
        }
        break;
    case 7:
        for (double y : {top, mid, bottom}) {
            add(L, y);
            add(R, y);
        }
        add(C, (top + mid) / 2);
        break;
    case 8:
        for (double y : {top, mid, bottom}) {
            add(L, y);
            add(R, y);
        }
        add(C, (top + mid) / 2);
        add(C, (mid + bottom) / 2);
        break;
    case 9:
        for (double y : {top, q1, q2, bottom}) {
            add(L, y);
            add(R, y);
        }
        add(C, mid);
        break;
    case 10:
        for (double y : {top, q1, q2, bottom}) {
            add(L, y);
            add(R, y);
        }
        add(C, (top + q1) / 2);
        add(C, (q2 + bottom) / 2);
        break;
    default: break;
    }
    p.setPen(SuitColour(suit));
    for (const QPointF& pt : pips)
        DrawCentred(p, SuitGlyph[suit], pt, 15, false, pt.y() > mid + 1);
}

// Jack, queen and king: a yellow-framed panel with the letter and the suit.
void DrawCourt(QPainter& p, int suit, int rank) {
    QRect frame(17, 13, 37, 69);
    p.setPen(Black);
    p.setBrush(Yellow);
    p.drawRect(frame);
    p.setBrush(White);
    p.drawRect(frame.adjusted(4, 4, -4, -4));
    p.setPen(SuitColour(suit));
    DrawCentred(p, QString::fromLatin1(RankText[rank]), QPointF(35.5, 37), 22, true, false);
    DrawCentred(p, SuitGlyph[suit], QPointF(35.5, 60), 18, false, false);
}

QImage Face(int suit, int rank) {
    QImage img(CellW, CellH, QImage::Format_RGB32);
    QPainter p(&img);
    if (rank == 0) {
        // The void picture: an empty card outline in the suit's colour with a
        // small suit sign, standing where a suit's cards would be.
        p.fillRect(0, 0, CellW, CellH, Silver);
        p.setPen(Qt::NoPen);
        p.setBrush(SuitColour(suit));
        p.drawRect(3, 8, 2, 79);
        p.drawRect(66, 8, 2, 79);
        p.drawRect(3, 8, 65, 2);
        p.drawRect(3, 85, 65, 2);
        p.setPen(SuitColour(suit));
        DrawCentred(p, SuitGlyph[suit], QPointF(35.5, 47.5), 20, false, false);
        return img;
    }
    DrawBody(p, White);
    DrawIndex(p, suit, rank);
    if (rank == 1) {
        p.setPen(SuitColour(suit));
        DrawCentred(p, "x", QPointF(35.5, 44), 30, true, false);
    } else if (rank == 14) {
        p.setPen(SuitColour(suit));
        DrawCentred(p, SuitGlyph[suit], QPointF(35.5, 47.5), 40, false, false);
    } else if (rank >= 11) {
        DrawCourt(p, suit, rank);
    } else {
        DrawPips(p, suit, rank);
    }
    return img;
}

// Fifteen back designs: a white margin round a coloured panel with a pattern.
QImage Back(int design) {
    static const QColor panel[15] = {QColor(0, 0, 160),  QColor(160, 0, 0),    QColor(0, 110, 0),
                                     QColor(96, 0, 128), QColor(0, 96, 128),   QColor(128, 64, 0),
                                     QColor(40, 40, 40), QColor(0, 0, 96),     QColor(128, 0, 64),
                                     QColor(0, 80, 40),  QColor(70, 70, 140),  QColor(150, 30, 30),
                                     QColor(0, 0, 128),  QColor(20, 100, 100), QColor(90, 50, 20)};
    QImage img(CellW, CellH, QImage::Format_RGB32);
    QPainter p(&img);
    DrawBody(p, White);
    QRect inner(5, 5, CellW - 11, CellH - 11);
    p.fillRect(inner, panel[design]);
    p.setClipRect(inner);
    QColor ink = design == 12 ? White : panel[design].lighter(170);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    switch (design % 5) {
    case 0: // diagonal lattice
        for (int k = -CellH; k < CellW + CellH; k += 8) {
            p.drawLine(k, 0, k + CellH, CellH);
            p.drawLine(k, CellH, k + CellH, 0);
        }
        break;
    case 1: // checks
        for (int y = inner.top(); y < inner.bottom(); y += 6)
            for (int x = inner.left() + ((y / 6) % 2) * 3; x < inner.right(); x += 6)
                p.fillRect(x, y, 3, 3, ink);
        break;
    case 2: // stripes
        for (int y = inner.top() + 2; y < inner.bottom(); y += 5)
            p.drawLine(inner.left(), y, inner.right(), y);
        break;
    case 3: // dots
        for (int y = inner.top() + 3; y < inner.bottom(); y += 6)
            for (int x = inner.left() + 3; x < inner.right(); x += 6)
                p.drawPoint(x, y);
        break;
    case 4: // frame and diamond
        p.drawRect(inner.adjusted(4, 4, -5, -5));
        p.drawLine(35, 15, 58, 47);
        p.drawLine(58, 47, 35, 79);
        p.drawLine(35, 79, 12, 47);
        p.drawLine(12, 47, 35, 15);
        break;
    }
    if (design == 12) {
        // The program's own back: the panel colour stays plain around the
        // margin, so (10, 10) always lies on it.
        p.fillRect(QRect(5, 5, CellW - 11, 10), panel[12]);
        p.setFont(GlyphFont(30, true));
        p.drawText(inner, Qt::AlignCenter, "T");
    }
    return img;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: trickworth-cardgen OUTPUT.bmp\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QImage deck(15 * CellW, 5 * CellH, QImage::Format_RGB32);
    deck.fill(Silver);
    QPainter p(&deck);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank <= 14; ++rank)
            p.drawImage(rank * CellW, suit * CellH, Face(suit, rank));
    for (int design = 0; design < 15; ++design)
        p.drawImage(design * CellW, 4 * CellH, Back(design));
    p.end();
    if (!deck.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
