/*
 * Shows a score book as a four-page dialog, draws the room picture of its table page and prints
 * the page in view. The results live in book_; a command goes through Guard, which lets book_ do
 * the work and then calls Refresh to copy its fields into the widgets. Refresh sets refreshing_
 * while it works, so that the tab and list signals it sets off do not come back as new commands.
 * Widgets are found again by the names they were built with, so a name has to match wherever it is
 * used. Open has to run before the pages show anything, since the constructor only builds them.
 */
#include "gui/ScoreBookWindow.h"

#include "deal/Prompts.h"
#include "gui/PrintJob.h"
#include "gui/Screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <exception>

namespace tw::gui {

namespace {

using scoring::RoomItem;

// The scroll box of the table page is 850 wide, so a picture of 820 leaves 30 pixels beside it for
// the upright scroll bar.
constexpr int PictureWidth = 820;
constexpr QRgb Navy = qRgb(0, 0, 0x80);
constexpr QRgb Maroon = qRgb(0x80, 0, 0);
constexpr QRgb Green = qRgb(0, 0x80, 0);
constexpr QRgb SuitRed = qRgb(0xFF, 0, 0);
constexpr QRgb Silver = qRgb(0xC0, 0xC0, 0xC0);

// The size is set in pixels, not points, because the picture's items are placed in pixels; a point
// size would grow with the screen's resolution and run over them.
QFont PictureFont(bool small) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(small ? 11 : 12);
    return f;
}

// A tint without a case of its own is drawn black.
QColor TintOf(RoomItem::Colour tint) {
    switch (tint) {
    case RoomItem::Colour::Navy: return QColor(Navy);
    case RoomItem::Colour::Maroon: return QColor(Maroon);
    case RoomItem::Colour::Green: return QColor(Green);
    default: return QColor(Qt::black);
    }
}

bool IsStrainLetter(char c) {
    return c == 'C' || c == 'D' || c == 'H' || c == 'N' || c == 'S';
}

// The three pieces TextOutWithSuit draws: the text before the symbol, the
// symbol (empty when there is none) and the rest.
struct SuitPieces {
    std::string Before, Rest;
    char Letter = 0;
};

// Counts p from 1, with anything lower meaning that no symbol is marked, and the whole text then
// becomes Rest. For "3NT by" and p = 2, cut is 1, Before is "3", Letter is 'N', the T is dropped
// with it and Rest is " by". When the character at p is no strain letter it stays at the head of
// Rest and Letter stays 0.
SuitPieces SplitAtSuit(std::string_view text, int p) {
    SuitPieces pieces;
    if (p < 1) {
        pieces.Rest = std::string(text);
        return pieces;
    }
    // Held to the text's length because substr throws when its start lies past the end; with p too
    // large the whole text becomes Before and Rest is empty.
    const auto cut = std::min(text.size(), static_cast<std::size_t>(p - 1));
    pieces.Before = std::string(text.substr(0, cut));
    std::string_view t = text.substr(cut);
    if (!t.empty() && IsStrainLetter(t[0])) {
        pieces.Letter = t[0];
        t.remove_prefix(1);
        // "NT" and a lone "N" are the same strain, so the T goes with the letter and is not drawn
        // again after the symbol.
        if (pieces.Letter == 'N' && !t.empty() && t[0] == 'T') t.remove_prefix(1);
    }
    pieces.Rest = std::string(t);
    return pieces;
}

// Draws each result or total line with the markup drawer; the selected line
// stands on silver.
class BookLineDelegate : public QStyledItemDelegate {
public:
    explicit BookLineDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The string_view handed to DrawMarkupLine points into these bytes, so they are kept in a
        // named variable until the line is drawn.
        const QByteArray bytes = index.data(MarkupRole).toByteArray();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        // The background of an unselected line comes from the list's palette; NonRoomImage relies
        // on this to print the lines on white.
        DrawMarkupLine(*painter, option.rect,
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       selected ? QColor(Silver) : option.palette.color(QPalette::Base), false);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The same 18 pixels that MakeList gives MarkupList as its line height; change the two
        // together.
        return QSize(option.rect.width(), 18);
    }
};

} // namespace

