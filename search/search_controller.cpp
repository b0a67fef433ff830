/*
 * Runs one formula search at a time on worker threads. Start checks the request, builds a shared
 * read-only Run, starts the workers and a monitor thread, and moves the phase to Running. Each
 * worker generates and back-tests its share, reports kept rows through addRow, and calls Finish.
 * The last call to Finish resets the counters, calls the finished hook, sets the phase to Idle and
 * runs any task left by RunWhenIdle. Stop only requests an end; JoinThreads reclaims the threads
 * before the next start or on destruction.
 */
#include "search_controller.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "core/settings.h"
#include "platform/threads/priority.h"
#include "search/random_formula.h"

namespace morvane {

// What every worker of one search reads; nothing in it changes while they run.
struct SearchController::Run {
  SearchDraws draws;
  const SearchKillRule& rule;
  int killCount;
  SearchFilters filters;
  std::uint64_t perWorker;
  std::array<std::uint32_t, 4> seed;
};

// The quotient is truncated. For example, 9000 formulas over 7 workers gives 1285 each, so 8995
// formulas are tried.
std::uint64_t FormulasPerWorker(std::uint64_t formulaCount, int workerCount) {
  if (workerCount < 1) return 0;
  return static_cast<std::uint64_t>(static_cast<double>(formulaCount) / workerCount);
}

SearchController::SearchController(SearchHooks hooks) : hooks_(std::move(hooks)) {}

// Waiting for Idle before joining ensures every worker has passed Finish.
SearchController::~SearchController() {
  Stop();
  WaitUntilIdle();
  JoinThreads();
}

StartResult SearchController::Check(const SearchRequest& request) {
  if (!SearchKillRuleOf(request.killType)) return StartResult::NoKind;
  if (request.formulaCount == 0) return StartResult::NoFormulas;
  if (request.workerCount < 1) return StartResult::NoWorkers;
  // The accuracy divides by the pairs: draws minus 2.
  if (!request.history || request.history->draws.size() < 3) return StartResult::HistoryTooShort;
  return StartResult::Started;
}

StartResult SearchController::Start(const SearchRequest& request) {
  // startMutex_ orders concurrent starts, and the wait lets a stopping search reach Idle first.
  std::lock_guard starting(startMutex_);
  {
    std::unique_lock lock(mutex_);
    if (phase_ == SearchPhase::Running) return StartResult::AlreadyRunning;
    changed_.wait(lock, [this] { return phase_ == SearchPhase::Idle; });
  }
  // Joining is done only here and in the destructor, after the old workers have finished.
  JoinThreads();

  if (const StartResult check = Check(request); check != StartResult::Started) return check;

  const SearchKillRule& rule = *SearchKillRuleOf(request.killType);
  // However large the setting, no more workers than the CPU setting offers.
  const int workerCount = std::min(request.workerCount, kMaxWorkerCount);
  std::random_device device;
  // Each worker lambda holds a copy of the shared_ptr, so the Run lives until the last worker
  // ends.
  auto run = std::make_shared<const Run>(Run{SearchDraws(request.history, rule), rule, request.killCount,
                                             request.filters, FormulasPerWorker(request.formulaCount, workerCount),
                                             {device(), device(), device(), device()}});
  std::stop_token stop;
  {
    // The counters are reset before any worker can call Finish.
    std::lock_guard lock(mutex_);
    stop_ = std::stop_source();
    stop = stop_.get_token();
    processed_ = 0;
    finishedWorkers_ = 0;
    workerCount_ = static_cast<unsigned>(workerCount);
    phase_ = SearchPhase::Running;
  }

  unsigned started = 0;
  try {
    workers_.reserve(workerCount_);
    for (; started < workerCount_; ++started)
      workers_.emplace_back([this, stop, run, started] { Work(stop, *run, started + 1); });
  } catch (...) {
    // Too few threads for the whole search: end the ones that started and
    // finish in place of the rest, so the last finisher still restores idle.
    Stop();
    // For example, with 4 workers and 2 started, these 2 calls plus the 2 workers' own calls make
    // finishedWorkers_ reach 4.
    for (unsigned k = started; k < workerCount_; ++k) Finish();
    return StartResult::ThreadsFailed;
  }
  try {
    monitor_ = std::jthread([this, total = request.formulaCount] { Monitor(total); });
  } catch (const std::system_error&) {
    // The search runs on without a progress display.
  }
  return StartResult::Started;
}

void SearchController::Stop() {
  std::lock_guard lock(mutex_);
  if (phase_ != SearchPhase::Running) return;
  phase_ = SearchPhase::Stopping;
  stop_.request_stop();
  changed_.notify_all();
}

void SearchController::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return phase_ == SearchPhase::Idle; });
}

