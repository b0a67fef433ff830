/*
 * Tests how stored draw records become the draw history and how LoadDraws puts that history into
 * the main window. BuildDrawHistory is checked on one record at a time: each record is either
 * turned into exactly one draw or counted as skipped. The fixture opens a database made from the
 * embedded template. Records are stored raw, and each test then calls LoadDraws to see them.
 * TearDown publishes an empty history so no test sees another's draws.
 */
#include "app/draw_loading.h"

#include <gtest/gtest.h>

#include "core/draw_history.h"
#include "core/globals.h"
#include "app/startup.h"
#include "core/data_home.h"
#include "stored_draws.h"
#include "platform/files/file_bytes.h"
#include "platform/ui/test_host.h"
#include "resources/embedded.h"

namespace morvane {
namespace {

using Cells = std::vector<std::string>;

TEST(BuildDrawHistory, LabelsEachDrawAndSkipsWhatIsNoDraw) {
  // The row DrawListCells gives for a valid record: the period, the seven numbers each followed by
  // a comma, then four further cells.
  const Cells sample = {"20141108-112", "01,02,03,04,05,06,07,", "火", "牛", "红", "羊马蛇龙兔虎牛"};
  const struct {
    const char* record;
    Cells cells;  // empty: skipped
  } cases[] = {
      {"20141108-112/01,02,03,04,05,06,07", sample},
      {"20141108-112/01,02,03,04,05,06,07,", sample},  // a trailing "," gives the same row
      {"20141108-112/01,02,03,04,05,06,50", {}},  // a special number that is no number 01 to 49
      {"20141108-112/01,02,03,04,05,06", {}},     // six numbers
      {"20141108-112/01,02,03,04,05,06,07,,", {}},
      {"20141131-112/01,02,03,04,05,06,07", {}},  // no such day
      {"20141108-112/01,02,03,04,05,06,01", {}},  // a number twice
      {"20141108112/01,02,03,04,05,06,07", {}},
      {"", {}},
      {"garbage", {}},
  };
  // Each record is built on its own, so skipped is 0 for a draw and exactly 1 for anything else.
  for (const auto& c : cases) {
    const DrawHistory history = BuildDrawHistory({c.record});
    if (c.cells.empty()) {
      EXPECT_TRUE(history.draws.empty()) << c.record;
      EXPECT_EQ(history.skipped, 1u) << c.record;
    } else {
      ASSERT_EQ(history.draws.size(), 1u) << c.record;
      EXPECT_EQ(DrawListCells(history.draws[0]), c.cells) << c.record;
      EXPECT_EQ(history.skipped, 0u);
    }
  }
}

class DrawLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Globals come first, since the database connection lives in them. The file is written only if
    // it is missing, then opened, and either failure ends the test before its body runs.
    InitGlobals();
    ASSERT_TRUE(WriteFileIfMissing(DatabasePath(), EmbeddedDatabaseTemplate()));
    ASSERT_TRUE(GetGlobals().DbConnection.OpenAccess(DatabasePath()));
  }
  void TearDown() override {
    FreeGlobals();
    // Published after FreeGlobals so that any history this test published is not seen by the next
    // test.
    PublishDrawHistory(std::make_shared<const DrawHistory>());
  }

  // Writes records as they are, without loading them. The window and CurrentDrawHistory change
  // only at the next LoadDraws.
  void AddRecords(const std::vector<std::string>& records) { testing::StoreDrawRecords(records); }

  testing::DataHome home_;
  ui::TestHost host_;
  MainWindow window_;
};

TEST_F(DrawLoadingTest, AnEmptyTableStillSetsTheWindowUp) {
  EXPECT_TRUE(window_.searchProgress.visible());  // until the first load
  LoadDraws(window_);

  EXPECT_EQ(window_.drawHistoryList.rowCount(), 0);
  EXPECT_TRUE(CurrentDrawHistory()->draws.empty());
  // Even with no draws, the first load highlights the plan tab, hides the progress and sets every
  // combo to its first entry.
  EXPECT_TRUE(window_.planTab.highlighted());
  EXPECT_FALSE(window_.searchProgress.visible());
  const Cells headLabels = {"杀1头", "杀2头", "杀3头", "杀4头"};
  EXPECT_EQ(window_.planKillType.currentIndex(), 0);
  EXPECT_EQ(window_.planKillCount.items(), headLabels);
  EXPECT_EQ(window_.planKillCount.currentIndex(), 0);
  EXPECT_EQ(window_.searchKillType.currentIndex(), 0);
  EXPECT_EQ(window_.searchKillCount.items(), headLabels);
  EXPECT_EQ(window_.searchKillCount.currentIndex(), 0);
  EXPECT_EQ(window_.formulaCount.text(), "3000");
  EXPECT_TRUE(host_.messages().empty());
}

