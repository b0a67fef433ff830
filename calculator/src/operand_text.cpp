#include "operand_text.h"

#include "bounds.h"

namespace quorvix {

namespace {

// GMP takes "e" or "E" (bases up to 10) or "@" before a number's exponent.
bool IsExponentMark(char c) { return c == 'e' || c == 'E' || c == '@'; }

// GMP reads the exponent as an optional sign and the digits right after the
// mark, and ignores what follows them. Returns where those digits are.
struct ExponentDigits {
  std::size_t begin, end;
};
ExponentDigits FindExponentDigits(const std::string& text, std::size_t mark) {
  std::size_t begin = mark + 1;
  if (begin < text.size() && (text[begin] == '+' || text[begin] == '-')) ++begin;
  std::size_t end = begin;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return {begin, end};
}

bool ExponentWithinBound(const std::string& text, ExponentDigits digits) {
  unsigned long exponent = 0;
  for (std::size_t k = digits.begin; k < digits.end; ++k) {
    exponent = exponent * 10 + static_cast<unsigned long>(text[k] - '0');
    if (exponent > kMaxOperandExponent) return false;
  }
  return true;
}

// Whether GMP accepts the text at all: the same text with the exponent's
// digits made 0 has the same form and a harmless exponent.
bool Accepted(std::string text, ExponentDigits digits) {
  for (std::size_t k = digits.begin; k < digits.end; ++k) text[k] = '0';
  mpf_t probe;
  mpf_init2(probe, 64);
  const bool accepted = mpf_set_str(probe, text.c_str(), 10) == 0;
  mpf_clear(probe);
  return accepted;
}

}  // namespace

bool ReadOperandText(mpf_ptr target, const std::string& text) {
  if (text.size() > kMaxOperandLength) return false;
  std::size_t mark = 0;
  while (mark < text.size() && !IsExponentMark(text[mark])) ++mark;
  if (mark < text.size()) {
    const ExponentDigits digits = FindExponentDigits(text, mark);
    if (!ExponentWithinBound(text, digits)) {
      if (Accepted(text, digits)) return false;
      return true;  // GMP refuses the text: the number stays
    }
  }
  mpf_set_str(target, text.c_str(), 10);
  return true;
}

}  // namespace quorvix
