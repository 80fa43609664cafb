#include "gui/CardWindow.h"

#include "conventions/CardFileCommands.h"
#include "deal/LogicError.h"
#include "deal/Options.h"
#include "gui/PrintJob.h"
#include "gui/ScoreSheets.h"
#include "gui/Screen.h"
#include "gui/SmallWindows.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tw::gui {

namespace cv = conventions;

namespace {

constexpr int PageSize = cv::CardPageSize;
// The hover frame; white erases a frame.
const QColor HoverColour(0x00, 0x80, 0x80);
constexpr int HoverInterval = 50;

// The card's own suit font has no equal here: its items are drawn in a font
// of the machine that holds the suit symbols.
QString FamilyOf(const std::string& name) {
    if (name.empty() || name == "Cardloom") return QStringLiteral("DejaVu Sans");
    return QString::fromLatin1(name.c_str());
}

// A font size in points as pixels on the 96-dot card page.
int PixelsOf(int points) {
    return (std::max(points, 1) * 96 + 36) / 72;
}

QChar SuitSymbol(int suit, bool white) {
    static constexpr char16_t Black[4] = {0x2663, 0x2666, 0x2665, 0x2660};
    static constexpr char16_t White[4] = {0x2667, 0x2662, 0x2661, 0x2664};
    return QChar(white ? White[suit] : Black[suit]);
}

} // namespace

QString CardTextToQString(std::string_view bytes, bool cardFont) {
    QString out;
    for (unsigned char c : bytes) {
        if (c >= 0xC0 && c <= 0xC3)
            out.append(SuitSymbol(c - 0xC0, false));
        else if (c >= 0xC4 && c <= 0xC7)
            out.append(SuitSymbol(c - 0xC4, true));
        else if (c == 0xC8)
            out.append(QStringLiteral("NT"));
        else if (cardFont && c >= 0xA7 && c <= 0xAA)
            out.append(SuitSymbol(c - 0xA7, false));
        else
            out.append(ToQString(std::string_view(reinterpret_cast<const char*>(&c), 1)));
    }
    return out;
}

std::string CardTextFromQString(const QString& text) {
    std::string out;
    for (QChar ch : text) {
        bool suit = false;
        for (int s = 0; s < 4 && !suit; ++s) {
            if (ch == SuitSymbol(s, false)) {
                out.push_back(static_cast<char>(0xC0 + s));
                suit = true;
            } else if (ch == SuitSymbol(s, true)) {
                out.push_back(static_cast<char>(0xC4 + s));
                suit = true;
            }
        }
        if (!suit) out += FromQString(QString(ch));
    }
    return out;
}

QColor CardQColor(cv::CardColour colour) {
    switch (colour) {
    case cv::CardColour::Black: return QColor(0, 0, 0);
    case cv::CardColour::Aqua: return QColor(0x00, 0xFF, 0xFF);
    case cv::CardColour::Fuchsia: return QColor(0xFF, 0x00, 0xFF);
    case cv::CardColour::Lime: return QColor(0x00, 0xFF, 0x00);
    case cv::CardColour::Maroon: return QColor(0x80, 0x00, 0x00);
    case cv::CardColour::Navy: return QColor(0x00, 0x00, 0x80);
    case cv::CardColour::Olive: return QColor(0x80, 0x80, 0x00);
    case cv::CardColour::Purple: return QColor(0x80, 0x00, 0x80);
    case cv::CardColour::Red: return QColor(0xFF, 0x00, 0x00);
    case cv::CardColour::Silver: return QColor(0xC0, 0xC0, 0xC0);
    case cv::CardColour::Teal: return QColor(0x00, 0x80, 0x80);
    case cv::CardColour::White: return QColor(0xFF, 0xFF, 0xFF);
    case cv::CardColour::Yellow: return QColor(0xFF, 0xFF, 0x00);
    case cv::CardColour::Green: return QColor(0x00, 0x80, 0x00);
    case cv::CardColour::Blue: return QColor(0x00, 0x00, 0xFF);
    case cv::CardColour::Gray: return QColor(0x80, 0x80, 0x80);
    }
    return QColor(0, 0, 0);
}

// ---------------------------------------------------------------------------
// The page widget

CardPage::CardPage(CardWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setFixedSize(PageSize, PageSize);
    setMouseTracking(true);
}

void CardPage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (window_.Image().isNull())
        painter.fillRect(event->rect(), Qt::white);
    else
        painter.drawImage(event->rect(), window_.Image(), event->rect());
}

void CardPage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    window_.ImageMouseMove(p.x(), p.y());
}

void CardPage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    window_.ImageMouseUp(event->button(), p.x(), p.y());
}

// ---------------------------------------------------------------------------
// The window

CardWindow::CardWindow(GameState& state, const deal::ProgramFolder& folder, QWidget* parent)
    : QDialog(parent), state_(state), folder_(folder), card_(*this) {
    setWindowTitle(QStringLiteral("Cardloom 97 from Trickworth"));
    card_.FontNames[0] = "Cardloom";
    card_.AfterSave = [this](const std::string& baseName) {
        cv::RebuildSidesPlaying(folder_, state_.Options, state_, baseName, Prompter());
    };
    timer1_.setInterval(HoverInterval);
    connect(&timer1_, &QTimer::timeout, this, [this] { Guard([&] { Timer1Timer(); }); });
    timer2_.setSingleShot(false);
    connect(&timer2_, &QTimer::timeout, this, [this] { Guard([&] { Timer2Timer(); }); });
    Build();
}

