// Building the table window: the table with its four cards, the auction
// review and the score pad; the hands; the board, team and contract panels;
// the bid pad; the panels of each stage of a deal; the Dealer Options panel;
// and the window in its colours.
#include "gui/DeskTop.h"

#include "deal/Options.h"
#include "gui/BoardPicture.h"
#include "gui/MatchWindows.h"
#include "gui/Screen.h"
#include "table/TableController.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>

namespace tw::gui {

namespace {

// The symbol of a strain for the bid pad's buttons.
// Drawn large, so that it stays sharp on the bid pad of a larger table.
QIcon StrainIcon(int strain) {
    // The pixmap is 14 * 4 = 56 pixels square, although the bid pad asks for icons of 13 by 13. Qt
    // then scales the picture down, so there is detail to spare when the pad grows.
    constexpr int Magnified = 4;
    QPixmap pm(14 * Magnified, 14 * Magnified);
    // A new QPixmap holds undefined pixels, so it must be cleared before painting. Transparent
    // lets the button's own colour show around the symbol.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    // No trump is drawn bold at 10 * 4 = 40 pixels, the four suits in normal weight at 13 * 4 =
    // 52. Both sizes carry the magnification, so changing Magnified keeps the symbols in
    // proportion to the pixmap.
    f.setPixelSize((strain == NoTrump ? 10 : 13) * Magnified);
    f.setBold(strain == NoTrump);
    p.setFont(f);
    p.setPen(strain == Diamonds || strain == Hearts ? QColor(0xFF, 0, 0) : QColor(Qt::black));
    const std::string letter(SuitLetters[strain]);
    p.drawText(pm.rect(), Qt::AlignCenter, SuitSymbolText(letter));
    return QIcon(pm);
}

// Short names for the layout constants in the table namespace, so that this window follows the
// same boxes. Change the sizes there, not here.
constexpr int BidPadWidth = table::BidPadWidth;
constexpr int StageLeft = table::StageBox.Left, StageTop = table::StageBox.Top,
              StageWidth = table::StageBox.Width, StageHeight = table::StageBox.Height;

} // namespace

// Makes a named frame, marks it with the dynamic property "Panel" and its tag, and passes its
// geometry to Scaled instead of setting it directly. The rectangle is relative to the parent, and
// the parent owns the frame. It is not hidden here, so each caller decides whether it starts
// visible.
QFrame* TDeskTop::MakePanel(QWidget* parent, const QString& name, int tag, QRect geometry) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setProperty("Panel", true);
    SetTag(f, tag);
    Scaled(f, geometry);
    return f;
}

// Makes a label and, if it has a name, enters it in labels_ so that its text or colour can be
// changed later by name. Fixed captions such as "Board" pass an empty name and cannot be found
// that way. Names must be unique, as a second label of the same name would take over the entry of
// the first.
QLabel* TDeskTop::MakeLabel(QWidget* parent, const QString& name, const QString& text,
                            QRect geometry, int tag) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) {
        l->setObjectName(name);
        labels_[name] = l;
    }
    SetTag(l, tag);
    Scaled(l, geometry);
    return l;
}

// Makes a button and enters it in buttons_ under its name, which must therefore be unique and not
// empty. No click is connected here; each caller does that itself.
QPushButton* TDeskTop::MakeButton(QWidget* parent, const QString& name, const QString& caption,
                                  const QString& hint, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    Scaled(b, geometry);
    // With TabFocus the button can be reached with Tab but does not take the keyboard focus when
    // clicked, so a mouse click leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    buttons_[name] = b;
    return b;
}

