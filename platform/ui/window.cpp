/*
 * Holds a window's title, geometry, visibility and open state under mutex_. Setters go through
 * update and Replace, so only real changes are reported. The window owns its controls and finds
 * them by id in attach order. Changes reach the front end through an observer kept under its own
 * lock, and closing goes through the current host.
 */
#include "platform/ui/window.h"

#include <atomic>
#include <stdexcept>

#include "platform/ui/host.h"

namespace morvane::ui {

Window::Window(std::string title, int width, int height, Frame frame)
    : frame_(frame), title_(std::move(title)), rect_{kCentred, kCentred, width, height} {}

Window::~Window() = default;

void Window::attach(std::unique_ptr<Control> control, Container* parent) {
  // A duplicate id throws before the window takes the control, which then goes with the parameter.
  if (find(control->id()))
    throw std::logic_error("a window holds two controls named " + control->id());
  control->window_ = this;
  control->parent_ = parent;
  order_.push_back(control.get());
  owned_.push_back(std::move(control));
}

std::string Window::title() const { return ReadGuarded(mutex_, title_); }

void Window::setTitle(std::string title) {
  update([&] { return Replace(title_, std::move(title)); });
}

Rect Window::geometry() const { return ReadGuarded(mutex_, rect_); }

void Window::setPosition(int x, int y) {
  update([&] { return Replace(rect_, Rect{x, y, rect_.width, rect_.height}); });
}

void Window::setSize(int width, int height) {
  update([&] { return Replace(rect_, Rect{rect_.x, rect_.y, width, height}); });
}

bool Window::visible() const { return ReadGuarded(mutex_, visible_); }

void Window::setVisible(bool visible) {
  update([&] { return Replace(visible_, visible); });
}

bool Window::minimised() const { return ReadGuarded(mutex_, minimised_); }

void Window::setMinimised(bool minimised) {
  update([&] { return Replace(minimised_, minimised); });
}

bool Window::isOpen() const { return ReadGuarded(mutex_, open_); }

Modality Window::modality() const { return ReadGuarded(mutex_, modality_); }

std::uint64_t Window::opening() const { return ReadGuarded(mutex_, opening_); }

void Window::setOpen(bool open, Modality modality) {
  static std::atomic<std::uint64_t> openings{0};
  std::lock_guard lock(mutex_);
  if (open && !open_) {
    // A process-wide counter gives each opening its own number, and opening again also clears an
    // earlier close request. Calls that do not move from closed to open keep the number.
    opening_ = ++openings;
    closeAsked_ = false;
  }
  open_ = open;
  modality_ = modality;
}

void Window::close() { CurrentHost().close(*this); }

void Window::askToClose() {
  {
    std::lock_guard lock(mutex_);
    closeAsked_ = true;
  }
  // The close runs later as this window's input, so it does not run inside the caller's handler,
  // and not at all once the window has closed.
  CurrentHost().runAsInput(this, [this] { close(); });
}

bool Window::closeAsked() const { return ReadGuarded(mutex_, closeAsked_); }

Control* Window::find(std::string_view id) const {
  for (Control* control : order_)
    if (control->id() == id) return control;
  return nullptr;
}

void Window::setObserver(std::shared_ptr<WindowObserver> observer) {
  std::lock_guard lock(observerMutex_);
  observer_ = std::move(observer);
}

void Window::notify(Control* control) {
  std::shared_ptr<WindowObserver> observer;
  {
    std::lock_guard lock(observerMutex_);
    // The observer is copied under its lock and called outside it, so changed may replace the
    // observer without waiting on that lock.
    observer = observer_;
  }
  if (observer) observer->changed(control);
}

}  // namespace morvane::ui
