/*
 * Back-tests one random formula against a search's draws and turns the result into a row of the
 * result list. SearchDraws stores the history reversed, so index 0 is the newest draw, and
 * precomputes each draw's formula values and its category. FormulaBacktest::Run walks the draws
 * from newest to second oldest: draw j's digits or killed number give a kill mask, and draw j-1,
 * the later draw in time, scores it. Row then builds the list row from the outcome, and Cells
 * turns that row into text.
 */
#include "formula_backtest.h"

#include <algorithm>

namespace morvane {

namespace {

// Moves the first five digits to the end and keeps their order, so the result begins with the
// sequence's digit 5.
RotatedDigits Rotate(const quorvix::DigitSequence& digits) {
  RotatedDigits rotated;
  std::rotate_copy(digits.begin(), digits.begin() + 5, digits.end(), rotated.begin());
  return rotated;
}

}  // namespace

SearchDraws::SearchDraws(DrawHistorySnapshot history, const SearchKillRule& rule) : history_(std::move(history)) {
  const auto& draws = history_->draws;
  values_.reserve(draws.size());
  actuals_.reserve(draws.size());
  // The history iterates oldest first; walking it in reverse puts the newest draw at index 0,
  // which matches draw(k).
  for (auto draw = draws.rbegin(); draw != draws.rend(); ++draw) {
    values_.push_back({draw->numbers, draw->issue(), unsigned(draw->numbers[5]) + draw->numbers[6]});
    actuals_.push_back(static_cast<std::int8_t>(rule.actual(*draw)));
  }
}

bool ReplacedFormulaFits(std::string_view formula) {
  // Each letter a to g becomes two digits when replaced, so the replaced length is size plus
  // letters; for example "ab12" gives 4 + 2 = 6.
  const auto letters = std::count_if(formula.begin(), formula.end(), [](char c) { return c >= 'a' && c <= 'g'; });
  return formula.size() + static_cast<std::size_t>(letters) < 512;
}

FormulaOutcome FormulaBacktest::Run(std::string_view formula) {
  const bool byNumber = rule_.killedNumber != nullptr;
  // Rules that kill by number never evaluate the prepared formula, so it is prepared from an empty
  // view; a formula that is too long is prepared the same way.
  const quorvix::PreparedFormula prepared(byNumber || !ReplacedFormulaFits(formula) ? std::string_view() : formula);
  FormulaOutcome out;
  const std::size_t n = draws_.size();
  // Stops before the oldest draw. For example, with 5 draws, j = 0 only predicts and j = 1 to 3
  // are scored against actual(0 to 2), which gives 3 pairs, the same as pairCount().
  for (std::size_t j = 0; j + 1 < n; ++j) {
    KillMask killed;
    if (byNumber) {
      std::string number = rule_.killedNumber(formula, draws_.draw(j));
      killed = KilledNumberMask(number);
      if (j == 0) out.newestNumber = std::move(number);
    } else {
      const RotatedDigits digits = Rotate(evaluator_.Digits(prepared, draws_.values(j)));
      killed = rule_.kill(digits, killCount_, draws_.draw(j));
      if (j == 0) out.newest = digits;
    }
    if (j == 0) {
      out.predicts = true;
      continue;
    }
    // A negative category skips the pair, so it counts as neither hit nor miss but still counts in
    // pairCount().
    const int actual = draws_.actual(j - 1);
    if (actual < 0) continue;
    // A hit means the actual category's bit is clear in the mask; for example, actual 3 with mask
    // 0b1000 is a miss.
    const bool hit = !(killed & (KillMask{1} << actual));
    // A streak filter is decided at the first pair that ends the streak.
    const SearchFilter* streakFilter;
    int streak;
    if (hit) {
      ++out.hits;
      if (out.misses == 0) ++out.hitStreak;
      streakFilter = &filters_.missStreak;
      streak = out.missStreak;
    } else {
      ++out.misses;
      if (out.hits == 0) ++out.missStreak;
      streakFilter = &filters_.hitStreak;
      streak = out.hitStreak;
    }
    // Each hit tests the miss-streak filter and each miss tests the hit-streak filter. After the
    // first change the tested streak no longer grows, so later tests give the same answer. A
    // filter whose op is Other, or that is not ticked, is never tested here.
    if (streakFilter->ticked && streakFilter->op != FilterOperator::Other) {
      if (!streakFilter->Holds(streak, false)) {
        out.verdict = FilterVerdict::Rejected;
        return out;
      }
      out.verdict = FilterVerdict::Accepted;
    }
  }
  // Reached only when no streak filter was tested. Accuracy takes precedence over the miss count,
  // and when neither is ticked the formula is accepted.
  if (out.verdict == FilterVerdict::Undecided) {
    bool accepted = true;
    if (filters_.accuracy.ticked)
      accepted = filters_.accuracy.Holds(SearchAccuracy(out.hits, draws_.pairCount()), false);
    else if (filters_.misses.ticked)
      accepted = filters_.misses.Holds(out.misses, true);
    if (accepted) out.verdict = FilterVerdict::Accepted;
  }
  return out;
}

// The prediction is empty without a newest draw. By-number rules give the newest killed number;
// other rules build it from the newest digits.
SearchResultRow FormulaBacktest::Row(std::string formula, const FormulaOutcome& outcome) const {
  return {std::move(formula),
          SearchAccuracy(outcome.hits, draws_.pairCount()),
          outcome.hits,
          outcome.misses,
          outcome.hitStreak,
          outcome.missStreak,
          !outcome.predicts   ? std::string()
          : rule_.killedNumber ? outcome.newestNumber
                               : rule_.prediction(outcome.newest, killCount_, draws_.draw(0))};
}

// Column 0 starts empty, which means unstarred.
std::vector<std::string> SearchResultRow::Cells(std::size_t rowIndex) const {
  return {std::string(),          std::to_string(rowIndex + 1), formula,
          std::to_string(accuracy), std::to_string(hits),         std::to_string(misses),
          std::to_string(hitStreak), std::to_string(missStreak),  prediction};
}

}  // namespace morvane
