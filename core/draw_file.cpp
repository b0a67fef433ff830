#include "core/draw_file.h"

#include <algorithm>
#include <chrono>

#include "core/draw_history.h"
#include "platform/text/lines.h"
#include "platform/text/text_file.h"

namespace morvane {

namespace {

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

bool IsDrawDate(std::string_view date) {
  if (date.size() != 8 || !std::ranges::all_of(date, [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const std::chrono::year_month_day day{std::chrono::year{DigitsValue(date.substr(0, 4))},
                                        std::chrono::month{static_cast<unsigned>(DigitsValue(date.substr(4, 2)))},
                                        std::chrono::day{static_cast<unsigned>(DigitsValue(date.substr(6, 2)))}};
  return day.ok();
}

bool IsValidDrawRecord(std::string_view record) {
  const std::optional<Draw> draw = ParseDrawRecord(record);
  if (!draw || !IsDrawDate(record.substr(0, 8))) return false;
  std::array<std::uint8_t, 7> numbers = draw->numbers;
  std::ranges::sort(numbers);
  return std::ranges::adjacent_find(numbers) == numbers.end();
}

DrawFileContent ReadDrawFile(const std::filesystem::path& path) {
  DrawFileContent content;
  const std::optional<std::string> text = ReadExchangeText(path, content.error);
  if (!text) return content;

  std::vector<std::string> lines = SplitLines(*text);
  if (lines.empty()) {
    content.error = "文件 " + path.string() + " 中没有开奖记录";
    return content;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsValidDrawRecord(lines[i])) {
      content.error = "第" + std::to_string(i + 1) + "行不是有效的开奖记录：" + lines[i] +
                      "\n（格式：开奖日期-期数/七个01至49的号码，以逗号分隔）";
      return content;
    }
  }
  content.records = std::move(lines);
  return content;
}

bool WriteDrawFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                   std::string& error) {
  return WriteExchangeText(path, JoinCrLfLines(lines), error);
}

}  // namespace morvane
