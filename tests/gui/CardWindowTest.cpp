// The convention card window over a small card in a temporary program
// folder: the drawing, hover frames, clicks and pick lists, typing with suit
// codes, the layout buttons, the file commands and team choice, the code
// editor, printing the card and the score sheets; and the window opened by
// F10 over the real program, whose saved change the sides' values read.
#include "gui/CardWindow.h"
#include "PrintedPages.h"
#include "bidding/CompetitiveFixture.h"
#include "conventions/CardFileCommands.h"
#include "conventions/CardFixtures.h"
#include "deal/GameState.h"
#include "deal/Options.h"
#include "gui/CardDialogs.h"
#include "gui/Program.h"
#include "gui/ScoreSheets.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <fstream>

using namespace tw;
using namespace tw::gui;

namespace {

using test::CardHead;
using test::CardLineText;

std::string Line(int top, int left, char kind, char mark, const std::string& code,
                 const std::string& text, int size = 9) {
    return CardLineText(top, left, kind, mark, code, text, '0', size) + "\r\n";
}

// The North card: a check item, a label, the strong-notrump defence pick
// list with its five texts, a check item at size 12, and a group of
// exclusive circles.
std::string NorthCard(int nameTop = 4) {
    std::string card = "L   0   0   0   0O 000a0O....\r\n"
                       "L   0  12   0   0F 11011O....DejaVu Sans\r\n" +
                       CardLineText(nameTop, 10, 'A', 'O', "NAME", "North") + "\r\n";
    card += Line(30, 10, 'C', 'X', "Stay", "Stayman");
    card += Line(50, 10, 'L', 'O', "", "A label");
    card +=
        Line(70, 10, 'P', 'O', "ONTS", "1Natural|Brozel|Astro|Cansino|D.O.N.|Cappelletti|Landy");
    int row = 0;
    for (const char* code : {"OSNX", "OSNC", "OSND", "OSNH", "OSNS"})
        card += Line(90 + 16 * row++, 10, 'N', 'O', code, "old");
    card += Line(200, 10, 'C', 'O', "Gerb", "Gerber", 12);
    card += Line(240, 10, 'U', 'X', "", "1first");
    card += Line(240, 100, 'U', 'O', "", "1second");
    // An underlined label much wider than its text.
    card += "L 300  10 200  14L 901a2O....Notes\r\n";
    return card;
}

// The items of the North card by their place.
constexpr int NameLine = 2;
constexpr int StayItem = 3;
constexpr int LabelItem = 4;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int PdfPages(const std::filesystem::path& path) {
    const std::string pdf = ReadFile(path);
    if (pdf.rfind("%PDF", 0) != 0) return 0;
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    return pages;
}

class CardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("North.CC", NorthCard());
        Write("East.CC", CardHead("East") + Line(30, 10, 'C', 'O', "Stay", "Stayman"));
        Write("Spare.CC", CardHead("Spare") + Line(30, 10, 'C', 'X', "Stay", "Stayman"));
        state.Options.CardNames[NorthSouth] = "North";
        state.Options.CardNames[EastWest] = "East";
        for (Side side : {NorthSouth, EastWest})
            conventions::TeamButClick(folder, state.Options, state, side,
                                      state.Options.CardNames[side], prompts);
        window = std::make_unique<CardWindow>(state, folder);
        window->SetPrompts(&prompts);
        window->SetPrintFile(QString::fromStdString((temp / "print.pdf").string()));
        window->show();
    }
    void TearDown() override {
        window->Card().Modified = false;
        window.reset();
        EXPECT_TRUE(prompts.Done());
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(temp / name, std::ios::binary) << text;
    }
    conventions::CardLine& Item(int i) { return W().Card().Items.at(static_cast<std::size_t>(i)); }
    int IndexOf(const std::string& code) {
        for (std::size_t i = 0; i < W().Card().Items.size(); ++i)
            if (W().Card().Items[i].Item.Code == code) return static_cast<int>(i);
        return -1;
    }
    // Moves the mouse onto an item, lets the hover timer tick and clicks it.
    void Click(int i, Qt::MouseButton button = Qt::LeftButton) {
        const auto& item = Item(i).Item;
        W().ImageMouseMove(item.Left + 5, item.Top + 5);
        W().Timer1Timer(); // the hover tick frames the item under the mouse
        W().ImageMouseUp(button, item.Left + 5, item.Top + 5);
    }
    bool StaymanOn(Side side) {
        state.ConventionSettings = side;
        return state.ConventionOn("Stay");
    }
    CardWindow& W() { return *window; }
    QRgb Pixel(int x, int y) { return W().Image().pixel(x, y); }

    test::TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};
    test::ScriptedPrompts prompts;
    GameState state;
    std::unique_ptr<CardWindow> window;
};

} // namespace

