// The saved-plan back-test against the plan back-test of the same formula,
// kind and kill count over the same draws: both count the same periods
// the same way, and the prediction is the plan's kill set in the
// favourites' own form. Where a kind kills fewer categories than its count
// (a count beyond what the kind offers, or no digits at all), the plan's
// length check turns every row, the prediction's too, into a miss; the
// favourites have no length check and count the periods as they are.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calculator/quorvix_library.h"
#include "favourites/saved_plan_backtest.h"
#include "plans/calculator_digits.h"
#include "plans/plan_backtest.h"
#include "plans/plan_prediction.h"
#include "search/random_formula.h"
#include "search/test_history.h"

namespace morvane {
namespace {

// How many categories the kinds with a length check offer.
int CategoriesOf(int kind) {
  switch (kind) {
    case 0: return 5;
    case 13: return 6;
    case 15: return 7;
    default: return 10;
  }
}

TEST(SavedPlanAgreement, CountsAsThePlansDo) {
  const QuorvixLibrary& library = QuorvixLibrary::Get();
  const DigitSource planDigits = CalculatorDigits(library.stringReplace, library.getDistinct);
  std::seed_seq seeds{19u};
  FormulaGenerator generator(seeds);
  // The last two rounds: a formula that cannot be evaluated (no digits), and
  // one whose Chinese character's GBK bytes hold an operator, beside a
  // character the GBK code page lacks: both read the same bytes.
  const std::string special[] = {"1@1000000", "1乮2k3\xF0\x9F\x98\x80"};
  for (int round = 0; round < 13; ++round) {
    const auto history = fixtures::RandomHistory(30, 300 + round);
    SavedPlanBacktest saved(history);
    const std::string formula = round < 11 ? generator.GenerateRandomFormula() : special[round - 11];
    for (int kind = 0; kind < 16; ++kind) {
      for (int c : {0, 1, 3, 5, 6, 8, 11, 12}) {
        if (kind == 14 && c > 0) continue;  // 一码 reads no count
        SCOPED_TRACE(::testing::Message() << formula << " kind " << kind << " c " << c);
        const std::optional<SavedPlanOutcome> outcome = saved.Run({formula, std::to_string(kind), std::to_string(c - 1)});
        const auto plan = RunPlanBacktest(*PlanKillRule(kind), {formula, c, "", ""}, *history, planDigits);
        ASSERT_TRUE(outcome && plan);
        const bool noDigits = formula == "1@1000000";
        if (PlanKillRule(kind)->lengthCheck && (c > CategoriesOf(kind) || (noDigits && c > 0))) {
          EXPECT_EQ(plan->hits, 0);
          EXPECT_EQ(plan->misses, outcome->held + outcome->failed + 1);
          continue;
        }
        EXPECT_EQ(outcome->held, plan->hits);
        EXPECT_EQ(outcome->failed, plan->misses);
        EXPECT_EQ(outcome->heldRun, plan->currentHits);
        EXPECT_EQ(outcome->failedRun, plan->currentMisses);
        EXPECT_EQ(outcome->predictionCodes.empty() ? outcome->prediction
                                                   : testing::PlanLabelsOfCodes(kind, outcome->predictionCodes),
                  testing::PlanPrediction(plan->text));
      }
    }
  }
}

}  // namespace
}  // namespace morvane
