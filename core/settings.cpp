#include "settings.h"

#include <cerrno>
#include <limits>
#include <mutex>
#include <optional>

#include "platform/files/data_directory.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_error.h"
#include "platform/text/encoding.h"
#include "platform/text/ini_text.h"
#include "platform/text/text_file.h"

namespace morvane {

namespace {

// One reader or writer at a time, so two writes never lose each other's entry.
std::mutex& SettingsMutex() {
  static std::mutex mutex;
  return mutex;
}

// The file's text: empty when there is no file, nullopt (with why) when
// there is one that cannot be read as text.
std::optional<std::string> ReadSettingsText(std::string& why) {
  const std::filesystem::path path = SettingsFilePath();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  std::string reason;
  if (status.type() != std::filesystem::file_type::regular) {
    reason = error ? FileErrorReason(error.value()) : "不是文件";
  } else {
    errno = 0;
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
      reason = FileErrorReason(errno ? errno : EIO);
    } else if (std::optional<std::string> text = DecodeExchangeText(*bytes)) {
      return text;
    } else {
      reason = "既不是GBK文本也不是UTF-8文本";
    }
  }
  why = "无法读取设置文件：" + path.string() + "（" + reason + "）";
  return std::nullopt;
}

}  // namespace

std::filesystem::path SettingsFilePath() { return DataDirectory() / "Tessel配置.bak"; }

bool SettingsFileExists() {
  std::error_code error;
  return std::filesystem::exists(SettingsFilePath(), error);
}

std::string IniRead(std::string_view section, std::string_view key) {
  std::string why;
  return IniRead(section, key, why).value_or(std::string());
}

std::optional<std::string> IniRead(std::string_view section, std::string_view key, std::string& why) {
  std::lock_guard lock(SettingsMutex());
  const std::optional<std::string> text = ReadSettingsText(why);
  if (!text) return std::nullopt;
  return IniValue(*text, section, key).value_or(std::string());
}

bool IniWrite(std::string_view section, std::string_view key, std::string_view value, std::string* why) {
  std::string reason;
  const bool written = [&] {
    // A value over several lines would write entries of its own.
    if (value.find_first_of("\r\n") != std::string_view::npos) {
      reason = "设置值不能含有换行";
      return false;
    }
    std::lock_guard lock(SettingsMutex());
    // A file that cannot be read is left as it is rather than replaced by
    // this one entry, which would lose every other.
    const std::optional<std::string> text = ReadSettingsText(reason);
    return text && WriteExchangeText(SettingsFilePath(), IniWithValue(*text, section, key, value), reason);
  }();
  if (!written && why) *why = reason;
  return written;
}

void WriteDefaultWorkerCountIfNoSettingsFile() {
  if (!SettingsFileExists()) IniWrite(kWorkerCountSection, kWorkerCountKey, kDefaultWorkerCount);
}

std::optional<int> ReadWorkerCount(std::string* why) {
  std::string reason;
  const std::optional<std::string> value = IniRead(kWorkerCountSection, kWorkerCountKey, reason);
  if (!value) {
    if (why) *why = reason;
    return std::nullopt;
  }
  const long long count = IntegerValueOfText(*value);
  if (count > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (count < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(count);
}

long long IntegerValueOfText(std::string_view text) {
  // Full-width forms are folded to their ASCII ones: the digits U+FF10 to
  // U+FF19 (EF BC 90 to EF BC 99 in UTF-8), "＋" U+FF0B and "－" U+FF0D.
  const auto charAt = [&](std::size_t i, char& c) -> std::size_t {
    if (i >= text.size()) return 0;
    if (i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC') {
      const unsigned char low = static_cast<unsigned char>(text[i + 2]);
      if (low >= 0x8B && low <= 0x99) {
        c = static_cast<char>(low - 0x8B + '+');  // U+FF0B..U+FF19 mirror '+'..'9'
        return 3;
      }
    }
    c = text[i];
    return 1;
  };

  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  char c = 0;
  if (const std::size_t step = charAt(i, c); step != 0 && (c == '+' || c == '-')) {
    negative = c == '-';
    i += step;
  }
  long long value = 0;
  for (std::size_t step; (step = charAt(i, c)) != 0 && c >= '0' && c <= '9'; i += step) {
    const int digit = c - '0';
    if (value > (std::numeric_limits<long long>::max() - digit) / 10) break;  // stays at what fits
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace morvane
