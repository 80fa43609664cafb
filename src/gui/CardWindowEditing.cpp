// Editing the card's items: the hover frame and pick list that follow the
// mouse, clicks that tick, circle or open the text editor, typing with suit
// codes, the layout buttons that move and size an item, new and deleted
// items, fonts, check-mark style and program mode, the window's keys and the
// convention code editor.
#include "gui/CardWindow.h"

#include "gui/CardDialogs.h"
#include "gui/CardPage.h"
#include "gui/CardText.h"
#include "gui/Screen.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tw::gui {

namespace cv = conventions;

namespace {

// Edit1KeyUp uses this figure as the right-hand limit of an item's width, and the Home and End
// keys pass it to ScrollTo.
constexpr int PageSize = cv::CardPageSize;
// The hover frame; white erases a frame.
const QColor HoverColour(0x00, 0x80, 0x80);

} // namespace

// Marks the item under the pointer, with its pick list for kind 'P' and with a frame for the
// others. HoverIndex is stored before it is compared with CurrentIndex, so Timer1Timer has the new
// value even when this returns early.
void CardWindow::ImageMouseMove(int x, int y) {
    if (Loading || Refreshing) return;
    HoverIndex = cv::FindItem(card_, x, y, StandardMode);
    if (HoverIndex == CurrentIndex) return;
    UnBlock();
    GetCCR(HoverIndex);
    // An index below 1 stands for no item. The test comes after UnBlock and GetCCR, so moving onto
    // a bare part of the card still runs both.
    if (HoverIndex < 1) return;
    if (card_.Items[static_cast<std::size_t>(HoverIndex)].Item.Kind == 'P')
        DoComboBox(HoverIndex);
    else
        BlockOut(HoverColour, HoverIndex);
}

// Marks the hovered item again when the highlight has gone to another item without a mouse move.
// While HoverIndex equals HighlightedIndex there is nothing to do.
void CardWindow::Timer1Timer() {
    if (Loading || Refreshing) return;
    if (HoverIndex < 1 || HoverIndex == HighlightedIndex) return;
    // HoverIndex was stored by an earlier mouse move, so it is checked against the present list
    // before it is used as a subscript.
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

// With HoverIndex at -1, Timer1Timer returns at its range test, so the timer marks nothing until
// the mouse finds an item again.
void CardWindow::Panel2MouseMove() {
    UnBlock();
    HoverIndex = -1;
}

// Fills the one shared combo box with the item's options and lays it over the item. comboFilling_
// is up while the list is emptied, filled and given its row, because these steps change the
// current row without any choice by the user.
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
    // The list overhangs its item by 4 pixels above and 18 in width. An item at Top 100 with
    // Height 14 asks for 20 pixels; if the size hint is 24, the list covers 96 to 119.
    const int height = std::max(comboBox1_->sizeHint().height(), line.Item.Height + 6);
    comboBox1_->setGeometry(line.Item.Left, line.Item.Top - 4, line.Item.Width + 18, height);
    comboBox1_->show();
    comboBox1_->raise();
    // The combo box does not know its item, so ComboBox1Enter and ComboBox1Change take it from
    // HighlightedIndex.
    HighlightedIndex = index;
}

// Entering the list selects its item, so that the move, font and delete commands act on it.
void CardWindow::ComboBox1Enter() {
    if (HighlightedIndex < 1) return;
    SelectedIndex = HighlightedIndex;
    GetCCR(SelectedIndex);
}

// Stores the chosen row in the item and redraws it, then redraws the items ShowNTSys reports for
// the same code and row. A row of -1, Qt's value for no current entry, is ignored.
void CardWindow::ComboBox1Change(int row) {
    const int index = HighlightedIndex;
    if (index < 1 || index >= static_cast<int>(card_.Items.size()) || row < 0) return;
    if (card_.Items[static_cast<std::size_t>(index)].Item.Kind != 'P') return;
    SelectedIndex = index;
    if (!cv::ChoosePickOption(card_, static_cast<std::size_t>(index), row)) return;
    ShowObject(index, 0);
    // The code is copied, so the argument does not refer into the item list while ShowNTSys works
    // on the card.
    const std::string code = card_.Items[static_cast<std::size_t>(index)].Item.Code;
    for (std::size_t changed : card_.ShowNTSys(code, row))
        ShowObject(static_cast<int>(changed), 0);
    GetCCR(index);
}

// AddMode 0, set by TextAddClick, makes this click place a new item and open the editor on it; any
// other value means a click on what is already there. AddMode then becomes 3, so one request adds
// one item.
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
        // This must come before SelectedIndex changes: SaveCCR writes the editor's text to the
        // item at SelectedIndex, which is still the one being edited.
        SaveCCR();
        GetCCR(cv::FindItem(card_, x, y, StandardMode));
        SelectedIndex = HighlightedIndex;
        GetCCR(HighlightedIndex);
        if (SelectedIndex < 1) return;
        const char kind = card_.Items[static_cast<std::size_t>(SelectedIndex)].Item.Kind;
        switch (cv::GetNext(kind, button == Qt::LeftButton)) {
        case cv::ClickAction::Toggle:
            // ChkButton returns the indexes to redraw, which need not be the clicked item alone.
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

// Lays the text editor or the mark shape over an item. The item comes from CurrentIndex, not
// SelectedIndex, and ImageMouseUp calls GetCCR before it comes here.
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
        // SaveCCR stores the text only when this flag is set, so an editor opened and left
        // untouched does not mark the card as modified.
        edit1_->setModified(false);
    }
    // Tiny items still get a control of usable size. An item 5 wide and 9 high gives an editor of
    // 8 by 12, or a shape of 8 by 9.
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

