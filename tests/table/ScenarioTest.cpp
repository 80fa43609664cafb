// Whole boards through the table with the program's own engines, in a
// program folder filled from the shipped data: the user at South, the
// computer at the other seats and in the second room.
#include "deal/GameState.h"
#include "deal/LogicError.h"
#include "deal/PlayerStats.h"
#include "scoring/ScoreContract.h"
#include "support/FakeClock.h"
#include "support/RecordingTableView.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "table/EngineSet.h"
#include "table/TableController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tw::test {
namespace {

// One run of the program on a folder.
struct ProgramRun {
    // The order of these members is the order they are built in: the hand file needs the prompts,
    // the engines need the state, the hand file and the clock, and the table takes them all.
    // Moving one above something its constructor uses would hand over an object not yet built.
    GameState state;
    ScriptedPrompts prompts;
    RecordingTableView view;
    FakeClock clock;
    deal::TZKF handFile;
    table::EngineSet engines;
    table::TableController table;

    explicit ProgramRun(const deal::ProgramFolder& folder)
        : handFile(folder, prompts), engines(state, handFile, clock),
          table(state, handFile, folder, engines, view, prompts, clock) {}

    // The user's lowest card that may be played by the seat to play.
    CardCode UserCard() const {
        // The seat to play may be dummy as well as South, so the hand is looked up by CurrentSeat.
        // A seat that follows to a trick and still holds the led suit skips the other suits; a
        // leader, or a seat void in the led suit, takes the first suit from 0 up that has cards.
        // The card is therefore the lowest of that suit, not of the whole hand.
        const THands& hand = state.Hands[state.CurrentSeat];
        for (int suit = 0; suit < 4; ++suit) {
            if (state.TrickPosition != 1 && hand.Suits[state.LedSuit].Cards != 0 &&
                suit != state.LedSuit)
                continue;
            if (hand.Suits[suit].Cards)
                return MakeCard(suit, HoldingLowestRank(hand.Suits[suit].Cards));
        }
        // Reached with an empty hand alone: a suit is skipped just when the led suit has cards,
        // and then the led suit returns one.
        return 0;
    }