// Creates the widgets once and connects their clicks, with most panels hidden until their stage of
// the deal. The order matters: the table cards come before the hands that use them, and fonts,
// scale and colours are dealt with last, when every widget exists.
void TDeskTop::Build() {
    desk_ = new QWidget(this);
    desk_->setObjectName(QStringLiteral("Desk"));
    desk_->setMinimumSize(table::DeskWidth, table::DeskHeight);
    setCentralWidget(desk_);
    // The desk gets a font of fixed pixel size, which child widgets inherit unless they set their
    // own. The bold fonts further down are copies of this one.
    QFont small = font();
    small.setPixelSize(DeskFontPixels);
    desk_->setFont(small);

    // The table between the hands, with its four cards, the auction review
    // and the score pad.
    const auto& tableBox = table::TableBox;
    table_ = MakePanel(desk_, QStringLiteral("Table"), 1,
                       QRect(tableBox.Left, tableBox.Top, tableBox.Width, tableBox.Height));
    // Events of the table panel pass through this window's eventFilter before the panel handles
    // them itself.
    table_->installEventFilter(this);
    // Indexed by seat, 0 to 3 for North, East, South and West. TableCardPlace, HandPanelBox and
    // the hand names below are read with the same index, so their order must agree.
    static const char* tableNames[4] = {"TableNorth", "TableEast", "TableSouth", "TableWest"};
    for (Seat s = 0; s < 4; ++s) {
        auto* c = new TMyCard(images_, table_);
        c->setObjectName(QString::fromLatin1(tableNames[s]));
        c->MoveTo(QPoint(table::TableCardPlace[s].X, table::TableCardPlace[s].Y), 1.0);
        c->hide();
        // Qt gives no mouse input to a disabled widget, so a table card must be enabled as well as
        // shown before it can be clicked. A click on any of the four runs the same TableClick,
        // whichever card it was.
        c->setEnabled(false);
        connect(c, &TMyCard::Clicked, this, [this] { Guard([&] { TableClick(); }); });
        tableCards_[s] = c;
    }
    bidReviewPanel_ = MakePanel(table_, QStringLiteral("BidReviewPanel"), 2, QRect(0, 0, 241, 203));
    // The four column headings are one string spaced with blanks, West first. Their positions
    // depend on the width of the characters, which is why the font is fixed just below; changing
    // the font or the spaces shifts the headings against the columns.
    auto* header = MakeLabel(bidReviewPanel_, QStringLiteral("BidTopPan"),
                             QStringLiteral("    West      North     East       South     "),
                             QRect(0, 0, 241, 18), 2);
    QFont headerFont(QStringLiteral("DejaVu Sans"));
    headerFont.setPixelSize(12);
    header->setFont(headerFont);
    bidReviewList_ = new MarkupList(16, bidReviewPanel_);
    bidReviewList_->setObjectName(QStringLiteral("TheBidReviewList"));
    SetTag(bidReviewList_, 2);
    // The list starts under the 18-pixel header and fills the rest of the panel: 18 + 185 = 203.
    Scaled(bidReviewList_, QRect(0, 18, 241, 185));
    bidReviewPanel_->hide();
    scorePad_ = new MarkupList(18, table_);
    scorePad_->setObjectName(QStringLiteral("ScorePad"));
    SetTag(scorePad_, 2);
    // The score pad covers the same rectangle as the bid review panel. It is the later child of
    // the table, so it would lie on top if both were shown.
    Scaled(scorePad_, QRect(0, 0, 241, 203));
    scorePad_->hide();
    scorePad_->setEnabled(false);
    connect(scorePad_, &MarkupList::Clicked, this, [this] { Guard([&] { ScorePadClick(); }); });

    // The four hands.
    static const char* handNames[4] = {"HandNorth", "HandEast", "HandSouth", "HandWest"};
    for (Seat s = 0; s < 4; ++s) {
        const auto& g = table::HandPanelBox[s];
        handPanels_[s] = MakePanel(desk_, QString::fromLatin1(handNames[s]), 0,
                                   QRect(g.Left, g.Top, g.Width, g.Height));
        std::vector<TMyCard*> cards;
        // Each hand has 13 cards that are created once, hidden, and named in one run over all
        // seats. The third card of East has s = 1 and k = 2, so it is MyCard16. As cards_ is
        // filled in the same order, that card is at index 15, one less than its number.
        for (int k = 0; k < 13; ++k) {
            auto* c = new TMyCard(images_, handPanels_[s]);
            c->setObjectName(QStringLiteral("MyCard%1").arg(s * 13 + k + 1));
            c->hide();
            // The signal carries the clicked card, so a single handler serves all the hands.
            connect(c, &TMyCard::Clicked, this,
                    [this](TMyCard* card) { Guard([&] { SelectCard(card); }); });
            cards.push_back(c);
            cards_.push_back(c);
        }
        // The hand display receives its panel, its 13 cards and the table card of the same seat.
        // tableCards_ must already be filled at this point.
        hands_[s] = std::make_unique<HandDisplay>(s, handPanels_[s], cards, tableCards_[s]);
    }

    // The board panel.
    dupBd_ = MakePanel(desk_, QStringLiteral("DupBd"), 0, QRect(3, 3, 112, 100));
    dupBd_->setFrameShape(QFrame::Panel);
    dupBd_->setFrameShadow(QFrame::Raised);
    MakeLabel(dupBd_, {}, QStringLiteral("Board"), QRect(4, 4, 50, 14));
    dup_ = new BoardPicture(dupBd_);
    Scaled(dup_, QRect(56, 2, 52, 52));
    // The number is a child of the board picture, not of the panel, so its position is relative to
    // the picture. A margin of 12 on each side of 28 centres it in the 52 pixels.
    auto* boardNo = MakeLabel(dup_, QStringLiteral("TheBoardNo"), {}, QRect(12, 12, 28, 28), 6);
    boardNo->setAlignment(Qt::AlignCenter);
    QFont bold = small;
    bold.setBold(true);
    bold.setPixelSize(13);
    boardNo->setFont(bold);
    MakeLabel(dupBd_, {}, QStringLiteral("Dealer"), QRect(4, 20, 50, 14));
    auto* dealer = MakeLabel(dupBd_, QStringLiteral("TheDealer"), {}, QRect(4, 34, 50, 14));
    dealer->setFont(bold);
    MakeLabel(dupBd_, {}, QStringLiteral("Vulnerable"), QRect(4, 56, 60, 14));
    auto* vul = MakeLabel(dupBd_, QStringLiteral("TheVul"), {}, QRect(64, 56, 44, 14));
    vul->setAlignment(Qt::AlignCenter);
    vul->setFont(bold);
    MakeLabel(dupBd_, QStringLiteral("RanSeedLab"), {}, QRect(4, 70, 104, 14));
    MakeLabel(dupBd_, QStringLiteral("PlayedBefore"), {}, QRect(4, 84, 104, 14));
    dupBd_->hide();

    // The team names, and the contract panel in their place during play.
    teamPanel_ = MakePanel(desk_, QStringLiteral("TeamPanel"), 0, QRect(460, 3, 177, 98));
    teamPanel_->setFrameShape(QFrame::Panel);
    teamPanel_->setFrameShadow(QFrame::Raised);
    MakeLabel(teamPanel_, QStringLiteral("TheNameNS"), {}, QRect(6, 20, 168, 18));
    MakeLabel(teamPanel_, QStringLiteral("TheNameEW"), {}, QRect(6, 56, 168, 18));
    teamPanel_->hide();
    // It has exactly the rectangle of the team panel, so only one of the two can be seen at a
    // time. Whoever shows one should hide the other. Change both rectangles together.
    playPanel_ = MakePanel(desk_, QStringLiteral("PlayPanel"), 0, QRect(460, 3, 177, 98));
    playPanel_->setFrameShape(QFrame::Panel);
    playPanel_->setFrameShadow(QFrame::Raised);
    MakeLabel(playPanel_, {}, QStringLiteral("Contract"), QRect(6, 4, 80, 14));
    contractImg_ =
        MakeLabel(playPanel_, QStringLiteral("ContractImg"), {}, QRect(4, 19, 170, 24), 6);
    MakeLabel(playPanel_, {}, QStringLiteral("N-S tricks"), QRect(6, 48, 70, 14));
    MakeLabel(playPanel_, {}, QStringLiteral("E-W tricks"), QRect(92, 48, 70, 14));
    auto* ns = MakeLabel(playPanel_, QStringLiteral("PlayPanelNSTrks"), {}, QRect(6, 62, 70, 16));
    auto* ew = MakeLabel(playPanel_, QStringLiteral("PlayPanelEWTrks"), {}, QRect(92, 62, 70, 16));
    QFont counts = bold;
    counts.setPixelSize(14);
    ns->setFont(counts);
    ew->setFont(counts);
    // The play time is hidden separately from its panel. Qt keeps an explicitly hidden child
    // hidden when its parent is shown, so it needs a show of its own.
    MakeLabel(playPanel_, QStringLiteral("PlayTime"), {}, QRect(6, 80, 168, 14))->hide();
    playPanel_->hide();

    BuildBidPad(desk_);
    BuildStagePanels(desk_);

    // It sits 4 pixels below the stage box and has the same width, so it stays clear of the stage
    // panels. It starts without a caption.
    homeBut_ =
        MakeButton(desk_, QStringLiteral("HomeBut"), {}, QStringLiteral("Reveal/Conceal this hand"),
                   QRect(StageLeft, StageTop + StageHeight + 4, StageWidth, 24));
    homeBut_->hide();
    connect(homeBut_, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->HomeButClick(); }); });
    auto* closeReview =
        MakeButton(desk_, QStringLiteral("CloseBidReview"), QStringLiteral("Clear Bidding Review"),
                   {}, QRect(200, 416, 120, 24));
    closeReview->hide();
    connect(closeReview, &QPushButton::clicked, this,
            [this] { Guard([&] { CloseBidReviewClick(); }); });
    // This button and the one for the bidding review run the same handler, so CloseBidReviewClick
    // has to serve both. They lie side by side: the first ends at 200 + 120 = 320, this one starts
    // at 322.
    auto* closePad = MakeButton(desk_, QStringLiteral("CloseRubberPad"),
                                QStringLiteral("Close Score Pad"), {}, QRect(322, 416, 120, 24));
    closePad->hide();
    connect(closePad, &QPushButton::clicked, this,
            [this] { Guard([&] { CloseBidReviewClick(); }); });

    BuildGamePanel(desk_);
    // The fonts are recorded before the scale is applied, so that the recorded sizes are the
    // unscaled ones. A widget or font added to this method belongs above this line.
    RecordBaseFonts();
    ApplyScale();
    ColourWindow();
}

