// The score book without its window: the result lines in their columns, the
// board range and the page changes, sorting, the table picture with its
// auction, remarks and trick stepping, the pair totals and their ranks, the
// printed pages, and the deal and phase put back when the book closes.
#include "scoring/ScoreBook.h"

#include "deal/GameState.h"
#include "deal/HandFile.h"
#include "deal/Markup.h"
#include "deal/ProgramFolder.h"
#include "support/BookFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tw::scoring {
namespace {

using test::BookDeal;
using test::BookDealTurned;
using test::BookFileHeader;
using test::BookTable;
using test::BookTableText;
using test::PlayedTable;

const std::string Bold(1, deal::MarkBoldOn);
const std::string Unbold(1, deal::MarkBoldOff);

struct Book {
    test::TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};
    test::ScriptedPrompts prompts;
    deal::TZKF file{folder, prompts};
    GameState state;
    ScoreBook book{state, file, prompts};

    explicit Book(const std::string& text, int current = 1) {
        state.Options.PlayerName = "Tester";
        EXPECT_TRUE(file.OpenText("Club.zkf", text));
        file.ReadDeal(current);
    }
    std::vector<std::string> Bodies(const BookList& list) const {
        std::vector<std::string> out;
        for (const auto& l : list.Lines)
            out.push_back(l.Body());
        return out;
    }
    // The texts of the picture, in drawing order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& item : book.Picture)
            if (item.What == RoomItem::Kind::Text) out.push_back(item.Text);
        return out;
    }
    const RoomItem* Find(const std::string& text) const {
        for (const auto& item : book.Picture)
            if (item.What == RoomItem::Kind::Text && item.Text == text) return &item;
        return nullptr;
    }
    const RoomItem* FindAt(int x, int y) const {
        for (const auto& item : book.Picture)
            if (item.What == RoomItem::Kind::Text && item.X == x && item.Y == y) return &item;
        return nullptr;
    }
    // The seats whose hands the picture draws: a suit row at the hand's place.
    std::vector<Seat> HandsDrawn() const {
        std::vector<Seat> drawn;
        for (Seat seat = North; seat <= West; ++seat) {
            const HandPlace place = HandPlaceOf(seat, book.BookHeaderRows);
            for (int k = 1; k <= 4; ++k)
                if (FindAt(place.X, place.NameY + k * place.RowHeight) != nullptr) {
                    drawn.push_back(seat);
                    break;
                }
        }
        return drawn;
    }
};

// --- result lines ---------------------------------------------------------------

TEST(ScoreBookLines, TheResultLineHoldsItsFixedColumns) {
    BookTable t = PlayedTable({"Alice", "Bob", "Carol", "Dave"}, "4SX by N", "NS 9", -100);
    Book b(BookFileHeader() + BookDeal(7) + BookTableText(1, t) + "IMPS: NS: -3.50\n", 7);
    b.file.ReadTable(1);
    const std::string line = b.book.TableRecord(0);
    //                     name (25)                contract seat made score  IMPs  table deal
    EXPECT_EQ(line, "\\Alice                    4SX   N -1  -100 -3.50  17");
    EXPECT_EQ(line.substr(1 + 47, 3), "  1");
    // The East-West view negates the score and the IMPs, nothing else.
    EXPECT_EQ(b.book.TableRecord(1), "\\Alice                    4SX   N -1   100  3.50  17");
}

TEST(ScoreBookLines, EastWestWinTheMatchpointsNorthSouthLose) {
    // Three tables: the first beat one table and tied one, 1.50 of 2.
    std::string text = BookFileHeader("MP") + BookDeal(1);
    for (int t = 1; t <= 3; ++t)
        text += BookTableText(t, PlayedTable({"N", "E", "S", "W"}, "4S by N", "NS 10", 420)) +
                "MP: NS: 1.50\n";
    Book b(text);
    b.state.Options.ScoringMethod = 1;
    b.file.ReadTable(1);
    EXPECT_EQ(b.book.TableRecord(0).substr(1 + 41, 6), "  1.50");
    EXPECT_EQ(b.book.TableRecord(1).substr(1 + 41, 6), "  0.50");
    EXPECT_EQ(b.book.TableRecord(1).substr(1 + 35, 6), "  -420");
}

TEST(ScoreBookLines, TheUsersAndTheComputersNamesShowBold) {
    struct Case {
        std::string north, south, expectedName;
    };
    for (const Case& c : {Case{"tester", "Carol", Bold + "tester" + Unbold},
                          Case{"Vorn 3 N", "Tester", Bold + "Vorn3 v. Tester" + Unbold},
                          Case{"Closed - N", "Closed - S", "Closed - N"},
                          Case{"A very long player name xx", "S", "A very long player name x"}}) {
        BookTable t = PlayedTable({c.north, "E", c.south, "W"}, "3N by N", "NS 9", 400);
        Book b(BookFileHeader() + BookDeal(1) + BookTableText(1, t));
        b.file.ReadTable(1);
        std::string expected = c.expectedName;
        expected.resize(25, ' ');
        EXPECT_EQ(b.book.TableRecord(0).substr(1, 25), expected) << c.north;
    }
    // A long name of the player is cut with the rest of the columns in place.
    BookTable t = PlayedTable({"Tester", "E", "S", "W"}, "3N by N", "NS 9", 400);
    Book b(BookFileHeader() + BookDeal(1) + BookTableText(1, t));
    b.state.Options.PlayerName = "TESTER";
    b.file.ReadTable(1);
    EXPECT_EQ(b.book.TableRecord(0).substr(26, 6), "3N    ");
}

TEST(ScoreBookLines, APassedOutTableMakesNothing) {
    Book b(BookFileHeader() + BookDeal(3, "E") +
               BookTableText(1, test::PassedOutTable({"A", "B", "C", "D"})),
           3);
    b.file.ReadTable(1);
    const std::string body = b.book.TableRecord(0).substr(1);
    EXPECT_EQ(body.substr(25, 1), "P");
    EXPECT_EQ(body.substr(31, 1), "E"); // the dealer
    EXPECT_EQ(body.substr(32, 3), "  0");
    EXPECT_EQ(body.substr(35, 6), "     0");
}

