/*
 * Builds the score book's pages from the hand file: the results of one deal, one player's results,
 * a picture of a table with its auction and play, and ranked totals of pairs. Results travel as
 * fixed-width lines, and sorting, page changes and drawing cut their fields back out by position,
 * so those positions must agree with TableRecord and ShowTotals. The hand file is a shared cursor
 * that reading moves, so methods read their table again after others have run, and FormClose
 * returns to the deal that was open. BoardInPlay and Unplayed decide what the player looking may
 * see.
 */
#include "scoring/ScoreBook.h"

#include "deal/GameState.h"
#include "deal/Markup.h"
#include "deal/Prompts.h"
#include "scoring/BoardResults.h"
#include "scoring/Match.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace tw::scoring {

namespace {

using Colour = RoomItem::Colour;

char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool SameText(std::string_view a, std::string_view b) {
    return UpperAscii(a) == UpperAscii(b);
}

bool LessText(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(UpperChar(x)) < static_cast<unsigned char>(UpperChar(y));
    });
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Right-aligned in `width` characters, as "%*d" writes it.
std::string IntField(long long value, int width) {
    // A number longer than `width` is not cut and would push the later fields of a line to the
    // right, so the width has to suit the largest value.
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// Two decimals with a "." whatever the locale, right-aligned in `width`.
std::string Fixed2(double value, int width) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    std::string text = ec == std::errc() ? std::string(buf, ptr) : std::string("0.00");
    // A small negative such as -0.004 rounds to "-0.00"; the sign is dropped so that it reads as
    // zero.
    if (text == "-0.00") text = "0.00";
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// The field at `start` (from 1) and `width` of a line, cut where the line ends.
std::string Field(std::string_view body, int start, int width) {
    const auto from = static_cast<std::size_t>(start - 1);
    // Lines may be shorter than a result line, and substr would throw for a start beyond the end.
    if (from >= body.size()) return {};
    return std::string(body.substr(from, static_cast<std::size_t>(width)));
}

// An integer field; -99 when it is none, which sorts as 1.
int FieldNumber(std::string_view field) {
    int n = -99;
    try {
        n = TextToInt(Trim(field));
    } catch (const ConversionError&) {
        n = -99;
    }
    return n == -99 ? 1 : n;
}

std::string WithoutMarkup(std::string_view text) {
    std::string out;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) out += c;
    return out;
}

// The column buttons: the first letter of a button's name gives the field
// of the line it sorts by.
enum class SortKind { Text, Contract, Number, Seat, Imps };
// Start counts from 1 in the line's body. Slot is the index of the column's direction flag, so two
// letters with the same slot share one direction.
struct SortColumn {
    int Start, Width;
    SortKind Kind;
    int Slot;
};

// D, B, W, M, I, H and the default letter cut the lines made by TableRecord; R, A, T, X and P cut
// those made by ShowTotals. A change of width in either of them has to be repeated here.
SortColumn ColumnOf(char letter) {
    switch (letter) {
    case 'D': return {1, 25, SortKind::Text, 1};
    case 'B': return {26, 6, SortKind::Contract, 2};
    case 'W': return {32, 1, SortKind::Seat, 3};
    case 'M': return {33, 3, SortKind::Number, 4};
    case 'I': return {42, 6, SortKind::Imps, 6};
    case 'H': return {51, 6, SortKind::Number, 0};
    case 'R': return {1, 5, SortKind::Number, 7};
    case 'P': return {24, 50, SortKind::Text, 8};
    case 'T': return {12, 4, SortKind::Number, 9};
    case 'X': return {18, 6, SortKind::Number, 5};
    case 'A': return {6, 6, SortKind::Number, 10};
    default: return {36, 5, SortKind::Number, 5};
    }
}

std::string SortKey(std::string_view body, const SortColumn& column, bool flag) {
    std::string field = Field(body, column.Start, column.Width);
    // Numbers become text of eight characters, so that comparing the text compares the numbers.
    // With the flag set 420 gives "00010420" and sorts ascending; with it clear it gives
    // "00009580" and sorts descending. The offset of 10000 keeps the key positive for numbers from
    // -9999 to 9999.
    auto numberKey = [&](int n) {
        const int key = flag ? n + 10000 : 10000 - n;
        std::string text = std::to_string(key < 0 ? -key : key);
        if (text.size() < 8) text.insert(0, 8 - text.size() - (key < 0 ? 1 : 0), '0');
        return key < 0 ? "-" + text : text;
    };
    switch (column.Kind) {
    case SortKind::Text: {
        // The bold switches of the user's line do not count in the order.
        std::string key = UpperAscii(WithoutMarkup(field));
        // Subtracting from 187 mirrors the characters and so reverses the order: "A" (65) becomes
        // 122 and "Z" (90) becomes 97.
        if (!flag)
            for (char& c : key)
                c = static_cast<char>(187 - static_cast<unsigned char>(c));
        return key;
    }
    case SortKind::Contract: {
        DoubledState doubled = Undoubled;
        const int call = ParseBid(field, doubled);
        // The call weighs ten times as much as the doubling, which therefore only orders equal
        // contracts. The flag works the other way round from numbers: when set, the highest
        // contract comes first.
        const int e = call * 10 + doubled;
        return std::to_string(flag ? 5000 - e : 5000 + e);
    }
    case SortKind::Seat: {
        // The order is N, E, S, W as 1 to 4; anything else sorts with North.
        const auto at = std::string_view("NESW").find(field.empty() ? ' ' : field[0]);
        return numberKey(at == std::string_view::npos ? 1 : static_cast<int>(at) + 1);
    }
    case SortKind::Imps:
        // In a six-character value with two decimals the point is at index 3. Removing it gives
        // hundredths as a whole number: "  1.50" becomes 150 and "-12.50" becomes -1250.
        if (field.size() >= 4) field.erase(3, 1);
        return numberKey(FieldNumber(field));
    case SortKind::Number: return numberKey(FieldNumber(field));
    }
    return {};
}

