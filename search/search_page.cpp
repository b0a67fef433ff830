#include "search_page.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/kill_type_catalog.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "platform/files/available_memory.h"
#include "platform/ui/host.h"
#include "search/search_progress.h"

namespace morvane {

namespace {

constexpr const char* kStartCaption = kStartSearchCaption;
constexpr const char* kStopCaption = "停止搜索";
constexpr const char* kWaitingCaption = "等待上次搜索结束";
// Rows take about half a kilobyte each: the memory is asked each time the
// list has grown by a few megabytes of them.
constexpr int kRowsPerMemoryCheck = 4096;

SearchFilter ReadFilter(const ui::CheckBox& box, const ui::ComboBox& op, const ui::ComboBox& value) {
  return {box.checked(), ParseFilterOperator(op.text()), ValueToInt(value.text())};
}

// Why a search could not start, as the user reads it; empty when there is
// nothing to say.
std::string RefusalText(StartResult result) {
  switch (result) {
    case StartResult::NoFormulas: return "公式数量不能为0";
    case StartResult::NoWorkers: return "CPU频率设置无效，请重新设置CPU频率";
    case StartResult::HistoryTooShort: return "开奖数据不足3期，无法搜索公式";
    case StartResult::ThreadsFailed: return "无法启动搜索线程";
    case StartResult::Started:
    case StartResult::AlreadyRunning:
    case StartResult::NoKind: break;
  }
  return {};
}

}  // namespace

SearchPage::SearchPage(const SearchPageControls& page, std::function<bool()> memoryRunningLow)
    : page_(page),
      memoryRunningLow_(std::move(memoryRunningLow)),
      controller_({[this](const SearchResultRow& row) { AddRow(row); },
                   [this](std::uint64_t processed, std::uint64_t total) { ShowProgress(processed, total); },
                   [this] {
                     ShowIdle();
                     TellIfListFull();
                   }}) {
  page_.searchButton.onClick = [this] { ToggleSearch(); };
  page_.searchKillType.onSelectionChanged = [this] {
    FillKillCountCombo(page_.searchKillType, page_.searchKillCount, KillCountLabelSet::Search);
  };
  for (ui::CheckBox* box : {&page_.accuracyFilter, &page_.wrongFilter, &page_.hitStreakFilter, &page_.missStreakFilter})
    box->onClick = [this, box] { ClearSiblingFilterBoxes(*box); };
}

SearchPage::~SearchPage() { StopAndWait(); }

void SearchPage::StopAndWait() {
  controller_.CancelRunWhenIdle();  // no search starts any more
  controller_.Stop();
  controller_.WaitUntilIdle();
}

void SearchPage::ToggleSearch() {
  {
    std::lock_guard toggling(toggleMutex_);
    switch (controller_.Phase()) {
      case SearchPhase::Running:
        page_.searchButton.setText(kStartCaption);
        controller_.Stop();
        return;
      case SearchPhase::Stopping:
        // The last workers end after their current formula. The start waits
        // for them without holding up the window; a second click withdraws it.
        if (controller_.CancelRunWhenIdle()) {
          page_.searchButton.setText(kStartCaption);
          return;
        }
        page_.searchButton.setText(kWaitingCaption);
        if (controller_.RunWhenIdle([this, alive = std::weak_ptr<bool>(alive_)] {
              ui::CurrentHost().runOnUiThread([this, alive] {
                if (alive.lock()) Start();
              });
            }))
          return;
        break;  // they have ended meanwhile
      case SearchPhase::Idle:
        break;
    }
  }
  Start();
}

void SearchPage::Start() {
  page_.resultList.setCurrentRow(-1);
  WriteDefaultWorkerCountIfNoSettingsFile();
  // Said as it is: a file that cannot be read is no invalid CPU setting, and
  // saving the setting anew would fail on it too.
  std::string unreadable;
  const std::optional<int> workerCount = ReadWorkerCount(&unreadable);
  if (!workerCount) {
    ui::CurrentHost().messageBox(unreadable, "提示", ui::Icon::Error);
    return;
  }
  const SearchRequest request = ReadRequest(*workerCount);
  StartResult result = SearchController::Check(request);
  if (result == StartResult::Started) {
    std::lock_guard toggling(toggleMutex_);
    if (controller_.Phase() != SearchPhase::Idle) return;  // another toggle started one meanwhile
    ShowRunning();
    result = controller_.Start(request);
    // After a thread failure the workers that did start end at once and
    // the last one restores the page.
    if (result != StartResult::Started && result != StartResult::ThreadsFailed) ShowIdle();
  }
  // No lock is held while the box waits for the user: a click meanwhile, or
  // the command runner, must find the page free.
  if (const std::string text = RefusalText(result); !text.empty())
    ui::CurrentHost().messageBox(text, "提示", result == StartResult::ThreadsFailed ? ui::Icon::Error : ui::Icon::None);
}

void SearchPage::AddRow(const SearchResultRow& row) {
  // The controller's result lock keeps rows whole and their numbers in
  // order, and makes this the only writer of listFull_.
  if (listFull_) return;
  const int listed = page_.resultList.rowCount();
  if (listed % kRowsPerMemoryCheck == kRowsPerMemoryCheck - 1 && memoryRunningLow_()) {
    // Stopped here, the search keeps what it found; a few more rows would
    // have the system end the program and every row with it.
    listFull_ = true;
    controller_.Stop();
    return;
  }
  page_.resultList.appendRow(row.Cells(static_cast<std::size_t>(listed)));
}

void SearchPage::TellIfListFull() {
  if (!listFull_.exchange(false)) return;
  // Not from the worker that calls this, which holds the controller's lock.
  ui::CurrentHost().runOnUiThread([alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) ui::CurrentHost().messageBox(kListFullText, "提示");
  });
}

