#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/ui/host.h"
#include "platform/ui/window.h"

namespace morvane::ui {

Control::Control(std::string id, Rect rect, std::string text)
    : text_(std::move(text)), id_(std::move(id)), rect_(rect) {}

Control::~Control() = default;

void Control::changed() {
  if (window_) window_->notify(this);
}

Rect Control::geometry() const {
  std::lock_guard lock(mutex_);
  return rect_;
}

void Control::setGeometry(Rect rect) {
  {
    std::lock_guard lock(mutex_);
    if (rect_ == rect) return;
    rect_ = rect;
  }
  changed();
}

void Control::setPosition(int x, int y) {
  {
    std::lock_guard lock(mutex_);
    if (rect_.x == x && rect_.y == y) return;
    rect_.x = x;
    rect_.y = y;
  }
  changed();
}

void Control::setSize(int width, int height) {
  {
    std::lock_guard lock(mutex_);
    if (rect_.width == width && rect_.height == height) return;
    rect_.width = width;
    rect_.height = height;
  }
  changed();
}

bool Control::visible() const {
  std::lock_guard lock(mutex_);
  return visible_;
}

void Control::setVisible(bool visible) {
  {
    std::lock_guard lock(mutex_);
    if (visible_ == visible) return;
    visible_ = visible;
  }
  changed();
}

bool Control::enabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

void Control::setEnabled(bool enabled) {
  {
    std::lock_guard lock(mutex_);
    if (enabled_ == enabled) return;
    enabled_ = enabled;
  }
  changed();
}

std::string Control::text() const {
  std::lock_guard lock(mutex_);
  return text_;
}

void Control::setText(std::string text) {
  {
    std::lock_guard lock(mutex_);
    if (text_ == text) return;
    text_ = std::move(text);
  }
  changed();
}

Style Control::style() const {
  std::lock_guard lock(mutex_);
  return style_;
}

void Control::setStyle(Style style) {
  {
    std::lock_guard lock(mutex_);
    if (style_ == style) return;
    style_ = style;
  }
  changed();
}

bool Control::reachable() const {
  std::lock_guard lock(mutex_);
  return enabled_ && visible_;
}

bool Control::postedToUiThread(std::function<void()> action) {
  if (!HasHost()) return false;
  Host& host = CurrentHost();
  if (host.onUiThread()) return false;
  host.runOnUiThread(std::move(action));
  return true;
}

void Button::click() {
  if (postedToUiThread([this] { click(); })) return;
  if (reachable() && onClick) onClick();
}

bool PictureButton::highlighted() const {
  std::lock_guard lock(mutex_);
  return highlighted_;
}

void PictureButton::setHighlighted(bool highlighted) {
  {
    std::lock_guard lock(mutex_);
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
  }
  changed();
}

EditBox::EditBox(std::string id, Rect rect, std::string text, EditMode mode)
    : Control(std::move(id), rect, std::move(text)), mode_(mode) {}

CheckBox::CheckBox(std::string id, Rect rect, std::string text, bool checked)
    : Control(std::move(id), rect, std::move(text)), checked_(checked) {}

bool CheckBox::checked() const {
  std::lock_guard lock(mutex_);
  return checked_;
}

void CheckBox::setChecked(bool checked) {
  {
    std::lock_guard lock(mutex_);
    if (checked_ == checked) return;
    checked_ = checked;
  }
  changed();
}

void CheckBox::click() {
  if (postedToUiThread([this] { click(); })) return;
  if (!reachable()) return;
  {
    std::lock_guard lock(mutex_);
    checked_ = !checked_;
  }
  changed();
  if (onClick) onClick();
}

void RadioButton::setChecked(bool checked) {
  CheckBox::setChecked(checked);
  if (!checked || !window()) return;
  for (Control* control : window()->controls()) {
    auto* sibling = dynamic_cast<RadioButton*>(control);
    if (sibling && sibling != this && sibling->parent() == parent())
      sibling->CheckBox::setChecked(false);
  }
}

void RadioButton::click() {
  if (postedToUiThread([this] { click(); })) return;
  if (!reachable()) return;
  setChecked(true);
  if (onClick) onClick();
}

ComboBox::ComboBox(std::string id, Rect rect, std::vector<std::string> items, int current,
                   bool editable)
    : Control(std::move(id), rect), editable_(editable), items_(std::move(items)) {
  setCurrentIndexLocked(current);
}

std::vector<std::string> ComboBox::items() const {
  std::lock_guard lock(mutex_);
  return items_;
}

int ComboBox::itemCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(items_.size());
}

