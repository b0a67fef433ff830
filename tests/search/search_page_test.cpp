// The search page driven through the main window's controls, as a user
// would, on the control model with the test host.
#include "search/search_page.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <thread>

#include "app/main_window.h"
#include "core/data_home.h"
#include "core/settings.h"
#include "plans/calculator_digits.h"
#include "plans/plan_backtest.h"
#include "platform/files/file_bytes.h"
#include "platform/ui/test_host.h"
#include "quorvix_library.h"
#include "test_history.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

constexpr int kTail = 2;
constexpr int k3000 = 0, k300000 = 6, k35000000000 = 22;  // items of 组合框5

class SearchPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QuorvixLibrary::Get();  // the precision, as start-up sets it
    IniWrite(kWorkerCountSection, kWorkerCountKey, "4");
    history = fixtures::RandomHistory(40, 21);
    PublishDrawHistory(history);
    window.searchProgress.setVisible(false);  // as the first draw load leaves it
    window.searchKillType.select(kTail);
    window.searchKillCount.select(2);  // 杀3尾
    window.formulaCount.select(k3000);
  }
  void TearDown() override { PublishDrawHistory(std::make_shared<DrawHistory>()); }

  void ExpectIdleLook() {
    EXPECT_EQ(window.searchButton.text(), "开始搜索");
    EXPECT_FALSE(window.searchProgress.visible());
    EXPECT_FALSE(window.searchPercent.visible());
    EXPECT_FALSE(window.searchWaitLabel.visible());
    EXPECT_TRUE(window.searchKillType.enabled());
    EXPECT_TRUE(window.formulaCount.enabled());
    EXPECT_TRUE(window.accuracyFilter.enabled());
    EXPECT_TRUE(window.hitStreakValue.enabled());
  }

  void WaitForRows(int count) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (window.resultList.rowCount() < count && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(1ms);
  }

  testing::DataHome home;
  ui::TestHost host;
  DrawHistorySnapshot history;
  MainWindow window;
  SearchPage page{window.searchPage()};
};

TEST_F(SearchPageTest, ASearchFillsTheListWithTheFiguresOfThePlans) {
  window.searchButton.click();
  EXPECT_EQ(window.searchButton.text(), "停止搜索");
  EXPECT_FALSE(window.searchKillType.enabled());
  EXPECT_TRUE(window.selectableBox.enabled());
  page.controller().WaitUntilIdle();
  ExpectIdleLook();
  EXPECT_EQ(window.searchPercent.text(), "0 %");
  ASSERT_EQ(window.resultList.rowCount(), 3000);  // 4 workers x 750, no filter

  const QuorvixLibrary& library = QuorvixLibrary::Get();
  const DigitSource digits = CalculatorDigits(library.stringReplace, library.getDistinct);
  for (int r = 0; r < 30; ++r) {
    const auto row = window.resultList.row(r)->cells;
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[0], "");
    EXPECT_EQ(row[1], std::to_string(r + 1));
    const auto plan = RunPlanBacktest(*PlanKillRule(kTail), {row[2], 3, "杀3尾", "(特)杀尾数"}, *history, digits);
    ASSERT_TRUE(plan);
    EXPECT_EQ(row[3], std::to_string(SearchAccuracy(plan->hits, 38))) << row[2];
    EXPECT_EQ(row[4], std::to_string(plan->hits)) << row[2];
    EXPECT_EQ(row[5], std::to_string(plan->misses)) << row[2];
    EXPECT_EQ(row[6], std::to_string(plan->currentHits)) << row[2];
    EXPECT_EQ(row[7], std::to_string(plan->currentMisses)) << row[2];
    EXPECT_NE(plan->text.find("【" + row[8] + "】"), std::string::npos) << row[2];
  }
}

