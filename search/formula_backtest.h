// formula_backtest.h: the search's back-test of one formula.
//
// For every draw but the oldest (newest first) the formula's digits decide
// what is killed; the draw after it in time says whether the kill held. The
// newest draw only gives the prediction. Hits, misses and the two current
// streaks are counted, and the streak filters are tested during the walk.
#ifndef MORVANE_SEARCH_FORMULA_BACKTEST_H
#define MORVANE_SEARCH_FORMULA_BACKTEST_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw_history.h"
#include "quorvix/prepared_formula.h"
#include "search/search_filter.h"
#include "search/search_kill_rules.h"

namespace morvane {

// What one search's back-tests read for every formula, made once when the
// search starts: per draw, newest first, the values the formula takes and
// the category the draw has as the later draw of a pair.
class SearchDraws {
 public:
  SearchDraws(DrawHistorySnapshot history, const SearchKillRule& rule);

  std::size_t size() const { return values_.size(); }
  // Pairs of a source draw and the draw after it: draws minus 2, since the
  // newest draw only predicts. Negative for fewer than two draws.
  int pairCount() const { return static_cast<int>(values_.size()) - 2; }
  const quorvix::DrawValues& values(std::size_t k) const { return values_[k]; }
  const Draw& draw(std::size_t k) const { return history_->draws[history_->draws.size() - 1 - k]; }
  int actual(std::size_t k) const { return actuals_[k]; }

 private:
  DrawHistorySnapshot history_;  // the issues in values_ point into it
  std::vector<quorvix::DrawValues> values_;
  std::vector<std::int8_t> actuals_;
};

enum class FilterVerdict { Undecided, Accepted, Rejected };

struct FormulaOutcome {
  int hits = 0;
  int misses = 0;
  int hitStreak = 0;   // hits counted while no miss has been seen
  int missStreak = 0;  // misses counted while no hit has been seen
  FilterVerdict verdict = FilterVerdict::Undecided;
  RotatedDigits newest{};     // the newest draw's digits, for the prediction
  std::string newestNumber;  // 一码: the number killed for the newest draw
  bool predicts = false;     // false when the history holds no draw
};

// One row of the result list.
struct SearchResultRow {
  std::string formula;
  int accuracy = 0, hits = 0, misses = 0, hitStreak = 0, missStreak = 0;
  std::string prediction;

  // The list's nine cells for a row added at rowIndex: the star (empty),
  // 排列 (rowIndex + 1), the formula, the five figures and the prediction.
  std::vector<std::string> Cells(std::size_t rowIndex) const;
};

// Back-tests formulas one after another. One per worker: it keeps the
// calculator's working numbers, so a back-test allocates nothing per draw.
// The arithmetic is the calculator's fast one; GMP alone serves the
// benchmark that measures it.
class FormulaBacktest {
 public:
  FormulaBacktest(const SearchDraws& draws, const SearchKillRule& rule, int killCount, const SearchFilters& filters,
                  quorvix::Evaluator::Arithmetic arithmetic = quorvix::Evaluator::Arithmetic::Fast)
      : draws_(draws), rule_(rule), killCount_(killCount), filters_(filters), evaluator_(arithmetic) {}

  // The walk over every pair, ended early when a streak filter rejects,
  // then the final filter test when no streak filter decided.
  FormulaOutcome Run(std::string_view formula);

  SearchResultRow Row(std::string formula, const FormulaOutcome& outcome) const;

 private:
  const SearchDraws& draws_;
  const SearchKillRule& rule_;
  int killCount_;
  SearchFilters filters_;
  quorvix::Evaluator evaluator_;
};

// Whether a formula's replaced text fits the back-test's 512-byte buffer
// (each letter a to g becomes two digits). One that does not is evaluated
// with the suffix alone, as an empty replacement leaves it.
bool ReplacedFormulaFits(std::string_view formula);

}  // namespace morvane

#endif
