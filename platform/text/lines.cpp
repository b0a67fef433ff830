/*
 * Splits text into lines and lines into fields, and joins lines again with CR LF. SplitLines is
 * ForEachLine collecting a copy of each line.
 */
#include "lines.h"

namespace morvane {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

void ForEachLine(std::string_view text, const std::function<void(std::string_view line)>& line) {
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view piece = text.substr(0, lf);
    // Only a CR right before an LF is dropped, so a last line "a\r" with no LF keeps its CR.
    if (lf != std::string_view::npos && piece.ends_with('\r')) piece.remove_suffix(1);
    line(piece);
    if (lf == std::string_view::npos) break;
    // "a\n" leaves text empty here, so the loop ends with no trailing empty line.
    text.remove_prefix(lf + 1);
  }
}

std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separator) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const std::size_t end = line.find(separator);
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    // "a,," yields "a" and "", then the line is empty and the loop stops, leaving out the final
    // empty piece.
    line.remove_prefix(end + separator.size());
  }
  return fields;
}

std::string JoinCrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace morvane
