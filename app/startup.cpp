#include "startup.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "app/calculator_library.h"
#include "core/db/database_schema.h"
#include "app/draw_loading.h"
#include "app/self_update.h"
#include "core/globals.h"
#include "app/version_check.h"
#include "core/shutdown.h"
#include "favourites/plan_store.h"
#include "platform/files/data_directory.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_error.h"
#include "platform/files/folder_lock.h"
#include "platform/http/download.h"
#include "platform/ui/host.h"
#include "resources/embedded.h"

namespace morvane {

namespace {

std::mutex hooksMutex;
UpdateCheck updateCheck;

void StopWorkers() {
  RunShutdownSteps();
  StopDrawLoading();
}

void ProcessEvents() {
  if (ui::HasHost()) ui::CurrentHost().processEvents();
}

void StopStarting(const std::string& message) {
  ui::CurrentHost().messageBox(message, "提示", ui::Icon::Error);
  EndProgram(EXIT_FAILURE);
}

bool StartedByUpdate() {
  const std::vector<std::string>& arguments = GetGlobals().ProgramArguments;
  return !arguments.empty() && (arguments[0] == "-g" || arguments[0] == "-d");
}

}  // namespace

// The data directory must take new files, and one Morvane at a time owns
// it: two programs writing one database and one library file would undo
// each other's work.
void ClaimDataDirectory() {
  const std::filesystem::path folder = DataDirectory();
  if (const int error = FolderWriteError(folder))
    StopStarting("数据文件夹“" + folder.string() + "”无法写入（" + FileErrorReason(error) + "），程序无法启动。");

  static std::optional<FolderLock> claim;
  if (claim && claim->folder() == folder) return;
  claim.reset();
  claim.emplace(folder, kInstanceLockFileName);
  // A start of the self-update may come up while the program that started
  // it is still ending.
  for (int wait = 0; claim->heldElsewhere() && StartedByUpdate() && wait < 100; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    claim.reset();
    claim.emplace(folder, kInstanceLockFileName);
  }
  if (claim->heldElsewhere())
    StopStarting("Morvane已经在使用数据文件夹“" + folder.string() + "”运行，不能再次启动。");
  if (!claim->held())
    StopStarting("无法锁定数据文件夹“" + folder.string() + "”（" + FileErrorReason(claim->error()) + "），程序无法启动。");
}

namespace {

// The reason a user text of the engine gives after "发现异常：".
std::string EngineErrorReason(const std::string& text) {
  const std::string prefix = std::string(kEngineErrorText) + "：";
  return text.starts_with(prefix) ? text.substr(prefix.size()) : std::string();
}

// An empty table made where the user's draws or plans were is no empty
// history to take in silence.
void TellOfLostTables(const std::vector<std::string_view>& added) {
  std::string named;
  for (std::string_view table : added)
    if (table == "暂存" || IsPlanTable(table)) named += (named.empty() ? "" : "、") + std::string(table);
  if (!named.empty())
    ui::CurrentHost().messageBox(
        "数据库文件中找不到以下数据表，已重新建立为空表（原有的开奖数据或收藏的方案不在其中）：\n" + named, "提示",
        ui::Icon::Error);
}

}  // namespace

std::filesystem::path DatabasePath() { return DataDirectory() / std::string(kDatabaseFileName); }

void OpenDatabase() {
  AdoConnection& db = GetGlobals().DbConnection;
  if (db.IsOpen()) return;
  std::error_code ec;
  const bool existed = std::filesystem::exists(DatabasePath(), ec);
  errno = 0;
  const int writeError = WriteFileIfMissing(DatabasePath(), EmbeddedDatabaseTemplate()) ? 0 : errno;
  // A database from elsewhere, or an older one, gets the tables it lacks.
  const AddedTables added = AddMissingTables(DatabasePath());
  if (!added.error.empty())
    ui::CurrentHost().messageBox("数据库缺少的数据表无法补建：" + added.error, "提示", ui::Icon::Error);
  if (existed) TellOfLostTables(added.tables);
  if (!db.OpenAccess(DatabasePath())) {
    const std::string reason = writeError ? FileErrorReason(writeError) : EngineErrorReason(db.LastError());
    ui::CurrentHost().messageBox("打开数据库失败！" + (reason.empty() ? "" : "\n（" + reason + "）"), "提示",
                                 ui::Icon::Error);
    EndProgram(0);
  }
}

void StartupAndUpdateCheck(MainWindow& window) {
  ClaimDataDirectory();

  // The first call writes the library into the data directory (replacing a
  // file with other bytes, so a planted library never runs) and binds it.
  QvInit(256);

  OpenDatabase();

  window.versionLabel.setText(std::string(VersionText()) + "版");

  UpdateCheck check;
  {
    std::lock_guard lock(hooksMutex);
    check = updateCheck;
  }
  // A download cut off by a crash is of no use; one that another Morvane
  // of this program folder is writing stays.
  DeleteLeftoverDownload(ProgramDirectory() / kUpdateDownloadName);
  if (!check.startUpdate || IsUpToDate(FetchAnnouncedVersion(check.host, ProcessEvents))) {
    LoadDrawsThread();
    return;
  }
  std::error_code error;
  std::filesystem::remove(ProgramDirectory() / kUpdateCopyName, error);
  check.startUpdate(LoadDrawsThread);
}

void CloseDatabaseAndExit() {
  StopWorkers();
  GetGlobals().DbConnection.Close();
  CompactDatabaseFile(DatabasePath());
  EndProgram(0);
}

void EndProgram(int code) {
  StopWorkers();
  FreeGlobals();
  std::fflush(nullptr);
  // The window system and the other threads are left to the process's end:
  // nothing of the program runs after its state is freed.
  std::_Exit(code);
}

void SetUpdateCheck(UpdateCheck check) {
  std::lock_guard lock(hooksMutex);
  updateCheck = std::move(check);
}

}  // namespace morvane
