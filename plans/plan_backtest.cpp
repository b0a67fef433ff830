/*
 * Walks the evaluable draws once, asking the rule which categories each source draw kills and
 * comparing them with the category the next draw really has. PlanLines writes every verdict, and
 * PlanOutcome counts the hits, the misses and the current runs. A row is a hit when its actual
 * category is not among the killed ones.
 */
#include "plan_backtest.h"

#include <algorithm>
#include <vector>

#include "plans/formula_bytes.h"
#include "plans/plan_lines.h"

namespace morvane {

namespace {

// Marks a row that failed the length check; such a row is never a hit.
constexpr std::string_view kNoCategory = "no";

}  // namespace

std::optional<PlanOutcome> RunPlanBacktest(const KillRule& rule, const PlanRequest& request,
                                           const DrawHistory& history, const DigitSource& digits,
                                           std::stop_token stop) {
  const std::vector<const Draw*> draws = EvaluableDraws(history);
  PlanLines lines(draws, rule.label == PlanLabel::Count ? request.countLabel : request.kindLabel, rule.itemSuffix,
                  rule.predictionTail);
  PlanOutcome outcome;
  const std::string formula = FormulaBytes(request.schemeCode);
  for (std::size_t i = 1; i < draws.size(); ++i) {
    if (stop.stop_requested()) return std::nullopt;
    const Draw& source = *draws[i];
    const Draw* next = i + 1 < draws.size() ? draws[i + 1] : nullptr;

    // The kind that reads the formula skips the calculator; every other kind gets the rotated
    // digit order and the kill count.
    std::vector<std::string> killed =
        rule.killFromFormula
            ? rule.killFromFormula(formula, source, stop)
            : rule.kill(DigitOrder(digits(formula, source)), request.killCount, source);
    std::string actual = rule.actual(next);
    // A negative kill count compares as 0. For example, a count of 2 with three killed categories
    // clears them and makes the row a miss.
    if (rule.lengthCheck && killed.size() != static_cast<std::size_t>(std::max(request.killCount, 0))) {
      actual = kNoCategory;
      killed.clear();
    }

    // An empty actual means there is no next draw to judge: the row becomes a prediction and the
    // counts stay as they are.
    if (actual.empty()) {
      lines.Prediction(i, killed);
      continue;
    }
    const bool hit = actual != kNoCategory && std::find(killed.begin(), killed.end(), actual) == killed.end();
    lines.Result(i, hit, killed, actual);

    // Each verdict resets the opposite run, so after the loop the current counts describe the
    // streak that ends at the last tested row.
    if (hit) {
      ++outcome.hits;
      ++outcome.currentHits;
      outcome.currentMisses = 0;
    } else {
      ++outcome.misses;
      ++outcome.currentMisses;
      outcome.currentHits = 0;
    }
  }
  // A stop that arrives during the last row, for instance inside the formula evaluation, still
  // yields nothing.
  if (stop.stop_requested()) return std::nullopt;
  outcome.text = lines.Finish();
  return outcome;
}

}  // namespace morvane
