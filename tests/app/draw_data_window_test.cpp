#include "app/draw_data_window.h"

#include "app/draw_maintenance_fixture.h"
#include "app/plan_period_window.h"

namespace morvane {
namespace {

using Message = ui::TestHost::Message;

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
  };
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
  ASSERT_EQ(window.drawList.rowCount(), 3);

  window.deleteSelectedButton.click();  // nothing selected
  EXPECT_EQ(TakeMessages(), std::vector<Message>{});
  EXPECT_EQ(window.drawList.rowCount(), 3);
  EXPECT_EQ(ReadDrawRecords(), (Lines{kFirst, "not a draw", kSecond, kThird}));

  window.drawList.userSetCurrentRow(1);
  window.deleteSelectedButton.click();
  EXPECT_EQ(ReadDrawRecords(), (Lines{kFirst, "not a draw", kThird}));
  EXPECT_EQ(Column(window.drawList, 0), (Lines{"20141104-110", "20141108-112"}));
  EXPECT_EQ(Column(main_->drawHistoryList, 0), (Lines{"20141104-110", "20141108-112"}));
  EXPECT_EQ(HistoryPeriods(), (Lines{"20141104-110", "20141108-112"}));
}

TEST_F(DrawDataWindowTest, DeleteSelectedRefusesARowTheTableNoLongerHolds) {
  Store({kFirst, kSecond, kThird});
  DrawDataWindow& window = OpenDrawData();
  {  // the first record goes behind the list's back
    AdoRecordset table;
    ASSERT_TRUE(table.OpenTable("暂存", GetGlobals().DbConnection));
    ASSERT_TRUE(table.Delete(1));
  }
  window.drawList.userSetCurrentRow(2);
  window.deleteSelectedButton.click();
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
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"全部删除成功！", "开奖数据", ui::Icon::Information}}));
  EXPECT_EQ(ReadDrawRecords(), Lines{});
  EXPECT_EQ(window.drawList.rowCount(), 0);
  EXPECT_EQ(main_->drawHistoryList.rowCount(), 0);
  EXPECT_EQ(HistoryPeriods(), Lines{});
}

TEST_F(DrawDataWindowTest, DeleteAllThatFailsHalfwayKeepsEveryDraw) {
  Store({kFirst, kSecond, kThird});
  DrawDataWindow& window = OpenDrawData();
  ExecuteBeside("CREATE TRIGGER keep_third BEFORE DELETE ON 暂存 WHEN old.方案类型一 = '" + kThird +
                "' BEGIN SELECT RAISE(ABORT, 'kept'); END;");

  window.deleteAllButton.click();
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
  const std::string expected = kFirst + ",\r\n" + kSecond + ",\r\n";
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
  EXPECT_EQ(GetGlobals().DrawExportPath, file.string());
  EXPECT_EQ(exportTo({file.string()}), success);  // a second export writes the same
  EXPECT_EQ(Bytes(file), expected);

  EXPECT_EQ(exportTo({}), std::vector<Message>{});  // cancelled: nothing written, nothing said

  const auto failed = exportTo({(home_.path() / "no such folder" / "draws.txt").string()});
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].icon, ui::Icon::Error);
  EXPECT_NE(failed[0].text.find("导出开奖数据失败"), std::string::npos);

  window.deleteAllButton.click();
  TakeMessages();
  EXPECT_EQ(exportTo({file.string()}), success);  // an empty list writes an empty file
  EXPECT_EQ(Bytes(file), "");
}

TEST_F(DrawDataWindowTest, ImportReplacesTheHistory) {
  Store({kFirst});
  DrawDataWindow& drawData = OpenDrawData();
  auto entry = std::make_shared<ImportWindow>();
  host_.open(entry, ui::Modality::Modeless);

  const auto file = PutFile("import.txt", kSecond + ",\r\n" + kThird + "\r\n");
  host_.answerDialogs({file.string()});
  ImportDrawHistory(*entry, entry->pathBox);

  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"导入开奖号码成功", "信息：", ui::Icon::None}}));
  EXPECT_EQ(entry->pathBox.text(), file.string());
  EXPECT_FALSE(entry->isOpen());
  EXPECT_EQ(ReadDrawRecords(), (Lines{kSecond + ",", kThird}));
  EXPECT_EQ(Column(drawData.drawList, 0), (Lines{"20141106-111", "20141108-112"}));
  EXPECT_EQ(Column(main_->drawHistoryList, 0), (Lines{"20141106-111", "20141108-112"}));
  EXPECT_EQ(HistoryPeriods(), (Lines{"20141106-111", "20141108-112"}));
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
  const std::string goodFile = PutFile("good.txt", kSecond + "\r\n").string();
  const Case cases[] = {
      {"cancelled", {}, "", "", ""},
      {"a bad line", {badFile}, "", "第2行不是有效的开奖记录", "信息："},
      {"unreadable", {(home_.path() / "missing.txt").string()}, "", "无法读取文件", "信息："},
      // The old draws are already deleted inside the import when the new
      // ones are refused.
      {"the database refuses new draws", {goodFile},
       "CREATE TRIGGER refuse BEFORE INSERT ON 暂存 BEGIN SELECT RAISE(ABORT, 'refused'); END;", "发现异常",
       "提示"},
  };
  Store({kFirst, kThird});
  DrawDataWindow& drawData = OpenDrawData();
  for (const Case& c : cases) {
    ExecuteBeside(std::string("DROP TRIGGER IF EXISTS refuse;") + c.trigger);
    auto entry = std::make_shared<ImportWindow>();
    host_.open(entry, ui::Modality::Modeless);
    host_.answerDialogs(c.answers);
    ImportDrawHistory(*entry, entry->pathBox);

    const auto messages = TakeMessages();
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty()) << c.name;
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.name;
      EXPECT_NE(messages[0].text.find(c.message), std::string::npos) << c.name << ": " << messages[0].text;
      EXPECT_EQ(messages[0].caption, c.caption) << c.name;
      EXPECT_EQ(messages[0].icon, ui::Icon::Error) << c.name;
    }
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
  main_->searchProgress.setVisible(false);  // no search runs
  PlanPeriodWindow& window = OpenPlanPeriod();
  EXPECT_EQ(window.periodBox.itemCount(), 120);
  EXPECT_EQ(window.periodBox.text(), "10期计划");  // the new database's period

  window.periodBox.select(29);
  window.confirmButton.click();
  const auto messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "成功");
  EXPECT_EQ(messages[0].icon, ui::Icon::Information);
  EXPECT_EQ(StoredPeriods(), Lines{"30"});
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
  window.periodBox.setCurrentIndex(-1);
  window.confirmButton.click();
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"请先选择计划周期。", "提示", ui::Icon::None}}));

  EXPECT_EQ(StoredPeriods(), Lines{"10"});
  EXPECT_EQ(Open<PlanPeriodWindow>(), &window);
}

}  // namespace
}  // namespace morvane
