/*
 * Drives the draw-entry window through the test host on top of DrawMaintenanceFixture. The main
 * window's button opens the draw-data window, its add button opens the entry window, the test
 * types into the boxes and clicks add, and Settle lets the work finish before the messages, the
 * stored draw records and both windows' lists are compared. The cases cover a success, a failed
 * check, a 期号 already in the history, an add while an import runs, an add with the draw-data
 * window closed, and an import, add and export round trip.
 */
#include "laterbuild/draw_entry_window.h"

#include "app/draw_maintenance_fixture.h"

namespace morvane {
namespace {

using Message = ui::TestHost::Message;

class DrawEntryWindowTest : public testing::DrawMaintenanceFixture {
 protected:
  std::function<void()> EntryOpener() override {
    return [] { OpenDrawEntryWindow(DrawMaintenance()); };
  }
  // The draw-data window and, from its 按钮14, the draw-entry window.
  DrawEntryWindow& OpenEntry() {
    main_->drawDataButton.click();
    Open<DrawDataWindow>()->addDrawButton.click();
    // Open gives null when no such window is open, as the import test relies on.
    DrawEntryWindow* entry = Open<DrawEntryWindow>();
    EXPECT_NE(entry, nullptr);
    return *entry;
  }
  static void Type(DrawEntryWindow& entry, const std::string& date, const std::string& issue,
                   const std::array<std::string, 7>& numbers) {
    entry.dateBox.setText(date);
    entry.issueBox.setText(issue);
    // The seven boxes are filled in order, the first number into the first box.
    for (std::size_t k = 0; k < numbers.size(); ++k) entry.numberBoxes[k]->setText(numbers[k]);
  }
};

TEST_F(DrawEntryWindowTest, AddsTheDrawAndShowsItEverywhere) {
  // One stored draw, so the new one must be appended after it.
  Store({"20141106-111/11,22,33,44,05,16,27"});
  DrawEntryWindow& entry = OpenEntry();
  // Spaces and unpadded digits are typed on purpose; the stored record comes out as
  // 20141108-005/01,12,23,34,45,06,07.
  Type(entry, "2014 11 08", "5", {"1", "12", "23", "34", "45", "6", "7"});
  entry.addButton.click();
  Settle();

  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"增加开奖号码成功", "信息：", ui::Icon::None}}));
  EXPECT_EQ(ReadDrawRecords(),
            (Lines{"20141106-111/11,22,33,44,05,16,27", "20141108-005/01,12,23,34,45,06,07"}));
  const ui::ListView& drawList = Open<DrawDataWindow>()->drawList;
  EXPECT_EQ(Column(drawList, 0), (Lines{"20141106-111", "20141108-005"}));
  // The draw-data list and the main window's history list must show the same second column.
  EXPECT_EQ(Column(drawList, 1), Column(main_->drawHistoryList, 1));
  EXPECT_EQ(HistoryPeriods(), (Lines{"20141106-111", "20141108-005"}));
  EXPECT_TRUE(entry.isOpen());
  EXPECT_EQ(entry.issueBox.text(), "5");  // the boxes keep what was typed
}

TEST_F(DrawEntryWindowTest, AFailedCheckWritesNothing) {
  DrawEntryWindow& entry = OpenEntry();
  Type(entry, "2014110", "112", {"01", "02", "003", "04", "05", "06", "07"});
  entry.addButton.click();
  Settle();
  // Each failed check is its own message, followed by the failure summary.
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"日期格式错误", "信息：", ui::Icon::None},
                                                  {"开三格式错误", "信息：", ui::Icon::None},
                                                  {"增加开奖号码失败", "信息：", ui::Icon::None}}));
  EXPECT_EQ(ReadDrawRecords(), Lines{});
  EXPECT_EQ(main_->drawHistoryList.rowCount(), 0);
}

TEST_F(DrawEntryWindowTest, ADrawWhose期号IsInTheHistoryIsRefused) {
  const std::string stored = "20141108-112/11,22,33,44,05,16,27";
  struct Case {
    const char* name;
    std::string typedDate, typedIssue;
    Lines messages;
  };
  // The cases run in order against one window, so each successful add stays in the history for the
  // later cases. The 期号 joins the date and the issue, so issue 112 on another day is a new 期号.
  const Case cases[] = {
      {"the same 期号", "20141108", "112",
       {"期号20141108-112已在开奖数据中，不能重复增加", "增加开奖号码失败"}},
      {"the same issue on another day", "20141109", "112", {"增加开奖号码成功"}},
      // A stored record that is no valid draw is not in the history.
      {"the 期号 of a record that is no draw", "20141110", "113", {"增加开奖号码成功"}},
  };
  // The second record repeats 01, so it is skipped when the history is loaded, and its 期号 can
  // therefore be added.
  Store({stored, "20141110-113/01,01,02,03,04,05,06"});
  DrawEntryWindow& entry = OpenEntry();
  for (const Case& c : cases) {
    Type(entry, c.typedDate, c.typedIssue, {"01", "02", "03", "04", "05", "06", "07"});
    entry.addButton.click();
    Settle();
    Lines texts;
    for (const Message& message : TakeMessages()) texts.push_back(message.text);
    std::erase(texts, "开奖数据中有1条记录格式不正确，已跳过。");  // each reload says so
    EXPECT_EQ(texts, c.messages) << c.name;
  }
  // The history holds the stored draw and the two added ones, never the record that repeats a
  // number.
  EXPECT_EQ(HistoryPeriods(), (Lines{"20141108-112", "20141109-112", "20141110-113"}));
}

