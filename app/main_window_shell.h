// main_window_shell.h: the main window's own small handlers: ending and
// minimising the program and switching between the plan and search pages.
#ifndef MORVANE_APP_MAIN_WINDOW_SHELL_H
#define MORVANE_APP_MAIN_WINDOW_SHELL_H

#include "app/main_window.h"

namespace morvane {

// Both pages share one place; the one not shown waits out of sight.
void ShowPlanPanel(MainWindow& window);
void ShowSearchPanel(MainWindow& window);

void ConnectMainWindowShell(MainWindow& window);

}  // namespace morvane

#endif