// Sorts a list by the column of `letter`, inverting the column's direction
// flag first; the selected line stays selected.
void SortList(BookList& list, char letter, std::array<bool, 11>& flags) {
    const SortColumn column = ColumnOf(letter);
    bool& flag = flags[static_cast<std::size_t>(column.Slot)];
    // The flag is inverted before it is used, so a caller that wants a certain direction sets the
    // opposite value first, as FillScoreBox and ShowPlayerResults do.
    flag = !flag;
    // The selection travels with its line as a flag, because its index means nothing after the
    // sort.
    std::vector<std::pair<BookLine, bool>> lines;
    for (std::size_t i = 0; i < list.Lines.size(); ++i) {
        BookLine line = list.Lines[i];
        line.Key = SortKey(line.Body(), column, flag);
        lines.emplace_back(std::move(line), static_cast<int>(i) == list.Selected);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        // Lines with equal keys are ordered by their own text.
        const std::string x = a.first.Key + a.first.Text, y = b.first.Key + b.first.Text;
        return std::lexicographical_compare(
            x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
            });
    });
    list.Lines.clear();
    list.Selected = -1;
    for (auto& [line, selected] : lines) {
        if (selected) list.Selected = static_cast<int>(list.Lines.size());
        list.Lines.push_back(std::move(line));
    }
}

// Where the table picture puts each seat (North, East, South, West).
constexpr std::array<int, 4> AuctionX{81, 161, 241, 1};
constexpr std::array<int, 4> HandX{90, 180, 90, 1};
constexpr std::array<int, 4> TrickX{106, 132, 106, 79};
// These rows count from the end of the header, so the hands and the trick move down together when
// a deal has more event lines.
constexpr std::array<int, 4> HandRow{0, 5, 10, 5};
constexpr std::array<int, 4> TrickRow{6, 7, 8, 7};
// The room a player's name has above the hand before the next text.
constexpr std::array<int, 4> HandNameWidth{88, 112, 88, 175};
constexpr int RowHeight = 18;
// The rows of the picture's texts start one pixel below the row line.
constexpr int RowY(int row) {
    return RowHeight * row + 1;
}

// Both texts are shorter than the 50 characters a result line has at least, and that length is how
// the readers of the lists tell them apart from a table's result.
const std::string NoTableFirst = "** This hand hasn't **";
const std::string NoTableSecond = "** been played yet   **";

} // namespace

bool SelectDeal(deal::TZKF& handFile, int n) {
    if (!handFile.ReadDeal(n)) return false;
    // Results are worked out when the number of IMPS records does not match the number of tables,
    // so merely looking at a deal can change the hand file's lines in memory. The deal is then
    // read again, because the computation inserts records and leaves the last table loaded. A deal
    // with a single table comes through here unchanged.
    if (handFile.Scoring == 0 && handFile.ImpsCount != handFile.TableCount()) {
        ComputeBoardResults(handFile);
        handFile.ReadDeal(n);
    }
    return true;
}

std::string RemoveBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

int TrickCardIndex(Seat seat, Seat declarer, int trick) {
    // The play is stored four cards to a trick, in seat order from the declarer's left, whoever
    // led. With South declaring, trick 2 holds West at 4, North at 5, East at 6 and South at 7.
    // The index can lie beyond the cards recorded, so callers compare it with the size.
    return 4 * (trick - 1) + ((seat - declarer + 3) & 3);
}

Holding RankLetterBit(char rank) {
    // The bit number is the rank: "2" gives 4, "9" gives 512, and the ten continues with 1024. An
    // unknown letter gives bit 0, which stands for no rank here, so clearing it from a holding
    // removes no card.
    if (rank >= '2' && rank <= '9') return Holding{1} << (rank - '0');
    switch (rank) {
    case 'T': return 1024;
    case 'J': return 2048;
    case 'Q': return 4096;
    case 'K': return 8192;
    case 'A': return 16384;
    default: return 1;
    }
}

std::vector<int> PrintTopLines(int lineCount) {
    std::vector<int> tops;
    for (int top = 0; top <= lineCount; top += LinesPerPrintedPage)
        tops.push_back(top);
    return tops;
}

HandPlace HandPlaceOf(Seat seat, int headerRows) {
    // Show4Hands takes a hand's place from the same tables, so the two must change together.
    return {HandX[seat], RowY(headerRows + HandRow[seat]), RowHeight};
}

ScoreBook::ScoreBook(GameState& state, deal::TZKF& handFile, Prompts& prompts)
    : state_(state), handFile_(handFile), prompts_(prompts) {}

std::string ScoreBook::PlayerName() const {
    return state_.Options.PlayerName.substr(0, deal::PlayerNameLength);
}

bool ScoreBook::Matchpoints() const {
    return state_.Options.ScoringMethod == 1;
}

// Until the board at the table is over the player has seen only the hands
// the table shows: the book keeps the others, and every table's play of the
// board, out of view, whichever page the deal is reached from, and under
// whatever number: a copy of the board (Save Hand copies it into another
// file, and that file may hold it twice) is the same cards.
bool ScoreBook::BoardInPlay() const {
    if (PhaseBefore == PhaseHandOver) return false;
    // The cards are compared only once the table's deal is known, because blank holdings would
    // match another blank deal.
    return handFile_.DealNumber == BookOpenDeal ||
           (tableDealt_ && handFile_.Holdings == tableCards_);
}

// A board the player looking has yet to play shows no table: not the
// contract, calls, tricks, score or players of another table of the board
// in play (a tournament's, another player's), nor anything of a board of a
// running match that this player has not played.
bool ScoreBook::Unplayed() const {
    // An empty viewer, as while the machine is handed over, counts as not having played the board.
    if (BoardInPlay()) return viewer_.empty() || !handFile_.AlreadyPlayed(viewer_);
    return UnplayedMatchBoard(state_, handFile_, viewer_);
}

bool ScoreBook::HandDrawn(Seat seat, bool unplayed) const {
    // During play this comes before `unplayed`: the board does count as unplayed then, but the
    // hands visible at the table stay visible in the book.
    if (BoardInPlay()) return SeenAtTable(seat);
    return !unplayed;
}

bool ScoreBook::SeenAtTable(Seat seat) const {
    return state_.Hands[seat].FaceUp || state_.ShowAllHands;
}

