#include "search_page.h"

#include <memory>
#include <string>

#include "app/kill_type_catalog.h"
#include "app/settings.h"
#include "app/startup.h"
#include "platform/ui/host.h"
#include "search/search_progress.h"

namespace morvane {

namespace {

constexpr const char* kStartCaption = "开始搜索";
constexpr const char* kStopCaption = "停止搜索";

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

SearchPage::SearchPage(MainWindow& window)
    : window_(window),
      controller_({[this](const SearchResultRow& row) {
                     // The controller's result lock keeps rows whole and their
                     // numbers in order.
                     window_.resultList.appendRow(row.Cells(static_cast<std::size_t>(window_.resultList.rowCount())));
                   },
                   [this](std::uint64_t processed, std::uint64_t total) { ShowProgress(processed, total); },
                   [this] { ShowIdle(); }}) {
  window.searchButton.onClick = [this] { ToggleSearch(); };
  window.searchKillType.onSelectionChanged = [&window] {
    FillKillCountCombo(window.searchKillType, window.searchKillCount, KillCountLabelSet::Search);
  };
  for (ui::CheckBox* box : {&window.accuracyFilter, &window.wrongFilter, &window.hitStreakFilter, &window.missStreakFilter})
    box->onClick = [this, box] { ClearSiblingFilterBoxes(*box); };
}

SearchPage::~SearchPage() {
  controller_.Stop();
  controller_.WaitUntilIdle();
}

void SearchPage::ToggleSearch() {
  std::lock_guard toggling(toggleMutex_);
  if (controller_.Phase() == SearchPhase::Running) {
    window_.searchButton.setText(kStartCaption);
    controller_.Stop();
    return;
  }
  // A stopped search's last workers end after their current formula.
  controller_.WaitUntilIdle();

  window_.resultList.setCurrentRow(-1);
  WriteDefaultWorkerCountIfNoSettingsFile();
  const SearchRequest request = ReadRequest();
  const StartResult check = SearchController::Check(request);
  if (check != StartResult::Started) {
    if (const std::string text = RefusalText(check); !text.empty())
      ui::CurrentHost().messageBox(text, "提示");
    return;
  }
  ShowRunning();
  const StartResult result = controller_.Start(request);
  if (result == StartResult::ThreadsFailed) {
    // The workers that did start end at once; the last one restores the page.
    ui::CurrentHost().messageBox(RefusalText(result), "提示", ui::Icon::Error);
  } else if (result != StartResult::Started) {
    ShowIdle();
  }
}

void SearchPage::ClearSiblingFilterBoxes(const ui::CheckBox& clicked) {
  for (ui::CheckBox* box : {&window_.accuracyFilter, &window_.wrongFilter, &window_.hitStreakFilter, &window_.missStreakFilter})
    if (box != &clicked) box->setChecked(false);
}

SearchRequest SearchPage::ReadRequest() const {
  SearchRequest request;
  request.history = CurrentDrawHistory();
  request.killType = window_.searchKillType.currentIndex();
  request.killCount = window_.searchKillCount.currentIndex() + 1;
  const long long formulas = IntegerValueOfText(window_.formulaCount.text());
  request.formulaCount = formulas > 0 ? static_cast<std::uint64_t>(formulas) : 0;
  request.workerCount = static_cast<int>(ReadWorkerCount());
  request.filters.accuracy = ReadFilter(window_.accuracyFilter, window_.accuracyOperator, window_.accuracyValue);
  request.filters.misses = ReadFilter(window_.wrongFilter, window_.wrongOperator, window_.wrongValue);
  request.filters.hitStreak = ReadFilter(window_.hitStreakFilter, window_.hitStreakOperator, window_.hitStreakValue);
  request.filters.missStreak =
      ReadFilter(window_.missStreakFilter, window_.missStreakOperator, window_.missStreakValue);
  return request;
}

void SearchPage::ShowRunning() {
  window_.searchButton.setText(kStopCaption);
  window_.searchProgress.setValue(0);
  window_.searchProgress.setVisible(true);
  window_.searchWaitLabel.setVisible(true);
  window_.searchPercent.setVisible(true);
  SetControlsEnabled(false);
  if (!window_.accumulateBox.checked()) window_.resultList.deleteAll();
}

void SearchPage::ShowIdle() {
  window_.searchProgress.setVisible(false);
  window_.searchPercent.setVisible(false);
  window_.searchWaitLabel.setVisible(false);
  SetControlsEnabled(true);
  window_.searchPercent.setText("0 %");
  window_.searchButton.setText(kStartCaption);
}

void SearchPage::ShowProgress(std::uint64_t processed, std::uint64_t total) {
  const std::string text = ProgressText(ProgressHundredths(processed, total));
  if (text == window_.searchPercent.text()) return;
  window_.searchPercent.setText(text);
  window_.searchProgress.setValue(ProgressBarPosition(controller_.ProcessedCount(), total));
}

// The page's settings stay as they are while a search runs; 按钮8 and
// 选择框6 stay usable.
void SearchPage::SetControlsEnabled(bool enabled) {
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &window_.searchKillCount, &window_.searchKillType, &window_.formulaCount, &window_.wrongFilter,
           &window_.accuracyFilter, &window_.missStreakFilter, &window_.hitStreakFilter, &window_.accumulateBox,
           &window_.accuracyOperator, &window_.accuracyValue, &window_.wrongOperator, &window_.wrongValue,
           &window_.missStreakOperator, &window_.missStreakValue, &window_.hitStreakOperator,
           &window_.hitStreakValue})
    control->setEnabled(enabled);
}

void ConnectSearchPage(MainWindow& window) {
  static std::unique_ptr<SearchPage> page;
  page = std::make_unique<SearchPage>(window);
  AtShutdown([] {
    page->controller().Stop();
    page->controller().WaitUntilIdle();
  });
}

}  // namespace morvane
