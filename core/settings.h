// settings.h: the settings file "Tessel配置.bak" in the data directory, an
// INI text read and written by section and key (platform/text/ini_text.h
// says how a file edited by hand is read).
#ifndef MORVANE_CORE_SETTINGS_H
#define MORVANE_CORE_SETTINGS_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

std::filesystem::path SettingsFilePath();
bool SettingsFileExists();

// The value as text; a missing file, section or key reads as an empty text,
// and so does a file that cannot be read.
std::string IniRead(std::string_view section, std::string_view key);
// The same, but a file that cannot be read gives nothing, and why names the
// file and says why in words for the user.
std::optional<std::string> IniRead(std::string_view section, std::string_view key, std::string& why);

// Sets the value, creating the file when needed and keeping every other
// line. The file is replaced whole, so a failed write leaves the old one; a
// file that cannot be read as text is not touched. On failure false, and
// why (when given) says why in words for the user.
bool IniWrite(std::string_view section, std::string_view key, std::string_view value,
              std::string* why = nullptr);

// The formula search's worker count, shown to the user as the CPU setting.
inline constexpr std::string_view kWorkerCountSection = "Tuseg";
inline constexpr std::string_view kWorkerCountKey = "Tusegg";
inline constexpr std::string_view kDefaultWorkerCount = "20";
// The most workers a search runs: the CPU setting's range is 1 to this.
inline constexpr int kMaxWorkerCount = 68;

// Writes the default worker count when there is no settings file at all
// (a file without the key is left as it is).
void WriteDefaultWorkerCountIfNoSettingsFile();

// The integer value of the stored worker count; 0 when it is missing or no
// number. Nothing when the settings file cannot be read, and why (when
// given) names the file and says why in words for the user.
std::optional<int> ReadWorkerCount(std::string* why = nullptr);

// The integer value of a text: the leading decimal number after optional
// blanks and a sign, full-width digits and signs counting as their ASCII
// forms; 0 when there is none.
long long IntegerValueOfText(std::string_view text);

}  // namespace morvane

#endif
