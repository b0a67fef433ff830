// column_sort.h: sorting a list by the integer value of one column.
//
// Every list that sorts this way has one direction flag for all its
// columns, owned by whoever owns the list; every accepted request flips it,
// so the first sort is descending, the next ascending, whatever the column.
// A request disables the list and sorts it on a worker, which enables it
// again. Rows are moved whole: no cell is rewritten, so a number column
// such as 排列 moves with its rows.
#ifndef MORVANE_SEARCH_COLUMN_SORT_H
#define MORVANE_SEARCH_COLUMN_SORT_H

#include <atomic>

#include "platform/threads/worker.h"
#include "platform/ui/list_view.h"

namespace morvane {

// A list's sort direction; 0 (ascending) until the first request.
class SortDirection {
 public:
  // Returns whether the coming sort is descending.
  bool Flip();
  bool Descending() const { return descending_.load() == 1; }

 private:
  std::atomic<int> descending_{0};  // 0 or 1
};

// Sorts one list on a worker of its own. The list and the direction must
// outlive the sorter; the sorter's end waits for a sort still running.
class ColumnSorter {
 public:
  ColumnSorter(ui::ListView& list, SortDirection& direction) : list_(list), direction_(direction) {}
  ColumnSorter(const ColumnSorter&) = delete;
  ColumnSorter& operator=(const ColumnSorter&) = delete;

  // Does nothing on an empty list (the direction stays as it is);
  // otherwise disables the list, flips the direction and starts the sort by
  // the column. A request while a sort runs waits for it first.
  void Request(int column);
  // Waits for a sort still running.
  void Wait() { worker_.wait(); }

 private:
  ui::ListView& list_;
  SortDirection& direction_;
  Worker worker_;
};

// Orders the rows by the integer value of their cell in the column, as
// the search's filter values read a text (ValueToInt: full-width digits and
// signs count, a cell without a leading number counts 0), in one step under
// the list's lock. Rows of equal value keep their order.
void SortListByColumn(ui::ListView& list, int column, bool descending);

}  // namespace morvane

#endif
