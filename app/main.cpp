#include "app/draw_data_window.h"
#include "app/main_window_shell.h"
#include "app/program.h"
#include "laterbuild/draw_entry_window.h"
#include "plans/plan_page.h"
#include "search/search_page.h"

int main(int argc, char** argv) {
  // Each subsystem sets the handlers it owns on the main window here.
  morvane::ProgramEntry(argc, argv, [](morvane::MainWindow& window) {
    morvane::ConnectMainWindowShell(window);
    morvane::ConnectPlanPage(window);
    morvane::ConnectSearchPage(window);
    morvane::ConnectDrawMaintenance(window, morvane::OpenDrawEntryWindow);
  });
}
