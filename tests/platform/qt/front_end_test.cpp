// The Qt front end on the offscreen platform: the widgets follow the model,
// the user's input reaches the model and its handlers on the GUI thread, and
// workers write controls and raise message boxes.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QStyleOptionButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <atomic>
#include <thread>

#include "platform/qt/caption_button.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/qt/offscreen_main.h"
#include "platform/threads/worker.h"

namespace morvane::qt {
namespace {

// Every test reaches widgets through this cast, so the host in effect for the run has to be a
// QtHost.
QtHost& Host() { return static_cast<QtHost&>(ui::CurrentHost()); }

template <class W>
W* Widget(const ui::Control& control) {
  // qobject_cast yields nullptr when the control has no widget or its widget is not a W, so the
  // non-null checks below also check the widget class.
  return qobject_cast<W*>(Host().widgetOf(control));
}

// Compares against the thread that owns the application object, which is where the GUI's handlers
// are expected to run.
bool OnGuiThread() { return QThread::currentThread() == qApp->thread(); }

// The user's input reaches the handlers from the event loop, after the
// widget has done with it.
void HandlePostedInput() {
  // Run twice, so that events posted while the first pass delivers the input are also handled
  // before the test reads the model.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// One window holding one of each control kind; the members are initialised in declaration order,
// so controls are added, and stacked, in that order.
struct EveryControlWindow : ui::Window {
  // Title and 640 by 480 size are what ShowsEveryControlAtItsPlace reads back from the top-level
  // widget.
  EveryControlWindow() : Window("Morvane（控件）", 640, 480) {}
  ui::Label& label = add<ui::Label>("标签1", ui::Rect{10, 10, 200, 16}, "请稍等计算公式中→");
  ui::Button& button = add<ui::Button>("按钮1", ui::Rect{10, 30, 80, 25}, "确认");
  // A picture button still shows as a QPushButton, whose text the first test checks.
  ui::PictureButton& tab = add<ui::PictureButton>("图形按钮1", ui::Rect{100, 30, 110, 25}, "方案计划");
  ui::EditBox& formula = add<ui::EditBox>("编辑框1", ui::Rect{10, 60, 200, 20}, "1i2");
  // Password mode gives a QLineEdit with password echo; plain mode gives a QLineEdit, and
  // multi-line mode a QPlainTextEdit.
  ui::EditBox& password =
      add<ui::EditBox>("编辑框3", ui::Rect{220, 60, 100, 20}, "", ui::EditMode::Password);
  ui::EditBox& plan =
      add<ui::EditBox>("编辑框2", ui::Rect{10, 90, 300, 80}, "", ui::EditMode::MultiLine);
  ui::CheckBox& accumulate = add<ui::CheckBox>("选择框5", ui::Rect{10, 180, 60, 20}, "累加");
  ui::GroupBox& group = add<ui::GroupBox>("分组框1", ui::Rect{80, 175, 150, 50}, "头数");
  // Added to the group rather than the window, so its widget is parented to the group box and its
  // rect is relative to it.
  ui::RadioButton& keep = group.add<ui::RadioButton>("单选框1", ui::Rect{8, 20, 50, 20}, "出");
  // The trailing true starts this one checked, so keep starts unchecked.
  ui::RadioButton& kill = group.add<ui::RadioButton>("单选框2", ui::Rect{60, 20, 50, 20}, "杀", true);
  ui::ComboBox& kinds = add<ui::ComboBox>("组合框4", ui::Rect{240, 180, 110, 20},
                                          std::vector<std::string>{"(特)杀头数", "(特)杀尾数", "(特)杀五行"}, 0);
  // Current index 1 shows "≥"; the trailing true lets UserInputChangesTheModel set edit text,
  // which a QComboBox only accepts when editable.
  ui::ComboBox& op = add<ui::ComboBox>("组合框6", ui::Rect{360, 180, 48, 20},
                                       std::vector<std::string>{"=", "≥", "≤"}, 1, true);
  ui::PictureBox& panel = add<ui::PictureBox>("图片框1", ui::Rect{10, 230, 300, 60});
  ui::Label& inPanel = panel.add<ui::Label>("标签2", ui::Rect{5, 5, 100, 16}, "方案类型：");
  // Range 0 to 700; the worker test keeps its values in it with i % 701.
  ui::ProgressBar& bar = add<ui::ProgressBar>("进度条1", ui::Rect{10, 300, 300, 12}, 0, 700);
  ui::Timer& timer = add<ui::Timer>("时钟1");
  ui::Splitter& splitter = add<ui::Splitter>("分隔条1", ui::Rect{320, 230, 4, 100});
  // A column of width 0 is hidden in the table, and a column without an alignment is left-aligned.
  ui::ListView& list = add<ui::ListView>(
      "超级列表框2", ui::Rect{330, 230, 300, 240},
      std::vector<ui::Column>{
          {"", 20}, {"排列", 50, ui::Alignment::Centre}, {"方案公式", 150}, {"隐藏", 0}, {"正确数", 60, ui::Alignment::Right}});
  // Two items; the list test pops this menu up from its right-click handler and triggers the
  // second item.
  ui::Menu& menu = add<ui::Menu>("操作", std::vector<std::string>{"全选", "全不选"});
};

// Plays the user of the next message box: the box runs its own event loop,
// so a timer inside it lets look see the box and then presses 确定.
class MessageBoxUser {
 public:
  // A message box blocks in its own event loop, so the caller cannot answer it; this timer fires
  // inside that loop every 10 ms instead. The object must exist before the box opens.
  explicit MessageBoxUser(std::function<void(QMessageBox&)> look) {
    QObject::connect(&timer_, &QTimer::timeout, [this, look = std::move(look)] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // No modal box yet: wait for the next tick.
      if (!box) return;
      // Stopped before look runs, so only the first box is answered.
      timer_.stop();
      look(*box);
      // Pressing OK ends the box's loop, and the messageBox call that opened it returns.
      box->button(QMessageBox::Ok)->click();
    });
    timer_.start(10);
  }

 private:
  QTimer timer_;
};

class FrontEnd : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<EveryControlWindow>();
    w = window.get();
    Host().open(window);
    view = Host().widgetOf(*w);
    ASSERT_NE(view, nullptr);
    // Geometry and visual rects read by the tests are only meaningful once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  }
  void TearDown() override {
    // Some tests close the window themselves, so closing is skipped when it is already closed.
    if (w->isOpen()) Host().close(*w);
    // Lets the events posted by the close run before the next test opens its window.
    QTest::qWait(1);
  }
  std::shared_ptr<EveryControlWindow> window;
  EveryControlWindow* w = nullptr;
  QWidget* view = nullptr;
};

TEST_F(FrontEnd, ShowsEveryControlAtItsPlace) {
  EXPECT_EQ(view->windowTitle(), "Morvane（控件）");
  EXPECT_EQ(view->size(), QSize(640, 480));
  EXPECT_EQ(Widget<QLabel>(w->label)->text(), "请稍等计算公式中→");
  EXPECT_EQ(Widget<QPushButton>(w->button)->geometry(), QRect(10, 30, 80, 25));
  EXPECT_EQ(Widget<QPushButton>(w->tab)->text(), "方案计划");
  EXPECT_EQ(Widget<QLineEdit>(w->formula)->text(), "1i2");
  EXPECT_EQ(Widget<QLineEdit>(w->password)->echoMode(), QLineEdit::Password);
  EXPECT_NE(Widget<QPlainTextEdit>(w->plan), nullptr);
  EXPECT_NE(Widget<QCheckBox>(w->accumulate), nullptr);
  EXPECT_EQ(Widget<QGroupBox>(w->group)->title(), "头数");
  // Children of a group box are parented to the group's widget, and children of a picture box to
  // the panel's.
  EXPECT_EQ(Widget<QRadioButton>(w->kill)->parentWidget(), Widget<QGroupBox>(w->group));
  EXPECT_TRUE(Widget<QRadioButton>(w->kill)->isChecked());
  EXPECT_EQ(Widget<QComboBox>(w->kinds)->count(), 3);
  EXPECT_EQ(Widget<QComboBox>(w->op)->currentText(), "≥");
  EXPECT_EQ(Widget<QLabel>(w->inPanel)->parentWidget(), Host().widgetOf(w->panel));
  EXPECT_EQ(Widget<QProgressBar>(w->bar)->maximum(), 700);
  EXPECT_NE(Host().widgetOf(w->splitter), nullptr);
  auto* table = Widget<QTableView>(w->list);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->model()->headerData(2, Qt::Horizontal).toString(), "方案公式");
  // Column 3 was given width 0, so it is hidden.
  EXPECT_TRUE(table->isColumnHidden(3));
  // Each column aligns its title and its cells as the list says.
  w->list.appendRow({"★", "1", "12k3", "", "7"});
  // Appended rows reach the table later, not within appendRow, so the test waits for them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 1; }));
  const auto alignment = [&](int column) {
    // The role may also carry vertical flags; only the horizontal bits are compared.
    return table->model()->data(table->model()->index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() &
           Qt::AlignHorizontal_Mask;
  };
  EXPECT_EQ(alignment(0), Qt::AlignLeft);
  EXPECT_EQ(alignment(1), Qt::AlignHCenter);
  EXPECT_EQ(alignment(4), Qt::AlignRight);
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
}

TEST_F(FrontEnd, ModelChangesFromAWorkerReachTheWidgets) {
  // Every setter runs off the GUI thread; the widgets must still end up with the last values.
  std::thread worker([&] {
    for (int i = 0; i <= 5000; ++i) {
      w->label.setText(std::to_string(i) + " %");
      // i % 701 keeps each value within the bar's range of 0 to 700.
      w->bar.setValue(i % 701);
    }
    // 990 lies beyond the window's 640 width; the position is expected as given, not clamped.
    w->panel.setPosition(990, 73);
    w->button.setEnabled(false);
    w->accumulate.setVisible(false);
    w->tab.setHighlighted(true);
    w->kinds.setItems({"杀1头", "杀2头"});
    w->kinds.setCurrentIndex(1);
    // The model's "\r\n" shows as "\n" in the widget; typing Return gives "\r\n" back in the
    // model.
    w->plan.setText("第一行\r\n第二行");
  });
  worker.join();
  // The label's last value arriving does not show the later setters have arrived, hence the extra
  // 50 ms wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Widget<QLabel>(w->label)->text() == "5000 %"; }));
  QTest::qWait(50);
  EXPECT_EQ(Host().widgetOf(w->panel)->pos(), QPoint(990, 73));
  EXPECT_FALSE(Widget<QPushButton>(w->button)->isEnabled());
  EXPECT_TRUE(Widget<QCheckBox>(w->accumulate)->isHidden());
  EXPECT_EQ(Widget<QComboBox>(w->kinds)->currentText(), "杀2头");
  EXPECT_EQ(Widget<QPlainTextEdit>(w->plan)->toPlainText(), "第一行\n第二行");
}

TEST_F(FrontEnd, AClickRunsTheHandlerOnTheGuiThread) {
  std::atomic<int> clicks{0};
  // A plain bool does here because the handler is expected to run on this same thread, inside
  // HandlePostedInput.
  bool onGui = false;
  w->button.onClick = [&] {
    onGui = OnGuiThread();
    ++clicks;
  };
  QTest::mouseClick(Widget<QPushButton>(w->button), Qt::LeftButton);
  HandlePostedInput();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(onGui);
}

TEST_F(FrontEnd, UserInputChangesTheModel) {
  int ticked = 0, chosen = 0;
  w->accumulate.onClick = [&] { ++ticked; };
  w->kinds.onSelectionChanged = [&] { ++chosen; };

  QTest::keyClicks(Widget<QLineEdit>(w->formula), "k3");
  // Typed text is in the model straight away, with no pass of the event loop in between.
  EXPECT_EQ(w->formula.text(), "1i2k3");
  auto* plan = Widget<QPlainTextEdit>(w->plan);
  QTest::keyClicks(plan, "a");
  QTest::keyClick(plan, Qt::Key_Return);
  QTest::keyClicks(plan, "b");
  EXPECT_EQ(w->plan.text(), "a\r\nb");
  QTest::mouseClick(Widget<QCheckBox>(w->accumulate), Qt::LeftButton);
  HandlePostedInput();
  EXPECT_TRUE(w->accumulate.checked());
  QTest::mouseClick(Widget<QRadioButton>(w->keep), Qt::LeftButton);
  HandlePostedInput();
  EXPECT_TRUE(w->keep.checked());
  EXPECT_FALSE(w->kill.checked());
  // A click on a radio button that is already checked leaves it checked.
  QTest::mouseClick(Widget<QRadioButton>(w->keep), Qt::LeftButton);  // checked stays checked
  HandlePostedInput();
  EXPECT_TRUE(Widget<QRadioButton>(w->keep)->isChecked());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Widget<QRadioButton>(w->kill)->isChecked(); }));
  // Down moves the selection from index 0 to 1, the one change that should reach
  // onSelectionChanged.
  QTest::keyClick(Widget<QComboBox>(w->kinds), Qt::Key_Down);
  HandlePostedInput();
  EXPECT_EQ(w->kinds.currentIndex(), 1);
  Widget<QComboBox>(w->op)->setEditText("≤");
  EXPECT_EQ(w->op.text(), "≤");
  // Exactly one tick and one selection: setting the edit text of op did not raise
  // onSelectionChanged.
  EXPECT_EQ(ticked, 1);
  EXPECT_EQ(chosen, 1);
}

