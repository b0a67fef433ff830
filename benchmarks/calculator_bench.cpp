// Draw evaluations per second on one core: the exports' literal path
// (replace the letters, append the suffix, evaluate the text) against the
// parse-once path, on formulas of the search's shape and the draws of the
// made-up history; the counters say how many of each it held.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "benchmarks/synthetic_history.h"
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

// Arg 0: GMP alone (the exports' arithmetic); 1: with the fast forms.
void ParseOncePath(benchmark::State& state) {
  QuorvixLibrary::Get();  // the precision, as the program sets it at start-up
  const auto& w = GetWorkload();
  std::vector<quorvix::PreparedFormula> prepared;
  for (const auto& formula : w.formulas) prepared.emplace_back(formula);
  quorvix::Evaluator evaluator(state.range(0) ? quorvix::Evaluator::Arithmetic::Fast
                                              : quorvix::Evaluator::Arithmetic::General);
  if (state.range(0) && !evaluator.fast()) state.SkipWithError("the fast forms are off");
  std::size_t f = 0, d = 0;
  for (auto _ : state) {
    const quorvix::DrawValues draw{w.draws[d], w.issues[d], unsigned(w.draws[d][5] + w.draws[d][6])};
    benchmark::DoNotOptimize(evaluator.Digits(prepared[f], draw));
    if (++d == w.draws.size()) d = 0, f = (f + 1) % w.formulas.size();
  }
  state.SetItemsProcessed(state.iterations());
  CountHeld(state);
}

BENCHMARK(ExportsPath);
BENCHMARK(ParseOncePath)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
