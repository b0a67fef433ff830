#include "big_formula.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "plans/big_decimal.h"

namespace morvane {

namespace {

// Divisions keep at least this many places.
constexpr long kDivisionPlaces = 32;
// An operand or a value past this many digits is absurd: the generator's
// formulas stay below a thousand, and the work on such a value grows with
// its length at every later step. The value is then read as 0, as a value
// that is no number is.
constexpr std::size_t kMaxDigits = 100'000;
// The rounds of the last steps settle within a few repetitions (at most
// seven over millions of formulas); one that has not after this many is
// given up, and the value read as 0.
constexpr unsigned kMaxRounds = 1000;
constexpr std::string_view kOperators = "ijkl";
constexpr std::string_view kRoundsSeparator = "■";
// The separator as the one-number kind counts it: two bytes of code page 936.
constexpr std::string_view kRoundsSeparatorBytes = "\xA1\xF6";

// An operand or the running value: a text as written (a slice of the
// evaluated text) or an operation's result, which stays a number until the
// end, since reading its text back would give the same number.
struct Term {
  std::string_view text;  // unless computed
  BigDecimal value;       // 0 for the empty text and for a text that is no number
  bool computed = false;
  bool number = false;  // computed, or a text that is a number

  bool Empty() const { return !computed && text.empty(); }
};

Term TextTerm(std::string_view text) {
  Term term;
  term.text = text;
  if (std::optional<BigDecimal> value = BigDecimal::FromText(text)) {
    term.value = std::move(*value);
    term.number = true;
  }
  return term;
}

Term Computed(BigDecimal value) { return Term{{}, std::move(value), true, true}; }

// An operand's text without its first byte when `drop` is set, then from its
// first byte that is not "0": a zero operand is the empty text.
Term NormalizeNumberText(std::string_view text, bool drop) {
  if (drop && !text.empty()) text.remove_prefix(1);
  const std::size_t start = text.find_first_not_of('0');
  return TextTerm(start == std::string_view::npos ? std::string_view() : text.substr(start));
}

Term BigAdd(const Term& a, const Term& b) { return Computed(a.value + b.value); }
Term BigSubtract(const Term& a, const Term& b) { return Computed(a.value - b.value); }

// Multiplying and dividing skip an empty operand: the result is the other
// one as it stands, even when that is empty too.
Term BigMultiply(const Term& a, const Term& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return Computed(a.value * b.value);
}

Term BigDivide(const Term& a, const Term& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return Computed(BigDecimal::Divide(a.value, b.value, kDivisionPlaces));
}

// The larger value first for minus, times and divided by.
Term Apply(char op, const Term& larger, const Term& smaller) {
  switch (op) {
    case 'j': return BigSubtract(larger, smaller);
    case 'k': return BigMultiply(larger, smaller);
    default: return BigDivide(larger, smaller);
  }
}

// The first of "i", "j", "k", "l", tested in that order, that occurs in the
// segment; '\0' when none does.
char OperatorOf(std::string_view segment) {
  for (char op : kOperators)
    if (segment.find(op) != std::string_view::npos) return op;
  return '\0';
}

Term FirstSegment(std::string_view segment) {
  const char op = OperatorOf(segment);
  if (op == '\0') return Term{};
  const std::size_t first = segment.find(op);
  const std::string_view rest = segment.substr(first + 1);
  const Term x = NormalizeNumberText(segment.substr(0, first), false);
  // A segment that ends with its operator has an empty second operand.
  const Term y = NormalizeNumberText(rest.substr(0, rest.find(op)), false);
  if (op == 'i') return BigAdd(x, y);
  return y.value > x.value ? Apply(op, y, x) : Apply(op, x, y);
}

void LaterSegment(Term& r, std::string_view segment) {
  // A value below zero goes on without its sign; a text that holds "-"
  // loses its first byte.
  if (r.computed) {
    if (r.value.IsNegative()) r.value = -r.value;
  } else if (r.text.find('-') != std::string_view::npos) {
    r = TextTerm(r.text.substr(1));
  }
  const char op = OperatorOf(segment);
  if (op == '\0') return;
  const Term x = NormalizeNumberText(segment, true);
  switch (op) {
    case 'i': r = BigAdd(x, r); break;
    case 'k': r = BigMultiply(x, r); break;
    default: r = r.value > x.value ? Apply(op, r, x) : Apply(op, x, r); break;
  }
}

// The text the digit steps start from: a value that is no number is read
// as 0.
std::string FinalText(const Term& r) {
  if (r.computed) return r.value.Text();
  return r.number || r.text.empty() ? std::string(r.text) : "0";
}

// Without "." and with each digit only where it first appears; every other
// byte stays.
std::string DistinctOf(std::string_view text) {
  std::string distinct;
  bool seen[10] = {};
  for (char c : text) {
    if (c == '.') continue;
    if (c >= '0' && c <= '9') {
      if (seen[c - '0']) continue;
      seen[c - '0'] = true;
    }
    distinct += c;
  }
  return distinct;
}

// BigMultiply(text followed by the byte "1", factor): "12.5" reads as 12.51.
std::string AppendOneTimes(std::string_view text, unsigned long factor) {
  std::string extended(text);
  extended += '1';
  std::optional<BigDecimal> value = BigDecimal::FromText(extended);
  if (!value) return "0";
  *value *= factor;
  return value->Text();
}

// The rounds' results: none when a stop was requested or the rounds did not
// settle within kMaxRounds.
using Rounds = std::optional<std::string>;

Rounds DistinctDigitRounds(std::string_view value, std::stop_token stop) {
  std::string n(value);
  unsigned long k = 0;
  unsigned rounds = 0;
  std::string distinct = DistinctOf(n);
  while (distinct.size() < 2) {
    if (stop.stop_requested() || ++rounds > kMaxRounds) return std::nullopt;
    n = distinct + AppendOneTimes(n, ++k);
    distinct = DistinctOf(n);
  }
  std::string result = std::move(distinct);
  result += kRoundsSeparator;

  n = AppendOneTimes(n, 3210578);
  distinct = DistinctOf(n);
  while (distinct.size() < 6) {
    if (stop.stop_requested() || ++rounds > kMaxRounds) return std::nullopt;
    k += 34572;
    n = distinct + AppendOneTimes(n, k);
    distinct = DistinctOf(n);
  }
  return result + distinct;
}

Rounds DistinctDigits(std::string_view value, std::stop_token stop) {
  std::string n(value);
  if (!n.empty() && n[0] == '0') {
    std::erase(n, '.');
    n.erase(0, 1);
    n.erase(0, n.find_first_not_of('0'));
  }
  if (!n.empty()) n.erase(0, 1);
  unsigned long k = 0;
  unsigned rounds = 0;
  std::string distinct = DistinctOf(n);
  while (distinct.size() != 10) {
    if (stop.stop_requested() || ++rounds > kMaxRounds) return std::nullopt;
    n = distinct + AppendOneTimes(n, ++k);
    distinct = DistinctOf(n);
  }
  return distinct;
}

Rounds LastStep(std::string_view value, BigDigitsForm form, std::stop_token stop) {
  if (form == BigDigitsForm::TenDigits) return DistinctDigits(value, stop);
  // The two groups hold digits only: a value below zero gives those of its magnitude.
  return DistinctDigitRounds(value.substr(value.starts_with('-') ? 1 : 0), stop);
}

// The leading digits of a text as a number; 0 when it begins otherwise.
int LeadingValue(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string EvaluateFormulaBig(std::string_view evaluationText, BigDigitsForm form, std::stop_token stop) {
  // Segments end at "h"; an empty remainder after the last one is no segment.
  Term r;
  bool first = true;
  for (std::size_t start = 0; start < evaluationText.size();) {
    if (stop.stop_requested()) return {};
    const std::size_t end = std::min(evaluationText.find('h', start), evaluationText.size());
    const std::string_view segment = evaluationText.substr(start, end - start);
    // A segment holds its operands: one past the bound is not read.
    const bool readable = segment.size() <= kMaxDigits;
    if (readable && first)
      r = FirstSegment(segment);
    else if (readable)
      LaterSegment(r, segment);
    if (!readable || (r.computed && r.value.DigitCount() > kMaxDigits)) {
      r = Computed(BigDecimal());
      break;
    }
    first = false;
    start = end + 1;
  }

  Rounds digits = LastStep(FinalText(r), form, stop);
  if (!digits && !stop.stop_requested()) digits = LastStep("0", form, stop);
  return digits.value_or(std::string());
}

std::string EvaluationText(std::string_view schemeCode, const std::array<std::uint8_t, 7>& numbers,
                           std::string_view issue, DrawSuffix suffix) {
  std::string text;
  text.reserve(schemeCode.size() * 2 + issue.size() + 8);
  for (char c : schemeCode) {
    if (c >= 'a' && c <= 'g') {
      const std::uint8_t number = numbers[static_cast<std::size_t>(c - 'a')];
      text += static_cast<char>('0' + number / 10 % 10);
      text += static_cast<char>('0' + number % 10);
    } else {
      text += c;
    }
  }
  const char op = suffix == DrawSuffix::Multiply ? 'k' : 'l';
  text += op;
  text += issue;
  text += 'h';
  text += op;
  text += std::to_string(numbers[5] + numbers[6]);
  text += 'h';
  return text;
}

std::string OneNumberCandidate(std::string_view twoStageDigits) {
  // Positions count bytes as the code page writes the separator.
  std::string x;
  for (std::size_t at = 0; at < twoStageDigits.size();) {
    if (twoStageDigits.substr(at).starts_with(kRoundsSeparator)) {
      x += kRoundsSeparatorBytes;
      at += kRoundsSeparator.size();
    } else {
      if (twoStageDigits[at] != '.') x += twoStageDigits[at];
      ++at;
    }
  }
  if (x.size() <= 5) return {};

  const std::string first{x[4], x.back()};
  const int firstValue = LeadingValue(first);
  if (firstValue <= 49 && first != "00") {
    // A byte of the separator shows as the code page shows a lone byte.
    std::string candidate = first;
    for (char& c : candidate)
      if (kRoundsSeparatorBytes.find(c) != std::string_view::npos) c = '?';
    return candidate;
  }
  for (std::size_t at = 5; at < x.size(); ++at) {
    int value = LeadingValue(std::string_view(x).substr(at, 2));
    if (value > 49) value -= 49;
    if (value != 0) return value < 10 ? std::string{'0', static_cast<char>('0' + value)} : std::to_string(value);
  }
  return "00";
}

}  // namespace morvane
