// Applying and taking back cards on the live hands, as the play-out search
// does thousands of times per decision: one trick played and undone, a take
// back of half a deal and its replay, and a whole decision at the start of
// a seeded deal. A copy of the whole game state per card, which the search
// avoids, is the reference.
#include "BenchDeal.h"
#include "deal/GameState.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tw;

struct Deal : tw::bench::BenchDeal {
    static constexpr const char* Hands[4] = {"AKQJ.T98.765.432", "T98.AKQJ.432.765",
                                             "765.432.AKQJ.T98", "432.765.T98.AKQJ"};
    Deal() : BenchDeal(Hands, Hearts, South) { p.BeginPlay(4); }
    // West leads a club and everyone follows low: four cards of one trick.
    void PlayTrick() {
        p.PlayCard(MakeCard(Clubs, 11));
        p.PlayCard(MakeCard(Clubs, 2));
        p.PlayCard(MakeCard(Clubs, 5));
        p.PlayCard(MakeCard(Clubs, 8));
    }
};

void PlayAndUndoTrick(benchmark::State& state) {
    Deal d;
    for (auto _ : state) {
        d.PlayTrick();
        d.p.UndoTrick();
        benchmark::DoNotOptimize(d.g.CardsPlayed);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(PlayAndUndoTrick);

// The reference: the same four cards, each on a fresh copy of the state.
void CopyStatePerCard(benchmark::State& state) {
    Deal d;
    GameState whole;
    static_cast<DealState&>(whole) = d.g;
    for (auto _ : state) {
        GameState copy = whole;
        benchmark::DoNotOptimize(copy.Hands[0].Suits[0].Cards);
        GameState copy2 = copy;
        GameState copy3 = copy2;
        GameState copy4 = copy3;
        benchmark::DoNotOptimize(copy4.CardsPlayed);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(CopyStatePerCard);

void TakeBackAndReplay(benchmark::State& state) {
    Deal d;
    // Play the deal out by the rules, then take back to card 26 and replay.
    while (d.g.CardsPlayed < 52) {
        d.p.BeforeEachPlay();
        d.p.StartTurnClock();
        d.p.PlayCard(d.p.ChooseCard());
        d.g.RealCardsPlayed = d.g.CardsPlayed;
    }
    for (auto _ : state) {
        d.p.TakeBackTo(26);
        while (d.g.CardsPlayed < 52) {
            d.g.CurrentSeat = d.g.Plays[d.g.CardsPlayed].Seat;
            d.g.SetCurrentSeat();
            d.p.PlayCard(d.g.Plays[d.g.CardsPlayed].Card);
        }
    }
    state.SetItemsProcessed(state.iterations() * 26);
}
BENCHMARK(TakeBackAndReplay);

void OpeningLeadDecision(benchmark::State& state) {
    Deal d;
    for (auto _ : state) {
        d.p.BeginPlay(4);
        d.p.BeforeEachPlay();
        d.p.StartTurnClock();
        benchmark::DoNotOptimize(d.p.ChooseCard());
    }
}
BENCHMARK(OpeningLeadDecision);

} // namespace
