// The favourites window's back-test of a listed kind, applying a saved plan
// to the plan page and the statistics of the starred plans, through the
// window's controls as the user works them.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "calculator/quorvix_library.h"
#include "core/kill_type_catalog.h"
#include "favourites/favourites_fixture.h"
#include "favourites/saved_plan_backtest.h"
#include "laterbuild/integrated_statistics_window.h"
#include "plans/calculator_digits.h"
#include "plans/five_draw_plans.h"
#include "plans/plan_page.h"

namespace morvane::testing {
namespace {

// `count` draws of seven distinct numbers.
DrawHistorySnapshot RandomDraws(int count) {
  std::mt19937 rng(static_cast<unsigned>(count));
  std::array<int, 49> pool;
  std::iota(pool.begin(), pool.end(), 1);
  std::vector<std::string> records;
  for (int d = 0; d < count; ++d) {
    std::shuffle(pool.begin(), pool.end(), rng);
    char record[40];
    std::snprintf(record, sizeof record, "2020%04d-%03d/%02d,%02d,%02d,%02d,%02d,%02d,%02d", d, d % 150 + 1, pool[0],
                  pool[1], pool[2], pool[3], pool[4], pool[5], pool[6]);
    records.emplace_back(record);
  }
  return std::make_shared<const DrawHistory>(BuildDrawHistory(records));
}

class FavouritesBacktestTest : public FavouritesFixture {
 protected:
  void SetUp() override {
    FavouritesFixture::SetUp();
    const QuorvixLibrary& library = QuorvixLibrary::Get();  // the precision, as start-up sets it
    ConnectPlanPage(main_->planPage(), CalculatorDigits(library.stringReplace, library.getDistinct));
    PublishDrawHistory(std::make_shared<const DrawHistory>(
        BuildDrawHistory({kFiveDraws.begin(), kFiveDraws.end()})));
  }
  void TearDown() override {
    FavouritesFixture::TearDown();
    PublishDrawHistory(std::make_shared<const DrawHistory>());
  }

  // The controls a running back-test holds still.
  static std::vector<ui::Control*> LockedControls(FavouritesWindow& window) {
    std::vector<ui::Control*> controls(window.sortButtons.begin(), window.sortButtons.end());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&window.closeButton, &window.statisticsButton,
                                                              &window.deleteStarredButton, &window.deleteAllButton})
      controls.push_back(c);
    return controls;
  }

  // The cells the back-test fills, as the frame computes them.
  static Texts Results(const PlanRecord& plan) {
    const std::optional<SavedPlanOutcome> outcome =
        SavedPlanBacktest(CurrentDrawHistory()).Run({plan.schemeCode, plan.killType, plan.countIndex});
    if (!outcome) return Texts(6);
    return {std::to_string(outcome->held),      std::to_string(outcome->failed), std::to_string(outcome->heldRun),
            std::to_string(outcome->failedRun), outcome->prediction,             outcome->predictionCodes};
  }
  static Texts ResultCells(const ui::ListView& list, int row) {
    Texts cells;
    for (int column : std::initializer_list<int>{kCorrectColumn, kWrongColumn, kHitStreakColumn, kMissStreakColumn,
                                                 kPredictionColumn, kPredictionCodesColumn})
      cells.push_back(list.cell(row, column));
    return cells;
  }
};

