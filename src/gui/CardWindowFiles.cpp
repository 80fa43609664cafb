// The card files of the window: the tabs of the folder's cards and the two
// team lists, loading a card, and the Open, Save, Save As and Delete
// commands and the team choice.
#include "gui/CardWindow.h"

#include "conventions/CardFileCommands.h"
#include "deal/Options.h"
#include "gui/Screen.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace tw::gui {

namespace cv = conventions;

namespace {

// The card files listed as what they are: the system's file types take the
// ".cc" extension for C++ source.
class CardFileTypes final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isFile() && info.suffix().compare(QStringLiteral("cc"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Convention Card");
        return QFileIconProvider::type(info);
    }
};

} // namespace

// The dialog of Open CC and Save CC As, in the program folder: the card
// files by their filter and their type, each column of the list as wide as
// what it shows, the name taking the rest.
QString CardWindow::AskCardFile(bool save) {
    CardFileTypes types;
    QFileDialog dialog(this, save ? QStringLiteral("Save CC As") : QStringLiteral("Open CC"),
                       QString::fromStdString(folder_.Root().string()),
                       QStringLiteral("CC (Convention Card) Files (*.CC *.cc)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&types);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("cc"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(QStringLiteral("*.cc"));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    dialog.resize(CardFileDialogWidth, dialog.sizeHint().height());
    if (Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void CardWindow::GetTabSet() {
    timer1_.stop();
    const bool wasLoading = Loading;
    Loading = true;
    // A folder that cannot be listed is no folder without cards: the tabs
    // stay as they were.
    std::vector<std::string> tabs;
    if (std::string error; !cv::CardTabs(folder_, tabs, &error)) {
        Prompter().Message("The convention cards could not be listed: " + error + ".",
                           MessageKind::Error);
        Loading = wasLoading;
        return;
    }
    tabs_ = std::move(tabs);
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
        auto at = cv::TabOf(tabs_, Options().CardNames[side] + ".CC");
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
        const QString picked = AskOpenFile ? AskOpenFile() : AskCardFile(false);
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
        const QString picked = AskSaveFile ? AskSaveFile() : AskCardFile(true);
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
    const std::string refusal = cv::DeleteCardRefusal(card_.CardFileName, Options(), tabs_.size());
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
    cv::TeamButClick(folder_, Options(), state_, side, FromQString(combo->currentText()),
                     Prompter());
}

} // namespace tw::gui
