/*
 * Splits a formula text into operands at the operator letters and folds them into one GMP float
 * strictly left to right, with no precedence. The value is written as text only when every operand
 * reads and the final value lies within the bounds.
 */
#include "formula.h"

#include "bounds.h"
#include "decimal_text.h"
#include "number.h"
#include "operand_text.h"

namespace quorvix {

ParsedFormula ParseFormula(std::string_view formula) {
  ParsedFormula parsed;
  std::string operand;
  for (char c : formula) {
    // An operator letter ends the current operand, even an empty one: "i5" gives the operands ""
    // and "5".
    if (const char op = OperatorOf(c)) {
      parsed.operators.push_back(op);
      parsed.operands.push_back(std::move(operand));
      operand.clear();
    } else {
      operand.push_back(c == 'h' ? ' ' : c);
    }
  }
  // The last operand has no operator after it, which keeps operands one more than operators.
  parsed.operands.push_back(std::move(operand));
  return parsed;
}

void ApplyOperator(mpf_ptr accumulator, mpf_srcptr operand, char op) {
  const auto operandLarger = [&] { return mpf_cmp(accumulator, operand) < 0; };
  switch (op) {
    case '+':
      mpf_add(accumulator, accumulator, operand);
      break;
    case '*':
      mpf_mul(accumulator, accumulator, operand);
      break;
    case '-':
      // The larger value comes first, so the result is the absolute difference: 3 minus 5 gives 2.
      if (operandLarger())
        mpf_sub(accumulator, operand, accumulator);
      else
        mpf_sub(accumulator, accumulator, operand);
      break;
    case '/':
      // With the operand larger the quotient is operand / accumulator, and an accumulator of 0 is
      // replaced by the operand: 0 divided by 4 gives 4.
      if (operandLarger()) {
        if (mpf_cmp_si(accumulator, 0) == 0)
          mpf_set(accumulator, operand);
        else
          mpf_div(accumulator, operand, accumulator);
      } else if (mpf_cmp_si(operand, 0) != 0) {
        mpf_div(accumulator, accumulator, operand);
      }
      break;
  }
}

bool EvaluateFormula(const ParsedFormula& formula, std::string& text) {
  Number accumulator;
  Number operand;
  // An unreadable operand (empty, blanks, any other letter) is not read and
  // leaves the number as it was: GMP rejects it before writing.
  if (!ReadOperandText(accumulator.get(), formula.operands[0])) return false;
  for (std::size_t k = 0; k < formula.operators.size(); ++k) {
    if (!ReadOperandText(operand.get(), formula.operands[k + 1])) return false;
    ApplyOperator(accumulator.get(), operand.get(), formula.operators[k]);
  }
  // Bounds are checked only on the final value, not after each step.
  if (!ValueWithinBounds(accumulator.get())) return false;
  NumberToText(accumulator.get(), text);
  return true;
}

}  // namespace quorvix
