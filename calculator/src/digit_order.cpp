#include "digit_order.h"

#include <algorithm>

#include "bounds.h"
#include "decimal_text.h"
#include "number.h"

namespace quorvix {
namespace {

struct SeenDigits {
  DigitSequence order{};
  unsigned count = 0;
  unsigned short seen = 0;  // one bit per byte value '0' to '9'

  void Add(char c) {
    // Only digits reach here: the point and a sign are dropped before.
    const unsigned d = static_cast<unsigned char>(c) - '0';
    if (d < 10 && !(seen & (1u << d))) {
      seen |= static_cast<unsigned short>(1u << d);
      order[count++] = c;
    }
  }

  void Scan(std::string_view text) {
    for (char c : text) {
      if (count == 10) return;  // nothing later can change the order
      Add(c);
    }
  }
};

}  // namespace

bool DigitOrderFromFirstPass(mpf_srcptr value, std::string& storage, DigitSequence& order) {
  const SignificantDigits significant = GetSignificantDigits(value, storage);
  const char* digits = significant.digits;
  const long exponent = significant.exponent;
  if (digits[0] == '\0' || digits[0] == '-') return false;

  // The text is the digits with the point inside or zeros after them
  // (exponent >= 1), or "." and -exponent zeros before them; the pass drops
  // the point and the first byte.
  FirstSeenDigits first;
  if (exponent < -1) first.Add('0');
  const char* c = exponent < 0 ? digits : digits + 1;
  for (; *c && first.count < 10; ++c) first.Add(*c);
  if (first.count < 10 && exponent > c - digits) first.Add('0');
  if (first.count < 10) return false;
  std::copy_n(first.found, 10, order.begin());
  return true;
}

bool BuildDigitOrder(std::string& value, DigitSequence& order, std::uint64_t writtenUpTo) {
  if (auto point = value.find('.'); point != std::string::npos) value.erase(point, 1);
  if (!value.empty()) value.erase(0, 1);

  SeenDigits digits;
  digits.Scan(value);
  // Each pass about doubles the text: it is kept as its leading digits and
  // a count of the zeros after them.
  LongText text;
  const std::size_t end = value.find_last_not_of('0') + 1;
  text.zeros = value.size() - end;
  value.resize(end);
  text.head = std::move(value);

  LongText next;
  std::string storage;
  for (unsigned long pass = 1; digits.count < 10; ++pass) {
    Number read;  // the empty text is unreadable and leaves 0
    if (!ReadLongText(text, {}, read.get(), writtenUpTo)) return false;
    mpf_add_ui(read.get(), read.get(), 1);
    ToLongText(read.get(), storage, next);
    Number joined;
    if (!ReadLongText(text, next, joined.get(), writtenUpTo)) return false;
    mpf_mul_ui(joined.get(), joined.get(), pass);
    ToLongText(joined.get(), storage, text);
    if (text.size() > kMaxPassText) return false;
    digits.Scan(text.head);
    if (text.zeros > 0) digits.Add('0');
  }
  order = digits.order;
  return true;
}

}  // namespace quorvix
