#include "favourites/comprehensive_backtest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "plans/big_formula.h"

namespace morvane {
namespace {

const Draw& DrawOf(std::string_view record) {
  static std::map<std::string, Draw, std::less<>> draws;
  auto found = draws.find(record);
  if (found == draws.end())
    found = draws.emplace(std::string(record), BuildDrawHistory({std::string(record)}).draws.at(0)).first;
  return found->second;
}

const Draw& kOneToSeven = DrawOf("20190102-002/01,02,03,04,05,06,07");

// The ten digits 5 8 2 0 7 1 3 6 4 9 fold and kill as worked out by hand.
TEST(ComprehensiveRules, KillSetsFromTheTenDigits) {
  struct Case {
    std::string_view code;
    int killCount;
    std::string_view digits, killSet;
  };
  const std::vector<Case> cases = {
      // 头数: 0 3 2 0 2 1 3 1 4 4 keeps 0 3 2 1 4
      {"0", 2, "5820713649", "14"},
      {"0", 4, "5820713649", "3214"},
      {"0", 9, "5820713649", "03214"},  // more than five: all of them
      {"0", 0, "5820713649", ""},
      {"2", 3, "5820713649", "649"},    // 尾数: the last digits as they are
      {"3", 3, "5820713649", "649"},    // 合尾
      {"2", 12, "5820713649", "5820713649"},
      {"4", 1, "5820713649", "大"},      // the last digit decides, whatever the count
      {"5", 0, "5820713640", "小"},
      {"6", 3, "5820713649", "单"},
      {"7", 1, "5820713694", "双"},
      {"9", 2, "5820713649", "木土"},    // 五行: 金火水木土
      {"9", 5, "5820713649", "金火水木土"},
      {"12", 1, "5820713649", "蓝"},     // 波色: 2 2 2 0 1 1 0 0 1 keeps 绿红蓝
      {"12", 2, "5820713649", "红蓝"},
      {"12", 2, "9999999990", "红"},     // only one wave is named
      // 生肖, source draw 01 to 07: 狗 鼠 虎 蛇 兔 龙 猪 牛 羊 猴 鸡 马
      {"11", 3, "5820713649", "猪兔猴"},
      // an even last digit swaps the halves: 猪 牛 羊 猴 鸡 马 狗 鼠 虎 蛇 兔 龙
      {"11", 3, "5820713694", "狗蛇鸡"},
      // the twelfth place is never reached: eleven kill the same ten
      {"11", 10, "5820713649", "龙羊虎狗牛鼠蛇猪兔猴"},
      {"11", 11, "5820713649", "龙羊虎狗牛鼠蛇猪兔猴"},
  };
  for (const Case& c : cases) {
    const ComprehensiveRule* rule = ComprehensiveRuleOf(c.code);
    ASSERT_NE(rule, nullptr) << c.code;
    EXPECT_EQ(rule->kill(c.digits, c.killCount, kOneToSeven), c.killSet) << c.code << " c=" << c.killCount;
  }
}

TEST(ComprehensiveRules, SixKindsAndOtherCodesHaveNoRule) {
  for (std::string_view code : {"1", "8", "10", "13", "14", "15", "16", "-1", "02", " 2", "2 ", "", "x"})
    EXPECT_EQ(ComprehensiveRuleOf(code), nullptr) << '"' << code << '"';
}

// Five draws: three periods, whose following specials are 37, 19 and 45,
// each source draw with digits of its own.
class ComprehensiveCountsTest : public ::testing::Test {
 protected:
  const DrawHistory history_ = BuildDrawHistory({
      "20190101-001/11,12,13,14,15,16,17",
      "20190102-002/01,02,03,04,05,06,07",
      "20190103-003/01,02,03,04,05,06,37",
      "20190104-004/01,02,03,04,05,06,19",
      "20190105-005/01,02,03,04,05,06,45",
  });
  std::vector<std::string> sources_;

