// comprehensive_window.h: the comprehensive favourites' window, which lists
// the plans of every kind saved in 综合收藏 at once, back-tests each of them
// when it loads, and lets the user sort, star, delete and apply them.
#ifndef MORVANE_FAVOURITES_COMPREHENSIVE_WINDOW_H
#define MORVANE_FAVOURITES_COMPREHENSIVE_WINDOW_H

#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "favourites/plan_applying.h"
#include "favourites/plan_rows.h"
#include "platform/threads/worker.h"
#include "platform/ui/window.h"
#include "search/column_sort.h"

namespace morvane {

// A ComprehensiveRow has the columns every list of saved plans begins with
// (plan_rows.h), no prediction, and then this hidden one.
inline constexpr int kComprehensiveRecordIdColumn = kCountIndexColumn + 1;

// Items of the list's menu 操作2.
enum ComprehensiveMenuItem { kDeleteSelectedPlans, kDeleteAllComprehensivePlans };

struct ComprehensiveFavouritesWindow : ui::Window {
  // The plan page that a row's plan is applied to.
  explicit ComprehensiveFavouritesWindow(const PlanPageFields& planPage);

  ui::ListView& list;                   // 超级列表框4, ComprehensiveRow rows
  ui::CheckBox& starOnClickBox;         // 选择框6 选择公式
  ui::CheckBox& keepOpenBox;            // 选择框7 查看不关闭窗口
  ui::Button& deleteSelectedButton;     // 按钮1 删除选中
  ui::Button& clearButton;              // 按钮2 清空方案
  ui::ProgressBar& backtestProgress;    // 进度条1, 0 to 700, shown while the back-test runs
  ui::Label& backtestPercent;           // 标签1
  ui::Menu& menu;                       // 操作2

  const PlanPageFields planPage;

  // The load with the back-test that ends it, and the deletions.
  Worker listWorker;
  // Asks the running back-test alone to stop, so a deletion still gets the
  // rows the load shows; a new one for every load.
  std::stop_source backtestStop;
  // Header clicks sort with the direction every comprehensive window
  // shares while the program runs.
  ColumnSorter sorter;

  // A header click while the back-test runs waits for its counts: the sort
  // is kept here and done by the back-test's end.
  struct PendingSort {
    int column;
    bool descending;
  };
  std::mutex backtestMutex;
  bool backtestRunning = false;             // guarded by backtestMutex
  std::optional<PendingSort> pendingSort;   // guarded by backtestMutex
};

// 按钮11 of the main window: opens the window, not modal; when it is open
// already it is brought forward.
void OpenComprehensiveFavouritesWindow(const PlanPageFields& planPage);

// The open window, or null.
std::shared_ptr<ComprehensiveFavouritesWindow> OpenedComprehensiveFavouritesWindow();

// The program's end: the open window's work stops and is waited for.
void StopComprehensiveWindowWork();

}  // namespace morvane

#endif