// Builds the pad from top to bottom as a stack of row panels, with y as the top of the next row.
// The rows go into bidRows_ in the same order, so index 0 is the thin strip, 1 to 7 are the
// levels, and 8 to 11 are the rows of calls and helps. Inserting a row shifts the indices after
// it.
void TDeskTop::BuildBidPad(QWidget* desk) {
    bidPad_ = MakePanel(desk, QStringLiteral("BidPanel"), 0,
                        QRect(table::BidPadOverEast, table::BidPadTop, BidPadWidth, 240));
    bidPad_->setFrameShape(QFrame::Panel);
    bidPad_->setFrameShadow(QFrame::Raised);
    auto* top = MakePanel(bidPad_, QStringLiteral("BidTopPanel"), 2, QRect(0, 0, BidPadWidth, 18));
    MakeLabel(top, QStringLiteral("WhoBids"), {}, QRect(4, 1, 90, 16), 2);
    MakeLabel(top, QStringLiteral("BidPadTitle"), QStringLiteral(" Bidding Box"),
              QRect(96, 1, 90, 16), 2);
    int y = 18;
    bidRows_.push_back(
        MakePanel(bidPad_, QStringLiteral("zPanel0"), 1, QRect(0, y, BidPadWidth, 3)));
    y += 3;
    // Five strains share the width. Whole-number division may leave a few pixels unused at the
    // right edge, but the last column never runs over it.
    const int w = BidPadWidth / 5;
    // One slot for each of the 7 * 5 = 35 bids, null until the loop below fills it.
    bidButtons_.assign(35, nullptr);
    for (int level = 1; level <= 7; ++level, y += 20) {
        auto* row = MakePanel(bidPad_, QStringLiteral("zPanel%1").arg(level), 1,
                              QRect(0, y, BidPadWidth, 20));
        bidRows_.push_back(row);
        for (int strain = 0; strain < 5; ++strain) {
            // The name is the letter of the strain followed by the level, and BidClick receives
            // this string to tell which bid was pressed. The lambda keeps its own copy, as the
            // local name is gone by the time of a click.
            const QString name = ToQString(SuitLetters[strain]) + QString::number(level);
            // Each button is one pixel narrower than its column and starts one pixel in, which
            // leaves a thin line between neighbours: strain 0 covers 1 to w - 1 and strain 1
            // begins at w + 1.
            auto* b = MakeButton(row, name, QString::number(level), {},
                                 QRect(1 + strain * w, 1, w - 1, 18));
            b->setIcon(StrainIcon(strain));
            b->setIconSize(QSize(13, 13));
            b->setLayoutDirection(Qt::RightToLeft); // the symbol to the right of the digit
            // Bids are numbered from 3, so taking away 3 turns a bid into its slot from 0 to 34.
            // This depends on MakeBid giving consecutive numbers to the 35 bids; if the numbering
            // changes, this offset must change too.
            bidButtons_[static_cast<std::size_t>(MakeBid(level, strain) - 3)] = b;
            connect(b, &QPushButton::clicked, this,
                    [this, name] { Guard([&] { BidClick(name); }); });
        }
    }
    auto* row8 = MakePanel(bidPad_, QStringLiteral("zPanel8"), 1, QRect(0, y, BidPadWidth, 24));
    bidRows_.push_back(row8);
    auto* pass = MakeButton(row8, QStringLiteral("ButPass"), QStringLiteral("&Pass"), {},
                            QRect(40, 2, BidPadWidth - 80, 20));
    y += 24;
    auto* row9 = MakePanel(bidPad_, QStringLiteral("zPanel9"), 1, QRect(0, y, BidPadWidth, 24));
    bidRows_.push_back(row9);
    auto* dbl = MakeButton(row9, QStringLiteral("ButDbl"), QStringLiteral("&X Dbl"), {},
                           QRect(4, 2, 88, 20));
    auto* redbl = MakeButton(row9, QStringLiteral("ButReDbl"), QStringLiteral("&X ReDbl"), {},
                             QRect(96, 2, 88, 20));
    y += 24;
    // The three calls that are not bids share one handler, which is told the button itself and not
    // a name. The pointer is captured by value, since b is a new variable in each round.
    for (QPushButton* b : {pass, dbl, redbl})
        connect(b, &QPushButton::clicked, this, [this, b] { Guard([&] { BidButClick(b); }); });
    auto* row10 = MakePanel(bidPad_, QStringLiteral("zPanel10"), 1, QRect(0, y, BidPadWidth, 24));
    bidRows_.push_back(row10);
    auto* explain =
        MakeButton(row10, QStringLiteral("ButExplainBid"), QStringLiteral("&Explain Bid"),
                   QStringLiteral("Based on all bids made by N,E,S or W"), QRect(4, 2, 88, 20));
    auto* hint = MakeButton(row10, QStringLiteral("ButHintBid"), QStringLiteral("H&int"),
                            QStringLiteral("Trickworth's suggested bid, and what it shows"),
                            QRect(96, 2, 88, 20));
    connect(explain, &QPushButton::clicked, this, [this] { Guard([&] { ButExplainBidClick(); }); });
    connect(hint, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->ButHintBidClick(); }); });
    // The seats whose calls may be explained, popped up at Take Back.
    explainPop_ = new QMenu(this);
    explainPop_->setObjectName(QStringLiteral("ExplainPop"));
    for (Seat s = 0; s < 4; ++s) {
        QAction* a =
            explainPop_->addAction(QStringLiteral("&%1's Bids").arg(ToQString(SeatNames[s])));
        a->setObjectName(QStringLiteral("Explain%1").arg(s));
        connect(a, &QAction::triggered, this,
                [this, s] { Guard([&] { controller_->ExplainClick(s); }); });
    }
    y += 24;
    auto* row11 = MakePanel(bidPad_, QStringLiteral("zPanel11"), 1, QRect(0, y, BidPadWidth, 24));
    bidRows_.push_back(row11);
    auto* testit = MakeButton(row11, QStringLiteral("ButTestit"), QStringLiteral("&Test Bid"),
                              QStringLiteral("Explain what any bid means in this situation"),
                              QRect(4, 2, 88, 20));
    connect(testit, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->ButTestitClick(); }); });
    auto* takeBack =
        MakeButton(row11, QStringLiteral("ButTakeBackBid"), QStringLiteral("Take &Back"),
                   QStringLiteral("Take away the last bid"), QRect(96, 2, 88, 20));
    connect(takeBack, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->ButTakeBackBidClick(); }); });
    y += 24;
    // The height is only known now, so it replaces the 240 given at the start. The rows add up to
    // y = 18 + 3 + 7 * 20 + 4 * 24 = 257, and 2 more give 259.
    Scaled(bidPad_, QRect(table::BidPadOverEast, table::BidPadTop, BidPadWidth, y + 2));
    bidPad_->hide();
}

