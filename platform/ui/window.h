// window.h: a window of the control model: its title, size, frame and state,
// and the controls it holds by their own names.
//
// A window of the system is a struct that derives from Window and holds its
// controls as typed references, built in the member initialisers:
//
//   struct PlanPeriodWindow : ui::Window {
//     PlanPeriodWindow() : Window("Morvane（计划周期）", 388, 186) {}
//     ui::ComboBox& periodBox = add<ui::ComboBox>("组合框1", ui::Rect{96, 40, 120, 20});
//     ui::Button& saveButton = add<ui::Button>("按钮1", ui::Rect{96, 80, 75, 25}, "确认");
//   };
//
// Controls are added while the window is built, before it opens; from then
// on the set of controls is fixed and only their state changes.
#ifndef MORVANE_PLATFORM_UI_WINDOW_H
#define MORVANE_PLATFORM_UI_WINDOW_H

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"

namespace morvane::ui {

enum class Frame {
  Normal,     // a title bar with the close button
  TitleOnly,  // a title bar without window menu or buttons: only its own buttons close it
  None,       // no title bar: dragged by its background, closed by the system's close command
};

enum class Modality { Modeless, Modal };

// What a front end learns of changes; called from whichever thread changed
// something, without any lock of the model held.
class WindowObserver {
 public:
  virtual ~WindowObserver() = default;
  virtual void changed(Control* control) = 0;  // null: the window itself
};

class Window {
 public:
  // A position of kCentred leaves the window's place to the front end.
  static constexpr int kCentred = -1;

  Window(std::string title, int width, int height, Frame frame = Frame::Normal);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Adds a control directly on the window, built from args.
  template <class C, class... Args>
  C& add(Args&&... args);

  Frame frame() const { return frame_; }
  std::string title() const;
  void setTitle(std::string title);
  Rect geometry() const;  // x and y are kCentred until placed
  void setPosition(int x, int y);
  void setSize(int width, int height);
  bool visible() const;
  void setVisible(bool visible);
  bool minimised() const;
  void setMinimised(bool minimised);
  bool isOpen() const;
  Modality modality() const;
  // This opening of the window: a number that no other opening of any
  // window has had or will have; 0 before the window first opens.
  std::uint64_t opening() const;

  std::function<void()> onCreated;     // after the window opened, its controls exist
  std::function<void()> onDestroying;  // when it closes, before it goes

  // Closes the window through the current host.
  void close();
  // The user's close (the title bar's button, the system's close command),
  // from any thread: noted at once, so that work a handler of the window
  // waits for meanwhile can end early, and the close itself runs as the
  // window's input when its turn comes.
  void askToClose();
  // Whether the user has asked to close this opening of the window.
  bool closeAsked() const;

  // The control with the given name; null when there is none or it is not a C.
  Control* find(std::string_view id) const;
  template <class C>
  C* find(std::string_view id) const {
    return dynamic_cast<C*>(find(id));
  }
  // Every control, in the order added (children after their container).
  const std::vector<Control*>& controls() const { return order_; }

  // For hosts and front ends.
  void setObserver(std::shared_ptr<WindowObserver> observer);
  void notify(Control* control);
  void setOpen(bool open, Modality modality = Modality::Modeless);

 private:
  friend class Container;
  template <class C, class... Args>
  C& adopt(Container* parent, Args&&... args);
  // Takes ownership; a name the window already has is a programming error.
  void attach(std::unique_ptr<Control> control, Container* parent);
  // Runs edit under the lock; when it reports a change, tells the front end.
  template <class Edit>
  void update(Edit&& edit) {
    ChangeGuarded(mutex_, edit, [this] { notify(nullptr); });
  }

  const Frame frame_;
  mutable std::mutex mutex_;  // guards the state below
  std::string title_;
  Rect rect_;
  bool visible_ = true;
  bool minimised_ = false;
  bool open_ = false;
  bool closeAsked_ = false;
  std::uint64_t opening_ = 0;
  Modality modality_ = Modality::Modeless;

  mutable std::mutex observerMutex_;
  std::shared_ptr<WindowObserver> observer_;

  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> order_;
};

template <class C, class... Args>
C& Window::adopt(Container* parent, Args&&... args) {
  auto control = std::make_unique<C>(std::forward<Args>(args)...);
  C& result = *control;
  attach(std::move(control), parent);
  return result;
}

template <class C, class... Args>
C& Window::add(Args&&... args) {
  return adopt<C>(nullptr, std::forward<Args>(args)...);
}

template <class C, class... Args>
C& Container::add(Args&&... args) {
  return window()->adopt<C>(this, std::forward<Args>(args)...);
}

}  // namespace morvane::ui

#endif
