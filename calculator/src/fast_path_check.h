// fast_path_check.h: the start-up check that the fast forms give exactly
// what GMP gives.
//
// The fast forms (fast_arithmetic.h, fast_digits.h) copy GMP's results
// limb for limb; a GMP that rounds differently would change digits. So
// before an Evaluator uses them, a fixed sample is evaluated both ways; if
// any value's text or digit order differs, every Evaluator of the process
// uses GMP alone.
#ifndef QUORVIX_FAST_PATH_CHECK_H
#define QUORVIX_FAST_PATH_CHECK_H

#include <atomic>

namespace quorvix {

// A fault put into one fast form on purpose, so that a test can see the
// check catch it.
enum class FastPathFault { None, Add, Subtract, Multiply, Divide, Digits };
inline std::atomic<FastPathFault> injectedFastPathFault{FastPathFault::None};

// Evaluates the sample (formulas of the search's shape over fixed draws,
// and odd shapes: long numbers, zeros, equal operands, negative values,
// values below 0.1, large exponents) at the current default precision with
// the fast forms and with GMP alone; true when every value's text and
// digit order agree.
bool FastPathsAgree();

// FastPathsAgree() at the given precision (in limbs), run once per
// precision per process.
bool FastPathsTrusted(int precisionLimbs);

}  // namespace quorvix

#endif