// Has to add up exactly what TextOutWithSuit advances, the one-pixel gaps included, or
// right-aligned text misses its edge. With 7 pixels before the symbol, 9 for the symbol and 12
// after it, the width is 7 + 1 + 9 + 1 + 12 = 30.
int TextWidthWithSuit(const QFont& font, std::string_view text, int p) {
    const QFontMetrics fm(font);
    const SuitPieces pieces = SplitAtSuit(text, p);
    int width = 0;
    if (!pieces.Before.empty()) width += fm.horizontalAdvance(ToQString(pieces.Before)) + 1;
    if (pieces.Letter != 0)
        width += fm.horizontalAdvance(SuitSymbolText(std::string_view(&pieces.Letter, 1))) + 1;
    return width + fm.horizontalAdvance(ToQString(pieces.Rest));
}

// Takes y as the top of the text and moves x to the end of what was drawn, so that a caller can go
// on from there.
void TextOutWithSuit(QPainter& painter, int& x, int y, std::string_view text, int p) {
    const QFontMetrics fm(painter.font());
    // QPainter::drawText places text by its baseline, so the font's ascent is added to the top.
    const int baseline = y + fm.ascent();
    const SuitPieces pieces = SplitAtSuit(text, p);
    if (!pieces.Before.empty()) {
        const QString before = ToQString(pieces.Before);
        painter.drawText(x, baseline, before);
        x += fm.horizontalAdvance(before) + 1;
    }
    if (pieces.Letter != 0) {
        // The symbol may change the pen; it is put back afterwards so that the rest of the text
        // keeps the caller's colour.
        const QPen pen = painter.pen();
        // Diamonds and hearts are red, clubs and spades black, and N keeps the colour of the text
        // around it.
        if (pieces.Letter == 'D' || pieces.Letter == 'H')
            painter.setPen(QColor(SuitRed));
        else if (pieces.Letter != 'N')
            painter.setPen(QColor(Qt::black));
        const QString symbol = SuitSymbolText(std::string_view(&pieces.Letter, 1));
        painter.drawText(x, baseline, symbol);
        x += fm.horizontalAdvance(symbol) + 1;
        painter.setPen(pen);
    }
    const QString rest = ToQString(pieces.Rest);
    painter.drawText(x, baseline, rest);
    x += fm.horizontalAdvance(rest);
}

// Paints the items in the order given, which matters twice over: a Fill blanks what was drawn
// under it, and a text marked BeforePrevious is placed from the text drawn before it.
QImage DrawRoomPicture(const std::vector<RoomItem>& items, int height) {
    // An image of height 0 would be a null image that cannot be painted on, so an empty picture
    // still gets one row.
    QImage image(PictureWidth, std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The left edge of the last text drawn, kept across frames and fills. If a right-aligned text
    // 30 wide ends at 200, it starts at 170, and a BeforePrevious text 20 wide after it starts at
    // 150.
    int previousLeft = 0;
    for (const RoomItem& item : items) {
        switch (item.What) {
        case RoomItem::Kind::Frame:
            painter.setPen(QPen(TintOf(item.Tint), 1));
            painter.setBrush(Qt::NoBrush);
            // This QRect constructor counts both corners as inside, hence the - 1. With X = 10 and
            // X2 = 30 the rectangle is 20 wide, and as a one-pixel outline reaches one pixel
            // further, its right side is drawn at 30. A Fill with the same numbers covers 10 to
            // 29.
            painter.drawRect(QRect(QPoint(item.X, item.Y), QPoint(item.X2 - 1, item.Y2 - 1)));
            break;
        case RoomItem::Kind::Fill:
            painter.fillRect(QRect(QPoint(item.X, item.Y), QPoint(item.X2 - 1, item.Y2 - 1)),
                             Qt::white);
            break;
        case RoomItem::Kind::Text: {
            QFont font = PictureFont(item.Small);
            font.setBold(item.Bold);
            font.setUnderline(item.Underline);
            painter.setFont(font);
            painter.setPen(TintOf(item.Tint));
            int x = item.X;
            if (item.RightAligned)
                x = (item.BeforePrevious ? previousLeft : item.X) -
                    TextWidthWithSuit(font, item.Text, item.SuitAt);
            previousLeft = x;
            // Shortening works on plain text, so it applies only when no suit symbol is marked; a
            // text with a symbol is drawn at its full width whatever MaxWidth says.
            if (item.MaxWidth > 0 && item.SuitAt == 0) {
                const QFontMetrics fm(font);
                const QString text =
                    fm.elidedText(ToQString(item.Text), Qt::ElideRight, item.MaxWidth);
                painter.drawText(x, item.Y + fm.ascent(), text);
                break;
            }
            TextOutWithSuit(painter, x, item.Y, item.Text, item.SuitAt);
            break;
        }
        }
    }
    return image;
}

// --- the window -------------------------------------------------------------------

TScoreBook::TScoreBook(GameState& state, deal::TZKF& handFile, Prompts& prompts,
                       const deal::ProgramFolder& folder, QWidget* parent)
    : QDialog(parent), state_(state), handFile_(handFile), prompts_(prompts), folder_(folder),
      book_(state, handFile, prompts) {
    setObjectName(QStringLiteral("ScoreBook"));
    setWindowTitle(QStringLiteral("Score Book"));
    Build();
}

// Reports a std::exception as an error message, since Qt does not support exceptions leaving a
// slot, and refreshes the window either way, because a command that failed halfway may already
// have changed the book.
template <class F> void TScoreBook::Guard(F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        prompts_.Message(e.what(), MessageKind::Error);
    }
    Refresh();
}

