/*
 * Tests TestHost as the process's current host: it records message boxes, answers file dialogs
 * from a script, queues tasks posted for the UI thread until the test drains them, tracks open
 * windows and popups, and holds clipboard text. Posted tasks, user actions from other threads and
 * the final release of a closed window all wait in the queue that runUiTasks runs.
 */
#include "platform/ui/test_host.h"

#include <gtest/gtest.h>

#include <thread>

namespace morvane::ui {
namespace {

// A window with one button and one menu that records its lifecycle events in events.
struct ClosingWindow : Window {
  ClosingWindow() : Window("关闭", 200, 100) {}
  Button& closeButton = add<Button>("按钮1", Rect{10, 10, 75, 25}, "关闭");
  Menu& menu = add<Menu>("管理", std::vector<std::string>{"删除"});
  std::vector<std::string> events;
};

TEST(TestHost, IsTheCurrentHostWhileItLives) {
  EXPECT_FALSE(HasHost());
  {
    TestHost host;
    EXPECT_EQ(&CurrentHost(), &host);
    EXPECT_TRUE(host.onUiThread());
  }
  EXPECT_FALSE(HasHost());
}

TEST(TestHost, RecordsMessageBoxesFromAnyThread) {
  TestHost host;
  host.messageBox("方案编码不能空", "提示");
  // A message box from another thread is recorded after the earlier one, in call order.
  std::thread([] { CurrentHost().messageBox("打开数据库失败！", "失败", Icon::Error); }).join();
  EXPECT_EQ(host.messages(),
            (std::vector<TestHost::Message>{{"方案编码不能空", "提示", Icon::None},
                                            {"打开数据库失败！", "失败", Icon::Error}}));
}

TEST(TestHost, AnswersDialogsFromItsScriptThenCancels) {
  TestHost host;
  // The script holds one answer, so the second dialog finds it used up and returns "" as a cancel;
  // both calls are recorded, the second with save set.
  host.answerDialogs({"/tmp/a.txt"});
  EXPECT_EQ(host.openFileDialog({"选择txt文本"}), "/tmp/a.txt");
  EXPECT_EQ(host.saveFileDialog({"收藏夹数据导出"}), "");
  ASSERT_EQ(host.dialogs().size(), 2u);
  EXPECT_TRUE(host.dialogs()[1].save);
  EXPECT_EQ(host.dialogs()[1].dialog.title, "收藏夹数据导出");
}

TEST(TestHost, RunsPostedTasksOnlyWhenTheTestSays) {
  TestHost host;
  std::vector<int> ran;
  std::thread([&] {
    // The nested post is queued while runUiTasks is draining and runs in the same call, which
    // counts both tasks.
    host.runOnUiThread([&] {
      ran.push_back(1);
      host.runOnUiThread([&] { ran.push_back(2); });
    });
  }).join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(host.runUiTasks(), 2);
  EXPECT_EQ(ran, std::vector({1, 2}));
}

TEST(TestHost, OpensAndClosesWindowsWithTheirEvents) {
  TestHost host;
  auto window = std::make_shared<ClosingWindow>();
  std::weak_ptr<ClosingWindow> weak = window;
  window->onCreated = [w = window.get()] { w->events.push_back("created"); };
  window->onDestroying = [w = window.get()] { w->events.push_back("destroying"); };
  // The window closes itself from its own handler, which must survive that.
  window->closeButton.onClick = [w = window.get()] {
    w->close();
    w->events.push_back("after close");
  };
  host.open(window, Modality::Modal);
  EXPECT_TRUE(window->isOpen());
  EXPECT_EQ(window->modality(), Modality::Modal);
  EXPECT_EQ(host.openWindows(), std::vector<Window*>{window.get()});

  window->menu.popup();
  EXPECT_EQ(host.popups(), std::vector<Menu*>{&window->menu});

  ClosingWindow* raw = window.get();
  // After this reset the host still keeps the window alive; closing removes it from openWindows
  // and popups, but the last reference goes only when runUiTasks runs, which weak.expired shows.
  window.reset();
  raw->closeButton.click();
  EXPECT_EQ(raw->events, (std::vector<std::string>{"created", "destroying", "after close"}));
  EXPECT_FALSE(raw->isOpen());
  EXPECT_TRUE(host.openWindows().empty());
  EXPECT_TRUE(host.popups().empty());
  EXPECT_FALSE(weak.expired());
  host.runUiTasks();
  EXPECT_TRUE(weak.expired());
}

TEST(TestHost, UserActionsFromAWorkerRunOnTheUiThread) {
  TestHost host;
  auto window = std::make_shared<ClosingWindow>();
  auto& list = window->add<ListView>("超级列表框1", Rect{}, std::vector<Column>{{"期号", 80}});
  list.appendRow({"1"});
  std::vector<std::thread::id> ranOn;
  window->closeButton.onClick = [&] { ranOn.push_back(std::this_thread::get_id()); };
  list.onLeftClick = [&] { ranOn.push_back(std::this_thread::get_id()); };
  // Actions from a worker are only queued: neither handler runs and the current row stays -1 until
  // runUiTasks runs them on the test's thread.
  std::thread([&] {
    window->closeButton.click();
    list.leftClick(0);
  }).join();
  EXPECT_TRUE(ranOn.empty());
  EXPECT_EQ(list.currentRow(), -1);
  host.runUiTasks();
  EXPECT_EQ(ranOn, std::vector<std::thread::id>(2, std::this_thread::get_id()));
  EXPECT_EQ(list.currentRow(), 0);
}

TEST(TestHost, ClipboardHoldsPlainText) {
  TestHost host;
  // The clipboard gives the text back unchanged.
  host.setClipboardText("(特)杀头数→→→杀1头→→→1i2");
  EXPECT_EQ(host.clipboardText(), "(特)杀头数→→→杀1头→→→1i2");
}

}  // namespace
}  // namespace morvane::ui
