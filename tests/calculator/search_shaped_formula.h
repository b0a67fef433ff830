// Formulas of the search's shape: 8 to 12 operands of 3 to 10 characters
// over digits and a to g, joined by i, j, k, l. Shared by the calculator's
// tests and its benchmark.
#ifndef MORVANE_TESTS_SEARCH_SHAPED_FORMULA_H
#define MORVANE_TESTS_SEARCH_SHAPED_FORMULA_H

#include <random>
#include <string>

inline std::string SearchShapedFormula(std::mt19937& rng) {
  static const std::string characters = "0123456789abcdefg";
  std::string formula;
  const int operands = 8 + static_cast<int>(rng() % 5);
  for (int k = 0; k < operands; ++k) {
    if (k) formula += "ijkl"[rng() % 4];
    const int length = 3 + static_cast<int>(rng() % 8);
    for (int c = 0; c < length; ++c) formula += characters[rng() % characters.size()];
  }
  return formula;
}

#endif