bool ScoreBook::InMatch() const {
    // No match is stored while the last board is 0 (negative once left).
    return state_.Options.MatchLastBoard > 0 && state_.Options.MatchFirstBoard <= BookOpenDeal &&
           BookOpenDeal <= state_.Options.MatchLastBoard;
}

// --- opening and closing ------------------------------------------------------

void ScoreBook::FormActivate() {
    // The real phase is kept aside because the state says PhaseHandOver while the book is open;
    // BoardInPlay has to ask PhaseBefore. An opening therefore needs its FormClose before the next
    // one, or PhaseBefore would take over PhaseHandOver and the board in play would no longer be
    // hidden.
    PhaseBefore = state_.GamePhase;
    state_.GamePhase = PhaseHandOver;
    open_ = true;
    BookOpenDeal = handFile_.DealNumber;
    BookShownTable = FindCurrentTable();
    viewer_ = MatchViewer(state_);
    // The cards of the board at the table, as dealt; before the table holds
    // a deal, those of the hand file's deal of its number.
    tableCards_ = {};
    for (int seat = North; seat <= West; ++seat)
        for (int suit = Clubs; suit <= Spades; ++suit)
            tableCards_[seat][suit] = state_.Hands[seat].Suits[suit].DealtCards;
    tableDealt_ = tableCards_ != decltype(tableCards_){};
    // The number alone does not prove that the deal was read, since DealNumber can name a board
    // that is not in the file yet. HasDeal makes sure that the holdings are this deal's.
    if (!tableDealt_ && handFile_.DealNumber == BookOpenDeal && handFile_.HasDeal(BookOpenDeal)) {
        tableCards_ = handFile_.Holdings;
        tableDealt_ = true;
    }

    BookValueWord = Matchpoints() ? "MPs" : "IMPs";
    Caption = "Score Book - " + handFile_.FileName;
    // InMatch tests BookOpenDeal, which therefore had to be set above.
    inMatch_ = InMatch();
    if (inMatch_) {
        Caption += " - Match Hands";
        // In a match from 41 with board 45 on the table, the book covers 41 to 44 during play and
        // 41 to 45 afterwards. With the first board still in play the range is empty.
        BookFirstBoard = state_.Options.MatchFirstBoard;
        // While the board is being played its other tables stay hidden, on
        // every page and in every player's results.
        BookLastBoard = PhaseBefore == PhaseHandOver ? BookOpenDeal : BookOpenDeal - 1;
    } else {
        BookFirstBoard = 1;
        BookLastBoard = handFile_.TheLastHand();
    }
    BookSelectedPlayer = UpperAscii(PlayerName());
    BookSelectedLine.clear();
    // Nothing is carried over from the last opening: the page shows the
    // deal the table is on.
    Page = -1;
    // With Page at -1, TabsClick takes no table or deal from a list left over from the last
    // opening.
    TabsClick(state_.Options.ProgramMode == 3 ? HandResultsPage : TableResultsPage);
}

void ScoreBook::FormClose() {
    // A second call does nothing, so it cannot put an old phase over the one the game has reached
    // since.
    if (!open_) return;
    // Browsing has moved the hand file. If the open deal cannot be read, as when it is not in the
    // file yet, its number is still restored.
    if (!handFile_.ReadDeal(BookOpenDeal)) handFile_.DealNumber = BookOpenDeal;
    state_.GamePhase = PhaseBefore;
    open_ = false;
}

int ScoreBook::FindCurrentTable() {
    if (!SelectDeal(handFile_, handFile_.DealNumber)) return 1;
    // A player who sat at none of the tables gets the first one.
    return std::max(1, PlayersTable(handFile_, PlayerName()));
}

BookList& ScoreBook::SelectedBox() {
    switch (Page) {
    case PlayerResultsPage: return BoardBox;
    case TotalScoresPage: return TotalBox;
    default: return ScoreBox;
    }
}

// --- page changes -------------------------------------------------------------

void ScoreBook::TakeLeavingLine(int leaving) {
    // The player and hand pages have a list whose selected line chooses what the next page shows.
    // Leaving another page forgets the line but keeps BookShownTable.
    if (leaving != PlayerResultsPage && leaving != HandResultsPage) {
        BookSelectedLine.clear();
        return;
    }
    const BookList& list = leaving == PlayerResultsPage ? BoardBox : ScoreBox;
    if (list.Lines.empty()) {
        BookSelectedLine.clear();
        BookSelectedPlayer.clear();
        return;
    }
    // Without a selection the first line counts as selected.
    const int at = list.Selected >= 0 && list.Selected < static_cast<int>(list.Lines.size())
                       ? list.Selected
                       : 0;
    const std::string body = list.Lines[static_cast<std::size_t>(at)].Body();
    // The line itself names its table (columns 48 to 50) and its deal (from 51). Both are read
    // back and loaded, so that the next page opens on the result selected here; a table number
    // that cannot be read becomes table 1.
    if (body.size() >= 50) {
        int table = -1;
        try {
            table = TextToInt(Trim(Field(body, 48, 3)));
        } catch (const ConversionError&) {
            table = -1;
        }
        BookShownTable = std::max(1, table);
        int dealNumber = 0;
        try {
            dealNumber = TextToInt(Trim(Field(body, 51, 16)));
        } catch (const ConversionError&) {
            dealNumber = 0;
        }
        SelectDeal(handFile_, dealNumber);
        if (handFile_.TableCount() < BookShownTable)
            prompts_.Message("No player has been selected");
        else
            handFile_.ReadTable(BookShownTable);
        BookSelectedLine = body;
    } else {
        // The two lines of a deal without tables name no player, so the current one is used.
        BookSelectedLine = PlayerName();
    }
    // The name takes the first 25 columns of a result line.
    BookSelectedPlayer = BookSelectedLine.substr(0, 25);
}

