// formula_bytes.h: a formula as the calculator receives it, and the longest
// formula the program takes, in those bytes.
#ifndef MORVANE_PLANS_FORMULA_BYTES_H
#define MORVANE_PLANS_FORMULA_BYTES_H

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// The bytes the calculator evaluates for a formula: its GBK bytes, as the
// formula box of a GBK program holds them, so that a formula with Chinese
// characters gives the same digits there as here; "?" for a character GBK
// lacks. Every back-test hands these, not the UTF-8 text, to its digit
// source and evaluators.
std::string FormulaBytes(std::string_view schemeCode);

// The longest formula the formula box takes and a save stores: the
// calculator's longest operand, in FormulaBytes (a Chinese character
// counts two).
inline constexpr std::size_t kMaxFormulaBytes = 100'000;

// How long a formula is in those bytes: the formula box's measure.
std::size_t FormulaLength(std::string_view schemeCode);

// Whether the formula is at most kMaxFormulaBytes long by FormulaLength.
bool FormulaFits(std::string_view schemeCode);

// "方案公式不能超过100000个字节（一个汉字算2个字节）": each refusal of a
// longer formula adds what it did not do.
std::string FormulaTooLongText();

}  // namespace morvane

#endif
