#include "fast_digits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <gmpxx.h>

#include "digit_order.h"
#include "fast_arithmetic.h"
#include "fast_path_check.h"
#include "limb_division.h"

namespace quorvix {

namespace {

using Limb = mp_limb_t;

// 10^-E as m * 2^-shift, m of exactly kPowerLimbs limbs (its top bit set),
// for the decimal exponents E the table holds.
constexpr int kPowerLimbs = 6;
constexpr int kLowestExponent = -340, kHighestExponent = 340;
struct Power {
  Limb mantissa[kPowerLimbs];
  long shift;
};

const Power& PowerOfTen(int exponent) {
  static const auto table = [] {
    std::array<Power, kHighestExponent - kLowestExponent + 1> powers{};
    constexpr unsigned long bits = kPowerLimbs * GMP_NUMB_BITS;
    mpz_class p = 1, m;
    for (int k = 0; k < -kLowestExponent; ++k) p *= 10;
    // From 10^340 down to 10^0, then up to 10^340 again for the negative
    // exponents: one multiplication or division by 10 per step.
    for (int e = kLowestExponent; e <= kHighestExponent; ++e) {
      const long size = static_cast<long>(mpz_sizeinbase(p.get_mpz_t(), 2));
      long shift;
      if (e > 0) {  // floor(2^shift / 10^e)
        shift = static_cast<long>(bits) - 1 + size;
        m = 0;
        mpz_setbit(m.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
        m /= p;
      } else {  // 10^-e, cut to the mantissa's bits
        shift = static_cast<long>(bits) - size;
        if (shift >= 0)
          mpz_mul_2exp(m.get_mpz_t(), p.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
        else
          mpz_fdiv_q_2exp(m.get_mpz_t(), p.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
      }
      Power& power = powers[static_cast<std::size_t>(e - kLowestExponent)];
      mpz_export(power.mantissa, nullptr, -1, sizeof(Limb), 0, 0, m.get_mpz_t());
      power.shift = shift;
      if (e < 0)
        p /= 10;
      else
        p *= 10;
    }
    return powers;
  }();
  return table[static_cast<std::size_t>(exponent - kLowestExponent)];
}

// floor(log10(2^(bits - 1))) + 1 for |bits| below 2^40: the value's decimal
// exponent or one less.
long DecimalExponentBelow(long bits) {
  const long scaled = (bits - 1) * 30102999566L;  // log10(2) * 10^11
  const long whole = scaled >= 0 ? scaled / 100000000000L : -((-scaled + 99999999999L) / 100000000000L);
  return whole + 1;
}

// Writes n < 10^9 as nine digits: n / 10^8 as a fixed-point number with 57
// fraction bits, each digit the whole part after a multiplication by 10.
// The factor's excess, below 10^9 / 2^57 in all, never reaches a digit.
void WriteNine(std::uint32_t n, char* out) {
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 57) - 1;
  std::uint64_t y = n * std::uint64_t{1441151881};  // ceil(2^57 / 10^8)
  out[0] = static_cast<char>('0' + (y >> 57));
  for (int k = 1; k < 9; ++k) {
    y = (y & kFraction) * 10;
    out[k] = static_cast<char>('0' + (y >> 57));
  }
}

// Writes n < 10^19 as nineteen digits, leading zeros included.
void WriteNineteen(Limb n, char* out) {
  const Limb first = n / 1000000000000000000ull;
  const Limb rest = n % 1000000000000000000ull;
  out[0] = static_cast<char>('0' + first);
  WriteNine(static_cast<std::uint32_t>(rest / 1000000000), out + 1);
  WriteNine(static_cast<std::uint32_t>(rest % 1000000000), out + 10);
}

constexpr Limb kTenToNineteen = 10000000000000000000ull;
constexpr int kFractionLimbs = 5;

// The value's leading decimal digits, made 19 at a time from a fraction
// that each step multiplies by 10^19.
struct LeadingDigits {
  char digits[2 * 19 + 4 * 19];
  int made = 0;
  int reliable = 0;  // the digits before this are within one unit of the last
  long exponent = 0;
  Limb fraction[kMaxFastPrecision + 1];
  int fractionLimbs = 0;

  void More() {
    const Limb next = fractionLimbs ? mpn_mul_1(fraction, fraction, fractionLimbs, kTenToNineteen) : 0;
    WriteNineteen(next, digits + made);
    made += 19;
  }

  // n's digits, without leading zeros when nothing is written yet.
  void Whole(Limb n) {
    char all[19];
    WriteNineteen(n, all);
    int first = 0;
    if (made == 0)
      while (first < 18 && all[first] == '0') ++first;
    std::copy(all + first, all + 19, digits + made);
    made += 19 - first;
  }
};

// A value below 2^128 with its whole part in its limbs: the whole part's
// digits and the fraction's, all exact. GMP's text of the value has 79
// digits, so those up to the 78th are certain but for its rounding.
bool ExactDigits(mpf_srcptr value, LeadingDigits& out) {
  const int size = value->_mp_size;
  const long exponent = value->_mp_exp;
  if (exponent < 1 || exponent > 2) return false;
  const Limb* d = value->_mp_d;
  const Limb high = exponent == 2 ? d[size - 1] : 0;
  const Limb low = exponent == 2 ? (size >= 2 ? d[size - 2] : 0) : d[size - 1];
  // whole = (a * 10^19 + b) * 10^19 + c; 10^19 has its top bit set.
  Limb a = 0, b = 0, c = low;
  if (high != 0 || low >= kTenToNineteen) {
    static const Reciprocal ten = MakeReciprocal(kTenToNineteen);
    c = 0;
    const Limb upper = DivideStep(c, high, ten);  // 0 or 1
    const Limb lower = DivideStep(c, low, ten);
    DivideStep(b, upper, ten);
    a = DivideStep(b, lower, ten);
  }
  if (a != 0) out.digits[out.made++] = static_cast<char>('0' + a);
  if (a != 0 || b != 0) out.Whole(b);
  out.Whole(c);
  out.exponent = out.made;
  out.fractionLimbs = std::max(0, size - static_cast<int>(exponent));
  std::copy(d, d + out.fractionLimbs, out.fraction);
  out.reliable = 78;
  return true;
}

// Any other value: value * 10^-estimate in [0.1, 10) as a fixed-point
// number, its whole digit first. The product is cut to the fraction's
// limbs, so the first 76 digits after the whole one are within one unit.
bool ScaledDigits(mpf_srcptr value, LeadingDigits& out) {
  const int size = value->_mp_size;
  const Limb* mantissa = value->_mp_d;
  const long bits = value->_mp_exp * GMP_NUMB_BITS - __builtin_clzll(mantissa[size - 1]);
  const long estimate = DecimalExponentBelow(bits);
  if (estimate < kLowestExponent || estimate > kHighestExponent) return false;
  const Power& power = PowerOfTen(static_cast<int>(estimate));
  Limb product[kMaxFastPrecision + 1 + kPowerLimbs];
  if (size >= kPowerLimbs)
    mpn_mul(product, mantissa, size, power.mantissa, kPowerLimbs);
  else
    mpn_mul(product, power.mantissa, kPowerLimbs, mantissa, size);
  const long scale = (value->_mp_exp - size) * GMP_NUMB_BITS - power.shift + kFractionLimbs * GMP_NUMB_BITS;
  if (scale > 0) return false;
  const long dropLimbs = -scale / GMP_NUMB_BITS;
  const unsigned dropBits = static_cast<unsigned>(-scale % GMP_NUMB_BITS);
  const long available = size + kPowerLimbs - dropLimbs;
  if (available <= 0) return false;
  Limb fixed[kFractionLimbs + 2] = {};
  const long take = std::min<long>(available, kFractionLimbs + 2);
  if (dropBits != 0)
    mpn_rshift(fixed, product + dropLimbs, take, dropBits);
  else
    std::copy(product + dropLimbs, product + dropLimbs + take, fixed);
  const Limb whole = fixed[kFractionLimbs];
  if (whole >= 10 || fixed[kFractionLimbs + 1] != 0) return false;
  out.exponent = estimate;
  if (whole != 0) {
    out.digits[out.made++] = static_cast<char>('0' + whole);
    ++out.exponent;
  }
  std::copy(fixed, fixed + kFractionLimbs, out.fraction);
  out.fractionLimbs = kFractionLimbs;
  out.reliable = out.made + 76;
  return true;
}

}  // namespace

bool FastFirstPassOrder(mpf_srcptr value, DigitSequence& order) {
  if (value->_mp_size <= 0 || value->_mp_prec < 5 || value->_mp_prec > kMaxFastPrecision) return false;
  LeadingDigits leading;
  if (!ExactDigits(value, leading) && !ScaledDigits(value, leading)) return false;
  leading.More();
  if (leading.digits[0] == '0') return false;  // the estimate was off: below 0.1
  const char* digits = leading.digits;
  // Digits from 1 to 7 are looked for before the last two reliable ones.
  const int end = leading.reliable - 2;

  // The scan of DigitOrderFromFirstPass: "." and leading zeros for values
  // below 0.1, the first digit dropped for the others.
  FirstSeenDigits first;
  if (leading.exponent < -1) first.Add('0');
  int at = leading.exponent < 0 ? 0 : 1;
  // Whole groups of digits are scanned without stopping: once all ten are
  // seen, further digits change nothing, and `scanned` keeps how many it
  // took.
  int scanned = 0;
  for (;;) {
    const int stop = std::min(leading.made, end);
    for (int k = at; k < stop; ++k) {
      scanned += first.count < 10;
      first.Add(digits[k]);
    }
    if (first.count == 10) break;
    at = stop;
    if (stop == end) return false;
    leading.More();
  }
  at = (leading.exponent < 0 ? 0 : 1) + scanned;
  // A digit from 1 to 7 after the scanned ones stops any carry or borrow
  // from below, GMP's rounding at its 79th digit included.
  for (; at < end; ++at) {
    if (at == leading.made) leading.More();
    if (digits[at] >= '1' && digits[at] <= '7') {
      std::copy_n(first.found, 10, order.begin());
      if (injectedFastPathFault.load(std::memory_order_relaxed) == FastPathFault::Digits)
        std::swap(order[0], order[9]);
      return true;
    }
  }
  return false;
}

}  // namespace quorvix
