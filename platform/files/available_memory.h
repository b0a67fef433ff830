// available_memory.h: whether the machine is close to running out of memory.
//
// The kernel ends a process that takes the last of the memory without a
// word (its allocations do not fail first), so work that keeps results in
// memory asks before it grows further.
#ifndef MORVANE_PLATFORM_FILES_AVAILABLE_MEMORY_H
#define MORVANE_PLATFORM_FILES_AVAILABLE_MEMORY_H

#include <string_view>

namespace morvane {

// True when the memory that can still be had without swapping, as the
// kernel estimates it, is below a sixteenth of the machine's memory or
// below 256 MiB. False when the kernel does not say.
bool MemoryRunningLow();

// The same decision from the text of /proc/meminfo.
bool MemoryRunningLow(std::string_view meminfo);

}  // namespace morvane

#endif
