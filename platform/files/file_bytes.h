// file_bytes.h: whole files in and out, never left half written.
#ifndef MORVANE_PLATFORM_FILES_FILE_BYTES_H
#define MORVANE_PLATFORM_FILES_FILE_BYTES_H

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace morvane {

// The file's bytes; nullopt, with errno set, when it cannot be read (also
// when a folder or another non-file stands at that name).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Why ReadRegularFile gave no bytes.
enum class FileReadFailure {
  None,
  System,       // errno says why (a folder gives EISDIR)
  NotRegular,   // a pipe, a device or a socket: never waited for or read
  TooLarge,     // more than the bytes allowed: not read
  OutOfMemory,  // the bytes did not fit in memory
};

// The bytes of a regular file of at most maxBytes. Nothing blocks on a pipe
// or a device, and a failed allocation is reported, not thrown.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                           FileReadFailure& failure);

// Writes every byte to the open descriptor, going on after an interrupted
// or partial write; false, with errno set, when a write fails.
bool WriteAllBytes(int fd, std::string_view bytes);

// Writes the bytes to a temporary file beside the target and renames it into
// place, so the target is either the old file or the whole new one. False,
// with errno set, on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Copies the file at source into a new file made at target, with the mode
// given. A name that is taken (by a file, a link, a pipe or a folder) is
// neither followed nor written into: false with errno EEXIST. False, errno
// set, on any other failure; a partial copy is deleted.
bool CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target, mode_t mode);

// Writes the bytes when no file of that name exists; an existing file is
// left as it is, whatever it holds. True when the file exists afterwards.
bool WriteFileIfMissing(const std::filesystem::path& path, std::string_view bytes);

// An open, read-only descriptor; closed when the object goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept;

  explicit operator bool() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The name under /proc/self/fd that opens this very file again.
  std::string procPath() const;

 private:
  int fd_ = -1;
};

// True when nobody but this user can change the bytes behind the
// descriptor: a regular file owned by this user and writable by no other.
bool OnlyThisUserCanChange(const FileHandle& file);

// Whether path itself (not a link there) names the very file open as fd:
// false once the name was deleted or given to another file.
bool NamesFile(const std::filesystem::path& path, int fd);

// Opens a regular file for reading, never waiting on a pipe or a device,
// and gives its status in info. An empty handle when it cannot be opened
// (failure System, errno set; a folder gives EISDIR) or is no regular file
// (NotRegular, without a byte read).
FileHandle OpenRegularFile(const std::filesystem::path& path, struct stat& info, FileReadFailure& failure);

// Every byte of the open file, read through the descriptor from the start;
// nullopt, with errno set, when it cannot be read or holds more than
// maxBytes (EFBIG).
std::optional<std::string> ReadHandleBytes(const FileHandle& file, std::size_t maxBytes);

// Opens the file that holds exactly these bytes: a regular file reached
// without following a symbolic link, owned by this user and writable by no
// other, so nobody can change it behind the descriptor. A missing file, or
// one that is not so (other bytes, a symbolic link, a pipe), is replaced
// first. Whoever reads the descriptor reads the bytes that were checked. An
// empty handle, with errno set, when no such file can be had (a folder at
// that name, a folder that cannot be written).
FileHandle OpenFileHolding(const std::filesystem::path& path, std::string_view bytes);

}  // namespace morvane

#endif
