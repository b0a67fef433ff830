// The big-number evaluator's throughput on formulas of the search's shape:
// evaluations per second of one draw's text, in each form, and of the
// one-number candidate from it, over the draws of the made-up history (the
// counters say how many draws and formulas it held).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "benchmarks/synthetic_history.h"
#include "plans/big_formula.h"
#include "search_shaped_formula.h"

namespace {

using namespace morvane;

// One text a draw of the made-up history, each with a formula of its own.
const std::vector<std::string>& EvaluationTexts() {
  static const std::vector<std::string> texts = [] {
    std::mt19937 rng(14);
    std::vector<std::string> t;
    for (const Draw& draw : bench::SyntheticDrawHistory(256, 14).draws)
      t.push_back(EvaluationText(quorvix::SearchShapedFormula(rng), draw.numbers, draw.issue()));
    return t;
  }();
  return texts;
}

// Every text is one draw and one formula.
void CountHeld(benchmark::State& state) {
  state.counters["draws"] = static_cast<double>(EvaluationTexts().size());
  state.counters["formulas"] = static_cast<double>(EvaluationTexts().size());
}

void Evaluate(benchmark::State& state, BigDigitsForm form) {
  const std::vector<std::string>& texts = EvaluationTexts();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EvaluateFormulaBig(texts[k], form));
    k = (k + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
  CountHeld(state);
}

void BM_TwoStage(benchmark::State& state) { Evaluate(state, BigDigitsForm::TwoStage); }
void BM_TenDigits(benchmark::State& state) { Evaluate(state, BigDigitsForm::TenDigits); }

void BM_OneNumberCandidate(benchmark::State& state) {
  const std::vector<std::string>& texts = EvaluationTexts();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(OneNumberCandidate(EvaluateFormulaBig(texts[k], BigDigitsForm::TwoStage)));
    k = (k + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
  CountHeld(state);
}

BENCHMARK(BM_TwoStage);
BENCHMARK(BM_TenDigits);
BENCHMARK(BM_OneNumberCandidate);

}  // namespace

BENCHMARK_MAIN();
