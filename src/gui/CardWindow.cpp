// The convention card window itself: building it and its menus, the signals
// and events it turns into its commands, its prompts, and what it does on
// showing and closing. The drawing, editing, card-file and print commands
// have files of their own.
#include "gui/CardWindow.h"

#include "conventions/CardFileCommands.h"
#include "deal/GameState.h"
#include "deal/LogicError.h"
#include "deal/Options.h"
#include "gui/CardPage.h"
#include "gui/Screen.h"
#include "gui/SmallWindows.h"

#include <QActionGroup>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

namespace tw::gui {

namespace cv = conventions;

// Wires the card window together: the constructor builds controls, menus and timers, and their
// signals call the window's commands through Guard, which turns exceptions into messages. Showing
// the window installs an application-wide event filter and loads the North-South card through
// FormActivate; each way of closing passes through done, where FormClose saves the card and stops
// the timers. The Loading and Refreshing flags hold the hover timer back while a card is being
// read or drawn. Questions and messages go to the prompts set from outside when there are any,
// otherwise to message boxes.
deal::OptionsRec& CardWindow::Options() const {
    return state_.Options;
}

bool CardWindow::DeveloperMode() const {
    return state_.DeveloperMode;
}

namespace {

constexpr int PageSize = cv::CardPageSize;
// The hover timer's tick in milliseconds: the frame follows the mouse at this pace.
constexpr int HoverInterval = 50;

} // namespace

CardWindow::CardWindow(GameState& state, const deal::ProgramFolder& folder, QWidget* parent)
    : QDialog(parent), state_(state), folder_(folder), card_(*this) {
    setWindowTitle(QStringLiteral("Cardloom 97 from Trickworth"));
    card_.FontNames[0] = "Cardloom";
    // The callback asks for Prompter() when it runs, not now, so prompts set later with SetPrompts
    // are the ones it uses.
    card_.AfterSave = [this](const std::string& baseName) {
        cv::RebuildSidesPlaying(folder_, state_.Options, state_, baseName, Prompter());
    };
    // The timers are only set up here. StartClock starts the hover timer, and only once the window
    // is visible and neither loading nor refreshing.
    timer1_.setInterval(HoverInterval);
    connect(&timer1_, &QTimer::timeout, this, [this] { Guard([&] { Timer1Timer(); }); });
    timer2_.setSingleShot(false);
    connect(&timer2_, &QTimer::timeout, this, [this] { Guard([&] { Timer2Timer(); }); });
    Build();
}

CardWindow::~CardWindow() {
    // Covers a window destroyed without being hidden first. After hideEvent has already removed
    // the filter, this call does nothing.
    qApp->removeEventFilter(this);
}

// Runs a command and keeps its exceptions from passing through Qt's signal and event code, which
// does not support them. A LogicError is shown and then closes the window through reject(), so
// done() and FormClose still run; another std::exception is shown and the window stays open.
template <class F> void CardWindow::Guard(F&& action) {
    try {
        action();
    } catch (const LogicError& e) {
        Prompter().Message(e.what(), MessageKind::Error);
        reject();
    } catch (const std::exception& e) {
        Prompter().Message(e.what(), MessageKind::Error);
    }
}

// Creates the controls once, from top to bottom. The scroll box and page come before the in-place
// controls, because those take page_ as their parent.
void CardWindow::Build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->setSpacing(3);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    BuildMenus(bar);