TEST_F(FrontEnd, TimerTicksOnTheGuiThread) {
  std::atomic<int> ticks{0};
  std::atomic<bool> onGui{true};
  w->timer.onTick = [&] {
    // Stays true only if every tick so far ran on the GUI thread.
    onGui = onGui && OnGuiThread();
    ++ticks;
  };
  // The interval is set from another thread, yet the ticks must still come on the GUI thread.
  std::thread([&] { w->timer.setInterval(5); }).join();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }));
  // Interval 0 stops the timer before the lambda's captures go out of scope.
  w->timer.setInterval(0);
  EXPECT_TRUE(onGui);
}

TEST_F(FrontEnd, AWorkerFillsTheListViewAndTheTableFollows) {
  constexpr int kRows = 100000;
  auto* table = Widget<QTableView>(w->list);
  int insertions = 0;
  // Counts the model's insert notifications, to compare with the number of appends.
  QObject::connect(table->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
  // The Worker passes its stop token and then kRows as rows to the function.
  Worker worker([&](std::stop_token, int rows) {
    for (int i = 0; i < rows; ++i)
      w->list.appendRow({"", std::to_string(i + 1), "formula " + std::to_string(i)});
  }, kRows);
  // 20 seconds allowed for 100000 rows to reach the model.
  EXPECT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == kRows; }, 20000));
  worker.wait();
  EXPECT_EQ(table->model()->index(kRows - 1, 2).data().toString(), "formula 99999");
  // Fewer than 2000 insert notifications for 100000 appends means rows arrive in batches averaging
  // more than 50.
  EXPECT_LT(insertions, kRows / 50);  // many appends, few updates of the view

  w->list.ensureVisible(kRows - 1);
  w->list.setCurrentRow(kRows - 2);
  // setCurrentRow takes effect later, so the table's current row is waited for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return table->currentIndex().row() == kRows - 2; }));
  QRect last = table->visualRect(table->model()->index(kRows - 1, 1));
  EXPECT_TRUE(table->viewport()->rect().intersects(last));

  // Right after sorting, the check expects "100000", the largest row number, in the first row, so
  // this ordering puts larger numbers first.
  w->list.sort([](const ui::ListRow& a, const ui::ListRow& b) {
    return std::stoi(b.cells[1]) - std::stoi(a.cells[1]);
  });
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return table->model()->index(0, 1).data().toString() == "100000"; }));
  w->list.deleteAll();
  EXPECT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 0; }));
}

