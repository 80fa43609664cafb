#include "gui/DeskTop.h"

#include "deal/PlayerStats.h"
#include "gui/AnalysisForm.h"
#include "gui/CallImage.h"
#include "gui/CardWindow.h"
#include "gui/CustomDealer.h"
#include "gui/DealSourceDialogs.h"
#include "gui/HintPad.h"
#include "gui/MatchWindows.h"
#include "gui/PracticeForm.h"
#include "gui/ScoreBookWindow.h"
#include "gui/Screen.h"
#include "gui/SetupOptions.h"
#include "gui/SmallWindows.h"
#include "gui/WindowHabits.h"
#include "scoring/RubberSheet.h"
#include "table/TableController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tw::gui {

namespace {

QString Q(std::string_view bytes) {
    return ToQString(bytes);
}

// The symbol of a strain for the bid pad's buttons.
// Drawn large, so that it stays sharp on the bid pad of a larger table.
QIcon StrainIcon(int strain) {
    constexpr int Magnified = 4;
    QPixmap pm(14 * Magnified, 14 * Magnified);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize((strain == NoTrump ? 10 : 13) * Magnified);
    f.setBold(strain == NoTrump);
    p.setFont(f);
    p.setPen(strain == Diamonds || strain == Hearts ? QColor(0xFF, 0, 0) : QColor(Qt::black));
    const std::string letter(SuitLetters[strain]);
    p.drawText(pm.rect(), Qt::AlignCenter, SuitSymbolText(letter));
    return QIcon(pm);
}

constexpr int BidPadWidth = table::BidPadWidth;
constexpr int StageLeft = table::StageBox.Left, StageTop = table::StageBox.Top,
              StageWidth = table::StageBox.Width, StageHeight = table::StageBox.Height;
// The bid pad's strain symbols, and the desk's own font, on the smallest table.
constexpr int StrainIconSize = 13, DeskFontPixels = 11;

} // namespace

// --- the board picture ---------------------------------------------------------

BoardPicture::BoardPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Dup"));
    setToolTip(QStringLiteral("Duplicate Board"));
    resize(52, 52);
}

void BoardPicture::Set(int number, bool nsVul, bool ewVul, Seat dealer) {
    number_ = number;
    nsVul_ = nsVul;
    ewVul_ = ewVul;
    dealer_ = dealer;
    update();
}

QRect BoardPicture::ShapeRect(Seat seat) const {
    switch (seat) {
    case North: return QRect(12, 0, 28, 11);
    case East: return QRect(41, 12, 11, 28);
    case South: return QRect(12, 41, 28, 11);
    default: return QRect(0, 12, 11, 28);
    }
}

QColor BoardPicture::Fill(Seat seat) const {
    const bool vul = (seat & 1) ? ewVul_ : nsVul_;
    return vul ? QColor(0xFF, 0, 0) : QColor(0x80, 0x80, 0x80);
}

QColor BoardPicture::Outline(Seat seat) const {
    return seat == dealer_ ? QColor(Qt::white) : QColor(Qt::black);
}

void BoardPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn as at 52 x 52, at the size of the table.
    p.scale(width() / 52.0, height() / 52.0);
    // Black outlines first, then the dealer's shape outlined in white.
    for (Seat s = 0; s < 4; ++s) {
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Fill(s));
        p.drawRect(ShapeRect(s).adjusted(0, 0, -1, -1));
    }
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(ShapeRect(dealer_).adjusted(0, 0, -1, -1));
}

// --- building the window -----------------------------------------------------

TDeskTop::TDeskTop(GameState& state, const deal::ProgramFolder& folder, CardImages& images,
                   QWidget* parent)
    : QMainWindow(parent), state_(state), folder_(folder), images_(images) {
    setObjectName(QStringLiteral("DeskTop"));
    // Hints after half a second, and Alt chords that type nothing into a
    // dialog's field, for the table and every window it opens.
    UseWindowHabits();
    Build();
    BuildMenus();
    qApp->installEventFilter(this);
}

TDeskTop::~TDeskTop() {
    qApp->removeEventFilter(this);
    while (busy_ > 0)
        BusyCursor(false);
}

void TDeskTop::Attach(table::TableController& controller) {
    controller_ = &controller;
    state_.AuctionListBox = bidReviewList_;
}

QFrame* TDeskTop::MakePanel(QWidget* parent, const QString& name, int tag, QRect geometry) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setProperty("Panel", true);
    SetTag(f, tag);
    Scaled(f, geometry);
    return f;
}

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

QPushButton* TDeskTop::MakeButton(QWidget* parent, const QString& name, const QString& caption,
                                  const QString& hint, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    Scaled(b, geometry);
    b->setFocusPolicy(Qt::TabFocus);
    buttons_[name] = b;
    return b;
}

