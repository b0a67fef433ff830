/*
 * Turns the search page's filter combo texts into an operator and a value, tests a statistic
 * against a filter, and computes the accuracy in whole percent with a floor that tolerates a
 * result just below an integer.
 */
#include "search_filter.h"

#include <cmath>
#include <limits>

#include "core/settings.h"

namespace morvane {

FilterOperator ParseFilterOperator(std::string_view text) {
  if (text == "≥") return FilterOperator::AtLeast;
  if (text == "≤") return FilterOperator::AtMost;
  if (text == "=") return FilterOperator::Equal;
  return FilterOperator::Other;
}

bool SearchFilter::Holds(int statistic, bool fallback) const {
  switch (op) {
    case FilterOperator::AtLeast: return statistic >= value;
    case FilterOperator::AtMost: return statistic <= value;
    case FilterOperator::Equal: return statistic == value;
    case FilterOperator::Other: break;
  }
  return fallback;
}

int ValueToInt(std::string_view text) {
  const long long value = IntegerValueOfText(text);
  constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // A text whose value lies beyond an int, such as 3000000000, is held to 2147483647 instead of
  // wrapping.
  return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

int NumFloorToInt(double value) {
  double whole = std::floor(value);
  if (value - whole > 0.999999999999) whole += 1;
  return static_cast<int>(whole);
}

int SearchAccuracy(int hits, int pairCount) {
  if (pairCount <= 0) return 0;
  // For 3 hits over 7 pairs, 100.0 / 7 * 3 is about 42.857, which gives 42.
  return NumFloorToInt(100.0 / pairCount * hits);
}

}  // namespace morvane
