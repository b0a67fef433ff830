#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/data_directory.h"
#include "platform/files/file_bytes.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("morvane_files_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(FilesTest, WriteIfMissingNeverTouchesAnExistingFile) {
  const fs::path file = folder_ / "Tessel数据库.db";
  EXPECT_TRUE(WriteFileIfMissing(file, "template"));
  EXPECT_EQ(ReadFileBytes(file), "template");
  EXPECT_TRUE(WriteFileIfMissing(file, "other version"));
  EXPECT_EQ(ReadFileBytes(file), "template");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);  // no temporary left
  EXPECT_FALSE(WriteFileIfMissing(folder_ / "no such folder" / "x", "x"));
}

TEST_F(FilesTest, EnsureBytesReplacesOnlyADifferentFile) {
  const fs::path file = folder_ / "libquorvix.so";
  EXPECT_TRUE(EnsureFileBytes(file, "library"));
  EXPECT_EQ(ReadFileBytes(file), "library");
  const auto written = fs::last_write_time(file);
  fs::last_write_time(file, written - std::chrono::hours(1));
  EXPECT_TRUE(EnsureFileBytes(file, "library"));
  EXPECT_EQ(fs::last_write_time(file), written - std::chrono::hours(1));  // equal bytes: left alone
  WriteFileAtomically(file, "planted");
  EXPECT_TRUE(EnsureFileBytes(file, "library"));
  EXPECT_EQ(ReadFileBytes(file), "library");
}

TEST_F(FilesTest, DataDirectoryFollowsMorvaneHome) {
  const char* before = std::getenv("MORVANE_HOME");
  const std::string saved = before ? before : "";
  setenv("MORVANE_HOME", (folder_ / "home" / "nested").c_str(), 1);
  EXPECT_EQ(DataDirectory(), folder_ / "home" / "nested");
  EXPECT_TRUE(fs::is_directory(folder_ / "home" / "nested"));

  // Unset, the program's folder is used while it is writable (as in the build tree).
  unsetenv("MORVANE_HOME");
  EXPECT_EQ(DataDirectory(), ProgramDirectory());
  if (before) setenv("MORVANE_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace morvane
