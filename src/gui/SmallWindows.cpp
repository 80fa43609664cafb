/*
 * Holds the program's smaller windows: the custom colours, the first greeting, the answers text,
 * the splash, the about box, a frame for other dialogs and the help viewer. Most build their
 * controls in the constructor and size and centre themselves once the layout is full; several load
 * their changing contents in a separate FormActivate. The splash has an order of its own:
 * ShowPainted puts it on the screen, and StayInFront then ties it to the table and watches the
 * application's events, so that dialogs still come in front. Texts stored as bytes pass through
 * ToQString and FromQString.
 */
#include "gui/SmallWindows.h"

#include "gui/Screen.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdlib>

namespace tw::gui {

namespace {
// The size is settled first, because the position is worked out from it; call this when the layout
// is complete. A 400 by 300 window on an area centred at (960, 540) goes to (760, 390). Without a
// screen the window is resized but not moved.
void CentreOnScreen(QWidget* w) {
    w->adjustSize();
    if (QScreen* s = w->screen()) {
        const QRect r = s->availableGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

// The dialog owns the button, but the caller still has to put it into a layout.
QPushButton* OkButton(QDialog* d, bool isDefault = true) {
    auto* b = new QPushButton(QStringLiteral("OK"), d);
    b->setDefault(isDefault);
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    return b;
}

// In the order of the control tags 0 to 3, which is also the order of the colour array.
constexpr std::array<const char*, 4> SlotCaptions{"Main Background", "Main Foreground",
                                                  "2nd Background", "2nd Foreground"};
} // namespace

// The lowest byte is red and comes first: 0xF0CAA6 gives "166-202-240" and 0x800000 gives
// "0-0-128". A byte above the three colours is left out.
std::string ColorToRGBText(std::uint32_t colour) {
    return std::to_string(colour & 0xFF) + "-" + std::to_string((colour >> 8) & 0xFF) + "-" +
           std::to_string((colour >> 16) & 0xFF);
}

std::string GetWindowsUserName() {
    // The first variable that is set and not empty wins; an empty one counts as missing. When none
    // serves, the name of the home folder is used. Characters outside Windows-1252 come out as "?"
    // either way.
    for (const char* var : {"USER", "LOGNAME", "USERNAME"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != '\0') return FromQString(QString::fromLocal8Bit(v));
    }
    return FromQString(QDir::home().dirName());
}

// --- Custom colours ---------------------------------------------------------

TCustomColors::TCustomColors(std::array<std::uint32_t, 4>& colours, Prompts& prompts,
                             const deal::ProgramFolder* folder, QWidget* parent)
    : QDialog(parent), colours_(colours), prompts_(prompts), folder_(folder) {
    setWindowTitle(QStringLiteral("Custom Colors"));
    setObjectName(QStringLiteral("CustomColors"));
    auto* layout = new QHBoxLayout(this);
    auto* text =
        new QLabel(QStringLiteral("Click the Panel\nwhose color you\nwant to change"), this);
    layout->addWidget(text);
    auto* grid = new QGridLayout;
    for (int slot = 0; slot < 4; ++slot) {
        auto* panel = new QFrame(this);
        // The name must stay three letters and a digit, because eventFilter reads the slot back
        // from the character at index 3.
        panel->setObjectName(QStringLiteral("Pan%1").arg(slot + 1));
        panel->setProperty("Panel", true);
        SetTag(panel, slot);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setMinimumSize(150, 48);
        auto* inner = new QVBoxLayout(panel);
        auto* caption =
            new QLabel(QString::fromLatin1(SlotCaptions[static_cast<std::size_t>(slot)]), panel);
        auto* value = new QLabel(panel);
        value->setObjectName(QStringLiteral("CN%1").arg(slot + 1));
        for (QLabel* l : {caption, value}) {
            SetTag(l, 6); // keep their own look on the panel's colour
            // A press on the text falls through to the panel beneath, so the whole panel answers
            // the click.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->setAlignment(Qt::AlignCenter);
            inner->addWidget(l);
        }
        // A plain frame has no clicked signal, so this window watches the panel's mouse events in
        // eventFilter.
        panel->installEventFilter(this);
        panels_[static_cast<std::size_t>(slot)] = panel;
        labels_[static_cast<std::size_t>(slot)] = value;
        // Two panels to a row: slot 2 lands in row 1, column 0.
        grid->addWidget(panel, slot / 2, slot % 2);
    }
    layout->addLayout(grid);
    auto* buttons = new QVBoxLayout;
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    connect(help, &QPushButton::clicked, this, [this] {
        // The folder may be null, and the button then does nothing.
        if (folder_ != nullptr) ShowHelp(*folder_, QStringLiteral("HelpColours.html"), this);
    });
    buttons->addWidget(help);
    // No Cancel button stands beside it; Escape or closing the window rejects, and
    // CustomButtonClick in the preferences puts the old colours back when its runner reports
    // anything but OK.
    buttons->addWidget(OkButton(this));
    layout->addLayout(buttons);
    chooser_ = [this](const QColor& initial) -> std::optional<QColor> {
        QColor c = QColorDialog::getColor(initial, this);
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    FormActivate();
}

void TCustomColors::FormActivate() {
    ColorForm(this, colours_, false);
    for (int slot = 0; slot < 4; ++slot)
        labels_[static_cast<std::size_t>(slot)]->setText(
            ToQString(ColorToRGBText(colours_[static_cast<std::size_t>(slot)])));
    ShowCaptionsReadably();
}

// A panel's caption and colour text are written in black on a light colour
// and in white on a dark one, so that "2nd Foreground" (navy by default)
// stays readable whatever colour a slot is given.
void TCustomColors::ShowCaptionsReadably() {
    for (int slot = 0; slot < 4; ++slot) {
        const QColor back = ToQColor(colours_[static_cast<std::size_t>(slot)]);
        // Lightness is the mean of the strongest and the weakest of the three colours. Navy,
        // 0-0-128, gives 64 and gets white text; the grey 192-192-192 gives 192 and gets black.
        const QColor text = back.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
        for (QLabel* l : panels_[static_cast<std::size_t>(slot)]->findChildren<QLabel*>()) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, text);
            l->setPalette(pal);
        }
    }
}

// A slot outside 0 to 3 is ignored, and a cancelled or refused choice leaves the colours as they
// were.
void TCustomColors::ColorClick(int slot) {
    if (slot < 0 || slot > 3) return;
    move(10, y());
    const auto chosen = chooser_(ToQColor(colours_[static_cast<std::size_t>(slot)]));
    if (!chosen) return;
    const std::uint32_t colour = FromQColor(*chosen);
    for (int other = 0; other < 4; ++other) {
        // The slot's own colour is skipped, so choosing it again is allowed. The mask drops the
        // byte above the colour: a stored 0x02C0C0C0 still counts as equal to a chosen 0xC0C0C0.
        if (other != slot && (colours_[static_cast<std::size_t>(other)] & 0xFFFFFF) == colour) {
            prompts_.Message("The same color can't be used twice.", MessageKind::Information);
            return;
        }
    }
    colours_[static_cast<std::size_t>(slot)] = colour;
    ColorForm(this, colours_, true);
    ShowCaptionsReadably();
}

// A press on a panel is used up here, and everything else goes on to the dialog. The panel "Pan3"
// leads to slot 2.
bool TCustomColors::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int slot = 0; slot < 4; ++slot)
            if (watched == panels_[static_cast<std::size_t>(slot)]) {
                // The slot is the digit of the panel's name, minus one.
                ColorClick(watched->objectName().at(3).digitValue() - 1);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Welcome ---------------------------------------------------------------

const std::array<const char*, 13>& TWelcomeForm::WelcomeText() {
    // The count of 13 includes the blank lines; adding a line means changing it here and in the
    // return type. The constructor joins the lines with line breaks into one label.
    static const std::array<const char*, 13> text{
        "       Before playing your first hand of bridge, please fill in \"Your Name.\"  ",
        "Statistics on IMPs won and lost are kept in a separate file by name. At ",
        "a later time, you may change to another player by using the Dealing >",
        "Dealer Options feature.",
        "",
        "       Unless you wish to play \"Standard American\", you will probably want to",
        "use the Main > Convention Card feature to select a different convention card,",
        "and/or create your own.",
        "",
        "      After playing a hand, click on the Score Book to compare your results",
        "with others.",
        "",
        "       Have fun with Trickworth!"};
    return text;
}

TWelcomeForm::TWelcomeForm(const std::string& defaultName, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Initial hand"));
    auto* layout = new QVBoxLayout(this);
    // The box keeps the size of its text: a window that can be resized gets
    // a resize grip drawn along its bottom edge by the window manager.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* title = new QLabel(QStringLiteral("Welcome to Trickworth"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Your Name"), this));
    currentPlayer_ = new QLineEdit(this);
    currentPlayer_->setObjectName(QStringLiteral("CurrentPlayer"));
    // The same limit of 253 characters cuts the default name below.
    currentPlayer_->setMaxLength(253);
    row->addWidget(currentPlayer_);
    layout->addLayout(row);
    QStringList lines;
    for (const char* l : WelcomeText())
        lines << QString::fromLatin1(l);
    auto* text = new QLabel(lines.join(QLatin1Char('\n')), this);
    layout->addWidget(text);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    // The name box starts with the login name, or the name the caller gives.
    currentPlayer_->setText(
        ToQString(defaultName.empty() ? GetWindowsUserName() : defaultName).left(253));
    // With the whole name selected, the first key typed replaces it.
    currentPlayer_->selectAll();
    CentreOnScreen(this);
}

// --- Questions and answers -------------------------------------------------

TReadMeForm::TReadMeForm(const deal::ProgramFolder& folder, Prompts& prompts, QWidget* parent)
    : QDialog(parent), folder_(folder), prompts_(prompts) {
    setWindowTitle(QStringLiteral("More Help"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Some answers to questions we've received"), this));
    // The memo is left empty here; FormActivate reads the file into it.
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setReadOnly(true);
    memo_->setMinimumSize(560, 380);
    layout->addWidget(memo_);
    auto* ok = OkButton(this);
    layout->addWidget(ok, 0, Qt::AlignRight);
    CentreOnScreen(this);
}

// A missing file and a failed read end alike, with the message and an emptied memo, so that no
// earlier text stays on show.
void TReadMeForm::FormActivate() {
    std::string bytes;
    if (!folder_.Exists("Answers.txt") || !folder_.Read("Answers.txt", bytes, nullptr)) {
        prompts_.Message("Answers.txt can't be found!!");
        memo_->clear();
        return;
    }
    memo_->setPlainText(ToQString(bytes));
}

// --- Splash ----------------------------------------------------------------

namespace {
// The splash window's picture: the four suit symbols on a card-table green.
class SuitsPicture : public QWidget {
public:
    // The width is four cells of 60 pixels, one for each suit drawn below.
    explicit SuitsPicture(QWidget* parent) : QWidget(parent) { setFixedSize(240, 80); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0, 0x80, 0x80));
        QFont f(QStringLiteral("DejaVu Sans"));
        // A size in pixels rather than points keeps the symbols in proportion to the 60 by 80
        // cells whatever the screen's resolution.
        f.setPixelSize(48);
        p.setFont(f);
        // Spade, heart, diamond and club, so positions 1 and 2 are the red ones. The diamond, at
        // 2, is drawn from x = 120.
        const char16_t suits[4] = {0x2660, 0x2665, 0x2666, 0x2663};
        for (int i = 0; i < 4; ++i) {
            p.setPen(i == 1 || i == 2 ? QColor(0xD0, 0, 0) : QColor(Qt::black));
            p.drawText(QRect(i * 60, 0, 60, 80), Qt::AlignCenter, QString(QChar(suits[i])));
        }
    }
};
} // namespace

TSplashScreen::TSplashScreen() : QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Welcome to Trickworth"));
    // Without a title bar the window's own edge shows where it ends.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    auto* title = new QLabel(QStringLiteral("Trickworth 3"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(new SuitsPicture(this), 0, Qt::AlignCenter);
    auto* loading = new QLabel(QStringLiteral(". . .  loading files"), this);
    loading->setAlignment(Qt::AlignCenter);
    layout->addWidget(loading);
    CentreOnScreen(this);
}

namespace {
// Gives the window system a moment to put a window on the screen, serving
// every event but the user's meanwhile (the windows shown paint themselves).
void WaitUntilExposed(QWidget* w) {
    constexpr int MostWaitMs = 500;
    QElapsedTimer waited;
    waited.start();
    // A window that is hidden, or that the window system never reports as exposed, would hold the
    // program here for good, so the wait ends after half a second.
    while (!(w->windowHandle() != nullptr && w->windowHandle()->isExposed()) &&
           waited.elapsed() < MostWaitMs) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The short sleep keeps the loop from taking a whole processor while it waits.
        QThread::msleep(5);
    }
}
} // namespace

