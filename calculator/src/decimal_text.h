// decimal_text.h: a number's plain decimal text.
#ifndef QUORVIX_DECIMAL_TEXT_H
#define QUORVIX_DECIMAL_TEXT_H

#include <gmp.h>

#include <string>

namespace quorvix {

// Writes x as GMP's significant digits with the point put in place and no
// exponent: 1000 -> "1000", 12.5 -> "12.5", 0.125 -> ".125", 0.05 -> ".05",
// 0 -> "". Replaces the contents of out. x must be within ValueWithinBounds,
// or a whole number whose text the caller wants written in full.
void NumberToText(mpf_srcptr x, std::string& out);

// GMP's significant digits of x (a leading "-" when negative, "" for 0) and
// the position of the point after the first digit. The digits live in
// storage until it is used again.
struct SignificantDigits {
  const char* digits;
  long exponent;
};
SignificantDigits GetSignificantDigits(mpf_srcptr x, std::string& storage);

// NumberToText's text from the significant digits.
void WriteDecimalText(SignificantDigits significant, std::string& out);

}  // namespace quorvix

#endif