CardWindow::~CardWindow() {
    qApp->removeEventFilter(this);
}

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
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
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
    std::size_t n = 0;
    for (const auto* group : {Pos, Size}) {
        auto* box =
            new QGroupBox(group == Pos ? QStringLiteral("Pos") : QStringLiteral("Size"), panel);
        auto* boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(4, 0, 4, 2);
        boxRow->setSpacing(2);
        for (int k = 0; k < 4; ++k) {
            const MoveButton& m = group[k];
            auto* b = new QPushButton(QString::fromUtf8(m.caption), box);
            b->setObjectName(QStringLiteral("MoveBtn") + QChar(m.direction));
            b->setToolTip(QString::fromLatin1(m.hint));
            b->setAutoDefault(false);
            if (group == Pos) b->setFixedWidth(28);
            const char direction = m.direction;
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
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        b->setAutoDefault(false);
    layout->addWidget(panel);

    // The card page in its scroll box, the tabs of the folder's cards below.
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setBackgroundRole(QPalette::Dark);
    page_ = new CardPage(*this, scrollBox_);
    scrollBox_->setWidget(page_);
    scrollBox_->setWidgetResizable(false);
    layout->addWidget(scrollBox_, 1);
    tabSet_ = new QTabBar(this);
    tabSet_->setObjectName(QStringLiteral("TabSet"));
    tabSet_->setShape(QTabBar::RoundedSouth);
    tabSet_->setExpanding(false);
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
    shape1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape1_->hide();
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setGeometry(30, 193, 300, 18);
    progressBar_->hide();

    const QRect screen = QApplication::primaryScreen() != nullptr
                             ? QApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 1024);
    resize(std::min(PageSize + 40, screen.width()), std::min(980, screen.height() - 40));
    BtnsEnabled();
}

void CardWindow::BuildMenus(QMenuBar* bar) {
    auto add = [this](QMenu* menu, const QString& caption, auto handler, QKeySequence key = {}) {
        QAction* a = menu->addAction(caption);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, handler] { Guard(handler); });
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&Open CC"), [this] { Open1Click(); });
    add(file, QStringLiteral("&Save CC"), [this] { Save1Click(); });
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
    add(marks, QStringLiteral("&Check Mark"), [this] { CheckMark1Click(0); });
    add(marks, QStringLiteral("&X"), [this] { CheckMark1Click(1); });
    add(marks, QStringLiteral("&Solid"), [this] { CheckMark1Click(2); });
    QMenu* mode = edit->addMenu(QStringLiteral("Program Mode"));
    standardAction_ = add(mode, QStringLiteral("&Standard"), [this] { Standard1Click(); });
    precisionAction_ = add(mode, QStringLiteral("&Precision"), [this] { Precision1Click(); });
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
    for (QPushButton* b : moveBtns_)
        if (b != nullptr && b->objectName().endsWith(QChar(direction))) return b;
    return nullptr;
}

// --- Prompts -------------------------------------------------------------------

void CardWindow::Message(const std::string& text, MessageKind kind) {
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
    if (!activated_) {
        activated_ = true;
        Guard([&] { FormActivate(); });
    }
}

void CardWindow::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    activated_ = false;
    QDialog::hideEvent(event);
}

void CardWindow::done(int result) {
    Guard([&] { FormClose(); });
    QDialog::done(result);
}

void CardWindow::FormActivate() {
    timer1_.stop();
    AddMode = 3;
    Loading = true;
    Standard1Click();
    card_.FontNames[0] = "Cardloom";
    card_.CheckMarkStyle = 0;
    card_.CardFileName = state_.Options.CardNames[NorthSouth] + ".cc";
    GetTabSet();
    ReadAndGO();
    Loading = false;
    SelectedIndex = 0;
    StartClock();
    ColorForm(this, state_.Options.ScreenColours, false);
}

void CardWindow::FormClose() {
    SaveCCR();
    if (!card_.Items.empty()) card_.SaveCCFile(folder_, false);
    timer1_.stop();
    timer2_.stop();
}

void CardWindow::GetTabSet() {
    timer1_.stop();
    const bool wasLoading = Loading;
    Loading = true;
    tabs_ = cv::CardTabs(folder_);
    if (tabs_.empty()) {
        Prompter().Message(
            "No .CC files (convention cards) have been found. You must now re-install Trickworth");
        Loading = wasLoading;
        QCoreApplication::exit(1);
        return;
    }
    comboFilling_ = true;
    while (tabSet_->count() > 0)
        tabSet_->removeTab(0);
    nsCombo_->clear();
    ewCombo_->clear();
    for (const std::string& tab : tabs_) {
        tabSet_->addTab(ToQString(tab));
        nsCombo_->addItem(ToQString(tab));
        ewCombo_->addItem(ToQString(tab));
    }
    for (Side side : {NorthSouth, EastWest}) {
        auto at = cv::TabOf(tabs_, state_.Options.CardNames[side] + ".CC");
        TeamCombo(side)->setCurrentIndex(at ? static_cast<int>(*at) : -1);
    }
    comboFilling_ = false;
    if (!folder_.Exists(card_.CardFileName)) card_.CardFileName = tabs_.front() + ".CC";
    SelectTab(card_.CardFileName);
    Loading = wasLoading;
    StartClock();
}

void CardWindow::SelectTab(const std::string& fileName) {
    const bool wasLoading = Loading;
    Loading = true;
    if (auto at = cv::TabOf(tabs_, fileName)) tabSet_->setCurrentIndex(static_cast<int>(*at));
    Loading = wasLoading;
}

void CardWindow::ReadAndGO() {
    timer1_.stop();
    HideControls();
    const bool wasLoading = Loading;
    Loading = true;
    if (!folder_.Exists(card_.CardFileName)) {
        // The file went from the folder since the tabs were listed.
        Prompter().Message("The " + card_.CardFileName + " has been deleted!!");
        GetTabSet();
    }
    if (!card_.FiletoList(folder_) && !previousFile_.empty()) {
        // A card that cannot be read leaves the card shown before on screen,
        // under its own name, so that saving it never writes it over the other.
        card_.CardFileName = previousFile_;
    }
    previousFile_ = card_.CardFileName;
    SelectTab(card_.CardFileName);
    Loading = wasLoading;
    CurrentIndex = HighlightedIndex = SelectedIndex = 0;
    HoverIndex = -1;
    CleanPage();
}

