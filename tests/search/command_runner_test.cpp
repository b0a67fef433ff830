// The command runner carrying out lists through the command manager's
// window on the main window's search page, with the real search over the
// synthetic draw history.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "command_manager_fixture.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

constexpr int kTail = 2, kModSeven = 15;
constexpr int kLargestFormulaCount = 22;  // a search that outlasts the test

const std::string kDone(kCommandDone);
const std::string k24Marks = [] {
  std::string marks;
  for (int i = 0; i < 24; ++i) marks += "〓";
  return marks;
}();

// The first pass carries out the four settings and the start; the count
// row waits for 123 results, and the stop and the statistics follow in the
// pass that finds them; the run then ends by itself.
TEST_F(CommandManagerTest, SevenRowsRunTheSearchUnattended) {
  Import("设置→方案类型【(特)杀尾数】【杀3尾】〓2〓2\r\n"
         "设置并选中→准确率【≥ 80】〓1〓80\r\n"
         "设置→公式数量【9000】〓2〓\r\n"
         "控制→【开始搜索公式】〓〓\r\n"
         "获取→公式结果数量【123】〓123〓\r\n"
         "控制→【停止搜索公式】〓〓\r\n"
         "控制→【全选并且统计暂存搜索公式结果】〓〓\r\n");
  main.hitStreakFilter.setChecked(true);
  main.resultList.appendRow({"", "1", "an earlier result"});
  manager->runButton.click();
  EXPECT_EQ(manager->runButton.text(), "停止执行");

  ASSERT_TRUE(host.runUntil([&] { return Status(0) == kDone; }));
  EXPECT_EQ(Statuses(), (std::vector<std::string>{kDone, kDone, kDone, kDone, "", "", ""}));
  EXPECT_EQ(main.searchKillType.currentIndex(), kTail);
  EXPECT_EQ(main.searchKillCount.text(), "杀3尾");
  EXPECT_TRUE(main.accuracyFilter.checked());
  EXPECT_FALSE(main.hitStreakFilter.checked());
  EXPECT_EQ(main.accuracyOperator.text(), "≥");
  EXPECT_EQ(main.accuracyValue.text(), "80");
  EXPECT_EQ(main.formulaCount.text(), "9000");
  EXPECT_NE(main.resultList.cell(0, 2), "an earlier result");
  EXPECT_EQ(main.planPanel.geometry().x, 990);  // the search page came into view
  EXPECT_TRUE(main.searchTab.highlighted());

  ASSERT_TRUE(host.runUntil([&] { return Status(4) == kDone; }, 60s)) << main.resultList.rowCount();
  EXPECT_EQ(Statuses(), std::vector<std::string>(7, kDone));
  EXPECT_EQ(manager->runButton.text(), "开始执行");
  EXPECT_TRUE(host.runUntil([&] { return !manager->runner.running(); }));

  page.controller().WaitUntilIdle();
  const int rows = main.resultList.rowCount();
  ASSERT_GE(rows, 123);
  for (int r = 0; r < rows; ++r) EXPECT_GE(std::stoi(main.resultList.cell(r, 3)), 80);
  // Rows found by workers that were finishing their last formula come
  // after the stars.
  int starred = 0;
  while (starred < rows && IsStarred(main.resultList, starred)) ++starred;
  EXPECT_GE(starred, 123);
  // The statistics of the starred predictions, three tails each.
  const std::string log = manager->runLog.text();
  EXPECT_EQ(log, StarredStatistics(main.searchKillType, main.resultList) + k24Marks);
  int counted = 0;
  for (std::size_t at = log.find("共"); at != std::string::npos; at = log.find("共", at + 1))
    counted += std::stoi(log.substr(at + std::string("共").size()));
  EXPECT_EQ(counted, 3 * starred);

  // Every row done: a new start ends after one pass.
  manager->runButton.click();
  EXPECT_TRUE(host.runUntil([&] { return manager->runButton.text() == "开始执行" && !manager->runner.running(); }));
  EXPECT_EQ(manager->runLog.text(), log);
}