TEST(ScoreBookLines, TheDrawnLinePlacesEachColumn) {
    BookTable t = PlayedTable({"Tester", "E", "S", "W"}, "4H by N", "NS 11", 650);
    Book b(BookFileHeader() + BookDeal(12) + BookTableText(1, t) + "IMPS: NS: 10.00\n", 12);
    b.file.ReadTable(1);
    const std::string markup = ScoreBook::ScoreLineMarkup({"", b.book.TableRecord(0)});
    const std::string x = std::string(1, deal::MarkSetX);
    const std::string r = std::string(1, deal::MarkRightText),
                      e = std::string(1, deal::MarkRightTextEnd);
    std::string name = Bold + "Tester" + Unbold;
    name.resize(25, ' ');
    EXPECT_EQ(markup, "12       " + x + "048" + name + x + "255" + "4~H    " + r + "324N" + e + r +
                          "362  5" + e + r + "430  650" + e + r + "488 10.00" + e);
}

// --- Hand Results, range and sorting -------------------------------------------

std::string FortyDeals() {
    std::string text = BookFileHeader();
    for (int d = 1; d <= 40; ++d) {
        text += BookDeal(d);
        text += BookTableText(
            1, PlayedTable({"Tester", "E1", "Tester", "W1"}, "4S by N", "NS 10", 420 + d));
        text += BookTableText(2, PlayedTable({"N2", "E2", "S2", "W2"}, "4S by N", "NS 9", -50));
        text += BookTableText(3, PlayedTable({"N3", "E3", "S3", "W3"}, "5S by N", "NS 10", -100));
    }
    return text;
}

std::vector<int> Scores(const std::vector<std::string>& bodies) {
    std::vector<int> out;
    for (const auto& b : bodies)
        out.push_back(std::stoi(b.substr(35, 6)));
    return out;
}

TEST(ScoreBookHandResults, RangeAndPriorNextAndTheScoreSort) {
    Book b(FortyDeals(), 40);
    b.state.Options.ProgramMode = 3; // tournament: the book opens on Hand Results
    b.book.FormActivate();
    EXPECT_EQ(b.book.Page, HandResultsPage);
    EXPECT_EQ(b.book.BookFirstBoard, 1);
    EXPECT_EQ(b.book.BookLastBoard, 40);
    EXPECT_EQ(b.book.HandNumber, "40");
    EXPECT_FALSE(b.book.NextHandEnabled);
    EXPECT_TRUE(b.book.PriorHandEnabled);
    EXPECT_EQ(Scores(b.Bodies(b.book.ScoreBox)), (std::vector<int>{460, -50, -100}));
    // The user's own line is bold and selected.
    ASSERT_EQ(b.book.ScoreBox.Selected, 0);
    EXPECT_EQ(b.book.ScoreBox.Lines[0].Body().substr(0, 1), Bold);

    b.book.SortBy('S'); // "N-S Score": lowest first
    EXPECT_EQ(Scores(b.Bodies(b.book.ScoreBox)), (std::vector<int>{-100, -50, 460}));
    EXPECT_EQ(b.book.ScoreBox.Selected, 2); // the selection moves with its line
    b.book.SortBy('S');
    EXPECT_EQ(Scores(b.Bodies(b.book.ScoreBox)), (std::vector<int>{460, -50, -100}));
    b.book.SortBy('S');
    b.book.PriorHandButClick(); // a new deal is filled highest first again
    EXPECT_EQ(b.book.HandNumber, "39");
    EXPECT_TRUE(b.book.NextHandEnabled);
    EXPECT_EQ(Scores(b.Bodies(b.book.ScoreBox)), (std::vector<int>{459, -50, -100}));
    b.book.NextHandButClick();
    EXPECT_EQ(b.book.HandNumber, "40");

    // Other columns: declarer's name ascending then descending, the contract
    // highest first, the table number's IMPs.
    b.book.SortBy('D');
    EXPECT_EQ(b.Bodies(b.book.ScoreBox)[0].substr(0, 2), "N2");
    b.book.SortBy('D');
    EXPECT_EQ(b.Bodies(b.book.ScoreBox)[0].substr(1, 6), "Tester");
    b.book.SortBy('B');
    EXPECT_EQ(b.Bodies(b.book.ScoreBox)[0].substr(25, 2), "5S");
    b.book.SortBy('B');
    EXPECT_EQ(b.Bodies(b.book.ScoreBox)[2].substr(25, 2), "5S");
}

TEST(ScoreBookHandResults, HandNumbersOutsideTheFileAreRefused) {
    Book b(FortyDeals(), 1);
    b.state.Options.ProgramMode = 3;
    b.book.FormActivate();
    b.prompts.ExpectMessage("No Prior Hand!!")
        .ExpectMessage("Hand number 41 not in file!!")
        .ExpectMessage("Hand number 0 not in file!!");
    b.book.PriorHandButClick();
    b.book.SelectedHandButClick("4 1");
    b.book.SelectedHandButClick("0");
    EXPECT_EQ(b.book.HandNumber, "1");
    b.book.SelectedHandButClick(" 2 5 ");
    EXPECT_EQ(b.book.HandNumber, "25");
    EXPECT_TRUE(b.prompts.Done());
}

TEST(ScoreBookHandResults, AnUnplayedDealSaysSo) {
    Book b(BookFileHeader() + BookDeal(1) + BookDeal(2), 2);
    b.book.FormActivate();
    b.book.TabsClick(HandResultsPage);
    EXPECT_EQ(b.Bodies(b.book.ScoreBox),
              (std::vector<std::string>{"** This hand hasn't **", "** been played yet   **"}));
    EXPECT_EQ(b.book.ScoreBox.Selected, -1);
}

// --- Player Results ------------------------------------------------------------

