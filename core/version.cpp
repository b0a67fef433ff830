/*
 * Returns the text of the MORVANE_VERSION_TEXT macro unchanged.
 */
#include "version.h"

namespace morvane {

std::string_view VersionText() { return MORVANE_VERSION_TEXT; }

}  // namespace morvane
