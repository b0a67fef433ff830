#include "search_filter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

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
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  if (at == text.size() || text[at] < '0' || text[at] > '9') return 0;
  std::int64_t value = 0;
  const char* begin = text.data() + at;
  const auto error = std::from_chars(begin, text.data() + text.size(), value).ec;
  if (error == std::errc::result_out_of_range) value = std::numeric_limits<std::int64_t>::max();
  if (negative) value = -value;
  constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

int NumFloorToInt(double value) {
  double whole = std::floor(value);
  if (value - whole > 0.999999999999) whole += 1;
  return static_cast<int>(whole);
}

int SearchAccuracy(int hits, int pairCount) {
  if (pairCount <= 0) return 0;
  return NumFloorToInt(100.0 / pairCount * hits);
}

}  // namespace morvane
