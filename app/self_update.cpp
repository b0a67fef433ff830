#include "app/self_update.h"

#include <cerrno>
#include <cmath>
#include <optional>
#include <system_error>

#include "app/startup.h"
#include "app/version_check.h"
#include "core/globals.h"
#include "platform/files/data_directory.h"
#include "platform/files/executable_file.h"
#include "platform/files/file_error.h"
#include "platform/http/curl_setup.h"
#include "platform/http/fetch_page.h"
#include "platform/signing/signature.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

namespace fs = std::filesystem;
using ui::Rect;

// Lets the program go on as the version it is: nothing of the download is
// left, the message says so once, the window closes without ending the
// program and the start goes on.
void CarryOn(SelfUpdateWindow& window, const std::string& message) {
  const UpdateEnvironment& environment = window.environment;
  DownloadTaskStop(GetGlobals().UpdateDownload);
  DeleteLeftoverDownload(environment.programDirectory / kUpdateDownloadName);
  window.progressTimer.setInterval(0);
  if (environment.mainWindow) environment.mainWindow->setTitle(window.mainCaption);
  ui::CurrentHost().messageBox(message, "提示", ui::Icon::Error);
  window.givenUp = true;
  const std::function<void()> carryOn = environment.carryOn;
  ui::CurrentHost().close(window);
  if (carryOn) carryOn();
}

void GiveUp(SelfUpdateWindow& window, const std::string& why) {
  CarryOn(window, "更新失败：" + why + "。程序没有改变，继续使用现在的版本。");
}

// Whether the update has ended by a close: one the user asked for, which
// runs once the handler under way has returned, or one done already.
bool Closing(const SelfUpdateWindow& window) { return window.closeAsked() || !window.isOpen(); }

// A close meanwhile gives the fetch up at once.
FetchedBody FetchUpdateFile(const SelfUpdateWindow& window, const std::string& url) {
  FetchRequest request;
  request.url = url;
  request.method = "GET";
  return FetchBody(request, [] { ui::CurrentHost().processEvents(); }, [&window] { return Closing(window); });
}

// Why the build's key cannot check an update; empty when it can.
std::string KeyProblem(const UpdateEnvironment& environment) {
  if (environment.publicKey.empty()) return "这个版本没有设置开发者的签名公钥，无法确认新程序出自开发者";
  if (!PublicKeyFromHex(environment.publicKey)) return "这个版本设置的签名公钥无效（应为64个十六进制数字）";
  return {};
}

// The first start: a copy of the program does the download, so the
// program file itself is free to be replaced. The start deleted the old
// copy: whatever has its name by now was put there since, and is neither
// followed nor written into.
void StartDownloadingCopy(SelfUpdateWindow& window) {
  const UpdateEnvironment& environment = window.environment;
  const fs::path copy = environment.programDirectory / kUpdateCopyName;
  std::string why;
  if (!CopyToNewFile(environment.runningProgram, copy, 0755))
    why = "无法复制 " + environment.runningProgram.string() + " 到 " + copy.string() + "（" + FileErrorReason(errno) + "）";
  else
    StartProgram(copy, {"-g"}, why);
  if (!why.empty()) {
    GiveUp(window, why);
    return;
  }
  environment.endProgram(0);
}