TEST(ScoreBookPlayerResults, EachBoardOncePerPlayerInTheViewOfTheirSide) {
    // A matchpoint file keeps its IMPS records as they stand.
    std::string text = BookFileHeader("MP");
    text +=
        BookDeal(2) +
        BookTableText(1, PlayedTable({"Ann", "Tester", "Bea", "Cid"}, "4S by N", "NS 10", 620)) +
        "IMPS: NS: 6.00\n" +
        BookTableText(2, PlayedTable({"Tester", "X", "Y", "Z"}, "4S by N", "NS 9", -100));
    text += BookDeal(1) +
            BookTableText(1, PlayedTable({"Ann", "Bea", "Tester", "Cid"}, "3N by S", "NS 9", 400));
    text += BookDeal(3);
    Book b(text, 3);
    b.book.FormActivate();
    b.book.TabsClick(PlayerResultsPage);
    EXPECT_EQ(b.book.ResultsFor, "Tester");
    const auto lines = b.Bodies(b.book.BoardBox);
    ASSERT_EQ(lines.size(), 2u); // one line a board, lowest board first
    EXPECT_EQ(lines[0].substr(50), "1");
    EXPECT_EQ(lines[1].substr(50), "2");
    // East at board 2's first table: the score and IMPs negated.
    EXPECT_EQ(lines[1].substr(35, 12), "  -620 -6.00");
    EXPECT_EQ(lines[0].substr(35, 6), "   400");
    // The player list is the file's, and clicking a name shows that player's boards.
    EXPECT_NE(std::find(b.book.PlayerBox.begin(), b.book.PlayerBox.end(), "Cid"),
              b.book.PlayerBox.end());
    b.book.PlayerBoxClick(
        static_cast<int>(std::find(b.book.PlayerBox.begin(), b.book.PlayerBox.end(), "Cid") -
                         b.book.PlayerBox.begin()));
    EXPECT_EQ(b.book.ResultsFor, "Cid");
    EXPECT_EQ(b.book.BoardBox.Lines.size(), 2u);
    EXPECT_EQ(b.Bodies(b.book.BoardBox)[1].substr(35, 6), "  -620");
}

TEST(ScoreBookPlayerResults, LeavingTheListShowsTheChosenTable) {
    std::string text = BookFileHeader();
    text += BookDeal(1) +
            BookTableText(1, PlayedTable({"Ann", "B", "C", "D"}, "2S by N", "NS 8", 110)) +
            BookTableText(2, PlayedTable({"Tester", "F", "G", "H"}, "3N by N", "NS 9", 400));
    text += BookDeal(2);
    Book b(text, 2);
    b.book.FormActivate();
    b.book.TabsClick(PlayerResultsPage);
    b.book.TabsClick(TableResultsPage);
    EXPECT_EQ(b.file.DealNumber, 1);
    EXPECT_EQ(b.book.BookShownTable, 2);
    EXPECT_EQ(b.book.LabHand, "1");
    EXPECT_NE(b.Find("3N by "), nullptr);
}

// --- the match guard -----------------------------------------------------------

std::string MatchFile() {
    std::string text = BookFileHeader();
    text += BookDeal(1) +
            BookTableText(1, PlayedTable({"Tester", "E", "Tester", "W"}, "2S by N", "NS 8", 110)) +
            BookTableText(2, PlayedTable({"Rival", "E", "Rival", "W"}, "3N by N", "NS 9", 400));
    // Board 2 is the one being played: only the rival's table is there yet.
    text += BookDeal(2) +
            BookTableText(1, PlayedTable({"Rival", "E", "Rival", "W"}, "6S by N", "NS 12", 980));
    return text;
}

TEST(ScoreBookMatch, AnUnplayedBoardStaysHiddenWhileItIsPlayed) {
    Book b(MatchFile(), 2);
    b.state.Options.MatchFirstBoard = 1;
    b.state.Options.MatchLastBoard = 2;
    b.state.GamePhase = PhasePlay; // mid-play: the book sets 3 while it is open
    b.prompts.ExpectMessage("Results of hands you haven't played are not visible")
        .ExpectMessage("Results of hands you haven't played are not visible");
    b.book.FormActivate();
    EXPECT_EQ(b.state.GamePhase, PhaseHandOver);
    EXPECT_EQ(b.book.Page, PlayerResultsPage);
    EXPECT_EQ(b.book.Caption, "Score Book - Club.zkf - Match Hands");
    b.book.TabsClick(HandResultsPage);
    EXPECT_EQ(b.book.Page, PlayerResultsPage);
    // Not even through another player's results.
    const auto rival = std::find(b.book.PlayerBox.begin(), b.book.PlayerBox.end(), "Rival");
    ASSERT_NE(rival, b.book.PlayerBox.end());
    b.book.PlayerBoxClick(static_cast<int>(rival - b.book.PlayerBox.begin()));
    for (const auto& line : b.Bodies(b.book.BoardBox))
        EXPECT_EQ(line.substr(50), "1");
    b.book.FormClose();
    EXPECT_EQ(b.state.GamePhase, PhasePlay);
    EXPECT_TRUE(b.prompts.Done());
}

TEST(ScoreBookMatch, AfterTheHandEveryPageIsOpen) {
    Book b(MatchFile(), 2);
    b.state.Options.MatchFirstBoard = 1;
    b.state.Options.MatchLastBoard = 2;
    b.state.GamePhase = PhaseHandOver;
    b.book.FormActivate();
    EXPECT_EQ(b.book.Page, TableResultsPage);
    EXPECT_EQ(b.book.BookLastBoard, 2);
    b.book.TabsClick(HandResultsPage);
    EXPECT_EQ(b.book.Page, HandResultsPage);
    EXPECT_FALSE(b.book.NextHandEnabled);
    EXPECT_TRUE(b.prompts.Done());
}

