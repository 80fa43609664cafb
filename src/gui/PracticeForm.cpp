/*
 * Builds the practice dialog and carries texts and choices between its controls and the Form held
 * by editor_, which applies the rules. A player's change follows one path: ReadControls copies all
 * controls into Form, the editor's handler runs, and ShowForm writes the result back. ready_
 * guards that path, so events caused by filling controls, by an open message or by closing start
 * no further check. OK reads the controls once more and stores; the ways of cancelling meet in
 * reject.
 */
#include "gui/PracticeForm.h"

#include "gui/Screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tw::gui {

namespace {

// These tables share the numbering of the arrays of controls: seats run North, East, South, West,
// and suits clubs, diamonds, hearts, spades. Changing the order in one means changing it in all.
constexpr const char* SeatNames[4] = {"North", "East", "South", "West"};
constexpr char SeatLetters[4] = {'n', 'e', 's', 'w'};
constexpr char SuitLetters[4] = {'c', 'd', 'h', 's'};
constexpr char16_t SuitSymbols[4] = {0x2663, 0x2666, 0x2665, 0x2660};

// A radio group of `items` in a titled box, the items numbered from 0.
QGroupBox* MakeRadioGroup(QWidget* parent, const QString& title,
                          std::initializer_list<const char*> items, QButtonGroup*& group,
                          Qt::Orientation orientation) {
    auto* box = new QGroupBox(title, parent);
    QBoxLayout* layout = orientation == Qt::Vertical
                             ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                             : new QHBoxLayout(box);
    group = new QButtonGroup(box);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(QString::fromLatin1(item), box);
        // The ids are what ReadControls stores and ShowForm looks up, so the order of the items
        // carries meaning: for the dealer 0 is Moving and 1 to 4 are North to West.
        group->addButton(button, id++);
        layout->addWidget(button);
    }
    return box;
}

// A label inside a seat's box: drawn on the box's own background.
QLabel* BoxLabel(const QString& text, QWidget* box) {
    auto* label = new QLabel(text, box);
    SetTag(label, 4);
    return label;
}

void SetChecked(QButtonGroup* group, int id) {
    // An id with no button leaves the group's choice as it was.
    if (auto* button = group->button(id)) button->setChecked(true);
}

void SetText(QLineEdit* edit, const std::string& text) {
    const QString shown = ToQString(text);
    // setText moves the caret to the end and drops the selection and undo history, so an edit that
    // already shows the text is left alone.
    if (edit->text() != shown) edit->setText(shown);
}

} // namespace

