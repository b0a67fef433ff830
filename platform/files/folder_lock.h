// folder_lock.h: one process at a time in a folder.
#ifndef MORVANE_PLATFORM_FILES_FOLDER_LOCK_H
#define MORVANE_PLATFORM_FILES_FOLDER_LOCK_H

#include <filesystem>
#include <string_view>

namespace morvane {

// An advisory lock on a file in a folder (made when missing), held while
// the object lives; the system drops it when the process ends, however it
// ends. Another process, or another FolderLock, cannot take it meanwhile.
class FolderLock {
 public:
  FolderLock(const std::filesystem::path& folder, std::string_view fileName);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held: true when another holder has it; otherwise
  // error() is the errno value of the step that failed.
  bool heldElsewhere() const { return heldElsewhere_; }
  int error() const { return error_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  int fd_ = -1;
  bool heldElsewhere_ = false;
  int error_ = 0;
};

}  // namespace morvane

#endif
