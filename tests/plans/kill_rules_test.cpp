#include "plans/kill_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

// A draw with the labels the draw list shows.
Draw DrawOf(std::string_view numbers) {
  const DrawHistory history = BuildDrawHistory({"20240101-001/" + std::string(numbers)});
  EXPECT_EQ(history.draws.size(), 1u) << numbers;
  return history.draws.empty() ? Draw() : history.draws.front();
}

std::string NumberText(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// Six ordinary numbers from 01 up, then the special number.
Draw WithSpecial(int special) {
  std::string numbers;
  for (int n = 1, taken = 0; taken < 6; ++n)
    if (n != special) {
      numbers += NumberText(n) + ",";
      ++taken;
    }
  return DrawOf(numbers + NumberText(special));
}

TEST(DigitOrder, PutsTheSecondHalfFirst) {
  EXPECT_EQ(DigitOrder("0849637512"), "3751208496");
  EXPECT_EQ(DigitOrder("1234567890"), "6789012345");
  EXPECT_EQ(DigitOrder("123"), "123");
  EXPECT_EQ(DigitOrder(""), "");
}

TEST(KillRules, EveryKindHasARule) {
  for (int kind = 0; kind < 16; ++kind) EXPECT_NE(PlanKillRule(kind), nullptr) << kind;
  EXPECT_EQ(PlanKillRule(-1), nullptr);
  EXPECT_EQ(PlanKillRule(16), nullptr);
}

// The category each kind reads from the following draw's special number.
TEST(KillRules, ActualCategoryOfTheSpecialNumber) {
  struct Case {
    int special;
    std::vector<std::string> actual;  // kinds 0 to 15
  };
  const std::vector<Case> cases = {
      {49, {"4", "4头单", "9", "3", "大", "大", "单", "单", "大单", "水", "水单", "羊", "绿", "单绿", "49", "1"}},
      {10, {"1", "1头双", "0", "1", "小", "小", "双", "单", "小双", "土", "土双", "狗", "蓝", "双蓝", "10", "4"}},
      {6, {"0", "0头双", "6", "6", "小", "大", "双", "双", "小双", "木", "木双", "虎", "绿", "双绿", "06", "7"}},
      {5, {"0", "0头单", "5", "5", "小", "小", "单", "单", "小单", "木", "木单", "兔", "绿", "单绿", "05", "6"}},
      {19, {"1", "1头单", "9", "0", "小", "大", "单", "双", "小单", "水", "水单", "牛", "红", "单红", "19", "6"}},
      {28, {"2", "2头双", "8", "0", "大", "大", "双", "双", "大双", "木", "木双", "龙", "绿", "双绿", "28", "1"}},
      {24, {"2", "2头双", "4", "6", "小", "大", "双", "双", "小双", "金", "金双", "猴", "红", "双红", "24", "4"}},
      {25, {"2", "2头单", "5", "7", "大", "大", "单", "单", "大单", "土", "土单", "羊", "蓝", "单蓝", "25", "5"}},
      {1, {"0", "0头单", "1", "1", "小", "小", "单", "单", "小单", "金", "金单", "羊", "红", "单红", "01", "2"}},
      {39, {"3", "3头单", "9", "2", "大", "大", "单", "双", "大单", "土", "土单", "蛇", "绿", "单绿", "39", "5"}},
  };
  for (const Case& c : cases) {
    const Draw next = WithSpecial(c.special);
    for (int kind = 0; kind < 16; ++kind)
      EXPECT_EQ(PlanKillRule(kind)->actual(&next), c.actual[static_cast<std::size_t>(kind)])
          << "special " << c.special << ", kind " << kind;
  }
  for (int kind = 0; kind < 16; ++kind) EXPECT_EQ(PlanKillRule(kind)->actual(nullptr), "") << kind;
}

TEST(KillRules, KillSetFromTheDigitOrder) {
  using Items = std::vector<std::string>;
  struct Case {
    int kind;
    std::string_view order;
    int killCount;
    Items killed;
    std::string_view source = "01,02,03,04,05,06,07";  // read by 生肖 only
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
      // half odd-even: 4 to 7 fold onto 0 to 3, 8 and 9 go; four remain (3102)
      {8, "7305921846", 2, {"小单", "大单"}},
      {8, "7305921846", 3, {"小双", "小单", "大单"}},
      {8, "7305921846", 5, {"大双", "小双", "小单", "大单"}},
      {8, "7305921846", 0, {}},
      // elements: five remain (金水火土木)
      {9, "7305921846", 2, {"土", "木"}},
      {9, "7305921846", 4, {"水", "火", "土", "木"}},
      {9, "7305921846", 6, {"金", "水", "火", "土", "木"}},
      // half elements: each digit names a row of the half-element groups
      {10, "7305921846", 3, {"土单", "水单", "火单"}},
      {10, "0123456789", 11, {"金单", "金双", "木单", "木双", "水单", "水双", "火单", "火双", "土单", "土双"}},
      // signs: the source draw's digits and then the order's reorder the twelve
      {11, "7305921846", 3, {"龙", "蛇", "马"}, "03,11,19,27,35,42,49"},
      {11, "7305921846", 11, {"羊", "鼠", "兔", "牛", "猴", "狗", "虎", "龙", "蛇", "马", "猪"}, "03,11,19,27,35,42,49"},
      {11, "0123456789", 3, {"猪", "鸡", "兔"}},
      {11, "0123456789", 0, {}},
      // waves: three remain (绿蓝红; 012 for the counting order)
      {12, "7305921846", 1, {"红"}},
      {12, "7305921846", 2, {"蓝", "红"}},
      {12, "0123456789", 1, {"绿"}},
      {12, "0123456789", 5, {"红", "蓝", "绿"}},
      // half waves: the digits 0 to 5 (305214)
      {13, "7305921846", 2, {"双红", "单绿"}},
      {13, "7305921846", 7, {"双蓝", "单红", "双绿", "单蓝", "双红", "单绿"}},  // six only: the length check fails
      // remainders modulo 7: the digits 1 to 7 (7352146)
      {15, "7305921846", 3, {"1", "4", "6"}},
      {15, "7305921846", 7, {"7", "3", "5", "2", "1", "4", "6"}},
      {15, "7305921846", 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlanKillRule(c.kind)->kill(c.order, c.killCount, DrawOf(c.source)), c.killed)
        << "kind " << c.kind << ", order " << c.order << ", c = " << c.killCount;
}

}  // namespace
}  // namespace morvane
