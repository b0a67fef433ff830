// window_view.h: the widget that shows one model window, kept in step with
// the model. Model changes from any thread are gathered and applied on the
// GUI thread at most about sixty times a second.
#ifndef MORVANE_PLATFORM_QT_WINDOW_VIEW_H
#define MORVANE_PLATFORM_QT_WINDOW_VIEW_H

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/window.h"

namespace morvane::qt {

class ChangeSink;
class HandlerGate;

class WindowView : public QWidget {
 public:
  // The user's input reaches the model's handlers through gate; a close
  // the user or the system asks for is the model's askToClose.
  WindowView(ui::Window& model, HandlerGate& gate);
  ~WindowView() override;

  ui::Window& model() const { return model_; }
  QWidget* widgetOf(const ui::Control& control) const;
  // Stops following the model; the host closes the widget after this.
  void detach();
  // Brings the widgets of these controls (and the window itself when
  // window is set) in step with the model. GUI thread.
  void apply(const std::vector<ui::Control*>& controls, bool window);
  // Kept hidden while suppressed, whatever the model says; then shown as it says.
  void setSuppressed(bool suppressed);
  // Shown normal (unless suppressed) and in front.
  void bringToFront();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Binding {
    QWidget* widget = nullptr;
    std::function<void()> sync;
  };
  void bind(ui::Control& control);
  void syncWindow();
  void showAsModelSays();
  // Runs action as the user's input to this window.
  void deliver(std::function<void()> action);

  ui::Window& model_;
  HandlerGate& gate_;
  std::shared_ptr<ChangeSink> sink_;
  std::unordered_map<const ui::Control*, Binding> bindings_;
  std::vector<QObject*> helpers_;  // timers: no widget of their own
  bool detached_ = false;
  bool suppressed_ = false;
  bool dragging_ = false;
  QPoint dragOffset_;
};

}  // namespace morvane::qt

#endif
