// program.h: the program's entry: global state, the main window and the
// message loop.
#ifndef MORVANE_APP_PROGRAM_H
#define MORVANE_APP_PROGRAM_H

#include <functional>

#include "app/main_window.h"

namespace morvane {

// Makes the global state, builds the main window, lets connect set the
// subsystems' handlers on it, opens it (its created event runs the start-up
// sequence) and runs the message loop until the program ends. Does not
// return: every end goes through EndProgram.
[[noreturn]] void ProgramEntry(int argc, char** argv, const std::function<void(MainWindow&)>& connect);

}  // namespace morvane

#endif