TEST_F(FrontEnd, ListEventsAndTheContextMenu) {
  for (int i = 0; i < 5; ++i) w->list.appendRow({"", std::to_string(i + 1), "f"});
  auto* table = Widget<QTableView>(w->list);
  ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 5; }));
  std::vector<std::string> events;
  // The expected list shows a row change is reported before the click that caused it.
  w->list.onCurrentRowChanged = [&] { events.push_back("row " + std::to_string(w->list.currentRow())); };
  w->list.onLeftClick = [&] { events.push_back("left"); };
  w->list.onActivated = [&] { events.push_back("activated"); };
  w->list.onHeaderClick = [&](int column) { events.push_back("header " + std::to_string(column)); };
  w->list.onRightClick = [&] {
    events.push_back("right");
    w->menu.popup();
  };
  w->menu.item(1).onClick = [&] { events.push_back("全不选"); };

  QPoint row2 = table->visualRect(table->model()->index(2, 1)).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row2);
  // The expected list has only one "left" and one "row 2", so the double click on the current row
  // adds just "activated".
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row2);
  QHeaderView* header = table->horizontalHeader();
  // Five pixels into section 2 and halfway down, so the click lands on column 2's title.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
  QPoint row4 = table->visualRect(table->model()->index(4, 1)).center();
  // Sent directly to the viewport at row 4, which first makes row 4 current and then raises
  // onRightClick.
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, row4, table->viewport()->mapToGlobal(row4));
  QApplication::sendEvent(table->viewport(), &menuEvent);

  QMenu* popup = nullptr;
  // The menu shows asynchronously, so the test waits for it to become the active popup.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return popup != nullptr;
  }));
  ASSERT_EQ(popup->actions().size(), 2);
  EXPECT_EQ(popup->actions()[0]->text(), "全选");
  popup->actions()[1]->trigger();
  // Triggering an action directly does not close the menu, so it is closed by hand.
  popup->close();
  HandlePostedInput();
  EXPECT_EQ(events, (std::vector<std::string>{"row 2", "left", "activated", "header 2",
                                              "row 4", "right", "全不选"}));
}