TEST_F(DrawEntryWindowTest, NoDrawIsAddedWhileTheHistoryIsBeingReplaced) {
  Store({"20141106-111/11,22,33,44,05,16,27"});
  DrawEntryWindow& entry = OpenEntry();
  // Queues the file name that the import's file dialog will be answered with.
  host_.answerDialogs({PutFile("history.txt", "20141104-110/11,22,33,44,05,16,27\r\n").string()});
  entry.importButton.click();
  DrawEntryWindow* other = nullptr;
  Open<DrawDataWindow>()->addDrawButton.onClick();  // a second entry window, opened before the import began
  // The second entry window is found by scanning the host's open windows for one other than entry.
  for (ui::Window* window : host_.openWindows())
    if (window != &entry && dynamic_cast<DrawEntryWindow*>(window)) other = static_cast<DrawEntryWindow*>(window);
  ASSERT_NE(other, nullptr);
  Type(*other, "20141108", "112", {"01", "02", "03", "04", "05", "06", "07"});
  other->addButton.click();
  // The refusal comes at the click, before Settle lets the import finish.
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"开奖数据正在更新，请稍候再试。", "信息：", ui::Icon::None}}));
  Settle();
  TakeMessages();
  // Only the imported line is left: the import replaced the earlier draw, and the refused draw was
  // never written.
  EXPECT_EQ(ReadDrawRecords(), Lines{"20141104-110/11,22,33,44,05,16,27"});
}

TEST_F(DrawEntryWindowTest, AddsWhenTheDrawDataWindowIsClosed) {
  DrawEntryWindow& entry = OpenEntry();
  Open<DrawDataWindow>()->closeButton.click();
  // Runs the queued UI tasks so the close takes effect before anything is typed.
  host_.runUiTasks();
  Type(entry, "20141108", "112", {"01", "02", "03", "04", "05", "06", "07"});
  entry.addButton.click();
  Settle();
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"增加开奖号码成功", "信息：", ui::Icon::None}}));
  EXPECT_EQ(HistoryPeriods(), Lines{"20141108-112"});
}

// A new user's road: an import through the windows, a draw added by hand,
// and the whole history exported again.
TEST_F(DrawEntryWindowTest, ImportAddAndExportThroughTheWindows) {
  // Each line ends in a comma and CRLF, which is the form the export must reproduce byte for byte.
  const std::string imported =
      "20141104-110/11,22,33,44,05,16,27,\r\n"
      "20141106-111/01,02,03,04,05,06,07,\r\n";
  const auto source = PutFile("history.txt", imported);
  const auto target = home_.path() / "exported.txt";

  DrawEntryWindow& entry = OpenEntry();
  host_.answerDialogs({source.string()});
  entry.importButton.click();
  Settle();
  EXPECT_EQ(TakeMessages(), (std::vector<Message>{{"导入开奖号码成功", "信息：", ui::Icon::None}}));
  // A successful import leaves no entry window open.
  EXPECT_EQ(Open<DrawEntryWindow>(), nullptr);
  host_.runUiTasks();

  DrawDataWindow& drawData = *Open<DrawDataWindow>();
  host_.answerDialogs({target.string()});
  drawData.exportButton.click();
  // The export runs on a worker, so the file is read only after the worker is done.
  drawData.exportWorker.wait();
  EXPECT_EQ(Bytes(target), imported);

  drawData.addDrawButton.click();
  DrawEntryWindow& second = *Open<DrawEntryWindow>();
  Type(second, "20141108", "112", {"08", "09", "10", "11", "12", "13", "14"});
  second.addButton.click();
  Settle();
  host_.answerDialogs({target.string()});
  drawData.exportButton.click();
  drawData.exportWorker.wait();
  // The added draw follows the imported ones in the same form.
  EXPECT_EQ(Bytes(target), imported + "20141108-112/08,09,10,11,12,13,14,\r\n");
  EXPECT_EQ(drawData.drawList.rowCount(), 3);
  EXPECT_EQ(main_->drawHistoryList.rowCount(), 3);
}

}  // namespace
}  // namespace morvane
