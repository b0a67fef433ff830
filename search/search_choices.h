// search_choices.h: the items of the search page's selectors. The command
// manager's selectors list the same items in the same order, so a command
// carries an item's number over to the search page.
#ifndef MORVANE_SEARCH_SEARCH_CHOICES_H
#define MORVANE_SEARCH_SEARCH_CHOICES_H

#include <string>
#include <vector>

namespace morvane {

// The sixteen display names "(特)杀头数" … "(特)杀模七数", in KillType order.
std::vector<std::string> KillTypeNames();

// The formulas a search tries: "3000" … "35000000000"; "9000" is chosen at first.
std::vector<std::string> FormulaCountItems();
inline constexpr int kFormulaCountAtFirst = 2;

// A filter's values: "0" to "100" and one empty item.
std::vector<std::string> FilterValueItems();

// The two orders of a filter's operators, 准确率 and 当前连对 taking the
// first, 错误数 and 当前连错 the second; both have the sensible comparison at
// index 1, which is chosen at first.
std::vector<std::string> AtLeastFirstOperators();
std::vector<std::string> AtMostFirstOperators();
inline constexpr int kOperatorAtFirst = 1;

// The values chosen at first.
inline constexpr int kAccuracyAtFirst = 80, kWrongAtFirst = 1, kHitStreakAtFirst = 8, kMissStreakAtFirst = 1;

}  // namespace morvane

#endif
