/*
 * Tests the checks that decide whether some bytes are a complete executable for this machine, the
 * install step that puts a downloaded program in place, and starting a program. ExecutableFileTest
 * reads this test program's own bytes in SetUp, so every check case is a real executable for this
 * machine that has been cut short or changed in a single byte. InstallTest adds paths for the
 * program, its backup and the download, all inside the scratch folder. Its Download writes the
 * bytes and opens them read-only, so InstallExecutable gets both the download's name and a
 * descriptor of the file that was checked.
 */
#include "platform/files/executable_file.h"

#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/files/file_bytes.h"
#include "platform/files/scratch_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

class ExecutableFileTest : public ::testing::Test {
 protected:
  void SetUp() override { own_ = ReadFileBytes("/proc/self/exe").value(); }
  const testing::ScratchFolder folder_{"morvane_exe"};
  std::string own_;  // this test program: an executable for this machine
};

TEST_F(ExecutableFileTest, OnlyAWholeElfExecutableForThisMachinePasses) {
  // Copies the program and changes the one byte at `at`, so each case differs from a valid
  // executable in exactly one place.
  const auto patched = [&](std::size_t at, char byte) {
    std::string bytes = own_;
    bytes[at] = byte;
    return bytes;
  };
  // The ELF header is copied from the program's first bytes so that e_phoff and e_phentsize can
  // size the case that is cut inside the program headers.
  Elf64_Ehdr header;
  ASSERT_GE(own_.size(), sizeof header);
  std::memcpy(&header, own_.data(), sizeof header);
  // The header stays intact and the length matches the program's, so only the content after the
  // header differs from a valid executable.
  std::string headerThenZeros = own_.substr(0, sizeof header);
  headerThenZeros.resize(own_.size(), '\0');
  const struct {
    const char* name;
    std::string bytes;
    const char* why;  // a part of the reason; empty: it passes
  } cases[] = {
      {"this program", own_, ""},
      {"a text", "#!/bin/sh\necho hello, this is no program at all\n", "不是可执行程序"},
      {"too short", own_.substr(0, 12), "不是可执行程序"},
      {"another machine", patched(18, static_cast<char>(own_[18] ^ 0x5A)), "不是本机可以运行的程序"},
      {"another word size", patched(4, own_[4] == 2 ? 1 : 2), "不是本机可以运行的程序"},
      {"another byte order", patched(5, own_[5] == 1 ? 2 : 1), "不是本机可以运行的程序"},
      {"an object file", patched(16, 1), "不是可执行程序"},
      {"a shared library", ReadFileBytes(MORVANE_SHARED_LIBRARY).value(), "是共享库"},
      {"the header alone", own_.substr(0, sizeof header), "不完整"},
      {"the header followed by zeros", headerThenZeros, "没有可以执行的代码"},
      {"cut in its program headers", own_.substr(0, header.e_phoff + header.e_phentsize), "不完整"},
      {"cut in half", own_.substr(0, own_.size() / 2), "不完整"},
      {"short of its last byte", own_.substr(0, own_.size() - 1), "不完整"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    // A case passes exactly when its `why` is empty, because `*c.why` is then the terminating
    // zero.
    EXPECT_EQ(IsCompleteProgramForThisMachine(c.bytes, "candidate", why), !*c.why);
    if (*c.why) {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
      // Every reason begins with the name passed in, followed by a space.
      EXPECT_EQ(why.rfind("candidate ", 0), 0u) << why;
    } else {
      EXPECT_EQ(why, "");
    }
  }
}

class InstallTest : public ExecutableFileTest {
 protected:
  // The new program as the download leaves it: written, and open for reading.
  FileHandle Download(const std::string& bytes) {
    EXPECT_TRUE(WriteFileAtomically(download_, bytes));
    return FileHandle(open(download_.c_str(), O_RDONLY | O_CLOEXEC));
  }
  void SetUp() override {
    ExecutableFileTest::SetUp();
    program_ = folder_ / "Morvane";
    backup_ = folder_ / "Morvane.bak";
    download_ = folder_ / "tessel.temp";
  }
  fs::path program_, backup_, download_;
};

TEST_F(InstallTest, KeepsTheOldProgramAsBackup) {
  ASSERT_TRUE(WriteFileAtomically(program_, "old program"));
  ASSERT_TRUE(WriteFileAtomically(backup_, "older backup"));
  std::string why;
  // With both an old program and an old backup present, the old program replaces the backup, the
  // download's name disappears, and the new program gets mode 0755.
  ASSERT_TRUE(InstallExecutable(Download("new program"), download_, program_, backup_, why)) << why;
  EXPECT_EQ(ReadFileBytes(program_), "new program");
  EXPECT_EQ(ReadFileBytes(backup_), "old program");
  EXPECT_FALSE(fs::exists(download_));
  EXPECT_EQ(fs::status(program_).permissions(), fs::perms(0755));

  // Without an old program there is nothing to keep.
  fs::remove(program_);
  fs::remove(backup_);
  ASSERT_TRUE(InstallExecutable(Download("newer program"), download_, program_, backup_, why)) << why;
  EXPECT_EQ(ReadFileBytes(program_), "newer program");
  EXPECT_FALSE(fs::exists(backup_));

  // A backup that cannot be made leaves the program as it was.
  fs::create_directories(backup_ / "in the way");
  EXPECT_FALSE(InstallExecutable(Download("newest program"), download_, program_, backup_, why));
  EXPECT_NE(why, "");
  EXPECT_EQ(ReadFileBytes(program_), "newer program");
  EXPECT_EQ(ReadFileBytes(download_), "newest program");
}

// Someone with write access to the folder changes what the download's name
// holds after the file behind it was checked.
TEST_F(InstallTest, ANewFileChangedAfterTheCheckIsNeverLeftInPlace) {
  const struct {
    const char* name;
    std::function<void()> change;
    const char* became;
  } changes[] = {
      {"another file put under its name", [&] { ASSERT_TRUE(WriteFileAtomically(download_, "another program")); },
       " 在检查之后被换成了另一个文件"},
      {"a folder put under its name",
       [&] {
         fs::remove(download_);
         fs::create_directory(download_);
       },
       " 在检查之后被换成了一个文件夹"},
      {"deleted", [&] { fs::remove(download_); }, " 在检查之后被删除了"},
  };
  for (const auto& c : changes) {
    for (const bool hadProgram : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (hadProgram ? ", over an old program" : ", with no program yet"));
      fs::remove_all(download_);
      fs::remove(program_);
      fs::remove(backup_);
      if (hadProgram) {
        ASSERT_TRUE(WriteFileAtomically(program_, "old program"));
      }
      // The handle is opened before the change, so it refers to the checked file and not to
      // whatever the name holds afterwards.
      const FileHandle checked = Download("checked program");
      c.change();

      std::string why;
      EXPECT_FALSE(InstallExecutable(checked, download_, program_, backup_, why));
      // The reason is exactly the download's path followed by what happened to the file at that
      // name.
      EXPECT_EQ(why, download_.string() + c.became);
      if (hadProgram)
        EXPECT_EQ(ReadFileBytes(program_), "old program");
      else
        EXPECT_FALSE(fs::exists(program_));
      EXPECT_FALSE(fs::exists(backup_));
    }
  }
}

TEST_F(ExecutableFileTest, AProgramThatCannotStartSaysWhy) {
  std::string why;
  // The program does not exist, and the reason includes its path.
  EXPECT_FALSE(StartProgram(folder_ / "missing", {"-d"}, why));
  EXPECT_NE(why.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace morvane
