/*
 * Carries a match from its start to its score pad, with the options record holding the range of
 * boards. The last board there is positive while the match runs, negative once it is left and 0
 * without a match. The hand file serves as a shared cursor: reading a deal or table replaces the
 * fields that later steps use, so values are taken before the next read. The pad walks the match's
 * boards, fills one row per visible board and adds up the totals again after each comparison.
 */
#include "scoring/Match.h"

#include "deal/GameState.h"
#include "deal/Options.h"
#include "deal/PlayerStats.h"
#include "deal/Prompts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace tw::scoring {

namespace {

// The name a player box gives: its selected item, else the typed text.
std::string BoxName(const std::string& selected, const std::string& typed) {
    return deal::PlayerNameOf(selected.empty() ? typed : selected);
}

// The leaving player's statistics saved, the new player's read.
void MakeCurrentPlayer(GameState& state, const deal::ProgramFolder& folder, Prompts& prompts,
                       const std::string& name, bool saveLeaving) {
    // The load fills the same state that holds the leaving player's figures, so the save has to
    // come first.
    if (saveLeaving) deal::SaveStatistics(state, folder, prompts);
    deal::LoadStatistics(state, folder, name, prompts);
    state.Options.PlayerNameStandIn = false; // a name chosen is a name given
    state.Options.Reserved112 = 0;
    state.Options.Reserved116 = 0;
}

} // namespace

void StartMatch(GameState& state, deal::TZKF& handFile, int length) {
    handFile.OpenNewHands();
    const int last = handFile.TheLastHand();
    handFile.DealNumber = last;
    deal::OptionsRec& o = state.Options;
    // With 40 deals in the file and a length of 8, the match covers boards 41 to 48.
    o.MatchFirstBoard = last + 1;
    o.MatchLastBoard = last + length;
    o.Reserved112 = 0;
    o.Reserved116 = 0;
    o.HandsYouPlay = deal::SeatBit(South);
    o.HandsYouSee = deal::SeatBit(South);
}

bool ChooseMatchPlayer(GameState& state, const deal::ProgramFolder& folder, Prompts& prompts,
                       const std::string& selected, const std::string& typed) {
    if (state.StartFailed) return false;
    const std::string name = BoxName(selected, typed);
    if (name.empty()) {
        prompts.Message("Please choose a player name from the drop-down list or type in a new "
                        "player's name.");
        return false;
    }
    MakeCurrentPlayer(state, folder, prompts, name, true);
    return true;
}

bool MatchPlayerOK(GameState& state, deal::TZKF& handFile, const deal::ProgramFolder& folder,
                   Prompts& prompts, const std::string& selected, const std::string& typed) {
    // Refused before the switch, so that a refused player changes nothing.
    const std::string name = BoxName(selected, typed);
    // A failed start-up or an empty name passes this test and is refused by ChooseMatchPlayer
    // instead, which also gives the message for the empty name.
    if (!state.StartFailed && !name.empty() && handFile.AlreadyPlayed(name)) {
        prompts.Message("This player has already played all the hands in this match.");
        return false;
    }
    return ChooseMatchPlayer(state, folder, prompts, selected, typed);
}

bool DeleteMatchPlayer(GameState& state, const deal::ProgramFolder& folder, Prompts& prompts,
                       const std::string& selected) {
    const std::string name = deal::PlayerNameOf(selected);
    if (name.empty()) {
        prompts.Message("First select a player from the Player drop-list that you want deleted");
        return false;
    }
    if (!prompts.AskYesNo("Delete \"" + name + "\"")) return false;
    std::string error;
    if (!folder.Remove(deal::StatsFileName(name), &error)) {
        prompts.Message(error, MessageKind::Error);
        return false;
    }
    // When the deleted player is the current one, MakeCurrentPlayer is told not to save, since
    // saving would write the statistics just removed again.
    const bool deletedCurrent = deal::SamePlayerName(name, state.Options.PlayerName);
    const std::vector<std::string> players = deal::KnownPlayers(folder, state.Options.PlayerName);
    if (!players.empty())
        MakeCurrentPlayer(state, folder, prompts, players.front(), !deletedCurrent);
    return true;
}

