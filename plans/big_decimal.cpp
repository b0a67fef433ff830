/*
 * Keeps each value as a GMP integer and a count of fraction digits, so the value is unscaled_ /
 * 10^scale_. FromText reads a strict number text into that pair, and Text writes it back without
 * trailing fraction zeros. Sums, differences, products, scalings and quotients first align or
 * combine scales, then pass through Normalize, so their results hold no trailing fraction zeros. A
 * table of the first eighty powers of ten, built on first use, serves the aligning and dividing.
 */
#include "big_decimal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace morvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The powers that aligning and dividing need most often, made once.
constexpr long kKeptPowers = 80;
const std::array<mpz_class, kKeptPowers>& SmallPowersOfTen() {
  static const std::array<mpz_class, kKeptPowers> powers = [] {
    std::array<mpz_class, kKeptPowers> p;
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
  }();
  return powers;
}

void MultiplyByPowerOfTen(mpz_class& value, long exponent) {
  // Exponents below 80 come from the table, and larger ones are computed on each call. Every
  // caller here passes a non-negative exponent.
  if (exponent < kKeptPowers) {
    value *= SmallPowersOfTen()[static_cast<std::size_t>(exponent)];
    return;
  }
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
  value *= power;
}

// The unscaled value at a larger scale.
mpz_class Scaled(const mpz_class& unscaled, long extraDigits) {
  mpz_class scaled = unscaled;
  // Callers pass the distance to the larger of two scales, so a difference of zero leaves the copy
  // as it is.
  if (extraDigits > 0) MultiplyByPowerOfTen(scaled, extraDigits);
  return scaled;
}

}  // namespace

BigDecimal::BigDecimal(mpz_class unscaled, long scale) : unscaled_(std::move(unscaled)), scale_(scale) {}

std::optional<BigDecimal> BigDecimal::FromText(std::string_view text) {
  std::string_view body = text;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) {
    body.remove_prefix(1);
    // "-0.5" passes, while "-0", "-0." (one byte after "-0" is too few) and "-05" are refused.
    const bool leadsWell = !body.empty() && ((body[0] >= '1' && body[0] <= '9') ||
                                             (body.size() > 2 && body[0] == '0' && body[1] == '.'));
    if (!leadsWell) return std::nullopt;
  }
  if (body.empty() || !IsDigit(body[0])) return std::nullopt;

  long scale = 0;
  std::size_t digitCount = 0;
  bool point = false;
  // Each digit after the point adds one to the scale, so "3.50" gives the digits 350 at scale 2.
  for (char c : body) {
    if (IsDigit(c)) {
      ++digitCount;
      if (point) ++scale;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  mpz_class unscaled;
  // Up to 19 digits fit a machine word: no text to copy for GMP.
  if (digitCount <= 19) {
    std::uint64_t value = 0;
    for (char c : body)
      if (IsDigit(c)) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    mpz_set_ui(unscaled.get_mpz_t(), value);
  } else {
    // GMP reads the digits as one NUL-ended text; most fit on the stack.
    std::array<char, 128> shortDigits;
    std::string longDigits;
    char* digits = shortDigits.data();
    // At 128 digits or more, the array has no room for the NUL after them. The string's own
    // terminator slot, at index digitCount, takes it.
    if (digitCount >= shortDigits.size()) {
      longDigits.resize(digitCount);
      digits = longDigits.data();
    }
    std::size_t at = 0;
    for (char c : body)
      if (IsDigit(c)) digits[at++] = c;
    digits[at] = '\0';
    mpz_set_str(unscaled.get_mpz_t(), digits, 10);
  }
  if (negative) unscaled = -unscaled;
  return BigDecimal(std::move(unscaled), scale);
}

std::string BigDecimal::Text() const {
  // Works on the magnitude and adds the sign last. For example, -1250 at scale 3 loses one zero to
  // become "125" at scale 2, then "1.25", then "-1.25".
  std::string digits = mpz_class(abs(unscaled_)).get_str();
  std::size_t scale = static_cast<std::size_t>(scale_);
  // Trailing fraction zeros are not written.
  while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    --scale;
  }
  if (digits == "0") return "0";
  if (scale > 0) {
    // Digits that do not reach past the point are padded so that one zero stays before it: "5" at
    // scale 3 becomes "0005", then "0.005".
    if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    digits.insert(digits.size() - scale, 1, '.');
  }
  if (IsNegative()) digits.insert(0, 1, '-');
  return digits;
}

