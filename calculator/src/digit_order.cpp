#include "digit_order.h"

#include <algorithm>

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
  // the point and the first byte. Branch-free: every byte is written at the
  // next free place, which only a new digit takes.
  char found[16];
  unsigned seen = 0, count = 0;
  const auto add = [&](char c) {
    const unsigned bit = 1u << (c - '0');
    found[count] = c;
    count += (seen & bit) == 0;
    seen |= bit;
  };
  if (exponent < -1) add('0');
  const char* c = exponent < 0 ? digits : digits + 1;
  for (; *c && count < 10; ++c) add(*c);
  if (count < 10 && exponent > c - digits) add('0');
  if (count < 10) return false;
  std::copy_n(found, 10, order.begin());
  return true;
}

DigitSequence BuildDigitOrder(std::string& value) {
  if (auto point = value.find('.'); point != std::string::npos) value.erase(point, 1);
  if (!value.empty()) value.erase(0, 1);

  SeenDigits digits;
  digits.Scan(value);
  std::string next;
  for (unsigned long pass = 1; digits.count < 10; ++pass) {
    Number read;  // the empty text is unreadable and leaves 0
    mpf_set_str(read.get(), value.c_str(), 10);
    mpf_add_ui(read.get(), read.get(), 1);
    NumberToText(read.get(), next);
    value += next;
    Number joined;
    mpf_set_str(joined.get(), value.c_str(), 10);
    mpf_mul_ui(joined.get(), joined.get(), pass);
    NumberToText(joined.get(), value);
    digits.Scan(value);
  }
  return digits.order;
}

}  // namespace quorvix
