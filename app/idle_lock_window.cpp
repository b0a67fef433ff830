/*
 * Runs the idle lock: EnterIdleLock hides the main window and opens an IdleLockWindow, whose first
 * button toggles between locking and unlocking. The lock state lives only in that button's
 * caption, which Locked reads and Lock and Unlock set. Locking hashes the typed password with
 * Argon2id, writes the hash to the settings file and keeps its own copy in lockHash. Unlocking
 * checks the typed text against that copy alone. The return button and a successful unlock both
 * restore the main window and close the lock window.
 */
#include "app/idle_lock_window.h"

#include <sodium.h>

#include <memory>
#include <optional>
#include <string>

#include "core/settings.h"
#include "platform/text/ascii_case.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

using ui::Rect;

constexpr std::string_view kPasswordSection = "Tmima";
constexpr std::string_view kPasswordKey = "Tmimama";

bool SodiumReady() {
  // A function-local static runs sodium_init once, even when the first calls come at the same
  // time. sodium_init returns 0 or 1 on success and -1 on failure, hence the >= 0 test.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The Argon2id hash of the password; nullopt when it cannot be made.
std::optional<std::string> PasswordHash(const std::string& password) {
  // Hashing and checking both pass the text through LowerAsciiLetters first; if only one of them
  // did, a correct password could fail to match.
  const std::string text = LowerAsciiLetters(password);
  char hash[crypto_pwhash_STRBYTES];
  if (!SodiumReady() || crypto_pwhash_str(hash, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return std::nullopt;
  return std::string(hash);
}

// A value that is no hash (empty, say) matches nothing.
bool PasswordMatches(const std::string& storedHash, const std::string& password) {
  const std::string text = LowerAsciiLetters(password);
  // crypto_pwhash_str_verify reads a NUL-terminated string of at most crypto_pwhash_STRBYTES bytes
  // including the terminator, so a longer stored value is rejected before the call.
  return SodiumReady() && storedHash.size() < crypto_pwhash_STRBYTES &&
         crypto_pwhash_str_verify(storedHash.c_str(), text.data(), text.size()) == 0;
}

bool Locked(const IdleLockWindow& window) { return window.lockButton.text() != kUnlockedCaption; }

void Lock(IdleLockWindow& window) {
  ui::Host& host = ui::CurrentHost();
  const std::string password = window.passwordBox.text();
  if (password.empty()) {
    host.messageBox("请设置挂机密码", "警告");
    return;
  }
  // Without a stored password nobody could unlock, or an empty entry would:
  // the lock engages only once the hash is in the file.
  std::string why = "无法计算密码的散列值";
  const std::optional<std::string> hash = PasswordHash(password);
  if (!hash || !IniWrite(kPasswordSection, kPasswordKey, *hash, &why)) {
    host.messageBox("挂机密码无法保存，未挂机：" + why, "警告", ui::Icon::Error);
    return;
  }
  // lockHash is set only after the write succeeds, so a failed save leaves the window unlocked and
  // the old hash untouched.
  window.lockHash = *hash;
  // Clearing the box means the unlock has to retype the password.
  window.passwordBox.setText("");
  window.lockButton.setText(std::string(kLockedCaption));
  // Every other window of the program waits hidden, out of reach, until the unlock.
  host.showOnly(&window);
}

// Normal and in front, however it was left before the lock.
void ShowMainWindowAndClose(IdleLockWindow& window) {
  window.mainWindow.setMinimised(false);
  window.mainWindow.setVisible(true);
  window.close();
}

void Unlock(IdleLockWindow& window) {
  if (!PasswordMatches(window.lockHash, window.passwordBox.text())) {
    ui::CurrentHost().messageBox("密码错误", "警告");
    return;
  }
  window.lockButton.setText(std::string(kUnlockedCaption));
  ui::CurrentHost().showOnly(nullptr);
  ShowMainWindowAndClose(window);
}

}  // namespace

IdleLockWindow::IdleLockWindow(ui::Window& mainWindow)
    : Window("Morvane→挂机窗口", 320, 190, ui::Frame::TitleOnly),
      notice(add<ui::Label>("标签1", Rect{60, 20, 220, 22}, "挂机中请勿关闭软件!!!")),
      passwordCaption(add<ui::Label>("标签2", Rect{40, 64, 44, 22}, "密码：")),
      passwordBox(add<ui::EditBox>("编辑框1", Rect{88, 62, 190, 24}, "", ui::EditMode::Password)),
      lockButton(add<ui::Button>("按钮1", Rect{24, 120, 84, 30}, std::string(kUnlockedCaption))),
      minimiseButton(add<ui::Button>("按钮2", Rect{118, 120, 84, 30}, "最小化")),
      returnButton(add<ui::Button>("按钮3", Rect{212, 120, 84, 30}, "反回主窗口")),
      mainWindow(mainWindow) {
  lockButton.onClick = [this] { IdleLockToggle(*this); };
  minimiseButton.onClick = [this] { setMinimised(true); };
  returnButton.onClick = [this] { ReturnToMainWindow(*this); };
}

void EnterIdleLock(ui::Window& mainWindow) {
  mainWindow.setVisible(false);
  ui::CurrentHost().open(std::make_shared<IdleLockWindow>(mainWindow));
}

void IdleLockToggle(IdleLockWindow& window) {
  if (Locked(window))
    Unlock(window);
  else
    Lock(window);
}

void ReturnToMainWindow(IdleLockWindow& window) {
  if (Locked(window)) {
    ui::CurrentHost().messageBox("请先输入密码解除挂机", "警告");
    return;
  }
  ShowMainWindowAndClose(window);
}

void ConnectIdleLock(MainWindow& window) {
  window.idleLockButton.onClick = [&window] { EnterIdleLock(window); };
}

}  // namespace morvane
