// saved_plan_rules.h: what each kind contributes to the back-test of a
// saved plan.
//
// The favourites count a plan's outcomes instead of writing a plan text, and
// keep the killed categories as a text, the kill set: digits for the digit
// kinds, one-character codes for the half kinds and 模七数, names for 五行,
// 生肖 and 波色, 大/小 or 单/双 for the two-valued kinds and the one
// candidate number for 一码. A period's kill failed when the following
// draw's category occurs in that text.
#ifndef MORVANE_FAVOURITES_SAVED_PLAN_RULES_H
#define MORVANE_FAVOURITES_SAVED_PLAN_RULES_H

#include <string>
#include <string_view>

#include "core/draw_history.h"
#include "core/number_groups.h"

namespace morvane {

struct SavedPlanRule {
  // Whether the kill count is read from the plan; the kinds without a
  // choice always kill one category (一码 its one candidate).
  bool readsCount;
  // The category of the following draw's special number, in the form the
  // kill set writes it.
  std::string_view (*actual)(const Draw& next);
  // The kill set from the digit order (ten digits, the calculator's sixth
  // to tenth first) and the kill count c; 生肖 also reads the source draw.
  // Null for 一码, whose candidate comes from the big-number evaluator.
  void (*kill)(std::string_view digitOrder, int killCount, const Draw& source, std::string& killSet);
  // For the half kinds: the groups the codes name, shown as group name and
  // suffix in the prediction column; the codes go to the hidden column.
  NumberGroupTable labelGroups;
  std::string_view labelSuffix;
};

// The rule of a stored kind code: exactly "0" to "15", else nothing.
const SavedPlanRule* SavedPlanRuleOf(std::string_view killTypeCode);

// The kill count of a stored count index: its integer value plus one ("-1"
// and texts that are no number give 0 and 1).
int SavedPlanKillCount(std::string_view countIndex);

// The prediction column's text of a kill set: for the half kinds each code
// replaced by its group's label, for the others the kill set itself.
std::string SavedPlanPrediction(const SavedPlanRule& rule, std::string_view killSet);

}  // namespace morvane

#endif
