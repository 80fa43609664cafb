#pragma once
// The score book window: four pages on tabs (Player Results, Hand Results,
// Table Results, Total Scores) over the score book of the core. The window
// turns clicks into the book's calls and draws what the book holds: the
// result and total lists with the markup drawer, the table picture item by
// item. Every page prints: the table picture on a full page, a list 23 lines
// a page (to a PDF file in the program folder where the machine has no
// printer).
//
// One window is created at start-up and kept. Execute shows it modally on
// the hand file's current deal: in a match (the board lying in the match
// range of the options) the book covers the match's first board to that
// deal, otherwise the whole file; GamePhase is 3 while it is open, and the
// deal and the phase the table had come back when it closes.
#include "deal/HandFile.h"
#include "deal/ProgramFolder.h"
#include "gui/Markup.h"
#include "gui/PrintJob.h"
#include "scoring/ScoreBook.h"

#include <QButtonGroup>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>

#include <array>
#include <map>
#include <string_view>

class QPagedPaintDevice;

namespace tw {
class Prompts;
class GameState;
} // namespace tw

namespace tw::gui {

// Draws a text with the character at position p (from 1) as a suit symbol
// (red for diamonds and hearts; "NT" for notrump); x advances past it.
void TextOutWithSuit(QPainter& painter, int& x, int y, std::string_view text, int p);
// The width TextOutWithSuit takes for the text.
int TextWidthWithSuit(const QFont& font, std::string_view text, int p);
// The table picture of the book drawn on a white image 820 pixels wide.
QImage DrawRoomPicture(const std::vector<scoring::RoomItem>& items, int height);

class TScoreBook : public QDialog {
    Q_OBJECT
public:
    TScoreBook(GameState& state, deal::TZKF& handFile, Prompts& prompts,
               const deal::ProgramFolder& folder, QWidget* parent = nullptr);

    // Opens the book on the current deal and runs it modally.
    void Execute();
    // Opens the book without waiting (tests); closing it puts the deal back.
    void Open();

    // The player's commands.
    void TabsClick(int page);
    void SortBy(const QString& buttonName);
    void PriorHandButClick();
    void NextHandButClick();
    void SelectedHandButClick();
    void TrickUpBtnClick();
    void TrickDnBtnClick();
    void PlayerBoxClick(int index);
    void WhatPairsClick();
    // Prints the current page; returns the pages printed.
    int PrintBtnClick();
    // Called at each step of a print to a new PDF file (see PrintTarget).
    std::function<void(PrintStep, int)> AtPrintStep;

    // What tests and the screenshot look at.
    scoring::ScoreBook& Book() { return book_; }
    QTabBar* Tabs() const { return tabs_; }
    MarkupList* List(int page) const;
    QListWidget* PlayerList() const { return playerBox_; }
    QPushButton* Button(const QString& name) const;
    QLabel* Label(const QString& name) const;
    QLineEdit* SelectedHandNo() const { return selectedHandNo_; }
    QRadioButton* Radio(const QString& name) const;
    const QImage& Picture() const { return picture_; }
    // The PDF file the last print wrote (the machine has no printer: a new
    // file each time, "Score Book.pdf", "Score Book 2.pdf", ...); empty
    // after a print on a printer.
    const QString& LastPdf() const { return lastPdf_; }
    // The pages the last print printed.
    const std::vector<PrintedPage>& LastPrint() const { return lastPrint_; }

protected:
    void done(int result) override;

private:
    template <class F> void Guard(F&& action);
    void Build();
    QWidget* BuildPlayerPage();
    QWidget* BuildHandPage();
    QWidget* BuildTablePage();
    QWidget* BuildTotalsPage();
    void DealLabels(QWidget* page, const std::array<const char*, 3>& captions,
                    const std::array<const char*, 3>& values, int x, int y, int step);
    QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                            QRect geometry, const QString& hint = {});
    QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry);
    MarkupList* MakeList(QWidget* parent, QRect geometry);
    void SortButtons(QWidget* parent, int y,
                     const std::vector<std::pair<QString, QString>>& buttons,
                     const std::vector<int>& edges);
    void Refresh();
    void FillList(MarkupList* list, const scoring::BookList& lines, bool totals);
    int NonRoomImage(MarkupList* list, QPagedPaintDevice& device);

    GameState& state_;
    deal::TZKF& handFile_;
    Prompts& prompts_;
    const deal::ProgramFolder& folder_;
    scoring::ScoreBook book_;
    bool refreshing_ = false;

    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    MarkupList* boardBox_ = nullptr;
    MarkupList* scoreBox_ = nullptr;
    MarkupList* totalBox_ = nullptr;
    QListWidget* playerBox_ = nullptr;
    QLineEdit* selectedHandNo_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QLabel* image_ = nullptr;
    QImage picture_;
    std::vector<PrintedPage> lastPrint_;
    QString lastPdf_;
    QButtonGroup* teamsGroup_ = nullptr;
    QButtonGroup* boardsGroup_ = nullptr;
    std::map<QString, QPushButton*> buttons_;
    std::map<QString, QLabel*> labels_;
    std::map<QString, QRadioButton*> radios_;
};

} // namespace tw::gui
