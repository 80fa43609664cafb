// The table never acts out of its phase. In every state a board passes
// through (the Dealer Options panel, each seat to call, the auction over, a
// lead, a card to follow, a trick complete, the 52nd card down, with
// matchpoints, in a tournament file, on a match's last board and in a replay
// too, the Dealer Options panel up in the middle of the play, with the last
// trick and after a match with its pad open, the hand over, a replay, a
// rebid, the second room, a match, the machine handed over to the match's
// next player and that hand-over cancelled), every command the window offers
// there is sent once, from a fresh run brought to that state, and so is each
// way the program ends (Exit or the window closed, and a signal), after which
// the program starts again on the same folder: nothing throws, the hands are
// the deal less the cards played, the table shows the trick in play and no
// other, no board is recorded that was not bid and played to its end, nor in
// another file than its own, and none that was is lost.
//
// In every state, after every command, as the hand-over message and the
// match player dialog come up, and on every page of the score book opened
// by a command, the player sees only what may be seen: of the board in
// play, no hand but those the player may see and no contract or trick count
// but this table's, in the table view and in the score book; as the machine
// is handed over, no hand and no contract.
#include "deal/DealSources.h"
#include "deal/GameState.h"
#include "deal/LogicError.h"
#include "deal/Options.h"
#include "scoring/Match.h"
#include "support/AnsweringPrompts.h"
#include "support/FakeClock.h"
#include "support/TableDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace tw::test {
namespace {

// The lowest card the seat to play may play.
CardCode LowestCard(const GameState& s) {
    const THands& hand = s.Hands[s.CurrentSeat];
    for (int suit = 0; suit < 4; ++suit) {
        if (s.TrickPosition != 1 && !s.TrickComplete && hand.Suits[s.LedSuit].Cards != 0 &&
            suit != s.LedSuit)
            continue;
        if (hand.Suits[suit].Cards)
            return MakeCard(suit, HoldingLowestRank(hand.Suits[suit].Cards));
    }
    return 0;
}

// Every file of the folder (hand files, statistics, options), as saved.
std::map<std::string, std::string> SavedFiles(const deal::ProgramFolder& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.starts_with(".")) continue;
        std::string bytes, error;
        folder.Read(name, bytes, &error);
        files[name] = bytes;
    }
    return files;
}

// The shipped tournament file.
constexpr const char* TournamentFile = "TF Club Night.zkf";

// A run of the program in a folder of its own, every prompt answered Yes,
// OK or Accept, the player Tester at South, the quickest thinking.
struct Table {
    TempFolder temp{FastTempBase()};
    deal::ProgramFolder folder{temp.Path()};
    FakeClock clock{5};
    // The answers of the prompts, in order; then always the first choice
    // (Yes, OK, Accept).
    std::deque<int> Answers;
    // A signal is ending the run: nobody is there to answer, and the window
    // answers No to whatever it would have asked.
    bool signalled = false;
    AnsweringPrompts prompts{[this](int) {
        if (signalled) {
            ADD_FAILURE() << "a question asked while a signal ends the program";
            return 1;
        }
        if (Answers.empty()) return 0;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }};
    std::unique_ptr<TableRun> run;

    explicit Table(int scoring = 0, deal::SeatSet plays = deal::SeatBit(South)) {
        std::string error;
        if (!folder.Prepare({TRICKWORTH_DATA_DIR}, &error)) throw std::runtime_error(error);
        deal::OptionsRec options;
        options.PlayerName = "Tester";
        options.ThinkingTime = 1;
        options.ScoringMethod = static_cast<std::uint8_t>(scoring);
        options.HandsYouPlay = plays;
        options.CleanClose = options.RunStamp;
        if (!folder.Write(deal::OptionsFileName, deal::WriteOptionsRecord(options), &error))
            throw std::runtime_error(error);
        // What may be seen as the machine is handed over to a match's next
        // player (the message, the match player dialog and its buttons), on
        // every page of the score book and in the Custom Dealer.
        WatchWhatIsSeen(
            prompts, [this] { return run.get(); },
            [](const std::string& f) { ADD_FAILURE() << f; });
        run = std::make_unique<TableRun>(folder, prompts, clock);
        if (!run->table.StartUp()) throw std::runtime_error("start-up failed");
    }
    GameState& S() { return run->state; }
    table::TableController& T() { return run->table; }

