#include "fast_arithmetic.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "fast_path_check.h"
#include "limb_division.h"

namespace quorvix {

namespace {

using Limb = mp_limb_t;

// Room for a number of the largest precision served, a limb either side.
constexpr int kRoom = kMaxFastPrecision + 3;

// Both non-negative and non-zero, at a precision the scratch space holds.
bool Served(mpf_srcptr r, mpf_srcptr u, mpf_srcptr v) {
  return u->_mp_size > 0 && v->_mp_size > 0 && r->_mp_prec <= kMaxFastPrecision;
}

// Copies n <= kRoom limbs; to may overlap from from above. A plain loop
// here becomes a string instruction whose start-up costs more than these
// few limbs, so the loops have a fixed length.
void CopyLimbs(Limb* to, const Limb* from, int n) {
#pragma GCC unroll 16
  for (int k = 0; k < kRoom; ++k)
    if (k < n) to[k] = from[k];
}

template <int Bound = kRoom>
void ZeroLimbs(Limb* to, long n) {
#pragma GCC unroll 32
  for (int k = 0; k < Bound; ++k)
    if (k < n) to[k] = 0;
}

void Store(mpf_ptr r, const Limb* limbs, int size, long exponent) {
  CopyLimbs(r->_mp_d, limbs, size);
  r->_mp_size = size;
  r->_mp_exp = exponent;
}

Limb Top(mpf_srcptr x) { return x->_mp_d[x->_mp_size - 1]; }

// The suffix's issue and sum divide every draw's value: small divisors'
// reciprocals are made once.
const Reciprocal& ReciprocalOf(Limb divisor, Reciprocal& scratch) {
  constexpr Limb kKept = 1024;
  static const auto kept = [] {
    std::array<Reciprocal, kKept> table{};
    for (Limb d = 1; d < kKept; ++d) table[d] = MakeReciprocal(d);
    return table;
  }();
  if (divisor < kKept) return kept[divisor];
  scratch = MakeReciprocal(divisor);
  return scratch;
}

// floor(n / v) for n = the us limbs at ud over size - us zero limbs, and
// v of vs >= 2 limbs, into size - vs + 1 quotient limbs: schoolbook
// division (Knuth, TAOCP vol. 2, 4.3.1, algorithm D), the remainder kept
// only as far as the quotient needs it.
void DivideByLimbs(const Limb* ud, int us, int size, const Limb* vd, int vs, Limb* quotient) {
  const unsigned shift = static_cast<unsigned>(__builtin_clzll(vd[vs - 1]));
  Limb v[kMaxFastPrecision + 1];
  Limb n[2 * kMaxFastPrecision + 3];
  ZeroLimbs<2 * kMaxFastPrecision + 1>(n, size - us);
  if (shift != 0) {
    mpn_lshift(v, vd, vs, shift);
    n[size] = mpn_lshift(n + (size - us), ud, us, shift);
  } else {
    CopyLimbs(v, vd, vs);
    CopyLimbs(n + (size - us), ud, us);
    n[size] = 0;
  }
  const Reciprocal top = MakeReciprocal(v[vs - 1]);
  const Limb second = v[vs - 2];
  for (int j = size - vs; j >= 0; --j) {
    // Estimate from the top two limbs, refine with the third.
    Limb estimate, rest;
    bool restOverflows = false;
    if (n[j + vs] == v[vs - 1]) {
      estimate = ~Limb{0};
      rest = n[j + vs - 1] + v[vs - 1];
      restOverflows = rest < v[vs - 1];
    } else {
      rest = n[j + vs];
      estimate = DivideStep(rest, n[j + vs - 1], top);
    }
    while (!restOverflows) {
      const unsigned __int128 product = static_cast<unsigned __int128>(estimate) * second;
      const unsigned __int128 bound = (static_cast<unsigned __int128>(rest) << 64) | n[j + vs - 2];
      if (product <= bound) break;
      --estimate;
      rest += v[vs - 1];
      restOverflows = rest < v[vs - 1];
    }
    const Limb high = n[j + vs];
    const Limb borrow = mpn_submul_1(n + j, v, vs, estimate);
    n[j + vs] = high - borrow;
    if (high < borrow) {  // one too large
      --estimate;
      n[j + vs] += mpn_add_n(n + j, n + j, v, vs);
    }
    quotient[j] = estimate;
  }
}

}  // namespace

// The common step acc := acc + v or acc - v for v of one limb at the units
// place, with the accumulator reaching down to the units and no limb of it
// cut: the limb is added or taken in place.
bool InPlaceUnits(mpf_ptr r, mpf_srcptr u, mpf_srcptr v, int window) {
  return r == u && v->_mp_size == 1 && v->_mp_exp == 1 && u->_mp_exp >= 1 && u->_mp_size <= window &&
         u->_mp_exp - u->_mp_size <= 0;
}

bool FastAdd(mpf_ptr r, mpf_srcptr u, mpf_srcptr v) {
  if (!Served(r, u, v)) return false;
  if (InPlaceUnits(r, u, v, r->_mp_prec)) {
    Limb* units = r->_mp_d + (r->_mp_size - r->_mp_exp);
    if (mpn_add_1(units, units, r->_mp_exp, v->_mp_d[0]) != 0) {
      r->_mp_d[r->_mp_size++] = 1;
      ++r->_mp_exp;
    }
    return true;
  }
  if (u->_mp_exp < v->_mp_exp) std::swap(u, v);
  const long top = u->_mp_exp;
  const long low = top - r->_mp_prec;
  const long lowU = top - u->_mp_size;
  const long lowV = v->_mp_exp - v->_mp_size;
  // v counts only where it reaches into the window.
  const long base = v->_mp_exp > low ? std::max(low, std::min(lowU, lowV)) : std::max(low, lowU);
  const int size = static_cast<int>(top - base);
  Limb sum[kRoom];
  const long fromU = std::max(lowU, base);
  ZeroLimbs(sum, fromU - base);
  CopyLimbs(sum + (fromU - base), u->_mp_d + (fromU - lowU), static_cast<int>(top - fromU));
  Limb carry = 0;
  if (v->_mp_exp > base) {
    const long fromV = std::max(lowV, base);
    const int offset = static_cast<int>(fromV - base);
    carry = mpn_add(sum + offset, sum + offset, size - offset, v->_mp_d + (fromV - lowV),
                    static_cast<mp_size_t>(v->_mp_exp - fromV));
  }
  if (carry) {
    sum[size] = carry;
    Store(r, sum, size + 1, top + 1);
  } else {
    Store(r, sum, size, top);
  }
  return true;
}

bool FastSubtract(mpf_ptr r, mpf_srcptr u, mpf_srcptr v) {
  if (!Served(r, u, v) || u->_mp_exp < v->_mp_exp) return false;
  // In place when no low limb is zero and the top limb cannot cancel.
  if (InPlaceUnits(r, u, v, r->_mp_prec + 1) && u->_mp_d[0] != 0 && v->_mp_d[0] != 0 &&
      Top(u) - (u->_mp_exp == 1 ? v->_mp_d[0] : 0) >= 2) {
    Limb* units = r->_mp_d + (r->_mp_size - r->_mp_exp);
    mpn_sub_1(units, units, r->_mp_exp, v->_mp_d[0]);
    return true;
  }
  // With equal exponents and top limbs at most one apart GMP looks further
  // down for cancellation; that is left to it.
  if (u->_mp_exp == v->_mp_exp && Top(u) - Top(v) <= 1) return false;
  const long top = u->_mp_exp;
  const long low = top - (r->_mp_prec + 1);
  if (v->_mp_exp <= low) {  // v lies wholly below the window: u as it is
    const int size = std::min(u->_mp_size, r->_mp_prec + 1);
    Store(r, u->_mp_d + (u->_mp_size - size), size, top);
    return true;
  }
  // Each operand: its limbs within the window, low zero limbs dropped.
  struct Part {
    const Limb* limbs;
    long size;
    long low;
  };
  const auto clip = [low](mpf_srcptr x) {
    Part part{x->_mp_d, x->_mp_size, x->_mp_exp - x->_mp_size};
    if (part.low < low) {
      part.limbs += low - part.low;
      part.size -= low - part.low;
      part.low = low;
    }
    while (part.size > 0 && part.limbs[0] == 0) ++part.limbs, --part.size, ++part.low;
    return part;
  };
  const Part a = clip(u), b = clip(v);
  const long base = b.size > 0 ? std::min(a.low, b.low) : a.low;
  const int size = static_cast<int>(top - base);
  Limb difference[kRoom];
  ZeroLimbs(difference, a.low - base);
  CopyLimbs(difference + (a.low - base), a.limbs, static_cast<int>(a.size));
  if (b.size > 0) {
    const int offset = static_cast<int>(b.low - base);
    if (mpn_sub(difference + offset, difference + offset, size - offset, b.limbs, b.size) != 0) return false;
  }
  if (difference[size - 1] == 0) return false;  // the top limb cancelled
  Store(r, difference, size, top);
  return true;
}

bool FastMultiply(mpf_ptr r, mpf_srcptr u, mpf_srcptr v) {
  if (!Served(r, u, v)) return false;
  const int precision = r->_mp_prec;
  int us = std::min(u->_mp_size, precision);
  int vs = std::min(v->_mp_size, precision);
  const Limb* ud = u->_mp_d + (u->_mp_size - us);
  const Limb* vd = v->_mp_d + (v->_mp_size - vs);
  if (us < vs) std::swap(ud, vd), std::swap(us, vs);
  const long exponent = u->_mp_exp + v->_mp_exp;
  if (vs == 1) {
    // At most precision + 1 limbs: written in place (mpn_mul_1 allows its
    // result below its operand).
    const Limb carry = mpn_mul_1(r->_mp_d, ud, us, vd[0]);
    r->_mp_d[us] = carry;
    r->_mp_size = carry ? us + 1 : us;
    r->_mp_exp = carry ? exponent : exponent - 1;
    return true;
  }
  Limb product[2 * kMaxFastPrecision];
  mpn_mul(product, ud, us, vd, vs);
  int size = us + vs;
  const bool topZero = product[size - 1] == 0;
  size -= topZero;
  const int kept = std::min(size, precision + 1);
  Store(r, product + (size - kept), kept, exponent - topZero);
  return true;
}

bool FastDivide(mpf_ptr r, mpf_srcptr u, mpf_srcptr v) {
  if (!Served(r, u, v)) return false;
  const int precision = r->_mp_prec;
  const int vs = std::min(v->_mp_size, precision + 1);
  const Limb* vd = v->_mp_d + (v->_mp_size - vs);
  const int dividendSize = precision + vs;
  const int us = u->_mp_size;
  if (us > dividendSize) return false;
  const long exponent = u->_mp_exp - v->_mp_exp - precision;
  // The quotient's precision + 1 limbs go straight into r: a dividend limb
  // is always read before the quotient limb at its place is written.
  Limb* quotient = r->_mp_d;
  if (vs == 1) {
    // The dividend is u's limbs over zeros; every quotient limb is one
    // step, of the dividend shifted as the divisor is.
    Reciprocal scratch;
    const Reciprocal d = ReciprocalOf(vd[0], scratch);  // a copy: the stores below cannot change it
    const Limb* ud = u->_mp_d;
    int k = dividendSize - 1;
    Limb high = 0;
    if (d.shift == 0) {
      for (int i = us - 1; i >= 0; --i, --k) quotient[k] = DivideStep(high, ud[i], d);
    } else {
      const unsigned back = GMP_NUMB_BITS - d.shift;
      high = ud[us - 1] >> back;
      for (int i = us - 1; i > 0; --i, --k) quotient[k] = DivideStep(high, (ud[i] << d.shift) | (ud[i - 1] >> back), d);
      quotient[k--] = DivideStep(high, ud[0] << d.shift, d);
    }
    for (; k >= 0; --k) quotient[k] = DivideStep(high, 0, d);
  } else {
    DivideByLimbs(u->_mp_d, us, dividendSize, vd, vs, quotient);
  }
  const int size = quotient[precision] == 0 ? precision : precision + 1;
  r->_mp_size = size;
  r->_mp_exp = exponent + size;
  return true;
}

}  // namespace quorvix
