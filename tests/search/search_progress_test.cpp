/*
 * The test's cases show that the label cuts off beyond hundredths of a percent, so 2996/3000 reads
 * 99.86 and not 99.87, while the 688-step bar rounds to nearest, so 1234/10000 gives 84.9 and then
 * 85.
 */
#include "search/search_progress.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(SearchProgress, ShowsHundredthsOfAPercentOnA688PixelBar) {
  struct Case {
    std::uint64_t processed, total;
    const char* text;
    int bar;
  } cases[] = {
      {0, 9000, "0 %", 0},          {9000, 9000, "100 %", 688}, {2996, 3000, "99.86 %", 687},
      {4500, 9000, "50 %", 344},    {1, 2000, "0.05 %", 0},     {1234, 10000, "12.34 %", 85},
      {35000000000ull, 35000000000ull, "100 %", 688},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressText(ProgressHundredths(c.processed, c.total)), c.text) << c.processed << "/" << c.total;
    EXPECT_EQ(ProgressBarPosition(c.processed, c.total), c.bar) << c.processed << "/" << c.total;
  }
}

}  // namespace
}  // namespace morvane