    // The program ended as the window's close ends it, by Exit (the menu or
    // the window closed) or by a signal (a logout, the terminal closed), and
    // started again on the same folder as the program's start does it. The
    // table shuts down between commands, and shows and asks nothing then.
    // With `clearFirst`, a board whose 52 cards are down is ended by Clear
    // Table just before.
    bool clearFirst = false;
    // The folder's files as the program left them when it last ended.
    std::map<std::string, std::string> savedAtTheEnd;
    void EndAndStartAgain(bool signal) {
        if (clearFirst && S().GamePhase == PhasePlay && S().CardsPlayed == 52) T().ClearPlay();
        const auto asked = prompts.Log.size();
        const auto shown = run->view.Lines().size();
        signalled = signal;
        T().ShutDown();
        signalled = false;
        for (auto line = prompts.Log.begin() + static_cast<std::ptrdiff_t>(asked);
             line != prompts.Log.end(); ++line)
            ADD_FAILURE() << "shown while the program ends: " << *line;
        for (auto line = run->view.Lines().begin() + static_cast<std::ptrdiff_t>(shown);
             line != run->view.Lines().end(); ++line)
            ADD_FAILURE() << "shown on the table while the program ends: " << *line;
        savedAtTheEnd = SavedFiles(folder);
        run.reset();
        run = std::make_unique<TableRun>(folder, prompts, clock);
        if (!run->table.StartUp()) throw std::runtime_error("start-up failed");
    }

    // The user's pass at every turn until the auction ends.
    void PassToTheEnd() {
        for (int guard = 0; S().GamePhase == PhaseBidding && guard < 60; ++guard)
            T().ProcessBid("P");
    }
    // One step of the play as the user makes it: a complete trick cleared,
    // else the user's lowest card (the time of a double-click gone by).
    void PlayStep() {
        clock.Advance(1000);
        if (S().TrickComplete)
            T().ClearPlay();
        else
            T().PlayUserCard(LowestCard(S()));
    }
    // Steps of the play until `reached` holds; false when the hand ends first.
    bool PlayUntil(const std::function<bool(const GameState&)>& reached) {
        for (int guard = 0; guard < 200 && S().GamePhase == PhasePlay; ++guard) {
            if (reached(S())) return true;
            PlayStep();
        }
        return S().GamePhase == PhasePlay && reached(S());
    }
    // Deals boards until one ends in a contract (or, with `passedOut`, in
    // four passes), the user passing throughout.
    bool AuctionEnding(bool passedOut) {
        for (int board = 0; board < 40; ++board) {
            T().NextBoard();
            PassToTheEnd();
            if (S().GamePhase == PhaseAuctionOver && (S().LastContract == CallPass) == passedOut)
                return true;
        }
        return false;
    }
    bool UserToPlay() const {
        const GameState& s = run->state;
        return s.Hands[s.CurrentSeat].HumanControlled && !s.TrickComplete;
    }
};

using Reach = std::function<bool(Table&)>;

bool ToSeatToCall(Table& t, Seat seat) {
    t.T().NextBoard();
    // One round of calls, then calls taken back until the seat is to call.
    if (t.S().GamePhase == PhaseBidding) t.T().ProcessBid("P");
    for (int guard = 0; guard < 8 && t.S().GamePhase == PhaseBidding; ++guard) {
        if (t.T().SeatToCall() == seat) return true;
        if (t.S().CallCount == 0) return false;
        t.T().ButTakeBackBidClick();
    }
    return t.S().GamePhase == PhaseBidding && t.T().SeatToCall() == seat;
}

bool ToPlay(Table& t, const std::function<bool(const GameState&)>& reached) {
    if (!t.AuctionEnding(false)) return false;
    t.T().StartPlay();
    return t.PlayUntil(reached);
}

// The play to its end: the user's cards and Clear Table after each trick.
bool ToHandOver(Table& t) {
    ToPlay(t, [](const GameState&) { return false; });
    return t.S().GamePhase == PhaseHandOver;
}

// Replay Hand played to its last card.
bool ToReplayLastCard(Table& t) {
    if (!ToHandOver(t)) return false;
    t.T().EOSReplayClick();
    return t.PlayUntil([](const GameState& s) { return s.CardsPlayed == 52; });
}