// What the desktop may set: activate a list row on a single click.
class SingleClickActivates : public QProxyStyle {
 public:
  // Asks item views to activate on a single click; the next test installs it to show the list
  // ignores that request.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_ItemView_ActivateItemOnSingleClick) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

TEST_F(FrontEnd, ARowIsActivatedByDoubleClickOrEnterOnly) {
  for (int i = 0; i < 3; ++i) w->list.appendRow({"", std::to_string(i + 1), "f"});
  auto* table = Widget<QTableView>(w->list);
  ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 3; }));
  SingleClickActivates style;
  // setStyle does not take ownership; the style is local, so it is removed again before the test
  // ends.
  table->setStyle(&style);
  int activations = 0;
  w->list.onActivated = [&] { ++activations; };

  const QPoint row1 = table->visualRect(table->model()->index(1, 1)).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row1);
  HandlePostedInput();
  EXPECT_EQ(activations, 0);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row1);
  HandlePostedInput();
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(w->list.currentRow(), 1);
  QTest::keyClick(table, Qt::Key_Return);
  QTest::keyClick(table, Qt::Key_Enter);
  HandlePostedInput();
  // One double click plus Return and Enter, one activation each, makes 3.
  EXPECT_EQ(activations, 3);
  table->setStyle(nullptr);
}

