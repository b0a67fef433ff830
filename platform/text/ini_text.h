// ini_text.h: settings kept as INI text, read and changed the way a file
// that people edit by hand needs. Section and key names match without
// regard to ASCII letter case; a key's first entry wins, also across
// sections of the same name given twice; lines that are no entry (comments,
// stray text, entries before the first section) are kept as they are and
// otherwise ignored.
#ifndef MORVANE_PLATFORM_TEXT_INI_TEXT_H
#define MORVANE_PLATFORM_TEXT_INI_TEXT_H

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The value of the key's first entry, blanks around it removed; nullopt
// when the section or the key is missing.
std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key);

// The text with the key set to value: the key's first entry is changed in
// place, else the entry is added at the end of the first section of that
// name, else a new section with it is added at the end. Every other line is
// kept; lines end with CR LF.
std::string IniWithValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

}  // namespace morvane

#endif
