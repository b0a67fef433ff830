/*
 * Tests the file helpers. Writing a file only when it is missing keeps an existing file as it is.
 * Opening a file by name and content returns a descriptor of a regular file with exactly those
 * bytes, replacing anything else that stands at the name. Only one folder lock can be held at a
 * time. Error reasons are given in Chinese. The data directory follows MORVANE_HOME. Each
 * FilesTest gets a scratch folder that is empty at the start.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "platform/files/data_directory.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_error.h"
#include "platform/files/folder_lock.h"
#include "platform/files/scratch_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder folder_{"morvane_files"};
};

TEST_F(FilesTest, WriteIfMissingNeverTouchesAnExistingFile) {
  const fs::path file = folder_ / "Tessel数据库.db";
  EXPECT_TRUE(WriteFileIfMissing(file, "template"));
  EXPECT_EQ(ReadFileBytes(file), "template");
  // A second write with other content still succeeds, yet the first content stays.
  EXPECT_TRUE(WriteFileIfMissing(file, "other version"));
  EXPECT_EQ(ReadFileBytes(file), "template");
  // Exactly one entry in the folder shows that no temporary file was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);  // no temporary left
  EXPECT_FALSE(WriteFileIfMissing(folder_ / "no such folder" / "x", "x"));
}

TEST_F(FilesTest, OpenFileHoldingGivesADescriptorOfExactlyTheseBytes) {
  const fs::path file = folder_ / "libquorvix.so";
  const fs::path outside = folder_ / "outside.so";
  struct Case {
    const char* name;
    std::function<void()> prepare;  // what stands at the name before
    bool replaced;                   // a new file is written in its place
  };
  const Case cases[] = {
      {"missing", [] {}, true},
      {"the same bytes", [&] { WriteFileAtomically(file, "library"); }, false},
      {"other bytes", [&] { WriteFileAtomically(file, "planted"); }, true},
      {"a symbolic link to the same bytes elsewhere",
       [&] {
         WriteFileAtomically(outside, "library");
         fs::create_symlink(outside, file);
       },
       true},
      {"a pipe, which must not block", [&] { mkfifo(file.c_str(), 0644); }, true},
      {"the same bytes, writable by others",
       [&] {
         WriteFileAtomically(file, "library");
         fs::permissions(file, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file);
    c.prepare();
    struct stat oldInfo {};
    // lstat records the inode of the name itself, even when that name is a link, so that a
    // replacement shows up as a changed inode.
    const bool existed = lstat(file.c_str(), &oldInfo) == 0;

    const FileHandle handle = OpenFileHolding(file, "library");
    ASSERT_TRUE(handle);
    EXPECT_EQ(ReadFileBytes(handle.procPath()), "library");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    // Whatever stood before, the file at the name ends up writable only by its owner.
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    struct stat newInfo {};
    lstat(file.c_str(), &newInfo);
    // Only the case with the same bytes and no extra permissions keeps the file's inode; every
    // other case gets a new file.
    EXPECT_EQ(!existed || newInfo.st_ino != oldInfo.st_ino, c.replaced);
    // The descriptor is the file at the name.
    struct stat handleInfo {};
    fstat(handle.fd(), &handleInfo);
    // The descriptor and the name refer to the same inode, so reading through the handle reads the
    // file at the name.
    EXPECT_EQ(handleInfo.st_ino, newInfo.st_ino);
  }
  EXPECT_EQ(ReadFileBytes(outside), "library");  // the link's target is never written

  // A folder at the name can be neither read as a file nor replaced.
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_EQ(ReadFileBytes(file), std::nullopt);
  // The failure is reported through errno as EISDIR, both when reading and when opening.
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(OpenFileHolding(file, "library"));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_TRUE(fs::is_directory(file));
  // Only the two names the cases created are in the folder, so neither the failed open nor any
  // case left a temporary file behind.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"libquorvix.so", "outside.so"}));
}

TEST_F(FilesTest, OneFolderLockAtATime) {
  // Held through a pointer so that reset() can release the first lock partway through the test.
  auto first = std::make_unique<FolderLock>(folder_, "lock");
  EXPECT_TRUE(first->held());
  const FolderLock second(folder_, "lock");
  // A second lock on the same name fails even within the same process, and it reports that the
  // lock is held elsewhere.
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(second.heldElsewhere());
  first.reset();
  const FolderLock third(folder_, "lock");
  EXPECT_TRUE(third.held());

  // In a missing folder the lock is neither held nor held elsewhere, and error() reports ENOENT.
  const FolderLock nowhere(folder_ / "missing", "lock");
  EXPECT_FALSE(nowhere.held());
  EXPECT_FALSE(nowhere.heldElsewhere());
  EXPECT_EQ(nowhere.error(), ENOENT);
  EXPECT_EQ(FolderWriteError(folder_), 0);
  EXPECT_EQ(FolderWriteError(folder_ / "missing"), ENOENT);
}

// Every reason is given in Chinese; one without words of its own still
// names the system's reason, so that it can be looked up.
TEST(FileErrorReason, IsChineseForEveryError) {
  const struct {
    int error;
    bool namesSystemReason;
  } cases[] = {{ENXIO, false}, {ENODEV, false}, {EMFILE, false}, {ENFILE, false}, {EIO, true}};
  for (const auto& c : cases) {
    const std::string reason = FileErrorReason(c.error), system = std::strerror(c.error);
    SCOPED_TRACE(system);
    // A non-empty reason whose first byte is 0x80 or higher starts with a non-ASCII character, as
    // Chinese text in UTF-8 does.
    EXPECT_TRUE(!reason.empty() && static_cast<unsigned char>(reason[0]) >= 0x80) << reason;
    EXPECT_EQ(reason.find(system) != std::string::npos, c.namesSystemReason) << reason;
  }
}

TEST_F(FilesTest, DataDirectoryFollowsMorvaneHome) {
  // MORVANE_HOME is saved so that it can be restored; if it was unset before, it stays unset at
  // the end.
  const char* before = std::getenv("MORVANE_HOME");
  const std::string saved = before ? before : "";
  setenv("MORVANE_HOME", (folder_ / "home" / "nested").c_str(), 1);
  EXPECT_EQ(DataDirectory(), folder_ / "home" / "nested");
  // DataDirectory creates the folder it returns, including its missing parent folders.
  EXPECT_TRUE(fs::is_directory(folder_ / "home" / "nested"));

  // Unset, the program's folder is used while it is writable (as in the build tree).
  unsetenv("MORVANE_HOME");
  EXPECT_EQ(DataDirectory(), ProgramDirectory());
  if (before) setenv("MORVANE_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace morvane
