/*
 * Builds and runs a window for setting up a board by hand, with four hand panels, rank buttons for
 * each suit, radio rows and a list of hand files. The deal itself is kept outside the widgets: a
 * click is passed to editor_, and Refresh then reads the editor, the hand file and the game state
 * back into the whole window. The rank buttons carry their suit and rank in their object names,
 * which AddCardClick and Refresh both take apart. FormActivate must run before the first Refresh,
 * and FormClose runs once, from done or from the destructor.
 */
#include "gui/CustomDealer.h"

#include "deal/DealGenerator.h"
#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "gui/Screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tw::gui {

namespace {

// The hand panels: North and South a row of up to 16 cards, East and West a
// row per suit.
constexpr QSize RowPanel(420, 100);
constexpr QSize SuitRowsPanel(196, 206);

// The order gives the button columns. The last two are not ranks: X stands for a small card and V
// for a void, and both go to the editor as the second character of the button's name.
constexpr std::array<const char*, 15> ButtonRanks{"2", "3", "4", "5", "6", "7", "8", "9",
                                                  "T", "J", "Q", "K", "A", "X", "V"};
// Indexed by suit number, clubs first. The constructor reads these with fromUtf8, so the literals
// must be compiled as UTF-8.
constexpr std::array<const char*, 4> SuitSymbols{"\u2663", "\u2666", "\u2665", "\u2660"};

} // namespace

// --- the window ----------------------------------------------------------------------

