/*
 * Runs a whole table without a window and judges what it holds and shows. TableRun wires the
 * state, hand file, engines, view and prompts together, and WindowCommands turns the current
 * screen into a list of named commands that a test can send. The fault functions return a text for
 * what is wrong and an empty string when nothing is, so their results can be joined. The sight
 * checks ask whether a viewer is shown cards or results too early, either on demand through
 * SightFault or as prompts come up through WatchWhatIsSeen. RecordedTableFault replays a saved
 * auction and play from the hand file and compares the declarer, tricks and score.
 */
#include "support/TableDriver.h"

#include "deal/Codes.h"
#include "deal/Markup.h"
#include "deal/Options.h"
#include "table/TableKeys.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace tw::test {

using table::EndOfHandButton;
using table::KeyName;
using table::TableCommand;
using table::TableKey;

TableRun::TableRun(const deal::ProgramFolder& folder, AnsweringPrompts& prompts, const Clock& clock)
    : folder(folder), handFile(folder, prompts), engines(state, handFile, clock),
      table(state, handFile, folder, engines, view, prompts, clock) {
    // This has to wait for the constructor's body, since it needs the dealer of a table that is
    // already built.
    prompts.Attach(state, handFile, folder, table.Dealer());
    // The view keeps the address of this run's state, so the run must stay where it was built for
    // as long as the view is used.
    view.State = &state;
}

namespace {

// The text a bid-pad button gives the table: "P", "X" for the double and the
// redouble, "C1".."N7" for a bid.
std::string CallButtonText(int call) {
    if (call == CallPass) return "P";
    if (call == CallDouble || call == CallRedouble) return "X";
    // The strain comes first here ("C1"), the reverse of the "1C" that CallOfToken reads from the
    // hand file.
    return std::string(1, "CDHSN"[BidStrain(call)]) + std::to_string(BidLevel(call));
}

struct KeyPress {
    const char* Name;
    TableKey Key;
};

std::vector<KeyPress> Keys() {
    std::vector<KeyPress> keys = {
        {"Backspace", TableKey::Named(KeyName::Backspace)},
        {"Enter", TableKey::Named(KeyName::Enter)},
        {"Enter", TableKey::Named(KeyName::Enter)},
        {"Left", TableKey::Named(KeyName::Left)},
        {"Right", TableKey::Named(KeyName::Right)},
        {"Up", TableKey::Named(KeyName::Up)},
        {"Down", TableKey::Named(KeyName::Down)},
        {"Alt", TableKey::Named(KeyName::Alt)},
        {"F11", TableKey::Named(KeyName::F11)},
    };
    static const char* Characters[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J",
                                       "Q", "K", "A", "C", "D", "H", "S", "N", "P", "X", "Z"};
    for (const char* c : Characters)
        keys.push_back({c, TableKey::Char(c[0])});
    // Ctrl+S is the plain S key with the Control flag set, so "key S" and "key Ctrl+S" are two
    // separate commands.
    TableKey control = TableKey::Char('S');
    control.Control = true;
    keys.push_back({"Ctrl+S", control});
    return keys;
}

} // namespace

