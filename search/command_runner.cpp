#include "search/command_runner.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/kill_type_catalog.h"
#include "platform/ui/host.h"
#include "search/command_list.h"
#include "search/row_stars.h"
#include "search/search_filter.h"

namespace morvane {

namespace {

constexpr const char* kStartCaption = "开始执行";
constexpr const char* kStopCaption = "停止执行";
constexpr auto kPassInterval = std::chrono::milliseconds(1000);

bool Contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

bool IsDone(const ui::ListView& list, int row) { return list.cell(row, kCommandStatusColumn) == kCommandDone; }

// A setter of a combo stands for the user's choice, so it takes the same
// handler the choice would run.
void RunHandler(const std::function<void()>& handler) {
  if (handler) handler();
}

// Ticks a filter box and runs its click handler, which unticks the others.
void TickFilter(ui::CheckBox& box, ui::ComboBox& op, ui::ComboBox& value, int opItem, int valueItem) {
  op.setCurrentIndexClamped(opItem);
  value.setCurrentIndexClamped(valueItem);
  box.setChecked(true);
  RunHandler(box.onClick);
}

// Sleeps for the time between passes; a stop ends the sleep at once.
void SleepBetweenPasses(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any never;
  std::unique_lock lock(mutex);
  never.wait_for(lock, stop, kPassInterval, [] { return false; });
}

}  // namespace

CommandRunner::CommandRunner(const CommandRunnerControls& controls, CommandTargets targets)
    : controls_(controls), targets_(std::move(targets)) {}

void CommandRunner::StartStop() {
  if (controls_.runButton.text() == kStartCaption) {
    controls_.runButton.setText(kStopCaption);
    // A run asked to stop ends at once; the new one starts after it.
    worker_.start([this](std::stop_token stop, int) { Run(stop); }, 0);
  } else {
    controls_.runButton.setText(kStartCaption);
    worker_.requestStop();
  }
}

void CommandRunner::Stop() {
  worker_.requestStop();
  worker_.wait();
}

void CommandRunner::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    bool finished = false;
    // The pass runs where the user's clicks run, so it sees the effect of
    // the previous row's handlers and the user never edits the list under it.
    if (!ui::RunOnUiThreadAndWait([&] { finished = Pass(); }, stop) || finished) return;
    SleepBetweenPasses(stop);
  }
}

bool CommandRunner::Pass() {
  ui::ListView& list = controls_.commandList;
  auto parameter = [&](int row, int column) { return ValueToInt(list.cell(row, column)); };
  const int rows = list.rowCount();
  for (int r = 0; r < rows; ++r) {
    if (IsDone(list, r)) continue;
    const std::string text = list.cell(r, kCommandTextColumn);
    const bool ready = r == 0 || IsDone(list, r - 1);
    if (Contains(text, "设置")) {
      if (ready && CarryOutSetting(text, parameter(r, kCommandParameter1Column), parameter(r, kCommandParameter2Column)))
        list.setCell(r, kCommandStatusColumn, std::string(kCommandDone));
      continue;
    }
    if (!ready) continue;
    if (Contains(text, "控制") && CarryOutControl(text)) list.setCell(r, kCommandStatusColumn, std::string(kCommandDone));
    if (Contains(text, "公式结果数量") &&
        targets_.searchPage.resultList.rowCount() >= parameter(r, kCommandParameter1Column))
      list.setCell(r, kCommandStatusColumn, std::string(kCommandDone));
  }
  if (const int last = list.rowCount() - 1; last >= 0 && IsDone(list, last)) {
    controls_.runButton.setText(kStartCaption);
    return true;
  }
  return false;
}

bool CommandRunner::CarryOutSetting(const std::string& text, int parameter1, int parameter2) {
  const SearchPageControls& page = targets_.searchPage;
  if (Contains(text, "方案类型")) {
    page.searchKillType.setCurrentIndexClamped(parameter1);
    FillKillCountCombo(page.searchKillType, page.searchKillCount, KillCountLabelSet::Search);
    page.searchKillCount.setCurrentIndexClamped(parameter2);
  } else if (Contains(text, "准确率")) {
    TickFilter(page.accuracyFilter, page.accuracyOperator, page.accuracyValue, parameter1, parameter2);
  } else if (Contains(text, "错误数")) {
    TickFilter(page.wrongFilter, page.wrongOperator, page.wrongValue, parameter1, parameter2);
  } else if (Contains(text, "当前连对")) {
    TickFilter(page.hitStreakFilter, page.hitStreakOperator, page.hitStreakValue, parameter1, parameter2);
  } else if (Contains(text, "当前连错")) {
    TickFilter(page.missStreakFilter, page.missStreakOperator, page.missStreakValue, parameter1, parameter2);
  } else if (Contains(text, "公式数量")) {
    page.formulaCount.setCurrentIndexClamped(parameter1);
  } else {
    return false;
  }
  return true;
}

bool CommandRunner::CarryOutControl(const std::string& text) {
  const SearchPageControls& page = targets_.searchPage;
  // The start and stop button toggles; each command clicks it only when
  // the click does what the command says, so a stop never starts a search
  // that would empty the list of the one that just ended.
  const bool startable = page.searchButton.text() == kStartSearchCaption;
  if (Contains(text, "开始搜索公式")) {
    if (startable) {
      // Emptied before the click, so the rows a new search finds at once
      // are counted and kept.
      page.resultList.deleteAll();
      RunHandler(page.searchButton.onClick);
    }
    RunHandler(targets_.showSearchPage);
  } else if (Contains(text, "停止搜索公式")) {
    if (!startable) RunHandler(page.searchButton.onClick);
  } else if (Contains(text, "全选并且统计暂存搜索公式结果")) {
    StarAllRows(page.resultList);
    const std::string statistics = targets_.starredStatistics ? targets_.starredStatistics() : std::string();
    std::string log = controls_.runLog.text() + statistics;
    for (int i = 0; i < 24; ++i) log += "〓";
    controls_.runLog.setText(std::move(log));
  } else {
    return false;
  }
  return true;
}

}  // namespace morvane