    // Deals the next board; the user passes every call and plays the lowest
    // card he may.
    void PlayNextBoard() {
        // The computer's calls and cards are made inside the table's own methods, so the loops
        // below supply no more than the user's turns. A failed ASSERT leaves this function but not
        // the test that called it.
        table.NextBoard();
        while (state.GamePhase == PhaseBidding)
            ASSERT_TRUE(table.ProcessBid("P"));
        if (state.GamePhase == PhaseAuctionOver) {
            // A passed-out board has no play in this room, and StartPlay then brings up a message
            // about the other one. It has to be scripted before the call, and on no other board,
            // or the script would be left with an unused entry.
            if (state.LastContract == CallPass) prompts.ExpectMessage("Closed Rm");
            table.StartPlay();
        }
        // A finished trick stays on the table until ClearPlay takes it away, so a turn of this
        // loop either clears a trick or plays one card, not both.
        while (state.GamePhase == PhasePlay) {
            if (state.TrickComplete)
                table.ClearPlay();
            else
                ASSERT_TRUE(table.PlayUserCard(UserCard()));
        }
        ASSERT_EQ(state.GamePhase, PhaseHandOver);
    }
};

// Replays a table's play grid: North-South's tricks, checking that every
// winner is marked and no other card is.
int ReplayedNorthSouthTricks(const std::vector<std::string>& tokens, int contract, int declarer) {
    const int trumps = BidStrain(contract);
    // The seat after declarer makes the opening lead; later tricks are led by the winner of the
    // one before.
    int leader = NextSeat(declarer);
    int northSouth = 0;
    for (int trick = 0; trick < 13; ++trick) {
        // The grid has four tokens to a trick, in columns fixed by seat and not by the order of
        // play, starting with the opening leader. With South (2) as declarer, West is (3 - 2 + 3)
        // & 3 = 0, North 1, East 2 and South 3, so North's card to the second trick is token 5. A
        // grid that is too short makes at() throw.
        auto token = [&](int seat) { return tokens.at(trick * 4 + ((seat - declarer + 3) & 3)); };
        auto card = [&](int seat) {
            const std::string t = token(seat);
            // A token is a rank character, a suit letter and sometimes a third character, the
            // winner's mark.
            return MakeCard(SuitOfLetter(t.substr(1, 1)), RankOfChar(t[0]));
        };
        const int led = CardSuit(card(leader));
        int winner = leader;
        for (int k = 1; k < 4; ++k) {
            const int seat = (leader + k) & 3;
            const CardCode c = card(seat), w = card(winner);
            // Each card is compared with the best so far, starting from the led card, so a discard
            // can't win: it is neither a trump nor of the winning suit. With spades as trumps and
            // the king of hearts led, the 2 of spades takes over by trumping, the 5 of spades by
            // rank, and the ace of hearts then fails both tests. At notrump the strain matches no
            // suit, so rank alone decides.
            const bool trumpsOver = CardSuit(c) == trumps && CardSuit(w) != trumps;
            const bool higher = CardSuit(c) == CardSuit(w) && CardRank(c) > CardRank(w);
            if (trumpsOver || higher) winner = seat;
        }
        (void)led;
        for (int seat = 0; seat < 4; ++seat) {
            const char mark = token(seat).size() > 2 ? token(seat)[2] : ' ';
            // The winner's mark is + when declarer's side took the trick and - when the defenders
            // did; partners share the lowest bit of their seat number. A token without a third
            // character counts as blank.
            const char expected = seat != winner ? ' ' : (seat & 1) == (declarer & 1) ? '+' : '-';
            EXPECT_EQ(mark, expected) << "trick " << trick + 1 << " seat " << seat;
        }
        if ((winner & 1) == 0) ++northSouth;
        leader = winner;
    }
    return northSouth;
}

// A fresh program folder for each test, filled from the shipped data in SetUp. The temporary
// folder is declared first because the program folder is built from its path, and it is destroyed
// last.
struct Scenario : ::testing::Test {
    TempFolder temp;
    deal::ProgramFolder folder{temp.Path()};

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(folder.Prepare({TRICKWORTH_DATA_DIR}, &error)) << error;
    }
    // A first start: no options yet, the user gives his name; quick thinking.
    std::unique_ptr<ProgramRun> FirstStart() {
        // The run lives on the heap because its table and engines work on its other members, which
        // must stay where they are. The name prompt is scripted before StartUp asks for it. EXPECT
        // is used since ASSERT can't be used in a function that returns a value.
        auto run = std::make_unique<ProgramRun>(folder);
        run->prompts.ExpectPlayerName("Tester");
        EXPECT_TRUE(run->table.StartUp());
        run->state.Options.ThinkingTime = 1;
        return run;
    }
    // The outcome of the read is dropped, so a caller should check the contents, as the size check
    // on the options record does.
    std::string Bytes(const std::string& name) const {
        std::string bytes, error;
        folder.Read(name, bytes, &error);
        return bytes;
    }
};

