// draw_file.h: the draw-history text file, one draw record per CR LF line,
// in draw order, GBK on disk.
#ifndef MORVANE_CORE_DRAW_FILE_H
#define MORVANE_CORE_DRAW_FILE_H

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

struct DrawFileContent {
  std::vector<std::string> records;  // every line but the blank ones, unchanged, when all are draws
  std::string error;                 // why the file was refused; empty when read
  bool ok() const { return error.empty(); }
};

// Reads and checks the whole file up to its first zero byte or Ctrl-Z, the
// old marks of a text's end (blanks, line ends and more marks may follow
// them); blank lines are skipped. A file that cannot be read
// (ReadExchangeText) or that the memory cannot hold, a file that holds no
// draw, one with other text after its end mark, a line that is no valid
// draw or a draw whose 期号 an earlier line already has gives no records and
// an error that names the first bad line and quotes at most its first 80
// characters.
DrawFileContent ReadDrawFile(const std::filesystem::path& path);

// Writes the lines, each ended by CR LF, in GBK; the file is replaced only
// once the new one is complete. False with `error` set on failure.
bool WriteDrawFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                   std::string& error);

}  // namespace morvane

#endif
