#pragma once
// The score book: the results kept in the open hand file, shown on four
// pages. "Player Results" lists every board one player played, "Hand
// Results" every table of one deal, "Table Results" draws one table in full
// (hands, auction with its alerts, remarks, the play trick by trick) and
// "Total Scores" ranks the pairs by their average IMPs or matchpoints.
//
// This is the book's logic without a window: the result lines in their fixed
// columns and their sorting, the board range, the page changes, the picture
// of one table as a list of drawing items, the pair totals and the pages of a
// printed list. The window draws what it holds and turns clicks into calls.
#include "deal/GamePhases.h"
#include "deal/HandFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class Prompts;
class GameState;
} // namespace tw

namespace tw::scoring {

// Reads deal n of the hand file and, for an IMP-scored file whose deal holds
// fewer or more IMPS records than tables, brings its board results up to
// date. False when the file has no such deal.
bool SelectDeal(deal::TZKF& handFile, int n);

// A text without any blank.
std::string RemoveBlanks(std::string_view text);

// The index in the play record of a seat's card in trick n (from 1): the
// tricks are stored from declarer's left-hand opponent round to declarer.
int TrickCardIndex(Seat seat, Seat declarer, int trick);
// The rank bit of a card's rank character: "2".."9" 1 << n, "T" 1024, "J"
// 2048, "Q" 4096, "K" 8192, "A" 16384, any other 1.
Holding RankLetterBit(char rank);

// The pages of the book.
enum BookPage : int {
    PlayerResultsPage = 0,
    HandResultsPage = 1,
    TableResultsPage = 2,
    TotalScoresPage = 3
};

// One line of a result or total list: the sort key and the line itself,
// which begins with "\".
struct BookLine {
    std::string Key;
    std::string Text;
    // The line after its "\".
    std::string Body() const { return Text.empty() ? Text : Text.substr(1); }
};

struct BookList {
    std::vector<BookLine> Lines;
    int Selected = -1;
    void Clear() {
        Lines.clear();
        Selected = -1;
    }
};

// Which pairs and which boards the totals count.
enum class TeamsShown { None, NorthSouth, EastWest, All };
enum class ResultsOn { None, AllHands, YourHands };

// One item of the table picture. Texts are drawn with their top at Y; a
// right-aligned text ends at X, or, with BeforePrevious, where the text
// drawn just before it begins.
struct RoomItem {
    enum class Kind { Text, Frame, Fill };
    enum class Colour { Black, Navy, Maroon, Green };
    Kind What = Kind::Text;
    int X = 0, Y = 0, X2 = 0, Y2 = 0; // Frame and Fill: the box
    std::string Text;
    int SuitAt = 0; // the position (from 1) of the character drawn as a suit symbol; 0 none
    bool Bold = false;
    bool Underline = false;
    bool Small = false; // the smaller font of the remarks
    bool RightAligned = false;
    bool BeforePrevious = false;
    int MaxWidth = 0; // a longer text is cut short with an ellipsis; 0 no limit
    Colour Tint = Colour::Black;
};

// Where the table picture draws a seat's hand: its x, and the top of its
// player's name; the four suits follow below it, spades first, a row of
// RowHeight each.
struct HandPlace {
    int X = 0;
    int NameY = 0;
    int RowHeight = 0;
};
HandPlace HandPlaceOf(Seat seat, int headerRows);

// The pages a list prints on: the top line of each, 23 lines a page, from 0
// for as long as the top line does not pass the number of lines.
std::vector<int> PrintTopLines(int lineCount);
inline constexpr int LinesPerPrintedPage = 23;

class ScoreBook {
public:
    ScoreBook(GameState& state, deal::TZKF& handFile, Prompts& prompts);

    // --- opening and closing ---
    // Opens the book on the hand file's current deal; GamePhase is 3 while it
    // is open. The first page is Hand Results in tournament mode, else Table
    // Results (Player Results in a match while the hand is not over).
    void FormActivate();
    // Puts the deal that was current when the book opened back into the
    // hand file, and the phase the table had.
    void FormClose();
    bool IsOpen() const { return open_; }

