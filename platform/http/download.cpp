#include "download.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <mutex>
#include <string_view>
#include <thread>

#include "curl_setup.h"
#include "platform/files/file_error.h"

namespace morvane {

namespace {

using Clock = std::chrono::steady_clock;

// How long a transfer waits for a lock that a start's clean-up holds for a
// moment before it takes the file as another transfer's.
constexpr auto kLockWait = std::chrono::milliseconds(300);

// The lock, taken without blocking and tried again until the deadline or
// the stop; 0, or why not (EWOULDBLOCK: somebody still holds it).
int LockWithin(int fd, int operation, Clock::time_point deadline, const std::stop_token& stop) {
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return 0;
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || Clock::now() >= deadline || stop.stop_requested()) return error;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// A transfer holds its file with a shared lock from the moment it made it
// until its owner lets go; whoever deletes what stands at the target's name
// takes the exclusive lock first, so nobody deletes a file a transfer holds.
// Both open the file for reading and writing: where flock is emulated with
// byte-range locks (NFS), a shared lock needs a descriptor open for reading
// and an exclusive one a descriptor open for writing.
// 0 once the name is free; else why it is not: ENOENT when nothing stands
// there or the file found no longer does, EWOULDBLOCK when a transfer holds
// the file, the open's error for a name that cannot be opened for reading
// and writing, EISDIR for a folder among them (nothing is deleted then).
int RemoveLeftover(const std::filesystem::path& path, Clock::time_point lockDeadline, const std::stop_token& stop) {
  const FileHandle file(open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file) {
    const int error = errno;
    // No transfer writes through a symbolic link; removing the link leaves its target as it is.
    struct stat link {};
    if (error == ELOOP && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      return unlink(path.c_str()) == 0 ? 0 : errno;
    return error;
  }
  if (const int error = LockWithin(file.fd(), LOCK_EX, lockDeadline, stop)) return error;
  if (!NamesFile(path, file.fd())) return ENOENT;
  return unlink(path.c_str()) == 0 ? 0 : errno;
}

}  // namespace

struct DownloadState {
  std::atomic<std::int64_t> bytesDone{0};
  std::atomic<bool> finished{false};  // the thread is past its last event
  std::mutex mutex;
  std::string error;  // guarded by mutex
  FileHandle file;    // guarded by mutex
};

namespace {

// What one transfer's callbacks share; lives on the transfer's thread.
struct Transfer {
  Transfer(const DownloadSettings& settings, DownloadState& state, std::stop_token stop)
      : settings(settings), state(state), stop(std::move(stop)) {}
  const DownloadSettings& settings;
  DownloadState& state;
  std::stop_token stop;
  CURL* curl = nullptr;
  int fd = -1;          // the target, made by this transfer and locked
  bool opened = false;  // fd was made: a failure deletes that file
  FileHandle written;   // the target reopened for reading at the transfer's end, locked too
  Clock::time_point start = Clock::now(), lastData = start;
  bool bodyStarted = false;
  std::int64_t announced = -1;  // the size the server announced; -1: none
  std::string why;  // set by a callback that ends the transfer

