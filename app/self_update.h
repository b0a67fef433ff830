// self_update.h: the update to the version the maker's host announces.
//
// It runs through up to three starts of the program, told apart by the
// first argument: without one, the program copies itself to a new file
// "tessel.dat" and starts that copy with "-g"; the copy downloads the new
// program into "tessel.temp", puts it in place of "Morvane" and starts it
// with "-d"; the new program starts as usual. The new program comes only from an https
// address whose host's certificate is checked, and replaces "Morvane"
// (kept as "Morvane.bak") only when the whole file arrived, its signature
// (fetched from the download address with ".sig" appended) verifies against
// the maker's public key and it is a whole program for this machine; the
// file installed is the very file whose bytes were checked. The download is
// bounded in size and rate. Otherwise the update says why, once, leaves no
// download behind and changes nothing, and the program goes on as the
// version it is.
#ifndef MORVANE_APP_SELF_UPDATE_H
#define MORVANE_APP_SELF_UPDATE_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/download.h"
#include "platform/signing/signature.h"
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
  std::function<void()> carryOn;  // after an update that failed or was refused: the start goes on as this version
  // The new program's download is abandoned beyond these.
  DownloadBounds downloadBounds{.maxBytes = static_cast<std::int64_t>(kMaxSignedFileBytes)};
};

// The running program's: the build's host, its own file and folder, its
// command line, EndProgram, the build's public key and carryOn.
UpdateEnvironment ProgramUpdateEnvironment(ui::Window& mainWindow, std::function<void()> carryOn);

struct SelfUpdateWindow : ui::Window, std::enable_shared_from_this<SelfUpdateWindow> {
  explicit SelfUpdateWindow(UpdateEnvironment environment);

  ui::ProgressBar& progress;  // 进度条1, 0 to 100
  ui::Label& notice;          // 标签1
  ui::EditBox& notesBox;      // 编辑框1, the release notes
  ui::Timer& progressTimer;   // 时钟1, off until the download starts

  const UpdateEnvironment environment;
  const std::string mainCaption;  // the main window's caption before the progress took it
  std::string programSignature;   // the new program's signature, fetched before its download
  bool givenUp = false;           // the update failed: closing the window does not end the program
};

// Opens the update window modally; its created event runs SelfUpdate. When
// the update fails or is refused, it says why, the window closes and
// environment.carryOn runs; closing the window otherwise ends the program.
void OpenSelfUpdateWindow(UpdateEnvironment environment);

// Fetches the version and notes pages and acts by the first argument. A
// close the user asks for meanwhile gives up the fetch under way, and
// nothing further starts; the close then ends the program.
void SelfUpdate(SelfUpdateWindow& window);
// 时钟1: the download's progress on the bar and in the main window's caption.
void ShowDownloadProgress(SelfUpdateWindow& window);
// The download's events, on the transfer's thread: the total size, and the
// end, whose work is handed to the UI thread. Answers 0 to every code.
int DownloadEvent(const std::weak_ptr<SelfUpdateWindow>& window, int code, std::int64_t value);
// Being destroyed: stops the download and, unless the update gave up,
// closes the main window, which compacts the database and ends the program.
void SelfUpdateWindowClosed(SelfUpdateWindow& window);

// The whole percent of done in total, half away from zero; 0 while the
// total is not known.
int DownloadPercent(std::int64_t done, double total);

}  // namespace morvane

#endif