std::string ComboBox::item(int index) const {
  std::lock_guard lock(mutex_);
  if (index < 0 || index >= static_cast<int>(items_.size())) return {};
  return items_[index];
}

void ComboBox::setItems(std::vector<std::string> items) {
  {
    std::lock_guard lock(mutex_);
    items_ = std::move(items);
    ++itemsVersion_;
    setCurrentIndexLocked(-1);
  }
  changed();
}

void ComboBox::addItem(std::string item) {
  {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
    ++itemsVersion_;
  }
  changed();
}

void ComboBox::clearItems() { setItems({}); }

int ComboBox::currentIndex() const {
  std::lock_guard lock(mutex_);
  return current_;
}

void ComboBox::setCurrentIndexLocked(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    current_ = -1;
    text_.clear();
  } else {
    current_ = index;
    text_ = items_[index];
  }
}

void ComboBox::setCurrentIndex(int index) {
  {
    std::lock_guard lock(mutex_);
    setCurrentIndexLocked(index);
  }
  changed();
}

void ComboBox::setText(std::string text) {
  {
    std::lock_guard lock(mutex_);
    if (editable_) {
      text_ = std::move(text);
    } else {
      auto found = std::find(items_.begin(), items_.end(), text);
      setCurrentIndexLocked(found == items_.end() ? -1
                                                  : static_cast<int>(found - items_.begin()));
    }
  }
  changed();
}

void ComboBox::select(int index) {
  if (postedToUiThread([this, index] { select(index); })) return;
  if (!reachable()) return;
  setCurrentIndex(index);
  if (onSelectionChanged) onSelectionChanged();
}

std::uint64_t ComboBox::itemsVersion() const {
  std::lock_guard lock(mutex_);
  return itemsVersion_;
}

ProgressBar::ProgressBar(std::string id, Rect rect, int minimum, int maximum)
    : Control(std::move(id), rect), minimum_(minimum), maximum_(maximum), value_(minimum) {}

int ProgressBar::minimum() const {
  std::lock_guard lock(mutex_);
  return minimum_;
}

int ProgressBar::maximum() const {
  std::lock_guard lock(mutex_);
  return maximum_;
}

void ProgressBar::setRange(int minimum, int maximum) {
  {
    std::lock_guard lock(mutex_);
    minimum_ = minimum;
    maximum_ = maximum;
  }
  changed();
}

int ProgressBar::value() const {
  std::lock_guard lock(mutex_);
  return value_;
}

void ProgressBar::setValue(int value) {
  {
    std::lock_guard lock(mutex_);
    if (value_ == value) return;
    value_ = value;
  }
  changed();
}

Timer::Timer(std::string id, int intervalMs) : Control(std::move(id), Rect{}) {
  setVisible(false);
  std::lock_guard lock(mutex_);
  interval_ = intervalMs;
}

int Timer::interval() const {
  std::lock_guard lock(mutex_);
  return interval_;
}

void Timer::setInterval(int intervalMs) {
  {
    std::lock_guard lock(mutex_);
    if (interval_ == intervalMs) return;
    interval_ = intervalMs;
  }
  changed();
}

void Timer::tick() {
  if (postedToUiThread([this] { tick(); })) return;
  if (onTick) onTick();
}

Splitter::Splitter(std::string id, Rect rect, Orientation orientation)
    : Control(std::move(id), rect), orientation_(orientation) {}

Menu::Menu(std::string id, std::vector<std::string> items) : Control(std::move(id), Rect{}) {
  setVisible(false);
  for (auto& text : items) items_.push_back(MenuItem{std::move(text), {}});
}

void Menu::popup() { CurrentHost().popupMenu(*this); }

void Menu::choose(int index) {
  if (postedToUiThread([this, index] { choose(index); })) return;
  if (index < 0 || index >= itemCount()) return;
  if (items_[index].onClick) items_[index].onClick();
}

}  // namespace morvane::ui
