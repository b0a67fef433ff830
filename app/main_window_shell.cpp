/*
 * Implements the main window's own handlers: page switching by moving panels, applying a search
 * result to the plan page, and the end, minimise and disclaimer buttons.
 */
#include "app/main_window_shell.h"

#include "app/disclaimer_window.h"
#include "app/startup.h"
#include "core/kill_type_catalog.h"

namespace morvane {

namespace {

// Past the 968-wide window's right edge, so a panel moved here is not seen; its y is kept.
constexpr int kOutOfSight = 990;
constexpr int kPageX = 9, kPageY = 73;

}  // namespace

void ShowPlanPanel(MainWindow& window) {
  window.searchPanel.setPosition(kOutOfSight, window.searchPanel.geometry().y);
  window.planPanel.setPosition(kPageX, kPageY);
  window.planTab.setHighlighted(true);
  window.searchTab.setHighlighted(false);
}

void ShowSearchPanel(MainWindow& window) {
  window.planPanel.setPosition(kOutOfSight, window.planPanel.geometry().y);
  window.searchPanel.setPosition(kPageX, kPageY);
  window.searchTab.setHighlighted(true);
  window.planTab.setHighlighted(false);
}

void ApplySearchResult(MainWindow& window) {
  const int kind = window.searchKillType.currentIndex();
  const int row = window.resultList.currentRow();
  const std::optional<KillType> type = KillTypeFromIndex(kind);
  // A missing kind, no current row (-1) or a formula the box refuses returns before any plan
  // control changes.
  if (!type || row < 0 || !window.formulaBox.offer(window.resultList.cell(row, 2))) return;
  window.planKillType.setCurrentIndex(kind);
  // The kill-count list is refilled for the new kind before its index is set.
  FillKillCountCombo(*type, window.planKillCount, KillCountLabelSet::Applied);
  window.planKillCount.setCurrentIndex(window.searchKillCount.currentIndex());
  StartPlanBacktest(window, kind);
  ShowPlanPanel(window);
}

void ConnectMainWindowShell(MainWindow& window) {
  window.endButton.onClick = [] { EndProgram(0); };
  window.minimiseButton.onClick = [&window] { window.setMinimised(true); };
  window.planTab.onClick = [&window] { ShowPlanPanel(window); };
  window.searchTab.onClick = [&window] { ShowSearchPanel(window); };
  window.disclaimerButton.onClick = [] { OpenLegalDisclaimerWindow(); };
}

}  // namespace morvane
