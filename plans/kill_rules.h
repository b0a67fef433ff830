// kill_rules.h: what each plan kind contributes to the back-test frame.
//
// The frame (plan_backtest.h) is the same for every kind; a rule says how
// the following draw's category is read, which categories the digits kill,
// whether the number of killed categories must equal the kill count, which
// label the lines show and how the prediction line ends.
#ifndef MORVANE_PLANS_KILL_RULES_H
#define MORVANE_PLANS_KILL_RULES_H

#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw_history.h"

namespace morvane {

enum class PlanLabel { Count, Kind };

struct KillRule {
  // The category the following draw really has; empty when there is none.
  std::string (*actual)(const Draw* next);
  // The categories killed, in the order the plan text shows them, from the
  // digit order (ten digits, second half first) and the kill count c.
  std::vector<std::string> (*kill)(std::string_view digitOrder, int killCount, const Draw& source);
  // When set, a row whose killed categories are not exactly c is a miss
  // with the actual "no" and nothing killed.
  bool lengthCheck;
  PlanLabel label;
  std::string_view itemSuffix;      // written after every killed category
  std::string_view predictionTail;  // closes the prediction line
  // Set for the one kind that reads the formula itself, on big decimal
  // numbers, instead of the calculator's digits: the categories killed for
  // the source draw (`kill` is then unset).
  std::vector<std::string> (*killFromFormula)(std::string_view schemeCode, const Draw& source,
                                              std::stop_token stop) = nullptr;
};

// The rule of a kill type, or nullptr for a kind without one here.
const KillRule* PlanKillRule(int killType);

// The calculator's digits (first-seen order) rotated into the order the
// plans use: digits 6 to 10 first, then 1 to 5.
std::string DigitOrder(std::string_view digits);

}  // namespace morvane

#endif
