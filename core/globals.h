// globals.h: the state the program's windows and workers share, made
// before the main window opens and freed at every orderly end.
#ifndef MORVANE_CORE_GLOBALS_H
#define MORVANE_CORE_GLOBALS_H

#include <string>

#include "core/db/ado_connection.h"

namespace morvane {

struct Globals {
  // The one database connection; each data operation opens a record set of
  // its own on it.
  AdoConnection DbConnection;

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
