// Card choice: forced cards, the play-out search and its budgets, and the
// following rules that need no hand rule (a seat that cannot win the trick,
// signals, the final adjustment of a following card).
#include "PlayFixture.h"

#include "deal/LogicError.h"

namespace {

using namespace tw;
using namespace tw::play;
using namespace tw::play::testing;

struct CardChoice : PlayerTest {

    void Start(const char* n, const char* e, const char* s, const char* w, int strain,
               Seat declarer = South, int level = 4) {
        SetHands(g, n, e, s, w);
        SetContract(g, 3, strain, declarer);
        p.BeginPlay(level);
        p.BeforeEachPlay();
        p.StartTurnClock();
    }
    // An ending: the hands hold the last cards, `done` tricks are behind us
    // and `leader` is on lead.
    void StartEnding(const char* n, const char* e, const char* s, const char* w, int strain,
                     int done, Seat leader, int declarerTricks) {
        Start(n, e, s, w, strain);
        g.CardsPlayed = g.RealCardsPlayed = static_cast<std::uint8_t>(4 * done);
        g.TricksCompleted = done;
        g.DeclarerTricks = declarerTricks;
        g.LeaderSeat = g.CurrentSeat = leader;
        g.SetCurrentSeat();
        p.BeforeEachPlay();
    }
    std::vector<std::string> Candidates() {
        CardPlayer::Candidates c{};
        p.GetCandidates(c);
        std::vector<std::string> out;
        for (CardCode x : c)
            if (x) out.push_back(CardName(x));
        return out;
    }
};

using Texts = std::vector<std::string>;

TEST_F(CardChoice, ASingleCardOfTheLedSuitIsPlayedWithoutASearch) {
    Start("AKQ2.AKQ.76.AKQJ", "JT98.JT9.5432.98", "3.876543.-.765432", "7654.2.AKQJT98.T", NoTrump);
    PlayCards(p, "CT"); // West leads its only club; North follows
    PlayCards(p, "CA");
    ASSERT_EQ(g.CurrentSeat, East);
    int out = 99;
    // East holds clubs 9-8: two cards, no forced card yet.
    EXPECT_EQ(p.ForcedCard(), 0);
    PlayCards(p, "C9");
    ASSERT_EQ(g.CurrentSeat, South);
    EXPECT_EQ(p.ForcedCard(), 0); // six clubs
    g.Hands[South].Suits[Clubs].Cards = RankBit(7);
    g.Hands[South].Suits[Clubs].Length = 1;
    EXPECT_EQ(p.ChooseCard(out), MakeCard(Clubs, 7));
    EXPECT_EQ(out, -1);
}

TEST_F(CardChoice, InTheLastTrickEverySeatPlaysItsOnlyCard) {
    StartEnding("A...", "K...", ".2..", "..3.", NoTrump, 12, North, 6);
    for (const char* card : {"SA", "SK", "H2", "D3"}) {
        int out = 99;
        CardCode c = p.ChooseCard(out);
        EXPECT_EQ(CardName(c), std::string(card).substr(1) + card[0]);
        EXPECT_EQ(out, -1);
        p.PlayCard(c);
    }
    EXPECT_EQ(g.CardsPlayed, 52);
    EXPECT_EQ(g.DeclarerTricks, 7);
}

TEST_F(CardChoice, TheSearchKeepsTheFirstOfEquallyGoodCandidates) {
    // North leads at trick twelve; the ace of spades and the two of diamonds
    // each take one of the last two tricks for declarer's side.
    StartEnding("A..2.", "3..3.", "4..4.", "5..A.", NoTrump, 11, North, 5);
    const Position before = Snapshot(p);
    for (auto order :
         {CardPlayer::Candidates{MakeCard(Diamonds, 2), MakeCard(Spades, Ace), 0, 0},
          CardPlayer::Candidates{MakeCard(Spades, Ace), MakeCard(Diamonds, 2), 0, 0}}) {
        int out = -1;
        EXPECT_EQ(p.PlayOutSearch(order, out), order[0]);
        EXPECT_EQ(out, 1); // declarer's side takes one trick from here
        EXPECT_EQ(Snapshot(p), before);
    }
}

TEST_F(CardChoice, TheSearchPrefersTheCardThatLosesFewerTricks) {
    // West, defending, on lead at trick twelve with the ace and two of
    // spades: the ace first takes both tricks, the two first loses both.
    StartEnding("K..2.", "3..3.", "4..4.", "A2...", NoTrump, 11, West, 5);
    int out = -1;
    CardPlayer::Candidates c{MakeCard(Spades, 2), MakeCard(Spades, Ace), 0, 0};
    EXPECT_EQ(p.PlayOutSearch(c, out), MakeCard(Spades, Ace));
    EXPECT_EQ(out, 0);
    // Only candidates up to the search breadth are tried.
    p.SearchBreadth = 0;
    EXPECT_EQ(p.PlayOutSearch(c, out), MakeCard(Spades, 2));
    EXPECT_EQ(out, 2);
}

TEST_F(CardChoice, TheThinkingLevelIsClampedAndSetsTheBudgets) {
    struct Case {
        int asked, level, maxLeads;
        double seconds;
    };
    const Case cases[] = {
        {-3, 1, 2, 10}, {0, 1, 2, 10}, {1, 1, 2, 10},   {3, 3, 2, 14},   {4, 4, 3, 16},
        {7, 7, 3, 22},  {8, 8, 4, 24}, {10, 10, 4, 28}, {11, 10, 4, 28}, {200, 10, 4, 28},
    };
    for (const auto& c : cases) {
        SetHands(g, "AKQ2.AKQ.76.AKQJ", "JT98.JT9.5432.98", "3.876543.-.765432",
                 "7654.2.AKQJT98.T");
        SetContract(g, 3, NoTrump, South);
        p.BeginPlay(c.asked);
        EXPECT_EQ(p.ThinkLevel, c.level) << c.asked;
        EXPECT_EQ(p.MaxLeadCandidates, c.maxLeads) << c.asked;
        EXPECT_EQ(g.ThinkSeconds, c.seconds) << c.asked;
        EXPECT_EQ(p.SearchBreadth, 3);
        EXPECT_EQ(g.NodeCount, 0);
    }
}

TEST_F(CardChoice, TimeRunsOutOnlyBelowTheRootAndBeforeCardTwentyFive) {
    for (int level : {1, 2, 4, 10}) {
        SCOPED_TRACE(level);
        Start("AKQ2.AKQ.76.AKQJ", "JT98.JT9.5432.98", "3.876543.-.765432", "7654.2.AKQJT98.T",
              NoTrump, South, level);
        const double limit = 2.0 * level + 8.0;
        const double later = std::max(5.0, 2.0 * level);
        // A decision below the root: one simulated card ahead.
        p.PlayCard(MakeCard(Clubs, 10));
        clock.Advance(static_cast<std::int64_t>(limit * 1000) - 10);
        EXPECT_FALSE(p.TimeIsUp());
        clock.Advance(20);
        EXPECT_TRUE(p.TimeIsUp());
        EXPECT_EQ(g.ThinkSeconds, later);
        // The root of the turn is never cut short.
        g.RealCardsPlayed = g.CardsPlayed;
        EXPECT_FALSE(p.TimeIsUp());
        // Nor anything from the twenty-fifth real card on.
        g.RealCardsPlayed = 25;
        g.CardsPlayed = 30;
        EXPECT_FALSE(p.TimeIsUp());
        // A new turn starts the clock again.
        g.RealCardsPlayed = 0;
        g.CardsPlayed = 1;
        p.StartTurnClock();
        EXPECT_FALSE(p.TimeIsUp());
    }
}

TEST_F(CardChoice, TheNodeBudgetIsPerDealUpToLevelFourAndPerTrickAbove) {
    for (int level : {1, 4, 5, 10}) {
        SCOPED_TRACE(level);
        Start("AKQ2.AKQ.76.AKQJ", "JT98.JT9.5432.98", "3.876543.-.765432", "7654.2.AKQJT98.T",
              NoTrump, South, level);
        const int budget = level * 5000;
        // Counted tricks past the budget cut the breadth at the next multiple of 64.
        g.NodeCount = (budget / 64 + 1) * 64 - 1;
        p.LastBudgetCheck = (budget / 64) * 64;
        p.CountTrick();
        EXPECT_EQ(p.SearchBreadth, 1);
        EXPECT_EQ(p.LastBudgetCheck, g.NodeCount);
        // At the next real lead: a fresh count above level four; below it the
        // spent budget still gives two candidates.
        p.BeforeEachPlay();
        if (level > 4) {
            EXPECT_EQ(g.NodeCount, 0);
            EXPECT_EQ(p.SearchBreadth, 1);
        } else {
            EXPECT_GT(g.NodeCount, budget);
            EXPECT_EQ(p.SearchBreadth, 2);
        }
        // A count that does not reach a multiple of 64 checks nothing.
        p.SearchBreadth = 3;
        g.NodeCount = budget + 1;
        p.LastBudgetCheck = 0;
        if ((budget + 2) % 64 != 0) {
            p.CountTrick();
            EXPECT_EQ(p.SearchBreadth, 3);
        }
    }
}

TEST_F(CardChoice, ASeatThatCannotWinPlaysLowOrSignals) {
    // South declares notrump; West leads a spade, dummy's ace wins, and East
    // (9-8-3-2) follows: with standard attitude East encourages with the
    // three (partner's queen is below declarer's king, and East's nine beats
    // declarer's second card); with upside-down attitude it plays the two.
    struct Case {
        const char* agreement;
        Texts expected;
    };
    const Case cases[] = {{"", {"3S"}}, {"UPAN", {"2S"}}, {"UPAS", {"3S"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agreement);
        g.SideConventions[EastWest].Clear();
        if (*c.agreement) g.SideConventions[EastWest].Add(c.agreement, "X");
        Start("A4.AKQ.AKQ.AKQJ2", "9832.JT9.JT98.98", "K65.8765.765.765", "QJT7.432.432.T43",
              NoTrump);
        PlayCards(p, "S7 SA");
        EXPECT_EQ(Candidates(), c.expected);
    }
}

TEST_F(CardChoice, FosterEchoAtTrickOneInNotrump) {
    // Dummy's queen wins West's lead; East, holding the jack, unblocks it
    // under the Foster echo, and plays low without it.
    for (bool foster : {true, false}) {
        g.SideConventions[EastWest].Clear();
        if (foster) g.SideConventions[EastWest].Add("FOSN", "X");
        Start("Q4.AKQ.AKQ.AKQJ2", "J72.JT9.JT98.983", "K65.8765.765.765", "AT983.432.432.T4",
              NoTrump);
        PlayCards(p, "S3 SQ");
        EXPECT_EQ(Candidates(), foster ? Texts{"JS"} : Texts{"2S"}) << foster;
    }
}

TEST_F(CardChoice, EachSeatSignalsByItsOwnSidesCard) {
    // North-South play the Foster echo, East-West do not. During a search of
    // North's decision the list in force is North-South's; East's simulated
    // card must still follow East-West's card.
    g.SideConventions[NorthSouth].Add("FOSN", "X");
    Start("Q4.AKQ.AKQ.AKQJ2", "J72.JT9.JT98.983", "K65.8765.765.765", "AT983.432.432.T4", NoTrump);
    PlayCards(p, "S3 SQ");
    g.ConventionSettings = NorthSouth;
    EXPECT_FALSE(p.FosterEchoOn());
    EXPECT_EQ(Candidates(), Texts{"2S"});
}

TEST_F(CardChoice, UnblockingUnderPartnersBareAceAndAdjacentSecondCards) {
    // South leads the king of spades; West cannot win, partner holds the bare
    // ace: West offers its higher card first, then its lower one, unless the
    // two touch (they would play the same, and the defender's card drops to
    // the lower).
    struct Case {
        const char* west;
        Texts expected;
    };
    struct Unblock {
        const char* north;
        const char* west;
        Texts expected;
    };
    const Unblock cases[] = {{"JT98.AKQ.AKQ.AKQ", "Q3.432.432.65432", {"QS", "3S"}},
                             {"T983.AKQ.AKQ.AKQ", "QJ.432.432.65432", {"JS"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.west);
        Start(c.north, "A.JT98.JT98.JT98", "K76542.765.765.7", c.west, NoTrump, North);
        // South is on lead.
        g.LeaderSeat = g.CurrentSeat = South;
        g.SetCurrentSeat();
        PlayCards(p, "SK");
        ASSERT_EQ(g.CurrentSeat, West);
        EXPECT_EQ(Candidates(), c.expected);
    }
}

TEST_F(CardChoice, AFollowingCardMovesWithinTouchingCards) {
    // A defender plays the lowest of touching cards, declarer's side the
    // highest, unless the card is a signal.
    Start("AKQ2.AKQ.76.AKQJ", "JT98.JT9.5432.98", "3.876543.-.765432", "7654.2.AKQJT98.T", NoTrump,
          North);
    PlayCards(p, "S8"); // East leads; South (declarer's side) follows
    ASSERT_EQ(g.CurrentSeat, South);
    g.CurrentSeat = East; // East's J-T-9 as a defender
    g.SetCurrentSeat();
    p.SignalHigh = false;
    EXPECT_EQ(p.NormaliseCard(MakeCard(Spades, Jack)), MakeCard(Spades, 9));
    p.SignalHigh = true;
    EXPECT_EQ(p.NormaliseCard(MakeCard(Spades, Jack)), MakeCard(Spades, Jack));
    g.CurrentSeat = North; // North's A-K-Q for declarer's side
    g.SetCurrentSeat();
    p.SignalHigh = false;
    EXPECT_EQ(p.NormaliseCard(MakeCard(Spades, Queen)), MakeCard(Spades, Ace));
    EXPECT_EQ(p.NormaliseCard(MakeCard(Spades, 2)), MakeCard(Spades, 2));
}

TEST_F(CardChoice, CandidatesThatAreNotCardsOfTheSeatAreNeverChosen) {
    // A rule that leaves a score, another seat's card or a card of the wrong
    // suit in a candidate slot: the slot is dropped before the search.
    Start("AKQ2.AKQ.76.AKQJ", "JT98.JT9.5432.98", "3.876543.-.765432", "7654.2.AKQJT98.T", NoTrump,
          North);
    PlayCards(p, "S8");
    ASSERT_EQ(g.CurrentSeat, South);
    p.PlayCandidates[0] = 15;                    // a discard score
    p.PlayCandidates[1] = MakeCard(Spades, Ace); // North's
    p.PlayCandidates[2] = MakeCard(Hearts, 3);   // South must follow in spades
    p.PlayCandidates[3] = MakeCard(Spades, 3);
    int before = p.RejectedCandidates;
    EXPECT_TRUE(p.IsLegalCard(MakeCard(Spades, 3)));
    EXPECT_FALSE(p.IsLegalCard(15));
    EXPECT_FALSE(p.IsLegalCard(MakeCard(Hearts, 3)));
    p.CheckCandidates();
    EXPECT_EQ(p.PlayCandidates[0], MakeCard(Spades, 3));
    EXPECT_EQ(p.PlayCandidates[1], 0);
    EXPECT_EQ(p.RejectedCandidates, before + 3);
    p.PlayCandidates[0] = 15;
    p.PlayCandidates[1] = 0;
    EXPECT_THROW(p.CheckCandidates(), LogicError);
}

} // namespace
