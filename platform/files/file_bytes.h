// file_bytes.h: whole files in and out, never left half written.
#ifndef MORVANE_PLATFORM_FILES_FILE_BYTES_H
#define MORVANE_PLATFORM_FILES_FILE_BYTES_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The file's bytes; nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes the bytes to a temporary file beside the target and renames it into
// place, so the target is either the old file or the whole new one.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Writes the bytes when no file of that name exists; an existing file is
// left as it is, whatever it holds. True when the file exists afterwards.
bool WriteFileIfMissing(const std::filesystem::path& path, std::string_view bytes);

// Makes the file hold exactly these bytes: a missing file is written, one
// whose bytes differ is replaced. True when the file holds them afterwards.
bool EnsureFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace morvane

#endif
