// big_formula.h: the program's own evaluator of a draw's evaluation text,
// exact on big decimal numbers, and the number the one-number kind kills.
//
// The text is read in the shape the formula generator writes: "h" ends a
// segment; the first segment is operand, operator, operand, every later one
// an operator and its operand ("i" plus, "j" minus, "k" times, "l" divided
// by; minus and divided by take the larger value first). The letters a to g
// are no longer in the text: EvaluationText puts the draw's numbers in.
//
// Safe to call from many threads at once; every call works on its own
// numbers only.
#ifndef MORVANE_PLANS_BIG_FORMULA_H
#define MORVANE_PLANS_BIG_FORMULA_H

#include <array>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

namespace morvane {

enum class BigDigitsForm {
  // Two groups of distinct digits joined by "■": at least two digits of the
  // value, then at least six of a number built from it (the one-number kind).
  TwoStage,
  // The ten digits 0 to 9 in the order a derived text first shows them.
  TenDigits,
};

// Evaluates the text and returns the digits of the form. Operands that are
// no number count as 0, and a value that is no number at the end (only a
// typed formula with other characters gives one) is taken as 0, so every
// text gives an answer. So is an absurd one: a segment longer than 100,000
// bytes, or a value of more than 100,000 digits, ends the evaluation with
// the value 0, as do last steps that have not settled after 1,000 rounds;
// no evaluation holds more than a few such values at once. The empty text
// when a stop was requested before the end; a long text stops promptly.
std::string EvaluateFormulaBig(std::string_view evaluationText, BigDigitsForm form, std::stop_token stop = {});

// How the text brings in the draw's issue and the sum of its sixth and
// seventh numbers: the plans divide by them, the comprehensive favourites
// multiply.
enum class DrawSuffix { Divide, Multiply };

// The formula with every letter a to g replaced by the draw's first to
// seventh number (two digits each), followed by the operator ("l", or "k"
// to multiply), the issue, "h", the operator, the sum of the sixth and
// seventh numbers and "h": the value divided by (or times) the issue
// number, then that sum.
std::string EvaluationText(std::string_view schemeCode, const std::array<std::uint8_t, 7>& numbers,
                           std::string_view issue, DrawSuffix suffix = DrawSuffix::Divide);

// The number the one-number kind kills, from the TwoStage digits: normally
// two digits "01" to "49"; "50" or "00" when the digits give none (they
// match no draw), and "?" in place of a byte of "■" when one falls where
// the number is read (it matches no draw either). The empty text for a text
// too short to be TwoStage digits.
std::string OneNumberCandidate(std::string_view twoStageDigits);

}  // namespace morvane

#endif
