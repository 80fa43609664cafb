#pragma once
// The convention card window: the card page drawn item by item in a scroll
// box, the hover frames and in-place editors over it, the tabs of the
// folder's cards, the two team lists and the file, layout, print and score
// sheet commands. Its rules are the card document's and the card editing
// routines'; the window draws and turns mouse, keys and timers into them.
// Its members are defined by concern: the window itself in CardWindow.cpp,
// the drawing, editing, card files and printing in CardWindowDrawing.cpp,
// CardWindowEditing.cpp, CardWindowFiles.cpp and CardWindowPrint.cpp.
#include "conventions/CardEditing.h"
#include "conventions/ConventionCard.h"
#include "deal/ProgramFolder.h"
#include "deal/Prompts.h"
#include "gui/PrintJob.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace tw {
class GameState;
} // namespace tw

namespace tw::deal {
struct OptionsRec;
} // namespace tw::deal

namespace tw::gui {

class CardPage;

class CardWindow : public QDialog, public Prompts {
    Q_OBJECT
public:
    CardWindow(GameState& state, const deal::ProgramFolder& folder, QWidget* parent = nullptr);
    ~CardWindow() override;

    // Prompts go here instead of to message boxes (tests answer them).
    void SetPrompts(Prompts* prompts) { promptsOverride_ = prompts; }
    // Printing goes to this PDF file without a print dialog (tests, and the
    // machine without a printer); empty: the printer, or a PDF file in the
    // program folder when there is none.
    void SetPrintFile(const QString& path) { printFile_ = path; }
    // The pages the last print of the card printed.
    const std::vector<PrintedPage>& LastPrint() const { return lastPrint_; }
    // How the window runs its modal dialogs (font, code editor, score
    // sheets) and asks for files; tests answer them instead.
    std::function<int(QDialog&)> RunDialog;
    std::function<QString()> AskOpenFile;
    std::function<QString()> AskSaveFile;

    // --- Prompts ---
    void Message(const std::string& text, MessageKind kind = MessageKind::Plain) override;
    bool AskYesNo(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;

    // --- showing and closing ---
    void FormActivate();
    void FormClose();
    void HelponCardloom1Click();

    // --- drawing ---
    void RefreshCC(int mode);
    void CleanPage();
    void ShowObject(int index, int mode);
    void BlockOut(QColor colour, int index);
    void UnBlock();
    void MoveScrollBar(int index);
    void GetCCR(int index);
    // The whole card drawn in a mode: 0 screen, 1 black, 2 colour, 3 entries only.
    QImage CardPicture(int mode);

    // --- editing ---
    void ImageMouseMove(int x, int y);
    void ImageMouseUp(Qt::MouseButton button, int x, int y);
    void Timer1Timer();
    void Panel2MouseMove();
    void DoComboBox(int index);
    void ComboBox1Enter();
    void ComboBox1Change(int row);
    void Edit1KeyUp();
    void SaveCCR();
    void MoveDown(char direction);
    void MoveUp();
    void Timer2Timer();
    void TextAddClick();
    void DeleteItem1Click();
    void NewFontClick();
    void Standard1Click();
    void Precision1Click();
    void RefreshScreen1Click();
    void CheckMark1Click(int style);
    bool FormKeyDown(int key);
    void NewCCCode();

    // --- files and teams ---
    void GetTabSet();
    void ReadAndGO();
    void TabSetClick(int index);
    void Open1Click();
    void Save1Click();
    void CopyBtnClick();
    void DeleteBtnClick();
    void TeamButClick(Side side);

    // --- printing ---
    void PrintEntireCC1Click();
    void PrintCConBWPriner1Click();
    void MPs1Click();
    void IMPs1Click();

    // --- what tests and the screenshot look at ---
    conventions::TTheCC& Card() { return card_; }
    const QImage& Image() const { return image_; }
    QScrollArea* ScrollBox() const { return scrollBox_; }
    QTabBar* TabSet() const { return tabSet_; }
    QComboBox* TeamCombo(Side side) const { return side == NorthSouth ? nsCombo_ : ewCombo_; }
    QLineEdit* Editor() const { return edit1_; }
    QComboBox* PickList() const { return comboBox1_; }
    QPushButton* MoveButton(char direction) const;
    QTimer& HoverTimer() { return timer1_; }
    QTimer& MoveTimer() { return timer2_; }
    // The point of the card page under a point of the card's own pixels.
    CardPage* Page() const { return page_; }

    int CurrentIndex = 0;
    int HighlightedIndex = 0;
    int HoverIndex = -1;
    int SelectedIndex = 0;
    int NameLineIndex = 0;
    int AddMode = 3;
    bool StandardMode = true;
    bool KeepSelection = false;
    bool Loading = false;
    bool Refreshing = false;
    char MoveDirection = 0;
    int MoveCount = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void done(int result) override;

private:
    template <class F> void Guard(F&& action);
    Prompts& Prompter() { return promptsOverride_ ? *promptsOverride_ : *this; }
    void Build();
    void BuildMenus(QMenuBar* bar);
    QFont ItemFont(const conventions::TCCR& item, int mode) const;
    void DrawItem(QPainter& painter, int index, int mode, bool blankFirst);
    void SetupTControl(QWidget* control);
    void HideControls();
    void StartClock() {
        if (!Loading && !Refreshing && isVisible()) timer1_.start();
    }
    void BtnsEnabled();
    void SelectTab(const std::string& fileName);
    void ScrollTo(int horizontal, int vertical);
    void Print(int mode);
    int Exec(QDialog& dialog) { return RunDialog ? RunDialog(dialog) : dialog.exec(); }
    // The file dialog of Open CC (`save` false) and Save CC As: the file
    // picked, empty when cancelled.
    QString AskCardFile(bool save);
    // Wide enough for the card files' names, sizes, type and date.
    static constexpr int CardFileDialogWidth = 760;

    // The state's options and developer mode, for the files that need no
    // more of it.
    deal::OptionsRec& Options() const;
    bool DeveloperMode() const;

    GameState& state_;
    const deal::ProgramFolder& folder_;
    Prompts* promptsOverride_ = nullptr;
    conventions::TTheCC card_;
    std::vector<std::string> tabs_;
    QString printFile_;
    std::vector<PrintedPage> lastPrint_;

    QImage& PageImage();
    QImage image_;
    CardPage* page_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QFrame* shape1_ = nullptr;
    QTabBar* tabSet_ = nullptr;
    QComboBox* nsCombo_ = nullptr;
    QComboBox* ewCombo_ = nullptr;
    QPushButton* newItemBtn_ = nullptr;
    QAction* standardAction_ = nullptr;
    QAction* precisionAction_ = nullptr;
    // The card last loaded, kept when another cannot be read.
    std::string previousFile_;
    std::array<QPushButton*, 8> moveBtns_{};
    QTimer timer1_;
    QTimer timer2_;
    bool comboFilling_ = false;
    bool activated_ = false;
};

} // namespace tw::gui
