/*
 * Works out which numbers from 01 to 49 survive the filter groups, holding each set as a bit mask
 * where bit n stands for number n. BoxesOfEveryGroup builds, once, a table of box masks for each
 * group in FilterGroup order. RemovedBy turns a group's mode and ticks into a mask of removed
 * numbers, following the group's KeepRule. ApplyNumberFilters clears each group's removed bits
 * from the full set in turn, and RemainingText formats the count of what is left.
 */
#include "numberfilter/number_filters.h"

#include <bit>

namespace morvane {

namespace {

// How a group's Keep member (出) reads its boxes; Exclude (杀) always removes
// what the ticked boxes name.
enum class KeepRule {
  // Head, tail and sum tail: removes the values of the unticked boxes, so
  // with nothing ticked every number goes.
  UntickedValues,
  // The typed list, the numbers and the number groups: removes what no
  // ticked box names; with nothing named nothing goes.
  NamedOnly,
  // The two-box classes: removes a number whose class differs from that of
  // a ticked box.
  SameClass,
};

KeepRule KeepRuleOf(FilterGroup group) {
  switch (group) {
    case FilterGroup::Heads:
    case FilterGroup::Tails:
    case FilterGroup::SumTails:
      return KeepRule::UntickedValues;
    case FilterGroup::OddEven:
    case FilterGroup::SumOddEven:
    case FilterGroup::BigSmall:
    case FilterGroup::SumBigSmall:
      return KeepRule::SameClass;
    default:
      return KeepRule::NamedOnly;
  }
}

template <class Predicate>
NumberSet NumbersWhere(Predicate predicate) {
  NumberSet set = 0;
  for (int n = 1; n <= 49; ++n)
    if (predicate(n)) set |= NumberSet{1} << n;
  return set;
}

std::vector<NumberSet> ByDigit(int values, int (*digit)(int)) {
  std::vector<NumberSet> boxes;
  for (int value = 0; value < values; ++value)
    boxes.push_back(NumbersWhere([&](int n) { return digit(n) == value; }));
  return boxes;
}

// The first box names the class the property holds for, the second the other.
std::vector<NumberSet> ByClass(bool (*property)(int)) {
  const NumberSet first = NumbersWhere(property);
  // The second box is the complement within kAllNumbers, so each number falls in exactly one of
  // the two.
  return {first, kAllNumbers & ~first};
}

std::vector<NumberSet> ByGroup(NumberGroupTable table) {
  std::vector<NumberSet> boxes;
  for (const NumberGroup& group : table) boxes.push_back(group.members);
  return boxes;
}

std::vector<NumberSet> EachNumber() {
  std::vector<NumberSet> boxes;
  for (int n = 1; n <= 49; ++n) boxes.push_back(NumberSet{1} << n);
  return boxes;
}

const std::array<std::vector<NumberSet>, kFilterGroupCount>& BoxesOfEveryGroup() {
  // This array is indexed by static_cast<int>(FilterGroup), so its entries must stay in enum
  // order. The first entry is empty.
  static const std::array<std::vector<NumberSet>, kFilterGroupCount> boxes = {
      std::vector<NumberSet>{},
      ByDigit(5, [](int n) { return HeadDigit(n); }),
      ByDigit(10, [](int n) { return TailDigit(n); }),
      ByDigit(10, [](int n) { return SumTail(n); }),
      EachNumber(),
      ByClass([](int n) { return IsOdd(n); }),
      ByClass([](int n) { return IsSumOdd(n); }),
      ByClass([](int n) { return IsBig(n); }),
      ByClass([](int n) { return IsFilterSumBig(n); }),
      ByGroup(ZodiacGroups),
      ByGroup(FiveElementGroups),
      ByGroup(WaveGroups),
      ByGroup(HalfHeadGroups),
      ByGroup(HalfOddEvenGroups),
      ByGroup(HalfWaveGroups),
      ByGroup(HalfFiveElementGroups),
      ByGroup(ModSevenGroups),
  };
  return boxes;
}

NumberSet RemovedByNamed(FilterMode mode, const NamedNumbers& named) {
  // When nothing is named, neither mode removes anything.
  if (!named.anyPiece) return 0;
  // Exclude removes the named numbers, while Keep removes every other number.
  return mode == FilterMode::Exclude ? named.numbers : kAllNumbers & ~named.numbers;
}

}  // namespace

std::span<const NumberSet> FilterBoxes(FilterGroup group) {
  return BoxesOfEveryGroup()[static_cast<int>(group)];
}

NamedNumbers NumbersNamedByList(std::string_view list, char separator) {
  NamedNumbers named;
  while (!list.empty()) {
    const std::size_t end = list.find(separator);
    // When no separator is left, find returns npos and substr takes the rest. Any piece, even an
    // empty one from ",,", sets anyPiece.
    std::string piece(list.substr(0, end));
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    named.anyPiece = true;
    // A single character is zero-padded, so "3,12" names 3 and 12.
    if (piece.size() == 1) piece = std::string{'0', piece[0]};
    if (const auto number = ParseNumberText(piece)) named.numbers |= NumberSet{1} << *number;
  }
  return named;
}

NumberSet RemovedBy(FilterGroup group, const FilterChoice& choice) {
  if (choice.mode == FilterMode::None) return 0;
  if (group == FilterGroup::TypedNumbers) {
    // An untouched hint counts as nothing typed, so it neither excludes nor keeps any number.
    if (choice.typedList == kTypedNumbersHint) return 0;
    return RemovedByNamed(choice.mode, NumbersNamedByList(choice.typedList, ','));
  }
  const bool exclude = choice.mode == FilterMode::Exclude;
  const std::span<const NumberSet> boxes = FilterBoxes(group);
  // Tolerates a ticked vector shorter than the box list; a missing entry counts as unticked.
  auto ticked = [&](std::size_t box) { return box < choice.ticked.size() && choice.ticked[box]; };
  NumberSet removed = 0;
  switch (KeepRuleOf(group)) {
    case KeepRule::UntickedValues:
      for (std::size_t box = 0; box < boxes.size(); ++box)
        if (ticked(box) == exclude) removed |= boxes[box];
      return removed;
    case KeepRule::SameClass:
      for (std::size_t box = 0; box < boxes.size(); ++box)
        if (ticked(box)) removed |= exclude ? boxes[box] : kAllNumbers & ~boxes[box];
      return removed;
    case KeepRule::NamedOnly: {
      NamedNumbers named;
      for (std::size_t box = 0; box < boxes.size(); ++box)
        if (ticked(box)) named = {named.numbers | boxes[box], true};
      return RemovedByNamed(choice.mode, named);
    }
  }
  return removed;
}

NumberSet ApplyNumberFilters(const FilterChoices& choices) {
  NumberSet working = kAllNumbers;
  for (int group = 0; group < kFilterGroupCount; ++group)
    working &= ~RemovedBy(static_cast<FilterGroup>(group), choices[group]);
  return working;
}

std::string RemainingText(NumberSet numbers) {
  // Masking with kAllNumbers keeps any stray bit outside 1 to 49 out of the count.
  return "剩余：" + std::to_string(std::popcount(numbers & kAllNumbers)) + "注";
}

}  // namespace morvane
