#include "platform/threads/worker.h"

#include <chrono>

#include "platform/ui/host.h"

namespace morvane {

Worker::~Worker() {
  requestStop();
  wait();
}

void Worker::start(WorkerRoutine routine, int parameter) {
  // A handler run while waiting may have started another run: stop that one too.
  while (thread_.joinable()) {
    requestStop();
    wait();
  }
  done_ = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::jthread([routine = std::move(routine), parameter, done = done_](
                             std::stop_token stop) {
    routine(stop, parameter);
    done->store(true);
  });
}

void Worker::requestStop() { thread_.request_stop(); }

bool Worker::running() const { return done_ && !done_->load(); }

void Worker::wait() {
  if (ui::HasHost() && ui::CurrentHost().onUiThread()) {
    // The host's events go on meanwhile, and a handler they run may wait for
    // or restart this worker: hold on to this run's own flag.
    const std::shared_ptr<std::atomic<bool>> done = done_;
    while (done && !done->load()) {
      ui::CurrentHost().processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (done_ != done) return;  // a handler joined this run and started another
  }
  if (thread_.joinable()) thread_.join();
}

WorkerGroup::~WorkerGroup() {
  requestStop();
  wait();
}

void WorkerGroup::start(WorkerRoutine routine, int parameter) {
  std::lock_guard lock(mutex_);
  workers_.remove_if([](const Worker& worker) { return !worker.running(); });
  workers_.emplace_back(std::move(routine), parameter);
}

void WorkerGroup::requestStop() {
  std::lock_guard lock(mutex_);
  for (auto& worker : workers_) worker.requestStop();
}

int WorkerGroup::running() const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const auto& worker : workers_) count += worker.running();
  return count;
}

void WorkerGroup::wait() {
  std::list<Worker> waiting;
  {
    std::lock_guard lock(mutex_);
    waiting.swap(workers_);
  }
  for (auto& worker : waiting) worker.wait();
}

}  // namespace morvane
