#include "embedded.h"

// The files' bytes go straight into the read-only data of the program; the
// build passes their paths and rebuilds this file when one changes.
#define MORVANE_EMBED(name, path)                  \
  asm(".section .rodata\n"                         \
      ".balign 16\n"                               \
      ".global " #name "_begin\n"                  \
      ".hidden " #name "_begin\n" #name "_begin:\n" \
      ".incbin \"" path "\"\n"                     \
      ".global " #name "_end\n"                    \
      ".hidden " #name "_end\n" #name "_end:\n"     \
      ".previous\n")

MORVANE_EMBED(morvane_calculator_library, MORVANE_CALCULATOR_LIBRARY_FILE);
MORVANE_EMBED(morvane_database_template, MORVANE_DATABASE_TEMPLATE_FILE);

extern "C" const char morvane_calculator_library_begin[], morvane_calculator_library_end[];
extern "C" const char morvane_database_template_begin[], morvane_database_template_end[];

namespace morvane {

std::string_view EmbeddedCalculatorLibrary() {
  return {morvane_calculator_library_begin,
          static_cast<std::size_t>(morvane_calculator_library_end - morvane_calculator_library_begin)};
}

std::string_view EmbeddedDatabaseTemplate() {
  return {morvane_database_template_begin,
          static_cast<std::size_t>(morvane_database_template_end - morvane_database_template_begin)};
}

}  // namespace morvane
