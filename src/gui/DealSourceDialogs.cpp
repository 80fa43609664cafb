/*
 * Lets the player pick a hand file and board, enter a seed, open a tournament or save the current
 * hand, each in a modal window. RunDealSourceDialog maps a kind number to one window, runs it and
 * reports only whether it was accepted. The windows share the caller's hand file by reference, so
 * a choice takes effect there and not through a return value. Handlers pass the raw text of a
 * control to the deal functions, then write the outcome back or close the window.
 */
#include "gui/DealSourceDialogs.h"

#include "deal/DealSources.h"
#include "gui/Screen.h"

#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

namespace tw::gui {

namespace {

// Case is ignored, so "Club.zkf" and "CLUB.ZKF" count as one file. The lists use this to find the
// row of the open file.
bool SameFileName(const std::string& a, const std::string& b) {
    return ToQString(a).compare(ToQString(b), Qt::CaseInsensitive) == 0;
}

// The row of OK (the default button) and Cancel, which closes with Cancel.
QPushButton* AddOkCancel(QDialog* dialog, QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // OK is returned unconnected. Each caller attaches its own handler, because the window may
    // close as accepted only after the entry has been taken.
    return ok;
}

} // namespace

// --- Select Hand -----------------------------------------------------------------

TDlgPriorBoard::TDlgPriorBoard(deal::TZKF& handFile, const deal::ProgramFolder& folder,
                               Prompts& prompts, std::string player,
                               const std::array<std::uint32_t, 4>& colours, QWidget* parent)
    : TVornDlb(parent), handFile_(handFile), folder_(folder), prompts_(prompts),
      player_(std::move(player)) {
    setWindowTitle(QStringLiteral("Select Hand"));
    QFrame* panel = Panel();
    auto* layout = new QHBoxLayout(panel);
    fileList_ = new QListWidget(panel);
    fileList_->setObjectName(QStringLiteral("FileList"));
    fileList_->setMinimumWidth(200);
    layout->addWidget(fileList_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Current File"), panel));
    currentFile_ = new QLabel(panel);
    currentFile_->setObjectName(QStringLiteral("CurrentFile"));
    right->addWidget(currentFile_);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Hand Number"), panel));
    priorBoardNo_ = new QLineEdit(panel);
    priorBoardNo_->setObjectName(QStringLiteral("PriorBoardNo"));
    priorBoardNo_->setMaxLength(3);
    priorBoardNo_->setMaximumWidth(60);
    row->addWidget(priorBoardNo_);
    row->addStretch();
    right->addLayout(row);
    // The frame's OK and Cancel, recaptioned: OK goes to the number entered,
    // Cancel closes the window.
    go_ = OKBtn();
    go_->setText(QStringLiteral("Go to selected Hand Number"));
    CancelBtn()->setText(QStringLiteral("&Close"));
    unplayed_ = new QPushButton(QStringLiteral("Go to 1st hand not played"), panel);
    delete_ = new QPushButton(QStringLiteral("&Delete File"), panel);
    // In a dialog a push button is auto-default, so the one with the focus would take over Enter.
    // Turning that off for all four keeps Enter on go_, the default set below.
    for (auto* b : {go_, unplayed_, delete_, CancelBtn()}) {
        b->setAutoDefault(false);
        // Room on both sides of the longest caption.
        b->setMinimumWidth(go_->sizeHint().width() + 24);
    }
    right->addWidget(unplayed_);
    right->addWidget(delete_);
    go_->setDefault(true);
    right->addStretch();
    layout->addLayout(right);

    // Clearing and refilling the list also changes the current row. Without the filling_ check,
    // FillList would run FileListChange and could open a file the player never picked.
    connect(fileList_, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) FileListChange();
    });
    // textEdited comes only from the player's typing, not from setText, so numbers written by the
    // window itself do not mark the entry as untaken.
    connect(priorBoardNo_, &QLineEdit::textEdited, this, [this] { taken_ = false; });
    // editingFinished comes both on Enter and on loss of focus. The flag keeps one entry from
    // being checked, and perhaps prompted about, twice.
    connect(priorBoardNo_, &QLineEdit::editingFinished, this, [this] {
        if (!taken_) PriorBoardNoExit();
    });
    connect(unplayed_, &QPushButton::clicked, this, &TDlgPriorBoard::UnplayedClick);
    connect(delete_, &QPushButton::clicked, this, &TDlgPriorBoard::BitBtn1Click);
    ColorForm(this, colours, false);
    FormActivate();
}

