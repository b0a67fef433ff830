/*
 * Back-tests every plan the favourites list shows, on the list's worker. The rows are copied once,
 * and the controls that could reorder or delete them are disabled. Each row's formula, kill type
 * and count index go to a SavedPlanBacktest over the current draw history. A result goes back only
 * to the row at the same index that still shows the same record identity. Progress follows each
 * row, and the controls are restored whether the loop ran out or was stopped.
 */
#include "favourites/favourites_backtest.h"

#include <string>
#include <vector>

#include "favourites/progress.h"
#include "favourites/saved_plan_backtest.h"

namespace morvane {

namespace {

// The controls that would move, delete or count the rows while the
// back-test walks them by index.
void SetRowsLocked(FavouritesWindow& window, bool locked) {
  for (ui::PictureButton* button : window.sortButtons) button->setEnabled(!locked);
  for (ui::Control* control : std::initializer_list<ui::Control*>{&window.closeButton, &window.statisticsButton,
                                                                  &window.deleteStarredButton, &window.deleteAllButton})
    control->setEnabled(!locked);
  window.backtestProgress.setVisible(locked);
  window.backtestPercent.setVisible(locked);
  // Locking leaves the list as it is; unlocking enables it in any case.
  if (!locked) window.list.setEnabled(true);
}

void WriteOutcome(ui::ListView& list, std::size_t index, const std::string& recordId, SavedPlanOutcome outcome) {
  list.modify([&](std::vector<ui::ListRow>& rows) {
    // A row that is gone, or whose record identity differs from the one copied at the start, drops
    // the result instead of landing on another plan.
    if (index >= rows.size() || CellOf(rows[index], kRecordIdColumn) != recordId) return;
    std::vector<std::string>& cells = rows[index].cells;
    // A short row is widened up to the record-id column before cells are assigned by index.
    if (cells.size() <= kRecordIdColumn) cells.resize(kRecordIdColumn + 1);
    cells[kCorrectColumn] = std::to_string(outcome.held);
    cells[kWrongColumn] = std::to_string(outcome.failed);
    cells[kHitStreakColumn] = std::to_string(outcome.heldRun);
    cells[kMissStreakColumn] = std::to_string(outcome.failedRun);
    cells[kPredictionCodesColumn] = std::move(outcome.predictionCodes);
    cells[kPredictionColumn] = std::move(outcome.prediction);
  });
}

}  // namespace

void BacktestListedPlans(FavouritesWindow& window, std::stop_token stop) {
  // The copy keeps the loop's indexes and cells fixed while the list is edited meanwhile.
  const std::vector<ui::ListRow> rows = window.list.rows();
  SetRowsLocked(window, true);
  SavedPlanBacktest backtest(CurrentDrawHistory());
  // The stop is checked before each row and also passed into Run.
  for (std::size_t i = 0; i < rows.size() && !stop.stop_requested(); ++i) {
    const ui::ListRow& row = rows[i];
    // A row whose kind code is none of "0" to "15" keeps its cells.
    std::optional<SavedPlanOutcome> outcome = backtest.Run(
        {CellOf(row, kFormulaColumn), CellOf(row, kKillTypeColumn), CellOf(row, kCountIndexColumn)}, stop);
    if (outcome) WriteOutcome(window.list, i, CellOf(row, kRecordIdColumn), std::move(*outcome));
    // For example, after the third of 12 rows this shows 3 of 12.
    ShowProgress(window.backtestProgress, window.backtestPercent, i + 1, rows.size());
  }
  SetRowsLocked(window, false);
}

}  // namespace morvane
