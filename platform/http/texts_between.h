// texts_between.h: a marked piece of a page's text.
#ifndef MORVANE_PLATFORM_HTTP_TEXTS_BETWEEN_H
#define MORVANE_PLATFORM_HTTP_TEXTS_BETWEEN_H

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// Markers are found with ASCII letter case ignored.
// Single mode (all false): the text between the first start marker and the
// first end marker after it. When a marker is empty or missing the result is
// empty, or with `whole` set the whole text (start missing) or everything
// after the start marker (end missing).
// All mode: every text between a start marker and the next end marker, in
// order, into *matches (emptied first); returns their number as decimal text.
std::string TextsBetween(std::string_view text, std::string_view start, std::string_view end,
                         bool all = false, std::vector<std::string>* matches = nullptr,
                         bool whole = false);

}  // namespace morvane

#endif
