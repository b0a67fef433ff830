// globals.h: the state the program's windows and workers share, made
// before the main window opens and freed at every orderly end.
#ifndef MORVANE_CORE_GLOBALS_H
#define MORVANE_CORE_GLOBALS_H

#include <atomic>
#include <string>
#include <vector>

#include "core/db/ado_connection.h"
#include "platform/http/download.h"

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

  // The command line after the program's name ("-g" and "-d" are the
  // self-update's starts).
  std::vector<std::string> ProgramArguments;

  // The self-update's download: its settings, the total size the server
  // announced (0 until then; written by the transfer's thread) and the
  // transfer.
  DownloadSettings UpdateDownloadSettings;
  std::atomic<double> UpdateTotalSize{0};
  DownloadTask UpdateDownload;
};

// Makes the global state; until then, and after FreeGlobals, there is none.
void InitGlobals();
// Frees it: the update's transfer is stopped and the database connection
// closed when it is still open.
void FreeGlobals();
Globals& GetGlobals();

}  // namespace morvane

#endif
