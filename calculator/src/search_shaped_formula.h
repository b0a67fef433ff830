// Formulas of the search's shape: n = 8 to 12 terms, operands of 3 to 10
// characters over digits and a to g, operators i, j, k, l, an "h" before
// every operator but the first, and the last two operands run together
// into one of 6 to 20 characters, then a closing "h". The start-up check
// of the fast paths evaluates them, and so do the tests and benchmarks.
#ifndef QUORVIX_SEARCH_SHAPED_FORMULA_H
#define QUORVIX_SEARCH_SHAPED_FORMULA_H

#include <random>
#include <string>

namespace quorvix {

inline std::string SearchShapedFormula(std::mt19937& rng) {
  static const std::string characters = "0123456789abcdefg";
  auto operand = [&](std::string& formula) {
    const int length = 3 + static_cast<int>(rng() % 8);
    for (int c = 0; c < length; ++c) formula += characters[rng() % characters.size()];
  };
  std::string formula;
  const int terms = 8 + static_cast<int>(rng() % 5);
  operand(formula);
  formula += "ijkl"[rng() % 4];
  operand(formula);
  for (int k = 2; k < terms; ++k) {
    formula += 'h';
    formula += "ijkl"[rng() % 4];
    operand(formula);
  }
  operand(formula);
  formula += 'h';
  return formula;
}

}  // namespace quorvix

#endif
