// text_file.h: reading and writing the text files the program exchanges with
// its users (draw histories, favourites). They are GBK on disk; reading also
// accepts UTF-8.
#ifndef MORVANE_PLATFORM_TEXT_TEXT_FILE_H
#define MORVANE_PLATFORM_TEXT_TEXT_FILE_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// No real exchange file comes near this size (a million draws take about
// 40 MB); a larger one is refused unread.
inline constexpr std::uintmax_t kMaxExchangeFileBytes = std::uintmax_t{256} << 20;

// The whole file's text as UTF-8 (a zero byte or a Ctrl-Z stays in it, for
// the reader to refuse). Only a regular file of at most
// kMaxExchangeFileBytes is read. On failure nullopt, and `error` says why in
// words for the user (also when the memory cannot hold the text).
std::optional<std::string> ReadExchangeText(const std::filesystem::path& path, std::string& error);

// Where reading to a text's end mark stopped.
struct EndMark {
  bool found = false;  // a zero byte or a Ctrl-Z ended the text
  // After it comes more than end marks, blanks and line ends.
  bool textAfter = false;
};

// The same, up to the first zero byte or Ctrl-Z (1A), the old marks of a
// text's end: `mark` tells whether there was one and what follows it, and
// the rest of the file is neither read as text nor decoded.
std::optional<std::string> ReadExchangeTextToEndMark(const std::filesystem::path& path, std::string& error,
                                                     EndMark& mark);

// What the user is told when the memory cannot hold a file's text, or what
// its reader makes of it.
std::string OutOfMemoryReading(const std::filesystem::path& path);

// Writes the UTF-8 text as GBK. The bytes go to a temporary file beside the
// target, which is renamed into place only once it is complete, so a failed
// write leaves any earlier file whole. On failure false, with `error` set.
bool WriteExchangeText(const std::filesystem::path& path, std::string_view utf8, std::string& error);

// The same for a text already in GBK bytes.
bool WriteGbkText(const std::filesystem::path& path, std::string_view gbk, std::string& error);

}  // namespace morvane

#endif
