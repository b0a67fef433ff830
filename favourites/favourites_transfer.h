// favourites_transfer.h: the favourites window's export and import of the
// exchange file (menu 操作3: 导出收藏夹, 导入收藏夹). Both run on the UI thread
// up to the file dialog and write or read the file on a worker.
#ifndef MORVANE_FAVOURITES_FAVOURITES_TRANSFER_H
#define MORVANE_FAVOURITES_FAVOURITES_TRANSFER_H

#include "favourites/favourites_window.h"

namespace morvane {

// Writes the rows the list shows now, in their order, to the file the user
// chooses. A cancelled dialog writes nothing and says nothing; a failed
// write is reported.
void StartExportFavourites(FavouritesWindow& window);

// Adds the plans of the file the user chooses to the plan table its first
// line names, each unless that table holds its formula already, and reports
// the numbers of failed and imported lines. The list is not loaded again.
void ImportFavourites(FavouritesWindow& window);

}  // namespace morvane

#endif
