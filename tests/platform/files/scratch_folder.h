// A folder of one test's own under the temporary directory: empty at the
// start, removed with everything in it at the end. It stands for its path,
// so `folder / "name"` names a file in it.
#ifndef MORVANE_TESTS_PLATFORM_FILES_SCRATCH_FOLDER_H
#define MORVANE_TESTS_PLATFORM_FILES_SCRATCH_FOLDER_H

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace morvane::testing {

class ScratchFolder {
 public:
  // "<prefix>_<process id>" under the temporary directory.
  explicit ScratchFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(getpid()))) {
    clear();
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empties the folder, as it was at the start.
  void clear() const {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }

  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace morvane::testing

#endif
