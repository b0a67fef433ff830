#include "folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace morvane {

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view fileName) : folder_(folder) {
  const std::filesystem::path file = folder / fileName;
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error_ = errno;
    heldElsewhere_ = error_ == EWOULDBLOCK;
    close(fd);
    return;
  }
  fd_ = fd;
}

FolderLock::~FolderLock() {
  // Closing the descriptor releases the lock; the file stays for the next holder.
  if (fd_ >= 0) close(fd_);
}

}  // namespace morvane
