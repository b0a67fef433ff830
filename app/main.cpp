/*
 * Starts the program by handing ProgramEntry a callback that sets every subsystem's handlers on
 * the main window, capturing it by reference.
 */
#include "app/calculator_library.h"
#include "app/cpu_frequency_window.h"
#include "app/draw_data_window.h"
#include "app/idle_lock_window.h"
#include "app/main_window_shell.h"
#include "app/program.h"
#include "app/self_update.h"
#include "app/startup.h"
#include "app/version_check.h"
#include "favourites/comprehensive_saving.h"
#include "favourites/plan_saving.h"
#include "favourites/statistics.h"
#include "laterbuild/draw_entry_window.h"
#include "laterbuild/integrated_statistics_window.h"
#include "numberfilter/assistant_window.h"
#include "plans/calculator_digits.h"
#include "plans/plan_page.h"
#include "search/command_manager_window.h"
#include "search/result_list.h"
#include "search/search_page.h"

int main(int argc, char** argv) {
  using namespace morvane;
  // Each subsystem sets the handlers it owns on the main window here.
  ProgramEntry(argc, argv, [](MainWindow& window) {
    ConnectMainWindowShell(window);
    ConnectCpuFrequencyWindow(window);
    ConnectIdleLock(window);
    // The self-update window receives the carryOn callback that the update check passes in, moved
    // into its environment.
    SetUpdateCheck({std::string(UpdateHost()), [&window](std::function<void()> carryOn) {
                      OpenSelfUpdateWindow(ProgramUpdateEnvironment(window, std::move(carryOn)));
                    }});
    ConnectPlanPage(window.planPage(), CalculatorDigits(&morvane::QvStringReplace, &morvane::QvGetDistinct));
    ConnectSearchPage(window.searchPage());
    // Choosing a result applies it through ApplySearchResult, which moves the row's formula to the
    // plan page.
    ConnectResultList(window.resultListControls(), [&window] { ApplySearchResult(window); });
    ConnectFavourites(window.favouritesControls(), {[] { OpenIntegratedStatisticsWindow(ui::Modality::Modal); }});
    // This item is set here because neither resultListControls nor favouritesControls hands
    // kStarredStatistics to its subsystem.
    window.resultMenu.item(kStarredStatistics).onClick = [&window] {
      ShowResultStatistics(window.searchKillType, window.resultList);
    };
    ConnectComprehensiveFavourites(window.comprehensiveControls());
    ConnectDrawMaintenance(window, [] { OpenDrawEntryWindow(DrawMaintenance()); });
    window.assistantButton.onClick = [] { OpenNumberSelectionAssistantWindow(); };
    // The statistics lambda runs each time the command manager calls it, so it reads the list as
    // it is then, not as it was at the click.
    window.commandManagerButton.onClick = [&window] {
      OpenCommandManagerWindow({window.searchPage(), [&window] { ShowSearchPanel(window); },
                                [&window] { return StarredStatistics(window.searchKillType, window.resultList); }});
    };
  });
}