QPushButton* TScoreBook::MakeButton(QWidget* parent, const QString& name, const QString& caption,
                                    QRect geometry, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    // Push buttons in a dialog are auto-default, and Enter would press one of them; here Enter in
    // the hand number field has to mean that field's own action.
    b->setAutoDefault(false);
    if (!hint.isEmpty()) b->setToolTip(hint);
    // Refresh finds the button under this name, and for a column button SortBy takes the sort key
    // from the name's first letter.
    buttons_[name] = b;
    return b;
}

QLabel* TScoreBook::MakeLabel(QWidget* parent, const QString& name, const QString& text,
                              QRect geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    // The table's colours leave the book's labels alone.
    SetTag(l, 9);
    labels_[name] = l;
    return l;
}

MarkupList* TScoreBook::MakeList(QWidget* parent, QRect geometry) {
    auto* list = new MarkupList(18, parent);
    list->setItemDelegate(new BookLineDelegate(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setGeometry(geometry);
    SetTag(list, 9);
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refilling a list changes its current row. Without the refreshing_ test each Refresh
        // would select a line, which would call Refresh again without end; row -1 means that no
        // line is current.
        if (!refreshing_ && row >= 0) Guard([&] { book_.SelectLine(row); });
    });
    return list;
}

// The column buttons over a list: each button spans its column of the
// drawn lines.
void TScoreBook::SortButtons(QWidget* parent, int y,
                             const std::vector<std::pair<QString, QString>>& buttons,
                             const std::vector<int>& edges) {
    // Needs one more edge than there are buttons, as button i reaches from edges[i] to edges[i +
    // 1]: the edges 215 and 261 give a button 46 wide.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Named copies: clang 14 cannot capture a structured binding.
        const QString& name = buttons[i].first;
        const QString& caption = buttons[i].second;
        QPushButton* b =
            MakeButton(parent, name, caption, QRect(edges[i], y, edges[i + 1] - edges[i], 24));
        // The lambda keeps its own copy of the name, because the vector it comes from is gone once
        // the page is built.
        connect(b, &QPushButton::clicked, this, [this, name] { SortBy(name); });
    }
}

void TScoreBook::Build() {
    // Everything inside is placed at fixed coordinates, so the window must not be resized; the
    // pages start at 34 and are 638 high, which makes the 672.
    setFixedSize(850, 672);
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("Tabs"));
    for (const char* page : {"Player Results", "Hand Results", "Table Results", "Total Scores"})
        tabs_->addTab(QString::fromLatin1(page));
    tabs_->setGeometry(4, 4, 842, 28);
    pages_ = new QStackedWidget(this);
    pages_->setGeometry(0, 34, 850, 638);
    // Added in the order of the tabs, since Refresh uses one page number for both the tab bar and
    // the stack.
    pages_->addWidget(BuildPlayerPage());
    pages_->addWidget(BuildHandPage());
    pages_->addWidget(BuildTablePage());
    pages_->addWidget(BuildTotalsPage());
    // Connected after the tabs are in, because adding the first tab already emits currentChanged.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int page) {
        if (!refreshing_) TabsClick(page);
    });
    // On the table page the scroll box fills everything below 36, so the button sits in the top
    // row; on the other pages it goes under the lists, which end at 580.
    for (int page = 0; page < 4; ++page) {
        QPushButton* print = MakeButton(
            pages_->widget(page), QStringLiteral("PrintBtn%1").arg(page), QStringLiteral("&Print"),
            page == scoring::TableResultsPage ? QRect(740, 4, 90, 26) : QRect(740, 590, 90, 28));
        connect(print, &QPushButton::clicked, this, [this] { Guard([&] { PrintBtnClick(); }); });
    }
}

