// row_stars.h: starred rows of a list: a row whose column 0 holds "★".
// Starring works the same way in every list that offers it.
#ifndef MORVANE_SEARCH_ROW_STARS_H
#define MORVANE_SEARCH_ROW_STARS_H

#include <string_view>

#include "platform/ui/list_view.h"

namespace morvane {

inline constexpr std::string_view kStar = "★";

bool IsStarred(const ui::ListView& list, int row);
// The current row loses its star when it has one and gets one otherwise;
// nothing happens without a current row.
void ToggleCurrentRowStar(ui::ListView& list);
// Column 0 of every row: "★", or empty.
void StarAllRows(ui::ListView& list);
void UnstarAllRows(ui::ListView& list);
// Deletes every starred row in one step; the others keep their order, and
// the current row stays current unless it is deleted.
void DeleteStarredRows(ui::ListView& list);

}  // namespace morvane

#endif
