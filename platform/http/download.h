// download.h: one file fetched over HTTPS in the background.
//
// The transfer runs on a thread of its own, writes the target file as the
// bytes arrive and tells its owner what happens through an event routine,
// called on that thread (never the UI thread) with one of the codes below.
// Only https addresses are fetched, the peer's certificate and host name
// checked; redirects are followed to https addresses only. A transfer is
// bounded in size and rate, and one that does not succeed leaves no file.
// The target is a new file the transfer makes itself, never one found at
// its name; it is locked while it is written and until its owner lets go of
// the file handed over.
#ifndef MORVANE_PLATFORM_HTTP_DOWNLOAD_H
#define MORVANE_PLATFORM_HTTP_DOWNLOAD_H

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/files/file_bytes.h"

namespace morvane {

enum DownloadEventCode {
  kDownloadTotalSize = 3,      // value: the total size in bytes the server announced
  kDownloadEnded = 4,          // value: the bytes written; once, whether or not the transfer succeeded
  // Something has the target's name: the answer 0 puts a new file in its
  // place (a folder, a file another transfer holds or one that cannot be
  // opened for reading and writing ends the transfer all the same), any
  // other ends the transfer.
  kDownloadTargetExists = 18,
};

// The answer matters for kDownloadTargetExists only.
using DownloadEventRoutine = std::function<int(int code, std::int64_t value)>;

// What a transfer may take before it is abandoned.
struct DownloadBounds {
  // The most bytes the file may have: a larger announced size ends the
  // transfer before anything is written, the first byte beyond it ends it
  // unwritten, with or without an announced size.
  std::int64_t maxBytes = 0;
  // A transfer slower than this for lowSpeedSeconds on end is abandoned.
  long lowSpeedBytesPerSecond = 1024;
  long lowSpeedSeconds = 60;
};

struct DownloadSettings {
  std::string url;  // an https address
  std::filesystem::path targetFile;
  int connectTimeoutMs = 20000;   // to connect, the name lookup and the TLS handshake included
  int responseTimeoutMs = 20000;  // from the connection to the response's first line
  int stallTimeoutMs = 20000;     // the longest pause while the body arrives
  DownloadBounds bounds;
  DownloadEventRoutine onEvent;
};

struct DownloadState;

// A transfer and its state; driven by one thread at a time (its owner's).
// Destroying it stops the transfer.
class DownloadTask {
 public:
  DownloadTask();
  ~DownloadTask();
  DownloadTask(const DownloadTask&) = delete;
  DownloadTask& operator=(const DownloadTask&) = delete;

 private:
  friend bool DownloadTaskStart(DownloadTask&, const DownloadSettings&);
  friend std::int64_t DownloadTaskBytesDone(const DownloadTask&);
  friend std::string DownloadTaskError(const DownloadTask&);
  friend FileHandle DownloadTaskTakeFile(DownloadTask&);
  friend void DownloadTaskStop(DownloadTask&);
  std::shared_ptr<DownloadState> state_;  // shared with the transfer's thread
  std::jthread thread_;
};

// Starts fetching settings.url into settings.targetFile and returns at once.
// False, with no event to come, when a transfer is still running or the
// address is not https.
bool DownloadTaskStart(DownloadTask& task, const DownloadSettings& settings);

// The bytes written so far; 0 when no transfer was started.
std::int64_t DownloadTaskBytesDone(const DownloadTask& task);

// Once kDownloadEnded has come: empty when the transfer ended without error,
// else why, in words for the user; the target file the transfer wrote is
// deleted by then (the name only while it still names that file).
std::string DownloadTaskError(const DownloadTask& task);

// Once kDownloadEnded has come for a transfer that ended without error: the
// target file it wrote, open for reading. What is read through it is what
// the transfer wrote, even when another file has taken the target's name
// since. Hands the descriptor over once; an empty handle afterwards and
// after a failed transfer.
FileHandle DownloadTaskTakeFile(DownloadTask& task);

// Asks the transfer to stop and waits until its thread has ended (a
// fraction of a second); no event starts once the stop was asked. The
// target file it wrote is deleted, as after every transfer that fails.
void DownloadTaskStop(DownloadTask& task);

// Deletes a file that a transfer left at path when its process ended
// mid-way: only a file it can open for reading and writing and lock, and
// that path still names. A file that a transfer (of this process or
// another) still writes or reads back is locked and stays; a name that
// cannot be so opened (missing, not readable or not writable) deletes
// nothing, and a folder stays. A symbolic link at path is removed, its
// target left as it is.
void DeleteLeftoverDownload(const std::filesystem::path& path);

}  // namespace morvane

#endif