TEST_F(DrawLoadingTest, ASecondLoadKeepsTheUsersChoicesAndShowsTheNewDraws) {
  LoadDraws(window_);
  // The user's choices before the reload. The second load must keep each of them, including the
  // progress that the first load hid.
  window_.planKillType.setCurrentIndex(11);
  window_.planKillCount.setItems({"杀1肖", "杀2肖"});
  window_.planKillCount.setCurrentIndex(1);
  window_.formulaCount.setCurrentIndex(5);
  window_.searchProgress.setVisible(true);

  AddRecords({"20141108-112/01,02,03,04,05,06,07", "20141110-113/10,20,30,40,49,11,12,"});
  LoadDraws(window_);

  EXPECT_EQ(window_.planKillType.currentIndex(), 11);
  EXPECT_EQ(window_.planKillCount.text(), "杀2肖");
  // formulaCount index 5 reads 90000, so the reload kept the chosen index rather than going back
  // to 3000.
  EXPECT_EQ(window_.formulaCount.text(), "90000");
  EXPECT_TRUE(window_.searchProgress.visible());
  ASSERT_EQ(window_.drawHistoryList.rowCount(), 2);
  EXPECT_EQ(window_.drawHistoryList.cell(1, 0), "20141110-113");
  EXPECT_EQ(window_.drawHistoryList.cell(1, 1), "10,20,30,40,49,11,12,");
  ASSERT_EQ(CurrentDrawHistory()->draws.size(), 2u);
  EXPECT_EQ(CurrentDrawHistory()->draws[1].special(), 12);
}

TEST_F(DrawLoadingTest, RecordsThatAreNoDrawsAreLeftOutAndCounted) {
  // Of these four, the empty record and the three-number one are skipped (2). The descending
  // 07..01 draw is kept, so the numbers within a draw need not be in order.
  AddRecords({"20141108-112/01,02,03,04,05,06,07", "", "20141110-113/01,02,03", "20141112-114/07,06,05,04,03,02,01"});
  LoadDraws(window_);

  ASSERT_EQ(window_.drawHistoryList.rowCount(), 2);
  EXPECT_EQ(window_.drawHistoryList.cell(0, 0), "20141108-112");
  EXPECT_EQ(window_.drawHistoryList.cell(1, 0), "20141112-114");
  const DrawHistorySnapshot history = CurrentDrawHistory();
  ASSERT_EQ(history->draws.size(), 2u);
  EXPECT_EQ(history->skipped, 2u);
  EXPECT_EQ(host_.messages(), (std::vector<ui::TestHost::Message>{
                                  {"开奖数据中有2条记录格式不正确，已跳过。", "开奖数据", ui::Icon::Information}}));
}

// A reload that cannot read the table says why and leaves the history and
// the list as they were: an empty list never stands for a failed read.
TEST_F(DrawLoadingTest, AFailedReadIsReportedAndKeepsTheDrawsShown) {
  AddRecords({"20141108-112/01,02,03,04,05,06,07"});
  LoadDraws(window_);
  ASSERT_EQ(window_.drawHistoryList.rowCount(), 1);
  // Close, damage page 2 and reopen. The open succeeds, so the failure shows only when the table
  // is read.
  ASSERT_TRUE(GetGlobals().DbConnection.Close());
  testing::OverwriteDatabasePage(DatabasePath(), 2);  // the root of 暂存
  ASSERT_TRUE(GetGlobals().DbConnection.OpenAccess(DatabasePath()));

  std::string error;
  // nullopt, not an empty list, tells a failed read apart from an empty table, and the reason is
  // written to error.
  EXPECT_EQ(ReadDrawRecords(&error), std::nullopt);
  EXPECT_EQ(error, "发现异常：数据库文件已损坏或不是数据库");
  LoadDraws(window_);
  EXPECT_EQ(host_.messages(), (std::vector<ui::TestHost::Message>{
                                  {"发现异常：数据库文件已损坏或不是数据库\n开奖数据未能读取。", "开奖数据", ui::Icon::Error}}));
  EXPECT_EQ(window_.drawHistoryList.rowCount(), 1);
  EXPECT_EQ(CurrentDrawHistory()->draws.size(), 1u);
}

}  // namespace
}  // namespace morvane