void SearchPage::ClearSiblingFilterBoxes(const ui::CheckBox& clicked) {
  for (ui::CheckBox* box : {&page_.accuracyFilter, &page_.wrongFilter, &page_.hitStreakFilter, &page_.missStreakFilter})
    if (box != &clicked) box->setChecked(false);
}

SearchRequest SearchPage::ReadRequest(int workerCount) const {
  SearchRequest request;
  request.history = CurrentDrawHistory();
  request.killType = page_.searchKillType.currentIndex();
  request.killCount = page_.searchKillCount.currentIndex() + 1;
  const long long formulas = IntegerValueOfText(page_.formulaCount.text());
  request.formulaCount = formulas > 0 ? static_cast<std::uint64_t>(formulas) : 0;
  request.workerCount = workerCount;
  request.filters.accuracy = ReadFilter(page_.accuracyFilter, page_.accuracyOperator, page_.accuracyValue);
  request.filters.misses = ReadFilter(page_.wrongFilter, page_.wrongOperator, page_.wrongValue);
  request.filters.hitStreak = ReadFilter(page_.hitStreakFilter, page_.hitStreakOperator, page_.hitStreakValue);
  request.filters.missStreak =
      ReadFilter(page_.missStreakFilter, page_.missStreakOperator, page_.missStreakValue);
  return request;
}

void SearchPage::ShowRunning() {
  page_.searchButton.setText(kStopCaption);
  page_.searchProgress.setValue(0);
  page_.searchProgress.setVisible(true);
  page_.searchWaitLabel.setVisible(true);
  page_.searchPercent.setVisible(true);
  SetControlsEnabled(false);
  if (!page_.accumulateBox.checked()) page_.resultList.deleteAll();
}

void SearchPage::ShowIdle() {
  page_.searchProgress.setVisible(false);
  page_.searchPercent.setVisible(false);
  page_.searchWaitLabel.setVisible(false);
  SetControlsEnabled(true);
  page_.searchPercent.setText("0 %");
  page_.searchButton.setText(kStartCaption);
}

void SearchPage::ShowProgress(std::uint64_t processed, std::uint64_t total) {
  const std::string text = ProgressText(ProgressHundredths(processed, total));
  if (text == page_.searchPercent.text()) return;
  page_.searchPercent.setText(text);
  page_.searchProgress.setValue(ProgressBarPosition(controller_.ProcessedCount(), total));
}

// The page's settings stay as they are while a search runs; 按钮8 and
// 选择框6 stay usable.
void SearchPage::SetControlsEnabled(bool enabled) {
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &page_.searchKillCount, &page_.searchKillType, &page_.formulaCount, &page_.wrongFilter,
           &page_.accuracyFilter, &page_.missStreakFilter, &page_.hitStreakFilter, &page_.accumulateBox,
           &page_.accuracyOperator, &page_.accuracyValue, &page_.wrongOperator, &page_.wrongValue,
           &page_.missStreakOperator, &page_.missStreakValue, &page_.hitStreakOperator,
           &page_.hitStreakValue})
    control->setEnabled(enabled);
}

void ConnectSearchPage(const SearchPageControls& controls) {
  static std::unique_ptr<SearchPage> page;
  page = std::make_unique<SearchPage>(controls);
  AtShutdown([] { page->StopAndWait(); });
}

}  // namespace morvane