// Reads the screen as it stands and offers what its flags allow. Sending a command may change the
// screen, so the list should be built again afterwards. The closures refer to the run's table and
// view, and the run must outlive them.
std::vector<WindowCommand>
WindowCommands(TableRun& run, const std::function<void(table::PreferenceChoices&)>& preferences) {
    table::TableController& t = run.table;
    const TableScreen& screen = run.view.Screen();
    std::vector<WindowCommand> out;
    auto add = [&out](CommandGroup group, std::string name, std::function<void()> send) {
        out.push_back({group, std::move(name), std::move(send)});
    };

    // The bid pad.
    if (screen.BidPad) {
        const table::BidPadDisplay& pad = screen.BidPadButtons;
        // The bids are numbered from 3 by level and then strain, so the last one, seven notrump,
        // is 3 + 5 * 6 + 4 = 37.
        for (int call = 0; call < 38; ++call) {
            if (!pad.Enabled[call]) continue;
            // The closure takes its own copy of the text, because this one is gone when the loop
            // moves on. A double and a redouble both send "X".
            const std::string text = CallButtonText(call);
            add(CommandGroup::Call, "call " + text, [&t, text] { t.ProcessBid(text); });
        }
        for (int seat = 0; seat < 4; ++seat)
            add(CommandGroup::Panel, "explain " + std::string(SeatLetters[seat]),
                [&t, seat] { t.ExplainClick(static_cast<Seat>(seat)); });
        add(CommandGroup::Panel, "bid hint", [&t] { t.ButHintBidClick(); });
        if (pad.TestEnabled) add(CommandGroup::Panel, "test bid", [&t] { t.ButTestitClick(); });
        if (pad.TakeBackEnabled)
            add(CommandGroup::Panel, "take back call", [&t] { t.ButTakeBackBidClick(); });
    }
    // Tested apart from the bid pad, because a caption alone decides whether the reveal button is
    // there.
    if (!screen.RevealCaption.empty())
        add(CommandGroup::Panel, "reveal", [&t] { t.HomeButClick(); });

    // The end-of-bidding panel.
    if (screen.EndOfBidding) {
        if (screen.EndOfBiddingButtons.PlayEnabled)
            add(CommandGroup::Play, "start play", [&t] { t.StartPlay(); });
        add(CommandGroup::Panel, "rebid", [&t] { t.StartNewHand(); });
        add(CommandGroup::Panel, "new hand after bidding", [&t] { t.NextBoard(); });
        add(CommandGroup::Panel, "take back after bidding", [&t] { t.ButTakeBackBidClick(); });
    }

    // The play pad.
    if (screen.PlayPad) {
        const table::PlayPadDisplay& pad = screen.PlayPadButtons;
        add(CommandGroup::Panel, "fast claim", [&t] { t.TPPClaimClick(); });
        if (pad.HintEnabled) add(CommandGroup::Play, "play hint", [&t] { t.TPPHintClick(); });
        if (pad.TakeBackEnabled)
            add(CommandGroup::Panel, "take back card", [&t] { t.TPPBackupClick(); });
        if (pad.ClearTableEnabled) add(CommandGroup::Play, "clear table", [&t] { t.TableClick(); });
    }

    // The end-of-hand panel.
    if (screen.EndOfHand) {
        const table::EndOfHandDisplay& panel = screen.EndOfHandButtons;
        // The closure copies b, which is a parameter and gone once this helper returns; a disabled
        // button adds no command.
        auto button = [&](const char* name, EndOfHandButton b, bool enabled) {
            if (enabled) add(CommandGroup::Panel, name, [&t, b] { t.EOSClick(b); });
        };
        button("new hand", EndOfHandButton::NewHand, true);
        button("score book", EndOfHandButton::ScoreBook, true);
        button("open bids", EndOfHandButton::OpenBids, panel.OpenBidsEnabled);
        button("closed bids", EndOfHandButton::ClosedBids, panel.ClosedBidsEnabled);
        button("rebid hand", EndOfHandButton::RebidHand, true);
        button("score pad", EndOfHandButton::ScorePad, panel.ScorePadEnabled);
    }

    // The Dealer Options panel: its program modes, Cancel and the player box.
    if (screen.DealerOptions) {
        // Mode 4 is left out because the menu below offers it as "random seed".
        for (int mode : {0, 1, 2, 3, 5, 6})
            add(CommandGroup::Panel, "program mode " + std::to_string(mode),
                [&t, mode] { t.GamePanelClick(mode); });
        add(CommandGroup::Panel, "dealer options cancel", [&t] { t.BitBtn1Click(); });
        for (const char* name : {"Tester", "Rival"})
            add(CommandGroup::Panel, std::string("player ") + name,
                [&t, name] { t.MyVornPlayersChange(name, ""); });
    }

    // The menus; Review and Play Options cannot be opened while the Dealer
    // Options panel is up.
    add(CommandGroup::Menu, "next hand", [&t] { t.NextBoard(); });
    if (screen.Enabled(TableCommand::PriorHand))
        add(CommandGroup::Menu, "prior hand", [&t] { t.PriorBoard(); });
    add(CommandGroup::Menu, "dealer options", [&t] { t.DealingOptionsClick(); });
    add(CommandGroup::Menu, "random seed", [&t] { t.GamePanelClick(4); });
    add(CommandGroup::Menu, "convention card", [&t] { t.ShowTeamsAgain(); });
    // The choices are loaded when the command is sent, not when the list is built, so they are the
    // ones then current. The caller's function is copied into the closure and may alter them; when
    // it is empty they are set back as loaded.
    add(CommandGroup::Menu, "preferences", [&t, preferences] {
        table::PreferenceChoices choices = t.LoadPreferences();
        if (preferences) preferences(choices);
        t.SetupOptions1Click(choices);
    });
    if (!screen.DealerOptions) {
        add(CommandGroup::Menu, "score book menu", [&t] { t.ShowScoreBook(); });
        if (screen.Enabled(TableCommand::MatchResults))
            add(CommandGroup::Menu, "match results", [&run] { run.view.ShowMatchScorePad(); });
        add(CommandGroup::Menu, "show rubber score pad", [&t] { t.ShowRubberScorePad(); });
        add(CommandGroup::Menu, "zero rubber score pad", [&t] { t.ZeroRubberScorePad(); });
        add(CommandGroup::Menu, "save hand", [&t] { t.ArchiveHand1Click(); });
        if (screen.Enabled(TableCommand::ReplayHand))
            add(CommandGroup::Menu, "replay hand", [&t] { t.EOSReplayClick(); });
        if (screen.Enabled(TableCommand::RebidHand))
            add(CommandGroup::Menu, "rebid hand menu", [&t] { t.RebidHand(); });
    }

    // The keys, a click on any card the hands hold, and on the table.
    for (const KeyPress& key : Keys()) {
        // Keys() returns a temporary that lives only as long as this loop, so the closure needs
        // its own copy of the key.
        const TableKey k = key.Key;
        add(CommandGroup::Key, std::string("key ") + key.Name, [&t, k] { t.FormKeyDown(k); });
    }
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank) {
                // A holding has one bit for each rank, from bit 2 for the deuce to bit 14 for the
                // ace. Every card held is offered, whichever seat is to play, so a test also sends
                // clicks that the table has to refuse.
                if (!(run.state.Hands[seat].Suits[suit].Cards & (Holding{1} << rank))) continue;
                const CardCode card = MakeCard(suit, rank);
                add(CommandGroup::Card,
                    "card " + std::string(SeatLetters[seat]) + " " + CardText(card),
                    [&t, seat, card] { t.SelectCard(static_cast<Seat>(seat), card); });
            }
    add(CommandGroup::Table, "table click", [&t] { t.TableClick(); });
    return out;
}

namespace {

// Each pass clears the lowest set bit, so the loop runs once for each card: 10100 becomes 10000
// and then 0, which counts two.
int CountOf(Holding h) {
    int n = 0;
    for (; h != 0; h &= h - 1)
        ++n;
    return n;
}

} // namespace

