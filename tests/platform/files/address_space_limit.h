// Runs work in a child process whose address space may grow by only a little
// more, so that the allocations of a large job fail there as they would on
// a machine short of memory. For a death test's statement.
#ifndef MORVANE_TESTS_PLATFORM_FILES_ADDRESS_SPACE_LIMIT_H
#define MORVANE_TESTS_PLATFORM_FILES_ADDRESS_SPACE_LIMIT_H

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace morvane::testing {

// Lets the process's address space grow by at most `more` bytes from now.
inline bool LimitAddressSpaceGrowth(std::size_t more) {
  std::size_t pages = 0;
  if (!(std::ifstream("/proc/self/statm") >> pages)) return false;
  const rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + more;
  const rlimit value{limit, limit};
  return setrlimit(RLIMIT_AS, &value) == 0;
}

}  // namespace morvane::testing

#endif