TEST_F(FrontEnd, ACutOffCellShowsItsWholeTextAsTooltip) {
  // Far wider than the 150-pixel formula column, so the cell is cut off.
  const std::string longFormula = "ajbkcldiejfkgiajbkcldiejfkgiajbkcldiejfkgiajbkcldiejfkg";
  w->list.appendRow({"", "1", longFormula});
  w->list.appendRow({"", "2", "1i2"});
  auto* table = Widget<QTableView>(w->list);
  ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 2; }));
  const auto tooltipAt = [&](int row) {
    // Hides any earlier tooltip and waits, so isVisible afterwards reflects only this help event.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    const QPoint at = table->visualRect(table->model()->index(row, 2)).center();
    QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tooltipAt(0), QString::fromStdString(longFormula));
  // "1i2" fits its cell, so no tooltip shows and the lambda returns an empty string.
  EXPECT_EQ(tooltipAt(1), "");
  QToolTip::hideText();
}

TEST_F(FrontEnd, AListEmptiedAndFilledAgainShowsItsTop) {
  auto fill = [&] {
    for (int i = 0; i < 300; ++i) w->list.appendRow({"", std::to_string(i + 1), "f"});
  };
  fill();
  auto* table = Widget<QTableView>(w->list);
  ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 300; }));
  table->scrollToBottom();
  // The view must really be scrolled down, or a top position afterwards would prove nothing.
  ASSERT_GT(table->verticalScrollBar()->value(), 0);
  // Emptied and filled again between two updates of the view, as a new
  // search does.
  std::thread([&] {
    w->list.deleteAll();
    fill();
  }).join();
  EXPECT_TRUE(QTest::qWaitFor([&] { return table->model()->index(299, 1).data().toString() == "300"; }));
  QTest::qWait(50);
  // The refilled list is back at the top, not left at the old scroll position.
  EXPECT_EQ(table->verticalScrollBar()->value(), 0);
}

