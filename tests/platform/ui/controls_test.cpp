/*
 * Tests the ui controls without a real front end. SampleWindow holds controls in three containers,
 * the window itself, a group box and a picture box, and each test builds its own. The tests drive
 * controls as a user would, by click, select and edit, and as code would, by setters, then compare
 * which handlers run and which changes reach a WindowObserver. Tests that need deferred calls
 * create a TestHost and drain its queue with runUiTasks.
 */
#include "platform/ui/window.h"
#include "platform/ui/test_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::ui {
namespace {

struct SampleWindow : Window {
  SampleWindow() : Window("样例", 400, 300) {}
  Button& okButton = add<Button>("按钮1", Rect{10, 10, 75, 25}, "确认");
  GroupBox& group = add<GroupBox>("分组框1", Rect{10, 50, 200, 100}, "分组");
  RadioButton& keepRadio = group.add<RadioButton>("单选框1", Rect{8, 16, 40, 20}, "出");
  RadioButton& killRadio = group.add<RadioButton>("单选框2", Rect{50, 16, 40, 20}, "杀", true);
  PictureBox& panel = add<PictureBox>("图片框1", Rect{220, 50, 80, 24});
  // The panel's radio button starts checked just as the group's second one does, which the test
  // allows because each container keeps its own choice.
  RadioButton& panelRadio = panel.add<RadioButton>("单选框3", Rect{0, 0, 40, 20}, "出", true);
  CheckBox& accumulate = add<CheckBox>("选择框5", Rect{10, 160, 60, 20}, "累加");
  ComboBox& kinds = add<ComboBox>("组合框4", Rect{10, 190, 100, 20},
                                  std::vector<std::string>{"头数", "尾数", "尾数"}, 0);
  ComboBox& operators = add<ComboBox>("组合框6", Rect{120, 190, 48, 20},
                                      std::vector<std::string>{"=", "≥", "≤"}, 1, true);
};

// Records what a front end would be told.
struct Recorder : WindowObserver {
  std::vector<Control*> seen;
  void changed(Control* control) override { seen.push_back(control); }
};

TEST(Window, FindsControlsByTheirOwnNamesAndKeepsContainers) {
  SampleWindow w;
  EXPECT_EQ(w.find("按钮1"), &w.okButton);
  EXPECT_EQ(w.find<Button>("按钮1"), &w.okButton);
  EXPECT_EQ(w.find<CheckBox>("按钮1"), nullptr);
  EXPECT_EQ(w.find("按钮99"), nullptr);
  EXPECT_EQ(w.keepRadio.parent(), &w.group);
  EXPECT_EQ(w.okButton.parent(), nullptr);
  EXPECT_EQ(w.keepRadio.window(), &w);
  // Nine controls: the button, group box, two group radios, picture box, its radio, check box and
  // two combo boxes, so controls() includes those inside containers.
  EXPECT_EQ(w.controls().size(), 9u);
  EXPECT_THROW(w.add<Label>("按钮1", Rect{}), std::logic_error);
}

// A user's edit, or a text that code offers, that measures more than the
// box's limit leaves the box as it was and runs onTooLong afterwards; code
// may set any text.
TEST(Controls, ATextOverTheLimitIsRefused) {
  TestHost host;
  struct EditWindow : Window {
    EditWindow() : Window("样例", 400, 300) {}
    EditBox& formula = add<EditBox>("编辑框1", Rect{10, 10, 200, 20}, "1k2");
  } w;
  int refused = 0;
  w.formula.onTooLong = [&] { ++refused; };
  const EditBox::Measure bytes = [](std::string_view text) { return text.size(); };
  // A Chinese character counts two, as in GBK.
  const EditBox::Measure doubleWide = [](std::string_view text) {
    std::size_t units = 0;
    // Counts 1 for an ASCII byte, 2 for a UTF-8 lead byte and 0 for a continuation byte: 开奖 is two
    // three-byte characters and measures 4, 开奖1 measures 5.
    for (unsigned char c : text) units += c < 0x80 ? 1 : (c & 0xC0) == 0xC0 ? 2 : 0;
    return units;
  };
  // Limit 0 with no measure sets no limit, so 200,000 characters are kept; otherwise the limit
  // counts in the units the measure returns.
  const struct {
    std::size_t limit;
    EditBox::Measure measure;
    std::string text;
    std::string kept;
  } cases[] = {
      {0, nullptr, std::string(200'000, '7'), std::string(200'000, '7')},
      {4, bytes, "ajbk", "ajbk"},
      {4, bytes, "ajbkc", "ajbk"},
      {4, bytes, "开奖", "ajbk"},  // six bytes
      {6, bytes, "开奖", "开奖"},
      {4, doubleWide, "开奖", "开奖"},
      {4, doubleWide, "开奖1", "ajbk"},
  };
  for (const bool byCode : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text.substr(0, 8) + (byCode ? " offered" : " typed"));
      w.formula.setText("ajbk");
      w.formula.setLimit(c.limit, c.measure);
      const int before = refused;
      // A typed edit gives no result and counts as taken; offer returns whether the text was
      // taken.
      const bool taken = byCode ? w.formula.offer(c.text) : (w.formula.edit(c.text), true);
      // onTooLong is expected to run only once UI tasks run, not while the edit or offer call is
      // still on the stack.
      EXPECT_EQ(refused, before) << "not inside the caller";
      host.runUiTasks();
      EXPECT_EQ(w.formula.text(), c.kept);
      EXPECT_EQ(refused - before, c.text == c.kept ? 0 : 1);
      EXPECT_EQ(taken, !byCode || c.text == c.kept);
    }
  // setText ignores the limit of 4 left from the last case, so all 13 letters stay.
  w.formula.setText("ajbkcldiejfkg");
  EXPECT_EQ(w.formula.text(), "ajbkcldiejfkg");
}

