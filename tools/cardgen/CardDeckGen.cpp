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
//   the player's chosen back colour;
// - each back design has a picture of its own, as its name in the
//   preferences says.
// Glyphs are drawn without anti-aliasing so that every red pixel is pure red
// and the scheme switch leaves no pink fringe.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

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

// The back designs, each a white margin round a panel with a picture of its
// own: the preferences name designs 0 to 12 ("Red Checks", "Blue Checks",
// "Red Hatch", "Blue Hatch", "Robot", "Roses", "Leaves 1", "Leaves 2",
// "Fish", "Conch", "Castle", "Beach", "Trickworth"); 13 and 14 are spare
// designs of dots and of a framed diamond.
const QRect Inner(5, 5, CellW - 11, CellH - 11);

void Checks(QPainter& p, const QColor& dark) {
    p.fillRect(Inner, dark);
    const QColor light = dark.lighter(185);
    for (int y = Inner.top(); y <= Inner.bottom(); y += 5)
        for (int x = Inner.left(); x <= Inner.right(); x += 5)
            if (((x - Inner.left()) / 5 + (y - Inner.top()) / 5) % 2 == 0)
                p.fillRect(x, y, 5, 5, light);
}

void Hatch(QPainter& p, const QColor& ink) {
    p.fillRect(Inner, White);
    p.setPen(QPen(ink, 1));
    for (int k = -CellH; k < CellW + CellH; k += 5) {
        p.drawLine(k, 0, k + CellH, CellH);
        p.drawLine(k, CellH, k + CellH, 0);
    }
}

void Robot(QPainter& p) {
    p.fillRect(Inner, QColor(40, 90, 120));
    const QColor steel(190, 200, 210), dark(60, 60, 70);
    p.setPen(QPen(dark, 1));
    p.setBrush(steel);
    p.drawLine(35, 14, 35, 21); // antenna
    p.setBrush(QColor(230, 60, 40));
    p.drawEllipse(QPointF(35.5, 13), 2.5, 2.5);
    p.setBrush(steel);
    p.drawRoundedRect(24, 21, 23, 17, 3, 3); // head
    p.setBrush(QColor(255, 220, 60));
    p.drawEllipse(QPointF(30, 28), 3, 3); // eyes
    p.drawEllipse(QPointF(41, 28), 3, 3);
    p.drawLine(30, 34, 41, 34); // mouth
    p.setBrush(steel);
    p.drawRect(21, 41, 29, 26); // body
    p.drawRect(12, 43, 7, 20);  // arms
    p.drawRect(52, 43, 7, 20);
    p.drawRect(25, 69, 8, 15); // legs
    p.drawRect(38, 69, 8, 15);
    p.setBrush(QColor(80, 200, 120));
    p.drawRect(27, 46, 6, 5); // the panel of its chest
    p.setBrush(QColor(230, 60, 40));
    p.drawRect(38, 46, 6, 5);
    p.setBrush(dark);
    p.drawRect(27, 55, 17, 3);
}

void Rose(QPainter& p, QPointF at, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 40));
    p.drawEllipse(at + QPointF(-r, r * 0.9), r * 0.7, r * 0.35);
    p.drawEllipse(at + QPointF(r, r * 0.9), r * 0.7, r * 0.35);
    p.setBrush(QColor(200, 20, 50));
    p.drawEllipse(at, r, r);
    p.setPen(QPen(QColor(110, 0, 25), 1));
    p.setBrush(Qt::NoBrush);
    for (double k = 0.75; k > 0.15; k -= 0.25)
        p.drawArc(QRectF(at.x() - r * k, at.y() - r * k, 2 * r * k, 2 * r * k),
                  static_cast<int>(k * 1600), 16 * 250);
}

void Roses(QPainter& p) {
    p.fillRect(Inner, QColor(250, 235, 215));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            Rose(p, QPointF(21 + 29 * col, 20 + 28 * row), 8);
}

// A leaf along the line from `stem` in direction `angle` (degrees).
void Leaf(QPainter& p, QPointF stem, double angle, double length, const QColor& fill) {
    p.save();
    p.translate(stem);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.3, -length * 0.35, length * 0.75, -length * 0.3, length, 0);
    leaf.cubicTo(length * 0.75, length * 0.3, length * 0.3, length * 0.35, 0, 0);
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    p.drawPath(leaf);
    p.drawLine(QPointF(0, 0), QPointF(length * 0.9, 0));
    p.restore();
}

// Leaves 1: green leaves strewn in rows over a pale green ground.
void Leaves1(QPainter& p) {
    p.fillRect(Inner, QColor(215, 240, 200));
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 3; ++col) {
            const double x = 8 + 20 * col + (row % 2) * 10, y = 10 + 14 * row;
            Leaf(p, QPointF(x, y), row % 2 ? 30 : -30, 16, QColor(50, 150, 50));
        }
}