void ScoreBook::TabsClick(int page) {
    // While a match board is being played the other pages are refused. The player results page is
    // left, as its boards end before the one in play.
    if (inMatch_ && PhaseBefore != PhaseHandOver && page != PlayerResultsPage) {
        prompts_.Message("Results of hands you haven't played are not visible");
        page = PlayerResultsPage;
    }
    // SortList inverts a flag before using it, so most columns first sort with theirs set. Slot 5
    // starts set and so first sorts with it clear, the highest number first.
    BookSortFlags.fill(false);
    BookSortFlags[5] = true;
    const int leaving = Page;
    // The line must be taken before the new page refills the lists. It may also move the hand file
    // to another deal, which the page below then shows.
    TakeLeavingLine(leaving);
    BookShownTrick = 0;
    Page = page;
    switch (page) {
    case PlayerResultsPage: ShowPlayerResults(""); break;
    case HandResultsPage: ShowHandResults(handFile_.DealNumber); break;
    case TableResultsPage: ShowRoom(); break;
    default: ShowTotals(); break;
    }
}

// --- result lines -------------------------------------------------------------

std::string ScoreBook::TableRecord(int view) {
    // The lowest bit of `view` is the side the result is seen from. ShowPlayerResults passes the
    // player's seat, so East and West get score and value turned round; FillScoreBox passes 0 for
    // North-South.
    const bool eastWest = (view & 1) != 0;
    const Seat declarer = handFile_.Declarer;
    const std::string& declarerName = handFile_.Players[declarer];
    std::string name = declarerName;
    const std::string upper = UpperAscii(declarerName);
    const std::string me = UpperAscii(PlayerName());
    // The bold mark is more than decoration: FillScoreBox looks for it at the start of the body to
    // find the line to select.
    if (!me.empty() && upper == me)
        name = std::string(1, deal::MarkBoldOn) + declarerName + deal::MarkBoldOff;
    else if (upper.find("VORN 3") != std::string::npos)
        name = std::string(1, deal::MarkBoldOn) + "Vorn3 v. " + handFile_.Players[South] +
               deal::MarkBoldOff;
    // Padded or cut to 25 characters, marks included, to keep the later fields in their columns.
    name.resize(25, ' ');

    std::string contract = handFile_.Contract;
    contract.resize(6, ' ');
    // A contract without a level from 1 to 7 counts as 0 tricks, and DeclarerMade is not asked.
    const bool level = !contract.empty() && contract[0] >= '1' && contract[0] <= '7';
    const int made = level ? handFile_.DeclarerMade() : 0;

    std::int32_t score = handFile_.ScoreNS;
    double value = Matchpoints() ? handFile_.MatchPointsNS : handFile_.ImpsNS;
    if (eastWest) {
        // With 5 tables there are 4 matchpoints to share, so 1.5 for North-South leaves 2.5 for
        // East-West. IMPs simply change sign.
        score = -score;
        // East-West's matchpoints are those North-South did not win.
        value = Matchpoints() ? (handFile_.TableCount() - 1) - value : -value;
    }
    // Columns of the body: name 1 to 25, contract 26 to 31, declarer 32, tricks 33 to 35, score 36
    // to 41, value 42 to 47, table 48 to 50, and the deal from 51. ColumnOf, TakeLeavingLine,
    // ScoreLineMarkup and ShowPriorResults depend on them.
    return "\\" + name + contract + std::string(SeatLetters[declarer & 3]) + IntField(made, 3) +
           IntField(score, 6) + Fixed2(value, 6) + IntField(handFile_.CurrentTable, 3) +
           handFile_.DealText;
}

void ScoreBook::FillScoreBox() {
    ScoreBox.Clear();
    // A board the viewer has yet to play is treated like one without tables, so the list does not
    // reveal that others have played it.
    const int count = Unplayed() ? 0 : handFile_.TableCount();
    for (int t = 1; t <= count; ++t) {
        handFile_.ReadTable(t);
        ScoreBox.Lines.push_back({"", TableRecord(0)});
    }
    if (count == 0) {
        // The sort below gives these two lines equal keys, and their texts then keep them in this
        // order.
        ScoreBox.Lines.push_back({"", "\\" + NoTableFirst});
        ScoreBox.Lines.push_back({"", "\\" + NoTableSecond});
    }
    // SortList clears the flag again, which puts the highest North-South score first whatever
    // direction was used before.
    BookSortFlags[5] = true;
    SortList(ScoreBox, 'S', BookSortFlags);
    for (std::size_t i = 0; i < ScoreBox.Lines.size(); ++i)
        if (ScoreBox.Lines[i].Body().starts_with(deal::MarkBoldOn)) {
            ScoreBox.Selected = static_cast<int>(i);
            break;
        }
}

void ScoreBook::ShowHandResults(int dealNumber) {
    // A deal that cannot be read is replaced by the first one, so what follows uses the hand
    // file's number and not the one asked for.
    if (!SelectDeal(handFile_, dealNumber)) SelectDeal(handFile_, 1);
    FillScoreBox();
    const int shown = handFile_.DealNumber;
    // In a match the buttons stop at the range set in FormActivate, not at the ends of the file.
    PriorHandEnabled = shown > BookFirstBoard;
    NextHandEnabled = shown < BookLastBoard;
    HandNumber = handFile_.DealText;
    SelectedHandNo = HandNumber;
    HandVul = handFile_.WhosVul();
    HandDealer = std::string(SeatLetters[handFile_.Dealer & 3]);
}

void ScoreBook::PriorHandButClick() {
    if (handFile_.DealNumber <= 1) {
        prompts_.Message("No Prior Hand!!");
        return;
    }
    ShowHandResults(handFile_.DealNumber - 1);
}

void ScoreBook::NextHandButClick() {
    // Beyond the last deal ShowHandResults falls back to deal 1.
    ShowHandResults(handFile_.DealNumber + 1);
}

void ScoreBook::SelectedHandButClick(std::string_view typed) {
    // Blanks inside the number go too, so "1 2" means 12. Text that is no number becomes 0 and
    // gets the same message as a number out of range.
    const std::string text = RemoveBlanks(typed);
    int n = 0;
    try {
        n = TextToInt(text);
    } catch (const ConversionError&) {
        n = 0;
    }
    if (n < 1 || n > handFile_.TheLastHand()) {
        prompts_.Message("Hand number " + text + " not in file!!");
        return;
    }
    ShowHandResults(n);
}