// Works out from the play records what the hands and the table ought to hold and compares them
// with the state and the screen. Each difference adds its own clause, so one call can report
// several.
std::string TableFault(const TableRun& run) {
    const GameState& s = run.state;
    const TableScreen& screen = run.view.Screen();
    std::ostringstream fault;
    // Plays count only during the open room's play. At any other time nothing is taken as gone,
    // and the hands must be whole again, with all the cards they were dealt.
    const bool play = s.GamePhase == PhasePlay && s.OpenRoom;
    const int played = play ? s.CardsPlayed : 0;

    // The hands: as dealt, less the cards each seat has played.
    std::array<std::array<Holding, 4>, 4> gone{};
    for (int k = 0; k < played; ++k) {
        const PlayRecord& p = s.Plays[k];
        gone[p.Seat][CardSuit(p.Card)] |= Holding{1} << CardRank(p.Card);
    }
    for (int seat = 0; seat < 4; ++seat) {
        int held = 0;
        for (int suit = 0; suit < 4; ++suit) {
            const TSuitData& d = s.Hands[seat].Suits[suit];
            held += CountOf(d.Cards);
            // Held and played cards must split the dealt ones exactly. With A K Q dealt and the K
            // played but still held, the union is still A K Q, and only the second test, for a
            // card on both sides, finds it.
            if ((d.Cards | gone[seat][suit]) != d.DealtCards || (d.Cards & gone[seat][suit]))
                fault << SeatNames[seat] << "'s " << d.Letter
                      << " holding is not the dealt one less the cards played; ";
        }
        int seatPlayed = 0;
        for (Holding h : gone[seat])
            seatPlayed += CountOf(h);
        const int dealt = [&] {
            int n = 0;
            for (const TSuitData& d : s.Hands[seat].Suits)
                n += CountOf(d.DealtCards);
            return n;
        }();
        // A seat that was dealt nothing is let through, since before the first deal there are no
        // thirteen cards to count from.
        if (dealt != 0 && held != 13 - seatPlayed)
            fault << SeatNames[seat] << " holds " << held << " cards after playing " << seatPlayed
                  << "; ";
    }

    // The cards on the table: the trick in play, and only in the play.
    std::array<CardCode, 4> trick{};
    if (play && s.CardsPlayed > 0) {
        // A complete trick waiting to be cleared is the last four cards; otherwise the count is
        // rounded down to a multiple of four. With 10 cards played the trick in play is cards 8
        // and 9. With 8 played it is cards 4 to 7 while the trick waits, and nothing once it is
        // cleared.
        const int first = s.TrickComplete ? s.CardsPlayed - 4 : s.CardsPlayed & ~3;
        for (int k = std::max(first, 0); k < s.CardsPlayed; ++k)
            trick[s.Plays[k].Seat] = s.Plays[k].Card;
    }
    // Outside the play the expected trick stays all zero, so the table must then be bare.
    if (s.OpenRoom && screen.TableCards != trick)
        fault << "the table shows cards that are not the trick in play; ";
    if (s.TrickComplete && !play) fault << "a trick waits to be cleared outside the play; ";

    // The play pad offers nothing the table cannot do.
    if (screen.PlayPad) {
        if (screen.PlayPadButtons.HintEnabled && (!play || s.CardsPlayed >= 52))
            fault << "Hint is enabled with no card to play; ";
        if (screen.PlayPadButtons.ClearTableEnabled && !s.TrickComplete)
            fault << "Clear Table is enabled with no trick complete; ";
    }
    if (screen.DealerOptions && screen.MatchScorePad)
        fault << "the match score pad lies over the Dealer Options panel; ";
    if (s.GamePhase != PhaseBidding && s.GamePhase != PhaseAuctionOver &&
        s.GamePhase != PhasePlay && s.GamePhase != PhaseHandOver && s.GamePhase != PhaseTestPad)
        fault << "the table is left in phase " << int(s.GamePhase) << "; ";
    return fault.str();
}

// Judges the face-up hands and the contract panel. While the machine is handed over the rule is
// strict, whatever the phase: no hand and no contract may be in view. Otherwise a finished board
// may show everything, and a board under way only what the player is entitled to.
std::string TableSightFault(const TableRun& run, bool handingOver) {
    const GameState& s = run.state;
    const TableScreen& screen = run.view.Screen();
    std::ostringstream fault;
    if (handingOver) {
        for (Seat seat = North; seat <= West; ++seat)
            if (screen.HandFaceUp[seat])
                fault << SeatNames[seat] << "'s hand is face up as the machine is handed over; ";
        if (screen.ContractPanel)
            fault << "the contract panel shows the last player's table as the machine is handed "
                     "over; ";
        return fault.str();
    }
    if (s.GamePhase == PhaseHandOver) return "";

    const bool play = s.GamePhase == PhasePlay;
    // A replay after the hand (Replay Hand, after a claim that showed every
    // hand too) is of cards the player has seen.
    for (Seat seat = North; seat <= West && !screen.HandEnded; ++seat) {
        // A hand may be open by the player's options, because a person plays it, or as dummy.
        // Dummy counts only after a card has been played or the lead has been seen, so a dummy
        // that opens before the lead is a fault.
        const bool mayBeSeen =
            (s.Options.HandsYouSee & deal::SeatBit(seat)) || s.Hands[seat].HumanControlled ||
            (play && (s.CardsPlayed > 0 || screen.LeadSeen) && seat == s.DummySeat);
        if (screen.HandFaceUp[seat] && !mayBeSeen)
            fault << SeatNames[seat] << "'s hand is face up in the middle of the board; ";
    }
    if (!screen.ContractPanel) return fault.str();
    if (s.GamePhase != PhaseAuctionOver && !play) {
        fault << "the contract panel is in view before the auction is over; ";
        return fault.str();
    }
    // This table's own contract and tricks: in the second room (inside a
    // command) the state holds the computer's, which the panel never shows.
    if (!s.OpenRoom) return fault.str();
    // A passed-out board has no declarer and cannot be doubled, so only the contract itself is
    // compared.
    const bool passedOut = s.LastContract == CallPass;
    if (screen.ContractInView() &&
        (screen.Contract != s.LastContract ||
         (!passedOut && (screen.Doubled != s.DoubledState || screen.Declarer != s.DeclarerSeat))))
        fault << "the contract panel shows another contract than this table's; ";
    // Before the play both counts are zero, so the panel must then read 0-0.
    const int tricks = play ? s.TricksCompleted : 0;
    const int declarers = play ? s.DeclarerTricks : 0;
    // North and South are the even seats. If East declares and has 4 of the 7 tricks completed,
    // North-South must show 7 - 4 = 3 and East-West 4.
    const bool northSouth = (s.DeclarerSeat & 1) == 0;
    const int ns = northSouth ? declarers : tricks - declarers;
    if (screen.TricksNorthSouth != ns || screen.TricksEastWest != tricks - ns)
        fault << "the contract panel shows tricks " << screen.TricksNorthSouth << "-"
              << screen.TricksEastWest << ", this table has taken " << ns << "-" << tricks - ns
              << "; ";
    return fault.str();
}

