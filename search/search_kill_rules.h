// search_kill_rules.h: what each kill type contributes to the search's
// back-test of a formula.
//
// The search decides hits on category codes instead of texts: a draw's
// category is a small number, a kill set is one bit per killed category,
// and a pair is a hit when the later draw's category is not killed. Only a
// kept formula's prediction is written out as text, in the form the result
// list shows: digits or class codes for most kinds, names for 五行, 生肖 and
// 波色, the number for 一码.
#ifndef MORVANE_SEARCH_SEARCH_KILL_RULES_H
#define MORVANE_SEARCH_SEARCH_KILL_RULES_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/draw_history.h"

namespace morvane {

// A draw's ten digits rotated as the back-tests use them: the calculator's
// digits 6 to 10 first, then 1 to 5.
using RotatedDigits = std::array<char, 10>;

// Bit n for category n; for 一码 bit n is the number n.
using KillMask = std::uint64_t;

struct SearchKillRule {
  // The category code of a draw when it is the later draw of a pair; -1
  // when the pair is not counted.
  int (*actual)(const Draw& later);
  // The killed categories for the source draw's digits and the kill count
  // c (生肖 also shuffles by the source draw's numbers).
  KillMask (*kill)(const RotatedDigits& digits, int killCount, const Draw& source);
  // The kill set as the result list's prediction column shows it.
  std::string (*prediction)(const RotatedDigits& digits, int killCount, const Draw& source);
  // Set for 一码 alone, which takes no digits from the calculator: the
  // number the formula kills for the source draw, from the big-number
  // evaluator; kill and prediction are then unused.
  std::string (*killedNumber)(std::string_view formula, const Draw& source) = nullptr;
};

// The rule of a kill type, or nullptr for a type that has none.
const SearchKillRule* SearchKillRuleOf(int killType);

// 一码: the number a killed-number text kills; nothing when it names no
// number 01 to 49 (such as "00", "50" or a text holding a byte of "■").
KillMask KilledNumberMask(std::string_view number);

}  // namespace morvane

#endif
