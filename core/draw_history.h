// draw_history.h: the draw history every back-test and the search read.
//
// Each load publishes one immutable snapshot; readers take it whole and
// never see a half-reloaded history.
#ifndef MORVANE_CORE_DRAW_HISTORY_H
#define MORVANE_CORE_DRAW_HISTORY_H

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

struct Draw {
  std::string period;                   // 期号: date, "-", issue ("20141108-112")
  std::array<std::uint8_t, 7> numbers{};  // 1 to 49; numbers[6] is the special number
  // Labels of the special number (empty when it is in no group) and the
  // zodiac signs of all seven numbers joined, as the draw list shows them.
  std::string element, zodiac, wave, signs;

  // The issue: the last three characters of the period.
  std::string_view issue() const;
  std::uint8_t special() const { return numbers[6]; }
  // The seven numbers as two digits each, every one followed by ",".
  std::string numberText() const;
};

struct DrawHistory {
  std::vector<Draw> draws;  // table order: oldest first
  std::size_t skipped = 0;  // stored records that were not valid draws
};

using DrawHistorySnapshot = std::shared_ptr<const DrawHistory>;

// Eight digits that name a real calendar day, year first ("20141108").
bool IsDrawDate(std::string_view date);

// The one rule of a valid draw, for the loader, the import and the add-draw
// form: a record "date-issue/n1,n2,...,n7" with or without a trailing ",",
// with a real date, a three-digit issue and seven distinct numbers 01 to 49.
// Anything else is no draw. Labels are left empty.
std::optional<Draw> ParseDrawRecord(std::string_view record);

// The history the stored records make, in their order, each draw labelled
// from the number groups; a record that is no draw is left out and counted.
DrawHistory BuildDrawHistory(const std::vector<std::string>& records);

// The cells of a draw's row in the draw list: 期号, 开奖号码 (every number
// followed by ","), 五行, 生肖 and 波色 of the special number, 平特生肖.
std::vector<std::string> DrawListCells(const Draw& draw);

// The history most recently published (an empty one before the first load).
DrawHistorySnapshot CurrentDrawHistory();
void PublishDrawHistory(DrawHistorySnapshot history);

}  // namespace morvane

#endif
