/*
 * Keeps a list's columns, rows and current row under the control's lock, and reports changes
 * through update, whose lambda returns whether anything changed. Row edits move the current row
 * along with its row. They also bump layoutVersion_, except for appends, while scrolling bumps
 * scrollSerial_. shape() gives front ends one snapshot of these counters. User actions go through
 * postedToUiThread, which may queue the same call again, before they run the matching handler.
 */
#include "platform/ui/list_view.h"

#include <algorithm>
#include <numeric>

namespace morvane::ui {

ListView::ListView(std::string id, Rect rect, std::vector<Column> columns)
    : Control(std::move(id), rect), columns_(std::move(columns)) {}

std::vector<Column> ListView::columns() const { return read(columns_); }

void ListView::setColumns(std::vector<Column> columns) {
  update([&] {
    columns_ = std::move(columns);
    // columnsVersion_ moves on every call, even when the new columns equal the old ones, so front
    // ends rebuild the header each time.
    ++columnsVersion_;
    return true;
  });
}

int ListView::columnCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(columns_.size());
}

int ListView::rowCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(rows_.size());
}

int ListView::insertRow(int position, std::vector<std::string> cells, std::int32_t value) {
  int index = position;
  update([&] {
    // An out-of-range position appends, and an append leaves layoutVersion_ alone, so a front end
    // can add rows at the end without laying out the rest again.
    if (position < 0 || position >= static_cast<int>(rows_.size())) {
      index = static_cast<int>(rows_.size());
      rows_.push_back(ListRow{std::move(cells), value});
    } else {
      rows_.insert(rows_.begin() + position, ListRow{std::move(cells), value});
      // Rows at or after position shift down by one: inserting at 2 while row 3 is current makes
      // row 4 current.
      if (current_ >= position) ++current_;
      ++layoutVersion_;
    }
    return true;
  });
  return index;
}

int ListView::appendRow(std::vector<std::string> cells, std::int32_t value) {
  return insertRow(-1, std::move(cells), value);
}

bool ListView::deleteRow(int row) {
  bool deleted = false;
  update([&] {
    if (!rowExists(row)) return false;
    rows_.erase(rows_.begin() + row);
    // Deleting the current row leaves none current, and a later current row moves up: deleting row
    // 1 while row 3 is current makes row 2 current.
    if (current_ == row)
      current_ = -1;
    else if (current_ > row)
      --current_;
    ++layoutVersion_;
    // deleted carries the result out of the lambda for the caller.
    return deleted = true;
  });
  return deleted;
}

void ListView::deleteAll() {
  update([&] {
    rows_.clear();
    current_ = -1;
    ++layoutVersion_;
    // An emptied list starts again at its top, also once it is filled anew.
    scrollRow_ = 0;
    // scrollSerial_ moves so front ends apply scrollRow_ even when it was 0 already.
    ++scrollSerial_;
    return true;
  });
}

std::string ListView::cell(int row, int column) const {
  std::lock_guard lock(mutex_);
  if (!rowExists(row) || column < 0 || column >= static_cast<int>(rows_[row].cells.size()))
    return {};
  return rows_[row].cells[column];
}

bool ListView::setCell(int row, int column, std::string text) {
  bool written = false;
  update([&] {
    // written becomes true whenever the row exists and the column is not negative, even when the
    // text was already there and nothing is reported.
    if (!rowExists(row) || column < 0) return false;
    auto& cells = rows_[row].cells;
    // Writing column 4 of a two-cell row pads it to five cells, the new ones empty.
    if (column >= static_cast<int>(cells.size())) cells.resize(column + 1);
    written = true;
    return Replace(cells[column], std::move(text));
  });
  return written;
}

std::int32_t ListView::value(int row) const {
  std::lock_guard lock(mutex_);
  return rowExists(row) ? rows_[row].value : 0;
}

bool ListView::setValue(int row, std::int32_t value) {
  std::lock_guard lock(mutex_);
  if (!rowExists(row)) return false;
  rows_[row].value = value;  // not shown: nothing to tell the front end
  return true;
}