    // --- page changes and the lists ---
    void TabsClick(int page);
    // A column button, by the first letter of its name.
    void SortBy(char letter);
    void PriorHandButClick();
    void NextHandButClick();
    // The hand typed in the hand-number box.
    void SelectedHandButClick(std::string_view typed);
    // A name chosen in the player list.
    void PlayerBoxClick(int index);
    // A line chosen in the current page's list.
    void SelectLine(int index);
    void TrickUpBtnClick();
    void TrickDnBtnClick();
    // Either radio group of the Total Scores page.
    void WhatPairsClick(TeamsShown teams, ResultsOn boards);

    // --- what the pages are built from ---
    // The result line of the hand file's current table; the lowest bit of
    // `view` gives the East-West view.
    std::string TableRecord(int view);
    void FillScoreBox();
    void ShowHandResults(int deal);
    void ShowPlayerResults(std::string_view name);
    int FindCurrentTable();
    BookList& SelectedBox();
    void ShowRoom();
    void ShowTotals();
    void CollectTotals();
    // The pair name of the current table's North-South pair (true) or East-West pair.
    std::string PairName(bool northSouth) const;
    void AddPairResult(bool northSouth);

    // The markup a result line or a total line is drawn with.
    static std::string ScoreLineMarkup(const BookLine& line);
    static std::string TotalLineMarkup(const BookLine& line);

    // --- the module's variables ---
    std::int32_t BookOpenDeal = 0;
    std::int32_t BookFirstBoard = 1;
    std::int32_t BookLastBoard = 0;
    std::int32_t BookShownTable = 1;
    std::int32_t BookShownTrick = 0;
    std::string BookSelectedLine;
    std::string BookSelectedPlayer;
    std::string BookValueWord = "IMPs";
    std::array<bool, 11> BookSortFlags{};
    std::int32_t BookHeaderRows = 1;
    std::int32_t BookDrawRow = 0;
    std::vector<std::string> BookPairNames;
    std::vector<double> BookPairTotals;
    std::vector<double> BookPairBoards;

    // --- what the window shows ---
    int Page = TableResultsPage;
    std::string Caption;
    BookList BoardBox, ScoreBox, TotalBox;
    std::vector<std::string> PlayerBox;
    int PlayerBoxSelected = -1;
    std::string ResultsFor;
    bool PriorHandEnabled = false, NextHandEnabled = false;
    std::string HandNumber, HandVul, HandDealer; // the Hand Results panel
    std::string SelectedHandNo;
    bool TrickDnEnabled = false, TrickUpEnabled = false;
    std::string LabHand, LabVul, LabDealer; // the Table Results labels
    std::vector<RoomItem> Picture;
    int PictureHeight = 0;
    TeamsShown Teams = TeamsShown::None;
    ResultsOn Boards = ResultsOn::None;
    // The phase the table had when the book opened.
    std::uint8_t PhaseBefore = PhaseHandOver;

private:
    bool InMatch() const;
    // The deal shown is the board the table is playing, by its number or
    // its cards, and that board is not over: of its cards the book draws
    // only those the table shows.
    bool BoardInPlay() const;
    // The deal shown is one the player looking has yet to play: the board
    // in play, unless played before, or a board of a running match not
    // played. None of its tables is shown.
    bool Unplayed() const;
    // The book draws the seat's hand of the deal shown: of the board in play
    // those the table shows, of a deal yet to play none, of any other all.
    bool HandDrawn(Seat seat, bool unplayed) const;
    // The table shows the seat's hand face up.
    bool SeenAtTable(Seat seat) const;
    bool Matchpoints() const;
    std::string PlayerName() const;
    void TakeLeavingLine(int leaving);
    void ShowPriorResults();
    void Show4Hands();
    void ShowTrick();
    void ShowBids();
    void ShowAlerts();
    void ShowPlay();
    int TopLineFor(Seat seat) const;
    void ShowResult();
    void Text(int x, int y, std::string text, RoomItem::Colour tint = RoomItem::Colour::Black,
              bool bold = false, int suitAt = 0);
    void RightText(int x, int y, std::string text, RoomItem::Colour tint = RoomItem::Colour::Black,
                   bool bold = false, int suitAt = 0);
    void Label(int x, int row, std::string text);

    GameState& state_;
    deal::TZKF& handFile_;
    Prompts& prompts_;
    bool open_ = false;
    bool inMatch_ = false;
    // Who the book is shown to (MatchViewer), and the cards of the board at
    // the table as dealt (none before a deal).
    std::string viewer_;
    SeatArray<SuitArray<Holding>> tableCards_{};
    bool tableDealt_ = false;
};

} // namespace tw::scoring
