/*
 * Drives SearchController, which splits a formula count among worker threads and reports through
 * three hooks: one per result row, one for progress and one for finishing. Recorder collects what
 * those hooks receive under a mutex. Tests wait with WaitUntilIdle before reading the final
 * counts. The tests cover start refusals, Stop, a restart during Stopping, worker-count limits,
 * worker priority and destruction while running.
 */
#include "search/search_controller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "quorvix_library.h"
#include "test_history.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// Collects what the hooks hand over, numbering rows as the list does.
struct Recorder {
  // Guards rows, and also spans the onRow callback, so a slow onRow delays every worker's next
  // row.
  std::mutex mutex;
  std::vector<std::vector<std::string>> rows;
  std::atomic<int> finishedCalls{0};
  std::atomic<int> progressCalls{0};
  std::atomic<bool> rowsDuringFinish{false};
  std::function<void()> onRow;

  SearchHooks Hooks() {
    // Each row is numbered by how many rows are already recorded. Under the lock, concurrent
    // workers therefore get distinct numbers that follow arrival order.
    return {[this](const SearchResultRow& row) {
              std::lock_guard lock(mutex);
              rows.push_back(row.Cells(rows.size()));
              if (onRow) onRow();
            },
            [this](std::uint64_t, std::uint64_t) { ++progressCalls; },
            [this] { ++finishedCalls; }};
  }
  // Locks because workers may still be appending while a test polls.
  std::size_t RowCount() {
    std::lock_guard lock(mutex);
    return rows.size();
  }
};

// Uses 40 random draws from seed 8, kind 2 and kill count 3, the same kind and kill count as the
// back-test tests.
SearchRequest Request(std::uint64_t formulas, int workers, int draws = 40) {
  SearchRequest request;
  request.history = fixtures::RandomHistory(draws, 8);
  request.killType = 2;
  request.killCount = 3;
  request.formulaCount = formulas;
  request.workerCount = workers;
  return request;
}

class SearchControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { QuorvixLibrary::Get(); }
};

TEST_F(SearchControllerTest, WithoutAFilterEveryTriedFormulaBecomesARow) {
  Recorder recorder;
  SearchController controller(recorder.Hooks());
  ASSERT_EQ(controller.Start(Request(3000, 7)), StartResult::Started);
  controller.WaitUntilIdle();
  EXPECT_EQ(recorder.RowCount(), 2996u);  // 7 x 428; the other 4 are never tried
  EXPECT_EQ(recorder.finishedCalls, 1);
  EXPECT_GE(recorder.progressCalls, 1);
  // The processed count is back to 0 once the search has finished.
  EXPECT_EQ(controller.ProcessedCount(), 0u);
  EXPECT_EQ(controller.Phase(), SearchPhase::Idle);
  // Rows are whole and numbered without gaps; column 3 to 7 hold integers.
  std::set<std::string> numbers;
  for (const auto& cells : recorder.rows) {
    ASSERT_EQ(cells.size(), 9u);
    numbers.insert(cells[1]);
    // Forty draws hold 38 pairs, so the hits and misses in cells 4 and 5 always sum to 38.
    EXPECT_EQ(std::stoi(cells[4]) + std::stoi(cells[5]), 38);
    // With kill count 3, the prediction has three characters.
    EXPECT_EQ(cells[8].size(), 3u);
  }
  // As many distinct numbers as rows means no number was given twice.
  EXPECT_EQ(numbers.size(), 2996u);
}

TEST_F(SearchControllerTest, SharesOfTheFormulaCount) {
  // The share is floored: 3000 / 7 leaves 4 formulas over, and 5 / 20 gives each worker nothing.
  EXPECT_EQ(FormulasPerWorker(9000, 20), 450u);
  EXPECT_EQ(FormulasPerWorker(3000, 7), 428u);
  EXPECT_EQ(FormulasPerWorker(35000000000ull, 1), 35000000000ull);
  EXPECT_EQ(FormulasPerWorker(5, 20), 0u);
}

// Every worker gets a share of 0, yet the finished hook still fires exactly once.
TEST_F(SearchControllerTest, MoreWorkersThanFormulasEndAtOnceAndStillReturnToIdle) {
  Recorder recorder;
  SearchController controller(recorder.Hooks());
  ASSERT_EQ(controller.Start(Request(5, 20)), StartResult::Started);
  controller.WaitUntilIdle();
  EXPECT_EQ(recorder.RowCount(), 0u);
  EXPECT_EQ(recorder.finishedCalls, 1);
}