void TDeskTop::Build() {
    desk_ = new QWidget(this);
    desk_->setObjectName(QStringLiteral("Desk"));
    desk_->setMinimumSize(table::DeskWidth, table::DeskHeight);
    setCentralWidget(desk_);
    QFont small = font();
    small.setPixelSize(DeskFontPixels);
    desk_->setFont(small);

    // The table between the hands, with its four cards, the auction review
    // and the score pad.
    const auto& tableBox = table::TableBox;
    table_ = MakePanel(desk_, QStringLiteral("Table"), 1,
                       QRect(tableBox.Left, tableBox.Top, tableBox.Width, tableBox.Height));
    table_->installEventFilter(this);
    static const char* tableNames[4] = {"TableNorth", "TableEast", "TableSouth", "TableWest"};
    for (Seat s = 0; s < 4; ++s) {
        auto* c = new TMyCard(images_, table_);
        c->setObjectName(QString::fromLatin1(tableNames[s]));
        c->MoveTo(QPoint(table::TableCardPlace[s].X, table::TableCardPlace[s].Y), 1.0);
        c->hide();
        c->setEnabled(false);
        connect(c, &TMyCard::Clicked, this, [this] { Guard([&] { TableClick(); }); });
        tableCards_[s] = c;
    }
    bidReviewPanel_ = MakePanel(table_, QStringLiteral("BidReviewPanel"), 2, QRect(0, 0, 241, 203));
    auto* header = MakeLabel(bidReviewPanel_, QStringLiteral("BidTopPan"),
                             QStringLiteral("    West      North     East       South     "),
                             QRect(0, 0, 241, 18), 2);
    QFont headerFont(QStringLiteral("DejaVu Sans"));
    headerFont.setPixelSize(12);
    header->setFont(headerFont);
    bidReviewList_ = new MarkupList(16, bidReviewPanel_);
    bidReviewList_->setObjectName(QStringLiteral("TheBidReviewList"));
    SetTag(bidReviewList_, 2);
    Scaled(bidReviewList_, QRect(0, 18, 241, 185));
    bidReviewPanel_->hide();
    scorePad_ = new MarkupList(18, table_);
    scorePad_->setObjectName(QStringLiteral("ScorePad"));
    SetTag(scorePad_, 2);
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
        for (int k = 0; k < 13; ++k) {
            auto* c = new TMyCard(images_, handPanels_[s]);
            c->setObjectName(QStringLiteral("MyCard%1").arg(s * 13 + k + 1));
            c->hide();
            connect(c, &TMyCard::Clicked, this,
                    [this](TMyCard* card) { Guard([&] { SelectCard(card); }); });
            cards.push_back(c);
            cards_.push_back(c);
        }
        hands_[s] = std::make_unique<HandDisplay>(s, handPanels_[s], cards, tableCards_[s]);
    }

    // The board panel.
    dupBd_ = MakePanel(desk_, QStringLiteral("DupBd"), 0, QRect(3, 3, 112, 100));
    dupBd_->setFrameShape(QFrame::Panel);
    dupBd_->setFrameShadow(QFrame::Raised);
    MakeLabel(dupBd_, {}, QStringLiteral("Board"), QRect(4, 4, 50, 14));
    dup_ = new BoardPicture(dupBd_);
    Scaled(dup_, QRect(56, 2, 52, 52));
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
    MakeLabel(playPanel_, QStringLiteral("PlayTime"), {}, QRect(6, 80, 168, 14))->hide();
    playPanel_->hide();

    BuildBidPad(desk_);
    BuildStagePanels(desk_);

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
    auto* closePad = MakeButton(desk_, QStringLiteral("CloseRubberPad"),
                                QStringLiteral("Close Score Pad"), {}, QRect(322, 416, 120, 24));
    closePad->hide();
    connect(closePad, &QPushButton::clicked, this,
            [this] { Guard([&] { CloseBidReviewClick(); }); });

    BuildGamePanel(desk_);
    RecordBaseFonts();
    ApplyScale();
    ColourWindow();
}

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
    const int w = BidPadWidth / 5;
    bidButtons_.assign(35, nullptr);
    for (int level = 1; level <= 7; ++level, y += 20) {
        auto* row = MakePanel(bidPad_, QStringLiteral("zPanel%1").arg(level), 1,
                              QRect(0, y, BidPadWidth, 20));
        bidRows_.push_back(row);
        for (int strain = 0; strain < 5; ++strain) {
            const QString name = Q(SuitLetters[strain]) + QString::number(level);
            auto* b = MakeButton(row, name, QString::number(level), {},
                                 QRect(1 + strain * w, 1, w - 1, 18));
            b->setIcon(StrainIcon(strain));
            b->setIconSize(QSize(13, 13));
            b->setLayoutDirection(Qt::RightToLeft); // the symbol to the right of the digit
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
        QAction* a = explainPop_->addAction(QStringLiteral("&%1's Bids").arg(Q(SeatNames[s])));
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
    Scaled(bidPad_, QRect(table::BidPadOverEast, table::BidPadTop, BidPadWidth, y + 2));
    bidPad_->hide();
}

void TDeskTop::BuildStagePanels(QWidget* desk) {
    const QRect stage(StageLeft, StageTop, StageWidth, StageHeight);
    const int bw = 86, bh = 22;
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
                   QStringLiteral("Clar all cards off the table"), cell(1, 1, 28));
    connect(fast, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->TPPClaimClick(); }); });
    connect(hint, &QPushButton::clicked, this, [this] { Guard([&] { TPPHintClick(); }); });
    connect(back, &QPushButton::clicked, this, [this] { Guard([&] { TPPBackupClick(); }); });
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
    connect(rebid, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->StartNewHand(); }); });
    connect(newHand, &QPushButton::clicked, this,
            [this] { Guard([&] { controller_->NextBoard(); }); });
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
    for (int k = 0; k < 6; ++k) {
        auto* b = MakeButton(endOfScoring_, QString::fromLatin1(eos[k].name),
                             QString::fromLatin1(eos[k].caption), QString::fromLatin1(eos[k].hint),
                             cell(k % 2, k / 2, 4));
        const B button = eos[k].button;
        connect(b, &QPushButton::clicked, this,
                [this, button] { Guard([&] { controller_->EOSClick(button); }); });
        // Enter presses the focused button: New Hand when the hand is over.
        b->setAutoDefault(true);
    }
    endOfScoring_->hide();
}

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
    Scaled(group, QRect((box.Width - 240) / 2, y + 4, 240, 52));
    players_ = new QComboBox(group);
    players_->setObjectName(QStringLiteral("MyVornPlayers"));
    players_->setEditable(true);
    players_->setToolTip(QStringLiteral("Select the current player"));
    Scaled(players_, QRect(10, 20, 220, 24));
    // A choice from the list, or leaving the box with a typed name, makes
    // that player current.
    ConnectPlayerBox(players_, [this] { Guard([&] { MyVornPlayersChange(); }); });
    auto* cancel = MakeButton(gamePanel_, QStringLiteral("BitBtn1"), QStringLiteral("Cancel"), {},
                              QRect((box.Width - 80) / 2, y + 64, 80, 26));
    connect(cancel, &QPushButton::clicked, this, [this] { Guard([&] { BitBtn1Click(); }); });
    gamePanel_->hide();
}

