// test_host.h: a host for headless tests of windows and their handlers.
//
// The thread that constructs it is the UI thread. Message boxes are recorded
// and return at once (after what the test runs while one is up), file
// dialogs take their answers from a script, and tasks posted to the UI
// thread wait until the test runs them.
#ifndef MORVANE_PLATFORM_UI_TEST_HOST_H
#define MORVANE_PLATFORM_UI_TEST_HOST_H

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ui/host.h"

namespace morvane::ui {

class TestHost final : public Host {
 public:
  struct Message {
    std::string text, caption;
    Icon icon = Icon::None;
    bool operator==(const Message&) const = default;
  };
  struct Dialog {
    bool save = false;
    FileDialog dialog;
  };

  TestHost();
  ~TestHost() override;

  std::vector<Message> messages() const;
  void clearMessages();
  // Each dialog takes the next answer; with none left it is cancelled.
  void answerDialogs(std::vector<std::string> paths);
  std::vector<Dialog> dialogs() const;
  // Windows open now, in the order they opened.
  std::vector<Window*> openWindows() const;
  // The menus popped up, in order; a test chooses an item with Menu::choose.
  std::vector<Menu*> popups() const;

  // Runs the posted tasks, also those they post, until none is left; returns
  // how many ran. Call it on the UI thread.
  int runUiTasks();
  // Runs posted tasks until done() holds or the time is up; the result is done().
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Runs inside each message box before it returns, as what happens while
  // the user reads it; null: nothing does.
  void whileMessageBoxUp(std::function<void()> action);

  void messageBox(const std::string& text, const std::string& caption,
                  Icon icon = Icon::None) override;
  std::string openFileDialog(const FileDialog& dialog) override;
  std::string saveFileDialog(const FileDialog& dialog) override;
  std::string clipboardText() override;
  void setClipboardText(const std::string& text) override;
  // A modal open returns at once: the test closes the window.
  void open(std::shared_ptr<Window> window, Modality modality) override;
  void close(Window& window) override;
  void bringToFront(Window& window) override;
  void popupMenu(Menu& menu) override;
  // Records the window; nothing is hidden here.
  void showOnly(Window* window) override;
  Window* shownOnly() const;
  // Posted as runOnUiThread posts.
  void runAsInput(const Window* window, std::function<void()> action) override;
  void runOnUiThread(std::function<void()> task) override;
  void processEvents() override;
  bool onUiThread() const override;

 private:
  std::string nextAnswer(bool save, const FileDialog& dialog);
  const std::thread::id uiThread_;
  mutable std::mutex mutex_;
  std::vector<Message> messages_;
  std::function<void()> whileMessageBoxUp_;
  std::deque<std::string> answers_;
  std::vector<Dialog> dialogs_;
  std::string clipboard_;
  std::vector<std::shared_ptr<Window>> open_;
  std::vector<Menu*> popups_;
  Window* shownOnly_ = nullptr;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace morvane::ui

#endif