// As the machine is handed over after the match's last board (board 2,
// Rival's last), the book opened from the match player dialog shows nothing
// of the match to the next player: no page, from any page, reaches a table
// or a hand of its boards. Once a player is chosen in the dialog's box, the
// book shows that player what they have played: Tester has played board 1,
// a third player nothing.
TEST(ScoreBookMatch, AtTheHandOverNothingOfABoardTheNextPlayerHasNotPlayed) {
    struct Case {
        const char* name;
        std::string player;
        std::vector<int> seen; // the boards whose tables and hands are shown
    };
    const Case cases[] = {{"before a player is chosen", "Rival", {}},
                          {"a new player chosen", "Third", {}},
                          {"Tester chosen", "Tester", {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Book b(MatchFile(), 2);
        b.state.Options.MatchFirstBoard = 1;
        b.state.Options.MatchLastBoard = 2;
        b.state.GamePhase = PhaseHandOver;
        b.state.MatchFinishedBy = "Rival";
        b.state.Options.PlayerName = c.player;
        auto seen = [&](int board) {
            return std::find(c.seen.begin(), c.seen.end(), board) != c.seen.end();
        };
        auto expectDeal = [&](int board) {
            SCOPED_TRACE(board);
            EXPECT_EQ(b.book.LabHand, std::to_string(board));
            EXPECT_EQ(b.HandsDrawn().size(), seen(board) ? 4u : 0u);
            EXPECT_EQ(b.Find("Rival") != nullptr, seen(board));
            EXPECT_EQ(b.Find("Made:") != nullptr, seen(board));
            EXPECT_EQ(b.Find("Cards played at each trick") != nullptr, seen(board));
        };
        b.book.FormActivate();
        ASSERT_EQ(b.book.Page, TableResultsPage);
        expectDeal(2);
        b.book.TabsClick(HandResultsPage);
        b.book.PriorHandButClick();
        EXPECT_EQ(b.book.HandNumber, "1");
        EXPECT_EQ(b.Bodies(b.book.ScoreBox)[0].size() >= 50, seen(1));
        b.book.TabsClick(TableResultsPage);
        expectDeal(1);
        // Rival's results, and the totals.
        b.book.TabsClick(PlayerResultsPage);
        b.book.ShowPlayerResults("Rival");
        EXPECT_EQ(b.book.BoardBox.Lines.size(), c.seen.size());
        b.book.TabsClick(TotalScoresPage);
        EXPECT_EQ(b.book.TotalBox.Lines.empty(), c.seen.empty());
        b.book.FormClose();
        EXPECT_TRUE(b.prompts.Done());
    }
}

// --- opening and closing -------------------------------------------------------

TEST(ScoreBookClose, TheTablesDealAndPhaseComeBack) {
    Book b(FortyDeals(), 17);
    b.state.GamePhase = PhaseBidding;
    b.book.FormActivate();
    b.book.TabsClick(HandResultsPage);
    b.book.SelectedHandButClick("33");
    b.book.TabsClick(TotalScoresPage);
    EXPECT_EQ(b.file.DealNumber, 40);
    b.book.FormClose();
    EXPECT_EQ(b.file.DealNumber, 17);
    EXPECT_EQ(b.file.DealText, "17");
    EXPECT_EQ(b.state.GamePhase, PhaseBidding);

    // The next opening shows the table's deal again, not the line chosen on
    // the Hand Results page last time.
    b.book.FormActivate();
    b.book.TabsClick(HandResultsPage);
    b.book.SelectedHandButClick("33");
    b.book.SelectLine(2);
    b.book.FormClose();
    b.book.FormActivate();
    EXPECT_EQ(b.book.Page, TableResultsPage);
    EXPECT_EQ(b.book.LabHand, "17");
    EXPECT_EQ(b.book.BookShownTable, 1);
    b.book.FormClose();

    // A deal number that is no deal of the file (start-up, before the first
    // board) comes back as it was, so that the next board is the right one.
    b.file.DealNumber = 0;
    b.book.FormActivate();
    b.book.FormClose();
    EXPECT_EQ(b.file.DealNumber, 0);
}

TEST(ScoreBookClose, SelectDealBringsStaleImpsUpToDate) {
    std::string text =
        BookFileHeader() + BookDeal(1) +
        BookTableText(1, PlayedTable({"A", "B", "C", "D"}, "4S by N", "NS 10", 620)) +
        BookTableText(2, PlayedTable({"E", "F", "G", "H"}, "4S by N", "NS 9", -100));
    Book b(text);
    ASSERT_TRUE(SelectDeal(b.file, 1));
    EXPECT_EQ(b.file.ImpsCount, 2);
    EXPECT_DOUBLE_EQ(b.file.ReadIMPSfor(1), 12.0);
    EXPECT_DOUBLE_EQ(b.file.ReadIMPSfor(2), -12.0);
    EXPECT_FALSE(SelectDeal(b.file, 5));

    // A matchpoint file is left as it is.
    std::string mp = text;
    mp.replace(mp.find("Scoring: IMP"), 12, "Scoring: MP");
    Book m(mp);
    const int lines = m.file.Count();
    ASSERT_TRUE(SelectDeal(m.file, 1));
    EXPECT_EQ(m.file.Count(), lines);
}

// A table of the open deal cut within a line by another program ("MP", two
// bytes of its MP line, is no record): the book reads the deal three times
// as it opens and closes, and its fault is shown once, as it was when the
// table first read the deal; once the lines are read again, it is shown
// again.
TEST(ScoreBookClose, AFaultOfTheOpenDealIsShownOnceHoweverOftenItIsRead) {
    const BookTable t = PlayedTable({"A", "B", "C", "D"}, "4S by N", "NS 10", 620);
    std::string faulty = BookTableText(1, t);
    faulty.insert(faulty.find("Play:"), "MP\n");
    const std::string text =
        BookFileHeader() + BookDeal(1) + faulty + BookDeal(2) + BookTableText(1, t);
    Book b(text, 2);
    const std::string fault = "Unknown record: MP";
    b.prompts.ExpectMessage(fault);
    EXPECT_FALSE(b.file.ReadDeal(1));
    b.book.FormActivate();
    b.book.TabsClick(HandResultsPage);
    b.book.FormClose();
    EXPECT_TRUE(b.prompts.Done());

    ASSERT_TRUE(b.file.OpenText("Club.zkf", text));
    b.prompts.ExpectMessage(fault);
    EXPECT_FALSE(b.file.ReadDeal(1));
    EXPECT_FALSE(b.file.ReadDeal(1));
    EXPECT_TRUE(b.prompts.Done());
}

// --- Table Results -------------------------------------------------------------

TEST(ScoreBookRoom, TheHeaderResultAuctionAlertsAndPlay) {
    BookTable t = PlayedTable({"Tester", "Eve", "Sam", "Wes"}, "4S by N", "NS 10", 620);
    Book b(BookFileHeader() + BookDeal(5, "S", "NS") + BookTableText(1, t) +
               BookTableText(2, PlayedTable({"N2", "E2", "S2", "W2"}, "2S by N", "NS 8", 110)),
           5);
    b.book.FormActivate();
    ASSERT_EQ(b.book.Page, TableResultsPage);
    EXPECT_EQ(b.book.BookShownTable, 1);
    EXPECT_EQ(b.book.LabHand, "5");
    EXPECT_EQ(b.book.LabVul, "NS");
    EXPECT_EQ(b.book.LabDealer, "S");
    const int top = 18 * 1 + 1; // one event line
    EXPECT_EQ(b.FindAt(2, 1)->Text, "Club Night");
    EXPECT_EQ(b.FindAt(1, top)->Text, "Deal:");
    ASSERT_NE(b.FindAt(241, 18 * 17 - 5), nullptr); // South's auction column
    EXPECT_EQ(b.FindAt(241, 18 * 17 - 5)->Text, "South");
    EXPECT_EQ(b.FindAt(1, 18 * 17 - 5)->Text, "West");
    // Declarer's letter in green, the contract before it.
    const RoomItem* letter = b.FindAt(288, top);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->Text, "N");
    EXPECT_EQ(letter->Tint, RoomItem::Colour::Green);
    EXPECT_NE(b.Find("4S by "), nullptr);
    EXPECT_EQ(b.FindAt(180, top + 18)->Text, "Made:");
    EXPECT_EQ(b.Find("   4")->X, 288);
    EXPECT_EQ(b.Find("   620")->Y, top + 36);
    EXPECT_EQ(b.FindAt(288, top + 54)->Text, "11.00");
    // The alerts are numbered in the auction and in the remarks alike.
    EXPECT_NE(b.Find("1S(1)"), nullptr);
    EXPECT_NE(b.Find("2S(2)"), nullptr);
    ASSERT_NE(b.Find("(1) Five spades"), nullptr);
    EXPECT_EQ(b.Find("(1) Five spades")->X, 290);
    EXPECT_EQ(b.Find("(2) Three trumps")->Y, 18 * 20 - 4);
    // The dealer South calls first: 1S in South's column, then West.
    EXPECT_EQ(b.Find("1S(1)")->X, 241);
    // The play from East round to declarer.
    EXPECT_NE(b.Find("Cards played at each trick"), nullptr);
    EXPECT_EQ(b.Find("AH-")->X, 300);
    EXPECT_EQ(b.Find("JH")->X, 450);
    // The Hand Results list on the right, the shown table's declarer bold.
    ASSERT_NE(b.Find("Trickworth 3 - Hand Results"), nullptr);
    const RoomItem* first = b.FindAt(498, 18 + 38);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text, "Tester");
    EXPECT_TRUE(first->Bold);
    EXPECT_FALSE(b.FindAt(498, 36 + 38)->Bold);
    EXPECT_EQ(b.book.PictureHeight, 18 * (3 + 1 + 18)); // three rows of calls from South's column
}

