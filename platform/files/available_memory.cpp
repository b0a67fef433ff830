/*
 * Judges from the text of /proc/meminfo whether the system is short of memory, by reading the
 * MemTotal and MemAvailable lines and comparing them. A missing or unreadable value counts as not
 * low.
 */
#include "available_memory.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/file_bytes.h"

namespace morvane {

namespace {

// The value in kB of a line "Name:   123 kB".
std::optional<std::uint64_t> Field(std::string_view meminfo, std::string_view name) {
  for (std::size_t at = 0; at < meminfo.size();) {
    std::size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    at = end + 1;
    // The colon must follow the name directly, so a longer name that shares the prefix is skipped;
    // only the first matching line is read.
    if (!line.starts_with(name) || line.substr(name.size(), 1) != ":") continue;
    line.remove_prefix(name.size() + 1);
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    std::uint64_t kB = 0;
    // Parsing stops at the space before "kB", so only a line without a leading number fails.
    if (std::from_chars(line.data(), line.data() + line.size(), kB).ec != std::errc()) return std::nullopt;
    return kB;
  }
  return std::nullopt;
}

}  // namespace

bool MemoryRunningLow(std::string_view meminfo) {
  const std::optional<std::uint64_t> total = Field(meminfo, "MemTotal");
  const std::optional<std::uint64_t> available = Field(meminfo, "MemAvailable");
  if (!total || !available) return false;
  constexpr std::uint64_t kFloorKiB = 256 * 1024;
  // The limit is the larger of a sixteenth of the total and 262144 kB. For example, a total of
  // 8388608 kB gives 524288 kB, while a total of 2097152 kB keeps the 262144 kB floor.
  return *available < std::max(*total / 16, kFloorKiB);
}

bool MemoryRunningLow() {
  // A failed read counts as not low.
  const std::optional<std::string> meminfo = ReadFileBytes("/proc/meminfo");
  return meminfo && MemoryRunningLow(*meminfo);
}

}  // namespace morvane
