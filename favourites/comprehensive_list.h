// comprehensive_list.h: the comprehensive favourites' list: loading and
// back-testing the saved plans, starring, sorting, deleting and applying
// them. Every function is called on the UI thread; what takes long runs on
// the window's workers.
//
// The list's rows never change under a worker that writes them: a sort
// asked for while the back-test runs waits for its end, and a deletion
// stops the back-test (not the load that shows the rows) before it takes
// the rows, deletes exactly the records they show and loads the list
// again. The back-test writes each plan's counts into the row that shows
// its record.
#ifndef MORVANE_FAVOURITES_COMPREHENSIVE_LIST_H
#define MORVANE_FAVOURITES_COMPREHENSIVE_LIST_H

#include "favourites/comprehensive_window.h"

namespace morvane {

// The direction of every comprehensive list's sort while the program runs:
// the first sort is descending.
SortDirection& ComprehensiveSortDirection();

// Lists 综合收藏 in its natural order, numbered from 1, then back-tests
// every listed plan of a kind with a rule, on the list's worker, with the
// progress below the list.
void StartComprehensiveLoad(ComprehensiveFavouritesWindow& window);

// A header click: sorts by the column's integer values, each request the
// other way; nothing on an empty list.
void RequestComprehensiveSort(ComprehensiveFavouritesWindow& window, int column);

// A click on a row while 选择框6 is ticked stars or unstars it.
void ToggleComprehensiveStar(ComprehensiveFavouritesWindow& window);

// 按钮1 and the menu's 删除选中: deletes the plans of the current and the
// starred rows, then loads the list again. Says nothing unless the
// deletion fails.
void DeleteStarredComprehensivePlans(ComprehensiveFavouritesWindow& window);

// 按钮2 and the menu's 删除全部: deletes every plan of 综合收藏, also those
// saved since the list was loaded, and empties the list, then says
// "全部删除成功！"; a failure changes nothing.
void ClearComprehensivePlans(ComprehensiveFavouritesWindow& window);

// A row activated: its plan goes onto the plan page, whose back-test then
// writes the plan text; the window closes unless 选择框7 is ticked.
void ApplyComprehensivePlan(ComprehensiveFavouritesWindow& window);

// The window's end: its list work stops and is waited for.
void StopComprehensiveListWork(ComprehensiveFavouritesWindow& window);

}  // namespace morvane

#endif