TEST_F(FrontEnd, ARowScrolledIntoViewIsNotLeftUnderTheScrollBar) {
  // Wider columns than the list: a horizontal scroll bar takes room too.
  w->list.setColumns({{"", 20}, {"排列", 50}, {"方案公式", 260}, {"准确率", 80}});
  std::thread([&] {
    for (int i = 0; i < 1000; ++i) w->list.appendRow({"", std::to_string(i + 1), "f", "80"});
    w->list.ensureVisible(999);
  }).join();
  auto* table = Widget<QTableView>(w->list);
  ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 1000; }));
  QTest::qWait(50);
  ASSERT_TRUE(table->horizontalScrollBar()->isVisible());
  const QRect last = table->visualRect(table->model()->index(999, 1));
  // The viewport excludes the scroll bars, so the last row's bottom must lie within its height.
  EXPECT_LE(last.bottom(), table->viewport()->height());
}

TEST_F(FrontEnd, LabelsAndDividersLetClicksThroughToTheControlUnder) {
  struct Case {
    const char* name;
    std::function<ui::Control&(ui::Window&)> lay;
  };
  const Case cases[] = {
      {"label", [](ui::Window& window) -> ui::Control& {
         return window.add<ui::Label>("透明标签2", ui::Rect{0, 0, 80, 30}, "累加");
       }},
      {"divider", [](ui::Window& window) -> ui::Control& {
         return window.add<ui::Splitter>("分隔条1", ui::Rect{0, 0, 80, 30}, ui::Orientation::Horizontal);
       }},
  };
  for (const Case& c : cases) {
    auto window = std::make_shared<ui::Window>("Morvane（遮挡）", 200, 100);
    auto& box = window->add<ui::CheckBox>("选择框6", ui::Rect{20, 8, 16, 16});
    // The overlay is added after the check box, so it lies on top of it.
    c.lay(*window);  // added later, so it lies on top
    Host().open(window);
    QWidget* top = Host().widgetOf(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    // (28, 16) is the centre of the box at {20, 8, 16, 16}; clicking through the window handle
    // lets hit-testing find the top control.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, QPoint(28, 16));
    EXPECT_TRUE(box.checked()) << c.name;
    Host().close(*window);
  }
}

TEST_F(FrontEnd, QtsOwnDialogsSpeakChinese) {
  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
  // The standard texts come out as 取消 and 打开, so Chinese Qt translations must be in effect for the
  // run.
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "取消");
  EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), "打开");
}

