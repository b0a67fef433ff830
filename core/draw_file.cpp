/*
 * Reads the draw-history exchange file into its raw record lines and writes lines back with CR LF
 * ends. Reading stops at the end mark and refuses a file with text after it. It then checks each
 * non-blank line with ParseDrawRecord and maps each 期号 to its first line, so a repeat can name
 * both lines. The first error stops the checking, and a refused file hands back no records.
 */
#include "core/draw_file.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "core/draw_history.h"
#include "platform/text/lines.h"
#include "platform/text/text_file.h"

namespace morvane {

namespace {

constexpr std::size_t kQuotedCharacters = 80;

bool IsBlank(std::string_view line) {
  return std::ranges::all_of(line, [](char c) { return c == ' ' || c == '\t'; });
}

// At most the first 80 characters of a line for a message: a control
// character shows as "�", a cut-off line ends with "…".
std::string Quoted(std::string_view line) {
  std::string quoted;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < line.size(); ++characters) {
    // Counts characters, not bytes: a control byte or a whole UTF-8 sequence counts as one, so a
    // line of 81 Chinese characters gives 80 of them followed by "…".
    if (characters == kQuotedCharacters) return quoted + "…";
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x20 || byte == 0x7F) {
      quoted += "�";
      ++i;
      continue;
    }
    // The whole UTF-8 sequence that starts here.
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    quoted += line.substr(i, length);
    i += length;
  }
  return quoted;
}

std::string LineNumber(std::size_t index) { return "第" + std::to_string(index + 1) + "行"; }

}  // namespace

DrawFileContent ReadDrawFile(const std::filesystem::path& path) {
  DrawFileContent content;
  EndMark mark;
  const std::optional<std::string> text = ReadExchangeTextToEndMark(path, content.error, mark);
  if (!text) return content;

  try {
    // The import replaces the whole history, so a file whose end mark hides
    // more text is refused rather than taken cut short.
    if (mark.textAfter) {
      // The text ends at the mark, so the offending line is whatever follows the last newline;
      // with no newline it is the whole text.
      const std::string_view line = std::string_view(*text).substr(text->rfind('\n') + 1);  // npos + 1 is 0
      content.error = LineNumber(static_cast<std::size_t>(std::ranges::count(*text, '\n'))) +
                      (line.empty() ? "开头" : "") + "有零字节或Ctrl-Z（文本结束标记），其后还有内容" +
                      (line.empty() ? "" : "：" + Quoted(std::string(line) + '\x1A')) +
                      "\n（结束标记之后只能有空白，文件未导入）";
      return content;
    }
    std::vector<std::string> records;
    std::unordered_map<std::string, std::size_t> lineOfPeriod;
    std::size_t i = 0;
    ForEachLine(*text, [&](std::string_view line) {
      const std::size_t index = i++;
      // The index is taken before the early returns, so line numbers stay right across blank
      // lines.
      if (!content.error.empty() || IsBlank(line)) return;
      const std::optional<Draw> draw = ParseDrawRecord(line);
      if (!draw) {
        content.error = LineNumber(index) + "不是有效的开奖记录：" + Quoted(line) +
                        "\n（格式：开奖日期-期数/七个01至49的不同号码，以逗号分隔）";
        return;
      }
      // The key is the whole date-issue text, so the same issue on two dates is no repeat, and
      // try_emplace keeps the first line's index for the message.
      if (const auto [earlier, added] = lineOfPeriod.try_emplace(draw->period, index); !added) {
        content.error = LineNumber(index) + "的期号" + draw->period + "与" + LineNumber(earlier->second) +
                        "重复：" + Quoted(line);
        return;
      }
      records.emplace_back(line);
    });
    if (!content.error.empty()) return content;
    if (records.empty()) {
      content.error = "文件 " + path.string() + " 中没有开奖记录";
      return content;
    }
    content.records = std::move(records);
  } catch (const std::bad_alloc&) {
    // Drops anything gathered so far, so a failed read hands back no partial records.
    content = {};
    content.error = OutOfMemoryReading(path);
  }
  return content;
}

bool WriteDrawFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                   std::string& error) {
  return WriteExchangeText(path, JoinCrLfLines(lines), error);
}

}  // namespace morvane
