// host.h: what a window cannot do by itself: message boxes, file dialogs,
// the clipboard, opening and closing windows, and the UI thread.
//
// Every member may be called from any thread. QtHost (platform/qt) is the
// real host; TestHost (test_host.h) drives windows headless in tests. The
// host constructed last is the current one until it goes.
#ifndef MORVANE_PLATFORM_UI_HOST_H
#define MORVANE_PLATFORM_UI_HOST_H

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/ui/window.h"

namespace morvane::ui {

enum class Icon { None, Information, Error };

// A dialog for ".txt" files that starts in the data directory with an empty
// file name.
struct FileDialog {
  std::string title;
  std::string filterName = "文本文件";  // the description shown for "*.txt"
};

class Host {
 public:
  virtual ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Shows text with the caption and waits until the user dismisses it.
  virtual void messageBox(const std::string& text, const std::string& caption,
                          Icon icon = Icon::None) = 0;
  // The chosen file's path, or the empty text when the user cancels.
  virtual std::string openFileDialog(const FileDialog& dialog) = 0;
  virtual std::string saveFileDialog(const FileDialog& dialog) = 0;

  virtual std::string clipboardText() = 0;
  virtual void setClipboardText(const std::string& text) = 0;

  // Opens the window and runs its onCreated. The host keeps the window until
  // it has closed. A modal open returns when the window has closed. A window
  // that is open already comes back: shown, not minimised, in front.
  virtual void open(std::shared_ptr<Window> window, Modality modality = Modality::Modeless) = 0;
  // Runs the window's onDestroying and takes it off the screen. Safe from
  // the window's own handlers.
  virtual void close(Window& window) = 0;
  // An open window comes back: shown, not minimised, in front of the
  // others. A window that is not open stays closed.
  virtual void bringToFront(Window& window) = 0;
  // Shows the menu at the mouse position; the chosen item's handler runs later.
  virtual void popupMenu(Menu& menu) = 0;
  // While a window is the only one shown (the idle lock's), every other
  // window is hidden, windows and message boxes that come up meanwhile wait
  // hidden, and only that window's own messages show; null shows each
  // window again as it was.
  virtual void showOnly(Window* window) = 0;

  // Runs action on the UI thread as the user's input to window runs (null:
  // input of no window, such as a command list's step): later, one handler
  // at a time (input that arrives while a handler waits runs after it has
  // returned), and not at all once the window has closed.
  virtual void runAsInput(const Window* window, std::function<void()> action) = 0;

  // Runs task on the UI thread, later; returns at once.
  virtual void runOnUiThread(std::function<void()> task) = 0;
  // On the UI thread: handles what is pending (input, posted tasks, repaints).
  // On any other thread: does nothing.
  virtual void processEvents() = 0;
  virtual bool onUiThread() const = 0;

 protected:
  Host();
};

// The current host; calling it when there is none is a programming error.
Host& CurrentHost();
bool HasHost();

// Runs task on the UI thread of the current host as input of no window
// (runAsInput) and waits until it has run; on the UI thread it runs at once. A stop requested while the task
// still waits for its turn withdraws it: the call then returns false and the
// task never runs. Once the task has begun, the call waits for its end.
bool RunOnUiThreadAndWait(std::function<void()> task, std::stop_token stop = {});

}  // namespace morvane::ui

#endif
