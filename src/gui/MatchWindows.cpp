/*
 * Builds the match windows and passes their clicks to the scoring and deal functions. The score
 * pad copies the texts of its MatchScorePad into a table and labels on each activation, and prints
 * by capturing itself. The player dialog sends the box's content to MatchPlayerOK and closes on OK
 * only when that succeeds; the new-match dialog writes the scoring method into the shared
 * GameState options as soon as it is clicked, but reads the length only at Start. Other windows
 * are reached through the MatchLinks callbacks, which may be empty.
 */
#include "gui/MatchWindows.h"

#include "deal/GameState.h"
#include "deal/PlayerStats.h"
#include "gui/Screen.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace tw::gui {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect where) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(where);
    return button;
}

QLabel* Text(QWidget* parent, const char* name, const QString& text, QRect where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(where);
    return label;
}

// Runs a handler of the windows, keeping exceptions off the event loop.
template <class F> void Safely(Prompts& prompts, F&& action) {
    // Only exceptions derived from std::exception turn into a message; others pass through.
    try {
        action();
    } catch (const std::exception& e) {
        prompts.Message(e.what(), MessageKind::Error);
    }
}

// Watches a player box's text for the focus leaving it.
class PlayerBoxWatch : public QObject {
public:
    // The box is the QObject parent, so the watcher is deleted with it and box_ cannot outlive its
    // target.
    PlayerBoxWatch(QComboBox* box, std::function<void()> choose,
                   std::vector<const QWidget*> deciding)
        : QObject(box), box_(box), choose_(std::move(choose)), deciding_(std::move(deciding)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is tested first because the cast to QFocusEvent is valid only for focus events.
        // The event is then passed on, not swallowed, so the box still does its own focus
        // handling.
        if (event->type() == QEvent::FocusOut && Left(static_cast<QFocusEvent*>(event)->reason()))
            choose_();
        return QObject::eventFilter(watched, event);
    }

private:
    // Left for another control of the same window, one that does not decide.
    bool Left(Qt::FocusReason reason) const {
        // These reasons mean a popup such as the box's own list, a switch of the active window, or
        // the menu bar: the user has not finished with the box.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return false;
        // When FocusOut arrives, the application's focus widget is already the control gaining the
        // focus, so it tells where the user went. Null means that no control has it. The box's own
        // children, such as its text field, count as the box.
        const QWidget* to = QApplication::focusWidget();
        if (to == nullptr || to == box_ || box_->isAncestorOf(to)) return false;
        if (to->window() != box_->window()) return false;
        // Compared by address only. A listed control makes the choice, or drops it, in its own
        // click handler, so choosing here as well would come too early.
        for (const QWidget* w : deciding_)
            if (w == to) return false;
        return true;
    }
    QComboBox* box_;
    std::function<void()> choose_;
    std::vector<const QWidget*> deciding_;
};

} // namespace

void ConnectPlayerBox(QComboBox* box, std::function<void()> choose,
                      std::vector<const QWidget*> deciding) {
    // Without NoInsert, Enter in the text field would add the typed name to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // activated is emitted for a user's choice, not for setCurrentIndex, so refilling the box in
    // code does not run `choose`. The lambda copies `choose`, which must happen before the move
    // below empties it.
    QObject::connect(box, &QComboBox::activated, box, [choose](int) { choose(); });
    // The box holds the focus for its text field.
    box->installEventFilter(new PlayerBoxWatch(box, std::move(choose), std::move(deciding)));
}

std::string SelectedPlayer(const QComboBox& box) {
    const int at = box.currentIndex();
    // In an editable box the index can stay on an item while the user types something else. With
    // "Player A" selected and "Player AB" typed, the texts differ and the result is empty.
    if (at < 0 || box.itemText(at) != box.currentText()) return {};
    return FromQString(box.itemText(at));
}

// --- the match score pad -----------------------------------------------------