TEST_F(Scenario, BoardOneInBothRoomsThenARestartDealsBoardTwo) {
    auto run = FirstStart();
    GameState& s = run->state;
    // Copies, taken before the board is played, to show below that playing the second room with
    // the cards exchanged leaves the user's own settings as they were. The two cards must differ,
    // or an exchange that was never undone would go unnoticed.
    const auto northSouthCard = s.SideConventions[NorthSouth];
    const auto eastWestCard = s.SideConventions[EastWest];
    const auto names = s.Options.CardNames;
    ASSERT_FALSE(northSouthCard == eastWestCard);

    run->PlayNextBoard();
    deal::TZKF& hf = run->handFile;
    ASSERT_TRUE(hf.ReadDeal(1));
    ASSERT_EQ(hf.TableCount(), 2);

    std::array<int, 3> scores{};
    for (int t = 1; t <= 2; ++t) {
        // ReadTable loads one table's record into the hand file's fields, so what is needed is
        // taken out before the next table is read. Table 1 is the user's room and table 2 the
        // Closed Room, where the two sides' systems change places.
        hf.ReadTable(t);
        EXPECT_EQ(hf.BidSystem[NorthSouth], t == 1 ? names[NorthSouth] : names[EastWest]);
        EXPECT_EQ(hf.BidSystem[EastWest], t == 1 ? names[EastWest] : names[NorthSouth]);
        EXPECT_EQ(hf.Players[North], t == 1 ? "Tester" : "Closed - N");
        DoubledState doubled = Undoubled;
        const int contract = ParseBid(hf.Contract, doubled);
        const int declarer = hf.Declarer;
        const int northSouthTricks = hf.TricksNS;
        const int score = hf.ScoreNS;
        // A passed-out table has no cards to replay, but its score is still checked.
        if (IsBid(contract)) {
            EXPECT_EQ(ReplayedNorthSouthTricks(hf.PlayTokens, contract, declarer), northSouthTricks)
                << "table " << t;
        }
        // The record counts North-South's tricks. If East declares and North-South took 5,
        // declarer has 13 - 5 = 8.
        const int declarerTricks = (declarer & 1) ? 13 - northSouthTricks : northSouthTricks;
        EXPECT_EQ(score, scoring::Scorer().ScoreContract(contract, doubled, declarer,
                                                         hf.VulStatus(SideOfSeat(declarer)),
                                                         declarerTricks, nullptr, {}))
            << "table " << t;
        scores[t] = score;
    }
    EXPECT_DOUBLE_EQ(hf.ReadIMPSfor(1), -hf.ReadIMPSfor(2));

    int boards = 0;
    for (const auto& row : s.StatCounts)
        boards += row[0] + row[1];
    // A passed-out board adds nothing to the statistics; one with a contract and both tables
    // played counts once.
    EXPECT_EQ(boards, IsBid(s.SavedContract) && hf.TableCount() == 2 ? 1 : 0);
    EXPECT_TRUE(s.SideConventions[NorthSouth] == northSouthCard);
    EXPECT_TRUE(s.SideConventions[EastWest] == eastWestCard);
    EXPECT_EQ(s.Options.CardNames, names);
    EXPECT_TRUE(run->prompts.Done());

    run->table.ShutDown();
    const std::string options = Bytes(deal::OptionsFileName);
    ASSERT_EQ(options.size(), deal::OptionsRecordSize);
    // Four bytes, lowest first: 0xDB + 3 * 256 = 219 + 768 = 987. The length is given because the
    // literal holds zero bytes, at the first of which the string would otherwise end.
    EXPECT_EQ(options.substr(368, 4), std::string("\xDB\x03\0\0", 4)); // 987
    // The first run is gone before the second opens the same folder, so what the second knows
    // comes from the files. No name prompt is scripted for it: the name must come from the stored
    // options.
    run.reset();

    ProgramRun again(folder);
    ASSERT_TRUE(again.table.StartUp());
    again.state.Options.ThinkingTime = 1;
    again.table.NextBoard();
    EXPECT_EQ(again.handFile.DealNumber, 2);
    EXPECT_TRUE(again.prompts.Done());
}

