// qt_host.h: the real host: a Qt Widgets application that shows the control
// model's windows and turns the user's input into model changes and handler
// calls.
#ifndef MORVANE_PLATFORM_QT_QT_HOST_H
#define MORVANE_PLATFORM_QT_QT_HOST_H

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/qt/handler_gate.h"
#include "platform/ui/host.h"

class QApplication;
class QEventLoop;
class QWidget;

namespace morvane::qt {

class WindowView;

class QtHost final : public ui::Host {
 public:
  // Makes the application; file dialogs start in dataDirectory.
  QtHost(int& argc, char** argv, std::filesystem::path dataDirectory);
  ~QtHost() override;

  // Runs the event loop until the program ends (the last window closed, or
  // an exit); returns the exit code.
  int run();
  // The widget showing a window or control while its window is open; null
  // otherwise. Call on the UI thread.
  QWidget* widgetOf(const ui::Window& window) const;
  QWidget* widgetOf(const ui::Control& control) const;

  void messageBox(const std::string& text, const std::string& caption,
                  ui::Icon icon = ui::Icon::None) override;
  std::string openFileDialog(const ui::FileDialog& dialog) override;
  std::string saveFileDialog(const ui::FileDialog& dialog) override;
  std::string clipboardText() override;
  void setClipboardText(const std::string& text) override;
  void open(std::shared_ptr<ui::Window> window,
            ui::Modality modality = ui::Modality::Modeless) override;
  void close(ui::Window& window) override;
  void bringToFront(ui::Window& window) override;
  void popupMenu(ui::Menu& menu) override;
  void showOnly(ui::Window* window) override;
  void runAsInput(const ui::Window* window, std::function<void()> action) override;
  void runOnUiThread(std::function<void()> task) override;
  void processEvents() override;
  bool onUiThread() const override;

 private:
  struct OpenWindow {
    std::shared_ptr<ui::Window> window;
    WindowView* view = nullptr;
    QEventLoop* modalLoop = nullptr;
  };
  // Runs task on the GUI thread and waits for it; gives up when the host
  // is going away, so no worker waits forever at the end of the program.
  void runAndWait(std::function<void()> task);
  std::string fileDialog(const ui::FileDialog& dialog, bool save);
  OpenWindow* find(const ui::Window& window);
  const OpenWindow* find(const ui::Window& window) const;
  // The open window of that opening; null once it has closed.
  std::shared_ptr<ui::Window> openWindowOf(std::uint64_t opening) const;
  // Runs a dialog the user must answer, holding input back while it is open.
  // Behind showOnly's window it waits until all are shown again, unless the
  // input that asks for it is that window's own.
  void runDialog(std::function<void()> dialog);
  void waitUntilAllShown();
  void stop();

  std::unique_ptr<QApplication> app_;
  const std::filesystem::path dataDirectory_;
  std::vector<OpenWindow> open_;  // GUI thread only
  HandlerGate gate_;               // GUI thread only, but for posting
  ui::Window* shownOnly_ = nullptr;          // GUI thread only
  std::vector<QEventLoop*> waitingForAll_;   // GUI thread only
  std::mutex waitMutex_;
  std::condition_variable waitDone_;
  bool stopping_ = false;
};

}  // namespace morvane::qt

#endif
