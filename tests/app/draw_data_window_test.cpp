/*
 * Tests the draw-data window, the draw-history import and the plan-period window on
 * DrawMaintenanceFixture, which supplies main_, host_, home_ and helpers such as Store, Settle,
 * TakeMessages, ReadDrawRecords and Column. Four views of the draws must agree: the stored table,
 * the draw-data window's list, the main window's history list and HistoryPeriods. Table changes
 * run on a worker: a click returns at once with DrawTableChanging true and progress shown, and
 * Settle is called before results are read. A refused or stopped change must leave every draw as
 * it was and show at most one message.
 */
#include "app/draw_data_window.h"

#include "app/draw_maintenance_fixture.h"
#include "app/main_window_shell.h"
#include "app/plan_period_window.h"
#include "core/shutdown.h"
#include "platform/text/text_file.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>

namespace morvane {
namespace {

using Message = ui::TestHost::Message;

// Each record is a period, a slash and seven two-digit numbers. The list shows the period in
// column 0 and the numbers, each with a trailing comma, in column 1.
const std::string kFirst = "20141104-110/11,22,33,44,05,16,27";
const std::string kSecond = "20141106-111/01,02,03,04,05,06,07";
const std::string kThird = "20141108-112/08,09,10,11,12,13,14";

class DrawDataWindowTest : public testing::DrawMaintenanceFixture {
 protected:
  DrawDataWindow& OpenDrawData() {
    main_->drawDataButton.click();
    DrawDataWindow* window = Open<DrawDataWindow>();
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // Stands for the draw-entry window's import group.
  struct ImportWindow : ui::Window {
    ImportWindow() : Window("", 100, 100) {}
    ui::EditBox& pathBox = add<ui::EditBox>("编辑框10", ui::Rect{0, 0, 90, 20});
    ui::Button& importButton = add<ui::Button>("按钮2", ui::Rect{0, 30, 90, 20}, "导入开奖历史");
    ui::ProgressBar& progress = add<ui::ProgressBar>("导入进度", ui::Rect{0, 60, 90, 10});
  };
  std::shared_ptr<ImportWindow> OpenImportWindow() {
    auto entry = std::make_shared<ImportWindow>();
    // The window is opened modeless, so the test keeps control. The import closes it on success
    // and leaves it open when refused.
    host_.open(entry, ui::Modality::Modeless);
    return entry;
  }
  void Import(const std::shared_ptr<ImportWindow>& entry) {
    ImportDrawHistory({entry, entry->pathBox, entry->importButton, entry->progress});
    Settle();
  }
};

TEST_F(DrawDataWindowTest, OpensWithTheHistoryAndOnlyOnce) {
  Store({kFirst, kSecond});
  DrawDataWindow& window = OpenDrawData();
  EXPECT_EQ(Column(window.drawList, 0), (Lines{"20141104-110", "20141106-111"}));
  EXPECT_EQ(Column(window.drawList, 1), (Lines{"11,22,33,44,05,16,27,", "01,02,03,04,05,06,07,"}));
  EXPECT_EQ(Column(window.drawList, 2), (Lines{"", ""}));  // only the first two columns are filled
  main_->drawDataButton.click();
  EXPECT_EQ(host_.openWindows().size(), 1u);
}

TEST_F(DrawDataWindowTest, DeleteSelectedDeletesExactlyThatRecord) {
  // A stored record that is no draw is not shown, so list rows and table
  // positions differ behind it.
  Store({kFirst, "not a draw", kSecond, kThird});
  TakeMessages();
  DrawDataWindow& window = OpenDrawData();
  // Four stored records give three rows, because the record that is no draw stays in the table but
  // is not listed.
  ASSERT_EQ(window.drawList.rowCount(), 3);

  // With no row chosen, the delete does nothing and shows no message.
  window.deleteSelectedButton.click();  // nothing selected
  Settle();
  EXPECT_EQ(TakeMessages(), std::vector<Message>{});
  EXPECT_EQ(window.drawList.rowCount(), 3);
  EXPECT_EQ(ReadDrawRecords(), (Lines{kFirst, "not a draw", kSecond, kThird}));

  // Row 1 is kSecond, which sits behind the non-draw record in the table. The delete must map the
  // row to its record, so kThird and the non-draw record remain.
  window.drawList.userSetCurrentRow(1);
  window.deleteSelectedButton.click();
  Settle();
  EXPECT_EQ(ReadDrawRecords(), (Lines{kFirst, "not a draw", kThird}));
  EXPECT_EQ(Column(window.drawList, 0), (Lines{"20141104-110", "20141108-112"}));
  EXPECT_EQ(Column(main_->drawHistoryList, 0), (Lines{"20141104-110", "20141108-112"}));
  EXPECT_EQ(HistoryPeriods(), (Lines{"20141104-110", "20141108-112"}));
}

// Neither delete may switch the main window away from the search page: its tab stays highlighted
// and its panel keeps its geometry.
TEST_F(DrawDataWindowTest, ChangesOfTheDrawsLeaveTheSearchPageShown) {
  ConnectMainWindowShell(*main_);
  Store({kFirst, kSecond, kThird});
  main_->searchTab.click();
  const ui::Rect searchPanel = main_->searchPanel.geometry();
  DrawDataWindow& window = OpenDrawData();
  window.drawList.userSetCurrentRow(0);
  window.deleteSelectedButton.click();
  Settle();
  window.deleteAllButton.click();
  Settle();
  EXPECT_EQ(ReadDrawRecords(), Lines{});
  EXPECT_TRUE(main_->searchTab.highlighted());
  EXPECT_FALSE(main_->planTab.highlighted());
  EXPECT_EQ(main_->searchPanel.geometry(), searchPanel);
}

TEST_F(DrawDataWindowTest, DeleteSelectedRefusesARowTheTableNoLongerHolds) {
  Store({kFirst, kSecond, kThird});
  DrawDataWindow& window = OpenDrawData();
  {  // the first record goes behind the list's back
    AdoRecordset table;
    ASSERT_TRUE(table.OpenTable("暂存", GetGlobals().DbConnection));
    ASSERT_TRUE(table.Delete(1));
  }
  // Two records are left in the table, so row 2 points past them and the delete must be refused
  // with an error.
  window.drawList.userSetCurrentRow(2);
  window.deleteSelectedButton.click();
  Settle();
  const auto messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, ui::Icon::Error);
  EXPECT_EQ(ReadDrawRecords(), (Lines{kSecond, kThird}));
  EXPECT_EQ(Column(window.drawList, 0), (Lines{"20141106-111", "20141108-112"}));  // shown as stored
}

TEST_F(DrawDataWindowTest, DeleteAll) {
  Store({kFirst, kSecond});
  DrawDataWindow& window = OpenDrawData();
  window.deleteAllButton.click();
  // The click returns at once; the window shows the work until it is done.
  EXPECT_TRUE(DrawTableChanging());
  EXPECT_TRUE(window.changeProgress.visible());
  EXPECT_FALSE(window.exportButton.visible());
  EXPECT_FALSE(window.deleteAllButton.enabled());
  Settle();
  EXPECT_FALSE(window.changeProgress.visible());
  EXPECT_TRUE(window.exportButton.visible());
  EXPECT_TRUE(window.deleteAllButton.enabled());
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"全部删除成功！", "开奖数据", ui::Icon::Information}}));
  EXPECT_EQ(ReadDrawRecords(), Lines{});
  EXPECT_EQ(window.drawList.rowCount(), 0);
  EXPECT_EQ(main_->drawHistoryList.rowCount(), 0);
  EXPECT_EQ(HistoryPeriods(), Lines{});
}

