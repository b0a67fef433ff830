// search_controller.h: runs a formula search on worker threads.
//
// A search goes idle -> running -> stopping -> idle. Each worker tries its
// share of random formulas against one draw-history snapshot taken at the
// start, hands every kept formula to the result hook (one at a time, in the
// order of their row numbers) and, when it is the last to finish, calls the
// finished hook and returns the controller to idle. A stop takes effect
// after each worker's current formula; no thread is ever killed. A new
// search starts only once every worker of the last one has ended.
#ifndef MORVANE_SEARCH_SEARCH_CONTROLLER_H
#define MORVANE_SEARCH_SEARCH_CONTROLLER_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "core/draw_history.h"
#include "search/formula_backtest.h"
#include "search/search_filter.h"

namespace morvane {

enum class SearchPhase { Idle, Running, Stopping };

struct SearchRequest {
  DrawHistorySnapshot history;
  int killType = 0;
  int killCount = 0;  // 0 when no count is chosen
  std::uint64_t formulaCount = 0;
  int workerCount = 0;
  SearchFilters filters;
};

enum class StartResult {
  Started,
  AlreadyRunning,    // a search runs; stop it first
  NoKind,            // no worker rule for the kill type
  NoFormulas,        // a formula count of 0
  NoWorkers,         // a worker count below 1
  HistoryTooShort,   // fewer than three draws: no pair to back-test
  ThreadsFailed,     // not one worker thread could be started
};

struct SearchHooks {
  // A kept formula. Called under the result lock, so rows arrive one at a
  // time; the processed count already includes it.
  std::function<void(const SearchResultRow& row)> addRow;
  // About every 800 ms while the search runs, and once when it starts:
  // the formulas tried so far and the number asked for.
  std::function<void(std::uint64_t processed, std::uint64_t total)> progress;
  // From the last worker to finish, before the phase returns to idle.
  std::function<void()> finished;
};

class SearchController {
 public:
  explicit SearchController(SearchHooks hooks);
  ~SearchController();  // stops a running search and waits for its workers
  SearchController(const SearchController&) = delete;
  SearchController& operator=(const SearchController&) = delete;

  // Whether the request can be searched: Started when it can, else why not.
  static StartResult Check(const SearchRequest& request);
  // Starts a search from idle. While a stopped search's workers are still
  // finishing their last formula it first waits for them to end.
  StartResult Start(const SearchRequest& request);
  // Asks a running search to stop; its workers end after their current
  // formula. Does nothing unless running.
  void Stop();
  SearchPhase Phase() const { return phase_.load(); }
  // Unless the controller is idle already: keeps task, to be run once the
  // last worker has ended and the phase is idle (on that worker's thread,
  // with no lock held), and returns true. One task at a time; a later one
  // replaces it. Idle: returns false and drops the task.
  bool RunWhenIdle(std::function<void()> task);
  // Withdraws the task kept by RunWhenIdle; true when there was one.
  bool CancelRunWhenIdle();
  // Formulas tried by the running search (0 once it has ended).
  std::uint64_t ProcessedCount() const { return processed_.load(std::memory_order_relaxed); }
  void WaitUntilIdle();

 private:
  struct Run;
  void Work(std::stop_token stop, const Run& run, unsigned worker);
  void Finish();
  void Monitor(std::uint64_t total);
  void JoinThreads();

  SearchHooks hooks_;
  std::mutex startMutex_;  // one start at a time; the thread lists
  std::mutex mutex_;       // phase changes, hook calls of the monitor and the finish
  std::condition_variable changed_;
  std::atomic<SearchPhase> phase_{SearchPhase::Idle};
  std::stop_source stop_;
  std::function<void()> whenIdle_;  // guarded by mutex_
  std::vector<std::jthread> workers_;
  std::jthread monitor_;

  std::mutex resultLock_;  // the processed count together with the row it adds
  std::atomic<std::uint64_t> processed_{0};
  std::atomic<unsigned> finishedWorkers_{0};
  unsigned workerCount_ = 0;
};

// Each worker's share: the formula count divided by the worker count in
// double precision, the quotient truncated.
std::uint64_t FormulasPerWorker(std::uint64_t formulaCount, int workerCount);

}  // namespace morvane

#endif
