#include "app/self_update.h"

#include <cmath>
#include <system_error>

#include "app/startup.h"
#include "app/version_check.h"
#include "core/globals.h"
#include "platform/files/data_directory.h"
#include "platform/files/executable_file.h"
#include "platform/http/fetch_page.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

namespace fs = std::filesystem;
using ui::Rect;

void ReportFailure(const std::string& why) {
  ui::CurrentHost().messageBox("更新失败：" + why, "提示", ui::Icon::Error);
}

std::string FetchUpdatePage(const std::string& url) {
  FetchRequest request;
  request.url = url;
  request.method = "GET";
  return FetchPage(request, [] { ui::CurrentHost().processEvents(); });
}

// The first start: a copy of the program does the download, so the
// program file itself is free to be replaced.
void StartDownloadingCopy(const UpdateEnvironment& environment) {
  const fs::path copy = environment.programDirectory / kUpdateCopyName;
  std::error_code error;
  std::string why;
  if (!fs::copy_file(environment.runningProgram, copy, fs::copy_options::overwrite_existing, error))
    why = "无法复制 " + environment.runningProgram.string() + " 到 " + copy.string() + "（" + error.message() + "）";
  else if (fs::permissions(copy, fs::perms(0755), error); error)
    why = "无法设置 " + copy.string() + "（" + error.message() + "）";
  else
    StartProgram(copy, {"-g"}, why);
  if (!why.empty()) {
    ReportFailure(why);
    return;
  }
  environment.endProgram(0);
}

// The second start: the download runs in the background while the timer
// shows its progress.
void StartDownload(SelfUpdateWindow& window, const std::string& address) {
  if (address.empty()) {
    ReportFailure("版本页面没有给出下载地址");
    return;
  }
  Globals& globals = GetGlobals();
  DownloadSettings& settings = globals.UpdateDownloadSettings;
  settings.url = address;
  settings.targetFile = window.environment.programDirectory / kUpdateDownloadName;
  settings.connectTimeoutMs = 5000;
  settings.responseTimeoutMs = 5000;
  settings.stallTimeoutMs = 10000;
  settings.onEvent = [updateWindow = window.weak_from_this()](int code, std::int64_t value) {
    return DownloadEvent(updateWindow, code, value);
  };
  globals.UpdateTotalSize = 0;
  if (!DownloadTaskStart(globals.UpdateDownload, settings)) {
    ReportFailure("更新只从https地址下载，这个地址不是：" + address);
    return;
  }
  window.progressTimer.setInterval(10);
}

// The third start, in the new program while the page still announces
// another version. The program file was replaced before this start, and
// start-up deleted "tessel.temp": deleting the program file here would
// leave none at all, so nothing is moved.
void FinishUpdate(SelfUpdateWindow& window) {
  const UpdateEnvironment& environment = window.environment;
  if (environment.mainWindow) environment.mainWindow->setTitle("更新完成");
  window.progress.setValue(100);
  ui::CurrentHost().messageBox("更新完成", "提示");
  std::string why;
  if (!StartProgram(environment.programDirectory / kProgramFileName, {}, why)) ReportFailure(why);
  environment.endProgram(0);
}

// On the UI thread once the transfer has ended: the program file is
// replaced only by a whole download that is a program for this machine.
void InstallDownload(SelfUpdateWindow& window, std::int64_t bytes) {
  window.progressTimer.setInterval(0);
  const Globals& globals = GetGlobals();
  const fs::path folder = window.environment.programDirectory;
  const fs::path download = folder / kUpdateDownloadName;
  const double total = globals.UpdateTotalSize;
  std::string why = DownloadTaskError(globals.UpdateDownload);
  if (why.empty() && total <= 0)
    why = "服务器没有告知文件大小，无法确认下载完整";
  else if (why.empty() && static_cast<double>(bytes) != total)
    why = "下载不完整（收到" + std::to_string(bytes) + "字节，应为" + std::to_string(std::llround(total)) + "字节）";
  if (why.empty()) IsExecutableForThisMachine(download, why);
  if (why.empty()) InstallExecutable(download, folder / kProgramFileName, folder / kProgramBackupName, why);
  if (!why.empty()) {
    ReportFailure(why + "。程序没有改变。");
    return;
  }
  if (!StartProgram(folder / kProgramFileName, {"-d"}, why)) ReportFailure("新程序已经安装，但" + why);
  window.environment.endProgram(0);
}

}  // namespace

