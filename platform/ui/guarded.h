// guarded.h: how the model's state changes: under its owner's lock, with the
// front end told after the lock is released, and only when something changed.
#ifndef MORVANE_PLATFORM_UI_GUARDED_H
#define MORVANE_PLATFORM_UI_GUARDED_H

#include <mutex>
#include <utility>

namespace morvane::ui {

// Sets field to value; false when it held that value already.
template <class T, class U>
bool Replace(T& field, U&& value) {
  if (field == value) return false;
  field = std::forward<U>(value);
  return true;
}

// Runs edit under mutex; when edit reports a change, runs tell once the
// mutex is released.
template <class Edit, class Tell>
void ChangeGuarded(std::mutex& mutex, Edit&& edit, Tell&& tell) {
  {
    std::lock_guard lock(mutex);
    if (!edit()) return;
  }
  tell();
}

// A copy of field, read under mutex.
template <class T>
T ReadGuarded(std::mutex& mutex, const T& field) {
  std::lock_guard lock(mutex);
  return field;
}

}  // namespace morvane::ui

#endif