TMatchScoreDlg::TMatchScoreDlg(GameState& state, deal::TZKF& handFile,
                               const deal::ProgramFolder& folder, Prompts& prompts,
                               MatchLinks links, QWidget* parent)
    : QDialog(parent), folder_(folder), prompts_(prompts), links_(std::move(links)),
      pad_(state, handFile) {
    setObjectName(QStringLiteral("MatchScoreDlg"));
    setWindowTitle(QStringLiteral("Match Score Pad"));
    const int left = 10;
    MatchGrid = new QTableWidget(0, scoring::MatchScorePad::Columns, this);
    MatchGrid->setObjectName(QStringLiteral("MatchGrid"));
    MatchGrid->horizontalHeader()->hide();
    MatchGrid->verticalHeader()->hide();
    MatchGrid->verticalHeader()->setDefaultSectionSize(22);
    MatchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A display only: no cell is picked out.
    MatchGrid->setSelectionMode(QAbstractItemView::NoSelection);
    MatchGrid->setFocusPolicy(Qt::NoFocus);
    MatchGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MatchGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One width per column, so the array needs at least Columns entries. After the board column
    // come two equal groups of five, one for each team.
    const int widths[] = {52, 70, 40, 50, 60, 66, 70, 40, 50, 60, 66};
    // Starts with the frame on both sides and the scroll bar, which is always shown. The columns
    // add 624 pixels, so they fit without the horizontal scroll bar that is switched off above.
    int gridWidth =
        2 * MatchGrid->frameWidth() + MatchGrid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < scoring::MatchScorePad::Columns; ++c) {
        MatchGrid->setColumnWidth(c, widths[c]);
        gridWidth += widths[c];
    }
    MatchGrid->setGeometry(left, 56, gridWidth, 410);
    MatchGrid->setStyleSheet(QStringLiteral("QTableWidget { background: #C0C0C0; }"));
    // The fixed size must be set before width() is used to centre the buttons.
    setFixedSize(gridWidth + 2 * left, 520);
    // The headings stand over their columns.
    const auto column = [&](int c) {
        return left + MatchGrid->frameWidth() + MatchGrid->horizontalHeader()->sectionPosition(c);
    };
    // A single text stands over four columns, its spaces placing the words; the fifth column of
    // each group has its own label, filled by ShowGrid. column() relies on the widths set above:
    // column 6 begins 52 + 70 + 40 + 50 + 60 + 66 = 338 pixels into the grid.
    const QString heads = QStringLiteral("Contract    By       Made    Score");
    Text(this, "BoardLabel", QStringLiteral("Board"), QRect(column(0) + 3, 34, 50, 18));
    Text(this, "Heads1", heads, QRect(column(1) + 3, 34, column(5) - column(1) - 6, 18));
    Text(this, "Heads2", heads, QRect(column(6) + 3, 34, column(10) - column(6) - 6, 18));
    MatchTeamLabel1 =
        Text(this, "MatchTeamLabel1", {}, QRect(column(1) + 3, 10, column(6) - column(1) - 6, 20));
    MatchTeamLabel2 = Text(this, "MatchTeamLabel2", QStringLiteral("Opponent"),
                           QRect(column(6) + 3, 10, column(10) + widths[10] - column(6) - 6, 20));
    Label1 = Text(this, "Label1", {}, QRect(column(5), 34, widths[5] - 10, 18));
    Label2 = Text(this, "Label2", {}, QRect(column(10), 34, widths[10] - 10, 18));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The row of buttons is 320 pixels wide, from 0 to 230 + 90, so starting 160 left of the
    // middle centres it.
    const int buttons = width() / 2 - 160;
    auto* ok = Button(this, "OKBtn", "&OK", QRect(buttons, 478, 90, 28));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* book = Button(this, "ScoreBookBtn", "&Score Book", QRect(buttons + 110, 478, 100, 28));
    connect(book, &QPushButton::clicked, this, [this] {
        if (links_.ShowScoreBook) links_.ShowScoreBook();
    });
    auto* print = Button(this, "PrintMatch", "&Print", QRect(buttons + 230, 478, 90, 28));
    connect(print, &QPushButton::clicked, this,
            [this] { Safely(prompts_, [&] { PrintMatchClick(); }); });
}

void TMatchScoreDlg::FormActivate() {
    // The pad works out its rows and labels first, as ShowGrid only copies what it holds. show()
    // does not block, so the window stays open beside the others.
    pad_.FormActivate();
    ShowGrid();
    show();
    raise();
}