// The second start: the download runs in the background while the timer
// shows its progress.
void StartDownload(SelfUpdateWindow& window, const std::string& address) {
  if (address.empty()) {
    GiveUp(window, "版本页面没有给出下载地址");
    return;
  }
  if (!IsHttpsAddress(address)) {
    GiveUp(window, "更新只从https地址下载，这个地址不是：" + address);
    return;
  }
  // The signature first: without it the download could not be installed.
  const std::string signatureAddress = address + ".sig";
  const FetchedBody signature = FetchUpdateFile(window, signatureAddress);
  if (Closing(window)) return;
  if (!signature.ok) {
    GiveUp(window, "无法取得新程序的签名 " + signatureAddress + "（" + signature.why + "）");
    return;
  }
  if (signature.body.size() != kSignatureBytes) {
    GiveUp(window, "新程序的签名 " + signatureAddress + " 应为" + std::to_string(kSignatureBytes) + "字节，收到" +
                       std::to_string(signature.body.size()) + "字节");
    return;
  }
  window.programSignature = signature.body;
  Globals& globals = GetGlobals();
  DownloadSettings& settings = globals.UpdateDownloadSettings;
  settings.url = address;
  settings.targetFile = window.environment.programDirectory / kUpdateDownloadName;
  settings.connectTimeoutMs = 5000;
  settings.responseTimeoutMs = 5000;
  settings.stallTimeoutMs = 10000;
  settings.bounds = window.environment.downloadBounds;
  settings.onEvent = [updateWindow = window.weak_from_this()](int code, std::int64_t value) {
    return DownloadEvent(updateWindow, code, value);
  };
  globals.UpdateTotalSize = 0;
  if (!DownloadTaskStart(globals.UpdateDownload, settings)) {
    GiveUp(window, "无法开始下载 " + address);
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
  if (!StartProgram(environment.programDirectory / kProgramFileName, {}, why)) {
    CarryOn(window, why);
    return;
  }
  environment.endProgram(0);
}

// Why the downloaded file, read through the descriptor the download wrote
// it with, may not replace the program; empty when it may.
std::string ProgramProblem(const SelfUpdateWindow& window, const FileHandle& file, const fs::path& download) {
  if (!file) return "无法读取 " + download.string();
  // Nobody else may change the bytes between their check and their start.
  if (!OnlyThisUserCanChange(file)) return "下载的文件 " + download.string() + " 别的用户也可以改写";
  errno = 0;
  const auto maxBytes = static_cast<std::size_t>(window.environment.downloadBounds.maxBytes);
  const std::optional<std::string> bytes = ReadHandleBytes(file, maxBytes);
  if (!bytes) {
    if (errno == EFBIG)
      return "下载的文件 " + download.string() + " 超过" + std::to_string(maxBytes) + "字节，不是本程序";
    return "无法读取 " + download.string() + "（" + FileErrorReason(errno ? errno : EIO) + "）";
  }
  const std::optional<PublicKey> key = PublicKeyFromHex(window.environment.publicKey);
  if (!key) return KeyProblem(window.environment);
  if (!SignatureMatches(*bytes, window.programSignature, *key))
    return "新程序的签名不符：它不是开发者签名发布的文件";
  std::string why;
  IsCompleteProgramForThisMachine(*bytes, download.string(), why);
  return why;
}

// On the UI thread once the transfer has ended: the program file is
// replaced only by a whole download, signed by the maker, that is a whole
// program for this machine.
void InstallDownload(SelfUpdateWindow& window, std::int64_t bytes) {
  window.progressTimer.setInterval(0);
  Globals& globals = GetGlobals();
  const fs::path folder = window.environment.programDirectory;
  const fs::path download = folder / kUpdateDownloadName;
  const double total = globals.UpdateTotalSize;
  FileHandle file = DownloadTaskTakeFile(globals.UpdateDownload);
  std::string why = DownloadTaskError(globals.UpdateDownload);
  if (why.empty() && total <= 0)
    why = "服务器没有告知文件大小，无法确认下载完整";
  else if (why.empty() && static_cast<double>(bytes) != total)
    why = "下载不完整（收到" + std::to_string(bytes) + "字节，应为" + std::to_string(std::llround(total)) + "字节）";
  if (why.empty()) why = ProgramProblem(window, file, download);
  if (why.empty()) InstallExecutable(file, download, folder / kProgramFileName, folder / kProgramBackupName, why);
  if (!why.empty()) {
    file = FileHandle();  // lets go of the download's lock, so that it is deleted
    GiveUp(window, why);
    return;
  }
  if (!StartProgram(folder / kProgramFileName, {"-d"}, why)) {
    CarryOn(window, "新程序已经安装，但" + why + "。程序继续以现在的版本运行，下次启动时使用新版本。");
    return;
  }
  window.environment.endProgram(0);
}

}  // namespace

UpdateEnvironment ProgramUpdateEnvironment(ui::Window& mainWindow, std::function<void()> carryOn) {
  std::error_code error;
  return {.host = std::string(UpdateHost()),
          .programDirectory = ProgramDirectory(),
          .runningProgram = fs::read_symlink("/proc/self/exe", error),
          .arguments = GetGlobals().ProgramArguments,
          .mainWindow = &mainWindow,
          .endProgram = [](int code) { EndProgram(code); },
          .publicKey = MORVANE_UPDATE_PUBLIC_KEY,
          .carryOn = std::move(carryOn)};
}

SelfUpdateWindow::SelfUpdateWindow(UpdateEnvironment environment)
    : Window("Velkaro更新系统", 460, 330),
      progress(add<ui::ProgressBar>("进度条1", Rect{20, 284, 420, 22})),
      notice(add<ui::Label>("标签1", Rect{20, 14, 420, 22}, "Velkaro正在升级*请不要关闭！！！")),
      notesBox(add<ui::EditBox>("编辑框1", Rect{20, 44, 420, 226}, "", ui::EditMode::MultiLine)),
      progressTimer(add<ui::Timer>("时钟1")),
      environment(std::move(environment)),
      mainCaption(this->environment.mainWindow ? this->environment.mainWindow->title() : std::string()) {
  onCreated = [this] { SelfUpdate(*this); };
  progressTimer.onTick = [this] { ShowDownloadProgress(*this); };
  onDestroying = [this] { SelfUpdateWindowClosed(*this); };
}

void OpenSelfUpdateWindow(UpdateEnvironment environment) {
  ui::CurrentHost().open(std::make_shared<SelfUpdateWindow>(std::move(environment)), ui::Modality::Modal);
}

void SelfUpdate(SelfUpdateWindow& window) {
  const UpdateEnvironment& environment = window.environment;
  const FetchedBody versionPage = FetchUpdateFile(window, VersionPageUrl(environment.host));
  if (Closing(window)) return;
  const FetchedBody notesPage = FetchUpdateFile(window, NotesPageUrl(environment.host));
  if (Closing(window)) return;
  window.notesBox.setText(PageText(PageTextOf(notesPage)));
  // A page sent on over plain http may have been changed on the way: the
  // version page names the program that is downloaded.
  if (versionPage.refused || notesPage.refused) {
    GiveUp(window, versionPage.refused ? "版本页面" + versionPage.why : "更新说明页面" + notesPage.why);
    return;
  }
  const std::string address = DownloadAddress(PageTextOf(versionPage));

  const std::vector<std::string>& arguments = environment.arguments;
  const bool installs = arguments.empty() || arguments[0] == "-g";
  if (const std::string why = installs ? KeyProblem(environment) : ""; !why.empty())
    GiveUp(window, why);
  else if (arguments.empty())
    StartDownloadingCopy(window);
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
  if (!window.givenUp && window.environment.mainWindow) window.environment.mainWindow->close();
}

int DownloadPercent(std::int64_t done, double total) {
  return total > 0 ? static_cast<int>(std::lround(static_cast<double>(done) / total * 100)) : 0;
}

}  // namespace morvane
