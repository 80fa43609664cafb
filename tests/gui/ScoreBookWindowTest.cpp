// The score book window over the real table in a temporary program folder:
// opened by F7 in the middle of a deal (the table as it was afterwards), by
// the end-of-hand Score Book button and by the question at the end of a hand
// file; its pages, sort buttons, hand buttons and trick buttons; printing a
// list 23 lines a page and the table picture fitted to its page.
#include "gui/ScoreBookWindow.h"
#include "PrintedPages.h"
#include "TableWindowFixture.h"
#include "deal/GameState.h"
#include "support/BookFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QPrinterInfo>
#include <QSizeF>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

using namespace tw;
using namespace tw::gui;

namespace {

using test::BookDeal;
using test::BookFileHeader;
using test::BookTable;
using test::BookTableText;
using test::PlayedTable;

// Two boards played in both rooms, the user South with the computer's
// opponents, and a third board not played yet.
std::string TwoBoards() {
    std::string text = BookFileHeader();
    text += BookDeal(1) +
            BookTableText(1, PlayedTable({"Tester", "Vorn 3 E", "Tester", "Vorn 3 W"}, "4S by N",
                                         "NS 10", 420)) +
            BookTableText(2, PlayedTable({"Closed - N", "Closed - E", "Closed - S", "Closed - W"},
                                         "2S by N", "NS 9", 140));
    text += BookDeal(2, "E", "NS") +
            BookTableText(1, PlayedTable({"Tester", "Vorn 3 E", "Tester", "Vorn 3 W"}, "3N by S",
                                         "NS 8", -100)) +
            BookTableText(2, PlayedTable({"Closed - N", "Closed - E", "Closed - S", "Closed - W"},
                                         "3N by S", "NS 9", 600));
    return text;
}

class ScoreBookWindowTest : public ::testing::Test {
protected:
    void StartWith(const std::string& newHands, const std::string& otherFile = {}) {
        program = test::MakeTestProgram(temp.Path());
        if (!newHands.empty()) test::WriteTestFile(temp / "New Hands.zkf", newHands);
        if (!otherFile.empty()) test::WriteTestFile(temp / "Club.zkf", otherFile);
        test::ShowTestProgram(*program, prompts);
    }
    void TearDown() override {
        program.reset();
        EXPECT_TRUE(prompts.Done());
    }
    // Runs `look` once the book shows, then closes it; true when it showed.
    bool WhenBookShows(const std::function<void(TScoreBook&)>& look,
                       const std::function<void()>& open) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            TScoreBook& book = program->ScoreBook();
            shown = book.isVisible();
            look(book);
            book.reject();
        });
        open();
        return shown;
    }
    TDeskTop& Desk() { return program->Desk(); }
    GameState& St() { return program->State(); }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    test::TempFolder temp;
    test::ScriptedPrompts prompts;
    std::unique_ptr<Program> program;
};

} // namespace

