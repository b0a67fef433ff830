// favourites_window.h: the favourites window, where the user works with the
// saved plans of one kind at a time: a kind button lists the kind's plan
// table, the buttons above the list sort it, a click stars a row, and the
// buttons and the list's menu delete, export and import plans.
#ifndef MORVANE_FAVOURITES_FAVOURITES_WINDOW_H
#define MORVANE_FAVOURITES_FAVOURITES_WINDOW_H

#include <array>
#include <memory>

#include "favourites/plan_applying.h"
#include "favourites/plan_rows.h"
#include "favourites/plan_saving.h"
#include "platform/threads/worker.h"
#include "platform/ui/window.h"
#include "search/column_sort.h"

namespace morvane {

// The columns of a FavouritesRow, one saved plan in the list, after those
// every list of saved plans has.
enum FavouritesColumn {
  kPredictionColumn = kCountIndexColumn + 1,  // 公式的最新结果
  kPredictionCodesColumn,  // hidden: the prediction as class codes, for the half kinds
  kRecordIdColumn,         // hidden: the record's identity, taken when the list was loaded
};

// Items of the list's menu 操作3.
enum FavouritesMenuItem {
  kStarAllPlans, kUnstarAllPlans, kDeleteStarredPlans, kDeleteAllPlans,
  kDeleteHitStreakZero, kDeleteMissStreakZero, kExportFavourites, kImportFavourites,
};

struct FavouritesWindow : ui::Window {
  FavouritesWindow(const PlanPageFields& planPage, FavouritesWindowLinks links);

  // The main window's plan page, which a saved plan is applied to.
  const PlanPageFields planPage;
  const FavouritesWindowLinks links;

  // 按钮1, 按钮15, 按钮2, ...: one per kill type, in KillType order.
  std::array<ui::PictureButton*, 16> kindButtons{};
  ui::ListView& list;                        // 超级列表框3, FavouritesRow rows
  // 图形按钮17, 图形按钮1, 图形按钮2, 图形按钮4 to 图形按钮9, left to right.
  std::array<ui::PictureButton*, 9> sortButtons{};
  ui::PictureButton& statisticsButton;       // 按钮13 综合统计
  ui::PictureButton& deleteStarredButton;    // 按钮9 删除选中
  ui::PictureButton& deleteAllButton;        // 按钮10 删除全部
  ui::CheckBox& starOnClickBox;              // 选择框6 选择公式
  ui::CheckBox& keepOpenBox;                 // 选择框7 查看不关闭窗口
  ui::ProgressBar& backtestProgress;         // 进度条1, 0 to 700
  ui::Label& backtestPercent;                // 标签9
  ui::PictureButton& closeButton;            // 图形按钮3
  ui::PictureButton& minimiseButton;         // 图形按钮24
  ui::Label& tableLabel;                     // 标签1, hidden: the plan table the list shows
  ui::EditBox& exportText;                   // 编辑框1, hidden: the text of the last export
  ui::Menu& menu;                            // 操作3

  // The load of a kind into the list and the back-test of its plans, and
  // the deletions.
  Worker listWorker;
  // The sort buttons' sorts, with the direction every favourites window
  // shares while the program runs.
  ColumnSorter sorter;
  // Exports and imports, which touch no control of the window.
  WorkerGroup fileWorkers;
};

// The list column each sort button sorts by, in the buttons' order.
inline constexpr std::array<int, 9> kSortButtonColumns = {
    kPositionColumn,  kFormulaColumn,     kKindColumn,       kCountLabelColumn, kCorrectColumn,
    kWrongColumn,     kHitStreakColumn,   kMissStreakColumn, kPredictionColumn,
};

// 按钮5 of the main window: opens the favourites window, not modal; when it
// is open already it is brought forward.
void OpenFavouritesWindow(const PlanPageFields& planPage, const FavouritesWindowLinks& links);

// The open favourites window, or null.
std::shared_ptr<FavouritesWindow> OpenedFavouritesWindow();

// The program's end: the open window's work stops, exports and imports
// after their current plan, and is waited for.
void StopFavouritesWindowWork();

}  // namespace morvane

#endif
