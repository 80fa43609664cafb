// Seeded deals played out by the computer for all four seats at several
// thinking levels with a clock that ticks on every reading: every card is
// held and legal, a decision leaves the position as it found it, a take-back
// and replay equals a fresh replay at every point, and the same deals give
// the same cards again, also after other deals.
#include "PlayFixture.h"

#include "deal/LogicError.h"

#include <map>

namespace {

using namespace tw;
using namespace tw::play;
using namespace tw::play::testing;

// Deals per level in this sweep; the board runner's "playsweep" command
// runs the same checks over a thousand boards a level.
constexpr int DealsPerLevel = 12;
// Every reading of the clock moves it on, so that time budgets run out after
// a known number of readings and also the cut-short decisions are swept.
constexpr std::int64_t TickMs = 5;

struct Played {
    std::vector<CardCode> cards;
    int declarerTricks = 0;
    bool operator==(const Played&) const = default;
};

// Plays one deal for all four seats, checking every decision.
Played PlayDeal(DealState& g, CardPlayer& p, std::uint32_t number, int level) {
    SeededDeal(g, number);
    p.BeginPlay(level);
    Played played;
    while (g.CardsPlayed < 52) {
        p.BeforeEachPlay();
        p.StartTurnClock();
        const Position before = Snapshot(p);
        CardCode card = 0;
        try {
            card = p.ChooseCard();
        } catch (const LogicError& e) {
            ADD_FAILURE() << "deal " << number << " card " << int(g.CardsPlayed) << ": "
                          << e.what();
            return played;
        }
        EXPECT_EQ(Snapshot(p), before) << "deal " << number << " card " << int(g.CardsPlayed);
        if (!p.IsLegalCard(card)) {
            ADD_FAILURE() << "deal " << number << ": " << CardName(card) << " is not legal at card "
                          << int(g.CardsPlayed);
            return played;
        }
        played.cards.push_back(card);
        p.PlayCard(card);
        g.RealCardsPlayed = g.CardsPlayed;
    }
    played.declarerTricks = g.DeclarerTricks;
    return played;
}

// The position after the first k cards of a deal, replayed on fresh hands.
Position FreshReplay(std::uint32_t number, const std::vector<CardCode>& cards, int k) {
    DealState g;
    FakeClock clock;
    CardPlayer p(g, clock);
    SeededDeal(g, number);
    p.BeginPlay(4);
    for (int i = 0; i < k; ++i)
        p.PlayCard(cards[i]);
    g.RealCardsPlayed = g.CardsPlayed;
    return Snapshot(p);
}

TEST(PlaySweep, EveryDecisionIsLegalAndLeavesThePositionAlone) {
    std::map<std::pair<int, int>, Played> first;
    for (int level : {1, 4, 10}) {
        DealState g;
        FakeClock clock(TickMs);
        CardPlayer p(g, clock);
        for (int d = 1; d <= DealsPerLevel; ++d) {
            Played played = PlayDeal(g, p, static_cast<std::uint32_t>(d), level);
            ASSERT_EQ(played.cards.size(), 52u) << "deal " << d << " level " << level;
            first[{level, d}] = played;
        }
        EXPECT_EQ(p.RejectedCandidates, 0) << "level " << level;
    }
    // The same deals again, in the other order, in a new engine: the same cards.
    for (int level : {10, 4, 1}) {
        DealState g;
        FakeClock clock(TickMs);
        CardPlayer p(g, clock);
        for (int d = DealsPerLevel; d >= 1; --d)
            EXPECT_EQ(PlayDeal(g, p, static_cast<std::uint32_t>(d), level), (first[{level, d}]))
                << "deal " << d << " level " << level;
    }
}

TEST(PlaySweep, TakeBackAndReplayEqualAFreshReplayAtEveryPoint) {
    DealState g;
    FakeClock clock(TickMs);
    CardPlayer p(g, clock);
    for (std::uint32_t d = 1; d <= 3 * DealsPerLevel; ++d) {
        Played played = PlayDeal(g, p, d, 1);
        ASSERT_EQ(played.cards.size(), 52u);
        for (int k = 52; k >= 0; --k) {
            p.TakeBackTo(k);
            g.RealCardsPlayed = g.CardsPlayed;
            const Position fresh = FreshReplay(d, played.cards, k);
            EXPECT_EQ(Snapshot(p), fresh) << "deal " << d << " after take-back to " << k;
            g.RestoreDealtHands();
            p.ReplayPlays();
            EXPECT_EQ(Snapshot(p), fresh) << "deal " << d << " after replay of " << k;
            if (k == 0) break;
        }
    }
}

TEST(PlaySweep, ANewDealStartsWithNothingLeftOfTheLastOne) {
    // Deal 7 straight after deal 3, and deal 7 in a fresh engine: the same cards.
    DealState g1;
    FakeClock c1(TickMs);
    CardPlayer p1(g1, c1);
    PlayDeal(g1, p1, 3, 4);
    // Stop the first deal half-way, as a new board does.
    p1.TakeBackTo(21);
    Played after = PlayDeal(g1, p1, 7, 4);

    DealState g2;
    FakeClock c2(TickMs);
    CardPlayer p2(g2, c2);
    EXPECT_EQ(PlayDeal(g2, p2, 7, 4), after);
}

} // namespace
