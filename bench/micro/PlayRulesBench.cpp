// The play rules at a lead, as the play-out search runs them at every lead
// it simulates: the lead scoring of the four suits with every suit evaluated
// afresh, the same with the suit evaluations cached (the search's usual case
// when a trick left a suit untouched), the whole lead candidate list, and the
// opening lead from the lead table.
#include "BenchDeal.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tw;

struct Deal : tw::bench::BenchDeal {
    static constexpr const char* Hands[4] = {"AQ52.KT9.J76.A43", "KJ8.Q87.AKQ2.J76",
                                             "T943.AJ65.T9.KQ5", "76.432.8543.T982"};
    Deal() : BenchDeal(Hands, Spades, South) {
        p.BeginPlay(4);
        p.BeforeEachPlay();
    }
    void ForgetEvaluations() {
        for (auto& seat : p.SuitViews)
            for (auto& view : seat)
                view.EvalCardsKey = play::SuitView::NoEvaluation;
    }
};

void ScoreLeadSuitsAfresh(benchmark::State& state) {
    Deal d;
    for (auto _ : state) {
        d.ForgetEvaluations();
        d.p.ScoreLeadSuits();
        benchmark::DoNotOptimize(d.p.SuitViews[d.g.CurrentSeat][0].LeadScore);
    }
}
BENCHMARK(ScoreLeadSuitsAfresh);

void ScoreLeadSuitsCached(benchmark::State& state) {
    Deal d;
    d.p.ScoreLeadSuits();
    for (auto _ : state) {
        d.p.ScoreLeadSuits();
        benchmark::DoNotOptimize(d.p.SuitViews[d.g.CurrentSeat][0].LeadScore);
    }
}
BENCHMARK(ScoreLeadSuitsCached);

void LeadCandidates(benchmark::State& state) {
    Deal d;
    for (auto _ : state) {
        d.p.LeadCandidates();
        benchmark::DoNotOptimize(d.p.PlayCandidates[0]);
    }
}
BENCHMARK(LeadCandidates);

void OpeningLead(benchmark::State& state) {
    Deal d;
    for (auto _ : state) {
        d.p.ChooseOpeningLead();
        benchmark::DoNotOptimize(d.g.CurrentCard);
    }
}
BENCHMARK(OpeningLead);

} // namespace
