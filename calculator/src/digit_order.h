// digit_order.h: the ten digits in the order a value's text first shows them.
#ifndef QUORVIX_DIGIT_ORDER_H
#define QUORVIX_DIGIT_ORDER_H

#include <gmp.h>

#include <string>

#include "quorvix/prepared_formula.h"

namespace quorvix {

// value is NumberToText's text of the result; it is used as scratch space.
// The first pass drops the point and the first byte and collects the digits
// not yet seen; while some are missing, each further pass i makes
// (V followed by V + 1) * i and scans it whole. False when a pass's text
// would be longer than kMaxPassText.
bool BuildDigitOrder(std::string& value, DigitSequence& order);

// The same sequence straight from the number, without writing its text,
// when the first pass finds all ten digits (as it does for nearly every
// quotient); false otherwise.
bool DigitOrderFromFirstPass(mpf_srcptr value, std::string& storage, DigitSequence& order);

}  // namespace quorvix

#endif