TEST_F(FrontEnd, AMessageBoxIsWideEnoughForItsCaption) {
  const QString caption = "周期设置失败：计划周期保存不成功，请稍后再试";
  int width = 0;
  QFont font;
  MessageBoxUser user([&](QMessageBox& box) {
    width = box.width();
    font = box.font();
  });
  // The first argument is the text and the second the window title, so the long string is the
  // title. The call blocks until user presses OK.
  ui::CurrentHost().messageBox("失败", caption.toStdString());
  // The title is measured in the box's font made bold, and the box must exceed that width by more
  // than 100 pixels.
  font.setBold(true);
  EXPECT_GT(width, QFontMetrics(font).horizontalAdvance(caption) + 100);
}

TEST_F(FrontEnd, ALaterWindowIsAWindowOfItsOwnAndAModalOneStaysAboveItsOwner) {
  auto other = std::make_shared<ui::Window>("Morvane（收藏夹）", 300, 200, ui::Frame::None);
  Host().open(other);
  QWidget* otherView = Host().widgetOf(*other);
  ASSERT_NE(otherView, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(otherView));
  // Its own taskbar entry, and the first window can come in front of it.
  EXPECT_EQ(otherView->windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(otherView->windowType(), Qt::Window);
  EXPECT_FALSE(otherView->windowFlags() & Qt::WindowStaysOnTopHint);

  otherView->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(otherView));
  auto modal = std::make_shared<ui::Window>("Morvane（整合统计）", 200, 100);
  QWindow* ownerOfModal = nullptr;
  modal->onCreated = [&] {
    // Posted with a zero delay, so it runs inside the modal loop after the window has been
    // created; it records the owner and then closes the window.
    QTimer::singleShot(0, [&] {
      ownerOfModal = Host().widgetOf(*modal)->windowHandle()->transientParent();
      modal->close();
    });
  };
  // A modal open blocks until the window closes; its owner is expected to be the window active at
  // that moment, other.
  Host().open(modal, ui::Modality::Modal);
  EXPECT_EQ(ownerOfModal, otherView->windowHandle());

  // Opened again from behind the first window, minimised: it comes back in front.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  otherView->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return other->minimised(); }));
  // Opening a minimised window again restores and activates it.
  Host().open(other);
  EXPECT_TRUE(QTest::qWaitForWindowActive(otherView));
  EXPECT_FALSE(other->minimised());
  EXPECT_FALSE(otherView->isMinimized());
  Host().close(*other);
}

TEST_F(FrontEnd, AMessageBoxFromAWorkerWaitsForTheUser) {
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    // Blocks the worker until the user answers; returned must still be false while the box is up.
    ui::CurrentHost().messageBox("已经复制方案到剪切板", "提示", ui::Icon::Information);
    returned = true;
  });
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool returnedBeforeAnswer = true;
  MessageBoxUser user([&](QMessageBox& box) {
    text = box.text();
    caption = box.windowTitle();
    icon = box.icon();
    returnedBeforeAnswer = returned;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return returned.load(); }));
  worker.join();
  EXPECT_EQ(text, "已经复制方案到剪切板");
  EXPECT_EQ(caption, "提示");
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_FALSE(returnedBeforeAnswer);
}

TEST_F(FrontEnd, AWindowClosedWhileItsMessageBoxIsOpenTakesTheBoxAlong) {
  // Makes this window the active one, so the box opens over it.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    ui::CurrentHost().messageBox("计算完成", "提示");
    returned = true;
  });
  // While the box waits, the window under it closes (a worker's posted close).
  QTimer user;
  // Nobody presses OK here: the worker returns only because closing the window closes its box too.
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return;
    user.stop();
    Host().close(*w);
  });
  user.start(10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return returned.load(); }));
  worker.join();
  EXPECT_FALSE(w->isOpen());
}

