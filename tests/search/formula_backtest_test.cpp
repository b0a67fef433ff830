/*
 * Checks the formula back-test on draw histories built so that each consecutive pair hits or
 * misses on purpose. HistoryWithOutcomes builds those histories, RunTail runs the shared Formula
 * under kind Tail, and ExpectOutcome compares the counts, streaks and filter verdict. The expected
 * digits come from LiteralDigitOrder, which reads them through the library's exports, so they
 * check the back-test's own digits against that path. Each test first calls QuorvixLibrary::Get in
 * SetUp. Further tests cover the result-row cells, short histories, random formulas, over-long
 * replaced texts and the one-number kind.
 */
#include "search/formula_backtest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/number_groups.h"
#include "literal_digits.h"
#include "plans/big_formula.h"
#include "search/random_formula.h"
#include "test_history.h"

namespace morvane {
namespace {

// Kind number given to SearchKillRuleOf by RunTail and by the tests that build their own
// back-test; only the one-number test uses another kind.
constexpr int Tail = 2;
const std::string Formula = "12ia3hjbc45hkd7hle1fg2h";

// A history whose pairs, under 尾数 with three digits killed, give the wanted
// outcomes (newest pair first). Built from the oldest draw on: each source
// draw's digits, read through the exports, decide the special number of the
// draw after it.
DrawHistorySnapshot HistoryWithOutcomes(const std::vector<bool>& newestFirstHits) {
  auto history = std::make_shared<DrawHistory>();
  history->draws.push_back(fixtures::MakeDraw(1, {1, 2, 3, 4, 5, 6, 7}));  // never a source
  // The first source draw; a history of n draws built here holds n - 2 pairs, so five draws give
  // three.
  history->draws.push_back(fixtures::MakeDraw(2, {8, 9, 21, 22, 23, 24, 25}));
  // Walks the wanted outcomes oldest first, because each new draw's special number depends on the
  // digit order of the draw just before it.
  for (auto hit = newestFirstHits.rbegin(); hit != newestFirstHits.rend(); ++hit) {
    const std::string order = fixtures::LiteralDigitOrder(Formula, history->draws.back());
    // Takes the last three digits of the order as the killed tail digits, matching RunTail's
    // default kill count of 3.
    const std::string killed = order.substr(order.size() - 3);
    // The loop below stops at the smallest unit that is outside the killed digits for a hit and
    // inside them for a miss. For example, with killed digits "123", a hit gives unit 0 and a miss
    // gives unit 1.
    int unit = 0;
    while ((killed.find(char('0' + unit)) != std::string::npos) != !*hit) ++unit;
    // The issue number is one past the current draw count, so the generated draws continue 3, 4, 5
    // after the two seed draws.
    const int index = static_cast<int>(history->draws.size()) + 1;
    // The special number 10 + unit has the chosen unit as its tail. The sixth number, 30 + index %
    // 9, varies between draws, and it feeds the sum that LiteralDigitOrder appends.
    history->draws.push_back(
        fixtures::MakeDraw(index, {40, 41, 42, 43, 44, static_cast<std::uint8_t>(30 + index % 9), static_cast<std::uint8_t>(10 + unit)}));
  }
  return history;
}

// Expected values, in the order that ExpectOutcome checks them.
struct Expect {
  int hits, misses, hitStreak, missStreak;
  FilterVerdict verdict;
};

// The default kill count of 3 matches the three digits that HistoryWithOutcomes treats as killed.
// Other counts make its planned hits and misses meaningless.
FormulaOutcome RunTail(const DrawHistorySnapshot& history, const SearchFilters& filters, int c = 3) {
  const SearchKillRule& rule = *SearchKillRuleOf(Tail);
  const SearchDraws draws(history, rule);
  FormulaBacktest backtest(draws, rule, c, filters);
  return backtest.Run(Formula);
}

void ExpectOutcome(const FormulaOutcome& o, const Expect& e) {
  EXPECT_EQ(o.hits, e.hits);
  EXPECT_EQ(o.misses, e.misses);
  EXPECT_EQ(o.hitStreak, e.hitStreak);
  EXPECT_EQ(o.missStreak, e.missStreak);
  EXPECT_EQ(o.verdict, e.verdict);
}

class FormulaBacktestTest : public ::testing::Test {
 protected:
  void SetUp() override { QuorvixLibrary::Get(); }  // the precision, as start-up sets it
};

// Outcomes are given newest first: two hits, then a miss. That gives 2 hits, 1 miss and a hit
// streak of 2 counted from the newest pair.
TEST_F(FormulaBacktestTest, CountsHitsMissesAndStreaksFromTheNewestPair) {
  const auto history = HistoryWithOutcomes({true, true, false});  // five draws
  const FormulaOutcome o = RunTail(history, {});
  ExpectOutcome(o, {2, 1, 2, 0, FilterVerdict::Accepted});

  const SearchKillRule& rule = *SearchKillRuleOf(Tail);
  const SearchDraws draws(history, rule);
  FormulaBacktest backtest(draws, rule, 3, {});
  // Cells numbers the row one past the index given, so 11 yields "12". The next cells are the
  // formula, the accuracy 2/3 floored to 66, the four counts and the prediction.
  const auto cells = backtest.Row(Formula, o).Cells(11);
  const std::string newest = fixtures::LiteralDigitOrder(Formula, history->draws.back());
  // The prediction is the newest draw's digit order from position 7 on.
  EXPECT_EQ(cells, (std::vector<std::string>{"", "12", Formula, "66", "2", "1", "2", "0", newest.substr(7)}));

  // Reversing the outcomes puts the miss newest, so the current hit streak is 0 and the miss
  // streak is 1.
  ExpectOutcome(RunTail(HistoryWithOutcomes({false, true, true}), {}), {2, 1, 0, 1, FilterVerdict::Accepted});
}

TEST_F(FormulaBacktestTest, FiltersDecideInTheirOrder) {
  using Op = FilterOperator;
  const std::vector<bool> hitMissMiss{true, false, false}, hitHitMissHit{true, true, false, true},
      allHits(5, true), allMisses(4, false), hitHitMiss{true, true, false};
  // Each case sets one SearchFilters member through the member pointer. Where a filter decides,
  // counting stops at that pair. For example, with hit, miss, miss and "miss streak >= 1", the
  // walk stops after the newest hit with 1 hit and 0 misses. An accuracy of 2/3 is 66, so "= 67"
  // is not accepted.
  struct Case {
    const char* name;
    std::vector<bool> outcomes;
    SearchFilter SearchFilters::*which;
    SearchFilter filter;
    Expect expect;
  } cases[] = {
      {"miss streak >= 1 rejects at the newest hit", hitMissMiss, &SearchFilters::missStreak, {true, Op::AtLeast, 1},
       {1, 0, 1, 0, FilterVerdict::Rejected}},
      {"miss streak <= 0 accepts and walks on", hitMissMiss, &SearchFilters::missStreak, {true, Op::AtMost, 0},
       {1, 2, 1, 0, FilterVerdict::Accepted}},
      {"hit streak <= 3 is never decided without a miss", allHits, &SearchFilters::hitStreak, {true, Op::AtMost, 3},
       {5, 0, 5, 0, FilterVerdict::Accepted}},
      {"miss streak = 9 is never decided without a hit", allMisses, &SearchFilters::missStreak, {true, Op::Equal, 9},
       {0, 4, 0, 4, FilterVerdict::Accepted}},
      {"hit streak >= 2 holds at the first miss", hitHitMissHit, &SearchFilters::hitStreak, {true, Op::AtLeast, 2},
       {3, 1, 2, 0, FilterVerdict::Accepted}},
      {"hit streak >= 3 fails at the first miss", hitHitMissHit, &SearchFilters::hitStreak, {true, Op::AtLeast, 3},
       {2, 1, 2, 0, FilterVerdict::Rejected}},
      {"a streak filter with another operator has no effect", hitHitMiss, &SearchFilters::hitStreak, {true, Op::Other, 9},
       {2, 1, 2, 0, FilterVerdict::Accepted}},
      {"accuracy >= 66", hitHitMiss, &SearchFilters::accuracy, {true, Op::AtLeast, 66}, {2, 1, 2, 0, FilterVerdict::Accepted}},
      {"accuracy = 67", hitHitMiss, &SearchFilters::accuracy, {true, Op::Equal, 67}, {2, 1, 2, 0, FilterVerdict::Undecided}},
      {"accuracy with another operator keeps nothing", hitHitMiss, &SearchFilters::accuracy, {true, Op::Other, 0},
       {2, 1, 2, 0, FilterVerdict::Undecided}},
      {"misses <= 0", hitHitMiss, &SearchFilters::misses, {true, Op::AtMost, 0}, {2, 1, 2, 0, FilterVerdict::Undecided}},
      {"misses >= 1", hitHitMiss, &SearchFilters::misses, {true, Op::AtLeast, 1}, {2, 1, 2, 0, FilterVerdict::Accepted}},
      {"misses with another operator keeps everything", hitHitMiss, &SearchFilters::misses, {true, Op::Other, 0},
       {2, 1, 2, 0, FilterVerdict::Accepted}},
      {"an unticked filter plays no part", hitHitMiss, &SearchFilters::accuracy, {false, Op::AtLeast, 100},
       {2, 1, 2, 0, FilterVerdict::Accepted}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchFilters filters;
    // Only the chosen filter is set, and every other filter keeps its default.
    filters.*c.which = c.filter;
    ExpectOutcome(RunTail(HistoryWithOutcomes(c.outcomes), filters), c.expect);
  }
}

// Kill count 0 kills nothing, so every pair hits. Thirty draws give 28 pairs and an accuracy of
// 100, which the Equal 100 filter accepts.
TEST_F(FormulaBacktestTest, NoKillCountMakesEveryPairAHit) {
  const auto history = fixtures::RandomHistory(30, 5);
  SearchFilters filters;
  filters.accuracy = {true, FilterOperator::Equal, 100};
  const FormulaOutcome o = RunTail(history, filters, 0);
  ExpectOutcome(o, {28, 0, 28, 0, FilterVerdict::Accepted});
}

// Fewer than three draws hold no pair, so nothing is counted. Two draws still give a source draw
// (draws[1]), so only that case predicts.
TEST_F(FormulaBacktestTest, ShortHistoriesPredictWithoutCounting) {
  for (int count : {0, 1, 2}) {
    SCOPED_TRACE(count);
    const auto history = fixtures::RandomHistory(count, 3);
    const FormulaOutcome o = RunTail(history, {}, 10);
    ExpectOutcome(o, {0, 0, 0, 0, FilterVerdict::Accepted});
    EXPECT_EQ(o.predicts, count == 2);
    const SearchKillRule& rule = *SearchKillRuleOf(Tail);
    const SearchDraws draws(history, rule);
    FormulaBacktest backtest(draws, rule, 10, {});
    const SearchResultRow row = backtest.Row(Formula, o);
    EXPECT_EQ(row.accuracy, 0);
    // With kill count 10, the prediction is the whole digit order of draws[1], or empty when there
    // is nothing to predict from.
    EXPECT_EQ(row.prediction, count == 2 ? fixtures::LiteralDigitOrder(Formula, history->draws[1]) : "");
  }
}

// The parse-once digits are the exports' digits: 尾数 killing ten gives the
// newest draw's whole digit order as the prediction.
TEST_F(FormulaBacktestTest, DigitsMatchTheExportsOnRandomFormulas) {
  const SearchKillRule& rule = *SearchKillRuleOf(Tail);
  // A fixed seed makes the 3000 generated formulas the same on every run. The ASSERT stops at the
  // first mismatch and prints the formula.
  std::seed_seq seeds{99u};
  FormulaGenerator generator(seeds);
  for (int round = 0; round < 3000; ++round) {
    const auto history = fixtures::RandomHistory(2, static_cast<unsigned>(round));
    const SearchDraws draws(history, rule);
    FormulaBacktest backtest(draws, rule, 10, {});
    const std::string formula = generator.GenerateRandomFormula();
    ASSERT_EQ(backtest.Row(formula, backtest.Run(formula)).prediction,
              fixtures::LiteralDigitOrder(formula, history->draws[1]))
        << formula;
  }
}

// A replaced text of 512 bytes or more does not fit the buffer and leaves
// the suffix alone; 511 still fits.
TEST_F(FormulaBacktestTest, ReplacedFormulasBeyondTheBufferKeepOnlyTheSuffix) {
  const SearchKillRule& rule = *SearchKillRuleOf(Tail);
  const auto history = fixtures::RandomHistory(2, 11);
  const SearchDraws draws(history, rule);
  FormulaBacktest backtest(draws, rule, 10, {});
  // Each 'a' becomes the two characters of the first number, so 255 of them give 510 characters,
  // and the '7' makes 511.
  const std::string fits = std::string(255, 'a') + "7";  // 256 + 255 = 511
  const std::string overflows = std::string(256, 'a');   // 512
  EXPECT_TRUE(ReplacedFormulaFits(fits));
  EXPECT_FALSE(ReplacedFormulaFits(overflows));
  // The all-'9' formula has no letters, so its replaced text is also 600 bytes and over the
  // buffer.
  for (const std::string& formula : {fits, overflows, std::string(600, '9')}) {
    EXPECT_EQ(backtest.Row(formula, backtest.Run(formula)).prediction,
              fixtures::LiteralDigitOrder(formula, history->draws[1]))
        << formula.size();
  }
  // With the replacement dropped, an overflowing formula predicts the same as the empty formula,
  // whose text is the suffix alone.
  EXPECT_EQ(backtest.Row(overflows, backtest.Run(overflows)).prediction,
            backtest.Row("", backtest.Run("")).prediction);
}

// 一码 kills the number that the big-number evaluator's digits give the source
// draw: a pair misses exactly when the later draw's special number is it.
TEST_F(FormulaBacktestTest, OneNumberKillsTheEvaluatorsNumber) {
  // Kind number of the one-number kill rule, used for SearchKillRuleOf below.
  constexpr int OneNumber = 14;
  // Gives the number text that the big-number evaluator yields for a source draw, which is the
  // number the rule kills after that draw.
  const auto killedFor = [](const Draw& draw) {
    return OneNumberCandidate(
        EvaluateFormulaBig(EvaluationText(Formula, draw.numbers, draw.issue()), BigDigitsForm::TwoStage));
  };
  // Oldest pair first: miss, hit, miss, hit, hit, so the newest pairs give
  // a hit streak of 2.
  const std::vector<bool> oldestFirstHits{false, true, false, true, true};
  auto history = std::make_shared<DrawHistory>();
  history->draws.push_back(fixtures::MakeDraw(1, {1, 2, 3, 4, 5, 6, 7}));  // never a source
  history->draws.push_back(fixtures::MakeDraw(2, {8, 9, 21, 22, 23, 24, 25}));
  for (bool hit : oldestFirstHits) {
    const std::string killed = killedFor(history->draws.back());
    const auto number = ParseNumberText(killed);
    ASSERT_TRUE(number) << killed;
    // A hit moves the special to number % 49 + 1, which never equals the number itself; for
    // example, 49 gives 1 and 12 gives 13.
    const int special = hit ? (*number % 49) + 1 : *number;
    const int index = static_cast<int>(history->draws.size()) + 1;
    std::array<std::uint8_t, 7> numbers{};
    // Fills the six regular numbers upward from 30 + index % 5 and skips the special number, so no
    // number repeats within the draw.
    for (int k = 0, n = 30 + index % 5; k < 6; ++n)
      if (n != special) numbers[k++] = static_cast<std::uint8_t>(n);
    numbers[6] = static_cast<std::uint8_t>(special);
    history->draws.push_back(fixtures::MakeDraw(index, numbers));
  }

  const SearchKillRule& rule = *SearchKillRuleOf(OneNumber);
  const SearchDraws draws(history, rule);
  for (int c : {0, 3}) {  // the kill count plays no part
    FormulaBacktest backtest(draws, rule, c, {});
    const FormulaOutcome o = backtest.Run(Formula);
    ExpectOutcome(o, {3, 2, 2, 0, FilterVerdict::Accepted});
    EXPECT_EQ(backtest.Row(Formula, o).prediction, killedFor(history->draws.back()));
  }
}

}  // namespace
}  // namespace morvane
