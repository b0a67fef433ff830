// A plan over 3,000 draws as the plan page computes it: the back-test of kind
// 头数 through the calculator library's exports, bound by name, for the
// formula box's first formula and two others, over the made-up history. The
// time per iteration is the part of a click's wait that the back-test takes;
// the counter says how many draws it held.
#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/synthetic_history.h"
#include "core/draw_history.h"
#include "plans/calculator_digits.h"
#include "plans/plan_backtest.h"
#include "quorvix_library.h"

namespace {

using namespace morvane;

const char* const kFormulas[] = {"ajbkcldiejfkg", "1i2", "12345679kakb"};

const DrawHistory& History() {
  static const DrawHistory history = bench::SyntheticDrawHistory(3000, 3000);
  return history;
}

void PlanOf3000Draws(benchmark::State& state) {
  const QuorvixLibrary& library = QuorvixLibrary::Get();
  const DigitSource digits = CalculatorDigits(library.stringReplace, library.getDistinct);
  const PlanRequest request{kFormulas[state.range(0)], 1, "杀1头", "(特)杀头数"};
  for (auto _ : state) benchmark::DoNotOptimize(RunPlanBacktest(*PlanKillRule(0), request, History(), digits));
  state.SetLabel(kFormulas[state.range(0)]);
  state.counters["draws"] = static_cast<double>(History().draws.size());
}

BENCHMARK(PlanOf3000Draws)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