// Closes the controls and keeps what was typed. The delete, font, refresh, check-mark and code
// commands call it first, so they work on the text as it stands in the editor.
void CardWindow::SaveCCR() {
    // Read before HideControls, since a hidden editor is no longer visible and its text would be
    // dropped.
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

// Replaces typed suit codes and widens the item to fit its text. The text is set only when the
// substitution changed it, because setText moves the cursor to the end; a caret of 0 or more then
// puts it back.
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
        // setText clears the modified flag, and without it SaveCCR would not store the edit.
        edit1_->setModified(true);
        if (caret >= 0) edit1_->setCursorPosition(caret);
    }
    if (stopped) return;
    const int width = QFontMetrics(font).horizontalAdvance(edit1_->text());
    if (width > item.Width) {
        // The item grows to its text but not past PageSize. With 50 pixels left from item.Left and
        // a text 70 wide, Width becomes 50.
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

// Takes one step at once, so even a short press moves the item, and then starts the repeats. The
// interval is asked for after that step, when MoveCount already includes it.
void CardWindow::MoveDown(char direction) {
    if (StandardMode || SelectedIndex < 1) return;
    MoveDirection = direction;
    MoveCount = 0;
    Timer2Timer();
    timer2_.start(cv::MoveRepeatInterval(MoveCount));
}

// Ends the repeats that MoveDown began; it has nothing to do with the direction up.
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
    // The frame is erased before MoveBox runs, while the item still has the bounds it was drawn
    // with.
    BlockOut(Qt::white, SelectedIndex);
    // A refused step is not counted and does not mark the card as modified; the timer runs on
    // until MoveUp.
    if (!cv::MoveBox(item, MoveDirection)) return;
    ++MoveCount;
    for (QWidget* control : {static_cast<QWidget*>(edit1_), static_cast<QWidget*>(shape1_)})
        if (control->isVisible())
            control->setGeometry(item.Left, item.Top - 1, std::max(item.Width, 8),
                                 control->height());
    card_.Modified = true;
    // Text typed so far goes into the item before the redraw. The flag is then cleared, so SaveCCR
    // writes again only after further typing.
    if (edit1_->isVisible() && edit1_->isModified()) {
        card_.Items[static_cast<std::size_t>(SelectedIndex)].Text =
            CardTextFromQString(edit1_->text());
        edit1_->setModified(false);
    }
    ShowObject(SelectedIndex, 0);
    // The pause depends on the number of steps taken. On the first step the timer is not yet
    // running, and MoveDown sets the interval itself.
    if (timer2_.isActive()) timer2_.setInterval(cv::MoveRepeatInterval(MoveCount));
}

void CardWindow::TextAddClick() {
    if (StandardMode) return;
    Prompter().Message("Click the desired position for the new field", MessageKind::Information);
    AddMode = 0;
}

// Deletes the selected item once DeleteItemRefusal has nothing against its kind and the user
// agrees. The red frame and the scrolling come first, so the question is asked with the item
// marked.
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
        // The block ends the painter before the page is updated. The fill takes in a margin around
        // the item: one at Left 100, Top 50, 40 wide and 12 high is cleared from 98 to 142 across
        // and 49 to 61 down.
        QPainter painter(&PageImage());
        painter.fillRect(QRect(item.Left - 2, item.Top - 1, item.Width + 5, item.Height + 1),
                         Qt::white);
    }
    page_->update();
    cv::DeleteItem(card_, static_cast<std::size_t>(index));
    // After the deletion a stored index could name a different item or none, so all four are
    // reset.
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
    // QFont needs a point size above 0, so a FontSize of 0 is shown as 1.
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
    // As in Timer2Timer, the old frame is erased before the item is changed.
    BlockOut(Qt::white, SelectedIndex);
    cv::ApplyFontChoice(card_, static_cast<std::size_t>(SelectedIndex), choice);
    ShowObject(SelectedIndex, 0);
}

// The mode is also passed to FindItem, so it bears on hovering and clicking as well as on the
// buttons.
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
    // The flag is up only while RefreshCC runs. It goes back to false, not to its former value, so
    // a caller that has raised it itself would lose it.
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

// Returns true when the key has been used here. Home and End are left to the text editor while it
// has the focus.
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
        // In the editor, Delete removes the item only when the whole text is selected, as it is
        // just after SetupTControl. With "NT" selected in "1NT" the key stays with the editor; an
        // empty editor counts as wholly selected.
        if (editing && edit1_->selectedText() != edit1_->text()) return false;
        DeleteItem1Click();
        return true;
    case Qt::Key_F1: NewCCCode(); return true;
    default: return false;
    }
}

// Works only when DeveloperMode() holds. With nothing selected it edits item 0, which the click
// handlers treat as no item, so the list must not be empty.
void CardWindow::NewCCCode() {
    if (!DeveloperMode()) return;
    SaveCCR();
    const int index = SelectedIndex > 0 && SelectedIndex < static_cast<int>(card_.Items.size())
                          ? SelectedIndex
                          : 0;
    if (card_.Items.empty()) return;
    const cv::CardLine& line = card_.Items[static_cast<std::size_t>(index)];
    TConventionCodeEditor editor(line.Item.Code, line.Item.Kind, line.Text, this);
    editor.FormActivate();
    if (Exec(editor) == QDialog::Accepted) {
        // The editor's fields are taken over by CCEditExit before ItemCode and Fields() are read;
        // a cancelled dialog leaves the card as it was.
        editor.CCEditExit();
        cv::ApplyCodeEdit(card_, static_cast<std::size_t>(index), editor.ItemCode, editor.Fields());
    }
    ShowObject(index, 0);
}

} // namespace tw::gui
