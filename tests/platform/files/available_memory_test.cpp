#include "platform/files/available_memory.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

TEST(AvailableMemory, LowBelowASixteenthOrAQuarterGibibyte) {
  const auto meminfo = [](const char* total, const char* available) {
    return std::string("MemTotal:       ") + total + " kB\nMemFree:          100000 kB\nMemAvailable:   " + available +
           " kB\nBuffers:           4000 kB\n";
  };
  const struct {
    std::string text;
    bool low;
  } cases[] = {
      {meminfo("16777216", "8000000"), false},
      {meminfo("16777216", "1048577"), false},  // a sixteenth of 16 GiB is 1 GiB
      {meminfo("16777216", "1048575"), true},
      {meminfo("2097152", "262144"), false},     // the floor of 256 MiB is above a sixteenth
      {meminfo("2097152", "262143"), true},
      // a kernel that does not say, or says something else
      {"MemTotal:       16777216 kB\nMemFree:          100 kB\n", false},
      {meminfo("16777216", "many"), false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MemoryRunningLow(c.text), c.low) << c.text;
  // MemAvailableX is another field
  EXPECT_FALSE(MemoryRunningLow("MemTotal: 16777216 kB\nMemAvailableX: 1 kB\n"));
}

}  // namespace
}  // namespace morvane
