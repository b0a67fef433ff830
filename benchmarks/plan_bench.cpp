// A plan over 3,000 draws as the plan page computes it: the back-test of kind
// 头数 through the calculator library's exports, bound by name, for the
// formula box's first formula and two others. The time per iteration is the
// part of a click's wait that the back-test takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <string>

#include "core/draw_history.h"
#include "core/number_groups.h"
#include "plans/calculator_digits.h"
#include "plans/plan_backtest.h"
#include "quorvix_library.h"

namespace {

using namespace morvane;

const char* const kFormulas[] = {"ajbkcldiejfkg", "1i2", "12345679kakb"};

const DrawHistory& History() {
  static const DrawHistory history = [] {
    std::mt19937 rng(3000);
    DrawHistory h;
    std::array<int, 49> pool;
    std::iota(pool.begin(), pool.end(), 1);
    for (int d = 0; d < 3000; ++d) {
      std::shuffle(pool.begin(), pool.end(), rng);
      Draw draw;
      char period[16];
      std::snprintf(period, sizeof period, "%08d-%03d", 20000101 + d / 150, d % 150 + 1);
      draw.period = period;
      for (int k = 0; k < 7; ++k) draw.numbers[k] = static_cast<std::uint8_t>(pool[k]);
      draw.element = ElementLabel(draw.special());
      draw.zodiac = ZodiacLabel(draw.special());
      draw.wave = WaveLabel(draw.special());
      h.draws.push_back(draw);
    }
    return h;
  }();
  return history;
}

void PlanOf3000Draws(benchmark::State& state) {
  const QuorvixLibrary& library = QuorvixLibrary::Get();
  const DigitSource digits = CalculatorDigits(library.stringReplace, library.getDistinct);
  const PlanRequest request{kFormulas[state.range(0)], 1, "杀1头", "(特)杀头数"};
  for (auto _ : state) benchmark::DoNotOptimize(RunPlanBacktest(*PlanKillRule(0), request, History(), digits));
  state.SetLabel(kFormulas[state.range(0)]);
}

BENCHMARK(PlanOf3000Draws)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