// A hand file begun under IMPs and played on with rubber scoring: read back
// from the disk, every table of every deal holds the duplicate score of its
// contract, with its game or part-score bonus; the rubber sheet has its own.
TEST_F(Scenario, AHandFilePlayedUnderImpsThenRubberHoldsTheDuplicateScoreOfEveryTable) {
    auto run = FirstStart();
    GameState& s = run->state;
    // Two boards under IMPs settle the scoring the file is begun with before the method changes in
    // mid-run.
    run->PlayNextBoard();
    run->PlayNextBoard();
    s.Options.ScoringMethod = 2;
    int rubberMade = 0;
    for (int board = 0; board < 6; ++board) {
        run->table.NextBoard();
        // Written out instead of calling PlayNextBoard, which expects a message and a finished
        // hand after a passed-out deal; under rubber scoring neither comes.
        while (s.GamePhase == PhaseBidding)
            ASSERT_TRUE(run->table.ProcessBid("P"));
        if (s.LastContract == CallPass) continue; // with rubber scoring neither scored nor kept
        run->table.StartPlay();
        while (s.GamePhase == PhasePlay) {
            if (s.TrickComplete)
                run->table.ClearPlay();
            else
                ASSERT_TRUE(run->table.PlayUserCard(run->UserCard()));
        }
        ASSERT_EQ(s.GamePhase, PhaseHandOver);
        // A contract is made with six tricks more than its level: 4 spades needs 10.
        if (s.DeclarerTricks >= 6 + s.LastLevel) ++rubberMade;
    }
    // Without a made contract no bonus would be at stake in the scores compared below.
    ASSERT_GT(rubberMade, 0) << "no contract made under rubber scoring";
    EXPECT_TRUE(s.Options.Rubber[NorthSouth] != deal::RubberRow{} ||
                s.Options.Rubber[EastWest] != deal::RubberRow{});
    run->table.ShutDown();
    EXPECT_TRUE(run->prompts.Done());
    run.reset();

    ScriptedPrompts prompts;
    deal::TZKF hf(folder, prompts);
    ASSERT_TRUE(hf.OpenZKF(deal::NewHandsFileName));
    EXPECT_EQ(hf.Scoring, 0) << "the file was begun under IMPs";
    int tables = 0;
    for (int deal = 1; deal <= hf.TheLastHand(); ++deal) {
        ASSERT_TRUE(hf.ReadDeal(deal));
        for (int t = 1; t <= hf.TableCount(); ++t) {
            hf.ReadTable(t);
            DoubledState doubled = Undoubled;
            const int contract = ParseBid(hf.Contract, doubled);
            const int declarer = hf.Declarer;
            const int declarerTricks = (declarer & 1) ? 13 - hf.TricksNS : hf.TricksNS;
            EXPECT_EQ(hf.ScoreNS,
                      scoring::Scorer().ScoreContract(contract, doubled, declarer,
                                                      hf.VulStatus(SideOfSeat(declarer)),
                                                      declarerTricks, nullptr, {}))
                << "deal " << deal << " table " << t << " " << hf.Contract;
            ++tables;
        }
    }
    // Guards against a nearly empty file, over which the loops would pass with little or nothing
    // compared.
    EXPECT_GT(tables, 3);
    EXPECT_TRUE(prompts.Done());
}

// A card the play engine finds not held by the seat to play stops the
// program with a message that names the deal's hand seed, so that the deal
// can be reported and dealt again.
TEST_F(Scenario, ACardNotHeldNamesTheDealsHandSeed) {
    auto run = FirstStart();
    run->table.NextBoard();
    GameState& s = run->state;
    ASSERT_FALSE(run->handFile.HandSeed.empty());
    // The contract, 3 notrump by South, is set by hand in place of an auction, which puts West on
    // lead.
    s.DeclarerSeat = South;
    s.LastStrain = NoTrump;
    s.LastLevel = 3;
    run->engines.BeginPlay(1);
    ASSERT_EQ(s.CurrentSeat, West);
    // A card in East's hand can't be in West's as well. East must hold a club for there to be a
    // lowest one.
    const Holding eastClubs = s.Hands[East].Suits[Clubs].Cards;
    ASSERT_NE(eastClubs, 0u);
    try {
        run->engines.PlayCard(MakeCard(Clubs, HoldingLowestRank(eastClubs)));
        ADD_FAILURE() << "West played East's club";
    } catch (const LogicError& e) {
        EXPECT_EQ(e.Routine(), "CheckCardHeld");
        EXPECT_EQ(std::string(e.what()),
                  "Logic Error! Play 0 round 0  Please inform Trickworth of this Hand Number (" +
                      run->handFile.HandSeed + ")");
    }
}

TEST(ScenarioTwice, TheSameRunGivesTheSameFiles) {
    std::array<std::string, 2> hands, options, stats;
    for (int i = 0; i < 2; ++i) {
        TempFolder temp;
        deal::ProgramFolder folder(temp.Path());
        std::string error;
        ASSERT_TRUE(folder.Prepare({TRICKWORTH_DATA_DIR}, &error)) << error;
        {
            // The inner block ends the run before its files are read.
            ProgramRun run(folder);
            run.prompts.ExpectPlayerName("Tester");
            ASSERT_TRUE(run.table.StartUp());
            run.state.Options.ThinkingTime = 1;
            run.PlayNextBoard();
            run.PlayNextBoard();
            run.table.ShutDown();
        }
        folder.Read("New Hands.zkf", hands[i], &error);
        folder.Read(deal::OptionsFileName, options[i], &error);
        folder.Read("Tester.sta", stats[i], &error);
    }
    // Two empty results would compare equal, so the hand file must have something in it. The rest
    // is compared byte for byte: anything that varies from run to run and reaches these files
    // fails the test.
    EXPECT_FALSE(hands[0].empty());
    EXPECT_EQ(hands[0], hands[1]);
    EXPECT_EQ(options[0], options[1]);
    EXPECT_EQ(stats[0], stats[1]);
}