std::optional<ListRow> ListView::row(int row) const {
  std::lock_guard lock(mutex_);
  if (!rowExists(row)) return std::nullopt;
  return rows_[row];
}

std::vector<ListRow> ListView::rows() const { return read(rows_); }

int ListView::currentRow() const { return read(current_); }

void ListView::setCurrentRow(int row) {
  // An out-of-range row clears the current row; Replace reports a change only when the value
  // differs.
  update([&] { return Replace(current_, rowExists(row) ? row : -1); });
}

void ListView::ensureVisible(int row) {
  update([&] {
    if (!rowExists(row)) return false;
    scrollRow_ = row;
    // Each call counts as a new scroll request, even for the row already scrolled to.
    ++scrollSerial_;
    return true;
  });
}

// Rows are moved out of rows_, so each old index must appear in order exactly once. The current
// row's new index is where its old index sits: order {2,0,1} with current row 0 gives current row
// 1.
void ListView::reorder(const std::vector<int>& order) {
  std::vector<ListRow> sorted;
  sorted.reserve(rows_.size());
  int current = -1;
  for (int i = 0; i < static_cast<int>(order.size()); ++i) {
    if (order[i] == current_) current = i;
    sorted.push_back(std::move(rows_[order[i]]));
  }
  rows_ = std::move(sorted);
  current_ = current;
  ++layoutVersion_;
}

void ListView::sort(const Compare& compare) {
  update([&] {
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted rather than rows so that reorder can follow the current row; stable_sort
    // keeps rows that compare equal in their order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(rows_[a], rows_[b]) < 0; });
    reorder(order);
    return true;
  });
}

void ListView::sortByKey(const Key& key, bool descending) {
  update([&] {
    std::vector<std::int64_t> keys;
    keys.reserve(rows_.size());
    // Each key is computed once up front, not on every comparison.
    for (const ListRow& row : rows_) keys.push_back(key(row));
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return descending ? keys[b] < keys[a] : keys[a] < keys[b]; });
    reorder(order);
    return true;
  });
}

void ListView::modify(const std::function<void(std::vector<ListRow>&)>& edit) {
  update([&] {
    edit(rows_);
    // edit may remove rows, so a current row that no longer exists is cleared.
    if (!rowExists(current_)) current_ = -1;
    ++layoutVersion_;
    return true;
  });
}

void ListView::userSetCurrentRow(int row) {
  // When postedToUiThread has queued this same call, this call ends here.
  if (postedToUiThread([this, row] { userSetCurrentRow(row); })) return;
  if (!reachable()) return;
  int before = currentRow();
  setCurrentRow(row);
  // currentRow and setCurrentRow each take the lock on their own, and the handler runs only when
  // the row really changed.
  if (currentRow() != before && onCurrentRowChanged) onCurrentRowChanged();
}

// Left clicks, right clicks and activation share one path; the handler is named by a member
// pointer and read when the call runs.
void ListView::clickRow(int row, std::function<void()> ListView::*handler) {
  if (postedToUiThread([this, row, handler] { clickRow(row, handler); })) return;
  if (!reachable()) return;
  // A row of -1 leaves the current row alone but still runs the handler.
  if (row >= 0) userSetCurrentRow(row);
  if (this->*handler) (this->*handler)();
}

void ListView::leftClick(int row) { clickRow(row, &ListView::onLeftClick); }

void ListView::rightClick(int row) { clickRow(row, &ListView::onRightClick); }

void ListView::activate(int row) { clickRow(row, &ListView::onActivated); }

void ListView::clickHeader(int column) {
  if (postedToUiThread([this, column] { clickHeader(column); })) return;
  if (!reachable()) return;
  if (onHeaderClick) onHeaderClick(column);
}

ListView::Shape ListView::shape() const {
  // All fields are read under one lock, so the counts and counters agree with each other.
  std::lock_guard lock(mutex_);
  return Shape{static_cast<int>(rows_.size()), current_, layoutVersion_, columnsVersion_,
               scrollSerial_, scrollRow_};
}

}  // namespace morvane::ui