// Builds the panels for the play, the end of the auction and the end of the hand. All three occupy
// the same stage box and start hidden, so whoever changes the stage must show one and hide the
// others.
void TDeskTop::BuildStagePanels(QWidget* desk) {
    const QRect stage(StageLeft, StageTop, StageWidth, StageHeight);
    const int bw = 86, bh = 22;
    // Gives the place of a button in a two-column grid, with top as the start of the first row.
    // Columns are 88 pixels apart and rows 24: cell(1, 1, 28) is at x = 4 + 88 = 92 and y = 28 +
    // 24 = 52.
    auto cell = [&](int col, int row, int top) {
        return QRect(4 + col * (bw + 2), top + row * (bh + 2), bw, bh);
    };

    playPad_ = MakePanel(desk, QStringLiteral("ThePlayPad"), 0, stage);
    playPad_->setFrameShape(QFrame::Panel);
    playPad_->setFrameShadow(QFrame::Raised);
    whoPlays_ = MakeLabel(playPad_, QStringLiteral("WhoPlays"), {}, QRect(4, 4, 174, 16));
    QFont bold = whoPlays_->font();
    bold.setBold(true);
    whoPlays_->setFont(bold);
    auto* fast =
        MakeButton(playPad_, QStringLiteral("TPPFast"), QStringLiteral("&Fast Claim"),
                   QStringLiteral("Have Trickworth play all 4 hands for the rest of this deal"),
                   cell(0, 0, 28));
    auto* hint =
        MakeButton(playPad_, QStringLiteral("TPPHint"), QStringLiteral("H&int"),
                   QStringLiteral("Trickworth's suggested play is highlighted"), cell(1, 0, 28));
    auto* back = MakeButton(playPad_, QStringLiteral("TPPBackup"), QStringLiteral("Take &Back"),
                            QStringLiteral("Take back the last play"), cell(0, 1, 28));
    auto* clear =
        MakeButton(playPad_, QStringLiteral("ButClearTable"), QStringLiteral("Clear &Table"),
                   QStringLiteral("Clear all cards off the table"), cell(1, 1, 28));
    connect(fast, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->TPPClaimClick(); }); });
    connect(hint, &QPushButton::clicked, this, [this] { Guard([&] { TPPHintClick(); }); });
    connect(back, &QPushButton::clicked, this, [this] { Guard([&] { TPPBackupClick(); }); });
    // Clear Table does the same as a click on a card on the table; a change to TableClick affects
    // both.
    connect(clear, &QPushButton::clicked, this, [this] { Guard([&] { TableClick(); }); });
    playPad_->hide();

    endOfBidding_ = MakePanel(desk, QStringLiteral("EndofBidding"), 0, stage);
    endOfBidding_->setFrameShape(QFrame::Panel);
    endOfBidding_->setFrameShadow(QFrame::Raised);
    auto* start =
        MakeButton(endOfBidding_, QStringLiteral("EOBStart"), QStringLiteral("Start &Play"),
                   QStringLiteral("Play the final contract"), cell(0, 0, 16));
    auto* rebid =
        MakeButton(endOfBidding_, QStringLiteral("EOBRebid"), QStringLiteral("&Rebid"),
                   QStringLiteral("Erase all bids and start the bidding over"), cell(1, 0, 16));
    auto* newHand =
        MakeButton(endOfBidding_, QStringLiteral("EOBNewHand"), QStringLiteral("Ne&w Hand"),
                   QStringLiteral("Skip to a new hand"), cell(0, 1, 16));
    auto* eobBack = MakeButton(
        endOfBidding_, QStringLiteral("EOBTakeBack"), QStringLiteral("Take &Back"),
        QStringLiteral("Return to the Bid Pad and take away the last bid"), cell(1, 1, 16));
    connect(start, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->StartPlay(); }); });
    // Rebid goes through StartNewHand, which despite its name is used here to bid the same deal
    // again. Going on to another deal is NextBoard, connected next.
    connect(rebid, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->StartNewHand(); }); });
    connect(newHand, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->NextBoard(); }); });
    // This is the same controller method as Take Back on the bid pad, so it is called both during
    // the auction and after its end.
    connect(eobBack, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->ButTakeBackBidClick(); }); });
    endOfBidding_->hide();
    // Enter presses the focused button of the panel (Start Play when the
    // auction is over), as the table's keys leave Enter alone then.
    for (QPushButton* b : {start, rebid, newHand, eobBack})
        b->setAutoDefault(true);

    endOfScoring_ = MakePanel(desk, QStringLiteral("EndofScoring"), 0, stage);
    endOfScoring_->setFrameShape(QFrame::Panel);
    endOfScoring_->setFrameShadow(QFrame::Raised);
    using B = table::EndOfHandButton;
    // One row for each button of the panel. The order of the rows decides the place in the grid,
    // while the button value decides what a click does, so rows can be moved without changing
    // their action.
    struct Eos {
        const char* name;
        const char* caption;
        const char* hint;
        B button;
    } eos[] = {
        {"EOSNewHand", "&New Hand", "Skip to the next hand", B::NewHand},
        {"EOSScoreBook", "&Score Book", "Review and print hand results", B::ScoreBook},
        {"EOSOpen", "&Open Bids", "Show the bidding in the Open Room", B::OpenBids},
        {"EOSClosed", "&Closed Bids", "Show the bidding in the Closed Room", B::ClosedBids},
        {"EOSRebid", "&RebidHand", "Erase all bids and start the bidding over", B::RebidHand},
        {"EOSPad", "&Score Pad", "Show the Score Pad for this hand", B::ScorePad}};
    // The remainder gives the column and the quotient the row: k = 3, Closed Bids, lands in column
    // 1 and row 1, at x = 92 and y = 4 + 24 = 28. The count 6 must match the number of rows in the
    // table above.
    for (int k = 0; k < 6; ++k) {
        auto* b = MakeButton(endOfScoring_, QString::fromLatin1(eos[k].name),
                             QString::fromLatin1(eos[k].caption), QString::fromLatin1(eos[k].hint),
                             cell(k % 2, k / 2, 4));
        // Copied out of the table because eos is a local array that no longer exists when the
        // button is clicked.
        const B button = eos[k].button;
        connect(b, &QPushButton::clicked, this,
                [this, button] { Guard([&] { controller_->EOSClick(button); }); });
        // Enter presses the focused button: New Hand when the hand is over.
        b->setAutoDefault(true);
    }
    endOfScoring_->hide();
}

