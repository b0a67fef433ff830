// Writes the empty database that the program carries: every table, and the
// period row. Run by the build; the file it writes is embedded byte for byte.
#include <cstdio>
#include <filesystem>

#include "core/db/database_schema.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const std::filesystem::path file = argv[1];
  std::error_code error;
  std::filesystem::remove(file, error);
  return morvane::WriteDatabaseTemplate(file) ? 0 : 1;
}
