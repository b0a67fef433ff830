/*
 * Keeps each control's state behind the control's own mutex. Getters copy a field through read.
 * Setters go through update, which tells the window only when the edit reports a change. User
 * actions first repost themselves to the UI thread when called from elsewhere. On the UI thread
 * they check that the control is enabled and visible, change its state and run the handler. Radio
 * buttons also share one global mutex, so checking one and clearing its siblings happens as a
 * single step.
 */
#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/ui/host.h"
#include "platform/ui/window.h"

namespace morvane::ui {

Control::Control(std::string id, Rect rect, std::string text)
    : text_(std::move(text)), id_(std::move(id)), rect_(rect) {}

Control::~Control() = default;

// A control not yet placed in a window has no window_, so its changes tell no one.
void Control::changed() {
  if (window_) window_->notify(this);
}

Rect Control::geometry() const { return read(rect_); }

void Control::setGeometry(Rect rect) {
  // Replace reports whether the field changed, and update tells the front end only then, so
  // setting an equal rect notifies nothing.
  update([&] { return Replace(rect_, rect); });
}

void Control::setPosition(int x, int y) {
  // rect_ is read under the same lock as the write, so the kept width and height are the current
  // ones.
  update([&] { return Replace(rect_, Rect{x, y, rect_.width, rect_.height}); });
}

void Control::setSize(int width, int height) {
  update([&] { return Replace(rect_, Rect{rect_.x, rect_.y, width, height}); });
}

bool Control::visible() const { return read(visible_); }

void Control::setVisible(bool visible) {
  update([&] { return Replace(visible_, visible); });
}

bool Control::enabled() const { return read(enabled_); }

void Control::setEnabled(bool enabled) {
  update([&] { return Replace(enabled_, enabled); });
}

std::string Control::text() const { return read(text_); }

void Control::setText(std::string text) {
  update([&] { return Replace(text_, std::move(text)); });
}

Style Control::style() const { return read(style_); }

void Control::setStyle(Style style) {
  update([&] { return Replace(style_, style); });
}

bool Control::reachable() const {
  std::lock_guard lock(mutex_);
  // Both flags are read under one lock, so the pair belongs to a single moment.
  return enabled_ && visible_;
}

bool Control::postedToUiThread(std::function<void()> action) {
  if (!HasHost()) return false;
  Host& host = CurrentHost();
  // On the UI thread, or with no host at all, the caller runs the action itself right away.
  if (host.onUiThread()) return false;
  host.runAsInput(window(), std::move(action));
  return true;
}

void Button::click() {
  // The reposted lambda calls click again on the UI thread, so reachable is checked when the click
  // runs, not when it was posted.
  if (postedToUiThread([this] { click(); })) return;
  if (reachable() && onClick) onClick();
}

bool PictureButton::highlighted() const { return read(highlighted_); }

void PictureButton::setHighlighted(bool highlighted) {
  update([&] { return Replace(highlighted_, highlighted); });
}

EditBox::EditBox(std::string id, Rect rect, std::string text, EditMode mode)
    : Control(std::move(id), rect, std::move(text)), mode_(mode) {}

void EditBox::setLimit(std::size_t most, Measure measure) {
  std::lock_guard lock(mutex_);
  most_ = most;
  measure_ = std::move(measure);
}

bool EditBox::fits(std::string_view text) const {
  std::size_t most;
  Measure measure;
  {
    std::lock_guard lock(mutex_);
    most = most_;
    measure = measure_;
  }
  // measure runs without the lock held. With most 10, a text that measures 12 is refused, and with
  // no measure any text fits.
  return !measure || measure(text) <= most;
}

bool EditBox::offer(std::string text) {
  if (fits(text)) {
    setText(std::move(text));
    return true;
  }
  changed();  // the front end shows the kept text again
  // Not inside the caller: the front end may be in the middle of the edit,
  // and a message box there would run its own event loop meanwhile.
  if (onTooLong && HasHost()) CurrentHost().runAsInput(window(), onTooLong);
  return false;
}

void EditBox::edit(std::string text) {
  // mutable lets the reposted call move its copy of the text instead of copying it again.
  if (postedToUiThread([this, text]() mutable { edit(std::move(text)); })) return;
  if (reachable()) offer(std::move(text));
}

CheckBox::CheckBox(std::string id, Rect rect, std::string text, bool checked)
    : Control(std::move(id), rect, std::move(text)), checked_(checked) {}

bool CheckBox::checked() const { return read(checked_); }

void CheckBox::setChecked(bool checked) {
  update([&] { return Replace(checked_, checked); });
}

void CheckBox::click() {
  if (postedToUiThread([this] { click(); })) return;
  if (!reachable()) return;
  // The flip reads and writes checked_ under the same lock.
  update([&] { return Replace(checked_, !checked_); });
  if (onClick) onClick();
}

namespace {
// Checking one radio button and unchecking the rest of its group is one step,
// also when another thread checks another one of the group meanwhile.
std::mutex radioGroupsMutex;
}  // namespace

void RadioButton::setChecked(bool checked) {
  std::vector<RadioButton*> changedOnes;
  {
    // The group mutex is held across this button's tick and its siblings', and each tick also
    // takes its own control's mutex. The front end is told only after both locks are gone, since
    // changed must run without them.
    std::lock_guard group(radioGroupsMutex);
    if (setTickQuietly(checked)) changedOnes.push_back(this);
    // Unchecking touches no sibling, so a group can end up with none checked.
    if (checked && window())
      for (Control* control : window()->controls()) {
        auto* sibling = dynamic_cast<RadioButton*>(control);
        // Buttons placed directly in the window all have a null parent and so form one group.
        if (sibling && sibling != this && sibling->parent() == parent() &&
            sibling->setTickQuietly(false))
          changedOnes.push_back(sibling);
      }
  }
  for (RadioButton* radio : changedOnes) radio->changed();
}

bool RadioButton::setTickQuietly(bool checked) {
  std::lock_guard lock(mutex_);
  return Replace(checked_, checked);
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
  // A current out of range becomes -1 with empty text.
  selectLocked(current);
}

std::vector<std::string> ComboBox::items() const { return read(items_); }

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
  update([&] {
    items_ = std::move(items);
    ++itemsVersion_;
    // The lambda always reports a change, so the front end hears of every new list even when it is
    // equal to the old one.
    selectLocked(-1);
    return true;
  });
}