// Rebuilds the list from the folder and makes the open file's row current. If no name matches, no
// row is made current here, which is why the handlers test currentItem for null.
void TDlgPriorBoard::FillList() {
    filling_ = true;
    fileList_->clear();
    for (const auto& name : deal::HandFileNames(folder_)) {
        fileList_->addItem(ToQString(name));
        if (SameFileName(name, handFile_.FileName))
            fileList_->setCurrentRow(fileList_->count() - 1);
    }
    filling_ = false;
}

// Starts from the last hand of the open file. The number is shown but left untaken, so it still
// passes through PriorBoardNoExit before the window goes to it.
void TDlgPriorBoard::FormActivate() {
    FillList();
    currentFile_->setText(ToQString(handFile_.FileName));
    handFile_.DealNumber = handFile_.TheLastHand();
    priorBoardNo_->setText(QString::number(handFile_.DealNumber));
    taken_ = false;
    priorBoardNo_->setFocus();
}

// A picked file is opened at once, not on OK, and closing the window does not bring the earlier
// one back. The file already open is not opened again. The label is set last, from handFile_, so
// it shows the file really held and not just the row clicked.
void TDlgPriorBoard::FileListChange() {
    auto* item = fileList_->currentItem();
    if (item == nullptr) return;
    const std::string name = FromQString(item->text());
    if (!SameFileName(name, handFile_.FileName)) handFile_.OpenZKF(name);
    priorBoardNo_->setText(QString::number(handFile_.TheLastHand()));
    PriorBoardNoExit();
    currentFile_->setText(ToQString(handFile_.FileName));
}

// Has the typed number checked, then shows the entry that comes back, which may differ from what
// was typed. Both go buttons follow the same result, so neither can be used while the entry is
// refused. The focus returns to the box only when Refocus asks for it.
void TDlgPriorBoard::PriorBoardNoExit() {
    const auto taken =
        deal::TakePriorBoardNumber(handFile_, FromQString(priorBoardNo_->text()), prompts_);
    taken_ = true;
    priorBoardNo_->setText(ToQString(taken.Entry));
    go_->setEnabled(taken.GoButtonsEnabled);
    unplayed_->setEnabled(taken.GoButtonsEnabled);
    corrected_ = taken.Refocus;
    if (taken.Refocus) priorBoardNo_->setFocus();
}

void TDlgPriorBoard::GoClick() {
    if (!taken_) {
        PriorBoardNoExit();
        // A number put right by the window is shown before it is gone to.
        if (!go_->isEnabled() || corrected_) return;
    }
    if (go_->isEnabled()) accept();
}

// The board is looked up by the player's name; the number box is not read here.
void TDlgPriorBoard::UnplayedClick() {
    handFile_.GetFirstHand(player_);
    accept();
}

// If the file is not deleted, the window stays as it is. Otherwise the list, the label and the
// number are all read again, since handFile_ may now name another file, and the new number counts
// as untaken.
void TDlgPriorBoard::BitBtn1Click() {
    auto* item = fileList_->currentItem();
    if (item == nullptr) return;
    if (!deal::DeleteHandFile(handFile_, folder_, FromQString(item->text()), prompts_)) return;
    FillList();
    currentFile_->setText(ToQString(handFile_.FileName));
    handFile_.DealNumber = handFile_.TheLastHand();
    priorBoardNo_->setText(QString::number(handFile_.DealNumber));
    taken_ = false;
}

