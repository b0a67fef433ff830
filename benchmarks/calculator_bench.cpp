// Draw evaluations per second on one core: the exports' literal path
// (replace the letters, append the suffix, evaluate the text), and the
// parse-once path with GMP alone and with the fast forms, timed in turn on
// each formula, on formulas of the search's shape and the draws of the
// made-up history; the counters say how many of each it held.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "benchmarks/synthetic_history.h"
#include "benchmarks/timed_in_turn.h"
#include "quorvix/prepared_formula.h"
#include "quorvix_library.h"
#include "search_shaped_formula.h"

namespace {

struct Workload {
  std::vector<std::string> formulas;
  std::vector<std::array<std::uint8_t, 7>> draws;
  std::vector<std::string> issues;
};

const Workload& GetWorkload() {
  static const Workload workload = [] {
    Workload w;
    std::mt19937 rng(500);
    for (int f = 0; f < 64; ++f) w.formulas.push_back(quorvix::SearchShapedFormula(rng));
    for (const morvane::Draw& draw : morvane::bench::SyntheticDrawHistory(500, 500).draws) {
      w.draws.push_back(draw.numbers);
      w.issues.emplace_back(draw.issue());
    }
    return w;
  }();
  return workload;
}

// The draws and formulas the workload holds.
void CountHeld(benchmark::State& state) {
  state.counters["draws"] = static_cast<double>(GetWorkload().draws.size());
  state.counters["formulas"] = static_cast<double>(GetWorkload().formulas.size());
}

void ExportsPath(benchmark::State& state) {
  const auto& qv = QuorvixLibrary::Get();
  const auto& w = GetWorkload();
  const char* from[] = {"a", "b", "c", "d", "e", "f", "g"};
  std::size_t f = 0, d = 0;
  for (auto _ : state) {
    const auto& numbers = w.draws[d];
    char texts[7][3];
    const char* to[7];
    for (int k = 0; k < 7; ++k) {
      texts[k][0] = static_cast<char>('0' + numbers[k] / 10);
      texts[k][1] = static_cast<char>('0' + numbers[k] % 10);
      texts[k][2] = 0;
      to[k] = texts[k];
    }
    char replaced[512] = {};
    unsigned size = sizeof replaced;
    qv.stringReplace(w.formulas[f].c_str(), from, to, 7, replaced, &size);
    const std::string text = std::string(replaced) + "l" + w.issues[d] + "hl" +
                             std::to_string(numbers[5] + numbers[6]) + "h";
    char digits[11] = {};
    qv.getDistinct(text.c_str(), digits);
    benchmark::DoNotOptimize(digits);
    if (++d == w.draws.size()) d = 0, f = (f + 1) % w.formulas.size();
  }
  state.SetItemsProcessed(state.iterations());
  CountHeld(state);
}

// One formula over every draw per iteration, once with GMP alone (the
// exports' arithmetic) and once with the fast forms, in turn on the same
// formula: draw evaluations per second of each and their ratio.
void ParseOncePath(benchmark::State& state) {
  QuorvixLibrary::Get();  // the precision, as the program sets it at start-up
  const auto& w = GetWorkload();
  std::vector<quorvix::PreparedFormula> prepared;
  for (const auto& formula : w.formulas) prepared.emplace_back(formula);
  std::vector<quorvix::DrawValues> draws;
  for (std::size_t d = 0; d < w.draws.size(); ++d)
    draws.push_back({w.draws[d], w.issues[d], unsigned(w.draws[d][5] + w.draws[d][6])});
  quorvix::Evaluator gmpAlone(quorvix::Evaluator::Arithmetic::General);
  quorvix::Evaluator fast(quorvix::Evaluator::Arithmetic::Fast);
  if (!fast.fast()) state.SkipWithError("the fast forms are off");
  const auto overDraws = [&](quorvix::Evaluator& evaluator, const quorvix::PreparedFormula& formula) {
    return [&] {
      for (const quorvix::DrawValues& draw : draws) benchmark::DoNotOptimize(evaluator.Digits(formula, draw));
    };
  };
  morvane::bench::TimedInTurn timing;
  std::size_t f = 0;
  for (auto _ : state) {
    timing.Run(overDraws(gmpAlone, prepared[f]), overDraws(fast, prepared[f]));
    f = (f + 1) % prepared.size();
  }
  const double evaluations = static_cast<double>(state.iterations()) * static_cast<double>(draws.size());
  state.counters["gmp_alone"] = evaluations / timing.aSeconds();
  state.counters["fast"] = evaluations / timing.bSeconds();
  state.counters["ratio"] = timing.aSeconds() / timing.bSeconds();
  CountHeld(state);
}

BENCHMARK(ExportsPath);
BENCHMARK(ParseOncePath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
