/*
 * Converts between saved plans and the rows of the saved-plan lists. Rows carry the fixed columns
 * plus the record's rowid in a column the caller chooses, and StoredPlanOfRow reads the same cells
 * back through CellOf.
 */
#include "favourites/plan_rows.h"

#include <charconv>

namespace morvane {

std::string CellOf(const ui::ListRow& row, int column) {
  // A negative column, or one past the row's cells, gives an empty text.
  return column >= 0 && column < static_cast<int>(row.cells.size()) ? row.cells[column] : std::string();
}

std::vector<ui::ListRow> SavedPlanRows(const std::vector<StoredPlan>& plans, int recordIdColumn) {
  std::vector<ui::ListRow> rows;
  rows.reserve(plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const PlanRecord& plan = plans[i].record;
    ui::ListRow row;
    // Sizing the row from recordIdColumn means recordIdColumn must be at least kCountIndexColumn
    // for the fixed writes below to stay inside it; the star, count and streak cells are left
    // empty.
    row.cells.resize(static_cast<std::size_t>(recordIdColumn) + 1);
    // The position is the plan's place in the given vector, so the third plan shows "3".
    row.cells[kPositionColumn] = std::to_string(i + 1);
    row.cells[kFormulaColumn] = plan.schemeCode;
    row.cells[kKindColumn] = plan.kindName;
    row.cells[kCountLabelColumn] = plan.countLabel;
    row.cells[kKillTypeColumn] = plan.killType;
    row.cells[kCountIndexColumn] = plan.countIndex;
    row.cells[recordIdColumn] = std::to_string(plans[i].rowid);
    rows.push_back(std::move(row));
  }
  return rows;
}

StoredPlan StoredPlanOfRow(const ui::ListRow& row, int recordIdColumn) {
  StoredPlan plan;
  const std::string id = CellOf(row, recordIdColumn);
  // from_chars leaves the value untouched on failure, so an empty or non-numeric id cell gives
  // rowid 0.
  std::from_chars(id.data(), id.data() + id.size(), plan.rowid);
  plan.record = {CellOf(row, kFormulaColumn), CellOf(row, kKindColumn), CellOf(row, kCountLabelColumn),
                 CellOf(row, kKillTypeColumn), CellOf(row, kCountIndexColumn)};
  return plan;
}

}  // namespace morvane
