#include "platform/ui/window.h"

#include <stdexcept>

#include "platform/ui/host.h"

namespace morvane::ui {

Window::Window(std::string title, int width, int height, Frame frame)
    : frame_(frame), title_(std::move(title)), rect_{kCentred, kCentred, width, height} {}

Window::~Window() = default;

void Window::attach(std::unique_ptr<Control> control, Container* parent) {
  if (find(control->id()))
    throw std::logic_error("a window holds two controls named " + control->id());
  control->window_ = this;
  control->parent_ = parent;
  order_.push_back(control.get());
  owned_.push_back(std::move(control));
}

std::string Window::title() const {
  std::lock_guard lock(mutex_);
  return title_;
}

void Window::setTitle(std::string title) {
  {
    std::lock_guard lock(mutex_);
    if (title_ == title) return;
    title_ = std::move(title);
  }
  notify(nullptr);
}

Rect Window::geometry() const {
  std::lock_guard lock(mutex_);
  return rect_;
}

void Window::setPosition(int x, int y) {
  {
    std::lock_guard lock(mutex_);
    if (rect_.x == x && rect_.y == y) return;
    rect_.x = x;
    rect_.y = y;
  }
  notify(nullptr);
}

void Window::setSize(int width, int height) {
  {
    std::lock_guard lock(mutex_);
    if (rect_.width == width && rect_.height == height) return;
    rect_.width = width;
    rect_.height = height;
  }
  notify(nullptr);
}

bool Window::visible() const {
  std::lock_guard lock(mutex_);
  return visible_;
}

void Window::setVisible(bool visible) {
  {
    std::lock_guard lock(mutex_);
    if (visible_ == visible) return;
    visible_ = visible;
  }
  notify(nullptr);
}

bool Window::minimised() const {
  std::lock_guard lock(mutex_);
  return minimised_;
}

void Window::setMinimised(bool minimised) {
  {
    std::lock_guard lock(mutex_);
    if (minimised_ == minimised) return;
    minimised_ = minimised;
  }
  notify(nullptr);
}

bool Window::isOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

Modality Window::modality() const {
  std::lock_guard lock(mutex_);
  return modality_;
}

void Window::setOpen(bool open, Modality modality) {
  std::lock_guard lock(mutex_);
  open_ = open;
  modality_ = modality;
}

void Window::close() { CurrentHost().close(*this); }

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
    observer = observer_;
  }
  if (observer) observer->changed(control);
}

}  // namespace morvane::ui
