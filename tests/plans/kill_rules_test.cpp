#include "plans/kill_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

Draw WithSpecial(int special) {
  Draw draw;
  draw.period = "20240101-001";
  draw.numbers = {1, 2, 3, 4, 5, 6, static_cast<std::uint8_t>(special)};
  return draw;
}

std::vector<std::string> Kill(int kind, std::string_view digitOrder, int killCount) {
  return PlanKillRule(kind)->kill(digitOrder, killCount, WithSpecial(1));
}

TEST(DigitOrder, PutsTheSecondHalfFirst) {
  EXPECT_EQ(DigitOrder("0849637512"), "3751208496");
  EXPECT_EQ(DigitOrder("1234567890"), "6789012345");
  EXPECT_EQ(DigitOrder("123"), "123");
  EXPECT_EQ(DigitOrder(""), "");
}

TEST(KillRules, OnlyTheDigitKindsHaveRulesHere) {
  for (int kind = 0; kind < 8; ++kind) EXPECT_NE(PlanKillRule(kind), nullptr) << kind;
  EXPECT_EQ(PlanKillRule(-1), nullptr);
  EXPECT_EQ(PlanKillRule(8), nullptr);
}

// The category each kind reads from the following draw's special number.
TEST(KillRules, ActualCategoryOfTheSpecialNumber) {
  struct Case {
    int special;
    std::vector<std::string> actual;  // kinds 0 to 7
  };
  const std::vector<Case> cases = {
      {49, {"4", "4头单", "9", "3", "大", "大", "单", "单"}},
      {10, {"1", "1头双", "0", "1", "小", "小", "双", "单"}},
      {6, {"0", "0头双", "6", "6", "小", "大", "双", "双"}},
      {5, {"0", "0头单", "5", "5", "小", "小", "单", "单"}},
      {19, {"1", "1头单", "9", "0", "小", "大", "单", "双"}},
      {28, {"2", "2头双", "8", "0", "大", "大", "双", "双"}},
      {24, {"2", "2头双", "4", "6", "小", "大", "双", "双"}},
      {25, {"2", "2头单", "5", "7", "大", "大", "单", "单"}},
      {1, {"0", "0头单", "1", "1", "小", "小", "单", "单"}},
  };
  for (const Case& c : cases) {
    const Draw next = WithSpecial(c.special);
    for (int kind = 0; kind < 8; ++kind)
      EXPECT_EQ(PlanKillRule(kind)->actual(&next), c.actual[static_cast<std::size_t>(kind)])
          << "special " << c.special << ", kind " << kind;
  }
  for (int kind = 0; kind < 8; ++kind) EXPECT_EQ(PlanKillRule(kind)->actual(nullptr), "") << kind;
}

TEST(KillRules, KillSetFromTheDigitOrder) {
  using Items = std::vector<std::string>;
  struct Case {
    int kind;
    std::string_view order;
    int killCount;
    Items killed;
  };
  const std::vector<Case> cases = {
      // heads: fold onto 0 to 4, keep each head's second appearance
      {0, "7305921846", 2, {"4", "1"}},
      {0, "0123456789", 1, {"4"}},
      {0, "0123456789", 4, {"1", "2", "3", "4"}},
      {0, "9876543210", 5, {"4", "3", "2", "1", "0"}},
      {0, "9876543210", 6, {"4", "3", "2", "1", "0"}},  // only five heads: the length check fails
      {0, "0123456789", 0, {}},
      // half heads: each digit names a row of the half-head groups
      {1, "7305921846", 3, {"4头单", "2头单", "3头单"}},
      {1, "0123456789", 2, {"4头单", "4头双"}},
      {1, "0123456789", 12, {"0头单", "0头双", "1头单", "1头双", "2头单", "2头双", "3头单", "3头双", "4头单", "4头双"}},
      // tails and sum tails: the last c digits, never more than there are
      {2, "7305921846", 3, {"8", "4", "6"}},
      {3, "7305921846", 1, {"6"}},
      {2, "7305921846", 11, {"7", "3", "0", "5", "9", "2", "1", "8", "4", "6"}},
      {3, "7305921846", 0, {}},
      // two-valued kinds: the last digit alone, whatever the count
      {4, "0123456789", 0, {"大"}},
      {4, "1234567894", 3, {"小"}},
      {4, "1234567895", 1, {"大"}},
      {5, "1234567890", 0, {"小"}},
      {6, "0123456789", 0, {"单"}},
      {6, "1234567890", 0, {"双"}},
      {7, "1234567803", 0, {"单"}},
      {7, "1234567038", 0, {"双"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Kill(c.kind, c.order, c.killCount), c.killed)
        << "kind " << c.kind << ", order " << c.order << ", c = " << c.killCount;
}

}  // namespace
}  // namespace morvane