bool ToMatch(Table& t) {
    t.T().NextBoard();
    t.T().GamePanelClick(6);
    return t.S().Options.MatchLastBoard > 0 && t.S().GamePhase == PhaseBidding;
}

// A 4-board match played to its last board's end, or (`lastCard`) to its
// last board's 52nd card, the last trick on the table.
bool ToMatchLastBoard(Table& t, bool lastCard) {
    if (!ToMatch(t)) return false;
    for (int board = 0; board < 4; ++board) {
        if (board > 0) t.T().NextBoard();
        t.PassToTheEnd();
        t.T().StartPlay();
        t.PlayUntil([last = lastCard && board == 3](const GameState& s) {
            return last && s.CardsPlayed == 52;
        });
    }
    const std::uint8_t phase = lastCard ? PhasePlay : PhaseHandOver;
    return t.S().GamePhase == phase && t.run->handFile.DealNumber == t.S().Options.MatchLastBoard;
}

// After the match's last board, Next Hand: the hand-over message, then the
// match player dialog closed with a player chosen, or cancelled; its Score
// Book looked at before the choice and its Match Results after it, or its
// Match Results before Cancel.
bool ToMachineHandedOver(Table& t, bool cancel) {
    if (!ToMatchLastBoard(t, false)) return false;
    // Score Book (no page changed), OK with "Rival", Match Results; or Match
    // Results, Cancel.
    t.Answers = cancel ? std::deque<int>{1, 3} : std::deque<int>{0, 0, 0, 1, 1};
    t.T().NextBoard();
    const deal::OptionsRec& o = t.S().Options;
    if (cancel)
        return t.T().DealerOptionsShowing() && t.run->handFile.DealNumber == o.MatchLastBoard;
    return o.PlayerName == "Rival" && t.S().GamePhase == PhaseBidding &&
           t.run->handFile.DealNumber == o.MatchFirstBoard;
}

struct State {
    const char* Name;
    int Scoring;
    Reach To;
};

