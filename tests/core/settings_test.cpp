/*
 * Tests the settings file through its public calls, each test in a fresh testing::DataHome so the
 * file starts absent. IniRead gives an empty string for a missing file, section or key. IniWrite
 * rewrites the file with CRLF lines, replacing only the first matching entry and keeping
 * everything else. It refuses a value with a line break, and refuses to touch a file it cannot
 * decode or a folder in the file's place. ReadWorkerCount parses the Tuseg/Tusegg value with
 * IntegerValueOfText.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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
  // Sections stay in the order they were first written, and a rewritten value replaces its old
  // line in place.
  EXPECT_EQ(ReadFileBytes(SettingsFilePath()), "[Tuseg]\r\nTusegg=12\r\n[Tmima]\r\nTmimama=abc\r\n");
}

TEST(Settings, ReadsAFileInGbkOrUtf8) {
  testing::DataHome home;
  // "[Tmima]" / "Tmimama=密码" with the value in GBK.
  ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), "[Tmima]\r\nTmimama=\xC3\xDC\xC2\xEB\r\n"));
  // GBK bytes in the file are read back as UTF-8 text.
  EXPECT_EQ(IniRead("Tmima", "Tmimama"), "密码");
  // A UTF-8 file with bare LF line ends reads the same way.
  ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), "[Tmima]\nTmimama=密码\n"));
  EXPECT_EQ(IniRead("Tmima", "Tmimama"), "密码");
}

TEST(Settings, AHandEditedFileKeepsItsWorkerCountAndTakesNewValues) {
  testing::DataHome home;
  // A key twice, a section twice and a stray line, as hand edits leave them.
  ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(),
                                  "[Tuseg]\r\nTusegg=8\r\nTusegg=9\r\nnot an entry\r\n[Tmima]\r\nTmimama=abc\r\n"
                                  "[Tuseg]\r\nTusegg=30\r\n"));
  // Of the duplicate keys, the first in the first Tuseg section wins: 8, not 9 or 30.
  EXPECT_EQ(ReadWorkerCount(), 8);
  EXPECT_EQ(IniRead("Tmima", "Tmimama"), "abc");
  ASSERT_TRUE(IniWrite("Tuseg", "Tusegg", "12"));
  EXPECT_EQ(ReadWorkerCount(), 12);
  // Only that first Tusegg line changes; the duplicate key, the stray line and the second section
  // are kept byte for byte.
  EXPECT_EQ(ReadFileBytes(SettingsFilePath()),
            "[Tuseg]\r\nTusegg=12\r\nTusegg=9\r\nnot an entry\r\n[Tmima]\r\nTmimama=abc\r\n[Tuseg]\r\nTusegg=30\r\n");
}

TEST(Settings, ASettingsFileThatCannotBeReadIsNeverOverwritten) {
  testing::DataHome home;
  // Neither GBK nor UTF-8.
  const std::string bytes = "[Tuseg]\r\nTusegg=8\xFF\xFF\r\n";
  ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), bytes));
  std::string why;
  // The failed write fills why and leaves the undecodable bytes as they were.
  EXPECT_FALSE(IniWrite("Tuseg", "Tusegg", "12", &why));
  EXPECT_NE(why, "");
  EXPECT_EQ(ReadFileBytes(SettingsFilePath()), bytes);

  // A folder in the file's place reads as empty and takes no value.
  std::filesystem::remove(SettingsFilePath());
  std::filesystem::create_directory(SettingsFilePath());
  why.clear();
  EXPECT_EQ(IniRead("Tuseg", "Tusegg"), "");
  EXPECT_FALSE(IniWrite("Tuseg", "Tusegg", "12", &why));
  EXPECT_NE(why, "");
  // The default writer must not replace the folder with a file.
  WriteDefaultWorkerCountIfNoSettingsFile();
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFilePath()));

  // A value over two lines would smuggle in an entry of its own.
  testing::DataHome other;
  // The value with line breaks is refused before any file is created.
  EXPECT_FALSE(IniWrite("Tmima", "Tmimama", "x\r\n[Tuseg]\r\nTusegg=1"));
  EXPECT_FALSE(SettingsFileExists());
}

TEST(Settings, AWorkerCountFromAFileThatCannotBeReadIsNoneAndSaysWhy) {
  const struct {
    const char* what;
    std::function<void()> arrange;
    std::string reason;
  } cases[] = {
      {"neither GBK nor UTF-8",
       [] { ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), "[Tuseg]\r\nTusegg=8\xFF\xFF\r\n")); },
       "既不是GBK文本也不是UTF-8文本"},
      {"a folder in its place", [] { std::filesystem::create_directory(SettingsFilePath()); }, "不是文件"},
  };
  for (const auto& c : cases) {
    testing::DataHome home;
    c.arrange();
    std::string why;
    EXPECT_EQ(ReadWorkerCount(&why), std::nullopt) << c.what;
    // Each reason is built as the fixed prefix, then the path, then the case's own reason in
    // full-width parentheses.
    EXPECT_EQ(why, "无法读取设置文件：" + SettingsFilePath().string() + "（" + c.reason + "）") << c.what;
  }

  // A missing file or key is no failure: the count is 0 and nothing is said.
  testing::DataHome home;
  std::string why;
  // A missing file yields 0 rather than nullopt.
  EXPECT_EQ(ReadWorkerCount(&why), 0);
  ASSERT_TRUE(IniWrite("Tmima", "Tmimama", "x"));
  EXPECT_EQ(ReadWorkerCount(&why), 0);
  EXPECT_EQ(why, "");
}

TEST(Settings, TheDefaultWorkerCountIsWrittenOnlyWithoutAFile) {
  testing::DataHome home;
  EXPECT_EQ(ReadWorkerCount(), 0);
  WriteDefaultWorkerCountIfNoSettingsFile();
  EXPECT_EQ(IniRead("Tuseg", "Tusegg"), "20");
  EXPECT_EQ(ReadWorkerCount(), 20);

  testing::DataHome other;
  ASSERT_TRUE(IniWrite("Tmima", "Tmimama", "x"));
  // The file now exists, so no default is written.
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
      {"－１", -1}, {"＋５", 5}, {"-１２", -12}, {"－3", -3}, {"－－1", 0}, {"，1", 0}, {"１－2", 1},
  };
  // Leading spaces are skipped and one sign is taken. Digits are read until the first non-digit,
  // so "12abc" gives 12 and "1.5" gives 1. Full-width digits and signs count too, and "１－2" stops
  // at the minus. A sign followed by a space or a second sign gives 0. A 20-digit run reads as
  // eighteen nines.
  for (const auto& c : cases) EXPECT_EQ(IntegerValueOfText(c.text), c.value) << c.text;

  testing::DataHome home;
  ASSERT_TRUE(IniWrite("Tuseg", "Tusegg", "abc"));
  // Text with no leading number gives a worker count of 0.
  EXPECT_EQ(ReadWorkerCount(), 0);
}

}  // namespace
}  // namespace morvane