// The auctions of the first boards, the user calling at each of his turns
// through `userTurn` (which must make one call).
std::vector<std::vector<std::string>> BidBoards(ProgramRun& run, int boards,
                                                const std::function<void()>& userTurn) {
    // Rubber scoring: a passed-out deal asks nothing.
    run.state.Options.ScoringMethod = 2;
    std::vector<std::vector<std::string>> auctions;
    for (int b = 0; b < boards; ++b) {
        run.table.NextBoard();
        while (run.state.GamePhase == PhaseBidding) {
            const int before = run.state.CallCount;
            userTurn();
            EXPECT_EQ(run.state.CallCount > before || run.state.GamePhase != PhaseBidding, true);
            // A turn that made no call, for instance because an ASSERT inside it failed, would
            // otherwise repeat for ever.
            if (run.state.CallCount == before && run.state.GamePhase == PhaseBidding) break;
        }
        // The shortest auctions are four passes, or a bid and three passes.
        EXPECT_GE(run.state.Auction.size(), 4u);
        auctions.push_back(run.state.Auction);
    }
    return auctions;
}

// A second program folder beside the fixture's, for a second run of the
// same boards.
struct SecondFolder : Scenario {
    // This object is made inside a test, not run by the framework, so nobody else calls SetUp, and
    // TestBody is defined only because the base class leaves it pure. Declare it before the run
    // that uses its folder, so that the folder outlives the run.
    SecondFolder() { SetUp(); }
    void TestBody() override {}
};

TEST_F(Scenario, ExplainingHintingAndTestingAtEveryTurnLeaveTheAuctionAsItIs) {
    auto plain = FirstStart();
    const auto expected = BidBoards(*plain, 6, [&] { ASSERT_TRUE(plain->table.ProcessBid("P")); });

    SecondFolder second;
    auto askingRun = second.FirstStart();
    ProgramRun& asking = *askingRun;
    GameState& s = asking.state;
    const auto auctions = BidBoards(asking, 6, [&] {
        // Kept to check that explaining other seats and asking for a hint put back the side whose
        // conventions are in force.
        const Side settings = s.ConventionSettings;
        for (Seat seat = 0; seat < 4; ++seat) {
            asking.prompts.ExpectHintPad(std::string(SeatNames[seat]) + " Showed", false);
            asking.table.ExplainClick(seat);
        }
        asking.prompts.ExpectHintPad("Suggested Bid", false);
        asking.table.ButHintBidClick();
        asking.table.ButTestitClick();
        ASSERT_EQ(s.GamePhase, PhaseTestPad);
        asking.prompts.ExpectHintPad("Test Bid", false);
        // On the test pad 7 notrump is explained and then closed, so it isn't called, though
        // ProcessBid still returns true. The table is back in bidding mode afterwards, which makes
        // the pass below a real call, the same one the plain run makes.
        ASSERT_TRUE(asking.table.ProcessBid("N7"));
        EXPECT_EQ(s.GamePhase, PhaseBidding);
        EXPECT_EQ(s.ConventionSettings, settings);
        ASSERT_TRUE(asking.table.ProcessBid("P"));
    });
    EXPECT_EQ(auctions, expected);
}

TEST_F(Scenario, AcceptingEveryHintBidsTheAuctionTheComputerBidsAlone) {
    auto alone = FirstStart();
    alone->state.Options.HandsYouPlay = 0;
    // With no seat played by the user, NextBoard runs the whole auction, and reaching a user's
    // turn is a failure.
    const auto expected = BidBoards(*alone, 6, [] { FAIL() << "no seat is the user's"; });

    SecondFolder second;
    auto hintedRun = second.FirstStart();
    ProgramRun& hinted = *hintedRun;
    const auto auctions = BidBoards(hinted, 6, [&] {
        // Each accepted hint makes South's call and lets the computer call on. The auctions can
        // match only if the hint suggests what the computer would have called in South's place.
        hinted.prompts.ExpectHintPad("Suggested Bid", true);
        hinted.table.ButHintBidClick();
    });
    EXPECT_EQ(auctions, expected);
}

} // namespace
} // namespace tw::test
