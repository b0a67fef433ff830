/*
 * Compares an Evaluator forced onto the fast forms with one using GMP alone over a fixed sample,
 * and caches the verdict per precision. Agree stops at the first formula whose value text or digit
 * order differs between the two, and FastPathsTrusted runs it at most once per precision, under
 * one mutex.
 */
#include "fast_path_check.h"

#include <map>
#include <mutex>
#include <random>
#include <string>

#include "quorvix/prepared_formula.h"
#include "search_shaped_formula.h"

namespace quorvix {

// Evaluators that use the fast forms unchecked: the check itself.
struct FastPathCheck {
  static bool Agree() {
    Evaluator general(Evaluator::Arithmetic::General);
    Evaluator fast(Evaluator::Arithmetic::General);
    // Only this flag differs between the two evaluators, so any difference in a result comes from
    // the fast forms.
    fast.fast_ = true;
    const auto same = [&](const std::string& formula, const DrawValues& draw) {
      const PreparedFormula prepared(formula);
      return fast.Value(prepared, draw) == general.Value(prepared, draw) &&
             fast.Digits(prepared, draw) == general.Digits(prepared, draw);
    };

    // A fixed seed makes the sample the same on every run, so one verdict per precision stands for
    // the whole process.
    std::mt19937 rng(20260512);
    const auto randomDraw = [&](std::string& issue) {
      DrawValues draw;
      for (auto& n : draw.numbers) n = static_cast<std::uint8_t>(1 + rng() % 49);
      // Three digits with leading zeros kept: rng() % 1000 = 7 gives "1007", then "007".
      issue = std::to_string(1000 + rng() % 1000).substr(1);
      draw.issue = issue;
      draw.sum = draw.numbers[5] + draw.numbers[6];
      return draw;
    };
    std::string issue;
    for (int k = 0; k < 200; ++k) {
      const std::string formula = SearchShapedFormula(rng);
      // Two draws per formula, and the first disagreement ends the check.
      for (int d = 0; d < 2; ++d)
        if (!same(formula, randomDraw(issue))) return false;
    }
    // Zeros, equal operands, values below 0.1 and negative ones, large
    // exponents, operands of two and three limbs.
    const char* odd[] = {
        "",      "5k",        "hl5",         "0l0",         "7l2j3",     "61l20j3",   "abjab",
        "-5kc",  "-ajbkc",    "7@300l9973ka", "7@-300l9973ka", "2@-40ia", "1l7l9l11l13",
        "99999999999999999999999999999999999999kablc", "18446744073709551616l7ka",
        "12345678901234567890123456789k98765432109876543210l3",
    };
    for (const char* formula : odd)
      for (int d = 0; d < 2; ++d)
        if (!same(formula, randomDraw(issue))) return false;
    return true;
  }
};

bool FastPathsAgree() { return FastPathCheck::Agree(); }

bool FastPathsTrusted(int precisionLimbs) {
  static std::mutex mutex;
  static std::map<int, bool> checked;
  // The lock is held through the whole check, so a second caller for the same precision waits and
  // then finds the cached verdict instead of running the check again.
  const std::lock_guard lock(mutex);
  const auto found = checked.find(precisionLimbs);
  if (found != checked.end()) return found->second;
  const bool agree = FastPathsAgree();
  checked.emplace(precisionLimbs, agree);
  return agree;
}

}  // namespace quorvix