TEST_F(DrawDataWindowTest, DeleteAllOnADatabaseThatCanOnlyBeReadSaysWhy) {
  Store({kFirst, kSecond});
  AdoConnection& db = GetGlobals().DbConnection;
  ASSERT_TRUE(db.Close());
  // The connection is reopened in a mode that only reads, so the delete fails with the read-only
  // reason and the list keeps both rows.
  ASSERT_TRUE(db.SetMode(1));
  ASSERT_TRUE(db.OpenAccess(DatabasePath()));
  DrawDataWindow& window = OpenDrawData();
  window.deleteAllButton.click();
  Settle();
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"发现异常：数据库文件或它所在的文件夹是只读的", "提示", ui::Icon::Error}}));
  EXPECT_EQ(window.drawList.rowCount(), 2);
}

TEST_F(DrawDataWindowTest, DeleteAllThatFailsHalfwayKeepsEveryDraw) {
  Store({kFirst, kSecond, kThird});
  DrawDataWindow& window = OpenDrawData();
  // 方案类型一 holds the whole record text, as the comparison with kThird shows. The trigger aborts
  // only when kThird's row is reached, yet all three draws remain, so the delete is undone as a
  // whole.
  ExecuteBeside("CREATE TRIGGER keep_third BEFORE DELETE ON 暂存 WHEN old.方案类型一 = '" + kThird +
                "' BEGIN SELECT RAISE(ABORT, 'kept'); END;");

  window.deleteAllButton.click();
  Settle();
  const auto messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "提示");
  EXPECT_EQ(messages[0].icon, ui::Icon::Error);
  EXPECT_EQ(ReadDrawRecords(), (Lines{kFirst, kSecond, kThird}));
  EXPECT_EQ(window.drawList.rowCount(), 3);
  EXPECT_EQ(HistoryPeriods().size(), 3u);
}

