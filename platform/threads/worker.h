// worker.h: worker threads started with one integer parameter, asked to stop
// and waited for. Nothing is ever killed by force: a routine checks its stop
// token between steps and returns.
//
// Waiting on the UI thread keeps handling the host's events, so a worker that
// is showing a message box or writing controls can finish. A Worker is driven
// by one thread at a time (its owner's).
#ifndef MORVANE_PLATFORM_THREADS_WORKER_H
#define MORVANE_PLATFORM_THREADS_WORKER_H

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace morvane {

using WorkerRoutine = std::function<void(std::stop_token stop, int parameter)>;

class Worker {
 public:
  Worker() = default;
  Worker(WorkerRoutine routine, int parameter) { start(std::move(routine), parameter); }
  // Asks the routine to stop and waits for it.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Starts routine(stop, parameter) on a thread of its own; a routine still
  // running from an earlier start is first asked to stop and waited for.
  void start(WorkerRoutine routine, int parameter);
  void requestStop();
  bool running() const;
  void wait();

 private:
  std::jthread thread_;
  std::shared_ptr<std::atomic<bool>> done_;
};

// Many workers with one stop request and one wait, such as a search's
// threads; finished ones are let go as new ones start.
class WorkerGroup {
 public:
  WorkerGroup() = default;
  ~WorkerGroup();
  WorkerGroup(const WorkerGroup&) = delete;
  WorkerGroup& operator=(const WorkerGroup&) = delete;

  void start(WorkerRoutine routine, int parameter);
  void requestStop();
  int running() const;
  void wait();

 private:
  mutable std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace morvane

#endif