const State States[] = {
    {"DealerOptions", 0, [](Table&) { return true; }},
    {"SouthToCall", 0, [](Table& t) { return ToSeatToCall(t, South); }},
    {"WestToCall", 0, [](Table& t) { return ToSeatToCall(t, West); }},
    {"NorthToCall", 0, [](Table& t) { return ToSeatToCall(t, North); }},
    {"EastToCall", 0, [](Table& t) { return ToSeatToCall(t, East); }},
    {"TestPad", 0,
     [](Table& t) {
         if (!ToSeatToCall(t, South)) return false;
         t.T().ButTestitClick();
         return t.S().GamePhase == PhaseTestPad;
     }},
    {"AuctionOver", 0, [](Table& t) { return t.AuctionEnding(false); }},
    {"PassedOutImps", 0, [](Table& t) { return t.AuctionEnding(true); }},
    {"PassedOutRubber", 2, [](Table& t) { return t.AuctionEnding(true); }},
    {"UserToLead", 0,
     [](Table& t) {
         return ToPlay(t, [&t](const GameState& s) {
             return t.UserToPlay() && s.TrickPosition == 1 && s.CardsPlayed > 0;
         });
     }},
    {"UserToFollow", 0,
     [](Table& t) {
         return ToPlay(t,
                       [&t](const GameState& s) { return t.UserToPlay() && s.TrickPosition > 1; });
     }},
    {"TrickComplete", 0,
     [](Table& t) {
         return ToPlay(t, [](const GameState& s) { return s.TrickComplete && s.CardsPlayed < 52; });
     }},
    {"LastCardDown", 0,
     [](Table& t) { return ToPlay(t, [](const GameState& s) { return s.CardsPlayed == 52; }); }},
    {"LastCardDownMatchpoints", 1,
     [](Table& t) { return ToPlay(t, [](const GameState& s) { return s.CardsPlayed == 52; }); }},
    {"LastCardDownRubber", 2,
     [](Table& t) { return ToPlay(t, [](const GameState& s) { return s.CardsPlayed == 52; }); }},
    // A board of a tournament file, whose table goes into that file.
    {"LastCardDownInTournament", 0,
     [](Table& t) {
         t.T().GamePanelClick(3);
         t.PassToTheEnd();
         for (int board = 0; board < 12 && t.S().LastContract == CallPass; ++board) {
             t.T().NextBoard();
             t.PassToTheEnd();
         }
         if (t.run->handFile.FileName != TournamentFile || t.S().LastContract == CallPass)
             return false;
         t.T().StartPlay();
         return t.PlayUntil([](const GameState& s) { return s.CardsPlayed == 52; });
     }},
    // Dealer Options (F4) with a trick on the table, in the middle of the
    // play and with the last trick.
    {"TrickCompleteDealerOptions", 0,
     [](Table& t) {
         if (!ToPlay(t, [](const GameState& s) { return s.TrickComplete && s.CardsPlayed < 52; }))
             return false;
         t.T().DealingOptionsClick();
         return t.T().DealerOptionsShowing();
     }},
    {"LastCardDownDealerOptions", 0,
     [](Table& t) {
         if (!ToPlay(t, [](const GameState& s) { return s.CardsPlayed == 52; })) return false;
         t.T().DealingOptionsClick();
         return t.T().DealerOptionsShowing();
     }},
    {"HandOverSecondRoom", 0, ToHandOver},
    {"HandOverMatchpoints", 1, ToHandOver},
    {"HandOverRubber", 2, ToHandOver},
    {"Replay", 0,
     [](Table& t) {
         if (!ToHandOver(t)) return false;
         t.T().EOSReplayClick();
         return t.PlayUntil([&t](const GameState&) { return t.UserToPlay(); });
     }},
    {"ReplayLastCardDown", 0, ToReplayLastCard},
    {"ReplayLastCardDownRubber", 2, ToReplayLastCard},
    {"Rebid", 0,
     [](Table& t) {
         if (!ToHandOver(t)) return false;
         t.T().RebidHand();
         return t.S().GamePhase == PhaseBidding;
     }},
    {"MatchBidding", 0, ToMatch},
    {"MatchLastBoardLastCardDown", 0, [](Table& t) { return ToMatchLastBoard(t, true); }},
    {"MatchLastBoardOver", 0, [](Table& t) { return ToMatchLastBoard(t, false); }},
    // Dealer Options (F4) with the match pad still open after the match.
    {"MatchOverDealerOptions", 0,
     [](Table& t) {
         if (!ToMatchLastBoard(t, false) || !t.run->view.Screen().MatchScorePad) return false;
         t.T().DealingOptionsClick();
         return t.T().DealerOptionsShowing();
     }},
    {"MatchHandedOver", 0, [](Table& t) { return ToMachineHandedOver(t, false); }},
    {"MatchHandOverCancelled", 0, [](Table& t) { return ToMachineHandedOver(t, true); }},
};

// A hand file of the folder, the open one as it is in memory.
std::string HandFileBytes(Table& t, const std::string& name) {
    if (name == t.run->handFile.FileName) return t.run->handFile.Text();
    std::string bytes, error;
    t.folder.Read(name, bytes, &error);
    return bytes;
}

// The tables of every hand file of the folder.
std::vector<std::pair<std::string, RecordedTable>> AllTables(Table& t) {
    std::vector<std::pair<std::string, RecordedTable>> all;
    for (const auto& entry : std::filesystem::directory_iterator(t.temp.Path())) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".zkf") continue;
        AnsweringPrompts quiet{[](int) { return 0; }};
        deal::TZKF file(t.folder, quiet);
        file.OpenText(name, HandFileBytes(t, name));
        for (const RecordedTable& table : TablesOf(file))
            all.emplace_back(name, table);
    }
    return all;
}

// Replay Hands with the tournament file looked at in Select Hand's list,
// then its first board the player has not played taken, or Cancel.
void ReplayHandsInAnotherFile(Table& t, bool cancel = false) {
    const auto names = deal::HandFileNames(t.folder);
    const auto at = std::find(names.begin(), names.end(), TournamentFile) - names.begin();
    t.Answers = {0, static_cast<int>(at), cancel ? 3 : 0};
    t.T().GamePanelClick(5);
}