TEST_F(DrawDataWindowTest, Export) {
  Store({kFirst, kSecond});
  DrawDataWindow& window = OpenDrawData();
  // Each record is written with a comma and CRLF after it.
  const std::string expected = kFirst + ",\r\n" + kSecond + ",\r\n";
  // Queues the dialog answers, clicks export, waits for exportWorker and returns the messages. An
  // empty answer list stands for a cancelled dialog.
  const auto exportTo = [&](std::vector<std::string> answers) {
    host_.answerDialogs(std::move(answers));
    window.exportButton.click();
    window.exportWorker.wait();
    return TakeMessages();
  };
  const std::vector<Message> success = {{"导出开奖成功", "提示", ui::Icon::None}};

  const auto file = home_.path() / "draws.txt";
  EXPECT_EQ(exportTo({file.string()}), success);
  EXPECT_EQ(Bytes(file), expected);
  // The chosen path is remembered in the global DrawExportPath.
  EXPECT_EQ(GetGlobals().DrawExportPath, file.string());
  EXPECT_EQ(exportTo({file.string()}), success);  // a second export writes the same
  EXPECT_EQ(Bytes(file), expected);

  EXPECT_EQ(exportTo({}), std::vector<Message>{});  // cancelled: nothing written, nothing said

  const auto failed = exportTo({(home_.path() / "no such folder" / "draws.txt").string()});
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].icon, ui::Icon::Error);
  EXPECT_NE(failed[0].text.find("导出开奖数据失败"), std::string::npos);

  window.deleteAllButton.click();
  Settle();
  TakeMessages();
  EXPECT_EQ(exportTo({file.string()}), success);  // an empty list writes an empty file
  EXPECT_EQ(Bytes(file), "");
}

TEST_F(DrawDataWindowTest, ImportReplacesTheHistory) {
  Store({kFirst});
  DrawDataWindow& drawData = OpenDrawData();
  auto entry = OpenImportWindow();

  // The first line ends with a comma and the second does not. The records are stored with that
  // text as read, while the lists show only periods.
  const auto file = PutFile("import.txt", kSecond + ",\r\n" + kThird + "\r\n");
  host_.answerDialogs({file.string()});
  Import(entry);

  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"导入开奖号码成功", "信息：", ui::Icon::None}}));
  EXPECT_EQ(entry->pathBox.text(), file.string());
  EXPECT_FALSE(entry->isOpen());
  EXPECT_EQ(ReadDrawRecords(), (Lines{kSecond + ",", kThird}));
  EXPECT_EQ(Column(drawData.drawList, 0), (Lines{"20141106-111", "20141108-112"}));
  EXPECT_EQ(Column(main_->drawHistoryList, 0), (Lines{"20141106-111", "20141108-112"}));
  EXPECT_EQ(HistoryPeriods(), (Lines{"20141106-111", "20141108-112"}));
}

// A history of a million draws, each with a 期号 of its own.
std::string MillionDrawFile() {
  std::string text;
  // Each line is 36 bytes (8 + 1 + 3 + 1 + 18 + 3 + 2), so a million lines take exactly
  // 36,000,000.
  text.reserve(36'000'000);
  std::chrono::sys_days day = std::chrono::year{1900} / 1 / 1;
  for (int i = 0; i < 1'000'000; ++i) {
    if (i % 1000 == 0) day += std::chrono::days{1};
    const std::chrono::year_month_day date{day};
    char line[48];
    std::snprintf(line, sizeof line, "%04d%02u%02u-%03d/01,02,03,04,05,06,%02d,\r\n", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), i % 1000, 7 + i % 40);
    text += line;
  }
  return text;
}

// A million draws take seconds alone, and far longer on a machine that runs
// every other test beside them.
constexpr std::chrono::seconds kMillionDrawsTime{120};

