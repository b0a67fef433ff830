// The favourites' back-test of a listed kind: 1,000 saved plans over the
// made-up history of 1,000 draws, one after another on one thread as the
// favourites window runs them. Items are plans; the counters say how many
// draws and plans it held. The calculator's kinds are measured with plans
// of every one of them in turn; 一码, which evaluates on big decimals, on
// its own.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "benchmarks/synthetic_history.h"
#include "favourites/saved_plan_backtest.h"
#include "quorvix_library.h"
#include "search/random_formula.h"

namespace {

using namespace morvane;

constexpr int kDraws = 1000;
constexpr int kPlans = 1000;

DrawHistorySnapshot History() {
  static const DrawHistorySnapshot history =
      std::make_shared<const DrawHistory>(bench::SyntheticDrawHistory(kDraws, 1000));
  return history;
}

// Plans of the given kinds in turn, each with the largest count it offers
// but one.
std::vector<SavedPlan> Plans(const std::vector<int>& kinds, int count) {
  static constexpr std::array<int, 16> kCountIndex = {2, 7, 7, 7, -1, -1, -1, -1, 1, 2, 7, 9, 0, 3, -1, 4};
  std::seed_seq seeds{1000u};
  FormulaGenerator generator(seeds);
  std::vector<SavedPlan> plans;
  for (int p = 0; p < count; ++p) {
    const int kind = kinds[static_cast<std::size_t>(p) % kinds.size()];
    plans.push_back({generator.GenerateRandomFormula(), std::to_string(kind),
                     std::to_string(kCountIndex[static_cast<std::size_t>(kind)])});
  }
  return plans;
}

void RunList(benchmark::State& state, const std::vector<SavedPlan>& plans) {
  QuorvixLibrary::Get();  // the precision, as start-up sets it
  for (auto _ : state) {
    SavedPlanBacktest backtest(History());
    for (const SavedPlan& plan : plans) benchmark::DoNotOptimize(backtest.Run(plan));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(plans.size()));
  state.counters["draws"] = static_cast<double>(History()->draws.size());
  state.counters["plans"] = static_cast<double>(plans.size());
}

void SavedPlansOfTheCalculatorKinds(benchmark::State& state) {
  RunList(state, Plans({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}, kPlans));
}

void SavedPlansOfOneNumber(benchmark::State& state) {
  RunList(state, Plans({14}, static_cast<int>(state.range(0))));
}

// Repeated for a median: the one figure of a single run is the moment's.
constexpr int kRepetitions = 7;
BENCHMARK(SavedPlansOfTheCalculatorKinds)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SavedPlansOfOneNumber)
    ->Arg(10)
    ->Iterations(5)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