TEST_F(FavouritesBacktestTest, EveryListedPlanIsBacktested) {
  const std::vector<PlanRecord> plans = {
      {"akbigld", "(特)杀半头", "杀5半", "1", "4"},
      {"akbigld", "(特)杀半头", "杀2半", "1", "1"},
      {"gjahkeh", "(特)杀一码", "", "14", "-1"},  // imported into another kind's table
      {"akbigld", "(特)杀半头", "杀2半", "16", "1"},  // no kind: passed over
  };
  StorePlanRecords(Db(), "特杀半头", plans);
  FavouritesWindow& window = OpenFavourites();
  Load(window, static_cast<int>(KillType::HalfHead));
  ASSERT_EQ(window.list.rowCount(), 4);
  EXPECT_EQ(ResultCells(window.list, 0), (Texts{"1", "2", "0", "2", "3头双-1头单-2头单-4头单-1头双-", "72483"}));
  for (int row = 1; row < 3; ++row) EXPECT_EQ(ResultCells(window.list, row), Results(plans[row])) << row;
  EXPECT_EQ(ResultCells(window.list, 3), Texts(6));
  for (ui::Control* control : LockedControls(window)) EXPECT_TRUE(control->enabled()) << control->id();
  EXPECT_FALSE(window.backtestProgress.visible());
  EXPECT_FALSE(window.backtestPercent.visible());
  EXPECT_EQ(window.backtestPercent.text(), "100 %");
  EXPECT_EQ(window.backtestProgress.value(), 700);
}

// A long back-test holds the sort, close, delete and statistics buttons;
// another kind stops it and lists its own table, whose rows alone get
// results; closing the window stops it too.
TEST_F(FavouritesBacktestTest, AnotherKindOrTheWindowsEndStopsALongBacktest) {
  PublishDrawHistory(RandomDraws(300));
  std::vector<PlanRecord> heads(3000, HeadPlan("akbigld"));
  StorePlanRecords(Db(), "特杀头数", heads);
  StorePlanRecords(Db(), "特杀尾数", {{"akbh", "(特)杀尾数", "杀3尾", "2", "2"}});
  FavouritesWindow& window = OpenFavourites();
  window.kindButtons[0]->click();
  ASSERT_TRUE(host_.runUntil([&] { return window.backtestProgress.visible(); }));
  for (ui::Control* control : LockedControls(window)) EXPECT_FALSE(control->enabled()) << control->id();
  for (ui::PictureButton* button : window.kindButtons) EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(window.keepOpenBox.enabled());

  Load(window, static_cast<int>(KillType::Tail));
  ASSERT_EQ(window.list.rowCount(), 1);
  EXPECT_EQ(ResultCells(window.list, 0), Results(StoredPlanRecords(Db(), "特杀尾数")[0]));
  for (ui::Control* control : LockedControls(window)) EXPECT_TRUE(control->enabled()) << control->id();

  window.kindButtons[0]->click();
  ASSERT_TRUE(host_.runUntil([&] { return window.backtestProgress.visible(); }));
  window.close();
  EXPECT_FALSE(window.listWorker.running());
  EXPECT_EQ(window.list.cell(2999, kCorrectColumn), "");
}

// With real draws the streaks tell the plans apart: 删除全部当前连对0 takes
// those whose current run of held kills is 0.
TEST_F(FavouritesBacktestTest, DeletingThePlansWithoutAHitStreak) {
  StorePlanRecords(Db(), "特杀头数", {HeadPlan("akbigld"), {"akbigld", "(特)杀头数", "杀5头", "0", "5"}});
  FavouritesWindow& window = OpenFavourites();
  Load(window, 0);
  EXPECT_EQ(Column(window.list, kHitStreakColumn), (Texts{"1", "0"}));
  window.menu.choose(kDeleteHitStreakZero);
  EXPECT_EQ(Messages(1), (std::vector<ui::TestHost::Message>{{"删除全部当前连对0成功！", "成功", ui::Icon::Information}}));
  EXPECT_TRUE(host_.runUntil([&] { return !window.listWorker.running(); }));
  EXPECT_EQ(Column(window.list, kCountIndexColumn), Texts{"2"});
  EXPECT_EQ(Column(window.list, kHitStreakColumn), Texts{"1"});
}

