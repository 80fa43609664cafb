// Applying cards, winning tricks, taking cards back and replaying them.
#include "PlayFixture.h"

#include "deal/LogicError.h"

namespace {

using namespace tw;
using namespace tw::play;
using namespace tw::play::testing;

// Every seat holds every suit; West leads against South.
struct PlayState : PlayerTest {

    void Start(int strain, Seat declarer = South) {
        SetHands(g, "AKQJ.T98.765.432", "T98.AKQJ.432.765", "765.432.AKQJ.T98", "432.765.T98.AKQJ");
        SetContract(g, 2, strain, declarer);
        p.BeginPlay(4);
    }
    // Plays the first card of the seat to play that may be played.
    void PlayFirstLegal() {
        for (int t = 0; t < 4; ++t) {
            Holding h = g.Hands[g.CurrentSeat].Suits[t].Cards;
            for (Holding b = TwoBit; b <= AceBit; b <<= 1) {
                CardCode c = static_cast<CardCode>(b | t);
                if ((h & b) && p.IsLegalCard(c)) {
                    p.PlayCard(c);
                    return;
                }
            }
        }
        FAIL() << "no legal card";
    }
};

TEST_F(PlayState, TheTrickGoesToTheHighestCardOfTheLedSuitOrTheHighestTrump) {
    struct Case {
        int strain;
        const char* cards; // West, North, East, South
        Seat winner;
    };
    const Case cases[] = {
        {Hearts, "CA C2 HJ CT", East},  // a trump on a plain winner
        {Hearts, "CA H8 HJ CT", East},  // a higher trump over a trump
        {Hearts, "CA HT C5 H4", North}, // a lower trump does not overruff
        {Hearts, "CA D5 D2 CT", West},  // a third suit never wins
        {NoTrump, "CA H8 HJ CT", West}, // no trumps in notrump
        {NoTrump, "D8 D5 D2 DA", South},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        Start(c.strain);
        PlayCards(p, c.cards);
        EXPECT_EQ(g.LeaderSeat, c.winner);
        EXPECT_EQ(g.CurrentSeat, c.winner);
        EXPECT_EQ(g.TrickPosition, 1);
        EXPECT_EQ(g.DeclarerTricks, (c.winner & 1) == 0 ? 1 : 0);
        EXPECT_EQ(g.TricksCompleted, 1);
    }
}

TEST_F(PlayState, TheFiftySecondCardEndsTheDealWithTheLastWinnerRecorded) {
    Start(NoTrump);
    int declarerSide = 0;
    for (int i = 0; i < 52; ++i) {
        PlayFirstLegal();
        if (i % 4 == 3 && (g.LeaderSeat & 1) == 0) ++declarerSide;
    }
    EXPECT_EQ(g.CardsPlayed, 52);
    EXPECT_EQ(g.TricksCompleted, 13);
    EXPECT_EQ(g.DeclarerTricks, declarerSide);
    EXPECT_EQ(g.Plays[52].Seat, g.CurrentSeat);
    EXPECT_EQ(g.LeaderSeat, g.CurrentSeat);
    // The last trick's winner holds its highest card of the led suit.
    int best = 48;
    for (int i = 49; i < 52; ++i)
        if (CardSuit(g.Plays[i].Card) == CardSuit(g.Plays[48].Card) &&
            g.Plays[i].Card > g.Plays[best].Card)
            best = i;
    EXPECT_EQ(g.Plays[52].Seat, g.Plays[best].Seat);
    for (const auto& h : g.Hands)
        for (const auto& s : h.Suits)
            EXPECT_EQ(s.Cards, 0u);
}

TEST_F(PlayState, UndoTrickRemovesTheLatestTrickAndItsCount) {
    struct Case {
        const char* cards;
        int removed;
        int tricksBefore, tricksAfter;
    };
    const Case cases[] = {
        {"D8 D5 D2 DA", 4, 1, 0},       // won by declarer: its trick is taken off
        {"CA C2 C5 CT", 4, 0, 0},       // won by the defenders
        {"D8 D5 D2 DA S5 S2", 2, 1, 1}, // the started trick only
        {"D8 D5 D2 DA S5 S2 SA", 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        Start(NoTrump);
        Position start = Snapshot(p);
        PlayCards(p, c.cards);
        int played = g.CardsPlayed;
        EXPECT_EQ(g.DeclarerTricks, c.tricksBefore);
        p.UndoTrick();
        EXPECT_EQ(g.CardsPlayed, played - c.removed);
        EXPECT_EQ(g.DeclarerTricks, c.tricksAfter);
        EXPECT_EQ(g.CardsPlayed % 4, 0);
        EXPECT_EQ(g.CurrentSeat, g.Plays[g.CardsPlayed].Seat);
        EXPECT_EQ(g.LeaderSeat, g.CurrentSeat);
        if (g.CardsPlayed == 0) {
            Position now = Snapshot(p);
            now.realCardsPlayed = start.realCardsPlayed;
            EXPECT_EQ(now, start);
        }
    }
}

TEST_F(PlayState, UndoTrickWithNothingPlayedIsALogicError) {
    Start(NoTrump);
    EXPECT_THROW(p.UndoTrick(), LogicError);
    EXPECT_EQ(g.CardsPlayed, 0);
}

TEST_F(PlayState, TakeBackToReplaysTheKeptPartOfATrick) {
    Start(Spades);
    std::vector<Position> after;
    after.push_back(Snapshot(p));
    for (int i = 0; i < 10; ++i) {
        PlayFirstLegal();
        after.push_back(Snapshot(p));
    }
    // Back to nine: cards 9 and 10 go, card 9 comes back from the record.
    p.TakeBackTo(9);
    Position nine = Snapshot(p);
    EXPECT_EQ(nine, after[9]);
    for (int n : {8, 4, 1, 0}) {
        p.TakeBackTo(n);
        EXPECT_EQ(Snapshot(p), after[n]) << n;
        // The record beyond the point stays for the next replay.
        while (g.CardsPlayed < 10) {
            g.CurrentSeat = g.Plays[g.CardsPlayed].Seat;
            g.SetCurrentSeat();
            p.PlayCard(g.Plays[g.CardsPlayed].Card);
        }
        EXPECT_EQ(Snapshot(p), after[10]);
    }
}

TEST_F(PlayState, ReplayPlaysOnRestoredHandsMatchesTheRealPlay) {
    Start(Hearts);
    for (int k = 0; k < 52; ++k) {
        if (k % 7 == 3 || k == 51) {
            g.RealCardsPlayed = g.CardsPlayed;
            Position real = Snapshot(p);
            g.RestoreDealtHands();
            p.ReplayPlays();
            EXPECT_EQ(Snapshot(p), real) << k;
        }
        PlayFirstLegal();
    }
}

TEST_F(PlayState, PlayingACardNotHeldIsALogicError) {
    Start(NoTrump);
    // West leads; the ace of spades is North's.
    EXPECT_THROW(p.PlayCard(MakeCard(Spades, Ace)), LogicError);
    EXPECT_THROW(p.PlayCard(0), LogicError);
    // The message gives the search's trick count, the cards applied and the
    // deal's hand seed.
    PlayCards(p, "CA C2 C5");
    p.HandSeed = "200005";
    try {
        p.PlayCard(MakeCard(Hearts, Ace));
        ADD_FAILURE() << "South played North's heart ace";
    } catch (const LogicError& e) {
        EXPECT_EQ(e.Routine(), "CheckCardHeld");
        EXPECT_EQ(std::string(e.what()), "Logic Error! Play " + std::to_string(g.NodeCount) +
                                             " round 3  Please inform Trickworth of this Hand "
                                             "Number (200005)");
    }
}

TEST_F(PlayState, TrickCountsForEachSide) {
    Start(Hearts);
    PlayCards(p, "D8 D5 D2 DA DK DT D6 D3"); // South wins both
    ASSERT_EQ(g.CurrentSeat, South);
    EXPECT_EQ(p.TricksWonBySide(), 2);
    EXPECT_EQ(p.TricksLost(true), 2);
    EXPECT_EQ(p.TricksLost(false), 0);
    EXPECT_EQ(p.TricksStillNeeded(), 2 + 6 - 2);
    g.CurrentSeat = East;
    g.SetCurrentSeat();
    EXPECT_EQ(p.TricksWonBySide(), 0);
    EXPECT_EQ(p.TricksStillNeeded(), 8 - 2 - 0);
}

TEST_F(PlayState, TheComputerPlaysUntilAUserSeatOrTheEnd) {
    Start(NoTrump);
    g.Hands[South].HumanControlled = true;
    EXPECT_TRUE(p.ComputerToPlay()); // West
    PlayCards(p, "CA C2 C5");
    EXPECT_EQ(g.CurrentSeat, South);
    EXPECT_FALSE(p.ComputerToPlay());
    g.RealCardsPlayed = 52;
    g.Hands[South].HumanControlled = false;
    EXPECT_FALSE(p.ComputerToPlay());
}

} // namespace