// Beyond the window's buttons, menus, keys and clicks: the ways the program
// ends, each followed by the next start on the same folder, and on the
// Dealer Options panel Replay Hands with a board of another hand file
// chosen. A signal that comes while a program mode's dialog is open closes
// the dialog as by its Cancel, and the table shuts down once the command
// that opened it has returned.
std::vector<WindowCommand> MoreCommands(Table& t) {
    std::vector<WindowCommand> more = {
        {CommandGroup::Menu, "exit", [&t] { t.EndAndStartAgain(false); }},
        {CommandGroup::Menu, "signal", [&t] { t.EndAndStartAgain(true); }},
    };
    if (!t.T().DealerOptionsShowing()) return more;
    more.push_back({CommandGroup::Panel, "program mode 5 in another file",
                    [&t] { ReplayHandsInAnotherFile(t); }});
    for (int mode : {1, 2, 3, 5, 6})
        more.push_back(
            {CommandGroup::Panel, "signal in program mode " + std::to_string(mode), [&t, mode] {
                 t.prompts.Cancelled = {table::PracticeHandDialog, table::CustomHandDialog,
                                        table::TournamentDialog, table::SelectHandDialog,
                                        table::NewMatchDialog};
                 t.T().GamePanelClick(mode);
                 t.prompts.Cancelled.clear();
                 t.EndAndStartAgain(true);
             }});
    more.push_back({CommandGroup::Panel, "signal in program mode 5 in another file", [&t] {
                        ReplayHandsInAnotherFile(t, true);
                        t.EndAndStartAgain(true);
                    }});
    return more;
}

std::vector<WindowCommand> CommandsOffered(Table& t) {
    auto commands = WindowCommands(*t.run, {});
    for (WindowCommand& c : MoreCommands(t))
        commands.push_back(std::move(c));
    return commands;
}

bool EndsTheProgram(const std::string& command) {
    return command == "exit" || command.starts_with("signal");
}

class EveryCommand : public ::testing::TestWithParam<State> {};

