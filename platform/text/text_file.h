// text_file.h: reading and writing the text files the program exchanges with
// its users (draw histories, favourites). They are GBK on disk; reading also
// accepts UTF-8.
#ifndef MORVANE_PLATFORM_TEXT_TEXT_FILE_H
#define MORVANE_PLATFORM_TEXT_TEXT_FILE_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The whole file's text as UTF-8 (a zero byte or a Ctrl-Z stays in it, for
// the reader to refuse). On failure nullopt, and `error` says why in words
// for the user.
std::optional<std::string> ReadExchangeText(const std::filesystem::path& path, std::string& error);

// Writes the UTF-8 text as GBK. The bytes go to a temporary file beside the
// target, which is renamed into place only once it is complete, so a failed
// write leaves any earlier file whole. On failure false, with `error` set.
bool WriteExchangeText(const std::filesystem::path& path, std::string_view utf8, std::string& error);

}  // namespace morvane

#endif