TEST_F(ScoreBookWindowTest, F7InTheMiddleOfADealLeavesTheTableAsItWas) {
    StartWith(TwoBoards());
    QTest::keyClick(&Desk(), Qt::Key_F2); // board 3, the first one not played
    ASSERT_EQ(St().GamePhase, PhaseBidding);
    ASSERT_EQ(program->Table().HandFile().DealNumber, 3);
    // Pass until the auction is over; when there is a contract, start the
    // play and play South's or the computer's first cards.
    for (int guard = 0; St().GamePhase == PhaseBidding && guard < 10; ++guard)
        QTest::keyClick(&Desk(), Qt::Key_P);
    if (St().GamePhase == PhaseAuctionOver && St().LastContract != CallPass)
        Click(Desk().Button("EOBStart"));
    const GameState before = St();
    const auto holdings = program->Table().HandFile().Holdings;

    bool pagesSeen = false;
    EXPECT_TRUE(WhenBookShows(
        [&](TScoreBook& book) {
            EXPECT_EQ(St().GamePhase, PhaseHandOver);
            EXPECT_EQ(book.windowTitle(), QStringLiteral("Score Book - New Hands.zkf"));
            // The board in play shows no card the table does not show, and
            // no player names of another deal's table.
            EXPECT_EQ(book.Tabs()->currentIndex(), scoring::TableResultsPage);
            EXPECT_EQ(book.Book().LabHand, "3");
            const auto& picture = book.Book().Picture;
            for (Seat seat = North; seat <= West; ++seat) {
                const scoring::HandPlace place =
                    scoring::HandPlaceOf(seat, book.Book().BookHeaderRows);
                const bool drawn =
                    std::any_of(picture.begin(), picture.end(), [&](const auto& item) {
                        return item.X == place.X && item.Y > place.NameY &&
                               item.Y <= place.NameY + 4 * place.RowHeight;
                    });
                EXPECT_EQ(drawn, St().Hands[seat].FaceUp) << SeatNames[seat];
            }
            for (const auto& item : picture)
                EXPECT_EQ(item.Text.find("Closed - "), std::string::npos) << item.Text;
            // Every page, a sort and other deals: none of it reaches the table.
            QTest::mouseClick(book.Tabs(), Qt::LeftButton, {}, book.Tabs()->tabRect(1).center());
            EXPECT_EQ(book.Book().Page, scoring::HandResultsPage);
            book.SelectedHandNo()->setText(QStringLiteral("1"));
            Click(book.Button("SelectedHandBut"));
            EXPECT_EQ(book.Label("HandNo")->text(), QStringLiteral("1"));
            Click(book.Button("ScoreSortBut"));
            book.TabsClick(scoring::TableResultsPage);
            Click(book.Button("TrickUpBtn"));
            book.TabsClick(scoring::TotalScoresPage);
            book.TabsClick(scoring::PlayerResultsPage);
            pagesSeen = true;
        },
        [&] { QTest::keyClick(&Desk(), Qt::Key_F7); }));
    EXPECT_TRUE(pagesSeen);

    const GameState& after = St();
    EXPECT_EQ(after.GamePhase, before.GamePhase);
    EXPECT_EQ(after.Auction, before.Auction);
    EXPECT_EQ(after.CallCount, before.CallCount);
    EXPECT_EQ(after.LastContract, before.LastContract);
    EXPECT_EQ(after.DoubledState, before.DoubledState);
    EXPECT_EQ(after.DeclarerSeat, before.DeclarerSeat);
    EXPECT_EQ(after.CurrentSeat, before.CurrentSeat);
    EXPECT_EQ(after.CardsPlayed, before.CardsPlayed);
    EXPECT_EQ(after.Plays, before.Plays);
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            EXPECT_EQ(after.Hands[seat].Suits[suit].Cards, before.Hands[seat].Suits[suit].Cards);
    EXPECT_EQ(program->Table().HandFile().DealNumber, 3);
    EXPECT_EQ(program->Table().HandFile().Holdings, holdings);
}

TEST_F(ScoreBookWindowTest, TheEndOfHandButtonShowsTheBoardsPages) {
    StartWith(TwoBoards());
    program->Table().HandFile().ReadDeal(2);
    St().GamePhase = PhaseHandOver;
    EXPECT_TRUE(WhenBookShows(
        [&](TScoreBook& book) {
            // Table Results of board 2, the user's table.
            EXPECT_EQ(book.Label("LabHand")->text(), QStringLiteral("2"));
            EXPECT_EQ(book.Label("LabVul")->text(), QStringLiteral("NS"));
            EXPECT_EQ(book.Label("LabDealer")->text(), QStringLiteral("E"));
            EXPECT_FALSE(book.Button("TrickDnBtn")->isEnabled());
            EXPECT_EQ(book.Picture().width(), 820);
            // Hand Results: both rooms, highest score first; "N-S Score" turns it round.
            QTest::mouseClick(book.Tabs(), Qt::LeftButton, {}, book.Tabs()->tabRect(1).center());
            MarkupList* list = book.List(scoring::HandResultsPage);
            ASSERT_EQ(list->count(), 2);
            EXPECT_NE(list->Line(0).find("Closed - S"), std::string::npos);
            EXPECT_EQ(list->currentRow(), 1); // the user's own line
            Click(book.Button("ScoreSortBut"));
            EXPECT_NE(list->Line(0).find("Tester"), std::string::npos);
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_FALSE(book.Button("NextHandBut")->isEnabled());
            Click(book.Button("PriorHandBut"));
            EXPECT_EQ(book.Label("HandNo")->text(), QStringLiteral("1"));
            EXPECT_FALSE(book.Button("PriorHandBut")->isEnabled());
            // Choosing the closed room's line shows its table.
            list->setCurrentRow(1);
            book.TabsClick(scoring::TableResultsPage);
            EXPECT_EQ(book.Book().BookShownTable, 2);
            // The totals: "Total IMPs" and "IMPs/Board" by the scoring.
            book.TabsClick(scoring::TotalScoresPage);
            EXPECT_EQ(book.Button("XTotIMPbut")->text(), QStringLiteral("Total IMPs"));
            EXPECT_TRUE(book.Radio("AllPairs")->isChecked());
            EXPECT_EQ(book.List(scoring::TotalScoresPage)->count(), 4);
            Click(book.Radio("NSPairs"));
            EXPECT_EQ(book.List(scoring::TotalScoresPage)->count(), 2);
        },
        [&] { Click(Desk().Button("EOSScoreBook")); }));
    EXPECT_EQ(program->Table().HandFile().DealNumber, 2);
    EXPECT_EQ(St().GamePhase, PhaseHandOver);
}

