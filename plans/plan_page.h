// plan_page.h: the plan page of the main window: calculating a plan on a
// worker, copying the formula and the plan, clearing the formula, and the
// kill-count selector that follows the kill type.
#ifndef MORVANE_PLANS_PLAN_PAGE_H
#define MORVANE_PLANS_PLAN_PAGE_H

#include "app/main_window.h"
#include "plans/plan_backtest.h"

namespace morvane {

// Sets the plan page's handlers. The digits come from the calculator
// library unless a test gives its own source.
void ConnectPlanPage(MainWindow& window);
void ConnectPlanPage(MainWindow& window, DigitSource digits);

// Back-tests the kill type with the formula, kind label and kill count that
// the plan page shows now, on a worker, and writes the plan text when done.
// A calculation still running is stopped first and writes nothing. Used by
// the calculate button and by whatever applies a result or a saved plan to
// the plan page; does nothing on a window whose plan page is not connected.
void StartPlanBacktest(MainWindow& window, int killType);

}  // namespace morvane

#endif
