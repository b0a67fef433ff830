// comprehensive_backtest.h: the back-test of the comprehensive favourites,
// which counts a plan's held and failed kills over the draw history.
//
// It is a family of its own, unlike the plan and saved-plan back-tests: each
// source draw's text multiplies by the issue and by the sum of the sixth and
// seventh numbers, the big-number evaluator gives its ten digits in their
// own order (no halves swapped), a rule that folds several digits onto one
// category keeps each category where it first appears, and nothing is
// predicted. Ten kinds have a rule; the other six are not back-tested here.
#ifndef MORVANE_FAVOURITES_COMPREHENSIVE_BACKTEST_H
#define MORVANE_FAVOURITES_COMPREHENSIVE_BACKTEST_H

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/draw_history.h"

namespace morvane {

struct ComprehensiveCounts {
  int correct = 0;    // 正确数: periods whose kill held
  int wrong = 0;      // 错误数
  int hitRun = 0;     // 当前连对: the run of held kills up to the newest period
  int missRun = 0;    // 当前连错
  bool operator==(const ComprehensiveCounts&) const = default;
};

// How a period's kill set is tested against the following draw.
enum class KillTest {
  Contained,  // the kill failed when the category occurs in the kill set
  Equal,      // the kill failed when the category is the kill set
};

struct ComprehensiveRule {
  // The category of the following draw's special number; empty when it has
  // none, and then the period counts nothing.
  std::string (*actual)(const Draw& next);
  // The kill set from the ten digits and the kill count c (the stored count
  // index plus one); 生肖 also reads the source draw.
  std::string (*kill)(std::string_view tenDigits, int killCount, const Draw& source);
  KillTest test;
};

// The rule of a stored kind code: "0", "2" to "7", "9", "11" or "12"
// exactly; nothing for the other kinds and for any other text.
const ComprehensiveRule* ComprehensiveRuleOf(std::string_view killTypeCode);

// The ten digits for the formula (its GBK bytes) and one source draw; the
// empty text when the stop came first.
using TenDigitSource = std::function<std::string(std::string_view schemeCode, const Draw& source, std::stop_token stop)>;

// The big-number evaluator's ten digits of the source draw's text: the
// formula with the draw's numbers put in, times the issue, times the sum of
// the sixth and seventh numbers.
std::string ComprehensiveDigits(std::string_view schemeCode, const Draw& source, std::stop_token stop);

// Counts the periods of the history: every draw but the first and the last
// is a source draw, the draw after it says whether the kill held. The count
// index is read as an integer (a text that is no number as 0). Nothing when
// a stop was requested before the end.
std::optional<ComprehensiveCounts> RunComprehensiveRule(const ComprehensiveRule& rule, std::string_view schemeCode,
                                                        std::string_view countIndex, const DrawHistory& history,
                                                        std::stop_token stop = {},
                                                        const TenDigitSource& digits = ComprehensiveDigits);

}  // namespace morvane

#endif