TEST_F(ScoreBookWindowTest, TheQuestionAtTheEndOfAFileOpensTheBook) {
    StartWith({}, TwoBoards());
    deal::TZKF& file = program->Table().HandFile();
    ASSERT_TRUE(file.OpenZKF("Club"));
    file.DealNumber = 2;
    prompts.ExpectQuestion("Do you want to see the Score Book", true);
    EXPECT_TRUE(WhenBookShows(
        [&](TScoreBook& book) {
            EXPECT_EQ(book.windowTitle(), QStringLiteral("Score Book - Club.zkf"));
            EXPECT_EQ(book.Book().BookLastBoard, 2);
        },
        [&] { program->Table().NextBoard(); }));
    EXPECT_EQ(file.FileName, deal::NewHandsFileName);
}

TEST_F(ScoreBookWindowTest, AListPrintsTwentyThreeLinesAPage) {
    std::string text = BookFileHeader("MP") + BookDeal(1);
    for (int t = 1; t <= 46; ++t)
        text += BookTableText(
            t, PlayedTable({"N" + std::to_string(t), "E", "S", "W"}, "4S by N", "NS 10", 10 * t));
    StartWith(text);
    prompts.ExpectMessage("The page was printed to").ExpectMessage("The page was printed to");
    EXPECT_TRUE(WhenBookShows(
        [&](TScoreBook& book) {
            book.TabsClick(scoring::HandResultsPage);
            ASSERT_EQ(book.List(scoring::HandResultsPage)->count(), 46);
            EXPECT_EQ(book.PrintBtnClick(), 3);
            EXPECT_TRUE(std::filesystem::exists(book.LastPdf().toStdString()));
            // The window, wider than high, is printed on pages turned landscape.
            const std::vector<QSizeF> pages = test::PdfPageSizes(book.LastPdf().toStdString());
            ASSERT_EQ(pages.size(), 3u);
            for (const QSizeF& page : pages)
                EXPECT_GT(page.width(), page.height());
            test::ExpectFittedPages(book.LastPrint(), book.grab().size(), 3);
            // The list is back at its first line and its own colour.
            EXPECT_EQ(book.List(scoring::HandResultsPage)->palette().color(QPalette::Base),
                      QColor(Qt::white));
            // The table picture goes on one page, wider than high as it is,
            // as large as the page takes it, its proportions kept.
            book.TabsClick(scoring::TableResultsPage);
            EXPECT_EQ(book.PrintBtnClick(), 1);
            const QSize picture = book.Picture().size();
            EXPECT_GT(picture.width(), picture.height());
            const std::vector<QSizeF> table = test::PdfPageSizes(book.LastPdf().toStdString());
            ASSERT_EQ(table.size(), 1u);
            EXPECT_GT(table[0].width(), table[0].height()) << "a landscape page";
            test::ExpectFittedPages(book.LastPrint(), picture, 1);
        },
        [&] {
            // F7 answers once the Dealer Options panel, which disables the
            // Review menu, is closed.
            program->Table().CloseGamePanel();
            QTest::keyClick(&Desk(), Qt::Key_F7);
        }));
}

// With no printer each print is a PDF file of its own in the program
// folder: a Player Results print after a Table Results one goes to "Score
// Book 2.pdf", the next to "Score Book 3.pdf", each earlier file left with
// its bytes, and the message names the file written.
TEST_F(ScoreBookWindowTest, APrintNeverReplacesAnEarlierOne) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    StartWith(TwoBoards());
    const auto said = [&](const std::string& name) {
        return "The page was printed to " + (temp / name).string() + ".";
    };
    prompts.ExpectMessage(said("Score Book.pdf"))
        .ExpectMessage(said("Score Book 2.pdf"))
        .ExpectMessage(said("Score Book 3.pdf"));
    EXPECT_TRUE(WhenBookShows(
        [&](TScoreBook& book) {
            book.TabsClick(scoring::TableResultsPage);
            EXPECT_EQ(book.PrintBtnClick(), 1);
            EXPECT_EQ(book.LastPdf().toStdString(), (temp / "Score Book.pdf").string());
            const std::string table = test::ReadTestFile(temp / "Score Book.pdf");
            EXPECT_EQ(table.rfind("%PDF", 0), 0u);

            book.TabsClick(scoring::PlayerResultsPage);
            EXPECT_EQ(book.PrintBtnClick(), 1);
            EXPECT_EQ(book.LastPdf().toStdString(), (temp / "Score Book 2.pdf").string());
            EXPECT_TRUE(test::ReadTestFile(temp / "Score Book.pdf") == table)
                << "Score Book.pdf kept";
            const std::string player = test::ReadTestFile(temp / "Score Book 2.pdf");
            EXPECT_EQ(player.rfind("%PDF", 0), 0u);
            EXPECT_EQ(test::PdfPageSizes((temp / "Score Book 2.pdf").string()).size(), 1u);

            book.TabsClick(scoring::HandResultsPage);
            EXPECT_EQ(book.PrintBtnClick(), 1);
            EXPECT_TRUE(test::ReadTestFile(temp / "Score Book.pdf") == table)
                << "Score Book.pdf kept";
            EXPECT_TRUE(test::ReadTestFile(temp / "Score Book 2.pdf") == player)
                << "Score Book 2.pdf kept";
            EXPECT_TRUE(std::filesystem::exists(temp / "Score Book 3.pdf"));
            EXPECT_FALSE(std::filesystem::exists(temp / "Score Book 4.pdf"));
        },
        [&] {
            program->Table().CloseGamePanel();
            QTest::keyClick(&Desk(), Qt::Key_F7);
        }));
}