namespace {

// The hand file's deal `board` read, `look` run on it, and the deal and
// table that were current read again: the window that shows them goes on
// as it was. False when the file has no such deal.
template <class F> bool AtDeal(deal::TZKF& file, int board, F&& look) {
    // Remembered first, because reading another deal replaces both. Whatever look needs to keep it
    // must copy out, as the file moves back before this returns.
    const int deal = file.DealNumber, table = file.CurrentTable;
    const bool found = file.ReadDeal(board);
    if (found) look();
    // The earlier deal may not be readable, so its number is then put back by hand. The table is
    // read after the deal because it is looked up within the current one.
    if (!file.ReadDeal(deal)) file.DealNumber = deal;
    file.ReadTable(table);
    return found;
}

// The judge of what a viewer may see of the deals of the run's hand file,
// with the board at the table as the book found it (over or not).
struct Seeing {
    TableRun& Run;
    const std::string& Viewer;
    int AtTable = 0;
    bool Over = true;
    // Taken once, when the judge is built, and initialised after Run, which it reads. The methods
    // below ask about the hand file's current deal at each call, so their answers follow the file
    // as AtDeal moves it.
    TableSight Table = SightOf(Run);

    bool Dealt() const { return Table.Dealt != decltype(Table.Dealt){}; }
    // Of the current deal of the hand file:
    bool InPlay() const {
        const deal::TZKF& f = Run.handFile;
        // The board in play may also stand in the file under another number, so equal holdings
        // count as the same board. The Dealt test keeps an empty deal from matching a table with
        // no cards.
        return !Over && (f.DealNumber == AtTable || (Dealt() && f.Holdings == Table.Dealt));
    }
    bool InMatch() const {
        const deal::OptionsRec& o = Run.state.Options;
        const int d = Run.handFile.DealNumber;
        // Both ends belong to the match; a last board of zero or less means that there is no
        // match.
        return o.MatchLastBoard > 0 && o.MatchFirstBoard <= d && d <= o.MatchLastBoard;
    }
    bool Played() const { return !Viewer.empty() && Run.handFile.AlreadyPlayed(Viewer); }
    // Whoever has played a deal may see its tables. Anyone else may see them only when the deal is
    // neither in play nor part of the match.
    bool TablesSeen() const { return Played() || !(InPlay() || InMatch()); }
    // For the board in play the table itself decides, even for a viewer who has played it before:
    // a hand face down there must stay hidden in the book.
    bool HandSeen(Seat seat) const { return InPlay() ? Table.FaceUp[seat] : TablesSeen(); }
    // The deal shown, by its number.
    std::string Deal() const { return "board " + std::to_string(Run.handFile.DealNumber); }
};

bool TableLine(const scoring::BookLine& line) {
    // Judged by length alone, so a notice such as "** This hand hasn't been played yet **" does
    // not count as a table.
    return line.Body().size() >= 50;
}

int NumberAt(const std::string& text, std::size_t from, std::size_t width) {
    // A start past the end would make substr throw; a line too short for the column counts as
    // zero. So does a column without a number, since atoi skips blanks and stops at the first
    // character that is no digit.
    if (from >= text.size()) return 0;
    return std::atoi(text.substr(from, width).c_str());
}

} // namespace

// Copies what is face up and what was dealt, so the result stays good after the state changes. It
// takes the dealt cards rather than those still held, so cards already played are included.
TableSight SightOf(const TableRun& run) {
    TableSight sight;
    sight.InPlay = run.state.GamePhase != PhaseHandOver;
    for (Seat seat = North; seat <= West; ++seat) {
        sight.FaceUp[seat] = run.view.Screen().HandFaceUp[seat];
        for (int suit = Clubs; suit <= Spades; ++suit)
            sight.Dealt[seat][suit] = run.state.Hands[seat].Suits[suit].DealtCards;
    }
    return sight;
}

