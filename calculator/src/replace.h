// replace.h: replacing every occurrence of a text, including those that a
// replacement forms with the text around it.
#ifndef QUORVIX_REPLACE_H
#define QUORVIX_REPLACE_H

#include <string>
#include <string_view>

namespace quorvix {

// Replaces every occurrence of from by to until none is left ("aab" with
// ("ab", "b") ends as "b"). Returns false, text untouched, when that would
// never end: from empty, or to holding from.
bool ReplaceUntilGone(std::string& text, std::string_view from, std::string_view to);

}  // namespace quorvix

#endif
