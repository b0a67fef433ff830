/*
 * Queues posted input and runs it from the event loop, one handler at a time, on a stack of
 * levels. post() hops to the GUI thread, arrive() appends to the top level, and release() drains
 * that level while nothing runs there. Busy counts as a running handler; OwnLevel pushes a level
 * for a modal loop and hands what it still holds down when it ends.
 */
#include "platform/qt/handler_gate.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace morvane::qt {

HandlerGate::HandlerGate(OpenWindowOf openWindow) : openWindow_(std::move(openWindow)) {}

void HandlerGate::post(const ui::Window* window, std::function<void()> action) {
  // Only the window's opening is kept, not its address, so input of a window that closed before
  // its turn is dropped in run().
  Input input{window ? std::optional(window->opening()) : std::nullopt, std::move(action)};
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [this, input = std::move(input)]() mutable { arrive(std::move(input)); },
      Qt::QueuedConnection);
}

std::optional<const ui::Window*> HandlerGate::handling() const {
  if (handling_.empty()) return std::nullopt;
  return handling_.back();
}

void HandlerGate::arrive(Input input) {
  // Behind what the level holds still, so input keeps the order it came in.
  levels_.back().held.push_back(std::move(input));
  release();
}

void HandlerGate::run(Input& input) {
  std::shared_ptr<ui::Window> window;  // kept until the handler has returned
  if (input.opening) {
    window = openWindow_(*input.opening);
    if (!window) return;
  }
  // The handler may open a modal level: find this one again by its place.
  const std::size_t level = levels_.size() - 1;
  ++levels_[level].running;
  handling_.push_back(window.get());
  input.action();
  handling_.pop_back();
  --levels_[level].running;
}

void HandlerGate::release() {
  // Input arriving while a handler runs here sees running above zero and stays held; this loop
  // picks it up once that handler returns.
  while (levels_.back().running == 0 && !levels_.back().held.empty()) {
    Input next = std::move(levels_.back().held.front());
    levels_.back().held.pop_front();
    run(next);
  }
}

HandlerGate::Busy::Busy(HandlerGate& gate) : gate_(gate), level_(gate.levels_.size() - 1) {
  ++gate_.levels_[level_].running;
}

HandlerGate::Busy::~Busy() {
  --gate_.levels_[level_].running;
  // While a modal level stands above, nothing is released here; that level's OwnLevel destructor
  // releases this level when it ends.
  if (level_ == gate_.levels_.size() - 1) gate_.release();
}

HandlerGate::OwnLevel::OwnLevel(HandlerGate& gate, std::optional<std::uint64_t> opening) : gate_(gate) {
  gate_.levels_.emplace_back();
  if (!opening) return;
  std::deque<Input>& below = gate_.levels_[gate_.levels_.size() - 2].held;
  std::deque<Input>& own = gate_.levels_.back().held;
  // The order of both parts is kept: held A1, B, A2 with opening A leaves B below and moves A1
  // then A2 up.
  const auto mine = std::stable_partition(below.begin(), below.end(),
                                          [&](const Input& input) { return input.opening != opening; });
  std::move(mine, below.end(), std::back_inserter(own));
  below.erase(mine, below.end());
  gate_.release();
}

HandlerGate::OwnLevel::~OwnLevel() {
  Level ended = std::move(gate_.levels_.back());
  gate_.levels_.pop_back();
  Level& below = gate_.levels_.back();
  for (Input& input : ended.held) below.held.push_back(std::move(input));
  gate_.release();  // when no handler waits below, nothing else would
}

}  // namespace morvane::qt