TEST_F(CardWindowTest, OpensOnNorthSouthsCardWithTabsAndTeams) {
    EXPECT_EQ(W().windowTitle(), QStringLiteral("Cardloom 97 from Trickworth"));
    EXPECT_EQ(W().Card().CardFileName, "North.cc");
    ASSERT_EQ(W().TabSet()->count(), 3);
    EXPECT_EQ(W().TabSet()->tabText(W().TabSet()->currentIndex()), QStringLiteral("North"));
    EXPECT_EQ(W().TeamCombo(NorthSouth)->currentText(), QStringLiteral("North"));
    EXPECT_EQ(W().TeamCombo(EastWest)->currentText(), QStringLiteral("East"));
    EXPECT_TRUE(W().StandardMode);
    EXPECT_FALSE(W().MoveButton('U')->isEnabled());
    EXPECT_TRUE(W().HoverTimer().isActive());
}

TEST_F(CardWindowTest, CheckBoxesTicksAndCircles) {
    // The ticked Stayman box (size 9: 10 pixels) has its outline at its
    // left edge; the size-12 box is 14 pixels.
    const auto& stay = Item(StayItem).Item;
    const auto box = conventions::CheckBoxRect(stay);
    EXPECT_EQ(box.Right - box.Left, 10);
    EXPECT_EQ(qGray(Pixel(box.Left, box.Top + 5)), 0);
    const auto big = conventions::CheckBoxRect(Item(IndexOf("Gerb")).Item);
    EXPECT_EQ(big.Right - big.Left, 14);
    EXPECT_EQ(qGray(Pixel(big.Left, big.Top + 7)), 0);
    // The ticked circle has its ellipse, the other none.
    const auto& first = Item(IndexOf("Gerb") + 1).Item;
    const auto& second = Item(IndexOf("Gerb") + 2).Item;
    auto darkOnLeftEdge = [&](const conventions::TCCR& c) {
        int dark = 0;
        for (int x = c.Left; x < c.Left + 4; ++x)
            dark += qGray(Pixel(x, c.Top + c.Height / 2)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkOnLeftEdge(first), 0);
    EXPECT_EQ(darkOnLeftEdge(second), 0);
}

TEST_F(CardWindowTest, UnderlineRunsAcrossTheItemsWidth) {
    int dark = 0;
    for (int y = 300; y < 314; ++y)
        dark += qGray(Pixel(10 + 190, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 0) << "underline at the item's right end";
    for (int y = 300; y < 314; ++y)
        EXPECT_GT(qGray(Pixel(10 + 215, y)), 128) << "nothing past the item";
}

TEST_F(CardWindowTest, HoverFramesInTealButNeverItemsZeroAndOne) {
    const auto& stay = Item(StayItem).Item;
    W().ImageMouseMove(stay.Left + 3, stay.Top + 3);
    EXPECT_EQ(W().HighlightedIndex, StayItem);
    EXPECT_EQ(QColor(Pixel(stay.Left - 1, stay.Top + 3)), QColor(0, 0x80, 0x80));
    // Onto the font line, item 1 (at the page's top edge): the old frame
    // goes, and item 1 gets none.
    W().ImageMouseMove(12, 0);
    EXPECT_EQ(W().HoverIndex, 1);
    EXPECT_EQ(W().HighlightedIndex, 0);
    EXPECT_EQ(QColor(Pixel(stay.Left - 1, stay.Top + 3)), QColor(Qt::white));
    W().ImageMouseMove(Item(NameLine).Item.Left + 3, Item(NameLine).Item.Top + 3);
    EXPECT_EQ(W().HighlightedIndex, NameLine);
    // The label cannot be selected in the Standard mode.
    W().ImageMouseMove(Item(LabelItem).Item.Left + 3, Item(LabelItem).Item.Top + 3);
    EXPECT_EQ(W().HoverIndex, -1);
    W().Precision1Click();
    W().ImageMouseMove(Item(LabelItem).Item.Left + 3, Item(LabelItem).Item.Top + 3);
    EXPECT_EQ(W().HighlightedIndex, LabelItem);
}

TEST_F(CardWindowTest, NameLineLowOnThePageScrollsToTheBottom) {
    Write("North.CC", NorthCard(800));
    W().ReadAndGO();
    QScrollBar* bar = W().ScrollBox()->verticalScrollBar();
    EXPECT_EQ(bar->value(), std::min(1020, bar->maximum()));
    EXPECT_GT(bar->value(), 0);
}

// Unticking Stayman and saving rebuilds North-South's values, which the
// engines read; the shown card keeps its items.
TEST_F(CardWindowTest, ClickSaveAndTheSideReadsTheNewValue) {
    ASSERT_TRUE(StaymanOn(NorthSouth));
    Click(StayItem);
    EXPECT_EQ(Item(StayItem).Item.Mark, 'O');
    EXPECT_TRUE(W().Card().Modified);
    EXPECT_TRUE(StaymanOn(NorthSouth)) << "not before the card is saved";
    W().Save1Click();
    EXPECT_FALSE(StaymanOn(NorthSouth));
    EXPECT_FALSE(W().Card().Modified);
    EXPECT_EQ(Item(StayItem).Item.Code, "Stay");
    // The right button opens the text instead of toggling.
    Click(StayItem, Qt::RightButton);
    EXPECT_EQ(Item(StayItem).Item.Mark, 'O');
    EXPECT_TRUE(W().Editor()->isVisible());
    EXPECT_EQ(W().Editor()->text(), QStringLiteral("Stayman"));
}

TEST_F(CardWindowTest, ExclusiveCircleClearsTheOtherOfItsGroup) {
    const int first = IndexOf("Gerb") + 1;
    Click(first + 1);
    EXPECT_EQ(Item(first + 1).Item.Mark, 'X');
    EXPECT_EQ(Item(first).Item.Mark, 'O');
    // The cleared circle, redrawn on its own, has lost its ellipse.
    const auto& cleared = Item(first).Item;
    for (int x = cleared.Left; x < cleared.Left + 4; ++x)
        EXPECT_GT(qGray(Pixel(x, cleared.Top + cleared.Height / 2)), 128) << x;
}

// A card that cannot be read (here larger than any card) leaves the shown
// card under its own name: a save then writes it to its own file, not over
// the unreadable one.
TEST_F(CardWindowTest, UnreadableCardKeepsTheShownCardsName) {
    Write("Broken.CC", "not a card\r\n");
    std::filesystem::resize_file(temp / "Broken.CC", deal::MaxReadBytes + 1);
    W().GetTabSet();
    ASSERT_EQ(W().TabSet()->tabText(0), QStringLiteral("Broken"));
    prompts.ExpectMessage("The Broken.CC could not be read");
    W().TabSet()->setCurrentIndex(0);
    EXPECT_EQ(W().Card().CardFileName, "North.cc");
    EXPECT_EQ(W().Card().Items.at(NameLine).Text, "North");
    W().Save1Click();
    EXPECT_EQ(std::filesystem::file_size(temp / "Broken.CC"), deal::MaxReadBytes + 1);
    EXPECT_EQ(W().TabSet()->tabText(W().TabSet()->currentIndex()), QStringLiteral("North"));
}

TEST_F(CardWindowTest, DefencePickListWritesItsTexts) {
    const int pick = IndexOf("ONTS");
    const auto& item = Item(pick).Item;
    W().ImageMouseMove(item.Left + 3, item.Top + 3);
    ASSERT_TRUE(W().PickList()->isVisible());
    EXPECT_EQ(W().HighlightedIndex, pick);
    EXPECT_EQ(W().PickList()->count(), 7);
    EXPECT_EQ(W().PickList()->currentText(), QStringLiteral("Natural"));
    W().PickList()->setCurrentIndex(2); // Astro
    EXPECT_EQ(Item(pick).Text[0], '3');
    EXPECT_EQ(Item(IndexOf("OSNX")).Text, "1 long suit");
    EXPECT_EQ(Item(IndexOf("OSNC")).Text, "\xC0 + \xC2");
    EXPECT_TRUE(W().Card().Modified);
    // Moving away commits and closes the list.
    W().ImageMouseMove(Item(StayItem).Item.Left + 3, Item(StayItem).Item.Top + 3);
    EXPECT_FALSE(W().PickList()->isVisible());
}

TEST_F(CardWindowTest, TypingTildeAndALetterGivesTheSuit) {
    Click(NameLine); // the name line's text opens for typing
    ASSERT_TRUE(W().Editor()->isVisible());
    W().Editor()->clear();
    QTest::keyClicks(W().Editor(), QStringLiteral("1~s"));
    EXPECT_EQ(W().Editor()->text(), QString(QStringLiteral("1")) + QChar(0x2660));
    W().SaveCCR();
    EXPECT_EQ(Item(NameLine).Text, "1\xC3");
    EXPECT_FALSE(W().Editor()->isVisible());
}

TEST_F(CardWindowTest, HeldPosButtonMovesOnceThenRepeats) {
    W().Precision1Click();
    Click(StayItem);
    const int top = Item(StayItem).Item.Top;
    QPushButton* down = W().MoveButton('D');
    ASSERT_TRUE(down->isEnabled());
    emit down->pressed();
    EXPECT_EQ(Item(StayItem).Item.Top, top + 1);
    EXPECT_TRUE(W().MoveTimer().isActive());
    EXPECT_EQ(W().MoveTimer().interval(), 320);
    W().Timer2Timer();
    W().Timer2Timer();
    W().Timer2Timer();
    EXPECT_EQ(Item(StayItem).Item.Top, top + 4);
    EXPECT_EQ(W().MoveTimer().interval(), 20);
    emit down->released();
    EXPECT_FALSE(W().MoveTimer().isActive());
}

TEST_F(CardWindowTest, DeletingItems) {
    prompts.ExpectMessage("You must first select the Item to be deleted");
    W().DeleteItem1Click();
    Click(NameLine);
    W().SaveCCR();
    prompts.ExpectMessage("Sorry, you can't delete the Name Line");
    W().DeleteItem1Click();
    EXPECT_EQ(Item(NameLine).Item.Kind, 'A');
    const std::size_t count = W().Card().Items.size();
    Click(StayItem);
    prompts.ExpectQuestion("Delete Item?", false);
    W().DeleteItem1Click();
    EXPECT_EQ(W().Card().Items.size(), count);
    prompts.ExpectQuestion("Delete Item?", true);
    W().DeleteItem1Click();
    EXPECT_EQ(W().Card().Items.size(), count - 1);
    EXPECT_EQ(W().SelectedIndex, 0);
}

TEST_F(CardWindowTest, NewItemAtTheClickedPoint) {
    W().Precision1Click();
    prompts.ExpectMessage("Click the desired position for the new field");
    W().TextAddClick();
    W().ImageMouseUp(Qt::LeftButton, 300, 400);
    const auto& added = W().Card().Items.back();
    EXPECT_EQ(added.Text, "text");
    EXPECT_EQ(added.Item.Left, 300);
    EXPECT_EQ(W().SelectedIndex, static_cast<int>(W().Card().Items.size()) - 1);
    EXPECT_TRUE(W().Editor()->isVisible());
    EXPECT_EQ(W().AddMode, 3);
}

TEST_F(CardWindowTest, TeamChoiceKeepsTheShownCardAndItsUnsavedEdit) {
    Click(StayItem); // untick Stayman on the shown North card, unsaved
    W().TeamCombo(EastWest)->setCurrentText(QStringLiteral("Spare"));
    EXPECT_EQ(state.Options.CardNames[EastWest], "Spare");
    EXPECT_TRUE(StaymanOn(EastWest));
    EXPECT_EQ(W().Card().CardFileName, "North.cc");
    EXPECT_EQ(Item(StayItem).Item.Mark, 'O');
    EXPECT_TRUE(W().Card().Modified);
    // The edit is still there to save.
    W().Save1Click();
    EXPECT_FALSE(StaymanOn(NorthSouth));
}

TEST_F(CardWindowTest, SaveAsRefusesAnExistingNameAndAnotherExtension) {
    std::vector<QString> answers{QString::fromStdString((temp / "East.CC").string()),
                                 QString::fromStdString((temp / "Mine.txt").string()),
                                 QString::fromStdString((temp / "Mine.cc").string())};
    std::size_t asked = 0;
    W().AskSaveFile = [&] { return asked < answers.size() ? answers[asked++] : QString(); };
    prompts.ExpectMessage("This file already exists");
    prompts.ExpectMessage("You may not change the file extension");
    W().CopyBtnClick();
    EXPECT_EQ(asked, 3u);
    EXPECT_TRUE(folder.Exists("Mine.cc"));
    EXPECT_EQ(W().Card().CardFileName, "Mine.cc");
    EXPECT_EQ(W().TabSet()->tabText(W().TabSet()->currentIndex()), QStringLiteral("Mine"));
    EXPECT_EQ(W().TabSet()->count(), 4);
    EXPECT_EQ(W().TeamCombo(NorthSouth)->count(), 4);
}

// Save CC As first offers to keep the changes of the card shown, before the
// name of the new card is asked for: the question names the card it is about.
TEST_F(CardWindowTest, SaveAsFirstAsksAboutTheShownCardByItsName) {
    ASSERT_EQ(W().Card().CardFileName, "North.cc");
    Click(StayItem);
    ASSERT_TRUE(W().Card().Modified);
    bool asked = false;
    W().AskSaveFile = [&] {
        asked = true;
        return QString();
    };
    prompts.ExpectQuestion("Save the changes made to this cc (North)?", false);
    W().CopyBtnClick();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(W().Card().Modified) << "not saved: the answer was No";
}

TEST_F(CardWindowTest, DeletingTheCardEastWestPlaysIsRefused) {
    W().TabSet()->setCurrentIndex(0); // East
    ASSERT_EQ(W().Card().CardFileName, "East.CC");
    prompts.ExpectMessage("play E-W before");
    W().DeleteBtnClick();
    EXPECT_TRUE(folder.Exists("East.CC"));
    // A card no side plays goes, and the first tab is shown.
    W().TabSet()->setCurrentIndex(2);
    ASSERT_EQ(W().Card().CardFileName, "Spare.CC");
    prompts.ExpectQuestion("Delete \"Spare.CC\"", true);
    W().DeleteBtnClick();
    EXPECT_FALSE(folder.Exists("Spare.CC"));
    EXPECT_EQ(W().TabSet()->count(), 2);
    EXPECT_EQ(W().Card().CardFileName, "East.CC");
}

TEST_F(CardWindowTest, TheLastCardCannotBeDeleted) {
    std::filesystem::remove(temp / "East.CC");
    std::filesystem::remove(temp / "North.CC");
    state.Options.CardNames[NorthSouth] = "Gone";
    state.Options.CardNames[EastWest] = "Gone";
    W().GetTabSet();
    W().ReadAndGO();
    ASSERT_EQ(W().Card().CardFileName, "Spare.CC");
    prompts.ExpectMessage("only CC left");
    W().DeleteBtnClick();
    EXPECT_TRUE(folder.Exists("Spare.CC"));
}

TEST_F(CardWindowTest, CardFromAnotherFolderIsCopiedAndShown) {
    test::TempFolder elsewhere;
    std::ofstream(elsewhere / "Acol.CC", std::ios::binary) << CardHead("Acol");
    W().AskOpenFile = [&] { return QString::fromStdString((elsewhere / "Acol.CC").string()); };
    W().Open1Click();
    EXPECT_EQ(W().Card().CardFileName, "Acol.CC");
    EXPECT_EQ(W().Card().Items.at(1).Text, "Acol");
    EXPECT_TRUE(folder.Exists("Acol.CC"));
    EXPECT_EQ(W().TabSet()->tabText(W().TabSet()->currentIndex()), QStringLiteral("Acol"));
}

TEST_F(CardWindowTest, CodeEditorOnlyInDeveloperMode) {
    int opened = 0;
    W().RunDialog = [&](QDialog& dialog) {
        ++opened;
        auto& editor = dynamic_cast<TConventionCodeEditor&>(dialog);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Bridge Convention Code Editor"));
        EXPECT_EQ(editor.CCEdit->text(), QStringLiteral("Stay"));
        EXPECT_EQ(editor.Edits[0]->text(), QStringLiteral("Stayman"));
        editor.CCEdit->setText(QStringLiteral("stm"));
        editor.Edits[0]->setText(QStringLiteral("Stayman asks"));
        return int(QDialog::Accepted);
    };
    Click(StayItem, Qt::RightButton);
    W().SaveCCR();
    W().FormKeyDown(Qt::Key_F1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Item(StayItem).Item.Code, "Stay");
    state.DeveloperMode = true;
    W().FormKeyDown(Qt::Key_F1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Item(StayItem).Item.Code, "STM_");
    EXPECT_EQ(Item(StayItem).Text, "Stayman asks");
}

TEST_F(CardWindowTest, CheckMarkStyleIsStoredInTheOptionsLine) {
    W().CheckMark1Click(2);
    EXPECT_EQ(Item(0).Item.FontSize, 2);
    EXPECT_EQ(W().Card().CheckMarkStyle, 2);
    // The solid style fills the ticked box.
    const auto box = conventions::CheckBoxRect(Item(StayItem).Item);
    EXPECT_EQ(qGray(Pixel(box.Left + 4, box.Top + 4)), 0);
    EXPECT_TRUE(W().Card().Modified);
}

// A card without an options line and a name line is shown, in the
// check-mark style the window has.
TEST_F(CardWindowTest, CardWithoutBookkeepingLinesIsShownInTheWindowsStyle) {
    Write("Bare.CC", Line(30, 10, 'C', 'X', "Stay", "Stayman"));
    W().CheckMark1Click(2);
    W().Card().Modified = false;
    W().GetTabSet();
    ASSERT_EQ(W().TabSet()->tabText(0), QStringLiteral("Bare"));
    W().TabSet()->setCurrentIndex(0);
    EXPECT_EQ(W().Card().CardFileName, "Bare.CC");
    ASSERT_EQ(W().Card().Items.size(), 1u);
    EXPECT_EQ(W().Card().CheckMarkStyle, 2);
    const auto box = conventions::CheckBoxRect(Item(0).Item);
    EXPECT_EQ(qGray(Pixel(box.Left + 4, box.Top + 4)), 0) << "the ticked box drawn solid";
}

// Each print is one page holding its picture as large as the page takes it,
// its proportions kept: the square card on a portrait page, the two sheets,
// wider than high, on landscape pages. Each sheet printed to a PDF file says
// where the page went, as the score book and the match pad do.
TEST_F(CardWindowTest, PrintingTheCardAndBothSheetsWritesFittedPdfPages) {
    const auto pdf = temp / "print.pdf";
    const auto landscape = [&] {
        const std::vector<QSizeF> pages = test::PdfPageSizes(pdf.string());
        return pages.size() == 1 && pages[0].width() > pages[0].height();
    };
    const QSize card(conventions::CardPageSize, conventions::CardPageSize);
    W().PrintEntireCC1Click();
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_FALSE(landscape());
    test::ExpectFittedPages(W().LastPrint(), card, 1);
    std::filesystem::remove(pdf);
    prompts.ExpectMessage("To conform with ACBL regulations");
    W().PrintCConBWPriner1Click();
    EXPECT_EQ(PdfPages(pdf), 1);
    test::ExpectFittedPages(W().LastPrint(), card, 1);

    std::vector<QString> sheets;
    W().RunDialog = [&](QDialog& dialog) {
        std::filesystem::remove(pdf);
        sheets.push_back(dialog.windowTitle());
        prompts.ExpectMessage("The page was printed to " + pdf.string() + ".");
        if (auto* mp = dynamic_cast<TScoringForm*>(&dialog)) {
            EXPECT_TRUE(mp->BitBtn1Click());
            test::ExpectFittedPages(mp->LastPrint(), mp->Picture().size(), 1);
        }
        if (auto* team = dynamic_cast<TTeamBack*>(&dialog)) {
            EXPECT_TRUE(team->BitBtn2Click());
            test::ExpectFittedPages(team->LastPrint(), team->Picture().size(), 1);
        }
        EXPECT_EQ(PdfPages(pdf), 1) << dialog.windowTitle().toStdString();
        EXPECT_TRUE(landscape()) << dialog.windowTitle().toStdString();
        EXPECT_TRUE(prompts.Done()) << dialog.windowTitle().toStdString();
        return int(QDialog::Accepted);
    };
    W().MPs1Click();
    W().IMPs1Click();
    EXPECT_EQ(sheets, (std::vector<QString>{QStringLiteral("Match Point Scoring "),
                                            QStringLiteral("Team Scoring")}));
}

// With no printer, and no print file named, the card goes to a PDF named
// after it in the program folder, and each sheet to one of its own; a print
// when an earlier one of its kind is there goes to the next free number
// ("North 2.pdf"), the earlier file left with its bytes, and the message
// names the file written. A print file named is written over, as named.
TEST_F(CardWindowTest, APrintNeverReplacesAnEarlierOne) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    W().PrintEntireCC1Click();
    W().PrintEntireCC1Click();
    EXPECT_EQ(PdfPages(temp / "print.pdf"), 1);
    EXPECT_FALSE(std::filesystem::exists(temp / "print 2.pdf"));
    EXPECT_FALSE(std::filesystem::exists(temp / "North.pdf"));

    W().SetPrintFile(QString());
    prompts.ExpectMessage("The card has been printed to " + (temp / "North.pdf").string());
    W().PrintEntireCC1Click();
    const std::string first = ReadFile(temp / "North.pdf");
    EXPECT_EQ(PdfPages(temp / "North.pdf"), 1);
    EXPECT_TRUE(prompts.Done());
    prompts.ExpectMessage("The card has been printed to " + (temp / "North 2.pdf").string())
        .ExpectMessage("To conform with ACBL regulations");
    W().PrintCConBWPriner1Click();
    EXPECT_TRUE(ReadFile(temp / "North.pdf") == first) << "North.pdf kept";
    EXPECT_EQ(PdfPages(temp / "North 2.pdf"), 1);
    EXPECT_TRUE(prompts.Done());

    std::ofstream(temp / "Match Point Scoring.pdf", std::ios::binary) << "an earlier sheet";
    W().RunDialog = [&](QDialog& dialog) {
        if (auto* mp = dynamic_cast<TScoringForm*>(&dialog)) {
            prompts.ExpectMessage("The page was printed to " +
                                  (temp / "Match Point Scoring 2.pdf").string() + ".");
            EXPECT_TRUE(mp->BitBtn1Click());
            prompts.ExpectMessage("The page was printed to " +
                                  (temp / "Match Point Scoring 3.pdf").string() + ".");
            EXPECT_TRUE(mp->BitBtn1Click());
        }
        if (auto* team = dynamic_cast<TTeamBack*>(&dialog)) {
            prompts.ExpectMessage("The page was printed to " +
                                  (temp / "Team Scoring.pdf").string() + ".");
            EXPECT_TRUE(team->BitBtn2Click());
        }
        EXPECT_TRUE(prompts.Done()) << dialog.windowTitle().toStdString();
        return int(QDialog::Accepted);
    };
    W().MPs1Click();
    W().IMPs1Click();
    EXPECT_TRUE(ReadFile(temp / "Match Point Scoring.pdf") == "an earlier sheet");
    EXPECT_EQ(PdfPages(temp / "Match Point Scoring 2.pdf"), 1);
    EXPECT_EQ(PdfPages(temp / "Match Point Scoring 3.pdf"), 1);
    EXPECT_EQ(PdfPages(temp / "Team Scoring.pdf"), 1);
    EXPECT_TRUE(ReadFile(temp / "North.pdf") == first) << "North.pdf kept";
}

// With no printer, a print of the card whose PDF file cannot be written
// whole (a limit on the size of the files the program writes, as a full disk
// does): "The page could not be printed: " and why, where it said the card
// was printed to the file, cut short.
TEST_F(CardWindowTest, APrintThatCannotBeWrittenWholeSaysSo) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    W().SetPrintFile(QString());
    test::ExpectPrintCutShort(prompts, temp / "North.pdf", [&] { W().PrintEntireCC1Click(); });
}

