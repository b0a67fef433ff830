// handler_gate.h: the user's input reaches the model's handlers one at a
// time, and never from inside Qt's handling of the widget it came from.
//
// A handler that waits (for a worker, a message box, a dialog) lets Qt
// handle events meanwhile. Input that arrives then must not run another
// handler inside the waiting one, and a handler must not run while Qt is
// still inside the widget whose signal it answers (a menu closing, a button
// releasing): a window the handler closes, or a menu it lets go, would be
// deleted under Qt's feet. So every input is posted, runs from the event
// loop, and waits while another handler runs until that one has returned.
// A modal loop opens a level of its own, where its window's input runs
// while the handler that opened it waits; input of that window held while
// its created event ran is its own and moves up to run there first.
//
// Input belongs to the opening of its window that it was posted for, never
// to an address: a window that closes drops its held input, also when a
// new window comes up where it was. While a handler runs, the gate keeps
// its window, so a close meanwhile (a worker's finishing step, say) lets
// the window go only after the handler has returned.
//
// GUI thread only, but for post().
#ifndef MORVANE_PLATFORM_QT_HANDLER_GATE_H
#define MORVANE_PLATFORM_QT_HANDLER_GATE_H

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/window.h"

namespace morvane::qt {

class HandlerGate {
 public:
  // openWindow gives, when an input's turn comes, the window of that
  // opening while it is still open, or null; input of an opening that has
  // closed is dropped.
  using OpenWindowOf = std::function<std::shared_ptr<ui::Window>(std::uint64_t opening)>;
  explicit HandlerGate(OpenWindowOf openWindow);

  // Runs action later on the GUI thread as input of window (null: input of
  // no window, such as a command list's step). Any thread.
  void post(const ui::Window* window, std::function<void()> action);

  // The window whose input runs now (null for input of no window);
  // nullopt while no input runs.
  std::optional<const ui::Window*> handling() const;

  // While it lives, the code that made it holds input back as a running
  // handler does: a message box, a dialog, a window's created or
  // destroying event.
  class Busy {
   public:
    explicit Busy(HandlerGate& gate);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    HandlerGate& gate_;
    std::size_t level_;
  };

  // While it lives, input runs as if no handler ran: a modal window's own
  // loop. Given the window's opening, the input of that opening held on the
  // level below (it came while the window's created event ran) moves up and
  // runs at once, in the order it came. Input still held when it ends waits
  // on the level below.
  class OwnLevel {
   public:
    explicit OwnLevel(HandlerGate& gate, std::optional<std::uint64_t> opening = std::nullopt);
    ~OwnLevel();
    OwnLevel(const OwnLevel&) = delete;
    OwnLevel& operator=(const OwnLevel&) = delete;

   private:
    HandlerGate& gate_;
  };

 private:
  struct Input {
    std::optional<std::uint64_t> opening;  // nullopt: input of no window
    std::function<void()> action;
  };
  struct Level {
    int running = 0;
    std::deque<Input> held;
  };
  void arrive(Input input);
  void run(Input& input);
  // Runs what the top level holds, in order, while no handler runs there.
  void release();

  OpenWindowOf openWindow_;
  std::vector<Level> levels_{1};
  std::vector<const ui::Window*> handling_;
};

}  // namespace morvane::qt

#endif