// Another program puts a link to a file outside the folder at the name of
// the new PDF file the moment it is made, before a byte is written: the
// print goes into the file made, never through the link (a print that
// opened the name again would follow the link and write over the file it
// leads to).
TEST_F(ScoreBookWindowTest, APrintIsWrittenThroughTheFileMadeNotItsName) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    StartWith(TwoBoards());
    const auto outside = temp / "outside";
    std::filesystem::create_directory(outside);
    const std::string kept = "the other program's file\n";
    test::WriteTestFile(outside / "kept.txt", kept);
    const auto made = temp / "Score Book.pdf";
    int linked = 0;
    prompts.ExpectMessage("The page was printed to " + made.string() + ".");
    EXPECT_TRUE(WhenBookShows(
        [&](TScoreBook& book) {
            book.AtPrintStep = [&](PrintStep step, int) {
                if (step != PrintStep::FileMade) return;
                std::filesystem::remove(made);
                std::filesystem::create_symlink(outside / "kept.txt", made);
                ++linked;
            };
            book.TabsClick(scoring::HandResultsPage);
            EXPECT_EQ(book.PrintBtnClick(), 1);
        },
        [&] {
            program->Table().CloseGamePanel();
            QTest::keyClick(&Desk(), Qt::Key_F7);
        }));
    EXPECT_EQ(linked, 1);
    EXPECT_TRUE(std::filesystem::is_symlink(made)) << "the other program's link";
    EXPECT_TRUE(test::ReadTestFile(outside / "kept.txt") == kept)
        << "the file the link leads to is written over";
}

// A print whose PDF file cannot be written whole (a limit on the size of
// the files the program writes, as a full disk does): "The page could not
// be printed: " and why, where it said the page was printed to the file,
// cut short.
TEST_F(ScoreBookWindowTest, APrintThatCannotBeWrittenWholeSaysSo) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    StartWith(TwoBoards());
    EXPECT_TRUE(WhenBookShows(
        [&](TScoreBook& book) {
            book.TabsClick(scoring::TableResultsPage);
            test::ExpectPrintCutShort(prompts, temp / "Score Book.pdf",
                                      [&] { book.PrintBtnClick(); });
        },
        [&] {
            program->Table().CloseGamePanel();
            QTest::keyClick(&Desk(), Qt::Key_F7);
        }));
}

TEST(ScoreBookPicture, TextWithASuitSymbol) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    const QFontMetrics fm(font);
    // "4S by " with its second character a spade: the four, the symbol, the rest.
    EXPECT_EQ(TextWidthWithSuit(font, "4S by ", 2), fm.horizontalAdvance("4") + 1 +
                                                        fm.horizontalAdvance(QChar(0x2660)) + 1 +
                                                        fm.horizontalAdvance(" by "));
    // Notrump loses its "T" to the symbol "NT"; a letter that is no strain stays text.
    EXPECT_EQ(TextWidthWithSuit(font, "3NT", 2),
              fm.horizontalAdvance("3") + 1 + fm.horizontalAdvance("NT") + 1);
    EXPECT_EQ(TextWidthWithSuit(font, "XX", 2),
              fm.horizontalAdvance("X") + 1 + fm.horizontalAdvance("X"));
    EXPECT_EQ(TextWidthWithSuit(font, "Tester", 0), fm.horizontalAdvance("Tester"));
    // Hearts are drawn red.
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    int x = 0;
    TextOutWithSuit(painter, x, 2, "H", 1);
    painter.end();
    bool red = false;
    for (int px = 0; px < x && !red; ++px)
        for (int py = 0; py < 20 && !red; ++py)
            red =
                QColor(image.pixel(px, py)).red() > 200 && QColor(image.pixel(px, py)).green() < 80;
    EXPECT_TRUE(red);
}