// Open CC and Save CC As list the program folder's cards by their filter,
// typed as convention cards (not by the system's type of ".cc", C++
// source), each column of the list as wide as what it shows.
TEST_F(CardWindowTest, TheCardFileDialogsListTheCardsInFull) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save CC As" : "Open CC");
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no file dialog";
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                return;
            }
            seen = true;
            EXPECT_EQ(dialog->nameFilters(),
                      QStringList{QStringLiteral("CC (Convention Card) Files (*.CC *.cc)")});
            EXPECT_EQ(dialog->acceptMode(),
                      save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            if (save) {
                EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("cc"));
            }
            auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            EXPECT_NE(list, nullptr);
            if (list != nullptr) {
                const QAbstractItemModel* model = list->model();
                const auto cell = [&](int row, int column) {
                    return model->index(row, column, list->rootIndex()).data().toString();
                };
                const auto typed = [&] {
                    if (model->rowCount(list->rootIndex()) != 3) return false;
                    for (int row = 0; row < 3; ++row)
                        if (cell(row, 2) != QStringLiteral("Convention Card")) return false;
                    return true;
                };
                for (int wait = 0; wait < 200 && !typed(); ++wait)
                    QTest::qWait(10);
                EXPECT_TRUE(typed())
                    << cell(0, 0).toStdString() << ": " << cell(0, 2).toStdString();
                QTest::qWait(50);
                // What each column needs to show its widest entry whole.
                const QAbstractItemView* view = list;
                for (int column = 0; column < 4; ++column)
                    EXPECT_GE(list->columnWidth(column), view->sizeHintForColumn(column))
                        << "column " << column << " cut";
            }
            dialog->reject();
        });
        if (save)
            W().CopyBtnClick();
        else
            W().Open1Click();
        EXPECT_TRUE(seen);
    }
}