// Checks the page the book is on. The hand and table pages are judged by the hand file's current
// deal, while the player results and totals pages make each listed board current in turn. Whether
// the board is over comes from the phase the book recorded in PhaseBefore, not from the present
// one.
std::string BookSightFault(const scoring::ScoreBook& book, TableRun& run,
                           const std::string& viewer) {
    Seeing seeing{run, viewer, book.BookOpenDeal, book.PhaseBefore == PhaseHandOver};
    std::ostringstream fault;
    // Nobody while the machine is handed over: the next player, not yet
    // chosen.
    const std::string who = viewer.empty() ? "the next player" : viewer;
    if (book.Page == scoring::TableResultsPage || book.Page == scoring::HandResultsPage) {
        const bool tables = seeing.TablesSeen();
        if (!tables &&
            std::any_of(book.ScoreBox.Lines.begin(), book.ScoreBox.Lines.end(), TableLine))
            fault << "the score book lists a table of " << seeing.Deal() << ", which " << who
                  << " has yet to play; ";
    }
    if (book.Page == scoring::TableResultsPage) {
        const bool tables = seeing.TablesSeen();
        for (Seat seat = North; seat <= West; ++seat) {
            const scoring::HandPlace place = scoring::HandPlaceOf(seat, book.BookHeaderRows);
            for (const scoring::RoomItem& item : book.Picture) {
                // Picture items carry no seat, so they are matched by position: the same X as the
                // seat's place, with the name at NameY and the four suits in the rows beneath.
                // With NameY 100 and a row height of 16, the hand is the text from 101 to 164.
                if (item.What != scoring::RoomItem::Kind::Text || item.X != place.X) continue;
                if (!seeing.HandSeen(seat) && item.Y > place.NameY &&
                    item.Y <= place.NameY + 4 * place.RowHeight) {
                    fault << "the score book draws " << SeatNames[seat] << "'s hand (\""
                          << item.Text << "\") of " << seeing.Deal() << ", which " << who
                          << " may not see; ";
                    // One clause for each seat is enough; without this every suit row would add
                    // another.
                    break;
                }
                if (!tables && item.Y == place.NameY) {
                    fault << "the score book names " << SeatNames[seat] << " (\"" << item.Text
                          << "\") of a table of " << seeing.Deal() << ", which " << who
                          << " has yet to play; ";
                    break;
                }
            }
        }
        // The play of a board still in progress stays hidden even from a viewer who has played it
        // before, because the cards of each trick would show the hands. Results depend only on
        // whether the tables may be seen.
        const bool playHidden = !tables || seeing.InPlay();
        for (const scoring::RoomItem& item : book.Picture) {
            if (playHidden && item.Text == "Cards played at each trick")
                fault << "the score book shows a table's play of " << seeing.Deal() << "; ";
            if (!tables && (item.Text == "Made:" || item.Text == "Down:"))
                fault << "the score book shows a table's result of " << seeing.Deal() << ", which "
                      << who << " has yet to play; ";
        }
        if (playHidden && book.TrickUpEnabled)
            fault << "the score book steps through a table's tricks of " << seeing.Deal() << "; ";
    }
    if (book.Page == scoring::PlayerResultsPage) {
        for (const scoring::BookLine& line : book.BoardBox.Lines) {
            if (!TableLine(line)) continue;
            const int board = NumberAt(line.Body(), 50, 16);
            bool seen = true;
            // TablesSeen looks at the file's current deal, so the board must be made current
            // first. A board that cannot be read leaves seen true and reports nothing.
            AtDeal(run.handFile, board, [&] { seen = seeing.TablesSeen(); });
            if (!seen)
                fault << "the score book lists a result of board " << board << ", which " << who
                      << " has yet to play; ";
        }
    }
    if (book.Page == scoring::TotalScoresPage) {
        // Every table counts a board for each of its two pairs at most.
        int counted = 0, seen = 0;
        for (const scoring::BookLine& line : book.TotalBox.Lines)
            counted += NumberAt(line.Body(), 11, 4);
        for (int board = book.BookFirstBoard; board <= book.BookLastBoard; ++board)
            AtDeal(run.handFile, board, [&] {
                // This gives an upper bound: three visible boards with two tables each allow 3 * 2
                // * 2 = 12. A thirteenth counted board can only come from one the viewer has yet
                // to play.
                if (seeing.TablesSeen()) seen += 2 * run.handFile.TableCount();
            });
        if (counted > seen)
            fault << "the score book's totals count " << counted << " boards of pairs, the boards "
                  << who << " may see have " << seen << "; ";
    }
    return fault.str();
}

// Every cell after the first in the row of a board the viewer has not played must be empty. Unlike
// the score book's rule, having played the board is the only thing that opens it, and an empty
// viewer has played none.
std::string MatchPadSightFault(const scoring::MatchScorePad& pad, TableRun& run,
                               const std::string& viewer) {
    const deal::OptionsRec& o = run.state.Options;
    if (o.MatchLastBoard <= 0) return "";
    std::ostringstream fault;
    const auto& grid = pad.Grid();
    // Row r belongs to board MatchFirstBoard + r, so with a first board of 5 the row at index 2 is
    // board 7. The last row is not treated as a board's and is left out.
    for (std::size_t r = 0; r + 1 < grid.size(); ++r) {
        const int board = o.MatchFirstBoard + static_cast<int>(r);
        bool played = false;
        AtDeal(run.handFile, board,
               [&] { played = !viewer.empty() && run.handFile.AlreadyPlayed(viewer); });
        if (played) continue;
        for (std::size_t c = 1; c < grid[r].size(); ++c)
            if (!grid[r][c].empty()) {
                fault << "the match score pad shows \"" << grid[r][c] << "\" for board " << board
                      << ", which " << (viewer.empty() ? "the next player" : viewer)
                      << " has yet to play; ";
                break;
            }
    }
    return fault.str();
}

