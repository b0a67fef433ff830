#include "platform/ui/list_view.h"

#include <algorithm>
#include <numeric>

namespace morvane::ui {

ListView::ListView(std::string id, Rect rect, std::vector<Column> columns)
    : Control(std::move(id), rect), columns_(std::move(columns)) {}

std::vector<Column> ListView::columns() const {
  std::lock_guard lock(mutex_);
  return columns_;
}

void ListView::setColumns(std::vector<Column> columns) {
  {
    std::lock_guard lock(mutex_);
    columns_ = std::move(columns);
    ++columnsVersion_;
  }
  changed();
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
  int index;
  {
    std::lock_guard lock(mutex_);
    if (position < 0 || position >= static_cast<int>(rows_.size())) {
      index = static_cast<int>(rows_.size());
      rows_.push_back(ListRow{std::move(cells), value});
    } else {
      index = position;
      rows_.insert(rows_.begin() + position, ListRow{std::move(cells), value});
      if (current_ >= position) ++current_;
      ++layoutVersion_;
    }
  }
  changed();
  return index;
}

int ListView::appendRow(std::vector<std::string> cells, std::int32_t value) {
  return insertRow(-1, std::move(cells), value);
}

bool ListView::deleteRow(int row) {
  {
    std::lock_guard lock(mutex_);
    if (!rowExists(row)) return false;
    rows_.erase(rows_.begin() + row);
    if (current_ == row)
      current_ = -1;
    else if (current_ > row)
      --current_;
    ++layoutVersion_;
  }
  changed();
  return true;
}

void ListView::deleteAll() {
  {
    std::lock_guard lock(mutex_);
    rows_.clear();
    current_ = -1;
    ++layoutVersion_;
  }
  changed();
}

std::string ListView::cell(int row, int column) const {
  std::lock_guard lock(mutex_);
  if (!rowExists(row) || column < 0 || column >= static_cast<int>(rows_[row].cells.size()))
    return {};
  return rows_[row].cells[column];
}

bool ListView::setCell(int row, int column, std::string text) {
  {
    std::lock_guard lock(mutex_);
    if (!rowExists(row) || column < 0) return false;
    auto& cells = rows_[row].cells;
    if (column >= static_cast<int>(cells.size())) cells.resize(column + 1);
    cells[column] = std::move(text);
  }
  changed();
  return true;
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

std::vector<ListRow> ListView::rows() const {
  std::lock_guard lock(mutex_);
  return rows_;
}

int ListView::currentRow() const {
  std::lock_guard lock(mutex_);
  return current_;
}

void ListView::setCurrentRow(int row) {
  {
    std::lock_guard lock(mutex_);
    int current = rowExists(row) ? row : -1;
    if (current_ == current) return;
    current_ = current;
  }
  changed();
}

void ListView::ensureVisible(int row) {
  {
    std::lock_guard lock(mutex_);
    if (!rowExists(row)) return;
    scrollRow_ = row;
    ++scrollSerial_;
  }
  changed();
}

void ListView::sort(const Compare& compare) {
  {
    std::lock_guard lock(mutex_);
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(rows_[a], rows_[b]) < 0; });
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
  changed();
}

void ListView::modify(const std::function<void(std::vector<ListRow>&)>& edit) {
  {
    std::lock_guard lock(mutex_);
    edit(rows_);
    if (!rowExists(current_)) current_ = -1;
    ++layoutVersion_;
  }
  changed();
}

void ListView::userSetCurrentRow(int row) {
  if (postedToUiThread([this, row] { userSetCurrentRow(row); })) return;
  if (!reachable()) return;
  int before = currentRow();
  setCurrentRow(row);
  if (currentRow() != before && onCurrentRowChanged) onCurrentRowChanged();
}

void ListView::leftClick(int row) {
  if (postedToUiThread([this, row] { leftClick(row); })) return;
  if (!reachable()) return;
  if (row >= 0) userSetCurrentRow(row);
  if (onLeftClick) onLeftClick();
}

void ListView::rightClick(int row) {
  if (postedToUiThread([this, row] { rightClick(row); })) return;
  if (!reachable()) return;
  if (row >= 0) userSetCurrentRow(row);
  if (onRightClick) onRightClick();
}

void ListView::activate(int row) {
  if (postedToUiThread([this, row] { activate(row); })) return;
  if (!reachable()) return;
  if (row >= 0) userSetCurrentRow(row);
  if (onActivated) onActivated();
}

void ListView::clickHeader(int column) {
  if (postedToUiThread([this, column] { clickHeader(column); })) return;
  if (!reachable()) return;
  if (onHeaderClick) onHeaderClick(column);
}

ListView::Shape ListView::shape() const {
  std::lock_guard lock(mutex_);
  return Shape{static_cast<int>(rows_.size()), current_, layoutVersion_, columnsVersion_,
               scrollSerial_, scrollRow_};
}

}  // namespace morvane::ui
