// search_page.h: the search page of the main window: the start and stop
// button, the filters, the progress display and the result list that the
// workers fill.
#ifndef MORVANE_SEARCH_SEARCH_PAGE_H
#define MORVANE_SEARCH_SEARCH_PAGE_H

#include "app/main_window.h"
#include "search/search_controller.h"

namespace morvane {

class SearchPage {
 public:
  // Sets the page's handlers on the window, which must outlive the page.
  explicit SearchPage(MainWindow& window);
  ~SearchPage();  // stops a running search and waits for its workers
  SearchPage(const SearchPage&) = delete;
  SearchPage& operator=(const SearchPage&) = delete;

  // 按钮8: starts a search when none runs, else asks the running one to
  // stop. A start while a stopped search's workers are still finishing waits
  // for them first. Also called by code, from any thread.
  void ToggleSearch();
  // Unticks the three filter boxes other than the one clicked.
  void ClearSiblingFilterBoxes(const ui::CheckBox& clicked);

  SearchController& controller() { return controller_; }

 private:
  SearchRequest ReadRequest() const;
  void ShowRunning();
  void ShowIdle();
  void ShowProgress(std::uint64_t processed, std::uint64_t total);
  void SetControlsEnabled(bool enabled);

  MainWindow& window_;
  std::mutex toggleMutex_;  // a click and the command runner may toggle at once
  SearchController controller_;
};

// Connects the main window's search page for the rest of the program and
// has the program's end stop the search and wait for its workers.
void ConnectSearchPage(MainWindow& window);

}  // namespace morvane

#endif