TCustDealer::TCustDealer(GameState& state, deal::TZKF& handFile, deal::DealGenerator& dealer,
                         const deal::ProgramFolder& folder, const CardImages& images,
                         QWidget* parent)
    : QDialog(parent), state_(state), handFile_(handFile), images_(images),
      editor_(state, handFile, dealer, folder) {
    setWindowTitle(QStringLiteral("Custom Dealer"));
    // The first three rows form the table, with a hand on each side and the board in the middle
    // cell; the fourth holds the suit buttons and the file commands.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(MakeHandPanel(North), 0, 1, Qt::AlignCenter);
    grid->addWidget(MakeHandPanel(West), 1, 0, Qt::AlignCenter);
    grid->addWidget(MakeHandPanel(East), 1, 2, Qt::AlignCenter);
    grid->addWidget(MakeHandPanel(South), 2, 1, Qt::AlignCenter);

    // The middle: the board picture, "Deal to", dealer and vulnerability.
    auto* middle = new QWidget(this);
    auto* middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    auto* board = new QFrame(middle);
    board->setObjectName(QStringLiteral("DupBoard"));
    board->setFrameShape(QFrame::Panel);
    board->setFrameShadow(QFrame::Raised);
    auto* boardLayout = new QVBoxLayout(board);
    boardLayout->setContentsMargins(6, 4, 6, 4);
    boardLayout->addWidget(new QLabel(QStringLiteral("Board"), board), 0, Qt::AlignHCenter);
    picture_ = new BoardPicture(board);
    picture_->setFixedSize(52, 52);
    boardNo_ = new QLabel(picture_);
    boardNo_->setObjectName(QStringLiteral("BoardNo"));
    // The number is a child of the picture and centred in it: 12 pixels, 28 for the label and 12
    // again make up the 52.
    boardNo_->setGeometry(12, 12, 28, 28);
    boardNo_->setAlignment(Qt::AlignCenter);
    QFont bold = boardNo_->font();
    bold.setBold(true);
    boardNo_->setFont(bold);
    boardLayout->addWidget(picture_, 0, Qt::AlignHCenter);
    boardText_ = new QLabel(board);
    boardText_->setObjectName(QStringLiteral("BoardText"));
    boardText_->setAlignment(Qt::AlignCenter);
    boardLayout->addWidget(boardText_);
    middleLayout->addWidget(board, 0, Qt::AlignVCenter);
    auto* groups = new QVBoxLayout;
    auto* dealToBox = new QGroupBox(QStringLiteral("Deal to"), middle);
    dealToBox->setObjectName(QStringLiteral("DealTo"));
    // The order must follow Seat, because a button's position becomes its id and the click handler
    // casts that id to a seat. The dealer row below depends on the same order.
    dealTo_ = MakeRadioRow(dealToBox, {QStringLiteral("N"), QStringLiteral("E"),
                                       QStringLiteral("S"), QStringLiteral("W")});
    auto* dealerBox = new QGroupBox(QStringLiteral("Dealer"), middle);
    dealerBox->setObjectName(QStringLiteral("Dealer"));
    dealerGroup_ = MakeRadioRow(dealerBox, {QStringLiteral("North"), QStringLiteral("East"),
                                            QStringLiteral("South"), QStringLiteral("West")});
    auto* vulBox = new QGroupBox(QStringLiteral("Vulnerability"), middle);
    vulBox->setObjectName(QStringLiteral("Vulnerability"));
    // Ids 0 to 3 must agree with the low two bits of handFile_.Vulnerability, by which Refresh
    // picks the button to check.
    vulGroup_ = MakeRadioRow(vulBox, {QStringLiteral("None"), QStringLiteral("N-S"),
                                      QStringLiteral("E-W"), QStringLiteral("Both")});
    for (auto* box : {dealToBox, dealerBox, vulBox})
        groups->addWidget(box);
    middleLayout->addLayout(groups, 1);
    grid->addWidget(middle, 1, 1);

    // The suit buttons, one row per suit, spades on top.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(2);
    buttons->setVerticalSpacing(2);
    for (int suit = Spades; suit >= Clubs; --suit) {
        const int row = Spades - suit;
        auto* symbol =
            new QLabel(QString::fromUtf8(SuitSymbols[static_cast<std::size_t>(suit)]), this);
        QFont big = symbol->font();
        big.setPointSize(big.pointSize() + 4);
        symbol->setFont(big);
        if (suit == Hearts || suit == Diamonds)
            symbol->setStyleSheet(QStringLiteral("color: #d00000;"));
        buttons->addWidget(symbol, row, 0);
        for (std::size_t k = 0; k < ButtonRanks.size(); ++k) {
            const QString rank = QString::fromLatin1(ButtonRanks[k]);
            // Only the caption changes for T, X and V; the object name keeps the capital letter
            // that the other methods look for.
            QString caption = rank == QStringLiteral("T") ? QStringLiteral("10") : rank;
            if (rank == QStringLiteral("X")) caption = QStringLiteral("x");
            if (rank == QStringLiteral("V")) caption = QStringLiteral("v");
            auto* b = new QPushButton(caption, this);
            // The suit letter comes first and the rank second, so S and T make ST. Refresh and
            // AddCardClick read these two positions, and a longer rank text such as 10 would break
            // them.
            b->setObjectName(QString::fromLatin1(SuitLetters[suit].data(), 1) + rank);
            // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the
            // file box would then press one of them.
            b->setAutoDefault(false);
            b->setFixedSize(30, 26);
            if (rank == QStringLiteral("V")) b->setToolTip(QStringLiteral("This Suit VOID"));
            connect(b, &QPushButton::clicked, this, [this, b] { AddCardClick(b); });
            // Column 0 has the suit symbol, so rank k goes to column k + 1, and x and v go one
            // further to leave column 14 as a gap. The ace, k = 12, is in column 13, x in 15 and v
            // in 16.
            buttons->addWidget(b, row, static_cast<int>(k) + 1 + (k >= 13 ? 1 : 0));
            suitButtons_.push_back(b);
        }
    }
    buttons->setColumnMinimumWidth(14, 8);
    grid->addLayout(buttons, 3, 0, 1, 2, Qt::AlignLeft);

    // The file and the commands.
    auto* commands = new QVBoxLayout;
    commands->addWidget(new QLabel(QStringLiteral("Save Hand in File"), this));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("ComboBox"));
    combo_->setEditable(true);
    // Qt does not add a typed name to the list by itself; the entries come from editor_.FileNames
    // in Refresh.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMinimumWidth(180);
    commands->addWidget(combo_);
    auto* row = new QHBoxLayout;
    // The doubled ampersand shows as a single one; one alone would mark a shortcut key.
    deal_ = new QPushButton(QStringLiteral("Deal && Save"), this);
    deal_->setObjectName(QStringLiteral("ButDeal"));
    deal_->setToolTip(QStringLiteral("Select a file before saving"));
    clear_ = new QPushButton(QStringLiteral("Clear"), this);
    clear_->setObjectName(QStringLiteral("ButClear"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("ButClose"));
    for (auto* b : {deal_, clear_, close_}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    commands->addLayout(row);
    commands->addStretch();
    grid->addLayout(commands, 3, 2);

    // idClicked is sent for the user's clicks and not for setChecked, so Refresh can set the radio
    // buttons without coming back into these handlers.
    connect(dealTo_, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.ToHandGroupClick(static_cast<Seat>(id));
        Refresh();
    });
    connect(dealerGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.DealerGroupClick(static_cast<Seat>(id));
        Refresh();
    });
    connect(vulGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        editor_.VulGroupClick(id);
        Refresh();
    });
    // Picking an entry and finishing the typed text both lead to ComboBoxExit, so it may run more
    // than once for one choice.
    connect(combo_, &QComboBox::activated, this, &TCustDealer::ComboBoxExit);
    connect(combo_->lineEdit(), &QLineEdit::editingFinished, this, &TCustDealer::ComboBoxExit);
    connect(deal_, &QPushButton::clicked, this, &TCustDealer::ButDealClick);
    connect(clear_, &QPushButton::clicked, this, &TCustDealer::ButClearClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    ColorForm(this, state_.Options.ScreenColours, false);
    // The editor is started before the first Refresh, which already reads its file names, board
    // number and chosen hand.
    editor_.FormActivate();
    Refresh();
}

