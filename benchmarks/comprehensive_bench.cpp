// The comprehensive favourites' back-test: 100 saved plans of the kinds
// with a rule, formulas of the search's shape, over a made-up history of
// 1,000 draws, as the window's load runs it; and one plan's period.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/draw_history.h"
#include "favourites/comprehensive_backtest.h"
#include "search_shaped_formula.h"

namespace {

using namespace morvane;

const DrawHistory& History() {
  static const DrawHistory history = [] {
    std::mt19937 rng(1000);
    std::array<int, 49> pool;
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<std::string> records;
    for (int d = 0; d < 1000; ++d) {
      std::shuffle(pool.begin(), pool.end(), rng);
      char record[64];
      std::snprintf(record, sizeof record, "2020%04d-%03d/%02d,%02d,%02d,%02d,%02d,%02d,%02d", d % 10000, d % 150 + 1,
                    pool[0], pool[1], pool[2], pool[3], pool[4], pool[5], pool[6]);
      records.emplace_back(record);
    }
    return BuildDrawHistory(records);
  }();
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
  state.counters["periods/s"] =
      benchmark::Counter(static_cast<double>(plans.size() * (history.draws.size() - 2)) * state.iterations(),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HundredPlansThousandDraws)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
