// bounds.h: how much work one evaluation may do.
//
// GMP ends the process when an allocation fails, and a short text can make
// it work for minutes (an exponent of billions, a value of a billion
// digits). So every evaluation is bounded before GMP sees its numbers; past
// a bound the evaluation fails and gives no digits. The bounds lie far
// beyond anything a plan or the search writes: their values stay below
// 10^250 and their digit-order passes are read without being written out.
#ifndef QUORVIX_BOUNDS_H
#define QUORVIX_BOUNDS_H

#include <gmp.h>

#include <cstddef>
#include <cstdint>

namespace quorvix {

// The longest operand text, in bytes.
inline constexpr std::size_t kMaxOperandLength = 100'000;

// The largest exponent ("e", "E" or "@") an operand may carry.
inline constexpr unsigned long kMaxOperandExponent = 100'000;

// The largest magnitude of a value's exponent in limbs of 64 bits: about
// 96,000 decimal digits before or after the point, so a value's text stays
// below 100,000 bytes.
inline constexpr long kMaxValueLimbs = 5'000;
inline constexpr std::size_t kMaxValueText = 100'000;

// The longest text a pass of the digit order may make. Such texts are long
// runs of zeros after a few dozen digits and are read without being
// written out, so only the exponents' range bounds them.
inline constexpr std::uint64_t kMaxPassText = std::uint64_t{1} << 48;

// The longest text a replacement may make at any step, in bytes, and the
// most bytes it may move and compare: replacing "ab" by "bba" doubles the
// text for every "a", and "ab" by "ba" sorts the text one swap at a time.
inline constexpr std::size_t kMaxReplacedText = std::size_t{1} << 20;
inline constexpr std::uint64_t kMaxReplaceWork = std::uint64_t{1} << 27;

// Whether a value's decimal text stays within kMaxValueText.
inline bool ValueWithinBounds(mpf_srcptr x) {
  return x->_mp_exp <= kMaxValueLimbs && x->_mp_exp >= -kMaxValueLimbs;
}

}  // namespace quorvix

#endif