UpdateEnvironment ProgramUpdateEnvironment(ui::Window& mainWindow) {
  std::error_code error;
  return {std::string(UpdateHost()),
          ProgramDirectory(),
          fs::read_symlink("/proc/self/exe", error),
          GetGlobals().ProgramArguments,
          &mainWindow,
          [](int code) { EndProgram(code); }};
}

SelfUpdateWindow::SelfUpdateWindow(UpdateEnvironment environment)
    : Window("Velkaro更新系统", 460, 330),
      progress(add<ui::ProgressBar>("进度条1", Rect{20, 284, 420, 22})),
      notice(add<ui::Label>("标签1", Rect{20, 14, 420, 22}, "Velkaro正在升级*请不要关闭！！！")),
      notesBox(add<ui::EditBox>("编辑框1", Rect{20, 44, 420, 226}, "", ui::EditMode::MultiLine)),
      progressTimer(add<ui::Timer>("时钟1")),
      environment(std::move(environment)) {
  onCreated = [this] { SelfUpdate(*this); };
  progressTimer.onTick = [this] { ShowDownloadProgress(*this); };
  onDestroying = [this] { SelfUpdateWindowClosed(*this); };
}

void OpenSelfUpdateWindow(UpdateEnvironment environment) {
  ui::CurrentHost().open(std::make_shared<SelfUpdateWindow>(std::move(environment)), ui::Modality::Modal);
}

void SelfUpdate(SelfUpdateWindow& window) {
  const UpdateEnvironment& environment = window.environment;
  const std::string versionPage = FetchUpdatePage(VersionPageUrl(environment.host));
  window.notesBox.setText(PageText(FetchUpdatePage(NotesPageUrl(environment.host))));
  const std::string address = DownloadAddress(versionPage);

  const std::vector<std::string>& arguments = environment.arguments;
  if (arguments.empty())
    StartDownloadingCopy(environment);
  else if (arguments[0] == "-g")
    StartDownload(window, address);
  else if (arguments[0] == "-d")
    FinishUpdate(window);
}

void ShowDownloadProgress(SelfUpdateWindow& window) {
  const Globals& globals = GetGlobals();
  const int percent = DownloadPercent(DownloadTaskBytesDone(globals.UpdateDownload), globals.UpdateTotalSize);
  window.progress.setValue(percent);
  if (window.environment.mainWindow)
    window.environment.mainWindow->setTitle("正在下载更新文件：" + std::to_string(percent) + "%");
}

int DownloadEvent(const std::weak_ptr<SelfUpdateWindow>& window, int code, std::int64_t value) {
  if (code == kDownloadTotalSize) {
    GetGlobals().UpdateTotalSize = static_cast<double>(value);
  } else if (code == kDownloadEnded) {
    ui::CurrentHost().runOnUiThread([window, value] {
      // A window closed meanwhile has stopped the update.
      if (const auto open = window.lock(); open && open->isOpen()) InstallDownload(*open, value);
    });
  }
  return 0;
}

void SelfUpdateWindowClosed(SelfUpdateWindow& window) {
  DownloadTaskStop(GetGlobals().UpdateDownload);
  if (window.environment.mainWindow) window.environment.mainWindow->close();
}

int DownloadPercent(std::int64_t done, double total) {
  return total > 0 ? static_cast<int>(std::lround(static_cast<double>(done) / total * 100)) : 0;
}

}  // namespace morvane
