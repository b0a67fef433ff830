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

inline Reciprocal MakeReciprocal(mp_limb_t divisor) {
  Reciprocal r;
  r.shift = static_cast<unsigned>(__builtin_clzll(divisor));
  r.normalised = divisor << r.shift;
  const unsigned __int128 numerator = (static_cast<unsigned __int128>(~r.normalised) << 64) | ~mp_limb_t{0};
  r.inverse = static_cast<mp_limb_t>(numerator / r.normalised);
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
