// favourites_list.h: the favourites window's list: loading a kind's plans,
// applying, starring, sorting and deleting them. Every function is called on the UI
// thread; what takes long runs on the window's workers.
#ifndef MORVANE_FAVOURITES_FAVOURITES_LIST_H
#define MORVANE_FAVOURITES_FAVOURITES_LIST_H

#include "favourites/favourites_window.h"
#include "favourites/plan_store.h"

namespace morvane {

// Lists the kind's plan table, in its natural order and numbered from 1,
// and names the table in 标签1. The work still running on the list stops
// first; the table is read on the list's worker, and the rows appear in one
// step, each carrying the identity of its record. The same worker then
// back-tests the listed plans over the draw history.
void LoadPlanTable(FavouritesWindow& window, int killType);

// The activation of a row (double click or Enter): the current row's plan
// goes onto the plan page as an applied plan (ApplyPlanToPlanPage), which
// calculates it and comes into view; a row whose stored kind is none of "0"
// to "15" applies nothing. Then the window closes unless 查看不关闭窗口 is
// ticked.
void ApplySavedPlan(FavouritesWindow& window);

// A click on a row while 选择框6 is ticked stars or unstars it.
void ToggleFavouriteStar(FavouritesWindow& window);

// The deletions run once the work on the list has stopped, in one
// transaction on the list's worker. Deleting all empties the table shown,
// whatever the list holds, then empties the list and says so; the others
// take the records the chosen rows show and remove exactly those, then list
// the table again, say so and back-test the plans left.
void DeleteAllPlans(FavouritesWindow& window);
void DeleteStarredPlans(FavouritesWindow& window);
void DeletePlansHitStreakZero(FavouritesWindow& window);
void DeletePlansMissStreakZero(FavouritesWindow& window);

}  // namespace morvane

#endif