  TenDigitSource Digits() {
    return [this](std::string_view formula, const Draw& source, std::stop_token) -> std::string {
      EXPECT_EQ(formula, "F");
      sources_.emplace_back(source.issue());
      static const std::map<std::string, std::string, std::less<>> digits = {
          {"002", "5820713649"}, {"003", "0123456789"}, {"004", "9876543210"}};
      return digits.at(std::string(source.issue()));
    };
  }
};

TEST_F(ComprehensiveCountsTest, EachRuleCountsTheFollowingDraws) {
  struct Case {
    std::string_view code, countIndex;
    ComprehensiveCounts counts;
  };
  // The following draws: 37 (head 3, tail 7, sum tail 0, big, sum big,
  // odd, sum even, 火, 羊, 蓝), 19 (1, 9, 0, small, sum big, odd, sum even,
  // 水, 牛, 红), 45 (4, 5, 9, big, sum big, odd, sum odd, 金, 猪, 红).
  const std::vector<Case> cases = {
      {"0", "3", {1, 2, 1, 0}},    // kills 3214, 1234, 3210
      {"2", "4", {2, 1, 1, 0}},    // kills 13649, 56789, 43210
      {"3", "7", {2, 1, 2, 0}},    // kills 20713649, 23456789, 76543210
      {"4", "-1", {2, 1, 2, 0}},   // kills 大 大 小: the number itself is above 24 or not
      {"5", "-1", {1, 2, 1, 0}},   // its digit sum is above 5 in every period
      {"6", "-1", {1, 2, 1, 0}},   // kills 单 单 双
      {"7", "-1", {3, 0, 3, 0}},
      {"9", "1", {2, 1, 0, 1}},    // kills 木土, 火土, 木金
      {"11", "2", {1, 2, 0, 2}},   // kills 猪兔猴, 牛羊猴, 牛马猪
      {"12", "1", {1, 2, 0, 1}},   // kills 红蓝, 蓝绿, 蓝红
      {"0", "x", {3, 0, 3, 0}},    // no number: one head killed, 4 then 4 then 0
      {"2", "-1", {3, 0, 3, 0}},   // nothing chosen kills nothing
  };
  for (const Case& c : cases) {
    sources_.clear();
    const std::optional<ComprehensiveCounts> counts =
        RunComprehensiveRule(*ComprehensiveRuleOf(c.code), "F", c.countIndex, history_, {}, Digits());
    ASSERT_TRUE(counts) << c.code;
    EXPECT_EQ(*counts, c.counts) << c.code << " index " << c.countIndex;
    // The newest draw is never a source.
    EXPECT_EQ(sources_, (std::vector<std::string>{"002", "003", "004"})) << c.code;
  }
}

TEST_F(ComprehensiveCountsTest, FewerThanThreeDrawsCountNothingAndAStopGivesNothing) {
  const ComprehensiveRule& tail = *ComprehensiveRuleOf("2");
  DrawHistory two{{history_.draws[0], history_.draws[1]}};
  EXPECT_EQ(RunComprehensiveRule(tail, "F", "2", two, {}, Digits()), ComprehensiveCounts{});
  EXPECT_EQ(RunComprehensiveRule(tail, "F", "2", DrawHistory{}, {}, Digits()), ComprehensiveCounts{});
  EXPECT_TRUE(sources_.empty());

  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(RunComprehensiveRule(tail, "F", "2", history_, stop.get_token(), Digits()), std::nullopt);
}

// The evaluator reads the formula's GBK bytes.
TEST_F(ComprehensiveCountsTest, TheFormulaIsEvaluatedAsItsGbkBytes) {
  std::string seen;
  RunComprehensiveRule(*ComprehensiveRuleOf("2"), "1中k", "2", history_, {},
                       [&seen](std::string_view formula, const Draw&, std::stop_token) {
                         seen = formula;
                         return std::string("0123456789");
                       });
  EXPECT_EQ(seen, "1\xD6\xD0k");
}

// The real digits: the evaluator's ten, of the text that multiplies.
TEST(ComprehensiveDigits, TheBigEvaluatorsTenDigitsOfTheMultiplyingText) {
  const Draw& draw = DrawOf("20190106-002/15,07,06,13,03,38,41");
  const std::string digits = ComprehensiveDigits("akbigld", draw, {});
  EXPECT_EQ(digits, EvaluateFormulaBig("15k07i41l13k002hk79h", BigDigitsForm::TenDigits));
  EXPECT_EQ(digits.size(), 10u);
}

}  // namespace
}  // namespace morvane
