#include "replace.h"

namespace quorvix {

bool ReplaceUntilGone(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty() || to.find(from) != std::string_view::npos) return false;
  // Searching again from the start finds the same occurrence as searching
  // from the first place where one can overlap the replaced part: nothing
  // before that place changed and none started there before.
  std::size_t at = text.find(from);
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    const std::size_t resume = at >= from.size() - 1 ? at - (from.size() - 1) : 0;
    at = text.find(from, resume);
  }
  return true;
}

}  // namespace quorvix
