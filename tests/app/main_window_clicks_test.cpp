// The real main window in the Qt front end, offscreen: a mouse click on the
// centre of every input control in view reaches that control, whatever
// captions lie over it; the search page's start and stop as the user and
// another thread work it together.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_shell.h"
#include "core/draw_history.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/qt/offscreen_main.h"
#include "search/search_page.h"

namespace morvane {
namespace {

qt::QtHost& Host() { return static_cast<qt::QtHost&>(ui::CurrentHost()); }

bool IsInputControl(const ui::Control& control) {
  return dynamic_cast<const ui::Button*>(&control) || dynamic_cast<const ui::CheckBox*>(&control) ||
         dynamic_cast<const ui::ComboBox*>(&control) || dynamic_cast<const ui::EditBox*>(&control) ||
         dynamic_cast<const ui::ListView*>(&control);
}

// The control's centre in window coordinates, when the user can see and use
// it there: it and every container around it visible and enabled, the
// centre inside each of them and inside the window.
std::optional<QPoint> ReachableCentre(const ui::Window& window, const ui::Control& control) {
  const ui::Rect own = control.geometry();
  QPoint point(own.x + own.width / 2, own.y + own.height / 2);
  if (!control.visible() || !control.enabled()) return std::nullopt;
  for (const ui::Container* c = control.parent(); c; c = c->parent()) {
    const ui::Rect r = c->geometry();
    if (!c->visible() || !c->enabled() || point.x() >= r.width || point.y() >= r.height) return std::nullopt;
    point += QPoint(r.x, r.y);
  }
  const ui::Rect w = window.geometry();
  if (point.x() < 0 || point.y() < 0 || point.x() >= w.width || point.y() >= w.height) return std::nullopt;
  return point;
}

// Remembers which widget the next mouse press went to.
class PressWatcher : public QObject {
 public:
  QPointer<QObject> receiver;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !receiver) receiver = watched;
    return false;
  }
};

void ClickEveryControlInView(MainWindow& window, const char* page) {
  QWidget* view = Host().widgetOf(window);
  PressWatcher watcher;
  qApp->installEventFilter(&watcher);
  for (ui::Control* control : window.controls()) {
    if (!IsInputControl(*control)) continue;
    const std::optional<QPoint> centre = ReachableCentre(window, *control);
    if (!centre) continue;
    QWidget* widget = Host().widgetOf(*control);
    ASSERT_NE(widget, nullptr) << control->id();
    watcher.receiver = nullptr;
    QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {}, *centre);
    auto* received = qobject_cast<QWidget*>(watcher.receiver.data());
    EXPECT_TRUE(received && (received == widget || widget->isAncestorOf(received)))
        << page << ": a click on " << control->id() << " went to "
        << (received ? received->objectName().toStdString() + " (" + received->metaObject()->className() + ")"
                     : std::string("nothing"));
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  qApp->removeEventFilter(&watcher);
}

TEST(MainWindowClicks, EveryInputControlInViewTakesAClickOnItsCentre) {
  auto window = std::make_shared<MainWindow>();
  Host().open(window);
  QWidget* view = Host().widgetOf(*window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));

  ShowPlanPanel(*window);
  QTest::qWait(50);
  ClickEveryControlInView(*window, "plan page");
  ShowSearchPanel(*window);
  QTest::qWait(50);
  ClickEveryControlInView(*window, "search page");
  Host().close(*window);
}

TEST(MainWindowSearchPage, ARefusedStartFromAnotherThreadLeavesTheButtonUsable) {
  auto window = std::make_shared<MainWindow>();
  Host().open(window);
  SearchPage page(window->searchPage());
  PublishDrawHistory(std::make_shared<DrawHistory>());  // nothing to search: every start is refused
  // Were the two starts to wait for each other, nothing would end this test.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!done) {
      std::fprintf(stderr, "the two starts of the search deadlocked\n");
      std::_Exit(1);
    }
  });

  // While the other thread's refusal is up, the user clicks 开始搜索, reads
  // that refusal too and answers both.
  bool clickedMeanwhile = false;
  std::vector<QString> answered;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (!clickedMeanwhile) {
      clickedMeanwhile = true;
      // Not from inside this timer: its own box must find the timer free.
      QTimer::singleShot(0, [&] { window->searchButton.click(); });
      return;
    }
    answered.push_back(box->text());
    box->button(QMessageBox::Ok)->click();
  });
  user.start(10);
  std::atomic<bool> returned{false};
  std::thread runner([&] {
    page.ToggleSearch();
    returned = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return returned.load() && answered.size() == 2; }, 20000));
  done = true;
  runner.join();
  watchdog.join();
  EXPECT_EQ(answered, (std::vector<QString>(2, "开奖数据不足3期，无法搜索公式")));
  EXPECT_EQ(window->searchButton.text(), "开始搜索");
  Host().close(*window);
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) { return RunOffscreenQtTests(argc, argv, "morvane-main-window-clicks"); }
