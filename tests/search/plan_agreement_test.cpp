// The search's back-test against the plan back-test of the same formula,
// kind and kill count: both count the same hits, misses and streaks, and
// the search's prediction is the plan's kill set (class codes where the
// plan shows labels), except where the search keeps repeated categories.
#include <gtest/gtest.h>

#include <string>

#include "core/number_groups.h"
#include "plans/calculator_digits.h"
#include "plans/plan_backtest.h"
#include "plans/plan_prediction.h"
#include "quorvix_library.h"
#include "search/formula_backtest.h"
#include "search/random_formula.h"
#include "test_history.h"

namespace morvane {
namespace {

enum Kind { HalfHead = 1, HalfOddEven = 8, FiveElement, HalfFiveElement, Zodiac, Wave, HalfWave, OneNumber, ModSeven };

// The kill counts at which both agree: beyond the categories a kind has the
// plan's length check turns its rows into misses, and 五行 and 波色 agree
// only while a single category is killed.
bool Agree(int kind, int c) {
  switch (kind) {
    case 0: return c <= 5;
    case HalfHead: case HalfFiveElement: return c <= 10;
    case HalfWave: return c <= 6;
    case ModSeven: return c <= 7;
    case FiveElement: case Wave: return c <= 1;
    default: return true;
  }
}

class PlanAgreement : public ::testing::Test {
 protected:
  void SetUp() override { QuorvixLibrary::Get(); }  // the precision, as start-up sets it

  const DigitSource planDigits =
      CalculatorDigits(QuorvixLibrary::Get().stringReplace, QuorvixLibrary::Get().getDistinct);
};

TEST_F(PlanAgreement, EveryKindCountsAsThePlansDo) {
  std::seed_seq seeds{8u};
  FormulaGenerator generator(seeds);
  for (int round = 0; round < 24; ++round) {
    const auto history = fixtures::RandomHistory(40, 100 + round);
    const std::string formula = generator.GenerateRandomFormula();
    for (int kind = 0; kind < 16; ++kind) {
      const SearchKillRule& rule = *SearchKillRuleOf(kind);
      const SearchDraws draws(history, rule);
      for (int c : {0, 1, 3, 5, 7, 11}) {
        if (!Agree(kind, c) || (kind == OneNumber && c > 0)) continue;
        SCOPED_TRACE(::testing::Message() << formula << " kind " << kind << " c " << c);
        FormulaBacktest backtest(draws, rule, c, {});
        const FormulaOutcome search = backtest.Run(formula);
        const auto plan = RunPlanBacktest(*PlanKillRule(kind), {formula, c, "", ""}, *history, planDigits);
        ASSERT_TRUE(plan);
        EXPECT_EQ(search.hits, plan->hits);
        EXPECT_EQ(search.misses, plan->misses);
        EXPECT_EQ(search.hitStreak, plan->currentHits);
        EXPECT_EQ(search.missStreak, plan->currentMisses);
        EXPECT_EQ(testing::PlanLabelsOfCodes(kind, backtest.Row(formula, search).prediction), testing::PlanPrediction(plan->text));
      }
    }
  }
}

// 五行 and 波色: the search kills the names of the last c digits, a name
// possibly twice, where the plan kills the last c distinct categories. The
// search's categories are always among the plan's, so it counts at least
// the plan's hits, and more whenever a name repeats.
TEST_F(PlanAgreement, FiveElementsAndWavesKeepRepeatedNames) {
  std::seed_seq seeds{9u};
  FormulaGenerator generator(seeds);
  int moreHits = 0;
  for (int round = 0; round < 24; ++round) {
    const auto history = fixtures::RandomHistory(40, 200 + round);
    const std::string formula = generator.GenerateRandomFormula();
    for (const auto& [kind, c] : {std::pair{FiveElement, 2}, {FiveElement, 3}, {FiveElement, 4}, {Wave, 2}}) {
      SCOPED_TRACE(::testing::Message() << formula << " kind " << kind << " c " << c);
      const SearchKillRule& rule = *SearchKillRuleOf(kind);
      const SearchDraws draws(history, rule);
      FormulaBacktest backtest(draws, rule, c, {});
      const FormulaOutcome search = backtest.Run(formula);
      const auto plan = RunPlanBacktest(*PlanKillRule(kind), {formula, c, "", ""}, *history, planDigits);
      ASSERT_TRUE(plan);
      EXPECT_GE(search.hits, plan->hits);
      EXPECT_EQ(search.hits + search.misses, plan->hits + plan->misses);
      if (search.hits > plan->hits) ++moreHits;
      // c names, each one of the plan's c distinct names.
      const std::string names = backtest.Row(formula, search).prediction;
      const std::string planNames = testing::PlanPrediction(plan->text);
      ASSERT_EQ(names.size(), 3u * c);
      ASSERT_EQ(planNames.size(), 3u * c);
      for (std::size_t k = 0; k < names.size(); k += 3)
        EXPECT_NE(planNames.find(names.substr(k, 3)), std::string::npos) << names;
    }
  }
  EXPECT_GT(moreHits, 0);
}

}  // namespace
}  // namespace morvane
