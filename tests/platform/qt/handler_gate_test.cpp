// The input gate of the Qt front end on the offscreen platform, while a
// handler waits in a message box: its window lives until it has returned,
// input held for a window that has gone never runs on another one, a
// timer leaves at most one tick waiting, a tick still waiting when its
// timer stops never runs, and input of a modal window that came during its
// created event runs in its own loop.
//
// Also built with AddressSanitizer (qt_handler_gate_asan_test), where a
// handler that reached freed memory would end the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/qt/qt_host.h"
#include "tests/platform/qt/offscreen_main.h"

namespace morvane::qt {
namespace {

QtHost& Host() { return static_cast<QtHost&>(ui::CurrentHost()); }

// Plays the user of the next message box: once it is up, whileOpen runs
// inside its event loop, then 确定 is pressed (unless the box has gone).
class MessageBoxUser {
 public:
  explicit MessageBoxUser(std::function<void()> whileOpen) {
    QObject::connect(&timer_, &QTimer::timeout, [this, whileOpen = std::move(whileOpen)] {
      if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return;
      timer_.stop();
      whileOpen();
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->button(QMessageBox::Ok)->click();
    });
    timer_.start(10);
  }

 private:
  QTimer timer_;
};

// A window with a button whose click waits in a message box.
struct WaitingWindow : ui::Window {
  WaitingWindow() : Window("Morvane（等待）", 300, 120) {
    button.onClick = [] { ui::CurrentHost().messageBox("计算完成", "提示"); };
  }
  ui::Button& button = add<ui::Button>("按钮1", ui::Rect{10, 10, 80, 25}, "确认");
};

void Click(const ui::Control& control) {
  auto* button = qobject_cast<QPushButton*>(Host().widgetOf(control));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

void Activate(const ui::Window& window) {
  QWidget* view = Host().widgetOf(window);
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
}

// What the handler below sees of its window; kept outside the window, so
// reading it never touches the window's memory.
bool watchedWindowGone = false;

// Tells when it goes.
struct WatchedWindow : ui::Window {
  WatchedWindow() : Window("Morvane（开奖）", 300, 120) { watchedWindowGone = false; }
  ~WatchedWindow() override { watchedWindowGone = true; }
  ui::Button& button = add<ui::Button>("按钮1", ui::Rect{10, 10, 80, 25}, "确认增加");
};

// A worker's finishing step closes the window (through runOnUiThread, not
// as input) while the window's own click handler waits in a message box.
// The handler resumes in a window that is still there and may use it.
TEST(HandlerGate, AWindowClosedWhileItsHandlerWaitsLivesUntilTheHandlerHasReturned) {
  auto front = std::make_shared<WaitingWindow>();  // the box's owner, which stays
  auto window = std::make_shared<WatchedWindow>();
  WatchedWindow* watched = window.get();
  bool goneWhenResumed = true;
  std::string captionWhenResumed;
  bool returned = false;
  watched->button.onClick = [watched, &goneWhenResumed, &captionWhenResumed, &returned] {
    ui::CurrentHost().messageBox("导入开奖号码成功", "提示");
    goneWhenResumed = watchedWindowGone;
#ifdef __SANITIZE_ADDRESS__
    // Under AddressSanitizer the handler uses its window whatever the flag
    // says: a freed window is reported there.
    captionWhenResumed = watched->button.text();
#else
    if (!goneWhenResumed) captionWhenResumed = watched->button.text();
#endif
    returned = true;
  };
  Host().open(window);
  Host().open(front);
  window.reset();  // the host holds the window from here on
  Activate(*front);

  MessageBoxUser user([watched] {
    Host().runOnUiThread([watched] { Host().close(*watched); });
    EXPECT_TRUE(QTest::qWaitFor([watched] { return !watched->isOpen(); }));
    QTest::qWait(30);  // the close's release has had its turn
  });
  Click(watched->button);
  EXPECT_TRUE(QTest::qWaitFor([&] { return returned; }));
  EXPECT_FALSE(goneWhenResumed);
  EXPECT_EQ(captionWhenResumed, "确认增加");
  EXPECT_TRUE(QTest::qWaitFor([] { return watchedWindowGone; }));  // and then it goes
  Host().close(*front);
}

// Windows of this kind are all made at one address, one at a time, as a
// window made after another one has gone may be.
struct SameAddressWindow : ui::Window {
  SameAddressWindow() : Window("Morvane（同址）", 300, 120) {}
  ui::Button& button = add<ui::Button>("按钮1", ui::Rect{10, 10, 80, 25}, "确认");
  static void* operator new(std::size_t size);
  static void operator delete(void*) noexcept {}
};
alignas(SameAddressWindow) unsigned char sameAddress[sizeof(SameAddressWindow)];
void* SameAddressWindow::operator new(std::size_t size) {
  if (size > sizeof(sameAddress)) throw std::bad_alloc();
  return sameAddress;
}

// Input of window A waits behind a handler that waits; meanwhile A closes
// and goes, and window B is made where A was. A's input is dropped: it
// never runs, on B neither.
TEST(HandlerGate, InputHeldForAClosedWindowNeverRunsOnANewWindowAtItsAddress) {
  auto waiting = std::make_shared<WaitingWindow>();
  std::shared_ptr<SameAddressWindow> a(new SameAddressWindow);
  std::vector<std::string> clicked;
  a->button.onClick = [&] { clicked.push_back("A"); };
  Host().open(waiting);
  Host().open(a);
  Activate(*waiting);

  std::shared_ptr<SameAddressWindow> b;
  const ui::Window* madeAt = nullptr;
  MessageBoxUser user([&] {
    Host().close(*a);
    a.reset();
    QTest::qWait(30);  // the close's release has had its turn: A is gone
    b.reset(new SameAddressWindow);
    madeAt = b.get();
    b->button.onClick = [&] { clicked.push_back("B"); };
    Host().open(b);
    Activate(*waiting);  // the box stays in front of B
  });
  // The click and A's input come before either has run. A's input says
  // where it ran and touches nothing else: had it reached a control of
  // A's, that control would have been freed memory.
  Click(waiting->button);
  Host().runAsInput(a.get(), [&] { clicked.push_back("input of A"); });
  const ui::Window* aWasAt = a.get();
  EXPECT_TRUE(QTest::qWaitFor([&] { return b && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
  QTest::qWait(30);
  ASSERT_EQ(madeAt, aWasAt);  // the test made what it means to
  EXPECT_EQ(clicked, std::vector<std::string>{});
  Host().close(*b);
  Host().close(*waiting);
}

// Ticks of a 10 ms timer fall due while a click handler waits in a message
// box for about 200 ms; then the handler leaves the timer running, stops it,
// or stops it and starts it again. When the handler has returned, at most
// one tick runs, and none of a run that was stopped meanwhile.
TEST(HandlerGate, ATimerLeavesAtMostOneTickWaitingAndNoneOfAStoppedRun) {
  enum class Then { LeftRunning, Stopped, StartedAgain };
  const struct {
    const char* name;
    Then then;
    int mostTicksAfterReturn;
  } cases[] = {
      {"left running", Then::LeftRunning, 1},
      {"stopped", Then::Stopped, 0},
      {"stopped and started again", Then::StartedAgain, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = std::make_shared<WaitingWindow>();
    auto& timer = window->add<ui::Timer>("时钟1", 10);
    int ticks = 0;
    int ticksAtReturn = -1, ticksRunAfterReturn = -1;
    timer.onTick = [&] { ++ticks; };
    window->button.onClick = [&] {
      ui::CurrentHost().messageBox("计算完成", "提示");
      if (c.then != Then::LeftRunning) timer.setInterval(0);
      if (c.then == Then::StartedAgain) timer.setInterval(10);
      ticksAtReturn = ticks;
      // What waited for the handler runs before the event loop's next turn.
      QTimer::singleShot(0, [&] { ticksRunAfterReturn = ticks - ticksAtReturn; });
    };
    Host().open(window);
    Activate(*window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }));
    MessageBoxUser user([] { QTest::qWait(200); });
    Click(window->button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticksRunAfterReturn >= 0; }));
    EXPECT_LE(ticksRunAfterReturn, c.mostTicksAfterReturn);
    if (c.then == Then::Stopped) {
      QTest::qWait(100);
      EXPECT_EQ(ticks, ticksAtReturn);
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= ticksAtReturn + 3; }));  // and it goes on ticking
    }
    Host().close(*window);
  }
}

