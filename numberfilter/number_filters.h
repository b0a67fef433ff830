// number_filters.h: the assistant's seventeen filter groups over the numbers
// 01 to 49, and what each group removes as 杀 (Exclude) or 出 (Keep).
//
// A run reads every group's choice once, then applies the groups in the
// order of FilterGroup to the working list, which starts as all 49 numbers.
// Each group decides every number on its own, so the working list is a
// NumberSet and what stays keeps its ascending order.
#ifndef MORVANE_NUMBERFILTER_NUMBER_FILTERS_H
#define MORVANE_NUMBERFILTER_NUMBER_FILTERS_H

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_groups.h"

namespace morvane {

// The seventeen groups, in the order a run applies them.
enum class FilterGroup {
  TypedNumbers,  // 直选排除: a typed list of numbers
  Heads,         // 头数
  Tails,         // 尾数
  SumTails,      // 合尾
  Numbers,       // 选号排除: 01 to 49
  OddEven,       // 单, 双
  SumOddEven,    // 合单, 合双
  BigSmall,      // 大, 小
  SumBigSmall,   // 合大, 合小
  Zodiacs,
  FiveElements,
  Waves,
  HalfHeads,
  HalfOddEven,
  HalfWaves,
  HalfFiveElements,
  ModSeven,
};
inline constexpr int kFilterGroupCount = 17;

enum class FilterMode {
  None,     // neither radio of the group is selected: the group takes no part
  Exclude,  // 杀: the numbers the group names go
  Keep,     // 出: only the numbers the group names stay
};

// One group's choice as its controls show it when a run starts.
struct FilterChoice {
  FilterMode mode = FilterMode::Exclude;
  std::vector<bool> ticked;  // the group's boxes in table order
  std::string typedList;     // the typed-number group's text
};
using FilterChoices = std::array<FilterChoice, kFilterGroupCount>;

// What the typed-number box shows when the window opens; while it reads
// this, the group names no number.
inline constexpr std::string_view kTypedNumbersHint = "格式1,5,9,01,05,09等，可以粘贴";

// The boxes of a group in table order, each as the numbers its value names
// (box "3" of the heads: 30 to 39). None for the typed-number group.
std::span<const NumberSet> FilterBoxes(FilterGroup group);

// A list of numbers split at separator into pieces (NumberToken). Empty
// pieces count, but for the one after a final separator; nothing is
// trimmed; a piece of one character has "0" put in front of it. A piece
// names a number when it then reads "01" to "49" exactly.
struct NamedNumbers {
  NumberSet numbers = 0;
  bool anyPiece = false;
};
NamedNumbers NumbersNamedByList(std::string_view list, char separator);

// The numbers that the group's member for choice.mode removes from the
// full list.
NumberSet RemovedBy(FilterGroup group, const FilterChoice& choice);

// The numbers left when every group has run, in the driver's order.
NumberSet ApplyNumberFilters(const FilterChoices& choices);

// The count of a result as the window shows it: "剩余：2注".
std::string RemainingText(NumberSet numbers);

}  // namespace morvane

#endif
