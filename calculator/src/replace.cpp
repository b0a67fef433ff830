#include "replace.h"

#include <algorithm>
#include <cstdint>

#include "bounds.h"

namespace quorvix {

bool ReplaceUntilGone(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty() || to.find(from) != std::string_view::npos) return false;
  if (text.size() > kMaxReplacedText) return false;
  // The text is read byte by byte into `done`, which never holds a whole
  // occurrence, from `pending`, which holds the rest back to front. An
  // occurrence completed at the end of `done` is the leftmost one; its
  // replacement and the bytes before it that a new occurrence may start in
  // go back to `pending`, so each replacement costs its own length only.
  std::string done;
  std::string pending(text.rbegin(), text.rend());
  done.reserve(text.size());
  std::uint64_t work = 0;
  while (!pending.empty()) {
    done += pending.back();
    pending.pop_back();
    ++work;
    if (done.size() >= from.size() && done.back() == from.back()) {
      work += from.size();
      if (done.ends_with(from)) {
        done.resize(done.size() - from.size());
        pending.append(to.rbegin(), to.rend());
        const std::size_t again = std::min(done.size(), from.size() - 1);
        pending.append(done.rbegin(), done.rbegin() + static_cast<std::ptrdiff_t>(again));
        done.resize(done.size() - again);
        work += to.size() + again;
        if (done.size() + pending.size() > kMaxReplacedText) return false;
      }
    }
    if (work > kMaxReplaceWork) return false;
  }
  text = std::move(done);
  return true;
}

}  // namespace quorvix