void TDeskTop::BuildMenus() {
    auto add = [this](QMenu* menu, const QString& name, const QString& caption, QKeySequence key,
                      auto handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // A shortcut acts only while its item can be chosen: the item is
        // enabled and so is its menu (SetItemEnabled).
        connect(a, &QAction::triggered, this, [this, handler] { Guard(handler); });
        actions_[name] = a;
        addAction(a); // the shortcut works while the menu is closed
        return a;
    };
    QMenu* main = mainMenu_ = menuBar()->addMenu(QStringLiteral("&Main"));
    add(main, QStringLiteral("ConventionCard"), QStringLiteral("&Convention Card"),
        QKeySequence(Qt::Key_F10), [this] { ConventionCardClick(); });
    add(main, QStringLiteral("ScoringAnalysis"), QStringLiteral("Scoring &Analysis"), {},
        [this] { ScoringAnalysisClick(); });
    add(main, QStringLiteral("Preferences"), QStringLiteral("&Preferences"), {},
        [this] { SetupOptions1Click(); });
    add(main, QStringLiteral("Exit"), QStringLiteral("E&xit"), {}, [this] { close(); });

    QMenu* dealing = dealingMenu_ = menuBar()->addMenu(QStringLiteral("&Dealing"));
    add(dealing, QStringLiteral("NextHand"), QStringLiteral("&Next Hand"), QKeySequence(Qt::Key_F2),
        [this] { controller_->NextBoard(); });
    add(dealing, QStringLiteral("PriorHand"), QStringLiteral("&Prior Hand"),
        QKeySequence(Qt::Key_F3), [this] { controller_->PriorBoard(); });
    add(dealing, QStringLiteral("DealerOptions"), QStringLiteral("&Dealer Options"),
        QKeySequence(Qt::Key_F4), [this] { controller_->DealingOptionsClick(); });
    add(dealing, QStringLiteral("Random5Seed"), QStringLiteral("&Specify Random Seed"),
        QKeySequence(Qt::Key_F5), [this] { GamePanelClick(4); });

    reviewMenu_ = menuBar()->addMenu(QStringLiteral("&Review"));
    add(reviewMenu_, QStringLiteral("ReviewBidding"), QStringLiteral("Review &Bidding"),
        QKeySequence(Qt::Key_F6), [this] { ReviewBiddingClick(); });
    add(reviewMenu_, QStringLiteral("ScoreBook"), QStringLiteral("&Score Book"),
        QKeySequence(Qt::Key_F7), [this] { Guard([&] { controller_->ShowScoreBook(); }); });
    add(reviewMenu_, QStringLiteral("MatchResults"), QStringLiteral("&Match Results"),
        QKeySequence(Qt::Key_F8), [this] { ShowMatchScorePad(); });
    add(reviewMenu_, QStringLiteral("ShowRubberScorePad"), QStringLiteral("Show &Rubber Score Pad"),
        {}, [this] { controller_->ShowRubberScorePad(); });
    add(reviewMenu_, QStringLiteral("ZeroRubberScorePad"), QStringLiteral("&Zero Rubber Score Pad"),
        {}, [this] { controller_->ZeroRubberScorePad(); });
    add(reviewMenu_, QStringLiteral("SaveHand"), QStringLiteral("Save &Hand"), {},
        [this] { controller_->ArchiveHand1Click(); });

    playOptionsMenu_ = menuBar()->addMenu(QStringLiteral("Play &Options"));
    add(playOptionsMenu_, QStringLiteral("ReplayHand"), QStringLiteral("Re&play Hand"), {},
        [this] { controller_->EOSReplayClick(); });
    add(playOptionsMenu_, QStringLiteral("RebidHand"), QStringLiteral("Re&bid Hand"), {},
        [this] { controller_->RebidHand(); });

    QMenu* info = infoMenu_ = menuBar()->addMenu(QStringLiteral("&Info"));
    add(info, QStringLiteral("About"), QStringLiteral("&About Trickworth"), {},
        [this] { AboutClick(); });
    add(info, QStringLiteral("ReadMe"), QStringLiteral("&Questions && Answers"), {},
        [this] { ReadMeClick(); });

    // Until a board is dealt there is no auction to review, no match
    // results unless a match is stored, and no hand to replay.
    for (const char* name : {"ReviewBidding", "MatchResults", "ReplayHand", "PriorHand"})
        SetItemEnabled(QString::fromLatin1(name), false);
}

// An item can be chosen, by its menu or by its shortcut, when it is enabled
// itself and its menu is: each keeps its own state, so that an item comes
// back as it was when its menu is enabled again.
void TDeskTop::SetItemEnabled(const QString& name, bool enabled) {
    QAction* a = actions_.at(name);
    a->setProperty("ItemEnabled", enabled);
    a->setEnabled(enabled && !a->property("MenuDisabled").toBool());
}

void TDeskTop::SetMenuEnabled(QMenu* menu, bool enabled) {
    menu->setEnabled(enabled);
    for (QAction* a : menu->actions()) {
        a->setProperty("MenuDisabled", !enabled);
        const QVariant item = a->property("ItemEnabled");
        a->setEnabled(enabled && (!item.isValid() || item.toBool()));
    }
}

void TDeskTop::ColourWindow() {
    ColorForm(this, state_.Options.ScreenColours, true);
    // Disabled menus and items are greyed halfway between their text and
    // their background, so that they stay legible.
    std::vector<QWidget*> menus{menuBar()};
    for (QAction* a : menuBar()->actions())
        if (a->menu()) menus.push_back(a->menu());
    for (QWidget* w : menus) {
        QPalette pal = w->palette();
        const QColor text = pal.color(QPalette::Active, QPalette::WindowText);
        const QColor back = pal.color(QPalette::Active, QPalette::Window);
        const QColor grey((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                          (text.blue() + back.blue()) / 2);
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            pal.setColor(QPalette::Disabled, role, grey);
        w->setPalette(pal);
    }
    // ColorLabels: the play time and the trick counts in screen colour 0.
    for (const char* name : {"PlayTime", "PlayPanelNSTrks", "PlayPanelEWTrks"})
        SetBackground(labels_[QString::fromLatin1(name)],
                      state_.Options.ScreenColours[0] & 0xFFFFFF);
}

// --- the table at the window's size ----------------------------------------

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
                  shownContract_->Declarer, state_.Options.ScreenColours[0] & 0xFFFFFF);
    picture.setDevicePixelRatio(pixelRatio_);
    contractImg_->setPixmap(QPixmap::fromImage(picture));
    // What the picture says, for whoever cannot see it.
    contractImg_->setAccessibleName(Q(CallImageText(
        shownContract_->Contract, shownContract_->Doubled, true, shownContract_->Declarer)));
}