// --- Enter New Random Seed -------------------------------------------------------

TDlgNewSeed::TDlgNewSeed(deal::TZKF& handFile, Prompts& prompts,
                         const std::array<std::uint32_t, 4>& colours, QWidget* parent)
    : QDialog(parent), handFile_(handFile), prompts_(prompts) {
    setWindowTitle(QStringLiteral("Enter New Random Seed"));
    setMinimumWidth(360); // room for the whole caption
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Random Seed"), this));
    seed_ = new QLineEdit(this);
    seed_->setObjectName(QStringLiteral("Seed"));
    seed_->setToolTip(QStringLiteral("The starting random number generator"));
    seed_->setMaxLength(12);
    // Allows one sign or digit and up to 11 more digits, 12 characters in all, matching the
    // maximum length. A lone "-" fits the pattern and an empty box does not stop a click on OK, so
    // the entry must still be judged by TakeRandomSeed.
    seed_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-+0-9][0-9]{0,11}")), seed_));
    row->addWidget(seed_);
    layout->addLayout(row);
    auto* ok = AddOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &TDlgNewSeed::OKButClick);
    ColorForm(this, colours, false);
    seed_->clear();
    seed_->setFocus();
}

// A refused seed keeps the window open with the focus back in the box, so the player can try
// again.
void TDlgNewSeed::OKButClick() {
    if (deal::TakeRandomSeed(handFile_, FromQString(seed_->text()), prompts_))
        accept();
    else
        seed_->setFocus();
}

// --- Play a Tournament -----------------------------------------------------------

