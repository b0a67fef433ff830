#include "app/draw_data_window.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/draw_loading.h"
#include "app/plan_period_window.h"
#include "core/db/ado_recordset.h"
#include "core/db/transaction.h"
#include "core/draw_file.h"
#include "core/draw_history.h"
#include "core/globals.h"
#include "core/shutdown.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

using ui::Rect;

constexpr const char* kDrawTable = "暂存";
constexpr const char* kRecordColumn = "方案类型一";

void Message(const std::string& text, const std::string& caption, ui::Icon icon = ui::Icon::None) {
  ui::CurrentHost().messageBox(text, caption, icon);
}

// The one open draw-data window; the change worker reads it too.
std::mutex openWindowMutex;
std::weak_ptr<DrawDataWindow> openWindow;

std::shared_ptr<DrawDataWindow> OpenWindow() {
  std::lock_guard lock(openWindowMutex);
  std::shared_ptr<DrawDataWindow> window = openWindow.lock();
  return window && window->isOpen() ? window : nullptr;
}

// Columns 0 and 1 of DrawHistoryList, as the draw-data window shows them.
std::vector<ui::ListRow> DrawDataRows() {
  std::vector<ui::ListRow> rows;
  if (const std::shared_ptr<MainWindow> main = SharedMainWindow()) {
    for (ui::ListRow& row : main->drawHistoryList.rows()) {
      row.cells.resize(2);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

void ShowDrawDataRows(DrawDataWindow& window, std::vector<ui::ListRow> rows) {
  window.drawList.modify([&](std::vector<ui::ListRow>& list) { list = std::move(rows); });
  window.drawList.setCurrentRow(-1);
}

// --- Changes of the draw table, one at a time on a worker ---

// Progress of a change: `done` of `total` steps; a total of 0 is work
// without a measure.
using Progress = std::function<void(int done, int total)>;

// What a change leaves to do once it has run.
struct ChangeOutcome {
  bool changed = false;           // the table changed: the history is loaded again
  std::string message, caption;   // shown at the end; no text: nothing
  ui::Icon icon = ui::Icon::None;
};

// The table changed, nothing to say.
ChangeOutcome Changed() {
  ChangeOutcome outcome;
  outcome.changed = true;
  return outcome;
}

using TableChange = std::function<ChangeOutcome(std::stop_token, const Progress&)>;

struct TableChanges {
  Worker worker;
  std::atomic<bool> running = false;
};

TableChanges& Changes() {
  static TableChanges changes;
  // A change still running at the end is stopped (its transaction rolls
  // back) before the database closes.
  static const bool registered = (AtShutdown([] {
                                    changes.worker.requestStop();
                                    changes.worker.wait();
                                  }),
                                  true);
  (void)registered;
  return changes;
}

void ShowChanging(DrawDataWindow& window, bool changing) {
  window.deleteSelectedButton.setEnabled(!changing);
  window.deleteAllButton.setEnabled(!changing);
  window.addDrawButton.setEnabled(!changing);
  window.exportButton.setVisible(!changing);
  window.changeProgress.setRange(0, 0);
  window.changeProgress.setVisible(changing);
}

void ShowImporting(const DrawImportControls& import, bool importing) {
  import.importButton.setEnabled(!importing);
  import.progress.setRange(0, 0);
  import.progress.setVisible(importing);
}

void ShowProgress(ui::ProgressBar& bar, int done, int total) {
  bar.setRange(0, total);
  bar.setValue(done);
}

// Runs the change on the worker, then loads the history again when it
// changed and shows the outcome on the UI thread. A change is not started
// while another runs.
void StartTableChange(TableChange change, std::shared_ptr<const DrawImportControls> import = nullptr) {
  TableChanges& changes = Changes();
  if (changes.running.exchange(true)) return;
  if (const auto window = OpenWindow()) ShowChanging(*window, true);
  if (import) ShowImporting(*import, true);

  changes.worker.start(
      [change = std::move(change), import](std::stop_token stop, int) {
        const Progress progress = [&import](int done, int total) {
          if (const auto window = OpenWindow()) ShowProgress(window->changeProgress, done, total);
          if (import) ShowProgress(import->progress, done, total);
        };
        // Stopped at the program's end: nothing more is shown.
        const auto stopped = [&stop] {
          if (stop.stop_requested()) Changes().running = false;
          return stop.stop_requested();
        };
        ChangeOutcome outcome;
        try {
          outcome = change(stop, progress);
        } catch (const std::bad_alloc&) {
          // Its transaction was rolled back: the table is as it was.
          outcome = {false, "内存不足，开奖数据没有改变。", "提示", ui::Icon::Error};
        }
        if (stopped()) return;
        std::shared_ptr<std::vector<ui::ListRow>> rows;
        if (outcome.changed) {
          progress(0, 0);
          if (const std::shared_ptr<MainWindow> main = SharedMainWindow()) LoadDraws(*main, stop);
          if (stopped()) return;
          try {
            rows = std::make_shared<std::vector<ui::ListRow>>(DrawDataRows());
          } catch (const std::bad_alloc&) {
            // Too little memory for a copy: the window keeps what it shows.
          }
        }
        ui::CurrentHost().runOnUiThread([outcome, rows, import] {
          const auto window = OpenWindow();
          if (window && rows) ShowDrawDataRows(*window, std::move(*rows));
          if (window) ShowChanging(*window, false);
          if (import) ShowImporting(*import, false);
          Changes().running = false;
          if (!outcome.message.empty()) Message(outcome.message, outcome.caption, outcome.icon);
          if (import && outcome.changed) import->window->close();
        });
      },
      0);
}

// Whole-table work in one transaction; the connection's error when it fails.
template <class Work>
bool InDrawTransaction(Work work, std::string& error) {
  AdoConnection& db = GetGlobals().DbConnection;
  return InTransaction(
      db,
      [&](std::string& failure) {
        if (work(db)) return true;
        failure = db.LastError();
        return false;
      },
      error);
}

ChangeOutcome DeleteAllRecords(std::stop_token, const Progress&) {
  std::string error;
  if (!InDrawTransaction([](AdoConnection& db) { return AdoRecordset::DeleteAllRows(db, kDrawTable); }, error))
    return {false, error, "提示", ui::Icon::Error};
  return {true, "全部删除成功！", "开奖数据", ui::Icon::Information};
}

// Checks the whole file, then replaces every record by its draws in one
// transaction.
ChangeOutcome ImportFile(const std::string& path, std::stop_token stop, const Progress& progress) {
  const DrawFileContent content = ReadDrawFile(path);
  if (!content.ok()) return {false, content.error, "信息：", ui::Icon::Error};
  const int total = static_cast<int>(content.records.size());
  std::string error;
  const bool replaced = InDrawTransaction(
      [&](AdoConnection& db) {
        return AdoRecordset::DeleteAllRows(db, kDrawTable) &&
               AdoRecordset::AppendRows(db, kDrawTable, kRecordColumn, content.records, stop,
                                        [&](std::size_t stored) { progress(static_cast<int>(stored), total); });
      },
      error);
  if (!replaced) return {false, error, "提示", ui::Icon::Error};
  return {true, "导入开奖号码成功", "信息："};
}

// Deletes the stored record that row `row` of the list shows. The list
// holds the draws of the table in order, without the records that are no
// draws, so the row-th draw record is the one; it is deleted only when it
// still is the draw the row shows.
bool DeleteShownDraw(int row, const std::string& period, const std::string& numbers, std::string& error) {
  AdoConnection& db = GetGlobals().DbConnection;
  AdoRecordset records;
  if (!records.OpenQuery(db, "SELECT rowid, 方案类型一 FROM 暂存 ORDER BY rowid")) {
    error = records.LastError();
    return false;
  }
  int drawIndex = 0;
  for (int k = records.RecordCount(); k > 0; --k, records.MoveNext()) {
    const std::optional<Draw> draw = ParseDrawRecord(records.GetFieldByIndex(1).ToText());
    if (!draw || drawIndex++ != row) continue;
    if (draw->period != period || draw->numberText() != numbers) break;
    AdoRecordset record;
    if (!record.OpenFiltered(db, kDrawTable, "rowid = ?", {records.GetFieldByIndex(0)}) || !record.Delete(1)) {
      error = record.LastError();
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
  StartTableChange([row, period = window.drawList.cell(row, 0), numbers = window.drawList.cell(row, 1)](
                       std::stop_token, const Progress&) {
    std::string error;
    if (DeleteShownDraw(row, period, numbers, error)) return Changed();
    // The list is loaded again either way, so it shows what is stored.
    return ChangeOutcome{true, error, "提示", ui::Icon::Error};
  });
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
      exportText(add<ui::EditBox>("编辑框1", Rect{0, 0, 0, 0}, "", ui::EditMode::MultiLine)),
      changeProgress(add<ui::ProgressBar>("修改进度", Rect{4, 646, 283, 16})) {
  exportText.setVisible(false);
  changeProgress.setVisible(false);
  onCreated = [this] {
    ShowDrawDataRows(*this, DrawDataRows());
    if (DrawTableChanging()) ShowChanging(*this, true);
  };
  deleteSelectedButton.onClick = [this] { DeleteSelectedDraw(*this); };
  deleteAllButton.onClick = [] { StartTableChange(DeleteAllRecords); };
  addDrawButton.onClick = std::move(openDrawEntryWindow);
  exportButton.onClick = [this] { StartDrawExport(*this); };
  closeButton.onClick = [this] { close(); };
}

void ConnectDrawMaintenance(MainWindow& main, std::function<void()> openDrawEntryWindow) {
  main.drawDataButton.onClick = [open = std::move(openDrawEntryWindow)] { OpenDrawDataWindow(open); };
  main.planPeriodButton.onClick = [] { OpenPlanPeriodWindow(); };
}

void OpenDrawDataWindow(std::function<void()> openDrawEntryWindow) {
  std::shared_ptr<DrawDataWindow> window = OpenWindow();
  if (!window) {
    window = std::make_shared<DrawDataWindow>(std::move(openDrawEntryWindow));
    std::lock_guard lock(openWindowMutex);
    openWindow = window;
  }
  ui::CurrentHost().open(window);
}

void ReloadDrawsAndRefresh() {
  StartTableChange([](std::stop_token, const Progress&) { return Changed(); });
}

void ImportDrawHistory(const DrawImportControls& controls) {
  const std::string path = ui::CurrentHost().openFileDialog({"导入开奖历史", "开奖号码数据"});
  if (path.empty()) return;  // cancelled: the history stays as it is
  controls.pathBox.setText(path);
  StartTableChange([path](std::stop_token stop, const Progress& progress) { return ImportFile(path, stop, progress); },
                   std::make_shared<const DrawImportControls>(controls));
}

bool DrawTableChanging() { return Changes().running; }

DrawHistoryMaintenance DrawMaintenance() { return {ReloadDrawsAndRefresh, ImportDrawHistory, DrawTableChanging}; }

}  // namespace morvane