// --- finding controls ----------------------------------------------------------

QPushButton* TDeskTop::Button(const QString& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}
QAction* TDeskTop::Action(const QString& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}
QLabel* TDeskTop::Label(const QString& name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}
QWidget* TDeskTop::Control(const QString& name) const {
    return findChild<QWidget*>(name);
}

std::array<HandDisplay*, 4> TDeskTop::AllHands() {
    return {hands_[0].get(), hands_[1].get(), hands_[2].get(), hands_[3].get()};
}

// Every handler catches at its edge: an engine inconsistency is shown and the
// window closes without saving half-done state; any other failure stops only
// the operation in progress, with a message.
template <class F> void TDeskTop::Guard(F&& action) {
    try {
        action();
    } catch (const LogicError& e) {
        while (busy_ > 0)
            BusyCursor(false);
        Prompter()->Message(e.what(), MessageKind::Error);
        controller_ = nullptr;
        QApplication::exit(1);
    } catch (const std::exception& e) {
        while (busy_ > 0)
            BusyCursor(false);
        Prompter()->Message(e.what(), MessageKind::Error);
    }
}

// --- TableView -------------------------------------------------------------

void TDeskTop::ShowBoard(const table::BoardDisplay& board) {
    labels_[QStringLiteral("TheBoardNo")]->setText(QString::number(board.Number));
    labels_[QStringLiteral("TheDealer")]->setText(Q(board.DealerLetter));
    labels_[QStringLiteral("TheVul")]->setText(Q(board.VulText));
    labels_[QStringLiteral("RanSeedLab")]->setText(Q(board.Source));
    dup_->Set(board.Number, board.NorthSouthVulnerable, board.EastWestVulnerable, board.Dealer);
    dupBd_->show();
}

void TDeskTop::ShowPlayedBefore(const std::string& mark) {
    labels_[QStringLiteral("PlayedBefore")]->setText(Q(mark));
}

void TDeskTop::ShowTeams(const std::string& northSouth, const std::string& eastWest,
                         const std::string& caption) {
    playPanel_->hide();
    labels_[QStringLiteral("TheNameNS")]->setText(Q(northSouth));
    labels_[QStringLiteral("TheNameEW")]->setText(Q(eastWest));
    teamPanel_->show();
    setWindowTitle(Q(caption));
}

void TDeskTop::HideTeams() {
    teamPanel_->hide();
}

void TDeskTop::ShowBidPad(const table::BidPadDisplay& pad) {
    labels_[QStringLiteral("WhoBids")]->setText(Q(pad.Title));
    labels_[QStringLiteral("BidPadTitle")]->setText(Q(pad.PadTitle));
    for (int call = 3; call <= 37; ++call)
        bidButtons_[static_cast<std::size_t>(call - 3)]->setEnabled(
            pad.Enabled[static_cast<std::size_t>(call)]);
    buttons_[QStringLiteral("ButPass")]->setEnabled(pad.Enabled[CallPass]);
    buttons_[QStringLiteral("ButDbl")]->setEnabled(pad.Enabled[CallDouble]);
    buttons_[QStringLiteral("ButReDbl")]->setEnabled(pad.Enabled[CallRedouble]);
    buttons_[QStringLiteral("ButTakeBackBid")]->setEnabled(pad.TakeBackEnabled);
    buttons_[QStringLiteral("ButTestit")]->setText(Q(pad.TestCaption));
    buttons_[QStringLiteral("ButTestit")]->setEnabled(pad.TestEnabled);
    ColorBidPanels(pad.TestMode ? 3 : 1);
    ShowRevealOffer(pad.RevealCaption);
    MoveBidPad();
}

// ColorBidPanels: the twelve rows in screen colour 1 in bidding mode, 3 on
// the test pad.
void TDeskTop::ColorBidPanels(int tag) {
    for (QFrame* row : bidRows_) {
        SetTag(row, tag);
        SetBackground(row, state_.Options.ScreenColours[static_cast<std::size_t>(tag)] & 0xFFFFFF);
    }
}

// The seat menu pops up at the bid pad's Take Back button.
void TDeskTop::ButExplainBidClick() {
    QWidget* takeBack = buttons_[QStringLiteral("ButTakeBackBid")];
    const QPoint at(takeBack->x() + bidPad_->x() + scale_.Length(5),
                    bidRows_[7]->y() + bidPad_->y() + scale_.Length(35));
    explainPop_->popup(desk_->mapToGlobal(at));
}

// The bid pad stands over East's hand unless East's cards are face up, or
// West is to call and the user plays West; then over West's.
void TDeskTop::MoveBidPad() {
    const Seat toCall = controller_ != nullptr ? controller_->SeatToCall() : South;
    const bool overEast =
        !state_.Hands[East].FaceUp || (toCall == West && state_.Hands[West].HumanControlled);
    MoveBaseLeft(bidPad_, overEast ? table::BidPadOverEast : table::BidPadOverWest);
    bidPad_->show();
    bidPad_->raise();
    bidReviewPanel_->show();
    buttons_[QStringLiteral("ButPass")]->setFocus();
    PlaceSouthHand();
}

void TDeskTop::PlaceSouthHand() {
    QFrame* south = handPanels_[South];
    const int left = bidPad_->isVisibleTo(desk_) && BaseGeometry(bidPad_).x() < 200
                         ? table::SouthLeftBesideBidPad
                         : table::SouthLeftAlone;
    if (BaseGeometry(south).x() == left) return;
    MoveBaseLeft(south, left);
    hands_[South]->SetScale(scale_.Factor, left);
    if (south->isVisibleTo(desk_)) hands_[South]->Redraw(state_, false, false);
}

void TDeskTop::HideBidPad() {
    bidPad_->hide();
    ShowRevealOffer({});
}

