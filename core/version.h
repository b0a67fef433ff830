// version.h: the program's version text, a build setting ("V5.4"); plan
// texts end with it and the start-up shows and compares it.
#ifndef MORVANE_CORE_VERSION_H
#define MORVANE_CORE_VERSION_H

#include <string_view>

namespace morvane {

std::string_view VersionText();

}  // namespace morvane

#endif
