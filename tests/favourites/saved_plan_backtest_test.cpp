#include "favourites/saved_plan_backtest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calculator/quorvix_library.h"
#include "plans/five_draw_plans.h"

namespace morvane {
namespace {

DrawHistorySnapshot FiveDraws(std::size_t count = testing::kFiveDraws.size()) {
  QuorvixLibrary::Get();  // the calculator's precision, as start-up sets it
  return std::make_shared<DrawHistory>(
      BuildDrawHistory({testing::kFiveDraws.begin(), testing::kFiveDraws.begin() + count}));
}

// The five draws' digit orders under akbigld (see five_draw_plans.h) are
// 3152740689, 4803265197, 9634278150 and, for the prediction, 6190572483;
// the special numbers that follow them are 19, 26 and 41.
//
// 一码 reads gjahkeh on big decimals; the two runs of digits and the
// number each gives (byte 5 and the last byte):
//   002  205641■6503478129         49 (a first try of 49 stands)   next 19
//   003  1049275368■3257108946     26                              next 26
//   004  1027■32854617             ?7 (byte 5 is the separator's)  next 41
//   005  1789436205■3785102469     49 (the prediction)
TEST(SavedPlanBacktest, CountsOfEveryKindOnFiveDraws) {
  struct Case {
    std::string_view formula, kind, countIndex;
    int held, failed, heldRun, failedRun;
    std::string_view prediction, codes;
  };
  const std::vector<Case> cases = {
      {"akbigld", "0", "1", 2, 1, 1, 0, "43", ""},
      {"akbigld", "1", "4", 1, 2, 0, 2, "3头双-1头单-2头单-4头单-1头双-", "72483"},
      {"akbigld", "2", "3", 1, 2, 0, 1, "2483", ""},
      {"akbigld", "3", "2", 2, 1, 0, 1, "483", ""},
      {"akbigld", "4", "-1", 2, 1, 1, 0, "小", ""},
      {"akbigld", "5", "7", 0, 3, 0, 3, "小", ""},  // the count is not read
      {"akbigld", "6", "-1", 2, 1, 2, 0, "单", ""},
      {"akbigld", "7", "-1", 3, 0, 3, 0, "单", ""},
      {"akbigld", "8", "1", 1, 2, 1, 0, "小单◇大双◇", "03"},
      {"akbigld", "9", "2", 2, 1, 1, 0, "水土火", ""},
      {"akbigld", "10", "3", 2, 1, 1, 0, "木单-水单-土单-木双-", "2483"},
      {"akbigld", "11", "2", 1, 2, 0, 1, "鸡马鼠", ""},
      {"akbigld", "11", "10", 0, 3, 0, 3, "牛兔龙蛇猴猪虎鸡马鼠羊", ""},
      {"akbigld", "12", "0", 2, 1, 1, 0, "红", ""},
      {"akbigld", "13", "2", 2, 1, 2, 0, "蓝单-绿单-蓝双-", "243"},
      {"akbigld", "15", "3", 0, 3, 0, 3, "7243", ""},
      {"gjahkeh", "14", "5", 2, 1, 1, 0, "49", ""},
      // a formula the calculator cannot evaluate gives no digits
      {"1@1000000", "0", "3", 3, 0, 3, 0, "", ""},
      {"1@1000000", "4", "-1", 2, 1, 2, 0, "小", ""},
      {"1@1000000", "6", "-1", 2, 1, 1, 0, "双", ""},
      {"1@1000000", "11", "10", 3, 0, 3, 0, "马", ""},  // the eleventh sign alone
      // nothing killed: every period holds; everything killed: none does
      {"akbigld", "2", "-1", 3, 0, 3, 0, "", ""},
      {"akbigld", "0", "5", 0, 3, 0, 3, "10243", ""},
  };
  SavedPlanBacktest backtest(FiveDraws());
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " count index " << c.countIndex);
    const std::optional<SavedPlanOutcome> outcome =
        backtest.Run({std::string(c.formula), std::string(c.kind), std::string(c.countIndex)});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->held, c.held);
    EXPECT_EQ(outcome->failed, c.failed);
    EXPECT_EQ(outcome->heldRun, c.heldRun);
    EXPECT_EQ(outcome->failedRun, c.failedRun);
    EXPECT_EQ(outcome->prediction, c.prediction);
    EXPECT_EQ(outcome->predictionCodes, c.codes);
  }
}

TEST(SavedPlanBacktest, ShortHistoriesCountNothing) {
  const SavedPlan plan{"akbigld", "1", "4"};
  // Two draws: the second only predicts.
  const std::optional<SavedPlanOutcome> two = SavedPlanBacktest(FiveDraws(2)).Run(plan);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->held + two->failed + two->heldRun + two->failedRun, 0);
  EXPECT_EQ(two->predictionCodes.size(), 5u);
  for (std::size_t count : {0u, 1u}) {
    const std::optional<SavedPlanOutcome> outcome = SavedPlanBacktest(FiveDraws(count)).Run(plan);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->held + outcome->failed, 0);
    EXPECT_EQ(outcome->prediction, "");
    EXPECT_EQ(outcome->predictionCodes, "");
  }
}

TEST(SavedPlanBacktest, NoOutcomeForAnUnknownKindOrAStop) {
  SavedPlanBacktest backtest(FiveDraws());
  EXPECT_FALSE(backtest.Run({"akbigld", "16", "0"}));
  EXPECT_FALSE(backtest.Run({"akbigld", "01", "0"}));
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(backtest.Run({"akbigld", "0", "0"}, stop.get_token()));
  EXPECT_FALSE(backtest.Run({"gjahkeh", "14", "0"}, stop.get_token()));
}

}  // namespace
}  // namespace morvane
