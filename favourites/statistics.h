// statistics.h: how often the starred plans predict each category.
//
// The starred rows' predictions are joined into an item text, taken apart
// into items and counted: one line "共" count "次：" item per distinct item,
// the most frequent first. The half kinds predict class codes, which the
// lines show as the classes' names.
#ifndef MORVANE_FAVOURITES_STATISTICS_H
#define MORVANE_FAVOURITES_STATISTICS_H

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"

namespace morvane {

// Ends the item text of a 一码 collection, whose items are the numbers each
// followed by a blank rather than single characters.
inline constexpr std::string_view kNumberItemsMarker = "是";

// The predictions (in `column`) of the rows whose first cell is "★", in
// list order: run together, or for "(特)杀一码" each followed by a blank,
// without "?", and the marker at the end.
std::string StarredItemsText(const std::vector<ui::ListRow>& rows, std::string_view kindName, int column);

// Counts the items of a text. In the marker mode the items are the pieces
// between blanks; otherwise every character but the blank is an item, and
// a blank of the text is one empty item. The lines "共N次：item" each end
// with CR LF, the largest count first, equal counts in order of first
// appearance; the empty text for no item.
std::string CountItems(std::string_view text, std::string_view mode);

// The statistics text of an item text of the kind: CR LF and the count
// lines, the half kinds' codes shown as their classes' names; the empty
// text when nothing was collected.
std::string BuildStatisticsText(std::string_view items, std::string_view kindName);

// The statistics of the starred rows of the search's result list, for the
// kind the search's selector shows. Reads the two controls only; any thread.
std::string StarredStatistics(const ui::ComboBox& searchKillType, const ui::ListView& resultList);

// The two collections that hand their items to the statistics view through
// the globals StatisticsKindText and StatisticsItemsText. The search's
// result list: the kind of the search's selector, the prediction column.
void CollectResultStatistics(const ui::ComboBox& searchKillType, const ui::ListView& resultList);
// The favourites list: the kind of its first row whichever rows are starred,
// the class codes for the half kinds, else the prediction column.
void CollectFavouritesStatistics(const ui::ListView& favouritesList);

}  // namespace morvane

#endif
