/*
 * Converts a search's processed and total counts into the percentage label text and a position on
 * the 688-pixel progress bar.
 */
#include "search_progress.h"

#include <cmath>
#include <cstdio>

#include "search/search_filter.h"

namespace morvane {

namespace {
constexpr double BarWidth = 688.0;
constexpr double HundredthsPerPixel = 14.534883720930232;  // 10000 / 688
}  // namespace

int ProgressHundredths(std::uint64_t processed, std::uint64_t total) {
  if (total == 0) return 0;
  // The two factors multiply out to 10000, so this is processed / total * 10000, floored: 1 of 3
  // gives 3333, shown as 33.33 %.
  return NumFloorToInt(static_cast<double>(processed) * HundredthsPerPixel / static_cast<double>(total) * BarWidth);
}

std::string ProgressText(int hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%.13g %%", hundredths / 100.0);
  return text;
}

int ProgressBarPosition(std::uint64_t processed, std::uint64_t total) {
  if (total == 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(processed) / static_cast<double>(total) * BarWidth));
}

}  // namespace morvane
