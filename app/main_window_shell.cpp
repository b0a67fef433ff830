#include "app/main_window_shell.h"

#include "app/startup.h"

namespace morvane {

namespace {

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

void ConnectMainWindowShell(MainWindow& window) {
  window.endButton.onClick = [] { EndProgram(0); };
  window.minimiseButton.onClick = [&window] { window.setMinimised(true); };
  window.planTab.onClick = [&window] { ShowPlanPanel(window); };
  window.searchTab.onClick = [&window] { ShowSearchPanel(window); };
}

}  // namespace morvane
