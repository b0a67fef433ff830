#include "long_text.h"

#include <gmpxx.h>

#include "decimal_text.h"

namespace quorvix {

namespace {

// Powers of ten up to 10^kExactPower are computed exactly.
constexpr std::uint64_t kExactPower = 4096;

// How many times the working precision may be doubled before a number
// counts as undecided.
constexpr int kRefinements = 5;

// head's digits as a whole number (0 for no digits).
void SetDigits(mpz_ptr target, const std::string& head) {
  if (head.empty() || mpz_set_str(target, head.c_str(), 10) != 0) mpz_set_ui(target, 0);
}

// lo * 2^shift <= 5^n <= hi * 2^shift, hi of at most `bits` bits.
void BoundPowerOfFive(std::uint64_t n, unsigned long bits, mpz_ptr lo, mpz_ptr hi, std::uint64_t& shift) {
  mpz_set_ui(lo, 1);
  mpz_set_ui(hi, 1);
  shift = 0;
  for (int bit = 63 - __builtin_clzll(n); bit >= 0; --bit) {
    mpz_mul(lo, lo, lo);
    mpz_mul(hi, hi, hi);
    shift *= 2;
    if ((n >> bit) & 1) {
      mpz_mul_ui(lo, lo, 5);
      mpz_mul_ui(hi, hi, 5);
    }
    const std::size_t size = mpz_sizeinbase(hi, 2);
    if (size > bits) {
      const std::size_t drop = size - bits;
      mpz_fdiv_q_2exp(lo, lo, drop);
      mpz_cdiv_q_2exp(hi, hi, drop);
      shift += drop;
    }
  }
}

// An upper bound of log2(10^n), n < 2^60.
std::uint64_t BitsOfPowerOfTen(std::uint64_t n) {
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(n) * 3321928095u + 999999999u) / 1000000000u) + 1;
}

// The limbs GMP keeps of N = d1 * 10^e1 + d2 * 10^e2, from bounds of N
// computed with `bits` bits; false when the bounds do not decide them.
bool DecideLimbs(mpz_srcptr d1, std::uint64_t e1, mpz_srcptr d2, std::uint64_t e2, mpf_ptr target,
                 unsigned long bits) {
  mpz_class lo, hi;
  std::uint64_t shift = 0;
  BoundPowerOfFive(e1, bits, lo.get_mpz_t(), hi.get_mpz_t(), shift);
  // d1 * 10^e1 = d1 * 5^e1 * 2^e1, so lo * 2^at <= d1 * 10^e1 <= hi * 2^at.
  mpz_mul(lo.get_mpz_t(), lo.get_mpz_t(), d1);
  mpz_mul(hi.get_mpz_t(), hi.get_mpz_t(), d1);
  const std::uint64_t at = shift + e1;
  if (mpz_sgn(d2) != 0) {
    // The second term is below 2^below; adding 2^max(below, at) to hi * 2^at
    // keeps hi an upper bound.
    const std::uint64_t below = BitsOfPowerOfTen(e2 + mpz_sizeinbase(d2, 10));
    if (below > at) {
      mpz_class term;
      mpz_setbit(term.get_mpz_t(), below - at);
      hi += term;
    } else {
      mpz_add_ui(hi.get_mpz_t(), hi.get_mpz_t(), 1);
    }
  }

  // GMP keeps the top limbs of N: find N's limb count, then cut both bounds
  // to one limb more than GMP keeps and see whether they agree.
  const std::uint64_t size = mpz_sizeinbase(lo.get_mpz_t(), 2) + at;
  if (size != mpz_sizeinbase(hi.get_mpz_t(), 2) + at) return false;
  const std::uint64_t limbs = (size + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  const std::uint64_t kept = static_cast<std::uint64_t>(target->_mp_prec) + 2;
  if (limbs <= kept) return false;
  const std::uint64_t cut = (limbs - kept) * GMP_NUMB_BITS;
  if (cut < at) return false;
  mpz_fdiv_q_2exp(lo.get_mpz_t(), lo.get_mpz_t(), cut - at);
  mpz_fdiv_q_2exp(hi.get_mpz_t(), hi.get_mpz_t(), cut - at);
  if (mpz_cmp(lo.get_mpz_t(), hi.get_mpz_t()) != 0) return false;
  mpf_set_z(target, lo.get_mpz_t());
  target->_mp_exp += static_cast<mp_exp_t>(limbs - kept);
  return true;
}

}  // namespace

void ToLongText(mpf_srcptr x, std::string& storage, LongText& out) {
  const SignificantDigits significant = GetSignificantDigits(x, storage);
  if (significant.exponent <= static_cast<long>(kMaterialisedText)) {
    WriteDecimalText(significant, out.head);
    out.zeros = 0;
    return;
  }
  out.head.assign(significant.digits);
  out.zeros = static_cast<std::uint64_t>(significant.exponent) - out.head.size();
}

bool ReadWholeNumber(mpz_srcptr d1, std::uint64_t e1, mpz_srcptr d2, std::uint64_t e2, mpf_ptr target,
                     unsigned long workingBits) {
  if (mpz_sgn(d1) == 0) {
    if (mpz_sgn(d2) == 0) {
      mpf_set_ui(target, 0);
      return true;
    }
    const mpz_class none;
    return ReadWholeNumber(d2, e2, none.get_mpz_t(), 0, target, workingBits);
  }
  if (e1 <= kExactPower) {
    mpz_class n, term;
    mpz_ui_pow_ui(n.get_mpz_t(), 10, e1);
    mpz_mul(n.get_mpz_t(), n.get_mpz_t(), d1);
    mpz_ui_pow_ui(term.get_mpz_t(), 10, e2);
    mpz_addmul(n.get_mpz_t(), term.get_mpz_t(), d2);
    mpf_set_z(target, n.get_mpz_t());
    return true;
  }
  for (int k = 0; k <= kRefinements; ++k, workingBits *= 2)
    if (DecideLimbs(d1, e1, d2, e2, target, workingBits)) return true;
  return false;
}

bool ReadLongText(const LongText& first, const LongText& second, mpf_ptr target, std::uint64_t writtenUpTo) {
  const std::uint64_t size = first.size() + second.size();
  if (size == 0) return true;  // the empty text is not a number
  if (size <= writtenUpTo) {
    thread_local std::string text;
    text.assign(first.head);
    text.append(first.zeros, '0');
    text += second.head;
    text.append(second.zeros, '0');
    mpf_set_str(target, text.c_str(), 10);
    return true;
  }
  mpz_class d1, d2;
  SetDigits(d1.get_mpz_t(), first.head);
  SetDigits(d2.get_mpz_t(), second.head);
  const unsigned long workingBits = 2 * (static_cast<unsigned long>(target->_mp_prec) + 2) * GMP_NUMB_BITS;
  return ReadWholeNumber(d1.get_mpz_t(), first.zeros + second.size(), d2.get_mpz_t(), second.zeros, target,
                         workingBits);
}

}  // namespace quorvix
