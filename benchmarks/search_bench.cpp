// The formula search's throughput on a fixed synthetic history of 500
// draws, no filter: draw evaluations per second on one core through the
// exports' literal path (replace, append the suffix, evaluate the text) and
// through the search's own back-test, and formulas per second with 1 and 8
// workers for 尾数 (kind 2), 生肖 (kind 11, the group kind with the most
// work per draw) and 一码 (kind 14, on the big-number evaluator).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/draw_history.h"
#include "core/number_groups.h"
#include "quorvix_library.h"
#include "search/formula_backtest.h"
#include "search/random_formula.h"
#include "search/search_controller.h"

namespace {

using namespace morvane;

constexpr int TailKind = 2, ZodiacKind = 11, OneNumberKind = 14;

DrawHistorySnapshot History() {
  static const DrawHistorySnapshot history = [] {
    std::mt19937 rng(500);
    auto h = std::make_shared<DrawHistory>();
    std::array<int, 49> pool;
    std::iota(pool.begin(), pool.end(), 1);
    for (int d = 0; d < 500; ++d) {
      std::shuffle(pool.begin(), pool.end(), rng);
      Draw draw;
      char period[16];
      std::snprintf(period, sizeof period, "2020%04d-%03d", d, d % 150 + 1);
      draw.period = period;
      for (int k = 0; k < 7; ++k) draw.numbers[k] = static_cast<std::uint8_t>(pool[k]);
      draw.element = ElementLabel(draw.special());
      draw.zodiac = ZodiacLabel(draw.special());
      draw.wave = WaveLabel(draw.special());
      h->draws.push_back(draw);
    }
    return h;
  }();
  return history;
}

const std::vector<std::string>& Formulas() {
  static const std::vector<std::string> formulas = [] {
    std::seed_seq seeds{500u};
    FormulaGenerator generator(seeds);
    std::vector<std::string> f;
    for (int k = 0; k < 64; ++k) f.push_back(generator.GenerateRandomFormula());
    return f;
  }();
  return formulas;
}

// One draw per iteration, the way the workers first evaluated it.
void LiteralPath(benchmark::State& state) {
  const auto& qv = QuorvixLibrary::Get();
  const auto& draws = History()->draws;
  const auto& formulas = Formulas();
  const char* from[] = {"a", "b", "c", "d", "e", "f", "g"};
  std::size_t f = 0, d = 0;
  for (auto _ : state) {
    const std::string text = draws[d].numberText();
    char numbers[7][3];
    const char* to[7];
    for (int k = 0; k < 7; ++k) {
      numbers[k][0] = text[k * 3];
      numbers[k][1] = text[k * 3 + 1];
      numbers[k][2] = 0;
      to[k] = numbers[k];
    }
    char replaced[512] = {};
    unsigned size = sizeof replaced;
    qv.stringReplace(formulas[f].c_str(), from, to, 7, replaced, &size);
    const std::string evaluation = std::string(replaced) + "l" + std::string(draws[d].issue()) + "hl" +
                                   std::to_string(draws[d].numbers[5] + draws[d].numbers[6]) + "h";
    char digits[11] = {};
    qv.getDistinct(evaluation.c_str(), digits);
    benchmark::DoNotOptimize(digits);
    if (++d == draws.size()) d = 0, f = (f + 1) % formulas.size();
  }
  state.SetItemsProcessed(state.iterations());
}

// One formula's whole back-test per iteration; items are draw evaluations.
void SearchPath(benchmark::State& state) {
  QuorvixLibrary::Get();  // the precision, as start-up sets it
  const SearchKillRule& rule = *SearchKillRuleOf(TailKind);
  const SearchDraws draws(History(), rule);
  FormulaBacktest backtest(draws, rule, 3, {});
  const auto& formulas = Formulas();
  std::size_t f = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(backtest.Run(formulas[f]));
    f = (f + 1) % formulas.size();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(draws.size() - 1));
}

// A whole search of a kind per iteration, every formula kept as a row;
// items are formulas.
void SearchFormulas(benchmark::State& state) {
  QuorvixLibrary::Get();
  const int kind = static_cast<int>(state.range(0));
  const int workers = static_cast<int>(state.range(1));
  // 一码 evaluates exactly, far slower than the calculator.
  const std::uint64_t perWorker = kind == OneNumberKind ? 10 : 200;
  const std::uint64_t formulas = perWorker * static_cast<std::uint64_t>(workers);
  std::atomic<std::uint64_t> rows{0};
  SearchController controller({[&](const SearchResultRow&) { ++rows; }, {}, {}});
  SearchRequest request;
  request.history = History();
  request.killType = kind;
  request.killCount = 3;
  request.formulaCount = formulas;
  request.workerCount = workers;
  for (auto _ : state) {
    if (controller.Start(request) != StartResult::Started) state.SkipWithError("search did not start");
    controller.WaitUntilIdle();
  }
  if (rows != formulas * state.iterations()) state.SkipWithError("a formula was lost");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(formulas));
}

BENCHMARK(LiteralPath);
BENCHMARK(SearchPath)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFormulas)
    ->ArgNames({"kind", "workers"})
    ->ArgsProduct({{TailKind, ZodiacKind, OneNumberKind}, {1, 8}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