void TMatchScoreDlg::ShowGrid() {
    const auto& grid = pad_.Grid();
    MatchGrid->clearSelection();
    // Surplus rows from an earlier showing are dropped here. In the rows that stay, setItem
    // deletes the old item and the table owns the new one, so nothing has to be freed.
    MatchGrid->setRowCount(static_cast<int>(grid.size()));
    for (int r = 0; r < static_cast<int>(grid.size()); ++r)
        for (int c = 0; c < scoring::MatchScorePad::Columns; ++c) {
            auto* item = new QTableWidgetItem(
                ToQString(grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            // Board, contracts and declarers to the left, the numbers to the right.
            const bool text = c <= 2 || c == 6 || c == 7;
            item->setTextAlignment((text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            MatchGrid->setItem(r, c, item);
        }
    MatchTeamLabel1->setText(ToQString(pad_.MatchTeamLabel1));
    MatchTeamLabel2->setText(ToQString(pad_.MatchTeamLabel2));
    Label1->setText(ToQString(pad_.Label1));
    Label2->setText(ToQString(pad_.Label2));
}

QImage TMatchScoreDlg::PrintPicture() {
    MatchGrid->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    // grab() renders the window off the screen at this moment, so the white sheet has to be set
    // before it and the grey one put back after it.
    const QImage picture = grab().toImage();
    MatchGrid->setStyleSheet(QStringLiteral("QTableWidget { background: #C0C0C0; }"));
    return picture;
}

int TMatchScoreDlg::PrintMatchClick() {
    PrintJob job;
    PrintTarget target;
    target.PdfFolder = folder_.Root();
    target.PdfStem = "Match Score Pad";
    // Cleared before the job is prepared, so a print that does not go ahead leaves LastPrint empty
    // and returns 0 instead of showing the previous pages.
    lastPrint_.clear();
    if (!job.PrepareDirect(target, prompts_)) return 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The capture waits until the job is prepared, so nothing is rendered for a print that is
    // refused.
    const QImage picture = PrintPicture();
    lastPrint_ = PrintBitmap(picture, 1, job);
    QApplication::restoreOverrideCursor();
    SayWherePrinted(job, prompts_);
    return static_cast<int>(lastPrint_.size());
}

// --- the match player dialog ---------------------------------------------------

TMatchPlayer::TMatchPlayer(GameState& state, deal::TZKF& handFile,
                           const deal::ProgramFolder& folder, Prompts& prompts, MatchLinks links,
                           QWidget* parent)
    : TVornDlb(parent), state_(state), handFile_(handFile), folder_(folder), prompts_(prompts),
      links_(std::move(links)) {
    setObjectName(QStringLiteral("MatchPlayer"));
    setWindowTitle(QStringLiteral("Change Match Player"));
    QFrame* panel = Panel();
    panel->setFixedSize(400, 110);
    Text(panel, "PlayerLabel", QStringLiteral("Player"), QRect(20, 12, 100, 18));
    Players = new QComboBox(panel);
    Players->setObjectName(QStringLiteral("PlayerBox"));
    Players->setEditable(true);
    Players->setGeometry(20, 32, 360, 26);
    // The frame's OK and Cancel: OK chooses the player itself, Cancel keeps
    // the current one.
    QPushButton* ok = OKBtn();
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setText(QStringLiteral("O&K"));
    QPushButton* cancel = CancelBtn();
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setText(QStringLiteral("&Cancel"));
    // OK and Cancel are named as deciding. Otherwise moving from the box to OK would choose the
    // player once for the lost focus and again for the click, and moving to Cancel would change
    // the player it is meant to keep.
    ConnectPlayerBox(Players, [this] { Safely(prompts_, [&] { ChoosePlayer(); }); }, {ok, cancel});
    auto* del = Button(panel, "DeleteBtn", "&Delete Name", QRect(20, 70, 112, 28));
    connect(del, &QPushButton::clicked, this,
            [this] { Safely(prompts_, [&] { DeleteBtnClick(); }); });
    auto* book = Button(panel, "BitBtn3", "&Score Book", QRect(144, 70, 112, 28));
    connect(book, &QPushButton::clicked, this, [this] {
        if (links_.ShowScoreBook) links_.ShowScoreBook();
    });
    auto* results = Button(panel, "BitBtn4", "&Match Results", QRect(268, 70, 112, 28));
    connect(results, &QPushButton::clicked, this, [this] {
        if (links_.ShowMatchScorePad) links_.ShowMatchScorePad();
    });
    FormActivate();
}

void TMatchPlayer::OKClick() {
    // Takes the place of the frame's own OK handling: the dialog closes only through BitBtn1Click,
    // and an exception becomes a message with the dialog still open.
    Safely(prompts_, [&] { BitBtn1Click(); });
}

void TMatchPlayer::FormActivate() {
    Players->clear();
    for (const std::string& name : deal::KnownPlayers(folder_, state_.Options.PlayerName))
        Players->addItem(ToQString(name));
    // MatchFixedString ignores case, so a name stored in other capitals still finds its item.
    const int at = Players->findText(ToQString(state_.Options.PlayerName), Qt::MatchFixedString);
    // Index -1 also empties the text field, so the name is written after it, not before. The box
    // then shows the current player with no item selected, and SelectedPlayer returns empty.
    Players->setCurrentIndex(at);
    if (at < 0) Players->setEditText(ToQString(state_.Options.PlayerName));
}

bool TMatchPlayer::ChoosePlayer() {
    // Both the selected item and the raw text are passed, as a typed name that is not the selected
    // item leaves the first empty.
    if (scoring::MatchPlayerOK(state_, handFile_, folder_, prompts_, SelectedPlayer(*Players),
                               FromQString(Players->currentText())))
        return true;
    // After a refusal the focus returns to the box, ready for another name. The false result keeps
    // BitBtn1Click from closing the dialog.
    Players->setFocus();
    return false;
}

void TMatchPlayer::BitBtn1Click() {
    if (ChoosePlayer()) accept();
}

void TMatchPlayer::DeleteBtnClick() {
    // The list is read again only after a deletion; otherwise the box keeps what the user had in
    // it.
    if (scoring::DeleteMatchPlayer(state_, folder_, prompts_, SelectedPlayer(*Players)))
        FormActivate();
}

// --- the new-match dialog ------------------------------------------------------

TDlgNewMatch::TDlgNewMatch(GameState& state, deal::TZKF& handFile, MatchLinks links,
                           QWidget* parent)
    : QDialog(parent), state_(state), handFile_(handFile), links_(std::move(links)) {
    setObjectName(QStringLiteral("DlgNewMatch"));
    setWindowTitle(QStringLiteral("Play a Match"));
    setFixedSize(470, 230);
    auto* lengths = new QGroupBox(QStringLiteral("Number of Hands"), this);
    lengths->setGeometry(20, 14, 195, 150);
    // Button k stands for MatchLengths[k], both here and in ButStartNewClick, so the two must stay
    // in the same order. Radio buttons exclude each other within one parent, so the two group
    // boxes give independent choices.
    for (std::size_t k = 0; k < Lengths.size(); ++k) {
        Lengths[k] = new QRadioButton(
            QString::number(scoring::MatchLengths[k]) + QStringLiteral(" hands"), lengths);
        Lengths[k]->setGeometry(14, 26 + 30 * static_cast<int>(k), 140, 24);
    }
    auto* method = new QGroupBox(QStringLiteral("Scoring Method"), this);
    method->setGeometry(255, 14, 195, 150);
    // The position in this array is the value stored in Options.ScoringMethod: 0 for IMPs, 1 for
    // Match Points, 2 for Total Points. Reordering the captions would change what is stored.
    const char* methods[] = {"&IMPs", "&Match Points", "&Total Points"};
    for (std::size_t k = 0; k < ScoreMethod.size(); ++k) {
        ScoreMethod[k] = new QRadioButton(QString::fromUtf8(methods[k]), method);
        ScoreMethod[k]->setGeometry(14, 26 + 30 * static_cast<int>(k), 140, 24);
        connect(ScoreMethod[k], &QRadioButton::clicked, this,
                [this, k] { state_.Options.ScoringMethod = static_cast<std::uint8_t>(k); });
    }
    auto* start = Button(this, "ButStartNew", "&Start Match", QRect(20, 184, 120, 28));
    connect(start, &QPushButton::clicked, this, [this] { ButStartNewClick(); });
    auto* cancel = Button(this, "ButCancel", "&Cancel Match", QRect(155, 184, 130, 28));
    connect(cancel, &QPushButton::clicked, this, [this] { ButCancelClick(); });
    auto* player = Button(this, "ButNewPlayer", "&New Match Player", QRect(300, 184, 150, 28));
    connect(player, &QPushButton::clicked, this, [this] {
        // The result, true when cancelled, is not used: this dialog stays open either way.
        if (links_.ShowMatchPlayer) links_.ShowMatchPlayer();
    });
    FormActivate();
}

void TDlgNewMatch::FormActivate() {
    Lengths[0]->setChecked(true);
    ScoreMethod[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler that stores the method does not run and the
    // option has to be reset here to agree with the first button.
    state_.Options.ScoringMethod = 0;
    ColorForm(this, state_.Options.ScreenColours, false);
}

void TDlgNewMatch::ButStartNewClick() {
    int length = scoring::MatchLengths[0];
    // The index of the checked button picks the length: with the third one checked, k is 2 and
    // MatchLengths[2] is used. If none were checked, the first length would stand.
    for (std::size_t k = 0; k < Lengths.size(); ++k)
        if (Lengths[k]->isChecked()) length = scoring::MatchLengths[k];
    // The match is set up before accept(), so whoever waits for the dialog's result finds the
    // state ready.
    scoring::StartMatch(state_, handFile_, length);
    accept();
}

void TDlgNewMatch::ButCancelClick() {
    // The options are changed before reject() ends the dialog, so the caller sees them already
    // updated.
    deal::NegateMatchLastBoard(state_.Options);
    reject();
}

} // namespace tw::gui