    // The top panel: the two team lists, the file button and the layout tools.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    // Without tracking, Qt reports mouse moves only while a button is held, and eventFilter would
    // miss the pointer passing over the panel. The filter recognises the panel by its object name.
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    // Takes the combo pointer by reference, so each call fills in the member nsCombo_ or ewCombo_
    // while building the label and list for that side.
    auto addTeam = [&](const QString& caption, QComboBox*& combo, Side side) {
        auto* label = new QLabel(caption, panel);
        combo = new QComboBox(panel);
        combo->setObjectName(side == NorthSouth ? QStringLiteral("NSCombo")
                                                : QStringLiteral("EWCombo"));
        combo->setMinimumWidth(150);
        label->setBuddy(combo);
        row->addWidget(label);
        row->addWidget(combo);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, side](int) {
            // currentIndexChanged also fires when code fills or changes the list. While
            // comboFilling_ is set, such a change is not taken as the player choosing a team.
            if (!comboFilling_) Guard([&] { TeamButClick(side); });
        });
    };
    addTeam(QStringLiteral("N-S CC"), nsCombo_, NorthSouth);
    addTeam(QStringLiteral("E-W CC"), ewCombo_, EastWest);
    auto* copy = new QPushButton(QStringLiteral("Copy CC"), panel);
    connect(copy, &QPushButton::clicked, this, [this] { Guard([&] { CopyBtnClick(); }); });
    row->addWidget(copy);
    row->addSpacing(12);
    newItemBtn_ = new QPushButton(QStringLiteral("New Item"), panel);
    connect(newItemBtn_, &QPushButton::clicked, this, [this] { Guard([&] { TextAddClick(); }); });
    row->addWidget(newItemBtn_);
    auto* font = new QPushButton(QStringLiteral("New Font"), panel);
    connect(font, &QPushButton::clicked, this, [this] { Guard([&] { NewFontClick(); }); });
    row->addWidget(font);

    struct MoveButton {
        char direction;
        const char* caption;
        const char* hint;
    };
    static constexpr MoveButton Pos[4] = {{'U', "\u25B2", "Move up"},
                                          {'D', "\u25BC", "Move down"},
                                          {'L', "\u25C0", "Move left"},
                                          {'R', "\u25B6", "Move right"}};
    static constexpr MoveButton Size[4] = {{'T', "Taller", "Make taller"},
                                           {'S', "Shorter", "Make shorter"},
                                           {'W', "Wider", "Make wider"},
                                           {'N', "Narrower", "Make narrower"}};
    // Counts across both groups, so moveBtns_ holds the position buttons at 0 to 3 and the size
    // buttons at 4 to 7.
    std::size_t n = 0;
    // The arrays decay to pointers here, so comparing group with Pos tells which of the two is
    // being built.
    for (const auto* group : {Pos, Size}) {
        auto* box =
            new QGroupBox(group == Pos ? QStringLiteral("Pos") : QStringLiteral("Size"), panel);
        auto* boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(4, 0, 4, 2);
        boxRow->setSpacing(2);
        for (int k = 0; k < 4; ++k) {
            const MoveButton& m = group[k];
            auto* b = new QPushButton(QString::fromUtf8(m.caption), box);
            // The direction letter ends the object name, and MoveButton finds the button by it.
            // The eight letters must therefore stay distinct: 'S' is already Shorter and 'N'
            // Narrower.
            b->setObjectName(QStringLiteral("MoveBtn") + QChar(m.direction));
            b->setToolTip(QString::fromLatin1(m.hint));
            b->setAutoDefault(false);
            if (group == Pos) b->setFixedWidth(28);
            const char direction = m.direction;
            // Press and release are connected separately instead of using clicked, so MoveDown
            // runs when the button goes down and MoveUp when it is let go.
            connect(b, &QPushButton::pressed, this,
                    [this, direction] { Guard([&] { MoveDown(direction); }); });
            connect(b, &QPushButton::released, this, [this] { Guard([&] { MoveUp(); }); });
            boxRow->addWidget(b);
            moveBtns_[n++] = b;
        }
        row->addWidget(box);
    }
    row->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("&Close"), panel);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { accept(); });
    row->addWidget(close);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter typed in another
    // control could then press one. The search also reaches the buttons inside the Pos and Size
    // boxes.
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        b->setAutoDefault(false);
    layout->addWidget(panel);

    // The card page in its scroll box, the tabs of the folder's cards below.
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setBackgroundRole(QPalette::Dark);
    page_ = new CardPage(*this, scrollBox_);
    scrollBox_->setWidget(page_);
    // The page keeps its own size and scrolls instead of being stretched to the view, so page
    // coordinates stay equal to card pixels.
    scrollBox_->setWidgetResizable(false);
    layout->addWidget(scrollBox_, 1);
    tabSet_ = new QTabBar(this);
    tabSet_->setObjectName(QStringLiteral("TabSet"));
    tabSet_->setShape(QTabBar::RoundedSouth);
    tabSet_->setExpanding(false);
    // Clicking a tab leaves the keyboard focus where it was.
    tabSet_->setFocusPolicy(Qt::NoFocus);
    connect(tabSet_, &QTabBar::currentChanged, this,
            [this](int index) { Guard([&] { TabSetClick(index); }); });
    layout->addWidget(tabSet_);

    // The in-place controls over the page.
    edit1_ = new QLineEdit(page_);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setFrame(false);
    edit1_->setTextMargins(0, 0, 0, 0);
    edit1_->hide();
    // textEdited fires for typing only, not for setText, so putting an item's text into the editor
    // does not count as an edit.
    connect(edit1_, &QLineEdit::textEdited, this, [this] { Guard([&] { Edit1KeyUp(); }); });
    comboBox1_ = new QComboBox(page_);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->hide();
    comboBox1_->installEventFilter(this);
    connect(comboBox1_, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!comboFilling_) Guard([&] { ComboBox1Change(row); });
    });
    shape1_ = new QFrame(page_);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape1_->setStyleSheet(QStringLiteral("QFrame { border: 2px dashed #008080; }"));
    // The frame lies over the page, so mouse events must pass through it to what is beneath.
    shape1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape1_->hide();
    // The bar belongs to the window and to no layout, so it stays at this fixed place over the
    // other controls and does not scroll with the page.
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setGeometry(30, 193, 300, 18);
    progressBar_->hide();

    // primaryScreen() is null when no screen is attached; a 1280 x 1024 area then stands in. The
    // height is at most 980 and leaves 40 pixels free: a screen 768 high gives 728.
    const QRect screen = QApplication::primaryScreen() != nullptr
                             ? QApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 1024);
    resize(std::min(PageSize + 40, screen.width()), std::min(980, screen.height() - 40));
    BtnsEnabled();
}