// FormClose gets false here, the value it also gets when the dialog is rejected. closed_ tells
// whether done has already made the call.
TCustDealer::~TCustDealer() {
    // A window freed without being closed still gives the table back its hands.
    if (!closed_) editor_.FormClose(false);
}

// Makes a seat's panel with 16 hidden cards and hands them to a HandDisplay, which Refresh uses to
// show the hand. The panel is the cards' parent, so Qt deletes them with it.
QFrame* TCustDealer::MakeHandPanel(Seat seat) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Hand") + QString::fromLatin1(SeatNames[seat].data()));
    const bool row = seat == North || seat == South;
    panel->setFixedSize(row ? RowPanel : SuitRowsPanel);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setToolTip(QString::fromLatin1(SeatNames[seat].data()));
    std::vector<TMyCard*> cards;
    for (int i = 1; i <= 16; ++i) {
        auto* card = new TMyCard(images_, panel);
        // The numbers run on through the seats, 16 to each: seat 1 has MyCard17 to MyCard32.
        card->setObjectName(QStringLiteral("MyCard%1").arg(seat * 16 + i));
        card->setToolTip(QStringLiteral("Click on card to return it to the \"Deck\""));
        card->hide();
        connect(card, &TMyCard::Clicked, this, &TCustDealer::CardClick);
        cards.push_back(card);
    }
    hands_[seat] = std::make_unique<HandDisplay>(seat, panel, std::move(cards), nullptr);
    return panel;
}

// Each button's id is its position in items. The click handlers and Refresh rely on this, so
// reordering the texts changes what a click means.
QButtonGroup* TCustDealer::MakeRadioRow(QWidget* box, const QStringList& items) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    return group;
}

// Finds a button by its two-character object name and returns null when there is none, so the
// caller must check.
QPushButton* TCustDealer::SuitButton(const QString& name) const {
    for (auto* b : suitButtons_)
        if (b->objectName() == name) return b;
    return nullptr;
}