// Leaves 2: an autumn vine, a winding stem with red and gold leaves on
// either side, over a brown ground.
void Leaves2(QPainter& p) {
    p.fillRect(Inner, QColor(100, 55, 25));
    for (int vine = 0; vine < 2; ++vine) {
        const double x0 = 22 + 27 * vine;
        QPainterPath stem;
        stem.moveTo(x0, Inner.top());
        for (int k = 0; k < 4; ++k) {
            const double y = Inner.top() + 21 * k;
            const double bend = (k % 2 ? -6 : 6);
            stem.cubicTo(x0 + bend, y + 7, x0 + bend, y + 14, x0, y + 21);
        }
        p.setPen(QPen(QColor(60, 30, 10), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stem);
        for (int k = 0; k < 8; ++k) {
            const double y = Inner.top() + 5 + 10.5 * k;
            const bool left = k % 2 == 0;
            const QColor colour = k % 3 == 0   ? QColor(210, 60, 20)
                                  : k % 3 == 1 ? QColor(235, 170, 30)
                                               : QColor(190, 110, 20);
            Leaf(p, QPointF(x0, y), left ? 200 : -20, 12, colour);
        }
    }
}

void Fish(QPainter& p, QPointF at, bool right, const QColor& colour) {
    p.save();
    p.translate(at);
    if (!right) p.scale(-1, 1);
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    QPolygonF tail;
    tail << QPointF(-7, 0) << QPointF(-13, -5) << QPointF(-13, 5);
    p.drawPolygon(tail);
    p.drawEllipse(QPointF(0, 0), 8, 4.5);
    p.setBrush(Black);
    p.drawEllipse(QPointF(4.5, -1), 1, 1);
    p.restore();
}

void Fishes(QPainter& p) {
    p.fillRect(Inner, QColor(20, 90, 150));
    p.setPen(QPen(QColor(120, 190, 230), 1));
    p.setBrush(Qt::NoBrush);
    for (QPointF b : {QPointF(15, 20), QPointF(52, 45), QPointF(20, 70), QPointF(48, 84)})
        p.drawEllipse(b, 1.5, 1.5);
    const QColor colours[3] = {QColor(250, 140, 30), QColor(250, 220, 60), QColor(240, 90, 90)};
    for (int row = 0; row < 5; ++row) {
        const bool right = row % 2 == 0;
        for (int col = 0; col < 2; ++col)
            Fish(p, QPointF(21 + 28 * col, 14 + 16 * row), right, colours[(row + col) % 3]);
    }
}

void Conch(QPainter& p) {
    p.fillRect(Inner, QColor(240, 215, 170));
    // The shell: a spire of whorls narrowing upward over a wide body.
    const QColor shell(250, 190, 160), edge(150, 80, 60);
    p.setPen(QPen(edge, 1));
    p.setBrush(shell);
    QPainterPath body;
    body.moveTo(35, 84);
    body.cubicTo(12, 76, 10, 52, 22, 42);
    body.lineTo(49, 42);
    body.cubicTo(62, 52, 58, 76, 35, 84);
    p.drawPath(body);
    for (int k = 0; k < 5; ++k) {
        const double w = 26 - 5 * k, y = 42 - 6 * k;
        p.drawEllipse(QRectF(35.5 - w / 2, y - 5, w, 8));
    }
    p.setBrush(QColor(255, 160, 170));
    QPainterPath lip;
    lip.moveTo(35, 48);
    lip.cubicTo(44, 56, 44, 72, 35, 80);
    lip.cubicTo(38, 68, 38, 58, 35, 48);
    p.drawPath(lip);
    p.setBrush(Qt::NoBrush);
    for (double y : {52.0, 60.0, 68.0})
        p.drawArc(QRectF(18, y - 6, 22, 12), 16 * 180, 16 * 120);
}

void Castle(QPainter& p) {
    p.fillRect(Inner, QColor(150, 200, 240));
    p.fillRect(QRect(Inner.left(), 78, Inner.width(), Inner.bottom() - 77), QColor(70, 140, 60));
    const QColor stone(170, 165, 150), line(90, 85, 75);
    p.setPen(QPen(line, 1));
    p.setBrush(stone);
    p.drawRect(16, 46, 39, 33); // the wall
    p.drawRect(8, 30, 13, 49);  // towers
    p.drawRect(50, 30, 13, 49);
    p.drawRect(29, 22, 13, 24); // keep
    for (int x = 16; x < 55; x += 6)
        p.drawRect(x, 42, 3, 4); // battlements
    for (int x : {8, 13, 18})
        p.drawRect(x, 26, 3, 4);
    for (int x : {50, 55, 60})
        p.drawRect(x, 26, 3, 4);
    for (int x : {29, 34, 39})
        p.drawRect(x, 18, 3, 4);
    p.setBrush(QColor(80, 50, 30));
    p.drawChord(QRectF(29, 60, 13, 26), 0, 16 * 180); // gate
    p.drawRect(29, 73, 13, 6);
    p.setBrush(Black);
    for (QPoint w : {QPoint(13, 40), QPoint(55, 40), QPoint(34, 30)})
        p.drawRect(w.x(), w.y(), 2, 5);
    p.setPen(QPen(Black, 1));
    p.drawLine(35, 18, 35, 9); // the flag
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    QPolygonF flag;
    flag << QPointF(35, 9) << QPointF(44, 11.5) << QPointF(35, 14);
    p.drawPolygon(flag);
}

void Beach(QPainter& p) {
    p.fillRect(QRect(Inner.left(), Inner.top(), Inner.width(), 38), QColor(130, 200, 245));
    p.fillRect(QRect(Inner.left(), 43, Inner.width(), 20), QColor(30, 110, 180));
    p.fillRect(QRect(Inner.left(), 63, Inner.width(), Inner.bottom() - 62), QColor(240, 215, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 40));
    p.drawEllipse(QPointF(50, 20), 8, 8); // the sun
    p.setPen(QPen(White, 1));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 3; ++row)
        for (int x = Inner.left() + (row % 2) * 5; x < Inner.right(); x += 10)
            p.drawArc(QRectF(x, 46 + 6 * row, 10, 6), 0, 16 * 180); // waves
    // A palm on the sand.
    p.setPen(QPen(QColor(120, 80, 40), 3));
    QPainterPath trunk;
    trunk.moveTo(20, 84);
    trunk.cubicTo(19, 70, 14, 56, 18, 40);
    p.drawPath(trunk);
    p.setPen(QPen(QColor(30, 130, 40), 2));
    for (QPointF tip :
         {QPointF(4, 44), QPointF(8, 34), QPointF(30, 32), QPointF(34, 44), QPointF(18, 30)}) {
        QPainterPath frond;
        frond.moveTo(18, 40);
        frond.quadTo((18 + tip.x()) / 2, 33, tip.x(), tip.y());
        p.drawPath(frond);
    }
    // A sunshade.
    p.setPen(QPen(QColor(90, 60, 40), 1));
    p.drawLine(48, 86, 48, 66);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 60, 60));
    p.drawChord(QRectF(38, 62, 20, 10), 0, 16 * 180);
}

