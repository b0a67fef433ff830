// The prediction a plan text ends with, and the plan text's form of a
// prediction held as class codes, for comparing other back-tests with the
// plan back-test.
#ifndef MORVANE_TESTS_PLANS_PLAN_PREDICTION_H
#define MORVANE_TESTS_PLANS_PLAN_PREDICTION_H

#include <string>

#include "core/number_groups.h"
#include "plans/kill_rules.h"

namespace morvane::testing {

// The kill set of the prediction line: between the last 【 and the 】 after it.
inline std::string PlanPrediction(const std::string& text) {
  const std::string open = "【";
  const std::size_t from = text.rfind(open);
  if (from == std::string::npos) return {};
  const std::size_t start = from + open.size();
  return text.substr(start, text.find("】", start) - start);
}

// For the half kinds each class code as the plan labels it (单红 for the
// code 0 of 半波) with the plan's mark after it; other kinds' predictions
// as they are.
inline std::string PlanLabelsOfCodes(int kind, const std::string& codes) {
  NumberGroupTable groups;
  switch (kind) {
    case 1: groups = HalfHeadGroups; break;
    case 8: groups = HalfOddEvenGroups; break;
    case 10: groups = HalfFiveElementGroups; break;
    case 13: groups = HalfWaveGroups; break;
    default: return codes;
  }
  std::string labels;
  for (char code : codes)
    labels += std::string(groups[static_cast<std::size_t>(code - '0')].planLabel) +
              std::string(PlanKillRule(kind)->itemSuffix);
  return labels;
}

}  // namespace morvane::testing

#endif