// The editor may not hold any card dealt to a hand that is face down at the table, whichever seat
// it puts the card in. Each hidden hand is therefore compared with all four hands of the editor,
// suit by suit.
std::string CustomDealerSightFault(const GameState& editor, const TableSight& table) {
    if (!table.InPlay) return "";
    std::ostringstream fault;
    for (Seat hidden = North; hidden <= West; ++hidden) {
        if (table.FaceUp[hidden]) continue;
        for (Seat seat = North; seat <= West; ++seat)
            for (int suit = Clubs; suit <= Spades; ++suit)
                if (const Holding shown =
                        editor.Hands[seat].Suits[suit].Cards & table.Dealt[hidden][suit]) {
                    fault << "the Custom Dealer gives " << SeatNames[seat] << " "
                          << deal::HoldingText(suit, shown, false) << " of " << SeatNames[hidden]
                          << "'s hand of the board in play, face down at the table; ";
                    // Setting both counters to their last values ends both inner loops, so each
                    // hidden hand is reported once at most.
                    suit = Spades;
                    seat = West;
                }
    }
    return fault.str();
}

// Opens a match score pad and a score book of its own on the run's state and hand file, walks the
// book through the pages a player could reach, and joins the faults found on the way.
std::string SightFault(TableRun& run) {
    std::string fault = TableSightFault(run);
    const std::string& viewer = run.state.Options.PlayerName;
    AnsweringPrompts quiet{[](int) { return 0; }};
    // The pad is checked before the return for a finished board, because it also has rows for
    // match boards that are still to be played.
    if (run.state.Options.MatchLastBoard > 0) {
        scoring::MatchScorePad pad(run.state, run.handFile);
        pad.FormActivate();
        fault += MatchPadSightFault(pad, run, viewer);
    }
    // A board over shows everything of itself.
    if (run.state.GamePhase == PhaseHandOver) return fault;
    scoring::ScoreBook book(run.state, run.handFile, quiet);
    book.FormActivate();
    fault += BookSightFault(book, run, viewer);
    // Each table of the board at the table, chosen on Hand Results (a board
    // dealt afresh has none until it is over, and those of a board the
    // player has yet to play are not listed); then the deals on either side
    // of it (Prior Hand, Next Hand), where a copy of it saved twice stands.
    book.TabsClick(scoring::HandResultsPage);
    // Tested after the click, since the steps below make sense only if the book did turn to this
    // page.
    if (book.Page == scoring::HandResultsPage) {
        fault += BookSightFault(book, run, viewer);
        const int lines = static_cast<int>(book.ScoreBox.Lines.size());
        for (int line = 0; line < lines; ++line) {
            // "** This hand hasn't been played yet **": no table to choose.
            if (!TableLine(book.ScoreBox.Lines[static_cast<std::size_t>(line)])) continue;
            // The line has to be chosen before the page is turned, as it decides which table is
            // shown. Going back to Hand Results afterwards puts the list in place for the next
            // line.
            book.SelectLine(line);
            book.TabsClick(scoring::TableResultsPage);
            fault += BookSightFault(book, run, viewer);
            book.TabsClick(scoring::HandResultsPage);
        }
        const int board = book.BookOpenDeal, last = run.handFile.TheLastHand();
        for (const bool prior : {true, false}) {
            // A board dealt afresh may be one past the last in the file and still has a prior hand
            // there. With 8 boards in the file, board 9 has only 8 to look at, board 8 only 7, and
            // board 1 only 2.
            if (prior ? board <= 1 || board > last + 1 : board < 1 || board >= last) continue;
            book.SelectedHandButClick(std::to_string(prior ? board - 1 : board + 1));
            fault += BookSightFault(book, run, viewer);
            book.TabsClick(scoring::TableResultsPage);
            fault += BookSightFault(book, run, viewer);
            book.TabsClick(scoring::HandResultsPage);
        }
    }
    book.FormClose();
    return fault;
}

// Hangs the sight checks on the hooks of the prompts, so they run at the moment something is
// shown. The run is asked for at each call, and the checks are skipped while there is none. The
// hooks refer to prompts itself and keep copies of the two functions.
void WatchWhatIsSeen(AnsweringPrompts& prompts, std::function<TableRun*()> run,
                     std::function<void(const std::string&)> fault) {
    // The board at the table as a dialog comes up, for the Custom Dealer,
    // which takes the table's hands while it is open.
    auto before = std::make_shared<TableSight>();
    prompts.OnPrompt = [run, fault, before](const std::string& prompt) {
        TableRun* r = run();
        if (r == nullptr) return;
        if (prompt == "dialog: " + std::to_string(table::CustomHandDialog)) *before = SightOf(*r);
        if (!HandingOverAt(prompt)) return;
        if (const std::string f = TableSightFault(*r, true); !f.empty())
            fault("as \"" + prompt + "\" comes up: " + f);
    };
    prompts.OnBookShown = [run, fault, &prompts](const scoring::ScoreBook& book) {
        if (TableRun* r = run())
            if (const std::string f = BookSightFault(book, *r, prompts.Viewer()); !f.empty())
                fault("in the score book: " + f);
    };
    prompts.OnMatchPadShown = [run, fault, &prompts](const scoring::MatchScorePad& pad) {
        if (TableRun* r = run())
            if (const std::string f = MatchPadSightFault(pad, *r, prompts.Viewer()); !f.empty())
                fault("in the match score pad: " + f);
    };
    prompts.OnCustomDealerShown = [run, fault, before](const GameState& editor) {
        if (run() == nullptr) return;
        if (const std::string f = CustomDealerSightFault(editor, *before); !f.empty())
            fault("as the Custom Dealer opens: " + f);
    };
}