// The deal's number, vulnerability and dealer, each after its caption.
void TScoreBook::DealLabels(QWidget* page, const std::array<const char*, 3>& captions,
                            const std::array<const char*, 3>& values, int x, int y, int step) {
    const std::array<const char*, 3> texts{"Hand:", "Vulnerable:", "Dealer:"};
    for (int i = 0; i < 3; ++i) {
        // With x = 10 and step = 150 the captions start at 10, 160 and 310 and the values at 85,
        // 235 and 385.
        MakeLabel(page, QString::fromLatin1(captions[i]), QString::fromLatin1(texts[i]),
                  QRect(x + step * i, y, 75, 22));
        QLabel* value = MakeLabel(page, QString::fromLatin1(values[i]), {},
                                  QRect(x + 75 + step * i, y, 60, 22));
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
    }
}

QWidget* TScoreBook::BuildPlayerPage() {
    // Made without a parent; the stacked widget takes ownership when Build adds the page.
    auto* page = new QWidget;
    MakeLabel(page, QStringLiteral("PlayersLab"), QStringLiteral("Players"), QRect(10, 8, 180, 20));
    playerBox_ = new QListWidget(page);
    playerBox_->setObjectName(QStringLiteral("PlayerBox"));
    playerBox_->setGeometry(10, 30, 190, 550);
    SetTag(playerBox_, 9);
    // itemClicked comes from the user's clicks and not from setCurrentRow, so this handler needs
    // no refreshing_ test.
    connect(playerBox_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PlayerBoxClick(playerBox_->row(item)); });
    MakeLabel(page, QStringLiteral("ResultsForLab"), QStringLiteral("Results for:"),
              QRect(215, 8, 80, 20));
    QLabel* who = MakeLabel(page, QStringLiteral("ResultsFor"), {}, QRect(300, 8, 420, 20));
    QFont bold = who->font();
    bold.setBold(true);
    who->setFont(bold);
    SortButtons(page, 30,
                {{"HandBut", "Hand"},
                 {"DecBut", "Declarer"},
                 {"BidBut", "Contract"},
                 {"WBut", "By"},
                 {"MadeBut", "Made"},
                 {"ScoreBut", "Score"},
                 {"IMPbut", "IMPs"}},
                {215, 261, 450, 515, 549, 583, 647, 710});
    boardBox_ = MakeList(page, QRect(215, 56, 515, 524));
    return page;
}

QWidget* TScoreBook::BuildHandPage() {
    auto* page = new QWidget;
    DealLabels(page, {"HandLab", "VulLab", "DealerLab"}, {"HandNo", "HandVul", "HandDealer"}, 10,
               10, 150);
    QPushButton* prior = MakeButton(page, QStringLiteral("PriorHandBut"),
                                    QStringLiteral("Prior Hand"), QRect(10, 42, 100, 28));
    QPushButton* next = MakeButton(page, QStringLiteral("NextHandBut"), QStringLiteral("Next Hand"),
                                   QRect(115, 42, 100, 28));
    QPushButton* selected = MakeButton(page, QStringLiteral("SelectedHandBut"),
                                       QStringLiteral("Selected Hand"), QRect(240, 42, 115, 28));
    selectedHandNo_ = new QLineEdit(page);
    selectedHandNo_->setObjectName(QStringLiteral("SelectedHandNo"));
    selectedHandNo_->setGeometry(360, 43, 70, 26);
    connect(prior, &QPushButton::clicked, this, [this] { PriorHandButClick(); });
    connect(next, &QPushButton::clicked, this, [this] { NextHandButClick(); });
    connect(selected, &QPushButton::clicked, this, [this] { SelectedHandButClick(); });
    connect(selectedHandNo_, &QLineEdit::returnPressed, this, [this] { SelectedHandButClick(); });
    // The column widths equal those on the player page, each edge lying 205 further left, because
    // both lists show lines made by ScoreLineMarkup. The names also start with the same letters,
    // so a column sorts by the same key on both pages.
    SortButtons(page, 84,
                {{"HandSortBut", "Hand"},
                 {"DeclarerSortBut", "Declarer"},
                 {"BidSortBut", "Contract"},
                 {"WhoBut", "By"},
                 {"MadeSortBut", "Made"},
                 {"ScoreSortBut", "N-S Score"},
                 {"IMPSortBut", "IMPs"}},
                {10, 56, 245, 310, 344, 378, 442, 505});
    scoreBox_ = MakeList(page, QRect(10, 110, 515, 470));
    return page;
}

