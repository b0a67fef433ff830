// draw_data_window.h: the draw-data window, where the user sees the draw
// history, deletes one draw or all of them, exports them to a text file and
// opens the draw-entry window (add one draw, import a whole history).
//
// Every change of the draw table (删除选中, 删除全部, an import) and the
// reload after a draw was added run one at a time on a worker: the windows
// stay usable, the draw-data window and the import show the progress, and
// the buttons that would change the table again wait until the lists show
// the new history.
#ifndef MORVANE_APP_DRAW_DATA_WINDOW_H
#define MORVANE_APP_DRAW_DATA_WINDOW_H

#include <functional>

#include "app/main_window.h"
#include "laterbuild/draw_entry_window.h"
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
  ui::ProgressBar& changeProgress;           // in the export button's place while the table changes

  // Writes the export file; waited for when the window goes.
  Worker exportWorker;
};

// 按钮17 of the main window opens the draw-data window, 按钮10 the plan-period
// window. The draw-data window's 按钮14 runs openDrawEntryWindow.
void ConnectDrawMaintenance(MainWindow& main, std::function<void()> openDrawEntryWindow);

// Opens the draw-data window; when it is open already it is shown again.
void OpenDrawDataWindow(std::function<void()> openDrawEntryWindow);

// Reloads the draw history on the worker, so every reader sees the table as
// it is now, and then refreshes the draw-data window's list. Call it on the
// UI thread.
void ReloadDrawsAndRefresh();

// The draw-entry window's import: the user chooses a draw-history file,
// which replaces the whole history once every line of it is checked. A
// cancelled dialog or a refused file changes nothing; after an import the
// entry window closes. Call it on the UI thread.
void ImportDrawHistory(const DrawImportControls& controls);

// True from the start of a change of the draw table (or a reload) until the
// lists show its result.
bool DrawTableChanging();

// What the draw-entry window needs of the draw maintenance.
DrawHistoryMaintenance DrawMaintenance();

}  // namespace morvane

#endif