  bool Stopped() const { return stop.stop_requested(); }
  int Event(int code, std::int64_t value) const {
    return Stopped() || !settings.onEvent ? 0 : settings.onEvent(code, value);
  }
};

constexpr const char* kStoppedText = "下载已停止";

std::string WriteFailure(const Transfer& t, int error) {
  return "无法写入文件 " + t.settings.targetFile.string() + "（" + FileErrorReason(error) + "）";
}

// The size the current response announces; -1 when it announces none. Read
// from the header itself: libcurl may drop it for a chunked body, which
// then may not grow beyond it either.
std::int64_t AnnouncedSize(CURL* curl) {
  curl_header* header = nullptr;
  if (curl_easy_header(curl, "Content-Length", 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return -1;
  const std::string_view value = header->value;
  std::int64_t size = -1;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  return error == std::errc() && end == value.data() + value.size() ? size : -1;
}

// At the end of each response's header lines: the final response's size is
// the total (a redirect's own headers come first and are passed over).
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (bytes > 2 || (data[0] != '\r' && data[0] != '\n')) return bytes;
  long status = 0;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
  if (status / 100 == 3) return bytes;
  t.bodyStarted = true;
  t.lastData = Clock::now();
  if (const std::int64_t total = status == 200 ? AnnouncedSize(t.curl) : -1; total >= 0) {
    if (total > t.settings.bounds.maxBytes) {
      t.why = "文件太大：服务器告知" + std::to_string(total) + "字节，最多可以下载" +
              std::to_string(t.settings.bounds.maxBytes) + "字节";
      return 0;  // ends the transfer before any of the body is written
    }
    t.announced = total;
    t.Event(kDownloadTotalSize, total);
  }
  return bytes;
}

// Why the bytes may not be written after those written so far; empty when they may.
std::string BeyondBounds(const Transfer& t, size_t bytes) {
  const std::int64_t after = t.state.bytesDone.load(std::memory_order_relaxed) + static_cast<std::int64_t>(bytes);
  if (after > t.settings.bounds.maxBytes)
    return "文件太大：收到的数据超过了最多可以下载的" + std::to_string(t.settings.bounds.maxBytes) + "字节";
  if (t.announced >= 0 && after > t.announced)
    return "服务器发送的数据多于它告知的" + std::to_string(t.announced) + "字节";
  return {};
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  t.why = BeyondBounds(t, bytes);
  if (!t.why.empty()) return 0;  // ends the transfer before the bytes are written
  for (size_t done = 0; done < bytes;) {
    const ssize_t n = write(t.fd, data + done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      t.why = WriteFailure(t, errno);
      return 0;  // ends the transfer with an error
    }
    done += static_cast<size_t>(n);
    t.state.bytesDone.fetch_add(n, std::memory_order_relaxed);
  }
  t.lastData = Clock::now();
  return bytes;
}

// Called often while the transfer runs: the stop request and the time-outs
// that libcurl does not measure itself.
int CheckProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.Stopped()) {
    t.why = kStoppedText;
    return 1;
  }
  const auto now = Clock::now();
  if (!t.bodyStarted) {
    curl_off_t connectedAfter = 0;  // microseconds, 0 until the TLS handshake is done
    curl_easy_getinfo(t.curl, CURLINFO_APPCONNECT_TIME_T, &connectedAfter);
    if (connectedAfter > 0 && now - t.start - std::chrono::microseconds(connectedAfter) >
                                  std::chrono::milliseconds(t.settings.responseTimeoutMs)) {
      t.why = "服务器没有回应";
      return 1;
    }
  } else if (now - t.lastData > std::chrono::milliseconds(t.settings.stallTimeoutMs)) {
    t.why = "下载中断：服务器长时间没有发送数据";
    return 1;
  }
  return 0;
}

// Why the target could not be had, from a lock's or a clean-up's error:
// EWOULDBLOCK is a lock still held when the wait ended, or the stop.
std::string TargetFailure(const Transfer& t, int error) {
  if (error != EWOULDBLOCK) return WriteFailure(t, error);
  if (t.Stopped()) return kStoppedText;
  return "文件 " + t.settings.targetFile.string() + " 正在被另一个下载使用";
}

// Makes the target as a new file, open for reading and writing (see
// RemoveLeftover), and locks it, so that neither a clean-up nor another
// transfer takes it while it is written and read back. What stands at the
// name already is replaced only when the event routine answers 0 and it is
// no folder and no file that a transfer holds: nothing is written through a
// link, into a pipe or into a file made by another, and no open waits. The
// wait for a clean-up's lock is counted from that answer.
bool OpenTarget(Transfer& t) {
  const std::filesystem::path& target = t.settings.targetFile;
  Clock::time_point lockDeadline = Clock::now() + kLockWait;
  bool asked = false;
  while (!t.Stopped()) {
    t.fd = open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (t.fd >= 0) {
      const int lockError = LockWithin(t.fd, LOCK_SH, lockDeadline, t.stop);
      const bool named = NamesFile(target, t.fd);
      if (!lockError && named) {
        t.opened = true;
        return true;
      }
      // The new file is this transfer's own even unlocked: it goes while its name still names it.
      if (lockError && named) unlink(target.c_str());
      close(t.fd);
      t.fd = -1;
      if (lockError) {
        t.why = TargetFailure(t, lockError);
        return false;
      }
      // A clean-up deleted the new file before it was locked: it is made again.
    } else if (errno != EEXIST) {
      t.why = WriteFailure(t, errno);
      return false;
    } else {
      if (!asked) {
        if (t.Event(kDownloadTargetExists, 0) != 0) {
          t.why = "文件 " + target.string() + " 已经存在";
          return false;
        }
        asked = true;
        lockDeadline = Clock::now() + kLockWait;
      }
      const int removeError = RemoveLeftover(target, lockDeadline, t.stop);
      if (removeError && removeError != ENOENT) {
        t.why = TargetFailure(t, removeError);
        return false;
      }
    }
    if (Clock::now() >= lockDeadline) {
      t.why = "文件 " + target.string() + " 打开时一再被删除";
      return false;
    }
  }
  t.why = kStoppedText;
  return false;
}

// The transfer itself; the empty text when it ended without error.
std::string Perform(Transfer& t) {
  if (!OpenTarget(t)) return t.why;
  CURL* curl = t.curl = curl_easy_init();
  if (!curl) return "无法开始下载";
  char errorText[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, t.settings.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  ApplyPeerChecks(curl);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.settings.connectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, t.settings.bounds.lowSpeedBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, t.settings.bounds.lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReadHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  SetTransferCallbacks(curl, &WriteBody, &CheckProgress, &t);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  t.curl = nullptr;
  const int syncError = fsync(t.fd) == 0 ? 0 : errno;
  // The owner reads what was written through this very file, whatever its
  // name names by then, and holds it locked as the transfer did: both
  // descriptors share the lock until the one written through is closed.
  t.written = FileHandle(open(("/proc/self/fd/" + std::to_string(t.fd)).c_str(), O_RDONLY | O_CLOEXEC));
  int reopenError = t.written ? 0 : errno;
  if (t.written && flock(t.written.fd(), LOCK_SH | LOCK_NB) != 0) {
    reopenError = errno;
    t.written = FileHandle();
  }

  if (result != CURLE_OK) {
    if (!t.why.empty()) return t.why;
    if (result == CURLE_HTTP_RETURNED_ERROR) return "服务器回应 HTTP " + std::to_string(status);
    // Once the body has begun, only the rate's bound ends a transfer with a time-out.
    if (result == CURLE_OPERATION_TIMEDOUT && t.bodyStarted)
      return "下载中断：服务器发送得太慢（连续" + std::to_string(t.settings.bounds.lowSpeedSeconds) + "秒每秒不到" +
             std::to_string(t.settings.bounds.lowSpeedBytesPerSecond) + "字节）";
    return TransferFailure(result, errorText);
  }
  if (status != 200) return "服务器回应 HTTP " + std::to_string(status);
  if (syncError) return WriteFailure(t, syncError);
  if (!t.written) return "无法读取文件 " + t.settings.targetFile.string() + "（" + FileErrorReason(reopenError) + "）";
  return {};
}

// Closes the descriptor written through, after the transfer's outcome
// `error`; the outcome once the descriptor is closed. A transfer that
// failed deletes its own file, while it still holds it locked, and only
// when the target's name still names it.
std::string CloseTarget(Transfer& t, std::string error) {
  if (!t.opened) return error;
  if (error.empty()) {
    const int closeError = close(t.fd) == 0 ? 0 : errno;
    t.fd = -1;
    if (!closeError) return error;
    error = WriteFailure(t, closeError);
  }
  const int held = t.fd >= 0 ? t.fd : t.written.fd();
  if (held >= 0 && NamesFile(t.settings.targetFile, held)) unlink(t.settings.targetFile.c_str());
  if (t.fd >= 0) close(t.fd);
  t.fd = -1;
  t.written = FileHandle();
  return error;
}

}  // namespace

DownloadTask::DownloadTask() : state_(std::make_shared<DownloadState>()) {}

DownloadTask::~DownloadTask() { DownloadTaskStop(*this); }

bool DownloadTaskStart(DownloadTask& task, const DownloadSettings& settings) {
  if (task.thread_.joinable() && !task.state_->finished.load()) return false;
  if (!IsHttpsAddress(settings.url)) return false;
  DownloadTaskStop(task);
  task.state_ = std::make_shared<DownloadState>();
  task.thread_ = std::jthread([settings, state = task.state_](std::stop_token stop) {
    Transfer transfer(settings, *state, std::move(stop));
    std::string error = CloseTarget(transfer, Perform(transfer));
    {
      std::lock_guard lock(state->mutex);
      state->error = std::move(error);
      if (state->error.empty()) state->file = std::move(transfer.written);
    }
    transfer.Event(kDownloadEnded, state->bytesDone.load());
    state->finished.store(true);
  });
  return true;
}

std::int64_t DownloadTaskBytesDone(const DownloadTask& task) { return task.state_->bytesDone.load(); }

std::string DownloadTaskError(const DownloadTask& task) {
  std::lock_guard lock(task.state_->mutex);
  return task.state_->error;
}

FileHandle DownloadTaskTakeFile(DownloadTask& task) {
  std::lock_guard lock(task.state_->mutex);
  return std::move(task.state_->file);
}

void DownloadTaskStop(DownloadTask& task) {
  if (!task.thread_.joinable()) return;
  task.thread_.request_stop();
  task.thread_.join();
}

void DeleteLeftoverDownload(const std::filesystem::path& path) { RemoveLeftover(path, Clock::now(), {}); }

}  // namespace morvane
