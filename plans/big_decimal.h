// big_decimal.h: exact decimal numbers over GMP integers, read and written
// as the big-number evaluator reads and writes its texts.
#ifndef MORVANE_PLANS_BIG_DECIMAL_H
#define MORVANE_PLANS_BIG_DECIMAL_H

#include <gmpxx.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class BigDecimal {
 public:
  BigDecimal() = default;  // 0

  // The value of a number text: digits with at most one "." and no other
  // byte, leading zeros allowed ("007", "12.", "3.50"); negative as "-"
  // followed by a digit 1 to 9, or by "0." and at least one more byte.
  // Anything else, the empty text, "-05", ".5", "1e5" and "1@5" included, is
  // no number. The fraction digits are kept as written, trailing zeros too.
  static std::optional<BigDecimal> FromText(std::string_view text);

  // Plain decimal: "-" for a negative value, the integer part without
  // leading zeros ("0" when it is 0), the fraction without trailing zeros
  // and no "." when it has none; zero is "0".
  std::string Text() const;

  // Exact; the results carry no trailing fraction zeros.
  friend BigDecimal operator+(const BigDecimal& a, const BigDecimal& b);
  friend BigDecimal operator-(const BigDecimal& a, const BigDecimal& b);
  friend BigDecimal operator*(const BigDecimal& a, const BigDecimal& b);
  BigDecimal operator-() const;
  BigDecimal& operator*=(unsigned long factor);

  // The quotient truncated toward zero after P places, P the larger of the
  // places asked for and 9 times the difference of the operands' groups of
  // nine fraction digits (a partial group counts whole); 0 when either
  // operand is 0.
  static BigDecimal Divide(const BigDecimal& dividend, const BigDecimal& divisor, long places);

  friend std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b);
  friend bool operator==(const BigDecimal& a, const BigDecimal& b) { return (a <=> b) == 0; }

  // The digits of its text, or one more: what bounds the work on it.
  std::size_t DigitCount() const {
    return std::max(mpz_sizeinbase(unscaled_.get_mpz_t(), 10), static_cast<std::size_t>(scale_) + 1);
  }

  bool IsZero() const { return sgn(unscaled_) == 0; }
  bool IsNegative() const { return sgn(unscaled_) < 0; }

 private:
  BigDecimal(mpz_class unscaled, long scale);
  // Drops trailing fraction zeros, as writing the value and reading it back would.
  BigDecimal& Normalize();
  long FractionGroups() const { return (scale_ + 8) / 9; }

  mpz_class unscaled_;  // the value is unscaled_ / 10^scale_
  long scale_ = 0;      // fraction digits
};

}  // namespace morvane

#endif
