// command_exchange_windows.h: the two windows through which a command list
// leaves and enters the command manager as text, which the user copies
// and pastes.
#ifndef MORVANE_SEARCH_COMMAND_EXCHANGE_WINDOWS_H
#define MORVANE_SEARCH_COMMAND_EXCHANGE_WINDOWS_H

#include "platform/ui/window.h"

namespace morvane {

struct ImportCommandsWindow : ui::Window {
  ImportCommandsWindow();
  ui::EditBox& textBox;       // 编辑框2: the pasted exchange text
  ui::Button& importButton;   // 按钮1 导入命令
};

struct ExportCommandsWindow : ui::Window {
  ExportCommandsWindow();
  ui::EditBox& textBox;       // 编辑框2: the list's exchange text
  ui::Button& copyButton;     // 按钮1 复制命令: no action
};

// 导入命令 of the command manager: opens the import window, modal; its
// button replaces the rows of list with those of the text and leaves the
// window open.
void OpenImportCommandsWindow(ui::ListView& list);

// 导出命令 of the command manager: opens the export window, modal, showing
// the exchange text of list.
void OpenExportCommandsWindow(const ui::ListView& list);

}  // namespace morvane

#endif