TEST_F(FavouritesBacktestTest, ApplyingASavedPlan) {
  StorePlanRecords(Db(), "特杀半五行",
                   {{"akbigld", "(特)杀半五行", "杀3半", "10", "2"},
                    {"akbigld", "(特)杀合尾", "杀9合尾", "3", "8"},
                    {"akbigld", "(特)杀大小", "", "4", "-1"},
                    {"gjahkeh", "(特)杀一码", "", "14", "-1"},
                    {"akbigld", "(特)杀模七数", "杀2数", "15", "x"},
                    {"zzz", "(特)杀头数", "杀1头", "01", "0"}});
  main_->searchTab.click();
  FavouritesWindow& window = OpenFavourites();
  Load(window, static_cast<int>(KillType::HalfFiveElement));
  window.keepOpenBox.click();

  struct Case {
    int row;
    int kind, countIndex;
    std::string countLabel;
    int countItems;
  } cases[] = {
      {0, 10, 2, "杀3半", 9},     // 半五行 counts as an applied plan words them
      {1, 3, 8, "杀9合尾", 9},
      {2, 4, -1, "", 0},
      {3, 14, -1, "", 0},
      {4, 15, 0, "杀1数", 6},     // a count that is no number reads 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    main_->planText.setText("");
    window.list.activate(c.row);
    EXPECT_EQ(main_->formulaBox.text(), window.list.cell(c.row, kFormulaColumn));
    EXPECT_EQ(main_->planKillType.currentIndex(), c.kind);
    EXPECT_EQ(main_->planKillCount.itemCount(), c.countItems);
    EXPECT_EQ(main_->planKillCount.currentIndex(), c.countIndex);
    EXPECT_EQ(main_->planKillCount.text(), c.countLabel);
    EXPECT_EQ(main_->planPanel.geometry().x, 9);  // the plan page in view
    ASSERT_TRUE(host_.runUntil([&] { return !main_->planText.text().empty(); }));
    EXPECT_TRUE(window.isOpen());
  }
  EXPECT_NE(main_->planText.text().find("『杀1数』"), std::string::npos);
  // The plan page's own choice of a kind refills its counts in its own words.
  main_->planKillType.select(10);
  EXPECT_EQ(main_->planKillCount.text(), "杀1行");

  // A row of no kind applies nothing; without 查看不关闭窗口 the window closes.
  window.keepOpenBox.click();
  main_->formulaBox.setText("kept");
  window.list.activate(5);
  EXPECT_EQ(main_->formulaBox.text(), "kept");
  EXPECT_FALSE(window.isOpen());

  FavouritesWindow& again = OpenFavourites();
  Load(again, static_cast<int>(KillType::HalfFiveElement));
  again.list.activate(1);
  EXPECT_EQ(main_->planKillCount.text(), "杀9合尾");
  EXPECT_FALSE(again.isOpen());
}

TEST_F(FavouritesBacktestTest, StatisticsOfTheStarredPlans) {
  StorePlanRecords(Db(), "特杀半头",
                   {{"akbigld", "(特)杀半头", "杀5半", "1", "4"},
                    {"akbigld", "(特)杀半头", "杀2半", "1", "1"},
                    {"gjahkeh", "(特)杀一码", "", "14", "-1"}});
  FavouritesWindow& window = OpenFavourites();
  Load(window, static_cast<int>(KillType::HalfHead));
  window.list.leftClick(0);
  window.list.leftClick(1);
  window.list.leftClick(2);  // 一码 writes no class codes: it adds nothing
  window.statisticsButton.click();
  auto* view = dynamic_cast<IntegratedStatisticsWindow*>(host_.openWindows().back());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->modality(), ui::Modality::Modal);
  EXPECT_EQ(view->kindLabel.text(), "(特)杀半头");
  // Codes 72483 and 83: 8 and 3 twice, then 7, 2 and 4.
  EXPECT_EQ(view->statistics.text(),
            "\r\n共2次：4头单\r\n共2次：1头双\r\n共1次：3头双\r\n共1次：1头单\r\n共1次：2头单\r\n");
  view->close();

  // An empty list: no kind, no text.
  Load(window, static_cast<int>(KillType::Wave));
  window.statisticsButton.click();
  view = dynamic_cast<IntegratedStatisticsWindow*>(host_.openWindows().back());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->kindLabel.text(), "");
  EXPECT_EQ(view->statistics.text(), "");
}

}  // namespace
}  // namespace morvane::testing