// The seat boxes and radio groups must exist before ShowForm, which uses every one of their
// pointers.
TPracticeForm::TPracticeForm(deal::TPracticePattern& pattern, Prompts& prompts,
                             const std::array<std::uint32_t, 4>& colours, QWidget* parent)
    : QDialog(parent), editor_(pattern, prompts) {
    setWindowTitle(QStringLiteral("Practice Hand Dealer"));
    auto* layout = new QVBoxLayout(this);
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(12);
    table->setVerticalSpacing(4);
    // The seats sit round the table, each box as small as its edits allow.
    table->addWidget(MakeSeatBox(North), 0, 1, Qt::AlignHCenter | Qt::AlignBottom);
    table->addWidget(MakeSeatBox(West), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    table->addWidget(MakeSeatBox(East), 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    table->addWidget(MakeSeatBox(South), 2, 1, Qt::AlignHCenter | Qt::AlignTop);
    table->addWidget(MakeRadioGroup(this, QStringLiteral("Select the Dealer"),
                                    {"Moving", "North", "East", "South", "West"}, dealer_,
                                    Qt::Vertical),
                     1, 1, Qt::AlignCenter);
    auto* mixBox = MakeRadioGroup(this, QStringLiteral("Mix Practice Hands with Random Deals"),
                                  {"No", "Yes"}, mix_, Qt::Horizontal);
    table->addWidget(mixBox, 2, 0, Qt::AlignLeft | Qt::AlignBottom);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    default_ = new QPushButton(QStringLiteral("Default Values"), this);
    for (auto* b : {ok_, cancel_, default_})
        buttons->addWidget(b);
    // A dialog's push button otherwise becomes the default while it has the focus, and Enter would
    // press it instead of OK.
    default_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    table->addLayout(buttons, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(table);

    connect(ok_, &QPushButton::clicked, this, &TPracticeForm::OKButClick);
    connect(cancel_, &QPushButton::clicked, this, &TPracticeForm::CancelButClick);
    connect(default_, &QPushButton::clicked, this, &TPracticeForm::ClearButClick);

    ColorForm(this, colours, false);
    ShowForm();
    hcpMin_[South]->setFocus();
    // Set last, so that nothing signalled while the window is built or filled reaches the editor.
    ready_ = true;
}

QLineEdit* TPracticeForm::MakeEdit(const QString& name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    // The validator below also accepts empty text. That matters because QLineEdit reports
    // editingFinished only for acceptable input, so a cleared suit edit is still checked.
    edit->setMaxLength(2);
    // Two digits; a stored limit may hold a blank.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,2}")), edit));
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("888")) + 16);
    // Lets eventFilter place the caret after a click.
    edit->installEventFilter(this);
    return edit;
}

// Makes one seat's controls and stores them in the member arrays under the seat's index. The box
// owns its labels and radio buttons, and the lambdas keep the seat number for the handlers.
QWidget* TPracticeForm::MakeSeatBox(int seat) {
    const auto s = Index(seat);
    const QChar letter = QLatin1Char(SeatLetters[s]);
    auto* box = new QGroupBox(QString::fromLatin1(SeatNames[s]), this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->addWidget(BoxLabel(QStringLiteral("Min"), box), 0, 1, Qt::AlignCenter);
    grid->addWidget(BoxLabel(QStringLiteral("Max"), box), 0, 2, Qt::AlignCenter);

    grid->addWidget(BoxLabel(QStringLiteral("HCP"), box), 1, 0);
    hcpMin_[s] = MakeEdit(QStringLiteral("hcp") + letter + QLatin1Char('l'));
    hcpMax_[s] = MakeEdit(QStringLiteral("hcp") + letter + QLatin1Char('h'));
    grid->addWidget(hcpMin_[s], 1, 1);
    grid->addWidget(hcpMax_[s], 1, 2);
    // HCP limits are checked at each keystroke. textEdited comes from the player's typing and not
    // from setText, so ShowForm does not set off another check.
    connect(hcpMin_[s], &QLineEdit::textEdited, this,
            [this, seat] { HCPnlChange(seat, deal::RangeEnd::Min); });
    connect(hcpMax_[s], &QLineEdit::textEdited, this,
            [this, seat] { HCPnlChange(seat, deal::RangeEnd::Max); });

    // Spades at the top, as a hand is read.
    for (int suit = 3; suit >= 0; --suit) {
        const auto su = Index(suit);
        // Spades (3) land in row 2 and clubs (0) in row 5, which leaves row 6 for the distribution
        // buttons.
        const int row = 2 + (3 - suit);
        auto* symbol = BoxLabel(QString(QChar(SuitSymbols[su])), box);
        QFont font = symbol->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        symbol->setFont(font);
        if (suit == 1 || suit == 2)
            symbol->setStyleSheet(QStringLiteral("color: #C00000"));
        else
            symbol->setStyleSheet(QStringLiteral("color: black"));
        grid->addWidget(symbol, row, 0, Qt::AlignCenter);
        // The names join suit, seat and end: North's spades get "snl" and "snh".
        const QString stem = QString(QLatin1Char(SuitLetters[su])) + letter;
        suitMin_[s][su] = MakeEdit(stem + QLatin1Char('l'));
        suitMax_[s][su] = MakeEdit(stem + QLatin1Char('h'));
        grid->addWidget(suitMin_[s][su], row, 1);
        grid->addWidget(suitMax_[s][su], row, 2);
        // Suit lengths are checked when the edit is left or Enter is pressed, not while the player
        // is still typing.
        connect(suitMin_[s][su], &QLineEdit::editingFinished, this,
                [this, seat, suit] { SuitExit(seat, suit, deal::RangeEnd::Min); });
        connect(suitMax_[s][su], &QLineEdit::editingFinished, this,
                [this, seat, suit] { SuitExit(seat, suit, deal::RangeEnd::Max); });
    }

    auto* distribution = new QHBoxLayout;
    dist_[s] = new QButtonGroup(box);
    dist_[s]->setObjectName(QStringLiteral("dist") + letter);
    // Id 1 is Balanced, the same value that Form.Balanced holds.
    for (int id = 0; id < 2; ++id) {
        auto* button =
            new QRadioButton(id == 0 ? QStringLiteral("Random") : QStringLiteral("Balanced"), box);
        dist_[s]->addButton(button, id);
        distribution->addWidget(button);
    }
    grid->addLayout(distribution, 6, 0, 1, 3);
    // idClicked also comes when the chosen button is clicked again. Form still holds the earlier
    // choice here, because DistribClick reads the controls later, so the comparison drops such
    // clicks.
    connect(dist_[s], &QButtonGroup::idClicked, this, [this, seat, s](int id) {
        if (ready_ && id != editor_.Form.Balanced[s]) DistribClick(seat);
    });
    return box;
}

QLineEdit* TPracticeForm::HcpEdit(int seat, deal::RangeEnd end) const {
    return end == deal::RangeEnd::Min ? hcpMin_[Index(seat)] : hcpMax_[Index(seat)];
}

QLineEdit* TPracticeForm::SuitEdit(int seat, int suit, deal::RangeEnd end) const {
    return end == deal::RangeEnd::Min ? suitMin_[Index(seat)][Index(suit)]
                                      : suitMax_[Index(seat)][Index(suit)];
}

// Copies the texts as they stand, blanks and empty ones included; judging them is left to the
// editor.
void TPracticeForm::ReadControls() {
    auto& form = editor_.Form;
    for (std::size_t s = 0; s < 4; ++s) {
        form.HcpMin[s] = FromQString(hcpMin_[s]->text());
        form.HcpMax[s] = FromQString(hcpMax_[s]->text());
        for (std::size_t su = 0; su < 4; ++su) {
            form.SuitMin[s][su] = FromQString(suitMin_[s][su]->text());
            form.SuitMax[s][su] = FromQString(suitMax_[s][su]->text());
        }
        form.Balanced[s] = dist_[s]->checkedId() == 1 ? 1 : 0;
    }
    // checkedId is -1 when nothing is chosen. Without the max, the cast would store 255 instead of
    // 0, "Moving".
    form.DealerChoice = static_cast<std::uint8_t>(std::max(0, dealer_->checkedId()));
    form.MixRandom = mix_->checkedId() == 1 ? 1 : 0;
}

void TPracticeForm::ShowForm() {
    // The earlier value is put back at the end, since callers come here both with ready_ set and
    // with it already cleared.
    const bool wasReady = ready_;
    ready_ = false;
    const auto& form = editor_.Form;
    for (std::size_t s = 0; s < 4; ++s) {
        SetText(hcpMin_[s], form.HcpMin[s]);
        SetText(hcpMax_[s], form.HcpMax[s]);
        for (std::size_t su = 0; su < 4; ++su) {
            SetText(suitMin_[s][su], form.SuitMin[s][su]);
            SetText(suitMax_[s][su], form.SuitMax[s][su]);
        }
        SetChecked(dist_[s], form.Balanced[s]);
    }
    SetChecked(dealer_, form.DealerChoice);
    SetChecked(mix_, form.MixRandom);
    ready_ = wasReady;
}

// Once the window closes, leaving an edit checks nothing more.
void TPracticeForm::OKButClick() {
    // Takes in whatever the controls show now, so StoreData does not work from an older Form.
    ReadControls();
    editor_.StoreData();
    ready_ = false;
    accept();
}

void TPracticeForm::CancelButClick() {
    reject();
}

// QDialog calls this for Escape too, so the editor's cancel step belongs here and not in
// CancelButClick, where it would run twice.
void TPracticeForm::reject() {
    editor_.CancelButClick();
    ready_ = false;
    QDialog::reject();
}

void TPracticeForm::ClearButClick() {
    // The controls are not read first: ShowForm puts the editor's Form over whatever was typed.
    editor_.ClearButClick();
    ShowForm();
    update();
}

void TPracticeForm::DistribClick(int seat) {
    if (!ready_) return;
    // Limits typed but not yet checked must be in Form before the editor acts, or ShowForm would
    // write the older texts back over them.
    ReadControls();
    editor_.DistribClick(seat);
    ShowForm();
    update();
}

// The checks show messages; while one is open the focus moves, and no
// second check starts.
void TPracticeForm::HCPnlChange(int seat, deal::RangeEnd end) {
    if (!ready_) return;
    ready_ = false;
    ReadControls();
    const int caret = editor_.HCPnlChange(seat, end);
    ShowForm();
    // Must follow ShowForm, whose setText may have moved the caret to the end. A negative result
    // leaves the caret where it is.
    if (caret >= 0) HcpEdit(seat, end)->setCursorPosition(caret);
    ready_ = true;
}

void TPracticeForm::SuitExit(int seat, int suit, deal::RangeEnd end) {
    if (!ready_) return;
    // A message box takes the focus from an edit, which can report editingFinished again; the
    // cleared flag makes that nested call return at once.
    ready_ = false;
    ReadControls();
    editor_.SuitExit(seat, suit, end);
    ShowForm();
    ready_ = true;
}

// The edits are destroyed after this window's own part: an edit that has
// the focus then reports leaving it, and its check must not run on a window
// that is already gone.
TPracticeForm::~TPracticeForm() {
    // The edits are children of the dialog and still exist here; the base class deletes them after
    // editor_ and the arrays are gone. Blocking covers both signals whose lambdas use this window:
    // textEdited and editingFinished.
    for (std::size_t s = 0; s < 4; ++s) {
        hcpMin_[s]->blockSignals(true);
        hcpMax_[s]->blockSignals(true);
        for (std::size_t su = 0; su < 4; ++su) {
            suitMin_[s][su]->blockSignals(true);
            suitMax_[s][su]->blockSignals(true);
        }
    }
}

// A click in an edit whose text begins with a blank puts the caret after
// that blank, where the digit goes.
bool TPracticeForm::eventFilter(QObject* watched, QEvent* event) {
    // The press has already placed the caret, so the release can move it. With a single blank in
    // the edit, the caret goes to position 1 and typing 7 gives " 7".
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* edit = qobject_cast<QLineEdit*>(watched);
            edit != nullptr && edit->text().startsWith(QLatin1Char(' ')))
            edit->setCursorPosition(1);
    // The event is passed on, so the edit still handles the release itself.
    return QDialog::eventFilter(watched, event);
}

} // namespace tw::gui