void ComboBox::addItem(std::string item) {
  update([&] {
    items_.push_back(std::move(item));
    ++itemsVersion_;
    return true;
  });
}

void ComboBox::clearItems() { setItems({}); }

int ComboBox::currentIndex() const { return read(current_); }

bool ComboBox::selectLocked(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) index = -1;
  bool moved = Replace(current_, index);
  // moved is computed first so that the text is always replaced too; written inside the ||, it
  // could be skipped.
  return Replace(text_, index < 0 ? std::string() : items_[index]) || moved;
}

void ComboBox::setCurrentIndex(int index) {
  update([&] { return selectLocked(index); });
}

void ComboBox::setCurrentIndexClamped(int index) {
  // With 5 items, 9 becomes 4. With no items, min(9, -1) is -1, which selects nothing.
  update([&] { return selectLocked(std::min(index, static_cast<int>(items_.size()) - 1)); });
}

void ComboBox::setText(std::string text) {
  update([&] {
    if (editable_) return Replace(text_, std::move(text));
    auto found = std::find(items_.begin(), items_.end(), text);
    // A text that matches no item clears both the selection and the text.
    return selectLocked(found == items_.end() ? -1 : static_cast<int>(found - items_.begin()));
  });
}

void ComboBox::select(int index) {
  if (postedToUiThread([this, index] { select(index); })) return;
  if (!reachable()) return;
  setCurrentIndex(index);
  // onSelectionChanged runs even when index was already the current one.
  if (onSelectionChanged) onSelectionChanged();
}

std::uint64_t ComboBox::itemsVersion() const { return read(itemsVersion_); }

ProgressBar::ProgressBar(std::string id, Rect rect, int minimum, int maximum)
    : Control(std::move(id), rect), minimum_(minimum), maximum_(maximum), value_(minimum) {}

int ProgressBar::minimum() const { return read(minimum_); }

int ProgressBar::maximum() const { return read(maximum_); }

void ProgressBar::setRange(int minimum, int maximum) {
  update([&] {
    bool moved = Replace(minimum_, minimum);
    return Replace(maximum_, maximum) || moved;
  });
}

int ProgressBar::value() const { return read(value_); }

void ProgressBar::setValue(int value) {
  update([&] { return Replace(value_, value); });
}

Timer::Timer(std::string id, int intervalMs)
    : Control(std::move(id), Rect{}), interval_(intervalMs) {
  setVisible(false);
}

int Timer::interval() const { return read(interval_); }

void Timer::setInterval(int intervalMs) {
  update([&] {
    // Only a start from 0 or below begins a new run. Going 100, then 0, then 50 bumps run_ at the
    // 50, so ticks due in the first run are dropped, while changing a running interval keeps the
    // run.
    if (interval_ <= 0 && intervalMs > 0) ++run_;
    return Replace(interval_, intervalMs);
  });
}

std::uint64_t Timer::run() const { return read(run_); }

void Timer::tick(std::uint64_t run) {
  if (postedToUiThread([this, run] { tick(run); })) return;
  bool current;
  {
    std::lock_guard lock(mutex_);
    // A tick counts only while the timer runs and only in the run it fell due in.
    current = interval_ > 0 && run_ == run;
  }
  if (current && onTick) onTick();
}

// The run is taken at the call, so a posted tick is dropped if the timer stops, or stops and
// starts again, before the tick runs.
void Timer::tick() { tick(run()); }

Splitter::Splitter(std::string id, Rect rect, Orientation orientation)
    : Control(std::move(id), rect), orientation_(orientation) {}

Menu::Menu(std::string id, std::vector<std::string> items) : Control(std::move(id), Rect{}) {
  setVisible(false);
  for (auto& text : items) items_.push_back(MenuItem{std::move(text), {}});
}

void Menu::popup() { CurrentHost().popupMenu(*this); }

void Menu::choose(int index) {
  if (postedToUiThread([this, index] { choose(index); })) return;
  // Unlike the other actions there is no reachable check, because a menu is built hidden.
  // Out-of-range indexes are ignored.
  if (index < 0 || index >= itemCount()) return;
  if (items_[index].onClick) items_[index].onClick();
}

}  // namespace morvane::ui
