/*
 * Builds the import and export windows of the command manager and opens each modal over it. The
 * import window's button reads its edit box into the list. The export window fills its box with
 * the list's exchange text once its controls exist.
 */
#include "search/command_exchange_windows.h"

#include <memory>
#include <new>

#include "platform/ui/host.h"
#include "search/command_list.h"

namespace morvane {

using ui::Rect;

ImportCommandsWindow::ImportCommandsWindow()
    : Window("Morvane（导入命令窗口）", 399, 545),
      textBox(add<ui::EditBox>("编辑框2", Rect{10, 9, 369, 457}, "", ui::EditMode::MultiLine)),
      importButton(add<ui::Button>("按钮1", Rect{152, 478, 95, 28}, "导入命令")) {}

ExportCommandsWindow::ExportCommandsWindow()
    : Window("Morvane（导出命令窗口）", 399, 545),
      textBox(add<ui::EditBox>("编辑框2", Rect{12, 8, 369, 457}, "", ui::EditMode::MultiLine)),
      copyButton(add<ui::Button>("按钮1", Rect{152, 478, 95, 28}, "复制命令")) {}

void OpenImportCommandsWindow(ui::ListView& list) {
  auto window = std::make_shared<ImportCommandsWindow>();
  // Modal over the manager, which cannot close while it is open.
  window->importButton.onClick = [&list, &box = window->textBox] {
    try {
      // The box's text is read at each click, so the user can edit the text and import again
      // without reopening the window.
      ImportCommands(list, box.text());
    } catch (const std::bad_alloc&) {
      // Only a failed allocation is caught here; the list is left as it was, so the message is the
      // only effect.
      ui::CurrentHost().messageBox("内存不足，命令未导入。", "提示", ui::Icon::Error);
    }
  };
  ui::CurrentHost().open(window, ui::Modality::Modal);
}

void OpenExportCommandsWindow(const ui::ListView& list) {
  auto window = std::make_shared<ExportCommandsWindow>();
  // The list and the box are captured by reference. The box belongs to the window that holds this
  // handler, and the text is taken when the window opens, not when it is built.
  window->onCreated = [&list, &box = window->textBox] { box.setText(CommandExchangeText(list.rows())); };
  ui::CurrentHost().open(window, ui::Modality::Modal);
}

}  // namespace morvane