TEST(ScoreBookRoom, SteppingThroughTheTricks) {
    Book b(BookFileHeader() + BookDeal(1) + BookTableText(1, BookTable{}));
    b.book.FormActivate();
    EXPECT_FALSE(b.book.TrickDnEnabled);
    EXPECT_TRUE(b.book.TrickUpEnabled);
    for (int i = 0; i < 3; ++i)
        b.book.TrickUpBtnClick();
    EXPECT_EQ(b.book.BookShownTrick, 3);
    EXPECT_TRUE(b.book.TrickDnEnabled);
    EXPECT_FALSE(b.book.TrickUpEnabled); // three tricks recorded
    // Each hand lost its three hearts played: North had H:JT9, East H:AK2.
    const int h = 18 * 1;
    EXPECT_EQ(b.FindAt(90, h + 18 * 2 + 1)->Text, "H ");  // North's hearts
    EXPECT_EQ(b.FindAt(180, h + 18 * 7 + 1)->Text, "H "); // East's hearts
    EXPECT_EQ(b.FindAt(1, h + 18 * 7 + 1)->Text, "H 5");  // West: Q43 gone
    EXPECT_EQ(b.FindAt(90, h + 18 * 11 + 1)->Text, "S T76");
    // Trick 3 round the compass.
    EXPECT_EQ(b.FindAt(132, h + 18 * 7 + 1)->Text, "2H"); // East
    EXPECT_EQ(b.FindAt(106, h + 18 * 8 + 1)->Text, "8H"); // South
    EXPECT_EQ(b.FindAt(79, h + 18 * 7 + 1)->Text, "QH-"); // West
    EXPECT_EQ(b.FindAt(106, h + 18 * 6 + 1)->Text, "JH"); // North
    EXPECT_EQ(b.FindAt(1, h + 55)->Text, "Trick:");
    b.book.TrickUpBtnClick(); // no further trick
    EXPECT_EQ(b.book.BookShownTrick, 3);
    b.book.TrickDnBtnClick();
    EXPECT_EQ(b.FindAt(90, h + 18 * 2 + 1)->Text, "H J");
    b.book.TrickDnBtnClick();
    b.book.TrickDnBtnClick();
    EXPECT_EQ(b.FindAt(90, h + 18 * 2 + 1)->Text, "H JT9");
    EXPECT_EQ(b.Find("Trick:"), nullptr);
}

