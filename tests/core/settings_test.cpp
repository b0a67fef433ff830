#include "core/settings.h"

#include <gtest/gtest.h>

#include "core/data_home.h"
#include "platform/files/file_bytes.h"

namespace morvane {
namespace {

TEST(Settings, MissingFileSectionOrKeyReadsEmpty) {
  testing::DataHome home;
  EXPECT_FALSE(SettingsFileExists());
  EXPECT_EQ(IniRead("Tuseg", "Tusegg"), "");
  ASSERT_TRUE(IniWrite("Tmima", "Tmimama", "secret"));
  EXPECT_EQ(IniRead("Tuseg", "Tusegg"), "");
  EXPECT_EQ(IniRead("Tmima", "other"), "");
  EXPECT_EQ(IniRead("Tmima", "Tmimama"), "secret");
}

TEST(Settings, WritingKeepsTheOtherEntriesAndWritesCrLfLines) {
  testing::DataHome home;
  ASSERT_TRUE(IniWrite("Tuseg", "Tusegg", "8"));
  ASSERT_TRUE(IniWrite("Tmima", "Tmimama", "abc"));
  ASSERT_TRUE(IniWrite("Tuseg", "Tusegg", "12"));
  EXPECT_EQ(IniRead("Tuseg", "Tusegg"), "12");
  EXPECT_EQ(IniRead("Tmima", "Tmimama"), "abc");
  EXPECT_EQ(ReadFileBytes(SettingsFilePath()), "[Tuseg]\r\nTusegg=12\r\n[Tmima]\r\nTmimama=abc\r\n");
}

TEST(Settings, ReadsAFileInGbkOrUtf8) {
  testing::DataHome home;
  // "[Tmima]" / "Tmimama=密码" with the value in GBK.
  ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), "[Tmima]\r\nTmimama=\xC3\xDC\xC2\xEB\r\n"));
  EXPECT_EQ(IniRead("Tmima", "Tmimama"), "密码");
  ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), "[Tmima]\nTmimama=密码\n"));
  EXPECT_EQ(IniRead("Tmima", "Tmimama"), "密码");
}

TEST(Settings, AFileThatIsNoIniTextIsNeverOverwritten) {
  testing::DataHome home;
  // A key twice, as a hand edit may leave it.
  const std::string text = "[Tmima]\r\nTmimama=abc\r\n[Tuseg]\r\nTusegg=8\r\nTusegg=9\r\n";
  ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), text));
  EXPECT_FALSE(IniWrite("Tuseg", "Tusegg", "12"));
  EXPECT_EQ(ReadFileBytes(SettingsFilePath()), text);
  EXPECT_EQ(IniRead("Tmima", "Tmimama"), "");
}

TEST(Settings, TheDefaultWorkerCountIsWrittenOnlyWithoutAFile) {
  testing::DataHome home;
  EXPECT_EQ(ReadWorkerCount(), 0);
  WriteDefaultWorkerCountIfNoSettingsFile();
  EXPECT_EQ(IniRead("Tuseg", "Tusegg"), "20");
  EXPECT_EQ(ReadWorkerCount(), 20);

  testing::DataHome other;
  ASSERT_TRUE(IniWrite("Tmima", "Tmimama", "x"));
  WriteDefaultWorkerCountIfNoSettingsFile();
  EXPECT_EQ(IniRead("Tuseg", "Tusegg"), "");  // a file without the key keeps it absent
}

TEST(Settings, AWorkerCountIsTheIntegerValueOfItsText) {
  const struct {
    const char* text;
    long long value;
  } cases[] = {
      {"20", 20},  {"  7", 7},  {"+3", 3},  {"-2", -2}, {"12abc", 12}, {"abc", 0},
      {"", 0},     {"８", 8},   {"１６", 16}, {"1.5", 1}, {"- 4", 0},    {"99999999999999999999", 999999999999999999},
  };
  for (const auto& c : cases) EXPECT_EQ(IntegerValueOfText(c.text), c.value) << c.text;

  testing::DataHome home;
  ASSERT_TRUE(IniWrite("Tuseg", "Tusegg", "abc"));
  EXPECT_EQ(ReadWorkerCount(), 0);
}

}  // namespace
}  // namespace morvane
