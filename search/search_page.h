// search_page.h: the search page of the main window: the start and stop
// button, the filters, the progress display and the result list that the
// workers fill.
#ifndef MORVANE_SEARCH_SEARCH_PAGE_H
#define MORVANE_SEARCH_SEARCH_PAGE_H

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/files/available_memory.h"
#include "platform/ui/window.h"
#include "search/search_controller.h"

namespace morvane {

// 按钮8's caption whenever a click on it would start a search.
inline constexpr const char* kStartSearchCaption = "开始搜索";

// The main window's controls that the search page reads and writes; the
// window owns them.
struct SearchPageControls {
  ui::ComboBox& searchKillType;           // 组合框4
  ui::ComboBox& searchKillCount;          // 组合框3
  ui::ComboBox& formulaCount;             // 组合框5
  ui::CheckBox& accumulateBox;            // 选择框5 累加
  ui::CheckBox& accuracyFilter;           // 选择框2 准确率
  ui::ComboBox& accuracyOperator;         // 组合框6
  ui::ComboBox& accuracyValue;            // 组合框7
  ui::CheckBox& wrongFilter;              // 选择框1 错误数
  ui::ComboBox& wrongOperator;            // 组合框8
  ui::ComboBox& wrongValue;               // 组合框9
  ui::CheckBox& hitStreakFilter;          // 选择框4 当前连对
  ui::ComboBox& hitStreakOperator;        // 组合框12
  ui::ComboBox& hitStreakValue;           // 组合框13
  ui::CheckBox& missStreakFilter;         // 选择框3 当前连错
  ui::ComboBox& missStreakOperator;       // 组合框10
  ui::ComboBox& missStreakValue;          // 组合框11
  ui::PictureButton& searchButton;        // 按钮8 开始搜索 / 停止搜索
  ui::ProgressBar& searchProgress;        // 进度条1
  ui::Label& searchPercent;               // 标签1
  ui::Label& searchWaitLabel;             // 透明标签1
  ui::ListView& resultList;               // 超级列表框2
};

// What the page says when a search stopped because memory ran low.
inline constexpr const char* kListFullText = "内存不足，搜索已停止，找到的公式都保留在列表中";

class SearchPage {
 public:
  // Sets the page's handlers on the controls, which must outlive the page.
  // The result list keeps every accepted formula: when memoryRunningLow says
  // so (it is asked every few thousand rows), the search stops as a click
  // on 停止搜索 would, keeps its rows and says why.
  explicit SearchPage(const SearchPageControls& page, std::function<bool()> memoryRunningLow = [] {
    return MemoryRunningLow();
  });
  ~SearchPage();  // stops a running search and waits for its workers
  SearchPage(const SearchPage&) = delete;
  SearchPage& operator=(const SearchPage&) = delete;

  // 按钮8: starts a search when none runs, else asks the running one to
  // stop. A start while a stopped search's workers are still finishing is
  // kept until the last of them has ended (the button says so) and then
  // made on the UI thread; a second toggle meanwhile withdraws it. Never
  // waits for the workers and holds no lock while a message box is up, so
  // it may also be called from any other thread.
  void ToggleSearch();
  // Stops a running search, withdraws a start that waits, and waits for the
  // workers: for the program's end.
  void StopAndWait();
  // Unticks the three filter boxes other than the one clicked.
  void ClearSiblingFilterBoxes(const ui::CheckBox& clicked);

  SearchController& controller() { return controller_; }

 private:
  void Start();
  void AddRow(const SearchResultRow& row);
  void TellIfListFull();
  // The page's settings with the worker count read from the settings file.
  SearchRequest ReadRequest(int workerCount) const;
  void ShowRunning();
  void ShowIdle();
  void ShowProgress(std::uint64_t processed, std::uint64_t total);
  void SetControlsEnabled(bool enabled);

  const SearchPageControls page_;
  std::mutex toggleMutex_;  // a click and the command runner may toggle at once
  const std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for tasks posted to the UI thread
  const std::function<bool()> memoryRunningLow_;
  std::atomic<bool> listFull_{false};  // the running search stopped for memory
  SearchController controller_;
};

// Connects the main window's search page for the rest of the program and
// has the program's end stop the search and wait for its workers.
void ConnectSearchPage(const SearchPageControls& page);

}  // namespace morvane

#endif
