#include "favourites/favourites_list.h"

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/kill_type_catalog.h"
#include "favourites/favourites_backtest.h"
#include "platform/ui/host.h"
#include "search/row_stars.h"

namespace morvane {

namespace {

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
// came meanwhile; false then.
bool FillList(FavouritesWindow& window, const std::string& table, std::stop_token stop) {
  std::vector<ui::ListRow> rows = SavedPlanRows(ReadPlanTable(GetGlobals().DbConnection, table), kRecordIdColumn);
  if (stop.stop_requested()) return false;
  window.list.modify([&rows](std::vector<ui::ListRow>& list) { list = std::move(rows); });
  window.list.setCurrentRow(-1);
  return true;
}

// Deletes the records of the rows whose cell in `column` is exactly `value`
// on the list's worker, lists the table again and says `message`.
void DeletePlansWhere(FavouritesWindow& window, int column, std::string_view value, const std::string& message) {
  StopListWork(window);
  std::string table = window.tableLabel.text();
  std::vector<StoredPlan> plans;
  for (const ui::ListRow& row : window.list.rows())
    if (CellOf(row, column) == value) plans.push_back(StoredPlanOfRow(row, kRecordIdColumn));
  window.listWorker.start(
      [&window, table = std::move(table), plans = std::move(plans), message](std::stop_token stop, int) {
        std::string error;
        if (!DeleteStoredPlans(GetGlobals().DbConnection, table, plans, error)) {
          Message(error, "提示", ui::Icon::Error);
          return;
        }
        const bool listed = IsPlanTable(table) && FillList(window, table, stop);
        // The message does not hold up the back-test of the plans left.
        ui::CurrentHost().runOnUiThread([message] { Message(message, "成功", ui::Icon::Information); });
        if (listed) BacktestListedPlans(window, stop);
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
  window.listWorker.start(
      [&window, table](std::stop_token stop, int) {
        if (FillList(window, table, stop)) BacktestListedPlans(window, stop);
      },
      killType);
}

void ApplySavedPlan(FavouritesWindow& window) {
  const std::optional<ui::ListRow> row = window.list.row(window.list.currentRow());
  if (row)
    ApplyPlanToPlanPage(window.planPage, CellOf(*row, kFormulaColumn), CellOf(*row, kKillTypeColumn),
                        CellOf(*row, kCountIndexColumn));
  if (!window.keepOpenBox.checked()) window.close();
}

void ToggleFavouriteStar(FavouritesWindow& window) {
  if (window.starOnClickBox.checked()) ToggleCurrentRowStar(window.list);
}

void DeleteAllPlans(FavouritesWindow& window) {
  StopListWork(window);
  window.listWorker.start(
      [&window, table = window.tableLabel.text()](std::stop_token, int) {
        // With no table shown there is nothing to delete.
        std::string error;
        if (!table.empty() && !DeleteEveryStoredPlan(GetGlobals().DbConnection, table, error)) {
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
