// The library's four exports. None lets an exception reach its caller: the
// caller may be C, and a failure inside must not end the program.
#include "quorvix.h"

#include <cstring>
#include <limits>
#include <string>

#include "bounds.h"
#include "digit_order.h"
#include "formula.h"
#include "replace.h"

using namespace quorvix;

extern "C" {

QUORVIX_API void QvInit(int bits) {
  if (bits > 0) mpf_set_default_prec(static_cast<mp_bitcnt_t>(bits));
}

QUORVIX_API void QvGetDistinct(const char* formula, char* out) {
  if (!out) return;
  out[0] = '\0';  // no digits when the evaluation fails
  if (!formula) return;
  try {
    std::string value;
    DigitSequence digits;
    if (!EvaluateFormula(ParseFormula(formula), value) || !BuildDigitOrder(value, digits)) return;
    std::memcpy(out, digits.data(), digits.size());
    out[digits.size()] = '\0';
  } catch (...) {
  }
}

QUORVIX_API bool QvGetResult(const char* formula, char* out, unsigned* size) {
  if (!formula || !size) return false;
  // A value's text is bounded, so the size it needs never wraps.
  static_assert(kMaxValueText < std::numeric_limits<unsigned>::max());
  try {
    std::string value;
    if (!EvaluateFormula(ParseFormula(formula), value)) return false;
    if (!out || value.size() + 1 > *size) {
      *size = static_cast<unsigned>(value.size() + 1);
      return false;
    }
    std::memcpy(out, value.c_str(), value.size() + 1);
    return true;
  } catch (...) {
    return false;
  }
}

QUORVIX_API bool QvStringReplace(const char* text, const char** from, const char** to, int count,
                                 char* out, unsigned* size) {
  if (count <= 0 || !text || !from || !to || !size) return false;
  static_assert(kMaxReplacedText < std::numeric_limits<unsigned>::max());
  try {
    std::string result = text;
    for (int k = 0; k < count; ++k)
      if (!from[k] || !to[k] || !ReplaceUntilGone(result, from[k], to[k])) return false;
    if (!out || *size < result.size() + 1) {
      *size = static_cast<unsigned>(result.size() + 1);
      return false;
    }
    std::memcpy(out, result.c_str(), result.size() + 1);
    return true;
  } catch (...) {
    return false;
  }
}

}  // extern "C"
