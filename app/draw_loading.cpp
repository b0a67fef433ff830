#include "draw_loading.h"

#include <memory>
#include <mutex>
#include <new>

#include "core/db/ado_recordset.h"
#include "core/draw_history.h"
#include "core/globals.h"
#include "core/kill_type_catalog.h"
#include "platform/threads/worker.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

// Loads run one at a time, so the list and the snapshot always come from
// the same load.
std::mutex loadMutex;

Worker& DrawLoader() {
  static Worker loader;
  return loader;
}

void FirstLoadSetUp(MainWindow& window) {
  // The plan page is the one shown at first; later loads leave the page
  // the user chose as it is.
  window.planTab.setHighlighted(true);
  const std::vector<std::string> headLabels = KillCountLabels(KillType::Head, KillCountLabelSet::PlanPage);
  window.searchProgress.setVisible(false);
  window.planKillType.setCurrentIndex(0);
  window.planKillCount.setItems(headLabels);
  window.planKillCount.setCurrentIndex(0);
  window.searchKillType.setCurrentIndex(0);
  window.searchKillCount.setItems(KillCountLabels(KillType::Head, KillCountLabelSet::Search));
  window.searchKillCount.setCurrentIndex(0);
  window.formulaCount.setCurrentIndex(0);
}

}  // namespace

std::optional<std::vector<std::string>> ReadDrawRecords(std::string* error) {
  AdoRecordset table;
  if (!table.OpenQuery(GetGlobals().DbConnection, "SELECT 方案类型一 FROM 暂存 ORDER BY rowid")) {
    if (error) {
      *error = table.LastError();
      // Without a reason of its own the engine's words are the only clue.
      if (*error == kEngineErrorText && table.ErrorText() != *error) *error += "：" + table.ErrorText();
    }
    return std::nullopt;
  }
  std::vector<std::string> records;
  const int count = table.RecordCount();
  records.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    records.push_back(table.GetFieldByIndex(0).ToText());
    table.MoveNext();
  }
  return records;
}

void LoadDraws(MainWindow& window, std::stop_token stop) {
  std::size_t skipped = 0;
  std::string failure;
  {
    std::lock_guard lock(loadMutex);
    if (window.planKillCount.text().empty() && window.planKillType.currentIndex() == 0) FirstLoadSetUp(window);

    try {
      std::string error;
      const std::optional<std::vector<std::string>> records = ReadDrawRecords(&error);
      if (!records) {
        failure = error + "\n开奖数据未能读取。";
      } else {
        auto history = std::make_shared<DrawHistory>(BuildDrawHistory(*records));
        if (stop.stop_requested()) return;

        std::vector<ui::ListRow> rows;
        rows.reserve(history->draws.size());
        for (const Draw& draw : history->draws) rows.push_back({DrawListCells(draw), 0});
        skipped = history->skipped;
        // Readers take the snapshot; the list shows the same draws, replaced in one step.
        PublishDrawHistory(std::move(history));
        window.drawHistoryList.modify([&](std::vector<ui::ListRow>& list) { list = std::move(rows); });
      }
    } catch (const std::bad_alloc&) {
      failure = "内存不足，开奖数据未能载入。";
    }
  }
  if (!ui::HasHost()) return;
  if (!failure.empty())
    ui::CurrentHost().messageBox(failure, "开奖数据", ui::Icon::Error);
  else if (skipped > 0)
    ui::CurrentHost().messageBox("开奖数据中有" + std::to_string(skipped) + "条记录格式不正确，已跳过。", "开奖数据",
                                 ui::Icon::Information);
}

void LoadDrawsThread() {
  DrawLoader().start(
      [](std::stop_token stop, int) {
        if (const std::shared_ptr<MainWindow> window = SharedMainWindow()) LoadDraws(*window, stop);
      },
      0);
}

void StopDrawLoading() {
  DrawLoader().requestStop();
  DrawLoader().wait();
}

}  // namespace morvane
