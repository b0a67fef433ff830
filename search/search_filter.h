// search_filter.h: the optional result filters of the search page.
#ifndef MORVANE_SEARCH_SEARCH_FILTER_H
#define MORVANE_SEARCH_SEARCH_FILTER_H

#include <string_view>

namespace morvane {

// The operator combos offer "≥", "≤" and "="; they can be typed into, so
// any other text arrives as Other, which each filter treats in its own way.
enum class FilterOperator { AtLeast, AtMost, Equal, Other };

FilterOperator ParseFilterOperator(std::string_view text);

struct SearchFilter {
  bool ticked = false;
  FilterOperator op = FilterOperator::Other;
  int value = 0;

  // Whether statistic compared with value holds; Other compares nothing and
  // returns fallback.
  bool Holds(int statistic, bool fallback) const;
};

// One filter per statistic; the page lets at most one be ticked.
struct SearchFilters {
  SearchFilter accuracy;    // 准确率, tested once after the back-test
  SearchFilter misses;      // 错误数, tested once after the back-test
  SearchFilter hitStreak;   // 当前连对, tested at every miss
  SearchFilter missStreak;  // 当前连错, tested at every hit
};

// The value combos' conversion: the program's integer value of a text
// (IntegerValueOfText), held to the range of an int.
int ValueToInt(std::string_view text);

// Floor, except that a fraction above 0.999999999999 counts as the next
// integer, so that 100.0 / 97 * 97 gives 100.
int NumFloorToInt(double value);

// The accuracy in whole percent: 100.0 / pairCount * hits. A history too
// short to hold a pair has no accuracy; it reads 0.
int SearchAccuracy(int hits, int pairCount);

}  // namespace morvane

#endif
