#include "app/draw_data_window.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/db/ado_recordset.h"
#include "core/db/transaction.h"
#include "core/draw_file.h"
#include "core/draw_history.h"
#include "app/draw_loading.h"
#include "core/globals.h"
#include "app/plan_period_window.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

using ui::Rect;

constexpr const char* kDrawTable = "暂存";
constexpr const char* kRecordColumn = "方案类型一";

// The one open draw-data window; touched on the UI thread only.
std::weak_ptr<DrawDataWindow> openWindow;

void Message(const std::string& text, const std::string& caption, ui::Icon icon = ui::Icon::None) {
  ui::CurrentHost().messageBox(text, caption, icon);
}

void FillDrawDataList(DrawDataWindow& window) {
  std::vector<ui::ListRow> rows;
  if (const std::shared_ptr<MainWindow> main = SharedMainWindow()) {
    for (const ui::ListRow& row : main->drawHistoryList.rows()) {
      ui::ListRow copy;
      copy.cells = {row.cells.size() > 0 ? row.cells[0] : std::string(),
                    row.cells.size() > 1 ? row.cells[1] : std::string()};
      rows.push_back(std::move(copy));
    }
  }
  window.drawList.modify([&](std::vector<ui::ListRow>& list) { list = std::move(rows); });
  window.drawList.setCurrentRow(-1);
}

// Deletes every record of the open table, one after the other from the first.
bool DeleteEveryRecord(AdoRecordset& table, std::string& error) {
  for (int k = table.RecordCount(); k > 0; --k) {
    if (!table.MoveFirst() || !table.Delete(1)) {
      error = table.LastError();
      return false;
    }
  }
  return true;
}

bool DeleteAllRecords(std::string& error) {
  return InTransaction(
      GetGlobals().DbConnection,
      [](std::string& error) {
        AdoRecordset table;
        if (!table.OpenTable(kDrawTable, GetGlobals().DbConnection)) {
          error = table.LastError();
          return false;
        }
        return DeleteEveryRecord(table, error);
      },
      error);
}

bool ReplaceAllRecords(const std::vector<std::string>& records, std::string& error) {
  return InTransaction(
      GetGlobals().DbConnection,
      [&records](std::string& error) {
        AdoRecordset table;
        if (!table.OpenTable(kDrawTable, GetGlobals().DbConnection)) {
          error = table.LastError();
          return false;
        }
        if (!DeleteEveryRecord(table, error)) return false;
        for (const std::string& record : records) {
          if (!table.AddNew() || !table.SetField(kRecordColumn, record) || !table.Update()) {
            error = table.LastError();
            return false;
          }
        }
        return true;
      },
      error);
}

// Deletes the stored record that row `row` of the list shows. The list
// holds the draws of the table in order, without the records that are no
// draws, so the row-th draw record is the one; it is deleted only when it
// still is the draw the row shows.
bool DeleteShownDraw(int row, const std::string& period, const std::string& numbers, std::string& error) {
  AdoRecordset table;
  if (!table.OpenTable(kDrawTable, GetGlobals().DbConnection)) {
    error = table.LastError();
    return false;
  }
  int drawIndex = 0;
  for (int k = table.RecordCount(); k > 0; --k, table.MoveNext()) {
    const std::optional<Draw> draw = ParseDrawRecord(table.GetField(kRecordColumn).ToText());
    if (!draw || drawIndex++ != row) continue;
    if (draw->period != period || draw->numberText() != numbers) break;
    if (!table.Delete(1)) {
      error = table.LastError();
      return false;
    }
    return true;
  }
  error = "开奖数据已经改变，所选的开奖号码不在其中，请重新选择。";
  return false;
}

void DeleteSelectedDraw(DrawDataWindow& window) {
  const int row = window.drawList.currentRow();
  if (row < 0) return;  // nothing selected: nothing to delete
  std::string error;
  if (!DeleteShownDraw(row, window.drawList.cell(row, 0), window.drawList.cell(row, 1), error))
    Message(error, "提示", ui::Icon::Error);
  ReloadDrawsAndRefresh();
}

void DeleteAllDraws() {
  std::string error;
  if (!DeleteAllRecords(error)) {
    Message(error, "提示", ui::Icon::Error);
    return;
  }
  ReloadDrawsAndRefresh();
  Message("全部删除成功！", "开奖数据", ui::Icon::Information);
}

void ExportDraws(const std::string& path, const std::vector<std::string>& lines) {
  std::string error;
  if (WriteDrawFile(path, lines, error))
    Message("导出开奖成功", "提示");
  else
    Message("导出开奖数据失败：" + error, "提示", ui::Icon::Error);
}