// Brings every widget into line with the editor, the hand file and the game state. While
// refreshing_ is up, ComboBoxExit returns at once, so rebuilding the file list is not taken for a
// choice of file.
void TCustDealer::Refresh() {
    refreshing_ = true;
    for (int seat = North; seat <= West; ++seat) {
        const auto s = static_cast<Seat>(seat);
        HandDisplay& hand = *hands_[s];
        for (TMyCard* card : hand.Cards())
            card->SetShade(editor_.Shaded(s));
        hand.ShowCustomHand(state_);
        // A row of up to 16 cards is centred in its panel.
        if (seat == North || seat == South) {
            // Starting from the far ends lets the first shown card set both edges. With none shown
            // they keep these values, but then the loop below has no card to move.
            int left = RowPanel.width(), right = 0;
            for (TMyCard* card : hand.Cards())
                if (!card->isHidden()) {
                    left = std::min(left, card->x());
                    // right is one past the last pixel, because QRect::right gives the last pixel
                    // itself; right - left is then the true width.
                    right = std::max(right, card->geometry().right() + 1);
                }
            // Cards from 40 to 240 in the 420-wide panel give (420 - 200) / 2 - 40 = 70 and move
            // to 110 to 310. A row already centred gets a shift of 0.
            const int shift = (RowPanel.width() - (right - left)) / 2 - left;
            for (TMyCard* card : hand.Cards())
                if (!card->isHidden()) card->move(card->pos() + QPoint(shift, 0));
        }
    }
    for (auto* b : suitButtons_) {
        const QString name = b->objectName();
        const auto suit = static_cast<TSuit>(SuitOfChar(name.at(0).toLatin1()));
        const char which = name.at(1).toLatin1();
        // The void button stays enabled whatever the hands hold; the small-card button and the
        // ranks depend on what the editor still allows in that suit.
        if (which == 'V')
            b->setEnabled(true);
        else if (which == 'X')
            b->setEnabled(editor_.SmallButtonEnabled(suit));
        else
            b->setEnabled(editor_.RankButtonEnabled(suit, RankOfChar(which)));
    }
    dealTo_->button(editor_.DealToHand)->setChecked(true);
    dealerGroup_->button(handFile_.Dealer)->setChecked(true);
    // The mask keeps the id within 0 to 3, since button returns null for an id it does not have. A
    // value of 6 checks button 2, E-W.
    vulGroup_->button(handFile_.Vulnerability & 3)->setChecked(true);
    picture_->Set(editor_.BoardNumber(), handFile_.VulStatus(NorthSouth),
                  handFile_.VulStatus(EastWest), handFile_.Dealer);
    boardNo_->setText(QString::number(editor_.BoardNumber()));
    boardText_->setText(QStringLiteral("Dealer %1\n%2")
                            .arg(QString::fromLatin1(SeatLetters[handFile_.Dealer].data(), 1))
                            .arg(ToQString(handFile_.WhosVul())));

    // This silences the combo box only. Its line edit is an object of its own and can still
    // signal, a case refreshing_ covers.
    combo_->blockSignals(true);
    combo_->clear();
    for (const auto& name : editor_.FileNames)
        combo_->addItem(ToQString(name));
    combo_->setCurrentIndex(editor_.FileIndex);
    combo_->blockSignals(false);
    refreshing_ = false;
}

// The second character may be a rank, X or V; the editor is given it as it stands.
void TCustDealer::AddCardClick(QPushButton* button) {
    const QString name = button->objectName();
    editor_.AddCardClick(name.at(0).toLatin1(), name.at(1).toLatin1());
    Refresh();
}

// The signal brings only the card, so its seat is found by looking for the pointer in each hand. A
// card belongs to one panel, and the search ends at the first match.
void TCustDealer::CardClick(TMyCard* card) {
    for (int seat = North; seat <= West; ++seat) {
        const auto& cards = hands_[seat]->Cards();
        if (std::find(cards.begin(), cards.end(), card) == cards.end()) continue;
        editor_.CardClick(static_cast<Seat>(seat), static_cast<TSuit>(card->Suit()), card->Rank());
        Refresh();
        return;
    }
}

// The chosen file is the item chosen in the list, else the typed name.
void TCustDealer::ComboBoxExit() {
    if (refreshing_) return;
    const int index = combo_->currentIndex();
    const QString typed = combo_->currentText().trimmed();
    std::string chosen;
    // In an editable combo box the index can stay on an earlier entry while another name is typed,
    // so the entry counts only when its text matches.
    if (index >= 0 && combo_->itemText(index) == typed)
        chosen = FromQString(combo_->itemText(index));
    else
        chosen = FromQString(typed);
    const std::string open = handFile_.FileName;
    // Naming the file already open does nothing, whatever the case of the letters: Monday matches
    // an open MONDAY.ZKF. An empty name is not stopped here and goes on to the editor.
    if (!chosen.empty() &&
        ToQString(chosen + ".zkf").compare(ToQString(open), Qt::CaseInsensitive) == 0)
        return;
    editor_.ComboBoxExit(chosen);
    Refresh();
}

void TCustDealer::ButDealClick() {
    editor_.ButDealClick();
    Refresh();
}

void TCustDealer::ButClearClick() {
    editor_.ButClearClick();
    Refresh();
}

// Accepting and rejecting both pass through here. The Close button accepts, so FormClose gets
// true; Escape rejects and gives false. closed_ is set before the call, so neither a second done
// nor the destructor closes the editor again.
void TCustDealer::done(int result) {
    if (!closed_) {
        closed_ = true;
        editor_.FormClose(result == QDialog::Accepted);
    }
    QDialog::done(result);
}

} // namespace tw::gui
