// command_manager_window.h: the command manager (Tessel智能), where the
// user puts together a list of commands that drive the formula search
// without him, exchanges it as text and runs it.
//
// The list lives only in the window: every opening starts with an empty
// list, and closing the window stops a run (a search it started goes on).
#ifndef MORVANE_SEARCH_COMMAND_MANAGER_WINDOW_H
#define MORVANE_SEARCH_COMMAND_MANAGER_WINDOW_H

#include <array>

#include "platform/ui/window.h"
#include "search/command_list.h"
#include "search/command_runner.h"

namespace morvane {

// Items of the list's menu 管理.
enum CommandMenuItem { kDeleteCommand, kDeleteAllCommands };

struct CommandManagerWindow : ui::Window {
  explicit CommandManagerWindow(CommandTargets targets);

  ui::ListView& commandList;           // 超级列表框1, command rows
  ui::EditBox& runLog;                 // 编辑框2: the statistics the runner logs
  ui::ComboBox& commandKind;           // 组合框5: the CommandKind to add
  ui::Button& addButton;               // 按钮2 加入命令
  ui::Button& runButton;               // 按钮1 开始执行 / 停止执行
  ui::Button& addFavouritesButton;     // 按钮3 加入收藏夹: no action
  ui::Button& manageFavouritesButton;  // 按钮4 管理收藏夹: no action
  ui::Button& importButton;            // 按钮6 导入命令
  ui::Button& exportButton;            // 按钮7 导出命令

  // The parameters of a command; each selector lists the items of the
  // search page's selector of the same role.
  ui::ComboBox& killType;              // 组合框4
  ui::ComboBox& killCount;             // 组合框3
  ui::ComboBox& accuracyOperator;      // 组合框6
  ui::ComboBox& accuracyValue;         // 组合框7
  ui::ComboBox& wrongOperator;         // 组合框8
  ui::ComboBox& wrongValue;            // 组合框9
  ui::ComboBox& hitStreakOperator;     // 组合框12
  ui::ComboBox& hitStreakValue;        // 组合框13
  ui::ComboBox& missStreakOperator;    // 组合框10
  ui::ComboBox& missStreakValue;       // 组合框11
  ui::ComboBox& formulaCount;          // 组合框1
  ui::EditBox& resultCount;            // 编辑框1: the result rows to wait for
  ui::Label& killTypeLabel;            // 透明标签5
  ui::Label& accuracyLabel;            // 透明标签9
  ui::Label& wrongLabel;               // 透明标签10
  ui::Label& hitStreakLabel;           // 透明标签12
  ui::Label& missStreakLabel;          // 透明标签11
  ui::Label& formulaCountLabel;        // 透明标签6
  ui::Label& resultCountLabel;         // 透明标签1
  ui::Menu& menu;                      // 管理

  // Last, so it stops before the controls it works on go.
  CommandRunner runner;
};

// 按钮18 of the main window: opens the command manager, not modal; while
// one is open it is brought back into view instead.
void OpenCommandManagerWindow(CommandTargets targets);

// Shows the label and selectors of the kind chosen in 组合框5 on the row
// under the buttons and hides the other kinds'.
void LayoutCommandParameters(CommandManagerWindow& window);

// 加入命令: appends a row for the kind chosen in 组合框5 with the
// parameters its selectors show now.
void AddCommand(CommandManagerWindow& window);

}  // namespace morvane

#endif
