// self_update.h: the update to the version the maker's host announces.
//
// It runs through up to three starts of the program, told apart by the
// first argument: without one, the program copies itself to "tessel.dat"
// and starts that copy with "-g"; the copy downloads the new program into
// "tessel.temp", puts it in place of "Morvane" and starts it with "-d"; the
// new program starts as usual. The new program comes only from an https
// address whose host's certificate is checked, and replaces "Morvane"
// (kept as "Morvane.bak") only when the whole file arrived, its signature
// (fetched from the download address with ".sig" appended) verifies against
// the maker's public key and it is a whole program for this machine; the
// file installed is the very file whose bytes were checked. Otherwise the
// update says why and changes nothing.
#ifndef MORVANE_APP_SELF_UPDATE_H
#define MORVANE_APP_SELF_UPDATE_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace morvane {

inline constexpr const char* kProgramFileName = "Morvane";
inline constexpr const char* kProgramBackupName = "Morvane.bak";
inline constexpr const char* kUpdateCopyName = "tessel.dat";
inline constexpr const char* kUpdateDownloadName = "tessel.temp";

// Where the update works and how it ends the program.
struct UpdateEnvironment {
  std::string host;                          // the maker's web host
  std::filesystem::path programDirectory;    // holds Morvane and the update's files
  std::filesystem::path runningProgram;      // the file of the running program
  std::vector<std::string> arguments;        // the command line after the program's name
  ui::Window* mainWindow = nullptr;          // its caption shows the progress; closed with this window
  std::function<void(int code)> endProgram;  // ends the program without compacting the database
  std::string publicKey;  // the maker's key that signs its programs, 64 hexadecimal digits; empty: none
};

// The running program's: the build's host, its own file and folder, its
// command line, EndProgram and the build's public key.
UpdateEnvironment ProgramUpdateEnvironment(ui::Window& mainWindow);

struct SelfUpdateWindow : ui::Window, std::enable_shared_from_this<SelfUpdateWindow> {
  explicit SelfUpdateWindow(UpdateEnvironment environment);

  ui::ProgressBar& progress;  // 进度条1, 0 to 100
  ui::Label& notice;          // 标签1
  ui::EditBox& notesBox;      // 编辑框1, the release notes
  ui::Timer& progressTimer;   // 时钟1, off until the download starts

  const UpdateEnvironment environment;
  std::string programSignature;  // the new program's signature, fetched before its download
};

// Opens the update window modally; its created event runs SelfUpdate.
void OpenSelfUpdateWindow(UpdateEnvironment environment);

// Fetches the version and notes pages and acts by the first argument.
void SelfUpdate(SelfUpdateWindow& window);
// 时钟1: the download's progress on the bar and in the main window's caption.
void ShowDownloadProgress(SelfUpdateWindow& window);
// The download's events, on the transfer's thread: the total size, and the
// end, whose work is handed to the UI thread. Answers 0 to every code.
int DownloadEvent(const std::weak_ptr<SelfUpdateWindow>& window, int code, std::int64_t value);
// Being destroyed: stops the download and closes the main window, which
// compacts the database and ends the program.
void SelfUpdateWindowClosed(SelfUpdateWindow& window);

// The whole percent of done in total, half away from zero; 0 while the
// total is not known.
int DownloadPercent(std::int64_t done, double total);

}  // namespace morvane

#endif
