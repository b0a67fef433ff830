#include "platform/files/executable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/files/file_bytes.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

class ExecutableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("morvane_exe_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    own_ = ReadFileBytes("/proc/self/exe").value();
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  std::string own_;  // this test program: an executable for this machine
};

TEST_F(ExecutableFileTest, OnlyAnElfExecutableForThisMachinePasses) {
  const auto patched = [&](std::size_t at, char byte) {
    std::string bytes = own_;
    bytes[at] = byte;
    return bytes;
  };
  const struct {
    const char* name;
    std::function<std::string()> bytes;  // none: no file
    bool passes;
  } cases[] = {
      {"this program", [&] { return own_; }, true},
      {"a text", [] { return std::string("#!/bin/sh\necho hello, this is no program at all\n"); }, false},
      {"too short", [&] { return own_.substr(0, 12); }, false},
      {"another machine", [&] { return patched(18, static_cast<char>(own_[18] ^ 0x5A)); }, false},
      {"another word size", [&] { return patched(4, own_[4] == 2 ? 1 : 2); }, false},
      {"another byte order", [&] { return patched(5, own_[5] == 1 ? 2 : 1); }, false},
      {"an object file", [&] { return patched(16, 1); }, false},
      {"no file", nullptr, false},
  };
  for (const auto& c : cases) {
    const fs::path file = folder_ / "candidate";
    fs::remove(file);
    if (c.bytes) {
      ASSERT_TRUE(WriteFileAtomically(file, c.bytes()));
    }
    std::string why;
    EXPECT_EQ(IsExecutableForThisMachine(file, why), c.passes) << c.name;
    EXPECT_EQ(why.empty(), c.passes) << c.name << ": " << why;
  }
}

TEST_F(ExecutableFileTest, InstallingKeepsTheOldProgramAsBackup) {
  const fs::path program = folder_ / "Morvane", backup = folder_ / "Morvane.bak", download = folder_ / "tessel.temp";
  ASSERT_TRUE(WriteFileAtomically(program, "old program"));
  ASSERT_TRUE(WriteFileAtomically(backup, "older backup"));
  ASSERT_TRUE(WriteFileAtomically(download, "new program"));
  std::string why;
  ASSERT_TRUE(InstallExecutable(download, program, backup, why)) << why;
  EXPECT_EQ(ReadFileBytes(program), "new program");
  EXPECT_EQ(ReadFileBytes(backup), "old program");
  EXPECT_FALSE(fs::exists(download));
  EXPECT_EQ(fs::status(program).permissions(), fs::perms(0755));

  // Without an old program there is nothing to keep.
  fs::remove(program);
  fs::remove(backup);
  ASSERT_TRUE(WriteFileAtomically(download, "newer program"));
  ASSERT_TRUE(InstallExecutable(download, program, backup, why)) << why;
  EXPECT_EQ(ReadFileBytes(program), "newer program");
  EXPECT_FALSE(fs::exists(backup));

  // A backup that cannot be made leaves the program as it was.
  fs::create_directories(backup / "in the way");
  ASSERT_TRUE(WriteFileAtomically(download, "newest program"));
  EXPECT_FALSE(InstallExecutable(download, program, backup, why));
  EXPECT_NE(why, "");
  EXPECT_EQ(ReadFileBytes(program), "newer program");
  EXPECT_EQ(ReadFileBytes(download), "newest program");
}

TEST_F(ExecutableFileTest, AProgramThatCannotStartSaysWhy) {
  std::string why;
  EXPECT_FALSE(StartProgram(folder_ / "missing", {"-d"}, why));
  EXPECT_NE(why.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace morvane
