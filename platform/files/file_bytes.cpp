#include "file_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace morvane {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

namespace {

// A complete copy of the bytes in a new temporary file beside the target;
// its name, or an empty text when it could not be written.
std::string WriteTemporaryBeside(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temporary = path;
  temporary += ".XXXXXX";
  std::string name = temporary.string();
  const int fd = mkstemp(name.data());
  if (fd < 0) return {};

  bool written = true;
  for (std::size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = written && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (!written) {
    unlink(name.c_str());
    return {};
  }
  return name;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::string temporary = WriteTemporaryBeside(path, bytes);
  if (temporary.empty()) return false;
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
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

bool EnsureFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  if (const auto present = ReadFileBytes(path); present && *present == bytes) return true;
  return WriteFileAtomically(path, bytes);
}

}  // namespace morvane
