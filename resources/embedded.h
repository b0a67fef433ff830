// embedded.h: the files the program carries inside itself and writes into
// its data directory.
#ifndef MORVANE_RESOURCES_EMBEDDED_H
#define MORVANE_RESOURCES_EMBEDDED_H

#include <string_view>

namespace morvane {

// The bytes of libquorvix.so, the formula calculator, as built with the program.
std::string_view EmbeddedCalculatorLibrary();

// The empty database: every table, and the 周期 row "10".
std::string_view EmbeddedDatabaseTemplate();

}  // namespace morvane

#endif
