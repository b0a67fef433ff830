// operand_text.h: reading an operand's text into a number, bounded.
#ifndef QUORVIX_OPERAND_TEXT_H
#define QUORVIX_OPERAND_TEXT_H

#include <gmp.h>

#include <string>

namespace quorvix {

// Reads text as GMP reads a base-10 number into target; a text GMP does not
// accept leaves target as it was. Returns false, target untouched, when the
// text is longer than kMaxOperandLength or GMP would accept it with an
// exponent beyond kMaxOperandExponent: the evaluation then fails.
bool ReadOperandText(mpf_ptr target, const std::string& text);

}  // namespace quorvix

#endif
