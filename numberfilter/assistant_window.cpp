/*
 * Lays out the number-selection assistant. Each filter group gets its check boxes, an 出/杀 radio
 * pair and a clear button, stored through group() in the groups array, which is indexed by
 * FilterGroup. The run button copies every control's state into FilterChoices on the calling
 * thread and hands that copy to the filterRun worker. The worker applies ApplyNumberFilters and
 * writes the count and the number list back through ShowNumbers. Run and reset first wait out any
 * run under way, and destroying the window stops and awaits the worker. The box vectors must be in
 * table order, because RemovedBy pairs each ticked flag with FilterBoxes by position, and that
 * order does not always match the screen layout.
 */
#include "numberfilter/assistant_window.h"

#include <memory>
#include <string>

#include "platform/ui/host.h"

namespace morvane {

namespace {

using ui::Rect;
using G = FilterGroup;

// A check box's id and caption.
struct BoxName {
  const char* id;
  const char* caption;
};

ui::CheckBox* Box(ui::Container& in, const BoxName& name, int x, int y, int width) {
  // Every check box is 20 pixels high; only its width varies.
  return &in.add<ui::CheckBox>(name.id, Rect{x, y, width, 20}, name.caption);
}

// A row of boxes from left to right.
std::vector<ui::CheckBox*> Row(ui::Container& in, int x, int y, int step, const std::vector<BoxName>& names) {
  std::vector<ui::CheckBox*> boxes;
  for (const BoxName& name : names) {
    // Each box is two pixels narrower than the step, leaving a gap before the next one.
    boxes.push_back(Box(in, name, x, y, step - 2));
    x += step;
  }
  return boxes;
}

// The radio pair, 出 left of 杀, with 杀 selected.
void Pair(FilterGroupControls& group, ui::Container& in, int x, int y, const char* keepId, const char* excludeId) {
  // 出 is 36 wide; 杀 sits 38 pixels to its right and is created already selected.
  group.keep = &in.add<ui::RadioButton>(keepId, Rect{x, y, 36, 20}, "出");
  group.exclude = &in.add<ui::RadioButton>(excludeId, Rect{x + 38, y, 36, 20}, "杀", true);
}

// Where a group box holds more than one pair, each pair has a panel of its
// own, so the pairs stay independent.
void PairInPanel(FilterGroupControls& group, ui::Container& in, const char* panelId, int x, int y,
                 const char* keepId, const char* excludeId) {
  // The pair is placed at (2, 2) inside an 80 by 24 panel rather than directly in the group box.
  Pair(group, in.add<ui::PictureBox>(panelId, Rect{x, y, 80, 24}), 2, 2, keepId, excludeId);
}

void Clear(FilterGroupControls& group, ui::Container& in, const char* id, int x, int y) {
  // Every 清 button is a 26 by 22 square-ish button; only the typed-numbers group gets the wider
  // 清空.
  group.clear = &in.add<ui::Button>(id, Rect{x, y, 26, 22}, "清");
}

// The wide group boxes on the left: one row of boxes from x, the pair and
// 清 at the right end.
void WideRow(FilterGroupControls& group, ui::Container& in, int x, int y, int step, const std::vector<BoxName>& boxes,
             const char* keepId, const char* excludeId, const char* clearId) {
  group.boxes = Row(in, x, y, step, boxes);
  // The pair at x 458 and 清 at x 540 are fixed, so a row must end before 458. For example, ten
  // boxes of step 40 from x 50 end at 450, and twelve boxes of step 36 from x 10 end at 442.
  Pair(group, in, 458, y, keepId, excludeId);
  Clear(group, in, clearId, 540, y - 1);
}

// 分组框5 "头数和尾数": the heads, half heads and tails, one row each.
void AddDigitRows(NumberSelectionAssistantWindow& window) {
  // A height of 102 fits three rows at y 18, 46 and 74, spaced 28 apart.
  auto& box = window.add<ui::GroupBox>("分组框5", Rect{9, 130, 575, 102}, "头数和尾数");
  struct DigitRow {
    G group;
    const char* labelId;
    const char* label;
    std::vector<BoxName> boxes;
    const char *panelId, *keepId, *excludeId, *clearId;
  };
  // Rows run Heads, HalfHeads, then Tails. The tail ids descend from 选择框20 to 选择框11, but the
  // captions run 0 to 9, so box k stands for tail digit k in table order.
  const DigitRow rows[] = {
      {G::Heads, "标签1", "头数：", {{"选择框86", "0"}, {"选择框87", "1"}, {"选择框88", "2"}, {"选择框89", "3"},
                                     {"选择框90", "4"}},
       "图片框2", "单选框1", "单选框2", "按钮27"},
      {G::HalfHeads, "标签2", "半头：", {{"选择框42", "0单"}, {"选择框43", "0双"}, {"选择框44", "1单"},
                                         {"选择框45", "1双"}, {"选择框46", "2单"}, {"选择框47", "2双"},
                                         {"选择框48", "3单"}, {"选择框49", "3双"}, {"选择框50", "4单"},
                                         {"选择框51", "4双"}},
       "图片框3", "单选框3", "单选框4", "按钮4"},
      {G::Tails, "标签3", "尾数：", {{"选择框20", "0"}, {"选择框19", "1"}, {"选择框18", "2"}, {"选择框17", "3"},
                                     {"选择框16", "4"}, {"选择框15", "5"}, {"选择框14", "6"}, {"选择框13", "7"},
                                     {"选择框12", "8"}, {"选择框11", "9"}},
       "图片框4", "单选框7", "单选框8", "按钮7"},
  };
  int y = 18;
  for (const DigitRow& row : rows) {
    FilterGroupControls& group = window.group(row.group);
    box.add<ui::Label>(row.labelId, Rect{8, y + 2, 40, 20}, row.label);
    // Ten boxes of step 40 from x 50 end at 450, clear of the panel at x 456.
    group.boxes = Row(box, 50, y, 40, row.boxes);
    PairInPanel(group, box, row.panelId, 456, y - 2, row.keepId, row.excludeId);
    Clear(group, box, row.clearId, 540, y - 1);
    y += 28;
  }
}

// 分组框3 "大小排除" and 分组框1 "合大小排除": two pairs of boxes each, one
// pair a row.
void AddClassPairs(NumberSelectionAssistantWindow& window) {
  struct ClassPair {
    G group;
    BoxName first, second;
    const char *panelId, *keepId, *excludeId, *clearId;
  };
  struct ClassPairBox {
    const char* id;
    const char* caption;
    Rect rect;
    ClassPair upper, lower;
  };
  const ClassPairBox groupBoxes[] = {
      {"分组框3", "大小排除", Rect{9, 286, 253, 73},
       {G::OddEven, {"选择框21", "单"}, {"选择框22", "双"}, "图片框5", "单选框13", "单选框14", "按钮9"},
       {G::BigSmall, {"选择框23", "大"}, {"选择框24", "小"}, "图片框6", "单选框11", "单选框12", "按钮3"}},
      {"分组框1", "合大小排除", Rect{327, 286, 256, 73},
       {G::SumOddEven, {"选择框103", "合单"}, {"选择框25", "合双"}, "图片框7", "单选框27", "单选框28", "按钮30"},
       {G::SumBigSmall, {"选择框102", "合大"}, {"选择框26", "合小"}, "图片框8", "单选框23", "单选框24", "按钮8"}},
  };
  for (const ClassPairBox& groupBox : groupBoxes) {
    auto& box = window.add<ui::GroupBox>(groupBox.id, groupBox.rect, groupBox.caption);
    int y = 18;
    // Iterating the braced list copies upper and lower, so each pass handles one row of the group
    // box.
    for (const ClassPair& pair : {groupBox.upper, groupBox.lower}) {
      FilterGroupControls& group = window.group(pair.group);
      // The two boxes sit at x 10 and 66, each 54 wide, and the panel starts at 128.
      group.boxes = Row(box, 10, y, 56, {pair.first, pair.second});
      PairInPanel(group, box, pair.panelId, 128, y - 2, pair.keepId, pair.excludeId);
      Clear(group, box, pair.clearId, 216, y - 1);
      // A click on either box unticks the other, so at most one is ticked.
      ui::CheckBox* first = group.boxes[0];
      ui::CheckBox* second = group.boxes[1];
      first->onClick = [second] { second->setChecked(false); };
      second->onClick = [first] { first->setChecked(false); };
      // The rows sit at y 18 and 44 inside a group box 73 high.
      y += 26;
    }
  }
}

// 分组框8 "半单双排除" and 分组框11 "半波色排除": boxes in rows of two, the
// pair and 清 beside them.
void AddHalfClasses(NumberSelectionAssistantWindow& window) {
  auto& halfOddEven = window.add<ui::GroupBox>("分组框8", Rect{9, 360, 253, 68}, "半单双排除");
  FilterGroupControls& oddEven = window.group(G::HalfOddEven);
  // Table order 小单, 小双, 大单, 大双; on the window 单小 单大 over 双小 双大.
  oddEven.boxes = {Box(halfOddEven, {"选择框66", "单小"}, 10, 18, 56), Box(halfOddEven, {"选择框64", "双小"}, 10, 42, 56),
                   Box(halfOddEven, {"选择框65", "单大"}, 68, 18, 56), Box(halfOddEven, {"选择框63", "双大"}, 68, 42, 56)};
  Pair(oddEven, halfOddEven, 130, 30, "单选框21", "单选框22");
  Clear(oddEven, halfOddEven, "按钮10", 216, 29);

  auto& halfWave = window.add<ui::GroupBox>("分组框11", Rect{327, 360, 256, 68}, "半波色排除");
  FilterGroupControls& waves = window.group(G::HalfWaves);
  // The table order is red odd, red even, blue odd, blue even, green odd, green even, laid out as
  // two columns over three rows at y 14, 31 and 48.
  waves.boxes = {Box(halfWave, {"选择框60", "红单"}, 10, 14, 56), Box(halfWave, {"选择框54", "红双"}, 68, 14, 56),
                 Box(halfWave, {"选择框53", "蓝单"}, 10, 31, 56), Box(halfWave, {"选择框52", "蓝双"}, 68, 31, 56),
                 Box(halfWave, {"选择框61", "绿单"}, 10, 48, 56), Box(halfWave, {"选择框62", "绿双"}, 68, 48, 56)};
  Pair(waves, halfWave, 130, 30, "单选框29", "单选框30");
  Clear(waves, halfWave, "按钮11", 216, 29);
}

// 分组框7 "波色排除" and 分组框9 "五行号码排除", side by side.
void AddWavesAndElements(NumberSelectionAssistantWindow& window) {
  auto& waveBox = window.add<ui::GroupBox>("分组框7", Rect{8, 480, 272, 41}, "波色排除");
  FilterGroupControls& waves = window.group(G::Waves);
  // The ids run 29, 31, 30, but the boxes follow the captions red, blue, green, and that order is
  // what the style calls below assume.
  waves.boxes = Row(waveBox, 10, 16, 50, {{"选择框29", "红波"}, {"选择框31", "蓝波"}, {"选择框30", "绿波"}});
  waves.boxes[0]->setStyle({0xD00000});
  waves.boxes[1]->setStyle({0x0000D0});
  waves.boxes[2]->setStyle({0x008000});
  Pair(waves, waveBox, 164, 16, "单选框15", "单选框16");
  Clear(waves, waveBox, "按钮12", 242, 15);

  auto& elementBox = window.add<ui::GroupBox>("分组框9", Rect{283, 480, 301, 41}, "五行号码排除");
  FilterGroupControls& elements = window.group(G::FiveElements);
  elements.boxes = Row(elementBox, 10, 16, 36,
                       {{"选择框58", "金"}, {"选择框57", "木"}, {"选择框56", "水"}, {"选择框59", "火"}, {"选择框55", "土"}});
  Pair(elements, elementBox, 192, 16, "单选框17", "单选框18");
  Clear(elements, elementBox, "按钮16", 270, 15);
}

// 分组框10 "选号排除": 选择1 to 选择49 in five columns of ten.
void AddNumbers(NumberSelectionAssistantWindow& window) {
  auto& box = window.add<ui::GroupBox>("分组框10", Rect{585, 372, 341, 206}, "选号排除");
  FilterGroupControls& numbers = window.group(G::Numbers);
  // Number n goes in column (n-1)/10 and row (n-1)%10. For example, 23 lands in column 2 at x 108
  // and row 2 at y 52; the fifth column holds only 41 to 49.
  for (int n = 1; n <= 49; ++n) {
    const std::string id = "选择" + std::to_string(n);
    // Builds a two-digit caption: 7 gives "07" and 49 gives "49".
    const std::string caption = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    // The box at index n-1 is number n, matching the one-number-per-box table that RemovedBy reads
    // by position.
    numbers.boxes.push_back(&box.add<ui::CheckBox>(id, Rect{8 + (n - 1) / 10 * 50, 16 + (n - 1) % 10 * 18, 46, 18},
                                                   caption));
  }
  // The fifth column ends at x 254 (8 + 4 × 50 + 46), so the pair at 262 and 清 at 266 sit to its
  // right.
  Pair(numbers, box, 262, 20, "单选框19", "单选框20");
  Clear(numbers, box, "按钮19", 266, 50);
}

}  // namespace

NumberSelectionAssistantWindow::NumberSelectionAssistantWindow()
    : Window("Morvane(选号辅助)", 936, 646),
      typedNumbersBox(add<ui::GroupBox>("分组框4", Rect{9, 8, 575, 120}, "直选排除")
                          .add<ui::EditBox>("编辑框1", Rect{8, 16, 479, 96}, std::string(kTypedNumbersHint),
                                            ui::EditMode::MultiLine)),
      resultBox(add<ui::EditBox>("编辑框5", Rect{585, 38, 341, 330}, "", ui::EditMode::MultiLine)),
      remainingLabel(add<ui::Label>("标签4", Rect{586, 584, 133, 24}, "剩余：")),
      runButton(add<ui::Button>("按钮1", Rect{732, 584, 60, 24}, "综合统计")),
      copyButton(add<ui::Button>("按钮23", Rect{798, 584, 60, 24}, "复制")),
      resetButton(add<ui::Button>("按钮2", Rect{865, 584, 60, 24}, "初始化")) {
  add<ui::PictureBox>("图片框1", Rect{585, 15, 341, 24})
      .add<ui::Label>("透明标签1", Rect{8, 4, 120, 18}, "缩水结果");

  // Only the edit box inside 分组框4 was kept as a member, so the group box is looked up again to add
  // its pair and button.
  auto& typedBox = *find<ui::GroupBox>("分组框4");
  FilterGroupControls& typed = group(G::TypedNumbers);
  // Here the keep button is 单选框6 and the exclude button is 单选框5.
  Pair(typed, typedBox, 495, 24, "单选框6", "单选框5");
  typed.clear = &typedBox.add<ui::Button>("按钮5", Rect{497, 80, 70, 24}, "清空");

  // The order of these calls only sets the creation order of the controls. Each group lands in its
  // own slot because group() indexes by FilterGroup.
  AddDigitRows(*this);
  auto& sumTails = add<ui::GroupBox>("分组框2", Rect{8, 234, 576, 48}, "合尾排除");
  sumTails.add<ui::Label>("标签5", Rect{8, 20, 40, 20}, "合尾：");
  WideRow(group(G::SumTails), sumTails, 50, 18, 40,
          {{"选择框1", "0"}, {"选择框2", "1"}, {"选择框3", "2"}, {"选择框4", "3"}, {"选择框5", "4"},
           {"选择框6", "5"}, {"选择框7", "6"}, {"选择框8", "7"}, {"选择框9", "8"}, {"选择框10", "9"}},
          "单选框9", "单选框10", "按钮6");
  AddNumbers(*this);
  AddClassPairs(*this);
  AddHalfClasses(*this);
  WideRow(group(G::Zodiacs), add<ui::GroupBox>("分组框6", Rect{8, 431, 576, 47}, "生肖排除"), 10, 18, 36,
          {{"选择框27", "鼠"}, {"选择框28", "牛"}, {"选择框32", "虎"}, {"选择框33", "兔"}, {"选择框34", "龙"},
           {"选择框35", "蛇"}, {"选择框36", "马"}, {"选择框37", "羊"}, {"选择框38", "猴"}, {"选择框39", "鸡"},
           {"选择框40", "狗"}, {"选择框41", "猪"}},
          "单选框25", "单选框26", "按钮14");
  AddWavesAndElements(*this);
  WideRow(group(G::HalfFiveElements), add<ui::GroupBox>("分组框12", Rect{8, 525, 576, 41}, "半五行排除"), 10, 16, 44,
          {{"选择框71", "金单"}, {"选择框69", "金双"}, {"选择框68", "木单"}, {"选择框70", "木双"},
           {"选择框67", "水单"}, {"选择框72", "水双"}, {"选择框73", "火单"}, {"选择框74", "火双"},
           {"选择框75", "土单"}, {"选择框76", "土双"}},
          "单选框31", "单选框32", "按钮13");
  WideRow(group(G::ModSeven), add<ui::GroupBox>("分组框13", Rect{8, 568, 576, 41}, "模七数排除"), 10, 16, 52,
          {{"选择框91", "模一"}, {"选择框84", "模二"}, {"选择框83", "模三"}, {"选择框85", "模四"},
           {"选择框82", "模五"}, {"选择框77", "模六"}, {"选择框78", "模七"}},
          "单选框33", "单选框34", "按钮15");

  // 清空 empties the typed numbers (the hint does not come back); every
  // other 清 unticks its own group's boxes.
  typed.clear->onClick = [this] { typedNumbersBox.setText(""); };
  // Each handler captures a reference to its element of the groups array, which lives as long as
  // the window. Every group, including the typed one, was given a clear button above, so
  // each.clear is set by the time this loop runs.
  for (FilterGroupControls& each : groups)
    if (&each != &typed)
      each.clear->onClick = [&each] {
        for (ui::CheckBox* box : each.boxes) box->setChecked(false);
      };
  // All three buttons act on this window through free functions, so the same logic can be called
  // without a click.
  runButton.onClick = [this] { StartNumberFilters(*this); };
  copyButton.onClick = [this] { CopyFilterResult(*this); };
  resetButton.onClick = [this] { ResetNumberFilters(*this); };
  // The full list is shown once the window exists, so the result box and count never start empty.
  onCreated = [this] { ResetNumberList(*this); };
  // A run never writes to a window that has gone.
  onDestroying = [this] {
    // The stop request lets a run that has finished computing skip its write to the controls. The
    // wait keeps the destructor from running while the worker still holds the window.
    filterRun.requestStop();
    filterRun.wait();
  };
}

namespace {

void ShowNumbers(NumberSelectionAssistantWindow& window, NumberSet numbers) {
  // The count and the list are both derived from the same set, so they always agree.
  window.remainingLabel.setText(RemainingText(numbers));
  window.resultBox.setText(NumbersText(numbers));
}

// Lets a run under way end; a handler run meanwhile may start another,
// which is awaited too.
void AwaitFilterRun(NumberSelectionAssistantWindow& window) {
  while (window.filterRun.running()) window.filterRun.wait();
}

void RunNumberFilters(NumberSelectionAssistantWindow& window, const FilterChoices& choices, std::stop_token stop) {
  // Reads only the copied choices, never the controls, so the computation does not touch the
  // window.
  const NumberSet left = ApplyNumberFilters(choices);
  // The stop token is checked once, after the computation and before anything is written.
  if (stop.stop_requested()) return;
  ShowNumbers(window, left);
}

}  // namespace

void OpenNumberSelectionAssistantWindow() {
  // A weak pointer does not keep a closed window alive. Being static, it is shared by every call.
  static std::weak_ptr<NumberSelectionAssistantWindow> openWindow;
  std::shared_ptr<NumberSelectionAssistantWindow> window = openWindow.lock();
  // A window that is still open is reused with its current ticks. Otherwise a new one starts from
  // the design state.
  if (!window || !window->isOpen()) {
    window = std::make_shared<NumberSelectionAssistantWindow>();
    openWindow = window;
  }
  ui::CurrentHost().open(window);
}

FilterChoices ReadFilterChoices(const NumberSelectionAssistantWindow& window) {
  FilterChoices choices;
  for (int g = 0; g < kFilterGroupCount; ++g) {
    const FilterGroupControls& group = window.groups[g];
    FilterChoice& choice = choices[g];
    // 杀 is tested first; when neither radio is on, the group is treated as inactive.
    choice.mode = group.exclude->checked() ? FilterMode::Exclude
                  : group.keep->checked()  ? FilterMode::Keep
                                           : FilterMode::None;
    // Flags are pushed in box order, which is the order RemovedBy pairs with FilterBoxes.
    for (const ui::CheckBox* box : group.boxes) choice.ticked.push_back(box->checked());
  }
  // The typed text is copied as it stands, hint included; RemovedBy recognises the untouched hint
  // and ignores it.
  choices[static_cast<int>(G::TypedNumbers)].typedList = window.typedNumbersBox.text();
  return choices;
}

void StartNumberFilters(NumberSelectionAssistantWindow& window) {
  // Waiting first keeps runs strictly one after another, so an older result cannot overwrite a
  // newer one.
  AwaitFilterRun(window);
  window.filterRun.start(
      [&window, choices = ReadFilterChoices(window)](std::stop_token stop, int) {
        RunNumberFilters(window, choices, stop);
      },
      0);
}

void ResetNumberFilters(NumberSelectionAssistantWindow& window) {
  AwaitFilterRun(window);
  // The box is set to an empty string rather than the hint, so the hint does not come back after a
  // reset.
  window.typedNumbersBox.setText("");
  for (FilterGroupControls& group : window.groups) {
    group.exclude->setChecked(true);
    for (ui::CheckBox* box : group.boxes) box->setChecked(false);
  }
  // Ends by showing all 49 numbers, as the window does when it opens.
  ResetNumberList(window);
}

void ResetNumberList(NumberSelectionAssistantWindow& window) { ShowNumbers(window, kAllNumbers); }

void CopyFilterResult(const NumberSelectionAssistantWindow& window) {
  // Copies the result box's current text, which may still be the full list if no run has finished.
  ui::CurrentHost().setClipboardText(window.resultBox.text());
}

}  // namespace morvane