TEST_F(CardWindowTest, HelpWithoutItsFile) {
    prompts.ExpectMessage("The Cardloom .HLP system is not finished.");
    W().HelponCardloom1Click();
}

TEST_F(CardWindowTest, ClosingAsksToSaveChanges) {
    Click(StayItem);
    prompts.ExpectQuestion("Save the changes made to this cc (North)?", true);
    W().accept();
    EXPECT_FALSE(StaymanOn(NorthSouth));
    EXPECT_FALSE(W().HoverTimer().isActive());
}

TEST(ScoreSheets, BoardSeventeenIsLikeBoardOne) {
    EXPECT_STREQ(SheetVulnerability(1), "NONE");
    EXPECT_STREQ(SheetVulnerability(2), "N-S");
    EXPECT_STREQ(SheetVulnerability(16), "E-W");
    EXPECT_STREQ(SheetVulnerability(17), "NONE");
    EXPECT_STREQ(ImpScaleSteps.front(), " 20- 40.....1");
    EXPECT_STREQ(ImpScaleSteps.back(), "4000-and up.24");
    TScoringForm sheet({0xC0C0C0, 0x808000, 0xF0CAA6, 0x800000});
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Match Point Scoring "));
    // The rules of the form: the 2-pixel first column, the heading rule.
    EXPECT_EQ(qGray(sheet.Picture().pixel(1, 300)), 0);
    EXPECT_EQ(qGray(sheet.Picture().pixel(500, 33)), 0);
    TTeamBack team;
    team.show();
    EXPECT_EQ(team.ScrollBox()->verticalScrollBar()->value(),
              std::min(8, team.ScrollBox()->verticalScrollBar()->maximum()));
}

