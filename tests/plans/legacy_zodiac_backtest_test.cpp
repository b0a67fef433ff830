#include "plans/legacy_zodiac_backtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/quorvix_library.h"
#include "plans/calculator_digits.h"
#include "plans/five_draw_plans.h"

namespace morvane {
namespace {

// The five draws' digit orders (see five_draw_plans.h), the last digit of
// the exact ten-digit form of each followed by "k1", and the sign that digit
// picks from the order that starts at the units digit of the source draw's
// own special number:
//
//   source  special  order start  digit order  ten digits   sign
//   002     41       1 牛         3152740689   1527406893   3 → 龙
//   003     19       9 鸡         4803265197   8032651974   4 → 牛
//   004     26       6 马         9634278150   6342781509   9 → 兔
//   005     41       1 牛         6190572483   1905724836   6 → 羊
//
// The next draws' signs: 003 猪猪狗猴兔龙牛, 004 虎牛鸡羊鼠牛马, 005 狗猪马猪猴龙兔.
TEST(LegacyZodiacBacktest, PlanTextsOnOneTwoAndFiveDraws) {
  const QuorvixLibrary& library = QuorvixLibrary::Get();
  const DigitSource digits = CalculatorDigits(library.stringReplace, library.getDistinct);
  const PlanRequest request{std::string(testing::kFiveDrawFormula), 4, "杀1肖", "(特)杀生肖"};
  const std::string footer = "\r\n\r\nMorvane V5.4\r\n\r\n";
  const std::vector<std::pair<std::size_t, std::string>> cases = {
      {1, "\r\n\r\n"},
      {2, "\r\n003-003  『杀1肖』 ☆☆开☆☆  【◆◆◆龙◆◆◆】?? →测" + footer},
      {5,
       "\r\n003-003  『杀1肖』 ★★开★★  【猪猪狗猴兔龙牛】龙 →对"
       "\r\n004-004  『杀1肖』 ★★开★★  【虎牛鸡羊鼠牛马】牛 →对"
       "\r\n005-005  『杀1肖』 ★★开★★  【狗猪马猪猴龙兔】兔 →对"
       "\r\n006-006  『杀1肖』 ☆☆开☆☆  【◆◆◆羊◆◆◆】?? →测" +
           footer},
  };
  for (const auto& [count, text] : cases) {
    const DrawHistory history =
        BuildDrawHistory({testing::kFiveDraws.begin(), testing::kFiveDraws.begin() + static_cast<long>(count)});
    EXPECT_EQ(RunLegacyZodiacBacktest(request, history, digits), text) << count << " draws";
  }
}

// A predicted sign the next draw lacks is a miss.
TEST(LegacyZodiacBacktest, SignMissingFromTheNextDrawIsAMiss) {
  const QuorvixLibrary& library = QuorvixLibrary::Get();
  const DigitSource digits = CalculatorDigits(library.stringReplace, library.getDistinct);
  // Draw 003 with numbers of other signs: 龙 (04 16 28 40) is not among them.
  const DrawHistory history = BuildDrawHistory({std::string(testing::kFiveDraws[0]), std::string(testing::kFiveDraws[1]),
                                                "20190109-003/01,02,03,05,06,07,08"});
  const std::optional<std::string> text =
      RunLegacyZodiacBacktest({std::string(testing::kFiveDrawFormula), 0, "", ""}, history, digits);
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->starts_with("\r\n003-003  『』 ☆☆开☆☆  【羊马蛇兔虎牛鼠】龙 →错\r\n004-004  『』 ☆☆开☆☆  【◆◆◆"))
      << *text;
}

}  // namespace
}  // namespace morvane