// The program's own back: a plain panel that start-up repaints in the
// player's colour (every pixel of the colour at (10, 10)), with white stripes
// and a "T" drawn without anti-aliasing.
void Trickworth(QPainter& p, const QColor& panel) {
    p.fillRect(Inner, panel);
    p.setPen(QPen(White, 1));
    for (int y = Inner.top() + 12; y < Inner.bottom(); y += 5)
        p.drawLine(Inner.left(), y, Inner.right(), y);
    p.setFont(GlyphFont(30, true));
    p.fillRect(QRect(20, 32, 31, 30), panel);
    p.drawText(Inner, Qt::AlignCenter, "T");
}

void Dots(QPainter& p, const QColor& panel) {
    p.fillRect(Inner, panel);
    p.setPen(Qt::NoPen);
    p.setBrush(panel.lighter(170));
    for (int y = Inner.top() + 3; y < Inner.bottom(); y += 6)
        for (int x = Inner.left() + 3 + ((y / 6) % 2) * 3; x < Inner.right(); x += 6)
            p.drawEllipse(QPointF(x, y), 1.3, 1.3);
}

void FramedDiamond(QPainter& p, const QColor& panel) {
    p.fillRect(Inner, panel);
    p.setPen(QPen(panel.lighter(170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Inner.adjusted(4, 4, -5, -5));
    QPolygonF diamond;
    diamond << QPointF(35, 15) << QPointF(58, 47) << QPointF(35, 79) << QPointF(12, 47);
    p.drawPolygon(diamond);
    p.drawPolygon(QPolygonF() << QPointF(35, 25) << QPointF(51, 47) << QPointF(35, 69)
                              << QPointF(19, 47));
}

QImage Back(int design) {
    QImage img(CellW, CellH, QImage::Format_RGB32);
    QPainter p(&img);
    DrawBody(p, White);
    p.setClipRect(Inner);
    // The pictures are drawn smooth; the checks, the hatch and the
    // program's own back stay sharp.
    p.setRenderHint(QPainter::Antialiasing, design >= 4 && design != 12);
    switch (design) {
    case 0: Checks(p, QColor(180, 20, 30)); break;
    case 1: Checks(p, QColor(20, 50, 160)); break;
    case 2: Hatch(p, QColor(190, 20, 30)); break;
    case 3: Hatch(p, QColor(20, 50, 170)); break;
    case 4: Robot(p); break;
    case 5: Roses(p); break;
    case 6: Leaves1(p); break;
    case 7: Leaves2(p); break;
    case 8: Fishes(p); break;
    case 9: Conch(p); break;
    case 10: Castle(p); break;
    case 11: Beach(p); break;
    case 12: Trickworth(p, QColor(0, 0, 128)); break;
    case 13: Dots(p, QColor(20, 100, 100)); break;
    default: FramedDiamond(p, QColor(90, 50, 20)); break;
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
