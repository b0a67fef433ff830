/*
 * Tests the worker-count window opened through OpenCpuFrequencyWindow, using a fresh data
 * directory and a TestHost that records windows and messages instead of showing them. Each test
 * writes the settings file first, opens the window, and then checks three things: the item chosen
 * in the list, the file's bytes after opening or saving, and the messages the host collected. The
 * list holds 68 items, each one less than the count it stands for. Item 19 stands for 20, and -1
 * means nothing is chosen.
 */
#include "app/cpu_frequency_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/data_home.h"
#include "core/settings.h"
#include "platform/files/file_bytes.h"
#include "platform/ui/test_host.h"

namespace morvane {
namespace {

// Returns the newest open window cast to the window type. It gives null when nothing opened or
// when the newest window is of another type, so callers' ASSERT_NE catches a failed open.
CpuFrequencyWindow* OpenWindow(ui::TestHost& host) {
  OpenCpuFrequencyWindow();
  return host.openWindows().empty() ? nullptr : dynamic_cast<CpuFrequencyWindow*>(host.openWindows().back());
}

TEST(CpuFrequencyWindow, ShowsTheStoredCountAsItsItem) {
  // A fileAfter of none means opening must leave the file as it was, because the check compares
  // against the original file.
  const struct {
    const char* name;
    std::optional<std::string> file;  // none: no settings file
    int item;                         // -1: none chosen
    std::optional<std::string> fileAfter;
  } cases[] = {
      {"no settings file: 20 is written and shown", std::nullopt, 19, "[Tuseg]\r\nTusegg=20\r\n"},
      {"only [Tmima]: nothing chosen, nothing written", "[Tmima]\r\nTmimama=x\r\n", -1, "[Tmima]\r\nTmimama=x\r\n"},
      {"1", "[Tuseg]\r\nTusegg=1\r\n", 0, std::nullopt},
      {"68", "[Tuseg]\r\nTusegg=68\r\n", 67, std::nullopt},
      {"0", "[Tuseg]\r\nTusegg=0\r\n", -1, std::nullopt},
      {"69", "[Tuseg]\r\nTusegg=69\r\n", -1, std::nullopt},
      {"empty", "[Tuseg]\r\nTusegg=\r\n", -1, std::nullopt},
      {"no number", "[Tuseg]\r\nTusegg=abc\r\n", -1, std::nullopt},
      {"blanks, sign and trailing text", "[Tuseg]\r\nTusegg= +7核\r\n", 6, std::nullopt},
      {"full-width digits", "[Tuseg]\r\nTusegg=１６\r\n", 15, std::nullopt},
      {"a hand edit with the key twice", "[Tuseg]\r\nTusegg=8\r\nTusegg=30\r\n", 7, std::nullopt},
  };
  // Worked cases: " +7核" gives item 6 (count 7), "１６" gives item 15 (count 16), and a key written
  // twice keeps the first, 8, giving item 7.
  for (const auto& c : cases) {
    // Each case gets a new data home and host, so no settings file or window carries over from the
    // case before.
    testing::DataHome home;
    ui::TestHost host;
    if (c.file) {
      ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), *c.file));
    }
    CpuFrequencyWindow* window = OpenWindow(host);
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_EQ(window->title(), "Morvane（CPU频率设置）");
    EXPECT_EQ(window->workerCountBox.itemCount(), 68);
    EXPECT_EQ(window->workerCountBox.currentIndex(), c.item) << c.name;
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), c.fileAfter ? c.fileAfter : c.file) << c.name;
    EXPECT_TRUE(host.messages().empty()) << c.name;
  }
}

TEST(CpuFrequencyWindow, SavesTheChosenCountOrClosesWithoutWriting) {
  testing::DataHome home;
  ui::TestHost host;
  ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), "[Tmima]\r\nTmimama=x\r\n"));

  CpuFrequencyWindow* window = OpenWindow(host);
  // Index 31 stands for count 32, which ReadWorkerCount returns after the save below.
  window->workerCountBox.select(31);
  window->closeButton.click();
  EXPECT_TRUE(host.openWindows().empty());
  // Closing without saving leaves the key absent.
  EXPECT_EQ(IniRead("Tuseg", "Tusegg"), "");

  window = OpenWindow(host);
  window->workerCountBox.select(31);
  window->saveButton.click();
  EXPECT_EQ(host.messages(), (std::vector<ui::TestHost::Message>{{"修改CPU频率设置成功", "成功", ui::Icon::Information}}));
  EXPECT_TRUE(host.openWindows().empty());
  EXPECT_EQ(ReadWorkerCount(), 32);
  // The other section survives the save, so saving adds the key without rewriting other entries.
  EXPECT_EQ(IniRead("Tmima", "Tmimama"), "x");

  // A second click on 按钮13 brings the open window forward instead of a second one.
  OpenWindow(host);
  OpenWindow(host);
  // Size 1 shows the second call reused the window already open.
  EXPECT_EQ(host.openWindows().size(), 1u);
}

TEST(CpuFrequencyWindow, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowStays) {
  testing::DataHome home;
  ui::TestHost host;
  // A folder at the settings path makes the file impossible to read or write, so the window opens
  // with nothing chosen.
  std::filesystem::create_directory(SettingsFilePath());

  CpuFrequencyWindow* window = OpenWindow(host);
  EXPECT_EQ(window->workerCountBox.currentIndex(), -1);
  window->workerCountBox.select(3);
  window->saveButton.click();
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].caption, "失败");
  // Calling rfind from position 0 checks that the text begins with the failure prefix, whatever
  // reason follows.
  EXPECT_EQ(host.messages()[0].text.rfind("修改CPU频率设置失败：", 0), 0u);
  EXPECT_EQ(host.messages()[0].icon, ui::Icon::Error);
  EXPECT_EQ(host.openWindows().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFilePath()));
}

}  // namespace
}  // namespace morvane
