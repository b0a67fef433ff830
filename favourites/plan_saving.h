// plan_saving.h: the main window's ways into the favourites: 加入分类 saves
// the plan the plan page shows, the result list's menu saves the search
// results (all, or the starred ones) under the search page's kind with the
// progress at the bottom of the window, and 分类收藏夹 opens the favourites
// window.
#ifndef MORVANE_FAVOURITES_PLAN_SAVING_H
#define MORVANE_FAVOURITES_PLAN_SAVING_H

#include <functional>
#include <string>

#include "favourites/plan_applying.h"
#include "favourites/plan_store.h"
#include "platform/ui/window.h"

namespace morvane {

// The main window's controls that the favourites read and write; the window
// owns them.
struct FavouritesControls {
  PlanPageFields planPage;
  ui::PictureButton& savePlanButton;     // 按钮6 加入分类
  ui::PictureButton& favouritesButton;   // 按钮5 分类收藏夹
  ui::ComboBox& searchKillType;          // 组合框4
  ui::ComboBox& searchKillCount;         // 组合框3
  ui::ListView& resultList;              // 超级列表框2
  ui::MenuItem& saveStarredItem;         // 选中项导入分类收藏
  ui::MenuItem& saveAllItem;             // 全部导入分类收藏
  ui::ProgressBar& bulkSaveProgress;     // 进度条2
  ui::Label& bulkSavePercent;            // 标签9
};

// The message that ends a save of one plan: "已经收藏方案到收藏夹",
// "方案公式已经存在", "方案公式不能空", "方案公式不能含有“■”", or the error.
void ShowSaveResult(SaveResult result, const std::string& error);

// What the favourites window asks of the windows around it.
struct FavouritesWindowLinks {
  // Opens the statistics view, modal, on the collection the globals hold.
  std::function<void()> showStatistics;
};

// Sets the handlers. Every save runs on a worker of its own and reports in a
// message box; the window's close and the program's end stop the saves
// after their current plan and wait for them. The favourites window that
// 按钮5 opens reaches the windows around it through links.
void ConnectFavourites(const FavouritesControls& controls, FavouritesWindowLinks links);

}  // namespace morvane

#endif
