// exchange_file.h: the favourites exchange file, which carries saved plans
// of one kind out of one installation and into another.
//
// One plan per line: the kind's display name, the kill-count label, the
// formula, the kind code and the count index, each followed by "■", the
// line ended by CR LF. On disk it is GBK; reading also takes UTF-8 when the
// file is valid UTF-8, and lines ended by a bare LF.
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

// The plan a line holds; nullopt when it has fewer than five fields.
std::optional<PlanRecord> ParseFavouritesExchangeLine(std::string_view line);

// The plans' lines in order, each ended by CR LF; empty for none. Written
// with WriteExchangeText (platform/text/text_file.h).
std::string FavouritesExchangeText(const std::vector<PlanRecord>& plans);

struct FavouritesFileContent {
  // The plan table of the whole file: the first line's kind name without
  // "(" and ")"; it need not name a plan table.
  std::string table;
  // One entry per line that is not empty, in file order; nullopt for a
  // line of fewer than five fields.
  std::vector<std::optional<PlanRecord>> plans;
};

// Reads the file without opening it for writing. nullopt, with `error` set
// for the user, when it cannot be read or is no text.
std::optional<FavouritesFileContent> ReadFavouritesFile(const std::filesystem::path& path, std::string& error);

}  // namespace morvane

#endif