// Builds the options from top to bottom, centring each item in the width of the box. The panel is
// created after the other children of the desk, so it lies above any that it overlaps.
void TDeskTop::BuildGamePanel(QWidget* desk) {
    const auto& box = table::DealerOptionsBox;
    gamePanel_ = MakePanel(desk, QStringLiteral("GamePanel"), 2,
                           QRect(box.Left, box.Top, box.Width, box.Height));
    gamePanel_->setFrameShape(QFrame::Panel);
    gamePanel_->setFrameShadow(QFrame::Raised);
    auto* title =
        MakeLabel(gamePanel_, {}, QStringLiteral("Dealer Options"), QRect(0, 6, box.Width, 22), 2);
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPixelSize(16);
    big.setBold(true);
    title->setFont(big);
    // The digit at the end of each name is not just a label: it selects the mode below. There is
    // no Button5, so no button here sends mode 4.
    struct Mode {
        const char* name;
        const char* caption;
        const char* hint;
    } modes[] = {{"Button1", "Play &Random Hands", "More than 2 billion random hands are possible"},
                 {"Button2", "Set Up &Practice Hands", "Specify HCP and distribution requirements"},
                 {"Button3", "Set Up &Custom Hands", "Specify some or all of the cards"},
                 {"Button4", "Play a &Tournament", "Play hands from a prior tournament"},
                 {"Button6", "Replay &Hands", "Play a prior hand or change hand files (.ZKF)"},
                 {"Button7", "Play a &Match", "Play a match against others on your computer"}};
    int y = 36;
    for (const auto& m : modes) {
        auto* b =
            MakeButton(gamePanel_, QString::fromLatin1(m.name), QString::fromLatin1(m.caption),
                       QString::fromLatin1(m.hint), QRect((box.Width - 200) / 2, y, 200, 26));
        // The mode is the button's number, from the seventh character of its name, minus one.
        const int mode = QString::fromLatin1(m.name).at(6).digitValue() - 1;
        connect(b, &QPushButton::clicked, this,
                [this, mode] { Guard([&] { GamePanelClick(mode); }); });
        y += 30;
    }
    buttons_[QStringLiteral("Button1")]->setDefault(true);
    auto* group = new QGroupBox(QStringLiteral("Enter Your Name"), gamePanel_);
    group->setObjectName(QStringLiteral("NameGroup"));
    SetTag(group, 2);
    // After six buttons y is 36 + 6 * 30 = 216. The group therefore runs from 220 to 272, and the
    // Cancel button starts at 280. Another mode button moves both down by 30, and the box must be
    // high enough for it.
    Scaled(group, QRect((box.Width - 240) / 2, y + 4, 240, 52));
    players_ = new QComboBox(group);
    players_->setObjectName(QStringLiteral("MyVornPlayers"));
    players_->setEditable(true);
    players_->setToolTip(QStringLiteral("Select the current player"));
    // The position is relative to the group, not to the panel; the 20 pixels at the top leave room
    // for the group's title.
    Scaled(players_, QRect(10, 20, 220, 24));
    // A choice from the list, or leaving the box with a typed name, makes
    // that player current.
    ConnectPlayerBox(players_, [this] { Guard([&] { MyVornPlayersChange(); }); });
    auto* cancel = MakeButton(gamePanel_, QStringLiteral("BitBtn1"), QStringLiteral("Cancel"), {},
                              QRect((box.Width - 80) / 2, y + 64, 80, 26));
    connect(cancel, &QPushButton::clicked, this, [this] { Guard([&] { BitBtn1Click(); }); });
    gamePanel_->hide();
}