void SearchController::Work(std::stop_token stop, const Run& run, unsigned worker) {
  // The search takes the spare CPU only: the window and a plan come first.
  LowerThisThreadsPriority();
  try {
    // Adding the worker number gives each worker its own stream from the same four random seeds.
    std::seed_seq seeds{run.seed[0], run.seed[1], run.seed[2], run.seed[3], worker};
    FormulaGenerator generator(seeds);
    FormulaBacktest backtest(run.draws, run.rule, run.killCount, run.filters);
    std::string formula;
    formula.reserve(160);
    for (std::uint64_t k = 0; k < run.perWorker; ++k) {
      generator.GenerateRandomFormula(formula);
      const FormulaOutcome outcome = backtest.Run(formula);
      if (outcome.verdict == FilterVerdict::Accepted) {
        const SearchResultRow row = backtest.Row(formula, outcome);
        // Counting under resultLock_ means the count always includes the row it reports.
        std::lock_guard lock(resultLock_);
        processed_.fetch_add(1, std::memory_order_relaxed);
        if (hooks_.addRow) hooks_.addRow(row);
      } else {
        processed_.fetch_add(1, std::memory_order_relaxed);
      }
      std::this_thread::yield();
      // A stop is seen only after the current formula.
      if (stop.stop_requested()) break;
    }
  } catch (...) {
    // A worker that cannot go on ends the whole search rather than leave
    // it running short of a worker.
    Stop();
  }
  Finish();
}

void SearchController::Finish() {
  // fetch_add returns the earlier value, so only the call that makes the count equal workerCount_
  // continues.
  if (finishedWorkers_.fetch_add(1, std::memory_order_acq_rel) + 1 != workerCount_) return;
  finishedWorkers_ = 0;
  std::function<void()> then;
  {
    std::lock_guard lock(mutex_);
    processed_ = 0;
    if (hooks_.finished) hooks_.finished();
    phase_ = SearchPhase::Idle;
    // The task is taken under the lock and run after releasing it, so it may call Start or other
    // methods that lock mutex_.
    then = std::exchange(whenIdle_, nullptr);
    changed_.notify_all();
  }
  if (then) then();
}

bool SearchController::RunWhenIdle(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  // Once idle, no Finish would ever run the task.
  if (phase_ == SearchPhase::Idle) return false;
  whenIdle_ = std::move(task);
  return true;
}

bool SearchController::CancelRunWhenIdle() {
  std::lock_guard lock(mutex_);
  return std::exchange(whenIdle_, nullptr) != nullptr;
}

void SearchController::Monitor(std::uint64_t total) {
  std::unique_lock lock(mutex_);
  // Reports progress at once, then about every 800 ms, waking early when the phase leaves Running;
  // each hook call holds mutex_.
  while (phase_ == SearchPhase::Running) {
    if (hooks_.progress) hooks_.progress(processed_.load(std::memory_order_relaxed), total);
    changed_.wait_for(lock, std::chrono::milliseconds(800), [this] { return phase_ != SearchPhase::Running; });
  }
}

void SearchController::JoinThreads() {
  workers_.clear();  // std::jthread joins on destruction
  monitor_ = std::jthread();
}

}  // namespace morvane
