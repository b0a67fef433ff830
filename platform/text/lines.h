// lines.h: the CR LF lines of exchange texts.
#ifndef MORVANE_PLATFORM_TEXT_LINES_H
#define MORVANE_PLATFORM_TEXT_LINES_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// Splits a text into lines. CR LF ends a line, and so does a bare LF (files
// edited on this system often have no CR). An empty line between two line
// ends stays an empty line; a final line end adds no line.
std::vector<std::string> SplitLines(std::string_view text);

// The same lines handed to `line` one at a time, without a copy of them all.
void ForEachLine(std::string_view text, const std::function<void(std::string_view line)>& line);

// The fields of a line: the pieces between the separators, an empty piece
// between two separators included, the empty piece after the last one left
// out. An empty line has no field.
std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separator);

// Every line followed by CR LF.
std::string JoinCrLfLines(const std::vector<std::string>& lines);

}  // namespace morvane

#endif
