#include "numberfilter/assistant_window.h"

#include <gtest/gtest.h>

#include "platform/ui/test_host.h"

namespace morvane {
namespace {

NumberSet Every(int first, int last, int step = 1) {
  NumberSet set = 0;
  for (int n = first; n <= last; n += step) set |= NumberSet{1} << n;
  return set;
}
NumberSet Except(NumberSet removed) { return kAllNumbers & ~removed; }

class AssistantWindowTest : public ::testing::Test {
 protected:
  NumberSelectionAssistantWindow& Open() {
    OpenNumberSelectionAssistantWindow();
    auto* window = dynamic_cast<NumberSelectionAssistantWindow*>(host_.openWindows().back());
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // A box or a radio button, clicked by its own name as the user would.
  static void Click(NumberSelectionAssistantWindow& window, const std::string& id) {
    auto* control = window.find<ui::CheckBox>(id);
    ASSERT_NE(control, nullptr) << id;
    control->click();
  }
  static void Run(NumberSelectionAssistantWindow& window) {
    window.runButton.click();
    window.filterRun.wait();
  }
  static void ExpectResult(const NumberSelectionAssistantWindow& window, NumberSet left) {
    EXPECT_EQ(window.resultBox.text(), NumbersText(left));
    EXPECT_EQ(window.remainingLabel.text(), RemainingText(left));
  }

  ui::TestHost host_;
};

TEST_F(AssistantWindowTest, OpensInItsDesignStateShowingAllNumbers) {
  NumberSelectionAssistantWindow& window = Open();
  EXPECT_EQ(window.title(), "Morvane(选号辅助)");
  EXPECT_EQ(window.typedNumbersBox.text(), "格式1,5,9,01,05,09等，可以粘贴");
  EXPECT_EQ(window.resultBox.text(),
            "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 "
            "34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 ");
  EXPECT_EQ(window.remainingLabel.text(), "剩余：49注");
  int boxes = 0, radios = 0;
  for (const ui::Control* control : window.controls()) {
    if (auto* radio = dynamic_cast<const ui::RadioButton*>(control)) {
      ++radios;
      EXPECT_EQ(radio->checked(), radio->text() == "杀") << radio->id();
    } else if (auto* box = dynamic_cast<const ui::CheckBox*>(control)) {
      ++boxes;
      EXPECT_FALSE(box->checked()) << box->id();
    }
  }
  EXPECT_EQ(boxes, 139);
  EXPECT_EQ(radios, 34);
  for (int g = 0; g < kFilterGroupCount; ++g)
    EXPECT_EQ(window.groups[g].boxes.size(), FilterBoxes(static_cast<FilterGroup>(g)).size()) << g;

  // Nothing ticked and every group at 杀: a run leaves all 49.
  Run(window);
  ExpectResult(window, kAllNumbers);

  // A second 选号工具 brings the open window back instead of another.
  window.setMinimised(true);
  OpenNumberSelectionAssistantWindow();
  EXPECT_EQ(host_.openWindows().size(), 1u);
  EXPECT_FALSE(window.minimised());
}

// Every group's 出 and 杀 through the window: the radio and the boxes are
// clicked by their own names, then 综合统计 runs.
TEST_F(AssistantWindowTest, EachGroupExcludesAndKeeps) {
  struct Case {
    const char* what;
    const char* radio;
    std::vector<std::string> boxes;
    NumberSet left;
    const char* typed = nullptr;
  };
  const NumberSet sumOdd = Every(1, 9, 2) | Every(10, 18, 2) | Every(21, 29, 2) | Every(30, 38, 2) | Every(41, 49, 2);
  const NumberSet sumSmall = Every(1, 6) | Every(10, 15) | Every(20, 24) | Every(30, 33) | Every(40, 42);
  const NumberSet green = Members({5, 6, 11, 16, 17, 21, 22, 27, 28, 32, 33, 38, 39, 43, 44, 49});
  const std::vector<std::string> allHeads = {"选择框86", "选择框87", "选择框88", "选择框89", "选择框90"};
  const std::vector<std::string> allZodiacs = {"选择框27", "选择框28", "选择框32", "选择框33", "选择框34", "选择框35",
                                               "选择框36", "选择框37", "选择框38", "选择框39", "选择框40", "选择框41"};
  const Case cases[] = {
      {"typed 杀, the same number twice", "单选框5", {}, Except(Members({1})), "1,01"},
      {"typed 出, an empty piece and a final comma", "单选框6", {}, Members({5, 7}), "5,,7,"},
      {"heads 杀 0", "单选框2", {"选择框86"}, Every(10, 49)},
      {"heads 出 nothing", "单选框1", {}, 0},
      {"heads 出 0 and 1", "单选框1", {"选择框86", "选择框87"}, Every(1, 19)},
      {"heads 杀 all", "单选框2", allHeads, 0},
      {"heads 出 all", "单选框1", allHeads, kAllNumbers},
      {"tails 杀 0", "单选框8", {"选择框20"}, Except(Members({10, 20, 30, 40}))},
      {"tails 出 9", "单选框7", {"选择框11"}, Members({9, 19, 29, 39, 49})},
      {"tails 出 nothing", "单选框7", {}, 0},
      {"sum tails 杀 0", "单选框10", {"选择框1"}, Except(Members({19, 28, 37, 46}))},
      {"sum tails 出 3", "单选框9", {"选择框4"}, Members({3, 12, 21, 30, 49})},
      {"numbers 出 nothing", "单选框19", {}, kAllNumbers},
      {"numbers 出 07", "单选框19", {"选择7"}, Members({7})},
      {"numbers 杀 01 and 49", "单选框20", {"选择1", "选择49"}, Except(Members({1, 49}))},
      {"odd/even 杀 单", "单选框14", {"选择框21"}, Every(2, 48, 2)},
      {"odd/even 出 单", "单选框13", {"选择框21"}, Every(1, 49, 2)},
      {"odd/even 出 nothing", "单选框13", {}, kAllNumbers},
      {"sum odd/even 出 合单", "单选框27", {"选择框103"}, sumOdd},
      {"sum odd/even 杀 合单", "单选框28", {"选择框103"}, Except(sumOdd)},
      {"big/small 杀 大", "单选框12", {"选择框23"}, Every(1, 24)},
      {"big/small 出 大", "单选框11", {"选择框23"}, Every(25, 49)},
      {"sum big/small 出 合小", "单选框23", {"选择框26"}, sumSmall},
      {"sum big/small 杀 合大", "单选框24", {"选择框102"}, sumSmall},
      {"zodiacs 出 羊 and 鼠", "单选框25", {"选择框37", "选择框27"}, Members({1, 8, 13, 20, 25, 32, 37, 44, 49})},
      {"zodiacs 杀 鼠", "单选框26", {"选择框27"}, Except(Members({8, 20, 32, 44}))},
      {"zodiacs 出 nothing", "单选框25", {}, kAllNumbers},
      {"zodiacs 杀 all", "单选框26", allZodiacs, 0},
      {"zodiacs 出 all", "单选框25", allZodiacs, kAllNumbers},
      {"elements 杀 火", "单选框18", {"选择框59"}, Except(Members({7, 8, 21, 22, 29, 30, 37, 38}))},
      {"elements 出 水", "单选框17", {"选择框56"}, Members({3, 4, 11, 12, 19, 20, 33, 34, 41, 42, 49})},
      {"waves 出 绿波", "单选框15", {"选择框30"}, green},
      {"waves 杀 红波 and 蓝波", "单选框16", {"选择框29", "选择框31"}, green},
      {"half heads 出 0双", "单选框3", {"选择框43"}, Members({2, 4, 6, 8})},
      {"half heads 杀 4单", "单选框4", {"选择框50"}, Except(Members({41, 43, 45, 47, 49}))},
      {"half odd/even 杀 单小", "单选框22", {"选择框66"}, Except(Every(1, 23, 2))},
      {"half odd/even 出 双大", "单选框21", {"选择框63"}, Every(26, 48, 2)},
      {"half waves 出 绿双", "单选框29", {"选择框62"}, Members({6, 16, 22, 28, 32, 38, 44})},
      {"half waves 杀 蓝单", "单选框30", {"选择框53"}, Except(Members({3, 9, 15, 25, 31, 37, 41, 47}))},
      {"half elements 杀 土单", "单选框32", {"选择框75"}, Except(Members({9, 17, 25, 39, 47}))},
      {"half elements 出 木双", "单选框31", {"选择框70"}, Members({6, 14, 28, 36, 44})},
      {"mod seven 出 模一", "单选框33", {"选择框91"}, Members({7, 14, 21, 28, 35, 42, 49})},
      {"mod seven 杀 模七", "单选框34", {"选择框78"}, Except(Members({6, 13, 20, 27, 34, 41, 48}))},
  };
  NumberSelectionAssistantWindow& window = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.resetButton.click();
    Click(window, c.radio);
    for (const std::string& box : c.boxes) Click(window, box);
    if (c.typed) window.typedNumbersBox.setText(c.typed);
    Run(window);
    ExpectResult(window, c.left);
  }
}

// Typed text that names no number only changes what its group removes; no
// message is shown.
TEST_F(AssistantWindowTest, TypedNumbersTakeOnlyExactPieces) {
  struct Case {
    const char* typed;
    NumberSet named;    // what the list names
    bool anyPiece;      // whether 出 then keeps only what is named
  };
  const Case cases[] = {
      {"", 0, false},
      {"格式1,5,9,01,05,09等，可以粘贴", 0, false},  // the hint
      {"a,b,1a", 0, true},
      {"50,00,0,001,100", 0, true},
      {"1,01,1,01", Members({1}), true},
      {"１,２,１２", 0, true},            // full-width digits
      {"1，5", 0, true},                 // a full-width comma: one piece
      {" 1,2 ,3", Members({3}), true},   // nothing is trimmed
      {",", 0, true},                    // one empty piece
      {"7\r\n8,9", Members({9}), true},  // a line break stays in its piece
      {"49,9,", Members({9, 49}), true},
  };
  NumberSelectionAssistantWindow& window = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    window.typedNumbersBox.setText(c.typed);
    Click(window, "单选框5");
    Run(window);
    ExpectResult(window, Except(c.named));
    Click(window, "单选框6");
    Run(window);
    ExpectResult(window, c.anyPiece ? c.named : kAllNumbers);
  }
  EXPECT_TRUE(host_.messages().empty());
}

TEST_F(AssistantWindowTest, GroupsCombineInOneRun) {
  NumberSelectionAssistantWindow& window = Open();
  window.typedNumbersBox.setText("1,2,3");  // 杀
  Click(window, "单选框1");                 // heads 出 0 and 1
  Click(window, "选择框86");
  Click(window, "选择框87");
  Click(window, "选择框22");                // odd/even 杀 双
  Click(window, "单选框33");                // mod seven 出 模二 and 模六
  Click(window, "选择框84");
  Click(window, "选择框77");
  Click(window, "选择框29");                // waves 杀 红波: 19 goes
  Run(window);
  EXPECT_EQ(window.resultBox.text(), "05 15 ");
  EXPECT_EQ(window.remainingLabel.text(), "剩余：2注");

  // A run changes no choice, and the next one starts again from all 49.
  EXPECT_TRUE(window.find<ui::CheckBox>("选择框86")->checked());
  EXPECT_TRUE(window.find<ui::RadioButton>("单选框33")->checked());
  Click(window, "单选框2");  // heads back to 杀 0 and 1
  Click(window, "单选框34"); // mod seven 杀 模二 and 模六
  window.typedNumbersBox.setText("");
  window.find<ui::CheckBox>("选择框29")->click();
  Run(window);
  EXPECT_EQ(window.resultBox.text(), "21 23 25 27 31 35 37 39 41 45 49 ");
}

TEST_F(AssistantWindowTest, PartnerBoxesAndClearButtons) {
  NumberSelectionAssistantWindow& window = Open();
  auto ticked = [&](const char* id) { return window.find<ui::CheckBox>(id)->checked(); };
  Click(window, "选择框22");
  Click(window, "选择框21");
  EXPECT_TRUE(ticked("选择框21"));
  EXPECT_FALSE(ticked("选择框22"));
  Click(window, "选择框21");
  EXPECT_FALSE(ticked("选择框21"));
  EXPECT_FALSE(ticked("选择框22"));
  for (auto [first, second] : {std::pair{"选择框23", "选择框24"}, {"选择框103", "选择框25"}, {"选择框102", "选择框26"}}) {
    Click(window, first);
    Click(window, second);
    EXPECT_FALSE(ticked(first)) << first;
    EXPECT_TRUE(ticked(second)) << second;
  }

  // 清 of the zodiacs unticks their boxes only; the radios stay.
  Click(window, "单选框25");
  Click(window, "选择框27");
  Click(window, "选择框41");
  Click(window, "选择框58");
  window.find<ui::Button>("按钮14")->click();
  EXPECT_FALSE(ticked("选择框27"));
  EXPECT_FALSE(ticked("选择框41"));
  EXPECT_TRUE(ticked("选择框58"));
  EXPECT_TRUE(ticked("单选框25"));

  // 清空 empties the typed numbers; the hint does not come back.
  window.find<ui::Button>("按钮5")->click();
  EXPECT_EQ(window.typedNumbersBox.text(), "");
}

TEST_F(AssistantWindowTest, ResetReturnsToAllNumbersWithoutTheHint) {
  NumberSelectionAssistantWindow& window = Open();
  Click(window, "单选框6");
  window.typedNumbersBox.setText("7,8");
  Click(window, "单选框19");
  Click(window, "选择12");
  Click(window, "选择框21");
  Run(window);
  EXPECT_EQ(window.remainingLabel.text(), "剩余：0注");

  window.resetButton.click();
  EXPECT_EQ(window.typedNumbersBox.text(), "");
  for (const FilterGroupControls& group : window.groups) {
    EXPECT_TRUE(group.exclude->checked());
    EXPECT_FALSE(group.keep->checked());
    for (const ui::CheckBox* box : group.boxes) EXPECT_FALSE(box->checked()) << box->id();
  }
  ExpectResult(window, kAllNumbers);
  // An empty typed list names nothing, at 出 as at 杀.
  Click(window, "单选框6");
  Run(window);
  ExpectResult(window, kAllNumbers);
}

TEST_F(AssistantWindowTest, CopyTakesTheResultBoxAsItReads) {
  NumberSelectionAssistantWindow& window = Open();
  Click(window, "单选框1");  // heads 出 nothing: no number left
  Run(window);
  host_.setClipboardText("before");
  window.copyButton.click();
  EXPECT_EQ(host_.clipboardText(), "");

  window.resultBox.setText("08 18 28 ");  // the user's own edit
  window.copyButton.click();
  EXPECT_EQ(host_.clipboardText(), "08 18 28 ");
  EXPECT_TRUE(host_.messages().empty());
}

// The choices are read when a run starts; a second run waits for the first,
// and closing the window ends a run before the controls go.
TEST_F(AssistantWindowTest, RunsOneAtATimeAndNeverOutliveTheWindow) {
  NumberSelectionAssistantWindow& window = Open();
  Click(window, "选择框86");  // heads 杀 0
  window.runButton.click();
  Click(window, "选择框87");  // heads 杀 0 and 1, for the second run
  window.runButton.click();
  window.filterRun.wait();
  ExpectResult(window, Every(20, 49));

  for (int i = 0; i < 20; ++i) {
    window.runButton.click();
    window.resetButton.click();
    ExpectResult(window, kAllNumbers);  // the reset comes after the run it waited for
  }
  window.runButton.click();
  window.close();
  EXPECT_FALSE(window.filterRun.running());
  EXPECT_TRUE(host_.openWindows().empty());
}

}  // namespace
}  // namespace morvane