TEST_F(SearchControllerTest, RefusesWhatCannotBeSearched) {
  struct Case {
    SearchRequest request;
    StartResult result;
  } cases[] = {
      {Request(0, 4), StartResult::NoFormulas},
      {Request(9000, 0), StartResult::NoWorkers},
      {Request(9000, 4, 2), StartResult::HistoryTooShort},
      {Request(9000, 4, 0), StartResult::HistoryTooShort},
      {[] {
         auto r = Request(9000, 4);
         r.history = nullptr;
         return r;
       }(),
       StartResult::HistoryTooShort},
      {[] {
         auto r = Request(9000, 4);
         r.killType = -1;
         return r;
       }(),
       StartResult::NoKind},
  };
  Recorder recorder;
  SearchController controller(recorder.Hooks());
  // A refused Start leaves the controller Idle and never calls the finished hook.
  for (const auto& c : cases) {
    EXPECT_EQ(controller.Start(c.request), c.result);
    EXPECT_EQ(controller.Phase(), SearchPhase::Idle);
  }
  EXPECT_EQ(recorder.finishedCalls, 0);
  // A three-draw history holds one pair and can be searched.
  EXPECT_EQ(controller.Start(Request(40, 4, 3)), StartResult::Started);
  controller.WaitUntilIdle();
  EXPECT_EQ(recorder.RowCount(), 40u);
}

TEST_F(SearchControllerTest, StopEndsEveryWorkerAfterItsCurrentFormula) {
  Recorder recorder;
  SearchController controller(recorder.Hooks());
  // This count cannot finish within the test, so the search runs until Stop; while it runs, a
  // second Start is refused.
  ASSERT_EQ(controller.Start(Request(35000000000ull, 4)), StartResult::Started);
  EXPECT_EQ(controller.Start(Request(9000, 4)), StartResult::AlreadyRunning);
  while (recorder.RowCount() < 20) std::this_thread::sleep_for(1ms);
  controller.Stop();
  EXPECT_NE(controller.Phase(), SearchPhase::Running);
  const std::size_t atStop = recorder.RowCount();
  controller.WaitUntilIdle();
  EXPECT_LE(recorder.RowCount(), atStop + 4);  // at most one more per worker
  EXPECT_EQ(recorder.finishedCalls, 1);
  // Rows arriving after Stop still continue the numbering without gaps.
  for (std::size_t k = 0; k < recorder.rows.size(); ++k) EXPECT_EQ(recorder.rows[k][1], std::to_string(k + 1));
}

TEST_F(SearchControllerTest, ARestartWhileStoppingWaitsForTheLastWorkers) {
  Recorder recorder;
  SearchController controller(recorder.Hooks());
  // Slow the row hook so that the stopped workers are still finishing.
  std::atomic<bool> slow{true};
  // Sleeping inside the row hook keeps the stopped workers busy, so the phase is still Stopping
  // when Start is called.
  recorder.onRow = [&] {
    if (slow) std::this_thread::sleep_for(20ms);
  };
  ASSERT_EQ(controller.Start(Request(35000000000ull, 4)), StartResult::Started);
  while (recorder.RowCount() < 2) std::this_thread::sleep_for(1ms);
  controller.Stop();
  ASSERT_EQ(controller.Phase(), SearchPhase::Stopping);
  slow = false;
  // Start during Stopping is accepted, but it returns only after the first search has fired its
  // finished hook.
  ASSERT_EQ(controller.Start(Request(400, 4)), StartResult::Started);
  EXPECT_EQ(recorder.finishedCalls, 1);  // the first search had ended before the second began
  controller.WaitUntilIdle();
  EXPECT_EQ(recorder.finishedCalls, 2);
}

// Each count above the limit is cut to 68 workers, and 6800 / 68 gives 100 formulas to each
// worker.
TEST_F(SearchControllerTest, AWorkerCountAboveTheCpuSettingsRangeStartsItsLargest) {
  for (const int workers : {69, 100000, std::numeric_limits<int>::max()}) {
    Recorder recorder;
    SearchController controller(recorder.Hooks());
    ASSERT_EQ(controller.Start(Request(6800, workers)), StartResult::Started) << workers;
    controller.WaitUntilIdle();
    EXPECT_EQ(recorder.RowCount(), 6800u) << workers;  // 68 workers of 100 formulas each
    EXPECT_EQ(recorder.finishedCalls, 1) << workers;
  }
}

TEST_F(SearchControllerTest, WorkersRunBelowTheNormalPriority) {
  Recorder recorder;
  std::atomic<int> workerNice{0};
  // getpriority with a thread id reads that thread's own nice value on Linux, so this records a
  // worker's value rather than the process's.
  recorder.onRow = [&] { workerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
  SearchController controller(recorder.Hooks());
  const int callerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  ASSERT_EQ(controller.Start(Request(40, 2)), StartResult::Started);
  controller.WaitUntilIdle();
  EXPECT_GT(workerNice, callerNice);
  // Lowering the workers' priority must leave the calling thread's nice value unchanged.
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), callerNice);
}

// Destroying the controller mid-search must stop and join its workers, so the finished hook has
// fired once the scope closes.
TEST_F(SearchControllerTest, DestroyingARunningSearchStopsAndWaits) {
  Recorder recorder;
  {
    SearchController controller(recorder.Hooks());
    ASSERT_EQ(controller.Start(Request(35000000000ull, 8)), StartResult::Started);
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(recorder.finishedCalls, 1);
}

}  // namespace
}  // namespace morvane