void ScoreBook::ShowPlayerResults(std::string_view name) {
    std::string who = TrimTrailing(name);
    // An empty name stands for the current player; TabsClick opens the page that way.
    if (who.empty()) who = PlayerName();
    ResultsFor = who;
    BoardBox.Clear();
    for (int d = BookFirstBoard; d <= BookLastBoard; ++d) {
        if (!SelectDeal(handFile_, d) || Unplayed()) continue;
        bool found = false;
        // The search ends at the first table where the player sat, so a deal adds at most one
        // line. The break leaves only the seats; `found` ends the tables.
        for (int t = 1; t <= handFile_.TableCount() && !found; ++t) {
            handFile_.ReadTable(t);
            for (Seat seat = North; seat <= West; ++seat)
                if (SameText(handFile_.Players[seat], who.substr(0, deal::PlayerNameLength))) {
                    // The seat's lowest bit gives the result from the player's own side.
                    BoardBox.Lines.push_back({"", TableRecord(seat & 1)});
                    found = true;
                    break;
                }
        }
    }
    PlayerBox = handFile_.PlayerNames;
    PlayerBoxSelected = -1;
    for (std::size_t i = 0; i < PlayerBox.size(); ++i)
        if (SameText(PlayerBox[i], who)) PlayerBoxSelected = static_cast<int>(i);
    // Cleared before the sort so that the deals come in ascending order, and again after it so
    // that the first press of that column sorts them ascending too instead of reversing them.
    BookSortFlags[0] = false;
    SortList(BoardBox, 'H', BookSortFlags);
    BookSortFlags[0] = false;
}

void ScoreBook::PlayerBoxClick(int index) {
    if (index < 0 || index >= static_cast<int>(PlayerBox.size())) return;
    BookSelectedPlayer = PlayerBox[static_cast<std::size_t>(index)];
    ShowPlayerResults(BookSelectedPlayer);
}

void ScoreBook::SelectLine(int index) {
    BookList& list = SelectedBox();
    // An index outside the list leaves the selection as it was.
    if (index >= 0 && index < static_cast<int>(list.Lines.size())) list.Selected = index;
}

void ScoreBook::SortBy(char letter) {
    SortList(SelectedBox(), letter, BookSortFlags);
}

std::string ScoreBook::ScoreLineMarkup(const BookLine& line) {
    const std::string body = line.Body();
    if (body.size() < 50) return body;
    // The deal number stands last in the stored line but is shown first, padded to 9 characters.
    std::string hand = Field(body, 51, 6);
    hand.resize(9, ' ');
    std::string contract = Field(body, 26, 6);
    // The mark goes between the level and the letter of the denomination: "4S" becomes "4~S".
    if (contract.size() > 1 &&
        std::string_view("CDHNS").find(contract[1]) != std::string_view::npos)
        contract.insert(1, "~");
    auto right = [](const char* x, const std::string& text) {
        return std::string(1, deal::MarkRightText) + x + text + deal::MarkRightTextEnd;
    };
    return hand + deal::MarkSetX + "048" + Field(body, 1, 25) + deal::MarkSetX + "255" + contract +
           right("324", Field(body, 32, 1)) + right("362", Field(body, 33, 3)) +
           right("430", Field(body, 37, 5)) + right("488", Field(body, 42, 6));
}

// --- the table picture --------------------------------------------------------

void ScoreBook::Text(int x, int y, std::string text, Colour tint, bool bold, int suitAt) {
    RoomItem item;
    item.X = x;
    item.Y = y;
    item.Text = std::move(text);
    item.Tint = tint;
    item.Bold = bold;
    item.SuitAt = suitAt;
    // Callers set further properties through Picture.back(), so a call has to add exactly one
    // item, and add it last.
    Picture.push_back(std::move(item));
}

void ScoreBook::RightText(int x, int y, std::string text, Colour tint, bool bold, int suitAt) {
    Text(x, y, std::move(text), tint, bold, suitAt);
    Picture.back().RightAligned = true;
}

void ScoreBook::Label(int x, int row, std::string text) {
    Text(x, RowY(row), std::move(text), Colour::Maroon, true);
}

int ScoreBook::TopLineFor(Seat seat) const {
    return BookHeaderRows + TrickRow[seat];
}

void ScoreBook::ShowRoom() {
    Picture.clear();
    // Set before anything is drawn, because the other drawing methods place their rows below this
    // header. It takes at least one row even without event lines.
    BookHeaderRows = std::max<int>(1, static_cast<int>(handFile_.EventLines.size()));
    const int rows = BookHeaderRows;
    // A board the viewer has not played is drawn without a table. Table 0 then stands for none,
    // which Show4Hands recognises by CurrentTable.
    const bool tableShown = BookShownTable >= 1 && BookShownTable <= handFile_.TableCount() &&
                            !BookSelectedLine.starts_with("*") && !Unplayed();
    handFile_.ReadTable(tableShown ? BookShownTable : 0);

    // The auction starts in West's column, so the dealer's place adds empty cells in front. With
    // South dealing, 3 empty cells and 6 calls make 9, which take (9 + 3) / 4 = 3 rows.
    const int c = ((handFile_.Dealer + 1) & 3) + static_cast<int>(handFile_.Bids.size());
    // The calls and the remarks stand side by side, so the longer of the two sets the height.
    const int d = std::max((c + 3) / 4, static_cast<int>(handFile_.Remarks.size()));
    const int height = RowHeight * (d + rows + 18);
    const int h = RowHeight * rows + 280;
    auto frame = [&](int x1, int y1, int x2, int y2) {
        RoomItem box;
        box.What = RoomItem::Kind::Frame;
        box.X = x1;
        box.Y = y1;
        box.X2 = x2;
        box.Y2 = y2;
        box.Tint = Colour::Navy;
        Picture.push_back(box);
    };
    frame(0, 0, 295, h);
    frame(295, 0, 493, h);
    frame(0, h, 493, height);
    frame(493, 0, 815, height);
    PictureHeight = height;

    const int tokens = static_cast<int>(handFile_.PlayTokens.size());
    TrickDnEnabled = BookShownTrick > 0;
    // A further trick can be shown while cards remain after the current one: with 10 cards, trick
    // 3 is the last and holds two. TrickUpBtnClick makes the same test.
    TrickUpEnabled = tokens > 0 && 4 * BookShownTrick < tokens && !BoardInPlay();
    LabHand = handFile_.DealText;
    LabVul = handFile_.WhosVul();
    LabDealer = std::string(SeatLetters[handFile_.Dealer & 3]);

    if (BookShownTrick > 0) {
        Text(1, RowHeight * rows + 55, "Trick:", Colour::Maroon, true);
        RightText(72, RowHeight * rows + 55, std::to_string(BookShownTrick));
    } else {
        // While single tricks are shown the list is not filled again; ShowPriorResults draws the
        // lines it already has.
        FillScoreBox();
    }
    ShowPriorResults();
    // FillScoreBox has read through the tables and left the last one loaded, so the table shown is
    // read again before its details are drawn.
    handFile_.ReadTable(tableShown ? BookShownTable : 0);

    for (int i = 0; i < std::min<int>(3, static_cast<int>(handFile_.EventLines.size())); ++i) {
        // Blanks the frame line at x 295 on the header rows, so that it does not cut through a
        // long event text. It must follow the frames and come before the text.
        RoomItem clear;
        clear.What = RoomItem::Kind::Fill;
        clear.X = 290;
        clear.Y = RowHeight * i + 1;
        clear.X2 = 300;
        clear.Y2 = RowHeight * i + 19;
        Picture.push_back(clear);
        std::string event = handFile_.EventLines[static_cast<std::size_t>(i)];
        // The label in front of the colon is dropped; a line without a colon is shown whole.
        if (auto colon = event.find(':'); colon != std::string::npos)
            event = Trim(event.substr(colon + 1));
        Text(2, RowHeight * i + 1, event, Colour::Navy, i == 0);
    }
    Show4Hands();
    if (!tableShown) {
        // On the row of "Made:", clear of the "Bid:" label above it.
        Text(180, RowY(rows + 1), "Made: ", Colour::Black, true);
        return;
    }
    ShowResult();
    if (BookShownTrick > 0) ShowTrick();
    ShowBids();
    ShowAlerts();
    ShowPlay();
}

