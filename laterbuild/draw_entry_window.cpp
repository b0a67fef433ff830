/*
 * Builds the draw-entry window and wires its two buttons through the DrawHistoryMaintenance
 * callbacks, which are its only link to the rest of the history handling. 按钮1 runs AddDraw, which
 * first refuses while historyChanging reports true. It then validates the fields with
 * CheckDrawEntry, rejects a period already in the 暂存 table, appends the record, and only then
 * calls reloadDraws. 按钮2 passes the import group's controls, with a shared pointer to the window,
 * to importHistory.
 */
#include "laterbuild/draw_entry_window.h"

#include <memory>
#include <string>
#include <utility>

#include "core/db/ado_recordset.h"
#include "core/draw_history.h"
#include "core/globals.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

using ui::Rect;

// Every message of the form is a plain box with the default caption.
void Message(const std::string& text) { ui::CurrentHost().messageBox(text, "信息："); }

// Whether the history holds a draw of that 期号 already: a valid stored
// record that begins with it.
bool IsPeriodStored(const std::string& period) {
  AdoRecordset records;
  // Compares the first 13 characters of the stored field with the period plus "/". If the query
  // cannot be opened, the period is reported as not stored.
  if (!records.OpenQuery(GetGlobals().DbConnection, "SELECT 方案类型一 FROM 暂存 WHERE substr(方案类型一, 1, 13) = ?",
                         {DbValue(period + "/")}))
    return false;
  // Walks all RecordCount rows. A row counts only if its whole text parses as a draw, so a
  // malformed row with the same prefix does not block the add.
  for (int k = records.RecordCount(); k > 0; --k, records.MoveNext())
    if (ParseDrawRecord(records.GetFieldByIndex(0).ToText())) return true;
  return false;
}

bool AppendDrawRecord(const std::string& record) {
  AdoRecordset table;
  // The steps short-circuit: each runs only if the previous one succeeded, and any failure makes
  // the append report false.
  return table.OpenTable("暂存", GetGlobals().DbConnection) && table.AddNew() &&
         table.SetField("方案类型一", record) && table.Update();
}

constexpr std::array<const char*, 7> kNumberCaptions = {"开一", "开二", "开三", "开四", "开五", "开六", "开七"};
constexpr std::array<const char*, 9> kSample = {"20141108", "112", "01", "02", "03", "04", "05", "06", "07"};

// Columns of the add group: the date, the issue, then the seven numbers.
constexpr int ColumnX(int column) { return column == 0 ? 10 : column == 1 ? 96 : 146 + (column - 2) * 38; }
// Column 0 is the date at x 10, width 80. Column 1 is the issue at x 96, width 44. Numbers start
// at x 146 every 38; column 8 sits at 374 and ends at 408, before the 确认增加 button at 414.
constexpr int ColumnWidth(int column) { return column == 0 ? 80 : column == 1 ? 44 : 34; }

std::array<ui::EditBox*, 7> AddNumberBoxes(ui::GroupBox& group) {
  std::array<ui::EditBox*, 7> boxes{};
  // Box k is named 编辑框(k+3) and goes in column k+2, so the seven numbers follow the date and issue
  // boxes.
  for (int k = 0; k < 7; ++k)
    boxes[k] = &group.add<ui::EditBox>("编辑框" + std::to_string(k + 3),
                                       Rect{ColumnX(k + 2), 42, ColumnWidth(k + 2), 22});
  return boxes;
}

}  // namespace

DrawEntryWindow::DrawEntryWindow(DrawHistoryMaintenance whenChanged)
    : Window("", 501, 225),
      maintenance(std::move(whenChanged)),
      addGroup(add<ui::GroupBox>("分组框1", Rect{6, 4, 489, 116}, "增加开奖历史")),
      dateBox(addGroup.add<ui::EditBox>("编辑框1", Rect{ColumnX(0), 42, ColumnWidth(0), 22})),
      issueBox(addGroup.add<ui::EditBox>("编辑框2", Rect{ColumnX(1), 42, ColumnWidth(1), 22})),
      numberBoxes(AddNumberBoxes(addGroup)),
      addButton(addGroup.add<ui::Button>("按钮1", Rect{414, 40, 68, 26}, "确认增加")),
      importGroup(add<ui::GroupBox>("分组框2", Rect{6, 126, 489, 90}, "导入开奖历史")),
      pathBox(importGroup.add<ui::EditBox>("编辑框10", Rect{52, 36, 320, 22})),
      importButton(importGroup.add<ui::Button>("按钮2", Rect{380, 34, 100, 26}, "导入开奖历史")),
      importProgress(importGroup.add<ui::ProgressBar>("导入进度", Rect{52, 66, 428, 14})) {
  // The progress bar stays hidden until an import uses it.
  importProgress.setVisible(false);
  addGroup.add<ui::Label>("标签1", Rect{ColumnX(0), 20, ColumnWidth(0), 20}, "开奖日期");
  addGroup.add<ui::Label>("标签2", Rect{ColumnX(1), 20, ColumnWidth(1), 20}, "期数");
  for (int k = 0; k < 7; ++k)
    addGroup.add<ui::Label>("标签" + std::to_string(k + 3), Rect{ColumnX(k + 2), 20, ColumnWidth(k + 2), 20},
                            kNumberCaptions[k]);
  // The sample row under the boxes shows how a draw is typed.
  for (int column = 0; column < 9; ++column)
    addGroup.add<ui::Label>("标签" + std::to_string(column + 11),
                            Rect{ColumnX(column), 72, ColumnWidth(column), 20}, kSample[column]);
  importGroup.add<ui::Label>("标签10", Rect{10, 38, 40, 20}, "路径：");

  addButton.onClick = [this] { AddDraw(*this); };
  importButton.onClick = [this] {
    // shared_from_this needs the window to be owned by a shared_ptr, as OpenDrawEntryWindow
    // arranges. The pointer is taken at click time, not in the constructor.
    maintenance.importHistory({shared_from_this(), pathBox, importButton, importProgress});
  };
}

DrawEntryFields DrawEntryWindow::fields() const {
  DrawEntryFields fields{dateBox.text(), issueBox.text(), {}};
  for (std::size_t k = 0; k < numberBoxes.size(); ++k) fields.numbers[k] = numberBoxes[k]->text();
  return fields;
}

void OpenDrawEntryWindow(DrawHistoryMaintenance maintenance) {
  ui::CurrentHost().open(std::make_shared<DrawEntryWindow>(std::move(maintenance)));
}

void AddDraw(DrawEntryWindow& window) {
  // historyChanging may be an empty function, so it is tested before it is called.
  if (window.maintenance.historyChanging && window.maintenance.historyChanging()) {
    Message("开奖数据正在更新，请稍候再试。");
    return;
  }
  DrawEntryCheck check = CheckDrawEntry(window.fields());
  // The stored-period lookup runs only after the fields pass, because period is empty until then.
  if (check.ok() && IsPeriodStored(check.period))
    check.messages.push_back("期号" + check.period + "已在开奖数据中，不能重复增加");
  // Each message gets its own box. On failure, a summary box follows and nothing is written.
  for (const std::string& message : check.messages) Message(message);
  if (!check.ok()) {
    Message("增加开奖号码失败");
    return;
  }
  // A failed append shows the same summary and skips the reload, so the history is not reloaded
  // for a record that was not stored.
  if (!AppendDrawRecord(check.record)) {
    Message("增加开奖号码失败");
    return;
  }
  // The reload runs here, before the list is filled, so the list never
  // copies a history that is being replaced.
  window.maintenance.reloadDraws();
  Message("增加开奖号码成功");
}

}  // namespace morvane
