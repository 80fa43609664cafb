#include "support/RandomPlayer.h"

#include "deal/DealSources.h"
#include "deal/HandFile.h"
#include "deal/LogicError.h"
#include "deal/Options.h"
#include "scoring/RubberSheet.h"
#include "support/TableDriver.h"
#include "support/TempFolder.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

namespace tw::test {

namespace {

// A table the run recorded: where it is and what it must hold.
struct Recorded {
    std::string File;
    int Board = 0;
    int Table = 0;
    std::vector<std::string> Bids; // "1C", "P", "X", ...
    std::vector<std::string> Grid; // the play grid's cards, "AS", ".." for none
};

// How many tables a board must have once it has been played to its end:
// those it had, the user's (unless the user played it before) and, with IMPs
// or matchpoints outside a match, the second room's when that leaves the
// board with one table.
struct TableCount {
    std::string File;
    int Board = 0;
    int Tables = 0;
};

std::string BidOf(const std::string& token) {
    return token.substr(0, token.find('('));
}

// The least score difference worth each IMP, 1 to 24.
constexpr int ImpScale[24] = {20,  50,  90,   130,  170,  220,  270,  320,  370,  430,  500,  600,
                              750, 900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};

int ImpsOfDifference(int difference) {
    int imps = 0;
    for (int edge : ImpScale)
        if (std::abs(difference) >= edge) ++imps;
    return difference < 0 ? -imps : imps;
}

// What is wrong with the IMPs and matchpoints beside the tables of deal
// `board` of `file`, or empty: each table's IMPs are the average of the
// IMPs its score wins against every other table's, its matchpoints one for
// every table it beats and a half for every table it ties, as written
// (with two decimals).
std::string BoardResultsFault(deal::TZKF& file, int board) {
    if (!file.ReadDeal(board)) return "the deal cannot be read";
    const int count = file.TableCount();
    if (count < 2) return "";
    std::vector<int> scores(static_cast<std::size_t>(count) + 1);
    for (int t = 1; t <= count; ++t) {
        file.ReadTable(t);
        scores[static_cast<std::size_t>(t)] = file.ScoreNS;
    }
    std::ostringstream fault;
    for (int t = 1; t <= count; ++t) {
        int imps = 0;
        double matchpoints = 0;
        for (int other = 1; other <= count; ++other) {
            if (other == t) continue;
            const int mine = scores[static_cast<std::size_t>(t)];
            const int theirs = scores[static_cast<std::size_t>(other)];
            imps += ImpsOfDifference(mine - theirs);
            matchpoints += mine > theirs ? 1 : mine == theirs ? 0.5 : 0;
        }
        const double cross = static_cast<double>(imps) / (count - 1);
        const double writtenImps = file.ReadIMPSfor(t), writtenMps = file.ReadMPSfor(t);
        if (std::abs(writtenImps - cross) > 0.006 || std::abs(writtenMps - matchpoints) > 0.006) {
            fault << "table " << t << " of " << count << " has IMPs " << writtenImps << " and MPs "
                  << writtenMps << ", its score " << scores[static_cast<std::size_t>(t)]
                  << " gives " << cross << " and " << matchpoints << " (scores";
            for (int other = 1; other <= count; ++other)
                fault << " " << scores[static_cast<std::size_t>(other)];
            fault << ")";
            return fault.str();
        }
    }
    return "";
}

// The play grid as the hand file lays it out: a row a trick, from
// declarer's left-hand opponent to declarer.
std::vector<std::string> GridOf(const GameState& s) {
    if (s.LastContract == CallPass) return {};
    std::vector<std::string> grid(52, "..");
    for (int k = 0; k < s.CardsPlayed && k < 52; ++k)
        grid[static_cast<std::size_t>(k / 4 * 4 + ((s.Plays[k].Seat - s.DeclarerSeat + 3) & 3))] =
            CardText(s.Plays[k].Card);
    return grid;
}

int HonoursHeld(const GameState& s, int seat, int strain) {
    int held = 0;
    const auto& suits = s.Hands[seat].Suits;
    if (strain == NoTrump) {
        for (const TSuitData& d : suits)
            held += (d.DealtCards >> 14) & 1;
        return held;
    }
    for (int rank = 10; rank <= 14; ++rank)
        held += (suits[strain].DealtCards >> rank) & 1;
    return held;
}

// The rubber sheet after the hand, as the laws of rubber bridge post it on
// the sheet before the hand: the trick score below the line in the current
// game, a game at 100, the rubber bonus with the second game; overtricks,
// the insult, slams, undertricks to the defenders and honours to the holder
// above it. The side is vulnerable as the board shows it: a board dealt
// under rubber scoring takes that from the sheet (a side with a game); one
// dealt before (an earlier board, the scoring changed during the hand) keeps
// the vulnerability it was bid at.
scoring::RubberRows PostedByTheLaws(scoring::RubberRows sheet, const GameState& s,
                                    bool vulnerable) {
    scoring::RollRubberScore(sheet);
    const int level = BidLevel(s.LastContract), strain = BidStrain(s.LastContract);
    const int side = s.DeclarerSeat & 1, other = 1 - side;
    const int x = s.DoubledState;
    const int odd = s.DeclarerTricks - 6;
    const int perTrick = strain <= Diamonds ? 20 : 30;
    int above = 0, below = 0;
    if (odd < level) {
        const int down = level - odd;
        int penalty = x == 0 ? down * (vulnerable ? 100 : 50)
                      : vulnerable
                          ? 200 + (down - 1) * 300
                          : 100 + std::min(down - 1, 2) * 200 + std::max(down - 3, 0) * 300;
        if (x == 2) penalty *= 2;
        sheet[other][2] += penalty;
    } else {
        below = (perTrick * level + (strain == NoTrump ? 10 : 0)) * (x == 0 ? 1 : 2 * x);
        const int over = odd - level;
        above = x == 0 ? over * perTrick : (over * (vulnerable ? 200 : 100) + 50) * x;
        if (level == 6) above += vulnerable ? 750 : 500;
        if (level == 7) above += vulnerable ? 1500 : 1000;
        sheet[side][2] += above;
        const int column = 4 + sheet[0][0] + sheet[1][0];
        if (column <= 6) {
            sheet[side][column] += below;
            if (sheet[side][column] >= 100) {
                sheet[side][0] += 1;
                if (sheet[side][0] == 2) sheet[side][2] += sheet[other][0] == 0 ? 700 : 500;
            }
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        const int held = HonoursHeld(s, seat, strain);
        if (held >= 4) {
            sheet[seat & 1][2] += held == 5 || strain == NoTrump ? 150 : 100;
            break;
        }
    }
    return sheet;
}

class Player {
public:
    Player(const RandomPlayerSettings& settings, RandomPlayerReport& report)
        : settings_(settings), report_(report), rng_(settings.Seed) {}

    void Run() {
        std::string error;
        if (!folder_.Prepare({TRICKWORTH_DATA_DIR}, &error)) return Fault("prepare: " + error);
        deal::OptionsRec options;
        options.PlayerName = "Tester";
        options.ThinkingTime = 1;
        options.CleanClose = options.RunStamp;
        if (!folder_.Write(deal::OptionsFileName, deal::WriteOptionsRecord(options), &error))
            return Fault("options: " + error);
        prompts_.OnQuestion = [this](const std::string& q, bool yes) { Answered(q, yes); };
        // What may be seen as the machine is handed over to a match's next
        // player (the message, the match player dialog and its buttons), on
        // every page of the score book (F7, in the auction and the play too)
        // and in the Custom Dealer.
        WatchWhatIsSeen(
            prompts_,
            [this]() -> TableRun* { return report_.Faults.empty() ? run_.get() : nullptr; },
            [this](const std::string& f) { Fault(f); });
        prompts_.KeepTournaments = true;
        if (!Start()) return;
        while (report_.Faults.empty() && report_.Boards < settings_.Boards) {
            if (++sinceDeal_ > 3000) return Fault("no board dealt in 3000 commands");
            Step();
        }
        if (!report_.Faults.empty()) return;
        Send("quit", [this] { run_->table.ShutDown(); });
        run_.reset();
        CheckLedger();
    }

private:
    int Random(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool OneIn(int n) { return Random(n) == 0; }

    void Fault(const std::string& what) {
        std::ostringstream f;
        f << "seed " << settings_.Seed << ", board " << report_.Boards << ": " << what;
        f << "\n  last commands:";
        for (const std::string& c : recent_)
            f << " | " << c;
        report_.Faults.push_back(f.str());
    }

    bool Start() {
        run_ = std::make_unique<TableRun>(folder_, prompts_, clock_);
        run_->view.KeepLines = false;
        run_->view.OnLine = [this](const std::string& line) { OnLine(line); };
        bool started = false;
        Send("start", [&] { started = run_->table.StartUp(); });
        if (report_.Faults.empty() && !started) Fault("start-up failed");
        return started;
    }

    bool LastCardDown() const {
        const GameState& s = run_->state;
        return s.GamePhase == PhasePlay && s.OpenRoom && s.CardsPlayed == 52;
    }

    bool InMatchRange(int board) const {
        const deal::OptionsRec& o = run_->state.Options;
        return o.MatchLastBoard > 0 && o.MatchFirstBoard <= board && board <= o.MatchLastBoard;
    }

    // A match newly started of up to 8 boards is played through to the
    // hand-over one time in two: its boards one after another (Rebid Hand
    // still), the program neither leaving it nor quitting, which starts
    // again away from its boards; after a hand-over the next player plays
    // it through one time in three.
    bool ThroughMatch() {
        const deal::OptionsRec& o = run_->state.Options;
        if (o.MatchLastBoard <= 0) return throughMatch_ = false;
        if (match_ != std::pair{o.MatchFirstBoard, o.MatchLastBoard}) {
            match_ = {o.MatchFirstBoard, o.MatchLastBoard};
            throughMatch_ = o.MatchLastBoard - o.MatchFirstBoard < 8 && OneIn(2);
        }
        return throughMatch_;
    }

    // The tables the board of the hand file must have once its hand has
    // ended, `tables` being those it has with the user's own recorded.
    TableCount AfterTheHand(int tables) const {
        const deal::TZKF& file = run_->handFile;
        const bool secondRoom =
            run_->state.Options.ScoringMethod != 2 && tables == 1 && !InMatchRange(file.DealNumber);
        return {file.FileName, file.DealNumber, tables + (secondRoom ? 1 : 0)};
    }

    // The program ends (whatever is in progress) and starts again. A board
    // played to its last card is ended and recorded by the ending, as Clear
    // Table would; a board left before that keeps the tables it had.
    void Restart() {
        deal::TZKF& file = run_->handFile;
        const GameState& s = run_->state;
        std::optional<Recorded> recorded;
        std::optional<TableCount> count;
        if (LastCardDown()) {
            const bool listed = file.AlreadyPlayed(s.Options.PlayerName);
            const int tables = file.TableCount() + (listed ? 0 : 1);
            count = AfterTheHand(tables);
            if (boardOpen_) ++report_.Finished;
            if (!listed) {
                recorded = Recorded{file.FileName, file.DealNumber, tables, {}, GridOf(s)};
                for (const std::string& call : s.Auction)
                    recorded->Bids.push_back(BidShortText(std::stoi(call)));
            }
        } else if (boardOpen_ && s.GamePhase != PhaseHandOver) {
            count = TableCount{file.FileName, file.DealNumber, file.TableCount()};
        }
        Send("quit", [this] { run_->table.ShutDown(); });
        run_.reset();
        boardOpen_ = false;
        ++report_.Restarts;
        if (recorded) pending_.push_back(*recorded);
        if (count) counts_.push_back(*count);
        CheckPending();
        CheckLedger();
        if (report_.Faults.empty()) Start();
    }

    // With the last card down, one of the ways of leaving the board, each as
    // the window offers it: Next Hand, Prior Hand, Rebid Hand, a program
    // mode (from the Dealer Options panel, or the random seed's menu item),
    // or quitting.
    void LeaveAtLastCard() {
        const TableScreen& screen = run_->view.Screen();
        const bool through = ThroughMatch();
        std::vector<std::string> ways = {"next hand"};
        if (!through) ways.push_back("quit");
        if (!through && screen.Enabled(table::TableCommand::PriorHand))
            ways.push_back("prior hand");
        if (screen.Enabled(table::TableCommand::RebidHand)) ways.push_back("rebid hand");
        for (int mode = 0; mode <= 6 && !through; ++mode)
            ways.push_back("program mode " + std::to_string(mode));
        const std::string way =
            ways[static_cast<std::size_t>(Random(static_cast<int>(ways.size())))];
        const int boards = report_.Boards;
        table::TableController& t = run_->table;
        if (way == "quit") {
            Restart();
        } else if (way == "next hand") {
            Send(way, [&t] { t.NextBoard(); });
        } else if (way == "prior hand") {
            Send(way, [&t] { t.PriorBoard(); });
        } else if (way == "rebid hand") {
            Send("rebid hand menu", [&t] { t.RebidHand(); });
        } else {
            const int mode = way.back() - '0';
            if (mode == 4) {
                Send("random seed", [&t] { t.GamePanelClick(4); });
            } else {
                Send("dealer options", [&t] { t.DealingOptionsClick(); });
                Send(way, [this, mode] { run_->table.GamePanelClick(mode); });
            }
        }
        // Left: the program ended, or another board (or the same again) dealt.
        if (report_.Faults.empty() && (way == "quit" || report_.Boards > boards))
            ++report_.LeftAtLastCard[way];
    }

    // In the middle of a board a dialog of the Dealer Options panel (the
    // Custom Dealer more often than the others) is looked at and left
    // without a choice, and then the panel: the board goes on where it was.
    void LookAtADialog() {
        static constexpr int Modes[] = {1, 2, 2, 2, 3, 5, 6};
        // Play a Match left without a choice leaves the match.
        const int modes = static_cast<int>(std::size(Modes)) - (ThroughMatch() ? 1 : 0);
        const int mode = Modes[Random(modes)];
        const GameState& s = run_->state;
        const auto where = [this, &s] {
            std::ostringstream w;
            w << run_->handFile.FileName << " board " << run_->handFile.DealNumber << ", phase "
              << int(s.GamePhase) << ", call " << s.CallCount << ", card " << int(s.CardsPlayed);
            return w.str();
        };
        const std::string before = where();
        Send("dealer options", [this] { run_->table.DealingOptionsClick(); });
        prompts_.CancelEveryDialog = true;
        Send("program mode " + std::to_string(mode) + " cancelled",
             [this, mode] { run_->table.GamePanelClick(mode); });
        prompts_.CancelEveryDialog = false;
        Send("dealer options cancel", [this] { run_->table.BitBtn1Click(); });
        if (report_.Faults.empty() && run_ && where() != before)
            Fault("a dialog left without a choice in the middle of " + before + " left it at " +
                  where());
    }

    // In the auction the deal is saved twice into "Saved Hands.zkf" (its
    // cards then stand under two numbers there), and one of the two is
    // replayed from there (Replay Hands): the other is a copy of the board
    // in play.
    void ReplayACopy() {
        prompts_.NextSaves = 2;
        Send("save hand twice", [this] { run_->table.ArchiveHand1Click(); });
        std::string bytes, error;
        if (!report_.Faults.empty() || !run_ ||
            !folder_.Read(deal::SavedHandsFileName + std::string(".zkf"), bytes, &error))
            return;
        prompts_.NextReplayFile = deal::SavedHandsFileName + std::string(".zkf");
        prompts_.NextReplayBoard = deal::LastDealOfText(bytes) - Random(2);
        const int boards = report_.Boards;
        Send("dealer options", [this] { run_->table.DealingOptionsClick(); });
        Send("program mode 5", [this] { run_->table.GamePanelClick(5); });
        prompts_.NextReplayFile.clear();
        if (report_.Boards > boards) ++report_.Copies;
    }

    // One command of the window, chosen as a player would: mostly calls and
    // cards, now and then anything else on offer.
    void Step() {
        GameState& s = run_->state;
        // With the last card down the board is often left there (a board
        // played out always); now and then the program ends in the middle of
        // a board.
        if (LastCardDown() && (playOut_ || OneIn(2))) return LeaveAtLastCard();
        const bool through = ThroughMatch();
        if (!through && OneIn(250)) return Restart();
        if (boardOpen_ && !LastCardDown() && !(playOut_ && s.GamePhase == PhasePlay) &&
            s.GamePhase != PhaseHandOver && OneIn(60))
            return LookAtADialog();
        if (s.GamePhase == PhaseBidding && !through && OneIn(150)) return ReplayACopy();
        if (s.GamePhase == PhaseHandOver && endedBoard_) {
            endedBoard_ = false;
            // Between boards: what a player changes.
            switch (Random(10)) {
            case 0:
                if (through) break;
                return Restart();
            case 1: {
                if (through) break;
                const int mode = Random(7);
                Send("dealer options", [this] { run_->table.DealingOptionsClick(); });
                Send("program mode " + std::to_string(mode),
                     [this, mode] { run_->table.GamePanelClick(mode); });
                return;
            }
            case 2:
                Send("preferences", [this] {
                    table::PreferenceChoices c = run_->table.LoadPreferences();
                    Preferences(c);
                    run_->table.SetupOptions1Click(c);
                });
                return;
            default: break;
            }
        }
        const auto commands =
            WindowCommands(*run_, [this](table::PreferenceChoices& c) { Preferences(c); });
        // A group by its weight among those on offer, then a command of it.
        // A board the player plays out is played by its cards and the play
        // pad's Hint and Clear Table only, to its last card.
        std::array<int, 7> weights = {30, 30, 30, 6, 3, 8, 4}; // by CommandGroup
        if (playOut_ && s.GamePhase == PhasePlay) weights = {0, 30, 30, 0, 0, 0, 0};
        std::array<std::vector<const WindowCommand*>, 7> groups;
        for (const WindowCommand& c : commands)
            if (!through ||
                (c.Name != "dealer options" && c.Name != "random seed" && c.Name != "prior hand"))
                groups.at(static_cast<std::size_t>(c.Group)).push_back(&c);
        int total = 0;
        for (std::size_t g = 0; g < groups.size(); ++g)
            total += groups[g].empty() ? 0 : weights[g];
        if (total == 0) return Fault("the window offers no command");
        int pick = Random(total);
        std::size_t g = 0;
        while (groups[g].empty() || pick >= weights[g]) {
            if (!groups[g].empty()) pick -= weights[g];
            ++g;
        }
        std::vector<const WindowCommand*> group = groups[g];
        // Of the cards, mostly one the seat to play may play.
        if (g == static_cast<std::size_t>(CommandGroup::Card) && !OneIn(8)) {
            std::vector<const WindowCommand*> legal;
            for (const WindowCommand* c : group)
                if (LegalCard(c->Name)) legal.push_back(c);
            if (!legal.empty()) group = legal;
        }
        const WindowCommand& command =
            *group[static_cast<std::size_t>(Random(static_cast<int>(group.size())))];
        Send(command.Name, command.Send);
    }

    bool LegalCard(const std::string& name) const {
        const GameState& s = run_->state;
        if (s.GamePhase != PhasePlay || name.size() < 10) return false;
        if (name[5] != SeatLetters[s.CurrentSeat][0]) return false;
        const int suit = SuitOfLetter(name.substr(8, 1));
        const THands& hand = s.Hands[s.CurrentSeat];
        return s.TrickPosition == 1 || s.TrickComplete || suit == s.LedSuit ||
               hand.Suits[s.LedSuit].Cards == 0;
    }

    void Preferences(table::PreferenceChoices& c) {
        static const deal::SeatSet Plays[] = {deal::SeatBit(South),
                                              deal::SeatBit(South),
                                              deal::SeatBit(South),
                                              deal::SeatBit(South),
                                              0,
                                              deal::SeatBit(North) | deal::SeatBit(South),
                                              deal::SeatBit(East) | deal::SeatBit(West),
                                              deal::AllSeats};
        static const deal::SeatSet Sees[] = {deal::SeatBit(South), deal::SeatBit(South),
                                             deal::SeatBit(South) | deal::SeatBit(North),
                                             deal::AllSeats};
        const deal::SeatSet plays = Plays[Random(8)], sees = Sees[Random(4)];
        for (int seat = 0; seat < 4; ++seat) {
            c.Play[seat] = (plays & deal::SeatBit(seat)) != 0;
            c.See[seat] = (sees & deal::SeatBit(seat)) != 0;
        }
        c.ScoringMethod = Random(3);
        c.ThinkingTime = 1 + Random(3);
        c.SuitOrder = Random(2);
    }

    // Sends one command and checks the table after it.
    void Send(const std::string& name, const std::function<void()>& send) {
        if (!report_.Faults.empty() || !run_) return;
        ++report_.Commands;
        recent_.push_back(name);
        if (recent_.size() > 24) recent_.pop_front();
        const GameState& s = run_->state;
        if (settings_.Trace) {
            std::ostringstream t;
            t << name << " [phase " << int(s.GamePhase) << ", board " << run_->handFile.DealNumber
              << " of " << run_->handFile.FileName << ", cards " << int(s.CardsPlayed) << ", "
              << SeatNames[s.CurrentSeat] << " to play]";
            settings_.Trace(t.str());
        }
        // What the end of the hand is checked against, should this command end it.
        if (s.GamePhase == PhaseAuctionOver || s.GamePhase == PhasePlay) {
            listedBefore_ = run_->handFile.AlreadyPlayed(s.Options.PlayerName);
            tablesBefore_ = run_->handFile.TableCount();
            sheetBefore_ = s.Options.Rubber.Values;
        }
        // A board (or a replay) played to its last card, should this command
        // deal another, is ended first, as Clear Table ends it: its table is
        // then checked as every board's is.
        const bool lastCardDown = s.GamePhase == PhasePlay && s.OpenRoom && s.CardsPlayed == 52;
        const int boards = report_.Boards, ends = handEnds_;
        clock_.Advance(OneIn(4) ? Random(400) : 1000);
        const std::size_t prompts = prompts_.Log.size();
        try {
            send();
        } catch (const LogicError& e) {
            return Fault(name + ": Logic Error " + e.what());
        } catch (const std::exception& e) {
            return Fault(name + ": " + e.what());
        }
        report_.Prompts += static_cast<int>(prompts_.Log.size() - prompts);
        for (const std::string& prompt : prompts_.Log)
            if (HandingOverAt(prompt) && prompt.starts_with("message: ")) {
                ++report_.HandOvers;
                throughMatch_ = OneIn(3);
            }
        prompts_.Log.clear();
        if (!prompts_.Errors.empty()) return Fault(name + ": error box " + prompts_.Errors.front());
        // The window is gone once the program has ended.
        if (!run_ || name == "quit") return;
        if (lastCardDown && report_.Boards > boards && handEnds_ == ends)
            return Fault(name + ": the board played to its last card is not ended and recorded");
        if (const std::string fault = TableFault(*run_); !fault.empty())
            return Fault(name + ": " + fault);
        if (const std::string fault = SightFault(*run_); !fault.empty())
            return Fault(name + ": " + fault);
        CheckPending();
    }

    void OnLine(const std::string& line) {
        if (line.starts_with("board ")) {
            ++report_.Boards;
            sinceDeal_ = 0;
            boardOpen_ = true;
            // One board in two the player means to play out, if it gets
            // to the play.
            playOut_ = OneIn(2);
            CheckRubberVulnerability();
        } else if (line == "redraw all up" && run_->state.GamePhase == PhaseHandOver &&
                   run_->state.OpenRoom) {
            // The end of the hand, the board's own or a replay's.
            ++handEnds_;
            if (!boardOpen_) return;
            boardOpen_ = false;
            BoardEnded();
        }
    }

    // A new board dealt under rubber scoring: a side is vulnerable exactly
    // when it has won a game of the rubber (the sheet as the deal found it,
    // a finished rubber already settled).
    void CheckRubberVulnerability() {
        const deal::TZKF& file = run_->handFile;
        if (!file.TakesNewBoards()) return;
        int& newest = newestBoard_[file.FileName];
        if (file.DealNumber <= newest) return;
        newest = file.DealNumber;
        const GameState& s = run_->state;
        if (s.Options.ScoringMethod != 2) return;
        for (int side = 0; side < 2; ++side) {
            const int games = s.Options.Rubber.Values[side][0]; // the rows: N-S, then E-W
            if (file.VulStatus(side == 0 ? NorthSouth : EastWest) != (games > 0)) {
                std::ostringstream f;
                f << "board " << file.DealNumber << " is dealt with " << file.WhosVul()
                  << " vulnerable; the rubber's games are " << s.Options.Rubber.Values[0][0] << "-"
                  << s.Options.Rubber.Values[1][0] << " (N-S, E-W)";
                return Fault(f.str());
            }
        }
    }

    // The hand has just ended and, unless the player has played the board
    // before, its table has just been written.
    void BoardEnded() {
        const GameState& s = run_->state;
        deal::TZKF& file = run_->handFile;
        ++report_.Finished;
        endedBoard_ = true;
        const int tables = file.TableCount();
        if (tables != tablesBefore_ + (listedBefore_ ? 0 : 1)) {
            std::ostringstream f;
            f << file.FileName << " board " << file.DealNumber << " has " << tables
              << " tables after the hand, " << tablesBefore_ << " before it"
              << (listedBefore_ ? " (played before: no table is recorded)" : "");
            return Fault(f.str());
        }
        counts_.push_back(AfterTheHand(tables));
        if (!listedBefore_) {
            Recorded r{file.FileName, file.DealNumber, run_->table.OpenRoomTable(), {}, GridOf(s)};
            for (const std::string& call : s.Auction)
                r.Bids.push_back(BidShortText(std::stoi(call)));
            pending_.push_back(std::move(r));
        }
        if (s.Options.ScoringMethod == 2 && IsBid(s.LastContract)) {
            ++report_.Rubber;
            const auto expected = PostedByTheLaws(
                sheetBefore_, s, run_->handFile.VulStatus(SideOfSeat(s.DeclarerSeat)));
            for (int side = 0; side < 2; ++side)
                for (int cell : {0, 1, 4, 5, 6}) {
                    const auto got = s.Options.Rubber.Values[side][cell];
                    if (got != expected[side][cell]) {
                        std::ostringstream f;
                        f << "the rubber sheet's cell " << cell << " of side " << side << " is "
                          << got << ", the laws post " << expected[side][cell] << " ("
                          << BidShortText(s.LastContract) << " by " << SeatNames[s.DeclarerSeat]
                          << ", " << s.DeclarerTricks << " tricks)";
                        return Fault(f.str());
                    }
                }
            for (int side = 0; side < 2; ++side) {
                const auto& got = s.Options.Rubber.Values[side];
                if (got[2] + got[3] != expected[side][2] + expected[side][3]) {
                    std::ostringstream f;
                    f << "the rubber sheet's points above the line of side " << side << " are "
                      << got[2] + got[3] << ", the laws post "
                      << expected[side][2] + expected[side][3] << " ("
                      << BidShortText(s.LastContract) << " doubled " << int(s.DoubledState)
                      << " by " << SeatNames[s.DeclarerSeat] << ", " << s.DeclarerTricks
                      << " tricks; games before " << sheetBefore_[0][0] << "-" << sheetBefore_[1][0]
                      << ", board vulnerable " << run_->handFile.WhosVul() << ")";
                    return Fault(f.str());
                }
            }
        }
    }

    // The tables written by the last command, read back from the files.
    void CheckPending() {
        for (const TableCount& c : counts_) {
            auto file = ReadBack(c.File);
            if (!file) return;
            const int tables = file->ReadDeal(c.Board) ? file->TableCount() : 0;
            if (tables != c.Tables) {
                std::ostringstream f;
                f << c.File << " board " << c.Board << " has " << tables << " tables, not "
                  << c.Tables;
                return Fault(f.str());
            }
        }
        counts_.clear();
        for (const Recorded& r : pending_) {
            Check(r);
            if (!report_.Faults.empty()) return;
            ledger_.push_back(r);
            ++report_.Recorded;
        }
        if (!pending_.empty()) CheckFilesReadWhole();
        pending_.clear();
    }

    // A hand file as it stands on disk, read by a copy of the hand-file object.
    std::unique_ptr<deal::TZKF> ReadBack(const std::string& name) {
        auto file = std::make_unique<deal::TZKF>(folder_, quiet_);
        std::string bytes, error;
        if (!folder_.Read(name, bytes, &error)) {
            Fault(name + " cannot be read: " + error);
            return nullptr;
        }
        file->OpenText(name, bytes);
        if (!quiet_.Errors.empty()) {
            Fault(name + " does not read whole: " + quiet_.Errors.front());
            return nullptr;
        }
        return file;
    }

    void Check(const Recorded& r) {
        auto file = ReadBack(r.File);
        if (!file) return;
        std::ostringstream where;
        where << r.File << " board " << r.Board << " table " << r.Table << ": ";
        if (!file->ReadDeal(r.Board) || file->TableCount() < r.Table)
            return Fault(where.str() + "not in the file");
        file->ReadTable(r.Table);
        std::vector<std::string> bids;
        for (const std::string& token : file->Bids)
            bids.push_back(BidOf(token));
        if (bids != r.Bids) return Fault(where.str() + "the calls are not those made");
        std::vector<std::string> grid;
        for (const std::string& token : file->PlayTokens)
            grid.push_back(token.substr(0, 2));
        if (grid != r.Grid) return Fault(where.str() + "the cards are not those played");
        // The board's other tables (the second room's, other players') too.
        for (int t = 1; t <= file->TableCount(); ++t)
            if (const std::string fault = RecordedTableFault(*file, r.Board, t); !fault.empty())
                return Fault(fault);
        if (const std::string fault = BoardResultsFault(*file, r.Board); !fault.empty())
            return Fault(where.str() + fault);
    }

    void CheckFilesReadWhole() {
        for (const auto& entry : std::filesystem::directory_iterator(temp_.Path())) {
            if (entry.path().extension() != ".zkf") continue;
            if (!ReadBack(entry.path().filename().string())) return;
        }
    }

    void CheckLedger() {
        for (const Recorded& r : ledger_) {
            Check(r);
            if (!report_.Faults.empty()) return;
        }
        CheckFilesReadWhole();
    }

    // A file deleted, or "Start a New Hands file at hand number 1?" answered
    // Yes ("New Hands.zkf" becomes "Old Hands.zkf", whose boards the player
    // has let go).
    void Answered(const std::string& question, bool yes) {
        if (!yes) return;
        // What the run expects of the files: the tables recorded, those just
        // written and the boards' counts of tables.
        auto each = [this](auto&& f) {
            f(ledger_);
            f(pending_);
            f(counts_);
        };
        // "Delete the X File": the player lets its boards go.
        const std::string del = "Delete the ", file = " File";
        if (question.starts_with(del) && question.ends_with(file)) {
            const std::string name =
                question.substr(del.size(), question.size() - del.size() - file.size());
            each([&](auto& list) {
                std::erase_if(list, [&](const auto& r) { return r.File == name; });
            });
            newestBoard_.erase(name);
            return;
        }
        if (question.find("Start a New Hands file") == std::string::npos) return;
        newestBoard_.erase(deal::NewHandsFileName);
        each([](auto& list) {
            std::erase_if(list, [](const auto& r) { return r.File == "Old Hands.zkf"; });
            for (auto& r : list)
                if (r.File == deal::NewHandsFileName) r.File = "Old Hands.zkf";
        });
    }

    const RandomPlayerSettings& settings_;
    RandomPlayerReport& report_;
    std::mt19937 rng_;
    TempFolder temp_{FastTempBase()};
    deal::ProgramFolder folder_{temp_.Path()};
    FakeClock clock_{5};
    AnsweringPrompts prompts_{[this](int n) { return Random(n); }};
    AnsweringPrompts quiet_{[](int) { return 0; }};
    std::unique_ptr<TableRun> run_;

    std::deque<std::string> recent_;
    int sinceDeal_ = 0;
    bool boardOpen_ = false;
    bool playOut_ = false; // the board is played out to its last card
    int handEnds_ = 0;
    bool endedBoard_ = false;
    // A match the player means to play through to the hand-over (by the
    // match's first and last boards), and whether it does.
    std::pair<int, int> match_{};
    bool throughMatch_ = false;
    bool listedBefore_ = false;
    int tablesBefore_ = 0;
    scoring::RubberRows sheetBefore_{};
    std::vector<Recorded> pending_;
    std::vector<TableCount> counts_;
    std::vector<Recorded> ledger_;
    // The newest board dealt in each file that takes new boards.
    std::map<std::string, int> newestBoard_;
};

} // namespace

RandomPlayerReport PlayAtRandom(const RandomPlayerSettings& settings) {
    RandomPlayerReport report;
    Player(settings, report).Run();
    return report;
}

} // namespace tw::test
