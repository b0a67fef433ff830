// fast_digits.h: the first pass of the digit order from a value's leading
// decimal digits, without GMP's full conversion.
#ifndef QUORVIX_FAST_DIGITS_H
#define QUORVIX_FAST_DIGITS_H

#include <gmp.h>

#include "quorvix/prepared_formula.h"

namespace quorvix {

// DigitOrderFromFirstPass (digit_order.h) from the value's first 76 decimal
// digits, computed here to within one unit of the last: when the scan ends
// within them and a digit from 1 to 7 follows before the last two, no
// rounding, neither GMP's nor this one's, can reach the digits scanned, so
// they are GMP's own. False otherwise (and for a value that is 0, negative,
// beyond 10^340 or of a precision below 256 bits); the caller then
// converts with GMP.
bool FastFirstPassOrder(mpf_srcptr value, DigitSequence& order);

}  // namespace quorvix

#endif
