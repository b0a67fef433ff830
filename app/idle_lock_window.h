// idle_lock_window.h: the idle lock. The main window hides behind a small
// window while the program goes on working (a formula search keeps
// running); once locked with a password, only that password brings the
// main window back. The password is kept as an Argon2id hash, never as
// text: written to the settings file, and held by the lock, which checks
// against its own copy, so a settings file changed or lost while locked
// neither locks the user out nor lets another password in.
#ifndef MORVANE_APP_IDLE_LOCK_WINDOW_H
#define MORVANE_APP_IDLE_LOCK_WINDOW_H

#include <string>
#include <string_view>

#include "app/main_window.h"
#include "platform/ui/window.h"

namespace morvane {

// The lock state is the caption of 按钮1: kUnlockedCaption means unlocked,
// any other caption locked.
inline constexpr std::string_view kUnlockedCaption = "开始挂机";
inline constexpr std::string_view kLockedCaption = "解除挂机";

// Nothing on the window's frame closes it: only an unlock or 按钮3 does.
struct IdleLockWindow : ui::Window {
  explicit IdleLockWindow(ui::Window& mainWindow);

  ui::Label& notice;            // 标签1
  ui::Label& passwordCaption;   // 标签2 "密码："
  ui::EditBox& passwordBox;     // 编辑框1, every character shown as "*"
  ui::Button& lockButton;       // 按钮1 开始挂机 / 解除挂机
  ui::Button& minimiseButton;   // 按钮2 最小化
  ui::Button& returnButton;     // 按钮3 反回主窗口

  ui::Window& mainWindow;       // hidden while this window is open
  std::string lockHash;         // the hash of the password it is locked with
};

// Hides the main window and opens the lock window.
void EnterIdleLock(ui::Window& mainWindow);
// 按钮1: locks with the typed password, or unlocks when it matches the stored one.
void IdleLockToggle(IdleLockWindow& window);
// 按钮3: back to the main window, only while unlocked.
void ReturnToMainWindow(IdleLockWindow& window);

// The main window's 按钮14 enters the idle lock.
void ConnectIdleLock(MainWindow& window);

}  // namespace morvane

#endif