TEST_F(DrawDataWindowTest, AMillionDrawsReplaceTheHistoryOnAWorker) {
  Store({kFirst, kSecond});
  DrawDataWindow& drawData = OpenDrawData();
  auto entry = OpenImportWindow();
  host_.answerDialogs({PutFile("million.txt", MillionDrawFile()).string()});

  // No Settle here, so the checks that follow see the import still running in both windows.
  ImportDrawHistory({entry, entry->pathBox, entry->importButton, entry->progress});
  // The UI thread is free at once, and both windows show the work.
  EXPECT_TRUE(DrawTableChanging());
  EXPECT_TRUE(entry->progress.visible());
  EXPECT_FALSE(entry->importButton.enabled());
  EXPECT_TRUE(drawData.changeProgress.visible());
  EXPECT_FALSE(drawData.deleteAllButton.enabled());
  EXPECT_EQ(TakeMessages(), std::vector<Message>{});

  Settle(kMillionDrawsTime);
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"导入开奖号码成功", "信息：", ui::Icon::None}}));
  EXPECT_FALSE(entry->isOpen());
  EXPECT_FALSE(drawData.changeProgress.visible());
  EXPECT_TRUE(drawData.deleteAllButton.enabled());
  const Lines records = ReadDrawRecords().value_or(Lines{});
  ASSERT_EQ(records.size(), 1'000'000u);
  EXPECT_EQ(records.front(), "19000102-000/01,02,03,04,05,06,07,");
  EXPECT_EQ(drawData.drawList.rowCount(), 1'000'000);
  // The history held in memory holds all million draws as well, not only the table and the list.
  EXPECT_EQ(CurrentDrawHistory()->draws.size(), 1'000'000u);

  // 删除全部 of the million.
  drawData.deleteAllButton.click();
  Settle(kMillionDrawsTime);
  EXPECT_EQ(ReadDrawRecords(), Lines{});
  EXPECT_EQ(drawData.drawList.rowCount(), 0);
}

TEST_F(DrawDataWindowTest, AnImportStoppedAtTheEndKeepsTheOldHistory) {
  Store({kFirst, kSecond});
  auto entry = OpenImportWindow();
  host_.answerDialogs({PutFile("million.txt", MillionDrawFile()).string()});
  ImportDrawHistory({entry, entry->pathBox, entry->importButton, entry->progress});
  // Running the shutdown steps while the import works leaves the two old records and periods, with
  // no message.
  RunShutdownSteps();
  EXPECT_EQ(ReadDrawRecords(), (Lines{kFirst, kSecond}));
  EXPECT_EQ(HistoryPeriods(), (Lines{"20141104-110", "20141106-111"}));
  EXPECT_EQ(TakeMessages(), std::vector<Message>{});
}

