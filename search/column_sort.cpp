/*
 * Sorts a list view by the integer value of one column on a worker: Request waits out any earlier
 * sort, disables the list, flips the shared direction and hands the column to the worker, which
 * sorts and enables the list again.
 */
#include "search/column_sort.h"

#include "search/search_filter.h"

namespace morvane {

// fetch_xor returns the old value, so a flip from 0 stores 1 and reports descending, and the next
// flip stores 0 and reports ascending.
bool SortDirection::Flip() { return descending_.fetch_xor(1) == 0; }

void SortListByColumn(ui::ListView& list, int column, bool descending) {
  list.sortByKey(
      [column](const ui::ListRow& row) -> std::int64_t {
        // A column outside the row's cells counts 0.
        return column >= 0 && column < static_cast<int>(row.cells.size()) ? ValueToInt(row.cells[column]) : 0;
      },
      descending);
}

void ColumnSorter::Request(int column) {
  if (list_.rowCount() == 0) return;
  worker_.wait();  // the sort before this one enables the list at its end
  list_.setEnabled(false);
  const bool descending = direction_.Flip();
  worker_.start(
      [this, descending](std::stop_token, int column) {
        SortListByColumn(list_, column, descending);
        list_.setEnabled(true);
      },
      column);
}

}  // namespace morvane
