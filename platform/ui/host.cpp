#include "platform/ui/host.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace morvane::ui {
namespace {

std::mutex hostsMutex;
std::vector<Host*>& Hosts() {
  static std::vector<Host*> hosts;  // the last one is current
  return hosts;
}

}  // namespace

Host::Host() {
  std::lock_guard lock(hostsMutex);
  Hosts().push_back(this);
}

Host::~Host() {
  std::lock_guard lock(hostsMutex);
  std::erase(Hosts(), this);
}

Host& CurrentHost() {
  std::lock_guard lock(hostsMutex);
  if (Hosts().empty()) throw std::logic_error("no UI host exists");
  return *Hosts().back();
}

bool HasHost() {
  std::lock_guard lock(hostsMutex);
  return !Hosts().empty();
}

bool RunOnUiThreadAndWait(std::function<void()> task, std::stop_token stop) {
  Host& host = CurrentHost();
  if (host.onUiThread()) {
    task();
    return true;
  }
  enum class Turn { Waiting, Running, Done, Withdrawn };
  struct Shared {
    std::mutex mutex;
    std::condition_variable_any changed;
    Turn turn = Turn::Waiting;
  };
  auto shared = std::make_shared<Shared>();
  host.runAsInput(nullptr, [shared, stop, task = std::move(task)] {
    {
      std::lock_guard lock(shared->mutex);
      if (shared->turn == Turn::Withdrawn) return;
      // The UI thread may reach the task before the stop reaches the
      // waiter, for instance while it waits for the waiter's thread to end.
      if (stop.stop_requested()) {
        shared->turn = Turn::Withdrawn;
        shared->changed.notify_all();
        return;
      }
      shared->turn = Turn::Running;
    }
    task();
    std::lock_guard lock(shared->mutex);
    shared->turn = Turn::Done;
    shared->changed.notify_all();
  });
  std::unique_lock lock(shared->mutex);
  const auto settled = [&] { return shared->turn == Turn::Done || shared->turn == Turn::Withdrawn; };
  shared->changed.wait(lock, stop, settled);
  if (shared->turn == Turn::Waiting) shared->turn = Turn::Withdrawn;
  shared->changed.wait(lock, settled);  // a task under way is waited for
  return shared->turn == Turn::Done;
}

}  // namespace morvane::ui