TEST(ScoreBookRoom, PassedOutAndUnplayedDeals) {
    Book passed(BookFileHeader() + BookDeal(1) +
                BookTableText(1, test::PassedOutTable({"Tester", "E", "S", "W"})));
    passed.book.FormActivate();
    EXPECT_NE(passed.Find("Passed Out"), nullptr);
    EXPECT_EQ(passed.Find("Cards played at each trick"), nullptr);
    EXPECT_FALSE(passed.book.TrickUpEnabled);

    Book unplayed(BookFileHeader() + BookDeal(1));
    unplayed.book.FormActivate();
    const RoomItem* made = unplayed.FindAt(180, 37); // where "Made:" stands, under "Bid:"
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Text, "Made: ");
    EXPECT_TRUE(made->Bold);
    EXPECT_EQ(unplayed.Find("Made:"), nullptr);
    EXPECT_EQ(unplayed.FindAt(81, 18 * 17 - 5), nullptr); // no auction
}

TEST(ScoreBookRoom, RemarksByKey) {
    BookTable t;
    t.remarks = {"REM: seen by the director", "(x) abcdefghijklmnopqrstuvwxyz", "Bidsys: NS: Acol"};
    Book b(BookFileHeader() + BookDeal(1) + BookTableText(1, t));
    b.book.FormActivate();
    EXPECT_EQ(b.Find("seen by the director")->Y, 18 * 19 - 4);
    EXPECT_EQ(b.Find("(1) abcdefghijklmnopqrst")->Y, 18 * 20 - 4);
    EXPECT_EQ(b.Find("Acol"), nullptr);
}

