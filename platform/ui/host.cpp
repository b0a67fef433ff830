#include "platform/ui/host.h"

#include <algorithm>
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

}  // namespace morvane::ui
