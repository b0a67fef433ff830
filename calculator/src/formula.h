// formula.h: reading and evaluating a formula text.
#ifndef QUORVIX_FORMULA_H
#define QUORVIX_FORMULA_H

#include <gmp.h>

#include <string>
#include <string_view>
#include <vector>

namespace quorvix {

struct ParsedFormula {
  std::vector<std::string> operands;  // one more than operators; empty texts stay
  std::vector<char> operators;        // '+', '-', '*', '/'
};

// The operator a letter stands for, or 0 for any other byte.
constexpr char OperatorOf(char letter) {
  switch (letter) {
    case 'i': return '+';
    case 'j': return '-';
    case 'k': return '*';
    case 'l': return '/';
    default: return 0;
  }
}

// "h" is a blank; the letters i, j, k, l split the text into operands.
ParsedFormula ParseFormula(std::string_view formula);

// accumulator := accumulator op operand, left to right; minus and divided-by
// take the larger value first, and a division by 0 keeps the dividend.
void ApplyOperator(mpf_ptr accumulator, mpf_srcptr operand, char op);

// Writes the value's decimal text (NumberToText's form) into text. False
// when an operand or the value lies beyond the bounds (bounds.h).
bool EvaluateFormula(const ParsedFormula& formula, std::string& text);

}  // namespace quorvix

#endif