TEST_F(FrontEnd, ClosingByTheUserRunsTheDestroyingHandler) {
  bool destroying = false;
  w->onDestroying = [&] { destroying = true; };
  // QWidget::close stands for the user's close; onDestroying runs and the host forgets the widget.
  view->close();
  HandlePostedInput();
  EXPECT_TRUE(destroying);
  EXPECT_FALSE(w->isOpen());
  EXPECT_EQ(Host().widgetOf(*w), nullptr);
}

TEST(FrontEndWindows, AButtonCaptionTooWideForItIsDrawnSmallerNotCutOff) {
  auto window = std::make_shared<ui::Window>("Morvane（按钮）", 200, 100);
  auto& narrow = window->add<ui::PictureButton>("按钮13", ui::Rect{8, 40, 74, 28}, "CPU频率设置");
  auto& fitting = window->add<ui::PictureButton>("按钮4", ui::Rect{85, 40, 74, 28}, "计算公式");
  Host().open(window);
  for (ui::Control* control : {static_cast<ui::Control*>(&narrow), static_cast<ui::Control*>(&fitting)}) {
    auto* button = dynamic_cast<CaptionButton*>(Host().widgetOf(*control));
    ASSERT_NE(button, nullptr);
    QStyleOptionButton option;
    // Built as the button itself would be drawn, so subElementRect gives the width left for the
    // caption.
    option.initFrom(button);
    option.text = button->text();
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    EXPECT_LE(QFontMetrics(button->captionFont()).horizontalAdvance(button->text()), room) << control->text();
  }
  auto* shrunk = dynamic_cast<CaptionButton*>(Host().widgetOf(narrow));
  // QFontInfo resolves both fonts to pixels, whether each was set in points or in pixels.
  EXPECT_LT(QFontInfo(shrunk->captionFont()).pixelSize(), QFontInfo(shrunk->font()).pixelSize());
  auto* kept = dynamic_cast<CaptionButton*>(Host().widgetOf(fitting));
  // A caption that fits keeps the button's own font.
  EXPECT_EQ(kept->captionFont(), kept->font());
  Host().close(*window);
}

TEST(FrontEndWindows, AWindowWithoutTitleBarIsDraggedByItsBackground) {
  auto window = std::make_shared<ui::Window>("", 300, 200, ui::Frame::None);
  window->setPosition(100, 100);
  Host().open(window);
  QWidget* view = Host().widgetOf(*window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  EXPECT_TRUE(view->windowFlags() & Qt::FramelessWindowHint);
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(view, QPoint(60, 40));
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(60, 40));
  // Dragged by (50, 30) from (100, 100), so the window ends at (150, 130).
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry().x == 150; }));
  EXPECT_EQ(window->geometry().y, 130);
  Host().close(*window);
}

TEST(FrontEndWindows, AWindowWithATitleButNoButtonsClosesOnlyByCode) {
  auto window = std::make_shared<ui::Window>("Morvane→挂机窗口", 300, 200, ui::Frame::TitleOnly);
  Host().open(window);
  QWidget* view = Host().widgetOf(*window);
  // A title-only window ignores the system's close command and stays open; code can still minimise
  // and close it.
  view->close();  // the system's close command
  EXPECT_TRUE(window->isOpen());
  window->setMinimised(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->isMinimized(); }));
  window->close();
  EXPECT_FALSE(window->isOpen());
}

TEST(FrontEndWindows, AModalOpenReturnsWhenTheWindowCloses) {
  auto window = std::make_shared<ui::Window>("法律免责声明", 300, 200);
  // Captures a raw pointer: capturing the shared_ptr in the window's own handler would keep the
  // window alive for ever.
  window->onCreated = [w = window.get()] {
    QTimer::singleShot(20, [w] { w->close(); });
  };
  // Blocks until the timer started in onCreated closes the window 20 ms after creation.
  Host().open(window, ui::Modality::Modal);
  EXPECT_FALSE(window->isOpen());
}

}  // namespace
}  // namespace morvane::qt

int main(int argc, char** argv) { return RunOffscreenQtTests(argc, argv, "morvane-qt-test"); }
