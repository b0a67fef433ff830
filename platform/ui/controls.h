// controls.h: the controls a window is built from, as a model with no
// toolkit in it.
//
// Every read and write of a control is guarded inside the control, so worker
// threads may read and write controls directly. Handlers (the on... members)
// are set by the owning code while it builds the window, and always run on
// the UI thread. The user-action members (click, select, ...) are what the
// front end calls on input; code and tests call them to act as the user
// would. Like the user, they do nothing on a disabled or hidden control.
// Called off the UI thread, an action is posted to the UI thread and runs
// there later, so its handler still runs on the UI thread. Setting a value
// by code never runs a handler.
#ifndef MORVANE_PLATFORM_UI_CONTROLS_H
#define MORVANE_PLATFORM_UI_CONTROLS_H

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/guarded.h"

namespace morvane::ui {

class Window;
class Container;

// Pixels; a child's position is relative to its container.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// How a control's text looks; kDefaultColour leaves the colour to the front end.
inline constexpr std::uint32_t kDefaultColour = 0xFFFFFFFF;
struct Style {
  std::uint32_t textColour = kDefaultColour;  // 0xRRGGBB
  int pointSize = 0;                          // 0: the window's font
  bool bold = false;
  bool operator==(const Style&) const = default;
};

class Control {
 public:
  Control(std::string id, Rect rect, std::string text = {});
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The system's own name, unique within its window ("按钮6").
  const std::string& id() const { return id_; }
  Window* window() const { return window_; }
  Container* parent() const { return parent_; }  // null: the window itself

  Rect geometry() const;
  void setGeometry(Rect rect);
  void setPosition(int x, int y);
  void setSize(int width, int height);
  bool visible() const;
  void setVisible(bool visible);
  bool enabled() const;
  void setEnabled(bool enabled);
  // The caption or the content, whichever the control shows.
  virtual std::string text() const;
  virtual void setText(std::string text);
  Style style() const;
  void setStyle(Style style);

 protected:
  // Tells the front end that this control changed; call without the lock held.
  void changed();
  // Runs edit under the lock; when it reports a change, tells the front end.
  template <class Edit>
  void update(Edit&& edit) {
    ChangeGuarded(mutex_, edit, [this] { changed(); });
  }
  template <class T>
  T read(const T& field) const {
    return ReadGuarded(mutex_, field);
  }
  // Whether the user could act on it now.
  bool reachable() const;
  // Off the UI thread: posts action to the UI thread as the user's input
  // to this control's window, and returns true.
  bool postedToUiThread(std::function<void()> action);
  mutable std::mutex mutex_;
  std::string text_;  // guarded by mutex_

 private:
  friend class Window;
  const std::string id_;
  Window* window_ = nullptr;
  Container* parent_ = nullptr;
  Rect rect_;
  bool visible_ = true;
  bool enabled_ = true;
  Style style_;
};

// A control that holds controls: positions of its children are relative to it.
class Container : public Control {
 public:
  using Control::Control;
  // Adds a child control, built from args; defined in window.h.
  template <class C, class... Args>
  C& add(Args&&... args);
};

class Label : public Control {
 public:
  using Control::Control;
};

class Button : public Control {
 public:
  using Control::Control;
  std::function<void()> onClick;
  void click();
};

// A button drawn as a picture; "highlighted" is its selected look (a page tab
// in front, for example).
class PictureButton : public Button {
 public:
  using Button::Button;
  bool highlighted() const;
  void setHighlighted(bool highlighted);

 private:
  bool highlighted_ = false;
};

enum class EditMode { SingleLine, MultiLine, Password };

class EditBox : public Control {
 public:
  EditBox(std::string id, Rect rect, std::string text = {}, EditMode mode = EditMode::SingleLine);
  EditMode mode() const { return mode_; }

  // How long a text is in the units of the box's limit.
  using Measure = std::function<std::size_t(std::string_view text)>;
  // The box takes no text that measures more than most, from the user or
  // from offer(); setText is not held to it. Without a limit it takes any.
  void setLimit(std::size_t most, Measure measure);
  bool fits(std::string_view text) const;
  // Runs later on the UI thread, as input of the box's window, when a text
  // was refused for its length.
  std::function<void()> onTooLong;
  // Puts the text in the box when it fits. Otherwise the box keeps what it
  // held, the front end shows that again, and onTooLong runs once the
  // caller has returned. True when the box took the text. Code that puts a
  // text where the user could have typed it uses this.
  bool offer(std::string text);
  // The user's edit (typing, pasting), offered as above.
  void edit(std::string text);

