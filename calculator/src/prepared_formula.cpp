#include "quorvix/prepared_formula.h"

#include <charconv>

#include "bounds.h"
#include "decimal_text.h"
#include "digit_order.h"
#include "fast_arithmetic.h"
#include "fast_digits.h"
#include "fast_path_check.h"
#include "formula.h"
#include "number.h"
#include "operand_text.h"

namespace quorvix {

namespace {

using Piece = PreparedFormula::Piece;
using DigitStep = PreparedFormula::DigitStep;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the back-test appends: "l" + issue + "hl" + sum + "h".
void AppendSuffix(std::vector<Piece>& text) {
  text.push_back({Piece::Literal, 'l', 0});
  text.push_back({Piece::Issue, 0, 0});
  text.push_back({Piece::Literal, 'h', 0});
  text.push_back({Piece::Literal, 'l', 0});
  text.push_back({Piece::Sum, 0, 0});
  text.push_back({Piece::Literal, 'h', 0});
}

// Merges the runs of literal digits; false when a run is too long to hold.
bool BuildSteps(PreparedFormula::Operand& operand) {
  for (const Piece& piece : operand.pieces) {
    if (piece.kind != Piece::Literal) {
      operand.steps.push_back({piece.kind, 0, piece.index});
      continue;
    }
    if (piece.literal == ' ') continue;
    if (operand.steps.empty() || operand.steps.back().kind != Piece::Literal)
      operand.steps.push_back({Piece::Literal, 0, 0});
    DigitStep& run = operand.steps.back();
    if (run.digits == 19) return false;
    run.value = run.value * 10 + static_cast<unsigned>(piece.literal - '0');
    ++run.digits;
  }
  return true;
}

// Literal digits and numbers only, 19 digits at most: every digit has a
// fixed place, so the value is a constant plus a multiple of each number.
bool BuildLinear(PreparedFormula::Operand& operand) {
  unsigned digits = 0;
  for (const DigitStep& step : operand.steps) {
    if (step.kind == Piece::Issue || step.kind == Piece::Sum) return false;
    digits += step.kind == Piece::Literal ? step.digits : 2;
  }
  if (digits > 19) return false;
  std::uint64_t scale = 1;
  for (auto step = operand.steps.rbegin(); step != operand.steps.rend(); ++step) {
    if (step->kind == Piece::Literal) {
      operand.base += step->value * scale;
      for (unsigned d = 0; d < step->digits; ++d) scale *= 10;
    } else {
      operand.terms.push_back({static_cast<std::uint8_t>(step->value), scale});
      scale *= 100;
    }
  }
  operand.readable = digits > 0;
  return true;
}

constexpr unsigned __int128 kPowersOfTen[] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull};

// GMP reads a whole number's text into the fewest limbs that hold it, the
// lowest limb first, with the point after the last; this writes the same
// float without the text. Two limbs always fit: a float has at least two.
void SetWholeNumber(mpf_ptr target, unsigned __int128 value) {
  static_assert(GMP_NUMB_BITS == 64, "limbs of 64 bits");
  const auto low = static_cast<mp_limb_t>(value);
  const auto high = static_cast<mp_limb_t>(value >> 64);
  if (high == 0) {
    mpf_set_ui(target, low);
    return;
  }
  target->_mp_d[0] = low;
  target->_mp_d[1] = high;
  target->_mp_size = 2;
  target->_mp_exp = 2;
}

unsigned DigitCount(unsigned n) {
  unsigned digits = 1;
  while (n >= 10) n /= 10, ++digits;
  return digits;
}

}  // namespace

PreparedFormula::PreparedFormula(std::string_view schemeCode) {
  std::vector<Piece> text;
  text.reserve(schemeCode.size() + 6);
  for (char c : schemeCode) {
    if (c >= 'a' && c <= 'g')
      text.push_back({Piece::Number, 0, static_cast<std::uint8_t>(c - 'a')});
    else
      text.push_back({Piece::Literal, c, 0});
  }
  AppendSuffix(text);

  // The same reading as ParseFormula; slots hold only digits, so they never
  // hold an operator letter or an "h".
  Operand operand{};
  bool integral = true;  // only digits, blanks and slots
  auto finish = [&] {
    if (integral && BuildSteps(operand))
      operand.form = BuildLinear(operand) ? Operand::Linear : Operand::Steps;
    else
      operand.form = Operand::Text;
    operands_.push_back(std::move(operand));
    operand = {};
    integral = true;
  };
  for (const Piece& piece : text) {
    if (piece.kind == Piece::Literal) {
      if (const char op = OperatorOf(piece.literal)) {
        operators_.push_back(op);
        finish();
        continue;
      }
      const char c = piece.literal == 'h' ? ' ' : piece.literal;
      operand.pieces.push_back({Piece::Literal, c, 0});
      integral = integral && (IsDigit(c) || c == ' ');
    } else {
      operand.pieces.push_back(piece);
    }
  }
  finish();
}

struct Evaluator::Numbers {
  Number accumulator;
  Number operand;
};

Evaluator::Evaluator(Arithmetic arithmetic) : numbers_(std::make_unique<Numbers>()) {
  fast_ = arithmetic == Arithmetic::Fast && FastPathsTrusted(numbers_->accumulator.get()->_mp_prec);
  operandText_.reserve(64);
  valueText_.reserve(512);
}

Evaluator::~Evaluator() = default;