std::string MatchViewer(const GameState& state) {
    const std::string& player = state.Options.PlayerName;
    if (!state.MatchFinishedBy.empty() && deal::SamePlayerName(player, state.MatchFinishedBy))
        return {};
    return player;
}

int PlayersTable(deal::TZKF& handFile, std::string_view player) {
    const std::string name = deal::PlayerNameOf(player);
    if (name.empty()) return 0;
    // The search moves the hand file: it is left at the table found, or at the last table when the
    // player sat at none.
    for (int t = 1; t <= handFile.TableCount(); ++t) {
        handFile.ReadTable(t);
        for (const auto& seated : handFile.Players)
            if (deal::SamePlayerName(seated.substr(0, deal::PlayerNameLength), name)) return t;
    }
    return 0;
}

bool UnplayedMatchBoard(const GameState& state, deal::TZKF& handFile, std::string_view viewer) {
    const deal::OptionsRec& o = state.Options;
    const int board = handFile.DealNumber;
    // A last board of 0 or below means that no match is running, so nothing is held back here.
    if (o.MatchLastBoard <= 0 || board < o.MatchFirstBoard || board > o.MatchLastBoard)
        return false;
    const std::string name = deal::PlayerNameOf(viewer);
    // An empty viewer counts as not having played the board, which keeps it hidden while the
    // machine is handed over.
    return name.empty() || !handFile.AlreadyPlayed(name);
}

// --- the match score pad ---

MatchScorePad::Row& MatchScorePad::BoardRow() {
    // Row 0 is the match's first board. The board after the last one would land on the totals row,
    // so FormSetup checks the range before using this.
    return grid_.at(
        static_cast<std::size_t>(handFile_.DealNumber - state_.Options.MatchFirstBoard));
}

std::string MatchScorePad::Value(double value) const {
    char buffer[64];
    // The text has a "." in any locale, so that FormSetup can read it back with from_chars for the
    // totals. A value of 1.5 gives "1.50", or no decimals with total points.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                   TotalPoints() ? 0 : 2);
    return std::string(buffer, ec == std::errc{} ? end : buffer);
}

bool MatchScorePad::TotalPoints() const {
    return state_.Options.ScoringMethod == 2;
}

double MatchScorePad::TableValue() const {
    // These fields belong to the table read last, so the result changes with the next ReadTable.
    switch (state_.Options.ScoringMethod) {
    case 0: return handFile_.ImpsNS;
    case 1: return handFile_.MatchPointsNS;
    default: return handFile_.ScoreNS;
    }
}

// The pad is filled afresh from the hand file at every opening, for the
// player looking at it: while a match is being played (its last board
// positive), a board that player has not played shows no table at all,
// whoever else has played it; each board the player has played compares
// the first table with the player's own. A finished or left match, reviewed,
// compares each board's first two tables.
void MatchScorePad::FormActivate() {
    const deal::OptionsRec& o = state_.Options;
    // A match that was left keeps its last board negated: -48 gives 48 here.
    lastBoard_ = o.MatchLastBoard < 0 ? -o.MatchLastBoard : o.MatchLastBoard;
    openBoard_ = handFile_.DealNumber;
    const bool running = o.MatchLastBoard > 0;
    const bool playing = running && o.MatchFirstBoard <= openBoard_ && openBoard_ <= lastBoard_;
    const std::string viewer = MatchViewer(state_);
    StartGrid();
    MatchTeamLabel1.clear();
    MatchTeamLabel2 = "Opponent";
    for (int board = o.MatchFirstBoard; board <= lastBoard_; ++board) {
        // A board skipped here or below keeps the numbered but otherwise empty row that StartGrid
        // gave it.
        if (!handFile_.ReadDeal(board) || handFile_.TableCount() < 1) continue;
        if (running && UnplayedMatchBoard(state_, handFile_, viewer)) continue;
        if (playing)
            FormSetup(std::max(1, PlayersTable(handFile_, viewer)));
        else
            FormSetup(handFile_.TableCount() >= 2 ? 2 : 1);
    }
    // The loop has moved the hand file through the match, so the deal open before is read back. If
    // it is not in the file, as before a match's first board is dealt, its number alone is
    // restored.
    if (!handFile_.ReadDeal(openBoard_)) handFile_.DealNumber = openBoard_;
}

