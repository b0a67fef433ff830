// replace.h: replacing every occurrence of a text, including those that a
// replacement forms with the text around it.
#ifndef QUORVIX_REPLACE_H
#define QUORVIX_REPLACE_H

#include <string>
#include <string_view>

namespace quorvix {

// Replaces every occurrence of from by to until none is left ("aab" with
// ("ab", "b") ends as "b"): always the leftmost first. Returns false, text
// untouched, when that would never end (from empty, or to holding from), or
// would make a text longer than kMaxReplacedText or take more than
// kMaxReplaceWork steps.
bool ReplaceUntilGone(std::string& text, std::string_view from, std::string_view to);

}  // namespace quorvix

#endif
