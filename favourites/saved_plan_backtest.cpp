/*
 * Replays a saved plan's formula over one history snapshot: each source draw yields a kill set,
 * which is scored against the draw after it. The constructor builds each draw's calculator values
 * once, and Run reuses them, the evaluator and the kill-set buffer from plan to plan.
 */
#include "favourites/saved_plan_backtest.h"

#include <algorithm>

#include "favourites/saved_plan_rules.h"
#include "plans/big_formula.h"
#include "plans/formula_bytes.h"

namespace morvane {

SavedPlanBacktest::SavedPlanBacktest(DrawHistorySnapshot history) : history_(std::move(history)) {
  values_.reserve(history_->draws.size());
  for (const Draw& draw : history_->draws)
    values_.push_back({draw.numbers, draw.issue(), unsigned(draw.numbers[5]) + draw.numbers[6]});
}

std::optional<SavedPlanOutcome> SavedPlanBacktest::Run(const SavedPlan& plan, std::stop_token stop) {
  const SavedPlanRule* rule = SavedPlanRuleOf(plan.killType);
  if (!rule) return std::nullopt;
  const int killCount = rule->readsCount ? SavedPlanKillCount(plan.countIndex) : 1;
  const std::string formula = FormulaBytes(plan.schemeCode);
  // Prepared once per plan; 一码 has no kill function, so it gets an empty formula and evaluates the
  // stored formula itself through the big-number path.
  const quorvix::PreparedFormula prepared(rule->kill ? std::string_view(formula) : std::string_view());

  const std::vector<Draw>& draws = history_->draws;
  SavedPlanOutcome outcome;
  killSet_.clear();
  for (std::size_t s = 1; s < draws.size(); ++s) {
    if (stop.stop_requested()) return std::nullopt;
    const Draw& source = draws[s];
    if (rule->kill) {
      const quorvix::DigitSequence digits = evaluator_.Digits(prepared, values_[s]);
      // The digits end at the first NUL: a failed evaluation gives none, as
      // the library's zero-filled area reads.
      const auto end = std::find(digits.begin(), digits.end(), '\0');
      const auto half = digits.begin() + std::min<std::ptrdiff_t>(5, end - digits.begin());
      char order[10];
      // The sixth digit onward comes first, then the first five, so "0123456789" becomes
      // "5678901234"; five digits or fewer stay in their order.
      const std::size_t size = static_cast<std::size_t>(std::rotate_copy(digits.begin(), half, end, order) - order);
      rule->kill(std::string_view(order, size), killCount, source, killSet_);
    } else {
      const std::string twoStage = EvaluateFormulaBig(EvaluationText(formula, source.numbers, source.issue()),
                                                      BigDigitsForm::TwoStage, stop);
      if (stop.stop_requested()) return std::nullopt;
      killSet_ = OneNumberCandidate(twoStage);
    }
    if (s + 1 == draws.size()) break;  // the newest draw only predicts

    const std::string_view actual = rule->actual(draws[s + 1]);
    // A next draw with an empty category counts neither way and leaves both runs as they were.
    if (actual.empty()) continue;
    // Any occurrence in the text counts: tail "3" fails against the kill set "0357".
    if (killSet_.find(actual) != std::string::npos) {
      ++outcome.failed;
      ++outcome.failedRun;
      outcome.heldRun = 0;
    } else {
      ++outcome.held;
      ++outcome.heldRun;
      outcome.failedRun = 0;
    }
  }
  // killSet_ still holds the newest source draw's set; with a single draw the loop never runs, so
  // it stays as cleared.
  if (!rule->labelGroups.empty()) outcome.predictionCodes = killSet_;
  outcome.prediction = SavedPlanPrediction(*rule, killSet_);
  return outcome;
}

}  // namespace morvane
