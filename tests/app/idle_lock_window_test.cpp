#include "app/idle_lock_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/data_home.h"
#include "core/settings.h"
#include "platform/files/file_bytes.h"
#include "platform/ui/test_host.h"

namespace morvane {
namespace {

using Message = ui::TestHost::Message;

// What the user does on the lock window, in order; the settings file
// deleted or rewritten meanwhile as well.
struct Step {
  enum Action { Lock, Return, Minimise, Restore, DropSettings, RewriteSettings } action;
  std::string typed = {};  // typed into 编辑框1 before 按钮1; for RewriteSettings, the file's new content
};

// The settings file as it stands after a lock with this password.
std::string SettingsLockedWith(const std::string& password) {
  testing::DataHome home;
  ui::TestHost host;
  ui::Window mainWindow("Morvane", 968, 682);
  EnterIdleLock(mainWindow);
  auto& lock = dynamic_cast<IdleLockWindow&>(*host.openWindows()[0]);
  lock.passwordBox.setText(password);
  lock.lockButton.click();
  return ReadFileBytes(SettingsFilePath()).value_or("");
}

TEST(IdleLock, LocksAndUnlocksOnlyWithThePassword) {
  const std::string lockedWithOther = SettingsLockedWith("other");
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<Message> messages;
    bool locked;         // the lock window is open and locked
    bool closed;         // the lock window has closed and the main window shows
    std::string typed;   // what 编辑框1 holds at the end
  } cases[] = {
      {"an empty password does not lock", {{Step::Lock, ""}}, {{"请设置挂机密码", "警告"}}, false, false, ""},
      {"lock, unlock in another letter case", {{Step::Lock, "AbC"}, {Step::Lock, "aBc"}}, {}, false, true, ""},
      {"a wrong password keeps the lock and what was typed",
       {{Step::Lock, "AbC"}, {Step::Lock, "abd"}},
       {{"密码错误", "警告"}},
       true,
       false,
       "abd"},
      {"Chinese characters are compared as typed",
       {{Step::Lock, "密码Ab"}, {Step::Lock, "密碼ab"}, {Step::Lock, "密码aB"}},
       {{"密码错误", "警告"}},
       false,
       true,
       ""},
      {"按钮3 while locked", {{Step::Lock, "x"}, {Step::Return}}, {{"请先输入密码解除挂机", "警告"}}, true, false, ""},
      {"按钮3 while unlocked", {{Step::Return}}, {}, false, true, ""},
      {"minimised and restored, still locked",
       {{Step::Lock, "x"}, {Step::Minimise}, {Step::Restore}},
       {},
       true,
       false,
       ""},
      {"the stored password gone: an empty entry does not unlock",
       {{Step::Lock, "x"}, {Step::DropSettings}, {Step::Lock, ""}},
       {{"密码错误", "警告"}},
       true,
       false,
       ""},
      // The lock keeps what it locked with: the file cannot lock the user out or let another in.
      {"the settings file deleted while locked: the password unlocks",
       {{Step::Lock, "x"}, {Step::DropSettings}, {Step::Lock, "X"}},
       {},
       false,
       true,
       ""},
      {"the settings file rewritten while locked: the password unlocks",
       {{Step::Lock, "x"}, {Step::RewriteSettings, lockedWithOther}, {Step::Lock, "x"}},
       {},
       false,
       true,
       ""},
      {"the settings file rewritten while locked: its password does not unlock",
       {{Step::Lock, "x"}, {Step::RewriteSettings, lockedWithOther}, {Step::Lock, "other"}},
       {{"密码错误", "警告"}},
       true,
       false,
       "other"},
      {"the settings file unreadable while locked: the password unlocks",
       {{Step::Lock, "x"}, {Step::RewriteSettings, "\xff\xfe\x00 not text"}, {Step::Lock, "x"}},
       {},
       false,
       true,
       ""},
  };
  for (const auto& c : cases) {
    testing::DataHome home;
    ui::TestHost host;
    ui::Window mainWindow("Morvane", 968, 682);
    mainWindow.setMinimised(true);  // left minimised before the lock
    EnterIdleLock(mainWindow);
    ASSERT_EQ(host.openWindows().size(), 1u);
    auto& lock = dynamic_cast<IdleLockWindow&>(*host.openWindows()[0]);
    EXPECT_FALSE(mainWindow.visible());
    EXPECT_EQ(lock.frame(), ui::Frame::TitleOnly);
    EXPECT_EQ(lock.passwordBox.mode(), ui::EditMode::Password);
    for (const Step& step : c.steps) {
      switch (step.action) {
        case Step::Lock:
          lock.passwordBox.setText(step.typed);
          lock.lockButton.click();
          break;
        case Step::Return:
          lock.returnButton.click();
          break;
        case Step::Minimise:
          lock.minimiseButton.click();
          EXPECT_TRUE(lock.minimised()) << c.name;
          break;
        case Step::Restore:
          lock.setMinimised(false);  // what the front end does when the user restores it
          break;
        case Step::DropSettings:
          std::filesystem::remove(SettingsFilePath());
          break;
        case Step::RewriteSettings:
          ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), step.typed));
          break;
      }
    }
    // The closed window is let go only by the UI tasks, which do not run here.
    EXPECT_EQ(host.messages(), c.messages) << c.name;
    EXPECT_EQ(host.openWindows().empty(), c.closed) << c.name;
    EXPECT_EQ(mainWindow.visible(), c.closed) << c.name;
    if (c.closed) {
      EXPECT_FALSE(mainWindow.minimised()) << c.name;
    }
    // Every other window waits hidden while the lock is on.
    EXPECT_EQ(host.shownOnly(), c.locked ? &lock : nullptr) << c.name;
    EXPECT_EQ(lock.lockButton.text(), c.locked ? "解除挂机" : "开始挂机") << c.name;
    if (!c.closed) {
      EXPECT_EQ(lock.passwordBox.text(), c.typed) << c.name;
    }
  }
}

