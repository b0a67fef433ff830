// favourites_backtest.h: the back-test of every plan the favourites list
// shows, over the draw history as it stands, filling each row's counts,
// streaks and prediction.
#ifndef MORVANE_FAVOURITES_FAVOURITES_BACKTEST_H
#define MORVANE_FAVOURITES_FAVOURITES_BACKTEST_H

#include <stop_token>

#include "favourites/favourites_window.h"

namespace morvane {

// Runs on the list's worker once the list is filled. The rows are taken
// once and back-tested from the top, each row's result written as soon as
// it is known and only to the row that still shows the same record; the
// percentage and the bar follow. Meanwhile the sort buttons, the close
// button, 综合统计 and the two delete buttons are disabled. A stop request
// ends it after the current plan; the controls are restored either way.
void BacktestListedPlans(FavouritesWindow& window, std::stop_token stop);

}  // namespace morvane

#endif