void TSplashScreen::ShowPainted() {
    show();
    raise();
    // Drawing before the window is exposed may show nothing, so the wait comes first. The repaint
    // then draws at once, without depending on an event loop that may not be running yet.
    WaitUntilExposed(this);
    repaint();
    // Only the drawing is done now: keys and clicks wait for the program.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Call this once the table has been shown; for a hidden table the wait just runs to its limit, and
// with no window handle the two are not tied together.
void TSplashScreen::StayInFront(QWidget* table) {
    WaitUntilExposed(table);
    // The same window, kept above the table as the table's own: no second
    // window is made, and the table's dialogs still come in front of it.
    if (windowHandle() != nullptr && table->windowHandle() != nullptr)
        windowHandle()->setTransientParent(table->windowHandle());
    // Set before the filter is installed, because the filter leaves the dialogs alone while table_
    // is null.
    table_ = table;
    // Installed on the application, the filter sees the events of other windows too, which is how
    // it learns of a dialog being shown. Qt removes it when this object is destroyed.
    QApplication::instance()->installEventFilter(this);
    ShowPainted();
}

// A dialog of the table's about to come on the screen stands on this window
// while it lives (a window manager raising the dialog with its table would
// otherwise put the table over this one), and on the table again once it
// goes.
bool TSplashScreen::eventFilter(QObject* watched, QEvent* event) {
    const bool shown = event->type() == QEvent::Show, hidden = event->type() == QEvent::Hide;
    auto* dialog = qobject_cast<QWidget*>(watched);
    // Show and hide events come for objects of many kinds. The tests leave just top-level dialogs
    // other than this window, and make sure that the three native windows used below exist.
    if ((shown || hidden) && dialog != nullptr && dialog != this && dialog->isWindow() &&
        dialog->windowType() == Qt::Dialog && dialog->windowHandle() != nullptr &&
        windowHandle() != nullptr && table_ != nullptr && table_->windowHandle() != nullptr) {
        QWindow* under = shown ? windowHandle() : table_->windowHandle();
        const QWindow* owner = dialog->windowHandle()->transientParent();
        // A dialog opened from another dialog belongs to that one and keeps its owner; those
        // standing on the table or on this window are moved.
        if (owner == table_->windowHandle() || owner == windowHandle())
            dialog->windowHandle()->setTransientParent(under);
    }
    // The event is passed on in every case, since the filter only watches.
    return QFrame::eventFilter(watched, event);
}

// --- About -----------------------------------------------------------------

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Trickworth"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new SuitsPicture(this);
    icon->setFixedSize(240, 80);
    row->addWidget(icon);
    auto* names = new QVBoxLayout;
    auto* product = new QLabel(QStringLiteral("Trickworth 3"), this);
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    product->setFont(bold);
    names->addWidget(product);
    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("Version"));
    names->addWidget(version_);
    row->addLayout(names);
    layout->addLayout(row);
    layout->addWidget(OkButton(this), 0, Qt::AlignCenter);
    // The version text is set before centring, so that it counts in the window's size.
    FormActivate();
    CentreOnScreen(this);
}

