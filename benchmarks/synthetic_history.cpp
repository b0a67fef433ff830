/*
 * Builds the benchmark's draw records from a seeded Mersenne Twister. Each record's date moves on
 * two or three days, the issue counter starts again at 1 when the year changes, and the seven
 * numbers are the first seven of a shuffled pool of 1 to 49. SyntheticDrawHistory passes those
 * texts to BuildDrawHistory.
 */
#include "synthetic_history.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>

namespace morvane::bench {

std::vector<std::string> SyntheticDrawRecords(int count, unsigned seed) {
  using namespace std::chrono;
  std::mt19937 rng(seed);
  std::array<int, 49> pool;
  std::iota(pool.begin(), pool.end(), 1);
  sys_days day = sys_days(year(2000) / January / 1);
  year_month_day date(day);
  int issue = 0;
  std::vector<std::string> records;
  // A negative count reserves nothing and yields an empty vector.
  records.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int d = 0; d < count; ++d) {
    // The first record stays on 1 January 2000; after that, rng() % 3 == 2 adds the third day
    // about one time in three.
    if (d > 0) day += days(2 + static_cast<int>(rng() % 3 == 2));
    const year_month_day next(day);
    // date starts on the first day, so for d = 0 the years match and issue goes from 0 to 1.
    issue = next.year() == date.year() ? issue + 1 : 1;
    date = next;
    // Shuffling the whole pool makes the seven numbers distinct.
    std::shuffle(pool.begin(), pool.end(), rng);
    char record[48];
    std::snprintf(record, sizeof record, "%04d%02u%02u-%03d/%02d,%02d,%02d,%02d,%02d,%02d,%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), issue, pool[0], pool[1], pool[2], pool[3], pool[4],
                  pool[5], pool[6]);
    records.emplace_back(record);
  }
  return records;
}

DrawHistory SyntheticDrawHistory(int count, unsigned seed) {
  return BuildDrawHistory(SyntheticDrawRecords(count, seed));
}

}  // namespace morvane::bench