void TDeskTop::ShowEndOfBidding(const table::EndOfBiddingDisplay& panel) {
    QPushButton* start = buttons_[QStringLiteral("EOBStart")];
    start->setText(Q(panel.PlayCaption));
    start->setEnabled(panel.PlayEnabled);
    endOfBidding_->show();
    endOfBidding_->raise();
    for (QPushButton* b : endOfBidding_->findChildren<QPushButton*>())
        if (b->text() == Q(panel.Focus)) b->setFocus();
}

void TDeskTop::ClosePanels() {
    playPad_->hide();
    endOfBidding_->hide();
    endOfScoring_->hide();
}

void TDeskTop::ShowPlayPad(const table::PlayPadDisplay& pad) {
    buttons_[QStringLiteral("TPPBackup")]->setEnabled(pad.TakeBackEnabled);
    buttons_[QStringLiteral("TPPHint")]->setText(Q(pad.HintCaption));
    buttons_[QStringLiteral("TPPHint")]->setEnabled(pad.HintEnabled);
    buttons_[QStringLiteral("ButClearTable")]->setEnabled(pad.ClearTableEnabled);
    playPad_->show();
    playPad_->raise();
}

void TDeskTop::ShowEndOfHand(const table::EndOfHandDisplay& panel) {
    buttons_[QStringLiteral("EOSClosed")]->setEnabled(panel.ClosedBidsEnabled);
    buttons_[QStringLiteral("EOSPad")]->setEnabled(panel.ScorePadEnabled);
    buttons_[QStringLiteral("EOSOpen")]->setEnabled(panel.OpenBidsEnabled);
    SetItemEnabled(QStringLiteral("ReplayHand"), panel.ReplayHandEnabled);
    endOfScoring_->show();
    endOfScoring_->raise();
    for (QPushButton* b : endOfScoring_->findChildren<QPushButton*>())
        if (b->text() == Q(panel.Focus)) b->setFocus();
}

void TDeskTop::SetMenusForDealerOptions(bool showing) {
    SetMenuEnabled(reviewMenu_, !showing);
    SetMenuEnabled(playOptionsMenu_, !showing);
}

void TDeskTop::FillPlayerCombo() {
    players_->clear();
    for (const std::string& name : deal::KnownPlayers(folder_, state_.Options.PlayerName))
        players_->addItem(Q(name));
    players_->setCurrentText(Q(state_.Options.PlayerName));
}

bool TDeskTop::MyVornPlayersChange() {
    if (controller_ == nullptr) return true;
    // The selected item when the box shows it, else the typed text; a name
    // refused sends the player back to the box.
    if (controller_->MyVornPlayersChange(SelectedPlayer(*players_),
                                         FromQString(players_->currentText())))
        return true;
    players_->setFocus();
    return false;
}

// A button of the panel, clicked or pressed by its Alt letter, takes no focus
// from the player box; the box is left all the same, so the typed name is
// taken before the button's command runs, and a name refused keeps the
// player in the box.
bool TDeskTop::LeavePlayerBox() {
    if (!players_->hasFocus()) return true;
    if (!MyVornPlayersChange()) return false;
    players_->clearFocus(); // taken: leaving the box once more takes nothing
    return true;
}

void TDeskTop::ShowDealerOptions() {
    SetMenusForDealerOptions(true);
    bidPad_->hide();
    bidReviewPanel_->hide();
    playPanel_->hide();
    ClosePanels();
    FillPlayerCombo();
    gamePanel_->show();
    gamePanel_->raise();
    gamePanel_->setFocus();
}

void TDeskTop::HideDealerOptions() {
    gamePanel_->hide();
    SetMenusForDealerOptions(false);
}

void TDeskTop::ShowContract(CallCode contract, DoubledState doubled, Seat declarer) {
    shownContract_ = ShownContract{contract, doubled, declarer};
    DrawContract();
    contractImg_->show();
    teamPanel_->hide();
    playPanel_->show();
}

void TDeskTop::HideContract() {
    contractImg_->hide();
}

void TDeskTop::ShowTricks(int northSouth, int eastWest) {
    labels_[QStringLiteral("PlayPanelNSTrks")]->setText(QString::number(northSouth));
    labels_[QStringLiteral("PlayPanelEWTrks")]->setText(QString::number(eastWest));
    teamPanel_->hide();
    playPanel_->show();
}

void TDeskTop::ShowPlayTime(const std::string& text) {
    QLabel* l = labels_[QStringLiteral("PlayTime")];
    l->setText(Q(text));
    l->setVisible(!text.empty());
}

void TDeskTop::ShowRevealOffer(const std::string& caption) {
    homeBut_->setText(Q(caption));
    homeBut_->setVisible(!caption.empty());
}

void TDeskTop::MoveCardToTable(Seat seat, CardCode card) {
    if (state_.TrickPosition == 1) ClearTableCards();
    hands_[seat]->PlayToTable(state_, card);
}

void TDeskTop::RedrawHand(Seat seat, bool faceUp) {
    hands_[seat]->Redraw(state_, faceUp, true);
}

void TDeskTop::RedrawAllHands(bool force) {
    for (auto& h : hands_) {
        h->AssignCards(state_);
        h->Redraw(state_, force, false);
    }
    PlaceSouthHand();
    desk_->repaint();
}

void TDeskTop::ClearTableCards() {
    for (TMyCard* c : tableCards_) {
        c->hide();
        c->setEnabled(false);
    }
    desk_->repaint();
}

void TDeskTop::ClearTable() {
    ClearTableCards();
}

void TDeskTop::CenterWhoPlays(const QString& text) {
    whoPlays_->setText(QLatin1Char(' ') + text + QLatin1Char(' '));
    // Centred on the play pad at its width in the smallest table's units.
    const int width =
        static_cast<int>(std::ceil(whoPlays_->fontMetrics().horizontalAdvance(whoPlays_->text()) /
                                   scale_.Factor)) +
        2;
    const QRect base = BaseGeometry(whoPlays_);
    Scaled(whoPlays_, QRect(table::WhoPlaysCentre - width / 2, base.y(), width, base.height()));
    whoPlays_->show();
    whoPlays_->repaint();
}

void TDeskTop::ShowWhoseTurn(const std::string& text) {
    if (text.empty()) {
        whoPlays_->hide();
        return;
    }
    CenterWhoPlays(Q(text));
}

void TDeskTop::ShowSelection() {
    gui::ShowSelection(state_, AllHands());
}

