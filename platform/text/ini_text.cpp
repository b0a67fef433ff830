/*
 * Reads and rewrites one key of INI text by splitting it into lines and sorting each line into a
 * section header, an entry or anything else. IniValue and IniWithValue both go through Find. Find
 * locates the key's first entry within the sections of the given name. It also records where a new
 * entry would go: just after the last non-blank line of the first such section. Every line other
 * than the target is carried through unchanged, and the result is joined again with CR LF.
 */
#include "ini_text.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "ascii_case.h"
#include "lines.h"

namespace morvane {

namespace {

std::string Concatenated(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) { return EqualIgnoringAsciiCase(a, b); }

// One line as the reader sees it.
struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::string_view name;   // the section's or the key's
  std::string_view value;  // an entry's
};

Line Classify(std::string_view raw) {
  const std::string_view text = Trimmed(raw);
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    // Example: "[ Main ]" has its ']' at 7, so substr(1, 6) gives " Main ", trimmed to "Main".
    // With no ']', substr(1, npos) takes the rest, so "[abc" names section "abc".
    return {Line::Section, Trimmed(text.substr(1, close == std::string_view::npos ? close : close - 1)), {}};
  }
  if (text.starts_with(';') || text.starts_with('#')) return {};
  const std::size_t equals = text.find('=');
  // A line with no '=' or nothing before it, such as "=x", is Other: it is kept and never matched.
  if (equals == std::string_view::npos || Trimmed(text.substr(0, equals)).empty()) return {};
  // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". A ';' after the value
  // stays part of the value.
  return {Line::Entry, Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1))};
}

// Where the key is, or where it would go.
struct Place {
  std::optional<std::size_t> entry;       // the key's first entry
  std::optional<std::size_t> sectionEnd;  // after the last line with content of the first such section
};

Place Find(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
  Place place;
  bool inSection = false, inFirstSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line line = Classify(lines[i]);
    if (line.kind == Line::Section) {
      inSection = SameName(line.name, section);
      // A later header of the same name sets inSection again, so its entries are still searched.
      // Once sectionEnd is set, inFirstSection stays false for it, so new entries go only into the
      // first such section.
      inFirstSection = inSection && !place.sectionEnd;
      // The header itself counts, so an empty section gets its new entry right below the header.
      if (inFirstSection) place.sectionEnd = i + 1;
      continue;
    }
    // Blank lines do not move sectionEnd, but comments and stray text in the section do. With
    // "[A]", "x=1", "", "[B]", sectionEnd is 2, so a new entry goes before the blank line.
    if (inFirstSection && !Trimmed(lines[i]).empty()) place.sectionEnd = i + 1;
    if (inSection && line.kind == Line::Entry && SameName(line.name, key)) {
      place.entry = i;
      // Returning here can leave sectionEnd short, which is harmless because it is used only when
      // no entry was found.
      return place;
    }
  }
  return place;
}

}  // namespace

std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key) {
  const std::vector<std::string> lines = SplitLines(text);
  const Place place = Find(lines, section, key);
  if (!place.entry) return std::nullopt;
  // The value is a view into lines, so it is copied into a string before lines goes away.
  return std::string(Classify(lines[*place.entry]).value);
}

std::string IniWithValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  std::vector<std::string> lines = SplitLines(text);
  const Place place = Find(lines, section, key);
  if (place.entry) {
    // The key keeps the spelling the file gave it.
    lines[*place.entry] = Concatenated({Classify(lines[*place.entry]).name, "=", value});
  } else {
    std::string entry = Concatenated({key, "=", value});
    if (place.sectionEnd) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*place.sectionEnd), std::move(entry));
    } else {
      // An empty text also ends up here and becomes just this section and its entry.
      lines.push_back(Concatenated({"[", section, "]"}));
      lines.push_back(std::move(entry));
    }
  }
  // Bare LF line ends in the input come back as CR LF, and the last line always gets one.
  return JoinCrLfLines(lines);
}

}  // namespace morvane