// A row the runner has no action for is never marked and holds up the rows
// below it; 停止执行 while the runner sleeps ends it at once, and a start
// right after a stop leaves one runner.
TEST_F(CommandManagerTest, AnUnmarkedRowHoldsUpTheRestUntilStopped) {
  Import("设置→公式数量【3000】〓0〓\r\n控制→【保存统计结果】〓〓\r\n控制→【开始搜索公式】〓〓\r\n");
  const std::vector<std::string> held = {kDone, "", ""};
  manager->runButton.click();
  ASSERT_TRUE(host.runUntil([&] { return Status(0) == kDone; }));
  RunUiFor(1500ms);
  EXPECT_EQ(Statuses(), held);
  EXPECT_EQ(page.controller().Phase(), SearchPhase::Idle);
  EXPECT_TRUE(manager->runner.running());

  manager->runButton.click();
  EXPECT_EQ(manager->runButton.text(), "开始执行");
  EXPECT_TRUE(host.runUntil([&] { return !manager->runner.running(); }, 300ms));

  // Started, stopped and started again at once: one runner, one pass a second.
  manager->runButton.click();
  manager->runButton.click();
  manager->runButton.click();
  int passes = 0;
  for (const auto until = std::chrono::steady_clock::now() + 2500ms; std::chrono::steady_clock::now() < until;) {
    passes += host.runUiTasks();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_GE(passes, 2);
  EXPECT_LE(passes, 3);
  EXPECT_EQ(Statuses(), held);
  EXPECT_EQ(page.controller().Phase(), SearchPhase::Idle);
}

// Closing the window ends the runner and waits for it, whether it sleeps or
// waits for its pass; the search it started goes on.
TEST_F(CommandManagerTest, ClosingTheWindowStopsTheRunnerNotTheSearch) {
  main.formulaCount.select(kLargestFormulaCount);
  const std::string list = "控制→【开始搜索公式】〓〓\r\n获取→公式结果数量【99999999】〓99999999〓\r\n";
  Import(list);
  manager->runButton.click();
  ASSERT_TRUE(host.runUntil([&] { return Status(0) == kDone; }));
  manager->close();
  EXPECT_FALSE(manager->runner.running());
  EXPECT_EQ(page.controller().Phase(), SearchPhase::Running);

  // Closed while its first pass waits for the UI thread: that pass never runs.
  main.searchButton.click();  // the search stops
  page.controller().WaitUntilIdle();
  manager = std::make_shared<CommandManagerWindow>(Targets());
  host.open(manager, ui::Modality::Modeless);
  Import(list);
  manager->runButton.click();
  std::this_thread::sleep_for(50ms);
  manager->close();
  EXPECT_FALSE(manager->runner.running());
  host.runUiTasks();
  EXPECT_EQ(Status(0), "");
  EXPECT_EQ(page.controller().Phase(), SearchPhase::Idle);
}

// 停止搜索公式 with no search running starts none, which would empty the
// list; 开始搜索公式 leaves a running search and its rows alone.
TEST_F(CommandManagerTest, SearchCommandsDoWhatTheySay) {
  main.resultList.appendRow({"", "1", "a result"});
  Import("控制→【停止搜索公式】〓〓\r\n");
  manager->runButton.click();
  ASSERT_TRUE(host.runUntil([&] { return Status(0) == kDone; }));
  EXPECT_EQ(page.controller().Phase(), SearchPhase::Idle);
  EXPECT_EQ(main.resultList.cell(0, 2), "a result");

  main.formulaCount.select(kLargestFormulaCount);
  main.accumulateBox.setChecked(true);
  main.searchButton.click();
  ASSERT_EQ(page.controller().Phase(), SearchPhase::Running);
  Import("控制→【开始搜索公式】〓〓\r\n");
  manager->runButton.click();
  ASSERT_TRUE(host.runUntil([&] { return Status(0) == kDone; }));
  EXPECT_EQ(page.controller().Phase(), SearchPhase::Running);
  EXPECT_EQ(main.resultList.cell(0, 2), "a result");
  EXPECT_EQ(main.planPanel.geometry().x, 990);
}

// Settings select items by number: past the last item the last, below 0
// none; each filter setting ticks its box and unticks the others. A setting
// without a known word is never carried out.
TEST_F(CommandManagerTest, SettingsSelectItemsByNumber) {
  main.accuracyFilter.setChecked(true);
  Import("设置→方案类型【?】〓99〓-1\r\n"
         "设置并选中→当前连对【= 5】〓0〓5\r\n"
         "设置→公式数量【?】〓-1〓\r\n"
         "设置并选中→错误数【?】〓7〓300\r\n"
         "设置→未知〓1〓1\r\n"
         "控制→【开始搜索公式】〓〓\r\n");
  manager->runButton.click();
  ASSERT_TRUE(host.runUntil([&] { return Status(3) == kDone; }));
  EXPECT_EQ(main.searchKillType.currentIndex(), kModSeven);
  EXPECT_EQ(main.searchKillCount.currentIndex(), -1);
  EXPECT_GT(main.searchKillCount.itemCount(), 0);  // refilled for 模七数
  EXPECT_EQ(main.hitStreakOperator.text(), "=");
  EXPECT_EQ(main.hitStreakValue.text(), "5");
  EXPECT_EQ(main.formulaCount.currentIndex(), -1);
  EXPECT_EQ(main.wrongOperator.text(), "≥");
  EXPECT_EQ(main.wrongValue.currentIndex(), main.wrongValue.itemCount() - 1);
  EXPECT_TRUE(main.wrongFilter.checked());
  EXPECT_FALSE(main.hitStreakFilter.checked());
  EXPECT_FALSE(main.accuracyFilter.checked());

  RunUiFor(1200ms);
  EXPECT_EQ(Statuses(), (std::vector<std::string>{kDone, kDone, kDone, kDone, "", ""}));
  EXPECT_EQ(page.controller().Phase(), SearchPhase::Idle);
  manager->runButton.click();
}

}  // namespace
}  // namespace morvane