// While a search runs the bar and both labels show, and the percentage moves
// on the monitor's polls; a stop returns the page to its idle look.
TEST_F(SearchPageTest, ProgressShowsWhileRunning) {
  window.formulaCount.select(k300000);
  window.searchButton.click();
  EXPECT_TRUE(window.searchProgress.visible());
  EXPECT_TRUE(window.searchPercent.visible());
  EXPECT_TRUE(window.searchWaitLabel.visible());
  EXPECT_EQ(window.searchWaitLabel.text(), "请稍等计算公式中→");

  const auto until = std::chrono::steady_clock::now() + 10s;
  // The label counts hundredths of a percent, the bar 688ths: wait for both.
  const auto moved = [&] {
    return window.searchPercent.text() != "" && window.searchPercent.text() != "0 %" &&
           window.searchProgress.value() > 0;
  };
  while (!moved() && page.controller().Phase() == SearchPhase::Running &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(10ms);
  const std::string shown = window.searchPercent.text();
  ASSERT_TRUE(moved()) << shown;
  EXPECT_TRUE(shown.ends_with(" %")) << shown;
  EXPECT_GT(window.searchProgress.value(), 0);
  EXPECT_LE(window.searchProgress.value(), 688);

  window.searchButton.click();
  page.controller().WaitUntilIdle();
  ExpectIdleLook();
  EXPECT_EQ(window.searchPercent.text(), "0 %");
}

TEST_F(SearchPageTest, FiltersExcludeEachOtherAndKeepOnlyWhatPasses) {
  window.accuracyFilter.click();
  window.hitStreakFilter.click();
  EXPECT_FALSE(window.accuracyFilter.checked());
  EXPECT_TRUE(window.hitStreakFilter.checked());
  window.missStreakFilter.click();
  EXPECT_FALSE(window.hitStreakFilter.checked());
  ASSERT_TRUE(window.missStreakFilter.checked());

  // 当前连错 ≥ 1: only formulas whose newest pair missed.
  window.missStreakOperator.select(2);  // "≥"
  window.missStreakValue.select(1);
  window.searchButton.click();
  page.controller().WaitUntilIdle();
  const int kept = window.resultList.rowCount();
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 3000);
  for (int r = 0; r < kept; ++r) EXPECT_GE(std::stoi(window.resultList.cell(r, 7)), 1);

  // 准确率 ≤ 70, after a click that unticks the others.
  window.accuracyFilter.click();
  EXPECT_FALSE(window.missStreakFilter.checked());
  window.accuracyOperator.select(2);  // "≤"
  window.accuracyValue.select(70);
  window.searchButton.click();
  page.controller().WaitUntilIdle();
  EXPECT_GT(window.resultList.rowCount(), 0);
  for (int r = 0; r < window.resultList.rowCount(); ++r) EXPECT_LE(std::stoi(window.resultList.cell(r, 3)), 70);
}

// The operator and value combos can be typed into: a typed value reads as
// its leading number (full-width digits too), and an operator that is none
// of the three drops every formula under 准确率, keeps every one under
// 错误数 and has no effect under a streak filter.
TEST_F(SearchPageTest, TypedOperatorsAndValuesGoThroughTheFilters) {
  struct Case {
    ui::CheckBox& box;
    ui::ComboBox& op;
    ui::ComboBox& value;
    const char *opText, *valueText;
    int minRows, maxRows, column, atMost;  // every kept row's column is at most atMost
  } cases[] = {
      {window.accuracyFilter, window.accuracyOperator, window.accuracyValue, ">=", "0", 0, 0, 3, 100},
      {window.wrongFilter, window.wrongOperator, window.wrongValue, "<", "0", 3000, 3000, 5, 1000},
      {window.hitStreakFilter, window.hitStreakOperator, window.hitStreakValue, "?", "0", 3000, 3000, 6, 1000},
      {window.accuracyFilter, window.accuracyOperator, window.accuracyValue, "≥", "abc", 3000, 3000, 3, 100},
      {window.accuracyFilter, window.accuracyOperator, window.accuracyValue, "≤", "５０%", 1, 2999, 3, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opText) + " " + c.valueText);
    EXPECT_TRUE(c.op.editable());
    EXPECT_TRUE(c.value.editable());
    if (!c.box.checked()) c.box.click();
    c.op.setText(c.opText);
    c.value.setText(c.valueText);
    window.searchButton.click();
    page.controller().WaitUntilIdle();
    const int rows = window.resultList.rowCount();
    EXPECT_GE(rows, c.minRows);
    EXPECT_LE(rows, c.maxRows);
    for (int r = 0; r < rows; ++r) ASSERT_LE(std::stoi(window.resultList.cell(r, c.column)), c.atMost);
  }
}

TEST_F(SearchPageTest, StopRestartWhileStoppingAndKeepingEarlierRows) {
  window.formulaCount.select(k35000000000);
  window.searchButton.click();
  WaitForRows(20);
  window.searchButton.click();  // stop
  EXPECT_EQ(window.searchButton.text(), "开始搜索");
  EXPECT_NE(page.controller().Phase(), SearchPhase::Running);
  window.searchButton.click();  // start again at once: once the last workers have ended
  ASSERT_TRUE(host.runUntil([&] { return page.controller().Phase() == SearchPhase::Running; }));
  EXPECT_EQ(window.searchButton.text(), "停止搜索");
  WaitForRows(10);
  window.searchButton.click();
  page.controller().WaitUntilIdle();
  ExpectIdleLook();
  const int first = window.resultList.rowCount();
  for (int r = 0; r < first; ++r) ASSERT_EQ(window.resultList.cell(r, 1), std::to_string(r + 1));

  // 累加 keeps the rows and goes on numbering them.
  window.accumulateBox.click();
  window.formulaCount.select(k3000);
  window.searchButton.click();
  page.controller().WaitUntilIdle();
  ASSERT_EQ(window.resultList.rowCount(), first + 3000);
  EXPECT_EQ(window.resultList.cell(first, 1), std::to_string(first + 1));
}

