// globals.h: the state the program's windows and workers share, made
// before the main window opens and freed at every orderly end.
#ifndef MORVANE_APP_GLOBALS_H
#define MORVANE_APP_GLOBALS_H

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "app/db/ado_connection.h"

namespace morvane {

// The formula search's state as its button shows it: nothing until the
// first draw load, "开始搜索" (a search may start), "停止搜索" (one runs).
enum class SearchState { Unset, Idle, Running };

struct Globals {
  // The one database connection; each data operation opens a record set of
  // its own on it.
  AdoConnection DbConnection;

  std::atomic<SearchState> searchState{SearchState::Unset};
  // The search's two locks: one guards the tried-formula counter together
  // with the insertion of result rows, the other the count of finished
  // workers. They exist before the main window can be used.
  std::mutex ResultListLock;
  std::mutex WorkerFinishLock;
  // The draw history as the search's workers read it, newest first.
  std::vector<std::string> SearchIssues;
  std::vector<std::string> SearchNumbers;

  // Handed from the starred-results statistics to the statistics view.
  std::string StatisticsKindText;
  std::string StatisticsItemsText;
  // Scratch text of one favourites back-test.
  std::string NumberSumText;
  // The files last chosen for the exports.
  std::string FavouritesExportPath;
  std::string DrawExportPath;
};

// Makes the global state; until then, and after FreeGlobals, there is none.
void InitGlobals();
// Frees it; the database connection is closed when it is still open.
void FreeGlobals();
Globals& GetGlobals();

}  // namespace morvane

#endif