CardCode TDeskTop::SelectionAfter(table::KeyName arrow) const {
    const SelectionKey k = arrow == table::KeyName::Left    ? SelectionKey::Left
                           : arrow == table::KeyName::Up    ? SelectionKey::Up
                           : arrow == table::KeyName::Right ? SelectionKey::Right
                                                            : SelectionKey::Down;
    return hands_[state_.CurrentSeat]->SelectionAfter(state_, k);
}

void TDeskTop::ShowAuctionReview(std::uint32_t background) {
    SetBackground(bidReviewList_, background);
    bidReviewPanel_->show();
    bidReviewPanel_->raise();
}

void TDeskTop::HideAuctionReview() {
    bidReviewPanel_->hide();
    buttons_[QStringLiteral("CloseBidReview")]->hide();
}

void TDeskTop::ShowScorePad(const std::vector<std::string>& lines, bool enabled) {
    scorePad_->SetLines(lines);
    scorePad_->setEnabled(enabled);
    scorePad_->show();
    scorePad_->raise();
    buttons_[QStringLiteral("CloseRubberPad")]->setVisible(enabled);
    scorePad_->Refresh();
}

void TDeskTop::HideScorePad() {
    scorePad_->hide();
    scorePad_->setEnabled(false);
    buttons_[QStringLiteral("CloseRubberPad")]->hide();
}

TMatchScoreDlg& TDeskTop::MakeMatchScorePad(deal::TZKF& handFile) {
    if (matchScore_ == nullptr)
        matchScore_ =
            new TMatchScoreDlg(state_, handFile, folder_, *Prompter(), MatchWindowLinks(), this);
    return *matchScore_;
}

// The permanent match score pad, filled afresh and shown.
void TDeskTop::ShowMatchScorePad() {
    if (matchScore_ != nullptr) matchScore_->FormActivate();
}

int TDeskTop::TextWidth(const std::string& text) const {
    return QFontMetrics(MarkupFont(TagOf(scorePad_) == 1)).horizontalAdvance(Q(text));
}

void TDeskTop::EnableCommand(table::TableCommand command, bool enabled) {
    const char* name = "";
    switch (command) {
    case table::TableCommand::PriorHand: name = "PriorHand"; break;
    case table::TableCommand::ReplayHand: name = "ReplayHand"; break;
    case table::TableCommand::ReviewBidding: name = "ReviewBidding"; break;
    case table::TableCommand::MatchResults: name = "MatchResults"; break;
    }
    SetItemEnabled(QString::fromLatin1(name), enabled);
}

void TDeskTop::BusyCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busy_;
    } else if (busy_ > 0) {
        QApplication::restoreOverrideCursor();
        --busy_;
    }
}

void TDeskTop::Beep(table::BeepKind kind) {
    if (kind == table::BeepKind::Asterisk)
        BeepError();
    else
        BeepWarning();
}