void ScoreBook::ShowResult() {
    const int rows = BookHeaderRows;
    const std::string& contract = handFile_.Contract;
    if (contract.empty() || contract[0] == 'P') {
        RightText(288, RowY(rows), "Passed Out");
    } else {
        DoubledState doubled = Undoubled;
        const CallCode call = ParseBid(contract, doubled);
        // The declarer's letter is added first, because the contract text, given the same x, is
        // placed before the previous item.
        RightText(288, RowY(rows), std::string(SeatLetters[handFile_.Declarer & 3]), Colour::Green,
                  true);
        std::string text = BidShortText(call) +
                           (doubled == Doubled     ? " X"
                            : doubled == Redoubled ? " XX"
                                                   : "") +
                           " by ";
        RightText(288, RowY(rows), text, Colour::Black, false, 2);
        Picture.back().BeforePrevious = true;
    }
    // A negative count is shown as a positive number under another label: -2 reads "Down:" and 2.
    const int made = handFile_.DeclarerMade();
    Label(180, rows + 1, made < 0 ? "Down:" : "Made:");
    RightText(288, RowY(rows + 1), IntField(made < 0 ? -made : made, 4));
    RightText(288, RowY(rows + 2), IntField(handFile_.ScoreNS, 6));
    RightText(288, RowY(rows + 3),
              Fixed2(Matchpoints() ? handFile_.MatchPointsNS : handFile_.ImpsNS, 0));
}

void ScoreBook::ShowPriorResults() {
    const int rows = BookHeaderRows;
    Label(1, rows, "Deal:");
    RightText(72, RowY(rows), handFile_.DealText);
    Label(180, rows, "Bid:");
    Label(1, rows + 1, "Dlr:");
    RightText(72, RowY(rows + 1), std::string(SeatNames[handFile_.Dealer & 3]));
    Label(1, rows + 2, "Vul:");
    RightText(72, RowY(rows + 2), handFile_.WhosVul());
    Label(180, rows + 2, "N-S Score:");
    Label(180, rows + 3, BookValueWord + ":");

    Text(550, 18, "Trickworth 3 - Hand Results");
    // The heading's words stand over their columns.
    const std::array<std::pair<int, std::string>, 5> heading{
        {{498, "Declarer"}, {620, "Bid"}, {680, "Made"}, {752, "N-S Score"}, {810, BookValueWord}}};
    for (const auto& [x, word] : heading) {
        // The first two columns are left-aligned, and the headings of the figures end where the
        // figures end.
        if (x == 498 || x == 620)
            Text(x, 36, word);
        else
            RightText(x, 36, word);
        Picture.back().Underline = true;
    }
    for (std::size_t i = 0; i < ScoreBox.Lines.size(); ++i) {
        const std::string body = ScoreBox.Lines[i].Body();
        const int y = RowHeight * static_cast<int>(i + 1) + 38;
        // The lines that say a deal has no results carry no fields to cut.
        if (body.size() < 50) {
            Text(500, y, body);
            continue;
        }
        // The table number comes from the line, since the list is sorted and a line's position
        // does not give its table.
        int table = 0;
        try {
            table = TextToInt(Trim(Field(body, 48, 3)));
        } catch (const ConversionError&) {
            table = 0;
        }
        // The marks inside the name are removed because the picture has its own bold, used here
        // for the table shown and not for the user.
        Text(498, y, TrimTrailing(WithoutMarkup(Field(body, 1, 25))), Colour::Black,
             table == BookShownTable);
        Picture.back().MaxWidth = 118;
        Text(620, y, Trim(Field(body, 26, 6)), Colour::Black, false, 2);
        RightText(680, y, Trim(Field(body, 33, 3)));
        RightText(752, y, Trim(Field(body, 37, 5)));
        RightText(810, y, Trim(Field(body, 42, 6)));
    }
}