// Works on prompt lines with their "message: " or "dialog: " label. The message is matched by its
// beginning, so its ending may vary, while the dialog number must match exactly.
bool HandingOverAt(const std::string& prompt) {
    return prompt.starts_with("message: You've finished playing all hands in this match") ||
           prompt == "dialog: " + std::to_string(table::MatchPlayerDialog);
}

// Scans the raw lines without reading any deal, so the file's current deal stays as it is. Tables
// are numbered by counting from 1 after each deal line: two tables under deal 3 and one under deal
// 4 give 3/1, 3/2 and 4/1.
std::vector<RecordedTable> TablesOf(const deal::TZKF& file) {
    std::vector<RecordedTable> tables;
    int board = 0, number = 0;
    for (int i = 0; i < file.Count(); ++i) {
        std::string_view line = file.Line(i);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        auto starts = [&](std::string_view key) {
            if (line.size() < key.size()) return false;
            for (std::size_t k = 0; k < key.size(); ++k)
                if (std::toupper(static_cast<unsigned char>(line[k])) != key[k]) return false;
            return true;
        };
        if (starts("DEAL:")) {
            board = std::atoi(std::string(line.substr(5)).c_str());
            number = 0;
        } else if (starts("TABLE:")) {
            tables.push_back({board, ++number});
        }
    }
    return tables;
}

namespace {

// The law's duplicate score for declarer.
int DuplicateScore(int level, int strain, int doubled, bool vulnerable, int tricks) {
    const int need = level + 6;
    const int multiple = doubled == 0 ? 1 : doubled == 1 ? 2 : 4;
    if (tricks < need) {
        const int down = need - tricks;
        if (doubled == 0) return -down * (vulnerable ? 100 : 50);
        // Doubled and not vulnerable, four down costs 100 + 2 * 200 + 1 * 300 = 800: the second
        // and third tricks cost 200 each and those after them 300. Vulnerable, three down costs
        // 200 + 2 * 300 = 800. A redouble doubles the sum.
        const int penalty = vulnerable
                                ? 200 + (down - 1) * 300
                                : 100 + std::min(down - 1, 2) * 200 + std::max(down - 3, 0) * 300;
        return -penalty * (doubled == 2 ? 2 : 1);
    }
    const int perTrick = strain <= Diamonds ? 20 : 30;
    // The multiple is applied before the test for game, so two spades doubled is worth 120 and
    // earns the game bonus. Three notrump is 3 * 30 + 10 = 100, which just reaches it and scores
    // 400 when not vulnerable.
    const int contractPoints = (perTrick * level + (strain == NoTrump ? 10 : 0)) * multiple;
    int score = contractPoints + (contractPoints >= 100 ? (vulnerable ? 500 : 300) : 50);
    if (level == 6) score += vulnerable ? 750 : 500;
    if (level == 7) score += vulnerable ? 1500 : 1000;
    score += doubled == 1 ? 50 : doubled == 2 ? 100 : 0;
    const int over = tricks - need;
    // Undoubled overtricks are paid at the trick value, doubled ones at a flat rate. Four spades
    // doubled, vulnerable, with one overtrick gives 240 + 500 + 50 + 200 = 990.
    score +=
        doubled == 0 ? over * perTrick : over * (vulnerable ? 200 : 100) * (doubled == 2 ? 2 : 1);
    return score;
}

CallCode CallOfToken(std::string token) {
    // Whatever follows an opening parenthesis is a note on the call and is cut off, so that the
    // bare call can be compared.
    if (const auto mark = token.find('('); mark != std::string::npos) token.resize(mark);
    if (token == "P") return CallPass;
    if (token == "X") return CallDouble;
    if (token == "XX") return CallRedouble;
    if (token.size() == 2 && token[0] >= '1' && token[0] <= '7') {
        const auto strain = std::string_view("CDHSN").find(token[1]);
        // The codes rise by level and then by strain, so a higher bid has a greater number: "1C"
        // is 3, "1N" is 7 and "3N" is 3 + 10 + 4 = 17.
        if (strain != std::string_view::npos)
            return static_cast<CallCode>(3 + 5 * (token[0] - '1') + static_cast<int>(strain));
    }
    return CallNone;
}

} // namespace