TEST(IdleLock, KeepsOnlyAnArgon2idHashOfTheLowerCasedPassword) {
  testing::DataHome home;
  ui::TestHost host;
  ui::Window mainWindow("Morvane", 968, 682);
  EnterIdleLock(mainWindow);
  auto& lock = dynamic_cast<IdleLockWindow&>(*host.openWindows()[0]);
  lock.passwordBox.setText("Secret密码");
  lock.lockButton.click();

  const std::string stored = IniRead("Tmima", "Tmimama");
  EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
  const std::string file = ReadFileBytes(SettingsFilePath()).value_or("");
  EXPECT_EQ(file.find("ecret"), std::string::npos);
  EXPECT_EQ(file.find("ECRET"), std::string::npos);
  EXPECT_EQ(lock.passwordBox.text(), "");

  // Every lock stores the password anew.
  lock.passwordBox.setText("SECRET密码");
  lock.lockButton.click();
  ASSERT_TRUE(host.openWindows().empty());
  EnterIdleLock(mainWindow);
  auto& again = dynamic_cast<IdleLockWindow&>(*host.openWindows()[0]);
  again.passwordBox.setText("other");
  again.lockButton.click();
  EXPECT_NE(IniRead("Tmima", "Tmimama"), stored);
  EXPECT_TRUE(host.messages().empty());
}

TEST(IdleLock, DoesNotLockWhenThePasswordCannotBeStored) {
  testing::DataHome home;
  ui::TestHost host;
  std::filesystem::create_directory(SettingsFilePath());
  ui::Window mainWindow("Morvane", 968, 682);
  EnterIdleLock(mainWindow);
  auto& lock = dynamic_cast<IdleLockWindow&>(*host.openWindows()[0]);
  lock.passwordBox.setText("abc");
  lock.lockButton.click();

  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text.rfind("挂机密码无法保存，未挂机：", 0), 0u);
  EXPECT_EQ(lock.lockButton.text(), "开始挂机");
  // Still unlocked, so 按钮3 brings the main window back.
  lock.returnButton.click();
  EXPECT_TRUE(mainWindow.visible());
  EXPECT_TRUE(host.openWindows().empty());
}

}  // namespace
}  // namespace morvane
