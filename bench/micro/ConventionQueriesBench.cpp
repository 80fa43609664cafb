// Convention queries over a card of some hundreds of lines, as the engines
// ask them for every candidate call: the indexed lookup against a walk
// through the lines that stops at the first match (the reference).
#include "deal/ConventionQueries.h"
#include "deal/DealState.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

std::vector<std::string> CardLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 400; ++i) {
        std::string code = "C";
        code += static_cast<char>('A' + i / 26 % 26);
        code += static_cast<char>('A' + i % 26);
        code += static_cast<char>('0' + i / 100);
        lines.push_back(code + "=" + (i % 2 ? "X" : "O"));
    }
    return lines;
}

// The codes asked, spread over the card and one missing.
const char* const Asked[] = {"CAA0", "cmz1", "CPD3", "CZZ9", "CBQ0", "CDF2", "MISS", "CAZ1"};

bool ScanIs(const std::vector<std::string>& lines, std::string_view code, std::string_view value) {
    auto upper = [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    for (const auto& line : lines) {
        auto eq = line.find('=');
        if (eq != code.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < eq && same; ++i)
            same = upper(line[i]) == upper(code[i]);
        if (same) return std::string_view(line).substr(eq + 1, 6) == value;
    }
    return value.empty();
}

void BM_ConventionOnIndexed(benchmark::State& state) {
    tw::DealState g;
    g.SideConventions[tw::NorthSouth].Assign(CardLines());
    int hits = 0;
    for (auto _ : state)
        for (const char* code : Asked)
            hits += g.ConventionOn(code);
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * std::size(Asked));
}
BENCHMARK(BM_ConventionOnIndexed);

void BM_ConventionOnScanReference(benchmark::State& state) {
    auto lines = CardLines();
    int hits = 0;
    for (auto _ : state)
        for (const char* code : Asked)
            hits += ScanIs(lines, code, "X");
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * std::size(Asked));
}
BENCHMARK(BM_ConventionOnScanReference);

} // namespace
