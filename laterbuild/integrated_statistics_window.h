// integrated_statistics_window.h: the window that shows the statistics of
// the starred plans of one kind. A collection leaves the kind and its items
// in the globals StatisticsKindText and StatisticsItemsText; the window
// shows them when it opens and empties them, so each collection is shown
// once.
#ifndef MORVANE_LATERBUILD_INTEGRATED_STATISTICS_WINDOW_H
#define MORVANE_LATERBUILD_INTEGRATED_STATISTICS_WINDOW_H

#include "platform/ui/window.h"

namespace morvane {

struct IntegratedStatisticsWindow : ui::Window {
  IntegratedStatisticsWindow();

  ui::Splitter& divider;      // 分隔条1, under the label
  ui::Label& kindLabel;       // 标签1: the kind's display name
  ui::EditBox& statistics;    // 编辑框2: the statistics text
};

// Fills the window from the globals and empties them.
void ShowCollectedStatistics(IntegratedStatisticsWindow& window);

// Opens the window; a modal open returns when it has closed.
void OpenIntegratedStatisticsWindow(ui::Modality modality);

// 选中项综合统计 of the result list's menu: the starred results' predictions
// for the search's kind, shown in a window of their own, not modal.
void ShowResultStatistics(const ui::ComboBox& searchKillType, const ui::ListView& resultList);

}  // namespace morvane

#endif
