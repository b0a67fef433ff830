#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <system_error>

namespace morvane {

namespace {

// The rest of the open file's bytes; nullopt with errno set on a failed
// read, EFBIG when there are more than maxBytes.
std::optional<std::string> ReadAll(int fd, std::uintmax_t maxBytes = UINTMAX_MAX, std::size_t sizeHint = 0) {
  std::string bytes;
  bytes.reserve(sizeHint);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return bytes;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(n) > maxBytes - bytes.size()) {
      errno = EFBIG;
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// A complete copy of the bytes in a new temporary file beside the target;
// its name, or an empty text (errno set) when it could not be written.
std::string WriteTemporaryBeside(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temporary = path;
  temporary += ".XXXXXX";
  std::string name = temporary.string();
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return {};

  bool written = WriteAllBytes(fd, bytes) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (!written) {
    const int error = errno;
    unlink(name.c_str());
    errno = error;
    return {};
  }
  return name;
}

// The descriptor when the file at `path` is what OpenFileHolding promises.
FileHandle OpenIfHolding(const std::filesystem::path& path, std::string_view bytes) {
  // No symbolic link is followed, and a pipe cannot block the open.
  FileHandle file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file || !OnlyThisUserCanChange(file)) return {};
  struct stat info {};
  if (fstat(file.fd(), &info) != 0 || static_cast<std::size_t>(info.st_size) != bytes.size()) return {};
  const std::optional<std::string> present = ReadAll(file.fd());
  if (!present || *present != bytes) return {};
  return file;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  const FileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return std::nullopt;
  return ReadAll(file.fd());
}

bool WriteAllBytes(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

FileHandle OpenRegularFile(const std::filesystem::path& path, struct stat& info, FileReadFailure& failure) {
  failure = FileReadFailure::System;
  // Without O_NONBLOCK a pipe with no writer would hold the open forever.
  FileHandle file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file || fstat(file.fd(), &info) != 0) return {};
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    failure = FileReadFailure::NotRegular;
    return {};
  }
  failure = FileReadFailure::None;
  return file;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                           FileReadFailure& failure) {
  struct stat info {};
  const FileHandle file = OpenRegularFile(path, info, failure);
  if (!file) return std::nullopt;
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    failure = FileReadFailure::TooLarge;
    return std::nullopt;
  }
  failure = FileReadFailure::System;
  try {
    std::optional<std::string> bytes = ReadAll(file.fd(), maxBytes, static_cast<std::size_t>(info.st_size));
    if (bytes) failure = FileReadFailure::None;
    else if (errno == EFBIG) failure = FileReadFailure::TooLarge;  // it grew while being read
    return bytes;
  } catch (const std::bad_alloc&) {
    failure = FileReadFailure::OutOfMemory;
    return std::nullopt;
  }
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::string temporary = WriteTemporaryBeside(path, bytes);
  if (temporary.empty()) return false;
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return false;
  }
  return true;
}

bool CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target, mode_t mode) {
  const std::optional<std::string> bytes = ReadFileBytes(source);
  if (!bytes) return false;
  const int to = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (to < 0) return false;
  bool copied = WriteAllBytes(to, *bytes) && fchmod(to, mode) == 0;  // the mode without the umask's cuts
  int error = copied ? 0 : errno;
  const bool named = NamesFile(target, to);  // known while the copy is open, so only the copy is deleted
  if (close(to) != 0 && copied) {
    error = errno;
    copied = false;
  }
  if (!copied && named) unlink(target.c_str());
  errno = error;
  return copied;
}

bool WriteFileIfMissing(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  if (std::filesystem::exists(path, error)) return true;
  const std::string temporary = WriteTemporaryBeside(path, bytes);
  if (temporary.empty()) return false;
  // A hard link is made only when the name is free: a file that appeared
  // meanwhile is not overwritten, and the name never shows a half file.
  const bool linked = link(temporary.c_str(), path.c_str()) == 0;
  unlink(temporary.c_str());
  return linked || std::filesystem::exists(path, error);
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

std::string FileHandle::procPath() const { return "/proc/self/fd/" + std::to_string(fd_); }

bool NamesFile(const std::filesystem::path& path, int fd) {
  struct stat named {}, open {};
  return lstat(path.c_str(), &named) == 0 && fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

bool OnlyThisUserCanChange(const FileHandle& file) {
  struct stat info {};
  return fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
         !(info.st_mode & (S_IWGRP | S_IWOTH));
}

std::optional<std::string> ReadHandleBytes(const FileHandle& file, std::size_t maxBytes) {
  if (lseek(file.fd(), 0, SEEK_SET) != 0) return std::nullopt;
  return ReadAll(file.fd(), maxBytes);
}

FileHandle OpenFileHolding(const std::filesystem::path& path, std::string_view bytes) {
  if (FileHandle file = OpenIfHolding(path, bytes)) return file;
  if (!WriteFileAtomically(path, bytes)) return {};
  // Checked again: the name may have changed hands since the rename.
  FileHandle file = OpenIfHolding(path, bytes);
  if (!file) errno = EAGAIN;
  return file;
}

}  // namespace morvane
