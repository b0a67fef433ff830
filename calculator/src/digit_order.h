// digit_order.h: the ten digits in the order a value's text first shows them.
#ifndef QUORVIX_DIGIT_ORDER_H
#define QUORVIX_DIGIT_ORDER_H

#include <gmp.h>

#include <string>

#include "long_text.h"
#include "quorvix/prepared_formula.h"

namespace quorvix {

// The digits '0' to '9' in the order they are first added, collected
// without a branch: every digit is written at the next free place, which
// only a new one takes.
struct FirstSeenDigits {
  char found[16];
  unsigned seen = 0;
  unsigned count = 0;

  void Add(char c) {
    const unsigned bit = 1u << (c - '0');
    found[count] = c;
    count += (seen & bit) == 0;
    seen |= bit;
  }
};

// value is NumberToText's text of the result; it is used as scratch space.
// The first pass drops the point and the first byte and collects the digits
// not yet seen; while some are missing, each further pass i makes
// (V followed by V + 1) * i and scans it whole. False when a pass's text
// would be longer than kMaxPassText. The passes' texts up to writtenUpTo
// bytes are written out and read by GMP (ReadLongText).
bool BuildDigitOrder(std::string& value, DigitSequence& order, std::uint64_t writtenUpTo = kMaterialisedText);

// The same sequence straight from the number, without writing its text,
// when the first pass finds all ten digits (as it does for nearly every
// quotient); false otherwise.
bool DigitOrderFromFirstPass(mpf_srcptr value, std::string& storage, DigitSequence& order);

}  // namespace quorvix

#endif