void StartDrawExport(DrawDataWindow& window) {
  const std::string path = ui::CurrentHost().saveFileDialog({"导出开奖数据", "开奖号码数据"});
  if (path.empty()) return;  // cancelled: nothing is written
  GetGlobals().DrawExportPath = path;

  // The lines are taken from the list now, so the export writes the draws
  // the user saw when choosing the file.
  std::vector<std::string> lines;
  for (const ui::ListRow& row : window.drawList.rows())
    lines.push_back((row.cells.size() > 0 ? row.cells[0] : std::string()) + "/" +
                    (row.cells.size() > 1 ? row.cells[1] : std::string()));
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  window.exportText.setText(std::move(text));

  window.exportWorker.start([path, lines = std::move(lines)](std::stop_token, int) { ExportDraws(path, lines); },
                            0);
}

}  // namespace

DrawDataWindow::DrawDataWindow(std::function<void()> openDrawEntryWindow)
    : Window("", 291, 680, ui::Frame::None),
      drawList(add<ui::ListView>("超级列表框1", Rect{4, 30, 283, 560},
                                 std::vector<ui::Column>{{"期号", 96}, {"开奖号码", 160}, {"五行", 40},
                                                         {"生肖", 40}, {"波色", 40}, {"平特生肖", 80}})),
      deleteSelectedButton(add<ui::PictureButton>("按钮16", Rect{4, 598, 91, 30}, "删除选中")),
      deleteAllButton(add<ui::PictureButton>("按钮15", Rect{100, 598, 91, 30}, "删除全部")),
      addDrawButton(add<ui::PictureButton>("按钮14", Rect{196, 598, 91, 30}, "增加开奖号码")),
      exportButton(add<ui::Button>("按钮1", Rect{4, 636, 283, 36}, "导出开奖数据")),
      closeButton(add<ui::PictureButton>("图形按钮3", Rect{262, 3, 26, 22}, "×")),
      exportText(add<ui::EditBox>("编辑框1", Rect{0, 0, 0, 0}, "", ui::EditMode::MultiLine)) {
  exportText.setVisible(false);
  onCreated = [this] { FillDrawDataList(*this); };
  deleteSelectedButton.onClick = [this] { DeleteSelectedDraw(*this); };
  deleteAllButton.onClick = [] { DeleteAllDraws(); };
  addDrawButton.onClick = std::move(openDrawEntryWindow);
  exportButton.onClick = [this] { StartDrawExport(*this); };
  closeButton.onClick = [this] { close(); };
}

void ConnectDrawMaintenance(MainWindow& main, std::function<void()> openDrawEntryWindow) {
  main.drawDataButton.onClick = [open = std::move(openDrawEntryWindow)] { OpenDrawDataWindow(open); };
  main.planPeriodButton.onClick = [] { OpenPlanPeriodWindow(); };
}

void OpenDrawDataWindow(std::function<void()> openDrawEntryWindow) {
  if (const std::shared_ptr<DrawDataWindow> window = openWindow.lock(); window && window->isOpen()) {
    window->setMinimised(false);
    window->setVisible(true);
    return;
  }
  auto window = std::make_shared<DrawDataWindow>(std::move(openDrawEntryWindow));
  openWindow = window;
  ui::CurrentHost().open(window);
}

void RefreshDrawDataList() {
  if (const std::shared_ptr<DrawDataWindow> window = openWindow.lock(); window && window->isOpen())
    FillDrawDataList(*window);
}

void ReloadDrawsAndRefresh() {
  if (const std::shared_ptr<MainWindow> main = SharedMainWindow()) LoadDraws(*main);
  RefreshDrawDataList();
}

void ImportDrawHistory(ui::Window& entryWindow, ui::EditBox& pathBox) {
  const std::string path = ui::CurrentHost().openFileDialog({"导入开奖历史", "开奖号码数据"});
  if (path.empty()) return;  // cancelled: the history stays as it is
  pathBox.setText(path);

  // The whole file is read and checked before the table is touched.
  const DrawFileContent content = ReadDrawFile(path);
  if (!content.ok()) {
    Message(content.error, "信息：", ui::Icon::Error);
    return;
  }
  std::string error;
  if (!ReplaceAllRecords(content.records, error)) {
    Message(error, "提示", ui::Icon::Error);
    return;
  }
  ReloadDrawsAndRefresh();
  Message("导入开奖号码成功", "信息：");
  entryWindow.close();
}

}  // namespace morvane
