/*
 * Builds the comprehensive favourites' window, ties its controls to the list functions and keeps
 * at most one window reachable through a weak pointer. OpenComprehensiveFavouritesWindow reuses
 * the open window or makes a new one; the constructor lays out the controls, hides the progress
 * and connects the handlers. The window's creation starts the load and back-test, and its
 * destruction stops that work. StopComprehensiveWindowWork does the same for the open window when
 * the program ends.
 */
#include "favourites/comprehensive_window.h"

#include <string>
#include <vector>

#include "favourites/comprehensive_list.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

using ui::Alignment;
using ui::Rect;

// The three last columns have width 0, so they hold values the rows carry without showing them.
std::vector<ui::Column> ComprehensiveColumns() {
  return {
      {"@", 20, Alignment::Left},           {"排列", 38, Alignment::Left},
      {"方案公式", 220, Alignment::Left},   {"方案类型", 99, Alignment::Centre},
      {"方案类型二", 80, Alignment::Centre}, {"正确数", 68, Alignment::Centre},
      {"错误数", 68, Alignment::Centre},    {"当前连对", 68, Alignment::Centre},
      {"当前连错", 68, Alignment::Centre},  {"1", 0, Alignment::Left},
      {"2", 0, Alignment::Left},            {"", 0, Alignment::Left},
  };
}

// The one open window; touched on the UI thread only.
std::weak_ptr<ComprehensiveFavouritesWindow> openWindow;

// Handlers capture the window by reference. 按钮1 and the menu's 删除选中 run one action, and 按钮2 and
// 删除全部 run another.
void Connect(ComprehensiveFavouritesWindow& window) {
  window.onCreated = [&window] { StartComprehensiveLoad(window); };
  window.onDestroying = [&window] { StopComprehensiveListWork(window); };
  window.list.onActivated = [&window] { ApplyComprehensivePlan(window); };
  window.list.onHeaderClick = [&window](int column) { RequestComprehensiveSort(window, column); };
  window.list.onLeftClick = [&window] { ToggleComprehensiveStar(window); };
  window.list.onRightClick = [&window] { window.menu.popup(); };
  window.deleteSelectedButton.onClick = [&window] { DeleteStarredComprehensivePlans(window); };
  window.clearButton.onClick = [&window] { ClearComprehensivePlans(window); };
  window.menu.item(kDeleteSelectedPlans).onClick = [&window] { DeleteStarredComprehensivePlans(window); };
  window.menu.item(kDeleteAllComprehensivePlans).onClick = [&window] { ClearComprehensivePlans(window); };
}

}  // namespace

// The sorter is built from list, which is declared before it and so already set. The plan page is
// copied, not referenced.
ComprehensiveFavouritesWindow::ComprehensiveFavouritesWindow(const PlanPageFields& page)
    : Window("Morvane（综合收藏夹）", 774, 543),
      list(add<ui::ListView>("超级列表框4", Rect{8, 16, 752, 450}, ComprehensiveColumns())),
      starOnClickBox(add<ui::CheckBox>("选择框6", Rect{8, 480, 88, 21}, "选择公式")),
      keepOpenBox(add<ui::CheckBox>("选择框7", Rect{113, 480, 120, 21}, "查看不关闭窗口")),
      deleteSelectedButton(add<ui::Button>("按钮1", Rect{565, 480, 88, 24}, "删除选中")),
      clearButton(add<ui::Button>("按钮2", Rect{672, 479, 88, 24}, "清空方案")),
      backtestProgress(add<ui::ProgressBar>("进度条1", Rect{248, 485, 230, 12}, 0, 700)),
      backtestPercent(add<ui::Label>("标签1", Rect{486, 482, 60, 18})),
      menu(add<ui::Menu>("操作2", std::vector<std::string>{"删除选中", "删除全部"})),
      planPage(page),
      sorter(list, ComprehensiveSortDirection()) {
  setPosition(50, 50);
  // Hidden until a back-test with at least one testable plan shows them.
  backtestProgress.setVisible(false);
  backtestPercent.setVisible(false);
  Connect(*this);
}

void OpenComprehensiveFavouritesWindow(const PlanPageFields& planPage) {
  // A window that still exists but is closed counts as not open here, so a fresh one replaces it
  // in openWindow.
  std::shared_ptr<ComprehensiveFavouritesWindow> window = OpenedComprehensiveFavouritesWindow();
  if (!window) {
    window = std::make_shared<ComprehensiveFavouritesWindow>(planPage);
    openWindow = window;
  }
  ui::CurrentHost().open(window);
}

std::shared_ptr<ComprehensiveFavouritesWindow> OpenedComprehensiveFavouritesWindow() {
  std::shared_ptr<ComprehensiveFavouritesWindow> window = openWindow.lock();
  // Null both when the last owner has let the window go and when it is alive but closed.
  return window && window->isOpen() ? window : nullptr;
}

void StopComprehensiveWindowWork() {
  if (const std::shared_ptr<ComprehensiveFavouritesWindow> window = OpenedComprehensiveFavouritesWindow())
    StopComprehensiveListWork(*window);
}

}  // namespace morvane
