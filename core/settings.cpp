#include "settings.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <limits>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/files/data_directory.h"
#include "platform/text/text_file.h"

namespace morvane {

namespace {

namespace pt = boost::property_tree;

// One reader or writer at a time, so two writes never lose each other's entry.
std::mutex& SettingsMutex() {
  static std::mutex mutex;
  return mutex;
}

// The stored entries: an empty tree when there is no file, nullopt when
// the file cannot be read or is no INI text.
std::optional<pt::ptree> ReadTree() {
  pt::ptree tree;
  if (!SettingsFileExists()) return tree;
  std::string error;
  const auto text = ReadExchangeText(SettingsFilePath(), error);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  try {
    pt::read_ini(in, tree);
  } catch (const pt::ini_parser_error&) {
    return std::nullopt;
  }
  return tree;
}

pt::ptree::path_type KeyPath(std::string_view section, std::string_view key) {
  // '\0' as separator: section and key names may hold dots.
  return pt::ptree::path_type(std::string(section) + '\0' + std::string(key), '\0');
}

}  // namespace

std::filesystem::path SettingsFilePath() { return DataDirectory() / "Tessel配置.bak"; }

bool SettingsFileExists() {
  std::error_code error;
  return std::filesystem::exists(SettingsFilePath(), error);
}

std::string IniRead(std::string_view section, std::string_view key) {
  std::lock_guard lock(SettingsMutex());
  const std::optional<pt::ptree> tree = ReadTree();
  return tree ? tree->get<std::string>(KeyPath(section, key), "") : std::string();
}

bool IniWrite(std::string_view section, std::string_view key, std::string_view value) {
  std::lock_guard lock(SettingsMutex());
  // A file that cannot be read is left as it is rather than replaced by
  // this one entry, which would lose every other.
  std::optional<pt::ptree> tree = ReadTree();
  if (!tree) return false;
  tree->put(KeyPath(section, key), std::string(value));
  std::ostringstream out;
  try {
    pt::write_ini(out, *tree);
  } catch (const pt::ini_parser_error&) {
    return false;
  }
  std::string text = out.str(), error;
  // The file is exchanged with the user's editor: CR LF lines.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return WriteExchangeText(SettingsFilePath(), crlf, error);
}

void WriteDefaultWorkerCountIfNoSettingsFile() {
  if (!SettingsFileExists()) IniWrite(kWorkerCountSection, kWorkerCountKey, kDefaultWorkerCount);
}

int ReadWorkerCount() {
  const long long count = IntegerValueOfText(IniRead(kWorkerCountSection, kWorkerCountKey));
  if (count > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (count < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(count);
}

long long IntegerValueOfText(std::string_view text) {
  // Full-width digits are U+FF10 to U+FF19: EF BC 90 to EF BC 99 in UTF-8.
  const auto digitAt = [&](std::size_t i, int& digit) -> std::size_t {
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      digit = text[i] - '0';
      return 1;
    }
    if (i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC' && text[i + 2] >= '\x90' &&
        text[i + 2] <= '\x99') {
      digit = text[i + 2] - '\x90';
      return 3;
    }
    return 0;
  };

  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  int digit = 0;
  for (std::size_t step; (step = digitAt(i, digit)) != 0; i += step) {
    if (value > (std::numeric_limits<long long>::max() - digit) / 10) break;  // stays at what fits
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace morvane
