// plan_rows.h: rows of the lists that show saved plans, the favourites list
// and the comprehensive list. Both begin with the same eleven columns; each
// keeps the identity of the record a row shows in a hidden column of its
// own, taken when the list was loaded.
#ifndef MORVANE_FAVOURITES_PLAN_ROWS_H
#define MORVANE_FAVOURITES_PLAN_ROWS_H

#include <string>
#include <vector>

#include "favourites/plan_store.h"
#include "platform/ui/list_view.h"

namespace morvane {

enum SavedPlanColumn {
  kStarColumn,         // "@": "★" when starred
  kPositionColumn,     // 排列: the record's 1-based place in its table
  kFormulaColumn,      // 方案公式 (方案类型一)
  kKindColumn,         // 方案类型 (方案类型二), "(特)杀头数"
  kCountLabelColumn,   // 方案类型二 (方案类型三), "杀3头"
  kCorrectColumn,      // 正确数
  kWrongColumn,        // 错误数
  kHitStreakColumn,    // 当前连对
  kMissStreakColumn,   // 当前连错
  kKillTypeColumn,     // hidden: the stored kind code (方案类型四)
  kCountIndexColumn,   // hidden: the stored count index (方案类型五)
};

// The cell's text; empty for a cell the row does not have.
std::string CellOf(const ui::ListRow& row, int column);

// One row per plan in the given order, numbered from 1, with the plan's
// fields and its record's identity in `recordIdColumn`.
std::vector<ui::ListRow> SavedPlanRows(const std::vector<StoredPlan>& plans, int recordIdColumn);

// The record a row shows, as the list loaded it.
StoredPlan StoredPlanOfRow(const ui::ListRow& row, int recordIdColumn);

}  // namespace morvane

#endif
