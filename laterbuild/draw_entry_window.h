// draw_entry_window.h: the draw-entry window. Its upper group adds one draw
// typed in by hand; its lower group imports a whole draw history from a text
// file.
#ifndef MORVANE_LATERBUILD_DRAW_ENTRY_WINDOW_H
#define MORVANE_LATERBUILD_DRAW_ENTRY_WINDOW_H

#include <array>
#include <functional>
#include <memory>

#include "laterbuild/draw_entry_check.h"
#include "platform/ui/window.h"

namespace morvane {

// The import group's controls as the import uses them; `window` keeps them
// alive while an import runs.
struct DrawImportControls {
  std::shared_ptr<ui::Window> window;
  ui::EditBox& pathBox;
  ui::Button& importButton;
  ui::ProgressBar& progress;
};

// What the form asks of the draw maintenance that opens it.
struct DrawHistoryMaintenance {
  // Reloads the history, so every reader and the draw-data list see the table.
  std::function<void()> reloadDraws;
  // The import behind 按钮2: replaces the whole history from a chosen file.
  std::function<void(const DrawImportControls& controls)> importHistory;
  // True while the whole history is being replaced or deleted: a draw is
  // not added meanwhile.
  std::function<bool()> historyChanging;
};

struct DrawEntryWindow : ui::Window, std::enable_shared_from_this<DrawEntryWindow> {
  explicit DrawEntryWindow(DrawHistoryMaintenance maintenance);

  const DrawHistoryMaintenance maintenance;

  ui::GroupBox& addGroup;                  // 分组框1 "增加开奖历史"
  ui::EditBox& dateBox;                    // 编辑框1 开奖日期
  ui::EditBox& issueBox;                   // 编辑框2 期数
  std::array<ui::EditBox*, 7> numberBoxes; // 编辑框3 to 编辑框9: 开一 to 开七
  ui::Button& addButton;                   // 按钮1 "确认增加"
  ui::GroupBox& importGroup;               // 分组框2 "导入开奖历史"
  ui::EditBox& pathBox;                    // 编辑框10: the file chosen for the import
  ui::Button& importButton;                // 按钮2 "导入开奖历史"
  ui::ProgressBar& importProgress;         // shown while an import runs

  DrawEntryFields fields() const;
};

// Opens a draw-entry window (the draw-data window's 按钮14).
void OpenDrawEntryWindow(DrawHistoryMaintenance maintenance);

// 按钮1: checks the typed draw and appends it to the history, then reloads
// the history and the draw-data window's list. Every failed check shows its
// own message; the boxes keep what was typed.
void AddDraw(DrawEntryWindow& window);

}  // namespace morvane

#endif
