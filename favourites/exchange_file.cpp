#include "favourites/exchange_file.h"

#include "core/kill_type_catalog.h"
#include "platform/text/lines.h"
#include "platform/text/text_file.h"

namespace morvane {

std::string FavouritesExchangeLine(const PlanRecord& plan) {
  std::string line;
  for (const std::string* field : {&plan.kindName, &plan.countLabel, &plan.schemeCode, &plan.killType, &plan.countIndex})
    line.append(*field).append(kExchangeFieldEnd);
  return line;
}

std::optional<PlanRecord> ParseFavouritesExchangeLine(std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line, kExchangeFieldEnd);
  if (fields.size() < 5) return std::nullopt;
  return PlanRecord{std::string(fields[2]), std::string(fields[0]), std::string(fields[1]), std::string(fields[3]),
                    std::string(fields[4])};
}

std::string FavouritesExchangeText(const std::vector<PlanRecord>& plans) {
  std::vector<std::string> lines;
  lines.reserve(plans.size());
  for (const PlanRecord& plan : plans) lines.push_back(FavouritesExchangeLine(plan));
  return JoinCrLfLines(lines);
}

std::optional<FavouritesFileContent> ReadFavouritesFile(const std::filesystem::path& path, std::string& error) {
  const std::optional<std::string> text = ReadExchangeText(path, error);
  if (!text) return std::nullopt;
  FavouritesFileContent content;
  for (const std::string& line : SplitLines(*text)) {
    if (line.empty()) continue;  // a blank line holds no plan
    if (content.plans.empty()) {
      const std::vector<std::string_view> fields = SplitFields(line, kExchangeFieldEnd);
      content.table = PlanTableName(fields.empty() ? std::string_view() : fields[0]);
    }
    content.plans.push_back(ParseFavouritesExchangeLine(line));
  }
  return content;
}

}  // namespace morvane