void TDeskTop::EndProgram() {
    // Queued, so that the command that asks for it has returned before the
    // table shuts down.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

// --- TablePrompts ------------------------------------------------------------

table::TablePrompts* TDeskTop::Prompter() {
    return promptsOverride_ != nullptr ? promptsOverride_ : this;
}

void TDeskTop::Message(const std::string& text, MessageKind kind) {
    if (promptsOverride_ != nullptr) return promptsOverride_->Message(text, kind);
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Trickworth"));
    box.setText(Q(text));
    switch (kind) {
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Plain: break;
    }
    box.exec();
}

bool TDeskTop::AskYesNo(const std::string& text) {
    if (promptsOverride_ != nullptr) return promptsOverride_->AskYesNo(text);
    return QMessageBox::question(this, QStringLiteral("Confirm"), Q(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool TDeskTop::AskOkCancel(const std::string& text) {
    if (promptsOverride_ != nullptr) return promptsOverride_->AskOkCancel(text);
    return QMessageBox::question(this, QStringLiteral("Confirm"), Q(text),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

// The deal-source dialogs work on the table's hand file. A kind whose window
// is not built answers as cancelled, so that nothing is done on a choice not
// made.
bool TDeskTop::ShowDialogKind(int kind) {
    // The match windows are the table's own; their messages go to the prompts.
    if (kind == table::NewMatchDialog || kind == table::MatchPlayerDialog)
        return ShowMatchDialog(kind);
    if (promptsOverride_ != nullptr && !dialogHook_) return promptsOverride_->ShowDialogKind(kind);
    if (kind == table::PracticeHandDialog) return !RunPracticeForm();
    if (controller_ == nullptr) return true;
    // The custom-hand editor works on the table's hands, hand file and dealer.
    if (kind == table::CustomHandDialog) {
        TCustDealer dealer(state_, controller_->HandFile(), controller_->Dealer(), folder_, images_,
                           this);
        if (dialogHook_) dialogHook_(dealer);
        return dealer.exec() != QDialog::Accepted;
    }
    return !RunDealSourceDialog(kind, controller_->HandFile(), folder_, *this,
                                state_.Options.PlayerName, state_.Options.ScreenColours, this,
                                dialogHook_)
                .value_or(false);
}

// --- the practice pattern editor ----------------------------------------------

bool TDeskTop::RunPracticeForm() {
    TPracticeForm form(state_.Options.PracticePattern, *this, state_.Options.ScreenColours, this);
    if (dialogHook_) dialogHook_(form);
    return form.exec() == QDialog::Accepted;
}

// --- the match windows ---------------------------------------------------------

MatchLinks TDeskTop::MatchWindowLinks() {
    MatchLinks links;
    links.ShowScoreBook = [this] { Guard([&] { ShowScoreBook(); }); };
    links.ShowMatchScorePad = [this] { Guard([&] { ShowMatchScorePad(); }); };
    links.ShowMatchPlayer = [this] { return ShowMatchDialog(table::MatchPlayerDialog); };
    return links;
}

bool TDeskTop::ShowMatchDialog(int kind) {
    if (controller_ == nullptr) return true;
    deal::TZKF& handFile = controller_->HandFile();
    if (kind == table::NewMatchDialog) {
        TDlgNewMatch dialog(state_, handFile, MatchWindowLinks(), this);
        if (matchDialogHook_) matchDialogHook_(dialog);
        return dialog.exec() != QDialog::Accepted;
    }
    TMatchPlayer dialog(state_, handFile, folder_, *Prompter(), MatchWindowLinks(), this);
    ColorForm(&dialog, state_.Options.ScreenColours, false);
    if (matchDialogHook_) matchDialogHook_(dialog);
    const bool cancelled = dialog.exec() != QDialog::Accepted;
    // The player box may have changed the player before a Cancel.
    controller_->ShowTeamsAgain();
    return cancelled;
}

void TDeskTop::ShowScoreBook() {
    if (scoreBook_ != nullptr)
        scoreBook_->Execute();
    else if (promptsOverride_ != nullptr)
        promptsOverride_->ShowScoreBook();
}

std::optional<std::string> TDeskTop::AskPlayerName(const std::string& defaultName) {
    if (promptsOverride_ != nullptr) return promptsOverride_->AskPlayerName(defaultName);
    TWelcomeForm welcome(defaultName, this);
    if (welcome.exec() != QDialog::Accepted) return std::nullopt;
    return FromQString(welcome.CurrentPlayer()->text());
}

bool TDeskTop::ShowHintPad(const bidding::HintPadText& pad) {
    if (promptsOverride_ != nullptr) return promptsOverride_->ShowHintPad(pad);
    if (hintPad_ == nullptr) return false;
    // The pad stands at the bid pad's left edge.
    return hintPad_->Execute(pad, desk_->mapToGlobal(bidPad_->pos()).x(), scale_.Factor);
}

void TDeskTop::ShowCaption(const std::string& caption) {
    setWindowTitle(Q(caption));
}

// Menu Preferences: the window, then the table follows what was chosen. The
// screen colours, the card faces and the back colour changed in the window
// stay changed after Cancel as well.
void TDeskTop::SetupOptions1Click() {
    if (controller_ == nullptr) return;
    TSetupOptions window(state_, images_, controller_->LoadPreferences(), this);
    window.SetCustomColoursRunner([this, &window](std::array<std::uint32_t, 4>& colours) {
        TCustomColors custom(colours, *Prompter(), &folder_, &window);
        if (customColoursHook_) customColoursHook_(custom);
        return custom.exec() == QDialog::Accepted;
    });
    if (setupOptionsHook_) setupOptionsHook_(window);
    connect(&window, &TSetupOptions::CardFacesChanged, this, [this] {
        MarkCardsForRedraw();
        RedrawAllHands(false);
    });
    const bool ok = window.exec() == QDialog::Accepted;
    if (ok) controller_->SetupOptions1Click(window.SaveData());
    // The back's colour may have changed in the card images themselves.
    MarkCardsForRedraw();
    RedrawAllHands(false);
    ColourWindow();
}

// Every card control of the hands and the table draws its picture afresh.
void TDeskTop::MarkCardsForRedraw() {
    for (TMyCard* c : cards_)
        c->MarkForRedraw();
    for (TMyCard* c : tableCards_) {
        c->MarkForRedraw();
        c->SetUpPic();
    }
}

// --- keys ----------------------------------------------------------------------

namespace {

// The letter of a key pressed with Alt (Shift may be held for "?"), or 0.
char AltLetterOf(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier))) return 0;
    const int k = key->key();
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return static_cast<char>(k);
    if (k == Qt::Key_Question) return '?';
    return 0;
}

} // namespace

bool TDeskTop::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == desk_ && event->type() == QEvent::Resize) ||
        (watched == this && event->type() == QEvent::ScreenChangeInternal)) {
        ApplyScale();
        return false;
    }
    // An Alt letter is the table's to route: it is kept from the buttons'
    // and the menu bar's own mnemonics, which would otherwise fight over
    // letters that a menu and a button share, and comes back as a key press.
    if (event->type() == QEvent::ShortcutOverride && controller_ != nullptr) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w != nullptr && w->window() == this &&
            AltLetterOf(static_cast<QKeyEvent*>(event)) != 0) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr || w->window() != this) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (const char letter = AltLetterOf(key); letter != 0 && controller_ != nullptr) {
            Guard([&] { AltLetter(letter); });
            return true;
        }
        if (key->isAutoRepeat() && key->key() == Qt::Key_Alt) return false;
        // A menu shortcut belongs to its item: when the item is disabled the
        // key does nothing at all.
        const QKeySequence pressed(key->keyCombination());
        for (const auto& [name, action] : actions_)
            if (action->shortcut() == pressed) return true;
        bool used = false;
        Guard([&] { used = FormKeyDown(key->key(), key->modifiers() & ~Qt::KeypadModifier); });
        // A typing field still gets its characters.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) return false;
        return used;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == table_) {
        Guard([&] { TableClick(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// The key as the table's key map names it.
table::TableKey TableKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    using table::KeyName;
    table::TableKey k;
    switch (key) {
    case Qt::Key_Backspace: k.Name = KeyName::Backspace; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: k.Name = KeyName::Enter; break;
    case Qt::Key_Alt: k.Name = KeyName::Alt; break;
    case Qt::Key_Left: k.Name = KeyName::Left; break;
    case Qt::Key_Up: k.Name = KeyName::Up; break;
    case Qt::Key_Right: k.Name = KeyName::Right; break;
    case Qt::Key_Down: k.Name = KeyName::Down; break;
    case Qt::Key_F11: k.Name = KeyName::F11; break;
    default:
        if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
            k.Name = KeyName::Character;
            k.Character = static_cast<char>(key);
        }
        break;
    }
    k.Shift = modifiers & Qt::ShiftModifier;
    k.Control = modifiers & Qt::ControlModifier;
    k.AltHeld = modifiers & Qt::AltModifier;
    return k;
}

} // namespace

bool TDeskTop::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (controller_ == nullptr) return false;
    const bool used = controller_->FormKeyDown(TableKeyOf(key, modifiers));
    // After a play-pad command by key the focus stays with the table.
    if (used && state_.GamePhase == PhasePlay) setFocus();
    return used;
}

// --- Alt letters ------------------------------------------------------------