// Until the board at the table is over, the book draws of it only the
// hands the table shows face up and no table's play, whichever page it is
// reached from; and unless the player has played it before, none of its
// tables: not another player's contract, calls, result or name. Once the
// board is over, and for every other deal, the four hands, the tables and
// the play. Board 5 is at the table, with two other players' tables (a
// tournament's, say); board 4 is another deal.
TEST(ScoreBookRoom, NothingOfTheBoardInPlayBeforeItsEndButWhatTheTableShows) {
    struct Case {
        const char* name;
        std::uint8_t phase;
        std::vector<Seat> faceUp; // at the table
        std::vector<Seat> drawn;
        bool playedBefore; // the second table is the player's own
    };
    const std::vector<Seat> all{North, East, South, West};
    const Case cases[] = {
        {"the auction", PhaseBidding, {South}, {South}, false},
        {"the test pad", PhaseTestPad, {South}, {South}, false},
        {"the auction over", PhaseAuctionOver, {South}, {South}, false},
        {"the play, dummy face up", PhasePlay, {North, South}, {North, South}, false},
        {"a player who sees every seat", PhaseBidding, all, all, false},
        {"a board played before", PhasePlay, {North, South}, {North, South}, true},
        {"the hand over", PhaseHandOver, {}, all, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string second = c.playedBefore ? "Tester" : "S2";
        const std::string text =
            BookFileHeader() + BookDealTurned(4) +
            BookTableText(1, PlayedTable({"A", "B", "C", "D"}, "4S by N", "NS 10", 420)) +
            BookDeal(5) +
            BookTableText(1, PlayedTable({"N1", "E1", "S1", "W1"}, "4S by N", "NS 10", 420)) +
            BookTableText(2, PlayedTable({"N2", "E2", second, "W2"}, "2S by N", "NS 9", 140));
        Book b(text, 5);
        b.state.GamePhase = c.phase;
        for (Seat seat : c.faceUp)
            b.state.Hands[seat].FaceUp = true;
        const bool over = c.phase == PhaseHandOver;
        const bool tables = over || c.playedBefore;
        auto expectBoardAtTheTable = [&](int table) {
            ASSERT_EQ(b.book.Page, TableResultsPage);
            EXPECT_EQ(b.book.LabHand, "5");
            EXPECT_EQ(b.HandsDrawn(), c.drawn);
            EXPECT_EQ(b.Find("Cards played at each trick") != nullptr, over);
            EXPECT_EQ(b.book.TrickUpEnabled, over);
            EXPECT_EQ(b.Find(table == 2 ? "N2" : "N1") != nullptr, tables);
            EXPECT_EQ(b.Find("Made:") != nullptr, tables) << "the table's result";
            EXPECT_EQ(b.FindAt(81, 18 * 19 - 5) != nullptr, tables) << "its first call";
            b.book.TrickUpBtnClick();
            EXPECT_EQ(b.book.BookShownTrick, over ? 1 : 0);
            EXPECT_EQ(b.HandsDrawn(), c.drawn);
        };
        b.book.FormActivate();
        expectBoardAtTheTable(c.playedBefore ? 2 : 1);
        // The tables on Hand Results: none listed of a board yet to play.
        b.book.TabsClick(HandResultsPage);
        ASSERT_EQ(b.book.ScoreBox.Lines.size(), 2u);
        EXPECT_EQ(b.Bodies(b.book.ScoreBox)[0].size() >= 50, tables);
        if (tables) {
            // The other table, chosen there.
            b.book.SelectLine(1);
            b.book.TabsClick(TableResultsPage);
            EXPECT_EQ(b.book.BookShownTable, 2);
            expectBoardAtTheTable(2);
            b.book.TabsClick(HandResultsPage);
        }
        // Nor in another player's results or the totals.
        b.book.TabsClick(PlayerResultsPage);
        b.book.ShowPlayerResults("N1");
        EXPECT_EQ(b.book.BoardBox.Lines.size(), tables ? 1u : 0u);
        b.book.TabsClick(TotalScoresPage);
        EXPECT_EQ(b.book.TotalBox.Lines.size(), tables ? 6u : 2u) << "board 4's pairs only";
        // Another deal is shown whole.
        b.book.TabsClick(HandResultsPage);
        b.book.SelectedHandButClick("4");
        b.book.TabsClick(TableResultsPage);
        EXPECT_EQ(b.book.LabHand, "4");
        EXPECT_EQ(b.HandsDrawn(), all);
        EXPECT_NE(b.Find("Cards played at each trick"), nullptr);
        EXPECT_TRUE(b.book.TrickUpEnabled);
        b.book.FormClose();
        EXPECT_EQ(b.state.GamePhase, c.phase);
        EXPECT_TRUE(b.prompts.Done());
    }
}

// A copy of the board in play under another number is the board in play:
// Save Hand twice during an auction leaves its cards as boards 1 and 2 of
// "Saved Hands.zkf"; replaying board 1 from there, the book's Next Hand
// reaches board 2, which it draws as it draws board 1, with no table of it.
TEST(ScoreBookRoom, ACopyOfTheBoardInPlayIsHiddenAsItIs) {
    for (const bool withTables : {false, true}) {
        SCOPED_TRACE(withTables ? "copied with another player's table" : "copied in the auction");
        const std::string table = withTables
                                      ? BookTableText(1, PlayedTable({"Rival", "E", "Rival", "W"},
                                                                     "4S by N", "NS 10", 420))
                                      : "";
        Book b(BookFileHeader() + BookDeal(1) + table + BookDeal(2) + table + BookDealTurned(3), 1);
        b.state.GamePhase = PhaseBidding;
        b.state.Hands[South].FaceUp = true;
        b.book.FormActivate();
        b.book.TabsClick(HandResultsPage);
        b.book.NextHandButClick();
        ASSERT_EQ(b.book.HandNumber, "2");
        EXPECT_LT(b.Bodies(b.book.ScoreBox)[0].size(), 50u) << "no table listed";
        b.book.TabsClick(TableResultsPage);
        ASSERT_EQ(b.book.LabHand, "2");
        EXPECT_EQ(b.HandsDrawn(), std::vector<Seat>{South});
        EXPECT_EQ(b.Find("Rival"), nullptr);
        EXPECT_EQ(b.Find("Cards played at each trick"), nullptr);
        EXPECT_FALSE(b.book.TrickUpEnabled);
        // Board 3, another deal, is drawn whole.
        b.book.TabsClick(HandResultsPage);
        b.book.NextHandButClick();
        b.book.TabsClick(TableResultsPage);
        ASSERT_EQ(b.book.LabHand, "3");
        EXPECT_EQ(b.HandsDrawn(), (std::vector<Seat>{North, East, South, West}));
        b.book.FormClose();
        EXPECT_TRUE(b.prompts.Done());
    }
}

// A deal with no table names no players: the names the hand file still
// holds are those of the last table read, of another deal.
TEST(ScoreBookRoom, ADealWithoutATableNamesNoPlayers) {
    for (const std::uint8_t phase : {PhaseBidding, PhaseHandOver}) {
        SCOPED_TRACE(int(phase));
        Book b(BookFileHeader() + BookDeal(1) +
                   BookTableText(
                       1, PlayedTable({"Closed - N", "Closed - E", "Closed - S", "Closed - W"},
                                      "2S by N", "NS 9", 140)) +
                   BookDeal(2),
               1);
        b.file.ReadTable(1);
        ASSERT_TRUE(b.file.ReadDeal(2));
        b.state.GamePhase = phase;
        b.state.Hands[South].FaceUp = true;
        b.book.FormActivate();
        ASSERT_EQ(b.book.LabHand, "2");
        for (const std::string& item : b.Texts())
            EXPECT_EQ(item.find("Closed - "), std::string::npos) << item;
        EXPECT_EQ(b.HandsDrawn().size(), phase == PhaseHandOver ? 4u : 1u);
    }
}

TEST(ScoreBookRoom, TrickCardIndexAndRankBits) {
    EXPECT_EQ(TrickCardIndex(East, North, 1), 0);
    EXPECT_EQ(TrickCardIndex(North, North, 1), 3);
    EXPECT_EQ(TrickCardIndex(South, West, 2), 6);
    EXPECT_EQ(TrickCardIndex(North, West, 13), 48);
    struct Case {
        char rank;
        Holding bit;
    };
    for (Case c : {Case{'2', 4}, Case{'9', 512}, Case{'T', 1024}, Case{'J', 2048}, Case{'Q', 4096},
                   Case{'K', 8192}, Case{'A', 16384}, Case{'.', 1}, Case{'x', 1}})
        EXPECT_EQ(RankLetterBit(c.rank), c.bit) << c.rank;
}

// --- totals --------------------------------------------------------------------

TEST(ScoreBookTotals, PairNames) {
    struct Case {
        std::vector<std::string> players;
        std::string ns, ew;
    };
    for (const Case& c :
         {Case{{"Zoe", "Bob", "Amy", "Cal"}, "Amy  &  Zoe", "Bob  &  Cal"},
          Case{{"Tester", "Vorn 3 E", "Tester", "Vorn 3 W"}, "Tester", "Open Room - Vorn3 E-W"},
          Case{{"Closed - N", "Closed - E", "Closed - S", "Closed - W"},
               "Closed Room N-S",
               "Closed Room E-W"},
          Case{{"Vorn 3 N", "Tester", "Vorn 3 S", "Tester"}, "Open Room - Vorn3 N-S", "Tester"},
          Case{{"Vorn 3 N", "Vorn 3 E", "Vorn 3 S", "Vorn 3 W"},
               "Open Room - Vorn3 N-S",
               "Open Room - Vorn3 E-W"}}) {
        Book b(BookFileHeader() + BookDeal(1) +
               BookTableText(1, PlayedTable(c.players, "4S by N", "NS 10", 420)));
        b.file.ReadTable(1);
        EXPECT_EQ(b.book.PairName(true), c.ns) << c.players[0];
        EXPECT_EQ(b.book.PairName(false), c.ew) << c.players[1];
    }
}

// Three pairs: two of them average 1.25 IMPs, the third less.
std::string TotalsFile(const std::string& scoring = "IMP") {
    std::string text = BookFileHeader(scoring);
    text += BookDeal(1) +
            BookTableText(1, PlayedTable({"Zoe", "Ed", "Amy", "Fay"}, "4S by N", "NS 10", 420)) +
            "MP: NS: 1.00\nIMPS: NS: 2.50\n" +
            BookTableText(2, PlayedTable({"Gus", "Hal", "Ian", "Jo"}, "4S by N", "NS 9", -50)) +
            "MP: NS: 0.00\nIMPS: NS: -2.50\n";
    text += BookDeal(2) +
            BookTableText(1, PlayedTable({"Amy", "Ed", "Zoe", "Fay"}, "3N by S", "NS 9", 400)) +
            "MP: NS: 0.50\nIMPS: NS: 0.00\n" +
            BookTableText(2, PlayedTable({"Gus", "Jo", "Ian", "Hal"}, "3N by S", "NS 9", 400)) +
            "MP: NS: 0.50\nIMPS: NS: 0.00\n";
    return text;
}

TEST(ScoreBookTotals, RanksSharedByEqualAverages) {
    Book b(TotalsFile());
    b.book.FormActivate();
    b.book.TabsClick(TotalScoresPage);
    EXPECT_EQ(b.book.Teams, TeamsShown::All);
    EXPECT_EQ(b.book.Boards, ResultsOn::AllHands);
    // Amy & Zoe: (2.5 + 0) / 2 = 1.25 over two boards, N-S at both tables.
    // Hal & Jo sat E-W against Gus & Ian: (2.5 + 0) / 2 = 1.25 as well.
    std::vector<std::string> bodies = b.Bodies(b.book.TotalBox);
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies[0].substr(0, 5), "    1");
    EXPECT_EQ(bodies[1].substr(0, 5), "    1");
    EXPECT_EQ(bodies[2].substr(0, 5), "    3");
    EXPECT_EQ(bodies[0].substr(5, 6), "  4875");
    EXPECT_EQ(bodies[0].substr(11, 4), "   2");
    EXPECT_EQ(bodies[0].substr(15, 8), "       2"); // 2.5 rounds to even
    std::vector<std::string> names;
    for (const auto& l : bodies)
        names.push_back(l.substr(23));
    EXPECT_EQ(names,
              (std::vector<std::string>{"Amy  &  Zoe", "Hal  &  Jo", "Ed  &  Fay", "Gus  &  Ian"}));
    // The drawn line: rank, name, boards, total and the average.
    const std::string x(1, deal::MarkSetX), r(1, deal::MarkRightText), e(1, deal::MarkRightTextEnd);
    EXPECT_EQ(ScoreBook::TotalLineMarkup(b.book.TotalBox.Lines[0]),
              x + "0101" + x + "050Amy  &  Zoe" + r + "3152" + e + r + "4002" + e + r + "4901.25" +
                  e);

    // North-South pairs alone.
    b.book.WhatPairsClick(TeamsShown::NorthSouth, ResultsOn::AllHands);
    names.clear();
    for (const auto& l : b.Bodies(b.book.TotalBox))
        names.push_back(l.substr(23));
    EXPECT_EQ(names, (std::vector<std::string>{"Amy  &  Zoe", "Gus  &  Ian"}));
    // Sorting the totals by the team names.
    b.book.SortBy('P');
    EXPECT_EQ(b.Bodies(b.book.TotalBox)[0].substr(23), "Amy  &  Zoe");
    b.book.SortBy('P');
    EXPECT_EQ(b.Bodies(b.book.TotalBox)[0].substr(23), "Gus  &  Ian");
}

