// search_kill_rules.h: what each kill type contributes to the search's
// back-test of a formula.
//
// The search decides hits on category codes instead of texts: a draw's
// category is a small number, a kill set is one bit per killed category,
// and a pair is a hit when the later draw's category is not killed. Only a
// kept formula's prediction is written out as text, in the form the result
// list shows.
#ifndef MORVANE_SEARCH_SEARCH_KILL_RULES_H
#define MORVANE_SEARCH_SEARCH_KILL_RULES_H

#include <array>
#include <cstdint>
#include <string>

#include "core/draw_history.h"

namespace morvane {

// A draw's ten digits rotated as the back-tests use them: the calculator's
// digits 6 to 10 first, then 1 to 5.
using RotatedDigits = std::array<char, 10>;

using KillMask = std::uint16_t;

struct SearchKillRule {
  // The category code (0 to 15) of a draw when it is the later draw of a
  // pair; -1 when the pair is not counted.
  int (*actual)(const Draw& later);
  // The killed categories for the digits and the kill count c.
  KillMask (*kill)(const RotatedDigits& digits, int killCount);
  // The kill set as the result list's prediction column shows it.
  std::string (*prediction)(const RotatedDigits& digits, int killCount);
};

// The rule of a kill type, or nullptr for a type that has none here.
const SearchKillRule* SearchKillRuleOf(int killType);

}  // namespace morvane

#endif