QWidget* TScoreBook::BuildTablePage() {
    auto* page = new QWidget;
    QPushButton* down = MakeButton(page, QStringLiteral("TrickDnBtn"), QStringLiteral("<- Trick"),
                                   QRect(10, 4, 90, 26), QStringLiteral("See prior trick"));
    QPushButton* up = MakeButton(page, QStringLiteral("TrickUpBtn"), QStringLiteral("Trick ->"),
                                 QRect(105, 4, 90, 26), QStringLiteral("See next trick"));
    connect(down, &QPushButton::clicked, this, [this] { TrickDnBtnClick(); });
    connect(up, &QPushButton::clicked, this, [this] { TrickUpBtnClick(); });
    DealLabels(page, {"LabHandCap", "LabVulCap", "LabDealerCap"},
               {"LabHand", "LabVul", "LabDealer"}, 230, 6, 140);
    scrollBox_ = new QScrollArea(page);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
    scrollBox_->setGeometry(0, 36, 850, 602);
    scrollBox_->setFrameShape(QFrame::NoFrame);
    image_ = new QLabel;
    image_->setObjectName(QStringLiteral("Image"));
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership of the label but does not size it, so Refresh resizes it to
    // each new picture.
    scrollBox_->setWidget(image_);
    return page;
}

QWidget* TScoreBook::BuildTotalsPage() {
    auto* page = new QWidget;
    auto group = [&](const QString& title, QRect geometry,
                     const std::vector<std::pair<QString, QString>>& choices) {
        auto* box = new QGroupBox(title, page);
        box->setGeometry(geometry);
        SetTag(box, 9);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(8, 2, 8, 2);
        layout->setSpacing(0);
        auto* buttons = new QButtonGroup(box);
        for (const auto& [name, caption] : choices) {
            auto* radio = new QRadioButton(caption, box);
            radio->setObjectName(name);
            radios_[name] = radio;
            buttons->addButton(radio);
            layout->addWidget(radio);
        }
        // buttonClicked is sent for the user's clicks and not for setChecked, so Refresh can set
        // the radio buttons without starting a command.
        connect(buttons, &QButtonGroup::buttonClicked, this, [this] { WhatPairsClick(); });
        return buttons;
    };
    teamsGroup_ =
        group(QStringLiteral("Teams shown"), QRect(10, 4, 160, 76),
              {{"NSPairs", "N-S pairs"}, {"EWPairs", "E-W pairs"}, {"AllPairs", "All pairs"}});
    boardsGroup_ = group(QStringLiteral("Results on"), QRect(180, 4, 160, 56),
                         {{"AllHands", "All Hands"}, {"YourHands", "Your Hands"}});
    SortButtons(page, 84,
                {{"RankBut", "Rank"},
                 {"PlayerBut", "Team Names"},
                 {"TotHandBut", "Hands Played"},
                 {"XTotIMPbut", "Total IMPs"},
                 {"AlIimpsPBdBut", "IMPs/Board"}},
                {10, 58, 236, 328, 414, 505});
    totalBox_ = MakeList(page, QRect(10, 110, 515, 470));
    return page;
}

// The table page has no list; it falls under the default and gets the hand page's, so
// PrintBtnClick tests for that page first.
MarkupList* TScoreBook::List(int page) const {
    switch (page) {
    case scoring::PlayerResultsPage: return boardBox_;
    case scoring::TotalScoresPage: return totalBox_;
    default: return scoreBox_;
    }
}