// --- drawing -----------------------------------------------------------------

QFont CardWindow::ItemFont(const cv::TCCR& item, int mode) const {
    (void)mode;
    QFont font(FamilyOf(card_.FontNameOf(item.FontSlot)));
    font.setPixelSize(PixelsOf(item.FontSize));
    const cv::CardFontStyle style = cv::FontStyleOf(item.Style, item.Decoration);
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    font.setStrikeOut(style.StrikeOut);
    return font;
}

void CardWindow::GetCCR(int index) {
    if (index < 0 || index >= static_cast<int>(card_.Items.size())) return;
    CurrentIndex = index;
}

void CardWindow::DrawItem(QPainter& painter, int index, int mode, bool blankFirst) {
    cv::CardLine& line = card_.Items.at(static_cast<std::size_t>(index));
    const cv::TCCR& item = line.Item;
    const bool black = mode == 1 || mode == 3;
    const QColor colour = black ? QColor(Qt::black) : CardQColor(cv::ColorOfLetter(item.Colour));
    const QRect rect(item.Left, item.Top, item.Width, item.Height);
    const QFont font = ItemFont(item, mode);
    const bool cardFont = card_.FontNameOf(item.FontSlot) == card_.FontNames[0];
    painter.setFont(font);
    painter.setBrush(Qt::white);
    painter.setPen(colour);
    if (blankFirst) painter.fillRect(rect, Qt::white);
    const QFontMetrics fm(font);

    // Text with a solid white background, its top left at (x, y).
    auto text = [&](int x, int y, const QString& t) {
        painter.fillRect(QRect(x, y, fm.horizontalAdvance(t), fm.height()), Qt::white);
        painter.setPen(colour);
        painter.drawText(x, y + fm.ascent(), t);
    };
    auto tick = [&] {
        const cv::CardPoint at = cv::TickPosition(item, card_.CheckMarkStyle);
        QFont tickFont(QStringLiteral("DejaVu Sans"));
        tickFont.setBold(true);
        painter.setPen(Qt::black);
        switch (card_.CheckMarkStyle) {
        case 1: {
            tickFont.setPixelSize(PixelsOf(9));
            painter.setFont(tickFont);
            painter.drawText(at.X, at.Y + QFontMetrics(tickFont).ascent(), QStringLiteral("X"));
            break;
        }
        case 2: {
            const cv::CardRect box = cv::CheckBoxRect(item);
            painter.fillRect(QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top),
                             Qt::black);
            break;
        }
        default: {
            tickFont.setPixelSize(PixelsOf(10));
            painter.setFont(tickFont);
            painter.drawText(at.X, at.Y + QFontMetrics(tickFont).ascent(), QString(QChar(0x2713)));
            break;
        }
        }
        painter.setFont(font);
    };

    switch (item.Kind) {
    case 'A':
    case 'L':
    case 'N':
    case 'P':
    case 'T': {
        if (item.Kind == 'A') NameLineIndex = index;
        if (mode == 3 && item.Kind == 'L') break;
        std::string shown = cv::ShownText(line);
        if (font.underline())
            shown = cv::PadForUnderline(shown, item.Width, [&](const std::string& t) {
                return fm.horizontalAdvance(CardTextToQString(t, cardFont));
            });
        text(item.Left, item.Top, CardTextToQString(shown, cardFont));
        break;
    }
    case 'B':
    case 'U': {
        if (mode != 3) {
            const QString label = CardTextToQString(cv::ShownText(line), cardFont);
            text(item.Left + (item.Width - fm.horizontalAdvance(label)) / 2,
                 item.Top + (item.Height - fm.height()) / 2, label);
        }
        if (item.Mark == 'X') {
            painter.setPen(QPen(Qt::black, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(
                QRectF(item.Left + 1, item.Top + 1, item.Width - 2, item.Height - 2));
            painter.setBrush(Qt::white);
        }
        break;
    }
    case 'C': {
        if (mode != 3) {
            const cv::CardRect box = cv::CheckBoxRect(item);
            painter.setPen(colour);
            painter.drawRect(
                QRect(box.Left, box.Top, box.Right - box.Left - 1, box.Bottom - box.Top - 1));
            painter.fillRect(QRect(item.Left + item.Width - 2, item.Top + 1, 2, item.Height - 1),
                             Qt::white);
            text(item.Left, item.Top, CardTextToQString(line.Text, cardFont));
        }
        if (item.Mark == 'X') tick();
        break;
    }
    case 'F': {
        const int slot = item.FontSize;
        if (slot >= 1 && slot < cv::FontSlotCount)
            card_.FontNames[static_cast<std::size_t>(slot)] = line.Text;
        break;
    }
    case 'O': card_.CheckMarkStyle = std::clamp(item.FontSize, 0, 2); break;
    case 'S': {
        if (mode == 3) break;
        painter.fillRect(rect, black ? QColor(Qt::black) : colour);
        painter.setPen(colour);
        painter.setBrush(Qt::NoBrush);
        if (item.Width > 1 && item.Height > 1)
            painter.drawRect(QRect(item.Left, item.Top, item.Width - 1, item.Height - 1));
        painter.setBrush(Qt::white);
        break;
    }
    default: break;
    }
}

// The page is a picture of 1020 x 1020 pixels (4 MB), made when the card is
// first drawn rather than when the window is built at start-up, so a player
// who never opens the card window does not carry it.
QImage& CardWindow::PageImage() {
    if (image_.isNull()) {
        image_ = QImage(PageSize, PageSize, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    return image_;
}

void CardWindow::ShowObject(int index, int mode) {
    if (index < 0 || index >= static_cast<int>(card_.Items.size())) return;
    GetCCR(index);
    {
        QPainter painter(&PageImage());
        DrawItem(painter, index, mode, !Refreshing && (mode == 0 || mode == 2));
    }
    const cv::TCCR& item = card_.Items[static_cast<std::size_t>(index)].Item;
    // Texts may run past their item: repaint the whole row of the page.
    page_->update(QRect(0, item.Top - 4, PageSize, item.Height + 8));
}

void CardWindow::RefreshCC(int mode) {
    Refreshing = true;
    timer1_.stop();
    PageImage().fill(Qt::white);
    progressBar_->setValue(0);
    progressBar_->show();
    {
        QPainter painter(&PageImage());
        const int count = static_cast<int>(card_.Items.size());
        for (int c = 0; c < count; ++c) {
            const int percent = static_cast<int>(std::nearbyint(c * 100.0 / count));
            if (percent > progressBar_->value()) progressBar_->setValue(percent);
            GetCCR(c);
            DrawItem(painter, c, mode, false);
        }
    }
    page_->update();
    progressBar_->hide();
    Refreshing = false;
    StartClock();
    HoverIndex = 0;
    GetCCR(KeepSelection && SelectedIndex > 0 ? SelectedIndex : NameLineIndex);
    if (CurrentIndex >= 0 && CurrentIndex < static_cast<int>(card_.Items.size())) {
        MoveScrollBar(CurrentIndex);
        scrollBox_->verticalScrollBar()->setValue(
            cv::VerticalScrollFor(card_.Items[static_cast<std::size_t>(CurrentIndex)].Item.Top));
    }
}

void CardWindow::CleanPage() {
    RefreshCC(0);
}

QImage CardWindow::CardPicture(int mode) {
    QImage picture(PageSize, PageSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const int savedStyle = card_.CheckMarkStyle;
    {
        QPainter painter(&picture);
        for (int c = 0; c < static_cast<int>(card_.Items.size()); ++c)
            DrawItem(painter, c, mode, false);
    }
    card_.CheckMarkStyle = savedStyle;
    return picture;
}

void CardWindow::BlockOut(QColor colour, int index) {
    if (!cv::Frameable(index) || index >= static_cast<int>(card_.Items.size())) return;
    const cv::TCCR& item = card_.Items[static_cast<std::size_t>(index)].Item;
    {
        QPainter painter(&PageImage());
        if (colour == QColor(Qt::red)) {
            painter.fillRect(QRect(item.Left, item.Top, item.Width, item.Height),
                             QBrush(Qt::red, Qt::FDiagPattern));
        } else {
            const auto frame = cv::FramePath(item);
            QPoint points[4];
            for (int k = 0; k < 4; ++k)
                points[k] = QPoint(frame[static_cast<std::size_t>(k)].X,
                                   frame[static_cast<std::size_t>(k)].Y);
            painter.setPen(QPen(colour, 1));
            painter.drawPolyline(points, 4);
        }
    }
    HighlightedIndex = index;
    page_->update(QRect(item.Left - 3, item.Top - 3, item.Width + 8, item.Height + 6));
}

void CardWindow::UnBlock() {
    if (HighlightedIndex <= 0) return;
    const int index = HighlightedIndex;
    SaveCCR();
    if (index < static_cast<int>(card_.Items.size()) &&
        card_.Items[static_cast<std::size_t>(index)].Item.Kind != 'P')
        BlockOut(Qt::white, index);
    HighlightedIndex = 0;
}

void CardWindow::MoveScrollBar(int index) {
    if (index <= 0 || index >= static_cast<int>(card_.Items.size())) return;
    scrollBox_->horizontalScrollBar()->setValue(
        cv::HorizontalScrollFor(card_.Items[static_cast<std::size_t>(index)].Item.Left));
}

void CardWindow::ScrollTo(int horizontal, int vertical) {
    scrollBox_->horizontalScrollBar()->setValue(horizontal);
    scrollBox_->verticalScrollBar()->setValue(vertical);
}

// --- editing -----------------------------------------------------------------

void CardWindow::ImageMouseMove(int x, int y) {
    if (Loading || Refreshing) return;
    HoverIndex = cv::FindItem(card_, x, y, StandardMode);
    if (HoverIndex == CurrentIndex) return;
    UnBlock();
    GetCCR(HoverIndex);
    if (HoverIndex < 1) return;
    if (card_.Items[static_cast<std::size_t>(HoverIndex)].Item.Kind == 'P')
        DoComboBox(HoverIndex);
    else
        BlockOut(HoverColour, HoverIndex);
}

void CardWindow::Timer1Timer() {
    if (Loading || Refreshing) return;
    if (HoverIndex < 1 || HoverIndex == HighlightedIndex) return;
    if (HoverIndex >= static_cast<int>(card_.Items.size())) return;
    // An open editor stays until the mouse leaves it.
    if (edit1_->isVisible() || comboBox1_->view()->isVisible()) return;
    UnBlock();
    GetCCR(HoverIndex);
    if (card_.Items[static_cast<std::size_t>(HoverIndex)].Item.Kind == 'P')
        DoComboBox(HoverIndex);
    else
        BlockOut(HoverColour, HoverIndex);
}

void CardWindow::Panel2MouseMove() {
    UnBlock();
    HoverIndex = -1;
}

void CardWindow::DoComboBox(int index) {
    const cv::CardLine& line = card_.Items.at(static_cast<std::size_t>(index));
    const bool cardFont = card_.FontNameOf(line.Item.FontSlot) == card_.FontNames[0];
    comboFilling_ = true;
    comboBox1_->clear();
    for (const std::string& option : cv::PickListShownOptions(line.Text))
        comboBox1_->addItem(CardTextToQString(option, cardFont));
    comboBox1_->setCurrentIndex(cv::PickListSelectedRow(line.Text));
    comboFilling_ = false;
    QFont font = comboBox1_->font();
    font.setPixelSize(PixelsOf(line.Item.FontSize));
    font.setBold(line.Item.Style == '1');
    comboBox1_->setFont(font);
    const int height = std::max(comboBox1_->sizeHint().height(), line.Item.Height + 6);
    comboBox1_->setGeometry(line.Item.Left, line.Item.Top - 4, line.Item.Width + 18, height);
    comboBox1_->show();
    comboBox1_->raise();
    HighlightedIndex = index;
}

void CardWindow::ComboBox1Enter() {
    if (HighlightedIndex < 1) return;
    SelectedIndex = HighlightedIndex;
    GetCCR(SelectedIndex);
}

void CardWindow::ComboBox1Change(int row) {
    const int index = HighlightedIndex;
    if (index < 1 || index >= static_cast<int>(card_.Items.size()) || row < 0) return;
    if (card_.Items[static_cast<std::size_t>(index)].Item.Kind != 'P') return;
    SelectedIndex = index;
    if (!cv::ChoosePickOption(card_, static_cast<std::size_t>(index), row)) return;
    ShowObject(index, 0);
    const std::string code = card_.Items[static_cast<std::size_t>(index)].Item.Code;
    for (std::size_t changed : card_.ShowNTSys(code, row))
        ShowObject(static_cast<int>(changed), 0);
    GetCCR(index);
}

void CardWindow::ImageMouseUp(Qt::MouseButton button, int x, int y) {
    if (Loading || Refreshing) return;
    if (AddMode == 0) {
        const int index = static_cast<int>(cv::AddItem(card_, x, y));
        AddMode = 3;
        SelectedIndex = index;
        ShowObject(index, 0);
        GetCCR(index);
        HighlightedIndex = index;
        SetupTControl(edit1_);
    } else {
        SaveCCR();
        GetCCR(cv::FindItem(card_, x, y, StandardMode));
        SelectedIndex = HighlightedIndex;
        GetCCR(HighlightedIndex);
        if (SelectedIndex < 1) return;
        const char kind = card_.Items[static_cast<std::size_t>(SelectedIndex)].Item.Kind;
        switch (cv::GetNext(kind, button == Qt::LeftButton)) {
        case cv::ClickAction::Toggle:
            for (std::size_t i : cv::ChkButton(card_, static_cast<std::size_t>(SelectedIndex),
                                               button == Qt::LeftButton))
                ShowObject(static_cast<int>(i), 0);
            GetCCR(SelectedIndex);
            break;
        case cv::ClickAction::MarkShape: SetupTControl(shape1_); break;
        case cv::ClickAction::EditText: SetupTControl(edit1_); break;
        }
    }
    if (edit1_->isVisible()) {
        edit1_->setFocus();
        scrollBox_->ensureWidgetVisible(edit1_);
    }
    MoveScrollBar(CurrentIndex);
}

void CardWindow::SetupTControl(QWidget* control) {
    if (CurrentIndex < 1 || CurrentIndex >= static_cast<int>(card_.Items.size())) return;
    const cv::CardLine& line = card_.Items[static_cast<std::size_t>(CurrentIndex)];
    const cv::TCCR& item = line.Item;
    if (control == edit1_) {
        const bool cardFont = card_.FontNameOf(item.FontSlot) == card_.FontNames[0];
        edit1_->setFont(ItemFont(item, 0));
        QPalette palette = edit1_->palette();
        palette.setColor(QPalette::Text, CardQColor(cv::ColorOfLetter(item.Colour)));
        edit1_->setPalette(palette);
        edit1_->setText(CardTextToQString(line.Text, cardFont));
        edit1_->selectAll();
        edit1_->setModified(false);
    }
    control->setGeometry(item.Left, item.Top - 1, std::max(item.Width, 8),
                         std::max(item.Height, control == edit1_ ? 12 : 2));
    control->show();
    control->raise();
}

void CardWindow::HideControls() {
    edit1_->hide();
    comboBox1_->hide();
    shape1_->hide();
}

void CardWindow::SaveCCR() {
    const bool edited = edit1_->isVisible() && edit1_->isModified();
    HideControls();
    if (SelectedIndex > 0 && SelectedIndex < static_cast<int>(card_.Items.size()) && edited) {
        card_.Items[static_cast<std::size_t>(SelectedIndex)].Text =
            CardTextFromQString(edit1_->text());
        card_.Modified = true;
        ShowObject(SelectedIndex, 0);
    }
    edit1_->setModified(false);
}

void CardWindow::Edit1KeyUp() {
    if (SelectedIndex < 1 || SelectedIndex >= static_cast<int>(card_.Items.size())) return;
    cv::TCCR& item = card_.Items[static_cast<std::size_t>(SelectedIndex)].Item;
    const QFont font = ItemFont(item, 0);
    edit1_->setFont(font);
    int caret = -1;
    bool stopped = false;
    const std::string typed = CardTextFromQString(edit1_->text());
    const std::string text = cv::SubstituteSuitCodes(typed, caret, stopped);
    if (text != typed) {
        const bool cardFont = card_.FontNameOf(item.FontSlot) == card_.FontNames[0];
        edit1_->setText(CardTextToQString(text, cardFont));
        edit1_->setModified(true);
        if (caret >= 0) edit1_->setCursorPosition(caret);
    }
    if (stopped) return;
    const int width = QFontMetrics(font).horizontalAdvance(edit1_->text());
    if (width > item.Width) {
        item.Width = std::min(width, PageSize - item.Left);
        card_.Modified = true;
        edit1_->resize(item.Width + 20, edit1_->height());
    }
}

void CardWindow::BtnsEnabled() {
    if (standardAction_ != nullptr) standardAction_->setChecked(StandardMode);
    if (precisionAction_ != nullptr) precisionAction_->setChecked(!StandardMode);
    for (QPushButton* b : moveBtns_)
        if (b != nullptr) b->setEnabled(!StandardMode);
    if (newItemBtn_ != nullptr) newItemBtn_->setEnabled(!StandardMode);
}

void CardWindow::MoveDown(char direction) {
    if (StandardMode || SelectedIndex < 1) return;
    MoveDirection = direction;
    MoveCount = 0;
    Timer2Timer();
    timer2_.start(cv::MoveRepeatInterval(MoveCount));
}

void CardWindow::MoveUp() {
    timer2_.stop();
    MoveDirection = 0;
}

void CardWindow::Timer2Timer() {
    if (SelectedIndex < 1 || SelectedIndex >= static_cast<int>(card_.Items.size())) {
        timer2_.stop();
        return;
    }
    cv::TCCR& item = card_.Items[static_cast<std::size_t>(SelectedIndex)].Item;
    BlockOut(Qt::white, SelectedIndex);
    if (!cv::MoveBox(item, MoveDirection)) return;
    ++MoveCount;
    for (QWidget* control : {static_cast<QWidget*>(edit1_), static_cast<QWidget*>(shape1_)})
        if (control->isVisible())
            control->setGeometry(item.Left, item.Top - 1, std::max(item.Width, 8),
                                 control->height());
    card_.Modified = true;
    if (edit1_->isVisible() && edit1_->isModified()) {
        card_.Items[static_cast<std::size_t>(SelectedIndex)].Text =
            CardTextFromQString(edit1_->text());
        edit1_->setModified(false);
    }
    ShowObject(SelectedIndex, 0);
    if (timer2_.isActive()) timer2_.setInterval(cv::MoveRepeatInterval(MoveCount));
}

void CardWindow::TextAddClick() {
    if (StandardMode) return;
    Prompter().Message("Click the desired position for the new field", MessageKind::Information);
    AddMode = 0;
}

void CardWindow::DeleteItem1Click() {
    if (SelectedIndex < 1 || SelectedIndex >= static_cast<int>(card_.Items.size())) {
        Prompter().Message("You must first select the Item to be deleted");
        return;
    }
    SaveCCR();
    const int index = SelectedIndex;
    const cv::TCCR item = card_.Items[static_cast<std::size_t>(index)].Item;
    BlockOut(Qt::red, index);
    scrollBox_->verticalScrollBar()->setValue(cv::DeleteScrollTop(item.Top));
    const std::string refusal = cv::DeleteItemRefusal(item.Kind);
    if (!refusal.empty()) {
        Prompter().Message(refusal, MessageKind::Information);
        return;
    }
    if (!Prompter().AskOkCancel("Delete Item?")) {
        ShowObject(index, 0);
        return;
    }
    HighlightedIndex = 0;
    {
        QPainter painter(&PageImage());
        painter.fillRect(QRect(item.Left - 2, item.Top - 1, item.Width + 5, item.Height + 1),
                         Qt::white);
    }
    page_->update();
    cv::DeleteItem(card_, static_cast<std::size_t>(index));
    CurrentIndex = HighlightedIndex = SelectedIndex = 0;
    HoverIndex = -1;
}

void CardWindow::NewFontClick() {
    if (SelectedIndex < 1 || SelectedIndex >= static_cast<int>(card_.Items.size())) {
        Prompter().Message("You must first select the Item whose Font will be changed");
        return;
    }
    SaveCCR();
    const cv::TCCR& item = card_.Items[static_cast<std::size_t>(SelectedIndex)].Item;
    QFont font = ItemFont(item, 0);
    font.setPointSize(std::max(item.FontSize, 1));
    CardFontDialog dialog(font, cv::ColorOfLetter(item.Colour), this);
    if (Exec(dialog) != QDialog::Accepted) return;
    const QFont chosen = dialog.SelectedFont();
    cv::FontChoice choice;
    choice.Name = FromQString(chosen.family());
    choice.Size = chosen.pointSize();
    choice.Colour = dialog.SelectedColour();
    choice.Style = {chosen.bold(), chosen.italic(), chosen.strikeOut(), chosen.underline()};
    choice.PixelHeight = PixelsOf(choice.Size);
    BlockOut(Qt::white, SelectedIndex);
    cv::ApplyFontChoice(card_, static_cast<std::size_t>(SelectedIndex), choice);
    ShowObject(SelectedIndex, 0);
}

void CardWindow::Standard1Click() {
    StandardMode = true;
    BtnsEnabled();
}

void CardWindow::Precision1Click() {
    StandardMode = false;
    BtnsEnabled();
}

void CardWindow::RefreshScreen1Click() {
    SaveCCR();
    KeepSelection = true;
    RefreshCC(0);
    KeepSelection = false;
}

void CardWindow::CheckMark1Click(int style) {
    if (style < 0 || style > 2) return;
    SaveCCR();
    card_.SetCheckMarkStyle(style);
    KeepSelection = true;
    RefreshCC(0);
    KeepSelection = false;
}

bool CardWindow::FormKeyDown(int key) {
    QScrollBar* vertical = scrollBox_->verticalScrollBar();
    const bool editing = edit1_->hasFocus();
    switch (key) {
    case Qt::Key_PageUp: vertical->setValue(vertical->value() - 340); return true;
    case Qt::Key_PageDown: vertical->setValue(vertical->value() + 340); return true;
    case Qt::Key_Home:
        if (editing) return false;
        ScrollTo(PageSize, 6);
        return true;
    case Qt::Key_End:
        if (editing) return false;
        ScrollTo(0, PageSize);
        return true;
    case Qt::Key_Delete:
        if (editing && edit1_->selectedText() != edit1_->text()) return false;
        DeleteItem1Click();
        return true;
    case Qt::Key_F1: NewCCCode(); return true;
    default: return false;
    }
}

void CardWindow::NewCCCode() {
    if (!state_.DeveloperMode) return;
    SaveCCR();
    const int index = SelectedIndex > 0 && SelectedIndex < static_cast<int>(card_.Items.size())
                          ? SelectedIndex
                          : 0;
    if (card_.Items.empty()) return;
    const cv::CardLine& line = card_.Items[static_cast<std::size_t>(index)];
    TConventionCodeEditor editor(line.Item.Code, line.Item.Kind, line.Text, this);
    editor.FormActivate();
    if (Exec(editor) == QDialog::Accepted) {
        editor.CCEditExit();
        cv::ApplyCodeEdit(card_, static_cast<std::size_t>(index), editor.ItemCode, editor.Fields());
    }
    ShowObject(index, 0);
}

bool CardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == comboBox1_ && event->type() == QEvent::FocusIn) ComboBox1Enter();
    if (event->type() == QEvent::MouseMove && watched->objectName() == QLatin1String("Panel2"))
        Guard([&] { Panel2MouseMove(); });
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == this) {
        bool used = false;
        Guard([&] { used = FormKeyDown(static_cast<QKeyEvent*>(event)->key()); });
        if (used) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- files and teams ---------------------------------------------------------

void CardWindow::TabSetClick(int index) {
    if (Loading || index < 0 || index >= static_cast<int>(tabs_.size())) return;
    SaveCCR();
    if (!card_.Items.empty()) card_.SaveCCFile(folder_, false);
    card_.CardFileName = tabs_[static_cast<std::size_t>(index)] + ".CC";
    ReadAndGO();
}

void CardWindow::Open1Click() {
    SaveCCR();
    if (!card_.Items.empty()) card_.SaveCCFile(folder_, false);
    for (;;) {
        const QString picked = AskOpenFile
                                   ? AskOpenFile()
                                   : QFileDialog::getOpenFileName(
                                         this, QStringLiteral("Open CC"),
                                         QString::fromStdString(folder_.Root().string()),
                                         QStringLiteral("CC (Convention Card) Files (*.CC *.cc)"));
        if (picked.isEmpty()) return;
        if (!picked.endsWith(QStringLiteral(".cc"), Qt::CaseInsensitive)) {
            Prompter().Message("You must select a .CC file");
            continue;
        }
        const std::optional<std::string> name =
            cv::ImportCard(folder_, std::filesystem::path(picked.toStdString()), Prompter());
        if (!name) return;
        card_.CardFileName = *name;
        GetTabSet();
        ReadAndGO();
        return;
    }
}

void CardWindow::Save1Click() {
    SaveCCR();
    card_.SaveCCFile(folder_, true);
}

void CardWindow::CopyBtnClick() {
    SaveCCR();
    if (!card_.Items.empty()) card_.SaveCCFile(folder_, false);
    for (;;) {
        QString picked;
        if (AskSaveFile) {
            picked = AskSaveFile();
        } else {
            QFileDialog dialog(this, QStringLiteral("Save CC As"),
                               QString::fromStdString(folder_.Root().string()),
                               QStringLiteral("CC (Convention Card) Files (*.CC *.cc)"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(QStringLiteral("cc"));
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            dialog.selectFile(QStringLiteral("*.cc"));
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                picked = dialog.selectedFiles().front();
        }
        if (picked.isEmpty()) return;
        const std::string name = FromQString(QFileInfo(picked).fileName());
        const std::string refusal = cv::SaveAsRefusal(folder_, name);
        if (!refusal.empty()) {
            Prompter().Message(refusal);
            continue;
        }
        const std::string previous = card_.CardFileName;
        card_.CardFileName = name;
        if (!card_.SaveCCFile(folder_, true)) {
            card_.CardFileName = previous;
            return;
        }
        const std::string base = cv::CardBaseName(name);
        const int at = static_cast<int>(cv::InsertTab(tabs_, base));
        Loading = true;
        comboFilling_ = true;
        tabSet_->insertTab(at, ToQString(base));
        nsCombo_->insertItem(at, ToQString(base));
        ewCombo_->insertItem(at, ToQString(base));
        tabSet_->setCurrentIndex(at);
        comboFilling_ = false;
        Loading = false;
        return;
    }
}

void CardWindow::DeleteBtnClick() {
    SaveCCR();
    const std::string refusal =
        cv::DeleteCardRefusal(card_.CardFileName, state_.Options, tabs_.size());
    if (!refusal.empty()) {
        Prompter().Message(refusal, MessageKind::Information);
        return;
    }
    if (!Prompter().AskYesNo("Delete \"" + card_.CardFileName + "\"")) return;
    std::string error;
    if (!folder_.Remove(card_.CardFileName, &error)) {
        Prompter().Message("The " + card_.CardFileName + " could not be deleted: " + error,
                           MessageKind::Error);
        return;
    }
    const auto at = cv::TabOf(tabs_, card_.CardFileName);
    const std::string next = at ? cv::TabAfterDelete(tabs_, *at) : tabs_.front();
    card_.Modified = false;
    card_.CardFileName = next + ".CC";
    GetTabSet();
    ReadAndGO();
}

void CardWindow::TeamButClick(Side side) {
    QComboBox* combo = TeamCombo(side);
    if (combo->currentIndex() < 0) return;
    cv::TeamButClick(folder_, state_.Options, state_, side, FromQString(combo->currentText()),
                     Prompter());
}

void CardWindow::HelponCardloom1Click() {
    if (cv::HelponCardloom(folder_, Prompter())) ShowHelp(folder_, HelpContentsPage, this);
}

void CardWindow::Print(int mode) {
    SaveCCR();
    QPrinter printer(QPrinter::HighResolution);
    PrintTarget target;
    target.ForcedPdf = printFile_;
    target.DefaultPdf = QString::fromStdString(
        (folder_.Root() / (cv::CardBaseName(card_.CardFileName) + ".pdf")).string());
    target.RunDialog = RunDialog;
    int copies = 1;
    if (!PreparePrintJob(this, printer, target, copies)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintPictureFitted(CardPicture(mode), copies, printer);
    QApplication::restoreOverrideCursor();
    if (printFile_.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat)
        Prompter().Message("The card has been printed to " + FromQString(printer.outputFileName()),
                           MessageKind::Information);
}

void CardWindow::PrintEntireCC1Click() {
    Print(2);
}

void CardWindow::PrintCConBWPriner1Click() {
    Print(1);
    Prompter().Message("To conform with ACBL regulations, use highlighters to mark the alertable "
                       "conventions in red, and the announceable ones in light blue.",
                       MessageKind::Information);
}

void CardWindow::MPs1Click() {
    TScoringForm form(state_.Options.ScreenColours, this);
    form.SetPrintFile(printFile_, folder_);
    form.RunDialog = RunDialog;
    Exec(form);
}

void CardWindow::IMPs1Click() {
    UnBlock();
    TTeamBack form(this);
    form.SetPrintFile(printFile_, folder_);
    form.RunDialog = RunDialog;
    Exec(form);
}

// ---------------------------------------------------------------------------
// The convention code editor

TConventionCodeEditor::TConventionCodeEditor(const std::string& code, char kind,
                                             const std::string& text, QWidget* parent)
    : QDialog(parent), ItemCode(code), ItemKind(kind), ItemText(text) {
    setWindowTitle(QStringLiteral("Bridge Convention Code Editor"));
    auto* form = new QFormLayout(this);
    CCEdit = new QLineEdit(this);
    CCEdit->setObjectName(QStringLiteral("CCEdit"));
    CCEdit->setMaxLength(4);
    form->addRow(QStringLiteral("Convention Code"), CCEdit);
    connect(CCEdit, &QLineEdit::editingFinished, this, [this] { CCEditExit(); });
    for (std::size_t n = 0; n < Edits.size(); ++n) {
        Edits[n] = new QLineEdit(this);
        Edits[n]->setObjectName(QStringLiteral("Edit%1").arg(n + 1));
        Edits[n]->setMinimumWidth(320);
        form->addRow(QStringLiteral("Option %1").arg(n + 1), Edits[n]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void TConventionCodeEditor::FormActivate() {
    CCEdit->setText(ToQString(ItemCode));
    CCEdit->setFocus();
    const auto fields = cv::CodeEditorFields(ItemKind, ItemText);
    for (std::size_t n = 0; n < Edits.size(); ++n)
        Edits[n]->setText(CardTextToQString(fields[n], false));
}

void TConventionCodeEditor::CCEditExit() {
    ItemCode = cv::EditedCode(FromQString(CCEdit->text()));
    CCEdit->setText(ToQString(ItemCode));
}

std::array<std::string, 9> TConventionCodeEditor::Fields() const {
    std::array<std::string, 9> fields;
    for (std::size_t n = 0; n < Edits.size(); ++n)
        fields[n] = CardTextFromQString(Edits[n]->text());
    return fields;
}

// ---------------------------------------------------------------------------
// The font dialog

CardFontDialog::CardFontDialog(const QFont& font, cv::CardColour colour, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Font"));
    auto* form = new QFormLayout(this);
    Family = new QFontComboBox(this);
    Family->setCurrentFont(font);
    form->addRow(QStringLiteral("Font"), Family);
    Size = new QSpinBox(this);
    Size->setRange(5, 36);
    Size->setValue(font.pointSize() > 0 ? font.pointSize() : 9);
    form->addRow(QStringLiteral("Size"), Size);
    Bold = new QCheckBox(QStringLiteral("Bold"), this);
    Bold->setChecked(font.bold());
    Italic = new QCheckBox(QStringLiteral("Italic"), this);
    Italic->setChecked(font.italic());
    Underline = new QCheckBox(QStringLiteral("Underline"), this);
    Underline->setChecked(font.underline());
    StrikeOut = new QCheckBox(QStringLiteral("Strikeout"), this);
    StrikeOut->setChecked(font.strikeOut());
    auto* styles = new QHBoxLayout;
    for (QCheckBox* b : {Bold, Italic, Underline, StrikeOut})
        styles->addWidget(b);
    form->addRow(QStringLiteral("Style"), styles);
    Colour = new QComboBox(this);
    static constexpr const char* Names[16] = {
        "Black", "Aqua",   "Fuchsia", "Lime",  "Maroon", "Navy",  "Olive", "Purple",
        "Red",   "Silver", "Teal",    "White", "Yellow", "Green", "Blue",  "Gray"};
    for (int c = 0; c < 16; ++c) {
        QPixmap swatch(14, 14);
        swatch.fill(CardQColor(static_cast<cv::CardColour>(c)));
        Colour->addItem(QIcon(swatch), QString::fromLatin1(Names[c]));
    }
    Colour->setCurrentIndex(static_cast<int>(colour));
    form->addRow(QStringLiteral("Colour"), Colour);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QFont CardFontDialog::SelectedFont() const {
    QFont font = Family->currentFont();
    font.setPointSize(Size->value());
    font.setBold(Bold->isChecked());
    font.setItalic(Italic->isChecked());
    font.setUnderline(Underline->isChecked());
    font.setStrikeOut(StrikeOut->isChecked());
    return font;
}

cv::CardColour CardFontDialog::SelectedColour() const {
    return static_cast<cv::CardColour>(std::max(0, Colour->currentIndex()));
}

} // namespace tw::gui
