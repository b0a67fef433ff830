/*
 * Picks the program folder through /proc/self/exe and the data folder by a fixed order of
 * environment variables and a writability test; FolderWriteError tests a folder by making one
 * unique file.
 */
#include "data_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <system_error>

namespace morvane {

namespace {

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path Created(const std::filesystem::path& folder) {
  std::error_code error;
  // The error is ignored: the path comes back whether or not the folder could be made.
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the working folder stands in, or an empty path if that fails too.
  return error ? std::filesystem::current_path(error) : program.parent_path();
}

std::filesystem::path DataDirectory() {
  if (auto home = FromEnvironment("MORVANE_HOME"); !home.empty()) return Created(home);

  const std::filesystem::path program = ProgramDirectory();
  if (!program.empty() && access(program.c_str(), W_OK) == 0) return program;

  std::filesystem::path data = FromEnvironment("XDG_DATA_HOME");
  // With HOME unset as well, this is the relative path .local/share.
  if (data.empty()) data = FromEnvironment("HOME") / ".local" / "share";
  return Created(data / "Morvane");
}

int FolderWriteError(const std::filesystem::path& folder) {
  std::string probe = (folder / ".write-test-XXXXXX").string();
  // mkostemp fills the six X characters with a unique suffix, so no existing file is opened or
  // overwritten.
  const int fd = mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  unlink(probe.c_str());
  return 0;
}

}  // namespace morvane