BigDecimal& BigDecimal::Normalize() {
  if (scale_ == 0) return *this;
  if (IsZero()) {
    scale_ = 0;
    return *this;
  }
  // A value not divisible by 10 has no trailing zero, so mpz_remove is skipped.
  if (!mpz_divisible_ui_p(unscaled_.get_mpz_t(), 10)) return *this;
  mpz_class reduced;
  long zeros = static_cast<long>(mpz_remove(reduced.get_mpz_t(), unscaled_.get_mpz_t(), SmallPowersOfTen()[1].get_mpz_t()));
  // Only the zeros of the fraction go; those of the integer part stay.
  if (zeros > scale_) {
    MultiplyByPowerOfTen(reduced, zeros - scale_);
    zeros = scale_;
  }
  unscaled_ = std::move(reduced);
  scale_ -= zeros;
  return *this;
}

BigDecimal operator+(const BigDecimal& a, const BigDecimal& b) {
  const long scale = std::max(a.scale_, b.scale_);
  // 1.5 (15, 1) plus 2.25 (225, 2) is 150 + 225 = 375 at scale 2, which is 3.75.
  return BigDecimal(Scaled(a.unscaled_, scale - a.scale_) + Scaled(b.unscaled_, scale - b.scale_), scale).Normalize();
}

BigDecimal operator-(const BigDecimal& a, const BigDecimal& b) {
  const long scale = std::max(a.scale_, b.scale_);
  return BigDecimal(Scaled(a.unscaled_, scale - a.scale_) - Scaled(b.unscaled_, scale - b.scale_), scale).Normalize();
}

BigDecimal operator*(const BigDecimal& a, const BigDecimal& b) {
  return BigDecimal(a.unscaled_ * b.unscaled_, a.scale_ + b.scale_).Normalize();
}

BigDecimal BigDecimal::operator-() const { return BigDecimal(-unscaled_, scale_); }

BigDecimal& BigDecimal::operator*=(unsigned long factor) {
  unscaled_ *= factor;
  return Normalize();
}

BigDecimal BigDecimal::Divide(const BigDecimal& dividend, const BigDecimal& divisor, long places) {
  if (dividend.IsZero() || divisor.IsZero()) return BigDecimal();
  const long kept = std::max(places, 9 * (dividend.FractionGroups() - divisor.FractionGroups()));
  // dividend / divisor * 10^kept, as a quotient of two integers.
  const long shift = kept + divisor.scale_ - dividend.scale_;
  mpz_class numerator = dividend.unscaled_;
  mpz_class denominator = divisor.unscaled_;
  if (shift >= 0)
    MultiplyByPowerOfTen(numerator, shift);
  else
    MultiplyByPowerOfTen(denominator, -shift);
  mpz_class quotient;
  mpz_tdiv_q(quotient.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
  return BigDecimal(std::move(quotient), kept).Normalize();
}

std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b) {
  // Differing signs decide the order without any scaling.
  const int signs = sgn(a.unscaled_) - sgn(b.unscaled_);
  if (signs != 0) return signs <=> 0;
  if (a.scale_ == b.scale_) return cmp(a.unscaled_, b.unscaled_) <=> 0;
  const long scale = std::max(a.scale_, b.scale_);
  return cmp(Scaled(a.unscaled_, scale - a.scale_), Scaled(b.unscaled_, scale - b.scale_)) <=> 0;
}

}  // namespace morvane
