/*
 * Cuts text out between a start and an end marker, matching both without regard to ASCII case. In
 * single mode it returns what follows the first start up to the next end; in all mode it collects
 * every such piece into matches and returns their count as decimal text. When a marker is missing,
 * whole chooses between the text searched and an empty text.
 */
#include "texts_between.h"

#include <algorithm>

#include "platform/text/ascii_case.h"

namespace morvane {

namespace {

// The position of marker at or after from, or npos; an empty marker is found at from itself.
std::size_t FindIgnoringCase(std::string_view text, std::string_view marker, std::size_t from = 0) {
  if (from > text.size()) return std::string_view::npos;
  const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                              marker.begin(), marker.end(),
                              SameIgnoringAsciiCase);
  return it == text.end() && !marker.empty() ? std::string_view::npos
                                              : static_cast<std::size_t>(it - text.begin());
}

}  // namespace

std::string TextsBetween(std::string_view text, std::string_view start, std::string_view end, bool all,
                         std::vector<std::string>* matches, bool whole) {
  if (matches) matches->clear();
  if (start.empty() && end.empty()) return whole ? std::string(text) : std::string();

  if (all) {
    if (start.empty() || end.empty()) return whole ? std::string(text) : std::string();
    std::size_t count = 0;
    std::size_t at = FindIgnoringCase(text, start);
    while (at != std::string_view::npos) {
      const std::size_t from = at + start.size();
      const std::size_t stop = FindIgnoringCase(text, end, from);
      std::size_t next = from;
      if (stop != std::string_view::npos) {
        if (matches) matches->emplace_back(text.substr(from, stop - from));
        ++count;
        next = stop + end.size();
      }
      // A start with no end after it is passed over: with "<b>" and "</b>", "<b>x</B><b>y" yields
      // only "x" and "1".
      at = FindIgnoringCase(text, start, next);
    }
    return std::to_string(count);
  }

  std::string_view rest;
  if (start.empty()) {
    if (!whole) return {};
    rest = text;
  } else {
    const std::size_t at = FindIgnoringCase(text, start);
    if (at == std::string_view::npos) return whole ? std::string(text) : std::string();
    rest = text.substr(at + start.size());
  }
  const std::size_t stop = end.empty() ? std::string_view::npos : FindIgnoringCase(rest, end);
  // Without a closing end, whole hands back everything after the start.
  if (stop == std::string_view::npos) return whole ? std::string(rest) : std::string();
  return std::string(rest.substr(0, stop));
}

}  // namespace morvane
