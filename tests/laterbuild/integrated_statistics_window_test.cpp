/*
 * Tests the integrated-statistics window through the test host. A collection is handed over in two
 * globals, StatisticsKindText and StatisticsItemsText; opening the window shows the kind in its
 * label and the counts in its text box, and clears both globals. ShowResultStatistics builds the
 * same view from the starred rows of a search's result list and the kind chosen in its combo box.
 */
#include "laterbuild/integrated_statistics_window.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "platform/ui/test_host.h"

namespace morvane {
namespace {

class IntegratedStatisticsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { InitGlobals(); }
  // Every open window is closed before the globals are freed.
  void TearDown() override {
    for (ui::Window* window : host.openWindows()) window->close();
    FreeGlobals();
  }
  IntegratedStatisticsWindow* Opened() {
    const auto windows = host.openWindows();
    // The newest open window, or null if none is open or it is of another type.
    return windows.empty() ? nullptr : dynamic_cast<IntegratedStatisticsWindow*>(windows.back());
  }
  ui::TestHost host;
};

TEST_F(IntegratedStatisticsWindowTest, ShowsACollectionOnceWithTheHalfKindsNamed) {
  GetGlobals().StatisticsKindText = "(特)杀半波";
  GetGlobals().StatisticsItemsText = "0511";
  OpenIntegratedStatisticsWindow(ui::Modality::Modal);
  IntegratedStatisticsWindow* view = Opened();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->title(), "Morvane（整合统计）");
  EXPECT_EQ(view->kindLabel.text(), "(特)杀半波");
  // Each count is a line of 共N次：name after a leading CRLF, with larger counts first.
  EXPECT_EQ(view->statistics.text(), "\r\n共2次：红双\r\n共1次：红单\r\n共1次：绿双\r\n");
  // Opening consumes the collection, so both globals are empty afterwards.
  EXPECT_EQ(GetGlobals().StatisticsKindText, "");
  EXPECT_EQ(GetGlobals().StatisticsItemsText, "");

  // Opened again without a new collection, it shows nothing.
  OpenIntegratedStatisticsWindow(ui::Modality::Modeless);
  EXPECT_EQ(Opened()->kindLabel.text(), "");
  EXPECT_EQ(Opened()->statistics.text(), "");
}

TEST_F(IntegratedStatisticsWindowTest, StarredResultsOfTheSearchsKind) {
  // The combo box's selected item, index 1, is the kind that the window names.
  ui::ComboBox kind("组合框4", {}, {"(特)杀头数", "(特)杀生肖"}, 1);
  ui::ListView results("超级列表框2", {});
  // Only rows starred in column 0 count, and their last column holds the names: 鼠牛 and 牛 give 牛
  // twice and 鼠 once, and the unstarred 猪 row is skipped.
  results.appendRow({"★", "1", "akbh", "50", "1", "1", "1", "0", "鼠牛"});
  results.appendRow({"", "2", "akbh", "50", "1", "1", "1", "0", "猪"});
  results.appendRow({"★", "3", "akbh", "50", "1", "1", "1", "0", "牛"});
  ShowResultStatistics(kind, results);
  ASSERT_NE(Opened(), nullptr);
  EXPECT_EQ(Opened()->modality(), ui::Modality::Modeless);
  EXPECT_EQ(Opened()->kindLabel.text(), "(特)杀生肖");
  EXPECT_EQ(Opened()->statistics.text(), "\r\n共2次：牛\r\n共1次：鼠\r\n");

  // No starred row: the kind's name and an empty box.
  results.setCell(0, 0, "");
  results.setCell(2, 0, "");
  ShowResultStatistics(kind, results);
  EXPECT_EQ(Opened()->kindLabel.text(), "(特)杀生肖");
  // With no starred row the label still names the kind, but the box stays empty.
  EXPECT_EQ(Opened()->statistics.text(), "");
}

}  // namespace
}  // namespace morvane
