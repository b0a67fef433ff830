/*
 * Builds the favourites window and wires its controls. The constructor places the list, the
 * sixteen kind buttons stacked down the left, the nine sort buttons side by side above the list,
 * and the check boxes and progress display, and hides the controls that only carry data. Connect
 * then binds each control and menu item to the list, transfer and statistics functions. A weak
 * pointer keeps one open window for reuse. StopWindowWork sends the stop requests first and then
 * waits for the list worker, the sorter and the file workers.
 */
#include "favourites/favourites_window.h"

#include <memory>

#include "core/kill_type_catalog.h"
#include "favourites/favourites_list.h"
#include "favourites/favourites_transfer.h"
#include "favourites/statistics.h"
#include "platform/ui/host.h"
#include "search/row_stars.h"

namespace morvane {

namespace {

using ui::Alignment;
using ui::Rect;

// The kind buttons' names, in KillType order.
constexpr std::array<const char*, 16> kKindButtonIds = {
    "按钮1", "按钮15", "按钮2", "按钮3", "按钮4", "按钮8", "按钮7", "按钮6",
    "按钮19", "按钮5", "按钮18", "按钮12", "按钮11", "按钮16", "按钮14", "按钮17",
};

// A sort button's control name, face text and width in pixels; the widths also set each next
// button's left edge.
struct SortButtonPlace {
  const char* id;
  const char* face;
  int width;
};
constexpr std::array<SortButtonPlace, 9> kSortButtons = {{
    {"图形按钮17", "排列", 65},
    {"图形按钮1", "方案公式", 85},
    {"图形按钮2", "方案类型", 85},
    {"图形按钮4", "方案类型二", 85},
    {"图形按钮5", "正确数", 85},
    {"图形按钮6", "错误数", 84},
    {"图形按钮7", "当前连对", 85},
    {"图形按钮8", "当前连错", 85},
    {"图形按钮9", "公式的最新结果", 158},
}};

// Fourteen columns; those of width 0 are not shown.
std::vector<ui::Column> FavouritesColumns() {
  return {
      {"@", 20, Alignment::Left},           {"排列", 44, Alignment::Centre},
      {"方案公式", 85, Alignment::Left},    {"方案类型", 85, Alignment::Centre},
      {"方案类型二", 85, Alignment::Centre}, {"正确数", 85, Alignment::Centre},
      {"错误数", 85, Alignment::Centre},    {"当前连对", 84, Alignment::Centre},
      {"当前连错", 85, Alignment::Centre},  {"1", 0, Alignment::Left},
      {"2", 0, Alignment::Left},            {"公式的最新结果", 143, Alignment::Centre},
      {"3", 0, Alignment::Left},            {"", 0, Alignment::Left},
  };
}

// The one open favourites window; touched on the UI thread only.
std::weak_ptr<FavouritesWindow> openWindow;

// The favourites list's sort direction: the first sort after the program
// starts is descending.
SortDirection favouritesSortDirection;

// Work that writes the list stops; exports and imports run to their end
// unless the program is ending.
void StopWindowWork(FavouritesWindow& window, bool cancelFileWork) {
  // Both stop requests go out before any wait, so the list worker and the file workers wind down
  // together.
  window.listWorker.requestStop();
  // Only the program's end passes true; closing the window lets exports and imports finish.
  if (cancelFileWork) window.fileWorkers.requestStop();
  window.listWorker.wait();
  window.sorter.Wait();
  window.fileWorkers.wait();
}

void Connect(FavouritesWindow& window) {
  // The button's index is its KillType, which LoadPlanTable maps to a table.
  for (int kind = 0; kind < static_cast<int>(window.kindButtons.size()); ++kind)
    window.kindButtons[kind]->onClick = [&window, kind] { LoadPlanTable(window, kind); };
  for (std::size_t i = 0; i < window.sortButtons.size(); ++i)
    window.sortButtons[i]->onClick = [&window, column = kSortButtonColumns[i]] { window.sorter.Request(column); };
  window.list.onLeftClick = [&window] { ToggleFavouriteStar(window); };
  window.list.onActivated = [&window] { ApplySavedPlan(window); };
  // The statistics are gathered from the rows as listed, then shown.
  window.statisticsButton.onClick = [&window] {
    CollectFavouritesStatistics(window.list);
    window.links.showStatistics();
  };
  window.list.onRightClick = [&window] { window.menu.popup(); };
  window.deleteStarredButton.onClick = [&window] { DeleteStarredPlans(window); };
  window.deleteAllButton.onClick = [&window] { DeleteAllPlans(window); };
  window.closeButton.onClick = [&window] { window.close(); };
  window.minimiseButton.onClick = [&window] { window.setMinimised(true); };

  window.menu.item(kStarAllPlans).onClick = [&window] { StarAllRows(window.list); };
  window.menu.item(kUnstarAllPlans).onClick = [&window] { UnstarAllRows(window.list); };
  window.menu.item(kDeleteStarredPlans).onClick = [&window] { DeleteStarredPlans(window); };
  window.menu.item(kDeleteAllPlans).onClick = [&window] { DeleteAllPlans(window); };
  window.menu.item(kDeleteHitStreakZero).onClick = [&window] { DeletePlansHitStreakZero(window); };
  window.menu.item(kDeleteMissStreakZero).onClick = [&window] { DeletePlansMissStreakZero(window); };
  window.menu.item(kExportFavourites).onClick = [&window] { StartExportFavourites(window); };
  window.menu.item(kImportFavourites).onClick = [&window] { ImportFavourites(window); };

  // The list worker's work holds a reference to this window, so all work is waited for before the
  // window goes.
  window.onDestroying = [&window] { StopWindowWork(window, false); };
}

}  // namespace

// The sorter takes the static direction, so the sort order carries over from one opening of the
// window to the next.
FavouritesWindow::FavouritesWindow(const PlanPageFields& page, FavouritesWindowLinks windowLinks)
    : Window("Morvane（收藏夹）", 1072, 680, ui::Frame::None),
      planPage(page),
      links(std::move(windowLinks)),
      list(add<ui::ListView>("超级列表框3", Rect{235, 85, 819, 514}, FavouritesColumns())),
      statisticsButton(add<ui::PictureButton>("按钮13", Rect{767, 609, 91, 25}, "综合统计")),
      deleteStarredButton(add<ui::PictureButton>("按钮9", Rect{863, 609, 91, 25}, "删除选中")),
      deleteAllButton(add<ui::PictureButton>("按钮10", Rect{959, 609, 91, 25}, "删除全部")),
      starOnClickBox(add<ui::CheckBox>("选择框6", Rect{239, 616, 16, 16}, "", true)),
      keepOpenBox(add<ui::CheckBox>("选择框7", Rect{343, 616, 16, 16})),
      backtestProgress(add<ui::ProgressBar>("进度条1", Rect{468, 616, 220, 12}, 0, 700)),
      backtestPercent(add<ui::Label>("标签9", Rect{694, 616, 58, 11})),
      closeButton(add<ui::PictureButton>("图形按钮3", Rect{1028, 5, 39, 25}, "×")),
      minimiseButton(add<ui::PictureButton>("图形按钮24", Rect{988, 5, 39, 25}, "－")),
      tableLabel(add<ui::Label>("标签1", Rect{1288, 0, 100, 16})),
      exportText(add<ui::EditBox>("编辑框1", Rect{0, 0, 0, 0}, "", ui::EditMode::MultiLine)),
      menu(add<ui::Menu>("操作3", std::vector<std::string>{"全选", "全不选", "删除选中", "删除全部", "删除全部当前连对0",
                                                          "删除全部当前连错0", "导出收藏夹", "导入收藏夹"})),
      sorter(list, favouritesSortDirection) {
  setPosition(50, 50);
  add<ui::Label>("标题", Rect{16, 12, 400, 24}, "Morvane（收藏夹）");
  // Kind k sits at y = 49 + 37k, 35 high: kind 2 at 123, kind 15 at 604.
  for (std::size_t kind = 0; kind < kKindButtonIds.size(); ++kind)
    kindButtons[kind] = &add<ui::PictureButton>(kKindButtonIds[kind], Rect{16, 49 + 37 * static_cast<int>(kind), 191, 35},
                                                std::string(KillTypeCatalog[kind].displayName));
  // Each button starts where the last ended: 236, then 301 after the 65-wide first, then 386.
  int left = 236;
  for (std::size_t i = 0; i < kSortButtons.size(); ++i) {
    sortButtons[i] = &add<ui::PictureButton>(kSortButtons[i].id, Rect{left, 55, kSortButtons[i].width, 31},
                                             kSortButtons[i].face);
    left += kSortButtons[i].width;
  }
  add<ui::Label>("透明标签7", Rect{257, 613, 80, 18}, "选择公式");
  add<ui::Label>("透明标签1", Rect{362, 613, 100, 18}, "查看不关闭窗口");
  add<ui::PictureBox>("图片框1", Rect{1054, 43, 19, 609});
  // The progress bar and percentage appear only while a back-test locks the rows.
  backtestProgress.setVisible(false);
  backtestPercent.setVisible(false);
  tableLabel.setVisible(false);
  exportText.setVisible(false);
  // Connect runs last, once every control it binds exists.
  Connect(*this);
}

void OpenFavouritesWindow(const PlanPageFields& planPage, const FavouritesWindowLinks& links) {
  // A window is reused only if it still exists and is open; otherwise a new one replaces the
  // pointer.
  std::shared_ptr<FavouritesWindow> window = openWindow.lock();
  if (!window || !window->isOpen()) {
    window = std::make_shared<FavouritesWindow>(planPage, links);
    openWindow = window;
  }
  ui::CurrentHost().open(window);
}

std::shared_ptr<FavouritesWindow> OpenedFavouritesWindow() {
  std::shared_ptr<FavouritesWindow> window = openWindow.lock();
  // A window that still exists but has closed counts as none.
  return window && window->isOpen() ? window : nullptr;
}

void StopFavouritesWindowWork() {
  // With no open window there is no work to stop.
  if (const std::shared_ptr<FavouritesWindow> window = OpenedFavouritesWindow()) StopWindowWork(*window, true);
}

}  // namespace morvane
