#include "favourites/comprehensive_list.h"

#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "favourites/comprehensive_backtest.h"
#include "favourites/progress.h"
#include "platform/ui/host.h"
#include "search/row_stars.h"

namespace morvane {

namespace {

using Window = ComprehensiveFavouritesWindow;
using ListRoutine = std::function<void(std::stop_token stop, std::stop_token backtestStop)>;

AdoConnection& Db() { return GetGlobals().DbConnection; }

void Message(const std::string& text, const std::string& caption, ui::Icon icon) {
  ui::CurrentHost().messageBox(text, caption, icon);
}

// Starts list work with a fresh stop for its back-test. Whatever ran
// before has ended.
void StartListWork(Window& window, ListRoutine routine) {
  window.backtestStop = std::stop_source();
  window.listWorker.start(
      [routine = std::move(routine), backtestStop = window.backtestStop.get_token()](std::stop_token stop, int) {
        routine(stop, backtestStop);
      },
      0);
}

// Before the rows are taken: the back-test stops, a load still reading
// shows its rows first, and a sort ends.
void StopBacktestAndWait(Window& window) {
  window.backtestStop.request_stop();
  window.listWorker.wait();
  window.sorter.Wait();
}

// The row the load put at `expected` shows the record, unless something
// moved it; then it is looked for.
int RowOfRecord(const ui::ListView& list, std::size_t expected, const std::string& recordId) {
  const int at = static_cast<int>(expected);
  if (list.cell(at, kComprehensiveRecordIdColumn) == recordId) return at;
  const std::vector<ui::ListRow> rows = list.rows();
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (CellOf(rows[r], kComprehensiveRecordIdColumn) == recordId) return static_cast<int>(r);
  return -1;
}

void WriteCounts(ui::ListView& list, std::size_t expected, const StoredPlan& plan, const ComprehensiveCounts& counts) {
  const int row = RowOfRecord(list, expected, std::to_string(plan.rowid));
  if (row < 0) return;
  list.setCell(row, kCorrectColumn, std::to_string(counts.correct));
  list.setCell(row, kWrongColumn, std::to_string(counts.wrong));
  list.setCell(row, kHitStreakColumn, std::to_string(counts.hitRun));
  list.setCell(row, kMissStreakColumn, std::to_string(counts.missRun));
}

// The back-test's end: a sort asked for meanwhile is done now, and the list
// is enabled again. Nothing of a closing window is touched.
void EndBacktest(Window& window, bool closing) {
  std::lock_guard lock(window.backtestMutex);
  window.backtestRunning = false;
  const std::optional<Window::PendingSort> sort = std::exchange(window.pendingSort, std::nullopt);
  if (closing) return;
  window.backtestProgress.setVisible(false);
  window.backtestPercent.setVisible(false);
  if (sort) SortListByColumn(window.list, sort->column, sort->descending);
  window.list.setEnabled(true);
}

// Each listed plan of a kind with a rule, in list order, over one snapshot
// of the draw history; it stops between two periods when the window
// closes, a new load starts or a deletion asks.
void BacktestPlans(Window& window, const std::vector<StoredPlan>& plans, std::stop_token stop,
                   std::stop_token backtestStop) {
  std::stop_source either;
  const std::stop_callback onStop(stop, [&either] { either.request_stop(); });
  const std::stop_callback onBacktestStop(backtestStop, [&either] { either.request_stop(); });
  {
    std::lock_guard lock(window.backtestMutex);
    window.backtestRunning = true;
  }
  const DrawHistorySnapshot history = CurrentDrawHistory();
  std::vector<std::pair<std::size_t, const ComprehensiveRule*>> tested;
  for (std::size_t i = 0; i < plans.size(); ++i)
    if (const ComprehensiveRule* rule = ComprehensiveRuleOf(plans[i].record.killType)) tested.emplace_back(i, rule);

  if (!tested.empty()) {
    ShowProgress(window.backtestProgress, window.backtestPercent, 0, tested.size());
    window.backtestProgress.setVisible(true);
    window.backtestPercent.setVisible(true);
  }
  for (std::size_t done = 0; done < tested.size(); ++done) {
    const auto [i, rule] = tested[done];
    const PlanRecord& plan = plans[i].record;
    const std::optional<ComprehensiveCounts> counts =
        RunComprehensiveRule(*rule, plan.schemeCode, plan.countIndex, *history, either.get_token());
    if (!counts) break;
    WriteCounts(window.list, i, plans[i], *counts);
    ShowProgress(window.backtestProgress, window.backtestPercent, done + 1, tested.size());
  }
  EndBacktest(window, stop.stop_requested());
}

// Shows the table's rows in one step, none of them current, then
// back-tests them; nothing when the window closes first.
void LoadPlans(Window& window, std::stop_token stop, std::stop_token backtestStop) {
  const std::vector<StoredPlan> plans = ReadPlanTable(Db(), kComprehensiveTable);
  if (stop.stop_requested()) return;
  window.list.modify([rows = SavedPlanRows(plans, kComprehensiveRecordIdColumn)](std::vector<ui::ListRow>& list) mutable {
    list = std::move(rows);
  });
  window.list.setCurrentRow(-1);
  BacktestPlans(window, plans, stop, backtestStop);
}

}  // namespace

SortDirection& ComprehensiveSortDirection() {
  static SortDirection direction;
  return direction;
}

void StartComprehensiveLoad(Window& window) {
  window.list.deleteAll();
  StartListWork(window, [&window](std::stop_token stop, std::stop_token backtestStop) {
    LoadPlans(window, stop, backtestStop);
  });
}

void RequestComprehensiveSort(Window& window, int column) {
  if (window.list.rowCount() == 0) return;
  {
    std::lock_guard lock(window.backtestMutex);
    if (window.backtestRunning) {
      window.list.setEnabled(false);
      window.pendingSort = Window::PendingSort{column, ComprehensiveSortDirection().Flip()};
      return;
    }
  }
  window.sorter.Request(column);
}

void ToggleComprehensiveStar(Window& window) {
  if (window.starOnClickBox.checked()) ToggleCurrentRowStar(window.list);
}

void DeleteStarredComprehensivePlans(Window& window) {
  StopBacktestAndWait(window);
  const int current = window.list.currentRow();
  std::vector<StoredPlan> plans;
  window.list.modify([&](std::vector<ui::ListRow>& rows) {
    std::vector<ui::ListRow> kept;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (static_cast<int>(r) == current || CellOf(rows[r], kStarColumn) == kStar)
        plans.push_back(StoredPlanOfRow(rows[r], kComprehensiveRecordIdColumn));
      else
        kept.push_back(std::move(rows[r]));
    }
    rows = std::move(kept);
  });
  window.list.setCurrentRow(-1);
  StartListWork(window, [&window, plans = std::move(plans)](std::stop_token stop, std::stop_token backtestStop) {
    std::string error;
    if (!DeleteStoredPlans(Db(), kComprehensiveTable, plans, error)) Message(error, "提示", ui::Icon::Error);
    LoadPlans(window, stop, backtestStop);
  });
}

void ClearComprehensivePlans(Window& window) {
  StopBacktestAndWait(window);
  StartListWork(window, [&window](std::stop_token, std::stop_token) {
    std::string error;
    if (!DeleteEveryStoredPlan(Db(), kComprehensiveTable, error)) {
      Message(error, "提示", ui::Icon::Error);
      return;
    }
    window.list.deleteAll();
    Message("全部删除成功！", "综合收藏", ui::Icon::Information);
  });
}

void ApplyComprehensivePlan(Window& window) {
  if (const std::optional<ui::ListRow> row = window.list.row(window.list.currentRow()))
    ApplyPlanToPlanPage(window.planPage, CellOf(*row, kFormulaColumn), CellOf(*row, kKillTypeColumn),
                        CellOf(*row, kCountIndexColumn));
  if (!window.keepOpenBox.checked()) window.close();
}

void StopComprehensiveListWork(Window& window) {
  window.listWorker.requestStop();
  window.listWorker.wait();
  window.sorter.Wait();
}

}  // namespace morvane
