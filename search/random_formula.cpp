/*
 * Builds random formula text from one Mersenne Twister engine that each generator owns.
 * GenerateRandomFormula puts operands from AppendRandomOperand and operators from RandomOperator
 * into place, and both draw their values through RandomInRange.
 */
#include "random_formula.h"

namespace morvane {

std::uint32_t FormulaGenerator::RandomInRange(std::uint32_t lo, std::uint32_t hi) {
  return std::uniform_int_distribution<std::uint32_t>(lo, hi)(engine_);
}

// Values 1 to 16 minus one index the table's 16 letters and never reach its terminator.
char FormulaGenerator::RandomOperator() { return OperatorTable[RandomInRange(1, 16) - 1]; }

void FormulaGenerator::AppendRandomOperand(std::string& formula) {
  const std::uint32_t length = RandomInRange(3, 10);
  for (std::uint32_t k = 0; k < length; ++k) {
    // Digit or letter with even odds, then the character itself.
    const bool digit = RandomInRange(1, 2) == 1;
    formula += static_cast<char>(digit ? RandomInRange('0', '9') : RandomInRange('a', 'g'));
  }
}

void FormulaGenerator::GenerateRandomFormula(std::string& formula) {
  formula.clear();
  const std::uint32_t terms = RandomInRange(8, 12);
  AppendRandomOperand(formula);
  formula += RandomOperator();
  AppendRandomOperand(formula);
  // For example, terms = 8 gives O P O, then six "h" P O groups for k = 2 to 7, then the final
  // operand and "h".
  for (std::uint32_t k = 2; k < terms; ++k) {
    formula += 'h';
    formula += RandomOperator();
    AppendRandomOperand(formula);
  }
  AppendRandomOperand(formula);
  formula += 'h';
}

std::string FormulaGenerator::GenerateRandomFormula() {
  std::string formula;
  formula.reserve(160);
  GenerateRandomFormula(formula);
  return formula;
}

}  // namespace morvane
