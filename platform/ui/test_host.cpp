/*
 * Plays the host in tests. Message boxes and file dialogs are recorded, and dialogs are answered
 * from a queue. Tasks for the UI thread pile up in tasks_ until the test drains them with
 * runUiTasks or runUntil. open and close called from another thread are queued the same way, so
 * onCreated and onDestroying run on the constructing thread. Shared state sits under mutex_, which
 * is released before a task, handler or message-box action runs.
 */
#include "platform/ui/test_host.h"

#include <algorithm>

namespace morvane::ui {

// The thread that constructs the host becomes its UI thread for onUiThread.
TestHost::TestHost() : uiThread_(std::this_thread::get_id()) {}

TestHost::~TestHost() = default;

std::vector<TestHost::Message> TestHost::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

void TestHost::clearMessages() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

void TestHost::answerDialogs(std::vector<std::string> paths) {
  std::lock_guard lock(mutex_);
  answers_.insert(answers_.end(), paths.begin(), paths.end());
}

std::vector<TestHost::Dialog> TestHost::dialogs() const {
  std::lock_guard lock(mutex_);
  return dialogs_;
}

std::vector<Window*> TestHost::openWindows() const {
  std::lock_guard lock(mutex_);
  std::vector<Window*> windows;
  for (const auto& window : open_) windows.push_back(window.get());
  return windows;
}

std::vector<Menu*> TestHost::popups() const {
  std::lock_guard lock(mutex_);
  return popups_;
}

int TestHost::runUiTasks() {
  int ran = 0;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      // Each task is taken out under the lock and run outside it, so it may post more tasks, which
      // this loop then picks up.
      if (tasks_.empty()) return ran;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    ++ran;
  }
}

bool TestHost::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Tasks run before done is checked, and done is checked before the deadline, so a condition
    // met at the last moment still counts.
    runUiTasks();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TestHost::whileMessageBoxUp(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  whileMessageBoxUp_ = std::move(action);
}

void TestHost::messageBox(const std::string& text, const std::string& caption, Icon icon) {
  std::function<void()> whileUp;
  {
    std::lock_guard lock(mutex_);
    messages_.push_back(Message{text, caption, icon});
    // The action is copied under the lock and run outside it, so it may call back into the host.
    whileUp = whileMessageBoxUp_;
  }
  if (whileUp) whileUp();
}

std::string TestHost::nextAnswer(bool save, const FileDialog& dialog) {
  std::lock_guard lock(mutex_);
  // Each dialog is recorded even when it is cancelled for lack of answers.
  dialogs_.push_back(Dialog{save, dialog});
  if (answers_.empty()) return {};
  std::string answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

std::string TestHost::openFileDialog(const FileDialog& dialog) { return nextAnswer(false, dialog); }

std::string TestHost::saveFileDialog(const FileDialog& dialog) { return nextAnswer(true, dialog); }

std::string TestHost::clipboardText() {
  std::lock_guard lock(mutex_);
  return clipboard_;
}

void TestHost::setClipboardText(const std::string& text) {
  std::lock_guard lock(mutex_);
  clipboard_ = text;
}

void TestHost::open(std::shared_ptr<Window> window, Modality modality) {
  if (!onUiThread()) {
    runOnUiThread([this, window, modality] { open(window, modality); });
    return;
  }
  bool openAlready;
  {
    std::lock_guard lock(mutex_);
    // Checking and adding under one lock keeps a window from being added twice.
    openAlready = std::find(open_.begin(), open_.end(), window) != open_.end();
    if (!openAlready) open_.push_back(window);
  }
  if (openAlready) {
    bringToFront(*window);
    return;
  }
  window->setOpen(true, modality);
  // onCreated runs after setOpen, so it already sees the window open.
  if (window->onCreated) window->onCreated();
}

void TestHost::close(Window& window) {
  if (!onUiThread()) {
    runOnUiThread([this, &window] { close(window); });
    return;
  }
  std::shared_ptr<Window> kept;
  {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(open_.begin(), open_.end(),
                              [&](const auto& open) { return open.get() == &window; });
    if (found == open_.end()) return;
    // kept holds the host's reference, so the window outlives its onDestroying.
    kept = std::move(*found);
    open_.erase(found);
    // Popup menus of the closing window are dropped with it.
    std::erase_if(popups_, [&](Menu* menu) { return menu->window() == &window; });
  }
  if (window.onDestroying) window.onDestroying();
  window.setOpen(false);
  // The caller may be one of the window's own handlers: let it go later.
  runOnUiThread([kept] {});
}

void TestHost::bringToFront(Window& window) {
  // No stacking order is kept here, so coming to the front only means not minimised and visible.
  if (!window.isOpen()) return;
  window.setMinimised(false);
  window.setVisible(true);
}

void TestHost::popupMenu(Menu& menu) {
  std::lock_guard lock(mutex_);
  popups_.push_back(&menu);
}

void TestHost::showOnly(Window* window) {
  std::lock_guard lock(mutex_);
  shownOnly_ = window;
}

Window* TestHost::shownOnly() const {
  std::lock_guard lock(mutex_);
  return shownOnly_;
}

void TestHost::runAsInput(const Window*, std::function<void()> action) { runOnUiThread(std::move(action)); }

void TestHost::runOnUiThread(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

void TestHost::processEvents() {
  if (onUiThread()) runUiTasks();
}

bool TestHost::onUiThread() const { return std::this_thread::get_id() == uiThread_; }

}  // namespace morvane::ui
