#include "download.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <mutex>
#include <string_view>

#include "curl_setup.h"
#include "platform/files/file_error.h"

namespace morvane {

namespace {

using Clock = std::chrono::steady_clock;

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
  int fd = -1;
  bool opened = false;  // the target was opened for writing: a failure deletes it
  FileHandle written;   // the target reopened for reading at the transfer's end
  Clock::time_point start = Clock::now(), lastData = start;
  bool bodyStarted = false;
  std::int64_t announced = -1;  // the size the server announced; -1: none
  std::string why;  // set by a callback that ends the transfer

  bool Stopped() const { return stop.stop_requested(); }
  int Event(int code, std::int64_t value) const {
    return Stopped() || !settings.onEvent ? 0 : settings.onEvent(code, value);
  }
};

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
    t.why = "下载已停止";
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

// Opens the target for writing and locks it, so that neither another
// transfer nor a start's clean-up takes it while it is written and read
// back; an existing file is written over only when the event routine
// answers 0 and nobody holds it.
bool OpenTarget(Transfer& t) {
  const std::filesystem::path& target = t.settings.targetFile;
  std::error_code error;
  if (std::filesystem::exists(target, error) && t.Event(kDownloadTargetExists, 0) != 0) {
    t.why = "文件 " + target.string() + " 已经存在";
    return false;
  }
  // A clean-up may delete the name between the open and the lock: the
  // file is then opened again under the name.
  for (int attempt = 0; attempt < 3; ++attempt) {
    t.fd = open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (t.fd < 0) {
      t.why = WriteFailure(t, errno);
      return false;
    }
    if (flock(t.fd, LOCK_EX | LOCK_NB) != 0) {
      const int lockError = errno;
      close(t.fd);
      t.why = lockError == EWOULDBLOCK ? "文件 " + target.string() + " 正在被另一个下载使用"
                                       : WriteFailure(t, lockError);
      return false;
    }
    if (NamesFile(target, t.fd)) {
      t.opened = true;
      if (ftruncate(t.fd, 0) == 0) return true;
      t.why = WriteFailure(t, errno);
      close(t.fd);
      return false;
    }
    close(t.fd);
  }
  t.why = "文件 " + target.string() + " 打开时一再被删除";
  return false;
}

// The transfer itself; the empty text when it ended without error.
std::string Perform(Transfer& t) {
  if (!OpenTarget(t)) return t.why;
  CURL* curl = t.curl = curl_easy_init();
  if (!curl) {
    close(t.fd);
    return "无法开始下载";
  }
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
  // The owner reads what was written through this very file, whatever its name names by then.
  t.written = FileHandle(open(("/proc/self/fd/" + std::to_string(t.fd)).c_str(), O_RDONLY | O_CLOEXEC));
  const int reopenError = t.written ? 0 : errno;
  // The file stays locked while it is read back: shared, so that both
  // descriptors may hold it until the one written through is closed.
  if (t.written) {
    flock(t.fd, LOCK_SH);
    flock(t.written.fd(), LOCK_SH | LOCK_NB);
  }
  const int closeError = close(t.fd) == 0 ? 0 : errno;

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
  if (syncError || closeError) return WriteFailure(t, syncError ? syncError : closeError);
  if (!t.written) return "无法读取文件 " + t.settings.targetFile.string() + "（" + FileErrorReason(reopenError) + "）";
  return {};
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
    std::string error = Perform(transfer);
    // A refused or failed transfer leaves nothing behind.
    if (!error.empty() && transfer.opened) {
      std::error_code ignored;
      std::filesystem::remove(settings.targetFile, ignored);
    }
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

void DeleteLeftoverDownload(const std::filesystem::path& path) {
  const FileHandle file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  // A new file of that name, made meanwhile, is another transfer's.
  if (file && (flock(file.fd(), LOCK_EX | LOCK_NB) != 0 || !NamesFile(path, file.fd()))) return;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace morvane
