// startup.h: the program's beginning and end.
//
// The main window's created event runs the start-up sequence: the data
// directory is claimed (it must be writable, and a second Morvane with the
// same folder ends with a message), the calculator library is written out and initialised, the database is
// written from the template where missing and opened, the version is shown
// and checked, and the draw history is loaded. Its being-destroyed event
// closes and compacts the database and ends the program.
#ifndef MORVANE_APP_STARTUP_H
#define MORVANE_APP_STARTUP_H

#include <filesystem>
#include <functional>
#include <string>

#include "app/main_window.h"

namespace morvane {

// The file whose advisory lock marks the data directory as taken.
inline constexpr const char* kInstanceLockFileName = "Morvane.lock";

std::filesystem::path DatabasePath();

// Opens the one database connection unless it is open: writes the database
// from the template where it is missing, adds the tables it lacks (naming
// to the user those of their draws and plans made afresh in a file that was
// there) and opens it. A database that cannot be opened ends the program
// with a message. The program runs it before its main window shows, so
// these messages come first; the start-up runs it again.
void OpenDatabase();

// Takes the data directory for this program before any window opens: it
// must be writable and no other Morvane may own it, or the start ends with
// a message. Taking it again is a no-op.
void ClaimDataDirectory();

// The created event's handler.
void StartupAndUpdateCheck(MainWindow& window);
// The being-destroyed event's handler: stops the workers, closes the
// database, compacts its file and ends the program with code 0.
void CloseDatabaseAndExit();

// Ends the program with the code: no window event is handled any more, the
// workers are stopped and waited for, the global state is freed (which
// closes the database) and the process exits. The database is not compacted.
[[noreturn]] void EndProgram(int code);

// The start-up's version check, set by the self-update: the maker's host
// (none: no check) and what the start-up does when the host announces
// another version, once the update's temporary files are deleted. carryOn
// goes on with the start as this version (the draws load); the update
// calls it when it fails or is refused.
struct UpdateCheck {
  std::string host;
  std::function<void(std::function<void()> carryOn)> startUpdate;
};
void SetUpdateCheck(UpdateCheck check);

}  // namespace morvane

#endif
