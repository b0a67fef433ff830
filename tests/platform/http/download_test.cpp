#include "platform/http/download.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files/file_bytes.h"
#include "platform/files/scratch_folder.h"
#include "platform/http/local_https_server.h"
#include "platform/http/curl_setup.h"

namespace {
enum class FlockRule {
  Real,
  // As where flock is emulated with byte-range locks (NFS): a shared lock
  // needs a descriptor open for reading, an exclusive one a descriptor open
  // for writing.
  AsOnNfs,
  NoLocks,  // as on NFS without a lock manager
};
std::atomic<FlockRule> flockRule{FlockRule::Real};
}  // namespace

// Takes the place of libc's flock for the code linked into this program.
extern "C" int flock(int fd, int operation) noexcept {
  const int access = fcntl(fd, F_GETFL) & O_ACCMODE;
  switch (flockRule.load()) {
    case FlockRule::Real:
      break;
    case FlockRule::AsOnNfs:
      if (((operation & LOCK_SH) && access == O_WRONLY) || ((operation & LOCK_EX) && access == O_RDONLY)) {
        errno = EBADF;
        return -1;
      }
      break;
    case FlockRule::NoLocks:
      errno = ENOLCK;
      return -1;
  }
  return static_cast<int>(syscall(SYS_flock, fd, operation));
}

namespace morvane {
namespace {

using namespace std::chrono_literals;
using morvane::testing::HttpsRoute;
using morvane::testing::LocalHttpsServer;
using Event = std::pair<int, std::int64_t>;

// Makes flock follow a rule while it lives.
class FlockFollows {
 public:
  explicit FlockFollows(FlockRule rule) { flockRule = rule; }
  ~FlockFollows() { flockRule = FlockRule::Real; }
  FlockFollows(const FlockFollows&) = delete;
  FlockFollows& operator=(const FlockFollows&) = delete;
};

// Events as the transfer's thread reports them.
class EventLog {
 public:
  explicit EventLog(int answer = 0, std::chrono::milliseconds answerAfter = 0ms)
      : answer_(answer), answerAfter_(answerAfter) {}
  DownloadEventRoutine routine() {
    return [this](int code, std::int64_t value) {
      if (code == kDownloadTargetExists) std::this_thread::sleep_for(answerAfter_);
      std::lock_guard lock(mutex_);
      events_.emplace_back(code, value);
      return code == kDownloadTargetExists ? answer_ : 0;
    };
  }
  std::vector<Event> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  bool WaitForEnd(std::chrono::milliseconds timeout = 15s) const {
    for (const auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(5ms)) {
      std::lock_guard lock(mutex_);
      if (!events_.empty() && events_.back().first == kDownloadEnded) return true;
    }
    return false;
  }

 private:
  const int answer_;
  const std::chrono::milliseconds answerAfter_;
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

class Download : public ::testing::Test {
 protected:
  static constexpr std::int64_t kMaxBytes = 256 * 1024;
  void SetUp() override { SetCertificateAuthorityFile(server_.certificate()); }
  void TearDown() override { SetCertificateAuthorityFile({}); }
  DownloadSettings Settings(const std::string& url, EventLog& log) {
    DownloadSettings settings;
    settings.url = url;
    settings.targetFile = folder_ / "tessel.temp";
    settings.bounds.maxBytes = kMaxBytes;
    settings.onEvent = log.routine();
    return settings;
  }
  // The transfer ends whole, and the file it hands over is the one its target names.
  void ExpectHandedOverUnderItsName(const EventLog& log, DownloadTask& task, const std::string& body) {
    ASSERT_TRUE(log.WaitForEnd());
    EXPECT_EQ(DownloadTaskError(task), "");
    const FileHandle file = DownloadTaskTakeFile(task);
    ASSERT_TRUE(file);
    EXPECT_TRUE(NamesFile(folder_ / "tessel.temp", file.fd()));
    EXPECT_TRUE(ReadHandleBytes(file, body.size()) == body);
  }

