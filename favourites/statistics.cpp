#include "favourites/statistics.h"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/replace.hpp>
#include <boost/regex.hpp>
#include <utility>

#include "core/globals.h"
#include "core/number_groups.h"
#include "favourites/favourites_window.h"
#include "search/row_stars.h"

namespace morvane {

namespace {

constexpr std::string_view kOneNumberKind = "(特)杀一码";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kColon = "：";
// The search's result row: the star, 排列, the formula, five figures, then
// the prediction.
constexpr int kResultPredictionColumn = 8;

struct HalfKindLabels {
  std::string_view kindName;
  NumberGroupTable groups;  // code k names group k
};
constexpr std::array<HalfKindLabels, 4> kHalfKinds = {{
    {"(特)杀半单双", HalfOddEvenGroups},
    {"(特)杀半头", HalfHeadGroups},
    {"(特)杀半五行", HalfFiveElementGroups},
    {"(特)杀半波", HalfWaveGroups},
}};

// Every character of the text but the blank followed by one blank: first
// the ASCII ones, then those of several bytes, so a blank of the text
// stands alone between them.
std::string SeparateCharacters(std::string_view text) {
  static const boost::regex ascii(R"(([\x00-\x1F\x21-\x7F]))");
  static const boost::regex wide(R"(([\xC0-\xFF][\x80-\xBF]*))");
  const std::string spaced = boost::regex_replace(std::string(text), ascii, "$1 ");
  return boost::regex_replace(spaced, wide, "$1 ");
}

// The pieces between blanks; the piece after the last blank is an item
// only when it is not empty.
std::vector<std::string_view> ItemsOf(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (std::size_t blank; (blank = text.find(' ', start)) != std::string_view::npos; start = blank + 1)
    items.push_back(text.substr(start, blank - start));
  if (start < text.size()) items.push_back(text.substr(start));
  return items;
}

}  // namespace

std::string StarredItemsText(const std::vector<ui::ListRow>& rows, std::string_view kindName, int column) {
  const bool numbers = kindName == kOneNumberKind;
  std::string items;
  for (const ui::ListRow& row : rows) {
    if (CellOf(row, kStarColumn) != kStar) continue;
    items += CellOf(row, column);
    if (numbers) items += ' ';
  }
  if (numbers) {
    std::erase(items, '?');
    items += kNumberItemsMarker;
  }
  return items;
}

std::string CountItems(std::string_view text, std::string_view mode) {
  const std::string separated = mode == kNumberItemsMarker ? std::string(text) : SeparateCharacters(text);
  std::vector<std::pair<std::string_view, int>> counts;  // in order of first appearance
  for (std::string_view item : ItemsOf(separated)) {
    const auto known = std::find_if(counts.begin(), counts.end(), [item](const auto& c) { return c.first == item; });
    if (known != counts.end())
      ++known->second;
    else
      counts.emplace_back(item, 1);
  }
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

  std::string lines;
  for (const auto& [item, count] : counts) {
    lines += "共" + std::to_string(count) + "次";
    lines += kColon;
    lines += item;
    lines += kLineBreak;
  }
  return lines;
}

std::string BuildStatisticsText(std::string_view items, std::string_view kindName) {
  if (items.ends_with(kNumberItemsMarker)) {
    std::string numbers(items);
    boost::replace_all(numbers, " " + std::string(kNumberItemsMarker), "");
    if (numbers == kNumberItemsMarker) return {};
    return std::string(kLineBreak) + CountItems(numbers, kNumberItemsMarker);
  }
  if (items.empty()) return {};

  std::string lines = CountItems(items, "");
  for (const HalfKindLabels& half : kHalfKinds) {
    if (half.kindName != kindName) continue;
    // Code by code, from 0: a name that begins with a digit begins with a
    // code already replaced, so no name is replaced again.
    for (const NumberGroup& group : half.groups)
      boost::replace_all(lines, std::string(kColon) + std::string(group.code),
                         std::string(kColon) + std::string(group.name));
  }
  return std::string(kLineBreak) + lines;
}

std::string StarredStatistics(const ui::ComboBox& searchKillType, const ui::ListView& resultList) {
  const std::string kind = searchKillType.text();
  return BuildStatisticsText(StarredItemsText(resultList.rows(), kind, kResultPredictionColumn), kind);
}

void CollectResultStatistics(const ui::ComboBox& searchKillType, const ui::ListView& resultList) {
  Globals& globals = GetGlobals();
  globals.StatisticsKindText = searchKillType.text();
  globals.StatisticsItemsText =
      StarredItemsText(resultList.rows(), globals.StatisticsKindText, kResultPredictionColumn);
}

void CollectFavouritesStatistics(const ui::ListView& favouritesList) {
  const std::vector<ui::ListRow> rows = favouritesList.rows();
  const std::string kind = rows.empty() ? std::string() : CellOf(rows.front(), kKindColumn);
  const bool half = std::any_of(kHalfKinds.begin(), kHalfKinds.end(),
                                [&kind](const HalfKindLabels& h) { return h.kindName == kind; });
  Globals& globals = GetGlobals();
  globals.StatisticsItemsText = StarredItemsText(rows, kind, half ? kPredictionCodesColumn : kPredictionColumn);
  globals.StatisticsKindText = kind;
}

}  // namespace morvane
