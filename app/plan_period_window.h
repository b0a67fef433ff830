// plan_period_window.h: the window where the user chooses the plan period,
// 1 to 120, kept in the one row of the table 周期. The period is stored and
// shown; it limits nothing.
#ifndef MORVANE_APP_PLAN_PERIOD_WINDOW_H
#define MORVANE_APP_PLAN_PERIOD_WINDOW_H

#include "platform/ui/window.h"

namespace morvane {

struct PlanPeriodWindow : ui::Window {
  PlanPeriodWindow();

  ui::Label& periodCaption;        // 标签1 "方案公式："
  ui::ComboBox& periodBox;         // 组合框1: item i is period i + 1 ("1期计划" to "120期计划")
  ui::Button& confirmButton;       // 按钮1 "确认"
  ui::Label& hint;                 // 标签2
  ui::PictureButton& closeButton;  // 图形按钮3
};

// Opens the plan-period window, showing the stored period.
void OpenPlanPeriodWindow();

}  // namespace morvane

#endif