  LocalHttpsServer server_;
  const testing::ScratchFolder folder_{"morvane_download"};
};

std::string Bytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

TEST_F(Download, ReportsTheTotalAndTheEndAndSaysWhyItFailed) {
  const std::string body = Bytes(70000);
  const auto size = static_cast<std::int64_t>(body.size());
  server_.setRoute("/whole", {.body = body, .chunkBytes = 8192});
  server_.setRoute("/cut", {.body = body, .announcedLength = body.size() + 100});
  server_.setRoute("/missing", {.status = 404, .body = "not here"});
  server_.setRoute("/moved", {.status = 302, .location = server_.url("/whole")});
  server_.setRoute("/to-http", {.status = 302, .location = "http://" + server_.host() + "/whole"});
  server_.setRoute("/late", {.body = body, .delayMs = 3000});
  server_.setRoute("/stalls", {.body = body, .chunkBytes = 40000, .pauseMs = 3000});
  LocalHttpsServer stranger;  // its certificate is nobody's authority
  stranger.setRoute("/whole", {.body = body});

  const struct {
    std::string name, url;
    std::vector<Event> events;
    const char* error;  // a part of the reason; empty: success
    FlockRule flockRule = FlockRule::Real;
  } cases[] = {
      {"complete", server_.url("/whole"), {{3, size}, {4, size}}, ""},
      {"redirected", server_.url("/moved"), {{3, size}, {4, size}}, ""},
      {"cut off", server_.url("/cut"), {{3, size + 100}, {4, size}}, "连接在文件传完之前断开"},
      {"an error page", server_.url("/missing"), {{4, 0}}, "HTTP 404"},
      {"redirected to http", server_.url("/to-http"), {{4, 0}}, "只从https地址下载"},
      {"an unchecked certificate", stranger.url("/whole"), {{4, 0}}, "证书没有通过检查"},
      {"no response in time", server_.url("/late"), {{4, 0}}, "服务器没有回应"},
      {"a pause in the body", server_.url("/stalls"), {{3, size}, {4, 40000}}, "下载中断"},
      {"complete, flock as on NFS", server_.url("/whole"), {{3, size}, {4, size}}, "", FlockRule::AsOnNfs},
      {"an error page, flock as on NFS", server_.url("/missing"), {{4, 0}}, "HTTP 404", FlockRule::AsOnNfs},
      {"no lock to be had", server_.url("/whole"), {{4, 0}}, "无法写入文件", FlockRule::NoLocks},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(folder_ / "tessel.temp");
    const FlockFollows rule(c.flockRule);
    EventLog log;
    DownloadTask task;
    DownloadSettings settings = Settings(c.url, log);
    settings.responseTimeoutMs = 1000;
    settings.stallTimeoutMs = 1000;
    ASSERT_TRUE(DownloadTaskStart(task, settings)) << c.name;
    ASSERT_TRUE(log.WaitForEnd()) << c.name;
    EXPECT_EQ(log.events(), c.events) << c.name;
    const std::string error = DownloadTaskError(task);
    if (*c.error)
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    else
      EXPECT_EQ(error, "") << c.name;
    EXPECT_EQ(DownloadTaskBytesDone(task), c.events.back().second) << c.name;
    // A transfer that failed leaves no file; one that succeeded, every byte sent.
    if (*c.error)
      EXPECT_FALSE(std::filesystem::exists(settings.targetFile)) << c.name;
    else
      EXPECT_EQ(ReadFileBytes(settings.targetFile), body) << c.name;
    // Only a transfer that succeeded hands over its file.
    EXPECT_EQ(static_cast<bool>(DownloadTaskTakeFile(task)), !*c.error) << c.name;
  }
}

TEST_F(Download, StopsWhatIsTooLargeOrTooSlowAndLeavesNoFile) {
  const std::string block(64 * 1024, '\0');
  const std::string body = Bytes(100000);
  server_.setRoute("/huge", {.body = body, .announcedLength = std::size_t{700} << 20});
  server_.setRoute("/endless", {.body = block, .announcedLength = -1, .endless = true});
  server_.setRoute("/longer", {.body = Bytes(2 * kMaxBytes), .announcedLength = 1000, .chunkBytes = 8192,
                               .chunked = true});
  server_.setRoute("/longer-endless",
                   {.body = block, .announcedLength = 1000, .endless = true, .chunked = true});
  server_.setRoute("/drip", {.body = body, .chunkBytes = 1, .pauseMs = 300});

  const struct {
    std::string name, url;
    const char* error;  // a part of the reason
  } cases[] = {
      {"a size announced beyond the bound", server_.url("/huge"), "文件太大：服务器告知734003200字节"},
      {"an endless body without a length", server_.url("/endless"), "超过了最多可以下载的262144字节"},
      {"a body longer than its length", server_.url("/longer"), "多于它告知的1000字节"},
      {"an endless body with a wrong length", server_.url("/longer-endless"), "多于它告知的1000字节"},
      {"a drip", server_.url("/drip"), "服务器发送得太慢（连续1秒每秒不到2000字节）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventLog log;
    DownloadTask task;
    DownloadSettings settings = Settings(c.url, log);
    settings.bounds.lowSpeedBytesPerSecond = 2000;
    settings.bounds.lowSpeedSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(DownloadTaskStart(task, settings));
    ASSERT_TRUE(log.WaitForEnd());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    const std::string error = DownloadTaskError(task);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_LE(DownloadTaskBytesDone(task), kMaxBytes);
    EXPECT_EQ(log.events().back(), Event(kDownloadEnded, DownloadTaskBytesDone(task)));
    EXPECT_FALSE(std::filesystem::exists(settings.targetFile));
    EXPECT_FALSE(DownloadTaskTakeFile(task));
  }
}

// Another file takes the target's name while the transfer runs: one that
// succeeds hands over the file it wrote, one that fails deletes only that
// file, and the other file stays either way.
TEST_F(Download, AFileThatTookTheNameIsNeitherHandedOverNorDeleted) {
  const std::string body = Bytes(70000);
  server_.setRoute("/whole", {.body = body, .chunkBytes = 10000, .pauseMs = 30});
  server_.setRoute("/cut", {.body = body, .announcedLength = body.size() + 100, .chunkBytes = 10000, .pauseMs = 30});
  const std::filesystem::path target = folder_ / "tessel.temp";
  for (const bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds ? "succeeds" : "fails");
    EventLog log;
    DownloadTask task;
    ASSERT_TRUE(DownloadTaskStart(task, Settings(server_.url(succeeds ? "/whole" : "/cut"), log)));
    while (DownloadTaskBytesDone(task) == 0) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(WriteFileAtomically(target, "another file"));
    ASSERT_TRUE(log.WaitForEnd());
    EXPECT_EQ(DownloadTaskError(task).empty(), succeeds) << DownloadTaskError(task);
    EXPECT_EQ(ReadFileBytes(target), "another file");

    const FileHandle file = DownloadTaskTakeFile(task);
    ASSERT_EQ(static_cast<bool>(file), succeeds);
    if (succeeds) {
      EXPECT_TRUE(ReadHandleBytes(file, body.size()) == body);
      EXPECT_EQ(fcntl(file.fd(), F_GETFL) & O_ACCMODE, O_RDONLY);
      EXPECT_FALSE(DownloadTaskTakeFile(task));  // handed over once
    }
    std::filesystem::remove(target);
  }
}

// Whatever stands at the target's name when the transfer begins is
// replaced with a new file, or the transfer is refused; nothing is written
// through a link, no open waits on a pipe, and nothing outside changes.
TEST_F(Download, WhatStandsAtTheTargetIsReplacedWithANewFileOrRefusedAtOnce) {
  const std::string body = Bytes(70000);
  server_.setRoute("/whole", {.body = body});
  const testing::ScratchFolder outside{"morvane_download_outside"};
  const std::filesystem::path target = folder_ / "tessel.temp", outsideFile = outside / "file";
  const struct {
    const char* name;
    std::function<int()> plant;  // 0 once planted
    const char* error;           // a part of the reason; empty: replaced
  } cases[] = {
      {"a hard link to a file outside", [&] { return link(outsideFile.c_str(), target.c_str()); }, ""},
      {"a symbolic link to a file outside", [&] { return symlink(outsideFile.c_str(), target.c_str()); }, ""},
      {"a FIFO", [&] { return mkfifo(target.c_str(), 0644); }, ""},
      {"a folder", [&] { return mkdir(target.c_str(), 0755); }, "该名称是一个文件夹"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.clear();
    ASSERT_TRUE(WriteFileAtomically(outsideFile, "outside"));
    ASSERT_EQ(c.plant(), 0);
    EventLog log;
    DownloadTask task;
    ASSERT_TRUE(DownloadTaskStart(task, Settings(server_.url("/whole"), log)));
    ASSERT_TRUE(log.WaitForEnd(5s));
    EXPECT_EQ(log.events().front(), Event(kDownloadTargetExists, 0));
    const std::string error = DownloadTaskError(task);
    struct stat info {};
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_TRUE(S_ISDIR(info.st_mode));
    } else {
      EXPECT_EQ(error, "");
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_nlink, 1u);
      EXPECT_TRUE(ReadFileBytes(target) == body);
    }
    EXPECT_TRUE(ReadFileBytes(outsideFile) == "outside");
    const auto start = std::chrono::steady_clock::now();
    DownloadTaskStop(task);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
}

TEST_F(Download, FetchesOnlyHttpsAddresses) {
  server_.setRoute("/whole", {.body = "x"});
  for (const std::string& url : {"http://" + server_.host() + "/whole", std::string("ftp://127.0.0.1/x"),
                                std::string("/whole"), std::string()}) {
    EventLog log;
    DownloadTask task;
    EXPECT_FALSE(DownloadTaskStart(task, Settings(url, log))) << url;
    DownloadTaskStop(task);
    EXPECT_TRUE(log.events().empty()) << url;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tessel.temp")) << url;
  }
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(Download, AsksBeforeWritingOverAnExistingFile) {
  server_.setRoute("/whole", {.body = "new"});
  for (const int answer : {0, 1}) {
    ASSERT_TRUE(WriteFileAtomically(folder_ / "tessel.temp", "old file"));
    EventLog log(answer);
    DownloadTask task;
    ASSERT_TRUE(DownloadTaskStart(task, Settings(server_.url("/whole"), log)));
    ASSERT_TRUE(log.WaitForEnd());
    EXPECT_EQ(log.events().front(), Event(kDownloadTargetExists, 0));
    EXPECT_EQ(ReadFileBytes(folder_ / "tessel.temp"), answer == 0 ? "new" : "old file");
    EXPECT_EQ(DownloadTaskError(task).empty(), answer == 0);
  }
}

TEST_F(Download, AStopEndsTheTransferSoonAndNoEventFollows) {
  const std::string body = Bytes(200000);
  server_.setRoute("/slow", {.body = body, .chunkBytes = 4000, .pauseMs = 50});
  EventLog log;
  DownloadTask task;
  ASSERT_TRUE(DownloadTaskStart(task, Settings(server_.url("/slow"), log)));
  // A second transfer does not start while one runs.
  EXPECT_FALSE(DownloadTaskStart(task, Settings(server_.url("/slow"), log)));
  while (DownloadTaskBytesDone(task) == 0) std::this_thread::sleep_for(5ms);

  const auto start = std::chrono::steady_clock::now();
  DownloadTaskStop(task);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(log.events(), (std::vector<Event>{{kDownloadTotalSize, static_cast<std::int64_t>(body.size())}}));
  EXPECT_LT(DownloadTaskBytesDone(task), static_cast<std::int64_t>(body.size()));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "tessel.temp"));  // a part of a file is no file
}

// The file is locked from its first byte until its owner lets go of the
// file handed over: no clean-up deletes it and no second transfer writes
// over it meanwhile; afterwards a clean-up deletes it.
TEST_F(Download, AFileBeingWrittenOrCheckedIsNeitherDeletedNorWrittenOver) {
  const std::string body = Bytes(100000);
  server_.setRoute("/slow", {.body = body, .chunkBytes = 10000, .pauseMs = 50});
  server_.setRoute("/other", {.body = "another program"});
  const std::filesystem::path target = folder_ / "tessel.temp";
  EventLog log;
  DownloadTask task;
  ASSERT_TRUE(DownloadTaskStart(task, Settings(server_.url("/slow"), log)));
  while (DownloadTaskBytesDone(task) == 0) std::this_thread::sleep_for(5ms);

  DeleteLeftoverDownload(target);
  EXPECT_TRUE(std::filesystem::exists(target));
  EventLog otherLog;
  DownloadTask other;
  ASSERT_TRUE(DownloadTaskStart(other, Settings(server_.url("/other"), otherLog)));
  ASSERT_TRUE(otherLog.WaitForEnd());
  EXPECT_NE(DownloadTaskError(other).find("正在被另一个下载使用"), std::string::npos) << DownloadTaskError(other);

  ASSERT_TRUE(log.WaitForEnd());
  ASSERT_EQ(DownloadTaskError(task), "");
  EXPECT_EQ(ReadFileBytes(target), body);
  FileHandle file = DownloadTaskTakeFile(task);
  DeleteLeftoverDownload(target);
  EXPECT_TRUE(std::filesystem::exists(target));
  file = FileHandle();
  DeleteLeftoverDownload(target);
  EXPECT_FALSE(std::filesystem::exists(target));
}

// A start's clean-up holds a leftover's lock for a moment before it deletes
// it: a transfer that meets that lock waits, counted from the answer to
// whether it may replace the leftover, and then makes its file. A stop ends
// the wait and leaves the leftover to the clean-up.
TEST_F(Download, WaitsAMomentForACleanUpsLock) {
  server_.setRoute("/whole", {.body = "new"});
  const std::filesystem::path target = folder_ / "tessel.temp";
  const struct {
    const char* name;
    std::chrono::milliseconds answerAfter;
    bool stop;          // the transfer is stopped instead of the lock let go
    const char* error;  // empty: success
  } cases[] = {
      {"the lock let go", 0ms, false, ""},
      {"the lock let go after a slow answer", 400ms, false, ""},
      {"a stop during the wait", 0ms, true, "下载已停止"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.clear();
    ASSERT_TRUE(WriteFileAtomically(target, "left by a crash"));
    FileHandle cleanUp(open(target.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(cleanUp.fd(), LOCK_EX), 0);
    EventLog log(0, c.answerAfter);
    DownloadTask task;
    ASSERT_TRUE(DownloadTaskStart(task, Settings(server_.url("/whole"), log)));
    std::this_thread::sleep_for(c.answerAfter + 50ms);
    if (c.stop) {
      DownloadTaskStop(task);
    } else {
      ASSERT_EQ(unlink(target.c_str()), 0);
      cleanUp = FileHandle();
      ASSERT_TRUE(log.WaitForEnd());
    }
    EXPECT_EQ(DownloadTaskError(task), c.error);
    EXPECT_EQ(ReadFileBytes(target), c.stop ? "left by a crash" : "new");
  }
}

// Runs the clean-up in a child process as the user nobody.
void CleanUpAsAnotherUser(const std::filesystem::path& path) {
  const pid_t child = fork();
  if (child == 0) {
    const gid_t nobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
    DeleteLeftoverDownload(path);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A start's clean-up deletes only what it could open and lock: a file a
// transfer holds stays, also when the clean-up cannot even open it, and a
// symbolic link goes while its target stays as it is.
TEST_F(Download, ACleanUpDeletesOnlyALeftoverItCouldLock) {
  const std::string body = Bytes(100000);
  server_.setRoute("/slow", {.body = body, .chunkBytes = 10000, .pauseMs = 50});
  const testing::ScratchFolder outside{"morvane_download_outside"};
  const std::filesystem::path target = folder_ / "tessel.temp", outsideFile = outside / "file";
  enum class Plant { Leftover, SymbolicLink, UnreadableDownload };
  const struct {
    const char* name;
    Plant plant;
    bool stays;
    FlockRule flockRule = FlockRule::Real;
  } cases[] = {
      {"a file left by a crash", Plant::Leftover, false},
      {"a file left by a crash, flock as on NFS", Plant::Leftover, false, FlockRule::AsOnNfs},
      {"a symbolic link to a file outside", Plant::SymbolicLink, false},
      {"a file being downloaded that another user cannot open", Plant::UnreadableDownload, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.clear();
    ASSERT_TRUE(WriteFileAtomically(outsideFile, "outside"));
    EventLog log;
    DownloadTask task;
    const FlockFollows rule(c.flockRule);
    switch (c.plant) {
      case Plant::Leftover:
        ASSERT_TRUE(WriteFileAtomically(target, "cut off"));
        DeleteLeftoverDownload(target);
        break;
      case Plant::SymbolicLink:
        ASSERT_EQ(symlink(outsideFile.c_str(), target.c_str()), 0);
        DeleteLeftoverDownload(target);
        break;
      case Plant::UnreadableDownload:
        if (geteuid() != 0) {
          std::cout << "skipped: only root can run the clean-up as another user\n";
          continue;
        }
        ASSERT_TRUE(DownloadTaskStart(task, Settings(server_.url("/slow"), log)));
        while (DownloadTaskBytesDone(task) == 0) std::this_thread::sleep_for(5ms);
        // The other user could delete any file of the folder, but cannot open this one.
        ASSERT_EQ(chmod(folder_.path().c_str(), 0777), 0);
        ASSERT_EQ(chmod(target.c_str(), 0), 0);
        CleanUpAsAnotherUser(target);
        break;
    }
    struct stat info {};
    EXPECT_EQ(lstat(target.c_str(), &info) == 0, c.stays);
    EXPECT_TRUE(ReadFileBytes(outsideFile) == "outside");
    if (c.plant == Plant::UnreadableDownload) ExpectHandedOverUnderItsName(log, task, body);
  }
}

// Clean-ups of other starts run again and again while downloads make,
// write and hand over their files: not one of those files is deleted, and
// no download takes a clean-up for another download.
TEST_F(Download, DownloadsKeepTheirFilesWhileCleanUpsRun) {
  const std::string body = Bytes(4000);
  server_.setRoute("/small", {.body = body});
  const std::filesystem::path target = folder_ / "tessel.temp";
  std::vector<std::jthread> cleanUps;
  for (int i = 0; i < 2; ++i)
    cleanUps.emplace_back([&](std::stop_token stop) {
      while (!stop.stop_requested()) DeleteLeftoverDownload(target);
    });
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    EventLog log;
    DownloadTask task;
    ASSERT_TRUE(DownloadTaskStart(task, Settings(server_.url("/small"), log)));
    ExpectHandedOverUnderItsName(log, task, body);
  }
}

}  // namespace
}  // namespace morvane