TEST(ScoreBookTotals, YourHandsAndEastWestMatchpoints) {
    std::string text = TotalsFile("MP");
    text += BookDeal(3) +
            BookTableText(1, PlayedTable({"Tester", "Ed", "Tester", "Fay"}, "1N by S", "NS 7", 90));
    Book b(text);
    b.state.Options.ScoringMethod = 1;
    b.book.FormActivate();
    b.book.WhatPairsClick(TeamsShown::EastWest, ResultsOn::AllHands);
    // East-West win what North-South lose: Hal & Jo 1.00 + 0.50 over two boards.
    const auto bodies = b.Bodies(b.book.TotalBox);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].substr(23), "Hal  &  Jo");
    EXPECT_EQ(bodies[0].substr(5, 6), "  4925");   // average 0.75
    EXPECT_EQ(bodies[1].substr(23), "Ed  &  Fay"); // 0 + 0.5 over three boards
    // Only the boards the player played.
    b.book.WhatPairsClick(TeamsShown::All, ResultsOn::YourHands);
    std::vector<std::string> names;
    for (const auto& l : b.Bodies(b.book.TotalBox))
        names.push_back(l.substr(23));
    EXPECT_EQ(names, (std::vector<std::string>{"Ed  &  Fay", "Tester"}));
}

// The computer playing all four seats of the open room makes two pairs,
// one a side, each with its own result: never one pair whose results cancel.
TEST(ScoreBookTotals, ComputerPairsOfTheOpenRoomAreTwoPairs) {
    std::string text = BookFileHeader();
    text += BookDeal(1) +
            BookTableText(1, PlayedTable({"Vorn 3 N", "Vorn 3 E", "Vorn 3 S", "Vorn 3 W"},
                                         "4S by N", "NS 10", 420)) +
            "IMPS: NS: 10.00\n" +
            BookTableText(2, PlayedTable({"Closed - N", "Closed - E", "Closed - S", "Closed - W"},
                                         "4S by N", "NS 9", -50)) +
            "IMPS: NS: -10.00\n";
    Book b(text);
    b.book.FormActivate();
    b.book.TabsClick(TotalScoresPage);
    std::vector<std::string> lines;
    for (const auto& l : b.Bodies(b.book.TotalBox))
        lines.push_back(l.substr(11, 12) + l.substr(23));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "   1      10Closed Room E-W", "   1      10Open Room - Vorn3 N-S",
                         "   1     -10Closed Room N-S", "   1     -10Open Room - Vorn3 E-W"}));
}

TEST(ScoreBookPrint, TwentyThreeLinesAPage) {
    EXPECT_EQ(PrintTopLines(46), (std::vector<int>{0, 23, 46}));
    EXPECT_EQ(PrintTopLines(45), (std::vector<int>{0, 23}));
    EXPECT_EQ(PrintTopLines(0), (std::vector<int>{0}));
    EXPECT_EQ(PrintTopLines(23), (std::vector<int>{0, 23}));
}

} // namespace
} // namespace tw::scoring
