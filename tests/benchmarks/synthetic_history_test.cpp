// The benchmarks' made-up history holds every draw it is asked for: a
// record the loader drops would leave a benchmark doing less work than it
// says.
#include "benchmarks/synthetic_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

TEST(SyntheticHistory, EveryRecordIsADrawTheLoaderKeeps) {
  for (const int count : {256, 500, 1000, 3000}) {
    const std::vector<std::string> records = bench::SyntheticDrawRecords(count, 7);
    const DrawHistory history = bench::SyntheticDrawHistory(count, 7);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(history.skipped, 0u) << count;
    ASSERT_EQ(history.draws.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(history.draws.front().period, "20000101-001");
    for (std::size_t d = 1; d < history.draws.size(); ++d) {
      const std::string& before = history.draws[d - 1].period;
      const std::string& period = history.draws[d].period;
      ASSERT_LT(before.substr(0, 8), period.substr(0, 8)) << period;  // one draw a day at most, in order
      // The issue counts on within a year and starts at 001 in the next.
      const int issue = std::stoi(std::string(history.draws[d].issue()));
      const int expected = before.substr(0, 4) == period.substr(0, 4) ? std::stoi(before.substr(9)) + 1 : 1;
      ASSERT_EQ(issue, expected) << period;
    }
  }
}

}  // namespace
}  // namespace morvane