void ScoreBook::Show4Hands() {
    const int rows = BookHeaderRows;
    // A deal without a table has no players to name: the names the hand
    // file holds are those of the last table read, of another deal. Nor
    // has a deal whose tables the player may not see.
    const bool unplayed = Unplayed();
    const bool tableRead = !unplayed && handFile_.CurrentTable >= 1 &&
                           handFile_.CurrentTable <= handFile_.TableCount();
    for (Seat seat = North; seat <= West; ++seat) {
        SuitArray<Holding> holdings = handFile_.Holdings[seat];
        // The cards of the tricks up to the one shown are taken out of the dealt hand, so the
        // picture shows what was still held. At trick 0 the whole hand stays.
        for (int trick = 1; trick <= BookShownTrick; ++trick) {
            const int at = TrickCardIndex(seat, handFile_.Declarer, trick);
            // The index grows with the trick, so once it passes the recorded cards no later trick
            // has one for this seat.
            if (at >= static_cast<int>(handFile_.PlayTokens.size())) break;
            const std::string& token = handFile_.PlayTokens[static_cast<std::size_t>(at)];
            if (token.size() < 2) continue;
            // The letter's position in the text is the suit's index, clubs to spades. For "TS" the
            // bit 1024 leaves the spades; a token with another letter removes nothing.
            const auto suit = std::string_view("CDHS").find(token[1]);
            if (suit != std::string_view::npos)
                holdings[static_cast<int>(suit)] &= ~RankLetterBit(token[0]);
        }
        const int x = HandX[seat];
        const int row = rows + HandRow[seat];
        if (tableRead) {
            Text(x, RowY(row), handFile_.Players[seat]);
            Picture.back().Underline = true;
            Picture.back().MaxWidth = HandNameWidth[seat];
        }
        if (!HandDrawn(seat, unplayed)) continue;
        for (int k = 0; k < 4; ++k) {
            // Suits are drawn from spades down to clubs, one row each below the name.
            const int suit = Spades - k;
            Text(x, RowY(row + 1 + k), deal::HoldingText(suit, holdings[suit], true).substr(1),
                 Colour::Black, false, 1);
        }
    }
}

void ScoreBook::ShowTrick() {
    for (Seat seat = North; seat <= West; ++seat) {
        const int at = TrickCardIndex(seat, handFile_.Declarer, BookShownTrick);
        // An unfinished last trick lacks cards for some seats only, so the others are still looked
        // at.
        if (at >= static_cast<int>(handFile_.PlayTokens.size())) continue;
        const std::string token = Trim(handFile_.PlayTokens[static_cast<std::size_t>(at)]);
        if (token.empty() || token == "..") continue;
        Text(TrickX[seat], RowY(TopLineFor(seat)), token, Colour::Black, true, 2);
    }
}

void ScoreBook::ShowBids() {
    BookDrawRow = BookHeaderRows + 16;
    for (int column = 0; column < 4; ++column) {
        // Column 0 is West and column 1 North, so the seat is the column plus 3, modulo 4.
        const Seat seat = static_cast<Seat>((column + 3) & 3);
        Text(AuctionX[seat], RowHeight * BookDrawRow - 5, std::string(SeatNames[seat]),
             Colour::Black, true);
        Text(AuctionX[seat], RowHeight * (BookDrawRow + 1) - 5, handFile_.Players[seat]);
        Picture.back().Underline = true;
        Picture.back().MaxWidth = 78;
    }
    BookDrawRow += 2;
    // The dealer's first call starts in the dealer's own column: North dealing begins in column 1
    // and leaves West's cell empty.
    int column = (handFile_.Dealer + 1) & 3;
    int alert = 0;
    for (const auto& token : handFile_.Bids) {
        const Seat seat = static_cast<Seat>((column + 3) & 3);
        // A "---" token draws nothing but still takes its cell, so the calls after it stay under
        // the right seats.
        if (!token.empty() && token != "---") {
            std::string call = token;
            // Alerts are numbered as they come: the first "1C(!)" is drawn as "1C(1)". ShowAlerts
            // counts the explanations in the same way, so both must stand in the same order in the
            // file.
            if (auto mark = call.find("(!)"); mark != std::string::npos)
                call = call.substr(0, mark + 1) + std::to_string(++alert) + ")";
            Text(AuctionX[seat], RowHeight * BookDrawRow - 5, call, Colour::Black, false, 2);
        }
        if (++column == 4) {
            column = 0;
            ++BookDrawRow;
        }
    }
}

void ScoreBook::ShowAlerts() {
    BookDrawRow = 18;
    int number = 0;
    for (const auto& remark : handFile_.Remarks) {
        // "REM:" lines are shown without a number and do not advance the count. Of a line that
        // starts with "(", the first four characters give way to the new number and at most 20
        // more are kept, so "(!) weak" becomes "(1) weak". Other lines take up no row.
        const std::string line = TrimLeading(remark);
        std::string text;
        if (UpperAscii(line).starts_with("REM:"))
            text = Trim(line.substr(4));
        else if (line.starts_with("("))
            text =
                "(" + std::to_string(++number) + ") " + (line.size() > 4 ? line.substr(4, 20) : "");
        else
            continue;
        ++BookDrawRow;
        Text(290, RowHeight * BookDrawRow - 4, text);
        Picture.back().Small = true;
    }
}

void ScoreBook::ShowPlay() {
    const auto& tokens = handFile_.PlayTokens;
    // The play stays hidden while the board is on the table, since it would give away the unseen
    // cards.
    if (tokens.empty() || BoardInPlay()) return;
    const int rows = BookHeaderRows;
    Text(300, RowHeight * rows, "Cards played at each trick", Colour::Black, true);
    for (int k = 0; k < 4; ++k) {
        // The columns are seats from the declarer's left, matching the stored order, and do not
        // show who led a trick.
        Text(300 + 50 * k, RowHeight * (rows + 1),
             std::string(SeatNames[(handFile_.Declarer + 1 + k) & 3]));
        Picture.back().Underline = true;
    }
    // Thirteen tricks of four cards are the limit. Token 5 belongs to trick 2 and to the second
    // column, at x 350.
    for (std::size_t i = 0; i < tokens.size() && i < 52; ++i) {
        const std::string token = Trim(tokens[i]);
        if (token.empty() || token == "..") continue;
        const int trick = static_cast<int>(i / 4) + 1;
        Text(300 + 50 * static_cast<int>(i % 4), RowHeight * (rows + 1 + trick), token,
             Colour::Black, trick == BookShownTrick, 2);
    }
}

