// Small draw histories for the search's tests.
#ifndef MORVANE_TESTS_SEARCH_TEST_HISTORY_H
#define MORVANE_TESTS_SEARCH_TEST_HISTORY_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>

#include "core/draw_history.h"
#include "core/number_groups.h"

namespace morvane::fixtures {

inline Draw MakeDraw(int index, const std::array<std::uint8_t, 7>& numbers) {
  char period[16];
  std::snprintf(period, sizeof period, "2024%04d-%03d", index % 10000, index % 1000);
  Draw draw;
  draw.period = period;
  draw.numbers = numbers;
  // The labels the draw loader gives the special number.
  draw.element = ElementLabel(draw.special());
  draw.zodiac = ZodiacLabel(draw.special());
  draw.wave = WaveLabel(draw.special());
  return draw;
}

// count draws of seven distinct numbers, oldest first.
inline DrawHistorySnapshot RandomHistory(int count, unsigned seed) {
  std::mt19937 rng(seed);
  auto history = std::make_shared<DrawHistory>();
  std::array<int, 49> pool;
  std::iota(pool.begin(), pool.end(), 1);
  for (int d = 0; d < count; ++d) {
    std::shuffle(pool.begin(), pool.end(), rng);
    std::array<std::uint8_t, 7> numbers;
    for (int k = 0; k < 7; ++k) numbers[k] = static_cast<std::uint8_t>(pool[k]);
    history->draws.push_back(MakeDraw(d + 1, numbers));
  }
  return history;
}

}  // namespace morvane::fixtures

#endif