 private:
  const EditMode mode_;
  std::size_t most_ = 0;  // guarded by mutex_, as is measure_
  Measure measure_;
};

class CheckBox : public Control {
 public:
  CheckBox(std::string id, Rect rect, std::string text = {}, bool checked = false);
  bool checked() const;
  virtual void setChecked(bool checked);
  std::function<void()> onClick;
  // The user's click: flips the tick, then runs onClick.
  virtual void click();

 protected:
  bool checked_ = false;  // guarded by mutex_
};

// Radio buttons with the same container form one group: checking one
// unchecks the others, by code as by the user.
class RadioButton : public CheckBox {
 public:
  using CheckBox::CheckBox;
  void setChecked(bool checked) override;
  // The user's click: checks this one, then runs onClick.
  void click() override;

 private:
  // Sets the tick without telling the front end; true when it changed.
  bool setTickQuietly(bool checked);
};

class ComboBox : public Control {
 public:
  ComboBox(std::string id, Rect rect, std::vector<std::string> items = {}, int current = -1,
           bool editable = false);
  bool editable() const { return editable_; }
  std::vector<std::string> items() const;
  int itemCount() const;
  std::string item(int index) const;  // empty when out of range
  // Replaces the items; nothing is selected afterwards.
  void setItems(std::vector<std::string> items);
  void addItem(std::string item);
  void clearItems();
  int currentIndex() const;  // -1: none
  // An index out of range selects nothing.
  void setCurrentIndex(int index);
  // An index past the last item selects the last item; a negative one
  // selects nothing.
  void setCurrentIndexClamped(int index);
  // An editable box shows what was typed or chosen; a list box the text of
  // its current item, and setting its text selects the first item with that
  // text (none when there is none).
  void setText(std::string text) override;
  std::function<void()> onSelectionChanged;
  // The user's choice of an item: selects it, then runs onSelectionChanged.
  void select(int index);
  // For front ends: grows whenever the item list changes.
  std::uint64_t itemsVersion() const;

 private:
  // With the lock held; true when the selection or the text changed.
  bool selectLocked(int index);
  const bool editable_;
  std::vector<std::string> items_;
  int current_ = -1;
  std::uint64_t itemsVersion_ = 0;
};

class GroupBox : public Container {
 public:
  using Container::Container;
};

// A panel that holds controls; code moves it to bring a page into view.
class PictureBox : public Container {
 public:
  PictureBox(std::string id, Rect rect) : Container(std::move(id), rect) {}
};

class ProgressBar : public Control {
 public:
  ProgressBar(std::string id, Rect rect, int minimum = 0, int maximum = 100);
  int minimum() const;
  int maximum() const;
  void setRange(int minimum, int maximum);
  int value() const;
  void setValue(int value);

 private:
  int minimum_, maximum_, value_;
};

// Not shown; ticks every interval on the UI thread while the interval is above 0.
class Timer : public Control {
 public:
  explicit Timer(std::string id, int intervalMs = 0);
  int interval() const;
  void setInterval(int intervalMs);  // 0 stops it
  // Each start begins a new run; a tick belongs to the run it fell due in.
  std::uint64_t run() const;
  std::function<void()> onTick;
  // A tick that fell due in run: runs onTick on the UI thread (posted there
  // from another thread) unless the timer has stopped since, also when it
  // has started again meanwhile. A tick that waited behind a handler which
  // stopped the timer thus never runs.
  void tick(std::uint64_t run);
  // A tick that falls due now.
  void tick();

 private:
  int interval_ = 0;
  std::uint64_t run_ = 0;
};

enum class Orientation { Horizontal, Vertical };

// A bar the user drags along its free axis (a vertical bar moves sideways).
class Splitter : public Control {
 public:
  Splitter(std::string id, Rect rect, Orientation orientation = Orientation::Vertical);
  Orientation orientation() const { return orientation_; }

 private:
  const Orientation orientation_;
};

struct MenuItem {
  std::string text;
  std::function<void()> onClick;
};

// A context menu of its window, popped up at the mouse.
class Menu : public Control {
 public:
  Menu(std::string id, std::vector<std::string> items);
  int itemCount() const { return static_cast<int>(items_.size()); }
  // Handlers are set while the window is built, like every handler.
  MenuItem& item(int index) { return items_.at(index); }
  const MenuItem& item(int index) const { return items_.at(index); }
  // Asks the host to show the menu at the mouse position.
  void popup();
  // The user's choice of item index: runs its handler.
  void choose(int index);

 private:
  std::vector<MenuItem> items_;  // fixed after construction
};

}  // namespace morvane::ui

#endif
