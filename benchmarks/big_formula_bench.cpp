// The big-number evaluator's throughput on formulas of the search's shape:
// evaluations per second of one draw's text, in each form, and of the
// one-number candidate from it.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "plans/big_formula.h"
#include "search_shaped_formula.h"

namespace {

using namespace morvane;

const std::vector<std::string>& EvaluationTexts() {
  static const std::vector<std::string> texts = [] {
    std::mt19937 rng(14);
    std::vector<std::string> t;
    for (int k = 0; k < 256; ++k) {
      std::array<std::uint8_t, 7> numbers{};
      for (std::uint8_t& n : numbers) n = static_cast<std::uint8_t>(1 + rng() % 49);
      const std::string issue = std::to_string(100 + rng() % 900);
      t.push_back(EvaluationText(quorvix::SearchShapedFormula(rng), numbers, issue));
    }
    return t;
  }();
  return texts;
}

void Evaluate(benchmark::State& state, BigDigitsForm form) {
  const std::vector<std::string>& texts = EvaluationTexts();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EvaluateFormulaBig(texts[k], form));
    k = (k + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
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
}

BENCHMARK(BM_TwoStage);
BENCHMARK(BM_TenDigits);
BENCHMARK(BM_OneNumberCandidate);

}  // namespace

BENCHMARK_MAIN();
