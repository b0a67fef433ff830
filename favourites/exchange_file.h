// exchange_file.h: the favourites exchange file, which carries saved plans
// of one kind out of one installation and into another.
//
// One plan per line: the kind's display name, the kill-count label, the
// formula, the kind code and the count index, each followed by "■", the
// line ended by CR LF. On disk it is GBK; reading also takes UTF-8 when the
// file is valid UTF-8, and lines ended by a bare LF. Reading ends at the
// first zero byte or Ctrl-Z, the old marks of a text's end.
#ifndef MORVANE_FAVOURITES_EXCHANGE_FILE_H
#define MORVANE_FAVOURITES_EXCHANGE_FILE_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "favourites/plan_store.h"

namespace morvane {

// One plan's line, without its line end.
std::string FavouritesExchangeLine(const PlanRecord& plan);

// The plan a line holds; nullopt unless it has exactly five fields.
std::optional<PlanRecord> ParseFavouritesExchangeLine(std::string_view line);

// An export of plans: every plan that can come back from the file, in
// order, as one line ended by CR LF.
struct FavouritesExport {
  std::string gbk;   // the file's bytes
  std::string text;  // the same lines as UTF-8
  // Indexes of the plans left out: a field holds "■", a line end, a zero
  // byte or a Ctrl-Z, so the line would not read back as the plan.
  std::vector<std::size_t> leftOut;
  // Indexes of the plans written with "?" for each character GBK lacks, as
  // the back-tests read their formulas.
  std::vector<std::size_t> questionMarks;
};
FavouritesExport ExportFavourites(const std::vector<PlanRecord>& plans);

struct FavouritesFileContent {
  // The plan table of the whole file: the first line's kind name without
  // "(" and ")"; it need not name a plan table.
  std::string table;
  // The plans of the lines of five fields, in file order.
  std::vector<PlanRecord> plans;
  // Lines that are neither blank nor of five fields.
  int badLines = 0;
  // The 1-based line in which a zero byte or Ctrl-Z ended the reading; 0
  // when the whole file was read.
  std::size_t endMarkLine = 0;
};

// Reads the file without opening it for writing. nullopt, with `error` set
// for the user, when it cannot be read, is no text or does not fit in memory.
std::optional<FavouritesFileContent> ReadFavouritesFile(const std::filesystem::path& path, std::string& error);

}  // namespace morvane

#endif
