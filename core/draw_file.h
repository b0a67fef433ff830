// draw_file.h: the draw-history text file, one draw record per CR LF line,
// in draw order, GBK on disk.
#ifndef MORVANE_CORE_DRAW_FILE_H
#define MORVANE_CORE_DRAW_FILE_H

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// Eight digits that name a real calendar day, year first ("20141108").
bool IsDrawDate(std::string_view date);

// A record the program accepts into its history: "date-issue/n1,...,n7"
// (a trailing "," allowed) with a real date, a three-digit issue and seven
// distinct numbers 01 to 49.
bool IsValidDrawRecord(std::string_view record);

struct DrawFileContent {
  std::vector<std::string> records;  // every line, unchanged, when all are draws
  std::string error;                 // why the file was refused; empty when read
  bool ok() const { return error.empty(); }
};

// Reads and checks the whole file. A file that cannot be read, holds no
// line, or has a line that is no valid record gives no records and an error
// that names the first bad line.
DrawFileContent ReadDrawFile(const std::filesystem::path& path);

// Writes the lines, each ended by CR LF, in GBK; the file is replaced only
// once the new one is complete. False with `error` set on failure.
bool WriteDrawFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                   std::string& error);

}  // namespace morvane

#endif