void TAboutBox::FormActivate() {
    version_->setText(QStringLiteral("Version 3.01"));
}

// --- Plain dialog frame ----------------------------------------------------

TVornDlb::TVornDlb(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dialog"));
    auto* layout = new QVBoxLayout(this);
    // The dialog keeps the size of its controls, with no resize grip below
    // them.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The panel stays empty here; a dialog built on this frame puts its own controls into it.
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel"));
    panel_->setFrameShape(QFrame::Box);
    panel_->setFrameShadow(QFrame::Sunken);
    panel_->setProperty("Panel", true);
    layout->addWidget(panel_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKBtn"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    // OK goes through OKClick and does not accept the dialog directly, while Cancel rejects at
    // once.
    connect(ok_, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Centred once it holds the controls of the dialog built on it.
void TVornDlb::showEvent(QShowEvent* event) {
    // Done at the first showing only: a dialog hidden and shown again is not centred anew.
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

// --- Help ------------------------------------------------------------------

HelpWindow::HelpWindow(const deal::ProgramFolder& folder, const QString& page, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Trickworth Help"));
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    // A link to an outside address is not handed to the desktop's web browser.
    browser_->setOpenExternalLinks(false);
    // Page names without a path, and the links between pages, are found in the program folder
    // through this.
    browser_->setSearchPaths({QString::fromStdString(folder.Root().string())});
    browser_->setMinimumSize(640, 520);
    layout->addWidget(browser_);
    auto* row = new QHBoxLayout;
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    connect(contents, &QPushButton::clicked, this,
            [this] { browser_->setSource(QUrl(QString::fromLatin1(HelpContentsPage))); });
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    row->addWidget(contents);
    row->addWidget(back);
    row->addStretch();
    row->addWidget(OkButton(this));
    layout->addLayout(row);
    // The pages sit in the program folder; their names are looked up there
    // without regard to case.
    QString name = page;
    // Only the file name of the path found is kept, because the search path supplies the folder.
    // If the lookup throws, the contents page opens instead.
    try {
        name = QString::fromStdString(folder.PathOf(page.toStdString()).filename().string());
    } catch (const std::exception&) {
        name = QString::fromLatin1(HelpContentsPage);
    }
    browser_->setSource(QUrl(name));
}

// Returns only when the window has been closed, so the folder has to outlive just this call.
void ShowHelp(const deal::ProgramFolder& folder, const QString& page, QWidget* parent) {
    HelpWindow w(folder, page, parent);
    w.exec();
}

} // namespace tw::gui
