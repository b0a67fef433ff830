/*
 * Marks rows of a list with a star in column 0 and acts on those marks. Each function reads or
 * writes only that cell, so any list with a column 0 can use them.
 */
#include "search/row_stars.h"

#include <string>
#include <vector>

namespace morvane {

namespace {

// Writes the same mark into column 0 of every row.
void MarkAllRows(ui::ListView& list, std::string_view mark) {
  const int rows = list.rowCount();
  for (int r = 0; r < rows; ++r) list.setCell(r, 0, std::string(mark));
}

}  // namespace

bool IsStarred(const ui::ListView& list, int row) { return list.cell(row, 0) == kStar; }

void ToggleCurrentRowStar(ui::ListView& list) {
  const int row = list.currentRow();
  if (row < 0) return;
  // Any text other than the star counts as unstarred and becomes a star.
  list.setCell(row, 0, IsStarred(list, row) ? std::string() : std::string(kStar));
}

void StarAllRows(ui::ListView& list) { MarkAllRows(list, kStar); }

void UnstarAllRows(ui::ListView& list) { MarkAllRows(list, {}); }

void DeleteStarredRows(ui::ListView& list) {
  const int current = list.currentRow();
  int currentAfter = -1;
  // Compacts the rows in place. A row with no cells is kept. For example, with a star on row 1 and
  // current row 2, the current row becomes 1; it becomes -1 when the current row is deleted or
  // there was none.
  list.modify([&](std::vector<ui::ListRow>& rows) {
    std::size_t kept = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (!rows[r].cells.empty() && rows[r].cells[0] == kStar) continue;
      if (static_cast<int>(r) == current) currentAfter = static_cast<int>(kept);
      if (kept != r) rows[kept] = std::move(rows[r]);
      ++kept;
    }
    rows.resize(kept);
  });
  list.setCurrentRow(currentAfter);
}

}  // namespace morvane
