// random_formula.h: the random formulas the search tries.
//
// A formula is O1 P1 O2, then "h" Pk O(k+1) for the terms 2 to n-1, then
// O(n+1) "h", with n from 8 to 12. Operands are 3 to 10 characters, each a
// digit or a letter a to g; operators are i, j, k, l drawn from a table that
// weighs them 4 : 5 : 3 : 4. The last two operands stand side by side, so
// the calculator reads them as one.
//
// Each worker owns its generator: nothing is shared, so formulas can be made
// on many threads at once.
#ifndef MORVANE_SEARCH_RANDOM_FORMULA_H
#define MORVANE_SEARCH_RANDOM_FORMULA_H

#include <cstdint>
#include <random>
#include <string>

namespace morvane {

class FormulaGenerator {
 public:
  explicit FormulaGenerator(std::seed_seq& seeds) : engine_(seeds) {}

  // Writes one random formula into formula (its capacity is reused).
  void GenerateRandomFormula(std::string& formula);
  std::string GenerateRandomFormula();

  // A value from lo to hi, both included (lo <= hi).
  std::uint32_t RandomInRange(std::uint32_t lo, std::uint32_t hi);
  // Appends an operand of 3 to 10 characters.
  void AppendRandomOperand(std::string& formula);
  char RandomOperator();

 private:
  std::mt19937 engine_;
};

// The operator letters in draw order, entries 1 to 16.
inline constexpr char OperatorTable[] = "ijkljklijlijlijk";

}  // namespace morvane

#endif
