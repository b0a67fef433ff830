#include "search/search_kill_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "test_history.h"

namespace morvane {
namespace {

RotatedDigits Digits(const std::string& text) {
  RotatedDigits digits;
  std::copy(text.begin(), text.end(), digits.begin());
  return digits;
}

Draw WithSpecial(int special) { return fixtures::MakeDraw(1, {1, 2, 3, 4, 5, 6, static_cast<std::uint8_t>(special)}); }

enum Kind { Head, HalfHead, Tail, SumTail, BigSmall, SumBigSmall, OddEven, SumOddEven };

// The prediction that a digit order gives, and whether a later special
// number makes the pair a hit (its category not killed).
TEST(SearchKillRules, KillSetsAndHits) {
  struct Case {
    int kind;
    const char* digits;
    int c;
    const char* prediction;
    int special;
    bool hit;
  } cases[] = {
      {Head, "0123456789", 4, "1234", 8, true},
      {Head, "0123456789", 4, "1234", 15, false},
      {Head, "0123456789", 1, "4", 41, false},
      {Head, "9876543210", 5, "43210", 1, false},
      {Head, "3819027456", 2, "01", 10, false},  // folds to 3314022401 and keeps 32401
      {Head, "3819027456", 2, "01", 30, true},
      {Head, "3819027456", 0, "", 1, true},          // no kill count: nothing is killed
      {Head, "3819027456", 7, "32401", 49, false},   // a count beyond the heads kills them all
      {HalfHead, "3819027456", 3, "456", 25, false},  // 25 is 2头单, code 4
      {HalfHead, "3819027456", 3, "456", 20, false},  // 2头双, code 5
      {HalfHead, "3819027456", 3, "456", 49, true},   // 4头单, code 8
      {HalfHead, "3819027456", 2, "56", 10, true},    // 1头双, code 3
      {HalfHead, "0123456789", 2, "89", 40, false},   // 4头双, code 9
      {Tail, "3819027456", 3, "456", 14, false},
      {Tail, "3819027456", 3, "456", 36, false},
      {Tail, "3819027456", 3, "456", 7, true},
      {Tail, "3819027456", 12, "3819027456", 7, false},
      {SumTail, "0124567893", 2, "93", 38, true},  // 3 + 8 = 11: 1
      {SumTail, "0124567893", 2, "93", 49, false},  // 13: 3
      {SumTail, "0124567893", 2, "93", 5, true},    // 5
      {SumTail, "0124567893", 2, "93", 19, true},   // 10: 0
      {BigSmall, "0123567894", 1, "小", 24, false},
      {BigSmall, "0123567894", 1, "小", 25, true},
      {BigSmall, "0123467895", 3, "大", 25, false},  // the count plays no part
      {BigSmall, "0123467895", 0, "大", 1, true},
      {SumBigSmall, "0123567894", 1, "小", 5, false},  // sum 5
      {SumBigSmall, "0123567894", 1, "小", 6, true},   // 6 is 大 by its sum while 小 by size
      {SumBigSmall, "0123567894", 1, "小", 15, true},
      {SumBigSmall, "0123467895", 1, "大", 49, false},  // 13
      {OddEven, "0123456897", 1, "单", 27, false},
      {OddEven, "0123456897", 1, "单", 28, true},
      {OddEven, "1234567890", 1, "双", 10, false},
      {SumOddEven, "0123456897", 1, "单", 29, false},  // 11: 1
      {SumOddEven, "0123456897", 1, "单", 46, true},   // 10: 0
      {SumOddEven, "0123456897", 1, "单", 19, true},   // 10: 0
      {SumOddEven, "1234567890", 1, "双", 28, false},  // 10: 0
  };
  for (const auto& c : cases) {
    const SearchKillRule* rule = SearchKillRuleOf(c.kind);
    ASSERT_NE(rule, nullptr);
    const RotatedDigits digits = Digits(c.digits);
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " digits " << c.digits << " c " << c.c
                                    << " special " << c.special);
    EXPECT_EQ(rule->prediction(digits, c.c), c.prediction);
    const int actual = rule->actual(WithSpecial(c.special));
    ASSERT_GE(actual, 0);
    EXPECT_EQ(!(rule->kill(digits, c.c) & (1u << actual)), c.hit);
  }
}

TEST(SearchKillRules, TheDigitKindsHaveRulesAndNoNumberOutsideTheKindsHasOne) {
  for (int kind = 0; kind < 8; ++kind) EXPECT_NE(SearchKillRuleOf(kind), nullptr) << kind;
  EXPECT_EQ(SearchKillRuleOf(-1), nullptr);
  EXPECT_EQ(SearchKillRuleOf(16), nullptr);
}

}  // namespace
}  // namespace morvane
