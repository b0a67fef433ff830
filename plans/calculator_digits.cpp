/*
 * Builds a DigitSource that leaves a draw's evaluation to the calculator library through the two
 * functions it captures. Each call writes the draw's seven numbers as two-digit texts and has the
 * library put them in place of a to g. It then appends the division by the issue and by the sum of
 * the sixth and seventh numbers, and reads back the library's distinct digits.
 */
#include "calculator_digits.h"

#include <array>
#include <cstring>

namespace morvane {

DigitSource CalculatorDigits(QvStringReplaceFn stringReplace, QvGetDistinctFn getDistinct) {
  return [stringReplace, getDistinct](std::string_view schemeCode, const Draw& draw) {
    const char* letters[7] = {"a", "b", "c", "d", "e", "f", "g"};
    std::array<std::array<char, 3>, 7> numberTexts{};
    const char* numbers[7] = {};
    for (std::size_t k = 0; k < 7; ++k) {
      numberTexts[k] = {static_cast<char>('0' + draw.numbers[k] / 10), static_cast<char>('0' + draw.numbers[k] % 10), '\0'};
      numbers[k] = numberTexts[k].data();
    }

    // Every letter becomes two digits, so twice the formula always fits.
    const std::string formula(schemeCode);
    std::string text(formula.size() * 2 + 1, '\0');
    unsigned size = static_cast<unsigned>(text.size());
    // A failed replacement gives the empty text as the draw's digits.
    if (!stringReplace(formula.c_str(), letters, numbers, 7, text.data(), &size))
      return std::string();
    text.resize(std::strlen(text.c_str()));

    text += 'l';
    text += draw.issue();
    text += "hl";
    text += std::to_string(draw.numbers[5] + draw.numbers[6]);
    text += 'h';

    // Zero-filled, with room for ten digits and their NUL.
    char digits[11] = {};
    getDistinct(text.c_str(), digits);
    return std::string(digits);
  };
}

}  // namespace morvane
