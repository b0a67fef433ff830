// The shell's windows in the real Qt front end, offscreen. While the idle
// lock is on no other window of the program can be seen or used, and the
// way back shows the main window normal and in front, however it was left
// before. Only the lock window ignores the window manager's close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "app/cpu_frequency_window.h"
#include "app/idle_lock_window.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/qt/offscreen_main.h"

namespace morvane {
namespace {

qt::QtHost& Host() { return static_cast<qt::QtHost&>(ui::CurrentHost()); }

// A window as the user finds it on the screen, by its title.
QWidget* ShownWindow(const QString& title) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowTitle() == title && widget->isVisible()) return widget;
  return nullptr;
}

QWidget* LockView() { return ShownWindow("Morvane→挂机窗口"); }

template <class W>
W* Part(QWidget* view, const char* id) {
  return view->findChild<W*>(id);
}

void TypePassword(QWidget* lockView, const char* password) {
  auto* box = Part<QLineEdit>(lockView, "编辑框1");
  box->clear();
  QTest::keyClicks(box, password);
}

bool Shown(const ui::Window& window) {
  QWidget* view = Host().widgetOf(window);
  return view && view->isVisible();
}

TEST(IdleLockOnScreen, OtherWindowsWaitHiddenAndTheMainWindowComesBackNormalAndInFront) {
  for (const bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "locked, then unlocked" : "按钮3 without a lock");
    auto mainWindow = std::make_shared<ui::Window>("Morvane", 968, 682);
    auto drawData = std::make_shared<ui::Window>("Morvane（开奖管理）", 400, 300);
    Host().open(mainWindow);
    Host().open(drawData);
    QWidget* mainView = Host().widgetOf(*mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainView));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Host().widgetOf(*drawData)));
    // Minimised once and restored by the user, as from the taskbar.
    mainView->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow->minimised(); }));
    mainView->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(mainView->windowState() & Qt::WindowMinimized); }));

    EnterIdleLock(*mainWindow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shown(*mainWindow); }));
    QWidget* lockView = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (lockView = LockView()); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lockView));
    const QPointer<QWidget> lockAlive(lockView);
    const QPointer<QPushButton> lockButton = Part<QPushButton>(lockView, "按钮1");
    // Its own taskbar entry: it can be restored while the main window hides.
    EXPECT_EQ(lockView->windowHandle()->transientParent(), nullptr);

    std::shared_ptr<ui::Window> later;
    std::atomic<bool> answered{false};
    std::thread worker;
    QTimer user;
    bool boxWhileLocked = false;
    bool hiddenWhileLocked = false;
    if (locked) {
      TypePassword(lockView, "Ab1");
      QTest::mouseClick(lockButton, Qt::LeftButton);
      ASSERT_TRUE(QTest::qWaitFor([&] { return lockButton->text() == "解除挂机"; }));
      EXPECT_FALSE(Shown(*drawData));
      // A window and a message that a running search brings up meanwhile wait too.
      later = std::make_shared<ui::Window>("Morvane（整合统计）", 300, 200);
      Host().open(later);
      // The user answers the message when it comes; it must not come while locked.
      QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          boxWhileLocked = boxWhileLocked || (lockButton && lockButton->text() == "解除挂机");
          box->button(QMessageBox::Ok)->click();
        }
      });
      user.start(10);
      worker = std::thread([&] {
        ui::CurrentHost().messageBox("搜索完成", "提示");
        answered = true;
      });
      // The message waits in a loop of its own: the user unlocks from inside it.
      QTimer::singleShot(200, [&] {
        hiddenWhileLocked = !Shown(*later) && !Shown(*drawData) && lockView->isVisible();
        TypePassword(lockView, "aB1");
        QTest::mouseClick(lockButton, Qt::LeftButton);
      });
    } else {
      QTest::mouseClick(Part<QPushButton>(lockView, "按钮3"), Qt::LeftButton);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lockAlive && Shown(*mainWindow); }));
    EXPECT_FALSE(mainView->windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(mainWindow->minimised());
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainView));
    EXPECT_TRUE(Shown(*drawData));
    if (locked) {
      EXPECT_TRUE(hiddenWhileLocked);
      EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(*later); }));
      // The message that waited comes now.
      EXPECT_TRUE(QTest::qWaitFor([&] { return answered.load(); }));
      EXPECT_FALSE(boxWhileLocked);
      worker.join();
      Host().close(*later);
    }
    Host().close(*drawData);
    Host().close(*mainWindow);
    QTest::qWait(1);
  }
}

TEST(WindowManagerClose, ClosesEveryWindowOfTheShellButTheLockWindow) {
  auto mainWindow = std::make_shared<ui::Window>("Morvane", 968, 682);
  Host().open(mainWindow);
  const struct {
    const char* title;
    std::function<void()> open;
    bool closes;
  } cases[] = {
      {"Morvane（CPU频率设置）", [] { OpenCpuFrequencyWindow(); }, true},
      {"Morvane→挂机窗口", [&] { EnterIdleLock(*mainWindow); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    c.open();
    QWidget* view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (view = ShownWindow(c.title)); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const QPointer<QWidget> alive(view);
    view->close();  // as the window manager's close button asks
    if (c.closes) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !alive; }));
    } else {
      QTest::qWait(50);
      EXPECT_TRUE(alive && alive->isVisible());
      QTest::mouseClick(Part<QPushButton>(view, "按钮3"), Qt::LeftButton);  // 反回主窗口
      EXPECT_TRUE(QTest::qWaitFor([&] { return !alive; }));
    }
  }
  Host().close(*mainWindow);
  QTest::qWait(1);
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) { return RunOffscreenQtTests(argc, argv, "morvane-idle-lock"); }