TEST_F(SearchPageTest, AStartWhileStoppingWaitsForTheWorkersWithoutHoldingUpTheWindow) {
  window.formulaCount.select(k35000000000);
  window.searchButton.click();
  WaitForRows(20);
  // The workers are held at their next row while the list is busy elsewhere.
  std::mutex mutex;
  std::condition_variable changed;
  bool holding = false, clicked = false, clickedWhileHeld = false;
  std::thread holder([&] {
    window.resultList.modify([&](std::vector<ui::ListRow>&) {
      std::unique_lock lock(mutex);
      holding = true;
      changed.notify_all();
      changed.wait_for(lock, 5s, [&] { return clicked; });  // the bound only ends a failing run
      clickedWhileHeld = clicked;
    });
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return holding; });
  }
  window.searchButton.click();  // stop
  window.searchButton.click();  // start: kept until they end
  EXPECT_EQ(window.searchButton.text(), "等待上次搜索结束");
  window.searchButton.click();  // withdrawn
  EXPECT_EQ(window.searchButton.text(), "开始搜索");
  window.searchButton.click();  // and asked for again
  EXPECT_EQ(window.searchButton.text(), "等待上次搜索结束");
  EXPECT_EQ(page.controller().Phase(), SearchPhase::Stopping);
  {
    std::lock_guard lock(mutex);
    clicked = true;
  }
  changed.notify_all();
  holder.join();
  EXPECT_TRUE(clickedWhileHeld);

  ASSERT_TRUE(host.runUntil([&] { return page.controller().Phase() == SearchPhase::Running; }));
  EXPECT_EQ(window.searchButton.text(), "停止搜索");
  WaitForRows(5);
  EXPECT_EQ(window.resultList.cell(0, 1), "1");  // a new search: the list began anew
  window.searchButton.click();
  page.controller().WaitUntilIdle();
  host.runUiTasks();
  EXPECT_EQ(page.controller().Phase(), SearchPhase::Idle);
  ExpectIdleLook();
}

// The list keeps every accepted formula, and with no filter every formula
// is accepted: when memory runs low the search stops with the rows it found
// instead of growing until the system ends the program.
TEST_F(SearchPageTest, ASearchStopsAndKeepsItsRowsWhenMemoryRunsLow) {
  std::atomic<int> asked{0};
  MainWindow other;
  SearchPage otherPage{other.searchPage(), [&] { return ++asked == 3; }};
  other.searchKillType.select(kTail);
  other.searchKillCount.select(2);
  other.formulaCount.select(k35000000000);
  other.searchButton.click();
  otherPage.controller().WaitUntilIdle();
  ASSERT_TRUE(host.runUntil([&] { return !host.messages().empty(); }));
  EXPECT_EQ(host.messages(), (std::vector<ui::TestHost::Message>{{kListFullText, "提示", ui::Icon::None}}));
  EXPECT_EQ(asked, 3);  // not asked again once it said so
  EXPECT_EQ(other.searchButton.text(), "开始搜索");
  EXPECT_TRUE(other.formulaCount.enabled());
  const int rows = other.resultList.rowCount();
  ASSERT_GT(rows, 0);
  for (int r = 0; r < rows; ++r) ASSERT_EQ(other.resultList.cell(r, 1), std::to_string(r + 1));
}

TEST_F(SearchPageTest, WhatCannotBeSearchedIsRefusedWithAMessage) {
  struct Case {
    std::function<void()> arrange;
    std::string message;
    ui::Icon icon = ui::Icon::None;
  } cases[] = {
      {[&] { PublishDrawHistory(fixtures::RandomHistory(2, 1)); }, "开奖数据不足3期，无法搜索公式"},
      {[&] { window.formulaCount.setCurrentIndex(-1); }, "公式数量不能为0"},
      {[&] { IniWrite(kWorkerCountSection, kWorkerCountKey, "0"); }, "CPU频率设置无效，请重新设置CPU频率"},
      // A file the CPU setting cannot be saved to either: the message names it.
      {[&] { ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), "[Tuseg]\r\nTusegg=4\xFF\r\n")); },
       "无法读取设置文件：" + SettingsFilePath().string() + "（既不是GBK文本也不是UTF-8文本）", ui::Icon::Error},
  };
  for (const auto& c : cases) {
    SetUp();
    host.clearMessages();
    c.arrange();
    window.searchButton.click();
    ASSERT_EQ(host.messages().size(), 1u) << c.message;
    EXPECT_EQ(host.messages()[0], (ui::TestHost::Message{c.message, "提示", c.icon}));
    EXPECT_EQ(page.controller().Phase(), SearchPhase::Idle);
    ExpectIdleLook();
  }
}

TEST_F(SearchPageTest, AMissingSettingsFileGetsTwentyWorkers) {
  std::filesystem::remove(SettingsFilePath());
  window.searchButton.click();
  page.controller().WaitUntilIdle();
  EXPECT_EQ(IniRead(kWorkerCountSection, kWorkerCountKey), "20");
  EXPECT_EQ(window.resultList.rowCount(), 3000);  // 20 x 150
}

}  // namespace
}  // namespace morvane