// South's answer to partner's 1NT with both majors, bid by the computer
// from the sides' values in `state`.
int AnswerToOneNotrump(const GameState& state) {
    bidtest::CompetitiveTable t;
    t.deal.SideConventions = state.SideConventions;
    t.Position({"AQ4.KJ3.KQ52.J43", "", "KJ73.AQ84.T96.T6", ""}, North, {"1N", "P"});
    t.b.ChooseBid();
    return static_cast<int>(t.deal.CallToMake);
}

// F10 over the real program: the window opens on North-South's card; a
// change saved there is what North-South's values read afterwards and what
// the computer bids by, and the options are written when the window closes.
TEST(CardWindowProgram, F10ChangeSavedIsReadByTheSide) {
    test::TempFolder temp;
    test::ScriptedPrompts prompts;
    Program program(temp.Path(), {TRICKWORTH_DATA_DIR, std::string(TRICKWORTH_DATA_DIR) + "/help",
                                  TRICKWORTH_GENERATED_DATA_DIR});
    std::string error;
    ASSERT_TRUE(program.PrepareFolder(&error)) << error;
    deal::OptionsRec options;
    options.PlayerName = "Tester";
    options.CleanClose = options.RunStamp;
    ASSERT_TRUE(
        program.Folder().Write(deal::OptionsFileName, deal::WriteOptionsRecord(options), &error));
    program.Start(&prompts, false);
    GameState& state = program.State();
    state.ConventionSettings = NorthSouth;
    ASSERT_TRUE(state.ConventionOn("Stay"));
    ASSERT_EQ(AnswerToOneNotrump(state), bidtest::Bid("2C")) << "Stayman";
    ASSERT_TRUE(program.Desk().Action(QStringLiteral("ConventionCard"))->isEnabled());

    bool ran = false;
    QTimer::singleShot(0, [&] {
        CardWindow& window = program.Cards();
        EXPECT_EQ(window.Card().CardFileName, "Std American.cc");
        for (std::size_t i = 0; i < window.Card().Items.size(); ++i) {
            const auto& item = window.Card().Items[i].Item;
            if (item.Code != "Stay") continue;
            window.ImageMouseMove(item.Left + 3, item.Top + 3);
            window.ImageMouseUp(Qt::LeftButton, item.Left + 3, item.Top + 3);
        }
        window.TeamCombo(EastWest)->setCurrentText(QStringLiteral("Precision"));
        window.Save1Click();
        ran = true;
        window.accept();
    });
    program.Desk().ConventionCardClick();
    ASSERT_TRUE(ran);
    state.ConventionSettings = NorthSouth;
    EXPECT_FALSE(state.ConventionOn("Stay"));
    EXPECT_NE(AnswerToOneNotrump(state), bidtest::Bid("2C")) << "no Stayman any more";
    EXPECT_EQ(state.Options.CardNames[EastWest], "Precision");
    std::string bytes;
    ASSERT_TRUE(program.Folder().Read(deal::OptionsFileName, bytes, &error));
    EXPECT_NE(bytes.find("Precision"), std::string::npos);
    EXPECT_TRUE(prompts.Done());
}
