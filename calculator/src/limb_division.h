// limb_division.h: dividing by one limb with a precomputed reciprocal
// (Moeller and Granlund, "Improved division by invariant integers", IEEE
// Transactions on Computers, 2011, algorithm 4).
#ifndef QUORVIX_LIMB_DIVISION_H
#define QUORVIX_LIMB_DIVISION_H

#include <gmp.h>

namespace quorvix {

// The divisor shifted until its top bit is set, and
// floor((B^2 - 1) / normalised) - B.
struct Reciprocal {
  mp_limb_t normalised = 0;
  mp_limb_t inverse = 0;
  unsigned shift = 0;
};

// (high:low) / d for high < d, by the processor's own division where it has
// one for two limbs by one.
inline mp_limb_t DivideTwoByOne(mp_limb_t high, mp_limb_t low, mp_limb_t d) {
#if defined(__x86_64__)
  mp_limb_t quotient, remainder;
  asm("divq %[d]" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), [d] "rm"(d) : "cc");
  return quotient;
#else
  return static_cast<mp_limb_t>(((static_cast<unsigned __int128>(high) << 64) | low) / d);
#endif
}

inline Reciprocal MakeReciprocal(mp_limb_t divisor) {
  Reciprocal r;
  r.shift = static_cast<unsigned>(__builtin_clzll(divisor));
  r.normalised = divisor << r.shift;
  r.inverse = DivideTwoByOne(~r.normalised, ~mp_limb_t{0}, r.normalised);
  return r;
}

// (high:low) / d for high < d.normalised: returns the quotient, leaves the
// remainder in high.
inline mp_limb_t DivideStep(mp_limb_t& high, mp_limb_t low, const Reciprocal& d) {
  const unsigned __int128 product = static_cast<unsigned __int128>(d.inverse) * high;
  const mp_limb_t q0 = static_cast<mp_limb_t>(product) + low;
  mp_limb_t q1 = static_cast<mp_limb_t>(product >> 64) + high + 1 + (q0 < low);
  mp_limb_t r = low - q1 * d.normalised;
  // Taken about half the time, unpredictably: without a branch.
  const mp_limb_t over = -static_cast<mp_limb_t>(r > q0);
  q1 += over;
  r += over & d.normalised;
  if (r >= d.normalised) [[unlikely]] {
    ++q1;
    r -= d.normalised;
  }
  high = r;
  return q1;
}

}  // namespace quorvix

#endif
