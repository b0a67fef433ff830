// assistant_window.h: the number-selection assistant. Seventeen filter
// groups narrow the numbers 01 to 49; 综合统计 runs them on a worker and
// shows the numbers left and their count. The window reads no draw data and
// stores nothing: every opening starts from its design state.
#ifndef MORVANE_NUMBERFILTER_ASSISTANT_WINDOW_H
#define MORVANE_NUMBERFILTER_ASSISTANT_WINDOW_H

#include <array>
#include <vector>

#include "numberfilter/number_filters.h"
#include "platform/threads/worker.h"
#include "platform/ui/window.h"

namespace morvane {

// The controls of one filter group.
struct FilterGroupControls {
  std::vector<ui::CheckBox*> boxes;    // in table order (none for the typed numbers)
  ui::RadioButton* keep = nullptr;     // 出
  ui::RadioButton* exclude = nullptr;  // 杀, selected when the window opens
  ui::Button* clear = nullptr;         // 清 (the typed numbers: 清空)
};

struct NumberSelectionAssistantWindow : ui::Window {
  NumberSelectionAssistantWindow();

  FilterGroupControls& group(FilterGroup which) { return groups[static_cast<int>(which)]; }
  const FilterGroupControls& group(FilterGroup which) const { return groups[static_cast<int>(which)]; }

  ui::EditBox& typedNumbersBox;  // 编辑框1, shows the hint when the window opens
  ui::EditBox& resultBox;        // 编辑框5 缩水结果
  ui::Label& remainingLabel;     // 标签4 "剩余：…注"
  ui::Button& runButton;         // 按钮1 "综合统计"
  ui::Button& copyButton;        // 按钮23 "复制"
  ui::Button& resetButton;       // 按钮2 "初始化"
  std::array<FilterGroupControls, kFilterGroupCount> groups;  // in FilterGroup order

  // The filter run; at most one at a time, and none once the window goes.
  Worker filterRun;
};

// 按钮7 of the main window: opens the assistant, not modal; while one is
// open it is brought back into view instead.
void OpenNumberSelectionAssistantWindow();

// Every group's choice as the window shows it now.
FilterChoices ReadFilterChoices(const NumberSelectionAssistantWindow& window);

// 综合统计: reads every group's choice now and runs the filters on the
// window's worker, which shows the result. A run still under way ends and
// shows its result first.
void StartNumberFilters(NumberSelectionAssistantWindow& window);

// 初始化: after a run under way has ended, empties the typed numbers, selects
// 杀 in every group, unticks every box and shows all 49 numbers.
void ResetNumberFilters(NumberSelectionAssistantWindow& window);

// Shows all 49 numbers and their count.
void ResetNumberList(NumberSelectionAssistantWindow& window);

// 复制: puts the result box's text on the clipboard as it reads now.
void CopyFilterResult(const NumberSelectionAssistantWindow& window);

}  // namespace morvane

#endif
