// calculator_digits.h: the digits of a draw from the calculator library.
#ifndef MORVANE_PLANS_CALCULATOR_DIGITS_H
#define MORVANE_PLANS_CALCULATOR_DIGITS_H

#include "plans/plan_backtest.h"
#include "quorvix.h"

namespace morvane {

// Puts the draw's numbers into the formula with the library's text
// replacement, appends the division by the issue and by the sum of the
// sixth and seventh numbers ("l" issue "hl" sum "h") and asks the library
// for the distinct digits of the value.
DigitSource CalculatorDigits(QvStringReplaceFn stringReplace, QvGetDistinctFn getDistinct);

}  // namespace morvane

#endif