void CardWindow::BuildMenus(QMenuBar* bar) {
    // Adds an entry whose handler runs under Guard like the buttons' handlers, and returns the
    // action for callers that keep it, as the two program modes do.
    auto add = [this](QMenu* menu, const QString& caption, auto handler, QKeySequence key = {}) {
        QAction* a = menu->addAction(caption);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, handler] { Guard(handler); });
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&Open CC"), [this] { Open1Click(); });
    add(file, QStringLiteral("&Save CC"), [this] { Save1Click(); });
    // Shares its handler with the Copy CC button on the panel.
    add(file, QStringLiteral("Save CC &As..."), [this] { CopyBtnClick(); });
    add(file, QStringLiteral("&Delete CC File"), [this] { DeleteBtnClick(); });
    file->addSeparator();
    add(file, QStringLiteral("&Print on Color Printer"), [this] { PrintEntireCC1Click(); });
    add(file, QStringLiteral("Print on &B/W Printer"), [this] { PrintCConBWPriner1Click(); });
    file->addSeparator();
    add(file, QStringLiteral("&Close"), [this] { accept(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    add(edit, QStringLiteral("&Delete Item"), [this] { DeleteItem1Click(); });
    add(edit, QStringLiteral("&Refresh Screen"), [this] { RefreshScreen1Click(); });
    QMenu* marks = edit->addMenu(QStringLiteral("Check Marks"));
    // These numbers match the CheckMarkStyle values in DrawItem: 1 draws an X, 2 fills the box,
    // and 0 falls to the default tick.
    add(marks, QStringLiteral("&Check Mark"), [this] { CheckMark1Click(0); });
    add(marks, QStringLiteral("&X"), [this] { CheckMark1Click(1); });
    add(marks, QStringLiteral("&Solid"), [this] { CheckMark1Click(2); });
    QMenu* mode = edit->addMenu(QStringLiteral("Program Mode"));
    standardAction_ = add(mode, QStringLiteral("&Standard"), [this] { Standard1Click(); });
    precisionAction_ = add(mode, QStringLiteral("&Precision"), [this] { Precision1Click(); });
    // An action group is exclusive by default, so checking one mode unchecks the other.
    auto* modes = new QActionGroup(this);
    for (QAction* a : {standardAction_, precisionAction_}) {
        a->setCheckable(true);
        modes->addAction(a);
    }

    QMenu* backs = bar->addMenu(QStringLiteral("&Backs"));
    add(backs, QStringLiteral("&Match Points"), [this] { MPs1Click(); });
    add(backs, QStringLiteral("&IMPs"), [this] { IMPs1Click(); });
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Help"), [this] { HelponCardloom1Click(); });
}

QPushButton* CardWindow::MoveButton(char direction) const {
    // Slots are null until Build has filled them, hence the test. A letter that no button carries
    // gives null, which the caller must expect.
    for (QPushButton* b : moveBtns_)
        if (b != nullptr && b->objectName().endsWith(QChar(direction))) return b;
    return nullptr;
}

// --- Prompts -------------------------------------------------------------------

void CardWindow::Message(const std::string& text, MessageKind kind) {
    // The override is tested here as well as in Prompter(), because card_ was given this window
    // itself and can reach these methods directly.
    if (promptsOverride_ != nullptr) return promptsOverride_->Message(text, kind);
    QMessageBox box(this);
    box.setWindowTitle(windowTitle());
    box.setText(ToQString(text));
    box.setIcon(kind == MessageKind::Error         ? QMessageBox::Critical
                : kind == MessageKind::Information ? QMessageBox::Information
                : kind == MessageKind::Warning     ? QMessageBox::Warning
                                                   : QMessageBox::NoIcon);
    box.exec();
}

bool CardWindow::AskYesNo(const std::string& text) {
    if (promptsOverride_ != nullptr) return promptsOverride_->AskYesNo(text);
    // Any answer but Yes counts as no.
    return QMessageBox::question(this, QStringLiteral("Confirm"), ToQString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool CardWindow::AskOkCancel(const std::string& text) {
    if (promptsOverride_ != nullptr) return promptsOverride_->AskOkCancel(text);
    return QMessageBox::question(this, QStringLiteral("Confirm"), ToQString(text),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

// --- showing and closing ---------------------------------------------------------

void CardWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    qApp->installEventFilter(this);
    // The flag is set before the call, so a further show event during FormActivate, for instance
    // while a prompt is open, does not load the card a second time.
    if (!activated_) {
        activated_ = true;
        Guard([&] { FormActivate(); });
    }
}

void CardWindow::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    // Clearing the flag makes the next showing load the card afresh.
    activated_ = false;
    QDialog::hideEvent(event);
}

void CardWindow::done(int result) {
    // accept() and reject() both end here, and so does closing from the title bar, so the card is
    // saved whichever way the window goes. A failed save is reported by Guard and the dialog still
    // ends.
    Guard([&] { FormClose(); });
    QDialog::done(result);
}

void CardWindow::FormActivate() {
    timer1_.stop();
    AddMode = 3;
    // Keeps StartClock from starting the hover timer while the steps below set up and draw the
    // card. It has to be false again before the StartClock call further down.
    Loading = true;
    Standard1Click();
    // Font slot 0 is set here because the card's own 'F' items fill only slots from 1 upwards. The
    // tick style likewise starts at 0 for a card without an 'O' item.
    card_.FontNames[0] = "Cardloom";
    card_.CheckMarkStyle = 0;
    // The window opens on the North-South card: a stored name "Basic" gives "Basic.cc". The name
    // must be set before the card is read.
    card_.CardFileName = state_.Options.CardNames[NorthSouth] + ".cc";
    GetTabSet();
    ReadAndGO();
    Loading = false;
    SelectedIndex = 0;
    StartClock();
    ColorForm(this, state_.Options.ScreenColours, false);
}

void CardWindow::FormClose() {
    // Comes before the file is written, so that what SaveCCR stores in the card is part of the
    // saved file. A card without items is not written at all.
    SaveCCR();
    if (!card_.Items.empty()) card_.SaveCCFile(folder_, false);
    timer1_.stop();
    timer2_.stop();
}

// --- events --------------------------------------------------------------------

// The pick list taking the focus, the mouse over the top panel, and the keys
// of the window while it is the modal one.
bool CardWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter sits on the whole application while the window is shown, so it sees events of
    // every widget and must test what it is looking at.
    if (watched == comboBox1_ && event->type() == QEvent::FocusIn) ComboBox1Enter();
    if (event->type() == QEvent::MouseMove && watched->objectName() == QLatin1String("Panel2"))
        Guard([&] { Panel2MouseMove(); });
    // A message box or dialog opened over this window is then the active modal widget, and its
    // keys are left alone. A key that FormKeyDown uses is stopped here by returning true; if it
    // throws, used stays false and the key goes on to its widget.
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == this) {
        bool used = false;
        Guard([&] { used = FormKeyDown(static_cast<QKeyEvent*>(event)->key()); });
        if (used) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- help ----------------------------------------------------------------------

void CardWindow::HelponCardloom1Click() {
    // The help window opens only when HelponCardloom returns true.
    if (cv::HelponCardloom(folder_, Prompter())) ShowHelp(folder_, HelpContentsPage, this);
}

} // namespace tw::gui
