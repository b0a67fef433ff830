#include "quorvix/prepared_formula.h"

#include <charconv>

#include "decimal_text.h"
#include "digit_order.h"
#include "formula.h"
#include "number.h"

namespace quorvix {

namespace {

using Piece = PreparedFormula::Piece;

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
  Operand operand{{}, true};
  for (const Piece& piece : text) {
    if (piece.kind == Piece::Literal) {
      if (const char op = OperatorOf(piece.literal)) {
        operators_.push_back(op);
        operands_.push_back(std::move(operand));
        operand = {{}, true};
        continue;
      }
      const char c = piece.literal == 'h' ? ' ' : piece.literal;
      operand.pieces.push_back({Piece::Literal, c, 0});
      operand.integral = operand.integral && (IsDigit(c) || c == ' ');
    } else {
      operand.pieces.push_back(piece);
    }
  }
  operands_.push_back(std::move(operand));
}

struct Evaluator::Numbers {
  Number accumulator;
  Number operand;
};

Evaluator::Evaluator() : numbers_(std::make_unique<Numbers>()) {
  operandText_.reserve(64);
  valueText_.reserve(512);
}

Evaluator::~Evaluator() = default;

void Evaluator::ReadOperand(const PreparedFormula::Operand& operand, const DrawValues& draw) {
  mpf_ptr target = operand.pieces.empty() ? nullptr : numbers_->operand.get();
  if (!target) return;  // an empty operand is unreadable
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

  // A run of at most 19 significant digits is read exactly as GMP reads its
  // text; anything else goes through GMP's own reading.
  if (operand.integral) {
    std::uint64_t value = 0;
    unsigned significant = 0;
    bool anyDigit = false;
    bool plain = true;
    for (char c : operandText_) {
      if (c == ' ') continue;
      if (!IsDigit(c)) {
        plain = false;
        break;
      }
      anyDigit = true;
      if (significant || c != '0') ++significant;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (plain && significant <= 19) {
      if (anyDigit) mpf_set_ui(target, value);
      return;  // blanks alone are unreadable
    }
  }
  mpf_set_str(target, operandText_.c_str(), 10);
}

void Evaluator::Evaluate(const PreparedFormula& formula, const DrawValues& draw) {
  mpf_ptr accumulator = numbers_->accumulator.get();
  mpf_ptr operand = numbers_->operand.get();
  mpf_set_ui(accumulator, 0);
  mpf_set_ui(operand, 0);
  const auto& operands = formula.operands();
  const auto& operators = formula.operators();
  ReadOperand(operands[0], draw);
  mpf_swap(accumulator, operand);  // the first operand is read into the accumulator
  mpf_set_ui(operand, 0);
  for (std::size_t k = 0; k < operators.size(); ++k) {
    ReadOperand(operands[k + 1], draw);
    ApplyOperator(accumulator, operand, operators[k]);
  }
  NumberToText(accumulator, valueText_);
}

DigitSequence Evaluator::Digits(const PreparedFormula& formula, const DrawValues& draw) {
  Evaluate(formula, draw);
  return BuildDigitOrder(valueText_);
}

std::string Evaluator::Value(const PreparedFormula& formula, const DrawValues& draw) {
  Evaluate(formula, draw);
  return valueText_;
}

}  // namespace quorvix