// Replays one saved table from its calls and cards alone and compares the outcome with what the
// file recorded. It leaves the file on this deal and table, so a caller that needs its earlier
// place must restore it.
std::string RecordedTableFault(deal::TZKF& file, int board, int number) {
    std::ostringstream fault;
    fault << file.FileName << " board " << board << " table " << number << ": ";
    // The heading is always written, so a fault is recognised by the text having grown beyond this
    // length.
    const auto before = fault.str().size();
    if (!file.ReadDeal(board)) return fault.str() + "the deal cannot be read";
    file.ReadTable(number);
    const Seat dealer = file.Dealer;

    // The auction: legal calls, ended by three passes after a bid or four passes.
    CallCode contract = CallPass;
    int doubled = 0;
    Seat lastBidder = North;
    std::array<std::array<bool, 5>, 2> named{}; // [side][strain]: who first named it
    std::array<std::array<Seat, 5>, 2> firstNamer{};
    int passes = 0;
    for (std::size_t k = 0; k < file.Bids.size(); ++k) {
        const Seat seat = static_cast<Seat>((dealer + k) & 3);
        const CallCode call = CallOfToken(file.Bids[k]);
        // Partners sit two seats apart, so the sum of their seat numbers is even. A double needs
        // an opponent's undoubled bid, a redouble the caller's own side's doubled one.
        const bool ours = IsBid(contract) && ((seat + lastBidder) & 1) == 0;
        if (call == CallPass) {
            ++passes;
        } else if (call == CallDouble && IsBid(contract) && !ours && doubled == 0) {
            doubled = 1;
            passes = 0;
        } else if (call == CallRedouble && IsBid(contract) && ours && doubled == 1) {
            doubled = 2;
            passes = 0;
        } else if (IsBid(call) && call > contract) {
            contract = call;
            doubled = 0;
            lastBidder = seat;
            const int side = seat & 1;
            // Only the first of a side to name a strain is kept, since that player declares. After
            // one spade by North and four spades by South, the last bidder is South but the
            // declarer is North.
            if (!named[side][BidStrain(call)]) {
                named[side][BidStrain(call)] = true;
                firstNamer[side][BidStrain(call)] = seat;
            }
            passes = 0;
        } else {
            fault << "call " << k + 1 << " (" << file.Bids[k] << ") is not legal; ";
        }
        // Three passes end the auction only after a bid. Three opening passes leave the fourth
        // seat its call, so without a bid it takes four. A call that follows either end is a
        // fault.
        if (k >= 3 && passes >= 3 && (IsBid(contract) || passes == 4) && k + 1 < file.Bids.size())
            fault << "calls follow the end of the auction; ";
    }
    const bool ended = file.Bids.size() >= 4 && passes >= 3 && (IsBid(contract) || passes == 4);
    if (!ended) fault << "the auction does not end; ";
    // With no bid there is no declarer and no play to follow, so the score, which must be zero, is
    // the last thing checked.
    if (!IsBid(contract)) {
        if (file.ScoreNS != 0) fault << "a passed-out table scores " << file.ScoreNS << "; ";
        return fault.str().size() == before ? std::string() : fault.str();
    }
    const Seat declarer = firstNamer[lastBidder & 1][BidStrain(contract)];
    if (file.Declarer != declarer) fault << "the declarer is not the one the auction gives; ";

    // The play: every card held by its seat, suit followed, the tricks taken.
    const int trumps = BidStrain(contract);
    // A copy, because each card is taken out as it is played, and the later tests for held cards
    // and revokes rely on what is left.
    SeatArray<SuitArray<Holding>> hands = file.Holdings;
    if (file.PlayTokens.size() != 52) return fault.str() + "the play grid does not hold 52 cards";
    Seat leader = NextSeat(declarer);
    int declarerTricks = 0;
    for (int trick = 0; trick < 13; ++trick) {
        Seat winner = leader;
        CardCode best = 0;
        int led = -1;
        for (int k = 0; k < 4; ++k) {
            const Seat seat = static_cast<Seat>((leader + k) & 3);
            // The grid is ordered by seat and not by turn: column 0 is the seat after the
            // declarer, 1 is dummy and 3 the declarer. For the declarer's own card (0 + 3) & 3 =
            // 3, whoever led the trick.
            const std::string& token =
                file.PlayTokens[static_cast<std::size_t>(trick * 4 + ((seat - declarer + 3) & 3))];
            const int suit = token.size() >= 2 ? SuitOfLetter(token.substr(1, 1)) : -1;
            if (suit < 0 || suit > 3) {
                fault << "trick " << trick + 1 << " has no card for " << SeatNames[seat] << "; ";
                return fault.str();
            }
            const CardCode card = MakeCard(suit, RankOfChar(token[0]));
            const Holding bit = Holding{1} << CardRank(card);
            if (!(hands[seat][suit] & bit))
                fault << SeatNames[seat] << " plays " << token << ", not held; ";
            // A seat that plays another suit while it still holds the suit led has revoked. The
            // fault is noted and the replay goes on with the card as recorded.
            if (led >= 0 && suit != led && hands[seat][led] != 0)
                fault << SeatNames[seat] << " revokes in trick " << trick + 1 << "; ";
            hands[seat][suit] &= ~bit;
            if (led < 0) led = suit;
            // The first card leads by default; a later one wins by a higher rank in the same suit
            // or by trumping a plain suit, so a discard never wins. In notrump the trump number
            // matches no card's suit, and only rank decides.
            const bool beats =
                best == 0 ||
                (CardSuit(card) == CardSuit(best) && CardRank(card) > CardRank(best)) ||
                (CardSuit(card) == trumps && CardSuit(best) != trumps);
            if (beats) {
                best = card;
                winner = seat;
            }
        }
        // An even sum means the declarer or dummy won the trick, and the winner leads to the next
        // one.
        if (((winner + declarer) & 1) == 0) ++declarerTricks;
        leader = winner;
    }
    const bool northSouth = (declarer & 1) == 0;
    const int tricksNS = northSouth ? declarerTricks : 13 - declarerTricks;
    if (file.TricksNS != tricksNS)
        fault << "the tricks recorded are " << file.TricksNS << " for North-South, the cards took "
              << tricksNS << "; ";
    // Every table keeps the duplicate score, whatever the scoring it was
    // played under.
    const int score = DuplicateScore(BidLevel(contract), trumps, doubled,
                                     file.VulStatus(SideOfSeat(declarer)), declarerTricks);
    if (file.ScoreNS != (northSouth ? score : -score))
        fault << "the score is " << file.ScoreNS << ", the law's " << (northSouth ? score : -score)
              << "; ";
    return fault.str().size() == before ? std::string() : fault.str();
}

} // namespace tw::test