TEST_F(DrawDataWindowTest, RefusedImportChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;  // the dialog's answer; none: cancelled
    const char* trigger;               // makes the database refuse a write; empty: none
    std::string message;               // part of the one message shown; empty: none
    const char* caption;
  };
  const std::string badFile = PutFile("bad.txt", kSecond + "\r\n" + "20141108-112/01,02,03,04,05,06,50\r\n").string();
  const std::string zeroByteFile =
      PutFile("zero.txt", kSecond + "\r\n" + std::string("20141108-112/01,02\0,03,04,05,06,07\r\n", 36)).string();
  const std::string goodFile = PutFile("good.txt", kSecond + "\r\n").string();
  const std::string pipe = (home_.path() / "pipe.txt").string();
  // The FIFO has no writer, so the import must refuse it as not a regular file rather than block
  // opening it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string hugeFile = PutFile("huge.txt", "").string();
  // Resizing to one byte past kMaxExchangeFileBytes makes the file too large without writing any
  // content.
  std::filesystem::resize_file(hugeFile, kMaxExchangeFileBytes + 1);
  const Case cases[] = {
      {"cancelled", {}, "", "", ""},
      {"a bad line", {badFile}, "", "第2行不是有效的开奖记录", "信息："},
      {"text after a zero byte", {zeroByteFile}, "", "第2行有零字节或Ctrl-Z（文本结束标记），其后还有内容：20141108-112/01,02�",
       "信息："},
      {"unreadable", {(home_.path() / "missing.txt").string()}, "", "无法读取文件", "信息："},
      {"a folder", {home_.path().string()}, "", "（该名称是一个文件夹）", "信息："},
      {"a pipe, never waited for", {pipe}, "", "不是普通文件", "信息："},
      {"a file no real one reaches", {hugeFile}, "", "大于256 MB", "信息："},
      // The old draws are already deleted inside the import when the new
      // ones are refused.
      {"the database refuses new draws", {goodFile},
       "CREATE TRIGGER refuse BEFORE INSERT ON 暂存 BEGIN SELECT RAISE(ABORT, 'refused'); END;",
       "发现异常：数据库拒绝了这次写入",
       "提示"},
  };
  Store({kFirst, kThird});
  DrawDataWindow& drawData = OpenDrawData();
  for (const Case& c : cases) {
    // Drops the previous case's trigger and creates this case's trigger; an empty trigger leaves
    // none.
    ExecuteBeside(std::string("DROP TRIGGER IF EXISTS refuse;") + c.trigger);
    auto entry = OpenImportWindow();
    host_.answerDialogs(c.answers);
    Import(entry);

    const auto messages = TakeMessages();
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty()) << c.name;
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.name;
      EXPECT_NE(messages[0].text.find(c.message), std::string::npos) << c.name << ": " << messages[0].text;
      EXPECT_EQ(messages[0].caption, c.caption) << c.name;
      EXPECT_EQ(messages[0].icon, ui::Icon::Error) << c.name;
    }
    // Every refused or cancelled import leaves the entry window open. It is closed at the end of
    // each case, so each case starts with a new one.
    EXPECT_TRUE(entry->isOpen()) << c.name;
    EXPECT_EQ(ReadDrawRecords(), (Lines{kFirst, kThird})) << c.name;
    EXPECT_EQ(Column(drawData.drawList, 0), (Lines{"20141104-110", "20141108-112"})) << c.name;
    EXPECT_EQ(HistoryPeriods(), (Lines{"20141104-110", "20141108-112"})) << c.name;
    entry->close();
  }
}

class PlanPeriodWindowTest : public testing::DrawMaintenanceFixture {
 protected:
  PlanPeriodWindow& OpenPlanPeriod() {
    main_->planPeriodButton.click();
    PlanPeriodWindow* window = Open<PlanPeriodWindow>();
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // Reads 方案类型一 of table 周期, RecordCount times, from the first record on.
  Lines StoredPeriods() const {
    Lines periods;
    AdoRecordset table;
    EXPECT_TRUE(table.OpenTable("周期", GetGlobals().DbConnection));
    for (int k = table.RecordCount(); k > 0; --k, table.MoveNext())
      periods.push_back(table.GetField("方案类型一").ToText());
    return periods;
  }
};

TEST_F(PlanPeriodWindowTest, SavesAndShowsThePeriod) {
  // A hidden search progress stands for no search running, which confirm checks, as the next test
  // shows.
  main_->searchProgress.setVisible(false);  // no search runs
  PlanPeriodWindow& window = OpenPlanPeriod();
  EXPECT_EQ(window.periodBox.itemCount(), 120);
  EXPECT_EQ(window.periodBox.text(), "10期计划");  // the new database's period

  // Index 29 saves "30" and later shows "30期计划", so each index is the period minus one.
  window.periodBox.select(29);
  window.confirmButton.click();
  const auto messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "成功");
  EXPECT_EQ(messages[0].icon, ui::Icon::Information);
  EXPECT_EQ(StoredPeriods(), Lines{"30"});
  // A successful save closes the window.
  EXPECT_EQ(Open<PlanPeriodWindow>(), nullptr);

  EXPECT_EQ(OpenPlanPeriod().periodBox.text(), "30期计划");
}

TEST_F(PlanPeriodWindowTest, RefusedWhileASearchRunsOrWithoutAChoice) {
  PlanPeriodWindow& window = OpenPlanPeriod();
  main_->searchProgress.setVisible(true);
  window.periodBox.select(29);
  window.confirmButton.click();
  EXPECT_EQ(TakeMessages(),
            (std::vector<Message>{{"请先停止搜索公式再进行调整周期！", "周期设置失败", ui::Icon::Error}}));

  main_->searchProgress.setVisible(false);
  // Index -1 leaves no choice, which is refused with its own message.
  window.periodBox.setCurrentIndex(-1);
  window.confirmButton.click();
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"请先选择计划周期。", "提示", ui::Icon::None}}));

  // Both refusals leave the stored period at 10 and the same window open.
  EXPECT_EQ(StoredPeriods(), Lines{"10"});
  EXPECT_EQ(Open<PlanPeriodWindow>(), &window);
}

}  // namespace
}  // namespace morvane