void ScoreBook::TrickUpBtnClick() {
    // Repeats the test behind TrickUpEnabled, so a click that arrives anyway cannot go past the
    // last trick or reveal the play.
    if (4 * BookShownTrick >= static_cast<int>(handFile_.PlayTokens.size()) || BoardInPlay())
        return;
    BookShownTrick += 1;
    ShowRoom();
}

void ScoreBook::TrickDnBtnClick() {
    if (BookShownTrick <= 0) return;
    // Back at 0 the picture shows the hands as dealt again, and ShowRoom fills the score list
    // anew.
    BookShownTrick -= 1;
    ShowRoom();
}

// --- totals -------------------------------------------------------------------

std::string ScoreBook::PairName(bool northSouth) const {
    const std::string& a = handFile_.Players[northSouth ? North : East];
    const std::string& b = handFile_.Players[northSouth ? South : West];
    if (a.starts_with("Closed -") || b.starts_with("Closed -"))
        return std::string("Closed Room ") + (northSouth ? "N-S" : "E-W");
    // The computer's pair of the user's room is named by its side: when it
    // plays all four seats there, its two pairs stay apart.
    if (a.starts_with("Vorn 3 ") && b.starts_with("Vorn 3 "))
        return std::string("Open Room - Vorn3 ") + (northSouth ? "N-S" : "E-W");
    // One player named at both seats of a side is one name, whichever side.
    if (a == b) return a;
    // The names are put in alphabetical order without regard to case, so that partners who swap
    // seats between boards still share one total.
    return LessText(b, a) ? b + "  &  " + a : a + "  &  " + b;
}

void ScoreBook::AddPairResult(bool northSouth) {
    const std::string name = PairName(northSouth);
    // Names, totals and board counts are three lists with a common index, so a new pair has to be
    // added to all of them.
    std::size_t at = 0;
    while (at < BookPairNames.size() && !SameText(BookPairNames[at], name))
        ++at;
    if (at == BookPairNames.size()) {
        BookPairNames.push_back(name);
        BookPairTotals.push_back(0);
        BookPairBoards.push_back(0);
    }
    double value = 0;
    if (Matchpoints())
        // East-West win the matchpoints North-South did not.
        value = northSouth ? handFile_.MatchPointsNS
                           : (handFile_.TableCount() - 1) - handFile_.MatchPointsNS;
    else
        value = northSouth ? handFile_.ImpsNS : -handFile_.ImpsNS;
    BookPairTotals[at] += value;
    BookPairBoards[at] += 1;
}

void ScoreBook::CollectTotals() {
    // Emptied first, so that showing the page again does not add the same results twice.
    BookPairNames.clear();
    BookPairTotals.clear();
    BookPairBoards.clear();
    for (int d = BookFirstBoard; d <= BookLastBoard; ++d) {
        // Boards that the viewer has yet to play are left out, as their totals would reveal
        // results.
        if (!SelectDeal(handFile_, d) || Unplayed()) continue;
        if (Boards == ResultsOn::YourHands && !handFile_.AlreadyPlayed(PlayerName())) continue;
        for (int t = 1; t <= handFile_.TableCount(); ++t) {
            handFile_.ReadTable(t);
            if (Teams == TeamsShown::EastWest || Teams == TeamsShown::All) AddPairResult(false);
            if (Teams == TeamsShown::NorthSouth || Teams == TeamsShown::All) AddPairResult(true);
        }
    }
}

void ScoreBook::ShowTotals() {
    // An unset choice is replaced for good, so the page opens with all pairs on all boards.
    if (Teams == TeamsShown::None) Teams = TeamsShown::All;
    if (Boards == ResultsOn::None) Boards = ResultsOn::AllHands;
    CollectTotals();
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < BookPairNames.size(); ++i) {
        const double boards = BookPairBoards[i];
        const double average = boards > 0 ? BookPairTotals[i] / boards : 0;
        // The lines are sorted as plain text, so the average is turned into a number that falls as
        // the average rises: 2.5 gives "  4750" and -1.25 gives "  5125", which puts the better
        // pair first. TotalLineMarkup turns it back.
        lines.push_back(IntField(static_cast<long long>(std::nearbyint((50 - average) * 100)), 6) +
                        IntField(static_cast<long long>(boards), 4) +
                        IntField(static_cast<long long>(std::nearbyint(BookPairTotals[i])), 8) +
                        BookPairNames[i]);
    }
    std::sort(lines.begin(), lines.end(), [](const std::string& x, const std::string& y) {
        return std::lexicographical_compare(
            x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
            });
    });
    TotalBox.Clear();
    int rank = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Pairs whose keys are equal share a rank, and the next pair's rank counts them: 1, 2, 2,
        // 4.
        if (i == 0 || lines[i].substr(0, 6) != lines[i - 1].substr(0, 6))
            rank = static_cast<int>(i) + 1;
        // Columns of the body: rank 1 to 5, sort key 6 to 11, boards 12 to 15, total 16 to 23, and
        // the name from 24.
        TotalBox.Lines.push_back({"", "\\" + IntField(rank, 5) + lines[i]});
    }
}

void ScoreBook::WhatPairsClick(TeamsShown teams, ResultsOn boards) {
    Teams = teams;
    Boards = boards;
    ShowTotals();
}

std::string ScoreBook::TotalLineMarkup(const BookLine& line) {
    const std::string body = line.Body();
    int key = 0;
    try {
        key = TextToInt(Trim(Field(body, 6, 6)));
    } catch (const ConversionError&) {
        key = 0;
    }
    auto right = [](const char* x, const std::string& text) {
        return std::string(1, deal::MarkRightText) + x + text + deal::MarkRightTextEnd;
    };
    return std::string(1, deal::MarkSetX) + "010" + Trim(Field(body, 1, 5)) + deal::MarkSetX +
           "050" + (body.size() > 23 ? body.substr(23) : "") +
           right("315", Trim(Field(body, 12, 4))) + right("400", Trim(Field(body, 16, 8))) +
           right("490", Fixed2(50 - key * 0.01, 0));
}

} // namespace tw::scoring
