/*
 * Walks the evaluable draws once and, for each source row, evaluates the rotated calculator digits
 * plus "k1" exactly to pick one sign. PlanLines writes a verdict line per tested draw, or the
 * prediction for the newest one.
 */
#include "legacy_zodiac_backtest.h"

#include "core/number_groups.h"
#include "plans/big_formula.h"
#include "plans/formula_bytes.h"
#include "plans/plan_lines.h"

namespace morvane {

std::optional<std::string> RunLegacyZodiacBacktest(const PlanRequest& request, const DrawHistory& history,
                                                   const DigitSource& digits, std::stop_token stop) {
  const std::vector<const Draw*> draws = EvaluableDraws(history);
  PlanLines lines(draws, request.countLabel, "", "】?? →测");
  const std::string formula = FormulaBytes(request.schemeCode);
  // Row 0 is never a source: PlanLines starts its issue at row 2, the next draw of row 1.
  for (std::size_t i = 1; i < draws.size(); ++i) {
    if (stop.stop_requested()) return std::nullopt;
    const Draw& source = *draws[i];
    const Draw* next = i + 1 < draws.size() ? draws[i + 1] : nullptr;

    const std::string order = DigitOrder(digits(formula, source));
    const std::string signDigits = EvaluateFormulaBig(order + "k1", BigDigitsForm::TenDigits, stop);
    // An empty evaluation ends the whole run with nothing, not only this row.
    if (signDigits.empty()) return std::nullopt;
    const std::size_t first = source.special() % 10;
    // For example, special 23 and a last digit 5 give row (3 + 5) % size, which is row 8 with
    // twelve groups.
    const std::size_t position = static_cast<std::size_t>(signDigits.back() - '0');
    const std::string sign(ZodiacGroups[(first + position) % ZodiacGroups.size()].planLabel);

    // A next draw without signs is handled like the newest draw: a prediction line, which also
    // brings the footer.
    if (!next || next->signs.empty()) {
      lines.Prediction(i, {"◆◆◆" + sign + "◆◆◆"});
      continue;
    }
    // The hit test is a substring search in the next draw's sign text, which is also shown after
    // the items.
    lines.Result(i, next->signs.find(sign) != std::string::npos, {next->signs}, sign);
  }
  return lines.Finish();
}

}  // namespace morvane
