// main_window_shell.h: the main window's own small handlers: ending and
// minimising the program, switching between the plan and search pages,
// opening the disclaimer and applying a search result to the plan page.
#ifndef MORVANE_APP_MAIN_WINDOW_SHELL_H
#define MORVANE_APP_MAIN_WINDOW_SHELL_H

#include "app/main_window.h"

namespace morvane {

// Both pages share one place; the one not shown waits out of sight.
void ShowPlanPanel(MainWindow& window);
void ShowSearchPanel(MainWindow& window);

// The result list's current row on the plan page: its formula with the
// search page's kind and kill count; then the kind's plan back-test runs
// and the plan page comes into view. A formula longer than the formula box
// takes is refused there and changes nothing.
void ApplySearchResult(MainWindow& window);

void ConnectMainWindowShell(MainWindow& window);

}  // namespace morvane

#endif