// A whole number of at most 38 digits is computed directly; one that fits a
// machine word is set exactly as GMP would read its text. Returns false when
// GMP must read the text instead.
static bool ReadWholeNumber(const PreparedFormula::Operand& operand, const DrawValues& draw, mpf_ptr target) {
  unsigned __int128 value = 0;
  unsigned digits = 0;
  for (const DigitStep& step : operand.steps) {
    switch (step.kind) {
      case Piece::Literal:
        value = value * kPowersOfTen[step.digits] + step.value;
        digits += step.digits;
        break;
      case Piece::Number:
        value = value * 100 + draw.numbers[step.value];
        digits += 2;
        break;
      case Piece::Issue:
        for (char c : draw.issue) {
          if (c == ' ') continue;
          if (!IsDigit(c)) return false;
          value = value * 10 + static_cast<unsigned>(c - '0');
          ++digits;
        }
        break;
      case Piece::Sum: {
        const unsigned count = DigitCount(draw.sum);
        value = value * kPowersOfTen[count] + draw.sum;
        digits += count;
        break;
      }
    }
    if (digits > 38) return false;
  }
  if (digits == 0) return true;  // blanks alone are unreadable: the number stays
  SetWholeNumber(target, value);
  return true;
}

// The suffix's operands are the issue or the sum alone.
static bool ReadSlot(const PreparedFormula::Operand& operand, const DrawValues& draw, mpf_ptr target) {
  if (operand.form != PreparedFormula::Operand::Steps || operand.steps.size() != 1) return false;
  switch (operand.steps[0].kind) {
    case Piece::Sum:
      SetLimb(target, draw.sum);
      return true;
    case Piece::Issue: {
      if (draw.issue.size() > 19) return false;
      std::uint64_t value = 0;
      bool readable = false;
      for (char c : draw.issue) {
        if (c == ' ') continue;
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
        readable = true;
      }
      if (readable) SetLimb(target, value);  // blanks alone are unreadable: the number stays
      return true;
    }
    default:
      return false;
  }
}

template <bool Fast>
inline bool Evaluator::ReadOperand(const PreparedFormula::Operand& operand, const DrawValues& draw) {
  if constexpr (Fast)
    if (ReadSlot(operand, draw, numbers_->operand.get())) return true;
  if (operand.form != PreparedFormula::Operand::Linear) return ReadOtherOperand(operand, draw);
  if (!operand.readable) return true;  // empty or blanks: the number stays
  std::uint64_t value = operand.base;
  for (const auto& term : operand.terms) value += term.scale * draw.numbers[term.index];
  if constexpr (Fast)
    SetLimb(numbers_->operand.get(), value);
  else
    mpf_set_ui(numbers_->operand.get(), value);
  return true;
}

bool Evaluator::ReadOtherOperand(const PreparedFormula::Operand& operand, const DrawValues& draw) {
  mpf_ptr target = numbers_->operand.get();
  if (operand.form == PreparedFormula::Operand::Steps && ReadWholeNumber(operand, draw, target)) return true;

  operandText_.clear();
  for (const Piece& piece : operand.pieces) {
    switch (piece.kind) {
      case Piece::Literal:
        operandText_ += piece.literal;
        break;
      case Piece::Number: {
        const unsigned n = draw.numbers[piece.index];
        operandText_ += static_cast<char>('0' + n / 10 % 10);
        operandText_ += static_cast<char>('0' + n % 10);
        break;
      }
      case Piece::Issue:
        operandText_ += draw.issue;
        break;
      case Piece::Sum: {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, draw.sum).ptr;
        operandText_.append(digits, end);
        break;
      }
    }
  }
  return ReadOperandText(target, operandText_);
}

bool Evaluator::Evaluate(const PreparedFormula& formula, const DrawValues& draw) {
  return fast_ ? EvaluateWith<true>(formula, draw) : EvaluateWith<false>(formula, draw);
}

template <bool Fast>
bool Evaluator::EvaluateWith(const PreparedFormula& formula, const DrawValues& draw) {
  mpf_ptr accumulator = numbers_->accumulator.get();
  mpf_ptr operand = numbers_->operand.get();
  const auto& operands = formula.operands();
  const auto& operators = formula.operators();
  // The first operand is read into the accumulator; the operand number
  // starts at 0 for the rest.
  mpf_set_ui(operand, 0);
  if (!ReadOperand<Fast>(operands[0], draw)) return false;
  mpf_swap(accumulator, operand);
  mpf_set_ui(operand, 0);
  for (std::size_t k = 0; k < operators.size(); ++k) {
    if (!ReadOperand<Fast>(operands[k + 1], draw)) return false;
    if constexpr (Fast)
      ApplyOperatorFast(accumulator, operand, operators[k]);
    else
      ApplyOperator(accumulator, operand, operators[k]);
  }
  return ValueWithinBounds(accumulator);
}

DigitSequence Evaluator::Digits(const PreparedFormula& formula, const DrawValues& draw) {
  DigitSequence order{};
  if (!Evaluate(formula, draw)) return order;
  if (fast_ && FastFirstPassOrder(numbers_->accumulator.get(), order)) return order;
  if (DigitOrderFromFirstPass(numbers_->accumulator.get(), valueText_, order)) return order;
  NumberToText(numbers_->accumulator.get(), valueText_);
  // The fast evaluator reads every pass's text from its digits, which
  // gives what GMP reads from the written text (long_text.h).
  if (!BuildDigitOrder(valueText_, order, fast_ ? 0 : kMaterialisedText)) order = {};
  return order;
}

std::optional<std::string> Evaluator::Value(const PreparedFormula& formula, const DrawValues& draw) {
  if (!Evaluate(formula, draw)) return std::nullopt;
  NumberToText(numbers_->accumulator.get(), valueText_);
  return valueText_;
}

}  // namespace quorvix
