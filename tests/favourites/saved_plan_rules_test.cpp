#include "favourites/saved_plan_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

Draw DrawOf(std::array<std::uint8_t, 7> numbers) {
  Draw draw;
  draw.period = "20240101-001";
  draw.numbers = numbers;
  draw.element = ElementLabel(numbers[6]);
  draw.zodiac = ZodiacLabel(numbers[6]);
  draw.wave = WaveLabel(numbers[6]);
  return draw;
}

Draw WithSpecial(int special) { return DrawOf({1, 2, 3, 4, 5, 6, static_cast<std::uint8_t>(special)}); }

TEST(SavedPlanRules, KindCodeIsExactlyTheDecimalText) {
  for (int kind = 0; kind < 16; ++kind) EXPECT_NE(SavedPlanRuleOf(std::to_string(kind)), nullptr) << kind;
  for (std::string_view code : {"", "16", "01", " 1", "1 ", "-1", "a"}) EXPECT_EQ(SavedPlanRuleOf(code), nullptr) << code;
}

TEST(SavedPlanRules, KillCountIsTheStoredIndexPlusOne) {
  EXPECT_EQ(SavedPlanKillCount("2"), 3);
  EXPECT_EQ(SavedPlanKillCount("-1"), 0);
  EXPECT_EQ(SavedPlanKillCount(""), 1);
  EXPECT_EQ(SavedPlanKillCount("x"), 1);
  EXPECT_EQ(SavedPlanKillCount("99999999999999999999"), 2147483647);
}

// The category each kind reads from the following draw's special number.
TEST(SavedPlanRules, ActualCategoryOfTheSpecialNumber) {
  struct Case {
    int special;
    std::vector<std::string> actual;  // kinds 0 to 15
  };
  const std::vector<Case> cases = {
      {49, {"4", "8", "9", "3", "大", "大", "单", "单", "2", "水", "4", "羊", "绿", "4", "49", "1"}},
      {5, {"0", "0", "5", "5", "小", "小", "单", "单", "0", "木", "2", "兔", "绿", "4", "05", "6"}},
      {10, {"1", "3", "0", "1", "小", "小", "双", "单", "1", "土", "9", "狗", "蓝", "3", "10", "4"}},
      {24, {"2", "5", "4", "6", "小", "大", "双", "双", "1", "金", "1", "猴", "红", "1", "24", "4"}},
      {25, {"2", "4", "5", "7", "大", "大", "单", "单", "2", "土", "8", "羊", "蓝", "2", "25", "5"}},
      {39, {"3", "6", "9", "2", "大", "大", "单", "双", "2", "土", "8", "蛇", "绿", "4", "39", "5"}},
  };
  for (const Case& c : cases) {
    const Draw next = WithSpecial(c.special);
    for (int kind = 0; kind < 16; ++kind)
      EXPECT_EQ(SavedPlanRuleOf(std::to_string(kind))->actual(next), c.actual[static_cast<std::size_t>(kind)])
          << "special " << c.special << ", kind " << kind;
  }
}

TEST(SavedPlanRules, KillSetAndPrediction) {
  struct Case {
    int kind;
    std::string_view order;
    int killCount;
    std::string killSet, prediction;
  };
  const std::vector<Case> cases = {
      // the calculator's digits 0123456789 give the digit order 5678901234
      {0, "5678901234", 2, "34", "34"},
      {2, "5678901234", 3, "234", "234"},
      {3, "5678901234", 3, "234", "234"},
      {1, "5678901234", 2, "34", "1头双-2头单-"},
      {4, "5678901234", 1, "小", "小"},
      {5, "5678901234", 7, "小", "小"},  // the two-valued kinds read no count
      {6, "5678901234", 1, "双", "双"},
      {7, "5678901234", 1, "双", "双"},
      {4, "0123456789", 1, "大", "大"},
      {6, "0123456789", 1, "单", "单"},
      // heads: 5820713649 folds to 0320213144 and leaves 0, 2, 3, 1, 4
      {0, "5820713649", 1, "4", "4"},
      {0, "5820713649", 4, "2314", "2314"},
      // every category, or none
      {0, "5820713649", 6, "02314", "02314"},
      {2, "5678901234", 10, "5678901234", "5678901234"},
      {2, "5678901234", 0, "", ""},
      {2, "5678901234", -3, "", ""},
      // the group kinds on the ascending digit order, c = 2
      {8, "0123456789", 2, "23", "大单◇大双◇"},
      {9, "0123456789", 2, "火土", "火土"},
      {10, "0123456789", 2, "89", "土单-土双-"},
      {12, "0123456789", 2, "蓝绿", "蓝绿"},
      {13, "0123456789", 2, "45", "绿单-绿双-"},
      {15, "0123456789", 2, "67", "67"},
      {8, "7305921846", 2, "02", "小单◇大单◇"},
      {9, "7305921846", 2, "土木", "土木"},
      {12, "7305921846", 2, "蓝红", "蓝红"},
      {13, "7305921846", 5, "05214", "红单-绿双-蓝单-红双-绿单-"},
      {15, "7305921846", 3, "146", "146"},
      // the largest counts offered kill all but one category
      {8, "0123456789", 3, "123", "小双◇大单◇大双◇"},
      {9, "0123456789", 4, "木水火土", "木水火土"},
      {12, "0123456789", 3, "红蓝绿", "红蓝绿"},
  };
  for (const Case& c : cases) {
    const SavedPlanRule& rule = *SavedPlanRuleOf(std::to_string(c.kind));
    std::string killSet = "left over";
    rule.kill(c.order, c.killCount, WithSpecial(1), killSet);
    EXPECT_EQ(killSet, c.killSet) << "kind " << c.kind << " order " << c.order << " c " << c.killCount;
    EXPECT_EQ(SavedPlanPrediction(rule, killSet), c.prediction) << "kind " << c.kind << " order " << c.order;
  }
}

// The signs are shuffled by the source draw's numbers and the digit order.
TEST(SavedPlanRules, ZodiacSigns) {
  struct Case {
    std::array<std::uint8_t, 7> source;
    std::string_view order;
    int killCount;
    std::string killSet;
  };
  // 01 to 07 and the ascending order leave 鼠 蛇 龙 牛 猴 马 虎 猪 鸡 兔 羊 狗;
  // the last digit 9 is odd, so the halves stay.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5, 6, 7}, "0123456789", 2, "鸡兔"},
      {{1, 2, 3, 4, 5, 6, 7}, "0123456789", 11, "鼠蛇龙牛猴马虎猪鸡兔羊"},
      {{1, 2, 3, 4, 5, 6, 7}, "0123456789", 12, "鼠蛇龙牛猴马虎猪鸡兔"},
      {{1, 2, 3, 4, 5, 6, 7}, "0123456789", 0, ""},
      // the last digit 0 is even: the halves swap
      {{1, 2, 3, 4, 5, 6, 7}, "9876543210", 3, "蛇兔龙"},
      {{3, 11, 19, 27, 35, 42, 49}, "7305921846", 3, "龙蛇马"},
  };
  const SavedPlanRule& rule = *SavedPlanRuleOf("11");
  for (const Case& c : cases) {
    std::string killSet;
    rule.kill(c.order, c.killCount, DrawOf(c.source), killSet);
    EXPECT_EQ(killSet, c.killSet) << c.order << " c " << c.killCount;
  }
}

}  // namespace
}  // namespace morvane