// The board numbers are written whenever the grid is sized, so that a board
// no table of which is shown still has its row.
void MatchScorePad::StartGrid() {
    const int first = state_.Options.MatchFirstBoard;
    // One row per board and one for the totals: boards 41 to 48 need 48 - 41 + 2 = 9 rows. Fewer
    // than 2 rows means a range without boards.
    const int rows = lastBoard_ - first + 2;
    const char* unit = state_.Options.ScoringMethod == 0   ? "IMPs"
                       : state_.Options.ScoringMethod == 1 ? "MPs"
                                                           : "Tot Pts";
    Label1 = Label2 = unit;
    grid_.assign(static_cast<std::size_t>(std::max(rows, 0)), Row{});
    if (rows < 2) return;
    for (int r = 0; r + 1 < rows; ++r)
        grid_[static_cast<std::size_t>(r)][0] = std::to_string(first + r);
    grid_.back()[0] = "Totals";
}

// Table 1 fills columns 1 to 4 with its contract, declarer, tricks and score, and column 5 with
// its value; table t fills columns 6 to 10 in the same way.
void MatchScorePad::FormSetup(int t) {
    const int first = state_.Options.MatchFirstBoard;
    const int rows = lastBoard_ - first + 2;
    const int row = handFile_.DealNumber - first;
    // Boards outside the match are refused, and so is the totals row.
    if (rows < 2 || row < 0 || row >= rows - 1) return;
    if (static_cast<int>(grid_.size()) != rows) StartGrid();

    handFile_.ReadTable(1);
    MatchTeamLabel1 = handFile_.Players[South];
    FillCells(1);
    if (t <= 1) return; // no second table yet
    // Both figures are kept now because reading table t replaces them.
    double firstValue = TableValue();
    const std::int32_t firstScore = handFile_.ScoreNS;

    handFile_.ReadTable(t);
    MatchTeamLabel2 = handFile_.Players[South];
    // With neither a score nor tricks there is nothing to compare: the label has changed, but
    // columns 6 to 10 and the totals stay as they were.
    if (handFile_.ScoreNS == 0 && handFile_.TricksNS == 0) return;
    FillCells(6);
    double otherValue = TableValue();
    if (TotalPoints()) {
        // The whole difference goes to the side that is ahead: 420 against 170 shows 250 and 0.
        const std::int32_t difference = firstScore - handFile_.ScoreNS;
        firstValue = difference > 0 ? difference : 0;
        otherValue = difference < 0 ? -difference : 0;
    }
    Row& cells = BoardRow();
    cells[5] = Value(firstValue);
    cells[10] = Value(otherValue);

    // The totals are summed afresh from the cells, so filling a row twice does not count it twice.
    // Boards without a comparison have empty cells and add nothing.
    for (int column : {5, 10}) {
        double sum = 0;
        for (std::size_t r = 0; r + 1 < grid_.size(); ++r) {
            const std::string& cell = grid_[r][static_cast<std::size_t>(column)];
            if (cell.empty()) continue;
            double v = 0;
            std::from_chars(cell.data(), cell.data() + cell.size(), v);
            sum += v;
        }
        grid_.back()[static_cast<std::size_t>(column)] = Value(sum);
    }
}

void MatchScorePad::FillCells(int c) {
    Row& cells = BoardRow();
    // Cleared first, because a contract without a level returns early and would leave the figures
    // of an earlier filling beside it.
    for (int k = c + 1; k <= c + 3; ++k)
        cells[static_cast<std::size_t>(k)].clear();
    std::string contract = handFile_.Contract;
    while (!contract.empty() && contract.back() == ' ')
        contract.pop_back();
    cells[static_cast<std::size_t>(c)] = contract;
    if (contract.empty() || contract[0] < '1' || contract[0] > '7') return;
    cells[static_cast<std::size_t>(c) + 1] = std::string(SeatLetters[handFile_.Declarer & 3]);
    const int made = handFile_.DeclarerMade();
    // A positive number gets a "+", while to_string supplies the minus: "+3", "0", "-2".
    cells[static_cast<std::size_t>(c) + 2] =
        made > 0 ? "+" + std::to_string(made) : std::to_string(made);
    cells[static_cast<std::size_t>(c) + 3] = std::to_string(handFile_.ScoreNS);
}

} // namespace tw::scoring
