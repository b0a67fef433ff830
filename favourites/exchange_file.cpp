/*
 * Writes plans to and reads them from the favourites exchange format, one plan per line. Each
 * field, the last included, ends with kExchangeFieldEnd. Export leaves out plans whose fields
 * would break their line, writes the rest in GBK and records which needed replacement characters.
 * Reading parses every non-blank line, names the table from the first one and counts lines that
 * fail.
 */
#include "favourites/exchange_file.h"

#include <algorithm>
#include <array>
#include <new>

#include "core/kill_type_catalog.h"
#include "platform/text/encoding.h"
#include "platform/text/lines.h"
#include "platform/text/text_file.h"

namespace morvane {

namespace {

constexpr std::size_t kPlanFields = 5;

// The plan's fields in the order its line holds them.
std::array<const std::string*, kPlanFields> LineFields(const PlanRecord& plan) {
  // The line puts schemeCode third, while PlanRecord takes it first, so the parse below maps
  // fields[2] to the first member.
  return {&plan.kindName, &plan.countLabel, &plan.schemeCode, &plan.killType, &plan.countIndex};
}

// Whether the plan's line would read back as the plan.
bool ComesBack(const PlanRecord& plan) {
  // The explicit length of 4 keeps the embedded '\0', which a view built from the bare literal
  // would cut off.
  constexpr std::string_view kLineBreaking("\r\n\0\x1A", 4);
  for (const std::string* field : LineFields(plan))
    if (field->find(kExchangeFieldEnd) != std::string::npos || field->find_first_of(kLineBreaking) != std::string::npos)
      return false;
  return true;
}

}  // namespace

std::string FavouritesExchangeLine(const PlanRecord& plan) {
  std::string line;
  for (const std::string* field : LineFields(plan)) line.append(*field).append(kExchangeFieldEnd);
  return line;
}

std::optional<PlanRecord> ParseFavouritesExchangeLine(std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line, kExchangeFieldEnd);
  if (fields.size() != kPlanFields) return std::nullopt;
  return PlanRecord{std::string(fields[2]), std::string(fields[0]), std::string(fields[1]), std::string(fields[3]),
                    std::string(fields[4])};
}

FavouritesExport ExportFavourites(const std::vector<PlanRecord>& plans) {
  FavouritesExport out;
  for (std::size_t i = 0; i < plans.size(); ++i) {
    if (!ComesBack(plans[i])) {
      out.leftOut.push_back(i);
      continue;
    }
    const std::string line = FavouritesExchangeLine(plans[i]) + "\r\n";
    std::optional<std::string> gbk = Utf8ToGbk(line);
    // A plan GBK cannot hold exactly is still written with replacement characters, and its index
    // is reported.
    if (!gbk) {
      out.questionMarks.push_back(i);
      gbk = Utf8ToGbkReplacing(line);
    }
    out.gbk += *gbk;
  }
  // Decoding the GBK back shows the text exactly as the file will hold it.
  out.text = GbkToUtf8(out.gbk).value_or(std::string());
  return out;
}

std::optional<FavouritesFileContent> ReadFavouritesFile(const std::filesystem::path& path, std::string& error) {
  EndMark mark;
  const std::optional<std::string> text = ReadExchangeTextToEndMark(path, error, mark);
  if (!text) return std::nullopt;
  try {
    FavouritesFileContent content;
    bool first = true;
    ForEachLine(*text, [&](std::string_view line) {
      if (line.empty()) return;  // a blank line holds no plan
      if (first) {
        const std::vector<std::string_view> fields = SplitFields(line, kExchangeFieldEnd);
        // The table comes from the first non-blank line even when that line does not parse as a
        // plan.
        content.table = PlanTableName(fields.empty() ? std::string_view() : fields[0]);
        first = false;
      }
      if (std::optional<PlanRecord> plan = ParseFavouritesExchangeLine(line))
        content.plans.push_back(*std::move(plan));
      else
        ++content.badLines;
    });
    if (mark.found) content.endMarkLine = static_cast<std::size_t>(std::ranges::count(*text, '\n')) + 1;
    return content;
  } catch (const std::bad_alloc&) {
    error = OutOfMemoryReading(path);
    return std::nullopt;
  }
}

}  // namespace morvane