QString TDeskTop::AltButtonName(table::AltCommand command) {
    using C = table::AltCommand;
    switch (command) {
    case C::Pass: return QStringLiteral("ButPass");
    case C::Double: return QStringLiteral("ButDbl");
    case C::Redouble: return QStringLiteral("ButReDbl");
    case C::ExplainBid: return QStringLiteral("ButExplainBid");
    case C::HintBid: return QStringLiteral("ButHintBid");
    case C::TestBid: return QStringLiteral("ButTestit");
    case C::TakeBackBid: return QStringLiteral("ButTakeBackBid");
    case C::Reveal: return QStringLiteral("HomeBut");
    case C::FastClaim: return QStringLiteral("TPPFast");
    case C::PlayHint: return QStringLiteral("TPPHint");
    case C::TakeBackCard: return QStringLiteral("TPPBackup");
    case C::ClearTable: return QStringLiteral("ButClearTable");
    case C::StartPlay: return QStringLiteral("EOBStart");
    case C::RebidAfterBidding: return QStringLiteral("EOBRebid");
    case C::NewHandAfterBidding: return QStringLiteral("EOBNewHand");
    case C::TakeBackAfterBidding: return QStringLiteral("EOBTakeBack");
    case C::EndNewHand: return QStringLiteral("EOSNewHand");
    case C::EndScoreBook: return QStringLiteral("EOSScoreBook");
    case C::EndOpenBids: return QStringLiteral("EOSOpen");
    case C::EndClosedBids: return QStringLiteral("EOSClosed");
    case C::EndRebidHand: return QStringLiteral("EOSRebid");
    case C::EndScorePad: return QStringLiteral("EOSPad");
    case C::RandomHands: return QStringLiteral("Button1");
    case C::PracticeHands: return QStringLiteral("Button2");
    case C::CustomHands: return QStringLiteral("Button3");
    case C::Tournament: return QStringLiteral("Button4");
    case C::ReplayHands: return QStringLiteral("Button6");
    case C::Match: return QStringLiteral("Button7");
    default: return {};
    }
}

void TDeskTop::AltLetter(char letter) {
    using C = table::AltCommand;
    const C command = controller_->AltLetterCommand(letter);
    QMenu* menu = nullptr;
    switch (command) {
    case C::Nothing: return;
    case C::MainMenu: menu = mainMenu_; break;
    case C::DealingMenu: menu = dealingMenu_; break;
    case C::ReviewMenu: menu = reviewMenu_; break;
    case C::PlayOptionsMenu: menu = playOptionsMenu_; break;
    case C::InfoMenu: menu = infoMenu_; break;
    default: break;
    }
    if (menu != nullptr) {
        menuBar()->setActiveAction(menu->menuAction());
        return;
    }
    QPushButton* button = Button(AltButtonName(command));
    if (button != nullptr && button->isVisibleTo(this) && button->isEnabled()) button->click();
}

// --- mouse -------------------------------------------------------------------

void TDeskTop::BidClick(const QString& name) {
    controller_->ProcessBid(FromQString(name));
}

void TDeskTop::BidButClick(QPushButton* button) {
    // The second character of the caption: "P" from "&Pass", "X" from "&X Dbl" and "&X ReDbl".
    controller_->ProcessBid(FromQString(button->text().mid(1, 1)));
}

// A click on a card control: the controls are numbered 1 to 52 in their
// names, 13 to a seat from North; a hidden control is no card.
void TDeskTop::SelectCard(TMyCard* card) {
    const int number = card->objectName().mid(6).toInt();
    if (number < 1 || number > 52 || card->isHidden()) {
        BeepError();
        return;
    }
    controller_->SelectCard(static_cast<Seat>((number - 1) / 13),
                            MakeCard(card->Suit(), card->Rank()));
}

void TDeskTop::TableClick() {
    if (controller_ != nullptr) controller_->TableClick();
}

void TDeskTop::ScorePadClick() {
    if (!scorePad_->isEnabled()) return;
    HideScorePad();
    OfferScorePadAgain();
}

void TDeskTop::CloseBidReviewClick() {
    HideAuctionReview();
    HideScorePad();
    OfferScorePadAgain();
}

// The score pad closed by the player after the hand: the end-of-hand panel's
// Score Pad button brings it back.
void TDeskTop::OfferScorePadAgain() {
    if (controller_ == nullptr || !endOfScoring_->isVisibleTo(this)) return;
    controller_->ScorePadClosed();
    buttons_[QStringLiteral("EOSPad")]->setEnabled(true);
}

void TDeskTop::ReviewBiddingClick() {
    ShowAuctionReview(table::OpenRoomListColour);
    buttons_[QStringLiteral("CloseBidReview")]->show();
}

// --- the play pad and the Dealer Options panel ---

void TDeskTop::TPPHintClick() {
    controller_->TPPHintClick();
    setFocus();
}

void TDeskTop::TPPBackupClick() {
    controller_->TPPBackupClick();
    setFocus();
}

void TDeskTop::GamePanelClick(int mode) {
    if (!LeavePlayerBox()) return;
    // After a failed start-up the controller ends the program.
    controller_->GamePanelClick(mode);
}

void TDeskTop::BitBtn1Click() {
    if (!LeavePlayerBox()) return;
    controller_->BitBtn1Click();
}

// --- other windows -------------------------------------------------------------

void TDeskTop::ScoringAnalysisClick() {
    TAnalysisForm form(state_, *Prompter(), this);
    form.exec();
}

void TDeskTop::ConventionCardClick() {
    if (cardWindow_ == nullptr) return;
    // After a failed start-up no card is saved either.
    if (controller_ != nullptr && controller_->EndIfStartFailed()) return;
    cardWindow_->exec();
    deal::SaveOptions(state_.Options, folder_, *Prompter());
    if (controller_ != nullptr) controller_->ShowTeamsAgain();
}

void TDeskTop::AboutClick() {
    TAboutBox about(this);
    about.exec();
}

void TDeskTop::ReadMeClick() {
    TReadMeForm form(folder_, *Prompter(), this);
    form.FormActivate();
    form.exec();
}

void TDeskTop::closeEvent(QCloseEvent* event) {
    if (controller_ != nullptr) controller_->ShutDown();
    controller_ = nullptr;
    event->accept();
}

} // namespace tw::gui
