/*
 * Tests Worker, which runs one function on its own thread with a stop token and an int parameter,
 * and WorkerGroup, which runs many such threads at once. The tests spin until a thread has made
 * progress before checking running(). Two of them use a TestHost so that waiting on a worker can
 * be checked while tasks queue for the UI thread.
 */
#include "platform/threads/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/ui/test_host.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// Works until asked to stop, as a search worker between formulas.
void Spin(std::stop_token stop, std::atomic<int>& steps) {
  while (!stop.stop_requested()) {
    ++steps;
    std::this_thread::sleep_for(1ms);
  }
}

TEST(Worker, PassesItsParameterAndStopsWhenAsked) {
  std::atomic<int> parameter{0}, steps{0};
  Worker worker([&](std::stop_token stop, int p) {
    parameter = p;
    Spin(stop, steps);
  }, 7);
  while (steps < 3) std::this_thread::sleep_for(1ms);
  // Waiting for three steps makes sure the thread has begun before running() is checked.
  EXPECT_TRUE(worker.running());
  worker.requestStop();
  worker.wait();
  EXPECT_FALSE(worker.running());
  EXPECT_EQ(parameter, 7);
}

TEST(Worker, RestartingStopsTheEarlierRunFirst) {
  std::atomic<int> steps{0}, finished{0};
  Worker worker;
  EXPECT_FALSE(worker.running());
  for (int i = 0; i < 3; ++i)
    worker.start([&](std::stop_token stop, int) {
      Spin(stop, steps);
      ++finished;
    }, i);
  // Each start stops and joins the run before it, so by now the first two have left Spin and
  // counted; the third is still spinning.
  EXPECT_EQ(finished, 2);
}  // the destructor stops and waits for the third

TEST(Worker, WaitingOnTheUiThreadLetsTheWorkerUseTheUiThread) {
  ui::TestHost host;
  std::atomic<bool> ranOnUi{false};
  // The worker finishes only after a task it posted has run on the UI thread.
  Worker worker([&](std::stop_token, int) {
    host.runOnUiThread([&] { ranOnUi = true; });
    while (!ranOnUi) std::this_thread::sleep_for(1ms);
  }, 0);
  // The worker loops until its posted task sets ranOnUi, so this wait can return only if UI tasks
  // run while it waits.
  worker.wait();
  EXPECT_TRUE(ranOnUi);
}

TEST(Worker, AStartFromAHandlerRunWhileWaitingIsStoppedNotJoinedBlindly) {
  ui::TestHost host;
  std::atomic<int> steps{0};
  std::atomic<bool> secondStopped{false}, secondTimedOut{false}, thirdRan{false};
  Worker worker([&](std::stop_token stop, int) { Spin(stop, steps); }, 1);
  // A second click arrives while the first one's start waits on the UI thread.
  host.runOnUiThread([&] {
    worker.start([&](std::stop_token stop, int) {
      auto end = std::chrono::steady_clock::now() + 2s;
      while (!stop.stop_requested() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
      (stop.stop_requested() ? secondStopped : secondTimedOut) = true;
    }, 2);
  });
  // This start runs the handler posted above while it waits, so the second run begins inside it;
  // that run must be stopped, not left to time out after two seconds.
  worker.start([&](std::stop_token, int) { thirdRan = true; }, 3);
  worker.wait();
  EXPECT_TRUE(secondStopped);
  EXPECT_FALSE(secondTimedOut);
  EXPECT_TRUE(thirdRan);
}

TEST(WorkerGroup, StopsAndWaitsForAllItsWorkers) {
  std::atomic<int> steps{0}, finished{0}, parameters{0};
  WorkerGroup group;
  for (int i = 1; i <= 20; ++i)
    group.start([&](std::stop_token stop, int p) {
      parameters += p;
      Spin(stop, steps);
      ++finished;
    }, i);
  while (steps < 40) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(group.running(), 20);
  group.requestStop();
  group.wait();
  EXPECT_EQ(finished, 20);
  // 1 + 2 + ... + 20 = 210, so each parameter reached exactly one thread.
  EXPECT_EQ(parameters, 210);
  EXPECT_EQ(group.running(), 0);
}

}  // namespace
}  // namespace morvane
