#include "laterbuild/draw_entry_window.h"

#include "app/draw_maintenance_fixture.h"

namespace morvane {
namespace {

using Message = ui::TestHost::Message;

class DrawEntryWindowTest : public testing::DrawMaintenanceFixture {
 protected:
  std::function<void()> EntryOpener() override {
    return [] { OpenDrawEntryWindow({ReloadDrawsAndRefresh, ImportDrawHistory}); };
  }
  // The draw-data window and, from its 按钮14, the draw-entry window.
  DrawEntryWindow& OpenEntry() {
    main_->drawDataButton.click();
    Open<DrawDataWindow>()->addDrawButton.click();
    DrawEntryWindow* entry = Open<DrawEntryWindow>();
    EXPECT_NE(entry, nullptr);
    return *entry;
  }
  static void Type(DrawEntryWindow& entry, const std::string& date, const std::string& issue,
                   const std::array<std::string, 7>& numbers) {
    entry.dateBox.setText(date);
    entry.issueBox.setText(issue);
    for (std::size_t k = 0; k < numbers.size(); ++k) entry.numberBoxes[k]->setText(numbers[k]);
  }
};

TEST_F(DrawEntryWindowTest, AddsTheDrawAndShowsItEverywhere) {
  Store({"20141106-111/11,22,33,44,05,16,27"});
  DrawEntryWindow& entry = OpenEntry();
  Type(entry, "2014 11 08", "5", {"1", "12", "23", "34", "45", "6", "7"});
  entry.addButton.click();

  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"增加开奖号码成功", "信息：", ui::Icon::None}}));
  EXPECT_EQ(ReadDrawRecords(),
            (Lines{"20141106-111/11,22,33,44,05,16,27", "20141108-005/01,12,23,34,45,06,07"}));
  const ui::ListView& drawList = Open<DrawDataWindow>()->drawList;
  EXPECT_EQ(Column(drawList, 0), (Lines{"20141106-111", "20141108-005"}));
  EXPECT_EQ(Column(drawList, 1), Column(main_->drawHistoryList, 1));
  EXPECT_EQ(HistoryPeriods(), (Lines{"20141106-111", "20141108-005"}));
  EXPECT_TRUE(entry.isOpen());
  EXPECT_EQ(entry.issueBox.text(), "5");  // the boxes keep what was typed
}

TEST_F(DrawEntryWindowTest, AFailedCheckWritesNothing) {
  DrawEntryWindow& entry = OpenEntry();
  Type(entry, "2014110", "112", {"01", "02", "003", "04", "05", "06", "07"});
  entry.addButton.click();
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"日期格式错误", "信息：", ui::Icon::None},
                                                  {"开三格式错误", "信息：", ui::Icon::None},
                                                  {"增加开奖号码失败", "信息：", ui::Icon::None}}));
  EXPECT_EQ(ReadDrawRecords(), Lines{});
  EXPECT_EQ(main_->drawHistoryList.rowCount(), 0);
}

TEST_F(DrawEntryWindowTest, AddsWhenTheDrawDataWindowIsClosed) {
  DrawEntryWindow& entry = OpenEntry();
  Open<DrawDataWindow>()->closeButton.click();
  host_.runUiTasks();
  Type(entry, "20141108", "112", {"01", "02", "03", "04", "05", "06", "07"});
  entry.addButton.click();
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"增加开奖号码成功", "信息：", ui::Icon::None}}));
  EXPECT_EQ(HistoryPeriods(), Lines{"20141108-112"});
}

// A new user's road: an import through the windows, a draw added by hand,
// and the whole history exported again.
TEST_F(DrawEntryWindowTest, ImportAddAndExportThroughTheWindows) {
  const std::string imported =
      "20141104-110/11,22,33,44,05,16,27,\r\n"
      "20141106-111/01,02,03,04,05,06,07,\r\n";
  const auto source = PutFile("history.txt", imported);
  const auto target = home_.path() / "exported.txt";

  DrawEntryWindow& entry = OpenEntry();
  host_.answerDialogs({source.string()});
  entry.importButton.click();
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"导入开奖号码成功", "信息：", ui::Icon::None}}));
  EXPECT_EQ(Open<DrawEntryWindow>(), nullptr);
  host_.runUiTasks();

  DrawDataWindow& drawData = *Open<DrawDataWindow>();
  host_.answerDialogs({target.string()});
  drawData.exportButton.click();
  drawData.exportWorker.wait();
  EXPECT_EQ(Bytes(target), imported);

  drawData.addDrawButton.click();
  DrawEntryWindow& second = *Open<DrawEntryWindow>();
  Type(second, "20141108", "112", {"08", "09", "10", "11", "12", "13", "14"});
  second.addButton.click();
  host_.answerDialogs({target.string()});
  drawData.exportButton.click();
  drawData.exportWorker.wait();
  EXPECT_EQ(Bytes(target), imported + "20141108-112/08,09,10,11,12,13,14,\r\n");
  EXPECT_EQ(drawData.drawList.rowCount(), 3);
  EXPECT_EQ(main_->drawHistoryList.rowCount(), 3);
}

}  // namespace
}  // namespace morvane
