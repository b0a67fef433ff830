#include "favourites/favourites_list.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/kill_type_catalog.h"
#include "platform/ui/host.h"
#include "search/row_stars.h"

namespace morvane {

namespace {

std::string CellOf(const ui::ListRow& row, int column) {
  return column < static_cast<int>(row.cells.size()) ? row.cells[column] : std::string();
}

std::vector<ui::ListRow> RowsOf(const std::vector<StoredPlan>& plans) {
  std::vector<ui::ListRow> rows;
  rows.reserve(plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const PlanRecord& plan = plans[i].record;
    ui::ListRow row;
    row.cells.resize(kRecordIdColumn + 1);
    row.cells[kPositionColumn] = std::to_string(i + 1);
    row.cells[kFormulaColumn] = plan.schemeCode;
    row.cells[kKindColumn] = plan.kindName;
    row.cells[kCountLabelColumn] = plan.countLabel;
    row.cells[kKillTypeColumn] = plan.killType;
    row.cells[kCountIndexColumn] = plan.countIndex;
    row.cells[kRecordIdColumn] = std::to_string(plans[i].rowid);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The work that writes or reorders the list ends before a deletion reads it.
void StopListWork(FavouritesWindow& window) {
  window.listWorker.requestStop();
  window.listWorker.wait();
  window.sorter.Wait();
}

void Message(const std::string& text, const std::string& caption, ui::Icon icon) {
  ui::CurrentHost().messageBox(text, caption, icon);
}

// Shows the table's rows in one step, none of them current, unless a stop
// came meanwhile.
void FillList(FavouritesWindow& window, const std::string& table, std::stop_token stop) {
  std::vector<ui::ListRow> rows = RowsOf(ReadPlanTable(GetGlobals().DbConnection, table));
  if (stop.stop_requested()) return;
  window.list.modify([&rows](std::vector<ui::ListRow>& list) { list = std::move(rows); });
  window.list.setCurrentRow(-1);
}

// Deletes the records of the rows whose cell in `column` is exactly `value`
// on the list's worker, lists the table again and says `message`.
void DeletePlansWhere(FavouritesWindow& window, int column, std::string_view value, const std::string& message) {
  StopListWork(window);
  std::string table = window.tableLabel.text();
  std::vector<StoredPlan> plans;
  for (const ui::ListRow& row : window.list.rows())
    if (CellOf(row, column) == value) plans.push_back(StoredPlanOfRow(row));
  window.listWorker.start(
      [&window, table = std::move(table), plans = std::move(plans), message](std::stop_token stop, int) {
        std::string error;
        if (!DeleteStoredPlans(GetGlobals().DbConnection, table, plans, error)) {
          Message(error, "提示", ui::Icon::Error);
          return;
        }
        if (IsPlanTable(table)) FillList(window, table, stop);
        Message(message, "成功", ui::Icon::Information);
      },
      0);
}

}  // namespace

void LoadPlanTable(FavouritesWindow& window, int killType) {
  const std::optional<KillType> kind = KillTypeFromIndex(killType);
  if (!kind) return;
  const std::string table(KillTypeInfo(*kind).tableName);
  // The earlier load has ended before the list changes, so no row of
  // another table can land in it.
  window.listWorker.requestStop();
  window.listWorker.wait();
  window.tableLabel.setText(table);
  window.list.deleteAll();
  window.listWorker.start([&window, table](std::stop_token stop, int) { FillList(window, table, stop); }, killType);
}

StoredPlan StoredPlanOfRow(const ui::ListRow& row) {
  StoredPlan plan;
  const std::string id = CellOf(row, kRecordIdColumn);
  std::from_chars(id.data(), id.data() + id.size(), plan.rowid);
  plan.record = {CellOf(row, kFormulaColumn), CellOf(row, kKindColumn), CellOf(row, kCountLabelColumn),
                 CellOf(row, kKillTypeColumn), CellOf(row, kCountIndexColumn)};
  return plan;
}

void ToggleFavouriteStar(FavouritesWindow& window) {
  if (window.starOnClickBox.checked()) ToggleCurrentRowStar(window.list);
}

void DeleteAllPlans(FavouritesWindow& window) {
  StopListWork(window);
  std::string table = window.tableLabel.text();
  std::vector<StoredPlan> plans;
  for (const ui::ListRow& row : window.list.rows()) plans.push_back(StoredPlanOfRow(row));
  window.listWorker.start(
      [&window, table = std::move(table), plans = std::move(plans)](std::stop_token, int) {
        std::string error;
        if (!DeleteStoredPlans(GetGlobals().DbConnection, table, plans, error)) {
          Message(error, "提示", ui::Icon::Error);
          return;
        }
        window.list.deleteAll();
        Message(table + "全部删除成功！", "提示", ui::Icon::Information);
      },
      0);
}

void DeleteStarredPlans(FavouritesWindow& window) {
  DeletePlansWhere(window, kStarColumn, kStar, "删除选中项成功！");
}

void DeletePlansHitStreakZero(FavouritesWindow& window) {
  DeletePlansWhere(window, kHitStreakColumn, "0", "删除全部当前连对0成功！");
}

void DeletePlansMissStreakZero(FavouritesWindow& window) {
  DeletePlansWhere(window, kMissStreakColumn, "0", "删除全部当前连错0成功！");
}

}  // namespace morvane
