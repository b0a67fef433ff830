// result_list.h: the handlers of the search's result list: the seven
// buttons above it that sort it, starring rows, the context menu's star and
// delete items, and a row's activation.
#ifndef MORVANE_SEARCH_RESULT_LIST_H
#define MORVANE_SEARCH_RESULT_LIST_H

#include <array>
#include <functional>

#include "platform/ui/list_view.h"
#include "platform/ui/window.h"
#include "search/column_sort.h"

namespace morvane {

// The main window's controls that the result list's handlers use; the
// window owns them.
struct ResultListControls {
  ui::ListView& resultList;         // 超级列表框2
  ui::CheckBox& selectableBox;      // 选择框6 可选: a click on a row stars it
  ui::ProgressBar& searchProgress;  // 进度条1: visible while a search runs
  ui::Menu& resultMenu;             // 操作
  ui::MenuItem& starAll;            // 全选
  ui::MenuItem& unstarAll;          // 全不选
  ui::MenuItem& deleteStarred;      // 删除选中项
  // 图形按钮17 to 图形按钮23, sorting columns 1 to 7.
  std::array<std::reference_wrapper<ui::PictureButton>, 7> sortButtons;
};

class ResultList {
 public:
  // Sets the handlers on the controls, which must outlive the object;
  // applyResult runs when a row is activated (double click or Enter), with
  // that row current. Every sort flips direction.
  ResultList(const ResultListControls& controls, std::function<void()> applyResult, SortDirection& direction);
  ~ResultList() { sorter_.Wait(); }
  ResultList(const ResultList&) = delete;
  ResultList& operator=(const ResultList&) = delete;

  // A sort button's request: nothing on an empty list; refused with a
  // message while a search runs; otherwise the list is sorted by the
  // column, the direction alternating from request to request across all
  // columns.
  void SortResultsByColumn(int column);
  void WaitForSort() { sorter_.Wait(); }

 private:
  const ResultListControls controls_;
  ColumnSorter sorter_;
};

// Connects the main window's result list for the rest of the program, with
// one sort direction for as long as it runs; the program's end waits for a
// sort still running.
void ConnectResultList(const ResultListControls& controls, std::function<void()> applyResult);

}  // namespace morvane

#endif
