// The comprehensive favourites' back-test: 100 saved plans of the kinds
// with a rule, formulas of the search's shape, over the made-up history of
// 1,000 draws, as the window's load runs it. The counters say how many
// draws and plans it held.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "benchmarks/synthetic_history.h"
#include "core/draw_history.h"
#include "favourites/comprehensive_backtest.h"
#include "search_shaped_formula.h"

namespace {

using namespace morvane;

const DrawHistory& History() {
  static const DrawHistory history = bench::SyntheticDrawHistory(1000, 1000);
  return history;
}

// Ten kinds with a rule, each with a count index it offers.
constexpr std::array<std::pair<const char*, const char*>, 10> kKinds = {{
    {"0", "1"}, {"2", "2"}, {"3", "4"}, {"4", "-1"}, {"5", "-1"},
    {"6", "-1"}, {"7", "-1"}, {"9", "1"}, {"11", "2"}, {"12", "0"},
}};

struct Plan {
  std::string formula;
  const ComprehensiveRule* rule;
  const char* countIndex;
};

std::vector<Plan> Plans(int count) {
  std::mt19937 rng(100);
  std::vector<Plan> plans;
  for (int k = 0; k < count; ++k) {
    const auto& [code, index] = kKinds[static_cast<std::size_t>(k) % kKinds.size()];
    plans.push_back({quorvix::SearchShapedFormula(rng), ComprehensiveRuleOf(code), index});
  }
  return plans;
}

void BM_HundredPlansThousandDraws(benchmark::State& state) {
  const DrawHistory& history = History();
  const std::vector<Plan> plans = Plans(100);
  for (auto _ : state)
    for (const Plan& plan : plans)
      benchmark::DoNotOptimize(RunComprehensiveRule(*plan.rule, plan.formula, plan.countIndex, history));
  state.counters["draws"] = static_cast<double>(history.draws.size());
  state.counters["plans"] = static_cast<double>(plans.size());
  state.counters["periods/s"] =
      benchmark::Counter(static_cast<double>(plans.size() * (history.draws.size() - 2)) * state.iterations(),
                         benchmark::Counter::kIsRate);
}
// Repeated for a median: the one figure of a single run is the moment's.
BENCHMARK(BM_HundredPlansThousandDraws)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
