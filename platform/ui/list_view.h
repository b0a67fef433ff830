// list_view.h: a report-style list: titled columns, rows of cell texts and a
// 32-bit value per row.
//
// Every operation takes the list's lock, so workers may add and read rows
// while the user scrolls. A sequence of steps that must not interleave with
// other writers goes through modify(), or under a lock of the caller's own.
#ifndef MORVANE_PLATFORM_UI_LIST_VIEW_H
#define MORVANE_PLATFORM_UI_LIST_VIEW_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace morvane::ui {

enum class Alignment { Left, Centre, Right };

struct Column {
  std::string title;
  int width = 80;  // pixels; 0 hides the column
  Alignment alignment = Alignment::Left;  // of the title and of every cell
  bool operator==(const Column&) const = default;
};

struct ListRow {
  std::vector<std::string> cells;  // may be shorter than the columns: missing cells are empty
  std::int32_t value = 0;
};

class ListView : public Control {
 public:
  ListView(std::string id, Rect rect, std::vector<Column> columns = {});

  std::vector<Column> columns() const;
  void setColumns(std::vector<Column> columns);
  int columnCount() const;

  int rowCount() const;
  // Inserts a row before position; a position below 0 or past the end
  // appends. Returns the new row's index.
  int insertRow(int position, std::vector<std::string> cells = {}, std::int32_t value = 0);
  int appendRow(std::vector<std::string> cells = {}, std::int32_t value = 0);
  bool deleteRow(int row);  // false when there is no such row
  void deleteAll();  // also scrolls back to the top

  // Reads out of range give the empty text and 0; writes out of range do
  // nothing and return false. Writing past a row's last cell extends it.
  std::string cell(int row, int column) const;
  bool setCell(int row, int column, std::string text);
  std::int32_t value(int row) const;
  bool setValue(int row, std::int32_t value);
  std::optional<ListRow> row(int row) const;
  std::vector<ListRow> rows() const;

  int currentRow() const;  // -1: none
  void setCurrentRow(int row);  // out of range: none
  // Scrolls the row into view.
  void ensureVisible(int row);

  // Sorts the rows with compare: negative puts a before b, positive b before
  // a, 0 keeps their order. The current row follows its row.
  using Compare = std::function<int(const ListRow& a, const ListRow& b)>;
  void sort(const Compare& compare);
  // Sorts the rows by a key read from each row once, in the same step:
  // the smallest key first, or the largest when descending; rows of equal
  // key keep their order. The current row follows its row.
  using Key = std::function<std::int64_t(const ListRow& row)>;
  void sortByKey(const Key& key, bool descending);
  // Runs edit on the rows under the list's lock: several steps as one.
  void modify(const std::function<void(std::vector<ListRow>&)>& edit);

  std::function<void()> onCurrentRowChanged;
  std::function<void()> onActivated;  // double click or Enter
  std::function<void(int column)> onHeaderClick;
  std::function<void()> onLeftClick;
  std::function<void()> onRightClick;

  // User actions. A click on a row makes it current first (running
  // onCurrentRowChanged when that changes it); a row of -1 is a click beside
  // the rows and leaves the current row as it is.
  void userSetCurrentRow(int row);
  void leftClick(int row);
  void rightClick(int row);
  void activate(int row);
  void clickHeader(int column);

  // For front ends: what changed since they last looked. Appends leave
  // layoutVersion alone; every other change of rows or their order moves it.
  struct Shape {
    int rowCount = 0;
    int currentRow = -1;
    std::uint64_t layoutVersion = 0;
    std::uint64_t columnsVersion = 0;
    std::uint64_t scrollSerial = 0;
    int scrollRow = -1;
  };
  Shape shape() const;

 private:
  bool rowExists(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
  // With the lock held: row k of the new order is row order[k] of the old.
  void reorder(const std::vector<int>& order);
  // A click on a row (or beside the rows: -1) that ends in handler.
  void clickRow(int row, std::function<void()> ListView::*handler);
  std::vector<Column> columns_;
  std::vector<ListRow> rows_;
  int current_ = -1;
  std::uint64_t layoutVersion_ = 0, columnsVersion_ = 0, scrollSerial_ = 0;
  int scrollRow_ = -1;
};

}  // namespace morvane::ui

#endif
