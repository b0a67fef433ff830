// ascii_case.h: letter case as the program folds it everywhere: only the
// ASCII letters A to Z, as SQLite's lower() does; every other byte,
// Chinese characters included, stays as it is.
#ifndef MORVANE_PLATFORM_TEXT_ASCII_CASE_H
#define MORVANE_PLATFORM_TEXT_ASCII_CASE_H

#include <algorithm>
#include <string>
#include <string_view>

namespace morvane {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string LowerAsciiLetters(std::string_view text) {
  std::string lowered(text);
  std::ranges::transform(lowered, lowered.begin(), LowerAscii);
  return lowered;
}

constexpr bool SameIgnoringAsciiCase(char a, char b) { return LowerAscii(a) == LowerAscii(b); }

inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, SameIgnoringAsciiCase);
}

}  // namespace morvane

#endif
