/*
 * Wires the result list's controls to their handlers. Sort buttons go through SortResultsByColumn
 * to the ColumnSorter, star actions go to the row_stars functions, and activation goes to the
 * caller's applyResult. ConnectResultList keeps one instance and one sort direction alive for the
 * rest of the program.
 */
#include "search/result_list.h"

#include <memory>

#include "core/shutdown.h"
#include "platform/ui/host.h"
#include "search/row_stars.h"

namespace morvane {

ResultList::ResultList(const ResultListControls& controls, std::function<void()> applyResult,
                       SortDirection& direction)
    : controls_(controls), sorter_(controls.resultList, direction) {
  // Button index 0 to 6 maps to columns 1 to 7.
  for (int k = 0; k < static_cast<int>(controls_.sortButtons.size()); ++k)
    controls_.sortButtons[k].get().onClick = [this, column = k + 1] { SortResultsByColumn(column); };

  ui::ListView& list = controls_.resultList;
  // A click stars a row only while the 可选 box is checked.
  list.onLeftClick = [&list, &selectable = controls_.selectableBox] {
    if (selectable.checked()) ToggleCurrentRowStar(list);
  };
  list.onRightClick = [&menu = controls_.resultMenu] { menu.popup(); };
  list.onActivated = std::move(applyResult);
  controls_.starAll.onClick = [&list] { StarAllRows(list); };
  controls_.unstarAll.onClick = [&list] { UnstarAllRows(list); };
  controls_.deleteStarred.onClick = [&list] { DeleteStarredRows(list); };
}

void ResultList::SortResultsByColumn(int column) {
  if (controls_.resultList.rowCount() == 0) return;
  // A visible progress bar means a search is still adding rows.
  if (controls_.searchProgress.visible()) {
    ui::CurrentHost().messageBox("请公式计算完成后再点击", "提示");
    return;
  }
  sorter_.Request(column);
}

void ConnectResultList(const ResultListControls& controls, std::function<void()> applyResult) {
  // Statics: the direction is shared by every ResultList made here. Reassigning resultList
  // destroys the previous object, whose destructor waits for its sort to end.
  static SortDirection direction;
  static std::unique_ptr<ResultList> resultList;
  resultList = std::make_unique<ResultList>(controls, std::move(applyResult), direction);
  AtShutdown([] { resultList->WaitForSort(); });
}

}  // namespace morvane