TEST_P(EveryCommand, DoesWhatItSaysOrNothing) {
    const State& state = GetParam();
    // The names of the commands offered in the state, from one run.
    std::vector<std::string> names;
    {
        Table t(state.Scoring);
        ASSERT_TRUE(state.To(t)) << "state not reached";
        ASSERT_EQ(TableFault(*t.run), "");
        ASSERT_EQ(SightFault(*t.run), "");
        // Of the cards, those of the seat to play and one of each other seat.
        const std::string toPlay = "card " + std::string(SeatLetters[t.S().CurrentSeat]);
        std::string lastSeat;
        for (const WindowCommand& c : CommandsOffered(t)) {
            if (c.Group == CommandGroup::Card && !c.Name.starts_with(toPlay)) {
                if (c.Name.substr(0, 6) == lastSeat) continue;
                lastSeat = c.Name.substr(0, 6);
            }
            names.push_back(c.Name);
        }
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Table t(state.Scoring);
        ASSERT_TRUE(state.To(t));
        const auto commands = CommandsOffered(t);
        const auto command = std::find_if(commands.begin(), commands.end(),
                                          [&](const WindowCommand& c) { return c.Name == name; });
        ASSERT_NE(command, commands.end());

        const auto before = AllTables(t);
        const std::uint8_t phase = t.S().GamePhase;
        const bool played = phase == PhasePlay && t.S().CardsPlayed == 52;
        const bool auctionOver = phase == PhaseAuctionOver;
        const std::string file = t.run->handFile.FileName;
        const int board = t.run->handFile.DealNumber;
        const bool playedBefore = t.run->handFile.AlreadyPlayed("Tester");
        t.clock.Advance(1000);
        try {
            command->Send();
        } catch (const LogicError& e) {
            FAIL() << "Logic Error " << e.what();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        EXPECT_EQ(TableFault(*t.run), "");
        EXPECT_EQ(SightFault(*t.run), "");

        const auto after = AllTables(t);
        std::vector<std::pair<std::string, RecordedTable>> added;
        for (const auto& table : after)
            if (std::find(before.begin(), before.end(), table) == before.end())
                added.push_back(table);
        // A file started afresh ("Start a New Hands file") takes its tables
        // to "Old Hands.zkf"; otherwise no table is lost.
        auto rotated = [&](const std::pair<std::string, RecordedTable>& table) {
            return table.first == deal::NewHandsFileName &&
                   std::find(after.begin(), after.end(),
                             std::pair{std::string("Old Hands.zkf"), table.second}) != after.end();
        };
        for (const auto& table : before) {
            const bool kept = std::find(after.begin(), after.end(), table) != after.end();
            EXPECT_TRUE(kept || rotated(table))
                << table.first << " lost board " << table.second.Board;
        }
        // A table is recorded only for a board bid and played to its end, and
        // only in the board's own file: Save Hand copies a deal with its
        // tables into another file, and a fresh "New Hands.zkf" takes them
        // to "Old Hands.zkf"; no other file gains one.
        int userTables = 0;
        for (const auto& [name, table] : added) {
            AnsweringPrompts quiet{[](int) { return 0; }};
            deal::TZKF copy(t.folder, quiet);
            copy.OpenText(name, HandFileBytes(t, name));
            EXPECT_EQ(RecordedTableFault(copy, table.Board, table.Number), "");
            copy.ReadDeal(table.Board);
            copy.ReadTable(table.Number);
            if (name == file && copy.Players[South] == "Tester") ++userTables;
            const bool copied =
                name == std::string(deal::SavedHandsFileName) + ".zkf" ||
                (name == "Old Hands.zkf" &&
                 std::find(before.begin(), before.end(),
                           std::pair{std::string(deal::NewHandsFileName), table}) != before.end());
            EXPECT_TRUE(name == file || copied)
                << "board " << table.Board << " of " << name << " gained a table";
        }
        if (userTables > 0) {
            EXPECT_TRUE(played || auctionOver || phase == PhasePlay)
                << "a table recorded for a board in phase " << int(phase);
        }
        // A board whose 52 cards are down is recorded once it is left.
        const bool left = t.S().GamePhase != PhasePlay || t.S().CardsPlayed != 52;
        const bool replayed =
            name == "replay hand" || name == "take back card" || name.starts_with("key Backspace");
        if (played && left && !replayed && !playedBefore) {
            EXPECT_EQ(userTables, 1) << "the board played in " << file << " is not recorded";
        }
        if (!EndsTheProgram(name)) continue;

        // However the program ends, a board not played to its end is not
        // recorded (nor one played before), and one played to its last card
        // is ended exactly as Clear Table ends it (its second room, the
        // statistics, the rubber sheet), before the files are saved: the next
        // start does not deal it again.
        if (!played || playedBefore) {
            EXPECT_EQ(userTables, 0)
                << "a board not played to its end, or played before, is recorded";
        }
        if (!played) continue;
        // The next start goes on in "New Hands.zkf".
        if (!playedBefore && file == deal::NewHandsFileName) {
            EXPECT_NE(t.run->handFile.DealNumber + 1, board) << "the board played is dealt again";
        }
        // The same command sent in a twin run, with Clear Table pressed just
        // before the program ends.
        Table cleared(state.Scoring);
        ASSERT_TRUE(state.To(cleared));
        cleared.clearFirst = true;
        cleared.clock.Advance(1000);
        for (const WindowCommand& c : CommandsOffered(cleared))
            if (c.Name == name) c.Send();
        ASSERT_FALSE(cleared.savedAtTheEnd.empty());
        for (const auto& [file, bytes] : cleared.savedAtTheEnd) {
            const auto it = t.savedAtTheEnd.find(file);
            EXPECT_TRUE(it != t.savedAtTheEnd.end() && it->second == bytes)
                << file << " is not as Clear Table, then Exit, leave it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryCommand, ::testing::ValuesIn(States),
                         [](const auto& info) { return std::string(info.param.Name); });

// Hint with the 13th trick on the table and not yet cleared: there is no
// card to hint, so Hint is disabled and asks the engine for none; Clear
// Table then ends and records the board.
class LastCardDown : public ::testing::TestWithParam<deal::SeatSet> {};

TEST_P(LastCardDown, HintIsDisabledAndAsksForNoCard) {
    Table t(0, GetParam());
    ASSERT_TRUE(t.AuctionEnding(false));
    t.T().StartPlay();
    // Enter clears each trick the computer completes; the user's cards are
    // his lowest.
    ASSERT_TRUE(t.PlayUntil([](const GameState& s) { return s.CardsPlayed == 52; }));
    EXPECT_FALSE(t.run->view.Screen().PlayPadButtons.HintEnabled);
    EXPECT_EQ(t.T().AltLetterCommand('I'), table::AltCommand::InfoMenu);
    t.T().TPPHintClick();
    EXPECT_EQ(t.S().GamePhase, PhasePlay);
    EXPECT_EQ(TableFault(*t.run), "");
    t.T().FormKeyDown(table::TableKey::Named(table::KeyName::Enter));
    ASSERT_EQ(t.S().GamePhase, PhaseHandOver);
    EXPECT_GT(t.run->handFile.TableCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LastCardDown,
                         ::testing::Values(deal::SeatSet{0}, deal::SeatBit(South)),
                         [](const auto& info) {
                             return info.param == 0 ? "ComputerAtEverySeat" : "UserAtSouth";
                         });

// A board left with a complete trick on the table, by every way of moving to
// another board (each program mode among them, those that open another hand
// file too): the next board starts with none, a click on its table during
// the auction does nothing, and its play starts from the opening lead. A
// board left with all 52 cards down is ended and recorded in its own file as
// Clear Table would end it; one left in the middle of its play is not
// recorded; no other file gains a table.
struct Leaving {
    const char* Name;
    std::function<void(Table&)> Leave;
};

class TrickLeftOnTheTable
    : public ::testing::TestWithParam<std::tuple<Leaving, bool /* the 52nd card */>> {};

TEST_P(TrickLeftOnTheTable, GoesWithItsBoard) {
    const auto& [leaving, lastCard] = GetParam();
    Table t;
    ASSERT_TRUE(t.AuctionEnding(false));
    const std::string boardFile = t.run->handFile.FileName;
    const int board = t.run->handFile.DealNumber;
    t.T().StartPlay();
    ASSERT_TRUE(t.PlayUntil([last = lastCard](const GameState& s) {
        return s.TrickComplete && (last ? s.CardsPlayed == 52 : s.CardsPlayed < 52);
    }));
    const auto before = AllTables(t);
    leaving.Leave(t);
    ASSERT_EQ(t.S().GamePhase, PhaseBidding);
    EXPECT_EQ(TableFault(*t.run), "");

    // The recorded table of the board left, when its play was finished.
    AnsweringPrompts quiet{[](int) { return 0; }};
    deal::TZKF copy(t.folder, quiet);
    copy.OpenText(boardFile, HandFileBytes(t, boardFile));
    ASSERT_TRUE(copy.ReadDeal(board));
    EXPECT_EQ(copy.AlreadyPlayed("Tester"), lastCard);
    if (lastCard) {
        EXPECT_EQ(RecordedTableFault(copy, board, 1), "");
    }
    for (const auto& table : AllTables(t)) {
        if (table.first == boardFile) continue;
        EXPECT_NE(std::find(before.begin(), before.end(), table), before.end())
            << "board " << table.second.Board << " of " << table.first << " gained a table";
    }

    // A computer seat to call (after Take Back), then a click on the table.
    if (t.S().CallCount > 0) t.T().ButTakeBackBidClick();
    const auto auction = t.S().Auction;
    t.clock.Advance(1000);
    t.T().TableClick();
    EXPECT_EQ(t.S().GamePhase, PhaseBidding);
    EXPECT_EQ(t.S().Auction, auction);
    EXPECT_EQ(t.S().CardsPlayed, 0);
    EXPECT_EQ(TableFault(*t.run), "");

    // The new board is bid and played from its opening lead to its end.
    t.PassToTheEnd();
    if (t.S().LastContract == CallPass) return;
    t.T().StartPlay();
    EXPECT_EQ(t.S().TricksCompleted, 0);
    EXPECT_EQ(t.S().Plays[0].Seat, NextSeat(t.S().DeclarerSeat));
    t.PlayUntil([](const GameState&) { return false; });
    ASSERT_EQ(t.S().GamePhase, PhaseHandOver);
    copy.OpenText(t.run->handFile.FileName, t.run->handFile.Text());
    ASSERT_TRUE(copy.ReadDeal(t.run->handFile.DealNumber));
    EXPECT_EQ(RecordedTableFault(copy, t.run->handFile.DealNumber, 1), "");
}

// A program mode chosen on the Dealer Options panel (F4).
std::function<void(Table&)> ProgramMode(int mode) {
    return [mode](Table& t) {
        t.T().DealingOptionsClick();
        t.T().GamePanelClick(mode);
    };
}

const Leaving Leavings[] = {
    {"NextHand", [](Table& t) { t.T().NextBoard(); }},
    {"PriorHand", [](Table& t) { t.T().PriorBoard(); }},
    {"RebidHand", [](Table& t) { t.T().RebidHand(); }},
    {"RandomHands", ProgramMode(0)},
    {"PracticeHands", ProgramMode(1)},
    {"CustomHands", ProgramMode(2)},
    {"Tournament", ProgramMode(3)},
    {"RandomSeed", [](Table& t) { t.T().GamePanelClick(4); }},
    {"ReplayHands", ProgramMode(5)},
    {"ReplayHandsInAnotherFile",
     [](Table& t) {
         t.T().DealingOptionsClick();
         ReplayHandsInAnotherFile(t);
     }},
    {"Match", ProgramMode(6)},
};

INSTANTIATE_TEST_SUITE_P(Table, TrickLeftOnTheTable,
                         ::testing::Combine(::testing::ValuesIn(Leavings), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) ? "AfterTheLastCard" : "MidPlay");
                         });

// Select Hand closed without a choice in the middle of a board, after the
// player looked at another hand file or deleted the board's own: the board
// goes on in its own file, or, its file gone, the next board is dealt; no
// table is ever written into a file it does not belong to.
TEST(DealSourceClosedWithoutAChoice, TheBoardInProgressStaysInItsFile) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "the board's file deleted" : "another file looked at");
        Table t;
        const std::string tournament = TournamentFile;
        // A board of the tournament file when its own file goes, else of
        // "New Hands.zkf".
        if (deleted) {
            t.T().NextBoard();
            ASSERT_TRUE(t.T().GamePanelClick(3));
            ASSERT_EQ(t.run->handFile.FileName, tournament);
            t.PassToTheEnd();
            if (t.S().LastContract == CallPass) t.T().NextBoard(), t.PassToTheEnd();
        } else {
            ASSERT_TRUE(t.AuctionEnding(false));
        }
        ASSERT_TRUE(IsBid(t.S().LastContract));
        const std::string boardFile = t.run->handFile.FileName;
        const int board = t.run->handFile.DealNumber;
        t.T().StartPlay();
        ASSERT_TRUE(t.PlayUntil([](const GameState& s) { return s.CardsPlayed >= 9; }));
        std::string before, error;
        ASSERT_TRUE(t.folder.Read(tournament, before, &error));

        // Dealer Options, Select Hand: the tournament file looked at (or
        // deleted, Yes), then Cancel; then the panel's Cancel.
        const auto names = deal::HandFileNames(t.folder);
        const auto at = std::find(names.begin(), names.end(), tournament) - names.begin();
        t.Answers = {deleted ? 1 : 0, static_cast<int>(at)};
        if (deleted) t.Answers.push_back(0);
        t.Answers.push_back(3);
        t.T().DealingOptionsClick();
        ASSERT_TRUE(t.T().GamePanelClick(5));
        t.T().BitBtn1Click();
        EXPECT_EQ(TableFault(*t.run), "");
        if (deleted) {
            EXPECT_FALSE(t.folder.Holds(tournament));
            EXPECT_EQ(t.S().GamePhase, PhaseBidding);
            EXPECT_EQ(t.run->handFile.FileName, deal::NewHandsFileName);
            continue;
        }
        EXPECT_EQ(t.run->handFile.FileName, boardFile);
        EXPECT_EQ(t.run->handFile.DealNumber, board);
        t.PlayUntil([](const GameState&) { return false; });
        ASSERT_EQ(t.S().GamePhase, PhaseHandOver);
        std::string after;
        ASSERT_TRUE(t.folder.Read(tournament, after, &error));
        EXPECT_EQ(after, before) << "a table was written into " << tournament;
        AnsweringPrompts quiet{[](int) { return 0; }};
        deal::TZKF copy(t.folder, quiet);
        ASSERT_TRUE(t.folder.Read(boardFile, after, &error));
        copy.OpenText(boardFile, after);
        ASSERT_TRUE(copy.ReadDeal(board));
        EXPECT_EQ(copy.TableCount(), 2); // the user's table and the second room's
        EXPECT_EQ(RecordedTableFault(copy, board, 1), "");
    }
}

} // namespace
} // namespace tw::test