TDlgNewOKB::TDlgNewOKB(deal::TZKF& handFile, const deal::ProgramFolder& folder, Prompts& prompts,
                       std::string player, const std::array<std::uint32_t, 4>& colours,
                       QWidget* parent)
    : QDialog(parent), handFile_(handFile), folder_(folder), prompts_(prompts),
      player_(std::move(player)) {
    setWindowTitle(QStringLiteral("Play a Tournament"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Click on tournament file"), this));
    fileList_ = new QListWidget(this);
    fileList_->setObjectName(QStringLiteral("FileList"));
    for (const auto& name : deal::TournamentFiles(folder_))
        fileList_->addItem(ToQString(name));
    layout->addWidget(fileList_);
    auto* ok = AddOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &TDlgNewOKB::BitBtn1Click);
    connect(fileList_, &QListWidget::itemDoubleClicked, this, &TDlgNewOKB::BitBtn1Click);
    ColorForm(this, colours, false);
}

// The hand file is only changed on OK, so Cancel leaves it as it was.
void TDlgNewOKB::BitBtn1Click() {
    // With no row chosen an empty name is passed on. A failure closes the window as cancelled,
    // unlike the seed window, which stays open.
    const auto* item = fileList_->currentItem();
    const std::string chosen = item != nullptr ? FromQString(item->text()) : std::string();
    if (deal::OpenTournament(handFile_, folder_, chosen, player_, prompts_))
        accept();
    else
        reject();
}

// --- Save Hand ------------------------------------------------------------------

TSaveHandDlg::TSaveHandDlg(deal::TZKF& handFile, const deal::ProgramFolder& folder,
                           Prompts& prompts, const std::array<std::uint32_t, 4>& colours,
                           QWidget* parent)
    : QDialog(parent), saveHand_(handFile, folder, prompts) {
    setWindowTitle(QStringLiteral("Save Hand"));
    setMinimumWidth(340);
    auto* layout = new QVBoxLayout(this);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("ComboBox"));
    combo_->setEditable(true);
    // Enter in an editable box would otherwise add the typed text to the list, which should hold
    // only the names given by saveHand_.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(combo_);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Hand to be Saved as Board Number"), this));
    board_ = new QLabel(this);
    board_->setObjectName(QStringLiteral("BoardNumber"));
    row->addWidget(board_);
    row->addStretch();
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&Save Hand"), this);
    save->setObjectName(QStringLiteral("SaveHand"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // activated covers a name picked from the list, editingFinished a name typed in; both lead to
    // the same handler.
    connect(combo_, &QComboBox::activated, this, &TSaveHandDlg::ComboBoxExit);
    connect(combo_->lineEdit(), &QLineEdit::editingFinished, this, &TSaveHandDlg::ComboBoxExit);
    // The number shown is that of the file named in the box, as it is typed.
    connect(combo_, &QComboBox::editTextChanged, this, &TSaveHandDlg::ShowBoardNumber);
    connect(save, &QPushButton::clicked, this, &TSaveHandDlg::SaveHandButtonClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    ColorForm(this, colours, false);
    saveHand_.FormActivate();
    FileUpdate();
    // The name is typed first: the box has the focus when the window shows.
    combo_->setFocus();
}

// The box loses the focus as the window goes: that is no leaving of the box.
TSaveHandDlg::~TSaveHandDlg() {
    // The child controls are deleted by the base class destructor, after saveHand_ is gone. A late
    // signal reaching ComboBoxExit would then use a destroyed member.
    combo_->lineEdit()->disconnect(this);
    combo_->disconnect(this);
}

// Signals are blocked because clearing and adding change the box's text, and each change would ask
// for a board number. One call at the end does it instead. The names come without extension, so
// "club" is compared as "club.zkf".
void TSaveHandDlg::FileUpdate() {
    combo_->blockSignals(true);
    combo_->clear();
    for (const auto& base : saveHand_.FileNames()) {
        combo_->addItem(ToQString(base));
        if (SameFileName(base + ".zkf", saveHand_.FileName()))
            combo_->setCurrentIndex(combo_->count() - 1);
    }
    combo_->blockSignals(false);
    ShowBoardNumber();
}

void TSaveHandDlg::ShowBoardNumber() {
    board_->setText(QString::number(saveHand_.BoardNumberFor(FromQString(combo_->currentText()))));
}

void TSaveHandDlg::ComboBoxExit() {
    saveHand_.ComboBoxExit(FromQString(combo_->currentText()));
    ShowBoardNumber();
}

// Reads the box directly, so it does not depend on ComboBoxExit having run. Only a successful save
// refills the list and renews the number.
void TSaveHandDlg::SaveHandButtonClick() {
    if (saveHand_.SaveHandButtonClick(FromQString(combo_->currentText()))) FileUpdate();
}

std::optional<bool> RunDealSourceDialog(int kind, deal::TZKF& handFile,
                                        const deal::ProgramFolder& folder, Prompts& prompts,
                                        const std::string& player,
                                        const std::array<std::uint32_t, 4>& colours,
                                        QWidget* parent,
                                        const std::function<void(QDialog&)>& beforeRun) {
    // The pointer owns the window although it also has a parent: it is deleted on return and does
    // not pile up under the parent.
    std::unique_ptr<QDialog> dialog;
    switch (kind) {
    case 3:
        dialog = std::make_unique<TDlgNewOKB>(handFile, folder, prompts, player, colours, parent);
        break;
    case 4: dialog = std::make_unique<TDlgNewSeed>(handFile, prompts, colours, parent); break;
    case 5:
        dialog =
            std::make_unique<TDlgPriorBoard>(handFile, folder, prompts, player, colours, parent);
        break;
    case 8:
        dialog = std::make_unique<TSaveHandDlg>(handFile, folder, prompts, colours, parent);
        break;
    default: return std::nullopt;
    }
    if (beforeRun) beforeRun(*dialog);
    // Save Hand has no button that accepts, so kind 8 gives false on Close even after hands were
    // saved.
    return dialog->exec() == QDialog::Accepted;
}

} // namespace tw::gui
