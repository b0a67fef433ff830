#include "search/search_kill_rules.h"

#include <gtest/gtest.h>

#include <array>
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

enum Kind {
  Head, HalfHead, Tail, SumTail, BigSmall, SumBigSmall, OddEven, SumOddEven,
  HalfOddEven, FiveElement, HalfFiveElement, Zodiac, Wave, HalfWave, OneNumber, ModSeven,
};

bool Hit(const SearchKillRule& rule, const RotatedDigits& digits, int c, const Draw& source, int special) {
  const int actual = rule.actual(WithSpecial(special));
  EXPECT_GE(actual, 0);
  return !(rule.kill(digits, c, source) & (KillMask{1} << actual));
}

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
      // The group kinds, with the digit order 7 3 0 5 9 2 1 8 4 6.
      {HalfOddEven, "7305921846", 2, "02", 1, false},   // codes 3 1 0 2; 01 is 小单, code 0
      {HalfOddEven, "7305921846", 3, "102", 26, true},  // only 大双 (code 3) survives
      {HalfOddEven, "7305921846", 3, "102", 25, false},  // 大单
      {HalfOddEven, "7305921846", 9, "3102", 26, false},
      {FiveElement, "7305921846", 2, "土木", 9, false},   // 水火金金土水木火土木
      {FiveElement, "7305921846", 2, "土木", 7, true},    // 火
      {FiveElement, "7305921846", 4, "木火土木", 3, true},  // repeats kept: 水 survives
      {FiveElement, "7305921846", 4, "木火土木", 1, true},  // so does 金
      {FiveElement, "7305921846", 4, "木火土木", 5, false},
      {HalfFiveElement, "7305921846", 3, "846", 9, false},  // 土单, code 8
      {HalfFiveElement, "7305921846", 3, "846", 39, false},
      {HalfFiveElement, "7305921846", 3, "846", 10, true},  // 土双, code 9
      {Wave, "7305921846", 1, "红", 1, false},
      {Wave, "7305921846", 2, "蓝红", 5, true},  // 绿
      {Wave, "0235678914", 2, "蓝蓝", 1, true},   // one wave killed twice: 红 survives
      {Wave, "0235678914", 2, "蓝蓝", 3, false},
      {Wave, "7305826149", 1, "蓝", 3, false},   // the last digit 9 has no wave
      {Wave, "7305826149", 2, "蓝蓝", 5, true},
      {HalfWave, "7305921846", 2, "14", 2, false},  // 红双, code 1
      {HalfWave, "7305921846", 2, "14", 1, true},   // 红单, code 0
      {HalfWave, "7305921846", 6, "305214", 1, false},
      {ModSeven, "7305921846", 3, "146", 49, false},  // remainder 0: code 1
      {ModSeven, "7305921846", 3, "146", 48, true},   // remainder 6: code 7
      {ModSeven, "7305921846", 9, "7352146", 48, false},
      // No kill count: nothing is killed.
      {HalfOddEven, "7305921846", 0, "", 1, true},
      {FiveElement, "7305921846", 0, "", 1, true},
      {HalfFiveElement, "7305921846", 0, "", 1, true},
      {Wave, "7305921846", 0, "", 1, true},
      {HalfWave, "7305921846", 0, "", 1, true},
      {ModSeven, "7305921846", 0, "", 7, true},
  };
  const Draw source = WithSpecial(1);
  for (const auto& c : cases) {
    const SearchKillRule* rule = SearchKillRuleOf(c.kind);
    ASSERT_NE(rule, nullptr);
    const RotatedDigits digits = Digits(c.digits);
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " digits " << c.digits << " c " << c.c
                                    << " special " << c.special);
    EXPECT_EQ(rule->prediction(digits, c.c, source), c.prediction);
    EXPECT_EQ(Hit(*rule, digits, c.c, source, c.special), c.hit);
  }
}

// 生肖 shuffles the signs by the source draw's numbers and the digit order.
TEST(SearchKillRules, ZodiacSignsFollowTheSourceDraw) {
  struct Case {
    std::array<std::uint8_t, 7> source;
    const char* digits;
    int c;
    const char* prediction;
  } cases[] = {
      // The signs read 兔 虎 狗 鼠 蛇 牛 马 羊 龙 猴 猪 鸡 (last digit even: halves swapped).
      {{3, 11, 19, 27, 35, 42, 49}, "7305921846", 3, "龙蛇马"},
      {{3, 11, 19, 27, 35, 42, 49}, "7305921846", 11, "羊鼠兔牛猴狗虎龙蛇马猪"},
      {{3, 11, 19, 27, 35, 42, 49}, "7305921846", 12, "羊鼠兔牛猴狗虎龙蛇马"},
      {{3, 11, 19, 27, 35, 42, 49}, "7305921846", 0, ""},
      // 鼠 蛇 龙 牛 猴 马 虎 猪 鸡 兔 羊 狗 (last digit odd: no swap).
      {{1, 2, 3, 4, 5, 6, 7}, "0123456789", 3, "猪鸡兔"},
      {{1, 2, 3, 4, 5, 6, 7}, "0123456789", 1, "兔"},
  };
  const SearchKillRule& rule = *SearchKillRuleOf(Zodiac);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prediction);
    EXPECT_EQ(rule.prediction(Digits(c.digits), c.c, fixtures::MakeDraw(1, c.source)), c.prediction);
  }
  // With eleven signs killed only 鸡 (11, 23, 35, 47) survives.
  const Draw source = fixtures::MakeDraw(1, {3, 11, 19, 27, 35, 42, 49});
  for (int special = 1; special <= 49; ++special)
    EXPECT_EQ(Hit(rule, Digits("7305921846"), 11, source, special), special % 12 == 11) << special;
  // The same digits with another source draw kill other signs.
  EXPECT_NE(rule.prediction(Digits("7305921846"), 3, fixtures::MakeDraw(1, {1, 2, 3, 4, 5, 6, 7})), "龙蛇马");
}

// 五行, 生肖 and 波色 take the later draw's category from the label the draw
// list shows; a draw without one is not counted.
TEST(SearchKillRules, ADrawWithoutItsLabelIsNotCounted) {
  Draw unlabelled = WithSpecial(25);
  unlabelled.element = unlabelled.zodiac = unlabelled.wave = "";
  for (int kind : {FiveElement, Zodiac, Wave}) {
    EXPECT_GE(SearchKillRuleOf(kind)->actual(WithSpecial(25)), 0) << kind;
    EXPECT_EQ(SearchKillRuleOf(kind)->actual(unlabelled), -1) << kind;
  }
}

TEST(SearchKillRules, EveryKindHasARuleAndNoNumberOutsideTheKindsHasOne) {
  for (int kind = 0; kind < 16; ++kind) EXPECT_NE(SearchKillRuleOf(kind), nullptr) << kind;
  EXPECT_EQ(SearchKillRuleOf(-1), nullptr);
  EXPECT_EQ(SearchKillRuleOf(16), nullptr);
}

}  // namespace
}  // namespace morvane