// Gives null for an unknown name, as Label and Radio do. Refresh uses the results unchecked, so a
// widget renamed where it is built must be renamed there too.
QPushButton* TScoreBook::Button(const QString& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

QLabel* TScoreBook::Label(const QString& name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

QRadioButton* TScoreBook::Radio(const QString& name) const {
    auto it = radios_.find(name);
    return it == radios_.end() ? nullptr : it->second;
}

// --- opening and closing ------------------------------------------------------

void TScoreBook::Open() {
    Guard([&] { book_.FormActivate(); });
}

void TScoreBook::Execute() {
    Open();
    exec();
}

// Accepting, rejecting and closing a QDialog all end here, so the book is told however the window
// goes. An error is reported but does not keep the window open.
void TScoreBook::done(int result) {
    try {
        book_.FormClose();
    } catch (const std::exception& e) {
        prompts_.Message(e.what(), MessageKind::Error);
    }
    QDialog::done(result);
}

// --- commands -------------------------------------------------------------------

void TScoreBook::TabsClick(int page) {
    // The totals read every board of the range.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Guard([&] { book_.TabsClick(page); });
    // Override cursors are stacked, so each one set needs its own restore; an error from the book
    // is caught inside Guard and still leads here.
    QApplication::restoreOverrideCursor();
}

void TScoreBook::SortBy(const QString& buttonName) {
    // The first letter of the button's name is the sort key: "DecBut" and "DeclarerSortBut" both
    // give 'D', "XTotIMPbut" gives 'X'. An empty name sorts as 'S'.
    Guard([&] { book_.SortBy(buttonName.isEmpty() ? 'S' : buttonName[0].toLatin1()); });
}

void TScoreBook::PriorHandButClick() {
    Guard([&] { book_.PriorHandButClick(); });
}

void TScoreBook::NextHandButClick() {
    Guard([&] { book_.NextHandButClick(); });
}

void TScoreBook::SelectedHandButClick() {
    Guard([&] { book_.SelectedHandButClick(FromQString(selectedHandNo_->text())); });
}

void TScoreBook::TrickUpBtnClick() {
    Guard([&] { book_.TrickUpBtnClick(); });
}

void TScoreBook::TrickDnBtnClick() {
    Guard([&] { book_.TrickDnBtnClick(); });
}

void TScoreBook::PlayerBoxClick(int index) {
    Guard([&] { book_.PlayerBoxClick(index); });
}

void TScoreBook::WhatPairsClick() {
    using scoring::ResultsOn;
    using scoring::TeamsShown;
    // Both groups are read whichever was clicked, since the book takes the two choices together; a
    // group with nothing chosen yet gives None.
    const TeamsShown teams = Radio("NSPairs")->isChecked()    ? TeamsShown::NorthSouth
                             : Radio("EWPairs")->isChecked()  ? TeamsShown::EastWest
                             : Radio("AllPairs")->isChecked() ? TeamsShown::All
                                                              : TeamsShown::None;
    const ResultsOn boards = Radio("AllHands")->isChecked()    ? ResultsOn::AllHands
                             : Radio("YourHands")->isChecked() ? ResultsOn::YourHands
                                                               : ResultsOn::None;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Guard([&] { book_.WhatPairsClick(teams, boards); });
    QApplication::restoreOverrideCursor();
}

// Returns the number of pages, or 0 when no print could be set up.
int TScoreBook::PrintBtnClick() {
    PrintJob job;
    PrintTarget target;
    target.PdfFolder = folder_.Root();
    target.PdfStem = "Score Book";
    target.AtStep = AtPrintStep;
    // Cleared first so that a print that cannot be set up leaves no earlier file name behind;
    // after a print on a printer it is empty too.
    lastPdf_.clear();
    if (!job.PrepareDirect(target, prompts_)) return 0;
    lastPdf_ = job.PdfName();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int pages = 1;
    // The table page prints its whole picture, including what is scrolled out of sight, while the
    // list pages print captures of the window.
    if (book_.Page == scoring::TableResultsPage)
        lastPrint_ = PrintBitmap(picture_, 1, job);
    else
        pages = NonRoomImage(List(book_.Page), job.Device());
    QApplication::restoreOverrideCursor();
    // This finishes the job and closes a PDF file, so it must come after the painting has ended.
    SayWherePrinted(job, prompts_);
    return pages;
}

// One page per 23 lines: the list scrolled to each page's top line, the
// window captured as it shows and printed as large as the page takes it,
// the page turned to the window's way round, so that nothing of the window
// is cut off and it fills the page.
int TScoreBook::NonRoomImage(MarkupList* list, QPagedPaintDevice& device) {
    const QPalette before = list->palette();
    QPalette white = before;
    white.setColor(QPalette::Base, Qt::white);
    list->setPalette(white);
    {
        // The print ends when this object goes, so the block closes it before the caller finishes
        // the job; the page records are copied out while it still exists.
        FittedPrint print(device);
        for (int top : scoring::PrintTopLines(list->count())) {
            // A top line may lie at or past the end of the list, as with an empty one; the list is
            // then shown at its bottom.
            if (top < list->count())
                list->SetTopIndex(top);
            else
                list->scrollToBottom();
            // Paints the scrolled list at once, as the event loop does not run between pages.
            list->viewport()->repaint();
            // Captures the whole dialog, not just the list, and stops at the first page the
            // printer refuses.
            if (!print.AddPage(grab().toImage())) break;
        }
        lastPrint_ = print.Pages();
    }
    list->setPalette(before);
    list->SetTopIndex(0);
    return static_cast<int>(lastPrint_.size());
}

// --- drawing what the book holds ------------------------------------------------

void TScoreBook::FillList(MarkupList* list, const scoring::BookList& lines, bool totals) {
    // Clearing the list and setting its row both signal a row change, so call this only while
    // refreshing_ is set.
    list->clear();
    for (const auto& line : lines.Lines)
        list->AddLine(totals ? scoring::ScoreBook::TotalLineMarkup(line)
                             : scoring::ScoreBook::ScoreLineMarkup(line));
    list->setCurrentRow(lines.Selected);
}

void TScoreBook::Refresh() {
    refreshing_ = true;
    // Held to the four pages there are, so a page number of 7 shows page 3 and -1 shows page 0.
    const int page = std::clamp(book_.Page, 0, 3);
    tabs_->setCurrentIndex(page);
    pages_->setCurrentIndex(page);
    setWindowTitle(ToQString(book_.Caption));

    // The headings follow the book's scoring word: "IMPs" gives "IMPs", "Total IMPs" and
    // "IMPs/Board".
    const QString word = ToQString(book_.BookValueWord);
    Button("IMPSortBut")->setText(word);
    Button("IMPbut")->setText(word);
    Button("XTotIMPbut")->setText(QStringLiteral("Total ") + word);
    Button("AlIimpsPBdBut")->setText(word + QStringLiteral("/Board"));

    FillList(boardBox_, book_.BoardBox, false);
    FillList(scoreBox_, book_.ScoreBox, false);
    FillList(totalBox_, book_.TotalBox, true);
    playerBox_->clear();
    for (const auto& name : book_.PlayerBox)
        playerBox_->addItem(ToQString(name));
    playerBox_->setCurrentRow(book_.PlayerBoxSelected);
    Label("ResultsFor")->setText(ToQString(book_.ResultsFor));

    Button("PriorHandBut")->setEnabled(book_.PriorHandEnabled);
    Button("NextHandBut")->setEnabled(book_.NextHandEnabled);
    Label("HandNo")->setText(ToQString(book_.HandNumber));
    Label("HandVul")->setText(ToQString(book_.HandVul));
    Label("HandDealer")->setText(ToQString(book_.HandDealer));
    // Written only on the hand page; elsewhere what was typed in the field stays.
    if (page == scoring::HandResultsPage) selectedHandNo_->setText(ToQString(book_.SelectedHandNo));

    Button("TrickDnBtn")->setEnabled(book_.TrickDnEnabled);
    Button("TrickUpBtn")->setEnabled(book_.TrickUpEnabled);
    Label("LabHand")->setText(ToQString(book_.LabHand));
    Label("LabVul")->setText(ToQString(book_.LabVul));
    Label("LabDealer")->setText(ToQString(book_.LabDealer));
    if (page == scoring::TableResultsPage) {
        // Kept as a member because PrintBtnClick prints this same image.
        picture_ = DrawRoomPicture(book_.Picture, book_.PictureHeight);
        image_->setPixmap(QPixmap::fromImage(picture_));
        image_->resize(picture_.size());
    }

    using scoring::ResultsOn;
    using scoring::TeamsShown;
    // With None the buttons stay as they are, because an exclusive group does not let its checked
    // button be unchecked.
    if (book_.Teams != TeamsShown::None)
        Radio(book_.Teams == TeamsShown::NorthSouth ? "NSPairs"
              : book_.Teams == TeamsShown::EastWest ? "EWPairs"
                                                    : "AllPairs")
            ->setChecked(true);
    if (book_.Boards != ResultsOn::None)
        Radio(book_.Boards == ResultsOn::YourHands ? "YourHands" : "AllHands")->setChecked(true);
    // Cleared last, once no widget will be changed any more; from here on tab and row changes
    // count as commands again.
    refreshing_ = false;
}

} // namespace tw::gui
