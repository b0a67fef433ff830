// draw_data_window.h: the draw-data window, where the user sees the draw
// history, deletes one draw or all of them, exports them to a text file and
// opens the draw-entry window (add one draw, import a whole history).
#ifndef MORVANE_APP_DRAW_DATA_WINDOW_H
#define MORVANE_APP_DRAW_DATA_WINDOW_H

#include <functional>

#include "app/main_window.h"
#include "platform/threads/worker.h"
#include "platform/ui/window.h"

namespace morvane {

struct DrawDataWindow : ui::Window {
  explicit DrawDataWindow(std::function<void()> openDrawEntryWindow);

  ui::ListView& drawList;                    // 超级列表框1: columns 0 and 1 of DrawHistoryList
  ui::PictureButton& deleteSelectedButton;   // 按钮16 删除选中
  ui::PictureButton& deleteAllButton;        // 按钮15 删除全部
  ui::PictureButton& addDrawButton;          // 按钮14 增加开奖号码
  ui::Button& exportButton;                  // 按钮1 导出开奖数据
  ui::PictureButton& closeButton;            // 图形按钮3
  ui::EditBox& exportText;                   // 编辑框1, hidden: the text of the running export

  // Writes the export file; waited for when the window goes.
  Worker exportWorker;
};

// 按钮17 of the main window opens the draw-data window, 按钮10 the plan-period
// window. The draw-data window's 按钮14 runs openDrawEntryWindow.
void ConnectDrawMaintenance(MainWindow& main, std::function<void()> openDrawEntryWindow);

// Opens the draw-data window; when it is open already it is shown again.
void OpenDrawDataWindow(std::function<void()> openDrawEntryWindow);

// Fills the open draw-data window's list again from DrawHistoryList; does
// nothing when that window is not open.
void RefreshDrawDataList();

// Reloads the draw history on this thread, so every reader sees the table
// as it is now, and then refreshes the draw-data window's list.
void ReloadDrawsAndRefresh();

// The draw-entry window's import: the user chooses a draw-history file,
// which replaces the whole history once every line of it is checked. A
// cancelled dialog or a refused file changes nothing; after an import the
// entry window closes.
void ImportDrawHistory(ui::Window& entryWindow, ui::EditBox& pathBox);

}  // namespace morvane

#endif
