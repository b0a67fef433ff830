// prepared_formula.h: evaluate one formula for many draws.
//
// The exports evaluate a text in which the caller has already put a draw's
// numbers and the back-test suffix. A back-test does that for every draw
// with the same formula, so this entry parses the formula once, with the
// letters a to g and the suffix's issue and sum as slots, and fills the
// slots per draw. The digits are exactly those that
//   QvStringReplace(formula, "a".."g" -> numbers) + "l" + issue + "hl" + sum + "h"
// gives through QvGetDistinct.
#ifndef QUORVIX_PREPARED_FORMULA_H
#define QUORVIX_PREPARED_FORMULA_H

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvix {

// The ten digits '0' to '9', each once, in first-seen order.
using DigitSequence = std::array<char, 10>;

// What one draw puts into a formula.
struct DrawValues {
  std::array<std::uint8_t, 7> numbers{};  // written as two digits each (0 to 99)
  std::string_view issue;                  // the issue text of the suffix, e.g. "112"
  unsigned sum = 0;                        // sixth plus seventh number
};

class PreparedFormula {
 public:
  explicit PreparedFormula(std::string_view schemeCode);

  // One part of an operand's text: bytes of the formula, or a slot that the
  // draw fills.
  struct Piece {
    enum Kind : std::uint8_t { Literal, Number, Issue, Sum } kind;
    char literal;        // for Literal: one byte, "h" already a blank
    std::uint8_t index;  // for Number: 0 (a) to 6 (g)
  };
  // The same operand for operands of digits, blanks and slots: runs of
  // literal digits merged, blanks dropped, read as a whole number.
  struct DigitStep {
    Piece::Kind kind;
    std::uint8_t digits;  // for Literal: how many digits the run has
    std::uint64_t value;  // for Literal: their value; for Number: its index
  };
  // An operand of literal digits and numbers only, at most 19 digits in
  // all: base + the sum of scale * number.
  struct Term {
    std::uint8_t index;
    std::uint64_t scale;
  };
  struct Operand {
    enum Form : std::uint8_t { Text, Steps, Linear } form;
    std::vector<Piece> pieces;      // Text: GMP reads what they spell
    std::vector<DigitStep> steps;   // Steps
    std::uint64_t base = 0;         // Linear
    std::vector<Term> terms;        // Linear
    bool readable = false;          // Linear: holds a digit at all
  };

  const std::vector<Operand>& operands() const { return operands_; }
  const std::vector<char>& operators() const { return operators_; }

 private:
  std::vector<Operand> operands_;  // always one more than operators_
  std::vector<char> operators_;    // '+', '-', '*', '/'
};

// Holds the numbers and texts one evaluation needs, made once and reused,
// so a back-test allocates nothing per draw. One per thread.
class Evaluator {
 public:
  // Fast: GMP's own results, computed where the shapes allow by fast forms
  // that a start-up check has found exact at this precision, and by GMP
  // itself otherwise. General: GMP alone, as the exports compute.
  enum class Arithmetic { Fast, General };

  explicit Evaluator(Arithmetic arithmetic = Arithmetic::Fast);
  ~Evaluator();
  Evaluator(const Evaluator&) = delete;
  Evaluator& operator=(const Evaluator&) = delete;

  // The digit sequence; ten NUL bytes when the evaluation fails (an operand
  // or the value too large to evaluate in bounded work), as the exports
  // leave a zeroed buffer.
  DigitSequence Digits(const PreparedFormula& formula, const DrawValues& draw);
  // The value's decimal text; nothing when the evaluation fails.
  std::optional<std::string> Value(const PreparedFormula& formula, const DrawValues& draw);

  // Whether this evaluator uses the fast forms.
  bool fast() const { return fast_; }

 private:
  friend struct FastPathCheck;
  struct Numbers;
  bool Evaluate(const PreparedFormula& formula, const DrawValues& draw);
  template <bool Fast>
  bool EvaluateWith(const PreparedFormula& formula, const DrawValues& draw);
  template <bool Fast>
  bool ReadOperand(const PreparedFormula::Operand& operand, const DrawValues& draw);
  bool ReadOtherOperand(const PreparedFormula::Operand& operand, const DrawValues& draw);

  std::unique_ptr<Numbers> numbers_;
  bool fast_ = false;
  std::string operandText_;
  std::string valueText_;
};

}  // namespace quorvix

#endif
