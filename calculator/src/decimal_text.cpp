/*
 * Turns a GMP float into plain decimal text in two steps. GetSignificantDigits has mpf_get_str
 * write the digits into reusable storage, and WriteDecimalText puts the point in place using the
 * exponent, padding zeros on either side.
 */
#include "decimal_text.h"

namespace quorvix {

SignificantDigits GetSignificantDigits(mpf_srcptr x, std::string& storage) {
  // GMP writes at most about prec * log10(2) + 3 digits and a sign.
  const std::size_t needed = mpf_get_prec(x) * 30103 / 100000 + 16;
  // Storage only grows, so a buffer reused across calls is not allocated again.
  if (storage.size() < needed) storage.resize(needed);
  mp_exp_t exp = 0;
  mpf_get_str(storage.data(), &exp, 10, 0, x);
  return {storage.data(), exp};
}

void WriteDecimalText(SignificantDigits significant, std::string& out) {
  mp_exp_t exp = significant.exponent;
  out.assign(significant.digits);
  const bool negative = !out.empty() && out[0] == '-';
  // The sign takes out[0], so the point's index moves one place right.
  if (negative) ++exp;
  const auto length = static_cast<mp_exp_t>(out.size());
  // 0.05 gives digits "5" and exp -1: one zero is inserted, then the point, giving ".05".
  if (exp < (negative ? 1 : 0)) {
    // A magnitude below 0.1: zeros between the point and the digits.
    const std::size_t at = negative ? 1 : 0;
    out.insert(at, std::string(static_cast<std::size_t>((negative ? 1 : 0) - exp), '0'));
    out.insert(at, 1, '.');
  } else if (exp < length) {
    out.insert(static_cast<std::size_t>(exp), 1, '.');
  } else if (exp > length) {
    out.append(static_cast<std::size_t>(exp - length), '0');
  }
}

void NumberToText(mpf_srcptr x, std::string& out) {
  // thread_local gives each thread its own buffer.
  thread_local std::string storage;
  WriteDecimalText(GetSignificantDigits(x, storage), out);
}

}  // namespace quorvix
