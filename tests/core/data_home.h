// A temporary data directory for one test: MORVANE_HOME points to it while
// the test runs.
#ifndef MORVANE_TESTS_APP_DATA_HOME_H
#define MORVANE_TESTS_APP_DATA_HOME_H

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace morvane::testing {

class DataHome {
 public:
  // The name joins the process id with a per-process counter, so parallel test processes and
  // several homes in one process never share a folder. A leftover folder of the same name is
  // removed before use.
  DataHome() {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("morvane_home_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    const char* before = std::getenv("MORVANE_HOME");
    hadBefore_ = before != nullptr;
    if (hadBefore_) before_ = before;
    setenv("MORVANE_HOME", path_.c_str(), 1);
  }
  // Puts back the earlier value, or removes the variable if there was none. The error_code
  // overload keeps a failed removal from throwing out of the destructor.
  ~DataHome() {
    if (hadBefore_)
      setenv("MORVANE_HOME", before_.c_str(), 1);
    else
      unsetenv("MORVANE_HOME");
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  // A copy would restore the variable and delete the folder twice.
  DataHome(const DataHome&) = delete;
  DataHome& operator=(const DataHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  // This flag separates an unset variable from one set to an empty text.
  bool hadBefore_ = false;
  std::string before_;
};

}  // namespace morvane::testing

#endif
