// plan_applying.h: putting a saved plan onto the main window's plan page,
// where its plan back-test then writes the whole plan text.
#ifndef MORVANE_FAVOURITES_PLAN_APPLYING_H
#define MORVANE_FAVOURITES_PLAN_APPLYING_H

#include <functional>
#include <string_view>

#include "platform/ui/window.h"

namespace morvane {

// The main window's plan page as an applied plan fills it; the window owns
// the controls.
struct PlanPageFields {
  ui::Window& window;
  ui::EditBox& formulaBox;      // 编辑框1, the SchemeCode
  ui::ComboBox& planKillType;   // 组合框1
  ui::ComboBox& planKillCount;  // 组合框2
  // Brings the plan page into view with its window in front, so the
  // applied plan is seen.
  std::function<void()> show;
};

// For a stored kind code "0" to "15" exactly: the formula goes into the
// formula box, the kind is selected, the count selector gets the kind's
// labels for an applied plan and (but for 大小, 合数大小, 单双 and 合数单双)
// the stored count index as its current item (a text that is no number
// counts 0), the kind's plan back-test starts and the page comes into view.
// Any other code, and a formula longer than the formula box takes (which
// the box refuses with its message), changes nothing.
void ApplyPlanToPlanPage(const PlanPageFields& page, std::string_view schemeCode, std::string_view killTypeCode,
                         std::string_view countIndex);

}  // namespace morvane

#endif