TEST(Controls, UserActionsRunHandlersButSettingByCodeDoesNot) {
  SampleWindow w;
  int clicks = 0, ticks = 0, selections = 0;
  w.okButton.onClick = [&] { ++clicks; };
  w.accumulate.onClick = [&] { ++ticks; };
  w.kinds.onSelectionChanged = [&] { ++selections; };

  w.okButton.click();
  w.accumulate.click();
  EXPECT_TRUE(w.accumulate.checked());
  w.accumulate.setChecked(false);
  // setCurrentIndex is by code and runs no handler; select acts as the user and runs
  // onSelectionChanged once.
  w.kinds.setCurrentIndex(1);
  w.kinds.select(2);
  EXPECT_EQ(std::vector({clicks, ticks, selections}), std::vector({1, 1, 1}));
  EXPECT_EQ(w.kinds.currentIndex(), 2);

  // A disabled or hidden control cannot be clicked by the user.
  w.okButton.setEnabled(false);
  w.okButton.click();
  w.accumulate.setVisible(false);
  w.accumulate.click();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(w.accumulate.checked());
}

TEST(Controls, RadioButtonsExcludeEachOtherWithinTheirContainerOnly) {
  SampleWindow w;
  int clicks = 0;
  w.keepRadio.onClick = [&] { ++clicks; };
  w.keepRadio.click();
  EXPECT_TRUE(w.keepRadio.checked());
  EXPECT_FALSE(w.killRadio.checked());
  EXPECT_TRUE(w.panelRadio.checked());  // another container
  w.killRadio.setChecked(true);         // by code as well
  EXPECT_FALSE(w.keepRadio.checked());
  w.keepRadio.click();
  w.keepRadio.click();  // clicking the checked one keeps it checked
  EXPECT_TRUE(w.keepRadio.checked());
  // Three clicks: one at the start and two after, including the one on the already checked button;
  // the setChecked call in between runs no handler.
  EXPECT_EQ(clicks, 3);
}

TEST(Controls, ComboBoxTextFollowsItsKind) {
  SampleWindow w;
  EXPECT_EQ(w.kinds.text(), "头数");
  w.kinds.setText("尾数");  // a list box selects the first item with that text
  EXPECT_EQ(w.kinds.currentIndex(), 1);
  w.kinds.setText("五行");
  // A text that is no item clears the selection to -1 and the text to empty; an index out of range
  // does the same.
  EXPECT_EQ(w.kinds.currentIndex(), -1);
  EXPECT_EQ(w.kinds.text(), "");
  w.kinds.setCurrentIndex(7);
  EXPECT_EQ(w.kinds.currentIndex(), -1);

  EXPECT_EQ(w.operators.text(), "≥");
  w.operators.setText(">>");  // an editable box keeps what was typed
  EXPECT_EQ(w.operators.text(), ">>");
  EXPECT_EQ(w.operators.currentIndex(), 1);

  w.kinds.setItems({"杀1头", "杀2头"});
  EXPECT_EQ(w.kinds.currentIndex(), -1);
  EXPECT_EQ(w.kinds.item(1), "杀2头");
  EXPECT_EQ(w.kinds.item(2), "");
}

TEST(Controls, TellTheFrontEndOnlyAboutRealChanges) {
  SampleWindow w;
  auto recorder = std::make_shared<Recorder>();
  w.setObserver(recorder);
  w.okButton.setText("确认");  // unchanged
  w.okButton.setText("取消");
  w.kinds.setCurrentIndex(0);  // unchanged
  w.kinds.setText("头数");      // unchanged
  w.kinds.setCurrentIndex(1);
  w.panel.setPosition(990, 73);
  w.setTitle("新标题");
  w.setMinimised(true);
  EXPECT_EQ(recorder->seen,
            (std::vector<Control*>{&w.okButton, &w.kinds, &w.panel, nullptr, nullptr}));
  EXPECT_EQ(w.panel.geometry(), (Rect{990, 73, 80, 24}));
}

TEST(Controls, ProgressBarTimerAndMenu) {
  Window w("", 100, 100, Frame::None);
  auto& bar = w.add<ProgressBar>("进度条1", Rect{0, 0, 688, 12}, 0, 700);
  bar.setValue(688);
  EXPECT_EQ(std::vector({bar.minimum(), bar.maximum(), bar.value()}),
            std::vector({0, 700, 688}));

  auto& timer = w.add<Timer>("时钟1");
  int ticks = 0;
  timer.onTick = [&] { ++ticks; };
  timer.setInterval(10);
  timer.tick();
  EXPECT_EQ(timer.interval(), 10);
  EXPECT_EQ(ticks, 1);

  auto& menu = w.add<Menu>("操作", std::vector<std::string>{"全选", "全不选"});
  std::vector<int> chosen;
  menu.item(0).onClick = [&] { chosen.push_back(0); };
  menu.item(1).onClick = [&] { chosen.push_back(1); };
  menu.choose(1);
  menu.choose(5);
  EXPECT_EQ(chosen, std::vector({1}));
  EXPECT_EQ(menu.item(0).text, "全选");
}

}  // namespace
}  // namespace morvane::ui
