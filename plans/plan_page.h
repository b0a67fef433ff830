// plan_page.h: the plan page of the main window: calculating a plan on a
// worker, copying the formula and the plan, clearing the formula, and the
// kill-count selector that follows the kill type.
#ifndef MORVANE_PLANS_PLAN_PAGE_H
#define MORVANE_PLANS_PLAN_PAGE_H

#include "platform/ui/window.h"
#include "plans/plan_backtest.h"

namespace morvane {

// The main window's controls that the plan page reads and writes; the
// window owns them.
struct PlanPageControls {
  ui::Window& window;
  ui::ComboBox& planKillType;             // 组合框1
  ui::ComboBox& planKillCount;            // 组合框2
  ui::EditBox& formulaBox;                // 编辑框1, the SchemeCode
  ui::EditBox& planText;                  // 编辑框2, the PlanText
  ui::PictureButton& calculateButton;     // 按钮4 计算公式
  ui::PictureButton& copyFormulaButton;   // 按钮1 复制公式
  ui::PictureButton& clearFormulaButton;  // 按钮3 清空公式
  ui::PictureButton& copyPlanButton;      // 按钮2 复制方案
};

// Sets the plan page's handlers; the digits of every calculation come from
// digits. The formula box refuses a formula longer than kMaxFormulaBytes,
// whichever way it comes (typed, pasted or offered by code), with a message.
void ConnectPlanPage(const PlanPageControls& page, DigitSource digits);

// Back-tests the kill type with the formula, kind label and kill count that
// the plan page shows now, on a worker, and writes the plan text when done.
// A calculation still running is stopped first and writes nothing. Used by
// the calculate button and by whatever applies a result or a saved plan to
// the plan page; does nothing on a window whose plan page is not connected.
void StartPlanBacktest(const ui::Window& window, int killType);

}  // namespace morvane

#endif
