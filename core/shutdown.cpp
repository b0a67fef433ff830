/*
 * Keeps registered stop-and-wait steps under one lock. Running takes the whole list out first, so
 * the steps run outside the lock, and a later run finds only steps registered since.
 */
#include "shutdown.h"

#include <mutex>
#include <vector>

namespace morvane {

namespace {

std::mutex stepsMutex;
std::vector<std::function<void()>> shutdownSteps;

}  // namespace

void AtShutdown(std::function<void()> stopAndWait) {
  std::lock_guard lock(stepsMutex);
  shutdownSteps.push_back(std::move(stopAndWait));
}

void RunShutdownSteps() {
  std::vector<std::function<void()>> steps;
  {
    std::lock_guard lock(stepsMutex);
    steps.swap(shutdownSteps);
  }
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) (*step)();
}

}  // namespace morvane