// Applies the screen colours from the options to the whole window, then adjusts the menus and
// three labels that need something different. Those adjustments come after ColorForm so that it
// cannot overwrite them. The labels must already be in labels_.
void TDeskTop::ColourWindow() {
    ColorForm(this, Options().ScreenColours, true);
    // Disabled menus and items are greyed halfway between their text and
    // their background, so that they stay legible.
    std::vector<QWidget*> menus{menuBar()};
    for (QAction* a : menuBar()->actions())
        if (a->menu()) menus.push_back(a->menu());
    for (QWidget* w : menus) {
        QPalette pal = w->palette();
        const QColor text = pal.color(QPalette::Active, QPalette::WindowText);
        const QColor back = pal.color(QPalette::Active, QPalette::Window);
        // Each channel is averaged on its own: text at 0 on a background at 192 gives 96. The
        // colours are read from the Active group and written only to the Disabled one, so running
        // this again does not shift the grey further.
        const QColor grey((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                          (text.blue() + back.blue()) / 2);
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            pal.setColor(QPalette::Disabled, role, grey);
        w->setPalette(pal);
    }
    // ColorLabels: the play time and the trick counts in screen colour 0.
    for (const char* name : {"PlayTime", "PlayPanelNSTrks", "PlayPanelEWTrks"})
        SetBackground(labels_[QString::fromLatin1(name)], Options().ScreenColours[0] & 0xFFFFFF);
}

} // namespace tw::gui