// A modal window is opened from another window's created event, as the
// update window is from the main window's. While the modal window's own
// created event waits, letting events run, the user clicks its button and
// presses its close button. Neither runs inside the created event; both
// run, in that order, once it has returned, and the window closes.
TEST(HandlerGate, InputOfAModalWindowDuringItsCreatedEventRunsOnceTheEventReturns) {
  auto opener = std::make_shared<ui::Window>("Morvane（主窗口）", 300, 120);
  auto modal = std::make_shared<WaitingWindow>();
  std::vector<std::string> happened;
  modal->button.onClick = [&] { happened.push_back("click"); };
  modal->onDestroying = [&] { happened.push_back("closed"); };
  modal->onCreated = [&] {
    QWidget* view = Host().widgetOf(*modal);
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
    Click(modal->button);
    QCloseEvent close;  // as the window manager's close button sends it
    QApplication::sendEvent(view, &close);
    QTest::qWait(50);
    happened.push_back("created event returns");
  };
  opener->onCreated = [&] { Host().open(modal, ui::Modality::Modal); };
  // Should the close be lost, the modal loop would wait for ever.
  QTimer rescue;
  rescue.setSingleShot(true);
  QObject::connect(&rescue, &QTimer::timeout, [&] {
    happened.push_back("closed by the test");
    Host().close(*modal);
  });
  rescue.start(3000);
  Host().open(opener);
  EXPECT_EQ(happened, (std::vector<std::string>{"created event returns", "click", "closed"}));
  EXPECT_FALSE(modal->isOpen());
  Host().close(*opener);
}

}  // namespace
}  // namespace morvane::qt

int main(int argc, char** argv) { return RunOffscreenQtTests(argc, argv, "morvane-handler-gate-test"); }
