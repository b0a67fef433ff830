// The digits of one draw through the calculator's exports, as the
// back-tests first built them: letters replaced into a 512-byte buffer,
// the suffix appended, the distinct digits taken, the halves swapped.
#ifndef MORVANE_TESTS_SEARCH_LITERAL_DIGITS_H
#define MORVANE_TESTS_SEARCH_LITERAL_DIGITS_H

#include <string>

#include "core/draw_history.h"
#include "quorvix_library.h"

namespace morvane::fixtures {

inline std::string LiteralDigitOrder(const std::string& formula, const Draw& draw) {
  const auto& qv = QuorvixLibrary::Get();
  const char* from[] = {"a", "b", "c", "d", "e", "f", "g"};
  const std::string text = draw.numberText();  // "nn,nn,...,nn,"
  std::string numbers[7];
  const char* to[7];
  for (int k = 0; k < 7; ++k) {
    numbers[k] = text.substr(k * 3, 2);
    to[k] = numbers[k].c_str();
  }
  char replaced[512] = {};
  unsigned size = sizeof replaced;
  qv.stringReplace(formula.c_str(), from, to, 7, replaced, &size);
  const std::string evaluation = std::string(replaced) + "l" + std::string(draw.issue()) + "hl" +
                                 std::to_string(draw.numbers[5] + draw.numbers[6]) + "h";
  const std::string digits = qv.Distinct(evaluation);
  return digits.size() < 5 ? digits : digits.substr(5) + digits.substr(0, 5);
}

}  // namespace morvane::fixtures

#endif
