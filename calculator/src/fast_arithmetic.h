// fast_arithmetic.h: GMP's float arithmetic, limb for limb, for the shapes
// the search meets.
//
// GMP's mpf functions are general: they allocate scratch space, handle
// every sign and size, and recompute what a caller could keep. These write
// the very limbs, size and exponent GMP writes (the documented mpf layout),
// computed with GMP's documented mpn functions, for non-negative, non-zero
// numbers of at most kMaxFastPrecision limbs. Each returns false, nothing
// written, for any other shape, and the caller then lets GMP do it. The
// rules were taken from GMP's results and are checked against them at
// start-up (fast_path_check.h) and in the tests.
#ifndef QUORVIX_FAST_ARITHMETIC_H
#define QUORVIX_FAST_ARITHMETIC_H

#include <gmp.h>

#include "fast_path_check.h"

namespace quorvix {

// The largest precision, in limbs (_mp_prec), the fast forms serve.
inline constexpr int kMaxFastPrecision = 8;

// r := u + v: both truncated to the precision's window below the larger
// exponent, added exactly; a carry adds a limb.
bool FastAdd(mpf_ptr r, mpf_srcptr u, mpf_srcptr v);

// r := u - v for u >= v: both cut to a window one limb wider, low zero
// limbs dropped, subtracted exactly. Declines when the top limbs cancel.
bool FastSubtract(mpf_ptr r, mpf_srcptr u, mpf_srcptr v);

// r := u * v: each factor cut to the precision, multiplied exactly, the top
// precision + 1 limbs kept.
bool FastMultiply(mpf_ptr r, mpf_srcptr u, mpf_srcptr v);

// r := u / v: the dividend scaled to precision + divisor limbs, the
// truncated quotient kept whole.
bool FastDivide(mpf_ptr r, mpf_srcptr u, mpf_srcptr v);

// mpf_set_ui(x, value), written directly.
inline void SetLimb(mpf_ptr x, mp_limb_t value) {
  x->_mp_d[0] = value;
  x->_mp_size = value != 0;
  x->_mp_exp = value != 0;
}

// mpf_cmp's sign for non-negative numbers, or mpf_cmp itself.
inline int FastCompare(mpf_srcptr u, mpf_srcptr v) {
  if (u->_mp_size < 0 || v->_mp_size < 0) return mpf_cmp(u, v);
  if (u->_mp_size == 0 || v->_mp_size == 0) return (u->_mp_size > 0) - (v->_mp_size > 0);
  if (u->_mp_exp != v->_mp_exp) return u->_mp_exp < v->_mp_exp ? -1 : 1;
  // Same exponent: limbs from the top; a missing limb is 0.
  int i = u->_mp_size - 1, j = v->_mp_size - 1;
  for (; i >= 0 && j >= 0; --i, --j)
    if (u->_mp_d[i] != v->_mp_d[j]) return u->_mp_d[i] < v->_mp_d[j] ? -1 : 1;
  for (; i >= 0; --i)
    if (u->_mp_d[i] != 0) return 1;
  for (; j >= 0; --j)
    if (v->_mp_d[j] != 0) return -1;
  return 0;
}

// r := a op b by the fast form, or by GMP's when the shape is not served;
// true when the fast form did it.
using FastForm = bool (*)(mpf_ptr, mpf_srcptr, mpf_srcptr);
using GmpForm = void (*)(mpf_ptr, mpf_srcptr, mpf_srcptr);
inline bool FastOrGmp(FastForm fast, GmpForm gmp, mpf_ptr r, mpf_srcptr a, mpf_srcptr b) {
  if (fast(r, a, b)) return true;
  gmp(r, a, b);
  return false;
}

// ApplyOperator (formula.h) with each step fast where it can be.
inline void ApplyOperatorFast(mpf_ptr accumulator, mpf_srcptr operand, char op) {
  bool fast = false;
  FastPathFault form = FastPathFault::None;
  switch (op) {
    case '+':
      form = FastPathFault::Add;
      fast = FastOrGmp(FastAdd, mpf_add, accumulator, accumulator, operand);
      break;
    case '*':
      form = FastPathFault::Multiply;
      fast = FastOrGmp(FastMultiply, mpf_mul, accumulator, accumulator, operand);
      break;
    case '-':
      form = FastPathFault::Subtract;
      if (FastCompare(accumulator, operand) < 0)
        fast = FastOrGmp(FastSubtract, mpf_sub, accumulator, operand, accumulator);
      else
        fast = FastOrGmp(FastSubtract, mpf_sub, accumulator, accumulator, operand);
      break;
    case '/':
      // A smaller value of 0 keeps the larger one, which GMP copies.
      form = FastPathFault::Divide;
      if (FastCompare(accumulator, operand) < 0) {
        if (accumulator->_mp_size == 0)
          mpf_set(accumulator, operand);
        else
          fast = FastOrGmp(FastDivide, mpf_div, accumulator, operand, accumulator);
      } else if (operand->_mp_size != 0) {
        fast = FastOrGmp(FastDivide, mpf_div, accumulator, accumulator, operand);
      }
      break;
  }
  if (fast && injectedFastPathFault.load(std::memory_order_relaxed) == form) accumulator->_mp_d[0] ^= 1;
}

}  // namespace quorvix

#endif
