// The search's back-test against the plan back-test of the same formula,
// kind and kill count: for the digit kinds both count the same hits,
// misses and streaks, and the search's prediction is the plan's kill set
// (for 半头 as class codes where the plan shows labels).
#include <gtest/gtest.h>

#include <string>

#include "core/number_groups.h"
#include "plans/calculator_digits.h"
#include "plans/plan_backtest.h"
#include "quorvix_library.h"
#include "search/formula_backtest.h"
#include "search/random_formula.h"
#include "test_history.h"

namespace morvane {
namespace {

// The kill set of the plan text's prediction line.
std::string PlanPrediction(const std::string& text) {
  const std::size_t open = text.rfind("【");
  const std::size_t close = text.find("】", open);
  return text.substr(open + std::string("【").size(), close - open - std::string("【").size());
}

std::string AsPlanLabels(int kind, const std::string& prediction) {
  if (kind != 1) return prediction;
  std::string labels;
  for (char code : prediction) labels += std::string(HalfHeadGroups[code - '0'].planLabel) + "-";
  return labels;
}

TEST(PlanAgreement, DigitKindsCountAsThePlansDo) {
  const QuorvixLibrary& library = QuorvixLibrary::Get();
  const DigitSource planDigits = CalculatorDigits(library.stringReplace, library.getDistinct);
  std::seed_seq seeds{8u};
  FormulaGenerator generator(seeds);
  for (int round = 0; round < 24; ++round) {
    const auto history = fixtures::RandomHistory(40, 100 + round);
    const std::string formula = generator.GenerateRandomFormula();
    for (int kind = 0; kind < 8; ++kind) {
      const SearchKillRule& rule = *SearchKillRuleOf(kind);
      const SearchDraws draws(history, rule);
      for (int c : {0, 1, 3, 5, 7, 11}) {
        // Beyond five heads or ten half-head classes the plan's length check
        // fails and turns its prediction row into one more miss; the search
        // has no length check.
        if ((kind == 0 && c > 5) || (kind == 1 && c > 10)) continue;
        SCOPED_TRACE(::testing::Message() << formula << " kind " << kind << " c " << c);
        FormulaBacktest backtest(draws, rule, c, {});
        const FormulaOutcome search = backtest.Run(formula);
        const auto plan = RunPlanBacktest(*PlanKillRule(kind), {formula, c, "", ""}, *history, planDigits);
        ASSERT_TRUE(plan);
        EXPECT_EQ(search.hits, plan->hits);
        EXPECT_EQ(search.misses, plan->misses);
        EXPECT_EQ(search.hitStreak, plan->currentHits);
        EXPECT_EQ(search.missStreak, plan->currentMisses);
        EXPECT_EQ(AsPlanLabels(kind, backtest.Row(formula, search).prediction), PlanPrediction(plan->text));
      }
    }
  }
}

}  // namespace
}  // namespace morvane
